// The program around the dialogue: what the command line asks for, on the
// streams the platform binds, and the one place where a failure ends the
// program with its report on standard error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/byte_stream.h"
#include "io/console.h"
#include "io/process_streams.h"
#include "io/stream_encoding.h"
#include "run/dialogue_notices.h"

namespace trivelandoram {

// Binds the process's streams for an encoding choice and their audience
// (openProcessStreams, or memory in tests).
using StreamOpener = std::function<ProcessStreams(EncodingChoice, Audience)>;

// Writes `message` behind the program's name ("trivelandoram: ...") as one
// line on `errors`. Cannot fail.
void reportError(ErrorWriter& errors, std::string_view message) noexcept;

// One dialogue on `console`, with report files from `files`, then the
// console closed. Gives 0, or 1 after a failure: what the run wrote before
// it still goes out, and the failure is reported on `errors`, on a fresh line
// where the screen does not end with one. `observer` follows the dialogue
// (run/dialogue_notices.h). Never throws.
int runProgram(Console& console, FileOpener& files, ErrorWriter& errors,
               DialogueObserver& observer = unobserved()) noexcept;

// Gives the arguments after the program's name (commandArguments(), or a
// list in tests). Throws only for want of memory.
using ArgumentReader = std::function<std::vector<std::string>()>;

// The whole program for the command line `arguments` gives, on the streams
// `open` binds: the dialogue, --help or --version (0, or 1 when writing them
// fails), or a refusal (2). Running out of memory anywhere, the reading of
// the arguments included, ends it with one line and 1. `observer` follows
// the dialogue, if one is run. Never throws.
int runCommandLine(const ArgumentReader& arguments, const StreamOpener& open,
                   DialogueObserver& observer = unobserved()) noexcept;

}  // namespace trivelandoram
