#include "platform/locale_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace trivelandoram {
namespace {

TEST(LocaleName, Utf8CodesetInAnyForm) {
  const std::pair<const char*, bool> cases[] = {
      {"UTF-8", true},         {"utf8", true},          {"hu_HU.UTF-8", true},  {"hu_HU.utf8", true},
      {"C.UTF-8", true},       {"en_US.Utf-8@euro", true}, {"de_DE.UTF8@euro", true},
      {"hu_HU.ISO-8859-2", false}, {"hu_HU", false},    {"C", false},           {"POSIX", false},
      {"UTF-16", false},       {"hu_HU.UTF-88", false}, {"", false},            {"utf-8x", false},
  };
  for (const auto& [name, utf8] : cases) EXPECT_EQ(localeNameIsUtf8(name), utf8) << name;
}

TEST(LocaleName, TheFirstSettingThatIsSetAndNotEmptyDecides) {
  const std::pair<std::map<std::string, std::string>, const char*> cases[] = {
      {{{"LC_ALL", "C"}, {"LC_CTYPE", "UTF-8"}, {"LANG", "hu_HU.UTF-8"}}, "C"},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "UTF-8"}, {"LANG", "C"}}, "UTF-8"},
      {{{"LANG", "hu_HU.UTF-8"}}, "hu_HU.UTF-8"},
      {{{"LC_ALL", ""}, {"LANG", ""}}, nullptr},
      {{}, nullptr},
  };
  for (const auto& [variables, expected] : cases) {
    const auto& environment = variables;  // clang 14 cannot capture a structured binding
    const auto setting = characterSetting([&environment](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    });
    if (expected == nullptr) {
      EXPECT_FALSE(setting);
    } else {
      EXPECT_EQ(setting, expected);
    }
  }
}

TEST(LocaleName, TheCharacterSetOfASetting) {
  using Locale = StreamFacts::Locale;
  struct Case {
    const char* setting;  // nullptr: none set
    const char* codeset;  // nullptr: not installed
    Locale expected;
  };
  const Case cases[] = {
      {"hu_HU.UTF-8", "UTF-8", Locale::kUtf8},
      {"C.UTF-8", "UTF-8", Locale::kUtf8},
      {"hu_HU.ISO-8859-2", "ISO-8859-2", Locale::kOther},
      {"hu_HU", "ISO-8859-2", Locale::kOther},        // installed: its codeset decides
      {"hu_HU.UTF-8", nullptr, Locale::kUtf8},        // not installed: its name decides
      {"UTF-8", nullptr, Locale::kUtf8},
      {"hu_HU.ISO-8859-2", nullptr, Locale::kOther},
      {"hu_HU", nullptr, Locale::kOther},
      {"C", "ANSI_X3.4-1968", Locale::kNone},
      {"POSIX", "ANSI_X3.4-1968", Locale::kNone},
      {nullptr, "ANSI_X3.4-1968", Locale::kNone},
  };
  for (const Case& c : cases) {
    const auto setting = c.setting ? std::optional<std::string_view>(c.setting) : std::nullopt;
    EXPECT_EQ(localeCharset(setting, c.codeset), c.expected) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace trivelandoram
