#include "platform/message_language.h"

#include <optional>
#include <string_view>

#include "text/ascii.h"

namespace trivelandoram {
namespace {

// The language part of a locale name (language_territory.codeset@modifier).
std::string_view languageOf(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

// The language of ours a locale name or a LANGUAGE entry names, if any.
// "hungarian" is glibc's alias for hu_HU.ISO-8859-2 in locale.alias, which
// setlocale and gettext both accept, in any case. The texts are written in
// English, so English and the C locale need no translation: gettext stops
// its search there too.
std::optional<Language> languageNamed(std::string_view name) {
  const std::string_view language = languageOf(name);
  if (equalIgnoringCase(language, "hu") || equalIgnoringCase(language, "hungarian")) return Language::kHungarian;
  if (equalIgnoringCase(language, "en") || equalIgnoringCase(language, "english") || name == "C" ||
      name == "POSIX") {
    return Language::kEnglish;
  }
  return std::nullopt;
}

}  // namespace

Language messageLanguage(const std::function<const char*(const char*)>& variable) {
  // The message locale: gettext's, the first set, non-empty one; none is C.
  std::string_view locale = "C";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = variable(name); value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // The C locale's output is fixed: gettext does not read LANGUAGE there.
  if (locale == "C" || locale == "POSIX") return Language::kEnglish;
  // LANGUAGE is a colon-separated list of languages by preference: the first
  // entry that names a language of ours decides; an entry naming another is
  // passed over, and where none names one the texts stay untranslated. Empty
  // entries are skipped, and a list of nothing but colons is unset.
  if (const char* list = variable("LANGUAGE"); list != nullptr) {
    std::string_view entries = list;
    bool any = false;
    while (!entries.empty()) {
      const auto colon = entries.find(':');
      const std::string_view entry = entries.substr(0, colon);
      entries.remove_prefix(colon == std::string_view::npos ? entries.size() : colon + 1);
      if (entry.empty()) continue;
      any = true;
      if (const auto language = languageNamed(entry)) return *language;
    }
    if (any) return Language::kEnglish;
  }
  return languageNamed(locale).value_or(Language::kEnglish);
}

}  // namespace trivelandoram
