#include "io/console_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "io/memory_streams.h"

namespace trivelandoram {
namespace {

// A console input over `data`, delivered `chunk` bytes per read.
struct Fixture {
  explicit Fixture(std::string data, std::size_t chunk = 1 << 20,
                   ConsoleEncoding encoding = ConsoleEncoding::kCp852)
      : source(std::move(data), chunk), input(source, encoding, [this] { ++waits; }, 8) {}

  std::vector<int> bytes() {
    std::vector<int> out;
    for (int b; (b = input.readByte()) != ConsoleInput::kEnd;) out.push_back(b);
    return out;
  }

  MemorySource source;
  int waits = 0;
  ConsoleInput input;
};

TEST(ConsoleInput, EveryLineEndReadsAsOneLf) {
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
    Fixture f("a\nb\r\nc\rd\r\r\ne\n\rf", chunk);
    EXPECT_EQ(f.bytes(), (std::vector<int>{'a', '\n', 'b', '\n', 'c', '\n', 'd', '\n', '\n', 'e',
                                          '\n', '\n', 'f'}))
        << "chunk " << chunk;
  }
}

TEST(ConsoleInput, LoneCrNeverWaitsForTheNextByte) {
  // A terminal that delivers each byte as typed: after the CR that ends the
  // line, the program must go on without reading again.
  Fixture f("ab\rcd", 1);
  bool ended = false;
  EXPECT_EQ(f.input.readLine(50, ended), "ab");
  EXPECT_FALSE(ended);
  EXPECT_EQ(f.source.consumed(), 3u);
}

TEST(ConsoleInput, DiscardLineStopsAtTheLineEnd) {
  Fixture f("xyz\r\nnext\n");
  f.input.discardLine();
  bool ended = false;
  EXPECT_EQ(f.input.readLine(50, ended), "next");
  f.input.discardLine();  // at the end of input: returns
  EXPECT_EQ(f.input.readByte(), ConsoleInput::kEnd);
}

TEST(ConsoleInput, ReadLineKeepsTheFirstCharactersAsTyped) {
  const std::string sixty(60, 'n');
  Fixture f("  a b.txt  \n" + sixty + "\nrest\n");
  bool ended = false;
  EXPECT_EQ(f.input.readLine(50, ended), "  a b.txt  ");
  EXPECT_EQ(f.input.readLine(50, ended), std::string(50, 'n'));
  EXPECT_EQ(f.input.readLine(50, ended), "rest");
  EXPECT_FALSE(ended);
  EXPECT_EQ(f.input.readLine(50, ended), "");
  EXPECT_TRUE(ended);
}

TEST(ConsoleInput, EndOfInputIsFinal) {
  Fixture f("a");
  EXPECT_EQ(f.input.readByte(), 'a');
  EXPECT_EQ(f.input.readByte(), ConsoleInput::kEnd);
  const int reads = f.source.reads;
  EXPECT_EQ(f.input.readByte(), ConsoleInput::kEnd);
  EXPECT_EQ(f.source.reads, reads);
}

TEST(ConsoleInput, WaitsOnlyWhenItMustRead) {
  Fixture f("abcdefghij", 4);  // the buffer holds 8 bytes
  EXPECT_EQ(f.bytes().size(), 10u);
  EXPECT_EQ(f.waits, f.source.reads);
  EXPECT_EQ(f.source.reads, 4);  // 4 + 4 + 2 bytes, then the end
}

TEST(ConsoleInput, ReadFailureReachesTheCaller) {
  Fixture f("ab");
  f.source.fail_reason = "Input/output error";
  EXPECT_EQ(f.input.readByte(), 'a');
  EXPECT_EQ(f.input.readByte(), 'b');
  EXPECT_THROW(f.input.readByte(), Failure);
}

struct IntegerCase {
  const char* input;
  std::optional<int> value;  // nothing: "Invalid numeric input"
  const char* left;          // what the next readLine gives
};

TEST(ReadInteger, TokensAndTheirValues) {
  const IntegerCase cases[] = {
      {"3\n", 3, ""},
      {"  \t\r\n\n 2 abc\n", 2, " abc"},
      {"+3\n", 3, ""},
      {"03\n", 3, ""},
      {"$3\n", 3, ""},
      {"0x3\n", 3, ""},
      {"0X1f\n", 31, ""},
      {"x1F\n", 31, ""},
      {"$aB\n", 171, ""},
      {"-1\n", -1, ""},
      {"-0x10\n", -16, ""},
      {"0\n", 0, ""},
      {"-0\n", 0, ""},
      {"000000000000000000003\n", 3, ""},
      {"2147483647\n", 2147483647, ""},
      {"-2147483648\n", -2147483648, ""},
      {"0x7FFFFFFF\n", 2147483647, ""},
      {"-$80000000\n", -2147483648, ""},
      {"3\x7Fz\n", 3, "\x7Fz"},
      {"3\x01", 3, "\x01"},
      {"3", 3, ""},
      {"2147483648\n", std::nullopt, ""},
      {"-2147483649\n", std::nullopt, ""},
      {"0x80000000\n", std::nullopt, ""},
      {"99999999999999999999999\n", std::nullopt, ""},
      {"3.0\n", std::nullopt, ""},
      {"a\n", std::nullopt, ""},
      {"2a\n", std::nullopt, ""},
      {"0x\n", std::nullopt, ""},
      {"$\n", std::nullopt, ""},
      {"+\n", std::nullopt, ""},
      {"-x\n", std::nullopt, ""},
      {"+-3\n", std::nullopt, ""},
      {"0x0x3\n", std::nullopt, ""},
      {"$0x3\n", std::nullopt, ""},
      {"3\xA0\n", std::nullopt, ""},  // an upper-half byte is part of the token
      {"1g\n", std::nullopt, ""},
      {"0xg\n", std::nullopt, ""},
  };
  for (const IntegerCase& c : cases) {
    Fixture f(c.input);
    if (c.value) {
      EXPECT_EQ(f.input.readInteger(), *c.value) << c.input;
      bool ended = false;
      EXPECT_EQ(f.input.readLine(50, ended), c.left) << c.input;
    } else {
      try {
        f.input.readInteger();
        ADD_FAILURE() << "accepted " << c.input;
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.reason(), kInvalidNumber) << c.input;
      }
    }
  }
}

