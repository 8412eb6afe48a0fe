#include "platform/message_language.h"

#include <string_view>

#include "text/ascii.h"

namespace trivelandoram {
namespace {

// Whether a locale name (language_territory.codeset@modifier) is of the
// Hungarian language. "hungarian" is glibc's alias for hu_HU.ISO-8859-2 in
// locale.alias, which setlocale and gettext both accept, in any case.
bool namesHungarian(std::string_view name) {
  const std::string_view language = name.substr(0, name.find_first_of("_.@"));
  return equalIgnoringCase(language, "hu") || equalIgnoringCase(language, "hungarian");
}

}  // namespace

Language messageLanguage(const std::function<const char*(const char*)>& variable) {
  std::string_view setting;
  // LANGUAGE is a colon-separated list of languages by preference; gettext
  // skips its empty entries, and a list of nothing but colons is unset.
  if (const char* list = variable("LANGUAGE"); list != nullptr) {
    std::string_view entries = list;
    while (setting.empty() && !entries.empty()) {
      const auto colon = entries.find(':');
      setting = entries.substr(0, colon);
      entries.remove_prefix(colon == std::string_view::npos ? entries.size() : colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!setting.empty()) break;
    if (const char* value = variable(name); value != nullptr) setting = value;
  }
  return namesHungarian(setting) ? Language::kHungarian : Language::kEnglish;
}

}  // namespace trivelandoram
