#include "io/character_reader.h"

#include <algorithm>
#include <utility>

#include "text/code_page.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

constexpr int kEndByte = ConsoleChar::kEnd;

}  // namespace

CharacterReader::CharacterReader(ByteSource& source, const InputFacts& facts, ByteEncoding encoding,
                                 std::function<void()> before_wait, std::size_t buffer_size)
    : source_(source),
      end_is_final_(facts.end_is_final),
      encoding_(encoding),
      before_wait_(std::move(before_wait)),
      // new char[] leaves the bytes unset, as make_unique_for_overwrite does
      // (which Emscripten 3.1.6's libc++ lacks).
      buffer_(std::unique_ptr<char[]>(new char[buffer_size])),
      buffer_size_(buffer_size) {}

int CharacterReader::peekRaw() {
  if (begin_ == end_) {
    if (ended_ || end_due_) return kEndByte;
    if (before_wait_) before_wait_();
    begin_ = 0;
    end_ = source_.read(buffer_.get(), buffer_size_);
    if (end_ == 0) {
      (end_is_final_ ? ended_ : end_due_) = true;
      return kEndByte;
    }
  }
  return static_cast<unsigned char>(buffer_[begin_]);
}

int CharacterReader::getRaw() {
  const int b = peekRaw();
  if (b == kEndByte) {
    end_due_ = false;  // given now; the next read waits again
  } else {
    ++begin_;
  }
  return b;
}

std::string_view CharacterReader::takePlain(std::size_t max) {
  const char* const start = buffer_.get() + begin_;
  const std::size_t limit = begin_ + std::min(max, end_ - begin_);
  std::size_t i = begin_;
  while (i < limit) {
    const auto b = static_cast<unsigned char>(buffer_[i]);
    if (b >= 0x80 || b == '\r' || b == '\n') break;
    ++i;
  }
  const std::string_view plain(start, i - begin_);
  begin_ = i;
  return plain;
}

ConsoleChar CharacterReader::read() {
  ConsoleChar c;
  const int lead = getRaw();
  if (lead == kEndByte) return c;
  c.raw[0] = static_cast<char>(lead);
  c.size = 1;
  if (lead < 0x80) {
    c.byte = lead;
    c.character = static_cast<char32_t>(lead);
    return c;
  }
  if (encoding_ == ByteEncoding::kCp852) {
    c.byte = lead;
    c.character = characterOf(static_cast<unsigned char>(lead), kCodePage852);
    return c;
  }

  // Take the continuation bytes the lead byte claims, but never a byte that
  // cannot continue it: a broken sequence must not swallow a line end.
  const auto length = static_cast<std::size_t>(utf8Length(static_cast<unsigned char>(lead)));
  while (c.size < length) {
    const int next = peekRaw();
    if (next == kEndByte || (next & 0xC0) != 0x80) break;
    c.raw[c.size++] = static_cast<char>(getRaw());
  }
  const Utf8Char decoded = decodeUtf8(c.bytes());
  if (!decoded.valid || static_cast<std::size_t>(decoded.length) != c.size) {
    c.byte = ConsoleChar::kForeign;
    c.character = 0xFFFD;
    return c;
  }
  c.character = decoded.character;
  c.byte = byteOf(decoded.character, kCodePage852).value_or(ConsoleChar::kForeign);
  return c;
}

}  // namespace trivelandoram
