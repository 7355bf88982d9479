#include "entry/field_editors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/keys.h"
#include "core/number_format.h"

namespace torvex {

namespace {

// The two cursor-moving control codes of the console.
constexpr char kLeft = 29;
constexpr char kRight = 28;

std::string Left(int n) {
  return std::string(static_cast<std::size_t>(n), kLeft);
}
std::string Right(int n) {
  return std::string(static_cast<std::size_t>(n), kRight);
}
std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// "=>" in the two columns before the field; the cursor ends back on the field.
void DrawMarker(TextScreen& screen) {
  screen.Print(Left(2) + "=>");
}

// The underscore at the cursor, with the cursor left standing on it.
void DrawUnderscore(TextScreen& screen) {
  screen.Print("_" + Left(1));
}

// Backspace on a non-empty text: blank the freed cell and the one after it and
// stand on the freed cell.
void EraseLast(TextScreen& screen) {
  screen.Print(Left(1) + Blanks(2) + Left(2));
}

// How an entry leaves the screen: an empty one erases the marker (the three
// columns before the field); one with a text erases the underscore and what is
// left of the old display after it. Either way the line is ended.
void FinishField(TextScreen& screen, bool empty) {
  if (empty) {
    screen.Print(Left(3) + Blanks(3), Ending::NewLine);
  } else {
    screen.Print(Blanks(9), Ending::NewLine);
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number a field text spells: digits with at most one point and an
// optional leading minus, rounded to the nearest float. "-", "." and "-." are 0;
// so is a minus zero.
float FieldTextValue(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
  float value = 0;
  if (!NearestFloat(negative, digits.substr(0, point), fraction, 0, value)) {
    // Only a text far longer than any field can hold is too large.
    value =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (value == 0) value = 0;  // no minus zero
  return value;
}

}  // namespace

void NENT(TextScreen& screen, float& Value, float& EscPressed, float MaxLength, float RefuseMinus,
          float& Entered) {
  EscPressed = 0;
  Value = 0;
  Entered = 1;
  std::string text;
  bool point = false;
  char removed = 0;  // the character Backspace took away last
  DrawMarker(screen);

  for (;;) {
    const char c = screen.WaitKey()[0];
    if (c == keys::kEsc) {
      EscPressed = 1;
      break;
    }
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace && !text.empty()) {
      removed = text.back();
      text.pop_back();
      EraseLast(screen);
      if (removed == '.') point = false;
      continue;
    }

    bool accepted;
    if (text.empty() && c == '-') {
      accepted = RefuseMinus != 1;
    } else if (!IsDigit(c) && c != '.') {
      accepted = false;
    } else if (c == '.' && point) {
      accepted = false;
    } else {
      accepted = true;
    }
    if (!accepted) {
      screen.Beep();
      continue;
    }

    screen.Print(std::string(1, c));
    text += c;
    if (c == '.') point = true;

    if (text.size() == 1) {
      // Tidy the field around the first character: the marker and the column
      // before it, then the rest of the old display; the underscore goes
      // after the character.
      screen.Print(Left(4) + Blanks(3) + Right(2) + Blanks(10) + Left(11));
      DrawUnderscore(screen);
      continue;
    }
    if (static_cast<float>(text.size()) == MaxLength) break;
  }

  if (text.empty()) {
    Entered = 0;
    FinishField(screen, true);
  } else {
    Value = FieldTextValue(text);
    FinishField(screen, false);
  }
}

void AENT(TextScreen& screen, std::string& Text, float& EscPressed, float& Entered) {
  Text.clear();
  EscPressed = 0;
  Entered = 1;
  DrawMarker(screen);

  for (;;) {
    const char c = screen.WaitKey()[0];
    if (c == keys::kEsc) {
      EscPressed = 1;
      break;
    }
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace) {
      if (!Text.empty()) {
        Text.pop_back();
        EraseLast(screen);
      }
      continue;
    }

    Text += c;
    if (Text.size() == 1) {
      // Tidy the field before the first character: thirteen cells from two
      // columns left of the field, the marker included.
      screen.Print(Left(4) + Right(2) + Blanks(13) + Left(11));
    }
    screen.Print(std::string(1, c));
    DrawUnderscore(screen);
  }

  if (Text.empty()) Entered = 0;
  FinishField(screen, Text.empty());
}

}  // namespace torvex
