#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace torvex {

namespace {

// The exact decimal value of a non-negative number: the significant digits
// and the power of ten of the first of them (value = d.ddd... x 10^Exponent).
struct DecimalDigits {
  std::string Digits;
  int Exponent = 0;
};

// Infinity and NaN never reach the formatting from the program's own
// calculations; should one arrive anyway it is written as the largest float
// (with the sign of an infinity), so that no text other than digits appears.
double Sanitized(float value) {
  if (std::isnan(value)) return std::numeric_limits<float>::max();
  if (std::isinf(value)) {
    return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  return value;
}

// The digits after the first that the exact expansion of a magnitude (> 0)
// can have, or a little more. The magnitude is M x 2^k with M an odd integer:
// its last non-zero digit has the power k when k < 0 (2^k = 5^-k / 10^-k) and
// a power of at least 0 otherwise; below 2^e its first digit has a power of at
// most e log10 2. Asking for only these digits, rather than for every float's
// 150, costs a small part of the time; the extra digits are 0.
int ExactPrecision(double magnitude) {
  constexpr int kMantissaBits = 53;
  constexpr int kMostDigits = 150;  // every float's expansion fits
  int e = 0;
  // magnitude = fraction x 2^e with 1/2 <= fraction < 1
  const double fraction = std::frexp(magnitude, &e);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
  const int lastBit = e - kMantissaBits + std::countr_zero(mantissa);
  const int firstPower = e * 30103 / 100000 + 2;  // log10 2 = 0.30103, with a digit to spare
  const int lastPower = std::min(lastBit, 0);
  return std::min(firstPower - lastPower, kMostDigits);
}

// Every float has a finite decimal expansion of at most 150 significant
// digits (the smallest subnormal, 2^-149, needs 105), and the C library's
// "%.*e" writes it exactly. Only the digits and the exponent are read, so the
// locale's decimal point does not matter.
DecimalDigits ExactDigits(double magnitude) {
  DecimalDigits result;
  if (magnitude == 0) {
    result.Digits = "0";
    return result;
  }
  char buf[200];
  const int length = std::snprintf(buf, sizeof buf, "%.*e", ExactPrecision(magnitude), magnitude);
  const char* p = buf;
  const char* const end = buf + std::clamp(length, 0, static_cast<int>(sizeof buf) - 1);
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.Digits += *p;
  }
  if (p != end) result.Exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
  return result;
}

// Adds one to the decimal integer held in `digits`; returns true when the
// carry runs out of the leftmost digit (the digits are then all "0").
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// Keeps `count` significant digits (count >= 1), halves away from zero. The
// expansion is exact, so a dropped part is at least one half exactly when its
// first digit is 5 or more.
DecimalDigits RoundSignificant(const DecimalDigits& exact, std::size_t count) {
  DecimalDigits result;
  result.Exponent = exact.Exponent;
  result.Digits = exact.Digits.substr(0, count);
  result.Digits.resize(count, '0');
  if (exact.Digits.size() > count && exact.Digits[count] >= '5' && Increment(result.Digits)) {
    result.Digits.insert(result.Digits.begin(), '1');
    result.Digits.pop_back();
    ++result.Exponent;
  }
  return result;
}

// The magnitude rounded to `decimals` places, halves away from zero, as the
// integer digits (without leading zeros, empty when the integer part is 0)
// and exactly `decimals` fraction digits, from the C library's expansion.
void LibraryRoundToPlaces(double magnitude, int decimals, std::string& integerDigits,
                          std::string& fractionDigits) {
  const DecimalDigits exact = ExactDigits(magnitude);
  // Digit i of the expansion has the power Exponent - i; the last one kept
  // has the power -decimals.
  const long kept = static_cast<long>(exact.Exponent) + decimals + 1;
  std::string scaled;  // the rounded value times 10^decimals
  if (magnitude == 0 || kept < 0) {
    scaled = "0";
  } else if (kept == 0) {
    scaled = exact.Digits[0] >= '5' ? "1" : "0";
  } else {
    scaled = exact.Digits.substr(0, static_cast<std::size_t>(kept));
    scaled.resize(static_cast<std::size_t>(kept), '0');
    if (exact.Digits.size() > static_cast<std::size_t>(kept) &&
        exact.Digits[static_cast<std::size_t>(kept)] >= '5' && Increment(scaled)) {
      scaled.insert(scaled.begin(), '1');
    }
  }
  const std::size_t places = static_cast<std::size_t>(decimals);
  if (scaled.size() < places + 1) scaled.insert(0, places + 1 - scaled.size(), '0');
  integerDigits = scaled.substr(0, scaled.size() - places);
  fractionDigits = scaled.substr(scaled.size() - places);
  const std::size_t first = integerDigits.find_first_not_of('0');
  integerDigits.erase(0, first == std::string::npos ? integerDigits.size() : first);
}

// The integer path. A positive float is M x 2^E with M < 2^24, so the float
// times a power of ten is a fraction of two integers made of M, a power of 2
// and a power of 5. For the magnitudes the program meets those integers fit
// 64 bits, and the digits, the rounding and the test whether a decimal reads
// back are all exact integer work; outside them the C library's exact
// expansion above is used.

// A positive finite float as Mantissa x 2^Exponent, and whether the float
// below it lies half as far away as the one above (a power of two above the
// smallest normal float).
struct BinaryFloat {
  std::uint64_t Mantissa = 0;
  int Exponent = 0;
  bool NarrowBelow = false;
  double Value = 0;  // the float itself
};

BinaryFloat Decompose(float magnitude) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 23 & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const double value = magnitude;
  if (biased == 0) return {fraction, -149, false, value};  // subnormal
  return {fraction | 0x800000u, biased - 150, fraction == 0 && biased > 1, value};
}

constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
  std::array<std::uint64_t, 28> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// A float times 10^power as Whole + Remainder / Divisor exactly; Unit /
// Divisor is the float's spacing (one unit in its last place) on that scale.
struct ScaledFloat {
  std::uint64_t Whole = 0;
  std::uint64_t Remainder = 0;
  std::uint64_t Divisor = 1;
  std::uint64_t Unit = 0;
};

// False when the fraction does not fit: Unit must stay below 2^40, so that
// Mantissa x Unit fits 64 bits, and Divisor below 2^61, so that four times a
// remainder does.
bool Scale(const BinaryFloat& f, int power, ScaledFloat& out) {
  constexpr int kUnitBits = 40;
  constexpr int kDivisorBits = 61;
  const int fives = power < 0 ? -power : power;
  if (fives >= static_cast<int>(kPowersOfFive.size())) return false;
  const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(fives)];
  const int fiveBits = static_cast<int>(std::bit_width(five));
  // 10^power x 2^Exponent = 5^power x 2^twos
  const int twos = f.Exponent + power;
  std::uint64_t unit = 1;
  std::uint64_t oddDivisor = 1;  // the divisor's factor 5^-power
  int shift = 0;                 // the divisor's power of two
  if (power >= 0) {
    if (fiveBits + std::max(twos, 0) >= kUnitBits || -twos > kDivisorBits) return false;
    unit = twos >= 0 ? five << twos : five;
    shift = std::max(-twos, 0);
  } else {
    if (twos >= kUnitBits || fiveBits + std::max(-twos, 0) > kDivisorBits) return false;
    unit = twos >= 0 ? std::uint64_t{1} << twos : 1;
    oddDivisor = five;
    shift = std::max(-twos, 0);
  }
  const std::uint64_t scaled = f.Mantissa * unit;
  out.Unit = unit;
  out.Divisor = oddDivisor << shift;
  if (oddDivisor == 1) {  // a power of two: shifts, not a division
    out.Whole = scaled >> shift;
    out.Remainder = scaled & (out.Divisor - 1);
  } else {
    out.Whole = scaled / out.Divisor;
    out.Remainder = scaled % out.Divisor;
  }
  return true;
}

// Rounding the scaled float to a whole number: up on a half or more (halves
// away from zero).
bool UpOnHalf(const ScaledFloat& s) {
  return 2 * s.Remainder >= s.Divisor;
}

// Powers of ten as doubles from 10^-46 to 10^39, near enough to guess on
// which side of one a float lies (the guess is then settled exactly).
constexpr int kLeastTen = -46;
constexpr std::array<double, 86> kTensNear = [] {
  std::array<double, 86> t{};
  double up = 1;
  for (int n = 0; n <= 46; ++n) {
    if (n <= 39) t[static_cast<std::size_t>(n - kLeastTen)] = up;
    t[static_cast<std::size_t>(-n - kLeastTen)] = 1 / up;
    up *= 10;
  }
  return t;
}();

// The power of ten of the first of `count` significant digits (count <= 19):
// the power p for which the float times 10^(count - 1 - p) has exactly
// `count` digits before the point, with that scaling. The binary exponent
// gives p or one less (log10 2 is a little above 78913 / 2^18), the table
// above nearly always the one; the whole part settles it.
bool ScaleToDigits(const BinaryFloat& f, int count, int& power, ScaledFloat& scaled) {
  // 2^top <= value < 2^(top + 1)
  const int top = f.Exponent + static_cast<int>(std::bit_width(f.Mantissa)) - 1;
  int p = top * 78913 >> 18;  // floor(top log10 2), an arithmetic shift
  if (f.Value >= kTensNear[static_cast<std::size_t>(p + 1 - kLeastTen)]) ++p;
  const std::uint64_t lowest = kPowersOfTen[static_cast<std::size_t>(count - 1)];
  for (int tries = 0; tries < 3; ++tries) {
    if (!Scale(f, count - 1 - p, scaled)) return false;
    if (scaled.Whole >= lowest * 10) {
      ++p;
    } else if (scaled.Whole < lowest) {
      --p;
    } else {
      power = p;
      return true;
    }
  }
  return false;
}

