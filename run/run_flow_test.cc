#include "run/run_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cipher/cascade.h"
#include "io/failure.h"
#include "run/page_notice.h"
#include "testing/memory_streams.h"
#include "testing/watched_source.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

// Fixed texts as the console shows them, in 852.
std::string cp852(std::string_view utf8) {
  std::string out;
  appendEncoded(utf8, kCodePage852, out);
  return out;
}

const std::string kMenuPrompt = cp852(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
const std::string kNamePrompt = cp852(" Kérem a kifile nevét ");
const std::string kPausePrompt = cp852(" ... szünet ... nyomjon meg egy gombot ");
const std::string kClosingPrompt = cp852(" Minden rendben, nyomjon Enter-t. ");
const std::string kTextEntryEnd = cp852("  (hibás betű utáni karakterek mind törlődnek!)\r\n\r\n");

// How an in-memory run's console and files behave.
struct Setup {
  std::size_t chunk = 1 << 20;  // bytes per read at most
  bool terminal = false;        // 0x04 is Ctrl-D, ending one read
  std::size_t console_room = std::string::npos;
  std::size_t report_room = std::string::npos;
  bool report_close_fails = false;
};

// A console in memory that notes, at each of its writes, how much the
// report file "r.txt" had taken by then. No copying allowed; `files` must
// outlive it.
class ReportWatchingSink : public MemorySink {
 public:
  explicit ReportWatchingSink(const MemoryFiles& files) : files_(files) {}
  ReportWatchingSink(const ReportWatchingSink&) = delete;
  ReportWatchingSink& operator=(const ReportWatchingSink&) = delete;

  void write(std::string_view bytes) override {
    const MemorySink* report = files_.file("r.txt");
    report_taken.push_back(report ? report->data.size() : 0);
    MemorySink::write(bytes);
  }

  std::vector<std::size_t> report_taken;  // at each write, taken or not

 private:
  const MemoryFiles& files_;
};

// The dialogue's notices as one line each, in the order told.
class NoticeLog : public DialogueObserver {
 public:
  void awaiting(Answer answer) noexcept override {
    static const char* const kNames[] = {"menu", "text", "name", "pause", "closing"};
    lines.push_back(std::string("awaiting ") + kNames[static_cast<int>(answer)]);
  }
  void modeChosen(Mode mode) noexcept override { lines.push_back("mode " + std::to_string(static_cast<int>(mode))); }
  void textRead(const TextAsRead& text) noexcept override {
    static const char* const kEnds[] = {"input ended", "line end", "not a letter", "full"};
    std::string line = "text";
    for (int i = 0; i < text.codes.length; ++i) {
      line += ' ';
      line += std::to_string(text.codes.codes[static_cast<std::size_t>(i)]);
    }
    lines.push_back(line + ", " + kEnds[static_cast<int>(text.end)]);
  }
  void passBegins(Pass pass) noexcept override { lines.push_back(std::string("begins ") + passName(pass)); }
  void passEnds(Pass pass, const PassLines&) noexcept override {
    lines.push_back(std::string("ends ") + passName(pass));
  }
  void dialogueEnded(DialogueEnd end) noexcept override {
    lines.push_back(end == DialogueEnd::kCompleted ? "completed" : "failed");
  }

  std::vector<std::string> lines;

 private:
  static const char* passName(Pass pass) { return pass == Pass::kEncoding ? "encoding" : "decoding"; }
};

// A whole run in memory, as the program performs it.
struct InMemoryRun {
  explicit InMemoryRun(const std::string& input, const Setup& setup = {}) : source(input, setup.chunk, console) {
    source.terminal = setup.terminal;
    console.room = setup.console_room;
    console.subject = kConsoleOutput;
    files.prototype.room = setup.report_room;
    files.prototype.close_fails = setup.report_close_fails;
    Console screen(source, source.facts(), ByteEncoding::kCp852, console);
    // Whatever the run wrote before it waits must be out already: a flush
    // at a wait then writes nothing.
    source.before_read = [this, &screen] {
      const int writes = console.writes;
      screen.output().flush();
      if (console.writes != writes) ++held_back;
    };
    // As the program's runner holds a run: the console closed after it, or,
    // after a failure, what the run wrote before it still written out.
    try {
      runFlow(screen, files, notices);
      screen.close();
    } catch (const Failure& thrown) {
      screen.flushAfterFailure();
      failure = thrown.reason();
      message = thrown.what();
    }
    source.before_read = nullptr;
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

  NoticeLog notices;
  MemoryFiles files;
  ReportWatchingSink console{files};
  WatchedSource source;
  int held_back = 0;                   // waits with console output still unwritten
  std::optional<std::string> failure;  // its reason
  std::string message;                 // what it says in full, without the program's name
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The report's codes line for `letters` (UTF-8, blanks for the space), with
// the length line that follows it.
std::string codesLine(std::string_view letters) {
  static const std::u32string kAlphabet = U" aábcdeéfghijklmnoöpqrstuüvwxyz";
  std::string line;
  int length = 0;
  for (std::size_t i = 0; i < letters.size(); ++length) {
    const Utf8Char c = decodeUtf8(letters.substr(i));
    const auto code = kAlphabet.find(c.character);
    if (code < 10) line += ' ';
    line += std::to_string(code);
    line += ',';
    i += static_cast<std::size_t>(c.length);
  }
  return "\r\n" + line + "\r\n\r\n A sz\xF6veg hossza " + std::to_string(length) + " karakter \r\n";
}

TEST(RunFlow, WholeRunOfEveryMode) {
  for (const char* mode : {"1", "2", "3"}) {
    InMemoryRun run(std::string(mode) + "\nabc\nr.txt\n\n\n");
    ASSERT_FALSE(run.failure) << *run.failure;
    EXPECT_TRUE(endsWith(run.console.data, "\r\n" + kClosingPrompt)) << mode;
    EXPECT_EQ(run.count(kPausePrompt), mode[0] == '3' ? 1u : 0u) << mode;
    EXPECT_EQ(run.files.created, std::vector<std::string>{"r.txt"});
    EXPECT_TRUE(run.files.file("r.txt")->closed);
    EXPECT_TRUE(run.console.closed);
    EXPECT_TRUE(endsWith(run.report(), "\r\n\r\neof\r\n\r\n")) << mode;
  }
}

// What the dialogue tells its observer, in order, for each mode and each way
// a run ends: the answer of every read before it, the mode, the text as
// read, each pass's bounds, and the end.
TEST(RunFlow, NoticesOfEveryModeAndEveryEnd) {
  using Lines = std::vector<std::string>;
  const Lines asked = {"awaiting menu", "mode 3", "awaiting text", "text 1 3 4, line end", "awaiting name"};
  const auto join = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto with_mode = [&](int mode) {
    Lines lines = asked;
    lines[1] = "mode " + std::to_string(mode);
    return lines;
  };
  std::string full_text = "text";
  for (int i = 0; i < kMaxLetters; ++i) full_text += " 30";
  struct Case {
    std::string input;
    trivelandoram::Setup setup;
    Lines notices;
  };
  const Case cases[] = {
      {"1\nabc\nr.txt\n\n", {},
       join(with_mode(1), {"begins encoding", "ends encoding", "awaiting closing", "completed"})},
      {"2\nabc\nr.txt\n\n", {},
       join(with_mode(2), {"begins decoding", "ends decoding", "awaiting closing", "completed"})},
      {"3\nabc\nr.txt\n\n\n", {},
       join(asked, {"begins encoding", "ends encoding", "awaiting pause", "begins decoding", "ends decoding",
                    "awaiting closing", "completed"})},
      // A number out of range asks again; an empty name too.
      {"7\n3\nabc\n\nr.txt\n\n\n", {},
       join(Lines{"awaiting menu", "awaiting menu", "mode 3", "awaiting text", "text 1 3 4, line end",
                  "awaiting name", "awaiting name"},
            {"begins encoding", "ends encoding", "awaiting pause", "begins decoding", "ends decoding",
             "awaiting closing", "completed"})},
      // How the text ends: no letter, the limit, a terminal's end, an empty line.
      {"1\naBc\nr.txt\n\n", {},
       {"awaiting menu", "mode 1", "awaiting text", "text 1, not a letter", "awaiting name", "begins encoding",
        "ends encoding", "awaiting closing", "completed"}},
      {"1\n" + std::string(kMaxLetters + 5, 'z') + "\nr.txt\n\n", {},
       {"awaiting menu", "mode 1", "awaiting text", full_text + ", full", "awaiting name", "begins encoding",
        "ends encoding", "awaiting closing", "completed"}},
      {"2\nab\x04r.txt\n\n", {.terminal = true},
       {"awaiting menu", "mode 2", "awaiting text", "text 1 3, input ended", "awaiting name", "begins decoding",
        "ends decoding", "awaiting closing", "completed"}},
      {"1\n\nr.txt\n\n", {},
       {"awaiting menu", "mode 1", "awaiting text", "text, line end", "awaiting name", "begins encoding",
        "ends encoding", "awaiting closing", "completed"}},
      // The input ends where an answer is needed; an invalid menu answer.
      {"", {}, {"awaiting menu", "failed"}},
      {"x\n", {}, {"awaiting menu", "failed"}},
      {"3\nabc\n", {}, join(asked, {"failed"})},
      // The report fails at its header, at the pause (what the encoding wrote); the console fails.
      {"3\nabc\nr.txt\n\n\n", {.report_room = 0}, join(asked, {"failed"})},
      {"3\nabc\nr.txt\n\n\n", {.report_room = 1100}, join(asked, {"begins encoding", "ends encoding", "failed"})},
      {"3\nabc\nr.txt\n\n\n", {.console_room = 10}, {"awaiting menu", "failed"}},
      // The report full in the middle of a pass: it never ends.
      {"1\n" + std::string(kMaxLetters, 'z') + "\nr.txt\n\n", {.report_room = 20000},
       {"awaiting menu", "mode 1", "awaiting text", full_text + ", line end", "awaiting name", "begins encoding",
        "failed"}},
      // The closing Enter taken, the end of input is no failure.
      {"3\nabc\nr.txt\n", {},
       join(asked, {"begins encoding", "ends encoding", "awaiting pause", "begins decoding", "ends decoding",
                    "awaiting closing", "completed"})},
  };
  for (const Case& c : cases) {
    const InMemoryRun run(c.input, c.setup);
    EXPECT_EQ(run.notices.lines, c.notices) << c.input.substr(0, 40);
  }
}

// A terminal in memory as its screen shows a dialogue: what is typed comes a
// line per read (a terminal in line mode), and, where it echoes, shows on
// the screen as it is read, among what the program writes, in the order
// both reached the screen. 0x04 is an end key: a read of nothing, which
// shows nothing. No copying allowed; `screen` must outlive it.
class TypedLines : public ByteSource {
 public:
  TypedLines(std::string typed, bool echoes, std::string& screen)
      : typed_(std::move(typed)), echoes_(echoes), screen_(screen) {}
  TypedLines(const TypedLines&) = delete;
  TypedLines& operator=(const TypedLines&) = delete;

  std::size_t read(char* buffer, std::size_t capacity) override {
    if (at_ < typed_.size() && typed_[at_] == MemorySource::kCtrlD) {
      ++at_;
      return 0;
    }
    std::size_t end = std::min(typed_.find_first_of(std::string("\n") + MemorySource::kCtrlD, at_), typed_.size());
    if (end < typed_.size() && typed_[end] == '\n') ++end;
    const std::size_t n = std::min(end - at_, capacity);
    typed_.copy(buffer, n, at_);
    if (echoes_) screen_.append(typed_, at_, n);
    at_ += n;
    return n;
  }
  std::size_t consumed() const { return at_; }

 private:
  std::string typed_;
  bool echoes_;
  std::string& screen_;
  std::size_t at_ = 0;
};

// The program's side of the same screen. No copying allowed; `screen` must
// outlive it.
class ScreenSink : public ByteSink {
 public:
  explicit ScreenSink(std::string& screen) : screen_(screen) {}
  ScreenSink(const ScreenSink&) = delete;
  ScreenSink& operator=(const ScreenSink&) = delete;
  void write(std::string_view bytes) override { screen_.append(bytes); }
  void close() override {}

 private:
  std::string& screen_;
};

// At each notice: what it told, and the screen's bytes as the program had
// written them by then (what the console still holds too), and how much of
// the input had been read.
struct SeenNotice {
  std::string notice;  // "awaiting menu", "begins encoding", ...
  std::string screen;
  std::size_t consumed = 0;
  PassLines lines;  // for a pass's end
  std::string json;  // as the page would take it
};

// No copying allowed; what it is bound to must outlive it.
class ScreenAtNotices : public DialogueObserver {
 public:
  ScreenAtNotices(const std::string& screen, const TypedLines& typed) : screen_(screen), typed_(typed) {}
  ScreenAtNotices(const ScreenAtNotices&) = delete;
  ScreenAtNotices& operator=(const ScreenAtNotices&) = delete;

  void awaiting(Answer answer) noexcept override {
    note("awaiting " + std::string(noticeName(answer)), awaitingJson(answer));
  }
  void modeChosen(Mode mode) noexcept override { note("mode", modeJson(mode)); }
  void textRead(const TextAsRead& text) noexcept override { note("text", textJson(text)); }
  void passBegins(Pass pass) noexcept override {
    note("begins " + std::string(noticeName(pass)), passBeginsJson(pass));
  }
  void passEnds(Pass pass, const PassLines& lines) noexcept override {
    note("ends " + std::string(noticeName(pass)), passEndsJson(pass, lines), lines);
  }
  void dialogueEnded(DialogueEnd end) noexcept override { note("ended", endedJson(end)); }

  Console* console = nullptr;
  std::vector<SeenNotice> seen;

 private:
  void note(std::string notice, std::string json, const PassLines& lines = {}) {
    seen.push_back({std::move(notice), screen_ + std::string(console->output().pending()), typed_.consumed(), lines,
                    std::move(json)});
  }

  const std::string& screen_;
  const TypedLines& typed_;
};

// A whole run on a screen in memory, typed a line per read.
struct ScreenRun {
  ScreenRun(const std::string& input, const InputFacts& facts)
      : typed(input, facts.echoes, screen), notices(screen, typed) {
    Console console(typed, facts, ByteEncoding::kCp852, display);
    notices.console = &console;
    try {
      runFlow(console, files, notices);
      console.close();
    } catch (const Failure& thrown) {
      failure = thrown.what();
    }
    notices.console = nullptr;
  }

  std::string screen;
  TypedLines typed;
  ScreenSink display{screen};
  MemoryFiles files;
  ScreenAtNotices notices;
  std::optional<std::string> failure;
};

std::vector<std::string> linesOf(const std::string& screen) {
  std::vector<std::string> lines(1);
  for (const char c : screen) {
    if (c == '\n') {
      if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::size_t lineEndsIn(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The start of the console's step line under `label`.
std::string stepLineStart(int label) {
  std::string number = std::to_string(label);
  return " " + std::string(3 - number.size(), ' ') + number + cp852(". lépés:  ");
}

// Each notice against the screen as it stood when it came, and the lines a
// pass's end names against the screen's lines, found by what they show: the
// heading by its text, each step by its label, wherever the listing puts
// them. `text_line` is the text's line as typed, `letters` its letters.
testing::AssertionResult noticesKeptToTheScreen(const ScreenRun& run, const std::string& typed,
                                                const std::string& text_line, int letters) {
  const std::map<std::string, std::string> prompts = {{"awaiting menu", kMenuPrompt},
                                                      {"awaiting text", kTextEntryEnd},
                                                      {"awaiting name", kNamePrompt},
                                                      {"awaiting pause", kPausePrompt},
                                                      {"awaiting closing", kClosingPrompt}};
  const std::map<std::string, std::string> headings = {{"encoding", cp852(" Kódolás lépésenként: ")},
                                                       {"decoding", cp852(" Dekódolás lépésenként: ")}};
  const std::vector<std::string> lines = linesOf(run.screen);
  std::size_t passes = 0;
  for (const SeenNotice& seen : run.notices.seen) {
    const auto fail = [&seen]() { return testing::AssertionFailure() << seen.json << ": "; };
    if (const auto prompt = prompts.find(seen.notice); prompt != prompts.end()) {
      if (!endsWith(seen.screen, prompt->second)) return fail() << "its prompt is not the last thing written";
    } else if (seen.notice == "text") {
      if (!endsWith(typed.substr(0, seen.consumed), text_line)) return fail() << "told before its line was read";
    } else if (seen.notice.starts_with("begins ")) {
      const std::string& heading = headings.at(seen.notice.substr(7));
      if (seen.screen.find(heading) != std::string::npos) return fail() << "told after its heading was written";
      if (run.screen.find(heading, seen.screen.size()) == std::string::npos) return fail() << "no heading follows";
    } else if (seen.notice.starts_with("ends ")) {
      ++passes;
      const bool encoding = seen.notice == "ends encoding";
      const PassLines& at = seen.lines;
      if (at.heading >= lines.size() || lines[at.heading] != headings.at(seen.notice.substr(5))) {
        return fail() << "line " << at.heading << " is no heading";
      }
      if (at.steps.size() != static_cast<std::size_t>(letters)) return fail() << at.steps.size() << " step lines";
      for (std::size_t i = 0; i < at.steps.size(); ++i) {
        const int label = encoding ? static_cast<int>(i) + 1 : letters - 1 - static_cast<int>(i);
        if (at.steps[i] >= lines.size() || !lines[at.steps[i]].starts_with(stepLineStart(label))) {
          return fail() << "line " << at.steps[i] << " is not the step line of " << label;
        }
      }
      // Told once the last of its lines was written whole, and no more.
      const std::size_t last = at.steps.empty() ? at.heading : at.steps.back();
      if (!endsWith(seen.screen, "\r\n") || lineEndsIn(seen.screen) != last + 1) {
        return fail() << "told with " << lineEndsIn(seen.screen) << " line ends written";
      }
    }
  }
  if (passes == 0) return testing::AssertionFailure() << "no pass ended";
  return testing::AssertionSuccess();
}

TEST(RunFlow, EachNoticeComesWhereTheScreenStands) {
  struct Case {
    std::string typed;
    InputFacts facts;
    std::string text_line;
    int letters;
  };
  const Case cases[] = {
      {"1\nabc\nr.txt\n\n", kTerminalInput, "abc\n", 3},
      // An empty line stands where the encoding would have ended.
      {"2\nabc\nr.txt\n\n", kTerminalInput, "abc\n", 3},
      // The decoding's heading after the pause and its echoed Enter.
      {"3\nabc\nr.txt\n\n\n", kTerminalInput, "abc\n", 3},
      // The menu and the name asked again; the text ends at no letter; a
      // key and Enter at the pause.
      {"7\n3\nab1c\n\nr.txt\nx\n\n", kTerminalInput, "ab1c\n", 2},
      // An end key ends the text on its open line: the console ends the line.
      {"2\nab\x04r.txt\n\n", kTerminalInput, "ab\x04", 2},
      {"1\n\nr.txt\n\n", kTerminalInput, "\n", 0},
      {"3\nabc\nr.txt\n\n\n", kTerminalInputOutputElsewhere, "abc\n", 3},
      {"3\nabc\nr.txt\n\n\n", kPipeOrFileInput, "abc\n", 3},
      {"3\n" + std::string(kMaxLetters + 3, 'z') + "\nr.txt\n\n\n", kTerminalInput,
       std::string(kMaxLetters + 3, 'z') + "\n", kMaxLetters},
  };
  for (const Case& c : cases) {
    const ScreenRun run(c.typed, c.facts);
    ASSERT_FALSE(run.failure) << *run.failure;
    EXPECT_TRUE(noticesKeptToTheScreen(run, c.typed, c.text_line, c.letters)) << c.typed.substr(0, 30);
  }
}

// The notices of a whole run as the page takes them, word for word; the
// line numbers are those the screen's lines bear out (above).
TEST(RunFlow, TheNoticesAsThePageTakesThem) {
  const std::string typed = "7\n3\nab\"c\nr.txt\n\n\n";
  const ScreenRun run(typed, kTerminalInput);
  ASSERT_FALSE(run.failure) << *run.failure;
  std::vector<std::string> told;
  for (const SeenNotice& seen : run.notices.seen) told.push_back(seen.json);
  const std::vector<std::string> expected = {
      R"({"type":"awaiting","answer":"menu"})",
      R"({"type":"awaiting","answer":"menu"})",
      R"({"type":"mode","mode":3})",
      R"({"type":"awaiting","answer":"text"})",
      R"({"type":"text","codes":[1,3],"letters":"ab","end":"notALetter","stop":{"character":"\"","at":2}})",
      R"({"type":"awaiting","answer":"name"})",
      R"({"type":"pass-begins","pass":"encoding"})",
      R"({"type":"pass-ends","pass":"encoding","heading":31,"steps":[32,33]})",
      R"({"type":"awaiting","answer":"pause"})",
      R"({"type":"pass-begins","pass":"decoding"})",
      R"({"type":"pass-ends","pass":"decoding","heading":37,"steps":[38,39]})",
      R"({"type":"awaiting","answer":"closing"})",
      R"({"type":"ended","how":"completed"})",
  };
  EXPECT_EQ(told, expected);
  EXPECT_TRUE(noticesKeptToTheScreen(run, typed, "ab\"c\n", 2));
}

// The character that ends a text comes as typed, in UTF-8, whatever the
// console's encoding, at its place among the line's characters.
TEST(RunFlow, TheTextsStopIsTheCharacterTyped) {
  struct Case {
    std::string line;
    ByteEncoding encoding;
    std::string stop;  // the notice's "stop"
  };
  const Case cases[] = {
      {"ab\xA1" "c", ByteEncoding::kCp852, R"({"character":"í","at":2})"},
      {"\xC3\xA1" "b\xE2\x82\xAC", ByteEncoding::kUtf8, R"({"character":"€","at":2})"},
      {"a\xC3(", ByteEncoding::kUtf8, R"({"character":"�","at":1})"},  // a broken sequence
      {"a\tb", ByteEncoding::kCp852, R"({"character":"\u0009","at":1})"},
      {"A", ByteEncoding::kCp852, R"({"character":"A","at":0})"},
      {std::string(kMaxLetters, 'a') + "b", ByteEncoding::kCp852, R"({"character":"b","at":200})"},
      {"ab", ByteEncoding::kCp852, "null"},
  };
  for (const Case& c : cases) {
    MemorySource source("1\n" + c.line + "\nr.txt\n\n");
    MemorySink screen;
    MemoryFiles files;
    Console console(source, source.facts(), c.encoding, screen);
    std::vector<std::string> told;
    PageNotices notices([&told](std::string_view json) { told.emplace_back(json); });
    runFlow(console, files, notices);
    ASSERT_GE(told.size(), 4u);
    EXPECT_TRUE(endsWith(told[3], ",\"stop\":" + c.stop + "}")) << told[3];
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
    const InMemoryRun run(input, {.chunk = chunk});
    ASSERT_FALSE(run.failure) << input;
    EXPECT_EQ(run.console.data, reference.console.data) << input;
    EXPECT_EQ(run.report("  my name "), reference.report("  my name ")) << input;
  }
}

struct MenuCase {
  const char* answers;
  int mode;
  std::size_t prompts;
};

TEST(RunFlow, MenuAnswersAndTheirModes) {
  const MenuCase cases[] = {
      {"2 abc\n", 2, 1},  // the rest of the line is dropped
      {"\n\n3\n", 3, 1},  // Enter alone writes nothing and waits on
      {"+3\n", 3, 1},
      {"03\n", 3, 1},
      {"$3\n", 3, 1},
      {"0x3\n", 3, 1},
      {"0X3\n", 3, 1},
      {"\t 1\t\n", 1, 1},
      {"5\n3\n", 3, 2},
      {"0\n-1\n4\n2147483647\n1\n", 1, 5},
      {"\n\n5\n0\n-1\n 3\n", 3, 4},
  };
  const char* const kMenuLines[] = {"csak k\xF3" "dol\xE1s.", "csak dek\xF3" "dol\xE1s.",
                                    "k\xF3" "dol\xE1s \xE9s dek\xF3" "dol\xE1s."};
  for (const MenuCase& c : cases) {
    const InMemoryRun run(std::string(c.answers) + "abc\nr.txt\n\n\n");
    ASSERT_FALSE(run.failure) << c.answers;
    EXPECT_EQ(run.count(kMenuPrompt), c.prompts) << c.answers;
    // Out-of-range answers write nothing but the prompt again.
    std::string prompts;
    for (std::size_t i = 0; i < c.prompts; ++i) prompts += kMenuPrompt;
    EXPECT_NE(run.console.data.find(prompts + "\r\n"), std::string::npos) << c.answers;
    EXPECT_NE(run.report().find(kMenuLines[c.mode - 1]), std::string::npos) << c.answers;
  }
}

TEST(RunFlow, InvalidMenuAnswerEndsTheRunAtOnce) {
  for (const char* answer : {"3.0", "a", "2a", "3abc", "0x", "-", "3\x82", "2147483648", "4294967299",
                             "18446744073709551619"}) {
    const InMemoryRun run(std::string(answer) + "\nabc\nr\n\n\n");
    EXPECT_EQ(run.failure, kInvalidNumber) << answer;
    EXPECT_TRUE(endsWith(run.console.data, kMenuPrompt)) << answer;  // nothing after the prompt
    EXPECT_EQ(run.count(kMenuPrompt), 1u) << answer;
    EXPECT_TRUE(run.files.created.empty());
  }
}

struct TextCase {
  std::string typed;  // 852 bytes
  std::string letters;  // UTF-8
};

TEST(RunFlow, TextRules) {
  const TextCase cases[] = {
      {"ab1cd", "ab"},  // the letters after a non-letter are dropped
      {"a b_c", "a b c"},
      {"Abc", ""},
      {"\xA0rv\xA1zt\xFBr\x8B", "árv"},  // árvíztűrő: í, ű and ő are no letters
      {"abc\x82\x94\x81", "abcéöü"},
      {"ab\xE1" "cd", "ab"},  // á, é, ö, ü as 1250 bytes are no letters
      {"ab\xE9" "cd", "ab"},
      {"ab\xF6" "cd", "ab"},
      {"ab\xFC" "cd", "ab"},
      {"\x7F" "abc", ""},
      {std::string(250, 'a'), std::string(200, 'a')},  // the letters past 200 go with the line
      {"", ""},
  };
  for (const TextCase& c : cases) {
    const InMemoryRun run("1\n" + c.typed + "\nr.txt\n\n");
    ASSERT_FALSE(run.failure) << c.typed;
    EXPECT_NE(run.report().find(codesLine(c.letters)), std::string::npos) << c.typed;
    EXPECT_EQ(run.files.created, std::vector<std::string>{"r.txt"}) << c.typed;  // the name is the next line
  }
}

TEST(RunFlow, NameLoopSkipsEmptyLinesAndKeepsFiftyCharacters) {
  const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  const InMemoryRun run("2\nab\n\n\n" + sixty + "\n\n");
  ASSERT_FALSE(run.failure);
  EXPECT_EQ(run.count(kNamePrompt), 3u);
  EXPECT_NE(run.console.data.find(kNamePrompt + "\r\n" + kNamePrompt + "\r\n" + kNamePrompt + "\r\n"),
            std::string::npos);
  EXPECT_EQ(run.files.created, std::vector<std::string>{sixty.substr(0, 50)});
  const InMemoryRun blanks("2\nab\n   \n\n");
  EXPECT_EQ(blanks.files.created, std::vector<std::string>{"   "});  // blanks are a name
}

TEST(RunFlow, EveryPromptIsShownBeforeTheProgramWaits) {
  const InMemoryRun run("3\nabc\nr.txt\n\n\n", {.chunk = 1});
  ASSERT_FALSE(run.failure);
  const std::vector<std::string> prompts = {kMenuPrompt, cp852(" A szöveg hossza"), kNamePrompt,
                                            kPausePrompt, kClosingPrompt};
  std::size_t next = 0;
  for (const std::string& seen : run.source.seen) {
    ASSERT_FALSE(seen.empty());
    if (next < prompts.size() && endsWith(seen, prompts[next])) ++next;
    if (next < prompts.size() && seen.find(prompts[next]) != std::string::npos) ++next;
  }
  EXPECT_EQ(next, prompts.size());
  EXPECT_TRUE(endsWith(run.source.seen.back(), kClosingPrompt));
  EXPECT_EQ(run.held_back, 0);  // whatever the run wrote before waiting was out
}

TEST(RunFlow, ThePauseAndTheClosingPromptEachTakeTheirOwnLine) {
  // One byte per read, as typed: "x" then Enter at the pause must not leave
  // the Enter to answer the closing prompt.
  const InMemoryRun run("3\nabc\nr.txt\nx\ny\n", {.chunk = 1});
  ASSERT_FALSE(run.failure);
  EXPECT_EQ(run.source.consumed(), 16u);  // every byte typed was read
  const auto& seen = run.source.seen;
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(endsWith(seen[seen.size() - 3], kPausePrompt));    // the Enter after "x"
  EXPECT_TRUE(endsWith(seen[seen.size() - 2], kClosingPrompt));  // "y": the closing prompt waited

}

TEST(RunFlow, ATerminalsEndOfInputEndsOneReadOnly) {
  const char d = MemorySource::kCtrlD;
  // Ctrl-D ends the text, and the file-name prompt still waits for a name;
  // at the pause it ends the pause, and the closing prompt waits for Enter.
  const InMemoryRun run(std::string("3\nab") + d + "r.txt\n" + d + "\n", {.terminal = true});
  ASSERT_FALSE(run.failure) << *run.failure;
  EXPECT_EQ(run.files.created, std::vector<std::string>{"r.txt"});
  EXPECT_NE(run.report().find(codesLine("ab")), std::string::npos);
  EXPECT_EQ(run.source.consumed(), 13u);  // the closing prompt took the last Enter
  // Where an answer is needed, it ends the run as on a pipe.
  for (const std::string& input : {std::string(1, d) + "3\n", "1\nab\n" + std::string(1, d) + "r.txt\n"}) {
    const InMemoryRun at_answer(input, {.terminal = true});
    EXPECT_EQ(at_answer.failure, kUnexpectedEnd) << input;
    EXPECT_TRUE(at_answer.files.created.empty());
  }
}

struct EndCase {
  const char* input;
  std::optional<std::string> failure;
  std::string console_ends_with;
  bool report_created;
};

TEST(RunFlow, EndOfInputAtEachPrompt) {
  const EndCase cases[] = {
      {"", kUnexpectedEnd, kMenuPrompt, false},              // menu
      {"\n \n", kUnexpectedEnd, kMenuPrompt, false},         // menu, after empty lines
      {"5\n", kUnexpectedEnd, kMenuPrompt + kMenuPrompt, false},  // menu, asked again
      {"3\nabc", kUnexpectedEnd, kTextEntryEnd + "\r\n" + cp852(" A számításokat egy txt fájlba írjuk. \r\n") + kNamePrompt, false},
      {"3\nabc\n\n", kUnexpectedEnd, kNamePrompt + "\r\n" + kNamePrompt, false},  // name, after an empty line
      {"3\nabc\nr.txt", std::nullopt, kClosingPrompt, true},  // a name without a line end, then no pause
      {"3\nabc\nr.txt\n", std::nullopt, kClosingPrompt, true},  // pause and closing wait end
      {"2\nabc\nr.txt\nz", std::nullopt, kClosingPrompt, true},
      {"1\nabc\nr.txt\n", std::nullopt, kClosingPrompt, true},
  };
  for (const EndCase& c : cases) {
    const InMemoryRun run(c.input);
    EXPECT_EQ(run.failure, c.failure) << c.input;
    EXPECT_TRUE(endsWith(run.console.data, c.console_ends_with)) << c.input;
    EXPECT_EQ(!run.files.created.empty(), c.report_created) << c.input;
    if (c.report_created) {
      EXPECT_TRUE(endsWith(run.report(), "\r\neof\r\n\r\n")) << c.input;
    }
  }
}

std::size_t stepLinesIn(std::string_view data, std::string_view marker) {
  std::size_t n = 0;
  for (std::size_t at = data.find(marker); at != std::string_view::npos; at = data.find(marker, at + 1)) {
    if (data.find("\r\n", at) != std::string_view::npos) ++n;  // only whole lines count
  }
  return n;
}

TEST(RunFlow, ReportFailuresEndTheRun) {
  struct Case {
    std::size_t room;
    bool close_fails;
  };
  for (const Case c : {Case{0, false}, Case{1000, false}, Case{1 << 20, true}}) {
    const InMemoryRun run("3\nabc\nr.txt\n\n\n", {.report_room = c.room, .report_close_fails = c.close_fails});
    ASSERT_TRUE(run.failure) << c.room;
    EXPECT_EQ(run.console.data.find(kClosingPrompt), std::string::npos) << c.room;
  }
}

TEST(RunFlow, AFailedConsoleNeverTouchesTheReport) {
  // The console takes the banner and the menu prompt, then fails: piped
  // input has everything read by then, but no file may be created.
  const InMemoryRun run("1\nabc\nold.txt\n\n", {.console_room = 800});
  EXPECT_EQ(run.message, "console output: Disk full");
  EXPECT_TRUE(run.files.created.empty());
}

TEST(RunFlow, AReportThatCannotTakeItsHeaderShowsNoListing) {
  for (const char* mode : {"1", "2", "3"}) {
    const InMemoryRun run(std::string(mode) + "\nab\nr.txt\n\n\n", {.report_room = 100});
    EXPECT_EQ(run.message, "report file \"r.txt\": Disk full") << mode;
    EXPECT_TRUE(endsWith(run.console.data, kNamePrompt + "\r\n")) << mode;
  }
}

TEST(RunFlow, TheReportsHeaderGoesOutBeforeTheListingStarts) {
  const std::string header_end = "\r\n\r\n\r\n";  // the menu line's end and two empty lines
  for (const char* mode : {"1", "2", "3"}) {
    const InMemoryRun run(std::string(mode) + "\nabc\nr.txt\n\n\n");
    const MemorySink* report = run.files.file("r.txt");
    ASSERT_NE(report, nullptr);
    ASSERT_FALSE(report->write_ends.empty());
    const std::string first = report->data.substr(0, report->write_ends.front());
    EXPECT_TRUE(endsWith(first, "dol\xE1s." + header_end)) << mode;  // the header, whole, and no more
  }
}

TEST(RunFlow, ADiskFillingDuringTheListingStopsTheConsoleThere) {
  const std::string marker = cp852(". lépés:  ");  // the console's
  const std::string input = "3\n" + std::string(kMaxLetters, 'z') + "\nr.txt\n\n\n";
  const InMemoryRun whole(input);
  ASSERT_FALSE(whole.failure);
  const std::string& full_report = whole.files.file("r.txt")->data;
  for (const std::size_t room : {std::size_t{70000}, std::size_t{100000}, std::size_t{140000}, full_report.size() - 10}) {
    const InMemoryRun run(input, {.report_room = room});
    ASSERT_TRUE(run.failure) << room;
    // The console shows no step past those the report took.
    const std::size_t report_steps = stepLinesIn(run.files.file("r.txt")->data, ". l\xE9p\xE9s:  ");
    EXPECT_LE(stepLinesIn(run.console.data, marker), report_steps) << room;
    EXPECT_GT(stepLinesIn(run.console.data, marker), 0u) << room;  // what it took is shown
    EXPECT_EQ(run.console.data.find(kClosingPrompt), std::string::npos) << room;
  }
}

// Whether `text` holds `part`; quick where `part` starts with a blank, which
// step lines are full of.
bool holds(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), std::boyer_moore_horspool_searcher(part.begin(), part.end())) !=
         text.end();
}

// Whether the console shows no more of the listing than the report took:
// each heading and each step line it shows whole is whole in the report, the
// pause only once the report holds every encoding step, the closing prompt
// only once the report is whole and closed.
testing::AssertionResult consoleKeptToTheReport(const InMemoryRun& run, int letters) {
  const MemorySink* file = run.files.file("r.txt");
  const std::string_view report = file ? std::string_view(file->data) : std::string_view();
  const std::string_view shown = run.console.data;
  const std::size_t shown_steps = stepLinesIn(shown, cp852(". lépés:  "));
  const std::size_t kept_steps = stepLinesIn(report, ". l\xE9p\xE9s:  ");
  if (shown_steps > kept_steps) {
    return testing::AssertionFailure() << "the console shows " << shown_steps << " whole step lines, the report holds "
                                       << kept_steps;
  }
  for (const std::string_view heading : {" Kódolás lépésenként: ", " Dekódolás lépésenként: "}) {
    std::string kept;
    appendEncoded(std::string(heading) + "\r\n ~~~~~~~~~~~~~~~~~~~~ \r\n\r\n", kCodePage1250, kept);
    if (holds(shown, cp852(heading) + "\r\n") && !holds(report, kept)) {
      return testing::AssertionFailure() << "the console shows the heading \"" << heading << "\", the report does not";
    }
  }
  if (holds(shown, kPausePrompt) && kept_steps < static_cast<std::size_t>(letters)) {
    return testing::AssertionFailure() << "the console shows the pause, the report holds " << kept_steps << " steps";
  }
  if (holds(shown, kClosingPrompt) && !(report.ends_with("\r\neof\r\n\r\n") && file->closed)) {
    return testing::AssertionFailure() << "the console shows the closing prompt, the report is not whole";
  }
  return testing::AssertionSuccess();
}

TEST(RunFlow, AtEveryReportSizeTheConsoleShowsNoStepTheReportDidNotTake) {
  // The console writes out when its buffer falls due, and the report writes
  // out first. A report that fails just after such a point, in the step the
  // console has just taken, is the edge: the report's room is swept across
  // every size around each point where the console wrote, in each mode.
  // Sizes where the console shows no step line at all are allowed: the
  // failed report took the console's whole buffer with it.
  for (const char* mode : {"1", "2", "3"}) {
    const std::string input = std::string(mode) + "\n" + std::string(kMaxLetters, 'z') + "\nr.txt\n\n\n";
    const InMemoryRun whole(input);
    ASSERT_FALSE(whole.failure) << mode;
    const std::string& full = whole.report();
    // One step block of the report: its step line and an empty line.
    const std::size_t first = full.find(". l\xE9p\xE9s:  ");
    const std::size_t block = full.find(". l\xE9p\xE9s:  ", first + 1) - first;
    std::set<std::size_t> rooms;
    bool inside_the_listing = false;
    for (const std::size_t taken : whole.console.report_taken) {
      if (taken == 0) continue;  // before the report
      inside_the_listing = inside_the_listing || taken < full.size();
      // The step before the point, and a little on either side.
      for (std::size_t room = taken - block - block / 4; room <= taken + block / 4; ++room) rooms.insert(room);
    }
    ASSERT_TRUE(inside_the_listing) << mode;
    for (const std::size_t room : rooms) {
      const InMemoryRun run(input, {.report_room = room});
      ASSERT_TRUE(consoleKeptToTheReport(run, kMaxLetters)) << "mode " << mode << ", report room " << room;
      ASSERT_EQ(run.failure.has_value(), room < full.size()) << "mode " << mode << ", report room " << room;
    }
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
  Console screen(source, source.facts(), ByteEncoding::kCp852, console);
  runFlow(screen, files);
  const std::string report = files.file("r.txt")->data;
  EXPECT_NE(report_at_pause.find("   3. l\xE9p\xE9s:   \xE1 f \xF6\r\n\r\n"), std::string::npos);
  EXPECT_EQ(report.substr(0, report_at_pause.size()), report_at_pause);
}

}  // namespace
}  // namespace trivelandoram
