#!/usr/bin/env python3
"""The program at a terminal: driven through a pseudo-terminal as a person would.

Usage: terminal_test.py BINARY [unittest args]. POSIX only.

The terminal's echo and its output processing (LF to CR LF) are turned off, so
what arrives at the master side is exactly what the program wrote. The line
discipline stays canonical, as at a real terminal: a read gives one line, and
Ctrl-D ends a read.
"""

import os
import pty
import select
import subprocess
import sys
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as p  # noqa: E402  (the expected texts)

BINARY = None
CTRL_D = b"\x04"


class Session:
    """The program on a new pseudo-terminal (standard input, output and
    error, unless `stdin`, `stdout` or `stderr` is given). With `echo`, the
    terminal shows what is typed, as a terminal does by default."""

    def __init__(self, environment, folder, args=(), stdin=None, stdout=None, stderr=None, echo=False):
        self.master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[1] &= ~termios.OPOST  # output flags: bytes pass unchanged
        if not echo:
            attributes[3] &= ~(termios.ECHO | termios.ECHONL)  # local flags: no echo
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **environment}
        pick = lambda given: slave if given is None else given  # noqa: E731
        self.process = subprocess.Popen([BINARY, *args], stdin=pick(stdin), stdout=pick(stdout),
                                        stderr=pick(stderr), cwd=folder, env=environment)
        os.close(slave)
        self.output = b""

    def wait_for(self, text, timeout=10):
        """Reads until the screen ends with `text`; fails if it does not come."""
        deadline = time.monotonic() + timeout
        while not self.output.endswith(text):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(left, 0))
            if not ready:
                raise AssertionError("waited in vain for %r; the screen ends with %r" % (text, self.output[-200:]))
            chunk = self._read()
            if not chunk:
                raise AssertionError("the program ended before %r" % text)
            self.output += chunk

    def type(self, data):
        os.write(self.master, data)

    def finish(self, timeout=30):
        """Reads to the end; gives the exit status and the whole screen."""
        while True:
            ready, _, _ = select.select([self.master], [], [], timeout)
            if not ready:
                self.process.kill()
                raise AssertionError("the program hung at the terminal")
            chunk = self._read()
            if not chunk:
                break
            self.output += chunk
        os.close(self.master)
        return self.process.wait(timeout=timeout), self.output

    def _read(self):
        try:
            return os.read(self.master, 65536)
        except OSError:  # EIO: the program closed the terminal
            return b""


def utf8(text):
    return text.replace("\n", "\r\n").encode("utf-8")


def converse(environment, folder, steps, args=(), **streams):
    """Types each answer only once the text before it is on the screen, as a
    person does; a program that waits before showing its prompt hangs here."""
    session = Session(environment, folder, args, **streams)
    for shown, typed in steps:
        session.wait_for(shown)
        session.type(typed)
    return session.finish()


UTF8 = {"LC_ALL": "C.UTF-8"}
PROMPTS = [p.MENU_PROMPT, "  (hibás betű utáni karakterek mind törlődnek!)\n\n", p.NAME_PROMPT, p.PAUSE_PROMPT,
           p.CLOSING_PROMPT]


