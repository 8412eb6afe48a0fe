#include "io/text_sink.h"

#include <algorithm>
#include <charconv>

namespace trivelandoram {
namespace {

std::size_t lineEndsIn(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

TextSink::TextSink(ByteSink& out, const CodePage& page, std::size_t capacity)
    : out_(out), page_(page), capacity_(capacity) {
  buffer_.reserve(capacity_ + 512);
}

// A fixed text's LF is the same byte in every code page.
void TextSink::text(std::string_view utf8) {
  line_ends_ += lineEndsIn(utf8);
  appendEncoded(utf8, page_, buffer_);
  spill();
}

void TextSink::line(std::string_view utf8) {
  line_ends_ += lineEndsIn(utf8) + 1;
  appendEncoded(utf8, page_, buffer_);
  buffer_ += "\r\n";
  spill();
}

void TextSink::byte(unsigned char value) {
  line_ends_ += value == '\n';
  buffer_.push_back(static_cast<char>(value));
  spill();
}

void TextSink::bytes(std::string_view raw) {
  line_ends_ += lineEndsIn(raw);
  buffer_.append(raw);
  spill();
}

void TextSink::number(int value, int width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  if (width > length) buffer_.append(static_cast<std::size_t>(width - length), ' ');
  buffer_.append(digits, result.ptr);
  spill();
}

void TextSink::discard() {
  line_ends_ -= lineEndsIn(buffer_);
  buffer_.clear();
}

void TextSink::flush() {
  if (buffer_.empty()) return;
  // Bytes whose write failed are lost, never sent a second time.
  struct Clear {
    std::string& buffer;
    ~Clear() { buffer.clear(); }
  } clear{buffer_};
  if (before_write_) before_write_();  // a failure there drops this buffer too
  try {
    out_.write(buffer_);
  } catch (...) {
    failed_ = true;
    throw;
  }
}

void TextSink::close() {
  flush();
  try {
    out_.close();
  } catch (...) {
    failed_ = true;
    throw;
  }
}

}  // namespace trivelandoram
