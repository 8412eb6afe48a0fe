// What the page's picture of the cascade asks of the program itself: the
// steps of the run's passes and the letters as the console shows them (the
// text as read comes with the run's notices, web/terminal_protocol.js). The
// web program exports these (cmake/web.cmake) beside main(); the page calls
// them through web/cascade_binding.js, on memory of the module's own heap.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Performs the passes of menu choice `mode` (1, 2 or 3) over the `n` codes
// at `codes` (0 <= n <= kMaxLetters, each below 31), in the run's order, and
// writes a record of each step to `steps` (room for 2n records of n + 4
// bytes): its pass (1 encoding, 2 decoding), its label as the console shows
// it, its position, the amount it added (encoding) or subtracted (decoding)
// modulo 31 at that position and every later one, then the n codes after it.
// Gives the number of records, or -1 for a mode or codes out of range.
int trivelandoram_cascade(const unsigned char* codes, int n, int mode, unsigned char* steps);

// Writes the letter that shows `code` (0..30) on the console, "_" for the
// space, as UTF-8 to `glyph` (room for 4 bytes) and gives its length; 0 for
// a code out of range.
int trivelandoram_glyph(int code, char* glyph);

#ifdef __cplusplus
}  // extern "C"
#endif
