// The texts of --help and --version, in English and in Hungarian.
//
// The texts are UTF-8; every character of them is in code page 852, so that
// a stream that takes 852 shows them too.
#pragma once

#include <string>
#include <string_view>

#include "io/process_streams.h"

namespace trivelandoram {

// Whose settings --help explains: what decides the encodings and the
// language, and how the help is asked for, differ.
enum class HelpSystem {
  kPosix,    // the locale's variables, a terminal's Ctrl-D
  kWindows,  // the console's wide calls, the OEM code page, the display language, "/?"
};

// The system the program is built for (chosen in CMake; the web page's
// program takes the POSIX text).
extern const HelpSystem kHelpSystem;

// The text of --help in `language` for `system`, `line_end` after each line.
// Cannot fail but for memory.
std::string helpText(Language language, std::string_view line_end, HelpSystem system = kHelpSystem);

// The text of --version: name, version (`version`, e.g. "4.0") and the
// version name `name`, copyright and license, `line_end` after each line.
// Cannot fail but for memory.
std::string versionText(Language language, std::string_view version, std::string_view name,
                        std::string_view line_end);

}  // namespace trivelandoram
