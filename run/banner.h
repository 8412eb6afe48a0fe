// The two banners: the box the console shows first, and the report's box,
// which adds the version line.
//
// The addresses are placeholders under the reserved example.org domain until
// real ones exist. Each must fit its box line: 54 characters on the console,
// 56 in the report.
#pragma once

#include <cstddef>
#include <string_view>

#include "io/text_sink.h"

namespace trivelandoram {

// Where the program can be downloaded.
inline constexpr std::string_view kDownloadAddress = "https://example.org/trivelandoram/";
// The author's e-mail address.
inline constexpr std::string_view kAuthorEmail = "szerzo@example.org";
// The contest's web address.
inline constexpr std::string_view kContestAddress = "https://example.org/quorvax/";
// The contest booklet that describes the task.
inline constexpr std::string_view kBookletAddress = "https://example.org/quorvax/feladatlap.pdf";
// The program's version, as the report's banner names it.
inline constexpr std::string_view kVersionName = "Trivelandoram_4, 180623-1830";

inline constexpr std::string_view kDownloadPrefix = "  * ";
inline constexpr std::string_view kEmailPrefix = "  *       ";
inline constexpr std::size_t kConsoleBoxWidth = 54;
inline constexpr std::size_t kReportBoxWidth = 56;

static_assert(kDownloadPrefix.size() + kDownloadAddress.size() < kConsoleBoxWidth,
              "the download address overflows its box line");
static_assert(kEmailPrefix.size() + kAuthorEmail.size() < kConsoleBoxWidth,
              "the e-mail address overflows its box line");

// The console's banner, the contest lines and the alphabet, through the
// empty line before the menu.
void writeConsoleBanner(TextSink& console);

// The report's banner with the version line, and the contest lines, through
// the two empty lines before the alphabet.
void writeReportBanner(TextSink& report);

}  // namespace trivelandoram
