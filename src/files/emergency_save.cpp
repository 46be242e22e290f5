#include "files/emergency_save.h"

#include <climits>
#include <cstring>

#include "files/file_names.h"
#include "formats/work_file.h"
#include "storage/durable_file.h"
#include "storage/file_paths.h"
#include "text/file_error.h"

namespace fretix {
namespace {

constexpr int kMostTries = 1000;
constexpr const char* kPlainName = "fretix.save";
// Room for ".999" and the terminating zero behind a name.
constexpr std::size_t kNumberRoom = 8;

// The piece's own name first, as it tells the user which piece it was.
std::vector<std::string> SaveNames(const ProgramState& state) {
  const std::string base = BaseNameOf(FileSystemPath(state.CurrentFileName));
  if (base.empty() || base == "." || base == ".." || base + ".save" == kPlainName) {
    return {kPlainName};
  }
  return {base + ".save", kPlainName};
}

// `name`, then ".n" when n > 0, into `path` (room for the name and
// kNumberRoom more).
void NumberedName(const std::string& name, int n, char* path) noexcept {
  std::memcpy(path, name.data(), name.size());
  std::size_t at = name.size();
  if (n > 0) {
    char digits[8];
    std::size_t count = 0;
    for (; n > 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    path[at++] = '.';
    while (count > 0) path[at++] = digits[--count];
  }
  path[at] = '\0';
}

// The first free name from `name` on, written; 0, or the errno of the
// failure that ended the tries.
int SaveUnder(const std::string& name, ByteStream& bytes, char* path) noexcept {
  if (name.size() + kNumberRoom > PATH_MAX) return ENAMETOOLONG;
  int failure = EEXIST;
  for (int n = 0; n < kMostTries && failure == EEXIST; ++n) {
    NumberedName(name, n, path);
    failure = CreateFileDurably(path, bytes, 0600);
  }
  return failure;
}

}  // namespace

std::vector<std::string> EmergencySaveNames(const ProgramState& state, const std::string& home) {
  std::vector<std::string> names = SaveNames(state);
  std::string homeFolder = home;
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  // A home given relative to wherever the program runs is no home.
  if (homeFolder.rfind('/', 0) != 0) return names;
  const std::size_t here = names.size();
  for (std::size_t k = 0; k < here; ++k) {
    names.push_back(homeFolder + (homeFolder == "/" ? "" : "/") + names[k]);
  }
  return names;
}

int WriteEmergencySave(const std::vector<std::string>& names, ByteStream& bytes, char* written,
                       std::size_t capacity) noexcept {
  char path[PATH_MAX];
  int failure = ENOENT;
  for (const std::string& name : names) {
    failure = SaveUnder(name, bytes, path);
    if (failure != 0) continue;
    const std::size_t length = std::strlen(path);
    if (capacity > 0) {
      const std::size_t kept = length < capacity ? length : capacity - 1;
      std::memcpy(written, path, kept);
      written[kept] = '\0';
    }
    return 0;
  }
  return failure;
}

std::string SaveForEmergency(const ProgramState& state, const std::string& home) {
  char written[PATH_MAX];
  const std::string work = FormatWorkFile(state.Document);
  OnePiece bytes(work);
  const int why =
      WriteEmergencySave(EmergencySaveNames(state, home), bytes, written, sizeof written);
  if (why == 0) return written;
  throw FileError(std::string("no file could be written for it (") + std::strerror(why) + ")");
}

}  // namespace fretix
