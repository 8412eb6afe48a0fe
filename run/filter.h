// The filter form of the program, for scripts: texts in, a line of codes
// out for each, with no dialogue and no report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/console.h"
#include "run/passes.h"

namespace trivelandoram {

// A text given on the command line, UTF-8 as the command line is read.
struct FilterText {
  std::string text;
  std::size_t argument = 0;  // its place among the arguments: 1 for the first after the program's name
};

// Runs `pass` (encoding, or decoding, which undoes it) over each of `texts`
// or, where there are none, over each line of the console's input (LF, CR LF or a lone CR; a last line without one
// counts too; the first end of input, a terminal's Ctrl-D too, ends it).
// A text is up to kMaxLetters letters of the alphabet, a blank or "_" for
// the space, as typed at the dialogue; its result goes to the console's
// output as one line of the dialogue's glyphs (the space as "_"), then
// `line_end` (ASCII, at most 2 bytes: "\n" or "\r\n"); an empty text gives an empty line. The output waits in the
// console's sink, which goes out before every read that may wait, and is
// not closed here. Throws Failure when a read or write fails, and at the
// first text that holds anything else or more letters: its subject names
// the text ("input line 3", "argument 2"), its reason the first character
// that offends, quoted as text/quoted.h does (for too many letters, the
// first beyond kMaxLetters); every text before it is in the sink.
void runFilter(Console& console, Pass pass, const std::vector<FilterText>& texts, std::string_view line_end);

}  // namespace trivelandoram
