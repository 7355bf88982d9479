#include "aids/pipe_size_aid.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/cell_text.h"
#include "core/number_format.h"
#include "core/traps.h"
#include "core/wait_choice.h"

namespace torvex {

namespace {

// The 115 inside diameters, inches, in entry order: five lines of 24, 27, 27,
// 27 and 10 numbers.
// clang-format off
constexpr std::string_view kInsideDiameterText =
    "13.5,15.5,17.5,19.5,23.5,29.376,8.125,10.25,12.25,13.376,15.376,17.376,"
    "19.25,23.25,29,8.071,10.136,12.09,13.25,15.25,17.124,19,22.876,28.75\n"
    ".622,.824,1.049,1.38,1.61,2.067,3.068,3.548,4.026,5.047,6.065,7.981,10.02,11.938,"
    "13.124,15,16.876,18.814,22.626,7.813,9.75,11.626,12.814,14.688,16.5,18.376,22.064\n"
    ".546,.742,.957,1.278,1.5,1.939,2.9,3.364,3.826,4.813,5.761,7.625,9.564,11.376,"
    "12.5,14.314,16.126,17.938,21.564,7.439,9.314,11.064,12.126,13.938,15.688,17.438,20.938\n"
    "3.624,4.563,5.501,7.189,9.064,10.75,11.814,13.564,15.25,17,20.376,7.001,8.75,10.5,"
    "11.5,13.124,14.876,16.5,19.876,.466,.614,.815,1.16,1.338,1.689,2.624,3.438\n"
    "4.313,5.189,6.813,8.5,10.126,11.188,12.814,14.438,16.064,19.314\n";
// clang-format on

// Schedule 5S, sizes 3 1/2 to 20 inches; not part of the table.
constexpr std::array<float, 11> kSchedule5sDiameters = {
    3.834f, 4.334f, 5.345f, 6.407f, 8.407f, 10.482f, 12.438f, 13.688f, 15.67f, 17.67f, 19.624f};

constexpr std::array<const char*, 11> kMenu = {
    "SELECT PIPE SCHEDULE     ", "     1   SCHEDULE 5S      ", "     2   SCHEDULE 20",
    "     3   SCHEDULE 30",      "     4   SCHEDULE 40",       "     5   SCHEDULE 60",
    "     6   SCHEDULE 80",      "     7   SCHEDULE 100",      "     8   SCHEDULE 120",
    "     9   SCHEDULE 140",     "     0   SCHEDULE 160"};
constexpr std::string_view kScheduleKeys = "1234567890";

constexpr std::array<const char*, 11> kLabels5s = {
    "A   3.5 INCH", "B   4 INCH", "C   5 INCH", "D   6 INCH", "E   8 INCH", "F  10 INCH",
    "G  12 INCH",   "H  14 INCH", "I  16 INCH", "J  18 INCH", "K  20 INCH"};
// Schedules 20 and 30 offer all nine; 60, 100 and 140 the first eight.
constexpr std::array<const char*, 9> kLabelsLarge = {"A    8 INCH", "B   10 INCH", "C   12 INCH",
                                                     "D   14 INCH", "E   16 INCH", "F   18 INCH",
                                                     "G   20 INCH", "H   24 INCH", "I   30 INCH"};
// "INGH" is the list's own text.
constexpr std::array<const char*, 19> kLabels40 = {
    "A    1/2 INCH", "B    3/4 INCH", "C      1 INCH", "D   1.25 INCH", "E   1.5  INCH",
    "F   2    INCH", "G   3    INCH", "H   3.5  INCH", "I   4    INCH", "J   5    INCH",
    "K   6    INCH", "L   8    INCH", "M  10    INGH", "N  12    INCH", "O  14    INCH",
    "P  16    INCH", "Q  18    INCH", "R  20    INCH", "S  24    INCH"};
constexpr std::array<const char*, 18> kLabels160 = {
    "A    1/2 INCH", "B    3/4 INCH", "C      1 INCH", "D   1.25 INCH", "E   1.5  INCH",
    "F   2    INCH", "G   3    INCH", "H   4    INCH", "I   5    INCH", "J   6    INCH",
    "K   8    INCH", "L  10    INGH", "M  12    INCH", "N  14    INCH", "O  16    INCH",
    "P  18    INCH", "Q  20    INCH", "R  24    INCH"};
constexpr std::array<const char*, 11> kLabels120 = {
    "A    4   INCH", "B    5   INCH", "C    6   INCH", "D    8   INCH",
    "E   10   INCH", "F   12   INCH", "G   14   INCH", "H   16   INCH",
    "I   18   INCH", "J   20   INCH", "K   24   INCH"};

// One schedule of the menu: its size list, where the size letter is waited
// for, and where its diameters start in the table (none for 5S).
struct Schedule {
  std::span<const char* const> Labels;
  int Offset;  // entry offset + n holds size n; -1: the 5S list
  int PromptRow;
  int PromptCol;
  bool ShowCursor;
};

// In the order of kScheduleKeys.
constexpr std::array<Schedule, 10> kSchedules = {{
    {kLabels5s, -1, 16, 50, false},                                            // 1: 5S
    {kLabelsLarge, 6, 13, 50, false},                                          // 2: 20
    {kLabelsLarge, 15, 13, 50, false},                                         // 3: 30
    {kLabels40, 24, 23, 45, true},                                             // 4: 40
    {std::span<const char* const>(kLabelsLarge).first(8), 43, 13, 50, false},  // 5: 60
    {kLabels40, 51, 23, 45, true},                                             // 6: 80
    {std::span<const char* const>(kLabelsLarge).first(8), 70, 13, 50, false},  // 7: 100
    {kLabels120, 78, 15, 50, false},                                           // 8: 120
    {std::span<const char* const>(kLabelsLarge).first(8), 89, 13, 50, false},  // 9: 140
    {kLabels160, 97, 22, 45, true},                                            // 0: 160
}};

constexpr int kPanelColumn = 50;
constexpr int kListColumn = 60;
constexpr std::string_view kPanelBlank = "                         ";
static_assert(kPanelBlank.size() == 25);

// "AaBb..." for the first count letters.
std::string LetterKeys(std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) {
    keys += static_cast<char>('A' + i);
    keys += static_cast<char>('a' + i);
  }
  return keys;
}

void BlankPanel(TextScreen& screen, int lastRow) {
  for (int row = 1; row <= lastRow; ++row) {
    screen.Locate(row, kPanelColumn);
    screen.Print(kPanelBlank);
  }
}

}  // namespace

