/*
 * Turns a number field into a bounded whole number: with bounds 0 and 100, "250" gives 100.
 */
#include "formats/chord_fields.h"

#include <algorithm>

#include "formats/rounded_number.h"

namespace fretix {

long long ReadChordNumber(FieldReader& fields, long long low, long long high) {
  const std::string text = KeptFieldText(fields.readNumberField());
  return std::clamp(*RoundedNumber(text, NumberForm::kLeading), low, high);
}

}  // namespace fretix
