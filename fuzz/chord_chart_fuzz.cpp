// Any bytes as a chord chart, and as the texts of a column's strings: a
// chart either fails as a whole or reads back the same once written out
// again; the names a row lists always fit its column; every string sounds a
// note 1 to 12 or none. The chart cut into blocks anywhere reads as it does
// in one block.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "block_cuts.h"
#include "music/chart_search.h"
#include "music/chord_chart.h"
#include "music/chord_solution.h"
#include "music/fret_value.h"
#include "text/file_error.h"

namespace {

using fretix::ChordChart;

void Require(bool holds) {
  if (!holds) std::abort();
}

std::optional<ChordChart> Parsed(std::string_view bytes, std::string_view cuts = {}) {
  try {
    fretix::ChordChartReader reader;
    fuzz::InBlocks(bytes, cuts, [&](std::string_view block) {
      if (!reader.done()) reader.add(block);
    });
    return reader.finish();
  } catch (const fretix::FileError&) {
    return std::nullopt;
  }
}

// The chart as the program's data files write it, every name in quotes.
std::string Written(const ChordChart& chart) {
  std::string bytes = std::to_string(chart.size()) + "\r\n";
  for (const fretix::ChordChartRecord& record : chart) {
    for (const int interval : record.intervals) bytes += std::to_string(interval) + ",";
    bytes += "\"" + record.name + "\"\r\n";
  }
  return bytes;
}

void CheckNames(const ChordChart& chart, int signature, std::string_view root) {
  const std::vector<std::string> names = fretix::FittingChordNames(chart, signature, root);
  const std::string joined = fretix::JoinedChordNames(names);
  Require(fretix::kChordNamesColumn + joined.size() < fretix::kChordNamesLimit);
}

void CheckChart(std::string_view bytes) {
  const std::optional<ChordChart> chart = Parsed(bytes);
  Require(Parsed(bytes, bytes) == chart);
  if (!chart) return;
  bool quotesInNames = false;
  for (const auto& record : *chart) {
    Require(record.name.size() <= 255);
    for (const int interval : record.intervals) Require(interval >= -1000 && interval <= 1000);
    quotesInNames |= record.name.find('"') != std::string::npos;
    CheckNames(*chart, record.signature(), "C#");
    CheckNames(*chart, record.signature(), "");
  }
  if (!quotesInNames) Require(Parsed(Written(*chart)) == chart);
}

// The bytes cut into six string texts at each byte 0.
void CheckColumn(std::string_view bytes) {
  fretix::StringTexts texts;
  std::size_t row = 0;
  for (const char c : bytes) {
    if (c == '\0') {
      if (++row == texts.size()) break;
    } else {
      texts[row] += c;
    }
  }
  const ChordChart chart = {{{1, 5, 8, 0, 0, 0}, ""}, {{0, 0, 0, 0, 0, 0}, "?"}};
  const fretix::ChordSolution solution = fretix::SolveChordColumn(texts, chart);
  for (const int note : solution.slotNotes)
    Require(note == fretix::NoNote || (note >= 1 && note <= 12));
  for (const fretix::SolverRow& row : solution.rows)
    Require(row.signature >= 0 && row.signature <= 650);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckChart(bytes);
  CheckColumn(bytes);
  return 0;
}
