#include "platform/locale_name.h"

#include <cstring>

#include "text/ascii.h"

namespace trivelandoram {

bool localeNameIsUtf8(std::string_view name) {
  // language_territory.codeset@modifier; a name without a dot may be a
  // codeset alone.
  name = name.substr(0, name.find('@'));
  if (const auto dot = name.find('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  return equalIgnoringCase(name, "utf-8") || equalIgnoringCase(name, "utf8");
}

std::optional<std::string_view> characterSetting(
    const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = variable(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return std::nullopt;
}

StreamFacts::Locale localeCharset(std::optional<std::string_view> setting, const char* codeset) {
  using Locale = StreamFacts::Locale;
  // The C and POSIX locales name no character set: they say nothing of what
  // the terminal shows.
  if (!setting || *setting == "C" || *setting == "POSIX") return Locale::kNone;
  if (codeset != nullptr) return std::strcmp(codeset, "UTF-8") == 0 ? Locale::kUtf8 : Locale::kOther;
  // Named but not installed here (macOS sends LC_CTYPE=UTF-8 over ssh): its
  // name still says what the terminal speaks.
  return localeNameIsUtf8(*setting) ? Locale::kUtf8 : Locale::kOther;
}

}  // namespace trivelandoram
