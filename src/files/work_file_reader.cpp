#include "core/file_error.h"
#include "files/rounded_number.h"
#include "files/text_fields.h"
#include "files/work_file.h"

namespace fretix {

// A record whose index is a number outside the document names no cell and
// is passed over; an index that is no number at all means the file is not a
// work file.
TabDocument ParseWorkFile(std::string_view bytes) {
  TabDocument document;
  FieldReader in(bytes);
  while (!in.atEnd()) {
    const std::optional<long long> index = RoundedNumber(in.readNumberField());
    if (!index) FailReading();
    std::string text = in.readTextField();
    if (*index >= 0 && *index < kCells)
      document[static_cast<std::size_t>(*index)] = std::move(text);
  }
  return document;
}

}  // namespace fretix
