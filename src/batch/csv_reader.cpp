#include "batch/csv_reader.h"

namespace torvex {

namespace {

constexpr const char* kQuoteInside = "a quote inside a field that does not begin with one";
constexpr const char* kTextAfterQuote = "text after the closing quote of a field";
constexpr const char* kOpenQuote = "a quoted field still open at the end of the input";
constexpr const char* kTooLong = "a record longer than 65536 bytes";

}  // namespace

int CsvReader::Peek() {
  if (pos_ == end_) {
    if (ended_) return -1;
    end_ = source_.Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    if (end_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

void CsvReader::Put(char c) {
  ++bytes_;
  fields_[count_ - 1] += c;
}

void CsvReader::EndField() {
  if (count_ == fields_.size()) fields_.emplace_back();
  fields_[count_].clear();
  ++count_;
}

void CsvReader::SkipRestOfLine() {
  for (int c = Get(); c >= 0; c = Get()) {
    if (c == '\n') {
      ++nextLine_;
      return;
    }
  }
}

bool CsvReader::Next() {
  count_ = 0;
  bytes_ = 0;
  quoted_ = false;
  fault_ = nullptr;
  if (Peek() < 0) return false;
  line_ = nextLine_;
  EndField();

  enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
  State state = State::FieldStart;
  for (;;) {
    const int c = Get();
    if (c < 0) {
      if (state == State::Quoted) fault_ = kOpenQuote;
      return true;
    }
    if (bytes_ >= kMaxRecordBytes) {
      fault_ = kTooLong;
      if (c == '\n') {
        ++nextLine_;
      } else {
        SkipRestOfLine();
      }
      return true;
    }
    if (state == State::Quoted) {
      if (c == '"') {
        state = State::AfterQuote;
      } else {
        if (c == '\n') ++nextLine_;
        Put(static_cast<char>(c));
      }
      continue;
    }
    // Outside quotes: the separators.
    if (c == ',') {
      EndField();
      state = State::FieldStart;
      continue;
    }
    if (c == '\n') {
      ++nextLine_;
      return true;
    }
    if (c == '\r' && Peek() == '\n') {
      Get();
      ++nextLine_;
      return true;
    }
    switch (state) {
      case State::FieldStart:
        if (c == '"') {
          state = State::Quoted;
          quoted_ = true;
          continue;
        }
        state = State::Unquoted;
        break;
      case State::Unquoted:
        if (c == '"') {
          fault_ = kQuoteInside;
          SkipRestOfLine();
          return true;
        }
        break;
      case State::AfterQuote:
        if (c == '"') {  // a doubled quote stands for one
          state = State::Quoted;
          break;
        }
        fault_ = kTextAfterQuote;
        SkipRestOfLine();
        return true;
      case State::Quoted:
        break;
    }
    Put(static_cast<char>(c));
    if (state == State::Unquoted) TakeUnquotedRun();
  }
}

// The characters of an unquoted field up to the next one the loop above
// treats apart (a separator, a quote, a carriage return), taken from the
// buffer in one piece, no further than the record's limit allows.
void CsvReader::TakeUnquotedRun() {
  const std::size_t room = kMaxRecordBytes > bytes_ ? kMaxRecordBytes - bytes_ : 0;
  std::size_t run = 0;
  while (run < room && pos_ + run < end_) {
    const char c = buffer_[pos_ + run];
    if (c == ',' || c == '\n' || c == '\r' || c == '"') break;
    ++run;
  }
  fields_[count_ - 1].append(buffer_.data() + pos_, run);
  bytes_ += run;
  pos_ += run;
}

}  // namespace torvex
