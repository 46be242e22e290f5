// A long random session through the headless program: random presses of
// every key it knows, with what must hold checked after each (see
// SessionChecks, HistoryModel and MusicModel), until the given number of
// keys is typed.
//
//   fretix_soak [keys] [seed]      (20000 keys and a seed from the clock
//                                   unless told)
//
// It runs in a fresh folder of its own, holding a copy of the chord files,
// where the file commands save and load. Ends with status 1 when a rule broke or an exception
// escaped, with the seed that gives the same session again.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/editor_cycle.h"
#include "app/main_loop.h"
#include "console/console.h"
#include "core/program.h"
#include "history_probe.h"
#include "session_backend.h"

namespace {

using fretix::soak::SessionBackend;

// A folder for the session's files, removed with them afterwards; the
// program works in it meanwhile.
class SessionFolder {
 public:
  SessionFolder() : before_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fretix-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    // The chord chart and database the program ships with, for the chord
    // tools to read and change.
    for (const auto& entry : std::filesystem::directory_iterator(FRETIX_DATA_DIR)) {
      std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    }
    std::filesystem::current_path(path_);
  }
  ~SessionFolder() {
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::size_t files() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::filesystem::path before_;
  std::filesystem::path path_;
};

// The most memory the session has held at once, in MiB.
double PeakResidentMiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The screen as it stood when a rule broke, a row a line, bytes outside
// plain text shown as '?'.
void PrintScreen(const fretix::Screen& screen) {
  for (int row = 1; row <= fretix::Screen::kRows; ++row) {
    std::string line;
    for (int col = 1; col <= fretix::Screen::kCols; ++col) {
      const uint8_t c = screen.charAt(row, col);
      line += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    std::fprintf(stderr, "%2d|%s|\n", row, line.c_str());
  }
}

int Run(uint64_t keys, uint64_t seed) {
  SessionFolder folder;
  fretix::FakeClock clock;
  SessionBackend backend(clock, seed, keys);
  fretix::Console console(backend, clock);
  fretix::Program program(console);
  backend.watch(program);
  const auto start = std::chrono::steady_clock::now();
  try {
    // Every cycle checked against the second account of the history.
    auto cycle = [&backend](fretix::Program& p) {
      auto check = [](const std::string& broken) {
        if (!broken.empty()) throw fretix::soak::RuleBroken(broken);
      };
      check(backend.history().beforeCycle(p));
      try {
        fretix::EditorCycle(p);
      } catch (...) {
        check(backend.history().abandonCycle(p));
        throw;
      }
      check(backend.history().afterCycle(p));
    };
    fretix::RunProgram(program, cycle);
    std::fprintf(stderr, "the program quit, which the session never asks for\n");
  } catch (const fretix::soak::SessionOver&) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto& c = backend.counts();
    const auto& h = backend.history().counts();
    const auto& m = backend.music().counts();
    std::printf(
        "random session: %llu keys in %.1f s, seed %llu, nothing broken\n"
        "  keys at the editor %llu, on full screens %llu (chord tools %llu), at line entries "
        "%llu, at questions %llu; %zu files written\n"
        "  undos %llu (%llu with nothing to undo, at most %llu in a row), redos %llu (%llu with "
        "nothing to redo), %llu Deletes seen apart; the history holds %zu changes, %zu bytes\n"
        "  music: %llu keys foretold (%llu with a selection standing, %llu selecting), %llu "
        "copies, %llu cuts, %llu Deletes of a selection, %llu pastes, %llu inserts, %llu "
        "transposes (%llu frets moved), %llu refused; %llu keys at a message; the account given "
        "up %llu times\n"
        "  peak resident memory %.1f MiB\n",
        static_cast<unsigned long long>(c.keys), seconds, static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(c.editor), static_cast<unsigned long long>(c.fullScreen),
        static_cast<unsigned long long>(c.chordTools), static_cast<unsigned long long>(c.lineEntry),
        static_cast<unsigned long long>(c.question), folder.files(),
        static_cast<unsigned long long>(h.undos), static_cast<unsigned long long>(h.idleUndos),
        static_cast<unsigned long long>(h.deepestUndo), static_cast<unsigned long long>(h.redos),
        static_cast<unsigned long long>(h.idleRedos),
        static_cast<unsigned long long>(h.loneDeletes),
        fretix::HistoryProbe::undoable(program.history) +
            fretix::HistoryProbe::redoable(program.history),
        program.history.bytes(), static_cast<unsigned long long>(m.foretold),
        static_cast<unsigned long long>(m.selectionKeys),
        static_cast<unsigned long long>(m.selecting), static_cast<unsigned long long>(m.copies),
        static_cast<unsigned long long>(m.cuts), static_cast<unsigned long long>(m.removals),
        static_cast<unsigned long long>(m.pastes), static_cast<unsigned long long>(m.inserts),
        static_cast<unsigned long long>(m.transposes),
        static_cast<unsigned long long>(m.fretsMoved), static_cast<unsigned long long>(m.refusals),
        static_cast<unsigned long long>(m.messageKeys), static_cast<unsigned long long>(m.lost),
        PeakResidentMiB());
    return 0;
  } catch (const fretix::soak::RuleBroken& e) {
    std::fprintf(stderr, "after key %llu: %s\n",
                 static_cast<unsigned long long>(backend.counts().keys), e.what());
    PrintScreen(console.screen());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "after key %llu an exception escaped: %s\n",
                 static_cast<unsigned long long>(backend.counts().keys), e.what());
  }
  std::fprintf(stderr, "seed %llu; the last keys: %s\n", static_cast<unsigned long long>(seed),
               backend.recentKeys().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t keys = argc > 1 ? std::stoull(argv[1]) : 20000;
  const uint64_t seed =
      argc > 2 ? std::stoull(argv[2])
               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return Run(keys, seed);
}
