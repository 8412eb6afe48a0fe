// The program in the page: what its command line asks for, on the page's
// terminal, with the dialogue's notices to the page as JSON
// (run/page_notice.h, platform/page_notices.h; web/terminal_protocol.js has
// the whole protocol).

#include <string_view>

#include "app/program.h"
#include "platform/page_notices.h"
#include "platform/platform.h"
#include "run/page_notice.h"

int main(int argc, char** argv) {
  trivelandoram::PageNotices notices([](std::string_view json) { trivelandoram::sendPageNotice(json); });
  return trivelandoram::runCommandLine([argc, argv] { return trivelandoram::commandArguments(argc, argv); },
                                       trivelandoram::openProcessStreams, notices);
}
