// Report names on the web page, which has one folder, the current one (and
// those above it), empty, and none of a system's other folders and devices: a name that leads out of
// that folder answers as on a POSIX system run in an empty folder, so that
// the page's run fails, or goes on, where a native run does, with the same
// line. Decided apart from the page's file system, so that it is tested
// natively.
#pragma once

#include <memory>
#include <string_view>

#include "io/byte_stream.h"

namespace trivelandoram {

// Where a report name leads, read as POSIX paths are.
enum class PagePlace {
  kFile,           // a file of the page's folder or one above ("r.txt", "./r.txt", "../r.txt"), which the page makes
  kFolder,         // a folder ("dir/", ".", "..", "/", "/dev"): refused, Is a directory
  kMissingFolder,  // in a folder the page has not ("sub/r.txt", "../x/r.txt", "/tmp/r.txt"): refused, No such file or directory
  kNotAFolder,     // in a device as if a folder ("/dev/null/r.txt"): refused, Not a directory
  kSystemFolder,   // a new file in / or /dev: refused, as to a user, File access denied
  kFullDevice,     // /dev/full: made, and every write fails: Disk full
  kNullDevice,     // /dev/null, /dev/zero: made, and what is written goes nowhere
};

// Where `name` (the bytes as typed) leads. Cannot fail.
PagePlace pagePlaceOf(std::string_view name);

// The report `name` leads to where that is no file of the page's folder:
// throws Failure for a refusal, in the words and with the subject a POSIX
// system's run gives (reportFileSubject(), platform/fd_streams.h's
// creationRefusal()); gives a device's sink, whose writes fail or vanish as
// that device's do. Gives nullptr for a file of the page's folder, which the
// caller makes.
std::unique_ptr<ByteSink> openOutsideThePageFolder(const TypedName& name);

}  // namespace trivelandoram
