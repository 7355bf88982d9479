#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"

namespace torvex {

// Records of separated values as RFC 4180 has them: fields separated by a
// comma (or a semicolon or tab), records ended by LF, CR LF or a CR alone (or
// the end of the input), a field in double quotes may hold separators, line ends and
// doubled quotes. Reads its source in blocks and keeps one record at a time,
// so memory stays flat whatever the input holds.
//
// A record that breaks the rules (a quote inside an unquoted field, text after
// a closing quote, a quoted field open at the end of the input, a record longer
// than kMaxRecordBytes) is still returned, with Fault() naming what is wrong.
// After a broken quote reading goes on at the next line; a record too long is
// read to its real end (through quoted line ends) without keeping its bytes.
class CsvReader {
 public:
  // Every byte of a record counts, separators and quotes included; its line
  // end does not.
  static constexpr std::size_t kMaxRecordBytes = 1 << 16;
  // A separator of 0: the one the first line that is not blank uses most
  // outside quotes, of a comma, a semicolon and a tab (a comma when it uses
  // none).
  static constexpr char kSeparatorFromFirstLine = 0;

  explicit CsvReader(ByteSource& source, char separator = ',')
      : source_(source),
        sep_(separator == kSeparatorFromFirstLine ? ',' : separator),
        deciding_(separator == kSeparatorFromFirstLine) {}

  // Reads the next record; false at the end of the input.
  bool Next();

  // The fields of the record, those beyond the kept ones included.
  std::size_t FieldCount() const { return count_; }
  // Field i; empty for a field beyond the kept ones.
  std::string_view Field(std::size_t i) const;
  // The line the record starts on (the first line is 1).
  long Line() const { return line_; }
  // A record with nothing in it, as an empty line or a spreadsheet's empty
  // row (",,,"): no field quoted, none holding more than blanks.
  bool Blank() const;
  // What breaks the rules in this record, or null.
  const char* Fault() const { return fault_; }
  // The separator in use (a comma until it is decided).
  char Separator() const { return sep_; }
  // From the next record on, fields are separated by `separator`.
  void UseSeparator(char separator) {
    sep_ = separator;
    deciding_ = false;
  }
  // From the next record on, only the first n fields of a record are kept
  // (the others are counted).
  void KeepFields(std::size_t n) { keep_ = n; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
  enum class Step { Goes, RecordEnds };

  int Get();         // the next byte, or -1 at the end
  int Peek();        // the next byte without taking it, or -1
  bool ReadAhead();  // more bytes after those in the buffer; false at the end or full
  void DecideSeparator();
  void StartRecord();
  void StartField();
  void Put(char c);
  void Count();
  Step Take(int c, State& state);
  Step TakeInQuotes(int c, State& state);
  Step TakeOutsideQuotes(int c, State& state);
  Step Broken(const char* fault);
  void SkipRestOfLine();
  void EndLine(int c);
  void TakeUnquotedRun();
  bool TakePlainRecord();

  ByteSource& source_;
  char sep_;
  bool deciding_;  // the separator is still to be taken from a line
  std::vector<char> buffer_ = std::vector<char>(kMaxRecordBytes);
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;

  std::string record_;               // the kept fields' bytes, one after the other
  std::vector<std::size_t> starts_;  // where each kept field starts in record_
  std::size_t keep_ = kMaxRecordBytes + 1;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;  // of the record so far
  bool keeping_ = false;   // the field being read is kept
  bool tooLong_ = false;
  long line_ = 0;
  long nextLine_ = 1;
  bool quoted_ = false;  // some field of the record was quoted
  const char* fault_ = nullptr;
};

}  // namespace torvex
