#include "run/exercises.h"

#include <iterator>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "cipher/alphabet.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

// Everyday words a class knows; written here for practice, by length of
// letters (a digraph such as "sz" is two letters of the alphabet).
constexpr std::string_view kWords[] = {
    // three letters
    "ház", "kéz", "fej", "kar", "láb", "nap", "hét", "tél", "tej", "vaj", "sör", "bor", "kés", "kép", "fal",
    "pad", "zár", "hal", "sas", "kád", "tea", "tál", "dal", "bab", "rét", "hab", "mák", "jég", "méz", "gép",
    "lap", "tag", "gát", "tér", "fül", "mag", "fog", "orr", "ing", "ágy", "egy", "két", "hat", "ima", "apa",
    "néz", "lát", "fut", "áll", "jön", "hoz", "kér", "tud", "van", "sok", "kis", "vár", "cél", "kör", "kék",
    "ész", "kos", "bak", "eke", "fa", "rab", "zab", "pék", "vér", "sál",
    // four letters
    "alma", "anya", "kert", "toll", "ajak", "szem", "haja", "orra", "ebéd", "este", "zene", "ének", "tánc",
    "ruha", "pénz", "bolt", "piac", "busz", "hold", "föld", "mese", "álom", "okos", "édes", "szék", "hegy",
    "falu", "utca", "diák", "egér", "béka", "répa", "eper", "sajt", "polc", "nagy", "szép", "ezer", "hang",
    // five letters
    "tojás", "liszt", "cukor", "ablak", "kabát", "sapka", "virág", "patak", "völgy", "város", "tanár", "könyv",
    "füzet", "levél", "szoba", "kutya", "madár", "medve", "csiga", "lepke", "barát", "ember", "bátya", "leves",
    "körte", "banán", "játék", "labda", "futás", "sétál", "olvas", "tanul", "eszik", "nevet", "kalap", "zokni",
    "táska", "posta", "vonat", "kocsi", "kerék", "hideg", "meleg", "napos", "bögre", "kanál", "villa", "párna",
    "lámpa", "fotel", "tükör", "sárga", "piros", "fehér", "barna", "vidám", "bátor", "gyors", "magas",
    "rövid", "finom", "friss", "dolog", "munka", "bánat", "éjjel", "mesék", "dalok", "képek", "fecske", "harang",
    // six letters and more
    "asztal", "tenger", "iskola", "ceruza", "konyha", "macska", "farkas", "hangya", "család", "gyerek",
    "reggel", "hagyma", "dinnye", "barack", "szilva", "citrom", "rajzol", "számol", "alszik", "beszél",
    "kérdez", "válasz", "nadrág", "tányér", "fekete", "szürke", "boldog", "gyenge", "széles", "hangos",
    "tiszta", "remény", "hajnal", "holnap", "tegnap", "tavasz", "uborka", "vacsora", "kolbász", "narancs",
    "szoknya", "csillag", "szappan", "keskeny", "csendes", "pogácsa", "délután", "bicikli", "alacsony",
    "kenyeret", "asztalok", "szekrény", "iskolába", "tanárnak", "barátság", "szeretet", "figyelem", "gyümölcs",
    "káposzta", "krumplit", "kolbászt", "szalonna", "madarak", "virágok", "könyvtár", "játszani", "zsemlék",
    "kiskutya", "szivárvány", "palacsinta", "paradicsom", "nyaralás", "szombat", "vasárnap",
    "kedd", "szerda", "péntek", "január", "március", "május",
    "augusztus", "december", "tavaly", "idén", "reggeli", "ebédel", "vacsorázik", "sétány",
    "strand", "tengerpart", "tavak", "sziget", "vihar",
    "villám", "napsütés", "szivacs", "táblák", "kréta", "padok",
};

constexpr int kSpace = 0;

int lettersOf(std::string_view word) {
  std::string bytes;
  appendEncoded(word, kCodePage852, bytes);
  return static_cast<int>(bytes.size());
}

const std::vector<std::string_view>& words() {
  static const std::vector<std::string_view> kList(std::begin(kWords), std::end(kWords));
  return kList;
}

// splitmix64: a few operations on 64-bit integers, the same everywhere.
std::uint64_t mixed(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

std::vector<std::string_view> wordsOfLength(int length) {
  std::vector<std::string_view> found;
  for (const std::string_view word : words()) {
    if (lettersOf(word) == length) found.push_back(word);
  }
  return found;
}

}  // namespace

std::span<const std::string_view> practiceWords() { return words(); }

CodeSequence codesOfWord(std::string_view word) {
  std::string bytes;
  try {
    appendEncoded(word, kCodePage852, bytes);
  } catch (...) {
    throw std::invalid_argument("not a word of the alphabet's letters");
  }
  if (bytes.size() > static_cast<std::size_t>(kMaxLetters)) throw std::invalid_argument("a word beyond 200 letters");
  CodeSequence codes;
  for (const char byte : bytes) {
    const auto code = codeOfByte(static_cast<unsigned char>(byte));
    if (!code || byte == '_') throw std::invalid_argument("not a word of the alphabet's letters");
    codes.push(*code);
  }
  return codes;
}

std::uint64_t seedOf(std::string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;  // FNV-1a over the bytes
  for (const char byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

namespace {

// The `index`-th of `count` texts drawn for the sheet of `seed`, none drawn
// twice until all have been: each draw takes one of those left, so that a
// sheet of six never holds a word twice.
std::size_t drawn(std::uint64_t seed, int index, std::size_t count) {
  std::vector<std::size_t> left(count);
  for (std::size_t i = 0; i < count; ++i) left[i] = i;
  std::size_t taken = 0;
  for (int i = 0; i <= index; ++i) {
    if (left.empty()) {  // every text drawn: the next ones again, in a new order
      left.resize(count);
      for (std::size_t j = 0; j < count; ++j) left[j] = j;
    }
    const std::uint64_t draw = mixed(seed ^ mixed(static_cast<std::uint64_t>(i)));
    const auto at = static_cast<std::ptrdiff_t>(draw % left.size());
    taken = left[static_cast<std::size_t>(at)];
    left.erase(left.begin() + at);
  }
  return taken;
}

}  // namespace

CodeSequence exerciseText(std::uint64_t seed, int index, int length) {
  if (length < 1 || length > kMaxLetters || index < 0) throw std::invalid_argument("no exercise of that length");
  const std::vector<std::string_view> whole = wordsOfLength(length);
  // Whole words where there are enough of them to vary; else two words.
  if (whole.size() >= 20) return codesOfWord(whole[drawn(seed, index, whole.size())]);
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  for (int first = 1; first + 1 < length; ++first) {
    for (const std::string_view a : wordsOfLength(first)) {
      for (const std::string_view b : wordsOfLength(length - 1 - first)) pairs.emplace_back(a, b);
    }
  }
  if (pairs.empty()) {
    if (whole.empty()) throw std::invalid_argument("no exercise of that length");
    return codesOfWord(whole[drawn(seed, index, whole.size())]);
  }
  const auto& [a, b] = pairs[drawn(seed, index, pairs.size())];
  CodeSequence codes = codesOfWord(a);
  codes.push(kSpace);
  const CodeSequence second = codesOfWord(b);
  for (int i = 1; i <= second.length; ++i) codes.push(second.at(i));
  return codes;
}

}  // namespace trivelandoram
