#!/usr/bin/env python3
"""Installation, the Debian package and the manual page.

Usage: package_test.py BUILD_DIR SOURCE_DIR [unittest args]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = SOURCE = None


class Package(unittest.TestCase):
    def test_install_puts_program_and_manual_page_in_place(self):
        prefix = tempfile.mkdtemp(prefix="trivelandoram-install-")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
        program = os.path.join(prefix, "bin", "trivelandoram")
        self.assertTrue(os.access(program, os.X_OK))
        self.assertTrue(os.path.isfile(os.path.join(prefix, "share", "man", "man1", "trivelandoram.1")))
        completed = subprocess.run([program], input=b"1\nabc\nr\n\n", capture_output=True, cwd=prefix)
        self.assertEqual(completed.returncode, 0)

    @unittest.skipUnless(shutil.which("dpkg-deb") and shutil.which("cpack"), "needs cpack and dpkg-deb")
    def test_debian_package_holds_program_and_manual_page(self):
        out = tempfile.mkdtemp(prefix="trivelandoram-deb-")
        subprocess.run(["cpack", "-G", "DEB", "-B", out], cwd=BUILD, check=True, capture_output=True)
        packages = [name for name in os.listdir(out) if name.endswith(".deb")]
        self.assertEqual(len(packages), 1, os.listdir(out))
        deb = os.path.join(out, packages[0])
        listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
        self.assertIn("./usr/bin/trivelandoram", listing)
        self.assertIn("./usr/share/man/man1/trivelandoram.1", listing)
        fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Description", "Section"],
                                check=True, capture_output=True, text=True).stdout
        self.assertIn("Package: trivelandoram", fields)
        self.assertIn("cascade cipher", fields)
        self.assertIn("Section: utils", fields)

    @unittest.skipUnless(shutil.which("groff"), "needs groff")
    def test_manual_page_has_no_warnings(self):
        page = os.path.join(SOURCE, "doc", "trivelandoram.1")
        for device in ["ps", "utf8", "latin1"]:
            with self.subTest(device=device):
                completed = subprocess.run(["groff", "-man", "-ww", "-T" + device, "-z", page],
                                           capture_output=True, text=True)
                self.assertEqual((completed.returncode, completed.stderr), (0, ""))


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
