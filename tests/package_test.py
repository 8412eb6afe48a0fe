#!/usr/bin/env python3
"""Installation, the Debian package and the manual page.

Usage: package_test.py BUILD_DIR SOURCE_DIR [unittest args]

BUILD_DIR is the release build (the default preset). The Debian package is
made here from the package preset twice: from SOURCE_DIR and from a copy of
it elsewhere, in two temporary build folders, under two umasks; both
packages must have the same bytes. The environment
variables CMAKE and CPACK name the tools to use (by default those on PATH).
"""

import gzip
import io
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import skips  # noqa: E402

BUILD = SOURCE = None
CMAKE = os.environ.get("CMAKE") or shutil.which("cmake") or "cmake"
CPACK = os.environ.get("CPACK") or shutil.which("cpack") or "cpack"

PT_INTERP = 3


def run(command, **kwargs):
    """Runs a command; a failure shows its output."""
    completed = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if completed.returncode != 0:
        raise AssertionError("%s exited with %d\n%s%s" % (
            " ".join(command), completed.returncode, completed.stdout, completed.stderr))
    return completed


def elf_facts(path):
    """Segment types and section names of a 64-bit little-endian ELF file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4:6] != b"\x02\x01":
        raise unittest.SkipTest("reads 64-bit little-endian ELF only")
    phoff, shoff = struct.unpack_from("<QQ", data, 0x20)
    phentsize, phnum, shentsize, shnum, shstrndx = struct.unpack_from("<HHHHH", data, 0x36)
    segments = {struct.unpack_from("<I", data, phoff + i * phentsize)[0] for i in range(phnum)}
    headers = [struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names_offset = headers[shstrndx][4]
    sections = {data[names_offset + h[0]:data.index(b"\0", names_offset + h[0])].decode()
                for h in headers}
    return segments, sections


class ArMember:
    def __init__(self, header, body):
        if header[58:60] != b"`\n":
            raise AssertionError("broken ar member header %r" % header)
        self.name = header[0:16].decode().rstrip().rstrip("/")
        self.mtime = int(header[16:28])
        self.uid = int(header[28:34])
        self.gid = int(header[34:40])
        self.mode = int(header[40:48], 8)
        self.body = body


def ar_members(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"!<arch>\n":
        raise AssertionError("%s is not an ar archive" % path)
    members, pos = [], 8
    while pos < len(data):
        size = int(data[pos + 48:pos + 58])
        members.append(ArMember(data[pos:pos + 60], data[pos + 60:pos + 60 + size]))
        pos += 60 + size + size % 2
    return members


def tar_members(ar_member):
    with tarfile.open(fileobj=io.BytesIO(ar_member.body), mode="r:*") as tar:
        return {info.name.rstrip("/"): (info, tar.extractfile(info).read() if info.isfile() else None)
                for info in tar.getmembers()}


def deb822(text):
    """The paragraphs of a Debian control-style file, as dicts; a continued
    field keeps its lines, with " ." turned into an empty line."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, name = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t"):
                fields[name].append("" if line.strip() == "." else line[1:])
            else:
                name, _, value = line.partition(":")
                fields[name] = [value.strip()]
        paragraphs.append(fields)
    return paragraphs


def cmake_cache(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        return dict(re.match(r"([^:#/\s]+):\w+=(.*)", line).groups() for line in f
                    if re.match(r"[^:#/\s]+:\w+=", line))


def last_commit_time():
    completed = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"],
                               capture_output=True, text=True)
    return int(completed.stdout) if completed.returncode == 0 and completed.stdout.strip() else None


def build_package(source, folder, umask, env):
    """Configures and builds the package preset of source into folder/build,
    makes the .deb into folder/out and returns its path."""
    build, out = os.path.join(folder, "build"), os.path.join(folder, "out")
    preexec = lambda: os.umask(umask)
    run([CMAKE, "-S", source, "--preset", "package", "-B", build], env=env, preexec_fn=preexec)
    run([CMAKE, "--build", build, "-j8"], env=env, preexec_fn=preexec)
    return make_deb(build, out, env, preexec)


