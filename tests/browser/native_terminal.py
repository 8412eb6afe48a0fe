#!/usr/bin/env python3
"""The native program at a Linux UTF-8 terminal, for the browser tests to
compare the page with: a pseudo-terminal as a terminal emulator opens it
(canonical mode, echo, LF shown as CR LF, UTF-8), answers typed only once the
text before them is on the screen.

Reads JSON from standard input: {"binary": path, "steps": [[shown, typed],
...]}, `shown` the end of the screen's stream to wait for and `typed` the
keys (CR for Enter, DEL for Backspace, control characters as they are).
Writes JSON: {"status": exit status (128 + signal after a signal), "stream":
the whole stream the terminal showed, in base64, "files": {name: base64} of
what the run left in its working folder}. The folder is removed.
"""

import base64
import fcntl
import json
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time

TIMEOUT = 15


def take_terminal():
    """In the child: the terminal becomes its controlling terminal, as a
    shell's job has it, so that Ctrl-C sends it SIGINT."""
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def run(binary, steps):
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    # Backspace erases a character, not a byte (IUTF8, which some Pythons do
    # not name; its value is Linux's).
    attributes[0] |= getattr(termios, "IUTF8", 0o40000)
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    folder = tempfile.mkdtemp(prefix="trivelandoram-native-")
    try:
        # The working folder one below a folder of its own, so that a name
        # with ".." stays inside what is removed.
        work = os.path.join(folder, "work")
        os.mkdir(work)
        process = subprocess.Popen([binary], stdin=slave, stdout=slave, stderr=slave, cwd=work,
                                   env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"},
                                   preexec_fn=take_terminal)
        os.close(slave)
        output = b""
        seen = 0

        def read_some(left):
            ready, _, _ = select.select([master], [], [], max(left, 0))
            if not ready:
                return None
            try:
                return os.read(master, 65536)
            except OSError:  # EIO: the program has closed the terminal
                return b""

        for shown, typed in steps:
            wanted = shown.encode("utf-8")
            deadline = time.monotonic() + TIMEOUT
            while not (len(output) >= seen + len(wanted) and output.endswith(wanted)):
                chunk = read_some(deadline - time.monotonic())
                if not chunk:
                    process.kill()
                    raise SystemExit("waited in vain for %r; the screen ends with %r" % (shown, output[-300:]))
                output += chunk
            seen = len(output)
            os.write(master, typed.encode("utf-8"))
        while True:
            chunk = read_some(TIMEOUT)
            if chunk is None:
                process.kill()
                raise SystemExit("the program hung; the screen ends with %r" % output[-300:])
            if not chunk:
                break
            output += chunk
        os.close(master)
        status = process.wait(timeout=TIMEOUT)
        files = {}
        for root, _, names in os.walk(folder):
            for name in names:
                full = os.path.join(root, name)
                with open(full, "rb") as f:
                    files[os.path.relpath(full, work)] = base64.b64encode(f.read()).decode()
        return {"status": 128 - status if status < 0 else status,
                "stream": base64.b64encode(output).decode(), "files": files}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    request = json.load(sys.stdin)
    json.dump(run(request["binary"], request["steps"]), sys.stdout)
