#include "music/chord_chart.h"

#include <climits>

#include "formats/chord_fields.h"
#include "music/intervals.h"
#include "storage/byte_source.h"
#include "storage/whole_file.h"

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

std::string ReadChordChartFile(const std::string& path) {
  return ReadWholeFile(path, kMaxChartBytes);
}

ChordChart ParseChordChart(std::string_view bytes) {
  ByteSource source(bytes);
  FieldReader fields(source, kChordFileLines);
  const long long count = ReadChordNumber(fields, 0, INT_MAX);
  ChordChart chart;
  for (long long i = 0; i < count; ++i) {
    ChordChartRecord record;
    for (int& interval : record.intervals) {
      interval = static_cast<int>(ReadChordNumber(fields, -kIntervalLimit, kIntervalLimit));
    }
    record.name = fields.readTextField();
    chart.push_back(std::move(record));
  }
  return chart;
}

ChordChart ReadChordChart(const std::string& path) {
  return ParseChordChart(ReadChordChartFile(path));
}

}  // namespace fretix
