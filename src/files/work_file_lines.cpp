#include "files/work_file_lines.h"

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
static_assert(kLongestRecord <= 4096, "a record always fits the stream's buffer");
static_assert(kColumns < kOneByteField, "the column leaves its high bit free");

void PutLength(std::size_t length, std::string& out) {
  do {
    const auto low = static_cast<unsigned char>(length & 0x7f);
    length >>= 7;
    out += static_cast<char>(length != 0 ? low | kMoreBits : low);
  } while (length != 0);
}

// A cell of one byte that is its own field, as most notes are: nothing in
// it that the work file leaves out (a zero byte, end of file) or sets in
// quotes (a comma, a blank, a double quote).
bool IsOwnField(const TabCell& cell) {
  if (cell.size() != 1) return false;
  const char c = cell.front();
  return c != '\0' && c != 26 && c != ',' && c != ' ' && c != '"';
}

}  // namespace

void MakeLineRecords(const TabDocument& piece, int line, std::string& out) {
  out.clear();
  const int start = line * kColumns;
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& cell = piece[start + column];
    if (cell.empty()) continue;
    const auto place = static_cast<unsigned char>(column);
    if (IsOwnField(cell)) {
      out += static_cast<char>(place | kOneByteField);
      out += cell.front();
      continue;
    }
    const std::string field = WorkFileField(cell);
    if (field.empty()) continue;
    if (field.size() == 1) {
      out += static_cast<char>(place | kOneByteField);
    } else {
      out += static_cast<char>(place);
      PutLength(field.size(), out);
    }
    out += field;
  }
}

bool LineRecordsBytes::putRecord(std::size_t& used) noexcept {
  const std::string& records = *lines_[line_];
  std::size_t at = at_;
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
  if (used + kWorkFileHeadRoom + length + kWorkFileRecordEnd.size() > sizeof buffer_) return false;
  const int column = first & ~kOneByteField;
  used += PutWorkFileHead(line_ * kColumns + column, buffer_ + used);
  std::memcpy(buffer_ + used, records.data() + at, length);
  used += length;
  std::memcpy(buffer_ + used, kWorkFileRecordEnd.data(), kWorkFileRecordEnd.size());
  used += kWorkFileRecordEnd.size();
  at_ = at + length;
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
