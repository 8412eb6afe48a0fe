// A text that came from outside (an argument, a typed file name) shown in a
// message: quoted, and made safe for the terminal the message reaches.
#pragma once

#include <string>
#include <string_view>

namespace trivelandoram {

// `text` in double quotes, as one line that drives no terminal and hides
// nothing: C0 and C1 controls, DEL and bytes that are no UTF-8 are escaped
// as C and the shell write them (\n, \t, \x1b; a C1 control as its two
// bytes, \xc2\x9b); a character that shows no mark of its own, sits on its
// neighbour or turns the line's direction is escaped by its code point
// (\u{00A0}, \u{E0100}): format characters, spaces other than U+0020, line
// and paragraph separators, combining marks and the other default-ignorable
// characters, as Unicode 14.0 has them. Every other character, a double
// quote or a backslash too, stays as typed. Never fails.
std::string quoted(std::string_view text);

}  // namespace trivelandoram
