// The batch mode on several threads. The input is cut into parts at the ends
// of its records, found as the CSV reader finds them; each part is the
// input's header (and whatever stands before it) followed by its own rows,
// and is worked as a run of its own, its lines counted as in the whole input.
// The parts' outputs and messages are written in the order of the input, so
// the run writes what one thread writes, byte for byte. A few parts are in
// hand at a time, so memory stays flat however long the input is.

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/batch_part.h"
#include "batch/csv_reader.h"
#include "catalog/road_list.h"

namespace torvex {

namespace {

// Bytes from memory.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, text_.size() - pos_);
    std::memcpy(buffer, text_.data() + pos_, n);
    pos_ += n;
    return n;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The bytes already read, then the rest of the input.
class ChainedSource : public ByteSource {
 public:
  ChainedSource(std::string_view first, ByteSource& rest) : first_(first), rest_(rest) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = first_.Read(buffer, size);
    return n > 0 ? n : rest_.Read(buffer, size);
  }

 private:
  TextSource first_;
  ByteSource& rest_;
};

class TextSink : public ByteSink {
 public:
  explicit TextSink(std::string& text) : text_(text) {}
  void Write(std::string_view bytes) override { text_ += bytes; }

 private:
  std::string& text_;
};

// The time of the run, read once, for every part.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime now) : now_(now) {}
  LocalTime Now() override { return now_; }

 private:
  LocalTime now_;
};

// Where the records of a text end, as the CSV reader ends them with the
// separator given, and its lines (LF, CR LF and a CR alone, inside quotes
// too). Takes the text as it grows, from where it stopped.
class RecordEnds {
 public:
  explicit RecordEnds(char separator) : separator_(separator) {}

  // The bytes of `text` from where the last call stopped, until `most`
  // records have ended; `ended` when no more bytes follow (a CR last is then
  // a line end of its own).
  void Scan(std::string_view text, bool ended, long most = -1) {
    while (pos_ < text.size() && records_ != most) {
      if (state_ == State::FieldStart && pos_ == lastEnd_ && TakePlainLine(text)) continue;
      const char c = text[pos_];
      if (c != '\n' && c != '\r') {
        ++pos_;
        Take(c);
        continue;
      }
      if (c == '\r') {
        if (pos_ + 1 == text.size() && !ended) return;  // CR LF, or a CR alone?
        if (pos_ + 1 < text.size() && text[pos_ + 1] == '\n') ++pos_;
      }
      ++pos_;
      EndLine();
    }
  }

  // The place just after the last record end scanned, the lines before it and
  // the records ended so far.
  std::size_t LastEnd() const { return lastEnd_; }
  long LinesAtLastEnd() const { return linesAtLastEnd_; }
  long Records() const { return records_; }

  // The first `n` bytes are dropped from the text: the places move back.
  void Drop(std::size_t n) {
    pos_ -= n;
    lastEnd_ -= n;
  }

 private:
  enum class State { FieldStart, Unquoted, Quoted, AfterQuote, RestOfLine };

  // A character other than a line end: the field's state after it.
  void Take(char c) {
    switch (state_) {
      case State::Quoted:
        if (c == '"') state_ = State::AfterQuote;
        break;
      case State::RestOfLine:
        break;
      case State::FieldStart:
        if (c != separator_) state_ = c == '"' ? State::Quoted : State::Unquoted;
        break;
      case State::Unquoted:
        if (c == separator_) state_ = State::FieldStart;
        if (c == '"') state_ = State::RestOfLine;  // a broken record, read to the line's end
        break;
      case State::AfterQuote:
        state_ = c == separator_ ? State::FieldStart : c == '"' ? State::Quoted : State::RestOfLine;
        break;
    }
  }

  // A line end taken: outside quotes it ends the record.
  void EndLine() {
    ++lines_;
    if (state_ == State::Quoted) return;
    state_ = State::FieldStart;
    lastEnd_ = pos_;
    linesAtLastEnd_ = lines_;
    ++records_;
  }

