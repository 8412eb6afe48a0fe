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
  // The passes as the run takes them (run/passes.h), each step with the
  // amount the cipher says it took (cipher/cascade.h).
  for (const Pass pass : passesOf(*chosen)) {
    const int kind = pass == Pass::kEncoding ? 1 : 2;
    runPass(pass, c, [&](int label, int position, LetterCode amount) {
      writeRecord(out, kind, label, position, amount, c);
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
