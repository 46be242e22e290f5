// Reading a plain file a block at a time from its first byte, for the data
// files whose readers take their bytes in blocks: no reader holds a file
// whole, and none of them makes a system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/file_block.h"
#include "storage/file_descriptor.h"

namespace fretix {

// The most a piece or a text tab is read from.
inline constexpr std::size_t kLargestWholeFile = std::size_t{64} << 20;

class BlockFile {
 public:
  static constexpr std::size_t kBlock = kFileBlockBytes;
  static constexpr std::size_t kAnyLength = SIZE_MAX;

  // Opens the file. A missing file, a folder, anything else that is not a
  // plain file, and a file longer than maxBytes are refused with FileError
  // ("*File Not Found*"); a named pipe is refused without waiting for a
  // writer.
  BlockFile(const std::string& path, std::size_t maxBytes);

  // The next block, empty at the end of the file. A failed read, and a file
  // that has grown past maxBytes, throw FileError ("*File Not Found*"). The
  // block lasts until the next call.
  std::string_view next();
  // Back to the first byte, for a second reader of the same file.
  void rewind();

  bool open() const { return fd_.valid(); }
  void close() { fd_.close(); }

 private:
  UniqueFd fd_;
  std::size_t maxBytes_;
  std::size_t read_ = 0;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace fretix
