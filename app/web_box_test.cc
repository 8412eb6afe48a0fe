/*
 * Holds the box's JSON against literal answers, and the report against one from a console run
 * given the same text. boxOf() and consoleReport() do the calling, so the tests themselves are
 * mostly tables of inputs.
 */
#include "app/web_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "io/console.h"
#include "run/run_flow.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

// The buffer has room for the longest text: three lists of 200 codes at up to 3 characters each
// are about 1800. A refusal fails the expectation and gives an empty string, as max() keeps -1
// from becoming a huge length.
std::string boxOf(const std::string& text) {
  std::string out(8192, '\0');
  const int n = trivelandoram_box(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
  EXPECT_GE(n, 0) << text;
  return out.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

TEST(WebBox, ATextOfLettersGivesItsCodesAndBothWholePasses) {
  // abc encodes to áfö (2 8 18), and decoding áfö gives abc back.
  EXPECT_EQ(boxOf("abc"), R"({"codes":[1,3,4],"encoded":[2,8,18],"decoded":[16,1,0],"stop":null})");
  // The literal is split because "\xa1f" would be read as a single hex escape. Encoding 2 8 18
  // runs 4 10 20, 4 20 30, then 30 + 30 = 60, which is 29 modulo 31.
  EXPECT_EQ(boxOf("\xc3\xa1""f\xc3\xb6"), R"({"codes":[2,8,18],"encoded":[4,20,29],"decoded":[1,3,4],"stop":null})");
  // A blank and "_" are both the space.
  EXPECT_EQ(boxOf("a b_"), R"({"codes":[1,0,3,0],"encoded":[2,2,10,14],"decoded":[16,15,1,29],"stop":null})");
  EXPECT_EQ(boxOf(""), R"({"codes":[],"encoded":[],"decoded":[],"stop":null})");
}

// Where the text stops, the character as typed, its place in characters and
// in UTF-16 units (the page's field counts in those), and why.
TEST(WebBox, TheCharacterThatEndsTheTextIsNamedWithItsPlaceAndWhy) {
  struct Case {
    std::string text;
    std::string stop;
  };
  const Case cases[] = {
      {"abC", R"({"character":"C","at":2,"utf16":2,"why":"capital"})"},
      {"\xc3\xa1rv\xc3\xadz", R"({"character":"í","at":3,"utf16":3,"why":"lacking"})"},
      {"\xc3\xa9g \xc5\x91", R"({"character":"ő","at":3,"utf16":3,"why":"lacking"})"},
      {"\xc3\x89va", R"({"character":"É","at":0,"utf16":0,"why":"capital"})"},
      {"k\xc5\x90", R"({"character":"Ő","at":1,"utf16":1,"why":"capital"})"},
      {"a1", R"({"character":"1","at":1,"utf16":1,"why":"digit"})"},
      {"szia!", R"({"character":"!","at":4,"utf16":4,"why":"punctuation"})"},
      {"a\xe2\x80\x94", R"({"character":"—","at":1,"utf16":1,"why":"punctuation"})"},
      {"a\"b", R"({"character":"\"","at":1,"utf16":1,"why":"punctuation"})"},
      {"a\tb", R"({"character":"\u0009","at":1,"utf16":1,"why":"other"})"},
      {"\xf0\x9f\x98\x80x", R"({"character":"😀","at":0,"utf16":0,"why":"other"})"},
      {"a\xff", R"({"character":"�","at":1,"utf16":1,"why":"other"})"},
      {std::string(201, 'a'), R"({"character":"a","at":200,"utf16":200,"why":"full"})"},
  };
  for (const Case& c : cases) {
    const std::string json = boxOf(c.text);
    const auto at = json.find("\"stop\":");
    ASSERT_NE(at, std::string::npos) << c.text;
    // Skips the 7 characters of "stop": and drops the object's closing brace, hence 8 off the
    // length.
    EXPECT_EQ(json.substr(at + 7, json.size() - at - 8), c.stop) << c.text;
  }
}

// The opening {"codes": alone takes 9 characters, so 8 bytes cannot hold any answer; the negative
// size is refused before the text is looked at.
TEST(WebBox, AnOutputThatDoesNotFitIsRefused) {
  char out[8];
  EXPECT_EQ(trivelandoram_box("abc", 3, out, sizeof out), -1);
  EXPECT_EQ(trivelandoram_box("abc", -1, out, sizeof out), -1);
}

// The report a console run of mode 3 writes for the same text typed at its
// prompt, in UTF-8 as the page's terminal types it.
std::string consoleReport(const std::string& typed) {
  // The same answers as trivelandoram_report() types, but with the text uncut and in UTF-8, so
  // here the console's own reading decides where it stops.
  MemorySource source("3\n" + typed + "\nr.txt\n\n\n");
  MemorySink screen;
  MemoryFiles files;
  Console console(source, kPipeOrFileInput, ByteEncoding::kUtf8, screen);
  runFlow(console, files);
  return files.file("r.txt")->data;
}

TEST(WebBox, TheReportIsTheOneAConsoleRunOfTheTextWrites) {
  // Among these are a text that stops at í, an empty one, and one whose 201st letter finds no
  // room.
  for (const std::string& text : std::vector<std::string>{"abc", "\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91", "a b", "", std::string(200, 'z') + "q",
                                 "ez egy \xc3\xa9rdekes sz\xc3\xb6veg"}) {
    char* report = nullptr;
    const int n = trivelandoram_report(text.data(), static_cast<int>(text.size()), &report);
    // Ends the test on a refusal, where `report` is still null; the length is needed below because
    // the bytes carry no terminating zero.
    ASSERT_GE(n, 0) << text;
    EXPECT_EQ(std::string(report, static_cast<std::size_t>(n)), consoleReport(text)) << text;
    std::free(report);
  }
}

}  // namespace
}  // namespace trivelandoram
