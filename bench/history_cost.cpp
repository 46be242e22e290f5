// What the history costs the running program, against another build (the
// one before undo, say) in the same run: processor time per typed digit on
// an empty and on a full piece, the two driven in turn a block of keys at
// a time so that whatever else the machine does falls on both, and the
// peak resident memory of each; then this build alone: an undo of an erase
// all of a full piece, key to screen and processor time.
//
// usage: history_cost [rounds] [other Fretix binary]
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/work_file.h"
#include "key_press.h"

namespace {

namespace fs = std::filesystem;
using bench::Percentile;
using bench::Press;
using bench::Reply;

constexpr int kDigitsPerBlock = 40;
constexpr int kUndos = 15;

// Every cell of the piece holds a note.
fretix::TabDocument FullPiece() {
  fretix::TabDocument piece{};
  for (int i = 0; i < fretix::kCells; ++i)
    piece[i] = std::string(1, static_cast<char>('0' + i % 10));
  return piece;
}

struct Side {
  std::string binary;
  bench::PtyChild child;
  std::vector<double> cpuPerDigit;  // microseconds
  int typed = 0;
};

bench::PtyChild Start(const std::string& binary, const fs::path& folder, bool full) {
  std::vector<std::string> args = {"fretix"};
  if (full) args.push_back("full.ftx");
  bench::PtyChild c = bench::StartProgram(binary, args, folder.c_str());
  bench::Pump(c, 1000);  // start-up and the keyboard query
  return c;
}

// Digits along the top string, back to its start with Home before the end.
void TypeBlock(Side& side) {
  const double before = bench::ProcessorSeconds(side.child.pid);
  for (int i = 0; i < kDigitsPerBlock; ++i) {
    if (side.typed % 60 == 59) Press(side.child, "\x1b[H");
    const char key = static_cast<char>('1' + side.typed % 9);
    Press(side.child, std::string_view(&key, 1));
    ++side.typed;
  }
  const double spent = bench::ProcessorSeconds(side.child.pid) - before;
  side.cpuPerDigit.push_back(spent * 1e6 / kDigitsPerBlock);
}

void CompareDigits(const char* what, std::vector<Side>& sides, const fs::path& folder, bool full,
                   int rounds) {
  for (Side& s : sides) {
    s.child = Start(s.binary, folder, full);
    s.cpuPerDigit.clear();
    s.typed = 0;
  }
  for (int r = 0; r < rounds; ++r) {
    for (Side& s : sides) TypeBlock(s);
  }
  for (Side& s : sides) {
    const double median = Percentile(s.cpuPerDigit, 0.5);
    std::printf("%-12s %-40s CPU per digit: median %6.1f us (p10 %6.1f, p90 %6.1f); peak %ld KiB\n",
                what, s.binary.c_str(), median, Percentile(s.cpuPerDigit, 0.1),
                Percentile(s.cpuPerDigit, 0.9), bench::PeakResidentKiB(s.child.pid));
    rusage usage{};
    bench::Quit(s.child, usage);
  }
  if (sides.size() == 2) {
    // Each round's two blocks were typed one after the other, so their
    // ratio is the least touched by whatever else the machine did.
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
      ratios.push_back(sides[0].cpuPerDigit[r] / sides[1].cpuPerDigit[r]);
    }
    std::printf("%-12s this build / other: %.3f (medians); per round %.3f (p25 %.3f, p75 %.3f)\n",
                what, Percentile(sides[0].cpuPerDigit, 0.5) / Percentile(sides[1].cpuPerDigit, 0.5),
                Percentile(ratios, 0.5), Percentile(ratios, 0.25), Percentile(ratios, 0.75));
  }
}

void UndoEraseAll(const std::string& binary, const fs::path& folder) {
  bench::PtyChild c = Start(binary, folder, true);
  std::vector<double> screen;
  std::vector<double> cpu;
  for (int i = 0; i < kUndos; ++i) {
    Press(c, "e");
    Press(c, "y");
    const double before = bench::ProcessorSeconds(c.pid);
    const Reply r = Press(c, "u");
    cpu.push_back((bench::ProcessorSeconds(c.pid) - before) * 1e3);
    screen.push_back(r.micros / 1e3);
  }
  std::printf(
      "undo of an erase all of a full piece: key to screen median %.3f ms (max %.3f), "
      "CPU median %.3f ms (max %.3f)\n",
      Percentile(screen, 0.5), Percentile(screen, 1.0), Percentile(cpu, 0.5), Percentile(cpu, 1.0));
  rusage usage{};
  bench::Quit(c, usage);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  char folderName[] = "/tmp/fretix-history-cost-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const fs::path folder = folderName;
  std::ofstream(folder / "full.ftx", std::ios::binary) << fretix::FormatWorkFile(FullPiece());

  std::vector<Side> sides = {{FRETIX_BINARY, {}, {}, 0}};
  if (argc > 2) sides.push_back({argv[2], {}, {}, 0});
  CompareDigits("empty piece", sides, folder, false, rounds);
  CompareDigits("full piece", sides, folder, true, rounds);
  UndoEraseAll(FRETIX_BINARY, folder);
  fs::remove_all(folder);
  return 0;
}
