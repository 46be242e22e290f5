#include "formats/field_reader.h"
#include "formats/rounded_number.h"
#include "formats/work_file.h"
#include "storage/byte_source.h"
#include "storage/file_error.h"

namespace fretix {
namespace {

// Only CR LF ends a line, and a record stands on one line.
constexpr LineEndRule kWorkFileLines{.loneCrOrLf = false, .fieldsOnLaterLines = false};

}  // namespace

// A record whose index is a number outside the document names no cell and
// is passed over; an index that is no number at all means the file is not a
// work file.
TabDocument ParseWorkFile(std::string_view bytes) {
  TabDocument document;
  ByteSource source(bytes);
  FieldReader in(source, kWorkFileLines);
  while (!in.atEnd()) {
    const std::optional<long long> index =
        RoundedNumber(in.readNumberField(), NumberForm::kWholeText);
    if (!index) FailReading();
    std::string text = in.readTextField();
    if (*index >= 0 && *index < kCells)
      document[static_cast<std::size_t>(*index)] = std::move(text);
  }
  return document;
}

}  // namespace fretix
