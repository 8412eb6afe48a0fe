#include "app/web_cascade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/console.h"
#include "run/run_flow.h"
#include "run/step_line.h"
#include "testing/memory_streams.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

struct Step {
  int pass, label, position, amount;
  CodeSequence codes;
};
std::vector<Step> cascade(const std::vector<int>& text, int mode) {
  std::vector<unsigned char> codes(text.begin(), text.end());
  const int n = static_cast<int>(text.size());
  std::vector<unsigned char> records(2 * static_cast<std::size_t>(n) * (n + 4) + 1);
  const int count = trivelandoram_cascade(codes.data(), n, mode, records.data());
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) {
    const unsigned char* record = records.data() + i * (n + 4);
    Step step{record[0], record[1], record[2], record[3], {}};
    for (int j = 0; j < n; ++j) step.codes.push(record[4 + j]);
    steps.push_back(step);
  }
  return steps;
}

// The text as the run read it, as its notice tells the page.
class TextNotice : public DialogueObserver {
 public:
  void textRead(const TextAsRead& text) noexcept override {
    codes.assign(text.codes.codes.begin(), text.codes.codes.begin() + text.codes.length);
    end = text.end;
  }
  std::vector<int> codes;
  TextEnd end = TextEnd::kInputEnded;
};

// A whole run typed in UTF-8, as the page's terminal gives it: its report,
// and the text as read.
std::string reportOf(int mode, const std::string& line, TextNotice& text) {
  MemorySource source(std::to_string(mode) + "\n" + line + "\nr.txt\n" + (mode == 3 ? "\n" : "") + "\n");
  MemorySink screen;
  MemoryFiles files;
  Console console(source, source.facts(), ByteEncoding::kUtf8, screen);
  runFlow(console, files, text);
  return files.file("r.txt")->data;
}

// The report's lines, without their CR LF.
std::vector<std::string> linesOf(const std::string& report) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find("\r\n", at);
    lines.push_back(report.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(WebCascade, TheTextAndEveryStepAsTheRunWritesThem) {
  std::string forty, two_hundred;
  for (int i = 0; i < 40; ++i) forty += (i % 3 == 0) ? "ö" : (i % 3 == 1 ? "k" : " ");
  for (int i = 0; i < 200; ++i) two_hundred += (i % 4 == 0) ? "ü" : (i % 4 == 1 ? "é" : (i % 4 == 2 ? "_" : "q"));
  const std::string lines[] = {"", "a", "áéöü", "árvíztűrő", "abc def", forty, two_hundred, two_hundred + "xy"};
  const std::regex step_line("^ [ 0-9]{3}\\. l\xE9p\xE9s:  .*");
  for (const std::string& line : lines) {
    for (int mode = 1; mode <= 3; ++mode) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", " + line);
      TextNotice text;
      const std::vector<std::string> report = linesOf(reportOf(mode, line, text));

      // The report's codes line follows the heading and the glyphs: " 1, 3, 4,".
      std::size_t heading = 0;
      while (heading < report.size() && report[heading].find("A beolvasott sz") == std::string::npos) ++heading;
      ASSERT_LT(heading + 3, report.size());
      std::vector<int> written;
      for (std::size_t at = 0; at < report[heading + 3].size(); at += 3) {
        written.push_back(std::stoi(report[heading + 3].substr(at, 2)));
      }
      EXPECT_EQ(text.codes, written);

      // Every step line, rendered from the records as the report renders its own.
      std::string expected;
      MemorySink rendered_sink;
      TextSink rendered(rendered_sink, kCodePage1250);
      StepLine steps(rendered, ReportGlyphs);
      for (const Step& step : cascade(text.codes, mode)) steps.write(step.label, step.codes);
      rendered.flush();
      for (const std::string& written_line : report) {
        if (std::regex_match(written_line, step_line)) expected += written_line + "\r\n";
      }
      EXPECT_EQ(rendered_sink.data, expected);
      const std::size_t passes = mode == 3 ? 2 : 1;
      EXPECT_EQ(static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n')),
                passes * text.codes.size());
    }
  }
}

