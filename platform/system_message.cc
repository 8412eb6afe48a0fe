#include "platform/system_message.h"

#include "text/utf16.h"

namespace trivelandoram {

std::string systemMessageOf(std::uint32_t error, const MessageLookup& lookup) {
  std::optional<std::u16string> text = lookup(kLanguageEnglishUs);
  if (!text) text = lookup(kLanguageDefault);
  std::string message = text ? utf8OfUtf16(*text) : "Error " + std::to_string(error);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                              message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace trivelandoram
