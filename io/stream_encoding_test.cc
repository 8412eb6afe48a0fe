#include "io/stream_encoding.h"

#include <gtest/gtest.h>

namespace trivelandoram {
namespace {

using Kind = StreamFacts::Kind;
using Locale = StreamFacts::Locale;

struct EncodingCase {
  EncodingChoice choice;
  Kind kind;
  Locale locale;
  StreamEncoding expected;
};

// Every platform's streams: POSIX terminals, pipes and files; Windows
// consoles, pipes and files.
TEST(StreamEncoding, EveryChoiceOnEveryKindOfStream) {
  const EncodingCase cases[] = {
      // Pipes and files carry 852 unless told otherwise, whatever the locale.
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kUtf8, StreamEncoding::kCp852},
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kNone, StreamEncoding::kCp852},
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kOther, StreamEncoding::kCp852},
      {EncodingChoice::kUtf8, Kind::kPipeOrFile, Locale::kOther, StreamEncoding::kUtf8},
      {EncodingChoice::kCp852, Kind::kPipeOrFile, Locale::kUtf8, StreamEncoding::kCp852},
      // A terminal follows its locale; one that names no character set is
      // UTF-8, one that names another keeps 852.
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kUtf8, StreamEncoding::kUtf8},
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kNone, StreamEncoding::kUtf8},
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kOther, StreamEncoding::kCp852},
      {EncodingChoice::kUtf8, Kind::kTerminal, Locale::kNone, StreamEncoding::kUtf8},
      {EncodingChoice::kCp852, Kind::kTerminal, Locale::kNone, StreamEncoding::kCp852},
      {EncodingChoice::kUtf8, Kind::kTerminal, Locale::kOther, StreamEncoding::kUtf8},
      {EncodingChoice::kCp852, Kind::kTerminal, Locale::kUtf8, StreamEncoding::kCp852},
      // A Windows console takes the wide calls, unless 852 bytes are asked for.
      {EncodingChoice::kAuto, Kind::kWideConsole, Locale::kNone, StreamEncoding::kWide},
      {EncodingChoice::kUtf8, Kind::kWideConsole, Locale::kNone, StreamEncoding::kWide},
      {EncodingChoice::kCp852, Kind::kWideConsole, Locale::kNone, StreamEncoding::kCp852},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(streamEncoding(c.choice, {c.kind, c.locale}), c.expected)
        << "choice " << static_cast<int>(c.choice) << ", kind " << static_cast<int>(c.kind) << ", locale "
        << static_cast<int>(c.locale);
  }
}

TEST(StreamEncoding, TextIsEncodedAsItsStreamTakesIt) {
  EXPECT_EQ(encodedText("szöveg €", ByteEncoding::kUtf8), "szöveg €");
  EXPECT_EQ(encodedText("szöveg €", ByteEncoding::kCp852), "sz\x94veg ?");  // 852 has no euro sign
  EXPECT_EQ(bytesOf(StreamEncoding::kWide), ByteEncoding::kUtf8);
}

}  // namespace
}  // namespace trivelandoram
