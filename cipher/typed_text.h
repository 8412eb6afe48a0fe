// The text as the user types it at the text prompt: letters, one console
// byte after another, up to the first byte that is no letter or the first
// letter beyond kMaxLetters. The text ends there; that byte and the rest of
// its line are dropped.
#pragma once

#include "cipher/cascade.h"

namespace trivelandoram {

// What a typed byte did to the text: became its next letter, or ended it.
enum class TypedByte {
  kTaken,       // a letter, now the text's last
  kNotALetter,  // ends the text: no letter (a line end is none)
  kFull,        // ends the text: a letter, but the text holds kMaxLetters
};

// Takes console byte `byte` (code page 852; a line end as '\n') into `text`
// when it is a letter and `text` has room; otherwise leaves `text` as it was
// and says why the text ends at that byte. Cannot fail.
TypedByte takeTypedByte(CodeSequence& text, unsigned char byte);

}  // namespace trivelandoram
