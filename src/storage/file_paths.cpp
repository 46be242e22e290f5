/*
 * Splits paths as plain text and resolves a symbolic link step by step, joining a relative target
 * to the folder of the link that holds it.
 */
#include "storage/file_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "text/file_error.h"

namespace fretix {
namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

std::string ReadLink(const std::string& path, std::size_t sizeHint) {
  // One byte to spare: a 5-byte link read into 6 bytes is known to be whole, while a full buffer
  // may mean readlink cut it short.
  std::vector<char> buffer(sizeHint + 1);
  while (true) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) FailWriting();
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LinkTarget(const std::string& path) {
  std::string name = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat st {};
    // Any lstat failure also ends the walk, so a link to a missing file yields that file's name.
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    std::string target = ReadLink(name, static_cast<std::size_t>(st.st_size));
    if (target.empty()) FailWriting();
    if (target[0] == '/') {
      name = std::move(target);
    } else {
      name = FolderOf(name).append("/").append(target);
    }
  }
  FailWriting();
}

}  // namespace fretix
