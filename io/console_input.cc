#include "io/console_input.h"

#include <utility>

#include "io/code_page.h"
#include "io/menu_number.h"

namespace trivelandoram {
namespace {

bool isTokenByte(int b) { return b > 0x20 && b != 0x7F; }

// Whether `token` holds nothing but signs, prefix letters and zeros: the
// part where a run of zeros carries no value.
bool beforeSignificantDigits(const std::string& token) {
  return token.find_first_not_of("+-$xX0") == std::string::npos;
}

}  // namespace

ConsoleInput::ConsoleInput(ByteSource& source, ConsoleEncoding encoding,
                           std::function<void()> before_wait, std::size_t buffer_size)
    : reader_(source, encoding, std::move(before_wait), buffer_size), folded_(reader_) {}

void ConsoleInput::discardLine() {
  for (;;) {
    const int b = readByte();
    if (b == kEnd || b == kLineEnd) return;
  }
}

std::optional<std::string> ConsoleInput::readToken() {
  int b = readByte();
  while (b != kEnd && !isTokenByte(b)) b = readByte();
  if (b == kEnd) return std::nullopt;
  std::string token(1, static_cast<char>(b));
  while (token.size() <= kMaxTokenBytes && isTokenByte(folded_.peek().byte)) {
    b = readByte();
    const bool redundant_zero = b == '0' && token.ends_with("00") && beforeSignificantDigits(token);
    if (!redundant_zero) token.push_back(static_cast<char>(b));
  }
  return token;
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
      line.text.bytes.append(c.bytes());
      appendUtf8(c.character, line.text.shown);
      ++count;
    }
  }
}

}  // namespace trivelandoram
