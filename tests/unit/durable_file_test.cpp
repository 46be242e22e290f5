// The one durable file writer: its steps in their order, seen through the
// system calls it makes; a failure at any call losing nothing; the leftovers
// of killed runs cleared, those of running ones kept; a file rewritten in
// place where its folder takes no new file.
#include "core/durable_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "child_step.h"
#include "core/file_error.h"
#include "file_error_of.h"
#include "temp_folder.h"

namespace fretix::testing {
namespace {

namespace fs = std::filesystem;

// The calls as the system makes them, each written down as "call what",
// where "what" says which file: "new" (the program's new copy), "second"
// (the old file's second name), "target", "kept" (the previous copy),
// "folder". The call numbered `failAt` (from 0) fails instead, with EIO.
class RecordingCalls : public SystemCalls {
 public:
  explicit RecordingCalls(std::string target, std::optional<std::size_t> failAt = std::nullopt)
      : target_(std::move(target)), failAt_(failAt) {}

  mutable std::vector<std::string> calls;

  int open(const char* path, int flags, mode_t mode) const override {
    if (fails("open", path)) return -1;
    const int fd = SystemCalls::open(path, flags, mode);
    if (fd >= 0) names_[fd] = what(path);
    return fd;
  }
  ssize_t read(int fd, void* b, size_t n) const override {
    return fails("read", fd) ? -1 : SystemCalls::read(fd, b, n);
  }
  ssize_t write(int fd, const void* b, size_t n) const override {
    return fails("write", fd) ? -1 : SystemCalls::write(fd, b, n);
  }
  ssize_t pwrite(int fd, const void* b, size_t n, off_t at) const override {
    return fails("pwrite", fd) ? -1 : SystemCalls::pwrite(fd, b, n, at);
  }
  int ftruncate(int fd, off_t n) const override {
    return fails("ftruncate", fd) ? -1 : SystemCalls::ftruncate(fd, n);
  }
  int fsync(int fd) const override { return fails("fsync", fd) ? -1 : SystemCalls::fsync(fd); }
  int close(int fd) const override {
    const bool failed = fails("close", fd);
    // A close that fails has closed the descriptor all the same.
    const int result = SystemCalls::close(fd);
    return failed ? -1 : result;
  }
  int fstat(int fd, struct stat* st) const override {
    return fails("fstat", fd) ? -1 : SystemCalls::fstat(fd, st);
  }
  int fchmod(int fd, mode_t m) const override {
    return fails("fchmod", fd) ? -1 : SystemCalls::fchmod(fd, m);
  }
  int fchown(int fd, uid_t u, gid_t g) const override {
    return fails("fchown", fd) ? -1 : SystemCalls::fchown(fd, u, g);
  }
  int flock(int fd, int op) const override {
    return fails("flock", fd) ? -1 : SystemCalls::flock(fd, op);
  }
  int link(const char* from, const char* to) const override {
    return fails("link", what(from) + ">" + what(to)) ? -1 : SystemCalls::link(from, to);
  }
  int rename(const char* from, const char* to) const override {
    return fails("rename", what(from) + ">" + what(to)) ? -1 : SystemCalls::rename(from, to);
  }
  int unlink(const char* path) const override {
    return fails("unlink", path) ? -1 : SystemCalls::unlink(path);
  }

  // Where a call stands in the record; -1 when it is not there.
  long place(const std::string& call) const {
    const auto at = std::find(calls.begin(), calls.end(), call);
    return at == calls.end() ? -1 : long(at - calls.begin());
  }
  long lastPlace(const std::string& call) const {
    const auto at = std::find(calls.rbegin(), calls.rend(), call);
    return at == calls.rend() ? -1 : long(calls.rend() - at) - 1;
  }