class Utf8Terminal(unittest.TestCase):
    def test_every_prompt_is_on_the_screen_before_the_program_waits(self):
        folder = p.new_folder()
        answers = [b"3\n", "árvíztűrő\n".encode("utf-8"), "szöveg.txt\n".encode("utf-8"), b"\n", b"\n"]
        status, output = converse(UTF8, folder, [(utf8(prompt), answer) for prompt, answer in zip(PROMPTS, answers)])
        self.assertEqual(status, 0)
        self.assertEqual(output, utf8(p.expect_console(3, "árv")))  # valid UTF-8, every byte as shown
        self.assertEqual(os.listdir(folder.encode()), ["szöveg.txt".encode("utf-8")])
        with open(os.path.join(folder, "szöveg.txt"), "rb") as report:
            self.assertEqual(report.read(), p.report_bytes(p.expect_report(3, "árv")))

    def test_every_letter_can_be_typed(self):
        folder = p.new_folder()
        text = "_aábcdeéfghijklmnoöpqrstuüvwxyz z"
        status, output = converse(UTF8, folder, [(b"", ("1\n%s\nr\n\n" % text).encode("utf-8"))])
        self.assertEqual(status, 0)
        self.assertEqual(output, utf8(p.expect_console(1, text.replace("_", " "))))

    def test_names_keep_what_852_lacks_and_fifty_characters(self):
        cases = [("€uro.txt", "€uro.txt"), ("ő" * 60, "ő" * 50), ("ab\u4e2dcd", "ab\u4e2dcd")]
        for typed, name in cases:
            with self.subTest(typed=typed):
                folder = p.new_folder()
                status, output = converse(UTF8, folder, [(b"", ("1\nab\n%s\n\n" % typed).encode("utf-8"))])
                self.assertEqual(status, 0, output[-300:])
                self.assertEqual(os.listdir(folder.encode()), [name.encode("utf-8")])

    def test_a_character_852_lacks_ends_the_text(self):
        status, output = converse(UTF8, p.new_folder(), [(b"", "1\nab€cd\nr\n\n".encode("utf-8"))])
        self.assertEqual(status, 0)
        self.assertEqual(output, utf8(p.expect_console(1, "ab")))

    def test_a_utf8_locale_named_but_not_installed_still_counts(self):
        for environment in [{"LC_CTYPE": "UTF-8"}, {"LANG": "xx_YY.UTF-8"}, {"LC_ALL": "", "LANG": "zz_ZZ.utf8"}]:
            with self.subTest(environment=environment):
                status, output = converse(environment, p.new_folder(), [(b"", b"1\nab\nr\n\n")])
                self.assertEqual(status, 0)
                self.assertEqual(output, utf8(p.expect_console(1, "ab")))

    def test_a_locale_that_names_no_character_set_is_utf8(self):
        # Nothing set, empty, C or POSIX: the terminal is taken to be UTF-8.
        for environment in [{}, {"LC_ALL": "", "LC_CTYPE": "", "LANG": ""}, {"LANG": "C"}, {"LC_ALL": "POSIX"},
                            {"LC_CTYPE": "C", "LANG": "hu_HU.ISO-8859-2"}]:
            with self.subTest(environment=environment):
                folder = p.new_folder()
                status, output = converse(environment, folder, [(b"", "1\nábc\nr.txt\n\n".encode("utf-8"))])
                self.assertEqual(status, 0)
                self.assertEqual(output, utf8(p.expect_console(1, "ábc")))
                with open(os.path.join(folder, "r.txt"), "rb") as report:
                    self.assertEqual(report.read(), p.report_bytes(p.expect_report(1, "ábc")))

    def test_a_locale_that_names_another_character_set_keeps_852(self):
        for environment in [{"LANG": "hu_HU.ISO-8859-2"}, {"LC_ALL": "hu_HU"}]:
            with self.subTest(environment=environment):
                folder = p.new_folder()
                status, output = converse(environment, folder, [(b"", "1\nábc\nr.txt\n\n".encode("cp852"))])
                self.assertEqual(status, 0)
                self.assertEqual(output, p.console_bytes(p.expect_console(1, "ábc")))
                with open(os.path.join(folder, "r.txt"), "rb") as report:
                    self.assertEqual(report.read(), p.report_bytes(p.expect_report(1, "ábc")))

    def test_encoding_cp852_is_never_converted(self):
        typed = "3\nárvíztűrő\nr.txt\n\n\n".encode("cp852")
        status, output = converse(UTF8, p.new_folder(), [(b"", typed)], args=["--encoding=cp852"])
        self.assertEqual(status, 0)
        self.assertEqual(output, p.console_bytes(p.expect_console(3, "árv")))


class HelpLanguage(unittest.TestCase):
    def test_help_follows_the_message_locale_and_shows_as_utf8(self):
        cases = [
            ({"LANG": "hu_HU.UTF-8"}, "Használat: trivelandoram"),
            ({"LANGUAGE": "hu", "LANG": "C.UTF-8"}, "Használat: trivelandoram"),
            ({"LC_MESSAGES": "C", "LANG": "hu_HU.UTF-8"}, "Usage: trivelandoram"),
            ({"LANG": "C.UTF-8"}, "Usage: trivelandoram"),
        ]
        for environment, first in cases:
            with self.subTest(environment=environment):
                status, output = converse(environment, p.new_folder(), [], args=["--help"])
                self.assertEqual(status, 0)
                text = output.decode("utf-8")  # UTF-8 on the screen, not 852
                self.assertTrue(text.startswith(first), text[:60])
                if first.startswith("Haszn"):
                    self.assertIn("Kapcsolók:", text)


