// The program: one run on the process's console, and its exit status.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "io/console.h"
#include "io/platform.h"
#include "run/run_flow.h"

int main() {
  using namespace trivelandoram;
  std::optional<ProcessStreams> process;
  std::optional<Console> console;
  try {
    process.emplace(openProcessStreams(EncodingChoice::kAuto));
    console.emplace(*process->input, process->input_encoding, *process->output);
    runFlow(*console, *process->files);
    console->close();
    return 0;
  } catch (const std::exception& failure) {
    // What the run wrote before it failed still goes out; nothing after it.
    if (console) console->flushAfterFailure();
    // A Failure names what failed; anything else (no memory) is reported too.
    const std::string line = std::string("trivelandoram: ") + failure.what();
    if (process) {
      process->errors->writeLine(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    return 1;
  }
}