void LoadInsideDiameterTable(std::array<float, kInsideDiameters + 1>& table) {
  int entry = 0;
  std::string_view rest = kInsideDiameterText;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of(",\n");
    const std::string_view number = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (number.empty()) continue;  // the end of a line
    float value = 0;
    if (!ParseInputNumber(number, value) || entry == kInsideDiameters) {
      throw FatalError("Inside diameter table is damaged");
    }
    table[static_cast<std::size_t>(++entry)] = value;
  }
  if (entry != kInsideDiameters) throw FatalError("Inside diameter table is damaged");
}

float PipeSizeAid(TextScreen& screen, const std::array<float, kInsideDiameters + 1>& table) {
  // The schedule menu; the cursor is left where the last line ends.
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    screen.Locate(static_cast<int>(i) + 1, kPanelColumn);
    screen.Print(kMenu[i], Ending::NewLine);
  }
  const Schedule& schedule = kSchedules[WaitForChoice(screen, kScheduleKeys, OtherKeys::Beep)];
  BlankPanel(screen, 11);

  // The size list of the schedule.
  screen.Locate(1, kPanelColumn);
  screen.Print("ENTER NOMINAL DIAMETER");
  screen.Locate(2, kPanelColumn);
  screen.Print("FROM THESE AVAILABLE ");
  screen.Locate(3, kPanelColumn);
  screen.Print("DIAMETERS");
  for (std::size_t i = 0; i < schedule.Labels.size(); ++i) {
    screen.Locate(static_cast<int>(i) + 4, kListColumn);
    screen.Print(schedule.Labels[i]);
  }
  screen.Locate(schedule.PromptRow, schedule.PromptCol, schedule.ShowCursor);
  // Each letter stands twice in the set, upper case first: position p / 2 is
  // the size's place from 0.
  const std::size_t n =
      WaitForChoice(screen, LetterKeys(schedule.Labels.size()), OtherKeys::Beep) / 2 + 1;

  const float result = schedule.Offset < 0 ? kSchedule5sDiameters[n - 1]
                                           : table[static_cast<std::size_t>(schedule.Offset) + n];
  BlankPanel(screen, 22);
  return result;
}

}  // namespace torvex
