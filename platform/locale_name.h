// What a locale says of a terminal's character set, from the settings that
// name it, whether or not the locale is installed here.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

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

}  // namespace trivelandoram
