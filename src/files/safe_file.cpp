#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include "core/file_descriptor.h"
#include "core/file_error.h"
#include "files/file_paths.h"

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

// The new copy of a file, under a hidden name of its own in the same
// folder. It removes itself unless it was put in place.
class NewCopy {
 public:
  explicit NewCopy(const std::string& target) {
    std::random_device random;
    const std::string stem = FolderOf(target) + "/." + BaseNameOf(target).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "%08x.new", static_cast<unsigned>(random()));
      name_ = stem + suffix;
      fd_ =
          UniqueFd(open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
      if (!fd_.valid() && errno != EEXIST) break;
    }
    if (!fd_.valid()) FailWriting();
  }
  NewCopy(const NewCopy&) = delete;
  NewCopy& operator=(const NewCopy&) = delete;
  ~NewCopy() {
    if (!placed_) unlink(name_.c_str());
  }

  int fd() const { return fd_.get(); }

  // Owner before mode: a change of owner can clear the set-id bits.
  void takeOver(const struct stat& old) {
    struct stat now {};
    if (fstat(fd(), &now) != 0) FailWriting();
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd(), old.st_uid, old.st_gid) != 0) {
      // Only the owner of the old file or the superuser can keep its owner;
      // the copy then belongs to whoever saves it, like a file made anew.
    }
    if (fchmod(fd(), old.st_mode & 07777) != 0) FailWriting();
  }

  void finish() {
    if (fsync(fd()) != 0 || !fd_.close()) FailWriting();
  }

  void putInPlaceOf(const std::string& target) {
    if (rename(name_.c_str(), target.c_str()) != 0) FailWriting();
    placed_ = true;
  }

  // A second name that the system refuses when it is taken; the copy's
  // own name goes with the copy.
  bool linkAs(const std::string& target) {
    if (link(name_.c_str(), target.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    FailWriting();
  }

 private:
  std::string name_;
  UniqueFd fd_;
  bool placed_ = false;
};

// The file to append to, and whether this call made it.
std::pair<UniqueFd, bool> OpenForAppend(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (fd.valid()) return {std::move(fd), false};
  if (errno != ENOENT) FailWriting();
  fd = UniqueFd(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) FailWriting();
  return {std::move(fd), true};
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string target = LinkTarget(path);
  const std::optional<struct stat> old = ReplaceableFile(target);
  NewCopy copy(target);
  if (old) copy.takeOver(*old);
  WriteAllOrFail(copy.fd(), bytes);
  copy.finish();
  copy.putInPlaceOf(target);
  SyncFolder(FolderOf(target));
}

bool CreateNewFile(const std::string& path, std::string_view bytes) {
  NewCopy copy(path);
  WriteAllOrFail(copy.fd(), bytes);
  copy.finish();
  if (!copy.linkAs(path)) return false;
  SyncFolder(FolderOf(path));
  return true;
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  const std::string target = LinkTarget(path);
  auto [fd, made] = OpenForAppend(target);
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailWriting();
  try {
    WriteAllOrFail(fd.get(), bytes);
    if (fsync(fd.get()) != 0) FailWriting();
  } catch (const FileError&) {
    if (made) {
      unlink(target.c_str());
    } else if (ftruncate(fd.get(), st.st_size) == 0) {
      fsync(fd.get());
    }
    throw;
  }
  if (!fd.close()) FailWriting();
}

std::uintmax_t ExistingFileLength(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return 0;
    FailWriting();
  }
  if (!S_ISREG(st.st_mode)) FailWriting();
  return static_cast<std::uintmax_t>(st.st_size);
}

}  // namespace fretix
