#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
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
// and exactly `decimals` fraction digits.
void RoundToPlaces(double magnitude, int decimals, std::string& integerDigits,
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

std::string ExponentText(int exponent) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return buf;
}

}  // namespace

std::string FreeFormat(float value) {
  const double v = Sanitized(value);
  if (v == 0) return "0";  // also negative zero: it is not a negative value
  DecimalDigits rounded = RoundSignificant(ExactDigits(std::fabs(v)), 7);
  const std::size_t last = rounded.Digits.find_last_not_of('0');
  rounded.Digits.erase(last + 1);
  const int n = static_cast<int>(rounded.Digits.size());
  const int e = rounded.Exponent - (n - 1);  // power of ten of the last digit

  std::string text = v < 0 ? "-" : "";
  if (e >= -7 && e <= 7 && n + e <= 7) {
    if (e >= 0) {
      text += rounded.Digits;
      text.append(static_cast<std::size_t>(e), '0');
    } else if (n > -e) {
      text += rounded.Digits.substr(0, static_cast<std::size_t>(n + e));
      text += '.';
      text += rounded.Digits.substr(static_cast<std::size_t>(n + e));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-e - n), '0');
      text += rounded.Digits;
    }
  } else {
    text += rounded.Digits[0];
    if (n > 1) {
      text += '.';
      text += rounded.Digits.substr(1);
    }
    text += ExponentText(rounded.Exponent);
  }
  return text;
}

std::string NumberText(float value) {
  const std::string digits = FreeFormat(value);
  return (digits[0] == '-' ? "" : " ") + digits + " ";
}

