// One whole run in memory on arbitrary console input, checked against what
// every run must keep: it ends, with status 0 and a complete protocol, or with
// status 1 and a failure, before any report was opened. Each input runs as
// piped 852 bytes, as UTF-8 in small reads, and as typed at a terminal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/alphabet.h"
#include "io/code_page.h"
#include "io/console.h"
#include "io/failure.h"
#include "testing/memory_streams.h"
#include "run/run_flow.h"

namespace {

using namespace trivelandoram;

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<std::string_view> linesOf(std::string_view data) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = data.find("\r\n")) != std::string_view::npos; data.remove_prefix(end + 2)) {
    lines.push_back(data.substr(0, end));
  }
  return lines;
}

void checkCompleteRun(const MemorySink& console, const MemoryFiles& files) {
  check(files.created.size() == 1, "one report opened");
  const MemorySink* report = files.file(files.created[0]);
  check(report != nullptr && report->closed, "report closed");
  check(endsWith(report->data, "\r\n\r\neof\r\n\r\n"), "report ends with eof and one empty line");
  std::string closing;
  appendEncoded(" Minden rendben, nyomjon Enter-t. ", kCodePage852, closing);
  check(endsWith(console.data, "\r\n" + closing), "console ends with the closing prompt");

  const auto report_lines = linesOf(report->data);
  check(report_lines.size() > 30, "report header complete");
  // Line 26 holds the codes read, two columns and a comma each.
  const std::string_view code_line = report_lines[25];
  check(code_line.size() % 3 == 0, "codes line");
  std::vector<int> typed;
  for (std::size_t i = 0; i < code_line.size(); i += 3) {
    typed.push_back(std::atoi(std::string(code_line.substr(i, 2)).c_str()));
  }
  const bool mode_3 = report_lines[29].find("dek") != std::string_view::npos &&
                      report_lines[29].find("csak") == std::string_view::npos;

  std::string step_marker;
  appendEncoded(". lépés:  ", kCodePage852, step_marker);
  std::string_view last_step;
  for (const std::string_view line : linesOf(console.data)) {
    if (line.size() < 14 || line.substr(4, 10) != step_marker) continue;
    check(line.size() == 14 + 2 * typed.size(), "step line length");
    last_step = line;
  }
  if (mode_3 && !typed.empty()) {
    for (std::size_t i = 0; i < typed.size(); ++i) {
      const auto code = codeOfByte(static_cast<unsigned char>(last_step[15 + 2 * i]));
      check(code && *code == typed[i], "the last decoding step shows the letters read");
    }
  }
}

void runOnce(std::string_view data, ConsoleEncoding encoding, std::size_t chunk, bool typed = false) {
  MemorySource source{std::string(data), chunk};
  source.terminal = typed;
  MemorySink console;
  MemoryFiles files;
  Console screen(source, encoding, console);
  int status = 0;
  std::string message;
  try {
    runFlow(screen, files);
    screen.close();
  } catch (const Failure& failure) {
    status = 1;
    message = failure.what();
  }
  if (status == 1) {
    check(!message.empty(), "a failure has a message");
    // In memory nothing can fail after the name was read but the name itself.
    check(files.created.empty(), "no report opened before the failure");
  } else {
    checkCompleteRun(console, files);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  runOnce(input, ConsoleEncoding::kCp852, 1 << 16);
  runOnce(input, ConsoleEncoding::kUtf8, 7);  // reads that split characters and CR LF
  runOnce(input, ConsoleEncoding::kCp852, 5, true);  // a terminal: each 0x04 ends one read
  return 0;
}
