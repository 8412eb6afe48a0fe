// Console input one character at a time, in the console's encoding: raw
// bytes of code page 852, or UTF-8 on a UTF-8 terminal, where each character
// stands for its 852 byte. Inside, the program speaks 852 either way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "io/byte_stream.h"
#include "io/stream_encoding.h"

namespace trivelandoram {

// One character of console input, or the end of the input.
struct ConsoleChar {
  static constexpr int kEnd = -1;
  // What a UTF-8 character becomes when 852 lacks it, or when it is broken:
  // a byte that is no letter, no blank and no line end (852's no-break space).
  static constexpr int kForeign = 0xFF;

  int byte = kEnd;            // its 852 byte, kForeign, or kEnd
  char32_t character = 0;     // the character it is; U+FFFD when broken
  std::array<char, 4> raw{};  // its bytes as read
  std::uint8_t size = 0;

  bool isEnd() const { return byte == kEnd; }
  std::string_view bytes() const { return {raw.data(), size}; }
};

// Reads `source` through a buffer. No copying allowed; `source` must outlive
// the reader.
class CharacterReader {
 public:
  // `facts` says whether the source's end is final. `before_wait` runs before
  // every read of `source` that may wait, so that what the program wrote is
  // on the screen before it waits.
  CharacterReader(ByteSource& source, const InputFacts& facts, ByteEncoding encoding,
                  std::function<void()> before_wait, std::size_t buffer_size = 1 << 16);
  CharacterReader(const CharacterReader&) = delete;
  CharacterReader& operator=(const CharacterReader&) = delete;

  // The next character, or the end of the input. An end that is not final
  // (a terminal's Ctrl-D) is given once, and reading then goes on. Throws
  // Failure when the source fails.
  ConsoleChar read();

  // Takes up to `max` of the characters already read ahead that read()
  // would give as an 852 byte of their own, and gives those bytes, as read()
  // would give them one by one: for a caller that takes text in bulk. These
  // are every byte but CR and LF, except in UTF-8, where a character is
  // taken only whole, valid and one 852 has. Empty where the next character
  // is another, or not wholly read ahead; never reads the source, so never
  // waits. The bytes stay valid until the next call on the reader. Cannot
  // fail.
  std::string_view takePlain(std::size_t max);

 private:
  int peekRaw();
  int getRaw();

  ByteSource& source_;
  bool end_is_final_;
  ByteEncoding encoding_;
  std::function<void()> before_wait_;
  std::unique_ptr<char[]> buffer_;  // not zeroed: only what is read gets touched
  std::size_t buffer_size_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;  // the source ended for good
  bool end_due_ = false;  // an end not yet given to the reader's caller
};

}  // namespace trivelandoram
