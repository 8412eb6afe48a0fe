// The console and files in a web page (Emscripten): the page's terminal for
// the standard streams, Emscripten's in-memory file system for the report.
//
// The page hands the module an object `terminal` whose calls are the
// protocol written down in web/terminal_protocol.js: read(capacity),
// write(bytes), writeError(bytes), reportOpened(name), reportClosed(), and
// notice(notice), the dialogue's state (page_notices.h), one object parsed
// from the JSON text the program composed.
// Reads block through Asyncify: the run waits inside read() while the page
// goes on, and resumes when the Promise settles.

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "io/failure.h"
#include "io/stream_encoding.h"
#include "io/utf8_terminal.h"
#include "platform/fd_streams.h"
#include "platform/message_language.h"
#include "platform/page_files.h"
#include "platform/page_notices.h"
#include "platform/platform.h"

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
// The notice comes as JSON text (run/page_notice.h), parsed into the object
// the page takes; a text that does not parse is reported on the console.
EM_JS(void, trivelandoramNotice, (const char* json, int size), {
  let notice;
  try {
    notice = JSON.parse(new TextDecoder('utf-8').decode(HEAPU8.slice(json, json + size)));
  } catch (error) {
    console.error(error);
    return;
  }
  Module["terminal"]["notice"](notice);
});

namespace trivelandoram {
namespace {

int sizeOf(std::string_view bytes) { return static_cast<int>(bytes.size()); }

// What is typed at the page's terminal.
class TerminalSource : public ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t capacity) override {
    const int n = trivelandoramTerminalRead(buffer, static_cast<int>(std::min<std::size_t>(capacity, 1 << 20)));
    if (n < 0) throw Failure(kConsoleInput, describeError(EIO));
    return static_cast<std::size_t>(n);
  }
};

// The page's terminal shows what is written at once; it cannot fail.
class TerminalSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { trivelandoramTerminalWrite(bytes.data(), sizeOf(bytes)); }
  void close() override {}
};

// A report file whose close the page learns of: its bytes are final then.
class AnnouncedFile : public ByteSink {
 public:
  explicit AnnouncedFile(std::unique_ptr<ByteSink> file) : file_(std::move(file)) {}

  void write(std::string_view bytes) override { file_->write(bytes); }
  void close() override {
    file_->close();
    trivelandoramReportClosed();
  }

 private:
  std::unique_ptr<ByteSink> file_;
};

// Report files in the in-memory file system, refused in the same words as on
// a POSIX system; the page learns of each one created. A name that leads out
// of the page's folder, to a folder or a device, answers as a POSIX system's
// run in an empty folder does (platform/page_files.h), and makes no report.
class PageFiles : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    if (auto elsewhere = openOutsideThePageFolder(name)) return elsewhere;
    auto file = std::make_unique<AnnouncedFile>(files_.create(name));
    trivelandoramReportOpened(name.bytes.data(), sizeOf(name.bytes));
    return file;
  }

 private:
  FdFileOpener files_;
};

}  // namespace

void sendPageNotice(std::string_view json) noexcept { trivelandoramNotice(json.data(), sizeOf(json)); }

ProcessStreams openProcessStreams(EncodingChoice choice, Audience audience) {
  // Every stream is the page's terminal, and the page shows UTF-8.
  const StreamFacts terminal{StreamFacts::Kind::kTerminal, StreamFacts::Locale::kUtf8};
  const ByteEncoding encoding = bytesOf(streamEncoding(choice, terminal, audience));

  ProcessStreams streams;
  streams.input = std::make_unique<TerminalSource>();
  // Its Ctrl-D ends one read, as at any terminal, and it echoes what is typed.
  streams.input_facts = kTerminalInput;
  streams.input_encoding = encoding;
  streams.output = std::make_unique<TerminalSink>();
  if (encoding == ByteEncoding::kUtf8) {
    streams.output = std::make_unique<Utf8TerminalSink>(std::move(streams.output));
  }
  streams.files = std::make_unique<PageFiles>();
  // Standard error shows on the page's terminal, beside the console's output.
  streams.errors = std::make_unique<PosixStandardError>(
      [](std::string_view bytes) noexcept { trivelandoramErrorWrite(bytes.data(), sizeOf(bytes)); }, encoding, true);
  streams.language = messageLanguage([](const char* name) { return std::getenv(name); });
  return streams;
}

}  // namespace trivelandoram
