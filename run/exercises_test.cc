#include "run/exercises.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "cipher/cascade.h"

namespace trivelandoram {
namespace {

std::string codesText(const CodeSequence& codes) {
  std::string text;
  for (int i = 1; i <= codes.length; ++i) text += std::to_string(codes.at(i)) + " ";
  return text;
}

TEST(Exercises, EveryWordIsSpelledWithTheAlphabetsLowercaseLettersAlone) {
  std::set<std::string_view> seen;
  for (const std::string_view word : practiceWords()) {
    EXPECT_NO_THROW(codesOfWord(word)) << word;
    EXPECT_EQ(word.find(' '), std::string_view::npos) << word;
    EXPECT_TRUE(seen.insert(word).second) << "twice: " << word;
  }
  EXPECT_GE(practiceWords().size(), 250U);
}

TEST(Exercises, WordsWithLettersTheAlphabetLacksAreRefused) {
  for (const std::string_view word : {"víz", "ló", "erdő", "kút", "tűz", "Alma", "k2", "a_b"}) {
    EXPECT_THROW(codesOfWord(word), std::invalid_argument) << word;
  }
  EXPECT_EQ(codesText(codesOfWord("abc")), "1 3 4 ");
  EXPECT_EQ(codesText(codesOfWord("öz")), "18 30 ");
}

TEST(Exercises, EachLengthComesInEnoughTextsOfExactlyThatManyLetters) {
  for (const int length : kExerciseLengths) {
    std::set<std::string> texts;
    for (int index = 0; index < 200; ++index) {
      const CodeSequence text = exerciseText(seedOf("class"), index, length);
      EXPECT_EQ(text.length, length);
      texts.insert(codesText(text));
    }
    EXPECT_GE(texts.size(), 20U) << length;
  }
}

// One seed gives one sheet; the sheet's texts are pinned, so that a build
// on any machine (and the page's WebAssembly) gives the class the same one.
TEST(Exercises, OneSeedGivesOneSheetEverywhere) {
  EXPECT_EQ(seedOf(""), 0xCBF29CE484222325ULL);
  EXPECT_EQ(seedOf("a"), 0xAF63DC4C8601EC8CULL);
  EXPECT_NE(seedOf("monday"), seedOf("tuesday"));
  for (const int length : kExerciseLengths) {
    EXPECT_EQ(codesText(exerciseText(seedOf("monday"), 3, length)), codesText(exerciseText(seedOf("monday"), 3, length)));
  }
  const struct {
    int length;
    const char* word;
  } kMonday[] = {{3, "pad"}, {5, "táska"}, {8, "gyümölcs"}};
  for (const auto& [length, word] : kMonday) {
    EXPECT_EQ(codesText(exerciseText(seedOf("monday"), 0, length)), codesText(codesOfWord(word))) << word;
  }
  std::map<int, int> differing;
  for (int index = 0; index < 20; ++index) {
    differing[5] += codesText(exerciseText(seedOf("monday"), index, 5)) != codesText(exerciseText(seedOf("tuesday"), index, 5));
  }
  EXPECT_GE(differing[5], 15);
}

TEST(Exercises, ASheetHoldsNoTextTwiceUntilEveryTextOfItsLengthHasComeOnce) {
  for (const char* sheet : {"monday", "hetfo-7b", "kedd-3b", ""}) {
    for (const int length : kExerciseLengths) {
      std::set<std::string> seen;
      for (int index = 0; index < 20; ++index) {
        EXPECT_TRUE(seen.insert(codesText(exerciseText(seedOf(sheet), index, length))).second)
            << sheet << ", " << length << " letters, exercise " << index;
      }
    }
  }
  // Beyond every text of the length, the sheet goes on with them again.
  std::set<std::string> twice;
  for (int index = 0; index < 2 * 300; ++index) twice.insert(codesText(exerciseText(seedOf("monday"), index, 3)));
  EXPECT_GE(twice.size(), 20U);
  EXPECT_THROW(exerciseText(1, -1, 3), std::invalid_argument);
}

TEST(Exercises, ALengthNoTextMakesIsRefused) {
  EXPECT_THROW(exerciseText(1, 0, 0), std::invalid_argument);
  EXPECT_THROW(exerciseText(1, 0, kMaxLetters + 1), std::invalid_argument);
}

}  // namespace
}  // namespace trivelandoram
