// The chord chart "chdcht.dat": a count, then that many records of six
// interval numbers and the name written behind a root, in text fields
// separated by commas or line ends.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/field_reader.h"

namespace fretix {

inline constexpr const char* kChordChartFile = "chdcht.dat";

struct ChordChartRecord {
  // Interval numbers 1 (root) to 12, 0 for an empty place, in any order.
  std::array<int, 6> intervals{};
  // The quality as read, blanks and all ("m7", "", " maj7 ").
  std::string name;

  // The IntervalSignature of the six numbers.
  int signature() const;
  bool operator==(const ChordChartRecord&) const = default;
};

using ChordChart = std::vector<ChordChartRecord>;

// The records of a chart, its bytes given a block at a time: the count N,
// then N records; anything behind them is never looked at. finish() throws
// FileError ("*File Not Found*") when the bytes end before the count or
// before N records.
class ChordChartReader {
 public:
  ChordChartReader();
  void add(std::string_view block);
  // All N records are read: no more blocks are wanted.
  bool done() const { return count_ && static_cast<long long>(chart_.size()) == *count_; }
  ChordChart finish();

 private:
  void readRecords();

  FieldReader fields_;
  std::optional<long long> count_;
  ChordChart chart_;
};

// The chart of a file. Throws FileError ("*File Not Found*") when it is
// missing, cannot be read, or ends too soon.
ChordChart ReadChordChart(const std::string& path);

}  // namespace fretix
