// The built program started in a pseudo-terminal of 80 x 25, for benchmarks
// that watch it from outside as a terminal would: what it sends and when.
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
#include <string>
#include <string_view>

namespace bench {

using Clock = std::chrono::steady_clock;

struct PtyChild {
  pid_t pid = -1;
  int master = -1;
  std::string output;
};

// Starts the program in `folder` (the benchmark's own folder when none).
inline PtyChild StartProgram(const char* folder = nullptr) {
  PtyChild c;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (folder != nullptr && chdir(folder) != 0) _exit(126);
    execl(FRETIX_BINARY, "fretix", static_cast<char*>(nullptr));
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

// Quits with "q" "y" (each key waits for the one before: the editor drops
// keys typed ahead) and reaps the program; its exit status, -1 if killed.
inline int Quit(PtyChild& c, rusage& usage) {
  Send(c, "q");
  Pump(c, 500);
  Send(c, "y");
  int status = 0;
  for (int i = 0; i < 30 && wait4(c.pid, &status, WNOHANG, &usage) == 0; ++i) Pump(c, 100);
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
    kill(c.pid, SIGTERM);
    wait4(c.pid, &status, 0, &usage);
  }
  close(c.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
