#!/usr/bin/env python3
"""The Windows program on Wine's console, typed at as a person would.

Usage: windows_console_test.py EXE [unittest args]. Needs Wine (PROGRAM_RUNNER,
by default /usr/lib/wine/wine64), tmux, and the locale hu_HU.UTF-8
(`localedef -i hu_HU -f UTF-8 hu_HU.UTF-8`; .ci/run makes it): without it the
cases on the 852 console are skipped, but under CI=true they fail. The runs
share a Wine prefix and a TMPDIR of their own, removed at the end.

Wine runs a console program on the terminal it is started from, so each run
gets a tmux server of its own (a private socket in a temporary folder) with one
pane of fixed size: keys go in with send-keys, the screen comes back with
capture-pane. Wine's console takes its code pages from the locale: 852 under
hu_HU.UTF-8, 437 under C.UTF-8; `chcp 65001` in cmd gives 65001. Every run
goes through cmd, whose `chcp` shows the code page the run had, so a locale
that Wine maps differently fails the test instead of testing the wrong
console.

Wine's console echoes what is typed, Ctrl-Z as "^Z". The terminal's suspend
character is switched off in the pane first: with it, the terminal would turn
Ctrl-Z into a job-control signal before the console saw the key, whereas on
Windows Ctrl-Z is a key like any other.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # leaves no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as p  # noqa: E402  (the expected texts)
from locales import require_locale  # noqa: E402
from wine_prefix import WinePrefix  # noqa: E402

BINARY = None
RUNNER = shlex.split(os.environ.get("PROGRAM_RUNNER", "/usr/lib/wine/wine64"))
WIDTH, HEIGHT = 200, 50
CTRL_Z = object()  # an answer: Ctrl-Z, then Enter

# The consoles: (code page, locale, code page to set with chcp or None).
CONSOLES = [("852", "hu_HU.UTF-8", None), ("437", "C.UTF-8", None), ("65001", "hu_HU.UTF-8", "65001")]

# What the screen shows last before the program waits for each answer.
MENU = p.MENU_PROMPT
TEXT = "(hibás betű utáni karakterek mind törlődnek!)\n\n"
NAME = p.NAME_PROMPT
PAUSE = p.PAUSE_PROMPT
CLOSING = p.CLOSING_PROMPT


def normalized(text):
    """Screen lines as capture-pane gives them: no blanks at the line ends,
    no empty lines at the end."""
    lines = [line.rstrip() for line in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def echo_of(answer):
    return "^Z\n" if answer is CTRL_Z else answer + "\n"


def screens(console_text, answers, after="", echoes=True, shown=lambda text: text):
    """The screen at each wait and at the end, for a run whose console output
    is `console_text` and whose answers are (wait marker, answer) pairs in
    order; `after` is what follows the last answer (standard error). Without
    `echoes`, the output alone, as a file gets it. `shown` turns what the
    program writes into what the screen shows; the echoes of the answers are
    shown as typed."""
    waits, screen, rest = [], "", console_text
    for marker, answer in answers:
        at = rest.index(marker) + len(marker)
        screen += shown(rest[:at])
        rest = rest[at:]
        waits.append(screen)
        screen += echo_of(answer) if echoes else ""
    return waits, screen + shown(rest + after)


class Pane:
    """One run of `command` in a tmux pane of its own, with `locale`."""

    def __init__(self, command, locale, cwd):
        self.control = tempfile.mkdtemp(prefix="trivelandoram-tmux-")
        self.status_path = os.path.join(self.control, "status")
        config = os.path.join(self.control, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g remain-on-exit on\nset -g history-limit 10000\nset -g status off\n")
        self.tmux = ["tmux", "-S", os.path.join(self.control, "socket"), "-f", config]
        environment = {key: value for key, value in os.environ.items() if not key.startswith("LC_")}
        environment.update(LANG=locale, LC_ALL=locale, WINEDEBUG="-all")
        environment.pop("LANGUAGE", None)
        shell = "stty susp undef; %s; echo $? > %s" % (command, shlex.quote(self.status_path))
        subprocess.run(self.tmux + ["new-session", "-d", "-x", str(WIDTH), "-y", str(HEIGHT), "-c", cwd,
                                    "-e", "LANG=" + locale, "-e", "LC_ALL=" + locale, shell],
                       env=environment, check=True, timeout=30)

    def screen(self):
        captured = subprocess.run(self.tmux + ["capture-pane", "-p", "-J", "-S", "-"],
                                  capture_output=True, text=True, check=True, timeout=30).stdout
        return normalized("\n".join(line for line in captured.split("\n") if not line.startswith("Pane is dead")))

    def wait_for(self, lines, timeout):
        """Waits until the screen shows `lines`; gives what it shows."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.screen()
            if shown == lines or time.monotonic() > deadline:
                return shown
            time.sleep(0.1)

    def type_ahead(self, answers):
        """Types every one of `answers`, each with its Enter, in one go:
        keys the console holds until the program reads them."""
        command = self.tmux + ["send-keys"]  # a word that names no key goes as its characters
        for answer in answers:
            command += [answer, "Enter"] if answer else ["Enter"]
        subprocess.run(command, check=True, timeout=30)

    def type(self, answer):
        if answer is CTRL_Z:
            subprocess.run(self.tmux + ["send-keys", "C-z"], check=True, timeout=30)
        elif answer:
            subprocess.run(self.tmux + ["send-keys", "-l", answer], check=True, timeout=30)
        subprocess.run(self.tmux + ["send-keys", "Enter"], check=True, timeout=30)

    def status(self, timeout):
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.status_path) or os.path.getsize(self.status_path) == 0:
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)
        with open(self.status_path) as f:
            return int(f.read())

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], capture_output=True, timeout=30)
        shutil.rmtree(self.control, ignore_errors=True)


