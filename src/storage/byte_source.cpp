/*
 * Serves bytes with lookahead from memory or a descriptor, ending at the first kEndOfFile byte or
 * at the input's real end. peek() and advance() both go through fill(), which reads a block only
 * when the window is too short; advance() also copies the bytes it passes while keeping is on.
 */
#include "storage/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "storage/file_block.h"
#include "storage/file_error.h"

namespace fretix {
namespace {

constexpr char kEndOfFile = 26;

}  // namespace

ByteSource::ByteSource(std::string_view bytes)
    : window_(bytes.substr(0, bytes.find(kEndOfFile))), exhausted_(true) {}

ByteSource::ByteSource(int fd) : fd_(fd) {}

bool ByteSource::fill(std::size_t needed) {
  // The argument is an offset from pos_, so fill(0) asks for one byte. Each round drops the
  // consumed bytes before reading more.
  while (pos_ + needed >= window_.size() && !exhausted_) {
    storage_.erase(0, pos_);
    pos_ = 0;
    const std::size_t kept = storage_.size();
    storage_.resize(kept + kFileBlockBytes);
    const ssize_t n = read(fd_, storage_.data() + kept, kFileBlockBytes);
    if (n < 0 && errno == EINTR) {
      storage_.resize(kept);
      continue;
    }
    if (n < 0) FailReading();
    storage_.resize(kept + static_cast<std::size_t>(n));
    const std::size_t stop = storage_.find(kEndOfFile, kept);
    if (stop != std::string::npos) storage_.resize(stop);
    if (n == 0 || stop != std::string::npos) exhausted_ = true;
    window_ = storage_;
  }
  return pos_ + needed < window_.size();
}

int ByteSource::peek(std::size_t ahead) {
  if (!fill(ahead)) return kEnd;
  return static_cast<unsigned char>(window_[pos_ + ahead]);
}

void ByteSource::advance(std::size_t count) {
  if (count == 0) return;
  // Loads as far as the last byte to skip; with 2 bytes left before the end, advance(5) moves only
  // 2.
  fill(count - 1);
  const std::size_t next = std::min(pos_ + count, window_.size());
  if (keeping_) kept_.append(window_.substr(pos_, next - pos_));
  pos_ = next;
}

void ByteSource::startKeeping() {
  kept_.clear();
  keeping_ = true;
}

std::string ByteSource::takeKept() {
  keeping_ = false;
  return std::exchange(kept_, {});
}

}  // namespace fretix
