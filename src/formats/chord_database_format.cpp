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

ChordRecordReader::ChordRecordReader(ByteSource& source)
    : source_(source),
      fields_(source, kChordFileLines),
      count_(ReadChordNumber(fields_, 0, INT_MAX)) {}

ChordRecord ChordRecordReader::next() {
  ChordRecord record;
  record.name = fields_.readTextField();
  record.fingering = fields_.readTextField();
  return record;
}

std::string ChordRecordReader::nextBytes(ChordRecord* record) {
  fields_.skipToNextField();
  source_.startKeeping();
  try {
    ChordRecord read = next();
    if (record != nullptr) *record = std::move(read);
  } catch (...) {
    source_.takeKept();
    throw;
  }
  std::string bytes = source_.takeKept();
  if (!EndsInSeparator(bytes)) bytes += "\r\n";
  return bytes;
}

std::string FormatChordCount(long long count) {
  return std::to_string(count) + ",";
}

std::string FormatChordRecord(const ChordRecord& record) {
  return Quoted(record.name) + "," + Quoted(record.fingering) + "\r\n";
}

}  // namespace fretix
