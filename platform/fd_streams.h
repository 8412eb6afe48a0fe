// Streams and files on file descriptors, as POSIX systems have them (and
// Emscripten's file system in a web page).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "io/byte_stream.h"

namespace trivelandoram {

// The words of a failure for the system's `error`: the program's own for a
// full disk and a refusal, the system's (strerror) for the rest.
std::string describeError(int error);

// Writes all of `bytes` to `fd`, waiting where the stream would block; gives
// 0, or the error that stopped it. Never throws.
int writeAll(int fd, std::string_view bytes);

// Reads `fd`, waiting where it would block. `terminal`: its end is a key the
// user pressed, after which reading goes on. A failed read throws Failure.
class FdSource : public ByteSource {
 public:
  FdSource(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  std::size_t read(char* buffer, std::size_t capacity) override;
  bool endIsFinal() const override { return !terminal_; }

 private:
  int fd_;
  bool terminal_;
};

// Writes `fd`, and owns it once close() is called or the sink is destroyed.
// A failed write or close throws Failure naming `subject`. No copying
// allowed.
class FdSink : public ByteSink {
 public:
  FdSink(int fd, std::string subject) : fd_(fd), subject_(std::move(subject)) {}
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  void write(std::string_view bytes) override;
  void close() override;

 private:
  int fd_;
  std::string subject_;
};

// Report files by the name as typed: its bytes go to the file system as
// they are. A refusal throws Failure.
class FdFileOpener : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override;
};

}  // namespace trivelandoram
