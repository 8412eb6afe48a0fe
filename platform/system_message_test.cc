#include "platform/system_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trivelandoram {
namespace {

constexpr std::uint32_t kErrorPathNotFound = 3;

// A system that has the message in English or not, and in its own language
// or not; it records the languages asked for.
struct FakeSystem {
  std::optional<std::u16string> english;
  std::optional<std::u16string> own;
  std::vector<std::uint16_t> asked;

  MessageLookup lookup() {
    return [this](std::uint16_t language) {
      asked.push_back(language);
      if (language == kLanguageEnglishUs) return english;
      if (language == kLanguageDefault) return own;
      return std::optional<std::u16string>();
    };
  }
};

TEST(SystemMessage, EnglishWhereTheSystemHasItElseItsOwnLanguage) {
  struct Case {
    std::optional<std::u16string> english;
    std::optional<std::u16string> own;
    std::string_view expected;
    std::vector<std::uint16_t> asked;
  };
  const std::optional<std::u16string> kNone;
  const Case cases[] = {
      // A Hungarian Windows that has the English messages too.
      {u"The system cannot find the path specified.\r\n", u"A rendszer nem találja a megadott elérési utat.\r\n",
       "The system cannot find the path specified", {kLanguageEnglishUs}},
      // One without them (ERROR_RESOURCE_LANG_NOT_FOUND): its own words, whole.
      {kNone, u"Az útvonal nem található.\r\n", "Az útvonal nem található", {kLanguageEnglishUs, kLanguageDefault}},
      // Neither: the code.
      {kNone, kNone, "Error 3", {kLanguageEnglishUs, kLanguageDefault}},
      // Only the final full stop, blanks and line end go.
      {u"Path not found. \n", kNone, "Path not found", {kLanguageEnglishUs}},
      {u"Error in v1.2 of a.b.\r\n", kNone, "Error in v1.2 of a.b", {kLanguageEnglishUs}},
      // A character beyond U+FFFF, two units, arrives whole in UTF-8.
      {u"Nincs \U0001F4C1.", kNone, "Nincs \U0001F4C1", {kLanguageEnglishUs}},
  };
  for (const Case& c : cases) {
    FakeSystem system{c.english, c.own, {}};
    EXPECT_EQ(systemMessageOf(kErrorPathNotFound, system.lookup()), c.expected);
    EXPECT_EQ(system.asked, c.asked) << c.expected;
  }
}

}  // namespace
}  // namespace trivelandoram
