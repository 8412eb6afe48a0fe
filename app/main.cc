// The program: one run on the process's console, and its exit status.

#include <exception>
#include <string>

#include "io/code_page.h"
#include "io/console_input.h"
#include "io/failure.h"
#include "io/platform.h"
#include "io/text_sink.h"
#include "run/run_flow.h"

int main() {
  using namespace trivelandoram;
  preparePlatform();
  StandardConsole standard = openStandardConsole();
  TextSink console(*standard.output, kCodePage852);
  try {
    ConsoleInput input(*standard.input, standard.input_encoding, [&console] { console.flush(); });
    const auto files = makeFileOpener(standard.input_encoding);
    runFlow(input, console, *files);
    standard.output->close();
    return 0;
  } catch (const std::exception& failure) {
    // What the run wrote before it failed still goes out; nothing after it.
    try {
      console.flush();
    } catch (const std::exception&) {
      // The console itself failed: the report below says so.
    }
    // A Failure names what failed; anything else (no memory) is reported too.
    writeStandardError(std::string("trivelandoram: ") + failure.what() + "\n");
    return 1;
  }
}
