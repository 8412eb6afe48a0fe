#!/usr/bin/env python3
"""Pipes 100,000 lines of 200 letters through `trivelandoram --encode` and
`--decode` and, in the same run, the same input through `cat`, and prints the
rate of each.

Usage: bench/filter_throughput.py [BINARY] [--rounds N] [--lines N]

The letters are random letters of the alphabet (a blank among them), in
UTF-8 under LC_ALL=C.UTF-8, as a script on a UTF-8 system sends them. Each
round runs `cat INPUT | PROGRAM | cat > /dev/null`, the program's two passes
and `cat` alternating, so that both meet the same machine; the rate is the input's
megabytes (10^6 bytes) over the median wall time. The target: each pass at
least a fifth of cat's rate. The machine's load average before and after is
printed too: on a shared machine it says what the figures met.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LETTERS = " aábcdeéfghijklmnoöpqrstuüvwxyz"
TARGET = 0.2
PASSES = ["--encode", "--decode"]


def pipeline(command, input_path):
    """Wall time of `cat INPUT | COMMAND | cat > /dev/null`; fails if any part fails."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        feed = subprocess.Popen(["cat", input_path], stdout=subprocess.PIPE)
        middle = subprocess.Popen(command, stdin=feed.stdout, stdout=subprocess.PIPE,
                                  env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"})
        feed.stdout.close()
        drain = subprocess.Popen(["cat"], stdin=middle.stdout, stdout=null)
        middle.stdout.close()
        statuses = [drain.wait(), middle.wait(), feed.wait()]
        elapsed = time.perf_counter() - start
    if any(statuses):
        raise SystemExit("%s failed: %r" % (command, statuses))
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default=os.path.join(HERE, "..", "build", "default", "trivelandoram"))
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--lines", type=int, default=100000)
    options = parser.parse_args()
    program = os.path.abspath(options.binary)
    cat = shutil.which("cat")

    folder = tempfile.mkdtemp(prefix="filter_bench.")
    try:
        chooser = random.Random(20260623)
        path = os.path.join(folder, "input.txt")
        with open(path, "wb") as f:
            for _ in range(options.lines):
                f.write(("".join(chooser.choice(LETTERS) for _ in range(200)) + "\n").encode("utf-8"))
        size = os.path.getsize(path)
        # The program's answers are checked once: the rates are of real work.
        answers = {}
        for option in PASSES:
            with open(path, "rb") as stdin:
                answers[option] = subprocess.run([program, option], stdin=stdin, capture_output=True,
                                                 env={"LC_ALL": "C.UTF-8"}, check=True).stdout
            if answers[option].count(b"\n") != options.lines:
                raise SystemExit("%s gave %d lines for %d" % (option, answers[option].count(b"\n"), options.lines))

        load_before = os.getloadavg()[0]
        commands = {option: [program, option] for option in PASSES}
        commands["cat"] = [cat]
        times = {name: [] for name in commands}
        for _ in range(options.rounds):
            for name, command in commands.items():
                times[name].append(pipeline(command, path))
        rates = {name: size / 1e6 / statistics.median(values) for name, values in times.items()}
        print("%d lines of 200 letters, %.1f MB of UTF-8 in, %.1f MB out; median of %d rounds, alternating:"
              % (options.lines, size / 1e6, len(answers["--encode"]) / 1e6, options.rounds))
        for name in commands:
            print("  %-9s %8.1f MB/s  (%.1f ms; fastest %.1f ms)"
                  % (name, rates[name], statistics.median(times[name]) * 1e3, min(times[name]) * 1e3))
        print("  load average %.1f before, %.1f after, on %d cores"
              % (load_before, os.getloadavg()[0], os.cpu_count() or 0))
        for option in PASSES:
            ratio = rates[option] / rates["cat"]
            print("  %s/cat %.3f (target at least %.2f)%s" % (option, ratio, TARGET, "" if ratio >= TARGET else ": MISSED"))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    sys.exit(main())
