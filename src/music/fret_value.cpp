#include "music/fret_value.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace fretix {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The parts of the decimal number at the start of a text.
struct ScannedNumber {
  bool negative = false;
  std::string whole;
  std::string fraction;
  bool exponentNegative = false;
  std::string exponent;  // digits only; empty when there is none
};

class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  ScannedNumber scan() {
    while (more() && text_[pos_] == ' ') ++pos_;
    if (more() && (text_[pos_] == '+' || text_[pos_] == '-'))
      number_.negative = text_[pos_++] == '-';
    number_.whole = digits();
    if (more() && text_[pos_] == '.') {
      ++pos_;
      number_.fraction = digits();
    }
    if (!number_.whole.empty() || !number_.fraction.empty()) exponent();
    return number_;
  }

 private:
  bool more() const { return pos_ < text_.size(); }

  std::string digits() {
    const std::size_t start = pos_;
    while (more() && IsDigit(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // An exponent counts only when a digit follows its letter and sign.
  void exponent() {
    if (!more() || !IsExponentLetter(text_[pos_])) return;
    std::size_t at = pos_ + 1;
    bool negative = false;
    if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) negative = text_[at++] == '-';
    if (at >= text_.size() || !IsDigit(text_[at])) return;
    pos_ = at;
    number_.exponentNegative = negative;
    number_.exponent = digits();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  ScannedNumber number_;
};

// Where the first significant digit stands, as a power of ten; used only for
// numbers too large or too small for a double.
long long DecimalMagnitude(const ScannedNumber& n) {
  constexpr long long kCap = 1'000'000'000;
  long long exponent = 0;
  for (const char c : n.exponent) exponent = std::min(kCap, exponent * 10 + (c - '0'));
  if (n.exponentNegative) exponent = -exponent;
  const std::size_t firstWhole = n.whole.find_first_not_of('0');
  if (firstWhole != std::string::npos) {
    return exponent + static_cast<long long>(n.whole.size() - firstWhole);
  }
  const std::size_t firstFraction = n.fraction.find_first_not_of('0');
  return exponent - static_cast<long long>(firstFraction);
}

double ValueOf(const ScannedNumber& n) {
  if (n.whole.empty() && n.fraction.empty()) return 0.0;
  if ((n.whole + n.fraction).find_first_not_of('0') == std::string::npos) return 0.0;
  std::string text = (n.whole.empty() ? "0" : n.whole) + "." + n.fraction;
  if (!n.exponent.empty()) text += std::string(n.exponentNegative ? "e-" : "e") + n.exponent;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = DecimalMagnitude(n) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return n.negative ? -value : value;
}

}  // namespace

double FretValue(std::string_view stringText) {
  return ValueOf(NumberScanner(stringText).scan());
}

double SlotFret(std::string_view stringText) {
  if (stringText.empty()) return NoNote;
  const double fret = FretValue(stringText);
  if (fret > kHighestFret || fret < 0) return NoNote;
  return fret;
}

}  // namespace fretix
