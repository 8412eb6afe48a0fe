#include "app/program.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/help_text.h"
#include "io/failure.h"
#include "io/wide_console.h"
#include "testing/memory_streams.h"
#include "testing/typed_console.h"
#include "text/code_page.h"
#include "text/utf16.h"

namespace trivelandoram {
namespace {

// The consoles a dialogue may take place on.
enum class ConsoleKind {
  kPipe852,         // 852 bytes piped in at once
  kUtf8Terminal,    // UTF-8 typed at a terminal, a few bytes per read
  kWideConsole,     // a Windows console's wide calls, a line per read
};

constexpr const char* kEndKey = "<end>";  // Ctrl-D, or Ctrl-Z on Windows; a pipe ends there

struct Outcome {
  int status = -1;
  std::vector<std::string> errors;
  std::vector<std::size_t> fresh_lines;  // as MemoryErrors keeps them
  std::vector<std::string> created;  // in UTF-8
  std::string screen;                // in UTF-8
  std::string report;                // of the first file created
};

// One run of the program on `kind`, the user typing `lines` (UTF-8), each
// with Enter.
Outcome runOn(ConsoleKind kind, const std::vector<std::string>& lines, const std::string& refuse_reason) {
  MemoryFiles files;
  files.refuse_reason = refuse_reason;
  MemoryErrors errors;
  Outcome outcome;
  if (kind == ConsoleKind::kWideConsole) {
    std::vector<std::u16string> reads;
    for (const std::string& line : lines) reads.push_back(line == kEndKey ? u"\x1A\r\n" : utf16OfUtf8(line) + u"\r\n");
    WideConsoleSource source(std::make_unique<TypedConsole>(std::move(reads)));
    std::vector<std::u16string> pieces;
    WideConsoleSink sink(std::make_unique<ScreenRecorder>(pieces));
    Console console(source, kWindowsConsoleInput, ByteEncoding::kUtf8, sink);
    outcome.status = runProgram(console, files, errors);
    for (const std::u16string& piece : pieces) outcome.screen += utf8OfUtf16(piece);
  } else {
    const bool utf8 = kind == ConsoleKind::kUtf8Terminal;
    std::string typed;
    for (const std::string& line : lines) {
      if (line == kEndKey && !utf8) break;  // a pipe's end is its last byte
      if (line == kEndKey) {
        typed += MemorySource::kCtrlD;
      } else if (utf8) {
        typed += line + "\n";
      } else {
        appendEncoded(line + "\n", kCodePage852, typed);
      }
    }
    MemorySource source(typed, utf8 ? 3 : std::string::npos);
    source.terminal = utf8;
    MemorySink shown;
    Console console(source, source.facts(), utf8 ? ByteEncoding::kUtf8 : ByteEncoding::kCp852, shown);
    outcome.status = runProgram(console, files, errors);
    appendAsUtf8(shown.data, kCodePage852, outcome.screen);
  }
  outcome.errors = errors.lines;
  outcome.fresh_lines = errors.fresh_lines;
  for (const std::string& name : files.created) {
    std::string shown;
    if (kind == ConsoleKind::kPipe852) {
      appendAsUtf8(name, kCodePage852, shown);
    } else {
      shown = name;
    }
    outcome.created.push_back(shown);
  }
  if (!files.created.empty() && files.file(files.created[0])) outcome.report = files.file(files.created[0])->data;
  return outcome;
}

struct Dialogue {
  std::vector<std::string> typed;
  std::vector<ConsoleKind> kinds;
  int status;
  std::vector<std::string> errors;
  std::vector<std::string> created;
  const char* letters = nullptr;  // the report's line of letters (1250), or nullptr
  std::string refuse_reason = {};
  // The prompts at which the end key was pressed on an open line, in order
  // (each the last of its kind on the screen): a terminal's console ends
  // that line itself, where a Windows console shows "^Z" and Enter.
  std::vector<const char*> ended_at = {};
};

constexpr const char* kMenuPrompt = " 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ";
constexpr const char* kNamePrompt = " Kérem a kifile nevét ";
constexpr const char* kPausePrompt = " ... szünet ... nyomjon meg egy gombot ";
constexpr const char* kClosingPrompt = " Minden rendben, nyomjon Enter-t. ";

// `screen` with a line end behind the last of each of `prompts`.
std::string withLineEndsBehind(std::string screen, const std::vector<const char*>& prompts) {
  for (const std::string_view prompt : prompts) {
    const auto at = screen.rfind(prompt);
    EXPECT_NE(at, std::string::npos) << prompt;
    if (at != std::string::npos) screen.insert(at + prompt.size(), "\r\n");
  }
  return screen;
}

TEST(RunProgram, TheSameDialogueOnEveryKindOfConsole) {
  // The terminal after the others: its screen is theirs with the line ends
  // its console adds.
  const std::vector<ConsoleKind> every = {ConsoleKind::kPipe852, ConsoleKind::kWideConsole,
                                          ConsoleKind::kUtf8Terminal};
  const std::vector<ConsoleKind> typed_at = {ConsoleKind::kWideConsole, ConsoleKind::kUtf8Terminal};
  const Dialogue dialogues[] = {
      // Accented letters are letters; a character that is none ends the text.
      {{"1", "árvíztűrő", "név.txt", ""}, every, 0, {}, {"név.txt"}, " \xE1  r  v \r\n"},
      {{"1", "öü\x1A" "ab", "r", ""}, every, 0, {}, {"r"}, " \xF6  \xFC \r\n"},
      // A character 852 lacks is no letter, but a name keeps it.
      {{"1", "ab€c", "€uro😀.txt", ""}, typed_at, 0, {}, {"€uro😀.txt"}, " a  b \r\n"},
      // The end key at each prompt: where an answer is needed it ends the run.
      {{kEndKey}, every, 1, {"trivelandoram: console input: Unexpected end of input"}, {}, nullptr, {},
       {kMenuPrompt}},
      // At the text the prompt's line is ended already.
      {{"3", kEndKey, "r", kEndKey, kEndKey}, typed_at, 0, {}, {"r"}, nullptr, {}, {kPausePrompt, kClosingPrompt}},
      {{"1", "ab", kEndKey}, every, 1, {"trivelandoram: console input: Unexpected end of input"}, {}, nullptr, {},
       {kNamePrompt}},
      {{"2", "ab", "", kEndKey}, every, 1, {"trivelandoram: console input: Unexpected end of input"}, {}, nullptr,
       {}, {kNamePrompt}},
      {{"3x"}, every, 1, {"trivelandoram: console input: Invalid numeric input"}, {}},
      // A report that cannot be created is named as typed.
      {{"1", "ab", "név.txt"}, every, 1, {"trivelandoram: report file \"név.txt\": File access denied"}, {"név.txt"},
       nullptr, kAccessDenied},
      // ... and quoted so that it drives no terminal: a name from a pipe may
      // hold an escape sequence, which the message would hand to the screen.
      {{"1", "ab", "\x1b[2Jr.txt"}, every, 1, {"trivelandoram: report file \"\\x1b[2Jr.txt\": File access denied"},
       {"\x1b[2Jr.txt"}, nullptr, kAccessDenied},
  };
  for (const Dialogue& d : dialogues) {
    std::optional<Outcome> first;
    for (const ConsoleKind kind : d.kinds) {
      const std::string what = d.typed[0] + "… on console kind " + std::to_string(static_cast<int>(kind));
      const Outcome run = runOn(kind, d.typed, d.refuse_reason);
      EXPECT_EQ(run.status, d.status) << what;
      EXPECT_EQ(run.errors, d.errors) << what;
      EXPECT_EQ(run.created, d.created) << what;
      EXPECT_NE(run.screen.find(" A betűkészlet:\r\n"), std::string::npos) << what;
      if (d.status == 0) {
        EXPECT_NE(run.screen.find(std::string("\r\n") + kClosingPrompt), std::string::npos) << what;
      }
      if (d.letters) {
        EXPECT_NE(run.report.find(std::string("\r\n") + d.letters), std::string::npos) << what;
      }
      // Every console shows the same screen, and every report is the same.
      if (first) {
        const bool terminal = kind == ConsoleKind::kUtf8Terminal;
        EXPECT_EQ(run.screen, terminal ? withLineEndsBehind(first->screen, d.ended_at) : first->screen) << what;
        EXPECT_EQ(run.report, first->report) << what;
      } else {
        first = run;
      }
    }
  }
}

TEST(RunProgram, AFailureBehindAnOpenLineAsksForAFreshOne) {
  struct Case {
    std::vector<std::string> typed;
    ConsoleKind kind;
    std::vector<std::size_t> fresh_lines;
    std::string refuse_reason = {};
  };
  const std::vector<std::size_t> before_the_line = {0};
  const Case cases[] = {
      // The end key at the menu or at the name echoes nothing, but a
      // terminal's console ends the prompt's line itself; a pipe's end
      // leaves it open.
      {{kEndKey}, ConsoleKind::kUtf8Terminal, {}},
      {{"1", "ab", kEndKey}, ConsoleKind::kUtf8Terminal, {}},
      {{kEndKey}, ConsoleKind::kPipe852, before_the_line},
      // A Windows console shows its end key, "^Z" and Enter, on a line.
      {{kEndKey}, ConsoleKind::kWideConsole, {}},
      {{"1", "ab", kEndKey}, ConsoleKind::kWideConsole, {}},
      // A terminal echoes the answer and its Enter; a pipe does not.
      {{"3x"}, ConsoleKind::kUtf8Terminal, {}},
      {{"3x"}, ConsoleKind::kWideConsole, {}},
      {{"3x"}, ConsoleKind::kPipe852, before_the_line},
      // The program itself ends the name's line before it creates the file.
      {{"1", "ab", "r.txt"}, ConsoleKind::kPipe852, {}, kAccessDenied},
  };
  for (const Case& c : cases) {
    const Outcome run = runOn(c.kind, c.typed, c.refuse_reason);
    const std::string what = c.typed.back() + " on console kind " + std::to_string(static_cast<int>(c.kind));
    EXPECT_EQ(run.status, 1) << what;
    EXPECT_EQ(run.errors.size(), 1u) << what;
    EXPECT_EQ(run.fresh_lines, c.fresh_lines) << what;
  }
  EXPECT_TRUE(runOn(ConsoleKind::kUtf8Terminal, {"1", "ab", "r", ""}, "").fresh_lines.empty());
}

int runLine(MemoryProcess& process, std::vector<std::string> arguments) {
  return runCommandLine([&arguments] { return arguments; },
                        [&process](EncodingChoice choice, Audience audience) {
                          return process.streams(choice, audience);
                        });
}

TEST(RunCommandLine, TheDialogueHelpVersionAndRefusals) {
  MemoryProcess run("1\nab\nr.txt\n\n");
  EXPECT_EQ(runLine(run, {"--encoding=cp852"}), 0);
  EXPECT_EQ(run.chosen, EncodingChoice::kCp852);
  EXPECT_TRUE(run.output.closed);
  ASSERT_NE(run.files.file("r.txt"), nullptr);
  EXPECT_TRUE(run.files.file("r.txt")->closed);
  EXPECT_TRUE(run.errors.lines.empty());

  MemoryProcess help("");
  EXPECT_EQ(runLine(help, {"--help"}), 0);
  EXPECT_EQ(help.output.data, helpText(Language::kEnglish, "\n"));
  EXPECT_TRUE(help.output.closed);

  MemoryProcess version("");
  EXPECT_EQ(runLine(version, {"-V"}), 0);
  EXPECT_TRUE(version.output.data.starts_with("trivelandoram 4.0 (Trivelandoram_4, 180623-1830)\n"))
      << version.output.data;

  // Help and version are bound for a person, the dialogue and a refusal for
  // the dialogue; the platform encodes each stream as that asks. In memory
  // the output takes the console's 852 bytes.
  EXPECT_EQ(run.audience, Audience::kDialogue);
  EXPECT_EQ(help.audience, Audience::kPerson);
  EXPECT_EQ(version.audience, Audience::kPerson);
  MemoryProcess hungarian("");
  hungarian.language = Language::kHungarian;
  EXPECT_EQ(runLine(hungarian, {"--help"}), 0);
  std::string expected;
  appendEncoded(helpText(Language::kHungarian, "\n"), kCodePage852, expected);
  EXPECT_EQ(hungarian.output.data, expected);
  EXPECT_NE(hungarian.output.data.find("Haszn\xA0lat:"), std::string::npos);

  MemoryProcess refused("1\nab\nr.txt\n\n");
  EXPECT_EQ(runLine(refused, {"--bogus"}), 2);
  EXPECT_EQ(refused.errors.lines,
            std::vector<std::string>{"trivelandoram: unknown option \"--bogus\"; see trivelandoram --help"});
  EXPECT_TRUE(refused.output.data.empty());
  EXPECT_TRUE(refused.files.created.empty());
  EXPECT_EQ(refused.audience, Audience::kDialogue);
  MemoryProcess refused_help("");
  EXPECT_EQ(runLine(refused_help, {"--help", "-x"}), 2);
  EXPECT_EQ(refused_help.audience, Audience::kDialogue);
}

TEST(RunCommandLine, FailuresEndWithOneLineAndStatusOne) {
  MemoryProcess full("");
  full.output.room = 10;
  full.output.subject = kConsoleOutput;
  EXPECT_EQ(runLine(full, {"--help"}), 1);
  EXPECT_EQ(full.errors.lines, std::vector<std::string>{"trivelandoram: console output: Disk full"});

  MemoryProcess closing("1\nab\nr.txt\n\n");
  closing.files.prototype.close_fails = true;
  EXPECT_EQ(runLine(closing, {}), 1);
  EXPECT_EQ(closing.errors.lines, std::vector<std::string>{"trivelandoram: report file \"r.txt\": Disk full"});
  // What the run showed before the listing is out; the listing, which the
  // report never kept, is not, nor the closing prompt.
  EXPECT_NE(closing.output.data.find("nev\x82t \r\n"), std::string::npos);
  EXPECT_EQ(closing.output.data.find(". l\x82p\x82s:"), std::string::npos);
  EXPECT_EQ(closing.output.data.find("Minden rendben"), std::string::npos);
}

TEST(RunCommandLine, TheFilterWritesALinePerTextAndEndsAtARefusal) {
  // Bound for a person, as --help: the platform gives it the locale's
  // character set (in memory, 852) and the system's line end.
  MemoryProcess piped("abc\nab\n");
  EXPECT_EQ(runLine(piped, {"--encode"}), 0);
  EXPECT_EQ(piped.audience, Audience::kPerson);
  EXPECT_EQ(piped.output.data, "\xA0" "f\x94\n\xA0" "f\n");
  EXPECT_TRUE(piped.output.closed);
  EXPECT_TRUE(piped.errors.lines.empty());
  EXPECT_TRUE(piped.files.created.empty());

  MemoryProcess given("");
  EXPECT_EQ(runLine(given, {"--decode", "--encoding=utf-8", "\xC3\xA1" "f\xC3\xB6"}), 0);
  EXPECT_EQ(given.chosen, EncodingChoice::kUtf8);
  EXPECT_EQ(given.output.data, "abc\n");

  MemoryProcess refused("abc\nab\xff\nabc\n");
  EXPECT_EQ(runLine(refused, {"--encode"}), 1);
  EXPECT_EQ(refused.output.data, "\xA0" "f\x94\n");  // the line before it, and nothing after
  EXPECT_EQ(refused.errors.lines,
            std::vector<std::string>{"trivelandoram: input line 2: \"\\u{00A0}\" is no letter of the alphabet"});

  MemoryProcess full("abc\n");
  full.output.room = 2;
  full.output.subject = kConsoleOutput;
  EXPECT_EQ(runLine(full, {"--encode"}), 1);
  EXPECT_EQ(full.errors.lines, std::vector<std::string>{"trivelandoram: console output: Disk full"});
}

// The words of `text` between blanks.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  while (true) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return words;
    text.remove_prefix(start);
    const auto end = text.find(' ');
    words.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end);
  }
}

