// The lock that a write waits for a bounded time: taken at once when free,
// given up after the limit when another open file holds it, taken as soon
// as the holder lets go, and given up at once when a signal comes, even one
// that comes while the lock is being tried.
#include "storage/bounded_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

#include "temp_folder.h"

namespace fretix::testing {
namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

extern "C" void NoteSignal(int) {}

// SIGUSR1 caught for the test's lifetime, as the program catches the
// signals that ask it to end (and so wakes from a wait for them).
class CaughtSignal {
 public:
  CaughtSignal() {
    struct sigaction ours {};
    ours.sa_handler = NoteSignal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &ours, &old_);
  }
  ~CaughtSignal() { sigaction(SIGUSR1, &old_, nullptr); }
  CaughtSignal(const CaughtSignal&) = delete;
  CaughtSignal& operator=(const CaughtSignal&) = delete;

 private:
  struct sigaction old_ {};
};

class BoundedLockTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string path = folder.name("song.ftx");
  int ours = -1;
  // A second open of the same file: a lock of its own, as another program's.
  int theirs = -1;

  void SetUp() override {
    folder.write("song.ftx", "x");
    ours = ::open(path.c_str(), O_RDWR);
    theirs = ::open(path.c_str(), O_RDWR);
  }
  void TearDown() override {
    ::close(ours);
    ::close(theirs);
  }
};

TEST_F(BoundedLockTest, AFreeLockIsTakenAtOnce) {
  const auto start = Clock::now();
  EXPECT_TRUE(TryLockWithin(ours, LOCK_EX, kLockWaitLimitMs, kSystemCalls));
  EXPECT_LT(MsSince(start), 100);
  EXPECT_NE(::flock(theirs, LOCK_SH | LOCK_NB), 0);
}

TEST_F(BoundedLockTest, ALockHeldByAnotherIsGivenUpAfterTheLimit) {
  ASSERT_EQ(::flock(theirs, LOCK_SH), 0);
  for (const int limit : {0, 300, kLockWaitLimitMs}) {
    SCOPED_TRACE(limit);
    const auto start = Clock::now();
    EXPECT_FALSE(TryLockWithin(ours, LOCK_EX, limit, kSystemCalls));
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_GE(MsSince(start), limit);
    EXPECT_LT(MsSince(start), limit + 250);
  }
}

// The holder, another process, lets go part-way through the wait.
TEST_F(BoundedLockTest, ALockLetGoDuringTheWaitIsTaken) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ::flock(fd, LOCK_EX);
    [[maybe_unused]] const ssize_t told = write(ready[1], "x", 1);
    usleep(300'000);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const auto start = Clock::now();
  EXPECT_TRUE(TryLockWithin(ours, LOCK_EX, kLockWaitLimitMs, kSystemCalls));
  EXPECT_GE(MsSince(start), 100);
  EXPECT_LT(MsSince(start), kLockWaitLimitMs);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(BoundedLockTest, ASignalDuringTheWaitEndsItAtOnce) {
  const CaughtSignal caught;
  ASSERT_EQ(::flock(theirs, LOCK_EX), 0);
  const pid_t sender = fork();
  if (sender == 0) {
    usleep(200'000);
    kill(getppid(), SIGUSR1);
    _exit(0);
  }
  const auto start = Clock::now();
  EXPECT_FALSE(TryLockWithin(ours, LOCK_EX, 5000, kSystemCalls));
  EXPECT_EQ(errno, EINTR);
  EXPECT_LT(MsSince(start), 600);
  waitpid(sender, nullptr, 0);
}

// The signal comes while the lock is tried, between two sleeps: it ends
// the wait all the same, rather than being missed until the limit.
TEST_F(BoundedLockTest, ASignalWhileTheLockIsTriedEndsTheWaitAtOnce) {
  class SignalledWhileTrying : public SystemCalls {
   public:
    int flock(int, int) const override {
      raise(SIGUSR1);
      errno = EWOULDBLOCK;
      return -1;
    }
  };
  const CaughtSignal caught;
  const auto start = Clock::now();
  EXPECT_FALSE(TryLockWithin(ours, LOCK_EX, 3000, SignalledWhileTrying()));
  EXPECT_EQ(errno, EINTR);
  EXPECT_LT(MsSince(start), 500);
}

}  // namespace
}  // namespace fretix::testing
