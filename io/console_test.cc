#include "io/console.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace trivelandoram
