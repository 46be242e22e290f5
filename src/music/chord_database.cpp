#include "music/chord_database.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <type_traits>

#include "formats/chord_database_format.h"
#include "storage/block_file.h"
#include "storage/durable_file.h"
#include "storage/file_paths.h"
#include "storage/folder_lock.h"
#include "text/file_error.h"

namespace fretix {
namespace {

std::string DatabasePath(const std::string& folder, const char* file) {
  return folder + "/" + file;
}

// A database opened and read from its first byte, a block at a time as the
// records are asked for.
class OpenDatabaseReading {
 public:
  explicit OpenDatabaseReading(const std::string& folder)
      : file(DatabasePath(folder, kChordDatabaseFile), BlockFile::kAnyLength),
        count_(pull([this] { return records_.count(); })) {}

  long long count() const { return count_; }
  ChordRecord next() {
    return pull([this] { return records_.next(); });
  }
  std::string nextBytes(ChordRecord* record = nullptr) {
    return pull([this, record] { return records_.nextBytes(record); });
  }
  // Reads again from the first byte.
  void restart() {
    file.rewind();
    records_ = ChordRecordReader();
    count_ = pull([this] { return records_.count(); });
  }

  BlockFile file;

 private:
  // What `read` gives once the blocks it needs have been read.
  template <class Read>
  auto pull(Read read) -> typename std::invoke_result_t<Read&>::value_type {
    while (true) {
      if (auto result = read()) return *std::move(result);
      const std::string_view block = file.next();
      if (block.empty()) {
        records_.end();
      } else {
        records_.add(block);
      }
    }
  }

  ChordRecordReader records_;
  long long count_;
};

// Whether the folder has a database of its own: only a name that is surely
// absent gives way to another folder's.
bool HasOwnDatabase(const std::string& folder) {
  struct stat st {};
  return lstat(DatabasePath(folder, kChordDatabaseFile).c_str(), &st) == 0 || errno != ENOENT;
}

// What a rewrite does with the records between the count and the end: true
// when the new copy is to be put in place, false to leave everything as it
// is.
using RecordCopy = std::function<bool(OpenDatabaseReading&, FileReplacement&)>;

// Writes the new copy of the database of `folder` from the one read in
// `from` (or in `folder`, once it has one of its own), the count changed by
// `countChange` and the records as `copy` decides, and puts it in place, the
// list as it was kept as "chrdbs.old" beside the file. All of it under the
// lock of the folder that the new copy goes to, so that the database read is
// the one the change before left. Whether the copy was put in place.
bool Rewrite(const std::string& from, const std::string& folder, int countChange,
             const RecordCopy& copy) {
  const std::string path = DatabasePath(folder, kChordDatabaseFile);
  const FolderLock lock(FolderOf(LinkTarget(path)));
  OpenDatabaseReading current(from != folder && HasOwnDatabase(folder) ? folder : from);
  FileReplacement next(path);
  next.keepPreviousAs(kOldChordDatabaseFile);
  next.write(FormatChordCount(current.count() + countChange));
  if (!copy(current, next)) return false;
  current.file.close();
  next.commit();
  return true;
}

// Records go back as the file has them, so that a rewrite changes none of
// the records it keeps.
void CopyRecords(OpenDatabaseReading& from, FileReplacement& to, long long count) {
  for (long long i = 0; i < count; ++i) to.write(from.nextBytes());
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
  return static_cast<int>(impl_->count());
}

ChordRecord ChordDatabaseReader::next() {
  if (!impl_->file.open() || impl_->read >= impl_->count()) FailReading();
  ++impl_->read;
  return impl_->next();
}

ChordRecord ChordDatabaseReader::recordAt(int k) {
  impl_->read = impl_->count();
  if (!impl_->file.open()) FailReading();
  impl_->restart();
  impl_->read = impl_->count();
  if (k < 1 || k > impl_->count()) FailReading();
  for (int i = 1; i < k; ++i) impl_->next();
  return impl_->next();
}

void ChordDatabaseReader::close() {
  impl_->file.close();
}

bool ChordRecordIs(int k, const ChordRecord& shown, const std::string& folder) {
  ChordDatabaseReader now(folder);
  if (k < 1 || k > now.count()) return false;
  for (int i = 1; i < k; ++i) now.next();
  return now.next() == shown;
}

bool RemoveShownChordRecord(int k, const ChordRecord& shown, const std::string& folder,
                            const std::string& from) {
  return Rewrite(from, folder, -1, [k, &shown](OpenDatabaseReading& from, FileReplacement& to) {
    const long long count = from.count();
    if (count < 2 || k < 1 || k > count) return false;
    CopyRecords(from, to, k - 1);
    ChordRecord there;
    from.nextBytes(&there);
    if (there != shown) return false;
    CopyRecords(from, to, count - k);
    return true;
  });
}

void AppendChordRecord(const ChordRecord& record, const std::string& folder) {
  AppendChordRecord(record, folder, folder);
}

void AppendChordRecord(const ChordRecord& record, const std::string& folder,
                       const std::string& from) {
  Rewrite(from, folder, 1, [&record](OpenDatabaseReading& from, FileReplacement& to) {
    CopyRecords(from, to, from.count());
    to.write(FormatChordRecord(record));
    return true;
  });
}

}  // namespace fretix
