// The menu answer: one whole number, written as a console token.
//
// An optional sign, then decimal digits, or hexadecimal ones after "$", "x"
// or "0x" (prefix and digits in either case), whose value lies in the 32-bit
// signed range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trivelandoram {

// A token judged one byte at a time, so that a token of any length is read
// no further than it can still be a number, and never kept whole.
class MenuNumber {
 public:
  // Takes the token's next byte. Gives false once no later byte can make the
  // token a number: the caller may stop reading it.
  bool add(char c);
  // The token's value so far, or nothing where it is no number.
  std::optional<int> value() const;

 private:
  enum class State {
    kStart,        // nothing yet
    kSigned,       // a sign
    kZero,         // a first "0": the number 0, or the start of "0x"
    kPrefix,       // "$", "x" or "0x": a hexadecimal digit must follow
    kDigits,       // digits in base_
    kNoNumber,
  };

  State state_ = State::kStart;
  bool negative_ = false;
  int base_ = 10;
  std::uint64_t magnitude_ = 0;
};

// The value of a whole `token`, as MenuNumber judges it.
std::optional<int> parseMenuNumber(std::string_view token);

}  // namespace trivelandoram
