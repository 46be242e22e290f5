#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "storage/file_block.h"
#include "storage/file_descriptor.h"
#include "storage/file_error.h"

namespace fretix {

std::optional<std::string> ReadToEnd(int fd, std::size_t maxBytes, const SystemCalls& sys) {
  std::string bytes;
  std::string buffer(kFileBlockBytes, '\0');
  while (true) {
    const ssize_t n = sys.read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return std::nullopt;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailReading();
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) FailReading();
  std::optional<std::string> bytes = ReadToEnd(fd.get(), maxBytes, kSystemCalls);
  if (!bytes) FailReading();
  return std::move(*bytes);
}

}  // namespace fretix
