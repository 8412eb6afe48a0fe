// The console and files on Windows: Win32 handles, so that no C runtime
// text mode turns LF into CR LF or eats a CR on the way. A console takes the
// wide calls, so that its characters are right whatever its code page; pipes
// and files take bytes.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "io/code_page.h"
#include "io/failure.h"
#include "io/platform.h"
#include "io/utf16.h"
#include "io/utf8_terminal.h"
#include "io/wide_console.h"

namespace trivelandoram {
namespace {

// The UTF-16 units of the system's wide calls as char16_t, and back: the
// same values in a type of the same size. Cannot fail.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::u16string unitsOf(const wchar_t* wide, std::size_t length) {
  std::u16string units(length, u'\0');
  std::transform(wide, wide + length, units.begin(), [](wchar_t unit) { return static_cast<char16_t>(unit); });
  return units;
}

std::wstring wideOf(std::u16string_view units) {
  std::wstring wide(units.size(), L'\0');
  std::transform(units.begin(), units.end(), wide.begin(), [](char16_t unit) { return static_cast<wchar_t>(unit); });
  return wide;
}

// The system's own words for `error`, in UTF-8, without the final full stop.
std::string systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length ? utf8OfUtf16(unitsOf(text, length)) : "Error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

bool isDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

std::string describe(DWORD error) {
  if (isDiskFull(error)) return kDiskFull;
  if (error == ERROR_ACCESS_DENIED) return kAccessDenied;
  return systemMessage(error);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Console handles of older Windows refuse single reads and writes much larger
// than this; pipes and files do not mind pieces.
constexpr DWORD kMaxPiece = 0x8000;
static_assert(kMaxWidePiece * sizeof(wchar_t) <= kMaxPiece);

// Bytes as they are, from a pipe, a file, or a console read in its code page.
// A failed read throws Failure.
class HandleSource : public ByteSource {
 public:
  HandleSource(HANDLE handle, bool console) : handle_(handle), console_(console) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const DWORD want = capacity > kMaxPiece ? kMaxPiece : static_cast<DWORD>(capacity);
    if (ReadFile(handle_, buffer, want, &got, nullptr)) return got;
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: the end of input
    throw Failure(kConsoleInput, describe(error));
  }

  // A console's end of input is a line the user started with Ctrl-Z.
  bool endIsFinal() const override { return !console_; }

 private:
  HANDLE handle_;
  bool console_;
};

// Bytes as they are, onto a pipe, a file, or a console in its code page. A
// failed write or close throws Failure naming `subject`.
class HandleSink : public ByteSink {
 public:
  HandleSink(HANDLE handle, std::string subject, bool owned)
      : handle_(handle), subject_(std::move(subject)), owned_(owned) {}
  ~HandleSink() override {
    if (owned_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HandleSink(const HandleSink&) = delete;
  HandleSink& operator=(const HandleSink&) = delete;

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const DWORD want = bytes.size() > kMaxPiece ? kMaxPiece : static_cast<DWORD>(bytes.size());
      DWORD written = 0;
      if (!WriteFile(handle_, bytes.data(), want, &written, nullptr)) {
        throw Failure(subject_, describe(GetLastError()));
      }
      if (written == 0) throw Failure(subject_, describe(ERROR_WRITE_FAULT));
      bytes.remove_prefix(written);
    }
  }

  void close() override {
    if (!owned_) return;  // the standard handles belong to the process
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) throw Failure(subject_, describe(GetLastError()));
  }

 private:
  HANDLE handle_;
  std::string subject_;
  bool owned_;
};

// A console's typed characters, whatever its input code page. A failed read
// throws Failure.
class ConsoleReader : public WideInput {
 public:
  explicit ConsoleReader(HANDLE handle) : handle_(handle) {}

  std::size_t read(char16_t* buffer, std::size_t capacity) override {
    const DWORD want = static_cast<DWORD>(std::min(capacity, kMaxWidePiece));
    DWORD got = 0;
    if (!ReadConsoleW(handle_, wide_, want, &got, nullptr)) throw Failure(kConsoleInput, describe(GetLastError()));
    std::transform(wide_, wide_ + got, buffer, [](wchar_t unit) { return static_cast<char16_t>(unit); });
    return got;
  }

 private:
  HANDLE handle_;
  wchar_t wide_[kMaxWidePiece];
};

// Characters onto a console, whatever its output code page. A failed write
// throws Failure naming `subject`.
class ConsoleWriter : public WideOutput {
 public:
  ConsoleWriter(HANDLE handle, std::string subject) : handle_(handle), subject_(std::move(subject)) {}

