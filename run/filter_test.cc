#include "run/filter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/failure.h"
#include "run/run_flow.h"
#include "testing/memory_streams.h"
#include "testing/watched_source.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

std::string cp852(std::string_view utf8) {
  std::string out;
  appendEncoded(utf8, kCodePage852, out);
  return out;
}

// What a filter run wrote (852 bytes), and the failure it ended with.
struct Filtered {
  std::string output;
  std::optional<std::string> failure;
};

struct Source {
  std::string input;
  ByteEncoding encoding = ByteEncoding::kCp852;
  std::size_t chunk = std::numeric_limits<std::size_t>::max();
  bool terminal = false;
};

Filtered filtered(Pass mode, const Source& given, const std::vector<FilterText>& texts = {}) {
  MemorySource source(given.input, given.chunk);
  source.terminal = given.terminal;
  MemorySink shown;
  Console console(source, source.facts(), given.encoding, shown);
  Filtered result;
  try {
    runFilter(console, mode, texts, "\n");
  } catch (const Failure& failure) {
    result.failure = failure.what();
  }
  console.close();
  result.output = shown.data;
  return result;
}

std::string encoded(const std::string& input) { return filtered(Pass::kEncoding, {input}).output; }
std::string decoded(const std::string& input) { return filtered(Pass::kDecoding, {input}).output; }

TEST(Filter, DecodingUndoesEncodingForEveryLengthUpTo200) {
  // Random texts of the alphabet's 852 bytes, a blank among them, one line
  // each, every length from 0 to 200 several times; decoded they come back
  // with the space as "_", as the filter shows it.
  const std::string letters = cp852(" _aábcdeéfghijklmnoöpqrstuüvwxyz");
  std::mt19937 random(20260623);
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string input;
  std::string expected;
  for (int round = 0; round < 5; ++round) {
    for (std::size_t length = 0; length <= static_cast<std::size_t>(kMaxLetters); ++length) {
      for (std::size_t i = 0; i < length; ++i) {
        const char letter = letters[pick(random)];
        input.push_back(letter);
        expected.push_back(letter == ' ' ? '_' : letter);
      }
      input.push_back('\n');
      expected.push_back('\n');
    }
  }
  const std::string codes = encoded(input);
  EXPECT_NE(codes, expected);
  EXPECT_EQ(decoded(codes), expected);
  // And the other way round: a text decoded, then encoded, is itself.
  const std::string texts = decoded(expected);
  EXPECT_EQ(encoded(texts), expected);
}

// The console's last step line of a whole dialogue in `mode` (1 or 2) over
// `text` (852), as the glyphs alone.
std::string dialogueResult(int mode, const std::string& text) {
  MemorySource source(std::to_string(mode) + "\n" + text + "\nr.txt\n\n");
  MemorySink shown;
  MemoryFiles files;
  Console console(source, source.facts(), ByteEncoding::kCp852, shown);
  runFlow(console, files);
  console.close();
  const std::string label = cp852(mode == 1 ? std::to_string(text.size()) : "0") + cp852(". lépés:  ");
  const auto at = shown.data.rfind(label);
  EXPECT_NE(at, std::string::npos) << text;
  const std::string line = shown.data.substr(at + label.size(), shown.data.find("\r\n", at) - at - label.size());
  std::string glyphs;
  for (std::size_t i = 1; i < line.size(); i += 2) glyphs.push_back(line[i]);  // " á f ö"
  return glyphs;
}

TEST(Filter, GivesWhatTheDialogueShowsAsItsLastStep) {
  // Letters only: the dialogue ends a text at its first non-letter.
  const char* texts[] = {"abc", "a", "zzz", "_ _", "hello world", "öüéá", "aaaaaaaaaaaaaaaaaaaaa",
                         "éjféli áldás ötször ünnep", "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p"};
  for (const char* utf8 : texts) {
    const std::string text = cp852(utf8);
    EXPECT_EQ(encoded(text + "\n"), dialogueResult(1, text) + "\n") << utf8;
    EXPECT_EQ(decoded(text + "\n"), dialogueResult(2, text) + "\n") << utf8;
  }
  EXPECT_EQ(encoded("abc\n"), cp852("áfö\n"));  // the README's example
}

TEST(Filter, EachLineIsOneTextHoweverItEnds) {
  const std::string abc = cp852("áfö\n");
  struct Case {
    const char* input;
    std::string output;
  };
  const Case cases[] = {
      {"", ""},                                       // no line, no output
      {"\n", "\n"},                                   // an empty text, an empty line
      {"abc", abc},                                   // the last line without its line end
      {"abc\n\xa0", abc + "c\n"},                     // ... one that is no ASCII too (á, 2, encodes to 4)
      {"abc\n", abc},
      {"abc\r\nabc\rabc\n\nabc", abc + abc + abc + "\n" + abc},  // LF, CR LF, a lone CR
      {"a b\na_b\n", encoded("a_b\n") + encoded("a_b\n")},  // a blank and "_" are the space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encoded(c.input), c.output) << c.input;
  }
  // Read as UTF-8 (a UTF-8 locale), the same letters.
  EXPECT_EQ(filtered(Pass::kEncoding, {"abc\n\xc3\xa1" "fo\n", ByteEncoding::kUtf8}).output,
            abc + encoded(cp852("áfo\n")));
}