 private:
  std::string what(const std::string& path) const {
    const std::string name = fs::path(path).filename().string();
    if (path == target_) return "target";
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0) return "new";
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".old") == 0 && name[0] == '.') {
      return "second";
    }
    if (name == "kept") return "kept";
    if (fs::is_directory(path)) return "folder";
    return name;
  }
  bool fails(const std::string& call, int fd) const {
    const auto named = names_.find(fd);
    return fails(call, named == names_.end() ? "?" : named->second);
  }
  bool fails(const std::string& call, const std::string& what) const {
    calls.push_back(call + " " + what);
    if (failAt_ && calls.size() - 1 == *failAt_) {
      errno = EIO;
      return true;
    }
    return false;
  }
  bool fails(const std::string& call, const char* path) const { return fails(call, what(path)); }

  std::string target_;
  std::optional<std::size_t> failAt_;
  mutable std::map<int, std::string> names_;
};

class DurableFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string song = folder.name("song.ftx");
  const std::string oldBytes = " 5            7\r\n";
  const std::string newBytes = std::string(70000, 'n');

  void replaceKeeping(const SystemCalls& sys) {
    FileReplacement copy(song, sys);
    copy.keepPreviousAs("kept");
    copy.write(newBytes.substr(0, 100));
    copy.write(newBytes.substr(100));
    copy.commit();
  }
};

// The order that makes a replacement durable: every byte written before the
// copy is synced, the copy synced before it takes the name, the folder
// synced after the rename; the previous copy kept by a second name before.
TEST_F(DurableFileTest, StepsComeInTheirOrder) {
  folder.write("song.ftx", oldBytes);
  const RecordingCalls sys(song);
  replaceKeeping(sys);
  ASSERT_EQ(folder.read("song.ftx"), newBytes);
  ASSERT_EQ(folder.read("kept"), oldBytes);
  const long created = sys.place("open new");
  const long lastWrite = sys.lastPlace("write new");
  const long synced = sys.place("fsync new");
  const long linked = sys.place("link target>second");
  const long kept = sys.place("rename second>kept");
  const long renamed = sys.place("rename new>target");
  const long folderSynced = sys.lastPlace("fsync folder");
  std::string record;
  for (const std::string& c : sys.calls) record += c + "\n";
  SCOPED_TRACE(record);
  for (const long step : {created, lastWrite, synced, linked, kept, renamed, folderSynced}) {
    EXPECT_GE(step, 0);
  }
  EXPECT_LT(created, lastWrite);
  EXPECT_LT(lastWrite, synced);
  EXPECT_LT(synced, linked);
  EXPECT_LT(linked, kept);
  EXPECT_LT(kept, renamed);
  EXPECT_LT(renamed, folderSynced);
  // The copy is made exclusively, under a name of its own: never opened
  // before it was made.
  EXPECT_EQ(sys.place("open target"), -1);
}

TEST_F(DurableFileTest, ANewFileIsSyncedThenItsFolder) {
  const std::string save = folder.name("song.save");
  const RecordingCalls sys(save);
  ASSERT_EQ(CreateFileDurably(save, newBytes, 0600, sys), 0);
  EXPECT_EQ(folder.read("song.save"), newBytes);
  const long created = sys.place("open target");
  const long lastWrite = sys.lastPlace("write target");
  const long synced = sys.place("fsync target");
  const long folderSynced = sys.place("fsync folder");
  for (const long step : {created, lastWrite, synced, folderSynced}) EXPECT_GE(step, 0);
  EXPECT_LT(created, lastWrite);
  EXPECT_LT(lastWrite, synced);
  EXPECT_LT(synced, folderSynced);
}

