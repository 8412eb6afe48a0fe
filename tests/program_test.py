#!/usr/bin/env python3
"""Whole-program tests: the built binary, its standard streams and its report.

Usage: program_test.py BINARY [unittest args]. Set PROGRAM_RUNNER to a command
that runs the binary (valgrind, or a Windows emulator), and PROGRAM_PLATFORM to
"windows" for a Windows binary: the cases that need POSIX are then skipped.

Expected console output and reports are written here as readable UTF-8 text
with LF line ends and turned into the program's bytes (code page 852 for the
console, 1250 for the report, CR LF) by expect_console() and expect_report().
"""

import atexit
import os
import select
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from locales import require_locale  # noqa: E402

try:
    import resource
except ImportError:  # not a POSIX Python: the resource-limit test is skipped
    resource = None

BINARY = None
RUNNER = shlex.split(os.environ.get("PROGRAM_RUNNER", ""))
WINDOWS = os.environ.get("PROGRAM_PLATFORM") == "windows"
POSIX = os.name == "posix" and not WINDOWS
ERROR_LINE_END = "\r\n" if WINDOWS else "\n"

LETTERS = "_aábcdeéfghijklmnoöpqrstuüvwxyz"

_root = None


def new_folder():
    """A new empty folder, removed with every other one when the tests end."""
    global _root
    if _root is None:
        _root = tempfile.mkdtemp(prefix="trivelandoram-tests-")
        atexit.register(_remove_folders)
    return tempfile.mkdtemp(dir=_root)


def _remove_folders():
    for folder, _, _ in os.walk(_root):  # a test may have locked one
        os.chmod(folder, 0o755)
    shutil.rmtree(_root, ignore_errors=True)


def console_bytes(text):
    return text.replace("\n", "\r\n").encode("cp852")


def report_bytes(text):
    return text.replace("\n", "\r\n").encode("cp1250")


BANNER = """\
  ****************************************************
  *          Trivelandoram                           *
  * https://example.org/trivelandoram/               *
  *                                                  *
  *          Marvolentibrak                          *
  *       szerzo@example.org                         *
  *            2018.06.23.                           *
  ****************************************************

 Quorvax verseny 1.feladat: https://example.org/quorvax/\x20
 részletes leírás: https://example.org/quorvax/feladatlap.pdf


 A betűkészlet:
 _aábcdeéfghijklmnoöpqrstuüvwxyz\x20

 Nyomja meg a kívánt menü sorszámát:
"""
MENU_PROMPT = " 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: "
TEXT_ENTRY = """
 A szöveg hossza max. 200 karakter lehet.\x20
 Kérem a kisbetűket, vége=Enter
  (csak kisbetűk használhatók)
  ( _ és szóköz mindkettő használható)
  (hibás betű utáni karakterek mind törlődnek!)


 A számításokat egy txt fájlba írjuk.\x20
"""
NAME_PROMPT = " Kérem a kifile nevét "
PAUSE_PROMPT = " ... szünet ... nyomjon meg egy gombot "
CLOSING_PROMPT = " Minden rendben, nyomjon Enter-t. "

# The whole console of the text "abc" in mode 3, written out by hand.
ABC_MODE_3 = BANNER + MENU_PROMPT + TEXT_ENTRY + NAME_PROMPT + """
 Kódolás lépésenként:\x20
   1. lépés:   á c d
   2. lépés:   á f g
   3. lépés:   á f ö

 ... szünet ... nyomjon meg egy gombot\x20
 Dekódolás lépésenként:\x20
   2. lépés:   á f g
   1. lépés:   á c d
   0. lépés:   a b c

 Minden rendben, nyomjon Enter-t. """

REPORT_HEADER = """
  ******************************************************
  *                                                    *
  *            Trivelandoram                           *
  * https://example.org/trivelandoram/                 *
  *                                                    *
  *            Marvolentibrak                          *
  *       szerzo@example.org                           *
  *    programváltozat: Trivelandoram_4, 180623-1830   *
  *              2018.06.23.                           *
  *                                                    *
  ******************************************************

 Quorvax verseny 1.feladat: https://example.org/quorvax/\x20
 részletes leírás: https://example.org/quorvax/feladatlap.pdf


 A betűkészlet ( "_" a szóköz jele):\x20
           1         2         3\x20
 0123456789012345678901234567890\x20
 _aábcdeéfghijklmnoöpqrstuüvwxyz\x20

 A beolvasott szöveg és a kódok:\x20

"""
MENU_LINES = {
    1: " a választott menü: csak kódolás.",
    2: " a választott menü: csak dekódolás.",
    3: " a választott menü: kódolás és dekódolás.",
}

# The whole report of the text "abc" in mode 3, written out by hand.
ABC_REPORT_3 = REPORT_HEADER + """\
 a  b  c\x20
 1, 3, 4,

 A szöveg hossza 3 karakter\x20

 a választott menü: kódolás és dekódolás.


 Kódolás lépésenként:\x20
 ~~~~~~~~~~~~~~~~~~~~\x20

   1. lépés:   á c d

   2. lépés:   á f g

   3. lépés:   á f ö


 Dekódolás lépésenként:\x20
 ~~~~~~~~~~~~~~~~~~~~\x20

   2. lépés:   á f g

   1. lépés:   á c d

   0. lépés:   a b c



eof

"""


