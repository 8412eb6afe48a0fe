#include "run/run_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "io/code_page.h"
#include "io/failure.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

const std::string kMenuPrompt = " 1=csak k\xA2" "dol\xA0s,  2=csak dek\xA2" "dol\xA0s,  3=k\xA2" "dol\xA0s \x82s dek\xA2" "dol\xA0s: ";
const std::string kNamePrompt = " K\x82rem a kifile nev\x82t ";
const std::string kPausePrompt = " ... sz\x81net ... nyomjon meg egy gombot ";
const std::string kClosingPrompt = " Minden rendben, nyomjon Enter-t. ";

// Console output as it was at each read of the input: what the user saw
// whenever the program waited.
class WatchedSource : public MemorySource {
 public:
  WatchedSource(std::string data, std::size_t chunk, const MemorySink& console)
      : MemorySource(std::move(data), chunk), console_(console) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    seen.push_back(console_.data);
    return MemorySource::read(buffer, capacity);
  }
  std::vector<std::string> seen;

 private:
  const MemorySink& console_;
};

struct InMemoryRun {
  explicit InMemoryRun(const std::string& input, std::size_t chunk = 1 << 20,
                       ConsoleEncoding encoding = ConsoleEncoding::kCp852)
      : source(input, chunk, console) {
    Console terminal(source, encoding, console);
    try {
      runFlow(terminal, files);
      terminal.close();
    } catch (const Failure& f) {
      failure = f.reason();
      terminal.flushAfterFailure();
    }
  }

  std::string report(const std::string& name = "r.txt") const {
    const MemorySink* file = files.file(name);
    return file ? file->data : "<none>";
  }

  std::size_t count(const std::string& what) const {
    std::size_t n = 0;
    for (auto at = console.data.find(what); at != std::string::npos; at = console.data.find(what, at + 1)) ++n;
    return n;
  }

