#include "text/code_page.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "text/utf8.h"

namespace trivelandoram {
namespace {

// Runs the system's iconv on `input` and gives its output. Each test has an
// input file of its own, removed afterwards, so that tests run in parallel
// (or two builds' tests at once) never share one.
std::string iconv(const std::string& from, const std::string& input) {
  const std::string in_path = testing::TempDir() + "code_page_test_" +
                              testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                              std::to_string(::getpid()) + ".in";
  std::FILE* in = std::fopen(in_path.c_str(), "wb");
  if (in == nullptr) {
    ADD_FAILURE() << "cannot create " << in_path;
    return {};
  }
  const bool written = std::fwrite(input.data(), 1, input.size(), in) == input.size();
  EXPECT_TRUE(std::fclose(in) == 0 && written) << in_path;
  const std::string command = "iconv -f " + from + " -t UTF-8 " + in_path;
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  } else {
    ADD_FAILURE() << "cannot run " << command;
  }
  std::remove(in_path.c_str());
  return output;
}

void expectTableMatchesIconv(const CodePage& page, const std::string& name) {
  std::string upper;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (page.upper[static_cast<std::size_t>(byte - 0x80)] != 0) upper.push_back(static_cast<char>(byte));
  }
  std::string ours;
  appendAsUtf8(upper, page, ours);
  EXPECT_EQ(ours, iconv(name, upper));
}

TEST(CodePage, Table852MatchesIconv) { expectTableMatchesIconv(kCodePage852, "CP852"); }
TEST(CodePage, Table1250MatchesIconv) { expectTableMatchesIconv(kCodePage1250, "CP1250"); }

TEST(CodePage, EncodesEveryCharacterOfItsTableBack) {
  for (const CodePage* page : {&kCodePage852, &kCodePage1250}) {
    for (int byte = 0; byte < 0x100; ++byte) {
      const char32_t c = byte < 0x80 ? static_cast<char32_t>(byte) : page->upper[static_cast<std::size_t>(byte - 0x80)];
      if (c == 0 && byte != 0) continue;
      std::string utf8;
      appendUtf8(c, utf8);
      std::string encoded;
      appendEncoded(utf8, *page, encoded);
      EXPECT_EQ(encoded, std::string(1, static_cast<char>(byte))) << byte;
    }
  }
}

TEST(CodePage, HungarianLettersOfBothPages) {
  std::string console, report;
  appendEncoded("áéíóöőúüű", kCodePage852, console);
  appendEncoded("áéíóöőúüű", kCodePage1250, report);
  EXPECT_EQ(console, "\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB");
  EXPECT_EQ(report, "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB");
}

TEST(CodePage, UndefinedBytesOf1250ShowAsReplacement) {
  std::string out;
  appendAsUtf8("\x81", kCodePage1250, out);
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace trivelandoram
