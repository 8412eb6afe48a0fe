#include "io/character_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

// The 852 bytes a reader gives for `data`, delivered `chunk` bytes per read,
// up to the first end of input.
std::vector<int> bytesOf(const std::string& data, std::size_t chunk, ByteEncoding encoding) {
  MemorySource source(data, chunk);
  CharacterReader reader(source, source.facts(), encoding, nullptr, 8);
  std::vector<int> out;
  for (ConsoleChar c; !(c = reader.read()).isEnd();) out.push_back(c.byte);
  return out;
}

TEST(CharacterReader, Cp852BytesPassAsTheyAreAndCarryTheirCharacters) {
  MemorySource source("a\xA0\x8B\xFF\r");
  CharacterReader reader(source, source.facts(), ByteEncoding::kCp852, nullptr);
  const std::pair<int, char32_t> expected[] = {{'a', U'a'}, {0xA0, U'á'}, {0x8B, U'ő'}, {0xFF, 0xA0}, {'\r', U'\r'}};
  for (const auto& [byte, character] : expected) {
    const ConsoleChar c = reader.read();
    EXPECT_EQ(c.byte, byte);
    EXPECT_EQ(c.character, character) << byte;
    EXPECT_EQ(c.bytes(), std::string(1, static_cast<char>(byte)));
  }
  EXPECT_TRUE(reader.read().isEnd());
}

TEST(CharacterReader, Utf8CharactersBecomeTheir852Bytes) {
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{100}}) {
    EXPECT_EQ(bytesOf("árvíztűrő\n", chunk, ByteEncoding::kUtf8),
              (std::vector<int>{0xA0, 'r', 'v', 0xA1, 'z', 't', 0xFB, 'r', 0x8B, '\n'}))
        << "chunk " << chunk;
  }
}

TEST(CharacterReader, ForeignOrBrokenUtf8IsNoLetter) {
  const int x = ConsoleChar::kForeign;
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"\xE2\x82\xAC", {x}},               // the euro sign: not in 852
      {"\xF0\x9F\x98\x80" "a", {x, 'a'}},  // beyond the BMP
      {"\xC3\n", {x, '\n'}},               // cut short by a line end
      {"\xC3\r\n", {x, '\r', '\n'}},
      {"\xE2\x82" "a", {x, 'a'}},  // cut short by a letter
      {"\xA0" "a", {x, 'a'}},      // a continuation byte alone
      {"\xC0\xA1", {x, x}},        // overlong: C0 never leads
      {"\xE0\x83\xA1", {x}},       // overlong á in three bytes
      {"\xE0\x9F\xBF", {x}},       // overlong, just below U+0800
      {"\xF0\x8F\xBF\xBF", {x}},   // overlong, just below U+10000
      {"\xFF\xFE", {x, x}},
      {"\xC3", {x}},  // cut short by the end
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(bytesOf(input, 1, ByteEncoding::kUtf8), expected) << input;
  }
}

TEST(CharacterReader, KeepsTheRawBytesAndTheCharacter) {
  MemorySource source("ő\xE2\x82");
  CharacterReader reader(source, source.facts(), ByteEncoding::kUtf8, nullptr);
  const ConsoleChar o = reader.read();
  EXPECT_EQ(o.bytes(), "ő");
  EXPECT_EQ(o.character, U'ő');
  EXPECT_EQ(o.byte, 0x8B);
  const ConsoleChar broken = reader.read();
  EXPECT_EQ(broken.bytes(), "\xE2\x82");
  EXPECT_EQ(broken.character, 0xFFFDu);
}

TEST(CharacterReader, EndOfAPipeIsFinal) {
  MemorySource source("a");
  CharacterReader reader(source, source.facts(), ByteEncoding::kCp852, nullptr);
  EXPECT_EQ(reader.read().byte, 'a');
  EXPECT_TRUE(reader.read().isEnd());
  const int reads = source.reads;
  EXPECT_TRUE(reader.read().isEnd());
  EXPECT_EQ(source.reads, reads);  // not asked again
}

TEST(CharacterReader, EndOfATerminalEndsOneReadOnly) {
  MemorySource source(std::string("a") + MemorySource::kCtrlD + "b" + MemorySource::kCtrlD);
  source.terminal = true;
  CharacterReader reader(source, source.facts(), ByteEncoding::kUtf8, nullptr);
  EXPECT_EQ(reader.read().byte, 'a');
  EXPECT_TRUE(reader.read().isEnd());
  EXPECT_EQ(reader.read().byte, 'b');  // the terminal goes on
  EXPECT_TRUE(reader.read().isEnd());
  EXPECT_TRUE(reader.read().isEnd());  // the data is over: each read ends again
}

TEST(CharacterReader, WaitsOnlyWhenItMustRead) {
  MemorySource source("abcdefghij", 4);
  int waits = 0;
  CharacterReader reader(source, source.facts(), ByteEncoding::kCp852, [&waits] { ++waits; }, 8);
  int count = 0;
  while (!reader.read().isEnd()) ++count;
  EXPECT_EQ(count, 10);
  EXPECT_EQ(waits, source.reads);
  EXPECT_EQ(source.reads, 4);  // 4 + 4 + 2 bytes, then the end
}

TEST(CharacterReader, ReadFailureReachesTheCaller) {
  MemorySource source("ab");
  source.fail_reason = "Input/output error";
  CharacterReader reader(source, source.facts(), ByteEncoding::kCp852, nullptr);
  EXPECT_EQ(reader.read().byte, 'a');
  EXPECT_EQ(reader.read().byte, 'b');
  EXPECT_THROW(reader.read(), Failure);
}

}  // namespace
}  // namespace trivelandoram
