// Console characters with their line ends folded.
//
// A line ends with LF, CR LF or a lone CR; each reads as one '\n'. A CR is
// folded with an LF that follows it only when that LF is read, so a CR typed
// at a prompt never makes the program wait for another byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "io/character_reader.h"

namespace trivelandoram {

// No copying allowed; `reader` must outlive it.
class LineEnds {
 public:
  static constexpr int kLineEnd = '\n';

  explicit LineEnds(CharacterReader& reader) : reader_(reader) {}
  LineEnds(const LineEnds&) = delete;
  LineEnds& operator=(const LineEnds&) = delete;

  // The next character, a line end as '\n', or the end. Throws Failure as
  // the reader does.
  ConsoleChar get();
  // The character get() gives next, left unread.
  const ConsoleChar& peek();

  // 852 bytes in bulk, as CharacterReader::takePlain() gives them (never
  // a line end), where nothing is peeked. Cannot fail.
  std::string_view takePlain(std::size_t max);

 private:
  ConsoleChar fold();

  CharacterReader& reader_;
  bool after_cr_ = false;  // an LF read next belongs to the CR before it
  std::optional<ConsoleChar> peeked_;
};

}  // namespace trivelandoram