TEST(RunCommandLine, TheHelpsExamplesPrintWhatTheySayInTheirShell) {
  // Each example row, "  COMMAND   prints RESULT", run as its system's shell
  // runs it. A POSIX shell's echo writes its words joined by one blank; cmd's
  // echo writes all up to the pipe, a blank before it too, and a blank is a
  // letter (the space), so "echo szia |" would give the filter "szia ".
  struct System {
    HelpSystem system;
    bool echo_keeps_trailing_blanks;
  };
  for (const System& shell : {System{HelpSystem::kPosix, false}, System{HelpSystem::kWindows, true}}) {
    for (const Language language : {Language::kEnglish, Language::kHungarian}) {
      const std::string help = helpText(language, "\n", shell.system);
      const std::string_view says = language == Language::kHungarian ? " kiírja: " : " prints ";
      int examples = 0;
      std::string_view rest = help;
      while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const auto result_at = line.find(says);
        if (!line.starts_with("  ") || result_at == std::string_view::npos) continue;
        ++examples;
        const std::string command(line.substr(2, line.find("  ", 2) - 2));
        const std::string expected = std::string(line.substr(result_at + says.size())) + "\n";
        std::string input;
        std::string program = command;
        if (command.starts_with("echo ")) {
          const auto pipe = command.find('|');
          ASSERT_NE(pipe, std::string::npos) << command;
          const std::string echoed = command.substr(5, pipe - 5);
          if (shell.echo_keeps_trailing_blanks) {
            input = echoed;
          } else {
            for (const std::string& word : wordsOf(echoed)) input += (input.empty() ? "" : " ") + word;
          }
          input += "\n";
          program = command.substr(pipe + 1);
        }
        std::vector<std::string> arguments = wordsOf(program);
        ASSERT_FALSE(arguments.empty()) << command;
        ASSERT_EQ(arguments.front(), "trivelandoram") << command;
        arguments.erase(arguments.begin());
        MemoryProcess run(input);
        EXPECT_EQ(runLine(run, arguments), 0) << command;
        EXPECT_EQ(run.output.data, expected) << command;
      }
      EXPECT_EQ(examples, 2) << help;
    }
  }
}

TEST(RunCommandLine, NoMemoryForTheArgumentsEndsWithOneLine) {
  bool opened = false;
  testing::internal::CaptureStderr();
  const int status = runCommandLine([]() -> std::vector<std::string> { throw std::bad_alloc(); },
                                    [&opened](EncodingChoice, Audience) {
                                      opened = true;
                                      return ProcessStreams();
                                    });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "trivelandoram: std::bad_alloc\n");
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace trivelandoram
