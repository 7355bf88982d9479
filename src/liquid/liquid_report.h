#pragma once

#include "core/printer.h"
#include "core/run.h"

namespace torvex {

// Prints the current liquid problem: heading, identifier, date and time of
// printing, inputs, results, the valves and fittings chosen, and a form feed.
void PrintLiquidReport(Run& run);

// The part every report ends with: the fittings of slots 1-40 whose count is
// greater than zero (the name as stored, the count from column 52), preceded by
// its heading and an empty line; nothing when there are none.
void PrintFittingsUsed(Printer& printer, const Run& run);

// One labelled line of a report: the label from column 1, the value in its
// picture from the value column.
void PrintReportLine(Printer& printer, const char* label, int valueColumn, const char* picture,
                     float value);

}  // namespace torvex
