// Fretix side by side with nano in one run, each in a pseudo-terminal of its
// own and driven in turn, so that whatever else the machine does falls on
// both: bytes per key, key-to-screen time, start-up to a quiet screen (with
// an empty piece, and with a full one that nano opens too), peak resident
// memory and processor time while idle. Without nano on the PATH,
// Fretix's figures alone. A program that does nothing but echo its input
// shows what the pseudo-terminal's round trip alone costs. All of them run
// on the one processor the benchmark started on: left to the scheduler, a
// program can sit for a whole run on a processor that is slower to wake
// than the other's, which shifts one column by a tenth.
//
// usage: versus_nano [rounds] [idle seconds] [Fretix binary]
#include <poll.h>
#include <sched.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/work_file.h"
#include "key_press.h"
#include "piece/tab_document.h"

namespace {

namespace fs = std::filesystem;
using bench::Percentile;
using bench::Press;
using bench::Reply;

// A start-up has ended once the screen stays quiet this long (well under
// the half second Fretix's cursor blink takes).
constexpr int kStartQuietMs = 100;
constexpr int kStartRuns = 21;
constexpr int kNanoLineLetters = 50;
// Of each key in a round: a note in every column of a string line but the last.
constexpr int kPresses = 60;  // then Enter, so nano never scrolls sideways

std::optional<std::string> OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// The bare echo: the terminal in raw mode, every byte read written back.
int Echo() {
  termios t{};
  tcgetattr(STDIN_FILENO, &t);
  cfmakeraw(&t);
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
  char buf[256];
  for (ssize_t n; (n = read(STDIN_FILENO, buf, sizeof buf)) > 0;) {
    if (write(STDOUT_FILENO, buf, static_cast<std::size_t>(n)) != n) return 1;
  }
  return 0;
}

struct Program {
  std::string path;
  std::vector<std::string> args;
};

// Milliseconds from starting the program to the last byte before its screen
// went quiet.
double StartUpMs(const Program& p) {
  const auto start = bench::Clock::now();
  bench::PtyChild c = bench::StartProgram(p.path, p.args);
  auto last = start;
  const auto limit = start + std::chrono::seconds(3);
  while (bench::Clock::now() < limit) {
    if (!bench::WaitForOutput(c, kStartQuietMs)) {
      if (!c.output.empty()) break;
      continue;
    }
    if (bench::ReadAvailable(c) < 0) break;
    last = bench::Clock::now();
  }
  kill(c.pid, SIGKILL);
  rusage usage{};
  bench::Reap(c, usage);
  return std::chrono::duration<double, std::milli>(last - start).count();
}

// Reads both programs' output for `ms`, so that neither blocks on a full
// terminal.
void PumpBoth(bench::PtyChild& a, bench::PtyChild* b, int ms) {
  const auto end = bench::Clock::now() + std::chrono::milliseconds(ms);
  while (bench::Clock::now() < end) {
    pollfd fds[2] = {{a.master, POLLIN, 0}, {b ? b->master : -1, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - bench::Clock::now());
    poll(fds, 2, static_cast<int>(left.count()) + 1);
    bench::ReadAvailable(a);
    if (b) bench::ReadAvailable(*b);
  }
}

// A folder of its own for nano, with a file of many short lines to page
// through.
struct NanoFile {
  fs::path folder;
  NanoFile() {
    char name[] = "/tmp/versus_nano.XXXXXX";
    folder = mkdtemp(name);
    std::ofstream text(folder / "text.txt");
    // The letters go into the empty first line, as at the end of a text.
    text << "\n";
    for (int i = 1; i <= 400; ++i) text << "line " << i << " of a text to page through\n";
  }
  ~NanoFile() { fs::remove_all(folder); }
  // -I: none of the user's settings.
  Program program(const std::string& nano) const {
    return {nano, {"nano", "-I", (folder / "text.txt").string()}};
  }
};

// A work file of the program's own with every cell of the piece written,
// for both programs to open.
struct FullPiece {
  fs::path folder;
  FullPiece() {
    char name[] = "/tmp/versus_nano_piece.XXXXXX";
    folder = mkdtemp(name);
    const auto document = std::make_unique<fretix::TabDocument>();
    for (int i = 0; i < fretix::kCells; ++i) (*document)[i] = std::to_string(i % 25);
    std::ofstream(folder / "full.ftx", std::ios::binary) << fretix::FormatWorkFile(*document);
  }
  ~FullPiece() { fs::remove_all(folder); }
  std::string path() const { return (folder / "full.ftx").string(); }
};

// nano's side of the session: letters typed into its file, a line at a time.
struct Nano {
  bench::PtyChild c;
  int onLine = 0;

  explicit Nano(const Program& p) : c(bench::StartProgram(p.path, p.args)) {}

  Reply letter() {
    if (onLine == kNanoLineLetters) {
      Press(c, "\r");
      onLine = 0;
    }
    ++onLine;
    return Press(c, "x");
  }
};

struct Figures {
  std::vector<Reply> typed, right, pageDown, pageUp;
  // nano's letters typed while Fretix took its notes, Right arrows and Page Downs
  std::vector<Reply> lettersBy[3];
  std::vector<double> startMs;
  std::vector<double> fullStartMs;  // with the full piece
  long peakKiB = -1;
  double idlePercent = -1;
};

std::string Micros(const std::vector<Reply>& r) {
  if (r.empty()) return "-";
  const std::vector<double> t = bench::TimesOf(r);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0f us (%.0f-%.0f)", Percentile(t, 0.5), Percentile(t, 0.1),
                Percentile(t, 0.9));
  return buf;
}

std::string Bytes(const std::vector<Reply>& r) {
  if (r.empty()) return "-";
  const std::vector<long> b = bench::BytesOf(r);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld (%ld-%ld)", Percentile(b, 0.5), Percentile(b, 0.0),
                Percentile(b, 1.0));
  return buf;
}

