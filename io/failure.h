// The one way a run fails: thrown where a read or write fails, caught once at
// the top of the program, which reports it and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>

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

inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kAccessDenied = "File access denied";
inline constexpr const char* kInvalidNumber = "Invalid numeric input";
inline constexpr const char* kUnexpectedEnd = "Unexpected end of input";

}  // namespace trivelandoram
