// The bytes of a file that a format reads (a work file, the chord chart,
// the chord database), front to back: from memory, or straight from an open
// file a piece at a time, so that a file of any length is read without being
// held whole. A byte 26 (Ctrl-Z) ends the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fretix {

class ByteSource {
 public:
  static constexpr int kEnd = -1;

  explicit ByteSource(std::string_view bytes);
  // Reads from the file's current position; the descriptor stays the
  // caller's. A failed read throws FileError.
  explicit ByteSource(int fd);

  // The byte `ahead` places on, or kEnd.
  int peek(std::size_t ahead = 0);
  void advance(std::size_t count = 1);

  // Keeps every byte passed over from now on, until takeKept() hands them
  // over and stops keeping.
  void startKeeping();
  std::string takeKept();

 private:
  bool fill(std::size_t needed);

  int fd_ = -1;
  std::string storage_;
  std::string_view window_;
  std::size_t pos_ = 0;
  bool exhausted_ = false;
  bool keeping_ = false;
  std::string kept_;
};

}  // namespace fretix
