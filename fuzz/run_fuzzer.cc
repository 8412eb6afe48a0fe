// One whole run in memory on arbitrary console input, checked against what
// every run must keep: it ends, with status 0 and a complete protocol, or with
// status 1 and a failure, before any report was opened. Each input runs as
// piped 852 bytes, as UTF-8 in small reads, and as typed at a terminal.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "cipher/alphabet.h"
#include "io/console.h"
#include "testing/memory_streams.h"
#include "text/code_page.h"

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

// `at_terminal`: the input was typed at a terminal, where an input that ends at
// the closing prompt has the console end the line the prompt left open.
void checkCompleteRun(const MemorySink& console, const MemoryFiles& files, bool at_terminal) {
  check(files.created.size() == 1, "one report opened");
  const MemorySink* report = files.file(files.created[0]);
  check(report != nullptr && report->closed, "report closed");
  check(endsWith(report->data, "\r\n\r\neof\r\n\r\n"), "report ends with eof and one empty line");
  std::string closing;
  appendEncoded(" Minden rendben, nyomjon Enter-t. ", kCodePage852, closing);
  check(endsWith(console.data, "\r\n" + closing) || (at_terminal && endsWith(console.data, "\r\n" + closing + "\r\n")),
        "console ends with the closing prompt (on a terminal, its line ended where the input ended there)");

  const auto report_lines = linesOf(report->data);
  // The codes read follow the line of their letters, after " A beolvasott
  // szöveg és a kódok: " and an empty line; two columns and a comma each.
  std::string codes_heading;
  appendEncoded(" A beolvasott szöveg és a kódok: ", kCodePage1250, codes_heading);
  const auto heading = std::find(report_lines.begin(), report_lines.end(), codes_heading);
  check(report_lines.end() - heading > 7, "report header complete");
  const std::string_view code_line = heading[3];
  check(code_line.size() % 3 == 0, "codes line");
  std::vector<int> typed;
  for (std::size_t i = 0; i < code_line.size(); i += 3) {
    typed.push_back(std::atoi(std::string(code_line.substr(i, 2)).c_str()));
  }
  // The menu line comes after the length line and an empty line.
  const std::string_view menu_line = heading[7];
  check(menu_line.find("men") != std::string_view::npos, "menu line");
  const bool mode_3 = menu_line.find("dek") != std::string_view::npos && menu_line.find("csak") == std::string_view::npos;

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

void runOnce(std::string_view data, ByteEncoding encoding, std::size_t chunk, bool typed = false) {
  MemorySource source{std::string(data), chunk};
  source.terminal = typed;
  MemorySink console;
  MemoryFiles files;
  MemoryErrors errors;
  Console screen(source, source.facts(), encoding, console);
  const int status = runProgram(screen, files, errors);
  check(status == 0 || status == 1, "the status is 0 or 1");
  check(errors.lines.size() == (status == 1 ? 1u : 0u), "one line on standard error for a failure, none else");
  if (status == 1) {
    check(errors.lines[0].starts_with("trivelandoram: "), "a failure names the program");
    // In memory nothing can fail after the name was read but the name itself.
    check(files.created.empty(), "no report opened before the failure");
  } else {
    checkCompleteRun(console, files, typed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  runOnce(input, ByteEncoding::kCp852, 1 << 16);
  runOnce(input, ByteEncoding::kUtf8, 7);  // reads that split characters and CR LF
  runOnce(input, ByteEncoding::kCp852, 5, true);  // a terminal: each 0x04 ends one read
  return 0;
}
