// Running a file step in a child process, set up as a user may run the
// program: where files may not grow beyond a limit (ulimit -f), the way a
// full disk stops writes part-way, or as a user other than the folder's
// owner. The child leaves every signal as the program finds it and does
// only what the program itself does at start (LetWritesFail), so that it
// is the program's own code that keeps it alive.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "file_error_of.h"
#include "storage/write_signals.h"

namespace fretix::testing {

// FileErrorOf the step, run in a child after `setup`: "child failed" when
// the child ended any other way than by telling it (killed by a signal, for
// one).
inline std::string FileErrorInChild(const std::function<void()>& setup,
                                    const std::function<void()>& step) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // As a shell starts a program: the signals a write raises at their
    // default, whatever the test runner was given.
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    LetWritesFail();
    setup();
    const std::string error = FileErrorOf(step);
    const ssize_t written = write(pipeFds[1], error.data(), error.size());
    _exit(written == static_cast<ssize_t>(error.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string error;
  char buffer[64];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, std::size_t(n));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? error : "child failed";
}

// Whether `check` holds when run in a child after `setup`, set up as above;
// false too when the child ended any other way.
inline bool HoldsInChild(const std::function<void()>& setup, const std::function<bool()>& check) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    LetWritesFail();
    setup();
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files may not grow beyond `limit` bytes in the child.
inline void LimitFileSize(rlim_t limit) {
  const rlimit size{limit, limit};
  setrlimit(RLIMIT_FSIZE, &size);
}

inline std::string FileErrorUnderSizeLimit(rlim_t limit, const std::function<void()>& step) {
  return FileErrorInChild([limit] { LimitFileSize(limit); }, step);
}

// The user "nobody" where the tests run as the superuser, who may write
// into any folder; anyone else is an ordinary user already.
inline constexpr uid_t kOrdinaryUser = 65534;
inline void BecomeOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0) _exit(2);
}

}  // namespace fretix::testing
