// One run of the program, from the banner to the closing prompt.
//
// The run talks to the user through a console and writes its report through
// a file opener, both passed in, so that a whole run can take place in memory.
#pragma once

#include <cstddef>

#include "io/byte_stream.h"
#include "io/console.h"

namespace trivelandoram {

inline constexpr std::size_t kMaxNameChars = 50;

// Performs the whole dialogue and writes the report. Returns after the user
// has answered the closing prompt; what the console holds is still to be
// written out. Throws Failure at the first read or write that fails, at an
// invalid menu answer, and when the input ends where an answer is needed.
void runFlow(Console& console, FileOpener& files);

}  // namespace trivelandoram
