// The one number reader: the forms of the work file's indexes and of the
// chord files' numbers, rounded half to even on the digits as written.
#include "formats/rounded_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fretix::testing {
namespace {

struct NumberCase {
  std::string text;
  std::optional<long long> whole;  // as a whole text; std::nullopt: no number
  long long leading;               // as the number at the start
};

TEST(RoundedNumberTest, RoundsHalfToEvenInBothForms) {
  const std::vector<NumberCase> cases = {
      {"12", 12, 12},
      {"-3", -3, -3},
      {"+4", 4, 4},
      {"12.5", 12, 12},
      {"13.5", 14, 14},
      {"0.5", 0, 0},
      {"1.5", 2, 2},
      {"-2.5", -2, -2},
      {"-3.5", -4, -4},
      {"2.51", 3, 3},
      {"2.49", 2, 2},
      {".5", 0, 0},
      {".51", 1, 1},
      {"5.", 5, 5},
      {"007", 7, 7},
      {"-0.4", 0, 0},
      // Digits no double holds: a half and a little more is above a half.
      {"0.50000000000000000001", 1, 1},
      {"3.49999999999999999999", 3, 3},
      {"2.50000000000000000000", 2, 2},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoundedNumber(c.text, NumberForm::kWholeText), c.whole);
    EXPECT_EQ(RoundedNumber(c.text, NumberForm::kLeading), c.leading);
  }
}

TEST(RoundedNumberTest, TheFormsDifferInWhatTheyTakeForANumber) {
  const std::vector<NumberCase> cases = {
      {"", std::nullopt, 0},        {"x", std::nullopt, 0},       {"-", std::nullopt, 0},
      {".", std::nullopt, 0},       {"+.e5", std::nullopt, 0},    {"  7", std::nullopt, 7},
      {"7 ", std::nullopt, 7},      {"5h7", std::nullopt, 5},     {"1.2.3", std::nullopt, 1},
      {"--1", std::nullopt, 0},     {"1e2", std::nullopt, 100},   {"1E2", std::nullopt, 100},
      {"1d2", std::nullopt, 100},   {"1D+2", std::nullopt, 100},  {"25e-1", std::nullopt, 2},
      {"35E-1", std::nullopt, 4},   {"-15d-1", std::nullopt, -2}, {".5e1", std::nullopt, 5},
      {"1.25e1", std::nullopt, 12}, {"1.35e1", std::nullopt, 14}, {"1e", std::nullopt, 1},
      {"1e+", std::nullopt, 1},     {"1ex", std::nullopt, 1},     {"12e-1 3", std::nullopt, 1},
      {"1e-400", std::nullopt, 0},  {"5e-1", std::nullopt, 0},    {"6e-1", std::nullopt, 1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoundedNumber(c.text, NumberForm::kWholeText), c.whole);
    EXPECT_EQ(RoundedNumber(c.text, NumberForm::kLeading), c.leading);
  }
}

// Far beyond every number the program keeps, a number is huge and of its
// sign, never wrapped round; a huge exponent costs no time.
TEST(RoundedNumberTest, HugeNumbersStayHugeOfTheirSign) {
  const std::string nines(40, '9');
  for (const NumberForm form : {NumberForm::kWholeText, NumberForm::kLeading}) {
    EXPECT_GT(RoundedNumber(nines, form).value(), 1'000'000'000LL);
    EXPECT_LT(RoundedNumber("-" + nines, form).value(), -1'000'000'000LL);
    EXPECT_GT(RoundedNumber(nines + ".5", form).value(), 1'000'000'000LL);
  }
  EXPECT_GT(RoundedNumber("1e400", NumberForm::kLeading).value(), 1'000'000'000LL);
  EXPECT_LT(RoundedNumber("-1e999999999999", NumberForm::kLeading).value(), -1'000'000'000LL);
  EXPECT_EQ(RoundedNumber("0e999999999999", NumberForm::kLeading), 0);
  EXPECT_EQ(RoundedNumber("0.000e999999999999", NumberForm::kLeading), 0);
}

TEST(RoundedNumberTest, ScanGivesThePartsAsWritten) {
  const std::optional<DecimalNumber> n = ScanDecimalNumber("  -12.50D-3x", NumberForm::kLeading);
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(n->negative);
  EXPECT_EQ(n->whole, "12");
  EXPECT_EQ(n->fraction, "50");
  EXPECT_TRUE(n->exponentNegative);
  EXPECT_EQ(n->exponent, "3");
  EXPECT_FALSE(ScanDecimalNumber("12x", NumberForm::kWholeText).has_value());
}

}  // namespace
}  // namespace fretix::testing
