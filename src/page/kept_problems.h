#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "core/problem_context.h"
#include "road/road.h"

namespace torvex {

// The web page's kept problems: batch files of a header and one row, written
// and read by the batch mode's own row codec.

// The problem of the context on its road as a kept problem: the header of
// every road's input columns ("road" first), then the problem's row, each
// ended by CR LF; in PC text.
std::string KeptProblemCsv(const Road& road, const ProblemContext& context);

// The problem of a kept problem's first row, read as the batch mode reads
// that row, into `context` (its problem and fitting counts), and its road;
// null, the context untouched and why in `refusal` (the batch mode's
// message: "column flow_rate: ..."), for a file or a row the batch mode
// refuses.
const Road* ReadKeptProblem(ByteSource& csv, ProblemContext& context, std::string& refusal);
// The same of a kept problem's text (PC text).
const Road* ReadKeptProblemText(std::string_view csv, ProblemContext& context,
                                std::string& refusal);

// `text` onto `out` as a JSON string for the page, which parses it: a quote,
// a backslash and every control character escaped, other bytes as they are.
void AppendPageJsonText(std::string& out, std::string_view text);

// What the page lists and prints of a kept problem, read as above into a
// fresh problem: its road, its identifier and its inputs (each column of
// the road with what its cell holds, as the row would be written again;
// none of an empty one), as JSON in PC text:
//   {"road":"liquid","identifier":"P1","inputs":[["flow_rate","150"],...]}
// or, when the batch mode refuses it, {"refusal":"column flow_rate: ..."}.
std::string KeptProblemJson(ByteSource& csv);

// Kept problems of any roads gathered into one batch file the batch mode
// reads back to the same problems: each read as a kept problem is opened,
// then all written under one header, the road column and every input column
// of the roads of its rows in the tables' order, one row each.
class KeptProblemsFile {
 public:
  // Adds the kept problem of the file in `csv`; null, and why in `refusal`,
  // when the batch mode refuses it (nothing is added then).
  const Road* Add(ByteSource& csv, std::string& refusal);
  std::size_t Count() const { return rows_.size(); }
  // The header and the rows in the order added, each ended by CR LF, in PC
  // text; empty when none was added.
  std::string Text() const;

 private:
  struct Row {
    const Road* OnRoad;
    std::vector<std::string> Cells;  // as ProblemCells writes them
  };
  std::vector<Row> rows_;
};

}  // namespace torvex
