#include "entry/form.h"

#include <string>
#include <utility>

#include "core/screen_buffer.h"
#include "core/traps.h"
#include "entry/entry_marks.h"
#include "entry/form_frame.h"
#include "entry/key_message.h"
#include "entry/number_reading.h"
#include "entry/text_entry.h"

namespace torvex {

namespace {

constexpr int kLabelColumn = 5;
constexpr int kArrowOffset = 2;  // the fittings arrow, left of the value

float& FieldNumber(ProblemRecord& p, const FormField& field) {
  return p.*(field.Value != nullptr ? field.Value : field.Choose(p));
}

const FormField& FieldAt(const FormLayout& form, int row) {
  return form.Fields[static_cast<std::size_t>(row - form.Fields.front().Row)];
}

bool EditText(Run& run, const FormLayout& form, const FormField& field) {
  StartField(run, form, field);
  TextEntry entry = EnterText(run.Screen, IdentifierMaxLength(form), run.Problem.Identifier);
  if (entry.Entered) run.Problem.Identifier = std::move(entry.Text);
  FormFrame(run);
  return entry.EscPressed;
}

}  // namespace

bool EditNumberField(Run& run, const FormLayout& form, const FormField& field) {
  const bool helpEnabled = StartField(run, form, field);
  const ProblemNumber number = field.Value != nullptr ? field.Value : field.Choose(run.Problem);
  const NumberEntry entry = EnterFieldNumber(run, number);
  if (helpEnabled) run.Screen.EnableHelpKey(false);
  if (entry.Entered) run.Problem.*number = entry.Value;
  FormFrame(run);
  return entry.EscPressed;
}

namespace {

// Only the aid can fill the fittings field. Any key moves on, ESC included;
// F1 leaves by HelpTrap.
void EditFittings(Run& run, const FormLayout& form, const FormField& field) {
  TextScreen& s = run.Screen;
  const int row = field.Row;
  StartField(run, form, field);
  s.PrintAt(row, form.ValueColumn - kArrowOffset, "=>");
  s.WaitKey();
  s.PrintAt(row, form.ValueColumn - kArrowOffset, "  ");
  s.Locate(row, form.ValueColumn);
  s.PrintNumber(FieldNumber(run.Problem, field), Ending::NewLine);
  s.EnableHelpKey(false);
  FormFrame(run);
}

// One field of the loop. Returns true when ESC ended it.
bool EditField(Run& run, const FormLayout& form, FormSteps& steps, const FormField& field) {
  switch (field.Kind) {
    case FieldKind::Text:
      return EditText(run, form, field);
    case FieldKind::Number:
      return EditNumberField(run, form, field);
    case FieldKind::Fittings:
      EditFittings(run, form, field);
      return false;
    case FieldKind::Own:
      return steps.EditOwnField(run, field);
  }
  return false;
}

void ShowRefusal(Run& run, const FormLayout& form, const char* message) {
  if (form.BeepsOnMissingEntry) run.Screen.Beep();
  ShowKeyMessage(run.Screen, {message});
  DrawForm(run, form);
}

}  // namespace

int IdentifierMaxLength(const FormLayout& form) {
  return kCols + 1 - form.ValueColumn;
}

void DrawForm(Run& run, const FormLayout& form) {
  TextScreen& s = run.Screen;
  if (form.ClearsBeforeDrawing) s.Clear();
  FormFrame(run);
  DrawFormFoot(run);
  for (const FormField& field : form.Fields) {
    s.PrintAt(field.Row, kLabelColumn, field.Label);
    ShowFieldValue(run, form, field);
  }
  if (form.DrawExtras != nullptr) form.DrawExtras(run);
  if (form.BlanksBandAfterValues) FormFrame(run);
  ShowHelpLines(run, form.OpeningHelp);
}

Step EditForm(Run& run, const FormLayout& form, FormSteps& steps, int startRow) {
  const int first = form.Fields.front().Row;
  const int last = form.Fields.back().Row;
  int row = startRow;
  if (row < first || row > last) row = first;
  for (;;) {
    bool escPressed = false;
    try {
      escPressed = EditField(run, form, steps, FieldAt(form, row));
    } catch (const HelpTrap&) {
      // F1 abandoned the field: the help dispatch runs the aid, redraws the
      // form and names the field to edit anew.
      run.Screen.EnableHelpKey(false);
      return Step{StepKind::HelpDispatch, row, form.OnRoad};
    }
    if (!escPressed) {
      row = row == last ? first : row + 1;
      continue;
    }
    const char* refusal = steps.EssentialsRefusal(run, form);
    if (refusal == nullptr) {
      steps.Calculate(run);
      return Step{StepKind::ShowResults, 0, form.OnRoad};
    }
    ShowRefusal(run, form, refusal);
    row = first;
  }
}

void ShowFieldValue(Run& run, const FormLayout& form, const FormField& field) {
  TextScreen& s = run.Screen;
  s.Locate(field.Row, form.ValueColumn);
  if (field.Kind == FieldKind::Text) {
    s.Print(run.Problem.Identifier, Ending::NewLine);
  } else {
    // The number alone in its cells: a form drawn over the screen (the
    // liquid one, after the size selector) leaves nothing of a longer value.
    s.Print(Blanks(OnRow(s, kNumberCells)));
    s.Locate(field.Row, form.ValueColumn);
    s.PrintNumber(FieldNumber(run.Problem, field), Ending::NewLine);
  }
}

bool StartField(Run& run, const FormLayout& form, const FormField& field) {
  const bool hasAid = field.Aid != AidKind::None;
  if (hasAid) {
    run.HelpAid = field.Aid;
    run.Screen.EnableHelpKey(true);
  }
  ShowHelpLines(run, field.HelpLines);
  run.Screen.Locate(field.Row, form.ValueColumn);
  return hasAid;
}

NumberEntry EnterFieldNumber(Run& run, float ProblemRecord::*field) {
  return EnterNumber(run.Screen, kFormFieldMaxLength, FieldRefusesMinus(field), run.Problem.*field);
}

}  // namespace torvex
