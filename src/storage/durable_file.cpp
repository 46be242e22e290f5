#include "storage/durable_file.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "storage/file_block.h"
#include "storage/file_paths.h"
#include "storage/file_steps.h"
#include "text/file_error.h"

namespace fretix {
namespace {

// What is known of the file about to be replaced; nothing when there is
// none yet.
std::optional<struct stat> ReplaceableFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    FailWriting();
  }
  if (!S_ISREG(st.st_mode) || access(path.c_str(), W_OK) != 0) FailWriting();
  return st;
}

// The set-id bits stay only when the superuser saves: the copy of anyone
// else is theirs (or may be), and a file set to run as them is no copy of
// the old one (the system clears the bits too when such a user writes a
// file in place).
mode_t ModeOfCopy(const struct stat& old) {
  const mode_t mode = old.st_mode & 07777;
  return geteuid() == 0 ? mode : mode & ~mode_t(S_ISUID | S_ISGID);
}

// Owner before mode: a change of owner can clear the set-id bits.
void TakeOver(int fd, const struct stat& old, const SystemCalls& sys) {
  struct stat now {};
  if (sys.fstat(fd, &now) != 0) FailWriting();
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      sys.fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only the owner of the old file or the superuser can keep its owner;
    // the copy then belongs to whoever saves it, like a file made anew.
  }
  if (sys.fchmod(fd, ModeOfCopy(old)) != 0) FailWriting();
}

bool RefusedByFolder(int error) {
  return error == EACCES || error == EPERM;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path, const SystemCalls& sys)
    : sys_(sys), target_(LinkTarget(path)) {
  const std::optional<struct stat> old = ReplaceableFile(target_);
  RemoveLeftoverTemporaries(target_, sys_);
  copy_ = CreateNewTemporary(target_, 0666, sys_);
  if (copy_.fd < 0) {
    if (old && RefusedByFolder(copy_.error)) throw NoNewFileBeside();
    FailWriting();
  }
  if (old) {
    try {
      TakeOver(copy_.fd, *old, sys_);
    } catch (const FileError&) {
      sys_.unlink(copy_.path.c_str());
      sys_.close(copy_.fd);
      throw;
    }
  }
}

FileReplacement::~FileReplacement() {
  // Removed while still locked, so that no cleaner takes it for a leftover
  // in between.
  if (!placed_) sys_.unlink(copy_.path.c_str());
  sys_.close(copy_.fd);
}

void FileReplacement::keepPreviousAs(const std::string& name) {
  previous_ = FolderOf(target_) + "/" + name;
}

void FileReplacement::write(std::string_view bytes) {
  if (pending_.empty() && bytes.size() >= kFileBlockBytes) {
    if (!WriteAll(copy_.fd, bytes, sys_)) FailWriting();
    return;
  }
  pending_ += bytes;
  if (pending_.size() >= kFileBlockBytes) flush();
}

void FileReplacement::flush() {
  if (!WriteAll(copy_.fd, pending_, sys_)) FailWriting();
  pending_.clear();
}

void FileReplacement::keepPrevious() {
  struct stat st {};
  if (lstat(target_.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    FailWriting();
  }
  KeepUnderSecondName(target_, copy_.oldPath, previous_, sys_);
}

void FileReplacement::commit() {
  flush();
  if (sys_.fsync(copy_.fd) != 0) FailWriting();
  if (!previous_.empty()) keepPrevious();
  if (sys_.rename(copy_.path.c_str(), target_.c_str()) != 0) FailWriting();
  placed_ = true;
  // The new bytes hold the name by now, but it may not last a crash: told
  // as the failed write it may turn out to be.
  if (!SyncFolderOf(target_, sys_)) FailWriting();
}

void ReplaceFile(const std::string& path, std::string_view bytes, const SystemCalls& sys) {
  try {
    FileReplacement copy(path, sys);
    copy.write(bytes);
    copy.commit();
  } catch (const NoNewFileBeside&) {
    RewriteInPlace(LinkTarget(path), bytes, sys);
  }
}

namespace {

bool WriteEveryPiece(int fd, ByteStream& bytes, const SystemCalls& sys) noexcept {
  bytes.rewind();
  for (std::string_view piece = bytes.next(); !piece.empty(); piece = bytes.next()) {
    if (!WriteAll(fd, piece, sys)) return false;
  }
  return true;
}

}  // namespace

int CreateFileDurably(const char* path, ByteStream& bytes, mode_t mode,
                      const SystemCalls& sys) noexcept {
  const int fd = sys.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return errno;
  const bool whole = WriteEveryPiece(fd, bytes, sys) && sys.fsync(fd) == 0;
  const int error = whole ? 0 : errno;
  const bool closed = sys.close(fd) == 0;
  if (whole && closed) {
    // A folder that fails its sync still shows the file, whole: kept, as
    // there may be no better place for it.
    [[maybe_unused]] const bool synced = SyncFolderOfName(path, sys);
    return 0;
  }
  const int failure = whole ? errno : error;
  sys.unlink(path);
  return failure == 0 ? EIO : failure;
}

namespace {

// The file to append to, and whether this call made it.
std::pair<int, bool> OpenForAppend(const std::string& path, const SystemCalls& sys) {
  const int fd = sys.open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC, 0);
  if (fd >= 0) return {fd, false};
  if (errno != ENOENT) FailWriting();
  const int made = sys.open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (made < 0) FailWriting();
  return {made, true};
}

// Takes back what a failed append added: the file it made goes, a file
// that was there is cut back to its old length (opened again when the
// descriptor is gone).
void UndoAppend(int fd, const std::string& path, bool made, off_t oldLength,
                const SystemCalls& sys) {
  if (made) {
    sys.unlink(path.c_str());
    [[maybe_unused]] const bool synced = SyncFolderOf(path, sys);
    return;
  }
  const int undo = fd >= 0 ? fd : sys.open(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
  if (undo >= 0 && sys.ftruncate(undo, oldLength) == 0) sys.fsync(undo);
  if (fd < 0 && undo >= 0) sys.close(undo);
}

}  // namespace

void AppendToFile(const std::string& path, std::string_view bytes, const SystemCalls& sys) {
  const std::string target = LinkTarget(path);
  const auto [fd, made] = OpenForAppend(target, sys);
  struct stat st {};
  if (sys.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Nothing is written yet: only a file this call made is to go.
    sys.close(fd);
    if (made) UndoAppend(-1, target, made, 0, sys);
    FailWriting();
  }
  if (!WriteAll(fd, bytes, sys) || sys.fsync(fd) != 0) {
    UndoAppend(fd, target, made, st.st_size, sys);
    sys.close(fd);
    FailWriting();
  }
  if (sys.close(fd) != 0) {
    UndoAppend(-1, target, made, st.st_size, sys);
    FailWriting();
  }
  if (made && !SyncFolderOf(target, sys)) {
    UndoAppend(-1, target, made, 0, sys);
    FailWriting();
  }
}

}  // namespace fretix
