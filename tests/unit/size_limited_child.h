// Running a file step where writes fail part-way, the way a full disk stops
// them: in a child process whose files may not grow beyond a limit.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "file_error_of.h"

namespace fretix::testing {

// FileErrorOf the step, run where files may not grow beyond `limit` bytes.
inline std::string FileErrorUnderSizeLimit(rlim_t limit, const std::function<void()>& step) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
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

}  // namespace fretix::testing
