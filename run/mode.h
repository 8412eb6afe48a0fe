// The menu choice of a run.
#pragma once

#include <optional>

namespace trivelandoram {

enum class Mode {
  kEncode = 1,  // encoding only
  kDecode = 2,  // decoding only
  kBoth = 3,    // encoding, then decoding the result
};

// The mode a menu answer names, or nothing for a number outside 1..3.
constexpr std::optional<Mode> modeOfNumber(int number) {
  if (number < 1 || number > 3) return std::nullopt;
  return static_cast<Mode>(number);
}

constexpr bool encodes(Mode mode) { return mode != Mode::kDecode; }
constexpr bool decodes(Mode mode) { return mode != Mode::kEncode; }

}  // namespace trivelandoram
