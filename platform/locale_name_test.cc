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

TEST(LocaleName, APersonsTextIsInTheLocalesCharacterSetOrInAscii) {
  // --help and --version under each locale: in its character set where the
  // program has it, else in English, the only text of ASCII alone.
  const auto kHu = Language::kHungarian;
  const auto kEn = Language::kEnglish;
  struct Case {
    const char* setting;  // nullptr: none set
    const char* codeset;  // nullptr: not installed
    TextCharset charset;
    Language language;  // Hungarian asked for
  };
  const Case cases[] = {
      {"hu_HU.UTF-8", "UTF-8", TextCharset::kUtf8, kHu},
      {"hu_HU.utf8", nullptr, TextCharset::kUtf8, kHu},
      {"C.UTF-8", "UTF-8", TextCharset::kUtf8, kHu},
      {nullptr, "ANSI_X3.4-1968", TextCharset::kUtf8, kHu},  // none names a character set: UTF-8
      {"C", "ANSI_X3.4-1968", TextCharset::kUtf8, kHu},
      {"POSIX", nullptr, TextCharset::kUtf8, kHu},
      // The code pages the program has, by the installed codeset or the name.
      {"hu_HU.IBM852", "IBM852", TextCharset::kCp852, kHu},
      {"hu_HU.cp852", nullptr, TextCharset::kCp852, kHu},
      {"hu_HU.IBM-852@euro", nullptr, TextCharset::kCp852, kHu},
      {"hu_HU.CP1250", "CP1250", TextCharset::kCp1250, kHu},
      {"hu_HU.cp1250", nullptr, TextCharset::kCp1250, kHu},
      {"hu_HU.windows-1250", nullptr, TextCharset::kCp1250, kHu},
      {"hu", "CP1250", TextCharset::kCp1250, kHu},  // installed: its codeset, not its name, decides
      // Any other character set: ASCII English, not 852 bytes shown as mojibake.
      {"hu_HU.ISO-8859-2", "ISO-8859-2", TextCharset::kAscii, kEn},
      {"hu_HU.ISO-8859-2", nullptr, TextCharset::kAscii, kEn},
      {"hu_HU.iso88592", nullptr, TextCharset::kAscii, kEn},
      {"hu_HU", "ISO-8859-2", TextCharset::kAscii, kEn},
      {"hu_HU", nullptr, TextCharset::kAscii, kEn},  // glibc's hu_HU is ISO-8859-2
      {"hu_HU.cp1252", nullptr, TextCharset::kAscii, kEn},
      {"hu_HU.cp12500", nullptr, TextCharset::kAscii, kEn},
      {"hu_HU.UTF-16", nullptr, TextCharset::kAscii, kEn},
      {"hungarian", "ISO-8859-2", TextCharset::kAscii, kEn},
  };
  for (const Case& c : cases) {
    const auto setting = c.setting ? std::optional<std::string_view>(c.setting) : std::nullopt;
    const PersonText text = personText(kHu, setting, c.codeset);
    EXPECT_EQ(text.charset, c.charset) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(text.language, c.language) << (c.setting ? c.setting : "unset");
    // English asked for stays English.
    EXPECT_EQ(personText(kEn, setting, c.codeset).language, kEn) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace trivelandoram
