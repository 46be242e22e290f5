// The work file of a piece kept line by line of its staves, each string
// line's records in a compact form, so that a change makes anew only the
// lines it wrote; and the stream that hands such lines out as the work
// file's bytes, allocating nothing, for a fault's handler. The compact form
// is a few bytes a note where the work file takes sixteen.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "piece/tab_document.h"
#include "storage/byte_stream.h"

namespace fretix {

// The records of string line `line` of the piece in the compact form, made
// over `out` (its room kept): for each cell that writes a record, in the
// order of the columns, the column (high bit set for a field of one byte,
// the most common), else the field's length in groups of seven bits, low
// first; then the field.
void MakeLineRecords(const TabDocument& piece, int line, std::string& out);

// The record of the cell `column` of a line made anew in place, without
// a look at the line's other cells: what a write of a few cells needs.
void SetLineRecord(std::string& records, int column, const TabCell& cell);

// One record of a line in the compact form, from `at`: the cell's column,
// its field, and where the next record starts.
struct LineRecord {
  int column;
  std::string_view field;
  std::size_t end;
};
LineRecord LineRecordAt(std::string_view records, std::size_t at) noexcept;

// The work file's bytes of the lines given (each in the compact form), in
// the order of the cells, a buffer at a time.
class LineRecordsBytes final : public ByteStream {
 public:
  using Lines = std::array<const std::string*, kStringLines>;
  explicit LineRecordsBytes(const Lines& lines) : lines_(lines) {}
  void rewind() noexcept override {
    line_ = 0;
    at_ = 0;
  }
  std::string_view next() noexcept override;

 private:
  // The next record of the current line into the buffer from `used` on;
  // false when it does not fit.
  bool putRecord(std::size_t& used) noexcept;

  const Lines& lines_;
  int line_ = 0;
  std::size_t at_ = 0;
  char buffer_[4096];
};

}  // namespace fretix
