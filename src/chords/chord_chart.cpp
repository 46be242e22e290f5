#include "chords/chord_chart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "chords/byte_source.h"
#include "chords/chord_fields.h"
#include "chords/intervals.h"
#include "core/file_descriptor.h"
#include "core/file_error.h"

namespace fretix {
namespace {

// Far more than any chart of chord qualities; a bigger file is no chart.
constexpr off_t kMaxChartBytes = off_t{8} << 20;

// Numbers beyond every interval still match nothing once squared, and the
// sum of six of their squares stays well inside an int.
constexpr long long kIntervalLimit = 1000;

}  // namespace

int ChordChartRecord::signature() const {
  return IntervalSignature(intervals);
}

std::string ReadChordChartFile(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const UniqueFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!file.valid() || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > kMaxChartBytes) {
    FailReading();
  }
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || static_cast<off_t>(bytes.size()) + n > kMaxChartBytes) FailReading();
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

ChordChart ParseChordChart(std::string_view bytes) {
  ByteSource source(bytes);
  ChordFieldReader fields(source);
  const long long count = WholeNumberOf(fields.readNumberField(), 0, INT_MAX);
  ChordChart chart;
  for (long long i = 0; i < count; ++i) {
    ChordChartRecord record;
    for (int& interval : record.intervals) {
      interval = static_cast<int>(
          WholeNumberOf(fields.readNumberField(), -kIntervalLimit, kIntervalLimit));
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