def fixture(name):
    """A fixture of the program's own texts, beside their source (UTF-8)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", name), encoding="utf-8",
              newline="") as f:
        return f.read()


class TypedAtATerminal(unittest.TestCase):
    """The locale decides each terminal stream's encoding, whichever of the
    others go elsewhere (trivelandoram | tee log, trivelandoram > out.txt)."""

    LOCALES = [({"LC_ALL": "C.UTF-8"}, "utf-8"), ({"LANG": "hu_HU.ISO-8859-2"}, "cp852"), ({}, "utf-8")]
    REDIRECTED = [(), ("stdout",), ("stdout-pipe",), ("stderr",), ("stdout", "stderr"), ("stdin",),
                  ("stdin", "stdout")]

    def test_every_terminal_stream_follows_the_locale(self):
        for environment, by_locale in self.LOCALES:
            for redirected in self.REDIRECTED:
                with self.subTest(environment=environment, redirected=redirected):
                    def encoding(stream):
                        return "cp852" if any(r.startswith(stream) for r in redirected) else by_locale

                    # A run that goes through: the letters typed, read in
                    # standard input's encoding, and the console.
                    folder = p.new_folder()
                    shown = self.run_redirected(environment, folder, redirected, "1\nábc\nr.txt\n\n",
                                                encoding("stdin"))
                    self.assertEqual(shown["status"], 0)
                    with open(os.path.join(folder, "r.txt"), "rb") as report:
                        self.assertEqual(report.read(), p.report_bytes(p.expect_report(1, "ábc")))
                    console = p.expect_console(1, "ábc").replace("\n", "\r\n").encode(encoding("stdout"))
                    self.assertEqual(shown["stdout"], console)
                    # A failing one: the name, read as typed, on standard
                    # error in its own encoding.
                    shown = self.run_redirected(environment, p.new_folder(), redirected, "1\nab\nmissing/ő\n",
                                                encoding("stdin"))
                    self.assertEqual(shown["status"], 1)
                    line = 'trivelandoram: report file "missing/ő": File access denied (No such file or directory)\n'
                    self.assertTrue(shown["stderr"].endswith(line.encode(encoding("stderr"))), shown["stderr"][-120:])

    @staticmethod
    def run_redirected(environment, folder, redirected, typed, typed_encoding):
        """Runs the program with the streams in `redirected` elsewhere (a
        file, or a pipe for "stdout-pipe" and "stdin") and the rest on a
        pseudo-terminal; gives the status and what each stream showed."""
        files = p.new_folder()
        streams, pipes = {}, {}
        for stream in redirected:
            if stream == "stdin":
                read_end, write_end = os.pipe()
                os.write(write_end, typed.encode(typed_encoding))
                os.close(write_end)
                streams["stdin"] = read_end
            elif stream == "stdout-pipe":
                pipes["stdout"], streams["stdout"] = os.pipe()
            else:
                streams[stream] = open(os.path.join(files, stream), "w+b")
        session = Session(environment, folder, **streams)
        for stream, given in streams.items():
            if isinstance(given, int):
                os.close(given)
        if "stdin" not in redirected:
            session.type(typed.encode(typed_encoding))
        status, screen = session.finish()
        shown = {"status": status, "stdout": screen, "stderr": screen}
        for stream, read_end in pipes.items():
            with os.fdopen(read_end, "rb") as f:
                shown[stream] = f.read()
        for stream, given in streams.items():
            if not isinstance(given, int):
                given.seek(0)
                shown[stream] = given.read()
                given.close()
        return shown


class HelpEncoding(unittest.TestCase):
    def test_help_and_version_follow_the_locale_on_every_stream(self):
        # Texts a person reads, through a pager too: under --encoding=auto
        # the locale's character set decides on a pipe as at a terminal (one
        # that names none is UTF-8); an explicit --encoding still decides.
        # The code pages are named but not installed: the name tells.
        locales = [
            ({"LANGUAGE": "hu", "LANG": "hu_HU.UTF-8"}, "utf-8"),
            ({"LANGUAGE": "hu", "LANG": "hu_HU.IBM852"}, "cp852"),
            ({"LANG": "hu_HU.CP1250"}, "cp1250"),
            ({"LANGUAGE": "hu", "LANG": "C.UTF-8"}, "utf-8"),
        ]
        texts = [("--help", fixture("help_text.help.hu.txt")), ("--version", fixture("help_text.version.hu.txt"))]
        for environment, by_locale in locales:
            for stream in ["pipe", "terminal"]:
                for choice in [None, "auto", "utf-8", "cp852"]:
                    for option, text in texts:
                        args = [option] + (["--encoding=" + choice] if choice else [])
                        with self.subTest(environment=environment, stream=stream, args=args):
                            expected = text.encode(by_locale if choice in (None, "auto") else choice)
                            self.assertEqual(self.shown(environment, stream, args), (0, expected))

    def test_a_character_set_the_program_lacks_gets_ascii_english(self):
        # 852 bytes would show as other letters there; --encoding still
        # decides where it is given.
        english = [("--help", fixture("help_text.help.en.txt")), ("--version", fixture("help_text.version.en.txt"))]
        hungarian = [("--help", fixture("help_text.help.hu.txt")), ("--version", fixture("help_text.version.hu.txt"))]
        for environment in [{"LANGUAGE": "hu", "LANG": "hu_HU.ISO-8859-2"}, {"LANG": "hu_HU"},
                            {"LC_ALL": "hu_HU.iso88592"}]:
            for stream in ["pipe", "terminal"]:
                for choice in [None, "auto", "utf-8"]:
                    for (option, english_text), (_, hungarian_text) in zip(english, hungarian):
                        args = [option] + (["--encoding=" + choice] if choice else [])
                        with self.subTest(environment=environment, stream=stream, args=args):
                            expected = (hungarian_text.encode("utf-8") if choice == "utf-8"
                                        else english_text.encode("ascii"))
                            self.assertEqual(self.shown(environment, stream, args), (0, expected))

    def test_english_help_is_ascii_whatever_the_encoding(self):
        text = fixture("help_text.help.en.txt").encode("ascii")
        # Under the C locale, or none, gettext reads no LANGUAGE.
        for environment in [{"LANG": "C.UTF-8"}, {"LANG": "hu_HU.ISO-8859-2", "LC_MESSAGES": "C"},
                            {"LANGUAGE": "hu"}, {"LANGUAGE": "hu", "LC_ALL": "C"}]:
            for stream in ["pipe", "terminal"]:
                for args in [["--help"], ["--help", "--encoding=cp852"], ["--help", "--encoding=utf-8"]]:
                    with self.subTest(environment=environment, stream=stream, args=args):
                        self.assertEqual(self.shown(environment, stream, args), (0, text))

    @staticmethod
    def shown(environment, stream, args):
        """The exit status and what standard output shows, on a pipe or a
        pseudo-terminal."""
        if stream == "terminal":
            return Session(environment, p.new_folder(), args).finish()
        completed = subprocess.run([BINARY, *args], stdin=subprocess.DEVNULL, capture_output=True, timeout=30,
                                   env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **environment})
        return completed.returncode, completed.stdout + completed.stderr


class EndOfInputKey(unittest.TestCase):
    def test_ctrl_d_at_the_text_and_at_the_pause_ends_one_read(self):
        folder = p.new_folder()
        steps = [
            (utf8(p.MENU_PROMPT), b"3\n"),
            (utf8(PROMPTS[1]), b"ab" + CTRL_D + CTRL_D),  # the first ends the read, the second the text
            (utf8(p.NAME_PROMPT), b"r.txt\n"),
            (utf8(p.PAUSE_PROMPT), CTRL_D),
            (utf8(p.CLOSING_PROMPT), b"\n"),
        ]
        status, output = converse(UTF8, folder, steps)
        self.assertEqual(status, 0)
        # Each end key on an open line (behind the text's letters, at the
        # pause) has the line ended as Enter would have ended it.
        screen = p.expect_console(3, "ab").replace(PROMPTS[1], PROMPTS[1] + "\n", 1)
        self.assertEqual(output, utf8(screen.replace(p.PAUSE_PROMPT, p.PAUSE_PROMPT + "\n", 1)))
        with open(os.path.join(folder, "r.txt"), "rb") as report:
            self.assertEqual(report.read(), p.report_bytes(p.expect_report(3, "ab")))

    def test_ctrl_d_where_an_answer_is_needed_ends_the_run(self):
        for steps in [[(utf8(p.MENU_PROMPT), CTRL_D)],
                      [(utf8(p.MENU_PROMPT), b"1\nab\n"), (utf8(p.NAME_PROMPT), CTRL_D)]]:
            with self.subTest(steps=steps):
                folder = p.new_folder()
                status, output = converse(UTF8, folder, steps)
                self.assertEqual(status, 1)
                self.assertTrue(output.endswith(b"trivelandoram: console input: Unexpected end of input\n"), output[-100:])
                self.assertEqual(os.listdir(folder), [])


class EndKeyEndsTheLine(unittest.TestCase):
    """Ctrl-D at a prompt the user left open: the program ends the line, so
    that the shell's prompt, or the next text, starts on a line of its own."""

    def test_at_the_closing_prompt_the_shell_gets_a_line_of_its_own(self):
        # With the terminal's echo too: what it shows of the answers changes
        # nothing at the closing prompt, where Ctrl-D shows nothing.
        for echo in [True, False]:
            with self.subTest(echo=echo):
                session = Session(UTF8, p.new_folder(), echo=echo)
                session.wait_for(utf8(p.MENU_PROMPT))
                session.type(b"1\nab\nr.txt\n")
                session.wait_for(utf8(p.CLOSING_PROMPT))
                session.type(CTRL_D)
                status, output = session.finish()
                self.assertEqual(status, 0)
                self.assertTrue(output.endswith(utf8(p.CLOSING_PROMPT + "\n")), output[-80:])

    def test_output_elsewhere_keeps_its_bytes(self):
        # Standard output in a file, the keys typed at the terminal: the file
        # holds the dialogue's bytes as a pipe gets them, no line end added.
        for stdout in ["file", "pipe"]:
            with self.subTest(stdout=stdout):
                folder = p.new_folder()
                if stdout == "file":
                    target = open(os.path.join(p.new_folder(), "console"), "w+b")
                    session = Session(UTF8, folder, stdout=target)
                else:
                    read_end, write_end = os.pipe()
                    session = Session(UTF8, folder, stdout=write_end)
                    os.close(write_end)
                # Typed ahead: each Ctrl-D at a line's start ends one read,
                # at the pause and at the closing prompt.
                session.type(b"3\nab\nr.txt\n" + CTRL_D + CTRL_D)
                status, screen = session.finish()
                if stdout == "file":
                    target.seek(0)
                    written = target.read()
                    target.close()
                else:
                    with os.fdopen(read_end, "rb") as f:
                        written = f.read()
                self.assertEqual((status, screen), (0, b""))
                self.assertEqual(written, p.console_bytes(p.expect_console(3, "ab")))


