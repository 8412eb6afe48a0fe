// The console and files on Windows: Win32 handles, so that no C runtime
// text mode turns LF into CR LF or eats a CR on the way. A console takes the
// wide calls, so that its characters are right whatever its code page; pipes
// and files take bytes.

#include <windows.h>  // WIN32_LEAN_AND_MEAN and NOMINMAX come from the build
#include <shellapi.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "io/stream_encoding.h"
#include "io/utf8_terminal.h"
#include "io/wide_console.h"
#include "platform/console_window.h"
#include "platform/platform.h"
#include "platform/system_message.h"
#include "platform/windows_reads.h"
#include "text/utf16.h"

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

// The system's own words for `error`, in UTF-8, in English where the
// system has them (systemMessageOf says which). Fails only for want of
// memory.
std::string systemMessage(DWORD error) {
  return systemMessageOf(error, [error](std::uint16_t language) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::optional<std::u16string> units;
    if (length) units = unitsOf(text, length);
    if (text) LocalFree(text);
    return units;
  });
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

HandleKind kindOf(HANDLE handle) {
  if (isConsole(handle)) return HandleKind::kConsole;
  return GetFileType(handle) == FILE_TYPE_PIPE ? HandleKind::kPipe : HandleKind::kFile;
}

// Bytes as they are, from a pipe, a file, or a console read in its code page.
// A failed read throws Failure.
class HandleSource : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle), kind_(kindOf(handle)) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    const DWORD want = capacity > kMaxPiece ? kMaxPiece : static_cast<DWORD>(capacity);
    const bool succeeded = ReadFile(handle_, buffer, want, &got, nullptr);
    const DWORD error = succeeded ? ERROR_SUCCESS : GetLastError();
    switch (meaningOfRead(kind_, succeeded, error, got)) {
      case ReadMeaning::kBytes:
        return got;
      case ReadMeaning::kEnd:
        return 0;
      case ReadMeaning::kFailure:
        break;
    }
    throw Failure(kConsoleInput, describe(error));
  }

 private:
  HANDLE handle_;
  HandleKind kind_;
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
    wide_.assign(units.begin(), units.end());
    const wchar_t* next = wide_.data();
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
  std::wstring wide_;  // on the heap: standard error's writer may be short of stack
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

// The processes attached to the program's console, the program among them;
// 0 without a console. Cannot fail.
std::uint32_t consoleProcesses() {
  DWORD ids[2];  // the count comes back whole even where the list does not fit
  return GetConsoleProcessList(ids, 2);
}

// Waits until Enter is pressed on the program's console, whatever its
// standard input is; returns at once where the console cannot be read.
// Cannot fail.
void waitForEnterOnConsole() noexcept {
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return;
  // Keys typed ahead of the failure must not close the window unread.
  FlushConsoleInputBuffer(input);
  wchar_t typed[256];
  DWORD got = 0;
  while (ReadConsoleW(input, typed, 256, &got, nullptr) && got > 0 &&
         std::find(typed, typed + got, L'\n') == typed + got) {
  }
  CloseHandle(input);
}

// Standard error in the form of its stream; a failure to write is dropped.
class StandardError : public ErrorWriter {
 public:
  // `on_console`: standard error and standard output are both the
  // process's console, so that standard error takes up the console's line.
  // `language`: that of --help, for the line that holds a window open.
  StandardError(StreamEncoding encoding, bool on_console, Language language)
      : encoding_(encoding), on_console_(on_console), language_(language) {}

  void startFreshLine() noexcept override {
    if (on_console_) put("\r\n");
  }

  // The line is a failure's, and the last the program writes: where the
  // console window is the program's own, it would close with the message
  // the moment the program ends, so it waits for Enter first.
  void writeLine(std::string_view utf8) noexcept override {
    try {
      put(std::string(utf8) + "\r\n");  // a Windows line end
    } catch (...) {
      // No memory for the line: there is nothing left to report it with.
    }
    if (holdsWindowAfterFailure(consoleProcesses(), isConsole(GetStdHandle(STD_ERROR_HANDLE)))) {
      put(closeWindowLine(language_));  // Enter's echo ends the line
      waitForEnterOnConsole();
    }
  }

 private:
  // Writes `utf8` in the form of the stream: the console's wide calls, or
  // bytes in one encoding for the whole text, the name and the system's
  // words alike. A failure to write is dropped: there is nothing left to
  // report it with.
  void put(std::string_view utf8) noexcept {
    try {
      const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
      if (encoding_ == StreamEncoding::kWide) {
        ConsoleWriter console(handle, "standard error");
        writeInPieces(console, utf16OfUtf8(utf8));
      } else {
        HandleSink(handle, "standard error", false).write(encodedText(utf8, bytesOf(encoding_)));
      }
    } catch (...) {
    }
  }

  StreamEncoding encoding_;
  bool on_console_;
  Language language_;
};

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice choice, Audience audience) {
  // Nothing to set: the console keeps its code pages and modes, and the
  // program converts at its own boundary.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  // Pipes and files are read in the OEM code page (more, type): the user's
  // character set, where a text for a person follows it.
  const auto locale = GetOEMCP() == CP_UTF8 ? StreamFacts::Locale::kUtf8 : StreamFacts::Locale::kOther;
  const auto encodingOf = [choice, audience, locale](HANDLE handle) {
    const auto kind = isConsole(handle) ? StreamFacts::Kind::kWideConsole : StreamFacts::Kind::kPipeOrFile;
    return streamEncoding(choice, {kind, locale}, audience);
  };

  ProcessStreams streams;
  const StreamEncoding input_encoding = encodingOf(input);
  if (input_encoding == StreamEncoding::kWide) {
    streams.input = std::make_unique<WideConsoleSource>(std::make_unique<ConsoleReader>(input));
  } else {
    streams.input = std::make_unique<HandleSource>(input);
  }
  streams.input_facts = inputFactsOf(kindOf(input));
  streams.input_encoding = bytesOf(input_encoding);  // the wide source gives UTF-8
  switch (encodingOf(output)) {
    case StreamEncoding::kWide:
      streams.output = std::make_unique<WideConsoleSink>(std::make_unique<ConsoleWriter>(output, kConsoleOutput));
      break;
    case StreamEncoding::kUtf8:
      streams.output = std::make_unique<Utf8TerminalSink>(std::make_unique<HandleSink>(output, kConsoleOutput, false));
      break;
    case StreamEncoding::kCp852:
      streams.output = std::make_unique<HandleSink>(output, kConsoleOutput, false);
      break;
  }
  streams.files = std::make_unique<WindowsFileOpener>();
  streams.line_end = "\r\n";
  // Windows has no message locale: the language the user's Windows speaks decides.
  streams.language = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_HUNGARIAN ? Language::kHungarian
                                                                                   : Language::kEnglish;
  streams.errors =
      std::make_unique<StandardError>(encodingOf(error), isConsole(error) && isConsole(output), streams.language);
  return streams;
}

std::vector<std::string> commandArguments(int argc, char** argv) {
  // argv holds the arguments in the ANSI code page, which may lack what was
  // typed; the command line itself is UTF-16.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8OfUtf16(unitsOf(wide[i], std::wcslen(wide[i]))));
  LocalFree(wide);
  return arguments;
}

}  // namespace trivelandoram
