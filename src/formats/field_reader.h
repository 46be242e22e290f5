// Reading text records field by field, the way the program's data files (the
// work file, the chord chart and the chord database) are read. Fields are
// separated by a comma or a line end; blanks in front of a field are skipped.
// A number field also ends at a blank. A text field runs to the next comma or
// line end, or is enclosed in double quotes and then may hold commas and line
// ends; whatever stands between its closing quote and the next comma or line
// end is passed over. What ends a line, and whether a field may stand on a
// later line than the one before it, is each format's own rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/byte_source.h"

namespace fretix {

// The longest text a field gives; the rest of a longer field is passed over.
inline constexpr std::size_t kMaxFieldText = 255;

// A field's text as the program keeps it, read or written: zero bytes are
// dropped (old files hold them behind key codes; the writer also uses them
// to keep a text whole), a byte 26 is dropped (a reader takes it for the end
// of the file), and the text is cut to its longest length.
void KeepFieldByte(std::string& text, char byte);
std::string KeptFieldText(std::string_view raw);

struct LineEndRule {
  // A lone CR or a lone LF ends a line as CR LF does (files written by
  // hand); otherwise only CR LF does.
  bool loneCrOrLf = false;
  // Line ends in front of a field are skipped like blanks, so that a field
  // may stand on a later line; otherwise a field that meets a line end is
  // empty.
  bool fieldsOnLaterLines = false;
};

class FieldReader {
 public:
  FieldReader(ByteSource& source, LineEndRule lineEnds) : source_(source), rule_(lineEnds) {}

  // Passes over blanks and line-end bytes in front of the next record; true
  // when nothing is left to read, so that a file ending in an empty line or
  // in blanks reads like one without them.
  bool atEnd();

  // The number field as it stands in the file, every byte of it, up to a
  // blank, a comma or a line end, with the comma or line end that ends the
  // field taken away. Throws FileError when the file ends before it.
  std::string readNumberField();

  // The text of a text field: without its quotes, kept as KeptFieldText
  // keeps it; an unquoted text without the blanks at its end. Throws
  // FileError when the file ends before the field or inside its quotes.
  std::string readTextField();

  // Passes over what may stand in front of the next field: blanks, and line
  // ends where the rule lets a field stand on a later line.
  void skipToNextField();

 private:
  std::size_t lineEndLength();
  void skipBlanks();
  void passSeparator();
  std::string readQuoted();
  std::string readUnquoted();

  ByteSource& source_;
  LineEndRule rule_;
};

}  // namespace fretix
