#include "run/report.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "io/failure.h"
#include "testing/code_sequences.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

TypedName nameOf(const std::string& name) { return {name, name}; }

// The report's lines, by their number (from 1).
constexpr std::size_t kFirstBoxLine = 2;
constexpr std::size_t kLastBoxLine = 12;
constexpr std::size_t kAlphabetHeadingLine = 18;
constexpr std::size_t kLettersLine = 25;
constexpr std::size_t kCodesLine = 26;
constexpr std::size_t kLengthLine = 28;
constexpr std::size_t kMenuLine = 30;

std::vector<std::string> linesOf(const std::string& data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = data.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(data.substr(start, end - start));
  }
  EXPECT_EQ(start, data.size()) << "the report does not end with a line end";
  return lines;
}

TEST(Report, HeaderLinesHoldTheTextAndItsCodes) {
  MemoryFiles files;
  Report report(files, nameOf("r.txt"));
  report.writeHeader(sequenceOf({0, 21, 2, 9}), Mode::kDecode);
  report.finish();
  const auto lines = linesOf(files.file("r.txt")->data);
  ASSERT_EQ(lines.size(), 36u);  // 32 header lines, 4 trailer lines
  for (std::size_t line = kFirstBoxLine; line <= kLastBoxLine; ++line) {
    EXPECT_EQ(lines[line - 1].size(), 56u) << "line " << line;
  }
  EXPECT_EQ(lines[kAlphabetHeadingLine - 1], " A bet\xFBk\xE9szlet ( \"_\" a sz\xF3k\xF6z jele): ");  // 37 characters
  EXPECT_EQ(lines[kLettersLine - 1], " _  r  \xE1  g ");
  EXPECT_EQ(lines[kCodesLine - 1], " 0,21, 2, 9,");
  EXPECT_EQ(lines[kLengthLine - 1], " A sz\xF6veg hossza 4 karakter ");
  EXPECT_EQ(lines[kMenuLine - 1], " a v\xE1lasztott men\xFC: csak dek\xF3" "dol\xE1s.");
  // The trailer: two empty lines, "eof", one empty line.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), (std::vector<std::string>{"", "", "eof", ""}));
  EXPECT_TRUE(files.file("r.txt")->closed);
}

TEST(Report, EmptyTextGivesEmptyLettersAndCodesLines) {
  MemoryFiles files;
  Report report(files, nameOf("r.txt"));
  report.writeHeader(CodeSequence{}, Mode::kEncode);
  const auto lines = linesOf((report.flush(), files.file("r.txt")->data));
  EXPECT_EQ(lines[kLettersLine - 1], "");
  EXPECT_EQ(lines[kCodesLine - 1], "");
  EXPECT_EQ(lines[kLengthLine - 1], " A sz\xF6veg hossza 0 karakter ");
}

TEST(Report, NameWithNulIsRefusedBeforeAnyFileIsCreated) {
  MemoryFiles files;
  EXPECT_THROW(Report(files, nameOf(std::string("a\0b", 3))), Failure);
  EXPECT_TRUE(files.created.empty());
}

TEST(Report, FailuresOfCreateWriteAndCloseReachTheCaller) {
  MemoryFiles refusing;
  refusing.refuse_reason = kAccessDenied;
  EXPECT_THROW(Report(refusing, nameOf("x")), Failure);

  MemoryFiles full;
  full.prototype.room = 100;
  Report report(full, nameOf("x"));
  report.writeHeader(CodeSequence{}, Mode::kBoth);
  EXPECT_THROW(report.flush(), Failure);

  MemoryFiles bad_close;
  bad_close.prototype.close_fails = true;
  Report closing(bad_close, nameOf("x"));
  closing.writeHeader(CodeSequence{}, Mode::kBoth);
  EXPECT_THROW(closing.finish(), Failure);
}

}  // namespace
}  // namespace trivelandoram
