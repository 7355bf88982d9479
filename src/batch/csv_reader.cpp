#include "batch/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace torvex {

namespace {

constexpr const char* kQuoteInside = "a quote inside a field that does not begin with one";
constexpr const char* kTextAfterQuote = "text after the closing quote of a field";
constexpr const char* kOpenQuote = "a quoted field still open at the end of the input";
constexpr const char* kTooLong = "a record longer than 65536 bytes";

}  // namespace

bool CsvReader::ReadAhead() {
  if (ended_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) return false;
  const std::size_t n = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) {
    ended_ = true;
    return false;
  }
  end_ += n;
  return true;
}

int CsvReader::Peek() {
  if (pos_ == end_ && !ReadAhead()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

std::string_view CsvReader::Field(std::size_t i) const {
  if (i >= starts_.size()) return {};
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : record_.size();
  return std::string_view(record_).substr(starts_[i], end - starts_[i]);
}

bool CsvReader::Blank() const {
  return !quoted_ && fault_ == nullptr && count_ == starts_.size() &&
         record_.find_first_not_of(' ') == std::string::npos;
}

// The line ahead is read into the buffer (as far as the buffer holds) and its
// separators outside quotes counted; a line of blanks decides nothing.
void CsvReader::DecideSeparator() {
  constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
  std::array<std::size_t, 3> counts{};
  bool quoted = false;
  bool blank = true;
  for (std::size_t k = 0; pos_ + k < end_ || ReadAhead(); ++k) {
    const char c = buffer_[pos_ + k];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    const auto* found = std::find(kCandidates.begin(), kCandidates.end(), c);
    if (found != kCandidates.end()) ++counts[static_cast<std::size_t>(found - kCandidates.begin())];
    blank = blank && c == ' ';
  }
  if (blank) return;
  const auto most = std::max_element(counts.begin(), counts.end());  // the first of equals
  sep_ = kCandidates[static_cast<std::size_t>(most - counts.begin())];
  deciding_ = false;
}

void CsvReader::StartRecord() {
  count_ = 0;
  bytes_ = 0;
  quoted_ = false;
  tooLong_ = false;
  fault_ = nullptr;
  record_.clear();
  starts_.clear();
}

void CsvReader::StartField() {
  ++count_;
  keeping_ = !tooLong_ && starts_.size() < keep_;
  if (keeping_) starts_.push_back(record_.size());
}

void CsvReader::Put(char c) {
  if (keeping_) record_ += c;
}

// One byte more of the record: past the limit nothing more of it is kept.
void CsvReader::Count() {
  if (++bytes_ <= kMaxRecordBytes || tooLong_) return;
  tooLong_ = true;
  keeping_ = false;
  fault_ = kTooLong;
}

void CsvReader::SkipRestOfLine() {
  for (;;) {
    if (pos_ == end_ && !ReadAhead()) return;
    const char* begin = buffer_.data() + pos_;
    const char* found = std::find_if(begin, static_cast<const char*>(buffer_.data() + end_),
                                     [](char c) { return c == '\n' || c == '\r'; });
    pos_ += static_cast<std::size_t>(found - begin);
    if (pos_ < end_) {
      EndLine(Get());
      return;
    }
  }
}

// A line end taken: LF, CR LF, or a CR alone (as older Macintosh programs
// end lines).
void CsvReader::EndLine(int c) {
  if (c == '\r' && Peek() == '\n') Get();
  ++nextLine_;
}

CsvReader::Step CsvReader::Broken(const char* fault) {
  if (fault_ == nullptr) fault_ = fault;
  SkipRestOfLine();
  return Step::RecordEnds;
}

CsvReader::Step CsvReader::TakeInQuotes(int c, State& state) {
  Count();
  if (c == '"') {
    state = State::AfterQuote;
    return Step::Goes;
  }
  if (c == '\n' || (c == '\r' && Peek() != '\n')) ++nextLine_;
  Put(static_cast<char>(c));
  return Step::Goes;
}

CsvReader::Step CsvReader::TakeOutsideQuotes(int c, State& state) {
  if (c == '\n' || c == '\r') {
    EndLine(c);
    return Step::RecordEnds;
  }
  Count();
  if (c == sep_) {
    StartField();
    state = State::FieldStart;
    return Step::Goes;
  }
  switch (state) {
    case State::FieldStart:
      if (c == '"') {
        state = State::Quoted;
        quoted_ = true;
        return Step::Goes;
      }
      state = State::Unquoted;
      break;
    case State::Unquoted:
      if (c == '"') return Broken(kQuoteInside);
      break;
    case State::AfterQuote:
      if (c != '"') return Broken(kTextAfterQuote);
      state = State::Quoted;  // a doubled quote stands for one
      break;
    case State::Quoted:
      break;
  }
  Put(static_cast<char>(c));
  if (state == State::Unquoted) TakeUnquotedRun();
  return Step::Goes;
}

bool CsvReader::Next() {
  StartRecord();
  if (Peek() < 0) return false;
  line_ = nextLine_;
  if (deciding_) DecideSeparator();
  if (!deciding_ && TakePlainRecord()) return true;
  StartField();
  State state = State::FieldStart;
  for (;;) {
    const int c = Get();
    if (c < 0) {
      if (state == State::Quoted && fault_ == nullptr) fault_ = kOpenQuote;
      return true;
    }
    const Step step = state == State::Quoted ? TakeInQuotes(c, state) : TakeOutsideQuotes(c, state);
    if (step == Step::RecordEnds) return true;
  }
}

// At the start of a record: a line in the buffer that ends in LF or CR LF,
// with no quote and no other CR in it and no longer than a record is kept
// (nearly every one), is taken whole, its fields split at the separators, as
// the steps above take it byte by byte. False, nothing taken, for any other.
bool CsvReader::TakePlainRecord() {
  const char* const start = buffer_.data() + pos_;
  const auto* const lf = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
  if (lf == nullptr) return false;
  auto length = static_cast<std::size_t>(lf - start);
  if (length > 0 && start[length - 1] == '\r') --length;
  if (length > kMaxRecordBytes || std::memchr(start, '"', length) != nullptr ||
      std::memchr(start, '\r', length) != nullptr) {
    return false;
  }
  const char* at = start;
  const char* const stop = start + length;
  for (;;) {
    const auto* const separator = static_cast<const char*>(std::memchr(at, sep_, stop - at));
    const char* const fieldEnd = separator != nullptr ? separator : stop;
    StartField();
    if (keeping_) record_.append(at, static_cast<std::size_t>(fieldEnd - at));
    if (separator == nullptr) break;
    at = separator + 1;
  }
  bytes_ = length;
  pos_ = static_cast<std::size_t>(lf - buffer_.data()) + 1;
  ++nextLine_;
  return true;
}

// The characters of an unquoted field up to the next one the steps above
// treat apart (a separator, a quote, a carriage return or line feed), taken
// from the buffer in one piece, no further than the record's limit keeps.
void CsvReader::TakeUnquotedRun() {
  const std::size_t room = tooLong_ ? end_ - pos_ : std::min(end_ - pos_, kMaxRecordBytes - bytes_);
  std::size_t run = 0;
  while (run < room) {
    const char c = buffer_[pos_ + run];
    if (c == sep_ || c == '\n' || c == '\r' || c == '"') break;
    ++run;
  }
  if (keeping_) record_.append(buffer_.data() + pos_, run);
  bytes_ += run;
  pos_ += run;
}

}  // namespace torvex
