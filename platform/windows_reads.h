// What one ReadFile on a Windows standard input means, decided apart from
// the system's calls so that the rules hold, and are tested, everywhere.
//
// A pipe whose writer has gone fails with ERROR_BROKEN_PIPE: that is its end,
// not a failure. A console read in its code page gives 0 bytes for a line
// that starts with Ctrl-Z: an end the user typed, after which reading goes on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/byte_stream.h"

namespace trivelandoram {

// The system's error codes that a read may end with (winerror.h).
inline constexpr std::uint32_t kErrorHandleEof = 38;
inline constexpr std::uint32_t kErrorBrokenPipe = 109;

enum class HandleKind { kPipe, kFile, kConsole };

enum class ReadMeaning {
  kBytes,    // the bytes read
  kEnd,      // the end of the input
  kFailure,  // the read failed with its error
};

// The meaning of a read of `kind` that `succeeded` with `got` bytes, or
// failed with `error`. Cannot fail.
ReadMeaning meaningOfRead(HandleKind kind, bool succeeded, std::uint32_t error, std::size_t got);

// What an input of `kind` is: a console's end ends one read only, the user
// may type on, and it shows "^Z" and a line end; a pipe's or a file's end is
// for good, and they echo nothing. Cannot fail.
constexpr InputFacts inputFactsOf(HandleKind kind) {
  return kind == HandleKind::kConsole ? kWindowsConsoleInput : kPipeOrFileInput;
}

}  // namespace trivelandoram
