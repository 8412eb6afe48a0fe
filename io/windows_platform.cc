// The console and files on Windows: Win32 handles, so that no C runtime
// text mode turns LF into CR LF or eats a CR on the way.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "io/code_page.h"
#include "io/failure.h"
#include "io/platform.h"
#include "io/utf8_terminal.h"

namespace trivelandoram {
namespace {

// The UTF-8 form of `wide`.
std::string utf8Of(const wchar_t* wide, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// The system's own words for `error`, in UTF-8, without the final full stop.
std::string systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length ? utf8Of(text, static_cast<int>(length)) : "Error " + std::to_string(error);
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

// The UTF-16 form of `utf8`.
std::wstring wideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  }
  return wide;
}

class HandleSource : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const DWORD want = capacity > kMaxPiece ? kMaxPiece : static_cast<DWORD>(capacity);
    if (ReadFile(handle_, buffer, want, &got, nullptr)) return got;
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: the end of input
    throw Failure(kConsoleInput, describe(error));
  }

 private:
  HANDLE handle_;
};

class HandleSink : public ByteSink {
 public:
  HandleSink(HANDLE handle, std::string subject, bool owned)
      : handle_(handle), subject_(std::move(subject)), owned_(owned) {}
  ~HandleSink() override {
    if (owned_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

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

class WindowsFileOpener : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    const std::string subject = reportFileSubject(name.shown);
    // The file system takes UTF-16: the name's characters, whatever the
    // console's encoding was.
    const std::wstring wide = wideOf(name.shown);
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

class StandardError : public ErrorWriter {
 public:
  explicit StandardError(bool utf8) : utf8_(utf8) {}

  void writeLine(std::string_view utf8) noexcept override {
    try {
      std::string line = consoleText(utf8, utf8_);
      line.append("\r\n");  // a Windows line end
      DWORD written = 0;
      WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
                nullptr);
    } catch (...) {
      // No memory for the line: there is nothing left to report it with.
    }
  }

 private:
  bool utf8_;
};

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice encoding) {
  // Nothing to set: the handles are used raw, and the console keeps its own
  // code page.
  ProcessStreams streams;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool utf8_input = encoding == EncodingChoice::kUtf8 ||
                          (encoding == EncodingChoice::kAuto && isConsole(input) && GetConsoleCP() == CP_UTF8);
  const bool utf8_output =
      encoding == EncodingChoice::kUtf8 ||
      (encoding == EncodingChoice::kAuto && isConsole(output) && GetConsoleOutputCP() == CP_UTF8);
  streams.input = std::make_unique<HandleSource>(input);
  if (utf8_input) streams.input_encoding = ConsoleEncoding::kUtf8;
  streams.output = std::make_unique<HandleSink>(output, kConsoleOutput, false);
  if (utf8_output) streams.output = std::make_unique<Utf8TerminalSink>(std::move(streams.output));
  streams.files = std::make_unique<WindowsFileOpener>();
  streams.errors = std::make_unique<StandardError>(utf8_output);
  streams.line_end = "\r\n";
  return streams;
}

}  // namespace trivelandoram
