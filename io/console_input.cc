#include "io/console_input.h"

#include <utility>

#include "text/utf8.h"

namespace trivelandoram {
namespace {

bool isTokenByte(int b) { return b > 0x20 && b != 0x7F; }

}  // namespace

ConsoleInput::ConsoleInput(ByteSource& source, const InputFacts& facts, ByteEncoding encoding,
                           std::function<void()> before_wait, std::size_t buffer_size)
    : reader_(source, facts, encoding, std::move(before_wait), buffer_size), folded_(reader_) {}

void ConsoleInput::discardLine() {
  for (;;) {
    const int b = readByte();
    if (b == kEnd || b == kLineEnd) return;
  }
}

bool ConsoleInput::readToken(const std::function<bool(char)>& take) {
  int b = readByte();
  while (b != kEnd && !isTokenByte(b)) b = readByte();
  if (b == kEnd) return false;
  while (take(static_cast<char>(b)) && isTokenByte(folded_.peek().byte)) b = readByte();
  return true;
}

Line ConsoleInput::readLine(std::size_t max_chars) {
  Line line;
  std::size_t count = 0;
  for (;;) {
    const ConsoleChar c = folded_.get();
    if (c.isEnd()) {
      line.ended = true;
      return line;
    }
    if (c.byte == kLineEnd) return line;
    if (count < max_chars) {
      line.name.bytes.append(c.bytes());
      appendUtf8(c.character, line.name.shown);
      ++count;
    }
  }
}

}  // namespace trivelandoram
