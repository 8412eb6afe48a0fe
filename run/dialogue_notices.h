// What the dialogue tells whoever follows it as it goes: which answer it
// reads next, the mode chosen, the text as read, where each pass begins and
// ends, and how the dialogue ended. The page's platform binds an observer
// that hands these to the page (web/terminal_protocol.js, notice()); on a
// console nothing follows them, and the default observer does nothing. The
// console's bytes are the same either way.
#pragma once

#include "cipher/cascade.h"
#include "run/mode.h"
#include "run/passes.h"

namespace trivelandoram {

// The answer a read is for.
enum class Answer { kMenu, kText, kName, kPause, kClosing };

// Why the text ended where it did.
enum class TextEnd {
  kInputEnded,  // the input ended (a terminal's Ctrl-D) before a line end
  kLineEnd,     // its line ended
  kNotALetter,  // a character that is no letter
  kFull,        // a letter beyond kMaxLetters
};

// The text as the dialogue read it: one letter for each character typed
// before the one that ended it.
struct TextAsRead {
  CodeSequence codes;
  TextEnd end = TextEnd::kLineEnd;
};

// How the dialogue ended.
enum class DialogueEnd {
  kCompleted,  // the closing prompt's Enter was read
  kFailed,     // a Failure ended it (the runner reports which)
};

// Every call is made where the dialogue reaches that point and must not
// throw: an observer that fails keeps it to itself. The default does nothing.
class DialogueObserver {
 public:
  virtual ~DialogueObserver() = default;
  // Before each read of `answer` (the menu again after a number out of range,
  // the name again after an empty line), once its prompt is written to the
  // console's sink: the prompt is on the screen before the read waits.
  virtual void awaiting(Answer /*answer*/) noexcept {}
  virtual void modeChosen(Mode /*mode*/) noexcept {}
  virtual void textRead(const TextAsRead& /*text*/) noexcept {}
  virtual void passBegins(Pass /*pass*/) noexcept {}
  virtual void passEnds(Pass /*pass*/) noexcept {}
  virtual void dialogueEnded(DialogueEnd /*end*/) noexcept {}
};

// An observer that does nothing, for every run that nothing follows.
DialogueObserver& unobserved() noexcept;

}  // namespace trivelandoram
