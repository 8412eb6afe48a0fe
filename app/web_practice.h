// What the page's practice asks of the program: a learner's answer for a
// cell judged (cipher/cell_judge.h), and the texts of a worksheet's
// exercises from its seed (run/exercises.h). The web program exports these
// (cmake/web.cmake) beside main().
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Judges `answer` for the cell at `position` of a step at `step_position`
// of pass `pass` (1 encoding, 2 decoding), the step starting from the `n`
// codes at `before`, its pass from the `n` codes at `pass_start`: gives the
// verdict's number (0 right; its name from trivelandoram_verdict()), or -1
// for a pass, a position or a code out of range.
int trivelandoram_judge(int pass, int step_position, int position, const unsigned char* before,
                        const unsigned char* pass_start, int n, int answer);

// Writes the name of verdict `verdict` ("wrapForgotten") as ASCII to `name`
// (room for 32 bytes) and gives its length; 0 for a number no verdict has.
int trivelandoram_verdict(int verdict, char* name);

// Writes the codes of exercise `index` of the worksheet whose seed is the
// `size` bytes at `seed`, of `length` letters, to `codes` (room for
// `length`), and gives how many; -1 for a length no exercise has.
int trivelandoram_exercise(const char* seed, int size, int index, int length, unsigned char* codes);

#ifdef __cplusplus
}  // extern "C"
#endif
