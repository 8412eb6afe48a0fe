// The texts of --help and --version, in English and in Hungarian, and the
// choice between them by the message locale, as GNU programs make it.
//
// The texts are UTF-8; every character of them is in code page 852, so that
// a stream that takes 852 shows them too.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trivelandoram {

enum class Language { kEnglish, kHungarian };

// The text of --help in `language`, `line_end` after each line. Cannot fail
// but for memory.
std::string helpText(Language language, std::string_view line_end);

// The text of --version: name, version (`version`, e.g. "4.0") and the
// version name `name`, copyright and license, `line_end` after each line.
// Cannot fail but for memory.
std::string versionText(Language language, std::string_view version, std::string_view name,
                        std::string_view line_end);

// The language of --help and --version for the environment `variable` gives
// (nullptr for unset): the first set, non-empty one of LANGUAGE (its first
// non-empty entry), LC_ALL, LC_MESSAGES, LANG; Hungarian where it names
// Hungarian ("hu", "hu_HU.UTF-8", the alias "hungarian"), else English.
// Never fails.
Language messageLanguage(const std::function<const char*(const char*)>& variable);

}  // namespace trivelandoram
