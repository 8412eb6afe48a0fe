#include "io/console_input.h"

#include <cstdint>
#include <utility>

#include "io/code_page.h"
#include "io/failure.h"

namespace trivelandoram {
namespace {

constexpr const char* kSubject = "console input";

bool isTokenByte(int b) { return b > 0x20 && b != 0x7F; }

int digitValue(int b, int base) {
  if (b >= '0' && b <= '9') return b - '0';
  if (base == 16 && b >= 'a' && b <= 'f') return b - 'a' + 10;
  if (base == 16 && b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

[[noreturn]] void invalidNumber() { throw Failure(kSubject, kInvalidNumber); }

}  // namespace

ConsoleInput::ConsoleInput(ByteSource& source, ConsoleEncoding encoding,
                           std::function<void()> before_wait, std::size_t buffer_size)
    : source_(source),
      encoding_(encoding),
      before_wait_(std::move(before_wait)),
      buffer_(std::make_unique_for_overwrite<char[]>(buffer_size)),
      buffer_size_(buffer_size) {}

int ConsoleInput::rawPeek() {
  if (begin_ == end_) {
    if (ended_) return kEnd;
    if (before_wait_) before_wait_();
    begin_ = 0;
    end_ = source_.read(buffer_.get(), buffer_size_);
    if (end_ == 0) {
      ended_ = true;
      return kEnd;
    }
  }
  return static_cast<unsigned char>(buffer_[begin_]);
}

int ConsoleInput::rawGet() {
  const int b = rawPeek();
  if (b != kEnd) ++begin_;
  return b;
}

int ConsoleInput::readCharacter() {
  const int lead = rawGet();
  if (lead == kEnd) return kEnd;
  last_raw_.assign(1, static_cast<char>(lead));
  if (encoding_ == ConsoleEncoding::kCp852 || lead < 0x80) return lead;

  // Take the continuation bytes the lead byte claims, but never a byte that
  // cannot continue it: a broken sequence must not swallow a line end.
  const auto length = static_cast<std::size_t>(utf8Length(static_cast<unsigned char>(lead)));
  while (last_raw_.size() < length) {
    const int next = rawPeek();
    if (next == kEnd || (next & 0xC0) != 0x80) break;
    last_raw_.push_back(static_cast<char>(rawGet()));
  }
  const Utf8Char c = decodeUtf8(last_raw_);
  if (!c.valid || static_cast<std::size_t>(c.length) != last_raw_.size()) return kForeign;
  return byteOf(c.character, kCodePage852).value_or(kForeign);
}

int ConsoleInput::nextByte() {
  int b = readCharacter();
  if (after_cr_ && b == '\n') b = readCharacter();
  after_cr_ = (b == '\r');
  return b == '\r' ? kLineEnd : b;
}

int ConsoleInput::peekByte() {
  if (peeked_ == kNoPeek) {
    peeked_ = nextByte();
    peeked_raw_ = last_raw_;
  }
  return peeked_;
}

int ConsoleInput::readByte() {
  if (peeked_ != kNoPeek) {
    const int b = std::exchange(peeked_, kNoPeek);
    last_raw_ = peeked_raw_;
    return b;
  }
  return nextByte();
}

void ConsoleInput::discardLine() {
  for (;;) {
    const int b = readByte();
    if (b == kEnd || b == kLineEnd) return;
  }
}

int ConsoleInput::readInteger() {
  int b = readByte();
  while (b != kEnd && !isTokenByte(b)) b = readByte();
  if (b == kEnd) throw Failure(kSubject, kUnexpectedEnd);

  // The next byte of the token, or kEnd where the token is over; the byte
  // that ends it stays unread.
  auto next = [this] { return isTokenByte(peekByte()) ? readByte() : kEnd; };

  bool negative = false;
  if (b == '+' || b == '-') {
    negative = (b == '-');
    b = next();
  }
  int base = 10;
  int digits = 0;
  if (b == '$' || b == 'x' || b == 'X') {
    base = 16;
    b = next();
  } else if (b == '0') {
    b = next();
    if (b == 'x' || b == 'X') {
      base = 16;
      b = next();
    } else {
      digits = 1;  // the zero itself
    }
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (; b != kEnd; b = next()) {
    const int digit = digitValue(b, base);
    if (digit < 0) invalidNumber();
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) invalidNumber();
    ++digits;
  }
  if (digits == 0) invalidNumber();
  return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                   : static_cast<std::int64_t>(magnitude));
}

std::string ConsoleInput::readLine(std::size_t max_chars, bool& ended) {
  std::string line;
  std::size_t count = 0;
  ended = false;
  for (;;) {
    const int b = readByte();
    if (b == kEnd) {
      ended = true;
      return line;
    }
    if (b == kLineEnd) return line;
    if (count < max_chars) {
      line += last_raw_;
      ++count;
    }
  }
}

}  // namespace trivelandoram
