// The process's own streams and files. One implementation per system,
// chosen in CMake: POSIX, Windows, or the web page.
#pragma once

#include <string>
#include <vector>

#include "io/process_streams.h"
#include "io/stream_encoding.h"

namespace trivelandoram {

// Makes the standard streams safe to use (a broken pipe becomes a failed
// write instead of a signal; a stream closed at start fails on use instead of
// aliasing the report file) and binds each in the encoding streamEncoding()
// gives it under `choice` for `audience`. Throws only for want of memory; a
// stream's own failures surface at its first read or write.
ProcessStreams openProcessStreams(EncodingChoice choice, Audience audience);

// The arguments after the program's name (`argc` and `argv` as main got
// them), in UTF-8 where the system can say what they are (Windows keeps
// them in UTF-16), as given elsewhere. Throws only for want of memory.
std::vector<std::string> commandArguments(int argc, char** argv);

}  // namespace trivelandoram
