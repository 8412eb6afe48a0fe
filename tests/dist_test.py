#!/usr/bin/env python3
"""Every download from one command: cmake -P cmake/dist.cmake.

Usage: dist_test.py SOURCE_DIR [unittest args]

The command runs twice, each time in a copy of SOURCE_DIR without its build
folders, node_modules or dist/ (as a fresh clone has it), in two places of
different path lengths, under the umasks 022 and 077 and two time zones,
both dated by the last commit. Both must write the same dist/: the same
SHA256SUMS over the same files; lintian must find nothing in the .deb made
under umask 077, and every zip member must carry the attributes of a file
made on Windows, nothing of the builder's modes. Then once more in the
first copy, over stale files left in its build folder: the same dist/
again. Needs what the three builds need (dpkg-dev, MinGW-w64,
Emscripten, rsvg-convert, node and npm with the npm registry); skipped,
with the reason, where one is missing. CMAKE names the cmake to use (by
default the one on PATH).
"""

import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from package_test import ar_members, run  # noqa: E402
from windows_zip_test import folder_name, last_commit_time, project_version, MEMBERS  # noqa: E402
import skips  # noqa: E402
import windows_zip_test  # noqa: E402

SOURCE = None
CMAKE = os.environ.get("CMAKE") or shutil.which("cmake") or "cmake"
TOOLS = {"dpkg-shlibdeps": "dpkg-dev", "x86_64-w64-mingw32-g++-posix": "g++-mingw-w64-x86-64-posix",
         "emcc": "emscripten", "rsvg-convert": "librsvg2-bin", "node": "nodejs", "npm": "npm"}
LEFT_OUT = {"build", "dist", "node_modules", ".git"}


def copy_checkout(target):
    shutil.copytree(SOURCE, target, symlinks=True,
                    ignore=lambda folder, names: LEFT_OUT & set(names) if folder == SOURCE else set())


def make_dist(checkout, umask, tz, epoch):
    env = {name: value for name, value in os.environ.items() if name not in ("SOURCE_DATE_EPOCH", "TZ")}
    env.update(TZ=tz, SOURCE_DATE_EPOCH=str(epoch))
    run([CMAKE, "-P", os.path.join(checkout, "cmake", "dist.cmake")], cwd=checkout, env=env,
        preexec_fn=lambda: os.umask(umask))
    return os.path.join(checkout, "dist")


def zip_contents(path):
    with zipfile.ZipFile(path) as archive:
        return {info.filename: (info.date_time, archive.read(info)) for info in archive.infolist()}


