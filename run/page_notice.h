// The dialogue's notices as the page takes them: one JSON object each, with
// its "type", in the names written down here once for the program and
// web/terminal_protocol.js, which lists the objects in full. The page's
// platform hands each text to the page as the object it parses to.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "run/dialogue_notices.h"
#include "run/mode.h"
#include "run/passes.h"

namespace trivelandoram {

// The page's names of the notices' types.
inline constexpr std::string_view kAwaitingNotice = "awaiting";
inline constexpr std::string_view kModeNotice = "mode";
inline constexpr std::string_view kTextNotice = "text";
inline constexpr std::string_view kPassBeginsNotice = "pass-begins";
inline constexpr std::string_view kPassEndsNotice = "pass-ends";
inline constexpr std::string_view kEndedNotice = "ended";

// The page's name of each value a notice carries. Cannot fail.
std::string_view noticeName(Answer answer);
std::string_view noticeName(TextEnd end);
std::string_view noticeName(Pass pass);
std::string_view noticeName(DialogueEnd end);

// Each notice as its JSON text (UTF-8, no line end):
//   {"type":"awaiting","answer":A}
//   {"type":"mode","mode":1|2|3}
//   {"type":"text","codes":[..],"letters":L,"end":E,"stop":null|{"character":C,"at":N}}
//     (L the letters as the console shows them in UTF-8, "_" the space)
//   {"type":"pass-begins","pass":P}
//   {"type":"pass-ends","pass":P,"heading":H,"steps":[..]}
//   {"type":"ended","how":D}
// Each throws only what allocation throws.
std::string awaitingJson(Answer answer);
std::string modeJson(Mode mode);
std::string textJson(const TextAsRead& text);
std::string passBeginsJson(Pass pass);
std::string passEndsJson(Pass pass, const PassLines& lines);
std::string endedJson(DialogueEnd end);

// `text` as a JSON string, quotes included: `"`, `\` and the control
// characters escaped, and U+2028 and U+2029, which some JavaScript takes
// for line ends. `text` is UTF-8; its bytes pass on as they are otherwise.
// Throws only what allocation throws.
std::string jsonString(std::string_view text);

// Hands each notice, as its JSON text, to `send`, which must not throw. A
// notice that cannot be composed for want of memory is left out: the
// dialogue goes on without it.
class PageNotices : public DialogueObserver {
 public:
  explicit PageNotices(std::function<void(std::string_view json)> send) : send_(std::move(send)) {}

  void awaiting(Answer answer) noexcept override;
  void modeChosen(Mode mode) noexcept override;
  void textRead(const TextAsRead& text) noexcept override;
  void passBegins(Pass pass) noexcept override;
  void passEnds(Pass pass, const PassLines& lines) noexcept override;
  void dialogueEnded(DialogueEnd end) noexcept override;

 private:
  template <typename Compose>
  void send(const Compose& compose) noexcept;

  std::function<void(std::string_view json)> send_;
};

}  // namespace trivelandoram
