// Reading the fields of the chord chart and the chord database. Fields are
// separated by a comma or a line end (CR LF; a lone LF or CR is taken as
// one too, for files written by hand); blanks and line ends in front of a
// field are skipped. A number field also ends at a blank. A text field runs
// to the next comma or line end, or is enclosed in double quotes and then
// may hold commas and line ends; whatever stands between its closing quote
// and the next comma or line end is passed over.
#pragma once

#include <cstddef>
#include <string>

#include "chords/byte_source.h"

namespace fretix {

// The longest text a field gives; the rest of a longer field is passed over.
inline constexpr std::size_t kMaxChordFieldText = 255;

class ChordFieldReader {
 public:
  explicit ChordFieldReader(ByteSource& source) : source_(source) {}

  // The number field as it stands. Throws FileError when the file ends
  // before it.
  std::string readNumberField();

  // The text of a text field: without its quotes and zero bytes, cut to
  // kMaxChordFieldText; an unquoted text without the blanks at its end.
  // Throws FileError when the file ends before the field or inside its
  // quotes.
  std::string readTextField();

  // Passes over the blanks and line ends in front of the next field.
  void skipToNextField();

 private:
  std::size_t lineEndLength();
  void skipBlanks();
  void passSeparator();
  std::string readQuoted();
  std::string readUnquoted();

  ByteSource& source_;
};

// The whole number that a number field stands for: the number at its start
// (0 when there is none), rounded to the nearest whole number (a half to the
// even one) and kept within low to high.
long long WholeNumberOf(const std::string& field, long long low, long long high);

}  // namespace fretix
