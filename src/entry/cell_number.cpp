#include "entry/cell_number.h"

#include <algorithm>

#include "core/number_format.h"

namespace torvex {

namespace {

// The digits at the start of `text`, taken off it.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// An exponent's optional sign and digits, the whole of `text`; its value held
// within a bound far beyond any float's, which keeps the sums of the reader
// inside a long.
bool ExponentValue(std::string_view text, long& exponent) {
  constexpr long kBound = 1'000'000;
  const bool negative = TakeChar(text, '-');
  if (!negative) TakeChar(text, '+');
  const std::string_view digits = TakeDigits(text);
  if (digits.empty() || !text.empty()) return false;
  long magnitude = 0;
  for (const char c : digits) magnitude = std::min(kBound, magnitude * 10 + (c - '0'));
  exponent = negative ? -magnitude : magnitude;
  return true;
}

// The whole part's digits, grouped by thousands with `group` or not: the
// digits taken off `text` into `digits` (the groups' signs left out, the
// digits then joined in `joined`). False when a group sign stands where no
// thousands grouping has one.
bool TakeWholeDigits(std::string_view& text, char group, std::string& joined,
                     std::string_view& digits) {
  digits = TakeDigits(text);
  if (text.empty() || text.front() != group) return true;
  if (digits.empty() || digits.size() > 3 || digits.front() == '0') return false;
  joined.assign(digits);
  while (TakeChar(text, group)) {
    const std::string_view three = TakeDigits(text);
    if (three.size() != 3) return false;
    joined += three;
  }
  digits = joined;
  return true;
}

}  // namespace

CellNumber ReadCellNumber(std::string_view text, bool takesMinus, DecimalMark mark, float& value) {
  if (text.empty()) return CellNumber::NotANumber;
  const char decimal = mark == DecimalMark::Comma ? ',' : '.';
  const char group = mark == DecimalMark::Comma ? '.' : ',';
  std::string_view rest = text;
  const bool negative = TakeChar(rest, '-');
  if (negative && !takesMinus) return CellNumber::NotANumber;
  std::string joined;
  std::string_view whole;
  if (!TakeWholeDigits(rest, group, joined, whole)) return CellNumber::Misgrouped;
  std::string_view fraction;
  if (TakeChar(rest, decimal)) fraction = TakeDigits(rest);
  long exponent = 0;
  if (!rest.empty()) {
    if (rest.front() == group) return CellNumber::Misgrouped;
    // Only a number with a digit has an exponent.
    const bool e = TakeChar(rest, 'e') || TakeChar(rest, 'E');
    if (!e || (whole.empty() && fraction.empty()) || !ExponentValue(rest, exponent)) {
      return CellNumber::NotANumber;
    }
  }
  float read = 0;
  if (!NearestFloat(negative, whole, fraction, exponent, read)) return CellNumber::TooLarge;
  value = read == 0 ? 0 : read;  // no minus zero
  return CellNumber::Read;
}

std::string CellNumberProblem(CellNumber outcome, bool takesMinus, DecimalMark mark,
                              std::string_view what) {
  if (outcome == CellNumber::TooLarge) {
    return " is beyond the largest number the program holds, 3.4028235E+38";
  }
  if (outcome == CellNumber::Misgrouped) {
    return mark == DecimalMark::Comma
               ? " is not a " + std::string(what) +
                     ": with decimal commas a point groups thousands in threes (1.500 is 1500, "
                     "1.200,5 is 1200.5)"
               : " is not a " + std::string(what) +
                     ": with decimal points a comma groups thousands in threes (1,500 is 1500)";
  }
  const bool comma = mark == DecimalMark::Comma;
  return " is not a " + std::string(what) + " (digits with at most one decimal " +
         (comma ? "comma, an exponent allowed as in 1,8e-3, "
                : "point, an exponent allowed as in 1.8e-3, ") +
         (takesMinus ? "a leading minus allowed)" : "no sign)");
}

}  // namespace torvex
