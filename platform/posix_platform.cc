// The console and files on POSIX systems: plain file descriptors
// (platform/fd_streams.h), and the locale for what a terminal shows.

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "io/failure.h"
#include "io/stream_encoding.h"
#include "io/utf8_terminal.h"
#include "platform/fd_streams.h"
#include "platform/locale_name.h"
#include "platform/message_language.h"
#include "platform/platform.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

// Whether the descriptors `a` and `b` are the same terminal. Cannot fail.
bool sameTerminal(int a, int b) {
  struct stat first{}, second{};
  return ::isatty(a) == 1 && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(second.st_mode) &&
         first.st_rdev == second.st_rdev;
}

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

struct LocaleFacts {
  StreamFacts::Locale locale;
  PersonText person;  // how a text for a person is written, in the language asked
};

// What the locale says of the user's character set. Loads the locale only to
// ask it, so that nothing else of the program depends on it.
LocaleFacts localeFacts(Language asked) {
  const auto setting = characterSetting([](const char* name) { return std::getenv(name); });
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    return {localeCharset(setting, nullptr), personText(asked, setting, nullptr)};
  }
  const char* codeset = nl_langinfo(CODESET);
  const LocaleFacts facts = {localeCharset(setting, codeset), personText(asked, setting, codeset)};
  std::setlocale(LC_CTYPE, "C");
  return facts;
}

// Code page 852 bytes written on as 1250, for a person whose locale's
// character set is 1250. A character 1250 lacks becomes "?".
class Cp1250Sink : public ByteSink {
 public:
  explicit Cp1250Sink(std::unique_ptr<ByteSink> out) : out_(std::move(out)) {}
  void write(std::string_view bytes) override {
    converted_.clear();
    for (const char byte : bytes) {
      const auto converted = byteOf(characterOf(static_cast<unsigned char>(byte), kCodePage852), kCodePage1250);
      converted_.push_back(converted ? static_cast<char>(*converted) : '?');
    }
    out_->write(converted_);
  }
  void close() override { out_->close(); }

 private:
  std::unique_ptr<ByteSink> out_;
  std::string converted_;  // kept to reuse its storage
};

}  // namespace

ProcessStreams openProcessStreams(EncodingChoice choice, Audience audience) {
  // A reader that has gone, or a file grown past the size limit (ulimit -f):
  // the write then fails (EPIPE, EFBIG) and the run ends with its report,
  // instead of the signal killing the process without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // open() takes the lowest free descriptor, so a closed standard stream is
  // filled in order, with /dev/null opened the wrong way round: its reads or
  // writes then fail as the closed stream's would.
  if (isClosed(0)) ::open("/dev/null", O_WRONLY);
  if (isClosed(1)) ::open("/dev/null", O_RDONLY);
  if (isClosed(2)) ::open("/dev/null", O_WRONLY);

  const bool terminal[3] = {::isatty(0) == 1, ::isatty(1) == 1, ::isatty(2) == 1};
  // The dialogue asks the locale only where a terminal shows a stream: a run
  // on pipes and files loads none. A text for a person asks it always.
  StreamFacts facts[3];
  const bool ask = audience == Audience::kPerson || terminal[0] || terminal[1] || terminal[2];
  const Language language = messageLanguage([](const char* name) { return std::getenv(name); });
  const LocaleFacts locale_facts =
      ask ? localeFacts(language) : LocaleFacts{StreamFacts::Locale::kNone, {TextCharset::kUtf8, language}};
  const auto locale = locale_facts.locale;
  for (int fd = 0; fd < 3; ++fd) {
    facts[fd] = {terminal[fd] ? StreamFacts::Kind::kTerminal : StreamFacts::Kind::kPipeOrFile, locale};
  }
  const auto encodingOf = [choice, audience, &facts](int fd) {
    return bytesOf(streamEncoding(choice, facts[fd], audience));
  };

  ProcessStreams streams;
  streams.input = std::make_unique<FdSource>(STDIN_FILENO);
  // A terminal's Ctrl-D ends one read, and it echoes what is typed: among
  // the console's output where that goes to the same terminal.
  streams.input_facts = !terminal[0]                             ? kPipeOrFileInput
                        : sameTerminal(STDIN_FILENO, STDOUT_FILENO) ? kTerminalInput
                                                                    : kTerminalInputOutputElsewhere;
  streams.input_encoding = encodingOf(STDIN_FILENO);
  streams.output = std::make_unique<FdSink>(STDOUT_FILENO, kConsoleOutput);
  streams.language = language;
  if (encodingOf(STDOUT_FILENO) == ByteEncoding::kUtf8) {
    streams.output = std::make_unique<Utf8TerminalSink>(std::move(streams.output));
  } else if (audience == Audience::kPerson && choice == EncodingChoice::kAuto) {
    // 852 bytes because the locale names another character set: written in
    // that one where the program knows it, else in English, which is ASCII
    // and so right in any.
    if (locale_facts.person.charset == TextCharset::kCp1250) {
      streams.output = std::make_unique<Cp1250Sink>(std::move(streams.output));
    }
    streams.language = locale_facts.person.language;
  }
  streams.files = std::make_unique<FdFileOpener>();
  streams.errors = std::make_unique<PosixStandardError>(
      [](std::string_view bytes) noexcept { writeAll(STDERR_FILENO, bytes); }, encodingOf(STDERR_FILENO),
      sameTerminal(STDERR_FILENO, STDOUT_FILENO));
  return streams;
}

}  // namespace trivelandoram
