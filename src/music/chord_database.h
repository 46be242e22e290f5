// The chord database "chrdbs.dat": a count and its comma, then one record a
// line, a name and a fingering, each in double quotes. It is never held in
// memory as a whole: every reading goes through the file from its first
// byte, and every change writes a complete new copy through the core's file
// writer, which puts it in place of "chrdbs.dat" while the list as it was
// stays as "chrdbs.old" beside it. Where "chrdbs.dat" is a symbolic link, it
// stays one: the file it names is rewritten, in that file's folder, and the
// old list kept there. All operations work in the folder they are given
// ("." for the current one). A file that is missing or cut short throws
// FileError ("*File Not Found*"); a copy that cannot be written throws
// FileError ("*Disk Error*"). A change that fails leaves "chrdbs.dat" and
// "chrdbs.old" exactly as they were and no new copy behind.
#pragma once

#include <memory>
#include <string>

namespace fretix {

inline constexpr const char* kChordDatabaseFile = "chrdbs.dat";
inline constexpr const char* kOldChordDatabaseFile = "chrdbs.old";

struct ChordRecord {
  std::string name;
  std::string fingering;  // a StoredFingering
  bool operator==(const ChordRecord&) const = default;
};

// Reading the records one by one in file order, the file held open until
// the reader goes (or close()). A count that is not a whole number is
// rounded; one below 0 reads as 0.
class ChordDatabaseReader {
 public:
  // Opens "chrdbs.dat" of the folder and reads the count.
  explicit ChordDatabaseReader(const std::string& folder = ".");
  ~ChordDatabaseReader();
  ChordDatabaseReader(const ChordDatabaseReader&) = delete;
  ChordDatabaseReader& operator=(const ChordDatabaseReader&) = delete;

  // The count N at the head of the file.
  int count() const;
  // The next record; throws FileError when the file ends before both of its
  // values, or when all N have been read.
  ChordRecord next();
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The count N, read from the first byte.
int ReadChordCount(const std::string& folder = ".");

// Record k (1 <= k <= N), reading the count and records 1 to k from the first
// byte. A k outside 1 to N throws FileError, as for a missing record.
ChordRecord ReadChordRecord(int k, const std::string& folder = ".");

// Rewrites the database without record k (1 <= k <= N): the count N - 1 and
// the other records in their order, each written back byte for byte.
void RemoveChordRecord(int k, const std::string& folder = ".");

// Rewrites the database with the record added behind the last one.
void AppendChordRecord(const ChordRecord& record, const std::string& folder = ".");

}  // namespace fretix
