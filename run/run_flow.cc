#include "run/run_flow.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/failure.h"
#include "run/banner.h"
#include "run/listing.h"
#include "run/menu_number.h"
#include "run/mode.h"
#include "run/passes.h"
#include "run/report.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

Mode readMode(ConsoleInput& input, TextSink& output, DialogueObserver& observer) {
  output.line(" Nyomja meg a kívánt menü sorszámát:");
  std::optional<Mode> mode;
  while (!mode) {
    output.text(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
    observer.awaiting(Answer::kMenu);
    MenuNumber answer;
    if (!input.readToken([&answer](char c) { return answer.add(c); })) {
      throw Failure(kConsoleInput, kUnexpectedEnd);
    }
    const auto number = answer.value();
    if (!number) throw Failure(kConsoleInput, kInvalidNumber);
    input.discardLine();
    mode = modeOfNumber(*number);
  }
  output.line();
  observer.modeChosen(*mode);
  return *mode;
}

TextAsRead readText(ConsoleInput& input, TextSink& output, DialogueObserver& observer) {
  output.text(" A szöveg hossza max. ");
  output.number(kMaxLetters);
  output.line(" karakter lehet. ");
  output.line(" Kérem a kisbetűket, vége=Enter");
  output.line("  (csak kisbetűk használhatók)");
  output.line("  ( _ és szóköz mindkettő használható)");
  output.line("  (hibás betű utáni karakterek mind törlődnek!)");
  output.line();
  observer.awaiting(Answer::kText);

  // Letters beyond the limit are dropped with the rest of the line, as the
  // characters after a wrong letter are.
  TextAsRead text;
  ConsoleChar c = input.readChar();
  for (; !c.isEnd(); c = input.readChar()) {
    const TypedByte taken = takeTypedByte(text.codes, static_cast<unsigned char>(c.byte));
    if (taken == TypedByte::kTaken) continue;
    if (c.byte == ConsoleInput::kLineEnd) break;
    text.end = taken == TypedByte::kFull ? TextEnd::kFull : TextEnd::kNotALetter;
    text.stop.emplace();
    appendUtf8(c.character, text.stop->character);
    text.stop->at = text.codes.length;
    break;
  }
  const int b = c.byte;
  if (c.isEnd()) text.end = TextEnd::kInputEnded;
  output.line();
  // The byte that ended the text may have ended its line already.
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
  observer.textRead(text);
  return text;
}

TypedName readReportName(ConsoleInput& input, TextSink& output, DialogueObserver& observer) {
  output.line(" A számításokat egy txt fájlba írjuk. ");
  for (;;) {
    output.text(" Kérem a kifile nevét ");
    observer.awaiting(Answer::kName);
    Line line = input.readLine(kMaxNameChars);
    if (line.name.bytes.empty() && line.ended) throw Failure(kConsoleInput, kUnexpectedEnd);
    output.line();
    if (!line.name.bytes.empty()) return std::move(line.name);
  }
}

// Reads one byte and, unless it ended its line already, the rest of the line.
void waitForEnter(ConsoleInput& input) {
  const int b = input.readByte();
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
}

// Tells the observer, as the dialogue leaves, whether it completed: a
// Failure on its way out is told as such, and goes on.
class EndNotice {
 public:
  explicit EndNotice(DialogueObserver& observer) : observer_(observer) {}
  ~EndNotice() {
    observer_.dialogueEnded(std::uncaught_exceptions() > unwinding_ ? DialogueEnd::kFailed : DialogueEnd::kCompleted);
  }
  EndNotice(const EndNotice&) = delete;
  EndNotice& operator=(const EndNotice&) = delete;

 private:
  DialogueObserver& observer_;
  const int unwinding_ = std::uncaught_exceptions();
};

}  // namespace

void runFlow(Console& console, FileOpener& files, DialogueObserver& observer) {
  const EndNotice end_notice(observer);
  ConsoleInput& input = console.input();
  TextSink& output = console.output();

  writeConsoleBanner(output);
  const Mode mode = readMode(input, output, observer);
  TextAsRead text = readText(input, output, observer);
  CodeSequence& codes = text.codes;
  const TypedName name = readReportName(input, output, observer);
  // A console that has failed must not cost an existing file its content.
  output.flush();
  Report report(files, name);
  // A report that cannot take its header ends the run before the listing.
  report.writeHeader(codes, mode);
  report.flush();
  Listing listing(output, report);

  bool first = true;
  for (const Pass pass : passesOf(mode)) {
    if (!first) {
      listing.flushReport();  // readable by others while the user is away
      output.text(" ... szünet ... nyomjon meg egy gombot ");
      observer.awaiting(Answer::kPause);
      waitForEnter(input);
      output.line();
    } else if (pass == Pass::kDecoding) {
      output.line();  // where an encoding pass would have ended
    }
    first = false;
    observer.passBegins(pass);
    // Each line's place is taken where it is written, whatever the
    // listing's layout.
    PassLines lines;
    lines.steps.reserve(static_cast<std::size_t>(codes.length));
    lines.heading = console.line();
    if (pass == Pass::kEncoding) {
      listing.beginEncoding();
    } else {
      listing.beginDecoding();
    }
    runPass(pass, codes, [&](int label, int, LetterCode) {
      lines.steps.push_back(console.line());
      listing.step(label, codes);
    });
    observer.passEnds(pass, lines);
    if (pass == Pass::kEncoding) output.line();
  }

  listing.closeReport();
  output.line();
  output.text(" Minden rendben, nyomjon Enter-t. ");
  observer.awaiting(Answer::kClosing);
  waitForEnter(input);
}

}  // namespace trivelandoram
