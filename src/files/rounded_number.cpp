#include "files/rounded_number.h"

#include <algorithm>

namespace fretix {
namespace {

// Big enough that no record number comes near it, small enough that adding
// one after rounding cannot overflow.
constexpr long long kHuge = 1'000'000'000'000LL;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

long long WholePart(std::string_view digits) {
  long long value = 0;
  for (const char c : digits) value = std::min(kHuge, value * 10 + (c - '0'));
  return value;
}

// Whether the fraction digits push the whole part up: above a half always,
// exactly a half only when that makes the number even.
bool RoundsUp(long long whole, std::string_view fraction) {
  if (fraction.empty() || fraction[0] < '5') return false;
  if (fraction[0] > '5') return true;
  const bool moreThanHalf =
      std::any_of(fraction.begin() + 1, fraction.end(), [](char c) { return c != '0'; });
  return moreThanHalf || whole % 2 == 1;
}

}  // namespace

std::optional<long long> RoundedNumber(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool allDigits = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                         std::all_of(fraction.begin(), fraction.end(), IsDigit);
  if (!allDigits || whole.size() + fraction.size() == 0) return std::nullopt;
  long long value = WholePart(whole);
  if (RoundsUp(value, fraction)) ++value;
  return negative ? -value : value;
}

}  // namespace fretix