def codes_of(text):
    return [LETTERS.index("_" if ch == " " else ch) for ch in text]


def encoding_states(codes):
    """The states after each encoding step, labels 1..n."""
    codes, states = list(codes), []
    for p in range(len(codes)):
        d = codes[p]
        for j in range(p, len(codes)):
            codes[j] = (codes[j] + d) % 31
        states.append((p + 1, list(codes)))
    return states


def decoding_states(codes):
    """The states after each decoding step, labels n-1..0."""
    codes, states = list(codes), []
    for p in reversed(range(len(codes))):
        h = next(h for h in range(31) if 2 * h % 31 == codes[p])
        for j in range(p, len(codes)):
            codes[j] = (codes[j] - h) % 31
        states.append((p, list(codes)))
    return states


def step_line(label, codes):
    return " %3d. lépés:  %s\n" % (label, "".join(" " + LETTERS[c] for c in codes))


def expect_console(mode, text, menu_prompts=1, name_prompts=1):
    """The console of a run, as UTF-8 text with LF line ends."""
    codes = codes_of(text)
    out = BANNER + MENU_PROMPT * menu_prompts + TEXT_ENTRY + (NAME_PROMPT + "\n") * name_prompts
    encoded = codes
    if mode in (1, 3):
        out += " Kódolás lépésenként: \n"
        for label, state in encoding_states(codes):
            out += step_line(label, state)
            encoded = state
    out += "\n"
    if mode == 3:
        out += PAUSE_PROMPT + "\n"
    if mode in (2, 3):
        out += " Dekódolás lépésenként: \n"
        for label, state in decoding_states(encoded):
            out += step_line(label, state)
    return out + "\n" + CLOSING_PROMPT


def expect_report(mode, text):
    codes = codes_of(text)
    out = REPORT_HEADER
    out += "".join(" %s " % LETTERS[c] for c in codes) + "\n"
    out += "".join("%2d," % c for c in codes) + "\n\n"
    out += " A szöveg hossza %d karakter \n\n%s\n\n\n" % (len(codes), MENU_LINES[mode])
    encoded = codes
    if mode in (1, 3):
        out += " Kódolás lépésenként: \n ~~~~~~~~~~~~~~~~~~~~ \n\n"
        for label, state in encoding_states(codes):
            out += step_line(label, state) + "\n"
            encoded = state
    if mode in (2, 3):
        out += "\n Dekódolás lépésenként: \n ~~~~~~~~~~~~~~~~~~~~ \n\n"
        for label, state in decoding_states(encoded):
            out += step_line(label, state) + "\n"
    return out + "\n\neof\n\n"


