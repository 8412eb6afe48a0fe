#include "io/console.h"

#include <algorithm>
#include <exception>

#include "text/code_page.h"

namespace trivelandoram {

Console::Console(ByteSource& input, const InputFacts& facts, ByteEncoding encoding, ByteSink& output)
    : shown_(output, at_line_start_),
      echoed_(input, facts, at_line_start_, echoed_line_ends_, output_),  // output_ is used at reads only, once built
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
    line_ends_ += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
  } else if (facts_.end_shows_line_end) {
    at_line_start_ = true;
    ++line_ends_;
  } else if (!at_line_start_) {
    // The key shows nothing: the line the user left open is ended as Enter
    // would have ended it. The output was written out before this read
    // waited, so the line end follows what is on the screen; it goes out
    // with what comes next, or at the close.
    screen_.line();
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
