// Bytes handed to a writer a piece at a time, made as they are asked for,
// for a writer that may allocate nothing (a fault's handler): the bytes of
// a file need not stand whole in memory before it is written.
#pragma once

#include <string_view>

namespace fretix {

class ByteStream {
 public:
  // Back to the first piece, for a writer that starts over elsewhere.
  virtual void rewind() noexcept = 0;
  // The next piece; empty once every byte was handed over. A piece stays
  // good until the next call.
  virtual std::string_view next() noexcept = 0;

 protected:
  ByteStream() = default;
  ByteStream(const ByteStream&) = default;
  ByteStream& operator=(const ByteStream&) = default;
  ~ByteStream() = default;
};

// Bytes that stand whole in memory, as one piece.
class OnePiece final : public ByteStream {
 public:
  explicit OnePiece(std::string_view bytes) : bytes_(bytes) {}
  void rewind() noexcept override { given_ = false; }
  std::string_view next() noexcept override {
    if (given_) return {};
    given_ = true;
    return bytes_;
  }

 private:
  std::string_view bytes_;
  bool given_ = false;
};

}  // namespace fretix
