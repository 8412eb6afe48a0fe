#!/usr/bin/env python3
"""The Windows download: the zip of the windows preset.

Usage: windows_zip_test.py BUILD_DIR SOURCE_DIR [unittest args]

BUILD_DIR is a build that is not the Windows one (the default preset), which
must refuse to make a zip. The zip, its files in one folder named as the zip,
is made here from the windows preset twice: from SOURCE_DIR and from a copy of it elsewhere, in two temporary
build folders, under two umasks and two time zones; both zips must have the
same bytes. Needs the MinGW-w64 cross-compiler (Debian's
g++-mingw-w64-x86-64-posix); Wine (PROGRAM_RUNNER, by default
/usr/lib/wine/wine64) where present, to start the zipped program, in a Wine
prefix and TMPDIR of its own. The
environment variables CMAKE and CPACK name the tools to use (by default those
on PATH).
"""

import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from package_test import run  # noqa: E402  (a command whose failure shows its output)
from wine_prefix import WinePrefix  # noqa: E402
import skips  # noqa: E402

BUILD = SOURCE = None
CMAKE = os.environ.get("CMAKE") or shutil.which("cmake") or "cmake"
CPACK = os.environ.get("CPACK") or shutil.which("cpack") or "cpack"
RUNNER = shlex.split(os.environ.get("PROGRAM_RUNNER", "/usr/lib/wine/wine64"))
COMPILER = "x86_64-w64-mingw32-g++-posix"
MEMBERS = ["LICENSE.txt", "README.txt", "trivelandoram.exe"]  # in the zip's one folder
UTF8_BOM = b"\xef\xbb\xbf"
IMAGE_FILE_MACHINE_AMD64 = 0x8664


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(trivelandoram VERSION ([0-9.]+)", f.read()).group(1)


def last_commit_time():
    completed = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"],
                               capture_output=True, text=True)
    return int(completed.stdout) if completed.returncode == 0 and completed.stdout.strip() else None


def build_zip(source, folder, umask, env):
    """Configures and builds the windows preset of source into folder/build,
    makes the zip into folder/out and returns its path."""
    build, out = os.path.join(folder, "build"), os.path.join(folder, "out")
    preexec = lambda: os.umask(umask)
    run([CMAKE, "-S", source, "--preset", "windows", "-B", build], env=env, preexec_fn=preexec)
    run([CMAKE, "--build", build, "-j8"], env=env, preexec_fn=preexec)
    run([CPACK, "-B", out], cwd=build, env=env, preexec_fn=preexec)
    zips = [name for name in os.listdir(out) if name.endswith(".zip")]
    if len(zips) != 1:
        raise AssertionError("expected one zip in %s: %s" % (out, os.listdir(out)))
    return os.path.join(out, zips[0])


def folder_name():
    """The one folder the zip unpacks into, named as the zip."""
    return "trivelandoram-%s-win64" % project_version()


def pe_header(program):
    """The machine and the time stamp of a PE file's header."""
    if program[:2] != b"MZ":
        raise AssertionError("not an MS-DOS/PE program")
    at = struct.unpack_from("<I", program, 0x3C)[0]
    signature, machine, _, stamp = struct.unpack_from("<4sHHI", program, at)
    if signature != b"PE\0\0":
        raise AssertionError("no PE header")
    return machine, stamp


class OtherBuilds(unittest.TestCase):
    def test_a_build_that_is_not_the_windows_one_refuses_to_make_a_zip(self):
        with tempfile.TemporaryDirectory(prefix="trivelandoram-refused-") as out:
            completed = subprocess.run([CPACK, "-G", "ZIP", "-B", out], cwd=BUILD,
                                       capture_output=True, text=True)
            self.assertNotEqual(completed.returncode, 0)
            self.assertIn("cmake --preset windows", " ".join((completed.stdout + completed.stderr).split()))
            self.assertEqual([name for name in os.listdir(out) if name.endswith(".zip")], [])


