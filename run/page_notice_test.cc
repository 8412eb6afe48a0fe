/*
 * Checks the notices' JSON both against exact expected text and by reading it back through a small
 * recursive parser. JsonReader moves one position through the text and builds a tree of Json
 * values, which the tests then look into by member name. Malformed text throws, which fails the
 * test that was reading it. The last test drives PageNotices through its base class and compares
 * what it sent with what the composers give.
 */
#include "run/page_notice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cipher/cascade.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

// A JSON value, read back as the page's JSON.parse would: just enough of
// JSON for the notices, and strict, so that a text the page would refuse
// fails here too.
struct Json {
  // `kind` tells which of the fields below holds the value. The others keep their defaults, so
  // `number` reads 0 and `string` reads empty for a null.
  enum class Kind { kNull, kNumber, kString, kArray, kObject } kind = Kind::kNull;
  double number = 0;
  std::string string;  // UTF-8
  std::vector<Json> items;
  std::map<std::string, Json> members;

  // Throws for a missing member, or for a value that is no object, so that a wrong name fails the
  // test instead of comparing against a default.
  const Json& operator[](const std::string& name) const {
    const auto found = members.find(name);
    if (kind != Kind::kObject || found == members.end()) throw std::runtime_error("no member " + name);
    return found->second;
  }
};

