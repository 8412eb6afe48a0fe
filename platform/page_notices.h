// The dialogue's notices to the page: the one call behind
// web/terminal_protocol.js's notice(), only in the page's platform
// (browser_platform.cc). The page's main() (app/web_main.cc) sends them,
// composed by run/page_notice.h.
#pragma once

#include <string_view>

namespace trivelandoram {

// Hands the page the object `json` (one notice's JSON text, UTF-8) parses
// to. Never throws: the page's side throws nothing into the program.
void sendPageNotice(std::string_view json) noexcept;

}  // namespace trivelandoram
