#include "io/line_ends.h"

namespace trivelandoram {

ConsoleChar LineEnds::fold() {
  ConsoleChar c = reader_.read();
  if (after_cr_ && c.byte == '\n') c = reader_.read();
  after_cr_ = (c.byte == '\r');
  if (after_cr_) {
    c.byte = kLineEnd;
    c.character = U'\n';
  }
  return c;
}

ConsoleChar LineEnds::get() {
  if (peeked_) {
    const ConsoleChar c = *peeked_;
    peeked_.reset();
    return c;
  }
  return fold();
}

std::string_view LineEnds::takePlain(std::size_t max) {
  if (peeked_) return {};
  const std::string_view plain = reader_.takePlain(max);
  // An LF after them is a line end of its own, not the rest of a CR's.
  if (!plain.empty()) after_cr_ = false;
  return plain;
}

const ConsoleChar& LineEnds::peek() {
  if (!peeked_) peeked_ = fold();
  return *peeked_;
}

}  // namespace trivelandoram
