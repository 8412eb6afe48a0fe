#!/usr/bin/env python3
"""The real binary under hostile input: huge lines and random bytes.

Usage: fault_test.py BINARY [unittest args]. POSIX only (it measures the
child's peak memory with wait4).
"""

import os
import random
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as p  # noqa: E402  (new_folder)

BINARY = None
MIB = 1024 * 1024


def run_measured(pieces, folder):
    """Runs the program on the input `pieces` (bytes, or (bytes, count) to
    repeat); gives its exit status, stderr and peak memory in KiB.

    The input goes through a file written piece by piece, so that this test
    stays small: a child's peak memory counts the parent it was forked from.
    """
    path = os.path.join(folder, "..", os.path.basename(folder) + ".in")
    with open(path, "wb") as f:
        for piece in pieces:
            data, count = piece if isinstance(piece, tuple) else (piece, 1)
            for _ in range(count):
                f.write(data)
    with open(path, "rb") as stdin:
        process = subprocess.Popen([BINARY], stdin=stdin, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, cwd=folder)
        errors = []
        reader = threading.Thread(target=lambda: errors.append(process.stderr.read()))
        reader.start()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        reader.join()
        process.stderr.close()
    os.remove(path)
    return process.returncode, errors[0].decode("utf-8", "replace"), usage.ru_maxrss


class HugeLines(unittest.TestCase):
    def setUp(self):
        self.folder = p.new_folder()
        status, _, self.baseline = run_measured([b"1\nabc\nsmall\n\n"], self.folder)
        self.assertEqual(status, 0)

    def assertSmall(self, peak):
        # Nothing holds a whole input line: memory grows by far less than it.
        self.assertLess(peak - self.baseline, 8 * 1024, "peak %d KiB, baseline %d KiB" % (peak, self.baseline))

    def test_huge_text_line(self):
        status, errors, peak = run_measured([b"3\n", (b"ab" * (MIB // 2), 20), b"\nr\n\n\n"], self.folder)
        self.assertEqual((status, errors), (0, ""))
        with open(os.path.join(self.folder, "r"), "rb") as report:
            self.assertIn(b" A sz\xf6veg hossza 200 karakter ", report.read())
        self.assertSmall(peak)

    def test_huge_name_line(self):
        status, errors, peak = run_measured([b"1\nabc\n", (b"n" * MIB, 20), b"\n\n"], self.folder)
        self.assertEqual((status, errors), (0, ""))
        self.assertIn("n" * 50, os.listdir(self.folder))
        self.assertSmall(peak)

    def test_huge_menu_token(self):
        status, errors, peak = run_measured([(b"0" * MIB, 20), b"3\nabc\nr\n\n\n"], self.folder)
        self.assertEqual((status, errors), (0, ""))
        status, errors, _ = run_measured([(b"9" * MIB, 20), b"\n"], self.folder)
        self.assertEqual(status, 1)
        self.assertIn("Invalid numeric input", errors)
        self.assertSmall(peak)


class RandomBytes(unittest.TestCase):
    def test_random_inputs_end_with_status_0_or_1(self):
        generator = random.Random(623)
        pieces = [b"1", b"2", b"3", b"\n", b"\r", b"\r\n", b" ", b"abc", b"\x00", b"\xff", b"0x",
                  b"$", b"-", b"_", b"\xa0", b"r.txt", b"/", b"\x1b"]
        folder = p.new_folder()
        for round in range(300):
            if round % 2:
                data = bytes(generator.randrange(256) for _ in range(generator.randrange(64)))
            else:
                data = b"".join(generator.choice(pieces) for _ in range(generator.randrange(40)))
            completed = subprocess.run([BINARY], input=data, capture_output=True, cwd=folder, timeout=20)
            self.assertIn(completed.returncode, (0, 1), data)
            self.assertEqual(completed.returncode == 1, completed.stderr != b"", data)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