class Result:
    def __init__(self, completed, folder):
        self.status = completed.returncode
        self.stdout = completed.stdout
        self.stderr_bytes = completed.stderr
        self.stderr = completed.stderr.decode("utf-8", "replace")
        self.folder = folder

    def file(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()


def run(stdin, folder=None, args=(), **kwargs):
    """Runs the program in `folder` (a new one by default) on `stdin`."""
    folder = folder or new_folder()
    if isinstance(stdin, str):
        stdin = stdin.encode("cp852")
    completed = subprocess.run(
        RUNNER + [BINARY, *args], input=stdin, cwd=folder, capture_output=True, timeout=60, **kwargs
    )
    return Result(completed, folder)


class WholeRuns(unittest.TestCase):
    def assertRun(self, result, console_text, report_name=None, report_text=None):
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.status, 0)
        self.assertEqual(result.stdout, console_bytes(console_text))
        if report_name is not None:
            self.assertEqual(result.file(report_name), report_bytes(report_text))

    def test_abc_mode_3_byte_for_byte(self):
        result = run("3\nabc\nr.txt\n\n\n")
        self.assertRun(result, ABC_MODE_3, "r.txt", ABC_REPORT_3)
        self.assertEqual(expect_console(3, "abc"), ABC_MODE_3)
        self.assertEqual(expect_report(3, "abc"), ABC_REPORT_3)

    def test_every_mode_and_text(self):
        cases = [
            (1, "abc"), (2, "abc"), (3, ""), (1, ""), (2, ""),
            (3, "zz"), (2, "ab"), (3, "a b_c"), (3, "árvéöüz"),
            (3, "rrr   xyz"),  # two-digit codes and the space letter
            (3, "a" * 200), (1, LETTERS * 6 + "abcdefghijklmn"),
        ]
        for mode, text in cases:
            with self.subTest(mode=mode, text=text):
                result = run("%d\n%s\nreport.txt\n\n\n" % (mode, text))
                self.assertRun(result, expect_console(mode, text.replace("_", " ")),
                               "report.txt", expect_report(mode, text.replace("_", " ")))

    def test_empty_text_leaves_the_empty_lines_of_each_section(self):
        self.assertIn(report_bytes("\n\n\n Kódolás lépésenként: \n ~~~~~~~~~~~~~~~~~~~~ \n\n\n Dekódolás"),
                      run("3\n\nr\n\n\n").file("r"))
        mode2 = run("2\n\nr\n\n").file("r")
        self.assertIn(report_bytes("dekódolás.\n\n\n\n Dekódolás lépésenként: "), mode2)
        self.assertTrue(mode2.endswith(report_bytes(" ~~~~~~~~~~~~~~~~~~~~ \n\n\n\neof\n\n")))

    def test_invalid_menu_answer_fails_at_once(self):
        # The menu rules themselves are tested on a run in memory; here, what
        # the process shows of a failure.
        result = run("2a\nabc\nr\n\n\n")
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, "trivelandoram: console input: Invalid numeric input" + ERROR_LINE_END)
        self.assertEqual(result.stdout, console_bytes(BANNER + MENU_PROMPT))
        self.assertEqual(os.listdir(result.folder), [])

    def test_line_ends_of_every_kind(self):
        for line_end in ["\n", "\r\n", "\r"]:
            with self.subTest(line_end=repr(line_end)):
                answers = ["3", "ab1cd", "name.txt", "x", "y"]
                result = run(line_end.join(answers) + line_end)
                self.assertRun(result, expect_console(3, "ab"), "name.txt", expect_report(3, "ab"))

    def test_file_names_reach_the_file_system_as_typed(self):
        for name in ["  blanks kept  ", "noext", "   ", "n" * 50]:
            if WINDOWS and name.endswith(" "):
                continue  # Windows drops blanks at the end of a file name itself
            with self.subTest(name=name):
                result = run("1\nabc\n" + name + "\n\n")
                self.assertRun(result, expect_console(1, "abc"), name, expect_report(1, "abc"))
                self.assertEqual(os.listdir(result.folder), [name])

    def test_accented_name_typed_in_852(self):
        result = run(b"1\nabc\nsz\x94veg.txt\n\n")
        self.assertEqual(result.status, 0, result.stderr)
        # POSIX names are bytes and keep the console's; Windows names are
        # characters, read in the console's code page.
        expected = "szöveg.txt".encode("utf-8") if WINDOWS else b"sz\x94veg.txt"
        self.assertEqual(os.listdir(result.folder.encode()), [expected])

    def test_existing_report_is_replaced_whole(self):
        folder = new_folder()
        with open(os.path.join(folder, "old.txt"), "wb") as f:
            f.write(b"x" * 100000)
        result = run("1\nab\nold.txt\n\n", folder)
        self.assertRun(result, expect_console(1, "ab"), "old.txt", expect_report(1, "ab"))

    def test_end_of_input(self):
        # Where an answer is needed, the end of a pipe ends the run; the rules
        # at each prompt are tested on a run in memory.
        for stdin, console in [("", BANNER + MENU_PROMPT),
                               ("3\nabc\n\n", BANNER + MENU_PROMPT + TEXT_ENTRY + NAME_PROMPT + "\n" + NAME_PROMPT)]:
            with self.subTest(stdin=stdin):
                result = run(stdin)
                self.assertEqual(result.status, 1)
                self.assertEqual(result.stderr, "trivelandoram: console input: Unexpected end of input" + ERROR_LINE_END)
                self.assertEqual(result.stdout, console_bytes(console))
                self.assertEqual(os.listdir(result.folder), [])
        # Elsewhere it ends the text or a wait.
        self.assertRun(run("3\nabc\nr"), expect_console(3, "abc"), "r", expect_report(3, "abc"))