TEST(Filter, RefusesAtTheFirstTextItCannotTakeAfterWritingThoseBefore) {
  const std::string most(static_cast<std::size_t>(kMaxLetters), 'a');
  const std::string too_long = most + "a";
  const std::string at_most = most + "\n" + too_long + "b\n";
  const std::string most_then_digit = most + "1\n";
  const std::string abc = cp852("áfö\n");
  struct Case {
    std::string_view input;
    ByteEncoding encoding;
    std::vector<FilterText> texts;
    std::string_view output;  // written before the refusal
    std::string_view failure;
  };
  const std::string most_codes = encoded(most + "\n");
  constexpr auto k852 = ByteEncoding::kCp852;
  constexpr auto kUtf8 = ByteEncoding::kUtf8;
  const Case cases[] = {
      {"abc\nab1c\nabc\n", k852, {}, abc, "input line 2: \"1\" is no letter of the alphabet"},
      {"ABC\n", k852, {}, "", "input line 1: \"A\" is no letter of the alphabet"},
      {"abc\n\tx\n", k852, {}, abc, "input line 2: \"\\t\" is no letter of the alphabet"},
      // An 852 byte that is no letter, in UTF-8; read as UTF-8, a character
      // 852 lacks, and bytes that are no UTF-8, as their escapes.
      {"ab\xfb\n", k852, {}, "", "input line 1: \"ű\" is no letter of the alphabet"},
      {"ab\xe2\x82\xac\n", kUtf8, {}, "", "input line 1: \"€\" is no letter of the alphabet"},
      {"ab\xff\n", kUtf8, {}, "", "input line 1: \"\\xff\" is no letter of the alphabet"},
      {"ab\xc5\xb1\n", kUtf8, {}, "", "input line 1: \"ű\" is no letter of the alphabet"},
      // 200 letters are a text; the 201st is refused, and named.
      {at_most, k852, {}, most_codes, "input line 2: more than 200 letters (\"a\" is letter 201)"},
      {most_then_digit, k852, {}, "", "input line 1: \"1\" is no letter of the alphabet"},
      // Arguments, by their place on the command line.
      {"", k852, {{"abc", 2}, {"x-y", 3}, {"abc", 4}}, abc, "argument 3: \"-\" is no letter of the alphabet"},
      {"", k852, {{"\xe2\x82\xac", 2}}, "", "argument 2: \"€\" is no letter of the alphabet"},
      {"", k852, {{"a\xc3", 1}}, "", "argument 1: \"\\xc3\" is no letter of the alphabet"},
      {"", k852, {{too_long, 5}}, "", "argument 5: more than 200 letters (\"a\" is letter 201)"},
  };
  for (const Case& c : cases) {
    const Filtered run = filtered(Pass::kEncoding, {std::string(c.input), c.encoding}, c.texts);
    EXPECT_EQ(run.output, c.output) << c.failure;
    EXPECT_EQ(run.failure.value_or("none"), c.failure);
  }
}

TEST(Filter, ArgumentsAreTheTextsAndTheInputIsNotRead) {
  MemorySource source("abc\n");
  MemorySink shown;
  Console console(source, source.facts(), ByteEncoding::kCp852, shown);
  runFilter(console, Pass::kEncoding, {{"abc", 1}, {"", 2}, {"a_b", 3}, {"\xc3\xa1" "f\xc3\xb6", 4}}, "\r\n");
  console.close();
  const auto line = [](const std::string& text) { return encoded(text + "\n").substr(0, text.size()) + "\r\n"; };
  EXPECT_EQ(shown.data, line("abc") + "\r\n" + line("a_b") + line(cp852("áfö")));
  EXPECT_EQ(source.reads, 0);
}

TEST(Filter, AnswersEachLineBeforeItWaitsAndWritesAFileInLargeBlocks) {
  // A pipeline that stays open gives a line per read: each answer is out
  // before the next read.
  MemorySink shown;
  WatchedSource lines("abc\nab\nabc\n", 4, shown);
  {
    Console console(lines, lines.facts(), ByteEncoding::kCp852, shown);
    runFilter(console, Pass::kEncoding, {}, "\n");
    console.close();
  }
  const std::string abc = cp852("áfö\n");
  ASSERT_GE(lines.seen.size(), 3u);
  EXPECT_EQ(lines.seen[0], "");
  EXPECT_EQ(lines.seen[1], abc);
  EXPECT_EQ(lines.seen[2], abc + encoded("ab\n"));

  // A file read in large reads: its thousand answers go out in a few writes.
  std::string input;
  for (int i = 0; i < 1000; ++i) input += std::string(static_cast<std::size_t>(kMaxLetters), 'b') + "\n";
  MemorySource file(input);
  MemorySink out;
  Console console(file, file.facts(), ByteEncoding::kCp852, out);
  runFilter(console, Pass::kEncoding, {}, "\n");
  console.close();
  EXPECT_EQ(out.data.size(), input.size());
  EXPECT_LE(out.writes, 5);
}

TEST(Filter, AtATerminalTheFirstEndKeyEndsIt) {
  // A line per read, as typed. Ctrl-D behind typed letters ends the line
  // and the input, however much follows.
  const Filtered run = filtered(Pass::kEncoding, {"abc\nab\x04" "abc\n", ByteEncoding::kCp852, 4, true});
  EXPECT_EQ(run.failure, std::nullopt);
  // The console ends the open line "ab" as Enter would, before its answer.
  EXPECT_EQ(run.output, cp852("áfö\n") + "\r\n" + encoded("ab\n"));
  EXPECT_EQ(filtered(Pass::kEncoding, {"\x04" "abc\n", ByteEncoding::kCp852, 64, true}).output, "");
}

TEST(Filter, AFailedWriteEndsIt) {
  MemorySource source("abc\n");
  MemorySink shown;
  shown.room = 2;
  Console console(source, source.facts(), ByteEncoding::kCp852, shown);
  EXPECT_THROW(
      {
        runFilter(console, Pass::kEncoding, {}, "\n");
        console.close();
      },
      Failure);
}

}  // namespace
}  // namespace trivelandoram
