#include "app/web_steps.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "cipher/alphabet.h"
#include "io/console.h"
#include "run/run_flow.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

struct Cell {
  int before, amount, unreduced, wraps, result;
};
Cell cellOf(int pass, int before, int amount) {
  int out[5] = {-99, -99, -99, -99, -99};
  EXPECT_EQ(trivelandoram_cell(pass, before, amount, out), 1);
  return {out[0], out[1], out[2], out[3], out[4]};
}
int halfOf(int value) {
  int out[5] = {-99, -99, -99, -99, -99};
  EXPECT_EQ(trivelandoram_halving(value, out), 1);
  return out[3];
}

// A whole run typed in UTF-8, as the page's terminal gives it: the report's
// text codes, and the codes of every step line in the order written.
struct Report {
  std::vector<int> text;
  std::vector<std::pair<int, std::vector<int>>> steps;  // label, codes after
};
Report reportOf(int mode, const std::string& line) {
  MemorySource source(std::to_string(mode) + "\n" + line + "\nr.txt\n" + (mode == 3 ? "\n" : "") + "\n");
  MemorySink screen;
  MemoryFiles files;
  Console console(source, source.facts(), ByteEncoding::kUtf8, screen);
  runFlow(console, files);
  const std::string& bytes = files.file("r.txt")->data;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  auto codeOf = [](char glyph) {
    for (int code = 0; code < kAlphabetSize; ++code) {
      if (ReportGlyphs[static_cast<std::size_t>(code)] == static_cast<unsigned char>(glyph)) return code;
    }
    ADD_FAILURE() << "no letter " << glyph;
    return -1;
  };
  Report report;
  const std::string step_mark = ". l\xE9p\xE9s:  ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("A beolvasott sz") != std::string::npos) {
      const std::string& codes = lines[i + 3];  // " 1, 3, 4,"
      for (std::size_t at = 0; at + 2 <= codes.size(); at += 3) report.text.push_back(std::stoi(codes.substr(at, 2)));
    }
    const std::size_t mark = lines[i].find(step_mark);
    if (mark == 4 && lines[i][0] == ' ') {
      std::vector<int> after;
      for (std::size_t at = mark + step_mark.size() + 1; at < lines[i].size(); at += 2) after.push_back(codeOf(lines[i][at]));
      report.steps.emplace_back(std::stoi(lines[i].substr(1, 3)), after);
    }
  }
  return report;
}

TEST(WebSteps, EveryCellOfEveryStepWorkedOutAsTheReportHasIt) {
  std::string forty, two_hundred;
  for (int i = 0; i < 40; ++i) forty += (i % 3 == 0) ? "z" : (i % 3 == 1 ? "m" : "ü");
  for (int i = 0; i < 200; ++i) two_hundred += (i % 4 == 0) ? "ü" : (i % 4 == 1 ? "é" : (i % 4 == 2 ? "_" : "q"));
  const std::string lines[] = {"a", "abc", "m", "zz", "árvíztűrő", "abc def", forty, two_hundred};
  int wraps[3] = {0, 0, 0};  // by pass: the table has cells that wrap each way
  for (const std::string& line : lines) {
    for (int mode = 1; mode <= 3; ++mode) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", " + line);
      const Report report = reportOf(mode, line);
      const std::size_t n = report.text.size();
      ASSERT_GT(n, 0u);
      ASSERT_EQ(report.steps.size(), (mode == 3 ? 2 : 1) * n);
      std::vector<int> before = report.text;
      for (std::size_t s = 0; s < report.steps.size(); ++s) {
        const auto& [label, after] = report.steps[s];
        const int pass = mode == 2 || s >= n ? 2 : 1;
        // Encoding labels a step with its position, decoding with the one before it.
        const int position = pass == 1 ? label : label + 1;
        const int own = before[static_cast<std::size_t>(position - 1)];
        const int amount = pass == 1 ? own : halfOf(own);
        for (std::size_t j = 0; j < n; ++j) {
          SCOPED_TRACE(testing::Message() << "step " << s << ", position " << j + 1);
          if (static_cast<int>(j) + 1 < position) {
            EXPECT_EQ(after[j], before[j]);
            continue;
          }
          const Cell cell = cellOf(pass, before[j], amount);
          EXPECT_EQ(cell.before, before[j]);
          EXPECT_EQ(cell.amount, amount);
          EXPECT_EQ(cell.result, after[j]);
          EXPECT_EQ(cell.unreduced, pass == 1 ? cell.result + 31 * cell.wraps : cell.result - 31 * cell.wraps);
          wraps[pass] += cell.wraps;
        }
        // The own code doubles when encoding; decoding leaves its half.
        const int at = after[static_cast<std::size_t>(position - 1)];
        EXPECT_EQ(pass == 1 ? at : 2 * at % 31, pass == 1 ? 2 * own % 31 : own);
        before = after;
      }
    }
  }
  EXPECT_GT(wraps[1], 0);
  EXPECT_GT(wraps[2], 0);
}