  MemorySink console;
  WatchedSource source;
  MemoryFiles files;
  std::optional<std::string> failure;
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(RunFlow, WholeRunOfEveryMode) {
  for (const char* mode : {"1", "2", "3"}) {
    InMemoryRun run(std::string(mode) + "\nabc\nr.txt\n\n\n");
    ASSERT_FALSE(run.failure) << *run.failure;
    EXPECT_TRUE(endsWith(run.console.data, "\r\n" + kClosingPrompt)) << mode;
    EXPECT_EQ(run.count(kPausePrompt), mode[0] == '3' ? 1u : 0u) << mode;
    EXPECT_EQ(run.files.created, std::vector<std::string>{"r.txt"});
    EXPECT_TRUE(run.files.file("r.txt")->closed);
    EXPECT_TRUE(endsWith(run.report(), "\r\n\r\neof\r\n\r\n")) << mode;
  }
}

TEST(RunFlow, LineEndsOfEveryKindGiveTheSameRun) {
  const InMemoryRun reference("3\nab1cd\n  my name \nx\ny\n");
  ASSERT_FALSE(reference.failure);
  const std::pair<const char*, std::size_t> variants[] = {
      {"3\r\nab1cd\r\n  my name \r\nx\r\ny\r\n", 1 << 20},
      {"3\rab1cd\r  my name \rx\ry\r", 1 << 20},
      {"3\r\nab1cd\r\n  my name \r\nx\r\ny\r\n", 1},  // a byte per read
      {"3\rab1cd\r  my name \rx\ry\r", 1},
      {"3 whatever\nab1cd\n  my name \nx\ny", 2},
  };
  for (const auto& [input, chunk] : variants) {
    const InMemoryRun run(input, chunk);
    ASSERT_FALSE(run.failure) << input;
    EXPECT_EQ(run.console.data, reference.console.data) << input;
    EXPECT_EQ(run.report("  my name "), reference.report("  my name ")) << input;
  }
}

TEST(RunFlow, AnEnterEndingTheTextIsNotTakenForTheName) {
  // The LF that ends the text ends its line: the next line is the name.
  const InMemoryRun run("1\nabc\nname\n\n");
  EXPECT_EQ(run.files.created, std::vector<std::string>{"name"});
  EXPECT_EQ(run.count(kNamePrompt), 1u);
}

TEST(RunFlow, MenuAsksAgainForNumbersOutOfRange) {
  const InMemoryRun run("\n\n5\n0\n-1\n 3\nabc\nr.txt\n\n\n");
  ASSERT_FALSE(run.failure);
  EXPECT_EQ(run.count(kMenuPrompt), 4u);
  EXPECT_NE(run.console.data.find(kMenuPrompt + kMenuPrompt + kMenuPrompt + kMenuPrompt + "\r\n"),
            std::string::npos);
}

TEST(RunFlow, TextKeepsTwoHundredLettersAndDropsTheRestOfItsLine) {
  const InMemoryRun run("1\n" + std::string(250, 'b') + "\nr.txt\n\n");
  ASSERT_FALSE(run.failure);
  EXPECT_NE(run.report().find(" A sz\xF6veg hossza 200 karakter "), std::string::npos);
  EXPECT_EQ(run.files.created, std::vector<std::string>{"r.txt"});
  const InMemoryRun exact("1\n" + std::string(200, 'b') + "\nr.txt\n\n");
  EXPECT_EQ(exact.files.created, std::vector<std::string>{"r.txt"});  // the LF after it is kept
}

TEST(RunFlow, NameLoopSkipsEmptyLinesAndKeepsFiftyCharacters) {
  const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  const InMemoryRun run("2\nab\n\n\n" + sixty + "\n\n");
  ASSERT_FALSE(run.failure);
  EXPECT_EQ(run.count(kNamePrompt), 3u);
  EXPECT_EQ(run.files.created, std::vector<std::string>{sixty.substr(0, 50)});
}

TEST(RunFlow, EveryPromptIsShownBeforeTheProgramWaits) {
  const InMemoryRun run("3\nabc\nr.txt\n\n\n", 1);
  ASSERT_FALSE(run.failure);
  const std::vector<std::string> prompts = {kMenuPrompt, " A sz\x94veg hossza", kNamePrompt,
                                            kPausePrompt, kClosingPrompt};
  std::size_t next = 0;
  for (const std::string& seen : run.source.seen) {
    ASSERT_FALSE(seen.empty());
    if (next < prompts.size() && seen.find(prompts[next]) != std::string::npos) ++next;
    // Whatever the run wrote before waiting is out: nothing is held back.
  }
  EXPECT_EQ(next, prompts.size());
  EXPECT_TRUE(endsWith(run.source.seen.back(), kClosingPrompt));
}

struct EndCase {
  const char* input;
  std::optional<std::string> failure;
  bool report_created;
};

TEST(RunFlow, EndOfInputAtEachPrompt) {
  const EndCase cases[] = {
      {"", kUnexpectedEnd, false},                  // menu
      {"\n \n", kUnexpectedEnd, false},             // menu, after empty lines
      {"5\n", kUnexpectedEnd, false},               // menu, asked again
      {"3\nabc", kUnexpectedEnd, false},            // text ended by the end: no name
      {"3\nabc\n\n", kUnexpectedEnd, false},        // name, after an empty line
      {"3\nabc\nr.txt", std::nullopt, true},        // a name without a line end, then no pause
      {"3\nabc\nr.txt\n", std::nullopt, true},      // pause and closing wait end
      {"2\nabc\nr.txt\nz", std::nullopt, true},
  };
  for (const EndCase& c : cases) {
    const InMemoryRun run(c.input);
    EXPECT_EQ(run.failure, c.failure) << c.input;
    EXPECT_EQ(!run.files.created.empty(), c.report_created) << c.input;
  }
}

TEST(RunFlow, InvalidMenuAnswerEndsTheRunAtOnce) {
  for (const char* input : {"3.0\nabc\nr\n", "a\n", "2a\n", "4294967299\n"}) {
    const InMemoryRun run(input);
    EXPECT_EQ(run.failure, kInvalidNumber) << input;
    EXPECT_TRUE(endsWith(run.console.data, kMenuPrompt)) << input;  // nothing after the prompt
    EXPECT_TRUE(run.files.created.empty());
  }
}

TEST(RunFlow, ReportFailuresEndTheRun) {
  struct Case {
    std::size_t room;
    bool close_fails;
  };
  for (const Case c : {Case{0, false}, Case{1000, false}, Case{1 << 20, true}}) {
    MemorySink console;
    MemorySource source("3\nabc\nr.txt\n\n\n");
    MemoryFiles files;
    files.prototype.room = c.room;
    files.prototype.close_fails = c.close_fails;
    Console terminal(source, ConsoleEncoding::kCp852, console);
    EXPECT_THROW(runFlow(terminal, files), Failure) << c.room;
    EXPECT_EQ(console.data.find(kClosingPrompt), std::string::npos);
  }
}

TEST(RunFlow, ReportIsWrittenOutBeforeThePause) {
  MemorySink console;
  MemoryFiles files;
  std::string report_at_pause;
  class PauseSource : public MemorySource {
   public:
    PauseSource(MemoryFiles& files, std::string& seen)
        : MemorySource("3\nabc\nr.txt\n", 1), files_(files), seen_(seen) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
      if (consumed() == 12) seen_ = files_.file("r.txt")->data;  // waiting at the pause
      return MemorySource::read(buffer, capacity);
    }

   private:
    MemoryFiles& files_;
    std::string& seen_;
  } source(files, report_at_pause);
  Console terminal(source, ConsoleEncoding::kCp852, console);
  runFlow(terminal, files);
  const std::string report = files.file("r.txt")->data;
  EXPECT_NE(report_at_pause.find("   3. l\xE9p\xE9s:   \xE1 f \xF6\r\n\r\n"), std::string::npos);
  EXPECT_EQ(report.substr(0, report_at_pause.size()), report_at_pause);
}

}  // namespace
}  // namespace trivelandoram
