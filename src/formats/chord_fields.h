// The fields of the chord chart and the chord database: the program's field
// grammar, where a lone LF or CR ends a line too (files written by hand)
// and a field may stand on a later line than the one before it.
#pragma once

#include "formats/field_reader.h"

namespace fretix {

inline constexpr LineEndRule kChordFileLines{.loneCrOrLf = true, .fieldsOnLaterLines = true};

// The whole number that the next number field stands for: the field's text
// kept as a text field's, the number at its start (0 when there is none)
// rounded to the nearest whole number (a half to the even one) and kept
// within low to high. Throws FileError when the file ends before the field.
long long ReadChordNumber(FieldReader& fields, long long low, long long high);

}  // namespace fretix
