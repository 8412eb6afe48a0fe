#include "app/web_cascade.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "run/mode.h"
#include "run/passes.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

constexpr int kRecordHead = 4;  // pass, label, position, amount

void writeRecord(unsigned char*& out, int pass, int label, int position, int amount, const CodeSequence& codes) {
  *out++ = static_cast<unsigned char>(pass);
  *out++ = static_cast<unsigned char>(label);
  *out++ = static_cast<unsigned char>(position);
  *out++ = static_cast<unsigned char>(amount);
  out = std::copy(codes.codes.begin(), codes.codes.begin() + codes.length, out);
}

}  // namespace
}  // namespace trivelandoram

using namespace trivelandoram;

extern "C" {

int trivelandoram_cascade(const unsigned char* codes, int n, int mode, unsigned char* steps) {
  const auto chosen = modeOfNumber(mode);
  if (!chosen || n < 0 || n > kMaxLetters) return -1;
  CodeSequence c;
  for (int i = 0; i < n; ++i) {
    if (codes[i] >= kAlphabetSize) return -1;
    c.push(codes[i]);
  }
  unsigned char* out = steps;
  // The passes as the run takes them (run/passes.h), each step with what it
  // changed at its position.
  for (const Pass pass : passesOf(*chosen)) {
    const bool encoding = pass == Pass::kEncoding;
    // The code at the position of the step to come, as it stands before it.
    int before = n == 0 ? 0 : c.at(encoding ? 1 : n);
    runPass(pass, c, [&](int label, int position) {
      const int after = c.at(position);
      const int amount = ((encoding ? after - before : before - after) + kAlphabetSize) % kAlphabetSize;
      writeRecord(out, encoding ? 1 : 2, label, position, amount, c);
      const int next = encoding ? position + 1 : position - 1;
      if (next >= 1 && next <= c.length) before = c.at(next);
    });
  }
  return static_cast<int>((out - steps) / (n + kRecordHead));
}
int trivelandoram_glyph(int code, char* glyph) {
  if (code < 0 || code >= kAlphabetSize) return 0;
  std::string utf8;
  appendAsUtf8(std::string_view(reinterpret_cast<const char*>(&ConsoleGlyphs[static_cast<std::size_t>(code)]), 1),
               kCodePage852, utf8);
  utf8.copy(glyph, 4);
  return static_cast<int>(std::min<std::size_t>(utf8.size(), 4));
}

}  // extern "C"
