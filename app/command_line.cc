#include "app/command_line.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "text/ascii.h"
#include "text/quoted.h"

namespace trivelandoram {
namespace {

constexpr std::string_view kEncodingOption = "--encoding";
constexpr std::string_view kEncodingValues = "(auto, utf-8 or cp852)";

std::optional<EncodingChoice> encodingNamed(std::string_view value) {
  struct Name {
    std::string_view name;
    EncodingChoice choice;
  };
  static constexpr Name kNames[] = {
      {"auto", EncodingChoice::kAuto},   {"utf-8", EncodingChoice::kUtf8}, {"utf8", EncodingChoice::kUtf8},
      {"cp852", EncodingChoice::kCp852}, {"852", EncodingChoice::kCp852},  {"ibm852", EncodingChoice::kCp852},
  };
  for (const Name& known : kNames) {
    if (equalIgnoringCase(value, known.name)) return known.choice;
  }
  return std::nullopt;
}

}  // namespace

const bool kSlashQuestionIsHelp = TRIVELANDORAM_SLASH_QUESTION_IS_HELP;

CommandLine parseCommandLine(std::span<const std::string_view> arguments, bool slash_question_is_help) {
  CommandLine command;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  // Whether the line asks for the filter decides what a plain argument is,
  // wherever it stands.
  std::optional<Pass> filter;
  bool both_filters = false;
  for (const std::string_view argument : arguments) {
    if (argument == "--") break;
    const std::optional<Pass> named = argument == "--encode"   ? Pass::kEncoding
                                            : argument == "--decode" ? Pass::kDecoding
                                                                     : std::optional<Pass>();
    if (named && filter && *filter != *named) both_filters = true;
    if (named) filter = named;
  }
  // The first wrong argument is the one named; the line is read to its end
  // all the same, so that an encoding it chooses applies to the refusal too.
  std::optional<std::string> wrong;
  const auto refuse = [&wrong](std::string what) {
    if (!wrong) wrong = std::move(what);
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!options_ended && slash_question_is_help && argument == "/?") {
      help = true;
    } else if (filter && (options_ended || !argument.starts_with("-"))) {
      command.texts.push_back({std::string(argument), i + 1});
    } else if (options_ended || !argument.starts_with("-")) {
      refuse("unexpected argument " + quoted(argument) + " (the program asks for what it needs)");
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version" || argument == "-V") {
      version = true;
    } else if (argument == "--encode" || argument == "--decode") {
      if (both_filters) refuse("--encode and --decode exclude each other");
    } else if (argument == kEncodingOption || argument.starts_with("--encoding=")) {
      std::string_view value;
      if (argument == kEncodingOption) {
        if (i + 1 == arguments.size()) {
          refuse("--encoding needs a value " + std::string(kEncodingValues));
          continue;
        }
        value = arguments[++i];
      } else {
        value = argument.substr(kEncodingOption.size() + 1);
      }
      if (const auto encoding = encodingNamed(value)) {
        command.encoding = *encoding;
      } else {
        refuse("bad value " + quoted(value) + " for --encoding " + std::string(kEncodingValues));
      }
    } else {
      refuse("unknown option " + quoted(argument));
    }
  }
  if (wrong) {
    command.action = CommandLine::Action::kRefuse;
    command.error = *wrong + "; see trivelandoram --help";
  } else if (help) {
    command.action = CommandLine::Action::kHelp;
  } else if (version) {
    command.action = CommandLine::Action::kVersion;
  } else if (filter) {
    command.action = CommandLine::Action::kFilter;
    command.filter = *filter;
  }
  return command;
}

}  // namespace trivelandoram
