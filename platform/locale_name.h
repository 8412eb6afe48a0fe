// What a locale says of a terminal's character set, from the settings that
// name it, whether or not the locale is installed here.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "io/process_streams.h"
#include "io/stream_encoding.h"

namespace trivelandoram {

// Whether the locale named `name` ("hu_HU.UTF-8", "C.utf8", or macOS's bare
// "UTF-8") has UTF-8 as its codeset, written in any case, with or without
// the hyphen.
bool localeNameIsUtf8(std::string_view name);

// The locale setting that decides the character set: the first of LC_ALL,
// LC_CTYPE and LANG that `variable` gives as set and not empty.
std::optional<std::string_view> characterSetting(
    const std::function<const char*(const char*)>& variable);

// The character set of the locale `setting` names (nothing: none is set).
// `codeset` is the installed locale's own codeset ("UTF-8", "ISO-8859-2"),
// or nullptr where it is not installed and only its name can tell. Cannot
// fail.
StreamFacts::Locale localeCharset(std::optional<std::string_view> setting, const char* codeset);

// The character sets a text may be written in for a person.
enum class TextCharset {
  kUtf8,
  kCp852,
  kCp1250,
  kAscii,  // a character set the program does not know: only ASCII is safe there
};

// How --help and --version reach a person under the locale `setting` names
// (`codeset` as for localeCharset()): in the character set of the locale
// where the program knows it (UTF-8, also where none is set, C, POSIX; IBM852
// or CP852; CP1250 or WINDOWS-1250; in any case, with or without the hyphen),
// in the language asked for; in ASCII, and so in English, under any other
// (ISO-8859-2, or a name that is not installed and names no codeset).
// Cannot fail.
struct PersonText {
  TextCharset charset;
  Language language;
};
PersonText personText(Language asked, std::optional<std::string_view> setting, const char* codeset);

}  // namespace trivelandoram
