// How much processor time the program takes while the Chord Maker's list
// is up with nobody typing (its pointer blinks): started in a pty in a
// folder holding the shipped chord database, "C" typed, left alone for a
// while (10 s, or the seconds given), then Esc and quit. The time is read
// from /proc for the waiting stretch alone.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pty_child.h"

namespace {

namespace fs = std::filesystem;

// User and system time of a process so far, in seconds.
double ProcessSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  // The fields after the command name, which is in parentheses.
  std::string rest = line.substr(line.rfind(')') + 2);
  unsigned long utime = 0;
  unsigned long stime = 0;
  std::sscanf(rest.c_str(), "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
  std::string folder = (fs::temp_directory_path() / "fretix-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  fs::copy_file(fs::path(FRETIX_DATA_DIR) / "chrdbs.dat", fs::path(folder) / "chrdbs.dat");

  bench::PtyChild c = bench::StartProgram(folder.c_str());
  bench::Pump(c, 1000);  // start-up
  bench::Send(c, "C");
  bench::Pump(c, 1000);  // the list drawn
  const bool listShown = c.output.find("Chord Maker") != std::string::npos;
  const std::size_t startBytes = c.output.size();
  const double cpuBefore = ProcessSeconds(c.pid);
  const auto idleStart = bench::Clock::now();
  bench::Pump(c, idleSeconds * 1000);
  const double idle = std::chrono::duration<double>(bench::Clock::now() - idleStart).count();
  const double cpu = ProcessSeconds(c.pid) - cpuBefore;
  const std::size_t idleBytes = c.output.size() - startBytes;

  bench::Send(c, "\x1b");
  bench::Pump(c, 500);
  rusage usage{};
  const int status = bench::Quit(c, usage);
  fs::remove_all(folder);
  std::printf("Chord Maker list shown: %s\n", listShown ? "yes" : "NO");
  std::printf("idle for %.1f s with the list up and the pointer blinking\n", idle);
  std::printf("processor time while waiting: %.3f s user+system (counted in steps of %.3f s)\n",
              cpu, 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
  std::printf("idle CPU: %.3f %% of one core\n", 100.0 * cpu / idle);
  std::printf("output while idle: %zu bytes (%.0f bytes/s)\n", idleBytes, idleBytes / idle);
  std::printf("exit status: %d\n", status);
  return listShown && status == 0 ? 0 : 1;
}
