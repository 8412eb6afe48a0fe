#include "run/banner.h"

namespace trivelandoram {
namespace {

// Writes `prefix` and `value`, then blanks and "*" up to `width` characters,
// with the line end. Both texts are ASCII, so bytes count characters.
void writeBoxLine(TextSink& sink, std::string_view prefix, std::string_view value, std::size_t width) {
  sink.text(prefix);
  sink.text(value);
  for (auto used = prefix.size() + value.size(); used + 1 < width; ++used) sink.byte(' ');
  sink.line("*");
}

// The two lines about the contest, the same on both outputs.
void writeContestLines(TextSink& sink) {
  sink.text(" Quorvax verseny 1.feladat: ");
  sink.text(kContestAddress);
  sink.line(" ");
  sink.text(" részletes leírás: ");
  sink.line(kBookletAddress);
  sink.line();
  sink.line();
}

}  // namespace

void writeConsoleBanner(TextSink& console) {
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
  writeContestLines(console);
  console.line(" A betűkészlet:");
  console.line(" _aábcdeéfghijklmnoöpqrstuüvwxyz ");
  console.line();
}

void writeReportBanner(TextSink& report) {
  constexpr std::string_view kStars = "  ******************************************************";
  constexpr std::string_view kEmpty = "  *                                                    *";
  report.line();
  report.line(kStars);
  report.line(kEmpty);
  report.line("  *            Trivelandoram                           *");
  writeBoxLine(report, kDownloadPrefix, kDownloadAddress, kReportBoxWidth);
  report.line(kEmpty);
  report.line("  *            Marvolentibrak                          *");
  writeBoxLine(report, kEmailPrefix, kAuthorEmail, kReportBoxWidth);
  report.text("  *    programváltozat: ");
  report.text(kVersionName);
  report.line("   *");
  report.line("  *              2018.06.23.                           *");
  report.line(kEmpty);
  report.line(kStars);
  report.line();
  writeContestLines(report);
}

}  // namespace trivelandoram
