#include "run/run_flow.h"

#include <string>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/failure.h"
#include "run/banner.h"
#include "run/report.h"
#include "run/step_line.h"

namespace trivelandoram {
namespace {

void writeBanner(TextSink& console) {
  constexpr std::string_view kStars = "  ****************************************************";
  console.line(kStars);
  console.line("  *          Trivelandoram                           *");
  writeBoxLine(console, kDownloadPrefix, kDownloadAddress, kConsoleBoxWidth);
  console.line("  *                                                  *");
  console.line("  *          Marvolentibrak                          *");
  writeBoxLine(console, kEmailPrefix, kAuthorEmail, kConsoleBoxWidth);
  console.line("  *            2018.06.23.                           *");
  console.line(kStars);
  console.line();
  console.text(" Quorvax verseny 1.feladat: ");
  console.text(kContestAddress);
  console.line(" ");
  console.text(" részletes leírás: ");
  console.line(kBookletAddress);
  console.line();
  console.line();
  console.line(" A betűkészlet:");
  console.line(" _aábcdeéfghijklmnoöpqrstuüvwxyz ");
  console.line();
}

int readMode(ConsoleInput& input, TextSink& console) {
  console.line(" Nyomja meg a kívánt menü sorszámát:");
  int mode = 0;
  do {
    console.text(" 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ");
    mode = input.readInteger();
    input.discardLine();
  } while (mode < 1 || mode > 3);
  console.line();
  return mode;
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

std::string readReportName(ConsoleInput& input, TextSink& console) {
  console.line(" A számításokat egy txt fájlba írjuk. ");
  std::string name;
  while (name.empty()) {
    console.text(" Kérem a kifile nevét ");
    bool ended = false;
    name = input.readLine(kMaxNameChars, ended);
    if (name.empty() && ended) throw Failure("console input", kUnexpectedEnd);
    console.line();
  }
  return name;
}

// Reads one byte and, unless it ended its line already, the rest of the line.
void waitForEnter(ConsoleInput& input) {
  const int b = input.readByte();
  if (b != ConsoleInput::kEnd && b != ConsoleInput::kLineEnd) input.discardLine();
}

}  // namespace

void runFlow(ConsoleInput& input, TextSink& console, FileOpener& files) {
  writeBanner(console);
  const int mode = readMode(input, console);
  CodeSequence codes = readText(input, console);
  const std::string name = readReportName(input, console);
  Report report(files, name);
  report.writeHeader(codes, mode);

  // A step at p leaves the p - 1 codes before it as they were, in both passes.
  StepLine steps(console, ConsoleGlyphs);
  const bool encoding = mode != 2;
  const bool decoding = mode != 1;
  if (encoding) {
    console.line(" Kódolás lépésenként: ");
    report.beginEncoding();
    for (int p = 1; p <= codes.length; ++p) {
      encodeStep(codes, p);
      steps.write(p, codes, p - 1);
      report.writeStep(p, codes, p - 1);
    }
  }
  console.line();

  if (encoding && decoding) {
    report.flush();  // readable by others while the user is away
    console.text(" ... szünet ... nyomjon meg egy gombot ");
    waitForEnter(input);
    console.line();
  }

  if (decoding) {
    report.beginDecoding();
    console.line(" Dekódolás lépésenként: ");
    for (int p = codes.length; p >= 1; --p) {
      decodeStep(codes, p);
      steps.write(p - 1, codes, p - 1);
      report.writeStep(p - 1, codes, p - 1);
    }
  }

  report.finish();
  console.line();
  console.text(" Minden rendben, nyomjon Enter-t. ");
  waitForEnter(input);
  console.flush();
}

}  // namespace trivelandoram
