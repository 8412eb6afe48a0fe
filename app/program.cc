#include "app/program.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/help_text.h"
#include "run/banner.h"
#include "run/filter.h"
#include "run/run_flow.h"

namespace trivelandoram {
namespace {

constexpr std::string_view kProgramPrefix = "trivelandoram: ";

// Runs `job` on `console`, then closes the console; a failure of either is
// reported as runProgram() says.
template <typename Job>
int guarded(Console& console, ErrorWriter& errors, const Job& job) noexcept {
  try {
    job();
    console.close();
    return 0;
  } catch (const std::exception& failure) {
    // What the run wrote before it failed still goes out; nothing after it.
    console.flushAfterFailure();
    // Not behind a prompt the user ended without Enter (Ctrl-D), on its line.
    if (!console.atLineStart()) errors.startFreshLine();
    // A Failure names what failed; anything else (no memory) is reported too.
    reportError(errors, failure.what());
    return 1;
  }
}

}  // namespace

void reportError(ErrorWriter& errors, std::string_view message) noexcept {
  try {
    std::string line(kProgramPrefix);
    line.append(message);
    errors.writeLine(line);
  } catch (const std::exception&) {
    // No memory for the line: there is nothing left to report it with.
  }
}

int runProgram(Console& console, FileOpener& files, ErrorWriter& errors, DialogueObserver& observer) noexcept {
  return guarded(console, errors, [&] { runFlow(console, files, observer); });
}

int runCommandLine(const ArgumentReader& arguments, const StreamOpener& open, DialogueObserver& observer) noexcept {
  try {
    const std::vector<std::string> given = arguments();
    const std::vector<std::string_view> views(given.begin(), given.end());
    const CommandLine command = parseCommandLine(views);
    // Help and version are for a person, read through a pager too, and the
    // filter's letters, which no script takes as 852 bytes; a refusal
    // belongs with the dialogue it stands in for.
    const bool for_person = command.action == CommandLine::Action::kHelp ||
                            command.action == CommandLine::Action::kVersion ||
                            command.action == CommandLine::Action::kFilter;
    ProcessStreams process = open(command.encoding, for_person ? Audience::kPerson : Audience::kDialogue);
    if (command.action == CommandLine::Action::kRefuse) {
      reportError(*process.errors, command.error);
      return 2;
    }
    Console console(*process.input, process.input_facts, process.input_encoding, *process.output);
    if (command.action == CommandLine::Action::kRun) {
      return runProgram(console, *process.files, *process.errors, observer);
    }
    if (command.action == CommandLine::Action::kFilter) {
      return guarded(console, *process.errors,
                     [&] { runFilter(console, command.filter, command.texts, process.line_end); });
    }
    const std::string text =
        command.action == CommandLine::Action::kHelp
            ? helpText(process.language, process.line_end)
            : versionText(process.language, TRIVELANDORAM_VERSION, kVersionName, process.line_end);
    return guarded(console, *process.errors, [&] { console.output().text(text); });
  } catch (const std::exception& failure) {
    // Only memory can run out before the streams are bound: standard error
    // as the C library has it is all there is.
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(kProgramPrefix.size()), kProgramPrefix.data(), failure.what());
    return 1;
  }
}

}  // namespace trivelandoram
