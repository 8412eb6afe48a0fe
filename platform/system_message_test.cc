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

// The ids the system is asked with, as winnt.h has them, not as the code
// names them: US English, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), which
// every English Windows has (0x0809, British English, is often missing),
// then LANG_NEUTRAL's default: the thread's, user's, system's language.
constexpr std::uint16_t kUsEnglish = 0x0409;
constexpr std::uint16_t kDefault = 0x0000;

// A system that has the message in English or not, and in its own language
// or not; it records the languages asked for.
struct FakeSystem {
  std::optional<std::u16string> english;
  std::optional<std::u16string> own;
  std::vector<std::uint16_t> asked;

  MessageLookup lookup() {
    return [this](std::uint16_t language) {
      asked.push_back(language);
      if (language == kUsEnglish) return english;
      if (language == kDefault) return own;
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
       "The system cannot find the path specified", {kUsEnglish}},
      // One without them (ERROR_RESOURCE_LANG_NOT_FOUND): its own words, whole.
      {kNone, u"Az útvonal nem található.\r\n", "Az útvonal nem található", {kUsEnglish, kDefault}},
      // Neither: the code.
      {kNone, kNone, "Error 3", {kUsEnglish, kDefault}},
      // Only the final full stop, blanks and line end go.
      {u"Path not found. \n", kNone, "Path not found", {kUsEnglish}},
      {u"Error in v1.2 of a.b.\r\n", kNone, "Error in v1.2 of a.b", {kUsEnglish}},
      // A character beyond U+FFFF, two units, arrives whole in UTF-8.
      {u"Nincs \U0001F4C1.", kNone, "Nincs \U0001F4C1", {kUsEnglish}},
  };
  for (const Case& c : cases) {
    FakeSystem system{c.english, c.own, {}};
    EXPECT_EQ(systemMessageOf(kErrorPathNotFound, system.lookup()), c.expected);
    EXPECT_EQ(system.asked, c.asked) << c.expected;
  }
}

}  // namespace
}  // namespace trivelandoram
