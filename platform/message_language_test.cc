#include "platform/message_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace trivelandoram {
namespace {

struct LocaleCase {
  std::map<std::string, std::string> environment;  // the variables that are set
  Language expected;
};

TEST(MessageLanguage, FirstSetVariableDecides) {
  const auto kHu = Language::kHungarian;
  const auto kEn = Language::kEnglish;
  const LocaleCase cases[] = {
      // Hungarian by any name of it, installed here or not.
      {{{"LANG", "hu"}}, kHu},
      {{{"LANG", "hu_HU"}}, kHu},
      {{{"LANG", "hu_HU.UTF-8"}}, kHu},
      {{{"LANG", "hu_HU.ISO-8859-2"}}, kHu},
      {{{"LANG", "hu_HU@euro"}}, kHu},
      {{{"LANG", "HU_hu.utf8"}}, kHu},
      // glibc's locale.alias maps "hungarian" to hu_HU.ISO-8859-2.
      {{{"LANG", "hungarian"}}, kHu},
      // Other languages and the C locale are English.
      {{}, kEn},
      {{{"LANG", "C"}}, kEn},
      {{{"LANG", "POSIX"}}, kEn},
      {{{"LANG", "C.UTF-8"}}, kEn},
      {{{"LANG", "de_DE.UTF-8"}}, kEn},
      {{{"LANG", ""}}, kEn},
      // Neither a prefix nor a territory makes Hungarian.
      {{{"LANG", "hun"}}, kEn},
      {{{"LANG", "h"}}, kEn},
      {{{"LANG", "en_HU.UTF-8"}}, kEn},
      // LANGUAGE comes first, by its first entry of a language the program
      // has; gettext passes over the others.
      {{{"LANGUAGE", "hu"}, {"LANG", "C.UTF-8"}}, kHu},
      {{{"LANGUAGE", "hu:en"}, {"LANG", "en_US.UTF-8"}}, kHu},
      {{{"LANGUAGE", "en:hu"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "en_GB:hu"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "de:hu"}, {"LANG", "en_US.UTF-8"}}, kHu},
      {{{"LANGUAGE", "de:fr_FR:hu_HU"}, {"LANG", "de_DE.UTF-8"}}, kHu},
      {{{"LANGUAGE", "de_AT:hungarian:en"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, kHu},
      {{{"LANGUAGE", "de:C:hu"}, {"LANG", "hu_HU.UTF-8"}}, kEn},  // C: untranslated
      // A list of none the program has leaves the texts untranslated,
      // whatever the locale.
      {{{"LANGUAGE", "de"}, {"LC_ALL", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "hun:h"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      // Under the C locale LANGUAGE has no say, and no locale set is C.
      {{{"LANGUAGE", "hu"}}, kEn},
      {{{"LANGUAGE", "hu"}, {"LANG", ""}}, kEn},
      {{{"LANGUAGE", "hu"}, {"LANG", "C"}}, kEn},
      {{{"LANGUAGE", "hu"}, {"LC_ALL", "POSIX"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "de:hu"}, {"LC_MESSAGES", "C"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LANGUAGE", "hu"}, {"LC_ALL", "C.UTF-8"}}, kHu},  // C.UTF-8 is a locale of its own
      // Empty entries are skipped; a LANGUAGE of nothing falls through.
      {{{"LANGUAGE", ":hu"}, {"LANG", "en_US.UTF-8"}}, kHu},
      {{{"LANGUAGE", "de::hu:"}, {"LANG", "en_US.UTF-8"}}, kHu},
      {{{"LANGUAGE", ""}, {"LANG", "hu_HU.UTF-8"}}, kHu},
      {{{"LANGUAGE", "::"}, {"LANG", "hu_HU.UTF-8"}}, kHu},
      // Then LC_ALL, LC_MESSAGES and LANG, in that order; LC_CTYPE has no say.
      {{{"LC_ALL", "hu_HU.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "C"}}, kHu},
      {{{"LC_ALL", "C"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LC_ALL", ""}, {"LANG", "hu_HU.UTF-8"}}, kHu},
      {{{"LC_MESSAGES", "C"}, {"LANG", "hu_HU.UTF-8"}}, kEn},
      {{{"LC_MESSAGES", "hu_HU"}, {"LANG", "en_US.UTF-8"}}, kHu},
      {{{"LC_MESSAGES", ""}, {"LANG", "hu_HU"}}, kHu},
      {{{"LC_CTYPE", "hu_HU.UTF-8"}}, kEn},
      {{{"LC_CTYPE", "hu_HU.UTF-8"}, {"LANG", "C"}}, kEn},
  };
  for (const LocaleCase& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=\"" + value + "\" ";
    const auto variable = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(messageLanguage(variable), c.expected) << shown;
  }
}

}  // namespace
}  // namespace trivelandoram
