// The console of a run: what the user types and what the program shows.
#pragma once

#include "io/byte_stream.h"
#include "io/console_input.h"
#include "io/text_sink.h"

namespace trivelandoram {

// Console input in its encoding and console output in code page 852, wired
// so that everything written is on the screen before the program waits for
// the user. No copying allowed; `input` and `output` must outlive it.
class Console {
 public:
  Console(ByteSource& input, ByteEncoding encoding, ByteSink& output);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleInput& input() { return input_; }
  TextSink& output() { return output_; }

  // Writes out what is pending and closes the output. Throws Failure when
  // either fails.
  void close() { output_.close(); }

  // After a failure: what the run wrote before it still goes out, unless the
  // output itself has failed. Never throws.
  void flushAfterFailure() noexcept;

 private:
  // The output comes first: the input's wait hook flushes it, so it must be
  // built before and destroyed after the input.
  TextSink output_;
  ConsoleInput input_;
};

}  // namespace trivelandoram
