#include "io/stream_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace trivelandoram {
namespace {

using Kind = StreamFacts::Kind;
using Locale = StreamFacts::Locale;

struct EncodingCase {
  EncodingChoice choice;
  Kind kind;
  Locale locale;
  StreamEncoding expected;
  StreamEncoding for_person;  // for --help and --version
};

constexpr auto k852 = StreamEncoding::kCp852;
constexpr auto kUtf8 = StreamEncoding::kUtf8;
constexpr auto kWide = StreamEncoding::kWide;

// Every platform's streams: POSIX terminals, pipes and files; Windows
// consoles, pipes and files.
TEST(StreamEncoding, EveryChoiceOnEveryKindOfStream) {
  const EncodingCase cases[] = {
      // The dialogue on pipes and files is 852 unless told otherwise,
      // whatever the locale; a text for a person follows the locale there.
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kUtf8, k852, kUtf8},
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kNone, k852, kUtf8},
      {EncodingChoice::kAuto, Kind::kPipeOrFile, Locale::kOther, k852, k852},
      {EncodingChoice::kUtf8, Kind::kPipeOrFile, Locale::kOther, kUtf8, kUtf8},
      {EncodingChoice::kCp852, Kind::kPipeOrFile, Locale::kUtf8, k852, k852},
      {EncodingChoice::kCp852, Kind::kPipeOrFile, Locale::kNone, k852, k852},
      // A terminal follows its locale; one that names no character set is
      // UTF-8, one that names another keeps 852.
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kUtf8, kUtf8, kUtf8},
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kNone, kUtf8, kUtf8},
      {EncodingChoice::kAuto, Kind::kTerminal, Locale::kOther, k852, k852},
      {EncodingChoice::kUtf8, Kind::kTerminal, Locale::kNone, kUtf8, kUtf8},
      {EncodingChoice::kCp852, Kind::kTerminal, Locale::kNone, k852, k852},
      {EncodingChoice::kUtf8, Kind::kTerminal, Locale::kOther, kUtf8, kUtf8},
      {EncodingChoice::kCp852, Kind::kTerminal, Locale::kUtf8, k852, k852},
      // A Windows console takes the wide calls, unless 852 bytes are asked for.
      {EncodingChoice::kAuto, Kind::kWideConsole, Locale::kNone, kWide, kWide},
      {EncodingChoice::kAuto, Kind::kWideConsole, Locale::kOther, kWide, kWide},
      {EncodingChoice::kUtf8, Kind::kWideConsole, Locale::kNone, kWide, kWide},
      {EncodingChoice::kCp852, Kind::kWideConsole, Locale::kNone, k852, k852},
  };
  for (const EncodingCase& c : cases) {
    const std::string what = "choice " + std::to_string(static_cast<int>(c.choice)) + ", kind " +
                             std::to_string(static_cast<int>(c.kind)) + ", locale " +
                             std::to_string(static_cast<int>(c.locale));
    EXPECT_EQ(streamEncoding(c.choice, {c.kind, c.locale}, Audience::kDialogue), c.expected) << what;
    EXPECT_EQ(streamEncoding(c.choice, {c.kind, c.locale}, Audience::kPerson), c.for_person) << what;
  }
}

TEST(StreamEncoding, TextIsEncodedAsItsStreamTakesIt) {
  EXPECT_EQ(encodedText("szöveg €", ByteEncoding::kUtf8), "szöveg €");
  EXPECT_EQ(encodedText("szöveg €", ByteEncoding::kCp852), "sz\x94veg ?");  // 852 has no euro sign
  EXPECT_EQ(bytesOf(StreamEncoding::kWide), ByteEncoding::kUtf8);
}

}  // namespace
}  // namespace trivelandoram
