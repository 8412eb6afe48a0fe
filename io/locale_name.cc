#include "io/locale_name.h"

#include <algorithm>
#include <cctype>

namespace trivelandoram {

bool localeNameIsUtf8(std::string_view name) {
  // language_territory.codeset@modifier; a name without a dot may be a
  // codeset alone.
  name = name.substr(0, name.find('@'));
  if (const auto dot = name.find('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  auto is = [name](std::string_view codeset) {
    return std::equal(name.begin(), name.end(), codeset.begin(), codeset.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  };
  return is("utf-8") || is("utf8");
}

std::optional<std::string_view> characterSetting(
    const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = variable(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return std::nullopt;
}

}  // namespace trivelandoram
