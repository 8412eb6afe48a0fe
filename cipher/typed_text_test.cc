#include "cipher/typed_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "testing/code_sequences.h"

namespace trivelandoram {
namespace {

// Types `bytes` (code page 852) until the text ends: the codes taken, where
// it ended (bytes.size() if it did not) and why.
struct Typed {
  std::vector<int> codes;
  std::size_t end;
  TypedByte why;
};
Typed type(const std::string& bytes) {
  CodeSequence text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const TypedByte why = takeTypedByte(text, static_cast<unsigned char>(bytes[i]));
    if (why != TypedByte::kTaken) return {codesOf(text), i, why};
  }
  return {codesOf(text), bytes.size(), TypedByte::kTaken};
}

TEST(TypedText, LettersUntilTheFirstByteThatIsNone) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> codes;
    std::size_t end;
    TypedByte why;
  };
  const Case cases[] = {
      {"nothing", "", {}, 0, TypedByte::kTaken},
      {"a line end at once", "\n", {}, 0, TypedByte::kNotALetter},
      {"abc, then its line end", "abc\n", {1, 3, 4}, 3, TypedByte::kNotALetter},
      {"blank and underscore are the space", "a _z", {1, 0, 0, 30}, 4, TypedByte::kTaken},
      // 852: \xA0 á, \x82 é, \x94 ö, \x81 ü; \xA1 í is no letter of the alphabet.
      {"accents", "\xA0\x82\x94\x81\n", {2, 7, 18, 25}, 4, TypedByte::kNotALetter},
      {"stopped at í, the rest dropped", "\xA0rv\xA1zt\n", {2, 21, 26}, 3, TypedByte::kNotALetter},
      {"a capital", "abC", {1, 3}, 2, TypedByte::kNotALetter},
      {"a digit first", "1abc", {}, 0, TypedByte::kNotALetter},
      {"a tab", "a\tb", {1}, 1, TypedByte::kNotALetter},
      {"852's no-break space, as a foreign character reads", "a\xFF", {1}, 1, TypedByte::kNotALetter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.bytes);
    EXPECT_EQ(typed.codes, c.codes);
    EXPECT_EQ(typed.end, c.end);
    EXPECT_EQ(typed.why, c.why);
  }
}

TEST(TypedText, TheLetterBeyondTheLimitEndsTheText) {
  const Typed full = type(std::string(kMaxLetters, 'z') + "ab");
  EXPECT_EQ(full.codes, std::vector<int>(kMaxLetters, 30));
  EXPECT_EQ(full.end, static_cast<std::size_t>(kMaxLetters));
  EXPECT_EQ(full.why, TypedByte::kFull);

  // At the limit, a byte that is no letter says so: it would end any text.
  const Typed both = type(std::string(kMaxLetters, 'a') + "!");
  EXPECT_EQ(both.codes.size(), static_cast<std::size_t>(kMaxLetters));
  EXPECT_EQ(both.why, TypedByte::kNotALetter);

  const Typed exact = type(std::string(kMaxLetters, 'a'));
  EXPECT_EQ(exact.end, static_cast<std::size_t>(kMaxLetters));
  EXPECT_EQ(exact.why, TypedByte::kTaken);
}

}  // namespace
}  // namespace trivelandoram