TEST(WebSteps, WorkedExamplesAndRefusals) {
  // m (15) + 23: 38, 7; 23 + 23 = 46 − 31 = 15; 4 − 5 = −1 + 31 = 30.
  const Cell sum = cellOf(1, 23, 23);
  EXPECT_EQ(sum.unreduced, 46);
  EXPECT_EQ(sum.wraps, 1);
  EXPECT_EQ(sum.result, 15);
  const Cell difference = cellOf(2, 4, 5);
  EXPECT_EQ(difference.unreduced, -1);
  EXPECT_EQ(difference.wraps, 1);
  EXPECT_EQ(difference.result, 30);
  const Cell plain = cellOf(1, 1, 3);
  EXPECT_EQ(plain.wraps, 0);
  EXPECT_EQ(plain.result, 4);

  int halving[5] = {};
  ASSERT_EQ(trivelandoram_halving(1, halving), 1);
  EXPECT_EQ(halving[0], 1);
  EXPECT_EQ(halving[1], 1);
  EXPECT_EQ(halving[2], 32);
  EXPECT_EQ(halving[3], 16);
  EXPECT_EQ(halving[4], 32);
  ASSERT_EQ(trivelandoram_halving(18, halving), 1);
  EXPECT_EQ(halving[1], 0);
  EXPECT_EQ(halving[2], 18);
  EXPECT_EQ(halving[3], 9);
  EXPECT_EQ(halving[4], 49);  // the odd candidate, not halved

  struct Refused {
    int pass, before, amount;
  };
  const Refused refused[] = {{0, 1, 1}, {3, 1, 1}, {1, -1, 1}, {1, 31, 1}, {2, 1, -1}, {2, 1, 31}};
  for (const Refused& r : refused) {
    int out[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(trivelandoram_cell(r.pass, r.before, r.amount, out), 0) << r.pass << " " << r.before << " " << r.amount;
    for (const int untouched : out) EXPECT_EQ(untouched, 7);
  }
  for (const int value : {-1, 31}) {
    int out[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(trivelandoram_halving(value, out), 0) << value;
    for (const int untouched : out) EXPECT_EQ(untouched, 7);
  }
}

// The cells and halvings the page's wheel and halving pictures are tested
// with in node (tests/web/wheel_test.mjs's stand-in binding answers these
// and nothing else): the program's answers, and the run of "_sabc" in
// mode 3 they come from, by its report.
TEST(WebSteps, TheWheelsFixtureIsTheProgramsRunOfSabc) {
  const Report report = reportOf(3, "_sabc");
  EXPECT_EQ(report.text, (std::vector<int>{0, 22, 1, 3, 4}));
  const std::vector<int> after[] = {{0, 22, 1, 3, 4}, {0, 13, 23, 25, 26}, {0, 13, 15, 17, 18}, {0, 13, 15, 3, 4},
                                    {0, 13, 15, 3, 8},  {0, 13, 15, 3, 4},   {0, 13, 15, 17, 18}, {0, 13, 23, 25, 26},
                                    {0, 22, 1, 3, 4},   {0, 22, 1, 3, 4}};
  ASSERT_EQ(report.steps.size(), std::size(after));
  for (std::size_t s = 0; s < std::size(after); ++s) EXPECT_EQ(report.steps[s].second, after[s]) << "step " << s;
  struct Worked {
    int pass, before, amount, unreduced, wraps, result;
  };
  const Worked cells[] = {{1, 22, 0, 22, 0, 22}, {1, 22, 22, 44, 1, 13}, {1, 1, 22, 23, 0, 23},
                          {2, 8, 4, 4, 0, 4},    {2, 3, 17, -14, 1, 17}, {2, 23, 22, 1, 0, 1}, {2, 0, 0, 0, 0, 0}};
  for (const Worked& w : cells) {
    SCOPED_TRACE(testing::Message() << w.pass << " " << w.before << " " << w.amount);
    const Cell cell = cellOf(w.pass, w.before, w.amount);
    EXPECT_EQ(cell.unreduced, w.unreduced);
    EXPECT_EQ(cell.wraps, w.wraps);
    EXPECT_EQ(cell.result, w.result);
  }
  struct Halved {
    int value, odd, even, half, lifted;
  };
  for (const Halved& h : {Halved{8, 0, 8, 4, 39}, Halved{3, 1, 34, 17, 34}, Halved{13, 1, 44, 22, 44},
                          Halved{0, 0, 0, 0, 31}}) {
    int out[5] = {};
    ASSERT_EQ(trivelandoram_halving(h.value, out), 1);
    EXPECT_EQ((std::vector<int>(out, out + 5)), (std::vector<int>{h.value, h.odd, h.even, h.half, h.lifted}));
  }
}

}  // namespace
}  // namespace trivelandoram