class WindowsZip(unittest.TestCase):
    """The zip of the windows preset, made twice."""

    @classmethod
    def setUpClass(cls):
        missing = [tool for tool in [COMPILER, CPACK] if not shutil.which(tool)]
        if missing:
            raise unittest.SkipTest("needs %s (Debian packages g++-mingw-w64-x86-64-posix, cmake)"
                                    % ", ".join(missing))
        cls.folder = tempfile.mkdtemp(prefix="trivelandoram-zip-")
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        # The first build dates the zip by the last commit by itself. The
        # second is made from a copy of the checkout in another place, with a
        # build folder of another path length, under another umask and
        # another time zone, and is told the same date.
        env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
        commit_time = last_commit_time()
        cls.epoch = commit_time or 1700000000
        first_env = dict(env, TZ="UTC0")
        if not commit_time:
            first_env["SOURCE_DATE_EPOCH"] = str(cls.epoch)
        cls.zip = build_zip(SOURCE, os.path.join(cls.folder, "first"), 0o022, first_env)
        copy = os.path.join(cls.folder, "checkout-elsewhere")
        shutil.copytree(SOURCE, copy, symlinks=True,
                        ignore=lambda folder, names: {"build", ".git"} if folder == SOURCE else set())
        cls.second_zip = build_zip(copy, os.path.join(cls.folder, "second-build-folder"), 0o002,
                                   dict(env, TZ="XYZ-05:30", SOURCE_DATE_EPOCH=str(cls.epoch)))
        with zipfile.ZipFile(cls.zip) as archive:
            cls.infos = archive.infolist()
            cls.contents = {info.filename: archive.read(info) for info in cls.infos}

    def member(self, name):
        return self.contents[folder_name() + "/" + name]

    def test_two_builds_give_the_same_bytes(self):
        with open(self.zip, "rb") as a, open(self.second_zip, "rb") as b:
            first, second = a.read(), b.read()
        if first != second:
            with zipfile.ZipFile(self.second_zip) as archive:
                others = {info.filename: (info.date_time, info.external_attr, info.extra, archive.read(info))
                          for info in archive.infolist()}
            differing = [info.filename for info in self.infos
                         if others.get(info.filename) != (info.date_time, info.external_attr, info.extra,
                                                           self.contents[info.filename])]
            self.fail("the zips differ (members: %s)" % differing)

    def test_name_has_version_and_architecture(self):
        self.assertEqual(os.path.basename(self.zip), "trivelandoram-%s-win64.zip" % project_version())
        machine, _ = pe_header(self.member("trivelandoram.exe"))
        self.assertEqual(machine, IMAGE_FILE_MACHINE_AMD64)

    def test_members_their_order_dates_and_attributes(self):
        # Files in one folder, in the order of their names, dated by the last
        # commit in UTC (a zip's times go by two seconds); nothing of the
        # builder (owner, Unix mode) in them.
        self.assertEqual([info.filename for info in self.infos], [folder_name() + "/" + name for name in MEMBERS])
        date_time = time.gmtime(self.epoch - self.epoch % 2)[:6]
        for info in self.infos:
            with self.subTest(member=info.filename):
                self.assertEqual((info.date_time, info.create_system, info.external_attr, info.extra,
                                  info.compress_type),
                                 (date_time, 0, 0x20, b"", zipfile.ZIP_DEFLATED))

    def test_read_me_is_for_notepad(self):
        readme = self.member("README.txt")
        self.assertTrue(readme.startswith(UTF8_BOM))
        text = readme[len(UTF8_BOM):].decode("utf-8")
        self.assertNotRegex(text, r"\r(?!\n)|(?<!\r)\n", "a line end other than CR LF")
        self.assertTrue(text.endswith("\r\n"))
        with open(os.path.join(SOURCE, "doc", "windows", "README.txt"), encoding="utf-8") as f:
            source = f.read()
        self.assertEqual(text, source.replace("@PROJECT_VERSION@", project_version()).replace("\n", "\r\n"))
        for needed in ["--encoding=auto|utf-8|cp852", "--help", "--version", "LICENSE.txt", "Magyarul",
                       "version %s" % project_version()]:
            with self.subTest(needed=needed):
                self.assertIn(needed, text)

    def test_license_is_there_with_windows_line_ends(self):
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as f:
            license_ = f.read()
        self.assertIn(b"MIT License", license_)
        self.assertEqual(self.member("LICENSE.txt"), license_.replace(b"\n", b"\r\n"))

    def test_program_is_stripped_and_dated_by_the_commit(self):
        built = os.path.join(self.folder, "first", "build", "trivelandoram.exe")
        with open(built, "rb") as f:
            unstripped = f.read()
        zipped = self.member("trivelandoram.exe")
        self.assertLess(len(zipped), len(unstripped))
        # The linker leaves the date out; strip writes SOURCE_DATE_EPOCH.
        self.assertEqual(pe_header(unstripped)[1], 0)
        self.assertEqual(pe_header(zipped)[1], self.epoch)

    def unpack(self):
        """The zip unpacked into a folder of its own; returns that folder."""
        unpacked = tempfile.mkdtemp(prefix="unpacked-", dir=self.folder)
        with zipfile.ZipFile(self.zip) as archive:
            archive.extractall(unpacked)
        return unpacked

    def test_unpacks_into_one_folder(self):
        # As "Extract All" or unzip leave it: one folder beside what was
        # there, holding the three files.
        unpacked = self.unpack()
        self.assertEqual(os.listdir(unpacked), [folder_name()])
        self.assertEqual(sorted(os.listdir(os.path.join(unpacked, folder_name()))), MEMBERS)

    def test_zipped_program_runs(self):
        if shutil.which(RUNNER[0]) is None:
            self.skipTest("needs Wine (Debian package wine64) to start the program")
        program = os.path.join(self.unpack(), folder_name(), "trivelandoram.exe")
        wine = WinePrefix(RUNNER)
        self.addCleanup(wine.close)
        completed = subprocess.run(RUNNER + [program, "--version"], capture_output=True, timeout=120,
                                   env=dict(os.environ, **wine.environment))
        self.assertEqual(completed.returncode, 0, completed.stderr)
        self.assertTrue(completed.stdout.startswith(b"trivelandoram %s (" % project_version().encode()),
                        completed.stdout)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    skips.main()
