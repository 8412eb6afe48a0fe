#include "run/listing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "testing/code_sequences.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

// A console that notes, at each of its writes, how much the report file
// had taken by then.
class OrderedConsole : public MemorySink {
 public:
  explicit OrderedConsole(const MemoryFiles& files) : files_(files) {}
  void write(std::string_view bytes) override {
    const MemorySink* report = files_.file("r.txt");
    report_taken.push_back(report ? report->data.size() : 0);
    MemorySink::write(bytes);
  }
  std::vector<std::size_t> report_taken;

 private:
  const MemoryFiles& files_;
};

// The whole step lines in `data`, each marked as `marker`.
std::size_t stepLinesIn(const std::string& data, const std::string& marker) {
  std::size_t n = 0;
  for (auto at = data.find(marker); at != std::string::npos; at = data.find(marker, at + 1)) {
    if (data.find("\r\n", at) != std::string::npos) ++n;
  }
  return n;
}

struct Fixture {
  explicit Fixture(std::size_t report_room = std::string::npos) {
    files.prototype.room = report_room;
  }
  MemoryFiles files;
  OrderedConsole shown{files};
  TextSink console{shown, kCodePage852};
};

TEST(Listing, TheReportTakesEachStepBeforeTheConsoleShowsIt) {
  Fixture f;
  Report report(f.files, {"r.txt", "r.txt"});
  const CodeSequence codes = sequenceOf({1, 3, 4});
  {
    Listing listing(f.console, report);
    listing.beginEncoding();
    listing.step(1, codes);
    f.console.flush();
    ASSERT_EQ(f.shown.report_taken.size(), 1u);
    EXPECT_NE(f.files.file("r.txt")->data.find("   1. l\xE9p\xE9s:   a b c\r\n\r\n"), std::string::npos);
    EXPECT_EQ(f.shown.data, " K\xA2" "dol\xA0s l\x82p\x82senk\x82nt: \r\n   1. l\x82p\x82s:   a b c\r\n");
    listing.closeReport();
  }
  EXPECT_TRUE(f.files.file("r.txt")->closed);
  // Once the listing is over, the console writes on its own.
  f.console.line("end");
  f.console.flush();
  EXPECT_TRUE(f.shown.data.ends_with("end\r\n"));
}

TEST(Listing, OnceTheListingIsGoneTheConsoleNoLongerMakesTheReportWrite) {
  Fixture f;
  Report report(f.files, {"r.txt", "r.txt"});
  const CodeSequence codes = sequenceOf({1, 3, 4});
  {
    Listing listing(f.console, report);
    listing.beginEncoding();
    listing.step(1, codes);
    f.console.flush();
  }
  const MemorySink& file = *f.files.file("r.txt");
  const int writes = file.writes;
  report.writeStep(2, codes);  // held by the report
  f.console.line("end");
  f.console.flush();
  EXPECT_EQ(file.writes, writes);
  EXPECT_EQ(file.data.find("   2. l"), std::string::npos);
  EXPECT_TRUE(f.shown.data.ends_with("end\r\n"));
}

TEST(Listing, AFailedReportLeavesTheRestOfTheListingUnshown) {
  const CodeSequence codes = sequenceOf(std::vector<int>(200, 30));
  // The report fails in its own write (a step, the flush before a pause,
  // the close), or when the console makes it write first.
  enum class Where { kStep, kFlush, kClose, kConsoleFlush };
  for (const Where where : {Where::kStep, Where::kFlush, Where::kClose, Where::kConsoleFlush}) {
    Fixture f(where == Where::kStep ? 100000 : 300);
    Report report(f.files, {"r.txt", "r.txt"});
    Listing listing(f.console, report);
    listing.beginEncoding();
    const auto fail = [&] {
      switch (where) {
        case Where::kStep:
          for (int label = 1; label <= 400; ++label) listing.step(label, codes);
          break;
        case Where::kFlush:
          listing.step(1, codes);
          listing.flushReport();
          break;
        case Where::kClose:
          listing.step(1, codes);
          listing.closeReport();
          break;
        case Where::kConsoleFlush:
          listing.step(1, codes);
          listing.step(2, codes);
          listing.step(3, codes);
          listing.step(4, codes);
          listing.step(5, codes);
          f.console.flush();
          break;
      }
    };
    EXPECT_THROW(fail(), Failure) << static_cast<int>(where);
    f.console.flush();  // what a failed run still writes out
    // The console shows no step the report did not take.
    EXPECT_LE(stepLinesIn(f.shown.data, ". l\x82p\x82s:"), stepLinesIn(f.files.file("r.txt")->data, ". l\xE9p\xE9s:"))
        << static_cast<int>(where);
    EXPECT_FALSE(f.shown.data.empty() && where == Where::kStep);  // what it took, it showed
  }
}

// The whole lines of `bytes` in `page`, as UTF-8, without the empty ones and
// the headings' underlines.
std::vector<std::string> shownLines(std::string_view bytes, const CodePage& page) {
  std::vector<std::string> lines;
  for (std::size_t end = bytes.find("\r\n"); end != std::string_view::npos; end = bytes.find("\r\n")) {
    std::string line;
    appendAsUtf8(bytes.substr(0, end), page, line);
    if (!line.empty() && line != " ~~~~~~~~~~~~~~~~~~~~ ") lines.push_back(std::move(line));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

TEST(Listing, WhereverEitherBufferFallsDueTheConsoleShowsOnlyWhatTheReportTook) {
  // A short listing with every part: both headings, the steps, the flush
  // before the pause and the trailer.
  const CodeSequence codes = sequenceOf({1, 3, 4});
  const auto listAll = [&codes](Listing& listing) {
    listing.beginEncoding();
    listing.step(1, codes);
    listing.step(2, codes);
    listing.flushReport();
    listing.beginDecoding();
    listing.step(1, codes);
    listing.step(0, codes);
    listing.closeReport();
  };
  Fixture whole;
  {
    Report report(whole.files, {"r.txt", "r.txt"});
    Listing listing(whole.console, report);
    listAll(listing);
    whole.console.flush();
  }
  // Console buffers of every size fall due at each part in turn. The report
  // writes whole parts, so its room decides the outcome only through the
  // line ends it reaches: it ends at each line end and one byte before.
  const std::string& full = whole.files.file("r.txt")->data;
  std::vector<std::size_t> rooms = {0};
  for (std::size_t end = full.find("\r\n"); end != std::string::npos; end = full.find("\r\n", end + 1)) {
    rooms.insert(rooms.end(), {end + 1, end + 2});
  }
  for (std::size_t capacity = 1; capacity <= whole.shown.data.size(); ++capacity) {
    for (const std::size_t room : rooms) {
      MemoryFiles files;
      files.prototype.room = room;
      MemorySink shown;
      TextSink console(shown, kCodePage852, capacity);
      Report report(files, {"r.txt", "r.txt"});
      try {
        Listing listing(console, report);
        listAll(listing);
      } catch (const Failure&) {
        // what the run would report
      }
      console.flush();  // what a failed run still writes out
      const std::vector<std::string> on_console = shownLines(shown.data, kCodePage852);
      const std::vector<std::string> in_report = shownLines(files.file("r.txt")->data, kCodePage1250);
      // Every line the console shows whole, the report holds whole, in the
      // same order.
      ASSERT_LE(on_console.size(), in_report.size()) << "capacity " << capacity << ", room " << room;
      for (std::size_t i = 0; i < on_console.size(); ++i) {
        ASSERT_EQ(on_console[i], in_report[i]) << "capacity " << capacity << ", room " << room;
      }
    }
  }
}

}  // namespace
}  // namespace trivelandoram
