// The menu answer: one whole number, written as a console token.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace trivelandoram {

// The longest token that can still be a number, once the reader has held a
// run of leading zeros as two (see ConsoleInput::readToken).
inline constexpr std::size_t kMaxTokenBytes = 24;

// The value of `token`: an optional sign, then decimal digits, or hexadecimal
// ones after "$", "x" or "0x" (prefix and digits in either case), whose value
// lies in the 32-bit signed range. Gives nothing for anything else, and for a
// token longer than kMaxTokenBytes.
std::optional<int> parseMenuNumber(std::string_view token);

}  // namespace trivelandoram
