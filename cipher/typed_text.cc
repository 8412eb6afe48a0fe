#include "cipher/typed_text.h"

#include "cipher/alphabet.h"

namespace trivelandoram {

TypedByte takeTypedByte(CodeSequence& text, unsigned char byte) {
  const auto code = codeOfByte(byte);
  if (!code) return TypedByte::kNotALetter;
  if (text.length == kMaxLetters) return TypedByte::kFull;
  text.push(*code);
  return TypedByte::kTaken;
}

}  // namespace trivelandoram