class CommandLines(unittest.TestCase):
    def test_options_and_refusals(self):
        newline = "\r\n" if WINDOWS else "\n"
        version = ("trivelandoram 4.0 (Trivelandoram_4, 180623-1830)" + newline +
                   "Copyright (c) 2026 The trivelandoram authors." + newline +
                   "MIT License: you may use, copy, change and share it freely." + newline +
                   "There is NO WARRANTY, to the extent permitted by law." + newline)
        usage = "Usage: trivelandoram [--encoding=auto|utf-8|cp852]" + newline
        cases = [
            (["--help"], 0, usage, None),
            (["-h"], 0, usage, None),
            (["--version"], 0, version, None),
            (["-V"], 0, version, None),
            (["--encoding=cp852", "--version"], 0, version, None),
            (["--encoding", "IBM852", "--", "--version"], 2, "", 'unexpected argument "--version"'),
            (["--bogus"], 2, "", 'unknown option "--bogus"'),
            (["--help", "-x"], 2, "", 'unknown option "-x"'),
            (["--encoding=latin2"], 2, "", 'bad value "latin2" for --encoding'),
            (["--encoding"], 2, "", "--encoding needs a value"),
            (["x.txt"], 2, "", 'unexpected argument "x.txt"'),
            (["2", "x.txt"], 2, "", 'unexpected argument "2"'),
        ]
        for args, status, stdout, error in cases:
            with self.subTest(args=args):
                result = run("1\nabc\nr\n\n", args=args)
                self.assertEqual(result.status, status, result.stderr)
                if error is None:
                    self.assertEqual(result.stderr, "")
                    self.assertTrue(result.stdout.decode("ascii").startswith(stdout), result.stdout)
                    if args[-1] in ("--version", "-V"):
                        self.assertEqual(result.stdout.decode("ascii"), stdout)  # naming no file
                else:
                    self.assertEqual(result.stdout, b"")  # no banner
                    self.assertTrue(result.stderr.startswith("trivelandoram: "), result.stderr)
                    self.assertIn(error, result.stderr)
                    self.assertTrue(result.stderr.endswith("see trivelandoram --help" + ERROR_LINE_END),
                                    result.stderr)
                self.assertEqual(os.listdir(result.folder), [])  # no report

    def test_a_refusal_is_one_line_that_drives_no_terminal(self):
        cases = [(b"a\nb", b'"a\\nb"'), (b"\x1b[31mRED", b'"\\x1b[31mRED"'), (b"\x07", b'"\\a"')]
        if not WINDOWS:  # Windows arguments are characters: none can be broken UTF-8
            cases.append((b"\xff", b'"\\xff"'))
        for argument, shown in cases:
            with self.subTest(argument=argument):
                result = run("", args=[argument])
                self.assertEqual(result.status, 2)
                line = result.stderr_bytes
                self.assertTrue(line.endswith(ERROR_LINE_END.encode()), line)
                self.assertFalse(any(b < 0x20 or b == 0x7f for b in line[:-len(ERROR_LINE_END)]), line)
                self.assertIn(b"unexpected argument " + shown, line)

    def test_help_tells_the_options_and_exit_statuses(self):
        help_text = run("", args=["--help"]).stdout.decode("ascii")
        for word in ["--encoding=VALUE", "--encoding VALUE", "utf-8", "cp852", "-h, --help", "-V, --version",
                     "report", "Exit status", " 2 "]:
            self.assertIn(word, help_text)

    @unittest.skipUnless(WINDOWS, "the Windows program's own rule")
    def test_help_follows_the_windows_display_language(self):
        # Wine takes the display language from the locale it runs in.
        require_locale(self, "hu_HU.UTF-8", "Wine's Hungarian display language")
        base = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
        for language, usage in [("hu_HU.UTF-8", "Használat: trivelandoram".encode("cp852")),
                                ("C.UTF-8", b"Usage: trivelandoram")]:
            with self.subTest(language=language):
                result = run("", args=["--help"], env={**base, "LANG": language})
                self.assertEqual((result.status, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(usage), result.stdout[:40])

    def test_the_refusal_is_written_in_the_encoding_the_line_chose(self):
        for args, shown in [(["--encoding=utf-8", "árvíz"], "árvíz".encode("utf-8")),
                            (["árvíz", "--encoding", "UTF8"], "árvíz".encode("utf-8")),
                            (["--encoding=cp852", "árvíz"], "árvíz".encode("cp852")),
                            (["árvíz"], "árvíz".encode("cp852"))]:  # a pipe takes 852
            with self.subTest(args=args):
                result = run("", args=[a.encode("utf-8") for a in args])
                self.assertEqual(result.status, 2)
                self.assertIn(b'unexpected argument "' + shown + b'"', result.stderr_bytes)

    @unittest.skipIf(WINDOWS, "Windows takes the language of --help from its own settings")
    def test_help_and_version_follow_the_message_locale(self):
        # The encoding follows the locale's character set, on a pipe too.
        hungarian_usage = "Használat: trivelandoram".encode("utf-8")
        english_usage = b"Usage: trivelandoram"
        cases = [
            ({"LANG": "hu_HU.UTF-8"}, hungarian_usage),
            ({"LANG": "hu_HU.IBM852"}, "Használat: trivelandoram".encode("cp852")),
            ({"LANG": "hu_HU.ISO-8859-2"}, english_usage),  # a character set the program lacks
            ({"LANGUAGE": "hu", "LANG": "C.UTF-8"}, hungarian_usage),
            ({"LC_MESSAGES": "C", "LANG": "hu_HU.UTF-8"}, english_usage),
            ({"LANGUAGE": "en:hu", "LANG": "hu_HU.UTF-8"}, english_usage),
            ({"LANGUAGE": "de:hu", "LANG": "en_US.UTF-8"}, hungarian_usage),
            ({"LANGUAGE": "hu", "LC_ALL": "C"}, english_usage),
            ({"LANG": "de_DE.UTF-8"}, english_usage),
            ({}, english_usage),
        ]
        for environment, usage in cases:
            with self.subTest(environment=environment):
                env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **environment}
                result = run("", args=["--help"], env=env)
                self.assertEqual((result.status, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(usage), result.stdout[:40])
        version = run("", args=["--version"], env={"LANG": "hu_HU.UTF-8"})
        self.assertIn("MIT licenc".encode("cp852"), version.stdout)
        # The failure messages stay English, for the scripts that match them.
        refused = run("", args=["-x"], env={"LANG": "hu_HU.UTF-8"})
        self.assertEqual(refused.stderr, 'trivelandoram: unknown option "-x"; see trivelandoram --help\n')

    def test_utf8_over_pipes(self):
        typed = "3\nárvíztűrő\nszöveg €.txt\n\n\n".encode("utf-8")
        result = run(typed, args=["--encoding=utf-8"])
        self.assertEqual((result.status, result.stderr), (0, ""))
        self.assertEqual(result.stdout, expect_console(3, "árv").replace("\n", "\r\n").encode("utf-8"))
        self.assertEqual(os.listdir(result.folder.encode()), ["szöveg €.txt".encode("utf-8")])
        self.assertEqual(result.file("szöveg €.txt"), report_bytes(expect_report(3, "árv")))

    def test_standard_error_follows_the_encoding(self):
        # A name read in UTF-8 is shown in UTF-8, one read in 852 in 852.
        for args, typed, shown in [(["--encoding=utf-8"], "ő/r".encode("utf-8"), "ő/r".encode("utf-8")),
                                   ([], b"\x8b/r", b"\x8b/r")]:
            with self.subTest(args=args):
                result = run(b"1\nab\n" + typed + b"\n\n", args=args)
                self.assertEqual(result.status, 1)
                self.assertIn(b'report file "' + shown + b'": File access denied', result.stderr_bytes)


class Failures(unittest.TestCase):
    def assertFailed(self, result, *words):
        self.assertEqual(result.status, 1, result.stderr)
        self.assertTrue(result.stderr.startswith("trivelandoram: "), result.stderr)
        self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
        for word in words:
            self.assertIn(word, result.stderr)

    def test_report_cannot_be_created(self):
        folder = new_folder()
        os.mkdir(os.path.join(folder, "dir"))
        for name in ["dir", "missing/r.txt"]:
            with self.subTest(name=name):
                result = run("1\nabc\n%s\n\n" % name, folder)
                self.assertFailed(result, "File access denied", name)
                self.assertTrue(result.stdout.endswith(console_bytes(NAME_PROMPT + "\n")))
                self.assertEqual(sorted(os.listdir(folder)), ["dir"])

    def test_a_refusal_names_the_systems_reason_once_and_in_english(self):
        # The whole line: the system's words once, in parentheses, without
        # their full stop, and English under a Hungarian locale too (under
        # Wine that makes Windows speak Hungarian, as --help shows), so that
        # the failure line is the same for every script.
        if not WINDOWS:
            reason = "No such file or directory"
        elif RUNNER:
            reason = "Path not found"  # Wine's words
        else:
            reason = "The system cannot find the path specified"
        line = 'trivelandoram: report file "missing/r.txt": File access denied (%s)%s' % (reason, ERROR_LINE_END)
        base = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
        for locale in ["C.UTF-8", "hu_HU.UTF-8"]:
            with self.subTest(locale=locale):
                if locale != "C.UTF-8":
                    require_locale(self, locale, "a Hungarian system's own messages")
                result = run("1\nabc\nmissing/r.txt\n\n", env={**base, "LANG": locale, "LC_ALL": locale})
                self.assertEqual((result.status, result.stderr), (1, line))
                self.assertEqual(os.listdir(result.folder), [])

    @unittest.skipUnless(POSIX and os.path.exists("/dev/full"), "needs /dev/full")
    def test_report_on_a_full_disk_ends_the_run_before_the_listing(self):
        for mode in ["1", "2", "3"]:
            with self.subTest(mode=mode):
                result = run(mode + "\nab\n/dev/full\n\n\n")
                self.assertFailed(result, "Disk full", "/dev/full")
                self.assertEqual(result.stdout, console_bytes(BANNER + MENU_PROMPT + TEXT_ENTRY + NAME_PROMPT + "\n"))

    def test_name_with_a_nul_byte(self):
        result = run(b"1\nabc\nab\x00cd\n\n")
        self.assertFailed(result, "NUL")
        self.assertEqual(os.listdir(result.folder), [])

    @unittest.skipUnless(POSIX and os.path.exists("/dev/full"), "needs /dev/full")
    def test_console_on_a_full_disk(self):
        with open("/dev/full", "wb") as full:
            completed = subprocess.run([BINARY], input=b"3\nabc\nr\n\n\n", stdout=full,
                                       stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(completed.returncode, 1)
        self.assertIn(b"Disk full", completed.stderr)

    @unittest.skipUnless(POSIX, "POSIX descriptors")
    def test_console_closed(self):
        folder = new_folder()
        completed = subprocess.run(["sh", "-c", 'printf "1\\nabc\\nr\\n\\n" | "$0" >&-', BINARY],
                                   cwd=folder, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(completed.returncode, 1)
        self.assertIn(b"console output", completed.stderr)
        # The report must not have taken the closed console's place.
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as f:
                self.assertNotIn(b"Nyomja meg", f.read())

    @unittest.skipUnless(POSIX, "POSIX pipes")
    def test_console_reader_gone(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        completed = subprocess.run([BINARY], input=b"1\nabc\nr\n\n", stdout=write_end,
                                   stderr=subprocess.PIPE, cwd=new_folder(), timeout=60)
        os.close(write_end)
        self.assertEqual(completed.returncode, 1)  # not death by SIGPIPE
        self.assertIn(b"console output", completed.stderr)

    @unittest.skipUnless(POSIX, "POSIX pipes")
    def test_console_reader_gone_before_the_report_leaves_files_alone(self):
        folder = new_folder()
        old = os.path.join(folder, "old.txt")
        with open(old, "wb") as f:
            f.write(b"keep me\n")
        process = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, cwd=folder)
        shown = b""
        prompt = console_bytes(MENU_PROMPT)
        while not shown.endswith(prompt):
            ready, _, _ = select.select([process.stdout], [], [], 30)
            if not ready:
                process.kill()
                self.fail("the menu prompt never came")
            chunk = process.stdout.read1(65536)
            self.assertTrue(chunk, "the program ended before its menu prompt")
            shown += chunk
        process.stdout.close()  # the reader goes away
        _, errors = process.communicate(b"1\nabc\nold.txt\n\n", timeout=60)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(errors, b"trivelandoram: console output: Broken pipe\n")
        with open(old, "rb") as f:
            self.assertEqual(f.read(), b"keep me\n")
        self.assertEqual(os.listdir(folder), ["old.txt"])

    @unittest.skipUnless(POSIX, "POSIX pipes")
    def test_non_blocking_pipes_wait_instead_of_failing(self):
        # Both of the program's ends are non-blocking; input arrives late and
        # output is taken slowly, so its reads and writes would fail at once.
        text = LETTERS * 6 + "abcdefghijklmn"
        typed = ("3\n%s\nr.txt\n\n\n" % text).encode("cp852")
        in_read, in_write = os.pipe()
        out_read, out_write = os.pipe()
        os.set_blocking(in_read, False)
        os.set_blocking(out_write, False)
        folder = new_folder()
        process = subprocess.Popen([BINARY], stdin=in_read, stdout=out_write, stderr=subprocess.PIPE, cwd=folder)
        os.close(in_read)
        os.close(out_write)

        def type_slowly():
            for i in range(0, len(typed), 50):
                time.sleep(0.02)
                os.write(in_write, typed[i:i + 50])
            os.close(in_write)

        typist = threading.Thread(target=type_slowly)
        typist.start()
        shown = b""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            time.sleep(0.001)
            chunk = os.read(out_read, 4096)
            if not chunk:
                break
            shown += chunk
        else:
            process.kill()
        os.close(out_read)
        typist.join()
        errors = process.stderr.read()
        process.stderr.close()
        self.assertEqual((process.wait(timeout=60), errors), (0, b""))
        self.assertEqual(shown, console_bytes(expect_console(3, text.replace("_", " "))))
        with open(os.path.join(folder, "r.txt"), "rb") as f:
            self.assertEqual(f.read(), report_bytes(expect_report(3, text.replace("_", " "))))

    @unittest.skipUnless(POSIX, "POSIX descriptors")
    def test_input_is_a_folder(self):
        folder = new_folder()
        directory = os.open(folder, os.O_RDONLY)
        try:
            completed = subprocess.run([BINARY], stdin=directory, capture_output=True, cwd=folder, timeout=60)
        finally:
            os.close(directory)
        self.assertEqual(completed.returncode, 1)
        self.assertIn(b"console input", completed.stderr)

    @unittest.skipUnless(POSIX and resource, "POSIX resource limits")
    def test_a_short_write_is_never_taken_as_complete(self):
        # The file-size limit cuts the report's last write short: the rest
        # must be tried, and its failure reported.
        text = LETTERS * 6 + "abcdefghijklmn"
        stdin = "3\n%s\nr.txt\n\n\n" % text
        size = len(report_bytes(expect_report(3, text.replace("_", " "))))

        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (size - 10, size - 10))

        result = run(stdin, preexec_fn=limit_file_size)
        self.assertFailed(result, 'report file "r.txt": File too large')
        self.assertEqual(len(result.file("r.txt")), size - 10)

    @unittest.skipUnless(POSIX and resource, "POSIX resource limits")
    def test_a_file_past_the_size_limit_is_an_output_failure(self):
        # The limit's signal must not kill the run: the write fails instead,
        # and the run ends as at every output failure.
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (8192, 8192))

        stdin = "3\n%s\n%%s\n\n\n" % ("abcdefghij" * 20)
        with self.subTest(grows="report"):
            result = run(stdin % "big.txt", preexec_fn=limit_file_size)
            self.assertEqual((result.status, result.stderr),
                             (1, 'trivelandoram: report file "big.txt": File too large\n'))
            self.assertEqual(len(result.file("big.txt")), 8192)
        with self.subTest(grows="console"):  # the report where no limit applies
            folder = new_folder()
            with open(os.path.join(folder, "console.txt"), "wb") as console:
                completed = subprocess.run(RUNNER + [BINARY], input=(stdin % "/dev/null").encode(), stdout=console,
                                           stderr=subprocess.PIPE, cwd=folder, timeout=60, preexec_fn=limit_file_size)
            self.assertEqual((completed.returncode, completed.stderr),
                             (1, b"trivelandoram: console output: File too large\n"))
            self.assertEqual(os.path.getsize(os.path.join(folder, "console.txt")), 8192)

    @unittest.skipUnless(POSIX and resource, "POSIX resource limits")
    def test_a_report_cut_off_after_the_console_wrote_out_leaves_no_step_shown_alone(self):
        # The console writes out when its 64 KiB buffer falls due, and makes
        # the report write out first. The file-size limit ends the report
        # inside the step the console has just taken: the console must not
        # show that step.
        text = "z" * 200
        console = console_bytes(expect_console(3, text))
        report = report_bytes(expect_report(3, text))
        listing = console.index(console_bytes(" Kódolás lépésenként: "))  # the console was written out before it
        due = console.index(b"\r\n", listing + 65536 - 2) + 2  # the end of the line that fills the buffer
        step = console[console.rindex(b"\r\n", 0, due - 2) + 2:due]
        label = step[:step.index(b".")]
        block = report.index(label + report_bytes(". lépés:"))  # the same step in the report
        room = block + len(step) // 2  # inside its step line

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (room, room))

        result = run("3\n%s\nr.txt\n\n\n" % text, preexec_fn=limit_file_size)
        self.assertFailed(result, 'report file "r.txt": File too large')
        kept = result.file("r.txt")
        self.assertEqual(kept, report[:room])
        marker = console_bytes(". lépés:  ")
        shown_steps = sum(1 for line in result.stdout.split(b"\r\n")[:-1] if marker in line)
        kept_steps = sum(1 for line in kept.split(b"\r\n")[:-1] if report_bytes(". lépés:  ") in line)
        self.assertLessEqual(shown_steps, kept_steps)

    @unittest.skipUnless(POSIX and shutil.which("strace"), "needs strace")
    def test_a_failed_close_of_the_report_fails_the_run(self):
        folder = new_folder()
        log = os.path.join(folder, "..", os.path.basename(folder) + ".strace")
        stdin = b"1\nabc\nr.txt\n\n"
        traced = subprocess.run(["strace", "-f", "-qq", "-o", log, "-e", "trace=openat,close", BINARY],
                                input=stdin, cwd=folder, capture_output=True, timeout=60)
        if traced.returncode != 0:
            self.skipTest("strace cannot trace here: " + traced.stderr.decode(errors="replace").strip())
        with open(log) as f:
            calls = f.read().splitlines()
        os.remove(log)
        # The report's close: the first close of its descriptor after it was
        # opened (a dynamic loader closes the same number before).
        opened_at = next(i for i, line in enumerate(calls) if '"r.txt"' in line)
        fd = calls[opened_at].rsplit("=", 1)[1].strip()
        closes = [(i, line) for i, line in enumerate(calls) if "close(" in line]
        when = 1 + next(n for n, (i, line) in enumerate(closes) if i > opened_at and "close(%s)" % fd in line)
        folder = new_folder()
        injected = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=close",
                                   "-e", "inject=close:error=EIO:when=%d" % when, BINARY],
                                  input=stdin, cwd=folder, capture_output=True, timeout=60)
        self.assertEqual(injected.returncode, 1, injected.stderr)
        self.assertEqual(injected.stderr, b'trivelandoram: report file "r.txt": Input/output error\n')
        self.assertNotIn(console_bytes(CLOSING_PROMPT), injected.stdout)

    @unittest.skipUnless(POSIX, "POSIX descriptors")
    def test_input_closed_at_start(self):
        folder = new_folder()
        completed = subprocess.run(["sh", "-c", '"$0" <&-', BINARY], cwd=folder, capture_output=True, timeout=60)
        self.assertEqual(completed.returncode, 1)
        self.assertEqual(completed.stderr, b"trivelandoram: console input: Bad file descriptor\n")
        self.assertEqual(completed.stdout, console_bytes(BANNER + MENU_PROMPT))
        self.assertEqual(os.listdir(folder), [])

    @unittest.skipUnless(POSIX and hasattr(os, "geteuid"), "POSIX permissions")
    def test_folder_without_write_permission(self):
        folder = new_folder()
        locked = os.path.join(folder, "locked")
        os.mkdir(locked)
        os.chmod(folder, 0o755)
        os.chmod(locked, 0o555)
        command = [BINARY]
        if os.geteuid() == 0:  # root may write anywhere: run as nobody
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", BINARY]
            os.chmod(os.path.dirname(folder), os.stat(os.path.dirname(folder)).st_mode | stat.S_IXOTH)
        completed = subprocess.run(command, input=b"1\nabc\nlocked/r.txt\n\n", capture_output=True,
                                   cwd=folder, timeout=60)
        self.assertEqual(completed.returncode, 1, completed.stderr)
        self.assertEqual(completed.stderr, b'trivelandoram: report file "locked/r.txt": File access denied\n')
        self.assertEqual(os.listdir(locked), [])


