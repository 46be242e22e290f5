/*
 * Picks the chart names that match a row's signature and still fit its column, and joins them for
 * display. The column moves on with each name taken, so the chart's order decides which later
 * names find room.
 */
#include "music/chart_search.h"

namespace fretix {
namespace {

std::string_view WithoutOuterBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> FittingChordNames(const ChordChart& chart, int rowSignature,
                                           std::string_view rootEntry, int startColumn) {
  std::string_view root = rootEntry;
  if (!root.empty() && root.back() == ' ') root.remove_suffix(1);
  std::vector<std::string> names;
  long long column = startColumn;
  for (const ChordChartRecord& record : chart) {
    if (record.signature() != rowSignature) continue;
    const auto needed =
        static_cast<long long>(rootEntry.size()) + static_cast<long long>(record.name.size()) + 1;
    // The test counts lengths as read, the step below trimmed ones: at column 49, root "C " with
    // name " maj7 " needs 2 + 6 + 1 = 9, and 58 is under 74, but "Cmaj7" moves the column only to
    // 55.
    if (column + needed >= kChordNamesLimit) continue;
    std::string name = std::string(root) + std::string(WithoutOuterBlanks(record.name));
    column += static_cast<long long>(name.size()) + 1;
    names.push_back(std::move(name));
  }
  return names;
}

std::string JoinedChordNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ',';
    joined += name;
  }
  return joined;
}

}  // namespace fretix
