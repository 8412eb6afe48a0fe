/*
 * Builds each notice by joining strings: opening() writes the type and the first member's name,
 * the composer adds the values, and whichever function finishes the object adds the closing brace.
 * Names and typed text go through jsonString(), numbers go in bare. An observer call on
 * PageNotices runs the matching composer inside send(), which hands the finished text to the
 * callback; nothing is kept from one notice to the next.
 */
#include "run/page_notice.h"

#include <cstddef>

#include "cipher/alphabet.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

// The opening of a notice of `type`, up to its first member's value.
std::string opening(std::string_view type, std::string_view member) {
  // `type` is escaped but `member` goes in raw, so it must hold nothing that JSON would escape.
  // The caller still owes the value and the closing brace.
  std::string json = "{\"type\":";
  json += jsonString(type);
  json += ",\"";
  json += member;
  json += "\":";
  return json;
}

std::string named(std::string_view type, std::string_view member, std::string_view name) {
  return opening(type, member) + jsonString(name) + "}";
}

}  // namespace

std::string_view noticeName(Answer answer) {
  switch (answer) {
    case Answer::kMenu: return "menu";
    case Answer::kText: return "text";
    case Answer::kName: return "name";
    case Answer::kPause: return "pause";
    case Answer::kClosing: return "closing";
  }
  // A value that no case names gets an empty name, which still leaves the notice valid JSON.
  return {};
}

std::string_view noticeName(TextEnd end) {
  switch (end) {
    case TextEnd::kInputEnded: return "inputEnded";
    case TextEnd::kLineEnd: return "lineEnd";
    case TextEnd::kNotALetter: return "notALetter";
    case TextEnd::kFull: return "full";
  }
  return {};
}

std::string_view noticeName(Pass pass) {
  switch (pass) {
    case Pass::kEncoding: return "encoding";
    case Pass::kDecoding: return "decoding";
  }
  return {};
}

std::string_view noticeName(DialogueEnd end) {
  switch (end) {
    case DialogueEnd::kCompleted: return "completed";
    case DialogueEnd::kFailed: return "failed";
  }
  return {};
}

std::string jsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  json.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because plain char may be signed: the UTF-8 byte 0xE2 would then be negative,
    // count as a control character and index kHex out of range.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20) {
      json += "\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 0xF];
    } else if (c == 0xE2 && (text.substr(i + 1, 2) == "\x80\xA8" || text.substr(i + 1, 2) == "\x80\xA9")) {
      // substr() cuts short at the end of the text, so a trailing 0xE2 matches neither pair and
      // passes on as it is. On a match, text[i + 2] exists, and the skip of 2 plus the loop's own
      // step passes all three bytes.
      json += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";  // U+2028, U+2029
      i += 2;
    } else {
      json += static_cast<char>(c);
    }
  }
  json += '"';
  return json;
}

std::string awaitingJson(Answer answer) { return named(kAwaitingNotice, "answer", noticeName(answer)); }

// The mode goes out as a bare number, so named(), which quotes its value, does not serve here.
std::string modeJson(Mode mode) { return opening(kModeNotice, "mode") + std::to_string(static_cast<int>(mode)) + "}"; }

std::string textJson(const TextAsRead& text) {
  std::string json = opening(kTextNotice, "codes") + "[";
  std::string glyphs;
  for (int i = 0; i < text.codes.length; ++i) {
    const LetterCode code = text.codes.at(i + 1);
    if (i > 0) json += ',';
    json += std::to_string(code);
    // Glyphs are gathered as code page 852 bytes and converted to UTF-8 together after the loop.
    glyphs += static_cast<char>(ConsoleGlyphs[code]);
  }
  std::string letters;
  appendAsUtf8(glyphs, kCodePage852, letters);
  json += "],\"letters\":" + jsonString(letters);
  json += ",\"end\":" + jsonString(noticeName(text.end));
  json += ",\"stop\":";
  if (text.stop) {
    json += "{\"character\":" + jsonString(text.stop->character) + ",\"at\":" + std::to_string(text.stop->at) + "}";
  } else {
    json += "null";
  }
  return json + "}";
}

std::string passBeginsJson(Pass pass) { return named(kPassBeginsNotice, "pass", noticeName(pass)); }

std::string passEndsJson(Pass pass, const PassLines& lines) {
  std::string json = opening(kPassEndsNotice, "pass") + jsonString(noticeName(pass));
  json += ",\"heading\":" + std::to_string(lines.heading) + ",\"steps\":[";
  for (std::size_t i = 0; i < lines.steps.size(); ++i) {
    if (i > 0) json += ',';
    json += std::to_string(lines.steps[i]);
  }
  return json + "]}";
}

std::string endedJson(DialogueEnd end) { return named(kEndedNotice, "how", noticeName(end)); }

template <typename Compose>
void PageNotices::send(const Compose& compose) noexcept {
  std::string json;
  try {
    json = compose();
  } catch (...) {
    return;  // no memory for it: the page goes without this notice
  }
  // Outside the try block, so only composing may fail quietly; an exception from the callback
  // would meet noexcept and end the program.
  send_(json);
}

void PageNotices::awaiting(Answer answer) noexcept {
  // The lambda puts off composing until send() is inside its try block.
  send([&] { return awaitingJson(answer); });
}
void PageNotices::modeChosen(Mode mode) noexcept {
  send([&] { return modeJson(mode); });
}
void PageNotices::textRead(const TextAsRead& text) noexcept {
  send([&] { return textJson(text); });
}
void PageNotices::passBegins(Pass pass) noexcept {
  send([&] { return passBeginsJson(pass); });
}
void PageNotices::passEnds(Pass pass, const PassLines& lines) noexcept {
  send([&] { return passEndsJson(pass, lines); });
}
void PageNotices::dialogueEnded(DialogueEnd end) noexcept {
  send([&] { return endedJson(end); });
}

}  // namespace trivelandoram
