#include "chords/chord_database.h"

#include "chords/chord_file_errors.h"

namespace fretix {

struct ChordDatabaseReader::Impl {};

ChordDatabaseReader::ChordDatabaseReader(const std::string&) {
  FailReadingChordFile();
}
ChordDatabaseReader::~ChordDatabaseReader() = default;
int ChordDatabaseReader::count() const {
  return 0;
}
ChordRecord ChordDatabaseReader::next() {
  FailReadingChordFile();
}
void ChordDatabaseReader::close() {}

int ReadChordCount(const std::string&) {
  FailReadingChordFile();
}
ChordRecord ReadChordRecord(int, const std::string&) {
  FailReadingChordFile();
}
void RemoveChordRecord(int, const std::string&) {
  FailReadingChordFile();
}
void AppendChordRecord(const ChordRecord&, const std::string&) {
  FailReadingChordFile();
}
void InstallNewDatabase(const std::string&) {
  FailWritingChordFile();
}

}  // namespace fretix
