#include "io/console.h"

#include <exception>

#include "text/code_page.h"

namespace trivelandoram {

Console::Console(ByteSource& input, const InputFacts& facts, ByteEncoding encoding, ByteSink& output)
    : shown_(output, at_line_start_),
      echoed_(input, facts, at_line_start_),
      output_(shown_, kCodePage852),
      input_(echoed_, facts, encoding, [this] { output_.flush(); }) {}

void Console::ShownSink::write(std::string_view bytes) {
  out_.write(bytes);
  if (!bytes.empty()) at_line_start_ = bytes.back() == '\n';
}

std::size_t Console::EchoedSource::read(char* buffer, std::size_t capacity) {
  const std::size_t n = in_.read(buffer, capacity);
  // Pipes and files echo nothing; a terminal shows the typed line, and some
  // show the end key with a line end.
  if (!facts_.echoes) return n;
  if (n > 0) {
    at_line_start_ = buffer[n - 1] == '\n' || buffer[n - 1] == '\r';
  } else if (facts_.end_shows_line_end) {
    at_line_start_ = true;
  }
  return n;
}

void Console::flushAfterFailure() noexcept {
  if (output_.failed()) return;
  try {
    output_.flush();
  } catch (const std::exception&) {
    // The failure being reported ends the run; this one adds nothing to it.
  }
}

}  // namespace trivelandoram
