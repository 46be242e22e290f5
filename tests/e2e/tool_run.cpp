/*
 * Forks a child that resets its signals, takes on the limits, folder and descriptors and then
 * becomes the tool, while the parent drains both pipes before it reaps the child. A folder, output
 * file or change of user that fails ends the child with 126 and a failed exec with 127, so both
 * reach the caller as ordinary exit codes.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace fretix::e2e {
namespace {

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void Limit(int resource, long bytes) {
  if (bytes <= 0) return;
  const auto most = static_cast<rlim_t>(bytes);
  const rlimit limit{most, most};
  setrlimit(resource, &limit);
}

constexpr uid_t kNobody = 65534;

// In the child: the program started as a shell starts it, every signal at
// its default and none blocked, whatever the test runner does.
[[noreturn]] void ExecTool(ToolOptions& o, int out, int err) {
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  Limit(RLIMIT_FSIZE, o.fileSizeLimit);
  Limit(RLIMIT_AS, o.memoryLimit);
  if (chdir(o.folder.c_str()) != 0) _exit(126);
  if (o.outputFile != nullptr) {
    // After the chdir, so a relative name lands in the tool's folder, and before the change of
    // user, so it opens with the runner's rights.
    out = open(o.outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) _exit(126);
  }
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  const bool root = geteuid() == 0;
  // The group goes first: once setuid has given up root, setgid would be refused.
  if (o.asNobody && root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
  std::vector<char*> argv = {const_cast<char*>("fretix")};
  for (std::string& a : o.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(FRETIX_BINARY, argv.data());
  _exit(127);
}

}  // namespace

ToolRun RunTool(ToolOptions options) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) ExecTool(options, out[1], err[1]);
  // While the parent holds a write end open, its own read never meets end of file.
  close(out[1]);
  close(err[1]);
  ToolRun run;
  run.out = ReadAll(out[0]);  // the errors are few enough for their pipe meanwhile
  run.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An exit code of 2 stays 2; an end by SIGKILL, signal 9, gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace fretix::e2e
