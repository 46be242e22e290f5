// Decimal numbers written in the program's data files and in the cells of
// the tablature, and the whole number nearest to one.
#pragma once

#include <optional>
#include <string_view>

namespace fretix {

enum class NumberForm {
  // The whole text is the number: an optional sign, then digits with an
  // optional point and fraction, and nothing else ("12", "-3", "13.5",
  // ".5"). The work file's cell indexes.
  kWholeText,
  // The number written at the start of the text: leading blanks skipped,
  // an optional sign, digits with an optional point and fraction, an
  // optional exponent (E or D, either case, an optional sign, digits; it
  // counts only where a digit follows its letter and sign); reading stops
  // at the first character that cannot go on with the number. A text that
  // does not start with a number is 0. The chord files' numbers and the
  // frets of a column.
  kLeading,
};

// The parts of a decimal number as written, each a piece of the text read.
struct DecimalNumber {
  bool negative = false;
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after it
  bool exponentNegative = false;
  std::string_view exponent;  // its digits; empty when there is none
};

// The number in the text by the rules of the form; std::nullopt when a
// kWholeText text is not a number (a kLeading text always gives one, with
// no digits where it does not start with a number).
std::optional<DecimalNumber> ScanDecimalNumber(std::string_view text, NumberForm form);

// The exponent's value with its sign, held at a billion either way: far
// enough out that every digit of a number the program reads is past it.
long long ExponentOf(const DecimalNumber& n);

// The whole number nearest to the number in the text, a half going to the
// even neighbour, worked out on the digits as written, so that no digit is
// lost; a number far beyond any the program keeps comes back as a huge value of
// its sign rather than overflowing.
// std::nullopt where the text holds no number of the form.
std::optional<long long> RoundedNumber(std::string_view text, NumberForm form);

}  // namespace fretix