def make_deb(build, out, env, preexec=None):
    run([CPACK, "-G", "DEB", "-B", out], cwd=build, env=env, preexec_fn=preexec)
    packages = [name for name in os.listdir(out) if name.endswith(".deb")]
    if len(packages) != 1:
        raise AssertionError("expected one .deb in %s: %s" % (out, os.listdir(out)))
    return os.path.join(out, packages[0])


class Install(unittest.TestCase):
    def test_install_puts_program_and_manual_page_in_place(self):
        with tempfile.TemporaryDirectory(prefix="trivelandoram-install-") as prefix:
            run([CMAKE, "--install", BUILD, "--prefix", prefix])
            program = os.path.join(prefix, "bin", "trivelandoram")
            self.assertTrue(os.access(program, os.X_OK))
            for installed in ["share/man/man1/trivelandoram.1.gz",
                              "share/man/hu/man1/trivelandoram.1.gz",
                              "share/doc/trivelandoram/copyright",
                              "share/doc/trivelandoram/changelog.gz"]:
                with self.subTest(installed=installed):
                    self.assertTrue(os.path.isfile(os.path.join(prefix, installed)))
            completed = subprocess.run([program], input=b"1\nabc\nr\n\n", capture_output=True, cwd=prefix)
            self.assertEqual(completed.returncode, 0)
            if shutil.which("man"):
                # man finds the page of the language asked for.
                environment = dict(os.environ, MANPATH=os.path.join(prefix, "share", "man"))
                for language, page in [("hu", "share/man/hu/man1/trivelandoram.1.gz"),
                                       ("C", "share/man/man1/trivelandoram.1.gz")]:
                    with self.subTest(language=language):
                        found = run(["man", "-L", language, "-w", "trivelandoram"], env=environment).stdout
                        self.assertEqual(found.strip(), os.path.join(prefix, page))

    def test_installed_folders_are_0755_under_any_umask(self):
        # As the README installs: a user's umask of 077 must not leave
        # folders that no one else can enter; a folder that was there keeps
        # its mode, and so does the prefix's parent.
        for umask in [0o077, 0o022, 0o002]:
            with self.subTest(umask=oct(umask)), \
                    tempfile.TemporaryDirectory(prefix="trivelandoram-install-") as top:
                os.chmod(top, 0o700)
                os.mkdir(os.path.join(top, "usr"))
                os.chmod(os.path.join(top, "usr"), 0o700)
                prefix = os.path.join(top, "usr", "local")
                run([CMAKE, "--install", BUILD, "--prefix", prefix], preexec_fn=lambda: os.umask(umask))
                modes = {}
                for folder, subfolders, _ in os.walk(top):
                    for name in subfolders:
                        path = os.path.join(folder, name)
                        modes[os.path.relpath(path, top)] = stat.S_IMODE(os.stat(path).st_mode)
                expected = {name: 0o755 for name in [
                    "usr/local", "usr/local/share", "usr/local/bin", "usr/local/share/man", "usr/local/share/man/man1",
                    "usr/local/share/man/hu", "usr/local/share/man/hu/man1", "usr/local/share/doc",
                    "usr/local/share/doc/trivelandoram"]}
                expected["usr"] = 0o700
                self.assertEqual({name: oct(mode) for name, mode in modes.items()},
                                 {name: oct(mode) for name, mode in expected.items()})
                self.assertEqual(stat.S_IMODE(os.stat(top).st_mode), 0o700)

    def test_release_program_stays_static(self):
        # Its start-up time is measured: no loader work.
        cache = cmake_cache(BUILD)
        if not (cache.get("TRIVELANDORAM_STATIC") == "ON"
                and cache.get("TRIVELANDORAM_SANITIZE") == cache.get("TRIVELANDORAM_FUZZ") == "OFF"):
            self.skipTest("this build does not link the program statically")
        segments, _ = elf_facts(os.path.join(BUILD, "trivelandoram"))
        self.assertNotIn(PT_INTERP, segments)


