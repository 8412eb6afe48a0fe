#include "io/menu_number.h"

#include <cstdint>

namespace trivelandoram {
namespace {

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool startsWith(std::string_view s, char a, char b) { return !s.empty() && (s[0] == a || s[0] == b); }

}  // namespace

std::optional<int> parseMenuNumber(std::string_view token) {
  if (token.size() > kMaxTokenBytes) return std::nullopt;
  bool negative = false;
  if (startsWith(token, '+', '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (startsWith(token, '$', '$') || startsWith(token, 'x', 'X')) {
    base = 16;
    token.remove_prefix(1);
  } else if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    base = 16;
    token.remove_prefix(2);
  }
  if (token.empty()) return std::nullopt;

  // The range is checked at every digit, so that no value can wrap.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (const char c : token) {
    const int digit = digitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                   : static_cast<std::int64_t>(magnitude));
}

}  // namespace trivelandoram
