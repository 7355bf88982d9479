#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/run.h"
#include "core/steps.h"
#include "core/text_screen.h"
#include "platform/file_time_log.h"
#include "support/scripted_terminal.h"

namespace torvex::testing {

// A screen row of 80 characters: text padded with blanks.
std::string PadRow(std::string text);
// Text at a column of an otherwise blank row.
std::string RowWith(int col, const std::string& text);

// A printed line: the text and CR LF.
std::string PrintedLine(const std::string& text);
// A labelled printed line: the label from column 1, the value from its column.
std::string PrintedLine(const std::string& label, int valueColumn, const std::string& value);

// The whole program, headless: a scripted terminal, a settable clock, a
// printer in memory and a time log in a fresh temporary directory.
class Harness {
 public:
  Harness();
  ~Harness();

  // Runs the program from start-up until it ends or the script runs out.
  // Returns true when the program itself ended (Q or LeaveProgram).
  bool RunProgram();
  // Runs one step and what follows until the script runs out.
  void RunFrom(Step step);
  // The state start-up leaves behind (colours, notes, pipe table), for runs
  // that begin at a later step.
  void AsIfStartedUp();

  void Type(const std::string& text) { terminal.Type(text); }
  void Key(const std::string& key) { terminal.Key(key); }
  void Then(std::function<void()> action) { terminal.Then(std::move(action)); }

  // Screen inspection.
  std::string Row(int row) const;                     // 80 characters, PC codes
  std::string Text(int row, int col, int len) const;  // part of a row
  const Cell& At(int row, int col) const { return screen.Buffer().At(row, col); }
  int CursorRow() const { return screen.CursorRow(); }
  int CursorCol() const { return screen.CursorCol(); }
  std::string Dump() const;  // the whole screen, rows joined by '\n'
  std::string LogContents() const;

  std::filesystem::path dir;
  ScriptedTerminal terminal;
  FakeClock clock;
  MemoryPrinter printer;
  TextScreen screen{terminal};
  std::unique_ptr<FileTimeLog> log;
  std::unique_ptr<Run> run;
};

}  // namespace torvex::testing
