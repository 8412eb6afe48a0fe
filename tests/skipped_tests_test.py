#!/usr/bin/env python3
"""How skips reach the end of the test command: a suite's exit status
(skips.py) and the last step (skipped_tests.py) on small JUnit files.

Usage: skipped_tests_test.py SOURCE_DIR [unittest args]
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import skipped_tests  # noqa: E402

SOURCE = None
COMMAND = "cmake --workflow --preset default"

# As CTest writes them: a test that ran, one skipped by its exit status with
# its reason on a SKIP: line, and a whole-program suite that wrote two.
RUN = '<testcase name="cipher_tests" status="run"><system-out>ok</system-out></testcase>'
BROWSER = ('<testcase name="browser_page_test" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>'
           '<system-out>SKIP: no web build in build/web\n</system-out></testcase>')
PACKAGE = ('<testcase name="package_test" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>'
           '<system-out>.s.\nSKIP: ManualPage.test_a: needs groff\nSKIP: DebianPackage.test_b: needs lintian\n'
           'OK (skipped=2)\n</system-out></testcase>')
SILENT = '<testcase name="program_test_memcheck" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/></testcase>'


class Summary(unittest.TestCase):
    def results(self, *cases):
        folder = tempfile.TemporaryDirectory(prefix="trivelandoram-results-")
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "test-results.xml")
        with open(path, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite tests="%d">%s</testsuite>\n'
                    % (len(cases), "".join(cases)))
        return path

    def test_what_the_run_ends_with(self):
        lacking = {"chromium", "lintian", "groff-base"}
        cases = [
            ("nothing skipped", [RUN], False, lacking,
             ["All 1 tests ran; none was skipped."], 0),
            ("skipped, their packages named once, only those missing", [RUN, BROWSER, PACKAGE], False, lacking,
             ["Not every test ran: 2 of 3 skipped, for what this machine lacks:",
              "  browser_page_test: no web build in build/web",
              "  package_test: ManualPage.test_a: needs groff",
              "  package_test: DebianPackage.test_b: needs lintian",
              "Install what they need: sudo apt-get install -y chromium groff-base lintian",
              "Then run the tests again: " + COMMAND], 0),
            ("no SKIP: line: CTest's own reason", [SILENT], False, {"valgrind"},
             ["Not every test ran: 1 of 1 skipped, for what this machine lacks:",
              "  program_test_memcheck: SKIP_RETURN_CODE=77",
              "Install what they need: sudo apt-get install -y valgrind",
              "Then run the tests again: " + COMMAND], 0),
            ("packages there, something else missing", [BROWSER], False, set(),
             ["Not every test ran: 1 of 1 skipped, for what this machine lacks:",
              "  browser_page_test: no web build in build/web",
              "The programs of their packages are there (chromium emscripten librsvg2-bin nodejs npm): "
              "the reasons above say what is missing.",
              "Then run the tests again: " + COMMAND], 0),
            ("under CI a skip fails", [RUN, SILENT], True, set(),
             ["Not every test ran: 1 of 2 skipped, for what this machine lacks:",
              "  program_test_memcheck: SKIP_RETURN_CODE=77",
              "The programs of their packages are there (valgrind): the reasons above say what is missing.",
              "Then run the tests again: " + COMMAND,
              "Under CI every test must run."], 1),
            ("under CI nothing skipped passes", [RUN], True, set(),
             ["All 1 tests ran; none was skipped."], 0),
        ]
        for case, testcases, ci, missing, lines, status in cases:
            with self.subTest(case=case):
                self.assertEqual(skipped_tests.summary(self.results(*testcases), COMMAND, ci,
                                                       lambda package: package in missing),
                                 (lines, status))

    def test_no_results_is_a_failure(self):
        lines, status = skipped_tests.summary("/nonexistent/test-results.xml", COMMAND, False, lambda _: False)
        self.assertEqual(status, 1)
        self.assertIn(COMMAND, lines[0])

    def test_every_package_has_its_program(self):
        # Else the summary could not tell whether this machine lacks it.
        self.assertEqual({package for _, needs in skipped_tests.NEEDS for package in needs}
                         - set(skipped_tests.PROGRAMS), set())

    def test_the_readmes_list_every_package_a_test_may_need(self):
        needed = set(skipped_tests.needed_packages(
            ["web_run_test", "browser_page_test", "browser_firefox_test", "package_test", "windows_zip_test",
             "dist_test", "program_test_memcheck"]))
        for readme in ["README.md", "README.hu.md"]:
            with open(os.path.join(SOURCE, readme), encoding="utf-8") as f:
                text = f.read()
            with self.subTest(readme=readme):
                commands = [set(line.split()) for line in text.splitlines()
                            if re.search(r"apt-get install -y .*" + re.escape("dpkg-dev"), line)]
                self.assertTrue(commands, "no apt-get line with the test command's packages")
                self.assertEqual(needed - commands[0], set())


class SuiteStatus(unittest.TestCase):
    """A suite that ends with skips.main(), run as CTest runs it."""

    def run_suite(self, cases):
        folder = tempfile.TemporaryDirectory(prefix="trivelandoram-suite-")
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "suite_test.py")
        with open(path, "w") as f:
            f.write("import sys, unittest\nsys.path.insert(0, %r)\nimport skips\n\n"
                    "class Cases(unittest.TestCase):\n%s\n\nskips.main()\n"
                    % (os.path.dirname(os.path.abspath(__file__)), cases))
        completed = subprocess.run([sys.executable, path], capture_output=True, text=True)
        return completed.returncode, [line for line in completed.stdout.splitlines() if line.startswith("SKIP:")]

    def test_exit_status_and_skip_lines(self):
        ok = "    def test_ok(self): pass\n"
        lacking = "    def test_lacking(self): self.skipTest('needs lintian (Debian package lintian)')\n"
        elsewhere = "    def test_elsewhere(self): self.skipTest('the Windows program only')\n"
        failing = "    def test_failing(self): self.fail('broken')\n"
        cases = [
            ("all ran", ok, 0, []),
            ("a case for another system skipped", ok + elsewhere, 0, []),
            ("a case lacking a tool", ok + lacking + elsewhere, 77,
             ["SKIP: Cases.test_lacking: needs lintian (Debian package lintian)"]),
            ("a failure beside it still fails", ok + lacking + failing, 1, []),
        ]
        for case, code, status, lines in cases:
            with self.subTest(case=case):
                self.assertEqual(self.run_suite(code), (status, lines))


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
