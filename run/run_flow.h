// One run of the program, from the banner to the closing prompt.
//
// The run talks to the user through a console and writes its report through
// a file opener, both passed in, so that a whole run can take place in memory.
#pragma once

#include <cstddef>

#include "io/byte_stream.h"
#include "io/console.h"
#include "run/dialogue_notices.h"

namespace trivelandoram {

inline constexpr std::size_t kMaxNameChars = 50;

// Performs the whole dialogue and writes the report, telling `observer`
// where it stands as it goes (dialogue_notices.h). Returns after the user
// has answered the closing prompt; what the console holds is still to be
// written out. Throws Failure at the first read or write that fails, at an
// invalid menu answer, and when the input ends where an answer is needed;
// `observer` is told that the dialogue failed before the Failure leaves.
void runFlow(Console& console, FileOpener& files, DialogueObserver& observer = unobserved());

}  // namespace trivelandoram
