#include "answers/line_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "answers/line_table.h"
#include "core/clock.h"
#include "core/keys.h"
#include "core/number_format.h"
#include "core/palette.h"
#include "core/screen_buffer.h"
#include "core/traps.h"
#include "engineering/engineering_row.h"
#include "entry/key_message.h"
#include "entry/number_entry.h"
#include "entry/number_reading.h"
#include "entry/text_entry.h"
#include "flow/pipe_schedule.h"

namespace torvex {

namespace {

// The rows of the screen.
constexpr int kProblemRow = 1;
constexpr int kHeadingRow = 3;
constexpr int kUnitsRow = 4;
constexpr int kFirstSizeRow = 5;
constexpr int kSizeRows = 11;  // rows 5 to 15
constexpr int kLegendRow = 16;
constexpr int kSentenceRow = 17;
constexpr int kLimitsRow = 18;
constexpr int kPromptRow = 19;  // the climb, or what is being typed
constexpr int kRuleRow = 20;
constexpr int kBandRow = 21;
constexpr int kBandRows = 5;
constexpr int kPromptValueColumn = 50;
constexpr char kRuleChar = '\xC4';  // single horizontal line
constexpr int kReportValueColumn = 36;

constexpr const char* kLegend = "* the problem's pipe   + the smallest meeting the limits";

// The keys of the screen as the band shows them, and as F1 explains them.
constexpr std::array<const char*, 2> kKeyLines{
    "S schedule  L limits  E elevation  M gas methods  U US/SI  P print",
    "Up/Down a size  ENTER take it  ESC What next  F1 the keys  F10 leave"};
constexpr std::array<const char*, 5> kKeyHelp{
    "S schedule, L limits (gradient, velocity, drop; gas: loss %, % sonic),",
    "E elevation change, M the gas methods at the size, U US or SI units,",
    "P prints the table.  Up and Down move along the sizes; ENTER takes the",
    "size into the problem and shows its results.  ESC: the What-next menu.",
    "F10 leaves the program."};
constexpr std::array<const char*, 2> kLimitKeys{
    "Type the largest value the line may have (0: no limit).",
    "ENTER takes it and goes on to the next limit; ESC ends the limits."};
constexpr std::array<const char*, 3> kScheduleKeys{
    "ASME B36.10M: 10 20 30 40 STD 60 80 XS 100 120 140 160 XXS", "ASME B36.19M: 5S 10S 40S 80S",
    "Type one and ENTER; ENTER alone or ESC keeps the schedule."};
constexpr std::array<const char*, 2> kClimbKeys{
    "The outlet above the inlet; a line that falls has a minus.",
    "ENTER or ESC takes it; 0 for a level line."};

bool IsKey(const std::string& key, char c) {
  return key.size() == 1 && (key[0] == c || key[0] == c - 'A' + 'a');
}

class LineScreen {
 public:
  LineScreen(Run& run, const Road& road)
      : run_(run), road_(road), settings_(run.LineScreen), gas_(LineOfGas(road)) {}

  Step Work() {
    WorkOut(true);
    Draw();
    for (;;) {
      const std::string key = NextKey();
      if (key.empty()) continue;  // F1: the keys in the band
      if (methods_) {
        if (key.size() == 1 && key[0] == keys::kEsc) {
          methods_ = false;
          Draw();
          continue;
        }
      } else if (key.size() == 1 && key[0] == keys::kEsc) {
        return Step{StepKind::WhatNext, 0, &road_};
      }
      if (key.size() == 1 && key[0] == keys::kEnter) {
        if (auto step = TakeSize()) return *step;
        continue;
      }
      if (keys::IsExtended(key, keys::kScanUp) || keys::IsExtended(key, keys::kScanDown)) {
        Move(keys::IsExtended(key, keys::kScanUp) ? -1 : 1);
      } else if (IsKey(key, 'S')) {
        AskSchedule();
      } else if (IsKey(key, 'L')) {
        AskLimits();
      } else if (IsKey(key, 'E')) {
        AskClimb();
      } else if (IsKey(key, 'M') && gas_) {
        methods_ = !methods_;
        Draw();
      } else if (IsKey(key, 'U')) {
        settings_.Si = !settings_.Si;
        WorkOut(false);
        Draw();
      } else if (IsKey(key, 'P')) {
        Print();
      } else {
        run_.Screen.Beep();
      }
    }
  }

