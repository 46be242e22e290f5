// Replacing, appending to and reading files so that a failure loses
// nothing: the old file stays byte for byte, nothing is left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "child_step.h"
#include "storage/block_file.h"
#include "storage/durable_file.h"
#include "storage/file_length.h"
#include "temp_folder.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

namespace fs = std::filesystem;

// Only the twelve permission bits, with the file type masked off. The zeroed struct makes a failed
// stat come out as mode 0, and stat follows links, so a link gives the mode of its target.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The mask can be read only by setting it, so it is cleared and put back at once. A file made
// between the two calls would get no masking.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// A file's bytes as its blocks give them.
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes = kLargestWholeFile) {
  // An empty block ends the loop, so an empty file gives an empty string. Each block is copied
  // into the result before next() is called again.
  BlockFile file(path, maxBytes);
  std::string bytes;
  for (std::string_view block = file.next(); !block.empty(); block = file.next()) bytes += block;
  return bytes;
}

class SafeFileTest : public ::testing::Test {
 protected:
  // Must stay declared before `song`, whose initialiser asks it for a path; members are
  // initialised in the order they are declared.
  TempFolder folder;
  const std::string song = folder.name("song.ftx");
  const std::string oldBytes = std::string(" 5            7\r\n") + std::string(800, 'o') + "\r\n";
  const std::string newBytes = std::string(10000, 'n');
};

TEST_F(SafeFileTest, ReplaceMakesAndReplacesLeavingNothingBeside) {
  // All three rounds write the same path: the first makes the file, the second replaces it with a
  // longer one, and the last with an empty one, so a leftover tail would show.
  for (const std::string& bytes : {std::string("first\r\n"), newBytes, std::string()}) {
    ReplaceFile(song, bytes);
    EXPECT_EQ(folder.read("song.ftx"), bytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"song.ftx"});
  }
}

TEST_F(SafeFileTest, NewFileGetsTheUsualPermissions) {
  ReplaceFile(song, "x");
  // With a umask of 022, for example, this is 0644.
  EXPECT_EQ(ModeOf(song), 0666 & ~CurrentUmask());
}

TEST_F(SafeFileTest, ReplaceKeepsThePermissions) {
  // chmod ignores the umask, so each mode is set exactly. 0751 has execute bits that a newly made
  // file would not get from 0666.
  for (const mode_t mode : {0600, 0640, 0751}) {
    SCOPED_TRACE(mode);
    folder.write("song.ftx", oldBytes);
    chmod(song.c_str(), mode);
    ReplaceFile(song, newBytes);
    EXPECT_EQ(ModeOf(song), mode);
    EXPECT_EQ(folder.read("song.ftx"), newBytes);
  }
}

TEST_F(SafeFileTest, LinkStaysAndTheFileBehindItIsReplaced) {
  fs::create_directory(folder.name("sub"));
  folder.write("sub/real.ftx", oldBytes);
  // A relative target is resolved from the link's own folder. The second link points at a file
  // that does not exist yet, so replacing through it has to make that file in `sub`.
  fs::create_symlink("sub/real.ftx", song);
  fs::create_symlink("sub/later.ftx", folder.name("dangling.ftx"));
  ReplaceFile(song, newBytes);
  ReplaceFile(folder.name("dangling.ftx"), "later");
  EXPECT_TRUE(fs::is_symlink(song));
  EXPECT_TRUE(fs::is_symlink(folder.name("dangling.ftx")));
  EXPECT_EQ(folder.read("sub/real.ftx"), newBytes);
  EXPECT_EQ(folder.read("sub/later.ftx"), "later");
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"dangling.ftx", "song.ftx", "sub"}));
  EXPECT_EQ(folder.entries("sub"), (std::set<std::string>{"later.ftx", "real.ftx"}));
}

TEST_F(SafeFileTest, ReplaceRefusesWhatItMayNotReplace) {
  fs::create_directory(folder.name("sub"));
  folder.write("locked.ftx", oldBytes);
  chmod(folder.name("locked.ftx").c_str(), 0444);
  // Opening a pipe in the ordinary way waits for its other end, so the refusal has to come without
  // such a wait or the test would hang.
  mkfifo(folder.name("pipe").c_str(), 0600);
  // Taken once everything is laid out, so that anything a refused replacement adds or removes
  // shows, in the folder itself or, by the check below, in `sub`.
  const std::set<std::string> before = folder.entries();
  for (const char* name : {"missing/song.ftx", "sub", "pipe", "locked.ftx"}) {
    SCOPED_TRACE(name);
    // The superuser may write any file, as it may open it for writing.
    if (std::string(name) == "locked.ftx" && geteuid() == 0) continue;
    EXPECT_EQ(FileErrorOf([&] { ReplaceFile(folder.name(name), newBytes); }), "*Disk Error*");
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(folder.entries("sub").empty());
  }
  EXPECT_EQ(folder.read("locked.ftx"), oldBytes);
}

