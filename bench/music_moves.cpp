// Moving music on a full piece in the running program: a cut (Ctrl-X) of all
// twenty staves, selected with Shift+Down from the first to the last (the
// view scrolling), a paste (Ctrl-V) of them back, a transpose (]) of the
// whole piece with nothing selected, and the undo of each, key to screen
// and processor time, against the target of 1 ms each. Then key to screen
// of Shift+Right against a plain Right: two programs on the same piece, one
// selecting along a string and one stepping along it, pressed in turn (the
// one to go first turning round), so that whatever else the machine does
// falls on both. Everything runs on the one processor the benchmark started
// on, as versus_nano does.
//
// usage: music_moves [rounds] [Fretix binary]
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/clipboard_sequence.h"
#include "formats/tab_text_writer.h"
#include "formats/work_file.h"
#include "key_press.h"
#include "piece/tab_document.h"

namespace {

namespace fs = std::filesystem;
using bench::Percentile;
using bench::Press;
using bench::Reply;

constexpr double kTargetMs = 1.0;
constexpr double kTargetRatio = 1.1;
constexpr int kBarColumns = 17;
// Shift+Right from a string's first column to its last.
constexpr int kSteps = fretix::kColumns - 1;

constexpr std::string_view kShiftDown = "\x1b[1;2B";
constexpr std::string_view kShiftRight = "\x1b[1;2C";
constexpr std::string_view kRight = "\x1b[C";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kCtrlX = "\x18";
constexpr std::string_view kCtrlV = "\x16";

// One cell of a piece as a player fills it: in each bar of 17 columns a note
// in every other column, a hammer-on and a slide between two of them, a
// two-digit fret and a bar line at the end, each staff's frets other than
// the next one's. The frets run 0 to 8 and 10 to 17, so that a semitone up
// finds room for every one of them and none is refused.
std::string CellOf(int staff, int stringRow, int column) {
  const int inBar = column % kBarColumns;
  switch (inBar) {
    case 3:
      return "h";
    case 9:
      return "/";
    case 12:
      return "1";
    case 13:
      return std::to_string((staff + stringRow + column / kBarColumns) % 8);
    case 14:
      return "";
    case 16:
      return "|";
    default:
      break;
  }
  if (inBar % 2 == 1 && inBar != 15) return "";
  return std::to_string((staff + column + 2 * stringRow) % 9);
}

std::unique_ptr<fretix::TabDocument> FullPiece() {
  auto piece = std::make_unique<fretix::TabDocument>();
  for (int staff = 0; staff < fretix::kStaves; ++staff) {
    for (int s = 0; s < fretix::kStrings; ++s) {
      for (int c = 0; c < fretix::kColumns; ++c) {
        (*piece)[std::size_t(fretix::CellIndex(staff, s, c))] = CellOf(staff, s, c);
      }
    }
  }
  return piece;
}

bench::PtyChild Start(const std::string& binary, const fs::path& folder) {
  bench::PtyChild c = bench::StartProgram(binary, {"fretix", "full.ftx"}, folder.c_str());
  bench::Pump(c, 1000);  // start-up and the keyboard query
  return c;
}

// A key's reply, and the processor time the program spent on it.
struct Timed {
  std::vector<double> screenMs;
  std::vector<double> cpuMs;
  std::vector<long> bytes;
};

// A key that brought no reply, or the message of a refused or empty move:
// the piece is not what the benchmark thinks, and the figures would be of
// something else.
struct Astray : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void CheckReply(std::string_view what, const Reply& r, std::string_view reply) {
  if (r.bytes == 0) throw Astray(std::string(what) + ": no reply");
  for (const std::string_view m : {"No room", "Nothing copied", "cannot go", "harmonic"}) {
    const std::size_t at = reply.find(m);
    if (at == std::string_view::npos) continue;
    const std::string_view message = reply.substr(at, reply.find('\x1b', at) - at);
    throw Astray(std::string(what) + ": refused, \"" + std::string(message) + "\"");
  }
}

void PressTimed(bench::PtyChild& c, std::string_view key, std::string_view what, Timed& into) {
  bench::ReadAvailable(c);
  const std::size_t before = c.output.size();
  const double cpuBefore = bench::ProcessorSeconds(c.pid);
  const Reply r = Press(c, key);
  into.cpuMs.push_back((bench::ProcessorSeconds(c.pid) - cpuBefore) * 1e3);
  into.screenMs.push_back(r.micros / 1e3);
  into.bytes.push_back(r.bytes);
  CheckReply(what, r, std::string_view(c.output).substr(before));
}

struct Move {
  const char* what;
  Timed timed;
};

const char* Verdict(double ms) {
  return ms < kTargetMs ? "PASS" : "OVER TARGET";
}

std::string Figure(const std::vector<double>& ms) {
  const double median = Percentile(ms, 0.5);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.3f ms (%.3f, %.3f) %s", median, Percentile(ms, 0.9),
                Percentile(ms, 1.0), Verdict(median));
  return buf;
}

void ReportMove(const Move& m) {
  const Timed& t = m.timed;
  std::printf("| %-33s | %-36s | %-36s | %5ld |\n", m.what, Figure(t.screenMs).c_str(),
              Figure(t.cpuMs).c_str(), Percentile(t.bytes, 0.5));
}

