// Whether a failure's message needs the console window held open: a console
// that Windows opened for the program alone (started from Explorer, a
// shortcut, `start`) closes the moment the program ends, taking the message
// with it. Decided apart from the system's calls so that the rule holds, and
// is tested, everywhere.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/process_streams.h"

namespace trivelandoram {

// Asked once a failure has been reported. `console_processes` is what
// GetConsoleProcessList gives: the processes attached to the program's
// console, the program among them (0: no console, or the call failed);
// `message_on_console` says whether standard error is that console. Gives
// true where the program is alone on its console and the message is on it:
// no shell waits there to show what is left. A shell, or a message sent
// elsewhere, leaves nothing to hold. Cannot fail.
bool holdsWindowAfterFailure(std::uint32_t console_processes, bool message_on_console);

// The line that asks for Enter before the window closes, in `language` (that
// of --help), UTF-8, without a line end. Cannot fail.
std::string_view closeWindowLine(Language language);

}  // namespace trivelandoram
