// A console input that notes what the user saw each time the program waited.
// Not part of the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/memory_streams.h"

namespace trivelandoram {

// Notes, at each read of the input, what the console output `shown` had
// taken so far. No copying allowed; `shown` must outlive it.
class WatchedSource : public MemorySource {
 public:
  WatchedSource(std::string data, std::size_t chunk, const MemorySink& shown)
      : MemorySource(std::move(data), chunk), shown_(shown) {}
  WatchedSource(const WatchedSource&) = delete;
  WatchedSource& operator=(const WatchedSource&) = delete;

  std::size_t read(char* buffer, std::size_t capacity) override {
    if (before_read) before_read();
    seen.push_back(shown_.data);
    return MemorySource::read(buffer, capacity);
  }

  std::vector<std::string> seen;  // the console's bytes at each read
  std::function<void()> before_read;  // runs first at each read

 private:
  const MemorySink& shown_;
};

}  // namespace trivelandoram
