// What the dialogue tells whoever follows it as it goes: which answer it
// reads next, the mode chosen, the text as read, where each pass begins and
// ends and on which console lines its listing stands, and how the dialogue
// ended. The page's program binds an observer that hands these to the page
// as JSON (run/page_notice.h; web/terminal_protocol.js, notice()); on a
// console nothing follows them, and the default observer does nothing. The
// console's bytes are the same either way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

// The character that ended a text before its line did: no letter, or a
// letter beyond kMaxLetters.
struct TextStop {
  std::string character;  // as typed, in UTF-8 (U+FFFD for a broken sequence)
  int at = 0;             // its 0-based place among the line's characters: the letters kept
};

// The text as the dialogue read it: one letter for each character typed
// before the one that ended it; `stop` that character, exactly where `end`
// is kNotALetter or kFull.
struct TextAsRead {
  CodeSequence codes;
  TextEnd end = TextEnd::kLineEnd;
  std::optional<TextStop> stop;
};

// Where a pass's listing stands on the console: each number is the line
// Console::line() names, the count of line ends the screen had shown since
// the run's start before that line.
struct PassLines {
  std::size_t heading = 0;
  std::vector<std::size_t> steps;  // in the order written, one for each step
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
  // Once the text's line has been read to its end (or the input ended).
  virtual void textRead(const TextAsRead& /*text*/) noexcept {}
  // Before the pass's heading is written.
  virtual void passBegins(Pass /*pass*/) noexcept {}
  // Once its last step line is written (to the console's sink, maybe not yet
  // out), with the lines its heading and steps stand on.
  virtual void passEnds(Pass /*pass*/, const PassLines& /*lines*/) noexcept {}
  virtual void dialogueEnded(DialogueEnd /*end*/) noexcept {}
};

// An observer that does nothing, for every run that nothing follows.
DialogueObserver& unobserved() noexcept;

}  // namespace trivelandoram
