// Exercises to practise the cascade on: everyday Hungarian words spelled
// with the alphabet's letters alone (no í, ó, ő, ú, ű, which it lacks),
// chosen by a seed, so that one seed gives one sheet of exercises on every
// machine (a class's worksheet and the teacher's key).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "cipher/cascade.h"

namespace trivelandoram {

// The lengths of text an exercise comes in.
inline constexpr int kExerciseLengths[] = {3, 5, 8};

// The practice words, in UTF-8, each of lowercase letters of the alphabet.
std::span<const std::string_view> practiceWords();

// The codes of `word` (UTF-8, letters of the alphabet, a blank the space).
// Throws std::invalid_argument for a character that is no letter or a word
// beyond kMaxLetters.
CodeSequence codesOfWord(std::string_view word);

// The seed a worksheet's link names (any text: "monday-7b"), as a number,
// the same on every machine. Cannot fail.
std::uint64_t seedOf(std::string_view text);

// Exercise `index` (0, 1, ...) of the sheet of `seed`: a text of exactly
// `length` letters, a practice word or, for lengths no word has enough of,
// two words and the space between them; no text twice on a sheet until
// every text of the length has come once. Throws std::invalid_argument for
// a negative index, or a length outside 1..kMaxLetters that no word or
// pair of words makes.
CodeSequence exerciseText(std::uint64_t seed, int index, int length);

}  // namespace trivelandoram