// Each round: the staves selected and cut, pasted back, both undone; the
// piece transposed and that undone, which leaves it as it began, with the
// cursor on the first cell of staff 1 (where an undo puts it).
void MusicMoves(const fs::path& folder, const std::string& binary, int rounds,
                const fretix::TabDocument& piece) {
  // What the terminal's clipboard is sent for a cut of every staff, so that
  // a selection that fell short of them is caught.
  const std::string wholePiece = fretix::ClipboardSequence(
      fretix::FormatTablatureRange(piece, fretix::MusicRange::WholePiece()));
  bench::PtyChild c = Start(binary, folder);
  Timed shiftDowns;
  std::vector<Move> moves = {{"Ctrl-X: cut of staves 1-20", {}},
                             {"Ctrl-V: paste of them back", {}},
                             {"u: undo of the paste", {}},
                             {"u: undo of the cut", {}},
                             {"]: transpose of the whole piece", {}},
                             {"u: undo of the transpose", {}}};
  for (int r = 0; r < rounds; ++r) {
    for (int staff = 1; staff < fretix::kStaves; ++staff) {
      PressTimed(c, kShiftDown, "Shift+Down", shiftDowns);
    }
    const std::size_t before = c.output.size();
    PressTimed(c, kCtrlX, moves[0].what, moves[0].timed);
    if (c.output.find(wholePiece, before) == std::string::npos) {
      throw Astray("Ctrl-X: the terminal's clipboard was not sent the whole piece");
    }
    PressTimed(c, kCtrlV, moves[1].what, moves[1].timed);
    PressTimed(c, "u", moves[2].what, moves[2].timed);
    PressTimed(c, "u", moves[3].what, moves[3].timed);
    PressTimed(c, "]", moves[4].what, moves[4].timed);
    PressTimed(c, "u", moves[5].what, moves[5].timed);
  }
  std::printf(
      "Moves of a full piece (%d rounds; all 20 staves hold notes); target %.0f ms each\n\n",
      rounds, kTargetMs);
  std::printf("| %-33s | %-36s | %-36s | %5s |\n|---|---|---|---|\n", "key",
              "key to screen: median (p90, max)", "processor time: median (p90, max)", "bytes");
  for (const Move& m : moves) ReportMove(m);
  std::printf(
      "\nShift+Down while selecting the staves (the view scrolling): key to screen median "
      "%.3f ms (p90 %.3f), processor %.3f ms, %ld bytes\n",
      Percentile(shiftDowns.screenMs, 0.5), Percentile(shiftDowns.screenMs, 0.9),
      Percentile(shiftDowns.cpuMs, 0.5), Percentile(shiftDowns.bytes, 0.5));
  std::printf("peak resident memory: %ld KiB\n", bench::PeakResidentKiB(c.pid));
  rusage usage{};
  std::printf("exit status: %d\n\n", bench::Quit(c, usage));
}

void ShiftRightAgainstRight(const fs::path& folder, const std::string& binary, int rounds) {
  bench::PtyChild selecting = Start(binary, folder);
  bench::PtyChild stepping = Start(binary, folder);
  std::vector<Reply> shifted;
  std::vector<Reply> plain;
  std::vector<double> pairRatios;
  int turn = 0;
  for (int r = 0; r < rounds; ++r) {
    // Home ends the selection and goes back to the note in the first column.
    Press(selecting, kHome);
    Press(stepping, kHome);
    for (int i = 0; i < kSteps; ++i) {
      if (turn++ % 2 == 0) {
        shifted.push_back(Press(selecting, kShiftRight));
        plain.push_back(Press(stepping, kRight));
      } else {
        plain.push_back(Press(stepping, kRight));
        shifted.push_back(Press(selecting, kShiftRight));
      }
      pairRatios.push_back(shifted.back().micros / plain.back().micros);
    }
  }
  const std::vector<double> s = bench::TimesOf(shifted);
  const std::vector<double> p = bench::TimesOf(plain);
  std::printf(
      "Shift+Right against Right, key to screen (%d rounds of %d presses each, in turn)\n\n",
      rounds, kSteps);
  std::printf("Right        median %6.0f us (p10 %6.0f, p90 %6.0f)  bytes median %ld\n",
              Percentile(p, 0.5), Percentile(p, 0.1), Percentile(p, 0.9),
              Percentile(bench::BytesOf(plain), 0.5));
  std::printf("Shift+Right  median %6.0f us (p10 %6.0f, p90 %6.0f)  bytes median %ld\n",
              Percentile(s, 0.5), Percentile(s, 0.1), Percentile(s, 0.9),
              Percentile(bench::BytesOf(shifted), 0.5));
  const double ratio = Percentile(s, 0.5) / Percentile(p, 0.5);
  std::printf(
      "Shift+Right / Right: %.3f (medians), per pair %.3f (p25 %.3f, p75 %.3f); target "
      "under %.1f: %s\n",
      ratio, Percentile(pairRatios, 0.5), Percentile(pairRatios, 0.25),
      Percentile(pairRatios, 0.75), kTargetRatio, ratio < kTargetRatio ? "PASS" : "OVER TARGET");
  rusage usage{};
  const int selectingStatus = bench::Quit(selecting, usage);
  std::printf("exit status: %d, %d\n", selectingStatus, bench::Quit(stepping, usage));
}

}  // namespace

int main(int argc, char** argv) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);  // the programs started inherit it
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  const std::string binary = argc > 2 ? argv[2] : FRETIX_BINARY;
  char folderName[] = "/tmp/fretix-music-moves-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const fs::path folder = folderName;
  const std::unique_ptr<fretix::TabDocument> piece = FullPiece();
  std::ofstream(folder / "full.ftx", std::ios::binary) << fretix::FormatWorkFile(*piece);

  int status = 0;
  try {
    MusicMoves(folder, binary, rounds, *piece);
    ShiftRightAgainstRight(folder, binary, rounds);
  } catch (const Astray& e) {
    std::fprintf(stderr, "music_moves: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(folder);
  return status;
}
