#include "io/character_reader.h"

#include <array>
#include <cstddef>
#include <utility>

#include "text/code_page.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

constexpr int kEndByte = ConsoleChar::kEnd;

// The 852 byte of each character U+0080..U+07FF, those of two UTF-8 bytes,
// or 0 where 852 lacks it: byteOf() looked up once per character instead of
// searched per character read in bulk. It pays: 100,000 lines of 200
// letters took 0.23 s through --encode so, 0.30 s through decodeUtf8() and
// byteOf() (bench/filter_throughput.py's input, the filter alone, medians
// of 9).
using TwoByteTable = std::array<unsigned char, 0x800 - 0x80>;
const TwoByteTable& twoByteCharacters852() {
  static const TwoByteTable table = [] {
    TwoByteTable bytes{};
    for (std::size_t i = 0; i < kCodePage852.upper.size(); ++i) {
      const char32_t c = kCodePage852.upper[i];
      if (c >= 0x80 && c < 0x800) bytes[c - 0x80] = static_cast<unsigned char>(0x80 + i);
    }
    return bytes;
  }();
  return table;
}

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
  // The 852 bytes are written over what they were read as: a character's
  // byte is never longer than its UTF-8, so `out` never passes `in`, and
  // nothing before begin_ is read again. It pays: the filter's accented
  // letters, an eighth of its input, no longer end a bulk read each; its
  // 100,000 lines took 0.30 s through --encode so, 0.34 s so ended (bench/
  // filter_throughput.py's input, the filter alone, medians of 9).
  char* const buffer = buffer_.get();
  const TwoByteTable& two_bytes = twoByteCharacters852();
  const std::size_t start = begin_;
  std::size_t in = begin_;
  std::size_t out = begin_;
  for (std::size_t taken = 0; taken < max && in < end_; ++taken) {
    const auto b = static_cast<unsigned char>(buffer[in]);
    if (b == '\r' || b == '\n') break;
    if (b < 0x80 || encoding_ == ByteEncoding::kCp852) {
      buffer[out++] = buffer[in++];
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && in + 1 < end_) {
      const auto next = static_cast<unsigned char>(buffer[in + 1]);
      if ((next & 0xC0) == 0x80) {  // a whole two-byte character
        const unsigned char byte = two_bytes[((b & 0x1Fu) << 6 | (next & 0x3Fu)) - 0x80];
        if (byte == 0) break;
        buffer[out++] = static_cast<char>(byte);
        in += 2;
        continue;
      }
    }
    // As read() takes it: the continuation bytes the lead claims, decoded.
    // A broken or cut sequence (U+FFFD, which 852 lacks) and a character
    // 852 lacks are left to read().
    const Utf8Char c = decodeUtf8(std::string_view(buffer + in, end_ - in));
    const auto byte = byteOf(c.character, kCodePage852);
    if (!byte) break;
    buffer[out++] = static_cast<char>(*byte);
    in += static_cast<std::size_t>(c.length);
  }
  begin_ = in;
  return {buffer + start, out - start};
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
