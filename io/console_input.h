// Console input: bytes of code page 852, read one at a time, with line ends
// folded and, on a UTF-8 terminal, characters turned into their 852 bytes.
//
// A line ends with LF, CR LF or a lone CR; each reads as one '\n'. A CR is
// folded with an LF that follows it only when that LF is read, so a CR typed
// at a prompt never makes the program wait for another byte. The end of the
// input is final: once seen, every later read gives kEnd.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "io/byte_stream.h"

namespace trivelandoram {

enum class ConsoleEncoding {
  kCp852,  // bytes pass as they are
  kUtf8,   // a UTF-8 terminal: each character stands for its 852 byte
};

class ConsoleInput {
 public:
  static constexpr int kEnd = -1;
  static constexpr int kLineEnd = '\n';
  // What a UTF-8 character becomes when 852 lacks it, or when it is broken:
  // a byte that is no letter, no blank and no line end (852's no-break space).
  static constexpr int kForeign = 0xFF;

  // `before_wait` runs before every read of `source` that may wait, so that
  // the console output is on the screen before the program waits.
  ConsoleInput(ByteSource& source, ConsoleEncoding encoding, std::function<void()> before_wait,
               std::size_t buffer_size = 1 << 16);

  // The next 852 byte, '\n' for a line end, or kEnd. Throws Failure when the
  // read fails.
  int readByte();

  // Discards the input through the next line end, or to the end of input.
  void discardLine();

  // Skips blanks, control bytes and line ends, then reads one whole number up
  // to the next blank or control byte, which stays unread: an optional sign,
  // then decimal digits, or hexadecimal ones after "$", "x" or "0x" (either
  // case), whose value lies in the 32-bit signed range. Throws Failure with
  // kInvalidNumber for anything else, kUnexpectedEnd at the end of input.
  int readInteger();

  // Reads the rest of the current line and gives its first `max_chars`
  // characters as typed (raw console bytes; on a UTF-8 terminal whole UTF-8
  // characters), dropping the rest with the line end. Sets `ended` when the
  // input ended before any line end.
  std::string readLine(std::size_t max_chars, bool& ended);

 private:
  int rawPeek();
  int rawGet();
  // One character in the console's encoding, its bytes kept in last_raw_;
  // gives its 852 byte, or kEnd.
  int readCharacter();
  // readCharacter() with the line ends folded.
  int nextByte();
  // The next byte as readByte() will give it, left unread.
  int peekByte();

  ByteSource& source_;
  ConsoleEncoding encoding_;
  std::function<void()> before_wait_;
  std::unique_ptr<char[]> buffer_;  // not zeroed: only what is read gets touched
  std::size_t buffer_size_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;  // an LF read next belongs to the CR before it
  int peeked_ = kNoPeek;
  std::string peeked_raw_;
  std::string last_raw_;  // the bytes of the character read last

  static constexpr int kNoPeek = -2;
};

}  // namespace trivelandoram
