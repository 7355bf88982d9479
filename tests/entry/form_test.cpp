#include "entry/form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/traps.h"
#include "liquid/liquid_road.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::F;
using testing::Harness;
using testing::RowWith;

// A form of three fields on rows 4 to 6, values from column 30: a text, a
// number with an aid and a number without one.
constexpr std::array<FormField, 3> kFields{{
    {4, "Name", FieldKind::Text, nullptr, AidKind::None, {"name help"}},
    {5, "Flow", FieldKind::Number, &ProblemRecord::FlowGpm, AidKind::FlowUnits, {"flow help"}},
    {6, "Length", FieldKind::Number, &ProblemRecord::LineLength, AidKind::None, {"length help"}},
}};

constexpr FormLayout kForm{
    .OnRoad = &kLiquidRoad,
    .Fields = kFields,
    .ValueColumn = 30,
    .ClearsBeforeDrawing = true,
    .BlanksBandAfterValues = false,
    .OpeningHelp = {"opening help"},
    .MissingEntryMessage = "Something is missing.",
    .BeepsOnMissingEntry = true,
};

// The road's side of the form: the essential test fails `failures` times.
class CountingSteps final : public FormSteps {
 public:
  explicit CountingSteps(int failures) : failures_(failures) {}
  bool EditOwnField(Run&, const FormField&) override { return false; }
  const char* EssentialsRefusal(Run&, const FormLayout& form) override {
    ++tests;
    return tests > failures_ ? nullptr : form.MissingEntryMessage;
  }
  void Calculate(Run&) override { ++calculations; }
  int tests = 0;
  int calculations = 0;

 private:
  int failures_;
};

TEST(FormTest, TheIdentifierTakesTheColumnsFromTheValueColumnToTheRowsEnd) {
  EXPECT_EQ(IdentifierMaxLength(kForm), 51);  // columns 30 to 80
}

// A row off the form starts at its first field; ENTER moves on and comes
// round from the last field to the first.
TEST(FormTest, TheFieldLoopStartsOnTheFormAndGoesRound) {
  for (int start : {0, 3, 7, 99}) {
    SCOPED_TRACE(start);
    Harness h;
    h.AsIfStartedUp();
    DrawForm(*h.run, kForm);
    int reached = 0;
    for (int row : {4, 5, 6, 4}) {
      h.Then([&h, row, &reached] {
        ++reached;
        EXPECT_EQ(h.CursorRow(), row);
        EXPECT_EQ(h.CursorCol(), 30);
      });
      h.Key(Enter());
    }
    CountingSteps road(0);
    EXPECT_THROW(EditForm(*h.run, kForm, road, start), InputEnded);
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(road.tests, 0);
  }
}

// ESC with an essential entry missing: the bell, the form's message, the form
// drawn again and the loop from its first field; the next ESC calculates and
// names the road's results.
TEST(FormTest, AMissingEssentialStartsAgainAtTheFirstField) {
  Harness h;
  h.AsIfStartedUp();
  DrawForm(*h.run, kForm);
  h.Key(Enter());  // to the flow
  h.Type("12");
  h.Key(Esc());
  h.Then([&] {
    EXPECT_EQ(h.Row(10), RowWith(10, "Something is missing."));
    EXPECT_EQ(h.terminal.beeps, 1);
  });
  h.Key("x");  // the message's key
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 4);
    EXPECT_EQ(h.Text(5, 5, 4), "Flow");
    EXPECT_EQ(h.Text(5, 30, 4), " 12 ");
  });
  h.Key(Esc());
  CountingSteps road(1);
  EXPECT_EQ(EditForm(*h.run, kForm, road, 4), (Step{StepKind::ShowResults, 0, &kLiquidRoad}));
  EXPECT_EQ(road.tests, 2);
  EXPECT_EQ(road.calculations, 1);
  EXPECT_EQ(h.run->Problem.FlowGpm, 12);
  EXPECT_TRUE(h.terminal.script.empty());
}

// F1 is live only on the field with an aid: there it abandons the field,
// names the aid and hands the field's row to the help dispatch.
TEST(FormTest, F1OnAFieldWithAnAidHandsItsRowToTheHelpDispatch) {
  Harness h;
  h.AsIfStartedUp();
  DrawForm(*h.run, kForm);
  h.Key(Enter());
  h.Then([&] { EXPECT_TRUE(h.screen.HelpKeyEnabled()); });
  h.Type("7");
  h.Key(F(1));
  CountingSteps road(0);
  EXPECT_EQ(EditForm(*h.run, kForm, road, 4), (Step{StepKind::HelpDispatch, 5, &kLiquidRoad}));
  EXPECT_EQ(h.run->HelpAid, AidKind::FlowUnits);
  EXPECT_FALSE(h.screen.HelpKeyEnabled());
  EXPECT_EQ(h.run->Problem.FlowGpm, 0);  // what was typed is not stored
  EXPECT_EQ(h.terminal.beeps, 0);
  EXPECT_TRUE(h.terminal.script.empty());
}

}  // namespace
}  // namespace torvex
