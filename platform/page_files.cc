#include "platform/page_files.h"

#include <cerrno>
#include <string>
#include <utility>

#include "io/failure.h"
#include "platform/fd_streams.h"

namespace trivelandoram {
namespace {

// The folders a name may pass through on the page, and what stops it. The
// page's folder and those above it are there, empty: a file may be made in
// each, as natively in an empty folder's parent.
enum class Folder { kPage, kRoot, kDev, kMissing, kNotAFolder };

bool isDevice(std::string_view name) { return name == "full" || name == "null" || name == "zero"; }

Folder step(Folder from, std::string_view component) {
  if (component.empty() || component == ".") return from;
  if (component == "..") return from == Folder::kPage ? Folder::kPage : Folder::kRoot;
  if (from == Folder::kRoot && component == "dev") return Folder::kDev;
  if (from == Folder::kDev && isDevice(component)) return Folder::kNotAFolder;
  return Folder::kMissing;  // the page's folder is empty, and no other is there
}

// Every write fails, as /dev/full's do.
class FullDevice : public ByteSink {
 public:
  explicit FullDevice(std::string subject) : subject_(std::move(subject)) {}
  void write(std::string_view bytes) override {
    if (!bytes.empty()) throw Failure(subject_, describeError(ENOSPC));
  }
  void close() override {}

 private:
  std::string subject_;
};

// What is written goes nowhere, as with /dev/null.
class NullDevice : public ByteSink {
 public:
  void write(std::string_view) override {}
  void close() override {}
};

}  // namespace

PagePlace pagePlaceOf(std::string_view name) {
  // With O_CREAT a name that ends with a slash is refused as a folder once
  // the folders before it are there, whatever it names.
  bool trailing_slash = false;
  while (name.size() > 1 && name.ends_with('/')) {
    name.remove_suffix(1);
    trailing_slash = true;
  }
  if (name == "/") return PagePlace::kFolder;
  Folder folder = name.starts_with('/') ? Folder::kRoot : Folder::kPage;
  for (auto slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/')) {
    folder = step(folder, name.substr(0, slash));
    name.remove_prefix(slash + 1);
    if (folder == Folder::kMissing) return PagePlace::kMissingFolder;
    if (folder == Folder::kNotAFolder) return PagePlace::kNotAFolder;
  }
  if (trailing_slash || name == "." || name == "..") return PagePlace::kFolder;
  if (folder == Folder::kPage) return PagePlace::kFile;
  if (folder == Folder::kRoot) return name == "dev" ? PagePlace::kFolder : PagePlace::kSystemFolder;
  if (name == "full") return PagePlace::kFullDevice;
  return isDevice(name) ? PagePlace::kNullDevice : PagePlace::kSystemFolder;
}

std::unique_ptr<ByteSink> openOutsideThePageFolder(const TypedName& name) {
  const auto refuse = [&name](int error) { return Failure(reportFileSubject(name.shown), creationRefusal(error)); };
  switch (pagePlaceOf(name.bytes)) {
    case PagePlace::kFile:
      return nullptr;
    case PagePlace::kFolder:
      throw refuse(EISDIR);
    case PagePlace::kMissingFolder:
      throw refuse(ENOENT);
    case PagePlace::kNotAFolder:
      throw refuse(ENOTDIR);
    case PagePlace::kSystemFolder:
      throw refuse(EACCES);
    case PagePlace::kFullDevice:
      return std::make_unique<FullDevice>(reportFileSubject(name.shown));
    case PagePlace::kNullDevice:
      return std::make_unique<NullDevice>();
  }
  return nullptr;
}

}  // namespace trivelandoram