 private:
  // A key, the help key live: F1 shows the keys in the band and gives an
  // empty key.
  std::string NextKey() {
    TextScreen& s = run_.Screen;
    s.Locate(CursorRow(), 1);
    s.EnableHelpKey(true);
    try {
      std::string key = s.WaitKey();
      s.EnableHelpKey(false);
      if (helpShown_) {
        helpShown_ = false;
        ShowBand(kKeyLines);
      }
      return key;
    } catch (const HelpTrap&) {
      s.EnableHelpKey(false);
      ShowBand(kKeyHelp);
      helpShown_ = true;
      return {};
    }
  }

  // The table afresh; the cursor on the size it stood on, or on the
  // problem's pipe.
  void WorkOut(bool fromProblem) {
    std::optional<float> standing;
    if (!fromProblem && cursor_ >= 0 && cursor_ < static_cast<int>(table_.Sizes.size())) {
      standing = table_.Sizes[static_cast<std::size_t>(cursor_)].Nominal;
    }
    table_ = WorkOutLineTable(road_, run_.Problem, settings_, kSizeRows);
    cursor_ = table_.ProblemIndex;
    for (std::size_t i = 0; standing && i < table_.Sizes.size(); ++i) {
      if (table_.Sizes[i].Nominal == standing) cursor_ = static_cast<int>(i);
    }
  }

  int CursorRow() const { return kFirstSizeRow + cursor_; }

  void Draw() {
    TextScreen& s = run_.Screen;
    run_.NormalColors();
    s.Clear();
    s.PrintAt(kProblemRow, 1, Cut(table_.ProblemLine));
    if (methods_) {
      DrawMethods();
    } else {
      DrawSizes();
    }
    // A sentence too long for its row is a failure's, which names figures
    // at its end: it goes on over two rows from the legend's, whose + marks
    // no size then.
    const std::vector<std::string> sentence =
        WrapWords(table_.Sentence, static_cast<std::size_t>(kCols));
    const int lines = std::min(static_cast<int>(sentence.size()), kSentenceRow - kLegendRow + 1);
    for (int i = 0; i < lines; ++i) {
      std::string text = sentence[static_cast<std::size_t>(i)];
      text.resize(static_cast<std::size_t>(kCols), ' ');
      s.PrintAt(kSentenceRow - lines + 1 + i, 1, text);
    }
    s.PrintAt(kLimitsRow, 1, Cut(table_.Limits));
    s.PrintAt(kPromptRow, 1, Cut(table_.Climb));
    SelectColors(s, ColorRole::Divider);
    s.PrintAt(kRuleRow, 1, std::string(kCols, kRuleChar));
    ShowBand(kKeyLines);
  }

  void DrawSizes() {
    TextScreen& s = run_.Screen;
    s.PrintAt(kHeadingRow, 1, Cut(table_.Heading));
    s.PrintAt(kUnitsRow, 1, Cut(table_.Units));
    for (std::size_t i = 0; i < table_.Sizes.size(); ++i) DrawSize(static_cast<int>(i));
    s.PrintAt(kLegendRow, 1, kLegend);
  }

  // A size's row: the cursor's in the band colours, with its mark.
  void DrawSize(int index) {
    TextScreen& s = run_.Screen;
    const SizeLine& line = table_.Sizes[static_cast<std::size_t>(index)];
    const bool cursor = index == cursor_;
    if (cursor) SelectColors(s, ColorRole::Band);
    std::string text = Marks(line, cursor) + line.Text;
    text.resize(kCols, ' ');
    s.PrintAt(kFirstSizeRow + index, 1, text);
    run_.NormalColors();
  }

