#include "io/wide_console.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "text/code_page.h"

namespace trivelandoram {

void writeInPieces(WideOutput& console, std::u16string_view units) {
  while (!units.empty()) {
    const std::size_t length = pieceLength(units, kMaxWidePiece);
    console.write(units.substr(0, length));
    units.remove_prefix(length);
  }
}

WideConsoleSource::WideConsoleSource(std::unique_ptr<WideInput> console)
    : console_(std::move(console)), units_(kMaxWidePiece) {
  assert(console_ != nullptr);
}

std::size_t WideConsoleSource::read(char* buffer, std::size_t capacity) {
  assert(buffer != nullptr && capacity > 0);
  for (;;) {
    if (utf8_begin_ < utf8_.size()) {
      const std::size_t n = std::min(capacity, utf8_.size() - utf8_begin_);
      std::copy_n(utf8_.data() + utf8_begin_, n, buffer);
      utf8_begin_ += n;
      return n;
    }
    utf8_.clear();
    utf8_begin_ = 0;
    if (end_due_) {
      end_due_ = false;
      line_start_ = true;
      in_ctrl_z_line_ = after_dropped_cr_ = false;
      return 0;
    }

    if (unit_begin_ == unit_end_) {
      unit_begin_ = 0;
      unit_end_ = console_->read(units_.data(), units_.size());
      assert(unit_end_ <= units_.size());
      if (unit_end_ == 0) {
        // The console ended the read with nothing: an end, given after a
        // pair's first half that nothing will complete now.
        decoder_.finish(utf8_);
        end_due_ = true;
        continue;
      }
    }

    dropCtrlZLine();
    if (in_ctrl_z_line_) continue;  // its line end is still to come
    if (decodeUnits()) {
      if (!utf8_.empty()) continue;  // what came before the Ctrl-Z goes first
      ++unit_begin_;
      in_ctrl_z_line_ = true;
      dropCtrlZLine();
      return 0;
    }
  }
}

void WideConsoleSource::dropCtrlZLine() {
  while (in_ctrl_z_line_ && unit_begin_ < unit_end_) {
    const char16_t unit = units_[unit_begin_++];
    if (unit == u'\n' || unit == u'\r') {
      in_ctrl_z_line_ = false;
      after_dropped_cr_ = unit == u'\r';
    }
  }
}

bool WideConsoleSource::decodeUnits() {
  if (after_dropped_cr_ && unit_begin_ < unit_end_) {
    after_dropped_cr_ = false;
    if (units_[unit_begin_] == u'\n') ++unit_begin_;
  }
  std::size_t i = unit_begin_;
  for (; i < unit_end_; ++i) {
    const char16_t unit = units_[i];
    if (line_start_ && unit == kCtrlZ) break;
    line_start_ = unit == u'\n' || unit == u'\r';
  }
  decoder_.append({units_.data() + unit_begin_, i - unit_begin_}, utf8_);
  unit_begin_ = i;
  return i < unit_end_;
}

void WideConsoleSink::write(std::string_view bytes) {
  converted_.clear();
  appendAsUtf16(bytes, kCodePage852, converted_);
  writeInPieces(*console_, converted_);
}

}  // namespace trivelandoram
