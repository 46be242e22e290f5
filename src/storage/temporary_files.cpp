#include "storage/temporary_files.h"

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string_view>
#include <vector>

#include "storage/bounded_lock.h"
#include "storage/file_paths.h"

namespace fretix {
namespace {

constexpr int kMostTries = 100;
constexpr std::size_t kTagLength = 8;
// Enough of a long name that the temporary's own name stays within the
// longest name a folder takes.
constexpr std::size_t kLongestStem = 200;
constexpr const char* kNewSuffix = ".new";
constexpr const char* kOldSuffix = ".old";

// What every temporary of `target` begins with: its folder, then ".NAME.".
std::string StemOf(const std::string& target) {
  std::string stem(".");
  stem.append(BaseNameOf(target).substr(0, kLongestStem)).append(".");
  return stem;
}

std::string RandomTag(std::random_device& random) {
  char tag[kTagLength + 1];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
  return tag;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the open file `open` is of: a cleaner of
// another run may have removed the name between the creation and the lock.
bool StillNamed(const std::string& path, const struct stat& open) {
  struct stat named {};
  return lstat(path.c_str(), &named) == 0 && SameFile(named, open);
}

// Whether someone holds the new copy at `path` locked. With `removeIfFree`,
// a copy that no one holds is removed while this call holds it.
bool HeldByAnother(const std::string& path, bool removeIfFree, const SystemCalls& sys) {
  const int fd = sys.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool held = sys.flock(fd, LOCK_EX | LOCK_NB) != 0;
  struct stat st {};
  if (!held && removeIfFree && sys.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      StillNamed(path, st)) {
    sys.unlink(path.c_str());
  }
  sys.close(fd);
  return held;
}

// The tag of a temporary's name, or "" when the name is none of ours.
std::string TagOf(const std::string& name, const std::string& stem, const char* suffix) {
  const std::string tail = suffix;
  if (name.size() != stem.size() + kTagLength + tail.size()) return {};
  if (name.compare(0, stem.size(), stem) != 0) return {};
  if (name.compare(stem.size() + kTagLength, tail.size(), tail) != 0) return {};
  std::string tag = name.substr(stem.size(), kTagLength);
  for (const char c : tag) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  }
  return tag;
}

// The path of the name made of `parts` in `folder`.
std::string InFolder(const std::string& folder, std::initializer_list<std::string_view> parts) {
  std::string path = folder;
  path += '/';
  for (const std::string_view part : parts) path += part;
  return path;
}

}  // namespace

NewTemporary CreateNewTemporary(const std::string& target, mode_t mode, const SystemCalls& sys) {
  std::random_device random;
  const std::string stem = FolderOf(target) + "/" + StemOf(target);
  NewTemporary made;
  for (int attempt = 0; attempt < kMostTries; ++attempt) {
    const std::string tag = RandomTag(random);
    made.path = stem + tag + kNewSuffix;
    made.oldPath = stem + tag + kOldSuffix;
    made.fd = sys.open(made.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (made.fd < 0) {
      made.error = errno;
      if (made.error == EEXIST) continue;
      return made;
    }
    struct stat st {};
    // Anyone who can read the new copy can lock it first: waited for only
    // a while.
    if (!TryLockWithin(made.fd, LOCK_EX, kLockWaitLimitMs, sys) || sys.fstat(made.fd, &st) != 0) {
      made.error = errno;
      sys.unlink(made.path.c_str());
      sys.close(made.fd);
      made.fd = -1;
      return made;
    }
    if (StillNamed(made.path, st)) return made;
    // A cleaner of another run took the name away before the lock: the
    // name is no longer this run's to remove.
    sys.close(made.fd);
    made.fd = -1;
    made.error = EEXIST;
  }
  return made;
}

void RemoveLeftoverTemporaries(const std::string& target, const SystemCalls& sys) {
  const std::string folder = FolderOf(target);
  const std::string stem = StemOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> olds;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!TagOf(name, stem, kNewSuffix).empty()) {
      HeldByAnother(InFolder(folder, {name}), true, sys);
    } else if (!TagOf(name, stem, kOldSuffix).empty()) {
      olds.push_back(name);
    }
  }
  closedir(dir);
  // A second name is made only while its new copy is held, and gone by the
  // time that copy is put in place.
  for (const std::string& name : olds) {
    const std::string tag = TagOf(name, stem, kOldSuffix);
    if (!HeldByAnother(InFolder(folder, {stem, tag, kNewSuffix}), false, sys)) {
      sys.unlink(InFolder(folder, {name}).c_str());
    }
  }
}

}  // namespace fretix
