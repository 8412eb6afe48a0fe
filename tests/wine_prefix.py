"""A Wine prefix and a TMPDIR of the tests' own, for the Windows program.

Wine keeps its server's socket in a `wine-*` folder in TMPDIR and its
configuration in the prefix; both go with the tests that made them, so that
the suite leaves TMPDIR and the user's own ~/.wine as it found them.
"""

import os
import shutil
import subprocess
import tempfile


def wineserver_beside(runner):
    """The wineserver that goes with the Wine program `runner`."""
    folder = os.path.dirname(os.path.realpath(shutil.which(runner) or runner))
    beside = os.path.join(folder, "wineserver")
    return beside if os.access(beside, os.X_OK) else shutil.which("wineserver") or "wineserver"


class WinePrefix:
    """A new prefix, set up by `runner` (a Wine command as a list) in a
    folder of its own, with a TMPDIR inside that folder. `environment` is
    what every Wine command of these tests needs; close() ends the server
    and removes both."""

    def __init__(self, runner):
        self.root = tempfile.mkdtemp(prefix="trivelandoram-wine-")
        self.environment = {"WINEPREFIX": os.path.join(self.root, "prefix"), "TMPDIR": os.path.join(self.root, "tmp"),
                            "WINEDEBUG": "-all"}
        os.mkdir(self.environment["TMPDIR"])
        self.server = wineserver_beside(runner[0])
        # The first command creates the prefix and says so on standard
        # error: here, so that no test's output carries it.
        subprocess.run(runner + ["cmd", "/c", "exit"], env=dict(os.environ, **self.environment),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=300)

    def close(self):
        """Ends the prefix's server, waits until it has gone, and removes
        the prefix and its TMPDIR."""
        environment = dict(os.environ, **self.environment)
        subprocess.run([self.server, "-k"], env=environment, capture_output=True, timeout=60)
        subprocess.run([self.server, "-w"], env=environment, capture_output=True, timeout=60)
        shutil.rmtree(self.root, ignore_errors=True)
