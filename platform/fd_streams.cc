#include "platform/fd_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "io/failure.h"

namespace trivelandoram {
namespace {

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until `fd` is ready for `events`: a standard stream left in
// non-blocking mode (by another program sharing the terminal, or a pipe made
// so) then behaves as a blocking one, as a console program's streams should.
// Gives 0, or the error that made waiting impossible.
int waitFor(int fd, short events) {
  pollfd ready{fd, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

std::string describeError(int error) {
  if (isDiskFull(error)) return kDiskFull;
  if (error == EACCES || error == EPERM) return kAccessDenied;
  return std::strerror(error);
}

std::string creationRefusal(int error) {
  if (isDiskFull(error)) return kDiskFull;
  // Any refusal to create the file is an access failure; the system's own
  // words say which.
  std::string reason = kAccessDenied;
  if (error != EACCES) reason += std::string(" (") + std::strerror(error) + ")";
  return reason;
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && wouldBlock(errno)) {
      if (const int error = waitFor(fd, POLLOUT)) return error;
      continue;
    }
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::size_t FdSource::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    int error = errno;
    if (wouldBlock(error)) error = waitFor(fd_, POLLIN);
    if (error != 0 && error != EINTR) throw Failure(kConsoleInput, describeError(error));
  }
}

FdSink::~FdSink() {
  if (fd_ >= 0) ::close(fd_);  // only after a failure; the error is out already
}

void FdSink::write(std::string_view bytes) {
  if (const int error = writeAll(fd_, bytes)) throw Failure(subject_, describeError(error));
}

void FdSink::close() {
  const int fd = fd_;
  fd_ = -1;
  // A failed close may mean written data was lost (NFS, quotas). EINTR
  // leaves the descriptor closed on Linux, so it must not be retried.
  if (::close(fd) != 0 && errno != EINTR) throw Failure(subject_, describeError(errno));
}

std::unique_ptr<ByteSink> FdFileOpener::create(const TypedName& name) {
  const std::string subject = reportFileSubject(name.shown);
  const int fd = ::open(name.bytes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw Failure(subject, creationRefusal(errno));
  return std::make_unique<FdSink>(fd, subject);
}

void PosixStandardError::writeLine(std::string_view utf8) noexcept {
  try {
    std::string line = encodedText(utf8, encoding_);
    line.push_back('\n');
    put_(line);
  } catch (...) {
    // No memory for the line: there is nothing left to report it with.
  }
}

void PosixStandardError::startFreshLine() noexcept {
  if (on_console_terminal_) put_("\n");
}

}  // namespace trivelandoram