  // At the start of a record: a line that ends in LF or CR LF with no quote
  // and no other CR in it (nearly every one) is a record, taken whole.
  bool TakePlainLine(std::string_view text) {
    const char* start = text.data() + pos_;
    const std::size_t rest = text.size() - pos_;
    const auto* end = static_cast<const char*>(std::memchr(start, '\n', rest));
    if (end == nullptr) return false;
    const auto length = static_cast<std::size_t>(end - start);
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', length));
    if ((cr != nullptr && cr != end - 1) || std::memchr(start, '"', length) != nullptr) {
      return false;
    }
    pos_ += length + 1;
    ++lines_;
    lastEnd_ = pos_;
    linesAtLastEnd_ = lines_;
    ++records_;
    return true;
  }

  char separator_;
  State state_ = State::FieldStart;
  std::size_t pos_ = 0;
  long lines_ = 0;
  std::size_t lastEnd_ = 0;
  long linesAtLastEnd_ = 0;
  long records_ = 0;
};

// One part: its text (the header's, then its rows), what the run of it
// wrote, and how it ended.
struct Part {
  std::string Text;
  BatchPart Place;
  std::string Output;
  std::string Messages;
  int Status = kBatchAllComputed;
  std::exception_ptr Failure;
  bool Done = false;
};

// The run: this thread reads the input and hands out the parts; the workers
// work them, and whichever finishes the oldest part not yet written writes it
// (and the done ones after it), one writer at a time, so the output goes out
// while this thread waits for input.
class ThreadedRun {
 public:
  ThreadedRun(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
              BatchFormat format, BatchUnits units, const BatchOptions& options,
              std::size_t partBytes)
      : input_(input),
        output_(output),
        messages_(messages),
        clock_(clock.Now()),
        format_(format),
        units_(units),
        options_(options),
        partBytes_(std::max<std::size_t>(partBytes, 1)) {}

  ~ThreadedRun() { StopWorkers(); }

  int Go();

 private:
  std::size_t ReadMore();
  int RunWhole(ByteSource& source);
  void StartWorkers();
  void StopWorkers();
  void Work();
  void Hand(std::size_t end, long linesBefore);
  void WriteDone();
  void Write(Part& part);
  void WaitForRoom(std::size_t inHand);
  void WaitWritten();
  int Finish();
  int Outcome();
  int RestOnThisThread();
  std::optional<long> HeaderRecords(char& separator) const;
  int HandOut(RecordEnds& ends);

  ByteSource& input_;
  ByteSink& output_;
  ByteSink& messages_;
  FixedClock clock_;
  BatchFormat format_;
  BatchUnits units_;
  BatchOptions options_;
  std::size_t partBytes_;
  const BatchColumns columns_{Roads()};  // for every part

  std::string read_;  // read and not yet handed to a part, from the start of a record
  bool ended_ = false;
  std::string header_;  // the input up to the end of its header
  long headerLines_ = 0;
  long linesBeforeRead_ = 0;  // in the whole input, before read_

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Part>> parts_;  // not yet written, the oldest first
  std::size_t nextToWork_ = 0;               // in parts_
  bool closing_ = false;
  bool writing_ = false;  // a worker is writing the oldest parts
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;
  long handed_ = 0;  // parts handed to the workers

  // Of the parts written, by the one writer.
  bool first_ = true;  // the first part is still to be written
  bool stopped_ = false;
  bool anyFailed_ = false;
  bool anyRow_ = false;
  long headerLine_ = 0;
};

// More of the input: how many bytes came (0 at its end).
std::size_t ThreadedRun::ReadMore() {
  if (ended_) return 0;
  const std::size_t had = read_.size();
  read_.resize(had + partBytes_);
  std::size_t n = 0;
  try {
    n = input_.Read(read_.data() + had, partBytes_);
  } catch (...) {
    read_.resize(had);
    throw;
  }
  read_.resize(had + n);
  if (n == 0) ended_ = true;
  return n;
}

int ThreadedRun::RunWhole(ByteSource& source) {
  BatchPart whole;
  whole.Columns = &columns_;
  return RunBatchPart(source, output_, messages_, clock_, format_, units_, options_, whole);
}

