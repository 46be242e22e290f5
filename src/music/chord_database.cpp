#include "music/chord_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <string_view>

#include "core/byte_source.h"
#include "music/chord_database_files.h"
#include "music/chord_database_format.h"
#include "core/file_descriptor.h"
#include "core/file_error.h"

namespace fretix {
namespace {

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

unsigned ModeOf(const UniqueFd& file) {
  struct stat st {};
  if (fstat(file.get(), &st) != 0) FailReading();
  return st.st_mode;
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
// `countChange` and the records as `copy` decides, and puts it in place.
void Rewrite(const std::string& folder, int countChange,
             const std::function<void(OpenDatabaseReading&, NewDatabaseCopy&)>& copy) {
  OpenDatabaseReading current(folder);
  NewDatabaseCopy next(folder, ModeOf(current.file));
  next.write(FormatChordCount(current.records.count() + countChange));
  copy(current, next);
  next.finish();
  current.file.close();
  InstallNewDatabase(folder);
}

void CopyRecords(OpenDatabaseReading& from, NewDatabaseCopy& to, long long count) {
  for (long long i = 0; i < count; ++i) to.write(FormatChordRecord(from.records.next()));
}

// "chrdbs.old" made a second name of the file "chrdbs.dat" is now, through a
// name of its own first, so that an old copy is replaced in one step.
std::string HiddenName(const std::string& folder) {
  std::random_device random;
  char name[40];
  std::snprintf(name, sizeof name, ".chrdbs.%08x.old", static_cast<unsigned>(random()));
  return DatabasePath(folder, name);
}

// Where the file system has no hard links, the old copy is a copy.
void CopyFileTo(const std::string& from, const std::string& to) {
  const UniqueFd in(open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!in.valid()) FailWriting();
  UniqueFd out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out.valid()) FailWriting();
  char buffer[65536];
  while (true) {
    const ssize_t n = read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailWriting();
    if (n == 0) break;
    WriteAllOrFail(out.get(), std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  if (fsync(out.get()) != 0 || !out.close()) FailWriting();
}

std::string SecondNameOf(const std::string& folder, const std::string& database) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = HiddenName(folder);
    if (link(database.c_str(), hidden.c_str()) == 0) return hidden;
    if (errno == EEXIST) continue;
    if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC) break;
    try {
      CopyFileTo(database, hidden);
    } catch (...) {
      unlink(hidden.c_str());
      throw;
    }
    return hidden;
  }
  FailWriting();
}

void KeepAsOldCopy(const std::string& folder, const std::string& database) {
  const std::string hidden = SecondNameOf(folder, database);
  if (rename(hidden.c_str(), DatabasePath(folder, kOldChordDatabaseFile).c_str()) != 0) {
    unlink(hidden.c_str());
    FailWriting();
  }
}

void PutNewInPlace(const std::string& folder) {
  const std::string database = DatabasePath(folder, kChordDatabaseFile);
  struct stat st {};
  if (lstat(database.c_str(), &st) == 0) {
    KeepAsOldCopy(folder, database);
  } else if (errno != ENOENT) {
    FailWriting();
  }
  const std::string fresh = DatabasePath(folder, kNewChordDatabaseFile);
  if (rename(fresh.c_str(), database.c_str()) != 0) FailWriting();
  SyncFolder(folder);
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
  Rewrite(folder, -1, [k](OpenDatabaseReading& from, NewDatabaseCopy& to) {
    const long long count = from.records.count();
    if (k < 1 || k > count) FailReading();
    CopyRecords(from, to, k - 1);
    from.records.next();
    CopyRecords(from, to, count - k);
  });
}

void AppendChordRecord(const ChordRecord& record, const std::string& folder) {
  Rewrite(folder, 1, [&record](OpenDatabaseReading& from, NewDatabaseCopy& to) {
    CopyRecords(from, to, from.records.count());
    to.write(FormatChordRecord(record));
  });
}

void InstallNewDatabase(const std::string& folder) {
  const std::string fresh = DatabasePath(folder, kNewChordDatabaseFile);
  struct stat st {};
  if (lstat(fresh.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) FailWriting();
  try {
    PutNewInPlace(folder);
  } catch (...) {
    unlink(fresh.c_str());
    throw;
  }
}

}  // namespace fretix
