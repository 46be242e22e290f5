/*
 * Reads a leading count and then records of two text fields, and formats counts and records back
 * into comma-separated text.
 */
#include "music/chord_database_format.h"

#include <algorithm>
#include <climits>

namespace fretix {
namespace {

// Inner quotes are dropped because a quoted field ends at the next one: a"b is written as "ab".
std::string Quoted(std::string value) {
  std::erase(value, '"');
  return '"' + value + '"';
}

}  // namespace

ChordRecordReader::ChordRecordReader(ByteSource& source)
    : fields_(source, kChordFileLines), count_(ReadChordNumber(fields_, 0, INT_MAX)) {}

ChordRecord ChordRecordReader::next() {
  ChordRecord record;
  record.name = fields_.readTextField();
  record.fingering = fields_.readTextField();
  return record;
}

std::string FormatChordCount(long long count) {
  return std::to_string(count) + ",";
}

std::string FormatChordRecord(const ChordRecord& record) {
  return Quoted(record.name) + "," + Quoted(record.fingering) + "\r\n";
}

}  // namespace fretix