// `value` as exactly `count` decimal digits (count <= 20) from `out` on, two
// at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The last `count` digits of `value` written just before `end`, two at a
// time, and taken off `value`; returns where they begin.
char* WriteDigitsBefore(char* end, std::uint64_t& value, int count) {
  int i = count;
  for (; i >= 2; i -= 2) {
    const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (i == 1) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

void WriteDigits(char* out, std::uint64_t value, int count) {
  WriteDigitsBefore(out + count, value, count);
}

// `value` as exactly `count` decimal digits.
void AppendDigits(std::string& text, std::uint64_t value, int count) {
  char digits[20];
  WriteDigits(digits, value, count);
  text.append(digits, static_cast<std::size_t>(count));
}

// RoundSignificant(ExactDigits(magnitude), count) by the integer path; false
// outside it.
bool IntegerSignificant(float magnitude, int count, DecimalDigits& result) {
  if (!(magnitude > 0) || count > 18) return false;
  const BinaryFloat f = Decompose(magnitude);
  ScaledFloat s;
  int power = 0;
  if (!ScaleToDigits(f, count, power, s)) return false;
  std::uint64_t digits = s.Whole + (UpOnHalf(s) ? 1 : 0);
  if (digits == kPowersOfTen[static_cast<std::size_t>(count)]) {  // 9.99... up to 10
    digits /= 10;
    ++power;
  }
  result.Digits.clear();
  AppendDigits(result.Digits, digits, count);
  result.Exponent = power;
  return true;
}

// LibraryRoundToPlaces by the integer path: the rounded value times
// 10^decimals, and how many digits its integer part has (none for 0); false
// outside the path.
bool IntegerRoundToPlaces(float magnitude, int decimals, std::uint64_t& scaled, int& integerCount) {
  constexpr int kMostDecimals = 9;
  if (!(magnitude >= 0) || decimals > kMostDecimals) return false;
  scaled = 0;
  if (magnitude > 0) {
    ScaledFloat s;
    if (!Scale(Decompose(magnitude), decimals, s)) return false;
    scaled = s.Whole + (UpOnHalf(s) ? 1 : 0);
  }
  int count = 0;  // the digits of the scaled value
  while (count < 20 && scaled >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  integerCount = std::max(count - decimals, 0);
  return true;
}

// `scaled` (a value times 10^decimals) as `whole` integer digits, the point
// when there is one and `decimals` fraction digits, from `out` on, written
// from the last digit back; returns the end.
char* WritePlaces(char* out, std::uint64_t scaled, int whole, bool point, int decimals) {
  char* const end = out + whole + (point ? 1 : 0) + decimals;
  char* o = WriteDigitsBefore(end, scaled, decimals);
  if (point) *--o = '.';
  WriteDigitsBefore(o, scaled, whole);
  return end;
}

// Where the digits come from: the integer path with the C library behind it,
// or the C library alone.
enum class DigitSource { Fast, Library };

DecimalDigits Significant(double magnitude, int count, DigitSource source) {
  DecimalDigits result;
  if (source == DigitSource::Fast &&
      IntegerSignificant(static_cast<float>(magnitude), count, result)) {
    return result;
  }
  return RoundSignificant(ExactDigits(magnitude), static_cast<std::size_t>(count));
}

std::string ExponentText(int exponent) {
  const int size = exponent < 0 ? -exponent : exponent;
  std::string text = exponent < 0 ? "E-" : "E+";
  if (size >= 100) text += static_cast<char>('0' + size / 100);
  text += static_cast<char>('0' + size / 10 % 10);
  text += static_cast<char>('0' + size % 10);
  return text;
}

// The standard text's digits of a magnitude: seven significant digits,
// halves away from zero, trailing zeros dropped.
DecimalDigits StandardDigits(double magnitude, DigitSource source) {
  DecimalDigits rounded = Significant(magnitude, 7, source);
  rounded.Digits.erase(rounded.Digits.find_last_not_of('0') + 1);
  return rounded;
}

// The exponent form of the standard text: the first digit, the point and the
// others when there are more, then E, the sign and the power of ten.
void AppendExponentForm(std::string& text, const DecimalDigits& rounded) {
  text += rounded.Digits[0];
  if (rounded.Digits.size() > 1) {
    text += '.';
    text.append(rounded.Digits, 1);
  }
  text += ExponentText(rounded.Exponent);
}

std::string FreeFormatFrom(float value, DigitSource source) {
  const double v = Sanitized(value);
  if (v == 0) return "0";  // also negative zero: it is not a negative value
  const DecimalDigits rounded = StandardDigits(std::fabs(v), source);
  const int n = static_cast<int>(rounded.Digits.size());
  const int e = rounded.Exponent - (n - 1);  // power of ten of the last digit

  std::string text = v < 0 ? "-" : "";
  if (e >= -7 && e <= 7 && n + e <= 7) {
    if (e >= 0) {
      text += rounded.Digits;
      text.append(static_cast<std::size_t>(e), '0');
    } else if (n > -e) {
      const int whole = n + e;  // digits before the point
      text += rounded.Digits.substr(0, static_cast<std::size_t>(whole));
      text += '.';
      text += rounded.Digits.substr(static_cast<std::size_t>(whole));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-e - n), '0');
      text += rounded.Digits;
    }
  } else {
    AppendExponentForm(text, rounded);
  }
  return text;
}

void AppendUsingFormatFrom(std::string& text, std::string_view picture, float value,
                           DigitSource source) {
  std::size_t pos = 0;
  int k = 0;  // digit positions before the point
  int m = 0;  // digit positions after the point
  bool hasPoint = false;
  while (pos < picture.size() && picture[pos] == '#') ++k, ++pos;
  if (pos < picture.size() && picture[pos] == '.') {
    hasPoint = true;
    ++pos;
    while (pos < picture.size() && picture[pos] == '#') ++m, ++pos;
  }
  const std::string_view literal = picture.substr(pos);

  const double v = Sanitized(value);
  const double magnitude = std::fabs(v);
  std::uint64_t scaled = 0;  // on the integer path: the rounded value times 10^m
  int integerCount = 0;      // the digits of the rounded value's integer part
  std::string integerHeld;   // the C library's digits, off the integer path
  std::string fractionHeld;
  const bool integerPath =
      source == DigitSource::Fast &&
      IntegerRoundToPlaces(static_cast<float>(magnitude), m, scaled, integerCount);
  if (!integerPath) {
    LibraryRoundToPlaces(magnitude, m, integerHeld, fractionHeld);
    integerCount = static_cast<int>(integerHeld.size());
  }
  // A negative value keeps its sign even when it rounds to zero ("-0.").
  const bool negative = v < 0;
  const int needed = (negative ? 1 : 0) + integerCount;
  if (needed - k > 4) {
    // Overflow by more than four positions: "%", the sign and the exponent
    // form of the standard text, then the picture's literal characters:
    // "######." with 276138622976 gives "%2.761386E+11".
    text += '%';
    if (negative) text += '-';
    AppendExponentForm(text, StandardDigits(magnitude, source));
    text += literal;
    return;
  }
  // Within the field: blanks, the sign, the integer digits or a lone 0. An
  // overflow by up to four positions: "%" and the whole number; the field
  // grows to the right. Then the point, the fraction and the literal.
  const bool overflow = needed > k;
  const bool leadingZero = !overflow && integerCount == 0 && needed < k;
  const int wholeDigits = leadingZero ? 1 : integerCount;
  const std::size_t blanks =
      overflow ? 0 : static_cast<std::size_t>(k - needed - (leadingZero ? 1 : 0));
  const std::size_t size = (overflow ? 1 : 0) + blanks + (negative ? 1 : 0) +
                           static_cast<std::size_t>(wholeDigits + (hasPoint ? 1 + m : 0)) +
                           literal.size();
  // A field of the usual size is built on the stack and appended in one go;
  // a wider one in place, on the text grown (and blanked) for it.
  constexpr std::size_t kOnStack = 64;
  char onStack[kOnStack];
  const std::size_t at = text.size();
  const bool inPlace = size > kOnStack;
  if (inPlace) text.resize(at + size);
  char* const begin = inPlace ? text.data() + at : onStack;
  char* o = begin;
  if (overflow) *o++ = '%';
  o = std::fill_n(o, blanks, ' ');
  if (negative) *o++ = '-';
  if (integerPath) {
    o = WritePlaces(o, scaled, wholeDigits, hasPoint, m);
  } else {
    if (leadingZero) *o++ = '0';
    o = std::copy(integerHeld.begin(), integerHeld.end(), o);
    if (hasPoint) {
      *o++ = '.';
      o = std::copy(fractionHeld.begin(), fractionHeld.end(), o);
    }
  }
  std::copy(literal.begin(), literal.end(), o);
  if (!inPlace) text.append(begin, size);
}

std::string UsingFormatFrom(std::string_view picture, float value, DigitSource source) {
  std::string text;
  AppendUsingFormatFrom(text, picture, value, source);
  return text;
}

}  // namespace

