#include "io/console.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "io/failure.h"
#include "testing/memory_streams.h"
#include "testing/watched_source.h"

namespace trivelandoram {
namespace {

TEST(Console, WhatWasWrittenIsOutBeforeEveryWait) {
  MemorySink output;
  WatchedSource source("ab\ncd\n", 1, output);
  Console console(source, source.facts(), ByteEncoding::kCp852, output);
  console.output().text("first ");
  EXPECT_EQ(console.input().readLine(50).name.bytes, "ab");
  console.output().text("second ");
  EXPECT_EQ(console.input().readLine(50).name.bytes, "cd");
  ASSERT_EQ(source.seen.size(), 6u);  // a byte per read
  EXPECT_EQ(source.seen[0], "first ");
  EXPECT_EQ(source.seen[2], "first ");
  EXPECT_EQ(source.seen[3], "first second ");
  EXPECT_EQ(output.writes, 2);  // one write per prompt, not one per read
}

// A console with no input, over an output of `room` bytes.
struct OutputOnly {
  explicit OutputOnly(std::size_t room = std::string::npos) { output.room = room; }
  MemorySink output;
  MemorySource source{""};
  Console console{source, source.facts(), ByteEncoding::kCp852, output};
};

TEST(Console, CloseWritesOutAndClosesTheOutput) {
  OutputOnly f;
  f.console.output().text("é");
  f.console.close();
  EXPECT_EQ(f.output.data, "\x82");
  EXPECT_TRUE(f.output.closed);
}

TEST(Console, AfterAFailureWhatWasWrittenStillGoesOutOnce) {
  OutputOnly f;
  f.console.output().text("prompt");
  f.console.flushAfterFailure();
  EXPECT_EQ(f.output.data, "prompt");

  OutputOnly full(2);
  full.console.output().text("abcd");
  EXPECT_THROW(full.console.output().flush(), Failure);
  full.console.output().text("more");
  full.console.flushAfterFailure();  // a failed output is not tried again, and does not throw
  EXPECT_EQ(full.output.data, "ab");
  EXPECT_EQ(full.output.writes, 1);
}

TEST(Console, KnowsWhetherTheScreenEndsWithALineEnd) {
  struct Case {
    const char* shown;  // written, then a read
    const char* typed;
    InputFacts facts;
    bool at_line_start;
  };
  const Case cases[] = {
      {"", "", kPipeOrFileInput, true},                 // nothing yet
      {"prompt ", "", kTerminalInput, false},           // an end key echoes nothing
      {"prompt ", "", kWindowsConsoleInput, true},      // ... but "^Z" and Enter on a Windows console
      {"prompt ", "ab", kTerminalInput, false},         // a terminal echoes what was typed
      {"prompt ", "3x\n", kTerminalInput, true},        // ... and its Enter
      {"prompt ", "3x\r", kTerminalInput, true},
      {"prompt ", "3x\r\n", kWindowsConsoleInput, true},
      {"prompt ", "3x\n", kPipeOrFileInput, false},     // a pipe echoes nothing
      {"line\r\n", "", kPipeOrFileInput, true},
      {"line\r\n", "ab", kTerminalInput, false},
  };
  for (const Case& c : cases) {
    MemorySink output;
    MemorySource source(c.typed);
    source.terminal = !c.facts.end_is_final;
    Console console(source, c.facts, ByteEncoding::kCp852, output);
    console.output().text(c.shown);
    console.input().readByte();  // flushes, then reads
    EXPECT_EQ(console.atLineStart(), c.at_line_start)
        << c.shown << "|" << c.typed << "|" << c.facts.echoes << c.facts.end_shows_line_end;
  }
  // Only what went out counts: buffered output has not reached the screen.
  OutputOnly f;
  f.console.output().text("prompt ");
  EXPECT_TRUE(f.console.atLineStart());
  f.console.output().flush();
  EXPECT_FALSE(f.console.atLineStart());
}

TEST(Console, NamesTheLineTheNextByteStandsOn) {
  // Each line end the program wrote, still buffered or written out, and each
  // one the screen showed of what was typed, whatever the line holds: a
  // heading with an underline puts its first step two lines further.
  struct Case {
    InputFacts facts;
    std::vector<std::size_t> lines;  // after each stage below
  };
  const Case cases[] = {
      {kTerminalInput, {2, 3, 3, 4, 5, 4}},  // the typed line's Enter; the end key's line end, written
      {kWindowsConsoleInput, {2, 3, 3, 4, 5, 4}},  // ... shown by the console itself
      {kTerminalInputOutputElsewhere, {2, 2, 2, 2, 3, 2}},
      {kPipeOrFileInput, {2, 2, 2, 2, 3, 2}},
  };
  for (const Case& c : cases) {
    MemorySink output;
    MemorySource source(c.facts.end_is_final ? "ab\n" : "ab\n\x04");
    source.terminal = !c.facts.end_is_final;
    Console console(source, c.facts, ByteEncoding::kCp852, output);
    std::vector<std::size_t> lines;
    EXPECT_EQ(console.line(), 0u);
    console.output().line(" Heading: ");
    console.output().line(" ~~~~~~~ ");
    lines.push_back(console.line());  // buffered, not yet out
    EXPECT_EQ(console.input().readLine(50).name.bytes, "ab");
    lines.push_back(console.line());
    console.output().text(" prompt ");
    lines.push_back(console.line());
    console.input().readByte();  // the end key on the prompt's open line, or the end of the pipe
    lines.push_back(console.line());
    console.output().flush();
    console.output().line("step");
    lines.push_back(console.line());
    console.output().discard();
    lines.push_back(console.line());
    EXPECT_EQ(lines, c.lines) << c.facts.echoes << c.facts.end_shows_line_end;
  }
}

TEST(Console, AnEndKeyOnAnOpenLineEndsItAsEnterWould) {
  // What the console writes when the user ends the input at a prompt (the
  // screen's bytes, in 852), and whether the screen then ends with a line end.
  struct Case {
    const char* shown;  // written before the first read
    const char* typed;  // "\x04" an end key
    InputFacts facts;
    const char* written;
  };
  const Case cases[] = {
      // A terminal shows nothing for Ctrl-D: the console ends the line.
      {"prompt ", "\x04", kTerminalInput, "prompt \r\n"},
      // After letters typed on the prompt's line, the same.
      {"prompt ", "ab\x04", kTerminalInput, "prompt \r\n"},
      // Where the line is ended already, nothing more.
      {"line\r\n", "\x04", kTerminalInput, "line\r\n"},
      {"prompt ", "ab\n\x04", kTerminalInput, "prompt "},
      // A Windows console shows "^Z" and Enter itself.
      {"prompt ", "\x04", kWindowsConsoleInput, "prompt "},
      // Pipes and files, and a terminal whose echo is off the output's
      // screen, keep their bytes.
      {"prompt ", "", kPipeOrFileInput, "prompt "},
      {"prompt ", "\x04", kTerminalInputOutputElsewhere, "prompt "},
  };
  for (const Case& c : cases) {
    MemorySink output;
    MemorySource source(c.typed);
    source.terminal = !c.facts.end_is_final;
    Console console(source, c.facts, ByteEncoding::kCp852, output);
    console.output().text(c.shown);
    while (console.input().readByte() != ConsoleInput::kEnd) {
    }
    console.close();
    EXPECT_EQ(output.data, c.written) << c.shown << "|" << c.typed << "|" << c.facts.echoes;
    // Where the echo shows among the output, an end key leaves the screen on
    // a fresh line, whoever ended the line.
    EXPECT_EQ(console.atLineStart(), c.facts.echoes) << c.shown << "|" << c.typed;
  }

  // The line end comes behind what was shown and before what follows, in
  // the same write as what follows (a write before each wait, one at the
  // close); each end key on an open line ends it, after echoed letters too.
  MemorySink output;
  MemorySource source("\x04\x04x\x04");
  source.terminal = true;
  Console console(source, kTerminalInput, ByteEncoding::kCp852, output);
  console.output().text("menu: ");
  EXPECT_EQ(console.input().readByte(), ConsoleInput::kEnd);
  console.output().text("pause ");
  EXPECT_EQ(console.input().readByte(), ConsoleInput::kEnd);
  EXPECT_EQ(console.input().readByte(), 'x');
  EXPECT_EQ(console.input().readByte(), ConsoleInput::kEnd);
  console.close();
  EXPECT_EQ(output.data, "menu: \r\npause \r\n\r\n");
  EXPECT_EQ(output.writes, 4);
}

}  // namespace
}  // namespace trivelandoram
