#include "platform/page_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "io/failure.h"
#include "platform/fd_streams.h"

namespace trivelandoram {
namespace {

// What becomes of a report under `name` up to its first line: refused (the
// failure's line), a sink whose first write fails (that line), or written.
struct Fate {
  std::optional<std::string> failure;  // nothing: written
  bool operator==(const Fate&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fate& fate) {
  return out << (fate.failure ? *fate.failure : std::string("written"));
}

Fate fateOf(FileOpener* files, const std::string& name) {
  try {
    const TypedName typed{name, name};
    std::unique_ptr<ByteSink> sink = files ? files->create(typed) : openOutsideThePageFolder(typed);
    if (!sink) return {std::string("a file of the page")};
    sink->write("Trivelandoram\r\n");
    sink->close();
    return {};
  } catch (const Failure& failure) {
    return {std::string(failure.what())};
  }
}

const std::string kIsAFolder = "File access denied (Is a directory)";
const std::string kNoFolder = "File access denied (No such file or directory)";

TEST(PageFiles, ANameLeadsWhereAPosixPathLeads) {
  struct Case {
    const char* name;
    PagePlace place;
  };
  const Case cases[] = {
      {"r.txt", PagePlace::kFile},
      {"abc.txt", PagePlace::kFile},
      {"./r.txt", PagePlace::kFile},
      {".r", PagePlace::kFile},
      {"...", PagePlace::kFile},
      {"dir/", PagePlace::kFolder},
      {"dir//", PagePlace::kFolder},
      {"r.txt/", PagePlace::kFolder},
      {".", PagePlace::kFolder},
      {"..", PagePlace::kFolder},
      {"./", PagePlace::kFolder},
      {"/", PagePlace::kFolder},
      {"///", PagePlace::kFolder},
      {"/dev", PagePlace::kFolder},
      {"/dev/", PagePlace::kFolder},
      {"/dev/full/", PagePlace::kFolder},  // a slash at the end refuses first
      {"/nowhere/", PagePlace::kFolder},
      {"sub/r.txt", PagePlace::kMissingFolder},
      {"sub/dir/", PagePlace::kMissingFolder},
      {"../r.txt", PagePlace::kFile},  // the folder above, as natively
      {"../../r.txt", PagePlace::kFile},
      {"../x/r.txt", PagePlace::kMissingFolder},
      {"/tmp/r.txt", PagePlace::kMissingFolder},
      {"/dev/null/r.txt", PagePlace::kNotAFolder},
      {"/dev/nothere", PagePlace::kSystemFolder},
      {"/r.txt", PagePlace::kSystemFolder},
      {"/dev/full", PagePlace::kFullDevice},
      {"//dev//full", PagePlace::kFullDevice},
      {"/dev/./full", PagePlace::kFullDevice},
      {"/dev/../dev/full", PagePlace::kFullDevice},
      {"/dev/null", PagePlace::kNullDevice},
      {"/dev/zero", PagePlace::kNullDevice},
      {"dev/full", PagePlace::kMissingFolder},  // relative: no folder dev on the page
  };
  for (const Case& c : cases) EXPECT_EQ(pagePlaceOf(c.name), c.place) << c.name;
}

TEST(PageFiles, EndsARunAsANativeRunInAnEmptyFolderDoes) {
  // The same line as the native program's, held against the file system
  // itself in an empty folder of its own (names whose folders a system has
  // but the page has not, such as /tmp, are no part of this).
  struct Case {
    const char* name;
    std::optional<std::string> failure;  // nothing: written, or the page's own file
  };
  const Case cases[] = {
      {"dir/", "report file \"dir/\": " + kIsAFolder},
      {".", "report file \".\": " + kIsAFolder},
      {"..", "report file \"..\": " + kIsAFolder},
      {"/", "report file \"/\": " + kIsAFolder},
      {"/dev/full/", "report file \"/dev/full/\": " + kIsAFolder},
      {"sub/r.txt", "report file \"sub/r.txt\": " + kNoFolder},
      {"../x/r.txt", "report file \"../x/r.txt\": " + kNoFolder},
      {"/nonexistent-folder/r.txt", "report file \"/nonexistent-folder/r.txt\": " + kNoFolder},
      {"/dev/null/r.txt", "report file \"/dev/null/r.txt\": File access denied (Not a directory)"},
      {"/dev/full", "report file \"/dev/full\": Disk full"},
      {"//dev//full", "report file \"//dev//full\": Disk full"},
      {"/dev/null", std::nullopt},
      {"/dev/zero", std::nullopt},
  };
  std::error_code error;
  const std::filesystem::path before = std::filesystem::current_path();
  std::string folder = (std::filesystem::temp_directory_path() / "trivelandoram-page-files-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::filesystem::current_path(folder);
  FdFileOpener native;
  for (const Case& c : cases) {
    const Fate page = fateOf(nullptr, c.name);
    EXPECT_EQ(page, Fate{c.failure}) << c.name;
    EXPECT_EQ(fateOf(&native, c.name), page) << c.name << ", natively";
  }
  // A name of the page's folder is the page's to make.
  EXPECT_EQ(fateOf(nullptr, "r.txt"), Fate{std::string("a file of the page")});
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder, error);
}

TEST(PageFiles, ANameThatLeadsNowhereIsRefusedInTheWordsOfTheTypedName) {
  // The subject quotes the name as shown, controls escaped, as natively.
  try {
    openOutsideThePageFolder(TypedName{"a\x1b/", "a\x1b/"});
    ADD_FAILURE() << "no refusal";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "report file \"a\\x1b/\": File access denied (Is a directory)");
  }
}

}  // namespace
}  // namespace trivelandoram
