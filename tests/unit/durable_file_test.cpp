// The one durable file writer: its steps in their order, seen through the
// system calls it makes; a failure at any call losing nothing; the leftovers
// of killed runs cleared, those of running ones kept; a file rewritten in
// place where its folder takes no new file.
#include "storage/durable_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "child_step.h"
#include "file_error_of.h"
#include "storage/bounded_lock.h"
#include "temp_folder.h"
#include "text/file_error.h"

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

// Pieces written one after another, small ones held back and large ones
// written at once, land in the file in the order they were given, each
// byte where it belongs (the bytes differ from one another, so that any
// piece moved is seen).
TEST_F(DurableFileTest, PiecesLandInTheOrderTheyWereWritten) {
  std::string pattern(200000, '\0');
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = char(' ' + (i * 7 + i / 91) % 95);
  const std::vector<std::vector<std::size_t>> sizes = {
      {10, 70000},             // a large piece behind a few bytes held back
      {100, 65536, 3},         // one of exactly the size written at once
      {70000, 10, 70000, 10},  // large and small by turns
      {30000, 30000, 30000},   // small ones that together pass the size
      {1, 131072, 65535, 1},
  };
  for (const std::vector<std::size_t>& pieces : sizes) {
    std::string trace;
    for (const std::size_t n : pieces) trace += std::to_string(n) + " ";
    SCOPED_TRACE(trace);
    folder.write("song.ftx", oldBytes);
    FileReplacement copy(song);
    std::size_t at = 0;
    for (const std::size_t n : pieces) {
      copy.write(std::string_view(pattern).substr(at, n));
      at += n;
    }
    copy.commit();
    EXPECT_TRUE(folder.read("song.ftx") == pattern.substr(0, at));
  }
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
// The one call after the rename that is told is the folder's sync, which
// fails with the new bytes in place: the name may not last a crash.
TEST_F(DurableFileTest, AFailureAtAnyCallLosesNothing) {
  folder.write("song.ftx", oldBytes);
  folder.write("kept", "older");
  const RecordingCalls clean(song);
  replaceKeeping(clean);
  const std::size_t callCount = clean.calls.size();
  const long renamed = clean.place("rename new>target");
  for (std::size_t failAt = 0; failAt < callCount; ++failAt) {
    SCOPED_TRACE(clean.calls[failAt]);
    for (const std::string& name : folder.entries()) fs::remove_all(folder.name(name));
    folder.write("song.ftx", oldBytes);
    folder.write("kept", "older");
    const RecordingCalls failing(song, failAt);
    const std::string error = FileErrorOf([&] { replaceKeeping(failing); });
    const bool folderSync = long(failAt) > renamed && clean.calls[failAt] == "fsync folder";
    if (folderSync) {
      EXPECT_EQ(error, "*Disk Error*");
      EXPECT_EQ(folder.read("song.ftx"), newBytes);
      EXPECT_EQ(folder.read("kept"), oldBytes);
    } else if (error == "no error") {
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
    // A close that fails may have lost bytes that a sync did not reach (on
    // a network file system): the save is told as failed.
    if (clean.calls[failAt] == "close target") {
      EXPECT_EQ(result, EIO);
    }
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
      // The new file's name not synced is a failure too.
      if (clean.calls[failAt] == "fsync folder") {
        EXPECT_EQ(error, "*Disk Error*");
      }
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

// The set-id bits of the file replaced are kept when the superuser saves
// it, dropped when anyone else does, whether the file was their own or
// another's; the other bits are kept either way. (The system clears them
// itself when such a user writes the copy, but not for a copy written with
// no bytes, nor the group's bit of a file the group may not run.)
TEST_F(DurableFileTest, OnlyTheSuperuserKeepsTheSetIdBits) {
  fs::permissions(folder.name("."), fs::perms::all);
  const bool root = geteuid() == 0;
  struct Case {
    mode_t mode;
    std::string bytes;
  } const cases[] = {{06777, newBytes}, {06777, ""}, {02666, newBytes}, {04755, ""}};
  for (const Case& c : cases) {
    for (const bool ownFile : {true, false}) {
      if (!ownFile && !root) continue;
      SCOPED_TRACE(std::to_string(c.mode) + (ownFile ? " own file" : " another's file") +
                   std::to_string(c.bytes.size()));
      folder.write("song.ftx", oldBytes);
      // The owner first: a change of owner clears the bits.
      if (root && ownFile) {
        ASSERT_EQ(chown(song.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
      }
      ASSERT_EQ(chmod(song.c_str(), c.mode), 0);
      EXPECT_TRUE(HoldsInChild([] { BecomeOrdinaryUser(); },
                               [&] {
                                 ReplaceFile(song, c.bytes);
                                 struct stat st {};
                                 return stat(song.c_str(), &st) == 0 &&
                                        (st.st_mode & 07777) == (c.mode & 0777);
                               }));
      EXPECT_EQ(folder.read("song.ftx"), c.bytes);
    }
    if (!root) continue;
    folder.write("song.ftx", oldBytes);
    ASSERT_EQ(chmod(song.c_str(), c.mode), 0);
    ReplaceFile(song, c.bytes);
    struct stat st {};
    ASSERT_EQ(stat(song.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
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

// A folder that takes no new file, as the calls tell it: the creation of
// any file is refused as a folder that may not be written refuses it.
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

// The folder refuses new files (the calls say so, as a folder that may not
// be written does): the file itself is rewritten, the same file.
TEST_F(DurableFileTest, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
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

// Another program (here a child) holds the file locked for longer than a
// write waits: the rewrite in place gives up after the limit as a failed
// write, the file as it was.
TEST_F(DurableFileTest, ARewriteInPlaceWaitsForAnotherProgramsLockOnlyAWhile) {
  folder.write("song.ftx", oldBytes);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = ::open(song.c_str(), O_RDONLY);
    ::flock(fd, LOCK_SH);
    [[maybe_unused]] const ssize_t told = ::write(ready[1], "x", 1);
    sleep(4);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FileErrorOf([&] { ReplaceFile(song, newBytes, RefusingFolder()); }), "*Disk Error*");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kLockWaitLimitMs));
  EXPECT_LT(waited, std::chrono::milliseconds(kLockWaitLimitMs + 500));
  EXPECT_EQ(folder.read("song.ftx"), oldBytes);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Anyone who can read the new copy may lock it between its making and the
// writer's own lock (here the calls play that holder, for three seconds):
// the writer waits only a while, then fails, leaving nothing beside.
TEST_F(DurableFileTest, ANewCopyLockedByAnotherIsWaitedForOnlyAWhile) {
  class HeldForThreeSeconds : public SystemCalls {
   public:
    int flock(int fd, int operation) const override {
      if ((operation & LOCK_NB) != 0) {
        errno = EWOULDBLOCK;
        return -1;
      }
      sleep(3);
      return SystemCalls::flock(fd, operation);
    }
  };
  folder.write("song.ftx", oldBytes);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FileErrorOf([&] { ReplaceFile(song, newBytes, HeldForThreeSeconds()); }),
            "*Disk Error*");
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(kLockWaitLimitMs + 500));
  EXPECT_EQ(folder.read("song.ftx"), oldBytes);
  EXPECT_EQ(folder.entries(), std::set<std::string>{"song.ftx"});
}

// Every descriptor the writer opens through the calls it closes through
// them too, on every way a replacement can take: a second name by a link,
// by a copy where the folder takes no links, a rewrite in place where it
// takes no new file.
TEST_F(DurableFileTest, WhatTheCallsOpenTheyClose) {
  class Refusing : public RecordingCalls {
   public:
    Refusing(std::string target, bool links, bool newFiles)
        : RecordingCalls(std::move(target)), links_(links), newFiles_(newFiles) {}
    int link(const char* from, const char* to) const override {
      if (links_) return RecordingCalls::link(from, to);
      errno = EPERM;
      return -1;
    }
    int open(const char* path, int flags, mode_t mode) const override {
      // Only the program's own copy is refused: the copy of a second name
      // is made all the same.
      if (!newFiles_ && (flags & O_CREAT) != 0 && std::string_view(path).ends_with(".new")) {
        errno = EACCES;
        return -1;
      }
      return RecordingCalls::open(path, flags, mode);
    }

   private:
    bool links_;
    bool newFiles_;
  };
  for (const auto& [links, newFiles] : {std::pair{true, true}, {false, true}, {true, false}}) {
    SCOPED_TRACE(std::string(links ? "links" : "no links") + (newFiles ? "" : ", no new file"));
    folder.write("song.ftx", oldBytes);
    const Refusing sys(song, links, newFiles);
    if (newFiles) {
      replaceKeeping(sys);
    } else {
      ReplaceFile(song, newBytes, sys);
    }
    ASSERT_EQ(folder.read("song.ftx"), newBytes);
    std::map<std::string, int> open;
    for (const std::string& call : sys.calls) {
      if (call.starts_with("open ")) ++open[call.substr(5)];
      if (call.starts_with("close ")) --open[call.substr(6)];
    }
    for (const auto& [what, count] : open) EXPECT_EQ(count, 0) << what;
    fs::remove(folder.name("kept"));
  }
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
  for (const std::string step :
       {"read target", "pwrite target", "ftruncate target", "fsync target"}) {
    SCOPED_TRACE(step);
    folder.write("song.ftx", oldBytes);
    const RefusingAndFailing failing(song, std::size_t(clean.place(step)));
    EXPECT_EQ(FileErrorOf([&] { ReplaceFile(song, newBytes, failing); }), "*Disk Error*");
    EXPECT_EQ(folder.read("song.ftx"), oldBytes);
  }
}

}  // namespace
}  // namespace fretix::testing
