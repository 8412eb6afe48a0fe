// The boundary to a UTF-8 terminal: the run writes code page 852 bytes, the
// terminal shows UTF-8, so every byte is converted on its way out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "io/byte_stream.h"

namespace trivelandoram {

class Utf8TerminalSink : public ByteSink {
 public:
  explicit Utf8TerminalSink(std::unique_ptr<ByteSink> terminal) : terminal_(std::move(terminal)) {}

  // Writes `bytes` (852) as UTF-8. Throws Failure as the terminal's write does.
  void write(std::string_view bytes) override;
  void close() override { terminal_->close(); }

 private:
  std::unique_ptr<ByteSink> terminal_;
  std::string converted_;  // kept to reuse its storage
};

}  // namespace trivelandoram
