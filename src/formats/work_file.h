// The work file: one text line per cell that holds something, in the order
// of the cells: a blank, the cell index, blanks up to column 14, the cell's
// text from column 15, CR LF. A piece without notes is a file of 0 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/field_reader.h"
#include "piece/tab_document.h"

namespace fretix {

// The bytes of the work file of a document. Every text reads back through
// WorkFileReader as itself, short of what a text file cannot carry: zero bytes
// and byte 26 are left out, and a text that needs quotes to keep its commas,
// line ends or outer blanks loses any double quote of its own.
std::string FormatWorkFile(const TabDocument& document);

// A record of the work file, a part at a time, for a writer that makes the
// bytes as it goes: the head (a blank, the cell index, blanks up to the
// text's column), the cell's field, and kWorkFileRecordEnd.
inline constexpr std::size_t kWorkFileHeadRoom = 16;
inline constexpr std::string_view kWorkFileRecordEnd = "\r\n";
// The head of the record of cell `index` (0 to kCells - 1) written into
// `out`, which has kWorkFileHeadRoom bytes; returns its length. Allocates
// nothing.
std::size_t PutWorkFileHead(int index, char* out) noexcept;
// The field that a cell is written as; empty for a cell that writes no
// record (nothing in it that a work file keeps).
std::string WorkFileField(std::string_view cell);
// Whether a cell is its own field, as most notes are: one byte that the
// work file neither leaves out nor sets in quotes.
bool IsOwnWorkFileField(std::string_view cell) noexcept;

// The document that a work file holds, read a block at a time. Throws
// FileError ("*File Not Found*") for bytes that are no work file, as soon as
// a record shows it, or that were cut short; the document is handed over
// only once every block has been read, so that a failed load never leaves
// half a document.
class WorkFileReader {
 public:
  WorkFileReader();
  void add(std::string_view block);
  TabDocument finish();

 private:
  // One record: a cell's index and its text.
  struct Record {
    long long index = -1;
    std::string text;
  };

  void readRecords();
  std::optional<Record> readRecord();

  FieldReader fields_;
  TabDocument document_;
};

}  // namespace fretix
