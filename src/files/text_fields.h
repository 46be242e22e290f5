// Reading text records field by field, the way the program's data files are
// read: a number field and a text field per record, blanks around them, a
// comma or a line end (CR LF) behind each, and double quotes around a text
// that holds commas, line ends or blanks at its ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fretix {

// The longest text a field gives; the rest of a longer field is passed over.
inline constexpr std::size_t kMaxFieldText = 255;

class FieldReader {
 public:
  // A byte 26 (Ctrl-Z) ends the file: nothing behind it is read.
  explicit FieldReader(std::string_view bytes);

  // Passes over blanks and line ends in front of the next record; true when
  // nothing is left to read, so that a file ending in an empty line or in
  // blanks reads like one without them.
  bool atEnd();

  // The number as it stands in the file, up to a blank, a comma or a line
  // end, with the comma or line end that ends the field taken away.
  std::string readNumberField();

  // The text of a text field. Throws FileError when the file ends before
  // the field or inside a quoted text: the file was cut short.
  std::string readTextField();

 private:
  bool atLineEnd() const;
  void skipBlanks();
  void skipPastSeparator();
  std::string readQuoted();
  std::string readUnquoted();

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace fretix
