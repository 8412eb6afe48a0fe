// The program in the page: what its command line asks for, on the page's
// terminal, with the dialogue's notices to the page (platform/page_notices.h;
// web/terminal_protocol.js has the whole protocol).

#include <cstddef>
#include <string>
#include <string_view>

#include "app/program.h"
#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "platform/page_notices.h"
#include "platform/platform.h"
#include "run/dialogue_notices.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

// The page's names of each kind's values (browser_platform.cc) follow these
// enums' order.
static_assert(static_cast<int>(Answer::kMenu) == 0 && static_cast<int>(Answer::kClosing) == 4);
static_assert(static_cast<int>(Pass::kEncoding) == 0 && static_cast<int>(Pass::kDecoding) == 1);
static_assert(static_cast<int>(TextEnd::kInputEnded) == 0 && static_cast<int>(TextEnd::kFull) == 3);
static_assert(static_cast<int>(DialogueEnd::kCompleted) == 0 && static_cast<int>(DialogueEnd::kFailed) == 1);

class PageObserver : public DialogueObserver {
 public:
  void awaiting(Answer answer) noexcept override { sendPageNotice(PageNotice::kAwaiting, static_cast<int>(answer)); }
  void modeChosen(Mode mode) noexcept override { sendPageNotice(PageNotice::kMode, static_cast<int>(mode)); }
  void textRead(const TextAsRead& text) noexcept override {
    // 852 bytes of the console's glyphs, then the same letters in UTF-8.
    char codes[kMaxLetters];
    char glyphs[kMaxLetters];
    const auto length = static_cast<std::size_t>(text.codes.length);
    for (std::size_t i = 0; i < length; ++i) {
      codes[i] = static_cast<char>(text.codes.codes[i]);
      glyphs[i] = static_cast<char>(ConsoleGlyphs[text.codes.codes[i]]);
    }
    std::string letters;
    try {
      appendAsUtf8(std::string_view(glyphs, length), kCodePage852, letters);
    } catch (...) {
      letters.clear();  // no memory for the letters: the page has their codes
    }
    sendPageNotice(PageNotice::kText, static_cast<int>(text.end), std::string_view(codes, length), letters);
  }
  void passBegins(Pass pass) noexcept override { sendPageNotice(PageNotice::kPassBegins, static_cast<int>(pass)); }
  void passEnds(Pass pass) noexcept override { sendPageNotice(PageNotice::kPassEnds, static_cast<int>(pass)); }
  void dialogueEnded(DialogueEnd end) noexcept override { sendPageNotice(PageNotice::kEnded, static_cast<int>(end)); }
};

}  // namespace
}  // namespace trivelandoram

int main(int argc, char** argv) {
  trivelandoram::PageObserver notices;
  return trivelandoram::runCommandLine([argc, argv] { return trivelandoram::commandArguments(argc, argv); },
                                       trivelandoram::openProcessStreams, notices);
}