// Each call of a clean run made to fail in turn: the replacement either
// fails with the disk error and leaves both files as they were, or (a call
// after the new file took the name) is complete; nothing else stays beside.
TEST_F(DurableFileTest, AFailureAtAnyCallLosesNothing) {
  folder.write("song.ftx", oldBytes);
  folder.write("kept", "older");
  const RecordingCalls clean(song);
  replaceKeeping(clean);
  const std::size_t callCount = clean.calls.size();
  for (std::size_t failAt = 0; failAt < callCount; ++failAt) {
    SCOPED_TRACE(clean.calls[failAt]);
    for (const std::string& name : folder.entries()) fs::remove_all(folder.name(name));
    folder.write("song.ftx", oldBytes);
    folder.write("kept", "older");
    const RecordingCalls failing(song, failAt);
    const std::string error = FileErrorOf([&] { replaceKeeping(failing); });
    if (error == "no error") {
      EXPECT_EQ(folder.read("song.ftx"), newBytes);
      EXPECT_EQ(folder.read("kept"), oldBytes);
    } else {
      EXPECT_EQ(error, "*Disk Error*");
      EXPECT_EQ(folder.read("song.ftx"), oldBytes);
      const std::string kept = folder.read("kept");
      EXPECT_TRUE(kept == "older" || kept == oldBytes) << kept;
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"kept", "song.ftx"}));
  }
}

TEST_F(DurableFileTest, ANewFileThatFailsAnywhereIsNotLeft) {
  const std::string save = folder.name("song.save");
  const RecordingCalls clean(save);
  ASSERT_EQ(CreateFileDurably(save, newBytes, 0600, clean), 0);
  const std::size_t callCount = clean.calls.size();
  for (std::size_t failAt = 0; failAt < callCount; ++failAt) {
    SCOPED_TRACE(clean.calls[failAt]);
    fs::remove(save);
    const RecordingCalls failing(save, failAt);
    const int result = CreateFileDurably(save, newBytes, 0600, failing);
    if (result == 0) {
      EXPECT_EQ(folder.read("song.save"), newBytes);
    } else {
      EXPECT_FALSE(fs::exists(save));
    }
  }
  // A name that is taken is told and left alone.
  folder.write("song.save", "someone else's");
  EXPECT_EQ(CreateFileDurably(save, newBytes, 0600), EEXIST);
  EXPECT_EQ(folder.read("song.save"), "someone else's");
}

// An append to a file that holds something, and to one it makes: a failure
// at any call leaves the file as it was (or not there), and one that gets
// through has every byte synced before the descriptor goes.
TEST_F(DurableFileTest, AnAppendThatFailsAnywhereTakesBackWhatItAdded) {
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "existing file" : "new file");
    const auto reset = [&] {
      fs::remove(song);
      if (existing) folder.write("song.ftx", oldBytes);
    };
    reset();
    const RecordingCalls clean(song);
    AppendToFile(song, newBytes, clean);
    ASSERT_EQ(folder.read("song.ftx"), (existing ? oldBytes : "") + newBytes);
    EXPECT_LT(clean.lastPlace("write target"), clean.place("fsync target"));
    EXPECT_LT(clean.place("fsync target"), clean.lastPlace("close target"));
    for (std::size_t failAt = 0; failAt < clean.calls.size(); ++failAt) {
      SCOPED_TRACE(clean.calls[failAt]);
      reset();
      const RecordingCalls failing(song, failAt);
      const std::string error = FileErrorOf([&] { AppendToFile(song, newBytes, failing); });
      if (error == "no error") {
        EXPECT_EQ(folder.read("song.ftx"), (existing ? oldBytes : "") + newBytes);
      } else if (existing) {
        EXPECT_EQ(error, "*Disk Error*");
        EXPECT_EQ(folder.read("song.ftx"), oldBytes);
      } else {
        EXPECT_EQ(error, "*Disk Error*");
        EXPECT_FALSE(fs::exists(song));
      }
    }
  }
}

TEST_F(DurableFileTest, ANewFileCutShortByTheSizeLimitIsRemoved) {
  const std::string save = folder.name("song.save");
  int result = 0;
  const std::string error = FileErrorInChild([] { LimitFileSize(4096); },
                                             [&] {
                                               result = CreateFileDurably(save, newBytes, 0600);
                                               if (result != EFBIG) FailReading();
                                             });
  EXPECT_EQ(error, "no error");
  EXPECT_FALSE(fs::exists(save));
  EXPECT_EQ(CreateFileDurably(save, newBytes, 0600), 0);
  struct stat st {};
  stat(save.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Holds a file locked as a running program holds the new copy it writes.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR)) {
    ::flock(fd_, LOCK_EX);
  }
  ~HeldFile() { ::close(fd_); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  int fd_;
};

