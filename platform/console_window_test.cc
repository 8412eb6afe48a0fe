#include "platform/console_window.h"

#include <gtest/gtest.h>

namespace trivelandoram {
namespace {

TEST(ConsoleWindow, HeldOnlyWhereTheProgramIsAloneAndTheMessageIsOnIt) {
  struct Case {
    std::uint32_t console_processes;
    bool message_on_console;
    bool held;
  };
  const Case cases[] = {
      {1, true, true},    // a window of its own: Explorer, a shortcut, `start`
      {1, false, false},  // the message went to a file or a pipe: nothing to read on screen
      {2, true, false},   // cmd or PowerShell shares the console and shows the message on
      {2, false, false},
      {3, true, false},  // a shell and a parent of its own (`cmd /c` from a script)
      {0, true, false},  // no console, or GetConsoleProcessList failed
      {0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(holdsWindowAfterFailure(c.console_processes, c.message_on_console), c.held)
        << c.console_processes << " processes, message on the console: " << c.message_on_console;
  }
}

TEST(ConsoleWindow, TheLineSpeaksTheHelpsLanguageOnOneLine) {
  EXPECT_EQ(closeWindowLine(Language::kEnglish), "Press Enter to close this window.");
  EXPECT_EQ(closeWindowLine(Language::kHungarian), "Az ablak bezárásához nyomjon Enter-t.");
}

}  // namespace
}  // namespace trivelandoram