class ManualPage(unittest.TestCase):
    @unittest.skipUnless(shutil.which("groff"), "needs groff (Debian package groff-base)")
    def test_manual_pages_have_no_warnings(self):
        for page, device in [(os.path.join(SOURCE, "doc", name), device)
                             for name in ["trivelandoram.1", "trivelandoram.hu.1"]
                             for device in ["ps", "utf8", "latin1"]]:
            with self.subTest(page=os.path.basename(page), device=device):
                completed = subprocess.run(["groff", "-man", "-ww", "-T" + device, "-z", page],
                                           capture_output=True, text=True)
                self.assertEqual((completed.returncode, completed.stderr), (0, ""))


class DebianPackage(unittest.TestCase):
    """The .deb of the package preset, made twice."""

    @classmethod
    def setUpClass(cls):
        missing = [tool for tool in ["cpack", "dpkg-deb", "dpkg-shlibdeps", "file"]
                   if not shutil.which(CPACK if tool == "cpack" else tool)]
        if missing:
            raise unittest.SkipTest("needs %s (Debian packages cmake, dpkg, dpkg-dev, file)"
                                    % ", ".join(missing))
        cls.folder = tempfile.mkdtemp(prefix="trivelandoram-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        # The first build dates the package by the last commit by itself.
        # The second is made from a copy of the checkout in another place,
        # with a build folder of another path length, under another umask,
        # and is told the same date.
        cls.env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
        commit_time = last_commit_time()
        epoch = str(commit_time or 1700000000)
        first_env = cls.env if commit_time else dict(cls.env, SOURCE_DATE_EPOCH=epoch)
        cls.deb = build_package(SOURCE, os.path.join(cls.folder, "first"), 0o022, first_env)
        copy = os.path.join(cls.folder, "checkout-elsewhere")
        shutil.copytree(SOURCE, copy, symlinks=True,
                        ignore=lambda folder, names: {"build", ".git"} if folder == SOURCE else set())
        cls.second_deb = build_package(copy, os.path.join(cls.folder, "second-build-folder"), 0o002,
                                       dict(cls.env, SOURCE_DATE_EPOCH=epoch))
        cls.members = ar_members(cls.deb)
        by_name = {member.name: member for member in cls.members}
        cls.control = deb822(tar_members(by_name["control.tar.gz"])["./control"][1].decode())[0]
        data_name = next(name for name in by_name if name.startswith("data.tar"))
        cls.data = tar_members(by_name[data_name])
        cls.root = os.path.join(cls.folder, "root")
        run(["dpkg", "-x", cls.deb, cls.root])

    def installed(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def field(self, name):
        return "\n".join(self.control[name])

    @unittest.skipUnless(shutil.which("lintian"), "needs lintian (Debian package lintian)")
    def test_lintian_finds_no_error_or_warning(self):
        # lintian unpacks into the system's temporary folder and leaves a
        # folder there: give it one of its own, removed with the test's.
        scratch = tempfile.mkdtemp(dir=self.folder)
        completed = subprocess.run(["lintian", "--fail-on", "error,warning", self.deb],
                                   capture_output=True, text=True, env={**os.environ, "TMPDIR": scratch})
        findings = [line for line in completed.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual((completed.returncode, findings), (0, []), completed.stdout + completed.stderr)

    def test_control_fields(self):
        architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
        for name, pattern in [
                ("Package", r"trivelandoram"),
                ("Version", r"4\.0"),
                ("Architecture", re.escape(architecture)),
                ("Section", r"utils"),
                ("Priority", r"optional"),
                ("Maintainer", r"[^<>]+ <[^@<>\s]+@[^@<>\s]+>"),
                ("Homepage", r"https://\S+"),
                ("Installed-Size", r"[1-9][0-9]*"),
                ("Description", r"cascade cipher [^\n]+(\n[^\n]{1,79})+")]:
            with self.subTest(field=name):
                self.assertRegex(self.field(name), "^(%s)$" % pattern)

    def test_depends_on_what_the_program_links(self):
        depends = [entry.split()[0] for entry in self.field("Depends").split(", ")]
        for library in ["libc6", "libstdc++6"]:
            with self.subTest(library=library):
                self.assertIn(library, depends)

    def test_files_modes_and_owner(self):
        directories = ["./usr", "./usr/bin", "./usr/share", "./usr/share/doc",
                       "./usr/share/doc/trivelandoram", "./usr/share/man", "./usr/share/man/man1",
                       "./usr/share/man/hu", "./usr/share/man/hu/man1"]
        expected = dict({name: (tarfile.DIRTYPE, 0o755) for name in directories}, **{
            "./usr/bin/trivelandoram": (tarfile.REGTYPE, 0o755),
            "./usr/share/doc/trivelandoram/changelog.gz": (tarfile.REGTYPE, 0o644),
            "./usr/share/doc/trivelandoram/copyright": (tarfile.REGTYPE, 0o644),
            "./usr/share/man/man1/trivelandoram.1.gz": (tarfile.REGTYPE, 0o644),
            "./usr/share/man/hu/man1/trivelandoram.1.gz": (tarfile.REGTYPE, 0o644),
        })
        self.assertEqual(sorted(self.data), sorted(expected))
        for name, (info, _) in self.data.items():
            with self.subTest(name=name):
                self.assertEqual((info.type, info.mode, info.uid, info.gid, info.uname, info.gname),
                                 expected[name] + (0, 0, "root", "root"))

    def test_ar_index(self):
        # As dpkg-deb writes it, whatever the umask (the second build's is 002).
        for deb in [self.deb, self.second_deb]:
            members = ar_members(deb)
            with self.subTest(deb=deb):
                self.assertEqual([member.name for member in members][:2], ["debian-binary", "control.tar.gz"])
                self.assertEqual(members[0].body, b"2.0\n")
            for member in members:
                with self.subTest(deb=deb, member=member.name):
                    self.assertEqual((member.mode & 0o777, member.uid, member.gid), (0o644, 0, 0))

    def test_installed_program_is_dynamic_and_stripped(self):
        segments, sections = elf_facts(self.installed("/usr/bin/trivelandoram"))
        self.assertIn(PT_INTERP, segments)
        self.assertNotIn(".symtab", sections)
        self.assertFalse(any(name.startswith(".debug") for name in sections), sections)

    def test_installed_program_runs_a_session(self):
        program = self.installed("/usr/bin/trivelandoram")
        with tempfile.TemporaryDirectory(prefix="trivelandoram-run-") as work:
            completed = subprocess.run(["sh", "-c", "printf '1\\nabc\\nr\\n\\n' | \"$0\"", program],
                                       capture_output=True, cwd=work)
            self.assertEqual((completed.returncode, completed.stderr), (0, b""))
            with open(os.path.join(work, "r"), "rb") as f:
                report = f.read()
        self.assertIn("á f ö".encode("cp1250"), report)
        self.assertIn(b"\r\neof\r\n", report[-20:])

    def test_compressed_documents(self):
        # gzip -9n: no name, no time, best compression; the text unchanged.
        for installed, source in [("/usr/share/man/man1/trivelandoram.1.gz", "doc/trivelandoram.1"),
                                  ("/usr/share/man/hu/man1/trivelandoram.1.gz", "doc/trivelandoram.hu.1"),
                                  ("/usr/share/doc/trivelandoram/changelog.gz", "doc/debian/changelog")]:
            with self.subTest(installed=installed):
                with open(self.installed(installed), "rb") as f:
                    compressed = f.read()
                magic, method, flags, mtime, extra = struct.unpack_from("<HBBIB", compressed)
                self.assertEqual((magic, method, flags, mtime, extra), (0x8b1f, 8, 0, 0, 2))
                with open(os.path.join(SOURCE, source), "rb") as f:
                    self.assertEqual(gzip.decompress(compressed), f.read())

    def test_copyright_is_machine_readable_and_carries_the_license(self):
        with open(self.installed("/usr/share/doc/trivelandoram/copyright")) as f:
            header, files, license_ = deb822(f.read())
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            title, _, notice, *text = f.read().rstrip("\n").split("\n")
        self.assertEqual(title, "MIT License")
        self.assertEqual(header["Format"],
                         ["https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"])
        self.assertEqual(header["Upstream-Name"], ["trivelandoram"])
        self.assertEqual(files["Files"], ["*"])
        self.assertEqual("Copyright (c) " + files["Copyright"][0], notice)
        self.assertEqual(files["License"], ["Expat"])
        self.assertEqual(license_["License"][0], "Expat")
        self.assertEqual(license_["License"][1:], text[1:])

    def test_changelog_entry_is_this_version(self):
        with gzip.open(self.installed("/usr/share/doc/trivelandoram/changelog.gz"), "rt") as f:
            changelog = f.read()
        first, _, rest = changelog.partition("\n")
        self.assertEqual(first, "trivelandoram (%s) unstable; urgency=medium" % self.field("Version"))
        self.assertRegex(rest, r"\n\n -- [^<>\n]+ <[^@<>\s]+@[^@<>\s]+>  "
                               r"\w{3}, \d{2} \w{3} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4}\n")

    def test_two_builds_give_the_same_bytes(self):
        with open(self.deb, "rb") as a, open(self.second_deb, "rb") as b:
            if a.read() == b.read():
                return
        second = {member.name: member.body for member in ar_members(self.second_deb)}
        differing = [member.name for member in self.members if second.get(member.name) != member.body]
        report = ""
        if shutil.which("diffoscope"):
            report = subprocess.run(["diffoscope", self.deb, self.second_deb],
                                    capture_output=True, text=True).stdout[:6000]
        self.fail("the packages differ (members: %s)\n%s" % (differing, report))

    def test_file_times_come_from_source_date_epoch(self):
        commit_time = last_commit_time()
        cases = [("unset", None, commit_time), ("set", "1700000000", 1700000000)]
        for case, epoch, expected in cases:
            with self.subTest(source_date_epoch=case):
                if expected is None:
                    self.skipTest("no git history to date the package by")
                if epoch is None:
                    deb = self.deb
                else:
                    deb = make_deb(os.path.join(self.folder, "first", "build"),
                                   os.path.join(self.folder, "dated"),
                                   dict(self.env, SOURCE_DATE_EPOCH=epoch))
                members = ar_members(deb)
                times = {("ar", member.name): member.mtime for member in members}
                for member in members:
                    if member.name.startswith(("control.tar", "data.tar")):
                        times.update({(member.name, name): info.mtime
                                      for name, (info, _) in tar_members(member).items()})
                self.assertEqual({key: t for key, t in times.items() if t != expected}, {})

    def test_release_build_refuses_to_make_a_deb(self):
        # Its program is static, which Debian's packages must not be.
        with tempfile.TemporaryDirectory(prefix="trivelandoram-refused-") as out:
            completed = subprocess.run([CPACK, "-G", "DEB", "-B", out], cwd=BUILD,
                                       capture_output=True, text=True)
            self.assertNotEqual(completed.returncode, 0)
            self.assertIn("cmake --preset package", " ".join((completed.stdout + completed.stderr).split()))
            self.assertEqual([name for name in os.listdir(out) if name.endswith(".deb")], [])


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    skips.main()
