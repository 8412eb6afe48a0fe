// The texts of --help and --version, in English and in Hungarian.
//
// The texts are UTF-8; every character of them is in code page 852, so that
// a stream that takes 852 shows them too.
#pragma once

#include <string>
#include <string_view>

#include "io/process_streams.h"

namespace trivelandoram {

// The text of --help in `language`, `line_end` after each line. Cannot fail
// but for memory.
std::string helpText(Language language, std::string_view line_end);

// The text of --version: name, version (`version`, e.g. "4.0") and the
// version name `name`, copyright and license, `line_end` after each line.
// Cannot fail but for memory.
std::string versionText(Language language, std::string_view version, std::string_view name,
                        std::string_view line_end);

}  // namespace trivelandoram
