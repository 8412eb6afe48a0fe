// The command line: the program takes no arguments for its work, but answers
// the options every console tool answers.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/stream_encoding.h"

namespace trivelandoram {

struct CommandLine {
  enum class Action {
    kRun,      // the dialogue
    kHelp,     // the usage text on standard output
    kVersion,  // the name, version and license on standard output
    kRefuse,   // `error` on standard error, exit status 2
  };
  Action action = Action::kRun;
  EncodingChoice encoding = EncodingChoice::kAuto;
  std::string error;  // UTF-8, for kRefuse; reportError() puts the program's name before it
};

// Reads the arguments after the program's name: --help, --version and
// --encoding=auto|utf-8|cp852 (or --encoding VALUE). Anything else, or a bad
// value, gives kRefuse with one line that names it and points to --help.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The texts of --help and --version, with `line_end` after each line.
std::string helpText(std::string_view line_end);
std::string versionText(std::string_view line_end);

}  // namespace trivelandoram