def filter_line(mode, text):
    """The filter's answer to `text`, computed here on its own."""
    codes = codes_of(text)
    if codes:
        states = encoding_states(codes) if mode == "--encode" else decoding_states(codes)
        codes = states[-1][1]
    return "".join(LETTERS[c] for c in codes)


class Filter(unittest.TestCase):
    """--encode and --decode: a line of codes per text, for scripts."""

    NEWLINE = "\r\n" if WINDOWS else "\n"
    UTF8 = ["--encoding=utf-8"]

    def filtered(self, stdin, *args, env=None):
        result = run(stdin.encode("utf-8") if isinstance(stdin, str) else stdin, args=list(args), env=env)
        self.assertEqual(os.listdir(result.folder), [])  # no report, whatever happens
        return result

    def test_lines_of_standard_input(self):
        texts = ["abc", "", "a b_c", "árvéöüz", "zz", "a" * 200, LETTERS * 6 + "abcdefghijklmn"]
        for mode in ["--encode", "--decode"]:
            for line_end in ["\n", "\r\n", "\r"]:
                with self.subTest(mode=mode, line_end=repr(line_end)):
                    result = self.filtered(line_end.join(texts) + line_end, mode, *self.UTF8)
                    expected = "".join(filter_line(mode, text) + self.NEWLINE for text in texts)
                    self.assertEqual((result.status, result.stderr), (0, ""))
                    self.assertEqual(result.stdout, expected.encode("utf-8"))
        # The last line needs no line end; no input, no output.
        self.assertEqual(self.filtered("abc", "--encode", *self.UTF8).stdout, ("áfö" + self.NEWLINE).encode("utf-8"))
        self.assertEqual(self.filtered("", "--decode", *self.UTF8).stdout, b"")

    def test_arguments_and_the_way_back(self):
        texts = ["abc", "", "hello world", "éjféli áldás"]
        result = self.filtered("ignored\n", "--encode", *self.UTF8, *texts)
        self.assertEqual((result.status, result.stderr), (0, ""))
        codes = result.stdout.decode("utf-8").split(self.NEWLINE)[:-1]
        self.assertEqual(codes, [filter_line("--encode", text) for text in texts])
        back = self.filtered("", "--decode", *self.UTF8, "--", *codes)
        self.assertEqual(back.stdout.decode("utf-8").split(self.NEWLINE)[:-1],
                         [text.replace(" ", "_") for text in texts])

    @unittest.skipIf(WINDOWS, "POSIX locales")
    def test_the_locale_decides_the_encoding_as_for_help(self):
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        for environment, encoding in [({"LANG": "C.UTF-8"}, "utf-8"), ({}, "utf-8"),
                                      ({"LANG": "hu_HU.ISO-8859-2"}, "cp852")]:
            with self.subTest(environment=environment):
                result = self.filtered("abc\n".encode(encoding), "--encode", env={**base, **environment})
                self.assertEqual((result.status, result.stdout), (0, "áfö\n".encode(encoding)))
                result = self.filtered("áfö\n".encode(encoding), "--decode", env={**base, **environment})
                self.assertEqual((result.status, result.stdout), (0, b"abc\n"))
        result = self.filtered("áfö\n".encode("cp852"), "--decode", "--encoding=cp852",
                               env={**base, "LANG": "C.UTF-8"})
        self.assertEqual(result.stdout, b"abc\n")

    def test_a_refusal_stops_after_the_lines_before_it(self):
        cases = [
            ("abc\nab1c\nabc\n", [], "áfö" + self.NEWLINE, 'input line 2: "1" is no letter of the alphabet'),
            ("abc\r\nX\r\n", [], "áfö" + self.NEWLINE, 'input line 2: "X" is no letter of the alphabet'),
            ("ab€\n", [], "", 'input line 1: "€" is no letter of the alphabet'),
            ("ab\x1b[2J\n", [], "", 'input line 1: "\\x1b" is no letter of the alphabet'),
            ("a" * 200 + "\n" + "a" * 201 + "\n", [], filter_line("--encode", "a" * 200) + self.NEWLINE,
             'input line 2: more than 200 letters ("a" is letter 201)'),
            ("", ["abc", "ab.c"], "áfö" + self.NEWLINE, 'argument 4: "." is no letter of the alphabet'),
        ]
        for stdin, texts, before, error in cases:
            with self.subTest(stdin=stdin, texts=texts):
                result = self.filtered(stdin, "--encode", *self.UTF8, *texts)
                self.assertEqual(result.status, 1)
                self.assertEqual(result.stdout, before.encode("utf-8"))
                self.assertEqual(result.stderr, "trivelandoram: " + error + ERROR_LINE_END)

    def test_options_it_refuses(self):
        for args, error in [(["--encode", "--decode"], "--encode and --decode exclude each other"),
                            (["--encode", "--report", "r.txt"], 'unknown option "--report"'),
                            (["abc"], 'unexpected argument "abc"')]:
            with self.subTest(args=args):
                result = self.filtered("abc\n", *args)
                self.assertEqual((result.status, result.stdout), (2, b""))
                self.assertIn(error, result.stderr)

    def test_answers_each_line_while_the_pipeline_stays_open(self):
        process = subprocess.Popen(RUNNER + [BINARY, "--encode", *self.UTF8], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=new_folder())
        try:
            for text in ["abc", "zz", ""]:
                process.stdin.write((text + "\n").encode("utf-8"))
                process.stdin.flush()
                line = process.stdout.readline()  # would hang if the answer waited in a buffer
                self.assertEqual(line, (filter_line("--encode", text) + self.NEWLINE).encode("utf-8"))
            process.stdin.close()
            self.assertEqual(process.wait(timeout=60), 0)
            self.assertEqual(process.stdout.read(), b"")
        finally:
            if process.poll() is None:
                process.kill()
            process.stdout.close()
            process.stderr.close()

    @unittest.skipUnless(POSIX, "POSIX pipes")
    def test_a_reader_gone_ends_it_with_one_line(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        completed = subprocess.run([BINARY, "--encode"], input=b"abc\n" * 1000, stdout=write_end,
                                   stderr=subprocess.PIPE, cwd=new_folder(), timeout=60)
        os.close(write_end)
        self.assertEqual(completed.returncode, 1)  # not death by SIGPIPE
        self.assertEqual(completed.stderr, b"trivelandoram: console output: Broken pipe\n")

    @unittest.skipUnless(POSIX, "a full disk")
    def test_a_full_disk_ends_it_with_one_line(self):
        with open("/dev/full", "wb") as full:
            completed = subprocess.run([BINARY, "--encode", "abc"], stdout=full, stderr=subprocess.PIPE,
                                       cwd=new_folder(), timeout=60)
        self.assertEqual((completed.returncode, completed.stderr), (1, b"trivelandoram: console output: Disk full\n"))


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    if WINDOWS:
        # Under Wine: a prefix and a TMPDIR of the tests' own, for every run,
        # its server ended and both removed when the tests end.
        from wine_prefix import WinePrefix
        _wine = WinePrefix(RUNNER)
        atexit.register(_wine.close)
        os.environ.update(_wine.environment)
    unittest.main()
