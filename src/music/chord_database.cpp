#include "music/chord_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "core/byte_source.h"
#include "core/durable_file.h"
#include "core/file_descriptor.h"
#include "core/file_error.h"
#include "music/chord_database_format.h"

namespace fretix {
namespace {

std::string DatabasePath(const std::string& folder, const char* file) {
  return folder + "/" + file;
}

UniqueFd OpenDatabase(const std::string& folder) {
  const std::string path = DatabasePath(folder, kChordDatabaseFile);
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  UniqueFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!file.valid() || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    FailReading();
  }
  return file;
}

// A database opened and read from its first byte.
struct OpenDatabaseReading {
  explicit OpenDatabaseReading(const std::string& folder)
      : file(OpenDatabase(folder)), source(file.get()), records(source) {}

  UniqueFd file;
  ByteSource source;
  ChordRecordReader records;
};

// Writes the new copy from the current database, the count changed by
// `countChange` and the records as `copy` decides, and puts it in place,
// the list as it was kept as "chrdbs.old" beside the file.
void Rewrite(const std::string& folder, int countChange,
             const std::function<void(OpenDatabaseReading&, FileReplacement&)>& copy) {
  OpenDatabaseReading current(folder);
  FileReplacement next(DatabasePath(folder, kChordDatabaseFile));
  next.keepPreviousAs(kOldChordDatabaseFile);
  next.write(FormatChordCount(current.records.count() + countChange));
  copy(current, next);
  current.file.close();
  next.commit();
}

// Records go back as the file has them, so that a rewrite changes none of
// the records it keeps.
void CopyRecords(OpenDatabaseReading& from, FileReplacement& to, long long count) {
  for (long long i = 0; i < count; ++i) to.write(from.records.nextBytes());
}

}  // namespace

struct ChordDatabaseReader::Impl : OpenDatabaseReading {
  using OpenDatabaseReading::OpenDatabaseReading;
  long long read = 0;
};

ChordDatabaseReader::ChordDatabaseReader(const std::string& folder)
    : impl_(std::make_unique<Impl>(folder)) {}

ChordDatabaseReader::~ChordDatabaseReader() = default;

int ChordDatabaseReader::count() const {
  return static_cast<int>(impl_->records.count());
}

ChordRecord ChordDatabaseReader::next() {
  if (!impl_->file.valid() || impl_->read >= impl_->records.count()) FailReading();
  ++impl_->read;
  return impl_->records.next();
}

void ChordDatabaseReader::close() {
  impl_->file.close();
}

int ReadChordCount(const std::string& folder) {
  return ChordDatabaseReader(folder).count();
}

ChordRecord ReadChordRecord(int k, const std::string& folder) {
  ChordDatabaseReader reader(folder);
  if (k < 1 || k > reader.count()) FailReading();
  for (int i = 1; i < k; ++i) reader.next();
  return reader.next();
}

void RemoveChordRecord(int k, const std::string& folder) {
  Rewrite(folder, -1, [k](OpenDatabaseReading& from, FileReplacement& to) {
    const long long count = from.records.count();
    if (k < 1 || k > count) FailReading();
    CopyRecords(from, to, k - 1);
    from.records.nextBytes();
    CopyRecords(from, to, count - k);
  });
}

void AppendChordRecord(const ChordRecord& record, const std::string& folder) {
  Rewrite(folder, 1, [&record](OpenDatabaseReading& from, FileReplacement& to) {
    CopyRecords(from, to, from.records.count());
    to.write(FormatChordRecord(record));
  });
}

}  // namespace fretix