// A write stopped part-way, as by a full disk, by either way of writing, to
// a file that was there and to one that was not.
TEST_F(SafeFileTest, FailingPartWayLeavesTheFileAsItWas) {
  // Default arguments do not apply through a function pointer, so the system calls are passed
  // explicitly below.
  const struct {
    const char* name;
    void (*write)(const std::string&, std::string_view, const SystemCalls&);
  } writers[] = {
      {"replace", ReplaceFile},
      {"append", AppendToFile},
  };
  for (const auto& writer : writers) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(writer.name) + (existed ? ", existing" : ", new"));
      // Removing a missing file is no error, so every round starts without the file, whatever the
      // last one left.
      fs::remove(song);
      if (existed) folder.write("song.ftx", oldBytes);
      // The 10000 new bytes cross the limit of 4096 both from an empty file and after the 800-odd
      // old ones, so either writer is stopped in the middle.
      EXPECT_EQ(FileErrorUnderSizeLimit(4096, [&] { writer.write(song, newBytes, kSystemCalls); }),
                "*Disk Error*");
      EXPECT_EQ(fs::exists(song), existed);
      if (existed) {
        EXPECT_EQ(folder.read("song.ftx"), oldBytes);
      }
      // With the existence check above, the count is enough: one entry is the song itself, none
      // means no partial file stayed behind.
      EXPECT_EQ(folder.entries().size(), existed ? 1u : 0u);
    }
  }
}

TEST_F(SafeFileTest, AppendAddsAtTheEndThroughLinksAndMakesMissingFiles) {
  folder.write("real.tab", "abc");
  fs::create_symlink("real.tab", folder.name("link.tab"));
  // If the link were replaced instead of followed, real.tab would still read "abc".
  AppendToFile(folder.name("link.tab"), "def");
  AppendToFile(folder.name("new.tab"), "ghi");
  EXPECT_EQ(folder.read("real.tab"), "abcdef");
  EXPECT_TRUE(fs::is_symlink(folder.name("link.tab")));
  EXPECT_EQ(folder.read("new.tab"), "ghi");
}

TEST_F(SafeFileTest, AppendRefusesAFolder) {
  fs::create_directory(folder.name("sub"));
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(folder.name("sub"), "x"); }), "*Disk Error*");
}

TEST_F(SafeFileTest, ReadGivesEveryByte) {
  std::string bytes;
  // Every byte value once, including NUL, carriage return and line feed, so any text conversion or
  // stop at a NUL would show.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  bytes += std::string(100000, 'z');
  folder.write("song.ftx", bytes);
  EXPECT_EQ(ReadWholeFile(song), bytes);
}

TEST_F(SafeFileTest, ReadRefusesWhatIsNoFileOrTooLong) {
  fs::create_directory(folder.name("sub"));
  mkfifo(folder.name("pipe").c_str(), 0600);
  // One byte more than the limit of 100 passed below.
  folder.write("long.ftx", std::string(101, 'x'));
  for (const char* name : {"missing.ftx", "sub", "pipe", "long.ftx"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileErrorOf([&] { ReadWholeFile(folder.name(name), 100); }), "*File Not Found*");
  }
}

TEST_F(SafeFileTest, ExistingLengthCountsOnlyFilesWithContent) {
  folder.write("empty.tab", "");
  folder.write("song.tab", "abc");
  fs::create_directory(folder.name("sub"));
  // A missing file and an empty one both give 0, so the result cannot tell them apart; a folder is
  // an error instead.
  EXPECT_EQ(ExistingFileLength(folder.name("missing.tab")), 0u);
  EXPECT_EQ(ExistingFileLength(folder.name("empty.tab")), 0u);
  EXPECT_EQ(ExistingFileLength(folder.name("song.tab")), 3u);
  EXPECT_EQ(FileErrorOf([&] { ExistingFileLength(folder.name("sub")); }), "*Disk Error*");
}

}  // namespace
}  // namespace fretix::testing
