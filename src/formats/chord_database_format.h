// The chord database's records as text: reading them one by one from the
// count on, and writing them the way the program always writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/chord_fields.h"

namespace fretix {

// One line of the database: a chord's name and its fingering.
struct ChordRecord {
  std::string name;
  std::string fingering;  // a StoredFingering
  bool operator==(const ChordRecord&) const = default;
};

// The records from the count on, the bytes given a block at a time: each
// read gives nullopt where the bytes given end before what it reads, and is
// made again once add() or end() has given more.
class ChordRecordReader {
 public:
  ChordRecordReader() : fields_(kChordFileLines) {}

  void add(std::string_view block) { fields_.add(block); }
  void end() { fields_.end(); }

  // The count, read before any record. Throws FileError when the bytes end
  // before it.
  std::optional<long long> count();
  // Throws FileError when the bytes end before the record's second value.
  std::optional<ChordRecord> next();
  // The next record's bytes as they stand, from its first value to the
  // comma or line end behind its second, so that a rewrite gives it back
  // unchanged; a line end is added to a record that the file ends in. The
  // record as read is put in `record` when one is given.
  std::optional<std::string> nextBytes(ChordRecord* record = nullptr);

 private:
  ChordRecord readRecord();

  FieldReader fields_;
  std::optional<long long> count_;
};

// The count and its comma that begin the file.
std::string FormatChordCount(long long count);

// A record as its line: name and fingering in double quotes, a comma between
// them, CR LF. What no reading gives back is left out of a value: a double
// quote, which would end it, a zero byte, and a byte 26, which would end the
// file there.
std::string FormatChordRecord(const ChordRecord& record);

}  // namespace fretix
