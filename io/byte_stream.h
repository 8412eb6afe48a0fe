// Where bytes come from and go to: the process's console and files, or memory
// in tests. Every operation either succeeds whole or throws Failure.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trivelandoram {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes, waiting for at least one; 0 means the end of
  // the input (for good, or for one read: InputFacts says). Throws Failure
  // when the read fails.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// What the platform knows of an input when it binds it, fixed for the run:
// plain data beside the source, so that no wrapper of a source has to pass
// it on.
struct InputFacts {
  // False where an end of input is a key the user pressed (a terminal's
  // Ctrl-D, a Windows console's Ctrl-Z), after which reading goes on; true
  // for pipes and files.
  bool end_is_final = true;
  // What is typed shows on the screen that standard output goes to, as a
  // terminal echoes it there; false for a terminal whose output goes
  // elsewhere (a file, a pipe, another terminal).
  bool echoes = false;
  // The end key shows a line end, as a Windows console shows Ctrl-Z and
  // Enter; a terminal's Ctrl-D shows nothing.
  bool end_shows_line_end = false;
};

// The inputs the platforms bind.
inline constexpr InputFacts kPipeOrFileInput{};
inline constexpr InputFacts kTerminalInput{.end_is_final = false, .echoes = true};
// A terminal whose echo stays off the output's screen (`trivelandoram > out.txt`).
inline constexpr InputFacts kTerminalInputOutputElsewhere{.end_is_final = false};
inline constexpr InputFacts kWindowsConsoleInput{.end_is_final = false, .echoes = true, .end_shows_line_end = true};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`. Throws Failure when any of them cannot be written.
  virtual void write(std::string_view bytes) = 0;
  // Ends the writing; what has been written counts only once this succeeded.
  // Throws Failure when the close reports an error. Called at most once.
  virtual void close() = 0;
};

// A file name as it was typed: the bytes for the file system, and the same
// characters in UTF-8 for messages.
struct TypedName {
  std::string bytes;
  std::string shown;
};

class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // Creates the file `name`, or empties an existing one, for writing. Throws
  // Failure when it cannot, its subject built by reportFileSubject().
  virtual std::unique_ptr<ByteSink> create(const TypedName& name) = 0;
};

}  // namespace trivelandoram
