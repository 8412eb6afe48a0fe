#!/usr/bin/env python3
"""Measures a whole 200-letter Mode 3 run of the program as a process, side by
side with a minimal static C program that only reads the same input and
writes the same console bytes and report file.

Usage: bench/whole_process.py [BINARY] [--rounds N]

The minimal program's data is the real program's own output on the same
input. Prints the median wall-time ratio (alternating runs), the read and
write system calls of each (strace -c), and the peak memory ratio.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LETTERS = "_aábcdeéfghijklmnoöpqrstuüvwxyz".encode("cp852")
INPUT = b"3\n" + (LETTERS * 7)[:200] + b"\nr.txt\n\n\n"  # 200 letters


def c_array(name, data):
    body = ",".join(str(b) for b in data)
    return "static const unsigned char %s[%d] = {%s};\n" % (name, max(len(data), 1), body)


def minimal_program(console, report):
    return (
        "#include <fcntl.h>\n#include <unistd.h>\n"
        + c_array("console", console)
        + c_array("report", report)
        + """
int main(void) {
  static char input[65536];
  while (read(0, input, sizeof input) > 0) {}
  if (write(1, console, sizeof console) != (long)sizeof console) return 1;
  int fd = open("r.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, report, sizeof report) != (long)sizeof report) return 1;
  return close(fd) != 0;
}
"""
    )


def syscalls(command, folder, input_path):
    """The number of read and write calls of one run, from strace -c."""
    with open(input_path, "rb") as stdin:
        completed = subprocess.run(["strace", "-c", "-f", "-e", "trace=read,write,readv,writev", *command],
                                   stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   cwd=folder, check=True)
    counts = {}
    for line in completed.stderr.decode().splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[-1] in ("read", "write", "readv", "writev"):
            counts[fields[-1]] = int(fields[3])
    return counts.get("read", 0) + counts.get("readv", 0), counts.get("write", 0) + counts.get("writev", 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default=os.path.join(HERE, "..", "build", "default", "trivelandoram"))
    parser.add_argument("--rounds", type=int, default=400)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    with tempfile.TemporaryDirectory(prefix="trivelandoram-bench-") as work:
        measure_in(work, binary, args.rounds)


def measure_in(work, binary, rounds):
    """Builds the minimal program in `work` and measures both there."""
    input_path = os.path.join(work, "input")
    with open(input_path, "wb") as f:
        f.write(INPUT)

    real = subprocess.run([binary], input=INPUT, capture_output=True, cwd=work, check=True)
    with open(os.path.join(work, "r.txt"), "rb") as f:
        report = f.read()
    with open(os.path.join(work, "minimal.c"), "w") as f:
        f.write(minimal_program(real.stdout, report))
    minimal = os.path.join(work, "minimal")
    measure = os.path.join(work, "spawn_measure")
    subprocess.run(["gcc", "-O2", "-static", "-o", minimal, os.path.join(work, "minimal.c")], check=True)
    subprocess.run(["gcc", "-O2", "-static", "-o", measure, os.path.join(HERE, "spawn_measure.c")], check=True)

    # Both must leave the same report behind.
    subprocess.run([minimal], input=INPUT, capture_output=True, cwd=work, check=True)
    with open(os.path.join(work, "r.txt"), "rb") as f:
        assert f.read() == report, "the minimal program's report differs"

    out = subprocess.run([measure, str(rounds), input_path, work, binary, minimal],
                         capture_output=True, check=True, text=True).stdout.split()
    time_real, time_minimal, rss_real, rss_minimal = (int(v) for v in out)
    print("console %d bytes, report %d bytes" % (len(real.stdout), len(report)))
    print("wall time (median of %d alternating runs): program %.1f us, minimal %.1f us, ratio %.2f"
          % (rounds, time_real / 1e3, time_minimal / 1e3, time_real / time_minimal))
    print("peak memory: program %d KiB, minimal %d KiB, ratio %.2f"
          % (rss_real, rss_minimal, rss_real / rss_minimal))
    try:
        reads, writes = syscalls([binary], work, input_path)
        min_reads, min_writes = syscalls([minimal], work, input_path)
        print("system calls: program %d read, %d write; minimal %d read, %d write"
              % (reads, writes, min_reads, min_writes))
    except FileNotFoundError:
        print("system calls: strace is not installed")


if __name__ == "__main__":
    main()
