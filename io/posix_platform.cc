// The console and files on POSIX systems: plain file descriptors.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/code_page.h"
#include "io/failure.h"
#include "io/locale_name.h"
#include "io/platform.h"
#include "io/utf8_terminal.h"

namespace trivelandoram {
namespace {

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

std::string describe(int error) {
  if (isDiskFull(error)) return kDiskFull;
  if (error == EACCES || error == EPERM) return kAccessDenied;
  return std::strerror(error);
}

// Waits until `fd` is ready for `events`: a standard stream left in
// non-blocking mode (by another program sharing the terminal, or a pipe made
// so) then behaves as a blocking one, as a console program's streams should.
void waitFor(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

class FdSource : public ByteSource {
 public:
  FdSource(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (wouldBlock(errno)) {
        waitFor(fd_, POLLIN);
      } else if (errno != EINTR) {
        throw Failure(kConsoleInput, describe(errno));
      }
    }
  }

  bool endIsFinal() const override { return !terminal_; }

 private:
  int fd_;
  bool terminal_;
};

// Writes all of `bytes` to `fd`; gives 0, or the error that stopped it.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && wouldBlock(errno)) {
      waitFor(fd, POLLOUT);
      continue;
    }
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

class FdSink : public ByteSink {
 public:
  FdSink(int fd, std::string subject) : fd_(fd), subject_(std::move(subject)) {}
  ~FdSink() override {
    if (fd_ >= 0) ::close(fd_);  // only after a failure; the error is out already
  }
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  void write(std::string_view bytes) override {
    if (const int error = writeAll(fd_, bytes)) throw Failure(subject_, describe(error));
  }

  void close() override {
    const int fd = fd_;
    fd_ = -1;
    // A failed close may mean written data was lost (NFS, quotas). EINTR
    // leaves the descriptor closed on Linux, so it must not be retried.
    if (::close(fd) != 0 && errno != EINTR) throw Failure(subject_, describe(errno));
  }

 private:
  int fd_;
  std::string subject_;
};

class PosixFileOpener : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    const std::string subject = reportFileSubject(name.shown);
    // File names are bytes here: the name goes to the file system as typed.
    const int fd = ::open(name.bytes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      if (isDiskFull(error)) throw Failure(subject, kDiskFull);
      // Any refusal to create the file is an access failure; the system's
      // own words say which.
      std::string reason = kAccessDenied;
      if (error != EACCES) reason += std::string(" (") + std::strerror(error) + ")";
      throw Failure(subject, reason);
    }
    return std::make_unique<FdSink>(fd, subject);
  }
};

class StandardError : public ErrorWriter {
 public:
  explicit StandardError(bool utf8) : utf8_(utf8) {}

  void writeLine(std::string_view utf8) noexcept override {
    try {
      std::string line = consoleText(utf8, utf8_);
      line.push_back('\n');
      writeAll(STDERR_FILENO, line);
    } catch (...) {
      // No memory for the line: there is nothing left to report it with.
    }
  }

 private:
  bool utf8_;
};

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

bool localeIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    // Named but not installed here (macOS sends LC_CTYPE=UTF-8 over ssh):
    // its name still says what the terminal speaks.
    const auto setting = characterSetting([](const char* name) { return std::getenv(name); });
    return setting && localeNameIsUtf8(*setting);
  }
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice encoding) {
  std::signal(SIGPIPE, SIG_IGN);
  // open() takes the lowest free descriptor, so a closed standard stream is
  // filled in order, with /dev/null opened the wrong way round: its reads or
  // writes then fail as the closed stream's would.
  if (isClosed(0)) ::open("/dev/null", O_WRONLY);
  if (isClosed(1)) ::open("/dev/null", O_RDONLY);
  if (isClosed(2)) ::open("/dev/null", O_WRONLY);

  const bool terminal[3] = {::isatty(0) == 1, ::isatty(1) == 1, ::isatty(2) == 1};
  bool utf8[3] = {false, false, false};
  if (encoding == EncodingChoice::kUtf8) {
    utf8[0] = utf8[1] = utf8[2] = true;
  } else if (encoding == EncodingChoice::kAuto && (terminal[0] || terminal[1] || terminal[2])) {
    // Only a terminal has a character set worth asking for; pipes and files
    // carry 852 bytes as they are, without loading any locale.
    const bool utf8_locale = localeIsUtf8();
    for (int fd = 0; fd < 3; ++fd) utf8[fd] = terminal[fd] && utf8_locale;
  }

  ProcessStreams streams;
  streams.input = std::make_unique<FdSource>(STDIN_FILENO, terminal[0]);
  if (utf8[0]) streams.input_encoding = ConsoleEncoding::kUtf8;
  streams.output = std::make_unique<FdSink>(STDOUT_FILENO, kConsoleOutput);
  if (utf8[1]) streams.output = std::make_unique<Utf8TerminalSink>(std::move(streams.output));
  streams.files = std::make_unique<PosixFileOpener>();
  streams.errors = std::make_unique<StandardError>(utf8[2]);
  return streams;
}

}  // namespace trivelandoram
