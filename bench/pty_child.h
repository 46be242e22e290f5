// A program (the built Fretix unless told) started in a pseudo-terminal of
// 80 x 25, for benchmarks that watch it from outside as a terminal would:
// what it sends and when, and what it costs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct PtyChild {
  pid_t pid = -1;
  int master = -1;
  std::string output;
};

// Starts `path` with `args` (its name first), as from an xterm, in `folder`
// (the benchmark's own folder when none).
inline PtyChild StartProgram(const std::string& path = FRETIX_BINARY,
                             std::vector<std::string> args = {"fretix"},
                             const char* folder = nullptr) {
  PtyChild c;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (folder != nullptr && chdir(folder) != 0) _exit(126);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  fcntl(c.master, F_SETFL, fcntl(c.master, F_GETFL) | O_NONBLOCK);
  return c;
}

inline void Send(PtyChild& c, std::string_view bytes) {
  (void)!write(c.master, bytes.data(), bytes.size());
}

// Takes what the program has sent so far, answering its device attributes
// query as a terminal would; the number of bytes, or -1 once it is gone.
inline long ReadAvailable(PtyChild& c) {
  long total = 0;
  char buf[8192];
  while (true) {
    const ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) return n < 0 && errno == EAGAIN ? total : (total > 0 ? total : -1);
    const std::size_t before = c.output.size();
    c.output.append(buf, static_cast<std::size_t>(n));
    if (c.output.find("\x1b[c", before > 3 ? before - 3 : 0) != std::string::npos) {
      Send(c, "\x1b[?62c");
    }
    total += n;
  }
}

// Waits up to `ms` for output; false when none came.
inline bool WaitForOutput(PtyChild& c, int ms) {
  pollfd p{c.master, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

// Reads what the program sends for `ms`. False once its side is closed.
inline bool Pump(PtyChild& c, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    WaitForOutput(c, static_cast<int>(left.count()) + 1);
    if (ReadAvailable(c) < 0) return false;
  }
  return true;
}

// Reaps the program once it ends by itself, or after `patienceMs` by SIGTERM;
// its exit status, -1 if a signal ended it.
inline int Reap(PtyChild& c, rusage& usage, int patienceMs = 3000) {
  int status = 0;
  pid_t done = 0;
  for (int waited = 0; waited < patienceMs && (done = wait4(c.pid, &status, WNOHANG, &usage)) == 0;
       waited += 100) {
    Pump(c, 100);
  }
  if (done == 0) {
    kill(c.pid, SIGTERM);
    wait4(c.pid, &status, 0, &usage);
  }
  close(c.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Quits Fretix with "q" "y" (each key waits for the one before: the editor
// drops keys typed ahead) and reaps it; its exit status, -1 if killed.
inline int Quit(PtyChild& c, rusage& usage) {
  Send(c, "q");
  Pump(c, 500);
  Send(c, "y");
  return Reap(c, usage);
}

// The most memory the running program has had resident, in KiB (VmHWM: its
// own, from its exec on, unlike a child's rusage, which also counts the
// forked copy of the parent it started as); -1 if unknown.
inline long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// The processor time the running program has had so far, in seconds: from
// the scheduler's nanosecond count where the kernel keeps one, else from
// the clock ticks of its user and system time.
inline double ProcessorSeconds(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream sched(proc + "/schedstat");
  double ns = 0;
  if (sched >> ns) return ns / 1e9;
  std::ifstream stat(proc + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis; utime and stime are the
  // 12th and 13th of them.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12) ticks += std::atof(field.c_str());
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace bench
