// The report file: the run's whole protocol in code page 1250, CR LF lines.
//
// Four blocks, written as the run reaches them: the header and input section
// (banner with the version line, the alphabet under a ruler of its codes, the
// text's letters and codes, its length, the menu line), the encoding steps,
// the decoding steps, and the trailer "eof". Each step block is its step line
// and an empty line.
#pragma once

#include <memory>

#include "cipher/cascade.h"
#include "io/byte_stream.h"
#include "io/text_sink.h"
#include "run/mode.h"
#include "run/step_line.h"

namespace trivelandoram {

// No copying allowed; owns its file.
class Report {
 public:
  // Creates the file `name` through `files`. Throws Failure when it cannot,
  // and for a name holding a NUL byte, which no file can have.
  Report(FileOpener& files, const TypedName& name);
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Block 1.
  void writeHeader(const CodeSequence& text, Mode mode);
  // The heading of block 2; the opening empty line and heading of block 3.
  void beginEncoding();
  void beginDecoding();
  // One step block of either pass: the step line and an empty line.
  void writeStep(int label, const CodeSequence& codes);
  // Puts what has been written into the file, so others can read it. Throws
  // Failure when the write fails.
  void flush() { sink_.flush(); }
  // Block 4, then the file is closed. Throws Failure when a write or the
  // close fails.
  void finish();

 private:
  std::unique_ptr<ByteSink> file_;  // before sink_, which writes to it
  TextSink sink_;
  StepLine steps_;
};

}  // namespace trivelandoram
