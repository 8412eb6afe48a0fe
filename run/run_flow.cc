#include "run/run_flow.h"

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/failure.h"
#include "io/menu_number.h"
#include "run/banner.h"
#include "run/mode.h"
#include "run/report.h"
#include "run/step_line.h"

namespace trivelandoram {
namespace {

Mode readMode(ConsoleInput& input, TextSink& console) {
  console.line(" Nyomja meg a kívánt menü sorszámát:");
  std::optional<Mode> mode;
  while (!mode) {
    console.text(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
    const auto token = input.readToken();
    if (!token) throw Failure(kConsoleInput, kUnexpectedEnd);
    const auto number = parseMenuNumber(*token);
    if (!number) throw Failure(kConsoleInput, kInvalidNumber);
    input.discardLine();
    mode = modeOfNumber(*number);
  }
  console.line();
  return *mode;
}

CodeSequence readText(ConsoleInput& input, TextSink& console) {
  console.text(" A szöveg hossza max. ");
  console.number(kMaxLetters);
  console.line(" karakter lehet. ");
  console.line(" Kérem a kisbetűket, vége=Enter");
  console.line("  (csak kisbetűk használhatók)");
  console.line("  ( _ és szóköz mindkettő használható)");
  console.line("  (hibás betű utáni karakterek mind törlődnek!)");
  console.line();

  // Letters beyond the limit are dropped with the rest of the line, as the
  // characters after a wrong letter are.
  CodeSequence text;
  int b = input.readByte();
  for (; b != ConsoleInput::kEnd; b = input.readByte()) {
    const auto code = codeOfByte(static_cast<unsigned char>(b));
    if (!code || text.length == kMaxLetters) break;
    text.push(*code);
  }
  console.line();
  // The byte that ended the text may have ended its line already.
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
  return text;
}

TypedName readReportName(ConsoleInput& input, TextSink& console) {
  console.line(" A számításokat egy txt fájlba írjuk. ");
  for (;;) {
    console.text(" Kérem a kifile nevét ");
    Line line = input.readLine(kMaxNameChars);
    if (line.text.bytes.empty() && line.ended) throw Failure(kConsoleInput, kUnexpectedEnd);
    console.line();
    if (!line.text.bytes.empty()) return std::move(line.text);
  }
}

// Reads one byte and, unless it ended its line already, the rest of the line.
void waitForEnter(ConsoleInput& input) {
  const int b = input.readByte();
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
}

}  // namespace

void runFlow(Console& terminal, FileOpener& files) {
  ConsoleInput& input = terminal.input();
  TextSink& console = terminal.output();

  writeConsoleBanner(console);
  const Mode mode = readMode(input, console);
  CodeSequence codes = readText(input, console);
  const TypedName name = readReportName(input, console);
  // A console that has failed must not cost an existing file its content.
  console.flush();
  Report report(files, name);
  // A report that cannot take its header ends the run before the listing.
  report.writeHeader(codes, mode);
  report.flush();
  // From here on the report goes first: the console never shows more of the
  // listing than the report took.
  const WritesFirst report_first(report.sink(), console);

  StepLine steps(console, ConsoleGlyphs);
  if (encodes(mode)) {
    console.line(" Kódolás lépésenként: ");
    report.beginEncoding();
    for (int p = 1; p <= codes.length; ++p) {
      encodeStep(codes, p);
      steps.write(p, codes);
      report.writeStep(p, codes);
    }
  }
  console.line();

  if (mode == Mode::kBoth) {
    report.flush();  // readable by others while the user is away
    console.text(" ... szünet ... nyomjon meg egy gombot ");
    waitForEnter(input);
    console.line();
  }

  if (decodes(mode)) {
    report.beginDecoding();
    console.line(" Dekódolás lépésenként: ");
    for (int p = codes.length; p >= 1; --p) {
      decodeStep(codes, p);
      steps.write(p - 1, codes);
      report.writeStep(p - 1, codes);
    }
  }

  report.finish();
  console.line();
  console.text(" Minden rendben, nyomjon Enter-t. ");
  waitForEnter(input);
}

}  // namespace trivelandoram