def wait_for_file(path, content, timeout=60):
    """Waits until the file at `path` holds `content`; gives what it holds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            with open(path, "rb") as f:
                held = f.read()
        except FileNotFoundError:
            held = None
        if held == content or time.monotonic() > deadline:
            return held
        time.sleep(0.1)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start(console, cwd, redirections="", arguments="", alone=False):
    """Runs the program on `console` in `cwd` with `arguments`, its streams
    redirected by cmd as `redirections` says. `alone` starts it straight from
    the pane's shell instead: Wine then gives it a console of its own, with
    no other process on it, as Explorer does on Windows; `redirections` are
    then the shell's, and a stream they send to a file is a file to the
    program."""
    code_page, locale, chcp = console
    if alone:
        assert not chcp, "only cmd sets code pages"
        command = " ".join(shlex.quote(part) for part in RUNNER + [BINARY] + arguments.split())
        return Pane(command + redirections, locale, cwd)
    program = windows_path(BINARY) + arguments + redirections
    inner = "chcp %s >nul & chcp & %s" % (chcp, program) if chcp else "chcp & %s" % program
    command = " ".join(shlex.quote(part) for part in RUNNER + ["cmd", "/c", inner])
    return Pane(command, locale, cwd)


class WineConsole(unittest.TestCase):
    """Each case runs on each console; a console whose locale is missing is
    skipped, with the command that makes it."""

    def setUp(self):
        for tool in ["tmux", "locale", RUNNER[0]]:
            if shutil.which(tool) is None:
                self.skipTest("needs %s" % tool)

    def need(self, console):
        require_locale(self, console[1], "the %s console" % console[0])

    def folder(self):
        folder = tempfile.mkdtemp(prefix="trivelandoram-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def heading(self, console, alone=False):
        """What the screen shows above the program's output: the code page
        that cmd's `chcp` reports, or nothing for a program started alone."""
        return [] if alone else ["Active code page: %s" % console[0]]

    def answer(self, pane, console, waits, answers, alone=False):
        """Types each of `answers` once the screen shows its wait in full."""
        for expected, answer in zip(waits, answers):
            lines = self.heading(console, alone) + normalized(expected)
            self.assertEqual(pane.wait_for(lines, timeout=60), lines, "the screen before typing %r" % (answer,))
            pane.type(answer)

    def dialogue(self, console, answers, console_text, after="", status=0, arguments="", shown=lambda text: text,
                 alone=False):
        """Runs the program on `console` with `arguments` (`alone`: as
        start() says), types `answers` ((wait marker, answer) pairs) as each
        wait shows on screen, and checks every screen, the last one and the
        exit status; `shown` turns what the program writes into what the
        screen shows. Gives the folder it ran in."""
        self.need(console)
        folder = self.folder()
        pane = start(console, folder, arguments=arguments, alone=alone)
        try:
            waits, final = screens(console_text, answers, after, shown=shown)
            self.answer(pane, console, waits, [answer for _, answer in answers], alone)
            self.assertEqual(pane.status(timeout=60), status)
            lines = self.heading(console, alone) + normalized(final)
            self.assertEqual(pane.wait_for(lines, timeout=10), lines)
        finally:
            pane.close()
        return folder

    def assertReport(self, folder, name, mode, letters):
        self.assertEqual(os.listdir(folder), [name])
        with open(os.path.join(folder, name), "rb") as report:
            self.assertEqual(report.read(), p.report_bytes(p.expect_report(mode, letters)))

    def test_whole_run_with_accented_text_and_name(self):
        typed, letters = "öt év ár ügy, ő", "öt év ár ügy"  # the comma ends the text
        for console in CONSOLES:
            with self.subTest(code_page=console[0]):
                answers = [(MENU, "3"), (TEXT, typed), (NAME, "szöveg.txt"), (PAUSE, ""), (CLOSING, "")]
                folder = self.dialogue(console, answers, p.expect_console(3, letters))
                self.assertReport(folder, "szöveg.txt", 3, letters)

    def test_name_with_a_character_852_lacks(self):
        for console in CONSOLES:
            with self.subTest(code_page=console[0]):
                answers = [(MENU, "1"), (TEXT, "tűz"), (NAME, "€uro.txt"), (CLOSING, "")]
                folder = self.dialogue(console, answers, p.expect_console(1, "t"))
                self.assertReport(folder, "€uro.txt", 1, "t")

    def test_ctrl_z_at_the_menu_ends_the_run(self):
        for console in CONSOLES:
            with self.subTest(code_page=console[0]):
                folder = self.dialogue(console, [(MENU, CTRL_Z)], p.BANNER + p.MENU_PROMPT,
                                       after="trivelandoram: console input: Unexpected end of input\n",
                                       status=1)
                self.assertEqual(os.listdir(folder), [])

    def test_ctrl_z_ends_the_text_the_pause_and_the_closing_wait(self):
        for console in CONSOLES:
            with self.subTest(code_page=console[0]):
                answers = [(MENU, "3"), (TEXT, CTRL_Z), (NAME, "r.txt"), (PAUSE, CTRL_Z), (CLOSING, CTRL_Z)]
                folder = self.dialogue(console, answers, p.expect_console(3, ""))
                self.assertReport(folder, "r.txt", 3, "")

    def test_name_keeps_fifty_characters_pairs_among_them(self):
        # 60 characters, every third beyond U+FFFF (two UTF-16 units), the
        # 50th among them. Wine's console echoes such a character as two
        # broken halves, so the screen is compared only up to the name.
        name = "".join(chr(0x1F600 + i) if i % 3 == 1 else "é€"[i % 3 // 2] for i in range(60))
        for console in CONSOLES:
            with self.subTest(code_page=console[0]):
                self.need(console)
                folder = self.folder()
                pane = start(console, folder)
                try:
                    waits, _ = screens(p.expect_console(1, "ab"), [(MENU, "1"), (TEXT, "ab"), (NAME, name)])
                    self.answer(pane, console, waits, ["1", "ab", name])
                    deadline = time.monotonic() + 60
                    while pane.screen()[-1:] != [CLOSING.rstrip()] and time.monotonic() < deadline:
                        time.sleep(0.1)
                    pane.type("")
                    self.assertEqual(pane.status(timeout=60), 0)
                finally:
                    pane.close()
                self.assertReport(folder, name[:50], 1, "ab")

    def test_redirected_streams_stay_852_beside_the_console(self):
        letters = "öt év"
        for console in CONSOLES:
            with self.subTest(code_page=console[0], stream="output"):
                # Typed on the console, written to a file.
                self.need(console)
                folder = self.folder()
                pane = start(console, folder, " > out.txt")
                console_text = p.expect_console(3, letters)
                answers = [(MENU, "3"), (TEXT, letters), (NAME, "r.txt"), (PAUSE, ""), (CLOSING, "")]
                try:
                    # The prompts go to the file: each answer is typed once
                    # the file shows its prompt.
                    waits, _ = screens(console_text, answers, echoes=False)
                    for (_, answer), wait in zip(answers, waits):
                        expected = p.console_bytes(wait)
                        self.assertEqual(wait_for_file(os.path.join(folder, "out.txt"), expected), expected,
                                         "the output before typing %r" % answer)
                        pane.type(answer)
                    self.assertEqual(pane.status(timeout=60), 0)
                finally:
                    pane.close()
                with open(os.path.join(folder, "out.txt"), "rb") as output:
                    self.assertEqual(output.read(), p.console_bytes(console_text))
                os.remove(os.path.join(folder, "out.txt"))
                self.assertReport(folder, "r.txt", 3, letters)
            with self.subTest(code_page=console[0], stream="input"):
                # Read from a file, shown on the console.
                self.need(console)
                folder = self.folder()
                with open(os.path.join(folder, "in.txt"), "wb") as typed:
                    typed.write(("3\n%s\nr.txt\n\n\n" % letters).encode("cp852"))
                pane = start(console, folder, " < in.txt")
                try:
                    self.assertEqual(pane.status(timeout=60), 0)
                    lines = ["Active code page: %s" % console[0]] + normalized(p.expect_console(3, letters))
                    self.assertEqual(pane.wait_for(lines, timeout=10), lines)
                finally:
                    pane.close()
                os.remove(os.path.join(folder, "in.txt"))
                self.assertReport(folder, "r.txt", 3, letters)

    def piped_failure(self, typed, locale):
        """Standard error of a run on pipes that fails: 852 bytes, in the
        language the locale gives Wine."""
        environment = dict(os.environ, LANG=locale, LC_ALL=locale, WINEDEBUG="-all")
        completed = subprocess.run(RUNNER + [BINARY], input=typed.encode("cp852"), capture_output=True,
                                   cwd=self.folder(), env=environment, timeout=60)
        self.assertEqual(completed.returncode, 1)
        return completed.stderr.decode("cp852").replace("\r\n", "\n")

    def test_system_message_on_standard_error(self):
        # The report name and the system's words for a missing folder,
        # without their final full stop, on a pipe and on the console, where
        # no character may have been lost. The words are English whatever
        # the locale gives Wine: under hu_HU.UTF-8 Wine speaks Hungarian
        # (its own text is "Az útvonal nem található"), and the program asks
        # it for its English text.
        for console in CONSOLES:
            expected = {name: 'trivelandoram: report file "%s": File access denied (Path not found)\n' % name
                        for name in ["missing/r.txt", "hiányzó/r.txt"]}
            for name, message in expected.items():
                with self.subTest(code_page=console[0], name=name, on="pipe"):
                    self.need(console)
                    self.assertEqual(self.piped_failure("1\nabc\n%s\n" % name, console[1]), message)
            with self.subTest(code_page=console[0], name="hiányzó/r.txt", on="console"):
                console_text = p.expect_console(1, "abc").split(NAME)[0] + NAME + "\n"
                self.dialogue(console, [(MENU, "1"), (TEXT, "abc"), (NAME, "hiányzó/r.txt")], console_text,
                              after=expected["hiányzó/r.txt"], status=1)

    def test_cp852_writes_raw_bytes_on_any_console(self):
        # --encoding=cp852 hands the console the 852 bytes as they are, so a
        # console of another code page shows its own characters for them: on
        # the 437 console ű (0xFB) shows as √ and ő (0x8B) as ï, in the
        # banner and the prompts. The letters typed here have the same bytes
        # in 437 and 852, so the console's byte reads give the program 852.
        letters = "öt év ár ügy"
        as_437 = lambda text: text.encode("cp852").decode("cp437")
        self.assertEqual(as_437(TEXT), "(hibás bet√ utáni karakterek mind törlïdnek!)\n\n")
        for console, shown in [(CONSOLES[0], lambda text: text), (CONSOLES[1], as_437)]:
            with self.subTest(code_page=console[0]):
                answers = [(MENU, "3"), (TEXT, letters), (NAME, "r.txt"), (PAUSE, ""), (CLOSING, "")]
                folder = self.dialogue(console, answers, p.expect_console(3, letters),
                                       arguments=" --encoding=cp852", shown=shown)
                self.assertReport(folder, "r.txt", 3, letters)

    def test_a_console_of_its_own_is_held_open_after_a_failure(self):
        # Alone on its console, the program asks for Enter below the failure
        # line, in the language of --help, and exits with the failure's
        # status only then. Through cmd (every other case here) it asks
        # nothing; a run that ends well asks nothing either.
        # The failure line stays English below a Hungarian one.
        close_lines = {"852": "Az ablak bezárásához nyomjon Enter-t.", "437": "Press Enter to close this window."}
        message = 'trivelandoram: report file "hiányzó/r.txt": File access denied (Path not found)\n'
        for console in CONSOLES[:2]:
            with self.subTest(code_page=console[0]):
                self.need(console)
                folder = self.folder()
                pane = start(console, folder, alone=True)
                try:
                    console_text = p.expect_console(1, "abc").split(NAME)[0] + NAME + "\n"
                    answers = [(MENU, "1"), (TEXT, "abc"), (NAME, "hiányzó/r.txt")]
                    after = message + close_lines[console[0]]
                    waits, final = screens(console_text, answers, after)
                    self.answer(pane, console, waits, [answer for _, answer in answers], alone=True)
                    lines = normalized(final)
                    self.assertEqual(pane.wait_for(lines, timeout=60), lines)
                    self.assertIsNone(pane.status(timeout=2), "the program must wait for Enter")
                    pane.type("")
                    self.assertEqual(pane.status(timeout=60), 1)
                    self.assertEqual(pane.wait_for(lines, timeout=10), lines)
                finally:
                    pane.close()
                self.assertEqual(os.listdir(folder), [])
        with self.subTest(code_page="437", run="ends well"):
            answers = [(MENU, "1"), (TEXT, "ab"), (NAME, "r.txt"), (CLOSING, "")]
            folder = self.dialogue(CONSOLES[1], answers, p.expect_console(1, "ab"), alone=True)
            self.assertReport(folder, "r.txt", 1, "ab")

    def test_keys_typed_ahead_of_a_failure_do_not_close_its_window(self):
        # The answers, an extra Enter and a line more are typed in one go at
        # the menu: the program takes the answers and fails on the name, and
        # what is left must not answer the Enter it asks for, which is
        # typed only after the line has been on screen for a while.
        console = CONSOLES[1]
        self.need(console)
        folder = self.folder()
        pane = start(console, folder, alone=True)
        try:
            menu = normalized(p.BANNER + MENU)
            self.assertEqual(pane.wait_for(menu, timeout=60), menu)
            pane.type_ahead(["1", "abc", "missing/r.txt", "", "more", ""])
            deadline = time.monotonic() + 60
            while pane.screen()[-1:] != ["Press Enter to close this window."] and time.monotonic() < deadline:
                time.sleep(0.1)
            shown = pane.screen()
            self.assertEqual(shown[-2:], ['trivelandoram: report file "missing/r.txt": File access denied '
                                          '(Path not found)', "Press Enter to close this window."])
            self.assertIsNone(pane.status(timeout=3), "the keys typed ahead must not close the window")
            pane.type("")
            self.assertEqual(pane.status(timeout=60), 1)
        finally:
            pane.close()
        self.assertEqual(os.listdir(folder), [])

    def test_a_message_sent_to_a_file_holds_no_window(self):
        # Alone on its console with standard error sent to a file, a failed
        # run shows nothing that would ask for Enter, so it asks for none:
        # it ends at once, with the failure line in the file (852 bytes, a
        # Windows line end) and nothing after the echo of the name.
        for console in CONSOLES[:2]:
            with self.subTest(code_page=console[0]):
                self.need(console)
                folder = self.folder()
                pane = start(console, folder, redirections=" 2> err.txt", alone=True)
                try:
                    console_text = p.expect_console(1, "abc").split(NAME)[0] + NAME + "\n"
                    answers = [(MENU, "1"), (TEXT, "abc"), (NAME, "hiányzó/r.txt")]
                    waits, final = screens(console_text, answers)
                    self.answer(pane, console, waits, [answer for _, answer in answers], alone=True)
                    self.assertEqual(pane.status(timeout=30), 1, "the program must not wait for Enter")
                    lines = normalized(final)
                    self.assertEqual(pane.wait_for(lines, timeout=10), lines)
                finally:
                    pane.close()
                with open(os.path.join(folder, "err.txt"), "rb") as error:
                    self.assertEqual(error.read(), 'trivelandoram: report file "hiányzó/r.txt": File access denied '
                                                   '(Path not found)\r\n'.encode("cp852"))
                os.remove(os.path.join(folder, "err.txt"))
                self.assertEqual(os.listdir(folder), [])

    def test_a_fresh_line_only_where_the_console_shows_the_prompt(self):
        # Where standard output goes to a file, the menu prompt is in the
        # file, and the console's line is the echo of Ctrl-Z, ended by
        # Enter, or nothing at all for an input that ends unseen (NUL):
        # the failure line follows with no empty line of standard error's
        # own. Where the console shows the prompt, the failure line starts
        # on a line of its own.
        failure = "trivelandoram: console input: Unexpected end of input"
        prompt = normalized(p.BANNER + MENU)
        cases = [(" > out.txt", CTRL_Z, ["^Z", failure]),
                 (" < nul > out.txt", None, [failure]),
                 (" < nul", None, prompt + [failure])]
        for console in CONSOLES:
            for redirections, typed, shown in cases:
                with self.subTest(code_page=console[0], redirections=redirections):
                    self.need(console)
                    folder = self.folder()
                    pane = start(console, folder, redirections)
                    try:
                        if typed is not None:
                            expected = p.console_bytes(p.BANNER + MENU)
                            self.assertEqual(wait_for_file(os.path.join(folder, "out.txt"), expected), expected)
                            pane.type(typed)
                        self.assertEqual(pane.status(timeout=60), 1)
                        lines = self.heading(console) + shown
                        self.assertEqual(pane.wait_for(lines, timeout=10), lines)
                    finally:
                        pane.close()
                    if "out.txt" in redirections:
                        with open(os.path.join(folder, "out.txt"), "rb") as out:
                            self.assertEqual(out.read(), p.console_bytes(p.BANNER + MENU))

    def test_another_program_reads_the_report_at_the_pause(self):
        # At the pause the report holds the encoding steps, and a reader
        # that lets others write (cmd's copy, as Notepad and PowerShell's
        # Get-Content do) may open it while the program still has it open.
        # A reader that shares reading only (cmd's type under Wine) is
        # refused by any file open for writing: the README says so.
        console, letters = CONSOLES[1], "öt év"
        self.need(console)
        folder = self.folder()
        pane = start(console, folder)
        try:
            answers = [(MENU, "3"), (TEXT, letters), (NAME, "r.txt"), (PAUSE, ""), (CLOSING, "")]
            waits, final = screens(p.expect_console(3, letters), answers)
            self.answer(pane, console, waits[:3], [answer for _, answer in answers[:3]])
            at_pause = self.heading(console) + normalized(waits[3])
            self.assertEqual(pane.wait_for(at_pause, timeout=60), at_pause)
            copied = subprocess.run(RUNNER + ["cmd", "/c", "copy", "r.txt", "seen.txt"], cwd=folder,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
            self.assertEqual(copied.returncode, 0, copied.stdout + copied.stderr)
            whole = p.expect_report(3, letters)
            with open(os.path.join(folder, "seen.txt"), "rb") as seen:
                self.assertEqual(seen.read(), p.report_bytes(whole[:whole.index("\n Dekódolás lépésenként")]))
            os.remove(os.path.join(folder, "seen.txt"))
            self.answer(pane, console, waits[3:], ["", ""])
            self.assertEqual(pane.status(timeout=60), 0)
            lines = self.heading(console) + normalized(final)
            self.assertEqual(pane.wait_for(lines, timeout=10), lines)
        finally:
            pane.close()
        self.assertReport(folder, "r.txt", 3, letters)

    def test_slash_question_mark_is_the_help(self):
        # As every Windows console tool has it; elsewhere "/?" is refused
        # (the command line's own tests).
        completed = subprocess.run(RUNNER + [BINARY, "/?"], stdin=subprocess.DEVNULL, capture_output=True,
                                   cwd=self.folder(), env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"),
                                   timeout=60)
        helped = subprocess.run(RUNNER + [BINARY, "--help"], stdin=subprocess.DEVNULL, capture_output=True,
                                cwd=self.folder(), env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"),
                                timeout=60)
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertTrue(completed.stdout.startswith(b"Usage: trivelandoram"), completed.stdout[:40])
        self.assertEqual(completed.stdout, helped.stdout)


_prefix = None


def setUpModule():
    global _prefix
    if shutil.which(RUNNER[0]) is not None:
        _prefix = WinePrefix(RUNNER)
        os.environ.update(_prefix.environment)


def tearDownModule():
    if _prefix is not None:
        _prefix.close()


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
