#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"

namespace torvex {

// Records of comma-separated values as RFC 4180 has them: fields separated by
// commas, records ended by LF or CR LF (or the end of the input), a field in
// double quotes may hold commas, line ends and doubled quotes. Reads its source
// in blocks and keeps one record at a time, so memory stays flat however long
// the input is.
//
// A record that breaks the rules (a quote inside an unquoted field, text after
// a closing quote, a quoted field open at the end of the input, a record longer
// than kMaxRecordBytes) is still returned, with Fault() naming what is wrong;
// reading goes on at the next line.
class CsvReader {
 public:
  static constexpr std::size_t kMaxRecordBytes = 1 << 16;

  explicit CsvReader(ByteSource& source) : source_(source) {}

  // Reads the next record; false at the end of the input.
  bool Next();

  std::size_t FieldCount() const { return count_; }
  std::string_view Field(std::size_t i) const { return fields_[i]; }
  // The line the record starts on (the first line is 1).
  long Line() const { return line_; }
  // An empty line: one empty field, no quotes.
  bool Blank() const { return count_ == 1 && fields_[0].empty() && !quoted_; }
  // What breaks the rules in this record, or null.
  const char* Fault() const { return fault_; }

 private:
  int Get();   // the next byte, or -1 at the end
  int Peek();  // the next byte without taking it, or -1
  void Put(char c);
  void EndField();
  void SkipRestOfLine();
  void TakeUnquotedRun();

  ByteSource& source_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;

  std::vector<std::string> fields_;  // strings reused from record to record
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;  // of the record so far
  long line_ = 0;
  long nextLine_ = 1;
  bool quoted_ = false;  // some field of the record was quoted
  const char* fault_ = nullptr;
};

}  // namespace torvex
