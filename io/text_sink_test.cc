#include "io/text_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "io/failure.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

TEST(TextSink, EncodesFixedTextsInItsCodePage) {
  MemorySink console_bytes, report_bytes;
  TextSink console(console_bytes, kCodePage852);
  TextSink report(report_bytes, kCodePage1250);
  for (TextSink* sink : {&console, &report}) {
    sink->line(" lépés");
    sink->text("ű");
    sink->flush();
  }
  EXPECT_EQ(console_bytes.data, " l\x82p\x82s\r\n\xFB");
  EXPECT_EQ(report_bytes.data, " l\xE9p\xE9s\r\n\xFB");
}

TEST(TextSink, NumbersAreRightAlignedInTheirWidth) {
  MemorySink bytes;
  TextSink sink(bytes, kCodePage852);
  sink.number(1, 3);
  sink.number(200, 3);
  sink.number(21, 2);
  sink.number(7);
  sink.number(1234, 2);  // wider than its field: never cut
  sink.flush();
  EXPECT_EQ(bytes.data, "  1200217" "1234");
}

TEST(TextSink, GlyphBytesPassUnchanged) {
  MemorySink bytes;
  TextSink sink(bytes, kCodePage1250);
  sink.byte(0xA0);
  sink.byte(0x81);
  sink.flush();
  EXPECT_EQ(bytes.data, "\xA0\x81");
}

TEST(TextSink, WritesInLargeBlocksNotPerCall) {
  MemorySink bytes;
  TextSink sink(bytes, kCodePage852, 1000);
  for (int i = 0; i < 499; ++i) sink.line("abcdefgh");  // 4990 bytes
  EXPECT_EQ(bytes.writes, 4);  // a write only when the buffer is full
  EXPECT_GE(bytes.data.size(), 4000u);
  sink.flush();
  sink.flush();  // nothing left: no empty write
  EXPECT_EQ(bytes.writes, 5);
  EXPECT_EQ(bytes.data.size(), 4990u);
}

TEST(TextSink, CountsTheLineEndsItWasGivenWrittenOrNot) {
  MemorySink bytes;
  TextSink sink(bytes, kCodePage852);
  EXPECT_EQ(sink.lineEnds(), 0u);
  sink.line("heading");
  sink.flush();
  sink.text("a\nb");
  sink.bytes("\r\n step\r\n");
  sink.byte('\n');
  sink.number(10, 3);
  sink.line();
  EXPECT_EQ(sink.lineEnds(), 6u);
  sink.flush();
  sink.text("prompt ");
  sink.line("dropped");
  sink.bytes("\n");
  EXPECT_EQ(sink.pending(), "prompt dropped\r\n\n");
  sink.discard();  // what never goes out never reaches a screen
  EXPECT_EQ(sink.lineEnds(), 6u);
  EXPECT_EQ(sink.pending(), "");
  sink.flush();
  EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.data.begin(), bytes.data.end(), '\n')), sink.lineEnds());
}

TEST(TextSink, FailuresOfWriteAndCloseReachTheCaller) {
  MemorySink full;
  full.room = 3;
  TextSink sink(full, kCodePage852);
  sink.text("abcdef");
  EXPECT_THROW(sink.flush(), Failure);

  EXPECT_EQ(full.data, "abc");
  full.room = 100;  // space again: the lost bytes are not sent a second time
  sink.text("gh");
  sink.flush();
  EXPECT_EQ(full.data, "abcgh");

  MemorySink bad_close;
  bad_close.close_fails = true;
  TextSink closing(bad_close, kCodePage852);
  closing.text("x");
  EXPECT_THROW(closing.close(), Failure);
  EXPECT_EQ(bad_close.data, "x");  // flushed before the close
}

}  // namespace
}  // namespace trivelandoram