class FilterAtATerminal(unittest.TestCase):
    def test_each_typed_line_is_answered_and_ctrl_d_ends_it(self):
        # UTF-8 by the locale; each answer before the next line is typed. With
        # letters left open on a line, Ctrl-D ends the line, then the input.
        session = Session(UTF8, p.new_folder(), ["--encode"])
        session.type("abc\n".encode("utf-8"))
        session.wait_for("áfö\n".encode("utf-8"))
        session.type("árvéz\n".encode("utf-8"))
        session.wait_for(("áfö\n" + p_filter("árvéz") + "\n").encode("utf-8"))
        # The first Ctrl-D ends the read, the line still open; the second
        # ends the line, and the input.
        session.type(b"ab" + CTRL_D + CTRL_D)
        status, output = session.finish()
        self.assertEqual(status, 0)
        self.assertEqual(output, ("áfö\n" + p_filter("árvéz") + "\n\r\náf\n").encode("utf-8"))

    def test_a_refusal_on_an_open_line_stands_on_a_line_of_its_own(self):
        session = Session(UTF8, p.new_folder(), ["--decode"], echo=True)
        session.type(b"a1" + CTRL_D)
        status, output = session.finish()
        self.assertEqual(status, 1)
        self.assertEqual(output, b'a1\ntrivelandoram: input line 1: "1" is no letter of the alphabet\n')


