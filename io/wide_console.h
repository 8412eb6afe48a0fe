// The boundary to a console that speaks UTF-16 (the Windows console's wide
// calls): whatever the console's code page, the characters arrive and are
// shown as they are. What is typed comes out of the source as UTF-8 bytes;
// what is written goes in as 852 bytes and reaches the console as UTF-16.
//
// Portable; a platform binding supplies the console's calls (WideInput,
// WideOutput).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/byte_stream.h"
#include "text/utf16.h"

namespace trivelandoram {

// The most units in one call of the console: old consoles refuse much
// larger ones.
inline constexpr std::size_t kMaxWidePiece = 8192;

// Ctrl-Z, which ends the input when it starts a line.
inline constexpr char16_t kCtrlZ = 0x1A;

class WideInput {
 public:
  virtual ~WideInput() = default;
  // Reads up to `capacity` units (at most kMaxWidePiece), waiting for at
  // least one; 0 means the user ended the input. Throws Failure when the
  // read fails.
  virtual std::size_t read(char16_t* buffer, std::size_t capacity) = 0;
};

class WideOutput {
 public:
  virtual ~WideOutput() = default;
  // Writes all of `units` (at most kMaxWidePiece). Throws Failure when it
  // cannot.
  virtual void write(std::u16string_view units) = 0;
};

// Writes `units` in pieces of at most kMaxWidePiece, never splitting a
// surrogate pair. Throws Failure as `console` does.
void writeInPieces(WideOutput& console, std::u16string_view units);

// Typed input as UTF-8 bytes. A line that starts with Ctrl-Z is an end of
// input, dropped up to and with its line end, as the console's byte reads
// treat it; any other Ctrl-Z is a character like the rest. An end is never
// final: reading goes on after it (kWindowsConsoleInput describes it).
class WideConsoleSource : public ByteSource {
 public:
  explicit WideConsoleSource(std::unique_ptr<WideInput> console);

  // Throws Failure as the console's read does.
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  // Turns the units read into UTF-8, up to the next Ctrl-Z that starts a
  // line; gives whether that Ctrl-Z, an end of input, is next.
  bool decodeUnits();
  // Drops what has been read of a Ctrl-Z line, up to and with its line end.
  void dropCtrlZLine();

  std::unique_ptr<WideInput> console_;
  std::vector<char16_t> units_;
  std::size_t unit_begin_ = 0;  // the units read but not yet decoded
  std::size_t unit_end_ = 0;
  Utf16Decoder decoder_;
  std::string utf8_;  // decoded, from utf8_begin_ on not yet given
  std::size_t utf8_begin_ = 0;
  bool line_start_ = true;        // the next unit starts a line
  bool in_ctrl_z_line_ = false;   // dropping a Ctrl-Z line, its end not yet seen
  bool after_dropped_cr_ = false;  // an LF next belongs to the dropped line's CR
  bool end_due_ = false;  // the console ended its input: given after utf8_
};

// Console output: 852 bytes shown as their characters, in pieces of at most
// kMaxWidePiece units.
class WideConsoleSink : public ByteSink {
 public:
  explicit WideConsoleSink(std::unique_ptr<WideOutput> console) : console_(std::move(console)) {}

  // Throws Failure as the console's write does.
  void write(std::string_view bytes) override;
  // The console belongs to the process: nothing to close. Cannot fail.
  void close() override {}

 private:
  std::unique_ptr<WideOutput> console_;
  std::u16string converted_;  // kept to reuse its storage
};

}  // namespace trivelandoram
