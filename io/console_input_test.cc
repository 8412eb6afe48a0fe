#include "io/console_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

// A console input over `data`, delivered `chunk` bytes per read through an
// 8-byte buffer, so that characters and CR LF pairs fall across reads.
struct Fixture {
  explicit Fixture(std::string data, std::size_t chunk = 1 << 20,
                   ByteEncoding encoding = ByteEncoding::kCp852)
      : source(std::move(data), chunk), input(source, source.facts(), encoding, nullptr, 8) {}

  std::vector<int> bytes() {
    std::vector<int> out;
    for (int b; (b = input.readByte()) != ConsoleInput::kEnd;) out.push_back(b);
    return out;
  }

  // The next token, whole, as readToken() gives it.
  std::optional<std::string> token() {
    std::string bytes;
    if (!input.readToken([&bytes](char c) {
          bytes.push_back(c);
          return true;
        })) {
      return std::nullopt;
    }
    return bytes;
  }

  MemorySource source;
  ConsoleInput input;
};

TEST(ConsoleInput, EveryLineEndReadsAsOneLf) {
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
    Fixture f("a\nb\r\nc\rd\r\r\ne\n\rf", chunk);
    EXPECT_EQ(f.bytes(), (std::vector<int>{'a', '\n', 'b', '\n', 'c', '\n', 'd', '\n', '\n', 'e',
                                          '\n', '\n', 'f'}))
        << "chunk " << chunk;
  }
  Fixture utf8("\xC3\r\n", 1, ByteEncoding::kUtf8);  // a broken character never takes the CR
  EXPECT_EQ(utf8.bytes(), (std::vector<int>{ConsoleChar::kForeign, '\n'}));
}

TEST(ConsoleInput, LoneCrNeverWaitsForTheNextByte) {
  // A terminal that delivers each byte as typed: after the CR that ends the
  // line, the program must go on without reading again.
  Fixture f("ab\rcd", 1);
  const Line line = f.input.readLine(50);
  EXPECT_EQ(line.name.bytes, "ab");
  EXPECT_FALSE(line.ended);
  EXPECT_EQ(f.source.consumed(), 3u);
}

TEST(ConsoleInput, DiscardLineStopsAtTheLineEnd) {
  Fixture f("xyz\r\nnext\n");
  f.input.discardLine();
  EXPECT_EQ(f.input.readLine(50).name.bytes, "next");
  f.input.discardLine();  // at the end of input: returns
  EXPECT_EQ(f.input.readByte(), ConsoleInput::kEnd);
}

TEST(ConsoleInput, ReadLineKeepsTheFirstCharactersAsTyped) {
  Fixture f("  a b.txt  \n" + std::string(60, 'n') + "\nrest");
  EXPECT_EQ(f.input.readLine(50).name.bytes, "  a b.txt  ");
  EXPECT_EQ(f.input.readLine(50).name.bytes, std::string(50, 'n'));
  const Line rest = f.input.readLine(50);
  EXPECT_EQ(rest.name.bytes, "rest");
  EXPECT_TRUE(rest.ended);
  const Line none = f.input.readLine(50);
  EXPECT_EQ(none.name.bytes, "");
  EXPECT_TRUE(none.ended);
}

TEST(ConsoleInput, ReadLineShowsTheNameInUtf8) {
  Fixture cp852("sz\x94veg.txt\n");
  const Line typed = cp852.input.readLine(50);
  EXPECT_EQ(typed.name.bytes, "sz\x94veg.txt");
  EXPECT_EQ(typed.name.shown, "szöveg.txt");

  std::string sixty, fifty;
  for (int i = 0; i < 60; ++i) (i < 50 ? fifty : sixty) += (i % 2 ? "ő" : "€");  // 2 and 3 bytes
  sixty = fifty + sixty;
  Fixture utf8(sixty + "\nx\xE2\x82y\n", 5, ByteEncoding::kUtf8);
  const Line name = utf8.input.readLine(50);
  EXPECT_EQ(name.name.bytes, fifty);  // 50 characters, never cut inside one
  EXPECT_EQ(name.name.shown, fifty);
  const Line broken = utf8.input.readLine(50);
  EXPECT_EQ(broken.name.bytes, "x\xE2\x82y");
  EXPECT_EQ(broken.name.shown, "x\uFFFDy");
}

