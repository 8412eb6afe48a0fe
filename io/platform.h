// The process's own console, file system and standard error. One
// implementation per operating system, chosen in CMake.
#pragma once

#include <memory>
#include <string_view>

#include "io/byte_stream.h"
#include "io/character_reader.h"

namespace trivelandoram {

// How the console streams are encoded. On Windows, kAuto and kUtf8 read and
// write a stream that is a console through the console's wide calls, which
// carry its characters whatever its code page; kCp852 never converts.
enum class EncodingChoice {
  kAuto,   // UTF-8 where a stream is a terminal whose locale is UTF-8, else 852
  kUtf8,   // UTF-8 whatever the streams are
  kCp852,  // 852 whatever the streams are
};

// Standard error. Never fails: a failure report has nowhere else to go.
class ErrorWriter {
 public:
  virtual ~ErrorWriter() = default;
  // Writes `utf8` and a line end, encoded as the stream needs.
  virtual void writeLine(std::string_view utf8) noexcept = 0;
};

// Everything a run needs from the process.
struct ProcessStreams {
  std::unique_ptr<ByteSource> input;  // standard input
  ConsoleEncoding input_encoding = ConsoleEncoding::kCp852;
  std::unique_ptr<ByteSink> output;  // standard output; takes 852 bytes
  std::unique_ptr<FileOpener> files;  // report files, by the name as typed
  std::unique_ptr<ErrorWriter> errors;
  // The system's own line end, for texts that are no part of the dialogue
  // (--help, --version); the dialogue's lines end with CR LF everywhere.
  std::string_view line_end = "\n";
};

// Makes the standard streams safe to use (a broken pipe becomes a failed
// write instead of a signal; a stream closed at start fails on use instead of
// aliasing the report file) and binds them, with UTF-8 conversion where
// `encoding` asks for it. Failures surface at the first read or write.
ProcessStreams openProcessStreams(EncodingChoice encoding);

}  // namespace trivelandoram
