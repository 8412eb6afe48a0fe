// The console and files in a web page (Emscripten): the page's terminal for
// the standard streams, Emscripten's in-memory file system for the report.
//
// The page hands the module an object `terminal` (see web/page.js):
//   read(capacity)       a Promise of at most `capacity` bytes: one line of
//                        what was typed, in UTF-8; none for a Ctrl-D at the
//                        start of a line
//   write(bytes)         console output, UTF-8 (852 with --encoding=cp852)
//   writeError(bytes)    one line of standard error, with its line end
//   reportOpened(bytes)  a report file was created under this name, as typed
//   reportClosed()       that report file has been closed without an error
// Reads block through Asyncify: the run waits inside read() while the page
// goes on, and resumes when the Promise settles.

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "io/code_page.h"
#include "io/failure.h"
#include "io/platform.h"
#include "io/utf8_terminal.h"

// The page's side; none of them throws into the program. The read gives the
// number of bytes it put into `buffer`, or -1 when the page could not read.
EM_ASYNC_JS(int, trivelandoramTerminalRead, (char* buffer, int capacity), {
  try {
    const bytes = await Module["terminal"]["read"](capacity);
    HEAPU8.set(bytes.subarray(0, capacity), buffer);
    return Math.min(bytes.length, capacity);
  } catch (error) {
    return -1;
  }
});
EM_JS(void, trivelandoramTerminalWrite, (const char* bytes, int size), {
  Module["terminal"]["write"](HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, trivelandoramErrorWrite, (const char* bytes, int size), {
  Module["terminal"]["writeError"](HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, trivelandoramReportOpened, (const char* name, int size), {
  Module["terminal"]["reportOpened"](HEAPU8.slice(name, name + size));
});
EM_JS(void, trivelandoramReportClosed, (), { Module["terminal"]["reportClosed"](); });

namespace trivelandoram {
namespace {

std::string describe(int error) {
  if (error == ENOSPC || error == EDQUOT) return kDiskFull;
  if (error == EACCES || error == EPERM) return kAccessDenied;
  return std::strerror(error);
}

int sizeOf(std::string_view bytes) { return static_cast<int>(bytes.size()); }

// What is typed at the page's terminal. Its Ctrl-D ends one read, as at any
// terminal, so the end is never final.
class TerminalSource : public ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t capacity) override {
    const int n = trivelandoramTerminalRead(buffer, static_cast<int>(std::min<std::size_t>(capacity, 1 << 20)));
    if (n < 0) throw Failure(kConsoleInput, describe(EIO));
    return static_cast<std::size_t>(n);
  }

  bool endIsFinal() const override { return false; }
};

// The page's terminal shows what is written at once; it cannot fail.
class TerminalSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { trivelandoramTerminalWrite(bytes.data(), sizeOf(bytes)); }
  void close() override {}
};

// A report file in the in-memory file system; the page learns of its close,
// after which its bytes are final.
class MemoryFileSink : public ByteSink {
 public:
  MemoryFileSink(int fd, std::string subject) : fd_(fd), subject_(std::move(subject)) {}
  ~MemoryFileSink() override {
    if (fd_ >= 0) ::close(fd_);  // only after a failure; the error is out already
  }
  MemoryFileSink(const MemoryFileSink&) = delete;
  MemoryFileSink& operator=(const MemoryFileSink&) = delete;

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Failure(subject_, describe(n < 0 ? errno : EIO));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void close() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw Failure(subject_, describe(errno));
    trivelandoramReportClosed();
  }

 private:
  int fd_;
  std::string subject_;
};

class MemoryFileOpener : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    const std::string subject = reportFileSubject(name.shown);
    // The same refusals, in the same words, as on POSIX systems.
    const int fd = ::open(name.bytes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      if (error == ENOSPC || error == EDQUOT) throw Failure(subject, kDiskFull);
      std::string reason = kAccessDenied;
      if (error != EACCES) reason += std::string(" (") + std::strerror(error) + ")";
      throw Failure(subject, reason);
    }
    trivelandoramReportOpened(name.bytes.data(), sizeOf(name.bytes));
    return std::make_unique<MemoryFileSink>(fd, subject);
  }
};

class TerminalErrors : public ErrorWriter {
 public:
  explicit TerminalErrors(bool utf8) : utf8_(utf8) {}

  void writeLine(std::string_view utf8) noexcept override {
    try {
      std::string line = consoleText(utf8, utf8_);
      line.push_back('\n');
      trivelandoramErrorWrite(line.data(), sizeOf(line));
    } catch (...) {
      // No memory for the line: there is nothing left to report it with.
    }
  }

 private:
  bool utf8_;
};

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice encoding) {
  // The page is a UTF-8 terminal, so kAuto means UTF-8 on every stream.
  const bool utf8 = encoding != EncodingChoice::kCp852;
  ProcessStreams streams;
  streams.input = std::make_unique<TerminalSource>();
  if (utf8) streams.input_encoding = ConsoleEncoding::kUtf8;
  streams.output = std::make_unique<TerminalSink>();
  if (utf8) streams.output = std::make_unique<Utf8TerminalSink>(std::move(streams.output));
  streams.files = std::make_unique<MemoryFileOpener>();
  streams.errors = std::make_unique<TerminalErrors>(utf8);
  return streams;
}

}  // namespace trivelandoram
