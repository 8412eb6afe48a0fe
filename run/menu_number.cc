#include "run/menu_number.h"

namespace trivelandoram {
namespace {

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isHexPrefix(char c) { return c == '$' || c == 'x' || c == 'X'; }

}  // namespace

bool MenuNumber::add(char c) {
  switch (state_) {
    case State::kStart:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = State::kSigned;
        return true;
      }
      [[fallthrough]];
    case State::kSigned:
      if (isHexPrefix(c)) {
        base_ = 16;
        state_ = State::kPrefix;
        return true;
      }
      if (c == '0') {
        state_ = State::kZero;
        return true;
      }
      break;
    case State::kZero:
      if (c == 'x' || c == 'X') {
        base_ = 16;
        state_ = State::kPrefix;
        return true;
      }
      break;
    case State::kPrefix:
    case State::kDigits:
      break;
    case State::kNoNumber:
      return false;
  }

  const int digit = digitValue(c, base_);
  if (digit < 0) {
    state_ = State::kNoNumber;
    return false;
  }
  state_ = State::kDigits;
  // The range is checked at every digit, so that no value can wrap.
  const std::uint64_t limit = negative_ ? 2147483648u : 2147483647u;
  magnitude_ = magnitude_ * static_cast<std::uint64_t>(base_) + static_cast<std::uint64_t>(digit);
  if (magnitude_ > limit) {
    state_ = State::kNoNumber;
    return false;
  }
  return true;
}

std::optional<int> MenuNumber::value() const {
  if (state_ != State::kDigits && state_ != State::kZero) return std::nullopt;
  return static_cast<int>(negative_ ? -static_cast<std::int64_t>(magnitude_) : static_cast<std::int64_t>(magnitude_));
}

std::optional<int> parseMenuNumber(std::string_view token) {
  MenuNumber number;
  for (const char c : token) {
    if (!number.add(c)) return std::nullopt;
  }
  return number.value();
}

}  // namespace trivelandoram