TEST(ReadInteger, EndOfInputBeforeAnyToken) {
  for (const char* input : {"", "\n\n  \r\n", " \t"}) {
    Fixture f(input);
    try {
      f.input.readInteger();
      ADD_FAILURE() << "no failure for \"" << input << "\"";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.reason(), kUnexpectedEnd);
    }
  }
}

TEST(ReadInteger, AHugeTokenFailsWithoutReadingItAll) {
  Fixture f(std::string(1 << 20, '9'), 1 << 20);
  EXPECT_THROW(f.input.readInteger(), Failure);
}

// A UTF-8 terminal: the run still sees 852 bytes.
TEST(Utf8Console, CharactersBecomeTheir852Bytes) {
  Fixture f("árvíztűrő\n", 1, ConsoleEncoding::kUtf8);
  EXPECT_EQ(f.bytes(), (std::vector<int>{0xA0, 'r', 'v', 0xA1, 'z', 't', 0xFB, 'r', 0x8B, '\n'}));
}

TEST(Utf8Console, ForeignOrBrokenCharactersAreNoLetters) {
  const int x = ConsoleInput::kForeign;
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"\xE2\x82\xAC", {x}},                  // the euro sign: not in 852
      {"\xF0\x9F\x98\x80" "a", {x, 'a'}},     // beyond the BMP
      {"\xC3\n", {x, '\n'}},                  // cut short by a line end
      {"\xC3\r\n", {x, '\n'}},
      {"\xE2\x82" "a", {x, 'a'}},             // cut short by a letter
      {"\xA0" "a", {x, 'a'}},                 // a continuation byte alone
      {"\xC0\xA1", {x, x}},                   // overlong: C0 never leads
      {"\xFF\xFE", {x, x}},
      {"\xC3", {x}},                          // cut short by the end
  };
  for (const auto& [input, expected] : cases) {
    Fixture f(input, 1, ConsoleEncoding::kUtf8);
    EXPECT_EQ(f.bytes(), expected) << input;
  }
}

TEST(Utf8Console, NameKeepsWholeUtf8Characters) {
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += (i % 2 ? "ő" : "€");  // 2 and 3 bytes
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += (i % 2 ? "ő" : "€");
  Fixture f("szöveg.txt\n" + sixty + "\nnext\n", 5, ConsoleEncoding::kUtf8);
  bool ended = false;
  EXPECT_EQ(f.input.readLine(50, ended), "szöveg.txt");
  EXPECT_EQ(f.input.readLine(50, ended), fifty);
  EXPECT_EQ(f.input.readLine(50, ended), "next");
}

TEST(Utf8Console, MenuNumberStillParses) {
  Fixture f("3\n", 1, ConsoleEncoding::kUtf8);
  EXPECT_EQ(f.input.readInteger(), 3);
  Fixture g("3é\n", 1, ConsoleEncoding::kUtf8);
  EXPECT_THROW(g.input.readInteger(), Failure);
}

}  // namespace
}  // namespace trivelandoram
