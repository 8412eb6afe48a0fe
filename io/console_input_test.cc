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
#include "text/code_page.h"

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
  // Every piece taken in bulk or one by one, the same characters, 852 bytes
  // and line ends: the bulk stops at CR and LF, in UTF-8 at a character 852
  // lacks (its stand-in byte is 852's own no-break space) and at a broken
  // sequence, at `max`, and where the buffer (8 bytes) or what has been read
  // ends, for it never reads, so a sequence read in part is left whole.
  using Char = std::pair<int, char32_t>;  // the 852 byte and the character
  const std::vector<std::pair<std::string, ByteEncoding>> inputs = {
      {"abc\r\ndef\rg\n\nhij klmnop\tq", ByteEncoding::kCp852},
      {"ab\xa0" "cd\r\n\xc3\xa1x\r\x82\x94\x81\xff", ByteEncoding::kCp852},
      {"ab\xc3\xa1" "cd\r\nxy\xe2\x82\xac\r", ByteEncoding::kUtf8},
      {"\xc3\xa1\xc3\xa9\xc3\xb6\xc3\xbc\xc5\x91\xe2\x94\x80" "a\xc2\xa0" "b\xe2\x82\xac" "c\xc3" "d\xc3\xa1",
       ByteEncoding::kUtf8},
      {"\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xed\xa0\x80\xc0\xaf\xc3\xa1\n", ByteEncoding::kUtf8},
      // Two bytes that 852 lacks (ñ); three whose first two would be á.
      {"a\xc3\xb1" "b\xe3\xa1\x80" "c\n", ByteEncoding::kUtf8},
      // The last read ends in a lead byte where the read before had the rest
      // of an á: what is no longer read is not taken for it.
      {"abcdef\xc3\xa1" "xyzuvw\xc3", ByteEncoding::kUtf8},
  };
  for (const auto& [data, encoding] : inputs) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
      for (const std::size_t max : {1u, 3u, 100u}) {
        Fixture one_by_one(data, chunk, encoding);
        Fixture in_bulk(data, chunk, encoding);
        std::vector<Char> expected;
        for (ConsoleChar c; !(c = one_by_one.input.readChar()).isEnd();) expected.emplace_back(c.byte, c.character);
        std::vector<Char> bulk;
        std::size_t taken_in_bulk = 0;
        for (;;) {
          const std::string_view plain = in_bulk.input.readPlain(max);
          EXPECT_LE(plain.size(), max);
          taken_in_bulk += plain.size();
          for (const char c : plain) {
            EXPECT_TRUE(c != '\r' && c != '\n') << data;
            const auto byte = static_cast<unsigned char>(c);
            bulk.emplace_back(byte, characterOf(byte, kCodePage852));
          }
          if (!plain.empty()) continue;
          const ConsoleChar c = in_bulk.input.readChar();
          if (c.isEnd()) break;
          bulk.emplace_back(c.byte, c.character);
        }
        EXPECT_EQ(bulk, expected) << data << " chunk " << chunk << " max " << max;
        if (chunk > 8 && max > 1) {
          EXPECT_GT(taken_in_bulk, 0u) << data;
        }
      }
    }
  }
  // Nothing read ahead yet: nothing, and no read.
  Fixture fresh("abc");
  EXPECT_EQ(fresh.input.readPlain(10), "");
  EXPECT_EQ(fresh.source.reads, 0);
  EXPECT_EQ(fresh.input.readByte(), 'a');
  EXPECT_EQ(fresh.input.readPlain(10), "bc");
  // The accented letters too, as their 852 bytes, in either encoding.
  Fixture utf8("a\xc3\xa1\xc3\xa9x", 1 << 20, ByteEncoding::kUtf8);
  EXPECT_EQ(utf8.input.readByte(), 'a');
  EXPECT_EQ(utf8.input.readPlain(10), "\xa0\x82x");
  Fixture cp852("a\xa0\x82x\xfd");
  EXPECT_EQ(cp852.input.readByte(), 'a');
  EXPECT_EQ(cp852.input.readPlain(10), "\xa0\x82x\xfd");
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
