#include "app/help_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

constexpr Language kLanguages[] = {Language::kEnglish, Language::kHungarian};

const char* nameOf(Language language) { return language == Language::kHungarian ? "Hungarian" : "English"; }

// The text's lines, each without its line end; fails the test where a line
// does not end with `line_end` or holds a stray CR or LF.
std::vector<std::string> linesOf(const std::string& text, std::string_view line_end) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find(line_end);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "the last line has no line end: " << rest;
      break;
    }
    const std::string line(rest.substr(0, end));
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    lines.push_back(line);
    rest.remove_prefix(end + line_end.size());
  }
  return lines;
}

// The characters of valid UTF-8 text; fails the test on a broken sequence.
std::u32string charactersOf(std::string_view utf8) {
  std::u32string characters;
  while (!utf8.empty()) {
    const Utf8Char c = decodeUtf8(utf8);
    EXPECT_TRUE(c.valid) << "broken UTF-8 in " << utf8;
    characters.push_back(c.character);
    utf8.remove_prefix(static_cast<std::size_t>(c.length));
  }
  return characters;
}

constexpr HelpSystem kSystems[] = {HelpSystem::kPosix, HelpSystem::kWindows};

const char* nameOf(HelpSystem system) { return system == HelpSystem::kWindows ? "Windows" : "POSIX"; }

std::vector<std::string> textsOf(Language language, std::string_view line_end) {
  return {helpText(language, line_end, HelpSystem::kPosix), helpText(language, line_end, HelpSystem::kWindows),
          versionText(language, "4.0", "Trivelandoram_4, 180623-1830", line_end)};
}

TEST(HelpTexts, LinesFitEightyColumnsEndAsAskedAndShowIn852) {
  for (const Language language : kLanguages) {
    for (const std::string_view line_end : {"\n", "\r\n"}) {
      for (const std::string& text : textsOf(language, line_end)) {
        const std::vector<std::string> lines = linesOf(text, line_end);
        EXPECT_GT(lines.size(), 2u) << nameOf(language);
        EXPECT_FALSE(lines.back().empty()) << nameOf(language) << ": ends with an empty line";
        for (const std::string& line : lines) {
          const std::u32string characters = charactersOf(line);
          EXPECT_LE(characters.size(), 79u) << nameOf(language) << ": " << line;
          EXPECT_FALSE(line.ends_with(" ")) << nameOf(language) << ": a blank at the end of: " << line;
          // 852 streams get the text converted: no character may be lost.
          for (const char32_t c : characters) {
            EXPECT_TRUE(c >= 0x20 && byteOf(c, kCodePage852).has_value())
                << nameOf(language) << ": U+" << std::hex << static_cast<unsigned>(c) << " in " << line;
          }
        }
      }
    }
  }
}

// The literal words of a text, each with how often it stands there: options (words that start with "-"), and words with a digit (values such as utf-8 and cp852, code pages,
// exit statuses). A Hungarian ending joined to a number by a hyphen is no
// part of it: "852-es" is 852.
std::map<std::string, int> literalsOf(const std::string& text) {
  std::map<std::string, int> literals;
  std::string word;
  auto take = [&] {
    while (!word.empty() && std::string_view(".:;,").find(word.back()) != std::string_view::npos) word.pop_back();
    if (word.starts_with("-")) {
      ++literals[word];
    } else if (word.find_first_of("0123456789") != std::string::npos) {
      const auto hyphen = word.rfind('-');
      if (hyphen != std::string::npos && hyphen > 0 && std::isdigit(static_cast<unsigned char>(word[hyphen - 1])) &&
          word.find_first_of("0123456789", hyphen) == std::string::npos) {
        word.erase(hyphen);
      }
      ++literals[word];
    }
    word.clear();
  };
  for (const char c : text) {
    // "--encoding=auto" is the option and its value, each a word.
    if (std::string_view(" \r\n[]|(),=").find(c) != std::string_view::npos) {
      take();
    } else {
      word.push_back(c);
    }
  }
  take();
  return literals;
}

