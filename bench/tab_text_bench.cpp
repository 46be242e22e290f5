// Reading a text tab of a megabyte, as a long song book pasted or imported
// would be: systems of several measures with chord names and lyrics between
// them, far more than the twenty staves hold. Prints the median time of
// reading it and of reading it and laying it into a document.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/tab_text_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

// One system: a chord line, six string lines of five measures, lyrics.
std::string System(int n) {
  static constexpr const char* kLabels[] = {"e", "B", "G", "D", "A", "E"};
  static constexpr const char* kFigures[] = {"--3--5h7--", "-12b14r12-", "--0--2/4--",
                                             "-x--x--x--", "--5~~~----", "--7p5-3---"};
  std::string text = "  Am         C          G          D          Em\n";
  for (int s = 0; s < 6; ++s) {
    text += std::string(kLabels[s]) + "|";
    for (int m = 0; m < 5; ++m) text += std::string(kFigures[(n + s + m) % 6]) + "|";
    text += "\n";
  }
  return text + "  and the words go on ~ la la la\n\n";
}

std::string Megabyte() {
  std::string text = "Song book\nTuning: standard\n\n";
  for (int n = 0; text.size() < (1u << 20); ++n) text += System(n);
  return text;
}

double MedianMilliseconds(int repeats, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
  return times[std::size_t(repeats / 2)];
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const std::string text = Megabyte();
  fretix::TabText tab;
  const double read = MedianMilliseconds(repeats, [&] { tab = fretix::ReadTabText(text); });
  auto document = std::make_unique<fretix::TabDocument>();
  const double laid = MedianMilliseconds(repeats, [&] {
    *document = fretix::TabDocument{};
    fretix::LayTabText(fretix::ReadTabText(text), *document);
  });
  std::printf("text tab of %zu bytes: %s\n", text.size(), fretix::DescribeTabText(tab).c_str());
  std::printf("median of %d: read %.2f ms, read and laid into a document %.2f ms\n", repeats, read,
              laid);
  return tab.staves == fretix::kStaves ? 0 : 1;
}