std::string UsingFormat(std::string_view picture, float value) {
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
  std::string integerDigits;
  std::string fractionDigits;
  RoundToPlaces(magnitude, m, integerDigits, fractionDigits);
  // A value that rounds to zero is written without a minus sign.
  const bool roundsToZero =
      integerDigits.empty() && fractionDigits.find_first_not_of('0') == std::string::npos;
  const bool negative = v < 0 && !roundsToZero;
  const std::string sign = negative ? "-" : "";
  const int needed = static_cast<int>(sign.size() + integerDigits.size());

  std::string text;
  if (needed <= k) {
    const bool leadingZero = integerDigits.empty() && needed < k;
    text.append(static_cast<std::size_t>(k - needed - (leadingZero ? 1 : 0)), ' ');
    text += sign;
    text += leadingZero ? "0" : integerDigits;
  } else if (needed - k <= 4) {
    // Overflow: "%" and the whole number; the field grows to the right.
    text = "%" + sign + integerDigits;
  } else {
    // Overflow by more than four positions: "%", the sign, the mantissa
    // written as through the picture "#" followed by this picture's point and
    // decimals (one digit, then the point and m decimals when the picture has
    // a point), "E", the exponent's sign and at least two exponent digits,
    // then the picture's literal characters: "#.####" with 1234567890 gives
    // "%1.2346E+09", "########" with 1E+15 gives "%1E+15".
    const DecimalDigits mantissa =
        RoundSignificant(ExactDigits(magnitude), static_cast<std::size_t>(m) + 1);
    text = "%" + sign + mantissa.Digits.substr(0, 1);
    if (hasPoint) text += "." + mantissa.Digits.substr(1);
    text += ExponentText(mantissa.Exponent);
    text += literal;
    return text;
  }
  if (hasPoint) text += "." + fractionDigits;
  text += literal;
  return text;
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

bool NearestFloat(bool negative, std::string_view integerDigits, std::string_view fractionDigits,
                  long exponent, float& value) {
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

// Powers of ten as doubles, 10^-60 to 10^60: exact up to 10^22, the nearest
// double beyond.
double PowerOfTen(int exponent) {
  static const auto table = [] {
    std::array<double, 121> t{};
    for (int i = 0; i <= 120; ++i)
      t[static_cast<std::size_t>(i)] =
          std::strtod(("1e" + std::to_string(i - 60)).c_str(), nullptr);
    return t;
  }();
  return table[static_cast<std::size_t>(exponent + 60)];
}

// The reals that read back as a positive float: between the midpoints to its
// neighbours (exact in double), the ends going to the even neighbour.
struct ReadBackInterval {
  explicit ReadBackInterval(float value) {
    const double v = value;
    const double down = std::nextafter(value, 0.0f);
    // Above the largest float the next step would be as wide as the last.
    const float next = std::nextafter(value, std::numeric_limits<float>::infinity());
    const double up = std::isinf(next) ? v + (v - down) : next;
    High = (v + up) / 2;
    Low = (v + down) / 2;
  }
  double Low;
  double High;
};

// Whether the decimal m x 10^p, known as the double `decimal` to within a few
// units in its last place, reads back: inside the interval, outside it, or
// too near an end to tell.
enum class ReadsBack { Yes, No, Unsure };
ReadsBack Check(double decimal, const ReadBackInterval& interval) {
  const double margin = decimal * 0x1p-49;  // some 16 units in the double's last place
  if (decimal < interval.High - margin && decimal > interval.Low + margin) return ReadsBack::Yes;
  if (decimal > interval.High + margin || decimal < interval.Low - margin) return ReadsBack::No;
  return ReadsBack::Unsure;
}

// The digits of a positive magnitude rounded to `digits` significant ones: m
// with exactly that many digits and the power of ten of its first. `nearTie`
// is set when the magnitude lies too near the middle between two such decimals
// for double to tell which is nearer; m is then the lower.
void RoundedDigits(double magnitude, int digits, int exponent, std::uint64_t& m, int& first,
                   bool& nearTie) {
  const double scaled = magnitude * PowerOfTen(digits - 1 - exponent);
  const double floor = std::floor(scaled);
  const double fraction = scaled - floor;
  nearTie = std::fabs(fraction - 0.5) <= scaled * 0x1p-48;
  m = static_cast<std::uint64_t>(floor) + (fraction > 0.5 && !nearTie ? 1 : 0);
  first = exponent;
  std::uint64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  if (m >= limit) {  // 9.99 to two digits is 10
    m /= 10;
    ++first;
  }
}

// The text "%g" gives for m (exactly `digits` digits) x 10^(first - digits + 1):
// fixed where the first digit's power is from -4 to below `digits`, otherwise
// d.ddde+XX; trailing zeros after the point are dropped.
std::string GText(bool negative, std::uint64_t m, int digits, int first) {
  char d[kAlwaysEnough];
  for (int i = digits - 1; i >= 0; --i) {
    d[i] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  const bool fixed = first >= -4 && first < digits;
  // The digits after the point: those past the integer part, less trailing zeros.
  const int pointAfter = fixed ? std::max(first + 1, 0) : 1;  // digits before the point
  int last = digits;
  while (last > pointAfter && d[last - 1] == '0') --last;
  char out[40];
  int n = 0;
  if (negative) out[n++] = '-';
  if (fixed && first < 0) {
    out[n++] = '0';
    out[n++] = '.';
    for (int i = 0; i < -first - 1; ++i) out[n++] = '0';
    for (int i = 0; i < last; ++i) out[n++] = d[i];
    return std::string(out, static_cast<std::size_t>(n));
  }
  for (int i = 0; i < last; ++i) {
    if (i == pointAfter) out[n++] = '.';
    out[n++] = d[i];
  }
  if (fixed) return std::string(out, static_cast<std::size_t>(n));
  const int power = first < 0 ? -first : first;
  out[n++] = 'e';
  out[n++] = first < 0 ? '-' : '+';
  if (power >= 100) out[n++] = static_cast<char>('0' + power / 100);
  out[n++] = static_cast<char>('0' + power / 10 % 10);
  out[n++] = static_cast<char>('0' + power % 10);
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace

std::string ShortestFloatText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The digits in double: the fewest k whose nearest k-digit decimal reads
  // back. Anything too near a tie or an end of the value's interval for
  // double to tell goes to the C library.
  const double magnitude = std::fabs(static_cast<double>(value));
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  if (magnitude >= PowerOfTen(exponent + 1)) ++exponent;  // log10 a little off
  if (magnitude < PowerOfTen(exponent)) --exponent;
  const ReadBackInterval interval(std::fabs(value));
  // The k-digit decimal nearest the value, and whether it reads back; a tie
  // too near to tell counts as no when neither neighbour reads back (more
  // digits are needed whichever is the nearer), as unsure otherwise.
  auto probe = [&](int digits, std::uint64_t& m, int& first) {
    bool nearTie = false;
    RoundedDigits(magnitude, digits, exponent, m, first, nearTie);
    const double unit = PowerOfTen(first - digits + 1);
    const ReadsBack reads = Check(static_cast<double>(m) * unit, interval);
    if (!nearTie) return reads;
    const ReadsBack upper = Check(static_cast<double>(m + 1) * unit, interval);
    return reads == ReadsBack::No && upper == ReadsBack::No ? ReadsBack::No : ReadsBack::Unsure;
  };
  // The digits that read back run from the least up to nine (the nearest text
  // of k digits is at least as near with k + 1, the coarser grid lying in the
  // finer one): bisection.
  std::uint64_t m = 0;
  int first = 0;
  int low = 1;
  int high = kAlwaysEnough;
  bool sure = true;
  while (low < high && sure) {
    const int mid = (low + high) / 2;
    const ReadsBack reads = probe(mid, m, first);
    sure = reads != ReadsBack::Unsure;
    if (reads == ReadsBack::Yes) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  if (sure && probe(low, m, first) == ReadsBack::Yes) {
    const int written = WrittenDigits(low, first);
    if (written == low || probe(written, m, first) == ReadsBack::Yes) {
      return GText(value < 0, m, written, first);
    }
  }
  return ShortestBySnprintf(value);
}

}  // namespace torvex
