#!/usr/bin/env python3
"""The last step of the test command: which tests did not run, and why.

Usage: skipped_tests.py RESULTS COMMAND

RESULTS is the JUnit file of the test run (the default test preset writes
test-results.xml in its build folder); COMMAND the test command, to run again
once the missing packages are there. CTest ends a run in which tests were
skipped with "100% tests passed" all the same; this names each skipped test
with its reason (its "SKIP:" lines) and the command that installs the Debian
packages they need whose programs this machine lacks. Under CI=true a skipped test is a
failure: there everything the tests need is installed.
"""

import os
import re
import shutil
import sys
import xml.etree.ElementTree as ElementTree

# What each test needs beyond the quick start's packages, by its name; the
# first pattern that matches counts. The READMEs list all of them.
# A package counts as there when its program is on PATH, whoever installed
# it (a node of another origin brings its own npm).
PROGRAMS = {"emscripten": "emcc", "librsvg2-bin": "rsvg-convert", "nodejs": "node", "npm": "npm",
            "chromium": "chromium", "firefox-esr": "firefox-esr", "dpkg-dev": "dpkg-shlibdeps", "file": "file",
            "lintian": "lintian", "groff-base": "groff", "g++-mingw-w64-x86-64-posix": "x86_64-w64-mingw32-g++-posix",
            "wine64": "/usr/lib/wine/wine64", "valgrind": "valgrind"}
PAGE = ["emscripten", "librsvg2-bin", "nodejs", "npm"]
NEEDS = [
    (r"web_.*", ["nodejs"]),
    (r"browser_firefox_test", PAGE + ["firefox-esr"]),
    (r"browser_single_file_test", PAGE + ["chromium", "firefox-esr"]),
    (r"browser_.*", PAGE + ["chromium"]),
    (r"package_test", ["dpkg-dev", "file", "lintian", "groff-base"]),
    (r"windows_zip_test", ["g++-mingw-w64-x86-64-posix", "wine64"]),
    (r"dist_test", ["dpkg-dev", "file", "lintian", "g++-mingw-w64-x86-64-posix"] + PAGE),
    (r"program_test_memcheck", ["valgrind"]),
]


def skipped_tests(results):
    """(name, reasons) of each test the run did not run, in the run's order."""
    skipped = []
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        if case.get("status") != "notrun":
            continue
        output = case.findtext("system-out") or ""
        reasons = [line[len("SKIP:"):].strip() for line in output.splitlines() if line.startswith("SKIP:")]
        if not reasons:
            marker = case.find("skipped")
            reasons = [marker.get("message", "") if marker is not None else ""]
        skipped.append((case.get("name"), reasons))
    return skipped


def needed_packages(names):
    """The packages the tests `names` need, in name order, each once."""
    packages = set()
    for name in names:
        packages.update(next((needs for pattern, needs in NEEDS if re.fullmatch(pattern, name)), []))
    return sorted(packages)


def lacking(package):
    """Whether this machine lacks the program of `package`."""
    return shutil.which(PROGRAMS[package]) is None


def summary(results, command, ci, is_lacking):
    """The summary's lines and the exit status."""
    if not os.path.exists(results):
        return ["No test results in %s: run the tests first (%s)." % (results, command)], 1
    total = sum(1 for _ in ElementTree.parse(results).getroot().iter("testcase"))
    skipped = skipped_tests(results)
    if not skipped:
        return ["All %d tests ran; none was skipped." % total], 0
    lines = ["Not every test ran: %d of %d skipped, for what this machine lacks:" % (len(skipped), total)]
    for name, reasons in skipped:
        lines += ["  %s: %s" % (name, reason) for reason in reasons]
    packages = needed_packages(name for name, _ in skipped)
    missing = [package for package in packages if is_lacking(package)]
    if missing:
        lines.append("Install what they need: sudo apt-get install -y %s" % " ".join(missing))
    elif packages:
        lines.append("The programs of their packages are there (%s): the reasons above say what is missing."
                     % " ".join(packages))
    lines.append("Then run the tests again: %s" % command)
    if ci:
        lines.append("Under CI every test must run.")
        return lines, 1
    return lines, 0


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    lines, status = summary(sys.argv[1], sys.argv[2], os.environ.get("CI") == "true", lacking)
    print("\n".join(lines), flush=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
