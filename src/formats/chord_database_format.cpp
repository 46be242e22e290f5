/*
 * Reads and writes the chord database's count and records. Each read runs inside
 * FieldReader::tryRecord, so one that runs out of bytes is undone and can be repeated after add().
 * The caller must get the count before asking for records, since next() does not check for it.
 */
#include "formats/chord_database_format.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace fretix {
namespace {

constexpr char kEndOfFile = 26;

std::string Quoted(std::string value) {
  std::erase_if(value, [](char c) { return c == '"' || c == '\0' || c == kEndOfFile; });
  return '"' + value + '"';
}

bool EndsInSeparator(const std::string& bytes) {
  return !bytes.empty() && (bytes.back() == ',' || bytes.back() == '\n' || bytes.back() == '\r');
}

}  // namespace

std::optional<long long> ChordRecordReader::count() {
  if (!count_) count_ = fields_.tryRecord([this] { return ReadChordNumber(fields_, 0, INT_MAX); });
  return count_;
}

ChordRecord ChordRecordReader::readRecord() {
  ChordRecord record;
  record.name = fields_.readTextField();
  record.fingering = fields_.readTextField();
  return record;
}

std::optional<ChordRecord> ChordRecordReader::next() {
  return fields_.tryRecord([this] { return readRecord(); });
}

std::optional<std::string> ChordRecordReader::nextBytes(ChordRecord* record) {
  std::optional<std::pair<std::string, ChordRecord>> read = fields_.tryRecord([this] {
    // Skipped before the place is noted, so blanks and line ends in front stay out of the copied
    // bytes.
    fields_.skipToNextField();
    const std::size_t first = fields_.position();
    ChordRecord fields = readRecord();
    // Copied into a string because the view points into the reader's buffer, which add() changes.
    return std::pair(std::string(fields_.bytesSince(first)), std::move(fields));
  });
  if (!read) return std::nullopt;
  // Without this, a record appended behind the file's last one would run into it.
  if (!EndsInSeparator(read->first)) read->first += "\r\n";
  if (record != nullptr) *record = std::move(read->second);
  return std::move(read->first);
}

std::string FormatChordCount(long long count) {
  return std::to_string(count) + ",";
}

std::string FormatChordRecord(const ChordRecord& record) {
  return Quoted(record.name) + "," + Quoted(record.fingering) + "\r\n";
}

}  // namespace fretix
