// The console and files on POSIX systems: plain file descriptors.

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#include "io/failure.h"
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

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw Failure("console input", describe(errno));
    }
  }

 private:
  int fd_;
};

class FdSink : public ByteSink {
 public:
  FdSink(int fd, std::string subject) : fd_(fd), subject_(std::move(subject)) {}
  ~FdSink() override {
    if (fd_ >= 0) ::close(fd_);  // only after a failure; the error is out already
  }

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
  std::unique_ptr<ByteSink> create(const std::string& name) override {
    const std::string subject = "report file \"" + name + "\"";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

bool localeIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;  // the environment names no locale here
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

void preparePlatform() {
  std::signal(SIGPIPE, SIG_IGN);
  // open() takes the lowest free descriptor, so a closed standard stream is
  // filled in order, with /dev/null opened the wrong way round: its reads or
  // writes then fail as the closed stream's would.
  if (isClosed(0)) ::open("/dev/null", O_WRONLY);
  if (isClosed(1)) ::open("/dev/null", O_RDONLY);
  if (isClosed(2)) ::open("/dev/null", O_WRONLY);
}

StandardConsole openStandardConsole() {
  StandardConsole console;
  const bool input_is_terminal = ::isatty(STDIN_FILENO) == 1;
  const bool output_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  // Only a terminal has a character set worth asking for; pipes and files
  // carry 852 bytes as they are, without loading any locale.
  const bool utf8 = (input_is_terminal || output_is_terminal) && localeIsUtf8();
  console.input = std::make_unique<FdSource>(STDIN_FILENO);
  if (utf8 && input_is_terminal) console.input_encoding = ConsoleEncoding::kUtf8;
  console.output = std::make_unique<FdSink>(STDOUT_FILENO, "console output");
  if (utf8 && output_is_terminal) {
    console.output = std::make_unique<Utf8TerminalSink>(std::move(console.output));
  }
  return console;
}

std::unique_ptr<FileOpener> makeFileOpener(ConsoleEncoding /*names*/) {
  // File names are bytes here: the name goes to the file system as typed.
  return std::make_unique<PosixFileOpener>();
}

void writeStandardError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace trivelandoram
