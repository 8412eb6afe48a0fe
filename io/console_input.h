// What the dialogue reads from the console: bytes of code page 852, lines
// and tokens, every line end read as one kLineEnd, whatever the console's
// encoding.
//
// An end of input that is final (a pipe, a file) is given again at every
// later read; one that is not (a terminal's key) is given once, and the next
// read waits for more.
#pragma once

#include <cstddef>
#include <functional>

#include "io/byte_stream.h"
#include "io/character_reader.h"
#include "io/line_ends.h"

namespace trivelandoram {

// A line as typed, without its line end: a name, as bytes and as UTF-8.
struct Line {
  TypedName name;
  bool ended = false;  // the input ended before any line end
};

// No copying allowed; `source` must outlive the input.
class ConsoleInput {
 public:
  static constexpr int kEnd = ConsoleChar::kEnd;
  static constexpr int kLineEnd = LineEnds::kLineEnd;

  // `facts` says whether the source's end is final; `before_wait` runs
  // before every read of `source` that may wait.
  ConsoleInput(ByteSource& source, const InputFacts& facts, ByteEncoding encoding,
               std::function<void()> before_wait, std::size_t buffer_size = 1 << 16);
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

  // The next 852 byte, kLineEnd, or kEnd. Throws Failure when a read fails,
  // as every function here does.
  int readByte() { return folded_.get().byte; }

  // The next character with its 852 byte (kLineEnd for a line end) and its
  // bytes as read, or the end: for a caller that names what it refuses.
  ConsoleChar readChar() { return folded_.get(); }

  // Up to `max` 852 bytes of characters that are no line end, taken in
  // bulk from what is read ahead, as readByte() would give them (in UTF-8,
  // only characters that 852 has; CharacterReader::takePlain() says which);
  // empty where the next is another or more must be read (readChar() then).
  // Valid until the next read. Never waits. Cannot fail.
  std::string_view readPlain(std::size_t max) { return folded_.takePlain(max); }

  // Discards the input through the next line end, or to the end of input.
  void discardLine();

  // Skips blanks, control bytes and line ends, then gives the bytes of one
  // token to `take`, up to the next blank or control byte, which stays
  // unread, or until `take` gives false, which leaves the rest of the token
  // unread. Gives false when the input ends before a token.
  bool readToken(const std::function<bool(char)>& take);

  // Reads the rest of the current line and keeps its first `max_chars`
  // characters, dropping the rest with the line end.
  Line readLine(std::size_t max_chars);

 private:
  CharacterReader reader_;
  LineEnds folded_;
};

}  // namespace trivelandoram
