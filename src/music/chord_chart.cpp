#include "music/chord_chart.h"

#include <climits>
#include <utility>

#include "formats/chord_fields.h"
#include "music/intervals.h"
#include "storage/block_file.h"

namespace fretix {
namespace {

// Far more than any chart of chord qualities; a bigger file is no chart.
constexpr std::size_t kMaxChartBytes = std::size_t{8} << 20;

// Numbers beyond every interval still match nothing once squared, and the
// sum of six of their squares stays well inside an int.
constexpr long long kIntervalLimit = 1000;

}  // namespace

int ChordChartRecord::signature() const {
  return IntervalSignature(intervals);
}

ChordChartReader::ChordChartReader() : fields_(kChordFileLines) {}

void ChordChartReader::add(std::string_view block) {
  fields_.add(block);
  readRecords();
}

ChordChart ChordChartReader::finish() {
  fields_.end();
  readRecords();
  return std::move(chart_);
}

void ChordChartReader::readRecords() {
  if (!count_) count_ = fields_.tryRecord([this] { return ReadChordNumber(fields_, 0, INT_MAX); });
  while (count_ && !done()) {
    std::optional<ChordChartRecord> record = fields_.tryRecord([this] {
      ChordChartRecord read;
      for (int& interval : read.intervals) {
        interval = static_cast<int>(ReadChordNumber(fields_, -kIntervalLimit, kIntervalLimit));
      }
      read.name = fields_.readTextField();
      return read;
    });
    if (!record) return;
    chart_.push_back(std::move(*record));
  }
}

ChordChart ReadChordChart(const std::string& path) {
  BlockFile file(path, kMaxChartBytes);
  ChordChartReader chart;
  while (!chart.done()) {
    const std::string_view block = file.next();
    if (block.empty()) break;
    chart.add(block);
  }
  return chart.finish();
}

}  // namespace fretix
