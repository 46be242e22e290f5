#include "music/chord_database_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "music/chord_database.h"
#include "core/file_error.h"

namespace fretix {
namespace {

constexpr std::size_t kPiece = 65536;

}  // namespace

std::string DatabasePath(const std::string& folder, const char* file) {
  return folder + "/" + file;
}

NewDatabaseCopy::NewDatabaseCopy(const std::string& folder, unsigned mode)
    : path_(DatabasePath(folder, kNewChordDatabaseFile)) {
  // A copy left by an earlier run goes first: emptying it in place would
  // also empty any file it is a link of.
  unlink(path_.c_str());
  file_ = UniqueFd(open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file_.valid()) FailWriting();
  // The new list may be read by whoever could read the old one.
  if (fchmod(file_.get(), mode & 0777) != 0) {
    file_.close();
    unlink(path_.c_str());
    FailWriting();
  }
}

NewDatabaseCopy::~NewDatabaseCopy() {
  if (!finished_) unlink(path_.c_str());
}

void NewDatabaseCopy::write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kPiece) flush();
}

void NewDatabaseCopy::flush() {
  WriteAllOrFail(file_.get(), pending_);
  pending_.clear();
}

void NewDatabaseCopy::finish() {
  flush();
  if (fsync(file_.get()) != 0 || !file_.close()) FailWriting();
  finished_ = true;
}

}  // namespace fretix
