// How much processor time the program takes while it sits at the main
// screen with nobody typing (the cursor blinks): started in a pty, left
// alone for a while (10 s, or the seconds given), then quit with "q" "y".
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "pty_child.h"

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
  bench::PtyChild c = bench::StartProgram();
  bench::Pump(c, 1000);  // start-up
  const std::size_t startBytes = c.output.size();
  const auto idleStart = bench::Clock::now();
  bench::Pump(c, idleSeconds * 1000);
  const double idle = std::chrono::duration<double>(bench::Clock::now() - idleStart).count();
  const std::size_t idleBytes = c.output.size() - startBytes;

  rusage usage{};
  const int status = bench::Quit(c, usage);
  const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  std::printf("idle for %.1f s at the main screen\n", idle);
  std::printf("processor time, whole run (start, idle, quit): %.3f s user+system\n", cpu);
  std::printf("idle CPU: %.3f %% of one core\n", 100.0 * cpu / idle);
  std::printf("output while idle: %zu bytes (%.0f bytes/s)\n", idleBytes, idleBytes / idle);
  std::printf("exit status: %d\n", status);
  return 0;
}
