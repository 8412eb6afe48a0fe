#include "io/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/failure.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

// Notes what the console output held whenever the input was read.
class WatchedSource : public MemorySource {
 public:
  WatchedSource(std::string data, const MemorySink& output) : MemorySource(std::move(data), 1), output_(output) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    seen.push_back(output_.data);
    return MemorySource::read(buffer, capacity);
  }
  std::vector<std::string> seen;

 private:
  const MemorySink& output_;
};

TEST(Console, WhatWasWrittenIsOutBeforeEveryWait) {
  MemorySink output;
  WatchedSource source("ab\ncd\n", output);
  Console console(source, ConsoleEncoding::kCp852, output);
  console.output().text("first ");
  EXPECT_EQ(console.input().readLine(50).text.bytes, "ab");
  console.output().text("second ");
  EXPECT_EQ(console.input().readLine(50).text.bytes, "cd");
  ASSERT_EQ(source.seen.size(), 6u);  // a byte per read
  EXPECT_EQ(source.seen[0], "first ");
  EXPECT_EQ(source.seen[2], "first ");
  EXPECT_EQ(source.seen[3], "first second ");
  EXPECT_EQ(output.writes, 2);  // one write per prompt, not one per read
}

TEST(Console, CloseWritesOutAndClosesTheOutput) {
  MemorySink output;
  MemorySource source("");
  Console console(source, ConsoleEncoding::kCp852, output);
  console.output().text("é");
  console.close();
  EXPECT_EQ(output.data, "\x82");
  EXPECT_TRUE(output.closed);
}

TEST(Console, AfterAFailureWhatWasWrittenStillGoesOutOnce) {
  MemorySink output;
  MemorySource source("");
  Console console(source, ConsoleEncoding::kCp852, output);
  console.output().text("prompt");
  console.flushAfterFailure();
  EXPECT_EQ(output.data, "prompt");

  MemorySink full;
  full.room = 2;
  Console failing(source, ConsoleEncoding::kCp852, full);
  failing.output().text("abcd");
  EXPECT_THROW(failing.output().flush(), Failure);
  failing.output().text("more");
  failing.flushAfterFailure();  // a failed output is not tried again, and does not throw
  EXPECT_EQ(full.data, "ab");
  EXPECT_EQ(full.writes, 1);
}

}  // namespace
}  // namespace trivelandoram
