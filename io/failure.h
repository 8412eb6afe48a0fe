// The one way a run fails: thrown where a read or write fails, caught once at
// the top of the program, which reports it and exits with status 1.
//
// Messages are UTF-8, like every fixed text of the program; the standard-error
// writer encodes them for its stream.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/quoted.h"

namespace trivelandoram {

class Failure : public std::runtime_error {
 public:
  // `subject` names what failed ("console output", "report file \"a.txt\""),
  // `reason` says why ("Disk full", "Invalid numeric input").
  Failure(const std::string& subject, const std::string& reason)
      : std::runtime_error(subject + ": " + reason), reason_(reason) {}

  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Every reason and subject a run can fail with, kept in one catalogue on
// purpose: scripts match these words, and every platform and layer must use
// the same ones.
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kAccessDenied = "File access denied";
inline constexpr const char* kInvalidNumber = "Invalid numeric input";
inline constexpr const char* kUnexpectedEnd = "Unexpected end of input";

// The filter's refusals of a text (run/filter.h).
inline constexpr const char* kNotInAlphabet = "is no letter of the alphabet";
inline constexpr const char* kTooLong = "more than 200 letters";

inline constexpr const char* kConsoleInput = "console input";
inline constexpr const char* kConsoleOutput = "console output";

// The subject of every failure of the report file `shown` (its name in UTF-8,
// as typed): quoted(), since a name read from a pipe may hold an escape
// sequence, and the message goes to a terminal.
inline std::string reportFileSubject(std::string_view shown) {
  return "report file " + quoted(shown);
}

}  // namespace trivelandoram
