// One run of the program, from the banner to the closing prompt.
//
// The run talks to the user through a console input and a console output
// (code page 852) and writes its report through a file opener, all passed in,
// so that a whole run can take place in memory.
#pragma once

#include "io/byte_stream.h"
#include "io/console_input.h"
#include "io/text_sink.h"

namespace trivelandoram {

inline constexpr std::size_t kMaxNameChars = 50;

// Performs the whole dialogue and writes the report. Returns after the user
// has answered the closing prompt and the console has been flushed. Throws
// Failure at the first read or write that fails and at an invalid menu
// answer, and when the input ends where an answer is still needed.
void runFlow(ConsoleInput& input, TextSink& console, FileOpener& files);

}  // namespace trivelandoram
