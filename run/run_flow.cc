#include "run/run_flow.h"

#include <optional>
#include <utility>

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

Mode readMode(ConsoleInput& input, TextSink& output) {
  output.line(" Nyomja meg a kívánt menü sorszámát:");
  std::optional<Mode> mode;
  while (!mode) {
    output.text(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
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
  return *mode;
}

CodeSequence readText(ConsoleInput& input, TextSink& output) {
  output.text(" A szöveg hossza max. ");
  output.number(kMaxLetters);
  output.line(" karakter lehet. ");
  output.line(" Kérem a kisbetűket, vége=Enter");
  output.line("  (csak kisbetűk használhatók)");
  output.line("  ( _ és szóköz mindkettő használható)");
  output.line("  (hibás betű utáni karakterek mind törlődnek!)");
  output.line();

  // Letters beyond the limit are dropped with the rest of the line, as the
  // characters after a wrong letter are.
  CodeSequence text;
  int b = input.readByte();
  for (; b != ConsoleInput::kEnd; b = input.readByte()) {
    if (takeTypedByte(text, static_cast<unsigned char>(b)) != TypedByte::kTaken) break;
  }
  output.line();
  // The byte that ended the text may have ended its line already.
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
  return text;
}

TypedName readReportName(ConsoleInput& input, TextSink& output) {
  output.line(" A számításokat egy txt fájlba írjuk. ");
  for (;;) {
    output.text(" Kérem a kifile nevét ");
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

}  // namespace

void runFlow(Console& console, FileOpener& files) {
  ConsoleInput& input = console.input();
  TextSink& output = console.output();

  writeConsoleBanner(output);
  const Mode mode = readMode(input, output);
  CodeSequence codes = readText(input, output);
  const TypedName name = readReportName(input, output);
  // A console that has failed must not cost an existing file its content.
  output.flush();
  Report report(files, name);
  // A report that cannot take its header ends the run before the listing.
  report.writeHeader(codes, mode);
  report.flush();
  Listing listing(output, report);

  if (encodes(mode)) {
    listing.beginEncoding();
    for (int p = 1; p <= codes.length; ++p) {
      encodeStep(codes, p);
      listing.step(p, codes);
    }
  }
  output.line();

  if (mode == Mode::kBoth) {
    listing.flushReport();  // readable by others while the user is away
    output.text(" ... szünet ... nyomjon meg egy gombot ");
    waitForEnter(input);
    output.line();
  }

  if (decodes(mode)) {
    listing.beginDecoding();
    for (int p = codes.length; p >= 1; --p) {
      decodeStep(codes, p);
      listing.step(p - 1, codes);
    }
  }

  listing.closeReport();
  output.line();
  output.text(" Minden rendben, nyomjon Enter-t. ");
  waitForEnter(input);
}

}  // namespace trivelandoram
