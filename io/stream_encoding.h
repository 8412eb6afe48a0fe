// How each standard stream is encoded: what the user may choose, what a
// stream may be, and the one rule that turns the facts about a stream into
// its encoding. Every platform gathers the facts and binds the streams as
// streamEncoding() says; none decides on its own.
#pragma once

#include <string>
#include <string_view>

namespace trivelandoram {

// What the user asked for with --encoding.
enum class EncodingChoice {
  kAuto,   // each stream as streamEncoding() decides
  kUtf8,   // UTF-8, or a console's wide calls
  kCp852,  // code page 852 bytes as they are, even on a console
};

// The bytes a stream carries. Inside, the program speaks 852 either way.
enum class ByteEncoding {
  kCp852,
  kUtf8,
};

// How a stream is bound: bytes in one encoding, or a Windows console's wide
// calls, which carry its characters whatever its code page.
enum class StreamEncoding {
  kCp852,
  kUtf8,
  kWide,
};

// Who reads what a stream carries.
enum class Audience {
  // The run's dialogue: a person at a terminal, or a script at a pipe or a
  // file, for which 852 is the scripted interface.
  kDialogue,
  // --help and --version: a person always, through a pager or a file too.
  kPerson,
};

// What a platform finds out about one stream.
struct StreamFacts {
  enum class Kind {
    kPipeOrFile,
    kTerminal,     // a POSIX terminal, or the web page's terminal
    kWideConsole,  // a Windows console
  };
  // What the locale says of the user's character set.
  enum class Locale {
    kUtf8,   // UTF-8
    kNone,   // no locale, or C / POSIX, which name no character set: UTF-8
    kOther,  // some other character set: 852 bytes as they are
  };
  Kind kind = Kind::kPipeOrFile;
  // Asked where kind is kTerminal, and of every stream a person alone reads.
  Locale locale = Locale::kNone;
};

// The encoding of a stream with `facts` under `choice` for `audience`. Under
// kAuto a Windows console takes the wide calls; a terminal, and any stream a
// person alone reads, is UTF-8 unless the locale names another character
// set; the dialogue on a pipe or a file is 852. Cannot fail.
StreamEncoding streamEncoding(EncodingChoice choice, const StreamFacts& facts, Audience audience);

// The bytes behind a stream bound as `encoding`: a wide console's reads and
// writes are converted from and to UTF-8 at its boundary.
constexpr ByteEncoding bytesOf(StreamEncoding encoding) {
  return encoding == StreamEncoding::kCp852 ? ByteEncoding::kCp852 : ByteEncoding::kUtf8;
}

// `utf8` as a stream in `encoding` takes it: as it is for UTF-8, else in 852
// with "?" for a character 852 lacks. Cannot fail but for memory.
std::string encodedText(std::string_view utf8, ByteEncoding encoding);

}  // namespace trivelandoram
