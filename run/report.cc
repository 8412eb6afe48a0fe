#include "run/report.h"

#include "cipher/alphabet.h"
#include "io/failure.h"
#include "run/banner.h"

namespace trivelandoram {
namespace {

std::unique_ptr<ByteSink> createReport(FileOpener& files, const std::string& name) {
  if (name.find('\0') != std::string::npos) {
    throw Failure("report file name", "A file name cannot hold a NUL byte");
  }
  return files.create(name);
}

}  // namespace

Report::Report(FileOpener& files, const std::string& name)
    : file_(createReport(files, name)), sink_(*file_, kCodePage1250), steps_(sink_, ReportGlyphs) {}

void Report::writeHeader(const CodeSequence& text, int mode) {
  constexpr std::string_view kStars = "  ******************************************************";
  constexpr std::string_view kEmpty = "  *                                                    *";
  sink_.line();
  sink_.line(kStars);
  sink_.line(kEmpty);
  sink_.line("  *            Trivelandoram                           *");
  writeBoxLine(sink_, kDownloadPrefix, kDownloadAddress, kReportBoxWidth);
  sink_.line(kEmpty);
  sink_.line("  *            Marvolentibrak                          *");
  writeBoxLine(sink_, kEmailPrefix, kAuthorEmail, kReportBoxWidth);
  sink_.line("  *    programváltozat: Trivelandoram_4, 180623-1830   *");
  sink_.line("  *              2018.06.23.                           *");
  sink_.line(kEmpty);
  sink_.line(kStars);
  sink_.line();
  sink_.text(" Quorvax verseny 1.feladat: ");
  sink_.text(kContestAddress);
  sink_.line(" ");
  sink_.text(" részletes leírás: ");
  sink_.line(kBookletAddress);
  sink_.line();
  sink_.line();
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
  static constexpr std::string_view kMenuLines[] = {
      " a választott menü: csak kódolás.",
      " a választott menü: csak dekódolás.",
      " a választott menü: kódolás és dekódolás.",
  };
  sink_.line(kMenuLines[mode - 1]);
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

void Report::writeStep(int label, const CodeSequence& codes, int unchanged) {
  steps_.write(label, codes, unchanged);
  sink_.line();
}

void Report::flush() { sink_.flush(); }

void Report::finish() {
  sink_.line();
  sink_.line();
  sink_.line("eof");
  sink_.line();
  sink_.close();
}

}  // namespace trivelandoram