  static std::string Marks(const SizeLine& line, bool cursor) {
    std::string marks = cursor ? ">" : " ";
    marks += line.ProblemsPipe ? '*' : ' ';
    marks += line.Smallest ? '+' : ' ';
    return marks;
  }

  void DrawMethods() {
    TextScreen& s = run_.Screen;
    const MethodsView view = Methods();
    s.PrintAt(kHeadingRow, 1, Cut(view.Heading));
    s.PrintAt(kUnitsRow, 1, Cut(view.Units));
    int row = kFirstSizeRow;
    for (const MethodLine& line : view.Methods) s.PrintAt(row++, 1, Cut(line.Text));
    s.PrintAt(row + 1, 1, Cut(view.Note));
    s.PrintAt(row + 2, 1, Cut(view.Rule));
    s.PrintAt(kLegendRow, 1, "Up/Down another size; M or ESC: the sizes again");
  }

  MethodsView Methods() const {
    return WorkOutMethods(road_, run_.Problem, settings_,
                          table_.Sizes[static_cast<std::size_t>(cursor_)]);
  }

  static std::string Cut(std::string text) {
    if (text.size() > static_cast<std::size_t>(kCols)) text.resize(kCols);
    return text;
  }

  void Move(int by) {
    const int next = cursor_ + by;
    if (next < 0 || next >= static_cast<int>(table_.Sizes.size())) {
      run_.Screen.Beep();
      return;
    }
    const int was = cursor_;
    cursor_ = next;
    if (methods_) {
      Draw();
      return;
    }
    DrawSize(was);
    DrawSize(cursor_);
  }

  // The band, rows 21 to 25, blanked and then the lines from column 2.
  template <std::size_t N>
  void ShowBand(const std::array<const char*, N>& lines) {
    TextScreen& s = run_.Screen;
    SelectColors(s, ColorRole::Band);
    for (int row = kBandRow; row < kBandRow + kBandRows; ++row) {
      s.PrintAt(row, 1, std::string(kCols, ' '));
    }
    SelectColors(s, ColorRole::HelpLine);
    for (std::size_t i = 0; i < N; ++i) s.PrintAt(kBandRow + static_cast<int>(i), 2, lines[i]);
    run_.NormalColors();
  }

  // The prompt row with its label, the cursor where the value goes.
  void Prompt(const std::string& label) {
    TextScreen& s = run_.Screen;
    run_.NormalColors();
    s.PrintAt(kPromptRow, 1, std::string(kCols, ' '));
    s.PrintAt(kPromptRow, 2, label);
    s.Locate(kPromptRow, kPromptValueColumn);
  }

  // A number typed at the prompt with the forms' number entry, the value
  // shown as a form shows it and kept when nothing is typed.
  NumberEntry AskNumber(const std::string& label, float shown, bool takesMinus) {
    Prompt(label);
    run_.Screen.PrintNumber(shown);
    run_.Screen.Locate(kPromptRow, kPromptValueColumn);
    return EnterNumber(run_.Screen, kFormFieldMaxLength, !takesMinus, shown);
  }

  void AskLimits() {
    ShowBand(kLimitKeys);
    const bool si = settings_.Si;
    for (const LimitField& limit : LimitsOf(road_)) {
      const std::string label = "Largest " + std::string(limit.Name) + ", " +
                                UnitText(road_, run_.Problem, limit.Column, si);
      const float shown = ShownValue(road_, run_.Problem, limit.Column, settings_.*limit.Field, si);
      const NumberEntry entry = AskNumber(label, shown, false);
      if (entry.Entered) {
        settings_.*limit.Field = UsValue(road_, run_.Problem, limit.Column, entry.Value, si);
      }
      if (entry.EscPressed) break;
    }
    WorkOut(false);
    Draw();
  }

  void AskClimb() {
    ShowBand(kClimbKeys);
    const bool si = settings_.Si;
    const char* column = "elevation_change";
    const std::string label =
        "Elevation change, " + UnitText(road_, run_.Problem, column, si) + " (outlet above inlet)";
    const NumberEntry entry = AskNumber(
        label, ShownValue(road_, run_.Problem, column, settings_.ElevationChange, si), true);
    if (entry.Entered) {
      settings_.ElevationChange = UsValue(road_, run_.Problem, column, entry.Value, si);
    }
    WorkOut(false);
    Draw();
  }

