#pragma once

#include <cstddef>
#include <string>

#include "batch/batch_columns.h"
#include "batch/batch_run.h"
#include "core/clock.h"
#include "core/machine.h"

namespace torvex {

// One part of a batch run on several threads: the input's header (and what
// stands before it), then some of the rows after it, worked as a run of its
// own whose output and messages are those of these rows in the whole run.
struct BatchPart {
  // Added to the lines the part's reader counts: the line of the part's first
  // row in the whole input, less the line it has in the part.
  long LineOffset = 0;
  // Not the first part: the header is read again, but neither written nor
  // warned of.
  bool Continues = false;
  // Rows follow in later parts: a part without rows is no stop.
  bool MoreFollows = false;
  // The columns of the roads, made once for all the parts of a run; null:
  // the part makes them.
  const BatchColumns* Columns = nullptr;
  // Told by the run: whether the part had a row, and the header's line.
  bool AnyRow = false;
  long HeaderLine = 0;
};

// The batch run of one part (RunBatch is that of a part that is the whole
// input).
int RunBatchPart(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
                 BatchFormat format, BatchUnits units, const BatchOptions& options,
                 BatchPart& part);

// The message of a run whose header no row follows.
std::string NoRowMessage(long headerLine);

// The input's bytes a part takes, about: a thousand rows or so.
inline constexpr std::size_t kBatchPartBytes = 1 << 16;

// The run on options.Jobs threads: the input read `partBytes` at a time, the
// records each read completes a part, each worked by RunBatchPart, their
// outputs and messages written in order. One job, the text table (built
// whole) and an input that ends within its first read are worked on the
// caller's thread.
int RunBatchOnThreads(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
                      BatchFormat format, BatchUnits units, const BatchOptions& options,
                      std::size_t partBytes = kBatchPartBytes);

}  // namespace torvex
