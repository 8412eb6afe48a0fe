/*
 * Turns UTF-8 text into cipher codes, one character at a time, up to the first one that
 * takeTypedByte() does not take or that code page 852 lacks. From those codes it builds either a
 * JSON description with both passes, or the report of a whole console run held in memory. Both
 * exported functions start from readBox(), so they agree on which codes a text gives. Exceptions
 * are caught in each of them and become -1, so none crosses the C boundary.
 */
#include "app/web_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/console.h"
#include "io/failure.h"
#include "io/stream_encoding.h"
#include "run/page_notice.h"
#include "run/run_flow.h"
#include "text/code_page.h"
#include "text/utf8.h"

using namespace trivelandoram;

namespace {

// The text as the box read it: its codes, and where it stopped early.
struct BoxText {
  CodeSequence codes;
  // Points into the caller's text, or at a literal for a broken sequence, so a BoxText must not
  // outlive the text it was read from.
  std::optional<std::string_view> stop;  // the character, as typed
  int at = 0;                            // characters before it
  int utf16 = 0;                         // UTF-16 units before it
  TypedByte why = TypedByte::kTaken;
};

// The counts advance after a character is taken, so at a stop they tell what came before it: for
// "árvíz" the codes are those of á, r, v and `at` is 3, though í begins at byte 4.
BoxText readBox(std::string_view text) {
  BoxText box;
  std::string_view rest = text;
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    const auto length = static_cast<std::size_t>(c.length);
    // A character 852 lacks, and a broken sequence, are no letters.
    const auto byte = c.valid ? byteOf(c.character, kCodePage852) : std::nullopt;
    const TypedByte taken = byte ? takeTypedByte(box.codes, *byte) : TypedByte::kNotALetter;
    if (taken != TypedByte::kTaken) {
      // A broken sequence is shown as the replacement character.
      box.stop = c.valid ? rest.substr(0, length) : std::string_view("\xEF\xBF\xBD");
      box.why = taken;
      return box;
    }
    box.at += 1;
    box.utf16 += c.valid && c.character > 0xFFFF ? 2 : 1;
    rest.remove_prefix(length);
  }
  return box;
}

// Why a character that is no letter is none, in the words the page has.
std::string_view kindOf(std::string_view character) {
  const Utf8Char c = decodeUtf8(character);
  const char32_t u = c.valid ? c.character : 0xFFFD;
  if (u >= U'0' && u <= U'9') return "digit";
  // Must come before the next test, whose range 0x100 to 0x17F also holds Ő (0x150) and Ű (0x170).
  // The signs × (0xD7) and ÷ (0xF7) lie among the letters and are left out of both, so they end as
  // "other".
  if ((u >= U'A' && u <= U'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7) || u == 0x150 || u == 0x170) return "capital";
  if ((u >= 0xDF && u <= 0xFF && u != 0xF7) || (u >= 0x100 && u <= 0x17F)) return "lacking";
  const bool ascii_punctuation = (u >= U'!' && u <= U'/') || (u >= U':' && u <= U'@') || (u >= U'[' && u <= U'`') ||
                                 (u >= U'{' && u <= U'~');
  if (ascii_punctuation || (u >= 0x2010 && u <= 0x2027) || u == 0xAB || u == 0xBB || u == 0xA1 || u == 0xBF) {
    return "punctuation";
  }
  return "other";
}

void appendCodes(std::string& json, const CodeSequence& codes) {
  json += '[';
  for (int i = 1; i <= codes.length; ++i) {
    if (i > 1) json += ',';
    json += std::to_string(codes.at(i));
  }
  json += ']';
}

// The passes change a sequence in place, so each gets its own copy of the codes read: 1, 3, 4
// gives 2, 8, 18 encoded and 16, 1, 0 decoded.
std::string boxJson(const BoxText& box) {
  CodeSequence encoded = box.codes;
  encodePass(encoded);
  CodeSequence decoded = box.codes;
  decodePass(decoded);
  std::string json = "{\"codes\":";
  appendCodes(json, box.codes);
  json += ",\"encoded\":";
  appendCodes(json, encoded);
  json += ",\"decoded\":";
  appendCodes(json, decoded);
  json += ",\"stop\":";
  if (!box.stop) {
    json += "null";
  } else {
    // kFull is asked about first because the refused character is then a letter itself: kindOf()
    // would call a 201st "a" "other".
    json += "{\"character\":" + jsonString(*box.stop) + ",\"at\":" + std::to_string(box.at) +
            ",\"utf16\":" + std::to_string(box.utf16) + ",\"why\":\"" +
            std::string(box.why == TypedByte::kFull ? "full" : kindOf(*box.stop)) + "\"}";
  }
  json += '}';
  return json;
}

// A console run's answers in memory, and its report kept there.
class Answers : public ByteSource {
 public:
  explicit Answers(std::string answers) : answers_(std::move(answers)) {}
  // Gives the next bytes, at most `capacity` of them; once the answers are used up each call gives
  // 0.
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min(capacity, answers_.size() - at_);
    std::memcpy(buffer, answers_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string answers_;
  std::size_t at_ = 0;
};

class Discarded : public ByteSink {
 public:
  void write(std::string_view) override {}
  void close() override {}
};

// Each sink it creates appends to the one `bytes`, whatever the file's name, so the report
// outlasts its sink; the sinks hold a reference and must not outlive this object.
class KeptReport : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName&) override { return std::make_unique<Kept>(bytes); }
  std::string bytes;

 private:
  class Kept : public ByteSink {
   public:
    explicit Kept(std::string& bytes) : bytes_(bytes) {}
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    void close() override {}

   private:
    std::string& bytes_;
  };
};

}  // namespace

extern "C" {

int trivelandoram_box(const char* text, int size, char* out, int capacity) {
  // Refused before the casts to std::size_t, which would turn a negative number into a huge one.
  if (size < 0 || capacity < 0) return -1;
  try {
    const std::string json = boxJson(readBox(std::string_view(text, static_cast<std::size_t>(size))));
    if (json.size() > static_cast<std::size_t>(capacity)) return -1;
    std::memcpy(out, json.data(), json.size());
    return static_cast<int>(json.size());
  } catch (...) {
    return -1;  // no memory for the JSON
  }
}

int trivelandoram_report(const char* text, int size, char** report) {
  if (size < 0) return -1;
  try {
    const BoxText box = readBox(std::string_view(text, static_cast<std::size_t>(size)));
    // The letters typed as the console shows them: code page 852.
    std::string answers = "3\n";
    // Only the codes taken are typed, so the character that stopped the box, and what follows it,
    // never reach the run.
    for (int i = 1; i <= box.codes.length; ++i) answers += static_cast<char>(ConsoleGlyphs[box.codes.at(i)]);
    answers += "\nr.txt\n\n\n";
    Answers input(answers);
    Discarded screen;
    Console console(input, kPipeOrFileInput, ByteEncoding::kCp852, screen);
    KeptReport files;
    runFlow(console, files);
    // Allocated with malloc() because the caller releases it with free(). At least one byte is
    // asked for, as malloc(0) may give null, which would pass for a failure.
    auto* bytes = static_cast<char*>(std::malloc(std::max<std::size_t>(files.bytes.size(), 1)));
    if (bytes == nullptr) return -1;
    std::memcpy(bytes, files.bytes.data(), files.bytes.size());
    *report = bytes;
    return static_cast<int>(files.bytes.size());
  } catch (...) {
    return -1;  // a Failure of the run, or no memory
  }
}

}  // extern "C"