struct TokenCase {
  const char* input;
  std::optional<std::string> token;
  const char* left;  // what the next readLine gives
};

TEST(ConsoleInput, ReadTokenEndsBeforeABlankOrAControlByte) {
  const TokenCase cases[] = {
      {"3\n", "3", ""},
      {"  \t\r\n\n 2 abc\n", "2", " abc"},
      {"3\x7Fz\n", "3", "\x7Fz"},
      {"3\x01", "3", "\x01"},
      {"3", "3", ""},
      {"3abc\n", "3abc", ""},
      {"3\xA0\n", "3\xA0", ""},  // upper-half bytes belong to the token
      {"-0000000000003\n", "-0000000000003", ""},
      {"", std::nullopt, ""},
      {"\n\n  \r\n", std::nullopt, ""},
      {" \t", std::nullopt, ""},
  };
  for (const TokenCase& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.token(), c.token) << c.input;
    EXPECT_EQ(f.input.readLine(50).name.bytes, c.left) << c.input;
  }
}

TEST(ConsoleInput, ATokenIsReadNoFurtherThanItsReaderWants) {
  Fixture f(std::string(1 << 20, '9') + " 2\n", 1 << 20);
  int taken = 0;
  EXPECT_TRUE(f.input.readToken([&taken](char) { return ++taken < 5; }));
  EXPECT_EQ(taken, 5);
  EXPECT_LE(f.source.consumed(), 16u);  // through the 8-byte buffer
  EXPECT_EQ(f.input.readByte(), '9');   // the rest of the token is left unread
}

TEST(ConsoleInput, Utf8TokenBytesAre852Bytes) {
  Fixture f("3é\n", 1, ByteEncoding::kUtf8);
  EXPECT_EQ(f.token(), "3\x82");
}

TEST(ConsoleInput, PlainBytesInBulkReadAsTheyWouldOneByOne) {
  // Every piece taken in bulk or one by one, the same bytes and line ends:
  // the bulk stops at CR, LF and any byte of 0x80 and over, at `max`, and
  // where the buffer (8 bytes) ends, for it never reads.
  const std::vector<std::pair<std::string, ByteEncoding>> inputs = {
      {"abc\r\ndef\rg\n\nhij klmnop\tq", ByteEncoding::kCp852},
      {"ab\xa0" "cd\r\n\xc3\xa1x\r", ByteEncoding::kCp852},
      {"ab\xc3\xa1" "cd\r\nxy\xe2\x82\xac\r", ByteEncoding::kUtf8},
  };
  for (const auto& [data, encoding] : inputs) {
    for (const std::size_t max : {1u, 3u, 100u}) {
      Fixture one_by_one(data, 1 << 20, encoding);
      Fixture in_bulk(data, 1 << 20, encoding);
      std::vector<int> bulk;
      for (;;) {
        const std::string_view plain = in_bulk.input.readPlain(max);
        EXPECT_LE(plain.size(), max);
        for (const char c : plain) {
          EXPECT_TRUE(c != '\r' && c != '\n' && (c & 0x80) == 0) << data;
          bulk.push_back(c);
        }
        if (!plain.empty()) continue;
        const int b = in_bulk.input.readByte();
        if (b == ConsoleInput::kEnd) break;
        bulk.push_back(b);
      }
      EXPECT_EQ(bulk, one_by_one.bytes()) << data << " " << max;
    }
  }
  // Nothing read ahead yet: nothing, and no read.
  Fixture fresh("abc");
  EXPECT_EQ(fresh.input.readPlain(10), "");
  EXPECT_EQ(fresh.source.reads, 0);
  EXPECT_EQ(fresh.input.readByte(), 'a');
  EXPECT_EQ(fresh.input.readPlain(10), "bc");
}

TEST(ConsoleInput, ReadFailureReachesTheCaller) {
  Fixture f("ab");
  f.source.fail_reason = "Input/output error";
  EXPECT_EQ(f.input.readByte(), 'a');
  EXPECT_EQ(f.input.readByte(), 'b');
  EXPECT_THROW(f.input.readByte(), Failure);
}

}  // namespace
}  // namespace trivelandoram
