// The chord chart "chdcht.dat": a count, then that many records of six
// interval numbers and the name written behind a root, in text fields
// separated by commas or line ends.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The bytes of a chart file. Throws FileError ("*File Not Found*") when it is
// missing or cannot be read.
std::string ReadChordChartFile(const std::string& path);

// The records of a chart: the count N, then N records; anything behind them
// is never looked at. Throws FileError ("*File Not Found*") when the bytes end
// before the count or before N records.
ChordChart ParseChordChart(std::string_view bytes);

// ReadChordChartFile and ParseChordChart together.
ChordChart ReadChordChart(const std::string& path);

}  // namespace fretix
