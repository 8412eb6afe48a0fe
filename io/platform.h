// The process's own console, file system and standard error, bound once per
// run. One implementation per operating system.
#pragma once

#include <memory>
#include <string_view>

#include "io/byte_stream.h"
#include "io/console_input.h"

namespace trivelandoram {

struct StandardConsole {
  std::unique_ptr<ByteSource> input;   // standard input, raw bytes
  std::unique_ptr<ByteSink> output;    // standard output; takes 852 bytes
  ConsoleEncoding input_encoding = ConsoleEncoding::kCp852;
};

// Makes the standard streams safe to use before anything else runs: a broken
// pipe becomes a failed write instead of a signal, and a standard stream that
// was closed at start fails on use instead of aliasing the report file.
void preparePlatform();

// Binds standard input and output, with UTF-8 conversion where the stream is
// a UTF-8 terminal. Never fails; failures surface at the first read or write.
StandardConsole openStandardConsole();

// Opens report files by the name as typed on a console of `names` encoding.
std::unique_ptr<FileOpener> makeFileOpener(ConsoleEncoding names);

// Writes a failure report to standard error, ignoring any error of its own.
void writeStandardError(std::string_view text);

}  // namespace trivelandoram
