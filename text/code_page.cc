#include "text/code_page.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

#include "text/utf8.h"

namespace trivelandoram {

const CodePage kCodePage852 = {{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8
}};

const CodePage kCodePage1250 = {{
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
}};

namespace {

// What a page's conversions look up, made once for each page: its bytes'
// UTF-8, four bytes kept for one store each, and its upper half's
// characters in order with their bytes, for a search by halves. It pays:
// the filter's output, an eighth of it accented letters, is converted in
// one sweep without a branch per kind of byte; a character's byte is found
// in 7 comparisons instead of up to 128.
struct PageTables {
  struct Utf8Of {
    std::array<char, 4> bytes;
    std::size_t length;
  };
  std::array<Utf8Of, 256> utf8;
  std::array<std::pair<char32_t, unsigned char>, 128> sorted;
};

PageTables makeTables(const CodePage& page) {
  PageTables tables{};
  for (std::size_t b = 0; b < tables.utf8.size(); ++b) {
    std::string bytes;
    appendUtf8(characterOf(static_cast<unsigned char>(b), page), bytes);
    std::copy(bytes.begin(), bytes.end(), tables.utf8[b].bytes.begin());
    tables.utf8[b].length = bytes.size();
  }
  for (std::size_t i = 0; i < page.upper.size(); ++i) {
    tables.sorted[i] = {page.upper[i], static_cast<unsigned char>(0x80 + i)};
  }
  std::sort(tables.sorted.begin(), tables.sorted.end());
  return tables;
}

// The program has these two pages alone (code_page.h).
const PageTables& tablesOf(const CodePage& page) {
  static const PageTables k852 = makeTables(kCodePage852);
  static const PageTables k1250 = makeTables(kCodePage1250);
  assert(&page == &kCodePage852 || &page == &kCodePage1250);
  return &page == &kCodePage1250 ? k1250 : k852;
}

}  // namespace

std::optional<unsigned char> byteOf(char32_t character, const CodePage& page) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  const auto& sorted = tablesOf(page).sorted;
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), std::pair<char32_t, unsigned char>{character, 0});
  if (found == sorted.end() || found->first != character) return std::nullopt;
  return found->second;
}

void appendEncoded(std::string_view utf8, const CodePage& page, std::string& out) {
  while (!utf8.empty()) {
    // Most of every fixed text is ASCII, the same in every code page.
    const auto ascii = static_cast<std::size_t>(
        std::find_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) != 0; }) - utf8.begin());
    out.append(utf8.substr(0, ascii));
    utf8.remove_prefix(ascii);
    if (utf8.empty()) return;
    const Utf8Char c = decodeUtf8(utf8);
    const auto byte = c.valid ? byteOf(c.character, page) : std::nullopt;
    out.push_back(static_cast<char>(byte.value_or('?')));
    utf8.remove_prefix(static_cast<std::size_t>(c.length));
  }
}

void appendAsUtf8(std::string_view bytes, const CodePage& page, std::string& out) {
  const auto& utf8 = tablesOf(page).utf8;
  const std::size_t start = out.size();
  // At most three bytes a byte, and room for the fourth that each store writes.
  out.resize(start + 3 * bytes.size() + 1);
  char* const first = out.data() + start;
  char* at = first;
  for (const char byte : bytes) {
    const auto& c = utf8[static_cast<unsigned char>(byte)];
    std::memcpy(at, c.bytes.data(), c.bytes.size());
    at += c.length;
  }
  out.resize(start + static_cast<std::size_t>(at - first));
}

}  // namespace trivelandoram
