#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace trivelandoram {
namespace {

struct CommandCase {
  std::vector<std::string_view> arguments;
  CommandLine::Action action;
  EncodingChoice encoding;
  const char* error;  // what the refusal names
};

TEST(ParseCommandLine, OptionsAndRefusals) {
  using Action = CommandLine::Action;
  const auto kAuto = EncodingChoice::kAuto;
  const CommandCase cases[] = {
      {{}, Action::kRun, kAuto, ""},
      {{"--encoding=utf-8"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--encoding=cp852"}, Action::kRun, EncodingChoice::kCp852, ""},
      {{"--encoding=auto"}, Action::kRun, kAuto, ""},
      {{"--encoding", "utf-8"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--encoding=cp852", "--encoding=utf-8"}, Action::kRun, EncodingChoice::kUtf8, ""},  // the last one counts
      {{"--help"}, Action::kHelp, kAuto, ""},
      {{"--version"}, Action::kVersion, kAuto, ""},
      {{"--version", "--help"}, Action::kHelp, kAuto, ""},
      // The spellings people type: any case, and the common aliases.
      {{"--encoding=UTF-8"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--encoding=utf8"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--encoding", "Utf8"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--encoding=CP852"}, Action::kRun, EncodingChoice::kCp852, ""},
      {{"--encoding=852"}, Action::kRun, EncodingChoice::kCp852, ""},
      {{"--encoding=IBM852"}, Action::kRun, EncodingChoice::kCp852, ""},
      {{"--encoding=AUTO"}, Action::kRun, kAuto, ""},
      {{"-h"}, Action::kHelp, kAuto, ""},
      {{"-V"}, Action::kVersion, kAuto, ""},
      {{"--"}, Action::kRun, kAuto, ""},
      {{"--encoding=utf-8", "--"}, Action::kRun, EncodingChoice::kUtf8, ""},
      {{"--help", "--bogus"}, Action::kRefuse, kAuto, "unknown option \"--bogus\""},
      {{"-H"}, Action::kRefuse, kAuto, "unknown option \"-H\""},
      {{"-hV"}, Action::kRefuse, kAuto, "unknown option \"-hV\""},
      {{"-"}, Action::kRefuse, kAuto, "unknown option \"-\""},
      {{"--encoding=latin2"}, Action::kRefuse, kAuto, "bad value \"latin2\" for --encoding"},
      {{"--encoding="}, Action::kRefuse, kAuto, "bad value \"\" for --encoding"},
      {{"--encoding=utf_8"}, Action::kRefuse, kAuto, "bad value \"utf_8\""},
      {{"--encoding"}, Action::kRefuse, kAuto, "--encoding needs a value"},
      {{"--encodingx"}, Action::kRefuse, kAuto, "unknown option \"--encodingx\""},
      {{"x.txt"}, Action::kRefuse, kAuto, "unexpected argument \"x.txt\""},
      {{"3"}, Action::kRefuse, kAuto, "unexpected argument \"3\""},
      // After "--" nothing is an option, and no argument is taken.
      {{"--", "--help"}, Action::kRefuse, kAuto, "unexpected argument \"--help\""},
      {{"--", "x"}, Action::kRefuse, kAuto, "unexpected argument \"x\""},
      // The first wrong argument is named; an encoding anywhere on the line
      // still applies, to the refusal too.
      {{"--encoding=utf-8", "árvíz"}, Action::kRefuse, EncodingChoice::kUtf8, "unexpected argument \"árvíz\""},
      {{"árvíz", "--encoding", "cp852"}, Action::kRefuse, EncodingChoice::kCp852, "\"árvíz\""},
      {{"-x", "-y"}, Action::kRefuse, kAuto, "unknown option \"-x\";"},
  };
  for (const CommandCase& c : cases) {
    std::string shown;
    for (const auto argument : c.arguments) shown += std::string(argument) + " ";
    const CommandLine command = parseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action) << shown;
    if (c.action == Action::kRefuse) {
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
      EXPECT_TRUE(command.error.ends_with("see trivelandoram --help")) << command.error;
      EXPECT_EQ(command.error.find('\n'), std::string::npos) << command.error;
    }
    EXPECT_EQ(command.encoding, c.encoding) << shown;
  }
}

TEST(ParseCommandLine, ArgumentsOptionsAndValuesAreQuotedSoThatTheyDriveNoTerminal) {
  // quoted() has the rule's cases; here, that each refusal takes it.
  const std::vector<std::string_view> argument = {"\x1b[31mRED"};
  EXPECT_EQ(parseCommandLine(argument).error,
            "unexpected argument \"\\x1b[31mRED\" (the program asks for what it needs); see trivelandoram --help");
  const std::vector<std::string_view> option = {"--\x1b]0;x\a"};
  EXPECT_EQ(parseCommandLine(option).error, "unknown option \"--\\x1b]0;x\\a\"; see trivelandoram --help");
  const std::vector<std::string_view> value = {"--encoding", "utf\n8"};
  EXPECT_EQ(parseCommandLine(value).error,
            "bad value \"utf\\n8\" for --encoding (auto, utf-8 or cp852); see trivelandoram --help");
}

TEST(ParseCommandLine, SlashQuestionMarkIsTheHelpWhereTheSystemTakesIt) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string_view> arguments;
    bool slash_question_is_help;
    Action action;
  };
  const Case cases[] = {
      {{"/?"}, true, Action::kHelp},
      {{"/?", "--version"}, true, Action::kHelp},  // as -h
      {{"--encoding=utf-8", "/?"}, true, Action::kHelp},
      {{"--", "/?"}, true, Action::kRefuse},  // no option after "--"
      {{"/h"}, true, Action::kRefuse},
      {{"-?"}, true, Action::kRefuse},
      {{"/?x"}, true, Action::kRefuse},
      {{"/?"}, false, Action::kRefuse},
  };
  for (const Case& c : cases) {
    const CommandLine command = parseCommandLine(c.arguments, c.slash_question_is_help);
    EXPECT_EQ(command.action, c.action) << c.arguments.back() << " " << c.slash_question_is_help;
  }
  EXPECT_NE(parseCommandLine(std::vector<std::string_view>{"/?"}, false).error.find("unexpected argument \"/?\""),
            std::string::npos);
  // These tests run on POSIX builds, where "/?" stays an argument to refuse.
  EXPECT_FALSE(kSlashQuestionIsHelp);
  EXPECT_EQ(parseCommandLine(std::vector<std::string_view>{"/?"}).action, Action::kRefuse);
}

TEST(ParseCommandLine, TheFilterTakesItsTextsWhereverTheyStand) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    Pass filter;
    std::vector<std::pair<std::string, std::size_t>> texts;  // each with its place
    const char* error = "";
  };
  const auto kEncode = Pass::kEncoding;
  const auto kDecode = Pass::kDecoding;
  const Case cases[] = {
      {{"--encode"}, Action::kFilter, kEncode, {}},
      {{"--decode"}, Action::kFilter, kDecode, {}},
      {{"--encode", "abc", "", "a b"}, Action::kFilter, kEncode, {{"abc", 2}, {"", 3}, {"a b", 4}}},
      {{"abc", "--decode"}, Action::kFilter, kDecode, {{"abc", 1}}},
      {{"--encode", "--encoding", "utf-8", "abc"}, Action::kFilter, kEncode, {{"abc", 4}}},
      {{"--encode", "--encode"}, Action::kFilter, kEncode, {}},
      // After "--" everything is a text, an option's spelling too.
      {{"--decode", "--", "-x", "--encode"}, Action::kFilter, kDecode, {{"-x", 3}, {"--encode", 4}}},
      {{"--", "--encode"}, Action::kRefuse, kEncode, {}, "unexpected argument \"--encode\""},
      // Help and version go first; the wrong stay wrong.
      {{"--encode", "--help"}, Action::kHelp, kEncode, {}},
      {{"-V", "--decode", "abc"}, Action::kVersion, kDecode, {{"abc", 3}}},
      {{"--encode", "-x"}, Action::kRefuse, kEncode, {}, "unknown option \"-x\""},
      {{"--encode", "--decode"}, Action::kRefuse, kEncode, {}, "--encode and --decode exclude each other"},
      {{"--encode", "--report", "r.txt"}, Action::kRefuse, kEncode, {}, "unknown option \"--report\""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto argument : c.arguments) shown += std::string(argument) + " ";
    const CommandLine command = parseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action) << shown;
    if (c.action == Action::kRefuse) {
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
      continue;
    }
    if (c.action != Action::kFilter) continue;
    EXPECT_EQ(command.filter, c.filter) << shown;
    std::vector<std::pair<std::string, std::size_t>> texts;
    for (const FilterText& text : command.texts) texts.emplace_back(text.text, text.argument);
    EXPECT_EQ(texts, c.texts) << shown;
  }
}

}  // namespace
}  // namespace trivelandoram