  void AskSchedule() {
    ShowBand(kScheduleKeys);
    constexpr int kScheduleLength = 4;  // "XXS", "10S"
    for (;;) {
      const std::string now = flow::ScheduleName(ScreenSchedule(settings_));
      Prompt("Schedule");
      run_.Screen.Print(now);
      run_.Screen.Locate(kPromptRow, kPromptValueColumn);
      const TextEntry entry = EnterText(run_.Screen, kScheduleLength, now);
      if (!entry.Entered) break;
      if (const auto schedule = flow::ParseSchedule(entry.Text)) {
        settings_.Schedule = static_cast<int>(*schedule);
        break;
      }
      run_.Screen.Beep();
    }
    WorkOut(false);
    Draw();
  }

  // ENTER: the size into the problem, and its results.
  std::optional<Step> TakeSize() {
    if (methods_) {
      run_.Screen.Beep();
      return std::nullopt;
    }
    const SizeLine& line = table_.Sizes[static_cast<std::size_t>(cursor_)];
    if (!line.Failure.empty()) {
      run_.Screen.Beep();
      return std::nullopt;
    }
    ProblemRecord& p = run_.Problem;
    p.InsideDiameter = line.InsideDiameter;
    road_.FirstMissingEssential(p);
    road_.Calculate(p);
    return Step{StepKind::ShowResults, 0, &road_};
  }

  // P: the table as a report section on the printer, then the screen again.
  // The printer's wait and recovery are the reports'; ESC there, or a stop,
  // gives the printing up and the screen comes back.
  void Print() {
    try {
      PrintSection();
    } catch (const ReportAbandoned&) {
    } catch (const PrinterStopped& stopped) {
      ShowKeyMessage(run_.Screen, {stopped.Message + ".", "Press any key."});
    }
    Draw();
  }

  void PrintSection() {
    Printer& printer = run_.PrinterChannel;
    const LocalTime now = run_.SystemClock.Now();
    const auto labelled = [&](const char* label, const std::string& value) {
      printer.Print(label);
      printer.Tab(kReportValueColumn);
      printer.Print(value, Ending::NewLine);
    };
    printer.Print("LINE SIZING AND ANSWERS", Ending::NewLine);
    printer.Print("", Ending::NewLine);
    labelled("Problem identifier", run_.Problem.Identifier);
    labelled("Calculation date", DateText(now));
    labelled("Calculation time", TimeText(now));
    printer.Print("", Ending::NewLine);
    printer.Print(Cut(table_.ProblemLine), Ending::NewLine);
    printer.Print("", Ending::NewLine);
    std::vector<std::string> lines;
    if (methods_) {
      const MethodsView view = Methods();
      lines = {view.Heading, view.Units};
      for (const MethodLine& line : view.Methods) lines.push_back(line.Text);
      lines.push_back("");
      lines.push_back(view.Note);
      lines.push_back(view.Rule);
    } else {
      lines = {table_.Heading, table_.Units};
      for (const SizeLine& line : table_.Sizes) lines.push_back(Marks(line, false) + line.Text);
      lines.push_back("");
      lines.push_back(kLegend);
    }
    lines.push_back(table_.Sentence);
    lines.push_back(table_.Limits);
    if (!table_.Climb.empty()) lines.push_back(table_.Climb);
    for (const std::string& line : lines) printer.Print(Cut(line), Ending::NewLine);
    printer.Print("\f", Ending::NewLine);
  }

  torvex::Run& run_;
  const Road& road_;
  LineScreenSettings& settings_;
  const bool gas_;
  LineTable table_;
  int cursor_ = 0;
  bool methods_ = false;
  bool helpShown_ = false;
};

}  // namespace

Step ShowLineAnswers(Run& run, const Road& road) {
  LineScreen screen(run, road);
  return screen.Work();
}

}  // namespace torvex