def p_filter(text):
    return p.filter_line("--encode", text)


class FailureLine(unittest.TestCase):
    END = b"trivelandoram: console input: Unexpected end of input\n"

    def test_after_a_prompt_ended_with_ctrl_d_it_stands_on_a_line_of_its_own(self):
        # The console ends the prompt's line, as Enter would have; standard
        # error then adds no line end of its own.
        to_the_name = utf8(p.BANNER + p.MENU_PROMPT + p.TEXT_ENTRY + p.NAME_PROMPT)
        for steps, screen in [([(utf8(p.MENU_PROMPT), CTRL_D)], utf8(p.BANNER + p.MENU_PROMPT)),
                              ([(utf8(p.MENU_PROMPT), b"1\nab\n"), (utf8(p.NAME_PROMPT), CTRL_D)], to_the_name)]:
            with self.subTest(steps=steps):
                status, output = converse(UTF8, p.new_folder(), steps)
                self.assertEqual(status, 1)
                self.assertEqual(output, screen + b"\r\n" + self.END)

    def test_after_an_answer_the_terminal_echoed_no_line_end_is_added(self):
        steps = [(utf8(p.MENU_PROMPT), b"3x\n")]
        status, output = converse(UTF8, p.new_folder(), steps, echo=True)
        self.assertEqual(status, 1)
        self.assertEqual(output, utf8(p.BANNER + p.MENU_PROMPT) + b"3x\ntrivelandoram: console input: Invalid numeric input\n")

    def test_standard_error_elsewhere_gets_no_line_end_of_its_own(self):
        with open(os.path.join(p.new_folder(), "errors"), "w+b") as errors:
            status, output = converse(UTF8, p.new_folder(), [(utf8(p.MENU_PROMPT), CTRL_D)], stderr=errors)
            errors.seek(0)
            self.assertEqual(errors.read(), self.END)
        self.assertEqual(status, 1)
        self.assertEqual(output, utf8(p.BANNER + p.MENU_PROMPT + "\n"))
        # Standard error at the terminal, the console's open line in a file.
        with open(os.path.join(p.new_folder(), "console"), "w+b") as console:
            session = Session(UTF8, p.new_folder(), stdout=console)
            session.type(CTRL_D)
            status, output = session.finish()
            console.seek(0)
            self.assertEqual(console.read(), p.console_bytes(p.BANNER + p.MENU_PROMPT))
        self.assertEqual((status, output), (1, self.END))