TEST_F(DurableFileTest, LeftoversOfKilledRunsGoThoseOfRunningOnesStay) {
  folder.write("song.ftx", oldBytes);
  const std::vector<std::string> leftovers = {
      ".song.ftx.0123abcd.new",  // a new copy no one holds
      ".song.ftx.89abcdef.old",  // a second name without its new copy
      ".song.ftx.5555aaaa.old",  // a second name whose new copy no one holds
      ".song.ftx.5555aaaa.new",
  };
  const std::vector<std::string> kept = {
      ".song.ftx.77777777.new",   // held by a program writing it
      ".song.ftx.77777777.old",   // its second name
      ".other.ftx.0123abcd.new",  // another file's
      ".song.ftx.0123ABCD.new",   // not a name the program makes
      ".song.ftx.0123abcd.new~", "song.ftx.0123abcd.new", ".song.ftx.0123abc.new",
  };
  for (const std::string& name : leftovers) folder.write(name, "left");
  for (const std::string& name : kept) folder.write(name, "kept");
  const HeldFile writing(folder.name(".song.ftx.77777777.new"));
  ReplaceFile(song, newBytes);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("song.ftx");
  EXPECT_EQ(folder.entries(), expected);
  EXPECT_EQ(folder.read("song.ftx"), newBytes);
}

// The folder refuses new files (the calls say so, as a folder that may not
// be written does): the file itself is rewritten, the same file.
TEST_F(DurableFileTest, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  class RefusingFolder : public SystemCalls {
   public:
    int open(const char* path, int flags, mode_t mode) const override {
      if ((flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
      }
      return SystemCalls::open(path, flags, mode);
    }
  };
  for (const std::string& before : {oldBytes, std::string(100000, 'o'), std::string()}) {
    SCOPED_TRACE(before.size());
    folder.write("song.ftx", before);
    struct stat was {};
    stat(song.c_str(), &was);
    ReplaceFile(song, newBytes.substr(0, 5000), RefusingFolder());
    struct stat now {};
    stat(song.c_str(), &now);
    EXPECT_EQ(folder.read("song.ftx"), newBytes.substr(0, 5000));
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"song.ftx"});
  }
  // Nothing to rewrite: the file is not there.
  fs::remove(song);
  EXPECT_EQ(FileErrorOf([&] { ReplaceFile(song, newBytes, RefusingFolder()); }), "*Disk Error*");
  EXPECT_TRUE(folder.entries().empty());
}

// A rewrite in place that fails at any call after the file was opened puts
// the old bytes back.
TEST_F(DurableFileTest, ARewriteInPlaceThatFailsPutsTheOldBytesBack) {
  class RefusingAndFailing : public RecordingCalls {
   public:
    using RecordingCalls::RecordingCalls;
    int open(const char* path, int flags, mode_t mode) const override {
      if ((flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
      }
      return RecordingCalls::open(path, flags, mode);
    }
  };
  folder.write("song.ftx", oldBytes);
  const RefusingAndFailing clean(song);
  ReplaceFile(song, newBytes, clean);
  ASSERT_EQ(folder.read("song.ftx"), newBytes);
  const long first = clean.place("pwrite target");
  ASSERT_GE(first, 0);
  for (const std::string step : {"pwrite target", "ftruncate target", "fsync target"}) {
    SCOPED_TRACE(step);
    folder.write("song.ftx", oldBytes);
    const RefusingAndFailing failing(song, std::size_t(clean.place(step)));
    EXPECT_EQ(FileErrorOf([&] { ReplaceFile(song, newBytes, failing); }), "*Disk Error*");
    EXPECT_EQ(folder.read("song.ftx"), oldBytes);
  }
}

}  // namespace
}  // namespace fretix::testing
