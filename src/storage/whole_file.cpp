#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "storage/file_descriptor.h"
#include "storage/file_error.h"

namespace fretix {

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailReading();
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) FailReading();
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailReading();
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) FailReading();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace fretix
