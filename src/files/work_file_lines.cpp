/*
 * Encodes the cells of a string line as compact records and decodes them again as the work file's
 * text. PutRecord writes the records both for a whole line and for one changed cell; LineRecordAt
 * reads them, to find a cell's place and to feed the stream. The stream reads the caller's strings
 * in place, so they must outlive it and stay unchanged while it runs.
 */
#include "files/work_file_lines.h"

#include <algorithm>
#include <cstring>

#include "formats/field_reader.h"
#include "formats/work_file.h"

namespace fretix {
namespace {

constexpr unsigned char kOneByteField = 0x80;
constexpr unsigned char kMoreBits = 0x80;

// A field is a cell's kept text with quotes or zero bytes at most doubling
// it: every record fits the buffer whole.
constexpr std::size_t kLongestRecord =
    kWorkFileHeadRoom + 2 * kMaxFieldText + 2 + kWorkFileRecordEnd.size();
// next() relies on this: a record too long for an empty buffer would make it return nothing with
// records still left.
static_assert(kLongestRecord <= 4096, "a record always fits the stream's buffer");
// This bit tells LineRecordAt which kind of record follows, so a column of 128 or more would be
// misread.
static_assert(kColumns < kOneByteField, "the column leaves its high bit free");

// A length of 200 becomes 0xC8 (72 plus the high bit) and 0x01; LineRecordAt adds 72 and 1 << 7
// back to 200.
void PutLength(std::size_t length, std::string& out) {
  do {
    const auto low = static_cast<unsigned char>(length & 0x7f);
    length >>= 7;
    out += static_cast<char>(length != 0 ? low | kMoreBits : low);
  } while (length != 0);
}

// The record of a cell in the compact form, appended to `out`; nothing for
// a cell that writes none.
void PutRecord(int column, const TabCell& cell, std::string& out) {
  if (cell.empty()) return;
  const auto place = static_cast<unsigned char>(column);
  if (IsOwnWorkFileField(cell)) {
    out += static_cast<char>(place | kOneByteField);
    out += cell.front();
    return;
  }
  const std::string field = WorkFileField(cell);
  if (field.empty()) return;
  if (field.size() == 1) {
    out += static_cast<char>(place | kOneByteField);
  } else {
    out += static_cast<char>(place);
    PutLength(field.size(), out);
  }
  out += field;
}

}  // namespace

// `at` must be the start of a whole record; the field is a view that dies when `records` changes.
LineRecord LineRecordAt(std::string_view records, std::size_t at) noexcept {
  const auto first = static_cast<unsigned char>(records[at++]);
  std::size_t length = 1;
  if ((first & kOneByteField) == 0) {
    length = 0;
    unsigned char group = 0;
    int shift = 0;
    do {
      group = static_cast<unsigned char>(records[at++]);
      length |= std::size_t(group & 0x7f) << shift;
      shift += 7;
    } while ((group & kMoreBits) != 0);
  }
  return {first & ~kOneByteField, records.substr(at, length), at + length};
}

void MakeLineRecords(const TabDocument& piece, int line, std::string& out) {
  out.clear();
  const int start = line * kColumns;
  for (int column = 0; column < kColumns; ++column) PutRecord(column, piece[start + column], out);
}

void SetLineRecord(std::string& records, int column, const TabCell& cell) {
  std::size_t at = 0;
  std::size_t end = 0;
  while (at < records.size()) {
    const LineRecord record = LineRecordAt(records, at);
    if (record.column >= column) {
      if (record.column == column) end = record.end;
      break;
    }
    at = record.end;
  }
  // Without a record for the column, end is still 0 and becomes at, so replace() inserts; an empty
  // cell's empty record removes instead.
  end = std::max(end, at);
  std::string record;
  PutRecord(column, cell, record);
  records.replace(at, end - at, record);
}

bool LineRecordsBytes::putRecord(std::size_t& used) noexcept {
  const LineRecord record = LineRecordAt(*lines_[line_], at_);
  const std::size_t length = record.field.size();
  // Tested before anything is written: on false, used and at_ are unchanged and the record opens
  // the next buffer.
  if (used + kWorkFileHeadRoom + length + kWorkFileRecordEnd.size() > sizeof buffer_) return false;
  used += PutWorkFileHead(line_ * kColumns + record.column, buffer_ + used);
  std::memcpy(buffer_ + used, record.field.data(), length);
  used += length;
  std::memcpy(buffer_ + used, kWorkFileRecordEnd.data(), kWorkFileRecordEnd.size());
  used += kWorkFileRecordEnd.size();
  at_ = record.end;
  return true;
}

std::string_view LineRecordsBytes::next() noexcept {
  std::size_t used = 0;
  while (line_ < kStringLines) {
    if (at_ >= lines_[line_]->size()) {
      ++line_;
      at_ = 0;
    } else if (!putRecord(used)) {
      break;
    }
  }
  return {buffer_, used};
}

}  // namespace fretix
