#include "io/wide_console.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "io/console_input.h"
#include "io/failure.h"
#include "testing/typed_console.h"

namespace trivelandoram {
namespace {

// What the source gives for `reads`, `capacity` bytes at a time: UTF-8,
// each end of input as "|", up to where the typing runs out.
std::string bytesOf(std::vector<std::u16string> reads, std::size_t capacity) {
  WideConsoleSource source(std::make_unique<TypedConsole>(std::move(reads)));
  std::string out;
  std::vector<char> buffer(capacity);
  for (;;) {
    std::size_t n = 0;
    try {
      n = source.read(buffer.data(), capacity);
    } catch (const Failure&) {
      return out;
    }
    if (n == 0) {
      out += "|";
    } else {
      out.append(buffer.data(), n);
    }
  }
}

TEST(WideConsoleSource, CtrlZStartingALineEndsTheInputAndTakesItsLine) {
  const std::pair<std::vector<std::u16string>, const char*> cases[] = {
      {{u"ab\r\n"}, "ab\r\n"},
      {{u"\x1A\r\n"}, "|"},
      {{u"\x1A\r\n", u"ab\r\n"}, "|ab\r\n"},                  // reading goes on after the end
      {{u"\x1A" u"abc\r\n", u"d\r\n"}, "|d\r\n"},             // the rest of a Ctrl-Z line goes with it
      {{u"\x1A\x1A\r\n"}, "|"},
      {{u"ab\r\n\x1A\r\ncd\r\n"}, "ab\r\n|cd\r\n"},           // several lines in one read
      {{u"\x1A\r", u"\ncd\r\n"}, "|cd\r\n"},                  // its line end split between reads
      {{u"\x1A" u"x", u"y\r\n", u"cd\r\n"}, "|cd\r\n"},       // the Ctrl-Z line split between reads
      {{u"\x1A\r", u"cd\r"}, "|cd\r"},                        // a line ended by CR alone
      {{u"\r\x1A\r\n"}, "\r|"},
      {{u"a\x1A" u"b\r\n"}, "a\x1A" "b\r\n"},                 // inside a line: a character
      {{u"ab", u"\x1A\r\n"}, "ab\x1A\r\n"},                   // a long line's next read starts no line
      {{u"", u"ab\r\n"}, "|ab\r\n"},                          // an end the console reported
      {{u"ab\r\n", u"", u"\x1A\r\n"}, "ab\r\n||"},
  };
  for (const auto& [reads, expected] : cases) {
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{64}}) {
      EXPECT_EQ(bytesOf(reads, capacity), expected) << "case " << expected << ", capacity " << capacity;
    }
  }
}

TEST(WideConsoleSource, CharactersArriveAsUtf8WithPairsWhole) {
  const std::pair<std::vector<std::u16string>, const char*> cases[] = {
      {{u"\u00E1\u0151\u20AC\r\n"}, "á\xC5\x91\xE2\x82\xAC\r\n"},
      {{u"\U0001F600"}, "\xF0\x9F\x98\x80"},
      {{u"a\xD83D", u"\xDE00" u"b"}, "a\xF0\x9F\x98\x80" "b"},  // a pair split between reads
      {{u"a\xD83D", u""}, "a\xEF\xBF\xBD|"},                   // its first half, then an end
      {{u"\xDE00" u"a"}, "\xEF\xBF\xBD" "a"},                  // a second half alone
      {{u"\xD83D\r\n"}, "\xEF\xBF\xBD\r\n"},
  };
  for (const auto& [reads, expected] : cases) {
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      EXPECT_EQ(bytesOf(reads, capacity), expected) << expected << ", capacity " << capacity;
    }
  }
}

TEST(WideConsoleSource, ReadFailureReachesTheCaller) {
  WideConsoleSource source(std::make_unique<TypedConsole>(std::vector<std::u16string>{u"a"}));
  char buffer[4];
  EXPECT_EQ(source.read(buffer, sizeof buffer), 1u);
  EXPECT_THROW(source.read(buffer, sizeof buffer), Failure);
}

