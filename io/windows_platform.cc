// The console and files on Windows: Win32 handles, so that no C runtime
// text mode turns LF into CR LF or eats a CR on the way.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "io/failure.h"
#include "io/platform.h"
#include "io/utf8_terminal.h"

namespace trivelandoram {
namespace {

std::string systemMessage(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "Error " + std::to_string(error);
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

class HandleSource : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const DWORD want = capacity > kMaxPiece ? kMaxPiece : static_cast<DWORD>(capacity);
    if (ReadFile(handle_, buffer, want, &got, nullptr)) return got;
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: the end of input
    throw Failure("console input", describe(error));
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
  explicit WindowsFileOpener(UINT code_page) : code_page_(code_page) {}

  std::unique_ptr<ByteSink> create(const std::string& name) override {
    const std::string subject = "report file \"" + name + "\"";
    // The name is in the console's code page; the file system takes UTF-16.
    const int length = MultiByteToWideChar(code_page_, 0, name.data(), static_cast<int>(name.size()),
                                           nullptr, 0);
    if (length <= 0) throw Failure(subject, describe(GetLastError()));
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page_, 0, name.data(), static_cast<int>(name.size()), wide.data(), length);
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

 private:
  UINT code_page_;
};

}  // namespace

void preparePlatform() {
  // Nothing to set: the handles are used raw, and the console keeps its own
  // code page.
}

StandardConsole openStandardConsole() {
  StandardConsole console;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  console.input = std::make_unique<HandleSource>(input);
  if (isConsole(input) && GetConsoleCP() == CP_UTF8) console.input_encoding = ConsoleEncoding::kUtf8;
  console.output = std::make_unique<HandleSink>(output, "console output", false);
  if (isConsole(output) && GetConsoleOutputCP() == CP_UTF8) {
    console.output = std::make_unique<Utf8TerminalSink>(std::move(console.output));
  }
  return console;
}

std::unique_ptr<FileOpener> makeFileOpener(ConsoleEncoding names) {
  UINT code_page = 852;  // piped input speaks 852, as the console does
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (names == ConsoleEncoding::kUtf8) {
    code_page = CP_UTF8;
  } else if (isConsole(input)) {
    code_page = GetConsoleCP();
  }
  return std::make_unique<WindowsFileOpener>(code_page);
}

void writeStandardError(std::string_view text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  std::string line;
  if (!text.empty() && text.back() == '\n') {
    line.append(text.substr(0, text.size() - 1)).append("\r\n");  // a Windows line end
  } else {
    line.append(text);
  }
  DWORD written = 0;
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace trivelandoram