// The bytes of the fixture `name` beside this file.
std::string fixture(const char* name) {
  const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

TEST(HelpTexts, EachLanguagesTextsWholeAsPeopleReadThem) {
  // Fixed texts people read: a paragraph gone, or the empty line between two,
  // shows here. The fixtures hold the POSIX line end; Windows's CR LF ends
  // the same lines.
  struct Whole {
    Language language;
    const char* help;
    const char* windows_help;
    const char* version;
  };
  for (const Whole& w : {Whole{Language::kEnglish, "help_text.help.en.txt", "help_text.help.windows.en.txt",
                               "help_text.version.en.txt"},
                         Whole{Language::kHungarian, "help_text.help.hu.txt", "help_text.help.windows.hu.txt",
                               "help_text.version.hu.txt"}}) {
    const std::string help = fixture(w.help);
    const std::string windows_help = fixture(w.windows_help);
    const std::string version = fixture(w.version);
    EXPECT_EQ(helpText(w.language, "\n", HelpSystem::kPosix), help) << nameOf(w.language);
    EXPECT_EQ(helpText(w.language, "\r\n", HelpSystem::kPosix), withCrLf(help)) << nameOf(w.language);
    EXPECT_EQ(helpText(w.language, "\n", HelpSystem::kWindows), windows_help) << nameOf(w.language);
    EXPECT_EQ(helpText(w.language, "\r\n", HelpSystem::kWindows), withCrLf(windows_help)) << nameOf(w.language);
    EXPECT_EQ(versionText(w.language, "4.0", "Trivelandoram_4, 180623-1830", "\n"), version) << nameOf(w.language);
    EXPECT_EQ(versionText(w.language, "4.0", "Trivelandoram_4, 180623-1830", "\r\n"), withCrLf(version))
        << nameOf(w.language);
  }
  // These tests run on POSIX builds, which give the POSIX text.
  EXPECT_EQ(kHelpSystem, HelpSystem::kPosix);
  EXPECT_EQ(helpText(Language::kEnglish, "\n"), helpText(Language::kEnglish, "\n", HelpSystem::kPosix));
}

TEST(HelpTexts, EachSystemSaysWhatDecidesThere) {
  // Windows has no locale variables and no Ctrl-D: its text names what
  // decides there, and "/?"; the POSIX text names neither.
  for (const Language language : kLanguages) {
    const std::string posix = helpText(language, "\n", HelpSystem::kPosix);
    const std::string windows = helpText(language, "\n", HelpSystem::kWindows);
    for (const char* word : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE", "LC_MESSAGES", "Ctrl-D"}) {
      EXPECT_NE(posix.find(word), std::string::npos) << nameOf(language) << ": " << word;
      EXPECT_EQ(windows.find(word), std::string::npos) << nameOf(language) << ": " << word;
    }
    for (const char* word : {" | /?\n", "  -h, --help, /?  ", "OEM", "65001", "(UTF-16)", "Ctrl-Z", "Windows"}) {
      EXPECT_NE(windows.find(word), std::string::npos) << nameOf(language) << ": " << word;
    }
    EXPECT_EQ(posix.find("/?"), std::string::npos) << nameOf(language);
    EXPECT_EQ(posix.find("OEM"), std::string::npos) << nameOf(language);
  }
}

TEST(HelpTexts, BothLanguagesNameTheSameOptionsAndValues) {
  // As often, too: an option dropped from one language's table while its
  // synopsis still names it shows here.
  for (const HelpSystem system : kSystems) {
    const std::map<std::string, int> english = literalsOf(helpText(Language::kEnglish, "\n", system));
    const std::map<std::string, int> hungarian = literalsOf(helpText(Language::kHungarian, "\n", system));
    for (const char* literal : {"--encoding", "--encode", "--decode", "-h", "--help", "-V", "--version", "--",
                                "utf-8", "utf8", "cp852", "852", "ibm852", "1250", "200", "0", "1", "2", "3"}) {
      EXPECT_TRUE(english.contains(literal)) << nameOf(system) << ": " << literal;
    }
    EXPECT_EQ(english, hungarian) << nameOf(system);
  }
}

TEST(HelpTexts, EveryValueOfTheSynopsisIsExplained) {
  // "auto" has no digit, so the parity above misses it.
  for (const HelpSystem system : kSystems) {
    for (const Language language : kLanguages) {
      const std::string help = helpText(language, "\n", system);
      for (const char* row : {"\n    auto ", "\n    utf-8, utf8 ", "\n    cp852, 852, ibm852\n", "\n  --encode  ",
                              "\n  --decode  ", "\n  echo szia"}) {
        EXPECT_NE(help.find(row), std::string::npos) << nameOf(system) << ", " << nameOf(language) << ": " << row;
      }
    }
  }
}

TEST(HelpTexts, TheEndOfTheOptionsIsSaidAsTheCommandLineTakesIt) {
  // After "--" the filter takes every argument as a text, one that looks
  // like an option too; the row of "--" says so with the synopsis's word
  // for a text, in every variant.
  const std::string_view after_end[] = {"--encode", "--", "abc", "-x"};
  const CommandLine command = parseCommandLine(after_end, false);
  ASSERT_EQ(command.action, CommandLine::Action::kFilter);
  ASSERT_EQ(command.texts.size(), 2u);
  EXPECT_EQ(command.texts[1].text, "-x");
  for (const HelpSystem system : kSystems) {
    for (const Language language : kLanguages) {
      const std::string help = helpText(language, "\n", system);
      const std::string text_word = language == Language::kHungarian ? "SZÖVEG" : "TEXT";
      ASSERT_NE(help.find("[" + text_word + "...]"), std::string::npos) << nameOf(system) << ", " << nameOf(language);
      const auto row = help.find("\n  --  ");
      ASSERT_NE(row, std::string::npos) << nameOf(system) << ", " << nameOf(language);
      const auto row_end = help.find("\n\n", row);
      const std::string row_text = help.substr(row, row_end - row);
      EXPECT_NE(row_text.find(" " + text_word), std::string::npos)
          << nameOf(system) << ", " << nameOf(language) << ": " << row_text;
    }
  }
}

TEST(VersionText, NamesTheProgramTheCopyrightAndTheLicense) {
  for (const Language language : kLanguages) {
    const std::string version = versionText(language, "4.0", "Trivelandoram_4, 180623-1830", "\n");
    EXPECT_TRUE(version.starts_with("trivelandoram 4.0 (Trivelandoram_4, 180623-1830)\n")) << version;
    EXPECT_NE(version.find("\nCopyright (c) 2026 "), std::string::npos) << version;
    EXPECT_NE(version.find("\nMIT "), std::string::npos) << version;
    // The license is in the text itself; no file is named.
    EXPECT_EQ(version.find("LICENSE"), std::string::npos) << version;
  }
  EXPECT_TRUE(versionText(Language::kEnglish, "5.1", "X", "\n").starts_with("trivelandoram 5.1 (X)\n"));
  EXPECT_NE(versionText(Language::kEnglish, "4.0", "X", "\n").find("NO WARRANTY"), std::string::npos);
  EXPECT_NE(versionText(Language::kHungarian, "4.0", "X", "\n").find("GARANCIA"), std::string::npos);
}

TEST(HelpTexts, TheLanguagesDiffer) {
  // A Hungarian table row left in English, or the rows swapped, shows here.
  EXPECT_TRUE(helpText(Language::kEnglish, "\n").starts_with("Usage: "));
  EXPECT_TRUE(helpText(Language::kHungarian, "\n").starts_with("Használat: "));
  EXPECT_NE(helpText(Language::kHungarian, "\n").find("Kapcsolók:"), std::string::npos);
  EXPECT_NE(versionText(Language::kHungarian, "4.0", "X", "\n"), versionText(Language::kEnglish, "4.0", "X", "\n"));
}

}  // namespace
}  // namespace trivelandoram