std::string NumberText(float value) {
  const std::string digits = FreeFormat(value);
  return (digits[0] == '-' ? "" : " ") + digits + " ";
}

bool ParseInputNumber(std::string_view text, float& value) {
  std::size_t pos = 0;
  const auto skipBlanks = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  const auto isDigit = [&] { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; };

  skipBlanks();
  if (pos == text.size()) {  // an empty line is 0
    value = 0;
    return true;
  }

  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string integerDigits;
  std::string fractionDigits;
  while (isDigit()) integerDigits += text[pos++];
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (isDigit()) fractionDigits += text[pos++];
  }
  // At least one digit: a lone point or sign is not a number.
  if (integerDigits.empty() && fractionDigits.empty()) return false;

  long exponent = 0;  // saturated; only its sign and size matter below
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    ++pos;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponentNegative = text[pos] == '-';
      ++pos;
    }
    if (!isDigit()) return false;  // "1E" and "1E+" lack the exponent digits
    while (isDigit()) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[pos] - '0');
      ++pos;
    }
    if (exponentNegative) exponent = -exponent;
  }
  skipBlanks();
  if (pos != text.size()) return false;

  return NearestFloat(negative, integerDigits, fractionDigits, exponent, value);
}

namespace {

// The float nearest a decimal of at most seven significant digits times a
// power of ten of at most ten either way: both are exact floats (10^10 is
// 5^10 x 2^10 with 5^10 below 2^24), and one float multiplication or
// division rounds their exact product or quotient to the nearest float,
// halves to even, as strtof rounds the decimal. False for any other decimal.
bool NearestFloatOfFewDigits(bool negative, std::string_view integerDigits,
                             std::string_view fractionDigits, long exponent, float& value) {
  constexpr int kMostDigits = 7;  // 10^7 - 1 < 2^24
  constexpr long kMostPower = 10;
  constexpr float kTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  std::uint32_t digits = 0;
  int count = 0;  // significant digits so far
  for (const std::string_view part : {integerDigits, fractionDigits}) {
    for (const char c : part) {
      if (count == 0 && c == '0') continue;
      if (++count > kMostDigits) return false;
      digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
    }
  }
  if (digits == 0) return false;
  const long lastPower = exponent - static_cast<long>(fractionDigits.size());
  if (lastPower < -kMostPower || lastPower > kMostPower) return false;
  const auto whole = static_cast<float>(digits);  // exact
  const float ten = kTens[lastPower < 0 ? -lastPower : lastPower];
  const float magnitude = lastPower < 0 ? whole / ten : whole * ten;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool NearestFloat(bool negative, std::string_view integerDigits, std::string_view fractionDigits,
                  long exponent, float& value) {
  if (NearestFloatOfFewDigits(negative, integerDigits, fractionDigits, exponent, value)) {
    return true;
  }
  // The significant digits as one integer, and the power of ten of its last
  // digit. A text without a point goes to the C library's reader, so the
  // locale's decimal point does not matter.
  std::string digits;
  digits.reserve(integerDigits.size() + fractionDigits.size() + 16);
  digits.append(integerDigits).append(fractionDigits);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  // Exponents are saturated by the callers' readers; these sums stay far
  // inside a long.
  const long lastPower = exponent - static_cast<long>(fractionDigits.size());
  const long firstPower = lastPower + static_cast<long>(digits.size()) - 1;
  constexpr long kAboveLargest = 39;    // the largest float is 3.4E+38
  constexpr long kBelowSmallest = -47;  // the smallest subnormal is 1.4E-45
  if (firstPower >= kAboveLargest) return false;
  float magnitude = 0;
  if (firstPower > kBelowSmallest) {
    digits += 'e' + std::to_string(lastPower);
    // strtof rounds the exact decimal value to the nearest float, halves to
    // even; out of range it gives infinity, or a subnormal or zero.
    magnitude = std::strtof(digits.c_str(), nullptr);
    if (std::isinf(magnitude)) return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

namespace {

// The value printed with the given number of significant digits, correctly
// rounded by the C library.
int PrintSignificant(char* buffer, std::size_t size, int digits, float value) {
  return std::snprintf(buffer, size, "%.*g", digits, static_cast<double>(value));
}

constexpr int kAlwaysEnough = 9;  // significant digits that always read back

// Whole numbers up to nine digits are written out ("250", not "2.5e+02"): as
// many digits as the integer part has, where that is more.
int WrittenDigits(int digits, int exponent) {
  if (exponent >= 0 && exponent < kAlwaysEnough) return std::max(digits, exponent + 1);
  return digits;
}

// The shortest text by the C library alone: the least number of digits that
// reads back, found by bisection (the nearest text of k digits is at least as
// near with k + 1, the coarser grid lying in the finer one).
std::string ShortestBySnprintf(float value) {
  char buffer[32];
  int low = 1;
  int high = kAlwaysEnough;
  while (low < high) {
    const int mid = (low + high) / 2;
    PrintSignificant(buffer, sizeof buffer, mid, value);
    if (std::strtof(buffer, nullptr) == value) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  PrintSignificant(buffer, sizeof buffer, low, value);
  // The power of ten of the first digit as printed (rounding may raise it).
  const double shown = std::fabs(std::strtod(buffer, nullptr));
  const int first = static_cast<int>(std::floor(std::log10(shown)));
  const int length = PrintSignificant(buffer, sizeof buffer, WrittenDigits(low, first), value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// Powers of ten from 10^-46 to 10^60, each the double nearest.
constexpr int kLeastPowerOfTen = -46;
constexpr double kDoublePowersOfTen[] = {
    1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35,
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23,
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,
    1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,
    1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,  1e47,  1e48,  1e49,
    1e50,  1e51,  1e52,  1e53,  1e54,  1e55,  1e56,  1e57,  1e58,  1e59,  1e60};

static_assert(std::size(kDoublePowersOfTen) == 60 - kLeastPowerOfTen + 1);

double PowerOfTen(int n) {
  return kDoublePowersOfTen[n - kLeastPowerOfTen];
}

// The bits of one type read as another of the same size (the web page's
// standard library has no std::bit_cast).
template <class To, class From>
To BitsOf(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// v / 10^k for k from 0 to 8, each a division by a constant (a product).
std::uint32_t TensOf(std::uint32_t v, int k) {
  switch (k) {
    case 0:
      return v;
    case 1:
      return v / 10;
    case 2:
      return v / 100;
    case 3:
      return v / 1000;
    case 4:
      return v / 10000;
    case 5:
      return v / 100000;
    case 6:
      return v / 1000000;
    case 7:
      return v / 10000000;
    default:
      return v / 100000000;
  }
}

// The shortest digits of a float other than zero: `Digits` (`Count` of them,
// no trailing zeros) and the power of ten of the first digit.
struct ShortestDigits {
  std::uint32_t Digits = 0;
  int Count = 0;
  int First = 0;
};

// The digits are those of the C library's search: the fewest p whose nearest
// decimal of p digits reads back (the nearest of k digits is at least as near
// with k + 1, the coarser grid lying in the finer one). So below a power of
// two, where the float beneath lies half as far as the one above, a decimal
// of fewer digits above the float is not taken when the nearest of as many
// lies beneath, out of reach. Doubles hold every float and every midpoint
// between floats exactly, and so the bounds of the decimals that read back as
// the float. The float and the bounds are scaled once, to nine digits before
// the point; the nearest decimal of each p is then the nine digits rounded in
// integers, and it reads back when it lies between the scaled bounds. Within
// 10^22 (the powers of ten a double holds exactly) a scaling is one rounding,
// whose direction an exact product (fma) tells where it matters: a decimal
// exactly halfway (rounded to even, as the C library rounds) or on a bound
// (read back where the float is even, as strtof rounds). Beyond, a scaling is
// off by at most two roundings (2.3e-16 of the value): a float with a decision
// nearer than 4e-16 of it is left to the C library (about one in 10^6 of
// those floats, below 1e-14 or above 1e22).
class ShortestSearch {
 public:
  explicit ShortestSearch(float value) {
    const auto bits = BitsOf<std::uint32_t>(std::fabs(value));
    const std::uint32_t biased = bits >> 23;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    const int power = biased == 0 ? -149 : static_cast<int>(biased) - 150;  // of the last bit
    x_ = static_cast<double>(std::fabs(value));
    even_ = (bits & 1u) == 0;
    const auto halfStep = BitsOf<double>(static_cast<std::uint64_t>(power - 1 + 1023) << 52);
    const bool narrowBelow = fraction == 0 && biased > 1;
    const double above = x_ + halfStep;
    const double below = x_ - (narrowBelow ? halfStep / 2 : halfStep);
    // The power of ten of the first digit: from the binary exponent, then
    // one up where the value reaches the next power.
    const int binary = static_cast<int>(BitsOf<std::uint64_t>(x_) >> 52) - 1023;
    first_ = (binary * 78913) >> 18;  // floor(binary log10(2))
    if (x_ >= PowerOfTen(first_ + 1)) ++first_;
    n_ = kAlwaysEnough - 1 - first_;
    exact_ = n_ >= -kExactPowers && n_ <= kExactPowers;
    scaled_ = Times(x_, n_);  // from 10^8 to below 10^9: its whole part by truncation
    nine_ = static_cast<std::uint32_t>(scaled_);
    part_ = scaled_ - static_cast<double>(nine_);
    tolerance_ = scaled_ * 4e-16;
    below_ = Bound{below, Times(below, n_)};
    above_ = Bound{above, Times(above, n_)};
  }

  // False when a decision lies too near to be sure of. From the digits sure
  // to read back (their rounding lies nearer than the nearer bound) down:
  // the nearest decimal of p digits that ends in zeros is also the nearest
  // of each count down to its last other digit.
  bool Find(ShortestDigits& out) {
    if (!exact_ && (part_ <= tolerance_ || part_ >= 1 - tolerance_)) return false;
    const double nearer = std::min(above_.Scaled - scaled_, scaled_ - below_.Scaled);
    int p = nearer > 50 ? kAlwaysEnough - 2 : nearer > 5 ? kAlwaysEnough - 1 : kAlwaysEnough;
    bool readsBack = false;
    for (; p <= kAlwaysEnough; ++p) {
      if (!Try(p, readsBack)) return false;
      if (readsBack) break;
    }
    ShortestDigits shortest = found_;
    for (;;) {
      while (shortest.Count > 1 && shortest.Digits % 10 == 0) {
        shortest.Digits /= 10;
        --shortest.Count;
      }
      if (shortest.Count == 1) break;
      if (!Try(shortest.Count - 1, readsBack)) return false;
      if (!readsBack) break;
      shortest = found_;
    }
    out = shortest;
    return true;
  }

 private:
  static constexpr int kExactPowers = 22;
  static constexpr int kDoubt = 2;

  struct Bound {
    double Value = 0;
    double Scaled = 0;
  };

  // v x 10^n: within the exact powers once rounded (a division for n < 0).
  static double Times(double v, int n) {
    if (n < 0 && n >= -kExactPowers) return v / PowerOfTen(-n);
    return v * PowerOfTen(n);
  }

  // The sign of v x 10^n_ less `rounded`, its one rounding.
  int RoundedOff(double v, double rounded) const {
    const double rest =
        n_ >= 0 ? std::fma(v, PowerOfTen(n_), -rounded) : std::fma(-rounded, PowerOfTen(-n_), v);
    return rest > 0 ? 1 : rest < 0 ? -1 : 0;
  }

  // The sign of t less the scaled bound, or kDoubt.
  int Compare(double t, const Bound& bound) const {
    if (exact_) {
      if (t != bound.Scaled) return t > bound.Scaled ? 1 : -1;
      return -RoundedOff(bound.Value, bound.Scaled);
    }
    if (std::fabs(t - bound.Scaled) <= tolerance_) return kDoubt;
    return t > bound.Scaled ? 1 : -1;
  }

  // Whether the nine digits' fraction beyond `whole` rounds them up, at
  // exactly half to even: with `part` the fraction as scaled.
  bool Up(std::uint32_t rest, std::uint32_t half, std::uint32_t kept, bool& doubt) const {
    if (rest != half) return rest > half;
    if (part_ > 0) return true;
    // The scaled value is whole: the float lies on it, or just off it.
    if (!exact_) {
      doubt = true;
      return false;
    }
    const int off = RoundedOff(x_, static_cast<double>(nine_));
    return off > 0 || (off == 0 && kept % 2 != 0);
  }

  // The nearest decimal of `p` digits into found_, and whether it reads back.
  bool Try(int p, bool& readsBack) {
    bool doubt = false;
    std::uint32_t kept = nine_;
    bool up = false;
    std::uint32_t unit = 1;
    if (p == kAlwaysEnough) {
      if (!exact_ && std::fabs(part_ - 0.5) <= tolerance_) return false;
      up = part_ > 0.5;
      if (part_ == 0.5 && exact_) {
        const int off = RoundedOff(x_, static_cast<double>(nine_) + 0.5);
        up = off > 0 || (off == 0 && nine_ % 2 != 0);
      }
    } else {
      unit = static_cast<std::uint32_t>(kPowersOfTen[static_cast<std::size_t>(kAlwaysEnough - p)]);
      kept = TensOf(nine_, kAlwaysEnough - p);
      up = Up(nine_ - kept * unit, unit / 2, kept, doubt);
      if (doubt) return false;
    }
    auto digits = kept + (up ? 1u : 0u);
    const auto t = static_cast<double>(digits) * unit;  // the decimal, scaled as the bounds
    int first = first_;
    if (digits == kPowersOfTen[static_cast<std::size_t>(p)]) {  // 9.99 rounded up to 10.0
      digits /= 10;
      ++first;
    }
    const int low = Compare(t, below_);
    const int high = Compare(t, above_);
    if (low == kDoubt || high == kDoubt) return false;
    readsBack = (low > 0 || (low == 0 && even_)) && (high < 0 || (high == 0 && even_));
    found_ = {digits, p, first};
    return true;
  }

  double x_ = 0;
  Bound above_;  // the decimals between the two read back as the float
  Bound below_;
  bool even_ = false;  // and so do the two themselves where the float is even
  int first_ = 0;
  int n_ = 0;  // the power of ten that scales the float to nine digits
  bool exact_ = false;
  double scaled_ = 0;       // the float to nine digits before the point
  std::uint32_t nine_ = 0;  // those digits, and the fraction beyond them
  double part_ = 0;
  double tolerance_ = 0;
  ShortestDigits found_;
};

// The shortest text of a finite float other than zero, laid out as "%g"
// lays out its digits: fixed where the power of ten of the first digit is
// from -4 to below the number of digits, otherwise d.ddde+XX. A whole number
// below 10^9 is written out with all its digits ("250", "123456792"): a float
// whose shortest digits stop short of its units digit there has no fraction
// (one with a fraction lies less than one unit from its neighbours). False
// when the digits are left to the C library.
bool AppendShortestDigits(std::string& text, float value) {
  ShortestDigits shortest;
  if (!ShortestSearch(value).Find(shortest)) return false;
  char buffer[16];
  const char* const digits = buffer;
  const int count = shortest.Count;
  WriteDigits(buffer, shortest.Digits, count);
  const char* digitsEnd = buffer + count;
  const int first = shortest.First;
  char out[40];
  char* o = out;
  if (std::signbit(value)) *o++ = '-';
  if (first >= count ? first >= kAlwaysEnough : first < -4) {
    *o++ = digits[0];
    if (count > 1) {
      *o++ = '.';
      o = std::copy(digits + 1, digitsEnd, o);
    }
    *o++ = 'e';
    *o++ = first < 0 ? '-' : '+';
    const int power = std::abs(first);
    if (power < 10) *o++ = '0';
    o = std::to_chars(o, out + sizeof out, power).ptr;
  } else if (first >= count) {
    o = std::to_chars(o, out + sizeof out, static_cast<std::uint32_t>(std::fabs(value))).ptr;
  } else if (first < 0) {  // "0." and zeros before the digits
    *o++ = '0';
    *o++ = '.';
    o = std::fill_n(o, -first - 1, '0');
    o = std::copy(digits, digitsEnd, o);
  } else {  // the point after the first `first` + 1 digits, or none
    o = std::copy(digits, digits + first + 1, o);
    if (count > first + 1) {
      *o++ = '.';
      o = std::copy(digits + first + 1, digitsEnd, o);
    }
  }
  text.append(out, static_cast<std::size_t>(o - out));
  return true;
}

// A whole number below 2^24 (every one of them a float exactly) written as
// its own digits, which are its shortest text: no decimal of as many digits
// lies nearer, and below 10^9 the layout writes a whole number out. False
// for any other value.
bool AppendWholeNumber(std::string& text, float value) {
  constexpr float kExactWholeNumbers = 16777216.0f;  // 2^24
  if (!(std::fabs(value) < kExactWholeNumbers)) return false;
  const auto whole = static_cast<std::int32_t>(value);
  if (static_cast<float>(whole) != value) return false;
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
  text.append(digits, static_cast<std::size_t>(end - digits));
  return true;
}

void AppendShortest(std::string& text, float value, DigitSource source) {
  if (std::isnan(value)) {
    text += "nan";
    return;
  }
  if (std::isinf(value)) {
    text += value < 0 ? "-inf" : "inf";
    return;
  }
  if (value == 0) {
    text += std::signbit(value) ? "-0" : "0";
    return;
  }
  if (source == DigitSource::Fast) {
    if (AppendWholeNumber(text, value) || AppendShortestDigits(text, value)) return;
  }
  text += ShortestBySnprintf(value);
}

std::string ShortestFrom(float value, DigitSource source) {
  std::string text;
  AppendShortest(text, value, source);
  return text;
}

}  // namespace

std::string ShortestFloatText(float value) {
  return ShortestFrom(value, DigitSource::Fast);
}

void AppendShortestFloatText(std::string& text, float value) {
  AppendShortest(text, value, DigitSource::Fast);
}

std::string FreeFormat(float value) {
  return FreeFormatFrom(value, DigitSource::Fast);
}

std::string UsingFormat(std::string_view picture, float value) {
  return UsingFormatFrom(picture, value, DigitSource::Fast);
}

void AppendUsingFormat(std::string& text, std::string_view picture, float value) {
  AppendUsingFormatFrom(text, picture, value, DigitSource::Fast);
}

namespace by_library {

std::string FreeFormat(float value) {
  return FreeFormatFrom(value, DigitSource::Library);
}

std::string UsingFormat(std::string_view picture, float value) {
  return UsingFormatFrom(picture, value, DigitSource::Library);
}

std::string ShortestFloatText(float value) {
  return ShortestFrom(value, DigitSource::Library);
}

}  // namespace by_library

std::string FiguresText(float value, int figures) {
  if (!std::isfinite(value)) return ShortestFloatText(value);
  if (value == 0) return "0";
  // The C library's exact expansion rounded once to the figures, then the
  // same digits placed by the exponent.
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*e", figures - 1, static_cast<double>(value));
  std::string digits(text.data());
  const std::size_t e = digits.find('e');
  const int exponent = std::atoi(digits.c_str() + e + 1);
  std::string mantissa = digits.substr(0, e);
  const auto dropZeros = [](std::string& number) {
    if (number.find('.') == std::string::npos) return;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  };
  constexpr int kLowestFixed = -4;
  constexpr int kHighestFixed = 6;
  if (exponent < kLowestFixed || exponent > kHighestFixed) {
    dropZeros(mantissa);
    std::snprintf(text.data(), text.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return mantissa + text.data();
  }
  const int decimals = std::max(0, figures - 1 - exponent);
  std::snprintf(text.data(), text.size(), "%.*f", decimals, std::strtod(digits.c_str(), nullptr));
  std::string fixed(text.data());
  dropZeros(fixed);
  return fixed;
}

}  // namespace torvex
