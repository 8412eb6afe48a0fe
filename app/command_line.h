// The command line: the program takes no arguments for its work, but answers
// the options every console tool answers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/stream_encoding.h"
#include "run/filter.h"
#include "run/passes.h"

namespace trivelandoram {

struct CommandLine {
  enum class Action {
    kRun,      // the dialogue
    kHelp,     // the usage text on standard output
    kVersion,  // the name, version and license on standard output
    kRefuse,   // `error` on standard error, exit status 2
    kFilter,   // `filter` over `texts`, or over standard input's lines
  };
  Action action = Action::kRun;
  Pass filter = Pass::kEncoding;
  std::vector<FilterText> texts;  // for kFilter; none: standard input's lines
  // The encoding the line chose; a refusal is written in it too.
  EncodingChoice encoding = EncodingChoice::kAuto;
  std::string error;  // UTF-8, for kRefuse; reportError() puts the program's name before it
};

// Whether "/?" asks for the help on the system the program is built for:
// on Windows, where every console tool answers it; elsewhere it is a path
// like any other, and refused.
extern const bool kSlashQuestionIsHelp;

// Reads the arguments after the program's name: -h or --help (and "/?"
// where `slash_question_is_help`), -V or --version, --encoding=VALUE or
// --encoding VALUE (auto, utf-8 or cp852, in any case, with the aliases
// utf8, 852 and ibm852), --encode or --decode, and "--", which ends the
// options. With --encode or --decode anywhere before "--", every other
// argument (an option's value aside), and every one after "--", is a TEXT;
// without, none may be given. Help, then version, go before the filter.
// Anything else, a bad value, or --encode with --decode, gives kRefuse with
// one line that names the first such argument and points to --help; the
// argument's controls and bytes that are no UTF-8 are escaped (\n, \x1b,
// \xff), so the line drives no terminal. Cannot fail but for memory.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             bool slash_question_is_help = kSlashQuestionIsHelp);

}  // namespace trivelandoram
