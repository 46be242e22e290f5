// How well the Chord Solver names real voicings from a chord chart (the
// default one in data/ unless a chart file is named): the share of voicings
// whose own name is listed, with tolerance 1, and the wrong names listed per
// voicing; then each voicing that missed and each wrong name.
#include <cstdio>
#include <exception>
#include <string>

#include "../tests/support/chord_voicings.h"
#include "music/chord_chart.h"

int main(int argc, char** argv) {
  const std::string chartPath = argc > 1 ? argv[1] : std::string(FRETIX_DATA_DIR) + "/chdcht.dat";
  try {
    const fretix::ChordChart chart = fretix::ReadChordChart(chartPath);
    const fretix::testing::ChordAccuracy a = fretix::testing::MeasureChordAccuracy(chart);
    std::printf("chart %s: %zu records\n", chartPath.c_str(), chart.size());
    std::printf("voicings: %d\n", a.voicings);
    std::printf("right name listed: %d of %d (%.1f %%)\n", a.named, a.voicings,
                100.0 * a.namedShare());
    std::printf("wrong names: %d, %.3f per voicing\n", a.wrongNames, a.wrongPerVoicing());
    for (const std::string& miss : a.misses) std::printf("  not named: %s\n", miss.c_str());
    for (const std::string& wrong : a.wrongs) std::printf("  wrong name: %s\n", wrong.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", chartPath.c_str(), e.what());
    return 1;
  }
  return 0;
}
