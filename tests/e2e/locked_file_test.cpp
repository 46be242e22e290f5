// A save in a folder that takes no new file, where the file is rewritten in
// place, while another program holds the file's lock: in a real terminal
// the save gives up after a second as a failed write, the file as it was,
// and a signal that comes during the wait ends the program within a second,
// the work saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

namespace fs = std::filesystem;
using fretix::testing::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr char kOldBytes[] = " 1            9\r\n";

// The folder `locked` of a test folder, holding song.ftx, made to take no
// new file while the file in it may still be written: no write permission
// for a user who is not root, the immutable flag of the file system for
// root (whom permissions do not stop). Whether it could be made so.
class FolderTakingNoNewFile {
 public:
  explicit FolderTakingNoNewFile(const TempFolder& top) : path_(top.name("locked")) {
    fs::create_directory(path_);
    top.write("locked/song.ftx", kOldBytes);
    if (geteuid() != 0) {
      fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
      flagged_ = SetImmutable(true);
    }
    refuses_ = ::open((path_ + "/probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600) < 0;
  }
  ~FolderTakingNoNewFile() {
    if (flagged_) SetImmutable(false);
  }
  FolderTakingNoNewFile(const FolderTakingNoNewFile&) = delete;
  FolderTakingNoNewFile& operator=(const FolderTakingNoNewFile&) = delete;

  bool refusesNewFiles() const { return refuses_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  std::string path_;
  bool flagged_ = false;
  bool refuses_ = false;
};

// The lock of the file, held through an open file of its own, as another
// program holds it.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_SH) == 0;
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

class LockedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!locked.refusesNewFiles()) GTEST_SKIP() << "no folder here can be made to refuse new files";
    ASSERT_TRUE(lock.held());
  }

  // A program with the note "5" unsaved, at the save prompt for the file.
  void startAtTheSavePrompt() {
    t.emplace(LaunchOptions{.argument = "locked/song", .folder = where.c_str()});
    ASSERT_TRUE(MainScreenShown(*t));
    TypeText(*t, "5");
    ASSERT_TRUE(t->waitUntil([&] { return Cells(*t, 1, 5) == "5"; })) << t->row(1);
    t->send("s");
    ASSERT_TRUE(t->waitForRow(23, "Enter Filename:? locked/song.ftx")) << t->row(23);
  }

  TempFolder folder;
  const std::string where = folder.name(".");
  const FolderTakingNoNewFile locked{folder};
  const HeldLock lock{folder.name("locked/song.ftx")};
  std::optional<PtyTerminal> t;
};

TEST_F(LockedFileTest, TheSaveGivesUpAfterASecondAsAFailedWrite) {
  ASSERT_NO_FATAL_FAILURE(startAtTheSavePrompt());
  const auto pressed = Clock::now();
  t->send("\r");
  ASSERT_TRUE(t->waitUntil([&] { return Cells(*t, 23, 37, 12) == "*Disk Error*"; })) << t->row(23);
  const auto took = Clock::now() - pressed;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::milliseconds(2000));
  EXPECT_EQ(folder.read("locked/song.ftx"), kOldBytes);
  // The program goes on: a key takes the message away.
  EXPECT_FALSE(t->exited());
}

TEST_F(LockedFileTest, ASignalDuringTheWaitEndsTheProgramWithinASecond) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    ASSERT_NO_FATAL_FAILURE(startAtTheSavePrompt());
    t->send("\r");
    Pause(*t, 200);
    const auto sent = Clock::now();
    t->signal(sig);
    ASSERT_TRUE(t->waitForExit(1000)) << "still running a second after the signal";
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(1));
    EXPECT_EQ(t->endSignal(), sig) << t->errors();
    EXPECT_EQ(folder.read("locked/song.ftx"), kOldBytes);
    EXPECT_EQ(ParseWorkFile(folder.read("song.ftx.save"))[0], "5") << t->errors();
    fs::remove(folder.name("song.ftx.save"));
  }
}

}  // namespace
}  // namespace fretix::e2e
