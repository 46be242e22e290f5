#include "formats/rounded_number.h"

#include <algorithm>
#include <string>

namespace fretix {
namespace {

// Far beyond any number the program keeps, small enough that adding one
// after rounding cannot overflow.
constexpr long long kHuge = 1'000'000'000'000LL;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

class NumberScanner {
 public:
  NumberScanner(std::string_view text, NumberForm form) : text_(text), form_(form) {}

  std::optional<DecimalNumber> scan() {
    if (form_ == NumberForm::kLeading) {
      while (more() && text_[pos_] == ' ') ++pos_;
    }
    if (more() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      number_.negative = text_[pos_++] == '-';
    }
    number_.whole = digits();
    if (more() && text_[pos_] == '.') {
      ++pos_;
      number_.fraction = digits();
    }
    const bool hasDigits = !number_.whole.empty() || !number_.fraction.empty();
    if (form_ == NumberForm::kLeading) {
      if (hasDigits) exponent();
      return number_;
    }
    if (!hasDigits || more()) return std::nullopt;
    return number_;
  }

 private:
  bool more() const { return pos_ < text_.size(); }

  std::string_view digits() {
    const std::size_t start = pos_;
    while (more() && IsDigit(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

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
  NumberForm form_;
  std::size_t pos_ = 0;
  DecimalNumber number_;
};

// Whether the digits behind the point push the whole part up: above a half
// always, exactly a half only when that makes the number even.
bool RoundsUp(long long whole, std::string_view fraction) {
  if (fraction.empty() || fraction[0] < '5') return false;
  if (fraction[0] > '5') return true;
  const bool moreThanHalf =
      std::any_of(fraction.begin() + 1, fraction.end(), [](char c) { return c != '0'; });
  return moreThanHalf || whole % 2 == 1;
}

long long RoundedMagnitude(const DecimalNumber& n) {
  // The digits as one run, and where the point stands in it once the
  // exponent has moved it.
  const std::string digits = std::string(n.whole) + std::string(n.fraction);
  const long long point = static_cast<long long>(n.whole.size()) + ExponentOf(n);
  const std::size_t wholeDigits = static_cast<std::size_t>(
      std::clamp<long long>(point, 0, static_cast<long long>(digits.size())));
  long long value = 0;
  for (std::size_t i = 0; i < wholeDigits; ++i) {
    value = std::min(kHuge, value * 10 + (digits[i] - '0'));
  }
  // Zeros the exponent adds behind the digits.
  for (long long i = static_cast<long long>(digits.size()); i < point && value > 0 && value < kHuge;
       ++i) {
    value = std::min(kHuge, value * 10);
  }
  // Behind a point moved in front of the digits stands a zero first.
  const std::string_view fraction =
      point < 0 ? std::string_view("0") : std::string_view(digits).substr(wholeDigits);
  return value + (RoundsUp(value, fraction) ? 1 : 0);
}

}  // namespace

std::optional<DecimalNumber> ScanDecimalNumber(std::string_view text, NumberForm form) {
  return NumberScanner(text, form).scan();
}

long long ExponentOf(const DecimalNumber& n) {
  constexpr long long kCap = 1'000'000'000;
  long long exponent = 0;
  for (const char c : n.exponent) exponent = std::min(kCap, exponent * 10 + (c - '0'));
  return n.exponentNegative ? -exponent : exponent;
}

std::optional<long long> RoundedNumber(std::string_view text, NumberForm form) {
  const std::optional<DecimalNumber> number = ScanDecimalNumber(text, form);
  if (!number) return std::nullopt;
  const long long magnitude = RoundedMagnitude(*number);
  return number->negative ? -magnitude : magnitude;
}

}  // namespace fretix
