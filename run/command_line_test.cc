#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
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
      {{"--help", "--bogus"}, Action::kRefuse, kAuto, "unknown option \"--bogus\""},
      {{"-h"}, Action::kRefuse, kAuto, "unknown option \"-h\""},
      {{"--encoding=latin2"}, Action::kRefuse, kAuto, "bad value \"latin2\" for --encoding"},
      {{"--encoding="}, Action::kRefuse, kAuto, "bad value \"\" for --encoding"},
      {{"--encoding=UTF-8"}, Action::kRefuse, kAuto, "bad value \"UTF-8\""},
      {{"--encoding"}, Action::kRefuse, kAuto, "--encoding needs a value"},
      {{"--encodingx"}, Action::kRefuse, kAuto, "unknown option \"--encodingx\""},
      {{"x.txt"}, Action::kRefuse, kAuto, "unexpected argument \"x.txt\""},
      {{"3"}, Action::kRefuse, kAuto, "unexpected argument \"3\""},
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
    } else {
      EXPECT_EQ(command.encoding, c.encoding) << shown;
    }
  }
}

TEST(CommandLineTexts, VersionNamesTheReportsVersionAndTheLicense) {
  const std::string version = versionText("\n");
  EXPECT_TRUE(version.starts_with("trivelandoram 4.0 (Trivelandoram_4, 180623-1830)\n")) << version;
  EXPECT_NE(version.find("MIT License"), std::string::npos);
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2);
  const std::string help = helpText("\r\n");
  for (const char* option : {"--encoding=auto", "--encoding=utf-8", "--encoding=cp852", "--help", "--version",
                             "Exit status"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.find('\n'), help.find("\r\n") + 1);  // every line ends as asked
}

}  // namespace
}  // namespace trivelandoram
