#include "run/report.h"

#include <string>
#include <string_view>

#include "cipher/alphabet.h"
#include "io/failure.h"
#include "run/banner.h"

namespace trivelandoram {
namespace {

std::unique_ptr<ByteSink> createReport(FileOpener& files, const TypedName& name) {
  if (name.bytes.find('\0') != std::string::npos) {
    throw Failure("report file name", "A file name cannot hold a NUL byte");
  }
  return files.create(name);
}

std::string_view menuLine(Mode mode) {
  switch (mode) {
    case Mode::kEncode:
      return " a választott menü: csak kódolás.";
    case Mode::kDecode:
      return " a választott menü: csak dekódolás.";
    case Mode::kBoth:
      break;
  }
  return " a választott menü: kódolás és dekódolás.";
}

}  // namespace

Report::Report(FileOpener& files, const TypedName& name)
    : file_(createReport(files, name)), sink_(*file_, kCodePage1250), steps_(sink_, ReportGlyphs, true) {}

void Report::writeHeader(const CodeSequence& text, Mode mode) {
  writeReportBanner(sink_);
  sink_.line(" A betűkészlet ( \"_\" a szóköz jele): ");
  sink_.line("           1         2         3 ");
  sink_.line(" 0123456789012345678901234567890 ");
  sink_.line(" _aábcdeéfghijklmnoöpqrstuüvwxyz ");
  sink_.line();
  sink_.line(" A beolvasott szöveg és a kódok: ");
  sink_.line();
  for (int p = 1; p <= text.length; ++p) {
    sink_.byte(' ');
    sink_.byte(ReportGlyphs[text.at(p)]);
    sink_.byte(' ');
  }
  sink_.line();
  for (int p = 1; p <= text.length; ++p) {
    sink_.number(text.at(p), 2);
    sink_.byte(',');
  }
  sink_.line();
  sink_.line();
  sink_.text(" A szöveg hossza ");
  sink_.number(text.length);
  sink_.line(" karakter ");
  sink_.line();
  sink_.line(menuLine(mode));
  sink_.line();
  sink_.line();
}

void Report::beginEncoding() {
  sink_.line(" Kódolás lépésenként: ");
  sink_.line(" ~~~~~~~~~~~~~~~~~~~~ ");
  sink_.line();
}

void Report::beginDecoding() {
  sink_.line();
  sink_.line(" Dekódolás lépésenként: ");
  sink_.line(" ~~~~~~~~~~~~~~~~~~~~ ");
  sink_.line();
}

void Report::writeStep(int label, const CodeSequence& codes) { steps_.write(label, codes); }

void Report::finish() {
  sink_.line();
  sink_.line();
  sink_.line("eof");
  sink_.line();
  sink_.close();
}

}  // namespace trivelandoram
