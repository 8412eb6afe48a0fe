// What the page's box asks of the program: a text typed into a field read
// by the program's own rule, with where and why it stops, and the results
// of both whole passes; and the report a console run of that text would
// write. The web program exports these (cmake/web.cmake) beside main(); the
// page calls them on its second instance, on memory of the module's heap.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Reads the `size` bytes of UTF-8 at `text` as the filter reads an
// argument (letters of the alphabet, a blank or "_" the space, at most
// kMaxLetters), and writes to `out` (room for `capacity` bytes) one JSON
// object: {"codes": [...], "encoded": [...], "decoded": [...], "stop": null
// | {"character": "X", "at": N, "utf16": U, "why": W}}: the codes read, the
// whole encoding and the whole decoding pass over them, and the character
// that ended the text early, its place among the text's characters and in
// UTF-16 units, and why: "capital", "digit", "lacking" (a lowercase letter
// the alphabet lacks, such as í or ő), "punctuation", "other" or "full" (a
// letter beyond kMaxLetters). Gives the JSON's length, or -1 where it does
// not fit (`out` is then left undefined).
int trivelandoram_box(const char* text, int size, char* out, int capacity);

// The report file a console run of mode 3 over the codes read from `text`
// (as trivelandoram_box() reads it) would write, byte for byte (code page
// 1250): writes its address to `*report` (memory of the module's heap,
// which the caller frees) and gives its length; -1, with nothing to free,
// where it cannot be made.
int trivelandoram_report(const char* text, int size, char** report);

#ifdef __cplusplus
}  // extern "C"
#endif