class Dist(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = ["%s (%s)" % (tool, package) for tool, package in TOOLS.items() if not shutil.which(tool)]
        if missing:
            raise unittest.SkipTest("needs " + ", ".join(missing))
        windows_zip_test.SOURCE = SOURCE
        cls.version = project_version()
        cls.epoch = last_commit_time() or 1700000000
        cls.folder = tempfile.mkdtemp(prefix="trivelandoram-dist-")
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        cls.checkouts = [os.path.join(cls.folder, "a"), os.path.join(cls.folder, "second", "checkout-elsewhere")]
        for checkout in cls.checkouts:
            copy_checkout(checkout)
        cls.dist = make_dist(cls.checkouts[0], 0o022, "UTC0", cls.epoch)
        # Under umask 077 every folder CPack stages is drwx------.
        cls.second_dist = make_dist(cls.checkouts[1], 0o077, "XYZ-05:30", cls.epoch)
        # Once more in the first checkout, over files left in its build
        # folder: in the page's folder, where the web zip is staged, and
        # where the web build keeps its list.
        with open(os.path.join(cls.dist, "SHA256SUMS"), "rb") as f:
            cls.first_sums = f.read()
        work = os.path.join(cls.checkouts[0], "build", "dist")
        for stale in ["web/stale.js", "stage/trivelandoram-%s-web/stale.js" % cls.version, "emscripten/stale.js"]:
            os.makedirs(os.path.dirname(os.path.join(work, stale)), exist_ok=True)
            with open(os.path.join(work, stale), "w") as f:
                f.write("left over\n")
        make_dist(cls.checkouts[0], 0o022, "UTC0", cls.epoch)
        cls.names = {
            "deb": "trivelandoram_%s_%s.deb" % (cls.version, run(["dpkg", "--print-architecture"]).stdout.strip()),
            "windows": "trivelandoram-%s-win64.zip" % cls.version,
            "web": "trivelandoram-%s-web.zip" % cls.version,
            "single": "trivelandoram.html",
        }

    def read(self, name, dist=None):
        with open(os.path.join(dist or self.dist, name), "rb") as f:
            return f.read()

    def test_two_checkouts_give_the_same_downloads(self):
        first, second = self.read("SHA256SUMS"), self.read("SHA256SUMS", self.second_dist)
        if first == second:
            return
        differing = [name for name in sorted(os.listdir(self.dist))
                     if self.read(name) != self.read(name, self.second_dist)]
        members = []
        for name in differing:
            if name.endswith(".zip"):
                a, b = zip_contents(os.path.join(self.dist, name)), zip_contents(os.path.join(self.second_dist, name))
                members += ["%s:%s" % (name, member) for member in sorted(set(a) | set(b))
                            if a.get(member) != b.get(member)]
        self.fail("the downloads differ: %s %s" % (differing, members))

    def test_a_second_run_over_stale_files_gives_the_same_downloads(self):
        self.assertEqual(self.read("SHA256SUMS"), self.first_sums)
        contents = zip_contents(os.path.join(self.dist, self.names["web"]))
        self.assertEqual([name for name in contents if "stale" in name], [])
        self.assertNotIn(b"stale", self.read("trivelandoram.html"))

    def test_dist_holds_the_four_downloads_and_their_checksums(self):
        self.assertEqual(sorted(os.listdir(self.dist)), sorted(list(self.names.values()) + ["SHA256SUMS"]))
        lines = self.read("SHA256SUMS").decode("ascii").splitlines()
        # As sha256sum writes it (and checks it with -c): by name.
        self.assertEqual([line.split("  ", 1)[1] for line in lines], sorted(self.names.values()))
        for line in lines:
            digest, name = line.split("  ", 1)
            with self.subTest(name=name):
                self.assertEqual(digest, hashlib.sha256(self.read(name)).hexdigest())
        if shutil.which("sha256sum"):
            run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=self.dist)

    def test_the_debian_package_and_the_windows_zip(self):
        self.assertEqual([member.name for member in ar_members(os.path.join(self.dist, self.names["deb"]))][:2],
                         ["debian-binary", "control.tar.gz"])
        self.assertEqual(sorted(zip_contents(os.path.join(self.dist, self.names["windows"]))),
                         [folder_name() + "/" + name for name in MEMBERS])

    @unittest.skipUnless(shutil.which("lintian"), "needs lintian (Debian package lintian)")
    def test_lintian_finds_nothing_in_the_package_made_under_umask_077(self):
        # lintian leaves a folder in the system's temporary folder: give it
        # one of its own, removed with the test's.
        scratch = tempfile.mkdtemp(dir=self.folder)
        completed = subprocess.run(["lintian", "--fail-on", "error,warning",
                                    os.path.join(self.second_dist, self.names["deb"])],
                                   capture_output=True, text=True, env={**os.environ, "TMPDIR": scratch})
        findings = [line for line in completed.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual((completed.returncode, findings), (0, []), completed.stdout + completed.stderr)

    def test_zip_members_are_files_made_on_windows(self):
        # The archive attribute alone, no Unix mode, whoever built it and
        # under which umask; no folder entries (the names carry the folder).
        for dist in [self.dist, self.second_dist]:
            for kind in ["windows", "web"]:
                with zipfile.ZipFile(os.path.join(dist, self.names[kind])) as archive:
                    infos = archive.infolist()
                with self.subTest(dist=dist, zip=kind):
                    self.assertNotEqual(infos, [])
                    self.assertEqual({(info.create_system, info.external_attr, info.is_dir()) for info in infos},
                                     {(0, 0x20, False)})

    def test_the_page_zip_is_the_folder_its_service_worker_keeps(self):
        # One folder named for the version; every file in it but the source
        # maps is one the service worker lists, with its bytes, and nothing
        # is missing.
        contents = zip_contents(os.path.join(self.dist, self.names["web"]))
        top = "trivelandoram-%s-web/" % self.version
        self.assertEqual([name for name in contents if not name.startswith(top)], [])
        files = {name[len(top):]: data for name, (_, data) in contents.items()}
        for needed in ["index.html", "sw.js", "manifest.webmanifest", "icon-192.png", "icon-512.png",
                       "icon-512-maskable.png", "trivelandoram.wasm", "trivelandoram.js"]:
            with self.subTest(needed=needed):
                self.assertIn(needed, files)
        listed = json.loads(re.search(rb"const kBuild = (\{.*?\n\});", files["sw.js"], re.S).group(1))
        self.assertEqual({entry["name"]: entry["sha256"] for entry in listed["files"]},
                         {name: hashlib.sha256(data).hexdigest() for name, data in files.items()
                          if name != "sw.js" and not name.endswith(".map")})
        date_time = time.gmtime(self.epoch - self.epoch % 2)[:6]
        self.assertEqual({date for date, _ in contents.values()}, {date_time})

    def test_the_single_file_carries_the_zipped_program(self):
        contents = zip_contents(os.path.join(self.dist, self.names["web"]))
        wasm = contents["trivelandoram-%s-web/trivelandoram.wasm" % self.version][1]
        self.assertIn(b'id="trivelandoram-wasm">' + base64.b64encode(wasm) + b"</script>",
                      self.read("trivelandoram.html"))

    def test_a_tree_without_history_or_date_is_refused(self):
        env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
        completed = subprocess.run([CMAKE, "-P", os.path.join(self.checkouts[0], "cmake", "dist.cmake")],
                                   cwd=self.checkouts[0], env=env, capture_output=True, text=True)
        self.assertNotEqual(completed.returncode, 0)
        self.assertIn("SOURCE_DATE_EPOCH", " ".join((completed.stdout + completed.stderr).split()))


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    skips.main()
