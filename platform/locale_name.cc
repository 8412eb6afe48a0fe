#include "platform/locale_name.h"

#include <cstring>
#include <string>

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

namespace {

// `name` in lower case without hyphens and underscores: "ibm852", "cp1250".
std::string folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c != '-' && c != '_') out.push_back(asciiLower(c));
  }
  return out;
}

// The codeset part of a locale name (language_territory.codeset@modifier),
// or a name that is a codeset alone.
std::string_view codesetOfName(std::string_view name) {
  name = name.substr(0, name.find('@'));
  const auto dot = name.find('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

PersonText personText(Language asked, std::optional<std::string_view> setting, const char* codeset) {
  if (localeCharset(setting, codeset) != StreamFacts::Locale::kOther) return {TextCharset::kUtf8, asked};
  const std::string name = folded(codeset != nullptr ? std::string_view(codeset) : codesetOfName(*setting));
  if (name == "ibm852" || name == "cp852") return {TextCharset::kCp852, asked};
  if (name == "cp1250" || name == "windows1250") return {TextCharset::kCp1250, asked};
  return {TextCharset::kAscii, Language::kEnglish};
}

}  // namespace trivelandoram
