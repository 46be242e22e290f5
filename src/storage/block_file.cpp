/*
 * Reads a regular file block by block into one reused buffer. The constructor checks the opened
 * descriptor's type and size, and next() counts the bytes again, so growth past the limit is still
 * caught; rewind() resets offset and count together.
 */
#include "storage/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "text/file_error.h"

namespace fretix {

BlockFile::BlockFile(const std::string& path, std::size_t maxBytes)
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), maxBytes_(maxBytes) {
  struct stat st {};
  if (!fd_.valid() || fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailReading();
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes_) FailReading();
  buffer_ = std::make_unique<char[]>(kBlock);
}

std::string_view BlockFile::next() {
  if (!fd_.valid()) FailReading();
  while (true) {
    const ssize_t n = read(fd_.get(), buffer_.get(), kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailReading();
    const auto length = static_cast<std::size_t>(n);
    // Compared by subtraction because read_ + length could overflow when maxBytes_ is SIZE_MAX;
    // read_ never exceeds maxBytes_, so this cannot wrap.
    if (length > maxBytes_ - read_) FailReading();
    read_ += length;
    return {buffer_.get(), length};
  }
}

void BlockFile::rewind() {
  if (!fd_.valid() || lseek(fd_.get(), 0, SEEK_SET) != 0) FailReading();
  read_ = 0;
}

}  // namespace fretix