// `at_` is the index of the next unread byte, and each reading method leaves it just past what it
// took. The reader holds only a view, so the text must outlive it; the Json it returns owns its
// strings.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The value must use up the whole text: {"a":1}} is refused although its first value is
  // complete. Spaces are not skipped anywhere, so a text with blanks between its parts is refused
  // too.
  Json whole() {
    Json value = read();
    if (at_ != text_.size()) fail("text after the value");
    return value;
  }

 private:
  // The position given is `at_`, which is already one past a byte that next() has just taken.
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " at " + std::to_string(at_) + " of " + std::string(text_));
  }
  // Checks for the end before each byte, so a text cut short ends in an exception and not in a
  // read beyond the view.
  char next() {
    if (at_ == text_.size()) fail("the text ends");
    return text_[at_++];
  }
  void expect(char c) {
    if (next() != c) fail(std::string("no ") + c);
  }

  // The first byte is taken and decides the kind of value; arrays and objects call back into this
  // method for what they hold.
  Json read() {
    Json value;
    const char c = next();
    if (c == 'n') {
      // The "n" is already taken, so three bytes are left to match. `kind` needs no change, since
      // a new Json starts as null.
      if (text_.substr(at_, 3) != "ull") fail("no null");
      at_ += 3;
    } else if (c == '"') {
      value.kind = Json::Kind::kString;
      value.string = readString();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      value.kind = Json::Kind::kNumber;
      // Steps back over the first character, which next() has taken. Only whole numbers are read:
      // in "1.5" the digits stop at the point, and whoever reads on fails there. A lone "-" makes
      // std::stod throw.
      const std::size_t start = at_ - 1;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      value.number = std::stod(std::string(text_.substr(start, at_ - start)));
    } else if (c == '[') {
      value.kind = Json::Kind::kArray;
      // Only the empty array needs this look ahead. In the loop a value must follow each comma, so
      // "[1,]" fails when read() meets the "]".
      if (text_.substr(at_, 1) == "]") {
        ++at_;
        return value;
      }
      for (;;) {
        value.items.push_back(read());
        const char after = next();
        if (after == ']') break;
        if (after != ',') fail("no , or ]");
      }
    } else if (c == '{') {
      value.kind = Json::Kind::kObject;
      // A member's opening quote must follow the brace, so an empty object is refused; a notice
      // has at least its type.
      for (;;) {
        expect('"');
        std::string name = readString();
        expect(':');
        // emplace() leaves the first entry in place and reports false for a repeated name.
        // JSON.parse would quietly keep the last one, so a notice that wrote a member twice would
        // go unnoticed on the page.
        if (!value.members.emplace(name, read()).second) fail("a member twice: " + name);
        const char after = next();
        if (after == '}') break;
        if (after != ',') fail("no , or }");
      }
    } else {
      fail("no value");
    }
    return value;
  }

  // Expects the opening quote to have been taken already, and takes the closing one before it
  // returns.
  std::string readString() {
    std::string out;
    for (;;) {
      const char c = next();
      if (c == '"') return out;
      // The cast matters where char is signed: bytes of 0x80 and above would be negative there,
      // and all UTF-8 beyond ASCII would be refused.
      if (static_cast<unsigned char>(c) < 0x20) fail("a raw control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char escaped = next();
      switch (escaped) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          // The notices escape only characters of the first plane.
          const std::string hex(text_.substr(at_, 4));
          // substr() gives fewer than four characters near the end of the text, which this catches
          // before `at_` moves past it.
          if (hex.size() != 4) fail("a short \\u");
          at_ += 4;
          // The code point goes back in as UTF-8: "2028" becomes the bytes E2 80 A8, so the result
          // can be compared with the text that was typed.
          appendUtf8(static_cast<char32_t>(std::stoul(hex, nullptr, 16)), out);
          break;
        }
        default: fail("an unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

Json parsed(const std::string& json) { return JsonReader(json).whole(); }

// Every value of every notice, through the composer, and its name read back
// from the JSON text: the page's vocabulary, written here as the page reads
// it, against the program's one table of it.
TEST(PageNotice, EveryValueOfEveryNoticeReadsBackByItsName) {
  const std::pair<Answer, const char*> answers[] = {{Answer::kMenu, "menu"},
                                                    {Answer::kText, "text"},
                                                    {Answer::kName, "name"},
                                                    {Answer::kPause, "pause"},
                                                    {Answer::kClosing, "closing"}};
  for (const auto& [answer, name] : answers) {
    const Json notice = parsed(awaitingJson(answer));
    EXPECT_EQ(notice.members.size(), 2u);
    EXPECT_EQ(notice["type"].string, "awaiting");
    EXPECT_EQ(notice["answer"].string, name);
  }
  for (const Mode mode : {Mode::kEncode, Mode::kDecode, Mode::kBoth}) {
    const Json notice = parsed(modeJson(mode));
    EXPECT_EQ(notice["type"].string, "mode");
    EXPECT_EQ(notice["mode"].kind, Json::Kind::kNumber);
    EXPECT_EQ(notice["mode"].number, static_cast<int>(mode));
  }
  const std::pair<TextEnd, const char*> ends[] = {{TextEnd::kInputEnded, "inputEnded"},
                                                  {TextEnd::kLineEnd, "lineEnd"},
                                                  {TextEnd::kNotALetter, "notALetter"},
                                                  {TextEnd::kFull, "full"}};
  for (const auto& [end, name] : ends) {
    TextAsRead text;
    text.end = end;
    // Follows readText(), which fills `stop` just when a character other than the line end broke
    // off the text.
    if (end == TextEnd::kNotALetter || end == TextEnd::kFull) text.stop = TextStop{"x", 0};
    const Json notice = parsed(textJson(text));
    EXPECT_EQ(notice["type"].string, "text");
    EXPECT_EQ(notice["end"].string, name);
    EXPECT_EQ(notice["stop"].kind, text.stop ? Json::Kind::kObject : Json::Kind::kNull) << name;
  }
  const std::pair<Pass, const char*> passes[] = {{Pass::kEncoding, "encoding"}, {Pass::kDecoding, "decoding"}};
  for (const auto& [pass, name] : passes) {
    const Json begins = parsed(passBeginsJson(pass));
    EXPECT_EQ(begins["type"].string, "pass-begins");
    EXPECT_EQ(begins["pass"].string, name);
    const Json ends_ = parsed(passEndsJson(pass, {7, {8, 9}}));
    EXPECT_EQ(ends_["type"].string, "pass-ends");
    EXPECT_EQ(ends_["pass"].string, name);
  }
  const std::pair<DialogueEnd, const char*> hows[] = {{DialogueEnd::kCompleted, "completed"},
                                                      {DialogueEnd::kFailed, "failed"}};
  for (const auto& [how, name] : hows) {
    const Json notice = parsed(endedJson(how));
    EXPECT_EQ(notice["type"].string, "ended");
    EXPECT_EQ(notice["how"].string, name);
  }
}

TEST(PageNotice, TheTextCarriesItsCodesLettersAndStop) {
  TextAsRead text;
  for (const LetterCode code : {1, 0, 2, 18, 30}) text.codes.push(code);  // "a_áöz"
  text.end = TextEnd::kNotALetter;
  text.stop = TextStop{"\xC5\x91", 5};  // ő
  // Comparing the whole text also fixes the order of the members and the absence of spaces. The
  // letters stand in UTF-8, C3 A1 for "á" and C3 B6 for "ö", so this covers the conversion from
  // the console's code page too.
  EXPECT_EQ(textJson(text),
            "{\"type\":\"text\",\"codes\":[1,0,2,18,30],\"letters\":\"a_\xC3\xA1\xC3\xB6z\",\"end\":\"notALetter\","
            "\"stop\":{\"character\":\"\xC5\x91\",\"at\":5}}");
  // A default TextAsRead counts as ended by its line. readText() relies on this, as it does not
  // set kLineEnd itself.
  EXPECT_EQ(textJson(TextAsRead{}),
            R"({"type":"text","codes":[],"letters":"","end":"lineEnd","stop":null})");
  const Json lines = parsed(passEndsJson(Pass::kDecoding, {12, {13, 14, 15}}));
  EXPECT_EQ(lines["heading"].number, 12);
  ASSERT_EQ(lines["steps"].items.size(), 3u);
  EXPECT_EQ(lines["steps"].items[2].number, 15);
  EXPECT_EQ(passEndsJson(Pass::kEncoding, {3, {}}),
            R"({"type":"pass-ends","pass":"encoding","heading":3,"steps":[]})");
}

// The character that stopped a text is whatever was typed: every one that
// JSON or JavaScript treats apart reads back as it was.
TEST(PageNotice, AnyStopCharacterReadsBackAsTyped) {
  // Several of these sit next to a special case: 1F is the last control character escaped, E2 80
  // A7 comes just before U+2028, and E2 82 AC shares only its first byte with the separators. The
  // last two must pass through unescaped.
  const std::string characters[] = {"\"", "\\", "/", "\x01", "\x1F", "\t", "\n", "\r", "\x7F", "\xE2\x80\xA8",
                                    "\xE2\x80\xA9", "\xE2\x80\xA7", "\xE2\x82\xAC", "\xEF\xBF\xBD", "<", "'", "é"};
  for (const std::string& character : characters) {
    TextAsRead text;
    text.end = TextEnd::kNotALetter;
    text.stop = TextStop{character, 0};
    const std::string json = textJson(text);
    // Line separators never stand raw in the text, where older JavaScript
    // would end a line.
    EXPECT_EQ(json.find("\xE2\x80\xA8"), std::string::npos);
    EXPECT_EQ(json.find("\xE2\x80\xA9"), std::string::npos);
    const Json notice = parsed(json);
    EXPECT_EQ(notice["stop"]["character"].string, character) << json;
    EXPECT_EQ(notice["stop"]["at"].number, 0);
  }
  EXPECT_EQ(jsonString("a\"b\\c\x01\xE2\x80\xA8"), "\"a\\\"b\\\\c\\u0001\\u2028\"");
}

// The observer hands each notice to its sender as the composer writes it.
TEST(PageNotice, TheObserverSendsWhatTheComposerWrites) {
  std::vector<std::string> sent;
  // Each text is copied into a std::string, because the view points into a local of
  // PageNotices::send() that is gone once the call returns.
  PageNotices notices([&sent](std::string_view json) { sent.emplace_back(json); });
  DialogueObserver& observer = notices;
  observer.awaiting(Answer::kPause);
  observer.modeChosen(Mode::kBoth);
  observer.textRead(TextAsRead{});
  observer.passBegins(Pass::kDecoding);
  observer.passEnds(Pass::kDecoding, {4, {5}});
  observer.dialogueEnded(DialogueEnd::kFailed);
  // Comparing the whole lists also checks the order and that each call sent exactly one notice.
  const std::vector<std::string> expected = {awaitingJson(Answer::kPause),         modeJson(Mode::kBoth),
                                             textJson(TextAsRead{}),               passBeginsJson(Pass::kDecoding),
                                             passEndsJson(Pass::kDecoding, {4, {5}}), endedJson(DialogueEnd::kFailed)};
  EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace trivelandoram
