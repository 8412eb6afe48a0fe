// What a run needs from the process: its standard streams and its files,
// bound by the platform (platform/platform.h).
#pragma once

#include <memory>
#include <string_view>

#include "io/byte_stream.h"
#include "io/stream_encoding.h"

namespace trivelandoram {

// Standard error, where a failure is reported.
class ErrorWriter {
 public:
  virtual ~ErrorWriter() = default;
  // Writes `utf8` and a line end, encoded as the stream needs. Never fails:
  // a failure report has nowhere else to go, so a failed write is dropped.
  virtual void writeLine(std::string_view utf8) noexcept = 0;
  // Asked before writeLine() when the console's screen does not end with a
  // line end (a prompt the user ended without Enter): a writer that shows on
  // the same terminal as standard output then writes a line end, so that the
  // failure line stands on a line of its own; any other writes nothing.
  // Never fails: a failed write is dropped.
  virtual void startFreshLine() noexcept = 0;
};

// The language of the texts that are no part of the dialogue (--help,
// --version); the dialogue is Hungarian always.
enum class Language { kEnglish, kHungarian };

struct ProcessStreams {
  std::unique_ptr<ByteSource> input;  // standard input
  InputFacts input_facts;
  ByteEncoding input_encoding = ByteEncoding::kCp852;
  std::unique_ptr<ByteSink> output;   // standard output; takes 852 bytes
  std::unique_ptr<FileOpener> files;  // report files, by the name as typed
  std::unique_ptr<ErrorWriter> errors;
  // The system's own line end, for texts that are no part of the dialogue
  // (--help, --version); the dialogue's lines end with CR LF everywhere.
  std::string_view line_end = "\n";
  Language language = Language::kEnglish;  // as the user's settings ask
};

}  // namespace trivelandoram
