// What a locale's name says of its character set, for when the locale itself
// cannot be loaded (named, but not installed here).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace trivelandoram {

// Whether the locale named `name` ("hu_HU.UTF-8", "C.utf8", or macOS's bare
// "UTF-8") has UTF-8 as its codeset, written in any case, with or without
// the hyphen.
bool localeNameIsUtf8(std::string_view name);

// The locale setting that decides the character set: the first of LC_ALL,
// LC_CTYPE and LANG that `variable` gives as set and not empty.
std::optional<std::string_view> characterSetting(
    const std::function<const char*(const char*)>& variable);

}  // namespace trivelandoram