TEST(WebCascade, EachStepSaysWhereAndWhatItAddedOrSubtracted) {
  // abc: 1 3 4 -> 2 4 5 -> 2 8 9 -> 2 8 18, and back.
  const std::vector<Step> steps = cascade({1, 3, 4}, 3);
  ASSERT_EQ(steps.size(), 6u);
  const int expected[6][4] = {{1, 1, 1, 1}, {1, 2, 2, 4}, {1, 3, 3, 9}, {2, 2, 3, 9}, {2, 1, 2, 4}, {2, 0, 1, 1}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].pass, expected[i][0]);
    EXPECT_EQ(steps[i].label, expected[i][1]);
    EXPECT_EQ(steps[i].position, expected[i][2]);
    EXPECT_EQ(steps[i].amount, expected[i][3]);
  }
  // Decoding alone: 1 3 (a b) at position 2 subtracts half of 3, 17.
  const std::vector<Step> decoding = cascade({1, 3}, 2);
  ASSERT_EQ(decoding.size(), 2u);
  EXPECT_EQ(decoding[0].amount, 17);
  EXPECT_EQ(decoding[0].label, 1);
  EXPECT_EQ(cascade({}, 3).size(), 0u);
}

// The text notice of a line typed in UTF-8, as the page's terminal gives it:
// one letter for each character before the one that ended the text, which
// is where the page finds that character in the line it typed.
TEST(WebCascade, TheTextAsReadFromALineTypedInUtf8) {
  struct Case {
    std::string line;
    std::vector<int> codes;
    TextEnd end;
  };
  const Case cases[] = {
      {"", {}, TextEnd::kLineEnd},
      {"a_ b", {1, 0, 0, 3}, TextEnd::kLineEnd},
      {"árvíztűrő", {2, 21, 26}, TextEnd::kNotALetter},  // í
      {"őz", {}, TextEnd::kNotALetter},     // 852 has ő, but it is no letter here
      {"a€b", {1}, TextEnd::kNotALetter},   // 852 has no €
      {"ab\xFFz", {1, 3}, TextEnd::kNotALetter},  // broken UTF-8
      {"aB", {1}, TextEnd::kNotALetter},
      {"a\x1b[Db", {1}, TextEnd::kNotALetter},  // an arrow key
      {std::string(205, 'z'), std::vector<int>(kMaxLetters, 30), TextEnd::kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    TextNotice text;
    reportOf(1, c.line, text);
    EXPECT_EQ(text.codes, c.codes);
    EXPECT_EQ(text.end, c.end);
  }
}

TEST(WebCascade, GlyphsAsTheConsoleShowsThemAndRefusals) {
  const std::string letters[] = {"_", "a", "á", "b", "c", "d", "e", "é", "f", "g", "h", "i", "j", "k", "l", "m",
                                 "n", "o", "ö", "p", "q", "r", "s", "t", "u", "ü", "v", "w", "x", "y", "z"};
  for (int code = 0; code < kAlphabetSize; ++code) {
    char glyph[4];
    const int n = trivelandoram_glyph(code, glyph);
    EXPECT_EQ(std::string(glyph, static_cast<std::size_t>(n)), letters[code]) << code;
  }
  char glyph[4];
  EXPECT_EQ(trivelandoram_glyph(-1, glyph), 0);
  EXPECT_EQ(trivelandoram_glyph(kAlphabetSize, glyph), 0);

  unsigned char out[2 * 4 * 8];
  const unsigned char abc[] = {1, 3, 4};
  const unsigned char bad[] = {1, 31};
  EXPECT_EQ(trivelandoram_cascade(abc, 3, 0, out), -1);
  EXPECT_EQ(trivelandoram_cascade(abc, 3, 4, out), -1);
  EXPECT_EQ(trivelandoram_cascade(bad, 2, 1, out), -1);
  EXPECT_EQ(trivelandoram_cascade(abc, -1, 1, out), -1);
  EXPECT_EQ(trivelandoram_cascade(abc, kMaxLetters + 1, 1, out), -1);
  EXPECT_EQ(trivelandoram_cascade(abc, 3, 1, out), 3);
  EXPECT_EQ(trivelandoram_cascade(abc, 3, 2, out), 3);
}

}  // namespace
}  // namespace trivelandoram