// As many characters as a report file's name keeps.
constexpr std::size_t kMaxNameChars = 50;

// The name typed: 60 characters, every third a surrogate pair, the 50th
// among them, so that counting units instead of characters cuts it wrong.
std::u16string sixtyCharacterName() {
  std::u16string name;
  for (char32_t i = 0; i < 60; ++i) {
    if (i % 3 == 1) {
      appendUtf16(U'\U0001F600' + i, name);
    } else {
      name += i % 3 == 0 ? u'\u00E9' : u'\u20AC';
    }
  }
  return name;
}

TEST(WideConsoleSource, NameKeepsFiftyCharactersPairsAmongThem) {
  const std::u16string typed = sixtyCharacterName();
  std::u16string expected;
  for (std::size_t i = 0, characters = 0; characters < kMaxNameChars; ++characters) {
    const std::size_t length = isHighSurrogate(typed[i]) ? 2 : 1;
    expected += typed.substr(i, length);
    i += length;
  }
  ASSERT_TRUE(isLowSurrogate(expected.back()));

  for (const std::size_t piece : {std::size_t{7}, kMaxWidePiece}) {  // 7 splits pairs between reads
    for (const std::size_t buffer : {std::size_t{3}, std::size_t{1} << 16}) {
      std::vector<std::u16string> reads;
      const std::u16string line = typed + u"\r\n";
      for (std::size_t at = 0; at < line.size(); at += piece) reads.push_back(line.substr(at, piece));
      reads.push_back(u"next\r\n");
      WideConsoleSource source(std::make_unique<TypedConsole>(std::move(reads)));
      ConsoleInput input(source, kWindowsConsoleInput, ByteEncoding::kUtf8, nullptr, buffer);
      const Line name = input.readLine(kMaxNameChars);
      EXPECT_EQ(utf16OfUtf8(name.name.shown), expected) << "piece " << piece << ", buffer " << buffer;
      EXPECT_EQ(name.name.bytes, name.name.shown);  // the typed characters, nothing replaced
      EXPECT_FALSE(name.ended);
      EXPECT_EQ(input.readLine(kMaxNameChars).name.shown, "next");  // the rest went with its line
    }
  }
}

TEST(WideConsoleSink, ShowsCp852BytesInPiecesTheConsoleTakes) {
  std::vector<std::u16string> pieces;
  WideConsoleSink sink(std::make_unique<ScreenRecorder>(pieces));
  sink.write("bet\xFBk\x82szlet\r\n");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], u"bet\u0171k\u00E9szlet\r\n");

  pieces.clear();
  const std::string long_output(2 * kMaxWidePiece + 5, '\x8B');  // ő
  sink.write(long_output);
  std::u16string shown;
  for (const std::u16string& piece : pieces) {
    EXPECT_LE(piece.size(), kMaxWidePiece);
    shown += piece;
  }
  EXPECT_EQ(pieces.size(), 3u);
  EXPECT_EQ(shown, std::u16string(long_output.size(), u'\u0151'));
  sink.close();
}

TEST(WideConsoleSink, PiecesKeepPairsWhole) {
  std::u16string text(kMaxWidePiece - 1, u'a');
  text += u"\U0001F600\U0001F600b";  // the first pair straddles the first piece's end
  std::vector<std::u16string> pieces;
  ScreenRecorder screen(pieces);
  writeInPieces(screen, text);
  std::u16string shown;
  for (const std::u16string& piece : pieces) {
    EXPECT_LE(piece.size(), kMaxWidePiece);
    EXPECT_FALSE(isHighSurrogate(piece.back()));
    EXPECT_FALSE(isLowSurrogate(piece.front()));
    shown += piece;
  }
  EXPECT_EQ(pieces.size(), 2u);
  EXPECT_EQ(shown, text);
}

}  // namespace
}  // namespace trivelandoram
