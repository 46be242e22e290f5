// The system calls that writing a file goes through. The file writer takes
// them as an object, so that a test can see the calls in their order or make
// one of them fail; the object the program uses passes each straight on.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace fretix {

struct SystemCalls {
  constexpr SystemCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode) const {
    return ::open(path, flags, mode);
  }
  virtual ssize_t read(int fd, void* bytes, size_t count) const { return ::read(fd, bytes, count); }
  virtual ssize_t write(int fd, const void* bytes, size_t count) const {
    return ::write(fd, bytes, count);
  }
  virtual ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at) const {
    return ::pwrite(fd, bytes, count, at);
  }
  virtual int ftruncate(int fd, off_t length) const { return ::ftruncate(fd, length); }
  virtual int fsync(int fd) const { return ::fsync(fd); }
  virtual int close(int fd) const { return ::close(fd); }
  virtual int fstat(int fd, struct stat* st) const { return ::fstat(fd, st); }
  virtual int fchmod(int fd, mode_t mode) const { return ::fchmod(fd, mode); }
  virtual int fchown(int fd, uid_t owner, gid_t group) const { return ::fchown(fd, owner, group); }
  virtual int flock(int fd, int operation) const { return ::flock(fd, operation); }
  virtual int link(const char* from, const char* to) const { return ::link(from, to); }
  virtual int rename(const char* from, const char* to) const { return ::rename(from, to); }
  virtual int unlink(const char* path) const { return ::unlink(path); }
};

// The calls as the system makes them.
inline constexpr SystemCalls kSystemCalls{};

}  // namespace fretix
