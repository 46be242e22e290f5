// The chord database's records as text: reading them one by one from the
// count on, and writing them the way the program always writes them.
#pragma once

#include <string>

#include "formats/chord_fields.h"
#include "storage/byte_source.h"

namespace fretix {

// One line of the database: a chord's name and its fingering.
struct ChordRecord {
  std::string name;
  std::string fingering;  // a StoredFingering
  bool operator==(const ChordRecord&) const = default;
};

class ChordRecordReader {
 public:
  // Reads the count at once. Throws FileError when the bytes end before it.
  explicit ChordRecordReader(ByteSource& source);

  long long count() const { return count_; }
  // Throws FileError when the bytes end before the record's second value.
  ChordRecord next();
  // The next record's bytes as they stand, from its first value to the
  // comma or line end behind its second, so that a rewrite gives it back
  // unchanged; a line end is added to a record that the file ends in. The
  // record as read is put in `record` when one is given.
  std::string nextBytes(ChordRecord* record = nullptr);

 private:
  ByteSource& source_;
  FieldReader fields_;
  long long count_ = 0;
};

// The count and its comma that begin the file.
std::string FormatChordCount(long long count);

// A record as its line: name and fingering in double quotes, a comma between
// them, CR LF. What no reading gives back is left out of a value: a double
// quote, which would end it, a zero byte, and a byte 26, which would end the
// file there.
std::string FormatChordRecord(const ChordRecord& record);

}  // namespace fretix
