#include "formats/field_reader.h"
#include "formats/rounded_number.h"
#include "formats/work_file.h"

namespace fretix {
namespace {

// Only CR LF ends a line, and a record stands on one line.
constexpr LineEndRule kWorkFileLines{.loneCrOrLf = false, .fieldsOnLaterLines = false};

}  // namespace

WorkFileReader::WorkFileReader() : fields_(kWorkFileLines) {}

void WorkFileReader::add(std::string_view block) {
  fields_.add(block);
  readRecords();
}

TabDocument WorkFileReader::finish() {
  fields_.end();
  readRecords();
  return std::move(document_);
}

// A record whose index is a number outside the document names no cell and
// is passed over.
void WorkFileReader::readRecords() {
  while (true) {
    std::optional<std::optional<Record>> read = fields_.tryRecord([this] { return readRecord(); });
    if (!read || !*read) return;
    Record& record = **read;
    if (record.index >= 0 && record.index < kCells)
      document_[static_cast<std::size_t>(record.index)] = std::move(record.text);
  }
}

// The next record, or nullopt at the end of the bytes. An index that is no
// number at all means the bytes are no work file.
std::optional<WorkFileReader::Record> WorkFileReader::readRecord() {
  if (fields_.atEnd()) return std::nullopt;
  Record record;
  const std::optional<long long> index =
      RoundedNumber(fields_.readNumberField(), NumberForm::kWholeText);
  if (index) {
    record.index = *index;
  } else {
    fields_.refuse();
  }
  record.text = fields_.readTextField();
  return record;
}

}  // namespace fretix
