#include "platform/console_window.h"

namespace trivelandoram {

bool holdsWindowAfterFailure(std::uint32_t console_processes, bool message_on_console) {
  return console_processes == 1 && message_on_console;
}

std::string_view closeWindowLine(Language language) {
  return language == Language::kHungarian ? "Az ablak bezárásához nyomjon Enter-t."
                                          : "Press Enter to close this window.";
}

}  // namespace trivelandoram
