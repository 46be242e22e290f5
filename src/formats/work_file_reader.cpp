#include "formats/field_reader.h"
#include "formats/rounded_number.h"
#include "formats/work_file.h"
#include "text/file_error.h"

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

void WorkFileReader::readRecords() {
  while (fields_.tryRecord([this] { return readRecord(); }).value_or(false)) {
  }
}

// A record whose index is a number outside the document names no cell and
// is passed over; an index that is no number at all means the file is not a
// work file. False at the end of the bytes.
bool WorkFileReader::readRecord() {
  if (fields_.atEnd()) return false;
  const std::optional<long long> index =
      RoundedNumber(fields_.readNumberField(), NumberForm::kWholeText);
  if (!index) FailReading();
  std::string text = fields_.readTextField();
  if (*index >= 0 && *index < kCells) document_[static_cast<std::size_t>(*index)] = std::move(text);
  return true;
}

}  // namespace fretix
