// How much processor time the program takes while it sits at the main
// screen with nobody typing (the cursor blinks): started in a pty, left
// alone for a while (10 s, or the seconds given), then quit with "q" "y".
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string output;
};

Child Start() {
  Child c;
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
    execl(FRETIX_BINARY, "fretix", static_cast<char*>(nullptr));
    _exit(127);
  }
  fcntl(c.master, F_SETFL, fcntl(c.master, F_GETFL) | O_NONBLOCK);
  return c;
}

// Reads what the program sends for `ms`, answering its device attributes
// query as a terminal would. False once the program's side is closed.
bool Pump(Child& c, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd p{c.master, POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()) + 1);
    char buf[8192];
    ssize_t n;
    while ((n = read(c.master, buf, sizeof buf)) > 0) {
      const std::size_t before = c.output.size();
      c.output.append(buf, static_cast<std::size_t>(n));
      if (c.output.find("\x1b[c", before > 3 ? before - 3 : 0) != std::string::npos) {
        (void)!write(c.master, "\x1b[?62c", 6);
      }
    }
    if (n < 0 && errno != EAGAIN) return false;
  }
  return true;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
  Child c = Start();
  Pump(c, 1000);  // start-up
  const std::size_t startBytes = c.output.size();
  const auto idleStart = Clock::now();
  Pump(c, idleSeconds * 1000);
  const double idle = std::chrono::duration<double>(Clock::now() - idleStart).count();
  const std::size_t idleBytes = c.output.size() - startBytes;

  // The editor drops keys typed ahead, so the answer waits for the question.
  (void)!write(c.master, "q", 1);
  Pump(c, 500);
  (void)!write(c.master, "y", 1);
  int status = 0;
  rusage usage{};
  for (int i = 0; i < 30 && wait4(c.pid, &status, WNOHANG, &usage) == 0; ++i) Pump(c, 100);
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
    kill(c.pid, SIGTERM);
    wait4(c.pid, &status, 0, &usage);
  }
  const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  std::printf("idle for %.1f s at the main screen\n", idle);
  std::printf("processor time, whole run (start, idle, quit): %.3f s user+system\n", cpu);
  std::printf("idle CPU: %.3f %% of one core\n", 100.0 * cpu / idle);
  std::printf("output while idle: %zu bytes (%.0f bytes/s)\n", idleBytes, idleBytes / idle);
  std::printf("exit status: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
