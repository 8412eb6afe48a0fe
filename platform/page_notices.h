// The dialogue's notices to the page: the one call behind
// web/terminal_protocol.js's notice(), only in the page's platform
// (browser_platform.cc). The page's main() (app/web_main.cc) sends them.
#pragma once

#include <string_view>

namespace trivelandoram {

// The kinds of notice, and what `value` is in each.
enum class PageNotice {
  kAwaiting,    // the answer a read is for: menu, text, name, pause, closing
  kMode,        // the mode chosen: 1, 2, 3
  kText,        // why the text ended: input ended, line end, no letter, full
  kPassBegins,  // the pass: encoding, decoding
  kPassEnds,    // likewise
  kEnded,       // how the dialogue ended: completed, failed
};

// Hands the page one notice; `value` counts from 0 in the order listed
// beside its kind (the mode from 1). A text's codes come in `codes`, one
// byte each, and its letters as the console shows them, in UTF-8, in
// `letters`. Never throws: the page's side throws nothing into the program.
void sendPageNotice(PageNotice notice, int value, std::string_view codes = {},
                    std::string_view letters = {}) noexcept;

}  // namespace trivelandoram
