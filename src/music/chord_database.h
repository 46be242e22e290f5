// The chord database "chrdbs.dat": a count and its comma, then one record a
// line, a name and a fingering, each in double quotes. It is never held in
// memory as a whole: every reading goes through the file from its first
// byte, and every change writes a complete new copy through storage's durable
// writer, which puts it in place of "chrdbs.dat" while the list as it was
// stays as "chrdbs.old" beside it. Where "chrdbs.dat" is a symbolic link, it
// stays one: the file it names is rewritten, in that file's folder, and the
// old list kept there. All operations work in the folder they are given
// ("." for the current one). A file that is missing or cut short throws
// FileError ("*File Not Found*"); a copy that cannot be written throws
// FileError ("*Disk Error*"). A change that fails leaves "chrdbs.dat" and
// "chrdbs.old" exactly as they were and no new copy behind.
//
// Two programs may change one database at once: each change holds the lock
// of the database's folder (FolderLock, waited for at most about a second,
// then a "*Disk Error*") from its reading of the file to the rename, so
// that it reads the file as the change before it left it and none is lost.
// A folder that takes no new file cannot keep the old list beside the
// database, so a change there fails as a write that failed: the database
// is never rewritten in place.
#pragma once

#include <memory>
#include <string>

#include "formats/chord_database_format.h"

namespace fretix {

inline constexpr const char* kChordDatabaseFile = "chrdbs.dat";
inline constexpr const char* kOldChordDatabaseFile = "chrdbs.old";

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
  // Record k (1 <= k <= N) of the file as it was when it was opened, read
  // from its first byte again: what the list read from it shows, even when
  // "chrdbs.dat" has been replaced since. next() goes on no further after it.
  ChordRecord recordAt(int k);
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Rewrites the database with the record added behind the last one.
void AppendChordRecord(const ChordRecord& record, const std::string& folder = ".");

// The same change made to the database of `from` (the installation's, where
// the folder has none of its own), the result put in place in `folder`
// exactly as a rewrite of its own database: the file in `from` is only read.
void AppendChordRecord(const ChordRecord& record, const std::string& folder,
                       const std::string& from);
// Where a folder's own database has been made meanwhile (by another
// program), that one is read and changed instead of the one of `from`.

// Whether record k of the database as it is now is `shown`.
bool ChordRecordIs(int k, const ChordRecord& shown, const std::string& folder = ".");

// The removal of a chord that a list shows at place k (the count N - 1 and
// the other records in their order, each written back byte for byte, into
// `folder` from the database of `from` as above): made only when
// record k of the database as it is now, read under the change's lock, is
// `shown` and the database holds more than one record. Otherwise nothing
// is written and the result is false: the list is not the database's any
// more, and the record at k is not the one the user chose.
bool RemoveShownChordRecord(int k, const ChordRecord& shown, const std::string& folder,
                            const std::string& from);

}  // namespace fretix
