#include "run/dialogue_notices.h"

namespace trivelandoram {

DialogueObserver& unobserved() noexcept {
  static DialogueObserver nobody;
  return nobody;
}

}  // namespace trivelandoram
