// A text output in one code page: the console (852) or the report file (1250).
//
// Fixed texts arrive as UTF-8 and are encoded here; glyphs arrive as bytes of
// the sink's own code page. Everything collects in one buffer that goes to the
// ByteSink in large writes: when it fills, and on flush(). A hook may run
// before each write, so that another output goes out first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "io/byte_stream.h"
#include "text/code_page.h"

namespace trivelandoram {

// No copying allowed; `out` and `page` must outlive the sink.
class TextSink {
 public:
  // A 200-letter run (some 167 KB on each output) then goes out in a few
  // writes. Larger buffers save writes but cost more than they save.
  static constexpr std::size_t kDefaultCapacity = 1 << 16;

  TextSink(ByteSink& out, const CodePage& page, std::size_t capacity = kDefaultCapacity);
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  // Appends a fixed text given in UTF-8.
  void text(std::string_view utf8);
  // Appends a fixed text, then the line end CR LF.
  void line(std::string_view utf8 = {});
  // Appends one byte of the sink's code page as it is.
  void byte(unsigned char value);
  // Appends bytes of the sink's code page as they are.
  void bytes(std::string_view raw);
  // Appends `value` in decimal, right-aligned in `width` columns with blanks.
  void number(int value, int width = 0);

  const CodePage& page() const { return page_; }

  // Writes what is buffered; the buffer is empty afterwards, whether or not
  // the write succeeded. Throws Failure when it failed.
  void flush();
  // Flushes, then closes the ByteSink. Throws Failure when either fails.
  void close();

  // Drops what is buffered, unwritten. Cannot fail.
  void discard();

  // The LF bytes appended so far, written out or still buffered, less those
  // discard() dropped: the line ends this sink has put on its way (CR LF
  // counts once). Cannot fail.
  std::size_t lineEnds() const { return line_ends_; }

  // What is buffered, not yet written: valid until the next call that
  // appends, flushes or discards. Cannot fail.
  std::string_view pending() const { return buffer_; }

  // Runs `hook` before every write of the buffer (nullptr: none). When the
  // hook throws, the buffer is dropped and the flush throws with it.
  void setBeforeWrite(std::function<void()> hook) { before_write_ = std::move(hook); }

  // Whether a write or the close has failed.
  bool failed() const { return failed_; }

 private:
  void spill() {
    if (buffer_.size() >= capacity_) flush();
  }

  ByteSink& out_;
  const CodePage& page_;
  std::size_t capacity_;
  std::string buffer_;
  std::size_t line_ends_ = 0;  // counted as appended
  std::function<void()> before_write_;
  bool failed_ = false;
};

}  // namespace trivelandoram
