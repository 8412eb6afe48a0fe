// Streams and files on file descriptors, as POSIX systems have them (and
// Emscripten's file system in a web page).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "io/byte_stream.h"
#include "io/process_streams.h"
#include "io/stream_encoding.h"

namespace trivelandoram {

// The words of a failure for the system's `error`: the program's own for a
// full disk and a refusal, the system's (strerror) for the rest.
std::string describeError(int error);

// The words of a refusal to create a file for the system's `error`: the
// program's own for a full disk, else that access is denied, with the
// system's words (strerror) where the error is not EACCES itself.
std::string creationRefusal(int error);

// Writes all of `bytes` to `fd`, waiting where the stream would block; gives
// 0, or the error that stopped it. Never throws.
int writeAll(int fd, std::string_view bytes);

// Reads `fd`, waiting where it would block. A failed read throws Failure.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}

  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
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

// Standard error as POSIX systems have it: each line in one encoding with an
// LF after it, handed whole to a writer that drops what it cannot write.
class PosixStandardError : public ErrorWriter {
 public:
  // Writes `bytes` on standard error, dropping them where it cannot.
  using Put = void (*)(std::string_view bytes) noexcept;

  // `on_console_terminal`: standard error shows on the terminal of standard
  // output, so that it takes up the console's line.
  PosixStandardError(Put put, ByteEncoding encoding, bool on_console_terminal)
      : put_(put), encoding_(encoding), on_console_terminal_(on_console_terminal) {}

  void writeLine(std::string_view utf8) noexcept override;
  void startFreshLine() noexcept override;

 private:
  Put put_;
  ByteEncoding encoding_;
  bool on_console_terminal_;
};

}  // namespace trivelandoram