// As many as the system gives, up to the jobs asked for (under a limit of the
// address space each thread's stack counts).
void ThreadedRun::StartWorkers() {
  for (int i = 0; i < options_.Jobs; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

void ThreadedRun::StopWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void ThreadedRun::Work() {
  for (;;) {
    Part* part = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return closing_ || nextToWork_ < parts_.size(); });
      if (nextToWork_ >= parts_.size()) return;  // closing, nothing left
      part = parts_[nextToWork_++].get();
    }
    try {
      TextSource source(part->Text);
      TextSink output(part->Output);
      TextSink messages(part->Messages);
      part->Status =
          RunBatchPart(source, output, messages, clock_, format_, units_, options_, part->Place);
    } catch (...) {
      part->Failure = std::current_exception();
    }
    std::string().swap(part->Text);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      part->Done = true;
    }
    WriteDone();
  }
}

// The oldest parts, while they are done, written in order by this thread
// unless another is writing them.
void ThreadedRun::WriteDone() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (writing_) return;
  writing_ = true;
  while (!parts_.empty() && parts_.front()->Done) {
    std::unique_ptr<Part> part = std::move(parts_.front());
    parts_.pop_front();
    --nextToWork_;
    lock.unlock();
    try {
      Write(*part);
    } catch (...) {
      lock.lock();
      if (!failure_) failure_ = std::current_exception();
      continue;
    }
    lock.lock();
  }
  writing_ = false;
  lock.unlock();
  changed_.notify_all();
}

// One part's output and messages, and what it tells of the run. After a
// failure, or a stop at the header, nothing more is written.
void ThreadedRun::Write(Part& part) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) return;
  }
  if (part.Failure) std::rethrow_exception(part.Failure);
  if (stopped_) return;
  if (first_) {
    first_ = false;
    headerLine_ = part.Place.HeaderLine;
    stopped_ = part.Status == kBatchStopped;
  }
  anyFailed_ = anyFailed_ || part.Status == kBatchSomeFailed;
  anyRow_ = anyRow_ || part.Place.AnyRow;
  if (!part.Output.empty()) output_.Write(part.Output);
  if (!part.Messages.empty()) messages_.Write(part.Messages);
}

// The records of read_ up to `end` as the next part.
void ThreadedRun::Hand(std::size_t end, long linesBefore) {
  auto part = std::make_unique<Part>();
  part->Text.reserve(header_.size() + end);
  part->Text = header_;
  part->Text.append(read_, 0, end);
  part->Place.LineOffset = linesBefore - headerLines_;
  part->Place.Columns = &columns_;
  part->Place.Continues = handed_++ > 0;
  // No part stops for want of rows: the run does when none has any.
  part->Place.MoreFollows = true;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    parts_.push_back(std::move(part));
  }
  changed_.notify_all();
}

// Until fewer than `inHand` parts wait to be written; a failure of the
// writing goes to the caller.
void ThreadedRun::WaitForRoom(std::size_t inHand) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return failure_ || parts_.size() < inHand; });
  if (failure_) std::rethrow_exception(failure_);
}

// Until every part handed is written.
void ThreadedRun::WaitWritten() {
  WaitForRoom(1);
  // The last writer may still be leaving.
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !writing_; });
  if (failure_) std::rethrow_exception(failure_);
}

int ThreadedRun::Finish() {
  WaitWritten();
  return Outcome();
}

int ThreadedRun::Outcome() {
  if (stopped_) return kBatchStopped;
  if (!anyRow_) {
    messages_.Write(NoRowMessage(headerLine_));
    return kBatchStopped;
  }
  return anyFailed_ ? kBatchSomeFailed : kBatchAllComputed;
}

// Once the parts handed are written: the input from read_ on, as a part
// that runs to the input's end.
int ThreadedRun::RestOnThisThread() {
  WaitWritten();
  if (stopped_) return kBatchStopped;
  BatchPart rest;
  rest.Columns = &columns_;
  rest.LineOffset = linesBeforeRead_ - headerLines_;
  rest.Continues = handed_ > 0;
  rest.MoreFollows = true;
  const std::string start = header_ + read_;
  ChainedSource source(start, input_);
  const int status =
      RunBatchPart(source, output_, messages_, clock_, format_, units_, options_, rest);
  if (first_) {
    first_ = false;
    headerLine_ = rest.HeaderLine;
    stopped_ = status == kBatchStopped;
  }
  anyFailed_ = anyFailed_ || status == kBatchSomeFailed;
  anyRow_ = anyRow_ || rest.AnyRow;
  return Outcome();
}

