// A Windows console in memory, as its wide calls see it: what the user typed,
// read by read, and every piece written to the screen. Not part of the
// program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "io/wide_console.h"

namespace trivelandoram {

// A console on which the user typed `reads`, each given by one read, as a
// console gives one line per read (a read longer than the capacity goes on
// in the next one). An empty read is an end the console itself reported.
// Past the last read, reading fails: the test typed too little.
class TypedConsole : public WideInput {
 public:
  explicit TypedConsole(std::vector<std::u16string> reads) : reads_(std::move(reads)) {}

  std::size_t read(char16_t* buffer, std::size_t capacity) override {
    if (capacity > kMaxWidePiece) throw Failure(kConsoleInput, "a read larger than a console takes");
    if (next_ == reads_.size()) throw Failure(kConsoleInput, "nothing more typed");
    std::u16string& current = reads_[next_];
    const std::size_t n = std::min(capacity, current.size());
    std::copy_n(current.data(), n, buffer);
    current.erase(0, n);
    if (current.empty()) ++next_;
    return n;
  }

 private:
  std::vector<std::u16string> reads_;
  std::size_t next_ = 0;
};

// Keeps every piece written to the console. No copying allowed; `pieces`
// must outlive it.
class ScreenRecorder : public WideOutput {
 public:
  explicit ScreenRecorder(std::vector<std::u16string>& pieces) : pieces_(pieces) {}
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  void write(std::u16string_view units) override { pieces_.emplace_back(units); }

 private:
  std::vector<std::u16string>& pieces_;
};

}  // namespace trivelandoram