std::string Ratio(double a, double b) {
  if (a < 0 || b <= 0) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", a / b);
  return buf;
}

double MedianTime(const std::vector<Reply>& r) {
  return r.empty() ? -1 : Percentile(bench::TimesOf(r), 0.5);
}
double MedianBytes(const std::vector<Reply>& r) {
  return r.empty() ? -1 : static_cast<double>(Percentile(bench::BytesOf(r), 0.5));
}

void Row(const char* what, const std::string& fretix, const std::string& nano,
         const std::string& ratio) {
  std::printf("| %s | %s | %s | %s |\n", what, fretix.c_str(), nano.c_str(), ratio.c_str());
}

void PrintTable(const Figures& f, const Figures& n, bool withNano) {
  const auto ms = [](const std::vector<double>& v) {
    if (v.empty()) return std::string("-");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.1f-%.1f)", Percentile(v, 0.5), Percentile(v, 0.1),
                  Percentile(v, 0.9));
    return std::string(buf);
  };
  const auto text = [](double v, const char* format) {
    if (v < 0) return std::string("-");
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return std::string(buf);
  };
  std::printf("| figure (median, range) | Fretix | nano | Fretix / nano |\n|---|---|---|---|\n");
  Row("bytes: a typed note (nano: a letter)", Bytes(f.typed), Bytes(n.typed),
      Ratio(MedianBytes(f.typed), MedianBytes(n.typed)));
  Row("bytes: Right arrow", Bytes(f.right), Bytes(n.right),
      Ratio(MedianBytes(f.right), MedianBytes(n.right)));
  Row("bytes: Page Down", Bytes(f.pageDown), Bytes(n.pageDown),
      Ratio(MedianBytes(f.pageDown), MedianBytes(n.pageDown)));
  Row("key to screen: typed note (nano: letter), p10-p90", Micros(f.typed), Micros(n.lettersBy[0]),
      Ratio(MedianTime(f.typed), MedianTime(n.lettersBy[0])));
  Row("key to screen: Right arrow (nano: letter)", Micros(f.right), Micros(n.lettersBy[1]),
      Ratio(MedianTime(f.right), MedianTime(n.lettersBy[1])));
  Row("key to screen: Page Down (nano: letter)", Micros(f.pageDown), Micros(n.lettersBy[2]),
      Ratio(MedianTime(f.pageDown), MedianTime(n.lettersBy[2])));
  Row("start-up to a quiet screen, p10-p90", ms(f.startMs), ms(n.startMs),
      Ratio(f.startMs.empty() ? -1 : Percentile(f.startMs, 0.5),
            n.startMs.empty() ? -1 : Percentile(n.startMs, 0.5)));
  Row("start-up with a full piece (8160 cells), p10-p90", ms(f.fullStartMs), ms(n.fullStartMs),
      Ratio(f.fullStartMs.empty() ? -1 : Percentile(f.fullStartMs, 0.5),
            n.fullStartMs.empty() ? -1 : Percentile(n.fullStartMs, 0.5)));
  Row("peak resident memory", text(static_cast<double>(f.peakKiB), "%.0f KiB"),
      text(static_cast<double>(n.peakKiB), "%.0f KiB"),
      Ratio(static_cast<double>(f.peakKiB), static_cast<double>(n.peakKiB)));
  Row("processor time while idle", text(f.idlePercent, "%.3f %% of a core"),
      text(n.idlePercent, "%.3f %% of a core"), Ratio(f.idlePercent, n.idlePercent));
  if (!withNano) std::printf("(nano is not installed: its column is empty)\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--echo") return Echo();
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);  // the programs started inherit it
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const Program fretix{argc > 3 ? argv[3] : FRETIX_BINARY, {"fretix"}};
  const int presses = kPresses;
  const std::optional<std::string> nanoPath = OnPath("nano");
  Figures f, n;

  const NanoFile nanoFile;
  const FullPiece full;
  const Program fretixFull{fretix.path, {"fretix", full.path()}};
  for (int i = 0; i < kStartRuns; ++i) {
    f.startMs.push_back(StartUpMs(fretix));
    if (nanoPath) n.startMs.push_back(StartUpMs(nanoFile.program(*nanoPath)));
    f.fullStartMs.push_back(StartUpMs(fretixFull));
    if (nanoPath) n.fullStartMs.push_back(StartUpMs({*nanoPath, {"nano", "-I", full.path()}}));
  }

  bench::PtyChild c = bench::StartProgram(fretix.path, fretix.args);
  std::optional<Nano> nano;
  if (nanoPath) nano.emplace(nanoFile.program(*nanoPath));
  PumpBoth(c, nano ? &nano->c : nullptr, 1000);
  if (nano) nano->letter();  // the first one also marks the file as changed

  // The floor under both: the round trip of a key through a bare echo.
  bench::PtyChild echo = bench::StartProgram("/proc/self/exe", {"versus_nano", "--echo"});
  bench::Pump(echo, 300);
  std::vector<Reply> echoes;

  // Each of Fretix's keys goes with a letter typed into nano, the yardstick
  // for the keys of that stretch, and one through the echo; which goes first
  // turns round, so that none is always the one to find the machine quiet.
  // Digits along the top string leave notes for Right to step over and for
  // the pages to draw.
  int turn = 0;
  const auto pair = [&](std::string_view key, std::vector<Reply>& into, int stretch) {
    const auto fretixKey = [&] { into.push_back(Press(c, key)); };
    const auto letter = [&] {
      if (!nano) return;
      const Reply r = nano->letter();
      n.typed.push_back(r);
      n.lettersBy[stretch].push_back(r);
    };
    const auto echoed = [&] { echoes.push_back(Press(echo, "x")); };
    const std::function<void()> steps[] = {fretixKey, letter, echoed};
    const int first = turn++ % 3;
    for (int i = 0; i < 3; ++i) steps[(first + i) % 3]();
  };
  for (int round = 0; round < rounds; ++round) {
    Press(c, "\x1b[H");  // Home: to the first column
    for (int i = 0; i < presses; ++i) {
      const char key = static_cast<char>('1' + i % 9);
      pair(std::string_view(&key, 1), f.typed, 0);
    }
    Press(c, "\x1b[H");
    for (int i = 0; i < presses; ++i) pair("\x1b[C", f.right, 1);
    for (int i = 0; i < presses; ++i) {
      pair("\x1b[6~", f.pageDown, 2);
      pair("\x1b[5~", f.pageUp, 2);
    }
  }
  if (nano) {
    // nano's own Right and Page Down, from the top of its file.
    Press(nano->c, "\x1b\\");
    for (int i = 0; i < presses; ++i) n.right.push_back(Press(nano->c, "\x1b[C"));
    for (int i = 0; i < presses; ++i) {
      n.pageDown.push_back(Press(nano->c, "\x1b[6~"));
      n.pageUp.push_back(Press(nano->c, "\x1b[5~"));
    }
  }

  const double fretixBefore = bench::ProcessorSeconds(c.pid);
  const double nanoBefore = nano ? bench::ProcessorSeconds(nano->c.pid) : 0;
  PumpBoth(c, nano ? &nano->c : nullptr, idleSeconds * 1000);
  f.idlePercent = 100.0 * (bench::ProcessorSeconds(c.pid) - fretixBefore) / idleSeconds;
  f.peakKiB = bench::PeakResidentKiB(c.pid);
  if (nano) {
    n.idlePercent = 100.0 * (bench::ProcessorSeconds(nano->c.pid) - nanoBefore) / idleSeconds;
    n.peakKiB = bench::PeakResidentKiB(nano->c.pid);
  }

  rusage usage{};
  const int fretixStatus = bench::Quit(c, usage);
  if (nano) {
    bench::Send(nano->c, "\x18");  // ^X, and "n": leave without saving
    bench::Pump(nano->c, 300);
    bench::Send(nano->c, "n");
    bench::Reap(nano->c, usage);
  }

  kill(echo.pid, SIGTERM);
  bench::Reap(echo, usage);

  std::printf("%d rounds of %d presses of each key, %d start-ups each, %d s idle\n\n", rounds,
              presses, kStartRuns, idleSeconds);
  PrintTable(f, n, nanoPath.has_value());
  std::printf("\nkey to screen through a bare echo (the terminal's round trip): %s\n",
              Micros(echoes).c_str());
  std::printf("\nFretix exit status: %d\n", fretixStatus);
  return 0;
}
