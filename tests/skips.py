"""How a whole-program suite tells CTest that it lacked a tool.

A case skipped because this machine lacks a tool says so with a reason that
starts with "needs " and names the Debian package. The suite still runs every
other case; at the end it writes a line "SKIP: case: reason" for each such
case and exits with CTest's skip status (77, the test's SKIP_RETURN_CODE), so
that the run ends by naming it (tests/skipped_tests.py) instead of counting
it as passed. A failure still fails the suite, and a case skipped for another
reason (a case for another system) leaves it passed.
"""

import sys
import unittest

SKIP_STATUS = 77


def main():
    """unittest.main(), then the exit status above."""
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    lacking = [(test.id().replace("__main__.", ""), reason) for test, reason in result.skipped
               if reason.startswith("needs ")]
    for case, reason in lacking:
        print("SKIP: %s: %s" % (case, reason), flush=True)
    sys.exit(SKIP_STATUS if lacking else 0)