class PerStream(unittest.TestCase):
    def test_each_stream_is_converted_only_where_it_is_a_utf8_terminal(self):
        # Standard input a pipe of 852 bytes, output and error a UTF-8
        # terminal: the screen is UTF-8, the letters read are 852's, and the
        # failure line shows the 852 name converted.
        folder = p.new_folder()
        read_end, write_end = os.pipe()
        os.write(write_end, b"3\n\xa0rv\x82z\nr.txt\n\n\n")
        os.close(write_end)
        session = Session(UTF8, folder, stdin=read_end)
        os.close(read_end)
        status, output = session.finish()
        self.assertEqual(status, 0)
        self.assertEqual(output, utf8(p.expect_console(3, "árvéz")))
        with open(os.path.join(folder, "r.txt"), "rb") as report:
            self.assertIn(b" A sz\xf6veg hossza 5 karakter ", report.read())

        read_end, write_end = os.pipe()
        os.write(write_end, b"1\nab\nmissing/sz\x94veg\n\n")
        os.close(write_end)
        session = Session(UTF8, p.new_folder(), stdin=read_end)
        os.close(read_end)
        status, output = session.finish()
        self.assertEqual(status, 1)
        self.assertIn('report file "missing/szöveg": File access denied'.encode("utf-8"), output)


    def test_standard_error_has_an_encoding_of_its_own(self):
        # Typed at a UTF-8 terminal. The failure line is UTF-8 where standard
        # error is the terminal and 852 where it is a file, whatever standard
        # output is; "?" stands for a character 852 lacks.
        dialogue = p.BANNER + p.MENU_PROMPT + p.TEXT_ENTRY + p.NAME_PROMPT + "\n"
        cases = [("missing/szöveg", "file", "terminal", 'missing/szöveg'.encode("utf-8")),
                 ("missing/szöveg", "terminal", "file", b"missing/sz\x94veg"),
                 ("€/r.txt", "terminal", "terminal", "€/r.txt".encode("utf-8")),
                 ("€/r.txt", "terminal", "file", b"?/r.txt")]
        for name, output_on, error_on, shown in cases:
            with self.subTest(name=name, output=output_on, error=error_on):
                line = b'trivelandoram: report file "' + shown + b'": File access denied (No such file or directory)\n'
                files = p.new_folder()
                streams = {stream: open(os.path.join(files, stream), "w+b")
                           for stream, on in [("stdout", output_on), ("stderr", error_on)] if on == "file"}
                session = Session(UTF8, p.new_folder(), **streams)
                session.type(("1\nab\n%s\n" % name).encode("utf-8"))
                status, screen = session.finish()
                written = {}
                for stream, f in streams.items():
                    f.seek(0)
                    written[stream] = f.read()
                    f.close()
                self.assertEqual(status, 1)
                if output_on == "file":
                    self.assertEqual(written["stdout"], p.console_bytes(dialogue))
                    self.assertEqual(screen, line)
                elif error_on == "file":
                    self.assertEqual(screen, utf8(dialogue))
                    self.assertEqual(written["stderr"], line)
                else:
                    self.assertEqual(screen, utf8(dialogue) + line)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
