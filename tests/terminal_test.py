#!/usr/bin/env python3
"""The program at a terminal: driven through a pseudo-terminal as a person would.

Usage: terminal_test.py BINARY [unittest args]. POSIX only.

The terminal's echo and its output processing (LF to CR LF) are turned off, so
what arrives at the master side is exactly what the program wrote.
"""

import os
import pty
import select
import subprocess
import sys
import termios
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as p  # noqa: E402  (the expected texts)

BINARY = None


def run_at_terminal(typed, locale, folder):
    """Runs the program with a terminal as standard input and output."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST  # output flags: bytes pass unchanged
    attributes[3] &= ~(termios.ECHO | termios.ECHONL)  # local flags: no echo
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": locale}
    process = subprocess.Popen([BINARY], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                               cwd=folder, env=environment)
    os.close(slave)
    os.write(master, typed)
    output = b""
    while True:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            process.kill()
            raise AssertionError("the program hung at the terminal")
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: the program closed the terminal
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    status = process.wait(timeout=30)
    with process.stderr:
        errors = process.stderr.read().decode("utf-8", "replace")
    return status, output, errors


class Utf8Terminal(unittest.TestCase):
    def test_dialogue_in_utf8(self):
        folder = p.new_folder()
        typed = "3\nárvíztűrő\nszöveg.txt\n\n\n".encode("utf-8")
        status, output, errors = run_at_terminal(typed, "C.UTF-8", folder)
        self.assertEqual((status, errors), (0, ""))
        expected = p.expect_console(3, "árv").replace("\n", "\r\n")
        self.assertEqual(output.decode("utf-8"), expected)  # valid UTF-8, every byte as shown
        self.assertEqual(os.listdir(folder.encode()), ["szöveg.txt".encode("utf-8")])
        with open(os.path.join(folder, "szöveg.txt"), "rb") as report:
            self.assertEqual(report.read(), p.report_bytes(p.expect_report(3, "árv")))

    def test_every_letter_can_be_typed(self):
        folder = p.new_folder()
        text = "_aábcdeéfghijklmnoöpqrstuüvwxyz z"
        status, output, _ = run_at_terminal(("1\n%s\nr\n\n" % text).encode("utf-8"), "C.UTF-8", folder)
        self.assertEqual(status, 0)
        self.assertEqual(output.decode("utf-8"),
                         p.expect_console(1, text.replace("_", " ")).replace("\n", "\r\n"))

    def test_names_keep_what_852_lacks_and_fifty_characters(self):
        cases = [("€uro.txt", "€uro.txt"), ("ő" * 60, "ő" * 50), ("ab\u4e2dcd", "ab\u4e2dcd")]
        for typed, name in cases:
            with self.subTest(typed=typed):
                folder = p.new_folder()
                status, _, errors = run_at_terminal(("1\nab\n%s\n\n" % typed).encode("utf-8"),
                                                    "C.UTF-8", folder)
                self.assertEqual((status, errors), (0, ""))
                self.assertEqual(os.listdir(folder.encode()), [name.encode("utf-8")])

    def test_a_character_852_lacks_ends_the_text(self):
        folder = p.new_folder()
        status, output, _ = run_at_terminal("1\nab€cd\nr\n\n".encode("utf-8"), "C.UTF-8", folder)
        self.assertEqual(status, 0)
        self.assertEqual(output.decode("utf-8"), p.expect_console(1, "ab").replace("\n", "\r\n"))

    def test_c_locale_terminal_speaks_852(self):
        folder = p.new_folder()
        typed = "3\nárvíztűrő\nr.txt\n\n\n".encode("cp852")
        status, output, errors = run_at_terminal(typed, "C", folder)
        self.assertEqual((status, errors), (0, ""))
        self.assertEqual(output, p.console_bytes(p.expect_console(3, "árv")))


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
