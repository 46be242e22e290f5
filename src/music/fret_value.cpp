/*
 * Turns the number at the start of a text into a double, and that into a fret or NoNote.
 * ScanDecimalNumber splits the text into parts, which ValueOf converts.
 */
#include "music/fret_value.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "formats/rounded_number.h"

namespace fretix {
namespace {

// Where the first significant digit stands, as a power of ten; used only for
// numbers too large or too small for a double.
long long DecimalMagnitude(const DecimalNumber& n) {
  const long long exponent = ExponentOf(n);
  const std::size_t firstWhole = n.whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    return exponent + static_cast<long long>(n.whole.size() - firstWhole);
  }
  // ValueOf returns early when all digits are zero, so a non-zero one is found here: .001 with
  // exponent -400 gives -402.
  const std::size_t firstFraction = n.fraction.find_first_not_of('0');
  return exponent - static_cast<long long>(firstFraction);
}

double ValueOf(const DecimalNumber& n) {
  if (n.whole.empty() && n.fraction.empty()) return 0.0;
  if (n.whole.find_first_not_of('0') == std::string_view::npos &&
      n.fraction.find_first_not_of('0') == std::string_view::npos) {
    return 0.0;
  }
  // Rebuilt in the form from_chars accepts, so ".5" becomes "0.5".
  std::string text = (n.whole.empty() ? "0" : std::string(n.whole)) + "." + std::string(n.fraction);
  if (!n.exponent.empty()) {
    text += std::string(n.exponentNegative ? "e-" : "e") + std::string(n.exponent);
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves value untouched when out of range, so the magnitude decides between infinity
  // and zero.
  if (result.ec == std::errc::result_out_of_range) {
    value = DecimalMagnitude(n) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return n.negative ? -value : value;
}

}  // namespace

double FretValue(std::string_view stringText) {
  return ValueOf(*ScanDecimalNumber(stringText, NumberForm::kLeading));
}

double SlotFret(std::string_view stringText) {
  // Tested before parsing, because FretValue gives 0 for an empty text and the string would sound
  // open.
  if (stringText.empty()) return NoNote;
  const double fret = FretValue(stringText);
  if (fret > kHighestFret || fret < 0) return NoNote;
  return fret;
}

}  // namespace fretix
