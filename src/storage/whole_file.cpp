/*
 * Gathers a descriptor's remaining bytes block by block, returning all of them or nothing.
 */
#include "storage/whole_file.h"

#include <unistd.h>

#include <cerrno>

#include "storage/file_block.h"

namespace fretix {

std::optional<std::string> ReadToEnd(int fd, std::size_t maxBytes, const SystemCalls& sys) {
  std::string bytes;
  std::string buffer(kFileBlockBytes, '\0');
  while (true) {
    const ssize_t n = sys.read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    // Checked before the append, so bytes never outgrows maxBytes; a total of exactly maxBytes
    // still passes.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return std::nullopt;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace fretix
