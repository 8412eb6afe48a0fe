// The program: one run on the process's console, and its exit status.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/console.h"
#include "io/platform.h"
#include "run/command_line.h"
#include "run/run_flow.h"

int main(int argc, char** argv) {
  using namespace trivelandoram;
  std::optional<ProcessStreams> process;
  std::optional<Console> console;
  try {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine command = parseCommandLine(arguments);
    process.emplace(openProcessStreams(command.encoding));
    switch (command.action) {
      case CommandLine::Action::kRefuse:
        process->errors->writeLine(command.error);
        return 2;
      case CommandLine::Action::kHelp:
      case CommandLine::Action::kVersion:
        process->output->write(command.action == CommandLine::Action::kHelp ? helpText(process->line_end)
                                                                            : versionText(process->line_end));
        process->output->close();
        return 0;
      case CommandLine::Action::kRun:
        break;
    }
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
