#include "io/utf8_terminal.h"

#include "text/code_page.h"

namespace trivelandoram {

void Utf8TerminalSink::write(std::string_view bytes) {
  converted_.clear();
  appendAsUtf8(bytes, kCodePage852, converted_);
  terminal_->write(converted_);
}

}  // namespace trivelandoram