// The records of read_ up to the header, the first that is not blank, as the
// reader finds them, and the separator it takes; none when read_ has no such
// record.
std::optional<long> ThreadedRun::HeaderRecords(char& separator) const {
  TextSource start(read_);
  CsvReader reader(start, options_.Separator);
  long records = 0;
  bool any = reader.Next();
  while (any) {
    ++records;
    if (!reader.Blank()) break;
    any = reader.Next();
  }
  separator = reader.Separator();
  if (!any) return std::nullopt;
  return records;
}

int ThreadedRun::Go() {
  // The input's first piece: when that is all of it, it is worked on this
  // thread. No read waits while rows read are still to be worked, so that the
  // output of an input that pauses (a pipe) goes out as its rows are read.
  ReadMore();
  if (ended_) {
    TextSource whole(read_);
    return RunWhole(whole);
  }
  char separator = ',';
  const std::optional<long> headerRecords = HeaderRecords(separator);
  RecordEnds ends(separator);
  if (headerRecords) ends.Scan(read_, false, *headerRecords);
  // No whole header in reach, or no thread to be had: the run as one thread
  // makes it.
  const auto asOneThread = [this] {
    ChainedSource whole(read_, input_);
    return RunWhole(whole);
  };
  if (!headerRecords || ends.Records() < *headerRecords) return asOneThread();
  StartWorkers();
  if (workers_.empty()) return asOneThread();
  const std::size_t headerEnd = ends.LastEnd();
  header_ = read_.substr(0, headerEnd);
  headerLines_ = ends.LinesAtLastEnd();
  read_.erase(0, headerEnd);
  ends.Drop(headerEnd);
  linesBeforeRead_ = headerLines_;
  try {
    return HandOut(ends);
  } catch (...) {
    StopWorkers();
    throw;
  }
}

// The rows each read completes handed out as a part, and the rest at the end
// of the input (a record the end cuts off included).
int ThreadedRun::HandOut(RecordEnds& ends) {
  const std::size_t inHand = 2 * workers_.size() + 2;
  for (;;) {
    ends.Scan(read_, ended_);
    if (!ended_ && read_.size() - ends.LastEnd() > CsvReader::kMaxRecordBytes) {
      // A record longer than the reader keeps: the rows before it in a part,
      // then the rest of the input on this thread, whose reader reads such a
      // record without keeping it.
      if (ends.LastEnd() > 0) {
        WaitForRoom(inHand);
        Hand(ends.LastEnd(), linesBeforeRead_);
        linesBeforeRead_ = ends.LinesAtLastEnd();
        read_.erase(0, ends.LastEnd());
      }
      return RestOnThisThread();
    }
    if (ends.LastEnd() > 0 || (ended_ && !read_.empty())) {
      const std::size_t end = ended_ ? read_.size() : ends.LastEnd();
      WaitForRoom(inHand);
      Hand(end, linesBeforeRead_);
      linesBeforeRead_ = ends.LinesAtLastEnd();
      read_.erase(0, end);
      ends.Drop(std::min(end, ends.LastEnd()));
    }
    if (ended_) return Finish();
    try {
      ReadMore();
    } catch (...) {
      // The input failed: the rows read whole are worked and written, then
      // the failure goes to the caller.
      Finish();
      throw;
    }
  }
}

}  // namespace

int RunBatchOnThreads(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
                      BatchFormat format, BatchUnits units, const BatchOptions& options,
                      std::size_t partBytes) {
  if (options.Jobs <= 1 || format == BatchFormat::Text) {
    BatchPart whole;
    return RunBatchPart(input, output, messages, clock, format, units, options, whole);
  }
  ThreadedRun run(input, output, messages, clock, format, units, options, partBytes);
  return run.Go();
}

}  // namespace torvex
