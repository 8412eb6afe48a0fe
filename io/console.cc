#include "io/console.h"

#include <exception>

#include "text/code_page.h"

namespace trivelandoram {

Console::Console(ByteSource& input, ByteEncoding encoding, ByteSink& output)
    : output_(output, kCodePage852), input_(input, encoding, [this] { output_.flush(); }) {}

void Console::flushAfterFailure() noexcept {
  if (output_.failed()) return;
  try {
    output_.flush();
  } catch (const std::exception&) {
    // The failure being reported ends the run; this one adds nothing to it.
  }
}

}  // namespace trivelandoram
