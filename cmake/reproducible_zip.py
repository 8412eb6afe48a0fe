#!/usr/bin/env python3
"""Rewrites a zip so that its bytes depend only on what it holds.

Usage: reproducible_zip.py ZIP [EPOCH]

The members keep their names and contents; they are written anew in the
order of their names, dated EPOCH (seconds since 1970, in UTC; the current
time without it), marked as made on MS-DOS/Windows with the archive
attribute alone, and compressed with zlib at level 9. Nothing of the builder
stays: no owner, no Unix mode, no time zone, no extra fields. Folders are
left out; the names of the files carry them.
"""

import os
import sys
import time
import zipfile

MS_DOS = 0
FILE_ATTRIBUTE_ARCHIVE = 0x20


def dos_date_time(epoch):
    """The date and time of a zip entry, in UTC, within what the format can
    hold (1980 to 2107)."""
    moment = time.gmtime(epoch)[:6]
    return max(min(moment, (2107, 12, 31, 23, 59, 58)), (1980, 1, 1, 0, 0, 0))


def rewrite(path, epoch):
    with zipfile.ZipFile(path) as source:
        members = sorted((info.filename, source.read(info)) for info in source.infolist() if not info.is_dir())
    names = [name for name, _ in members]
    if len(set(names)) != len(names):
        raise SystemExit("%s holds a name twice" % path)
    date_time = dos_date_time(epoch)
    temporary = path + ".rewritten"
    with zipfile.ZipFile(temporary, "w") as target:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = MS_DOS
            info.external_attr = FILE_ATTRIBUTE_ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)
    os.replace(temporary, path)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    rewrite(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 and sys.argv[2] else int(time.time()))
