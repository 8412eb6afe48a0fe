// The console of a run: what the user types and what the program shows.
#pragma once

#include <cstddef>
#include <string_view>

#include "io/byte_stream.h"
#include "io/console_input.h"
#include "io/text_sink.h"

namespace trivelandoram {

// Console input in its encoding and console output in code page 852, wired
// so that everything written is on the screen before the program waits for
// the user. `facts` describe the input as the platform bound it. Where the
// input echoes on the output's screen and the user ends the input with a
// key that shows nothing (a terminal's Ctrl-D) on a line left open, the
// console writes the line end an Enter would have shown, so that what comes
// next (the shell's prompt, too) starts on a line of its own. No copying
// allowed; `input` and `output` must outlive it.
class Console {
 public:
  Console(ByteSource& input, const InputFacts& facts, ByteEncoding encoding, ByteSink& output);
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

  // Whether the screen's last character is a line end, as far as the console
  // can tell: the last byte written out, or, where the user typed after it
  // on an input that echoes, the last byte read (an end key shows as the
  // input's facts say). True before either. Cannot fail.
  bool atLineStart() const { return at_line_start_; }

  // The line the next byte written will stand on, counting from 0 at the
  // console's start: the line ends written so far (those still buffered
  // too: everything pending goes out before a read waits, so it lands after
  // all that was typed by then) and, where the input echoes on the
  // output's screen, each LF read and each end key the input's facts show
  // as a line end. Counts as the screen does where what is typed is echoed
  // as it is read (a terminal's line at a time). Cannot fail.
  std::size_t line() const { return output_.lineEnds() + echoed_line_ends_; }

 private:
  // Pass bytes on, noting the last one that reached the screen.
  class ShownSink : public ByteSink {
   public:
    ShownSink(ByteSink& out, bool& at_line_start) : out_(out), at_line_start_(at_line_start) {}
    void write(std::string_view bytes) override;
    void close() override { out_.close(); }

   private:
    ByteSink& out_;
    bool& at_line_start_;
  };
  // Pass bytes on, noting, where the input echoes, the last one shown and
  // the line ends shown; an end key on an open line puts a line end into
  // `screen`.
  class EchoedSource : public ByteSource {
   public:
    EchoedSource(ByteSource& in, const InputFacts& facts, bool& at_line_start, std::size_t& line_ends,
                 TextSink& screen)
        : in_(in), facts_(facts), at_line_start_(at_line_start), line_ends_(line_ends), screen_(screen) {}
    std::size_t read(char* buffer, std::size_t capacity) override;

   private:
    ByteSource& in_;
    InputFacts facts_;
    bool& at_line_start_;
    std::size_t& line_ends_;
    TextSink& screen_;
  };

  bool at_line_start_ = true;
  std::size_t echoed_line_ends_ = 0;
  ShownSink shown_;
  EchoedSource echoed_;
  // The output comes before the input: the input's wait hook flushes it, so
  // it must be built before and destroyed after the input.
  TextSink output_;
  ConsoleInput input_;
};

}  // namespace trivelandoram
