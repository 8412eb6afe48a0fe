// What the banners show that is ours to choose, and their box lines.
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

inline constexpr std::string_view kDownloadPrefix = "  * ";
inline constexpr std::string_view kEmailPrefix = "  *       ";
inline constexpr std::size_t kConsoleBoxWidth = 54;
inline constexpr std::size_t kReportBoxWidth = 56;

static_assert(kDownloadPrefix.size() + kDownloadAddress.size() < kConsoleBoxWidth,
              "the download address overflows its box line");
static_assert(kEmailPrefix.size() + kAuthorEmail.size() < kConsoleBoxWidth,
              "the e-mail address overflows its box line");

// Writes `prefix` and `value`, then blanks and "*" up to `width` characters,
// with the line end. Both texts are ASCII, so bytes count characters.
void writeBoxLine(TextSink& sink, std::string_view prefix, std::string_view value,
                  std::size_t width);

}  // namespace trivelandoram
