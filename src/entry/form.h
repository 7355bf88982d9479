#pragma once

#include <array>
#include <span>

#include "core/problem.h"
#include "core/run.h"
#include "core/steps.h"
#include "entry/number_entry.h"

namespace torvex {

// How a form field is edited.
enum class FieldKind {
  Text,      // the identifier, with the text editor
  Number,    // a number, with the numeric editor
  Fittings,  // not typed: only its aid fills it; any key moves on
  Own,       // edited by the road itself (FormSteps::EditOwnField)
};

// One row of an input form.
struct FormField {
  int Row;
  const char* Label;
  FieldKind Kind;
  // The number the field shows and edits; null for the identifier, and for a
  // field whose number depends on the problem (then Choose picks it).
  ProblemNumber Value;
  AidKind Aid;  // the aid F1 starts on the field
  std::array<const char*, 3> HelpLines;
  ProblemNumber (*Choose)(const ProblemRecord&) = nullptr;
};

// What makes one input form differ from the other: its fields, one per row in
// row order, and the few steps it takes its own way.
struct FormLayout {
  const Road* OnRoad;  // the road whose steps the form hands over to
  std::span<const FormField> Fields;
  int ValueColumn;             // values and input; the fittings arrow stands two columns left
  bool ClearsBeforeDrawing;    // false: drawn over whatever the screen holds
  bool BlanksBandAfterValues;  // the message band blanked again once the values stand
  std::array<const char*, 3> OpeningHelp;  // under the form just drawn
  const char* MissingEntryMessage;         // at row 10, column 10 after a failed essential test
  bool BeepsOnMissingEntry;
  // Draws, after the fields, what their fixed labels cannot show (labels and
  // units that follow the problem); null: nothing.
  void (*DrawExtras)(Run& run) = nullptr;
};

// The characters the identifier takes: the columns from the value column to
// the end of its row.
int IdentifierMaxLength(const FormLayout& form);

// The steps of a form that are its road's own: its own fields, the essential
// test and the calculation.
class FormSteps {
 public:
  // Edits a field of kind Own; true when ESC ended it.
  virtual bool EditOwnField(Run& run, const FormField& field) = 0;
  // After ESC: null when the entries let the calculation run, else the
  // message that says why not (the form's missing-entry message, or one of the
  // road's own).
  virtual const char* EssentialsRefusal(Run& run, const FormLayout& form) = 0;
  // After a successful essential test: calculates the results.
  virtual void Calculate(Run& run) = 0;

 protected:
  ~FormSteps() = default;
};

// The form with the current values: the message band, the foot, every label
// and value, and the opening help.
void DrawForm(Run& run, const FormLayout& form);

// The field loop from the given row (the first field when the row is not on the
// form). Ends with the results after a successful essential test or, when F1
// abandoned a field, with the help dispatch from that field's row. A failed test shows the missing
// entry message, draws the form afresh and starts again at the first field.
Step EditForm(Run& run, const FormLayout& form, FormSteps& steps, int startRow);

// A number field with the numeric editor, its aid and help lines as the field
// gives them; the value stored when one is entered. True when ESC ended it.
bool EditNumberField(Run& run, const FormLayout& form, const FormField& field);

// The field's current value in its place: the identifier as text, a number as
// the console prints it.
void ShowFieldValue(Run& run, const FormLayout& form, const FormField& field);

// The start of every field: the help key enabled and HelpAid set when the field
// has an aid, its help lines, and the cursor on its value. Returns whether the
// help key was enabled.
bool StartField(Run& run, const FormLayout& form, const FormField& field);

// The numeric editor as every form field runs it on the problem's `field`: ten
// characters, a leading minus only where the field takes one, the field's
// value kept when nothing is entered.
NumberEntry EnterFieldNumber(Run& run, float ProblemRecord::*field);

}  // namespace torvex