  void write(std::u16string_view units) override {
    assert(units.size() <= kMaxWidePiece);
    std::transform(units.begin(), units.end(), wide_, [](char16_t unit) { return static_cast<wchar_t>(unit); });
    const wchar_t* next = wide_;
    auto left = static_cast<DWORD>(units.size());
    while (left > 0) {
      DWORD written = 0;
      if (!WriteConsoleW(handle_, next, left, &written, nullptr)) throw Failure(subject_, describe(GetLastError()));
      if (written == 0) throw Failure(subject_, describe(ERROR_WRITE_FAULT));
      next += written;
      left -= written;
    }
  }

 private:
  HANDLE handle_;
  std::string subject_;
  wchar_t wide_[kMaxWidePiece];
};

// Report files by the name as typed; a refusal throws Failure.
class WindowsFileOpener : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    const std::string subject = reportFileSubject(name.shown);
    // The file system takes UTF-16: the name's characters as typed, whatever
    // the console's encoding was.
    const std::wstring wide = wideOf(utf16OfUtf8(name.shown));
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (isDiskFull(error)) throw Failure(subject, kDiskFull);
      // Any refusal to create the file is an access failure; the system's
      // own words say which.
      std::string reason = kAccessDenied;
      if (error != ERROR_ACCESS_DENIED) reason += " (" + systemMessage(error) + ")";
      throw Failure(subject, reason);
    }
    return std::make_unique<HandleSink>(file, subject, true);
  }
};

// How a stream is written: wide calls on a console, bytes elsewhere.
enum class StreamForm { kWide, kUtf8, kCp852 };

// Standard error in the form of its stream; a failure to write is dropped.
class StandardError : public ErrorWriter {
 public:
  explicit StandardError(StreamForm form) : form_(form) {}

  void writeLine(std::string_view utf8) noexcept override {
    try {
      const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
      if (form_ == StreamForm::kWide) {
        std::u16string line = utf16OfUtf8(utf8);
        line.append(u"\r\n");
        ConsoleWriter console(handle, "standard error");
        writeInPieces(console, line);
        return;
      }
      // One encoding for the whole line, the name and the system's words
      // alike.
      std::string line = consoleText(utf8, form_ == StreamForm::kUtf8);
      line.append("\r\n");  // a Windows line end
      HandleSink(handle, "standard error", false).write(line);
    } catch (...) {
      // No memory for the line, or standard error refuses it: there is
      // nothing left to report it with.
    }
  }

 private:
  StreamForm form_;
};

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice encoding) {
  // Nothing to set: the console keeps its code pages and modes, and the
  // program converts at its own boundary.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const auto formOf = [encoding](HANDLE handle) {
    if (encoding == EncodingChoice::kCp852) return StreamForm::kCp852;  // raw bytes even on a console
    if (isConsole(handle)) return StreamForm::kWide;
    return encoding == EncodingChoice::kUtf8 ? StreamForm::kUtf8 : StreamForm::kCp852;
  };

  ProcessStreams streams;
  switch (formOf(input)) {
    case StreamForm::kWide:
      streams.input = std::make_unique<WideConsoleSource>(std::make_unique<ConsoleReader>(input));
      streams.input_encoding = ConsoleEncoding::kUtf8;  // the wide source gives UTF-8
      break;
    case StreamForm::kUtf8:
      streams.input = std::make_unique<HandleSource>(input, false);
      streams.input_encoding = ConsoleEncoding::kUtf8;
      break;
    case StreamForm::kCp852:
      streams.input = std::make_unique<HandleSource>(input, isConsole(input));
      break;
  }
  switch (formOf(output)) {
    case StreamForm::kWide:
      streams.output = std::make_unique<WideConsoleSink>(std::make_unique<ConsoleWriter>(output, kConsoleOutput));
      break;
    case StreamForm::kUtf8:
      streams.output = std::make_unique<Utf8TerminalSink>(std::make_unique<HandleSink>(output, kConsoleOutput, false));
      break;
    case StreamForm::kCp852:
      streams.output = std::make_unique<HandleSink>(output, kConsoleOutput, false);
      break;
  }
  streams.files = std::make_unique<WindowsFileOpener>();
  streams.errors = std::make_unique<StandardError>(formOf(GetStdHandle(STD_ERROR_HANDLE)));
  streams.line_end = "\r\n";
  return streams;
}

}  // namespace trivelandoram
