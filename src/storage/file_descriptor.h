// A file descriptor that closes itself, so that a failed operation leaves no
// file open however it unwinds. It is closed through the calls it was opened
// with, so that a test that counts or fails the calls sees its close too.
#pragma once

#include <utility>

#include "storage/system_calls.h"

namespace fretix {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1, const SystemCalls& sys = kSystemCalls) : fd_(fd), sys_(&sys) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)), sys_(other.sys_) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(sys_, other.sys_);
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) sys_->close(fd_);
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded: on some file systems
  // a failed write shows only here.
  bool close() { return fd_ < 0 || sys_->close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
  const SystemCalls* sys_;
};

}  // namespace fretix
