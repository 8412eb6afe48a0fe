#include "run/run_flow.h"

#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/failure.h"
#include "run/banner.h"
#include "run/listing.h"
#include "run/menu_number.h"
#include "run/mode.h"
#include "run/report.h"

namespace trivelandoram {
namespace {

Mode readMode(ConsoleInput& input, TextSink& console) {
  console.line(" Nyomja meg a kívánt menü sorszámát:");
  std::optional<Mode> mode;
  while (!mode) {
    console.text(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
    MenuNumber answer;
    if (!input.readToken([&answer](char c) { return answer.add(c); })) {
      throw Failure(kConsoleInput, kUnexpectedEnd);
    }
    const auto number = answer.value();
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
    if (takeTypedByte(text, static_cast<unsigned char>(b)) != TypedByte::kTaken) break;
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
  Listing listing(console, report);

  if (encodes(mode)) {
    listing.beginEncoding();
    for (int p = 1; p <= codes.length; ++p) {
      encodeStep(codes, p);
      listing.step(p, codes);
    }
  }
  console.line();

  if (mode == Mode::kBoth) {
    listing.flushReport();  // readable by others while the user is away
    console.text(" ... szünet ... nyomjon meg egy gombot ");
    waitForEnter(input);
    console.line();
  }

  if (decodes(mode)) {
    listing.beginDecoding();
    for (int p = codes.length; p >= 1; --p) {
      decodeStep(codes, p);
      listing.step(p - 1, codes);
    }
  }

  listing.closeReport();
  console.line();
  console.text(" Minden rendben, nyomjon Enter-t. ");
  waitForEnter(input);
}

}  // namespace trivelandoram
