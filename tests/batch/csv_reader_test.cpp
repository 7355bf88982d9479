#include "batch/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace torvex {
namespace {

using testing::MemorySource;

struct Record {
  long Line;
  std::vector<std::string> Fields;
  std::string Fault;  // empty: none
  bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
  os << "line " << r.Line << " [";
  for (const auto& f : r.Fields) os << "<" << f << ">";
  return os << "] " << r.Fault;
}

std::vector<Record> ReadAll(const std::string& text, std::size_t chunk) {
  MemorySource source(text, chunk);
  CsvReader reader(source);
  std::vector<Record> records;
  while (reader.Next()) {
    Record r{reader.Line(), {}, reader.Fault() ? reader.Fault() : ""};
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) r.Fields.emplace_back(reader.Field(i));
    records.push_back(r);
  }
  return records;
}

TEST(CsvReaderTest, RecordsAsRfc4180ReadsThem) {
  struct Case {
    const char* Name;
    std::string Input;
    std::vector<Record> Expected;
  };
  const std::string quoteInside = "a quote inside a field that does not begin with one";
  const std::string afterQuote = "text after the closing quote of a field";
  const Case cases[] = {
      {"plain, LF", "a,b\n1,2\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
      {"CR LF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
      {"no line end at the end", "a,b\n1,2", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
      {"empty fields", ",x,\n", {{1, {"", "x", ""}, ""}}},
      {"quoted comma, quote and line end",
       "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\nnext\n",
       {{1, {"a,b", "say \"hi\"", "two\r\nlines"}, ""}, {3, {"next"}, ""}}},
      {"an empty quoted field", "\"\",1\n", {{1, {"", "1"}, ""}}},
      {"a lone CR stays in the field", "a\rb\n", {{1, {"a\rb"}, ""}}},
      {"blanks kept", " a , b \n", {{1, {" a ", " b "}, ""}}},
      {"a quote inside a field; the next line reads on",
       "ab\"c,d\nok\n",
       {{1, {"ab"}, quoteInside}, {2, {"ok"}, ""}}},
      {"text after a closing quote", "\"ab\"c,d\nok\n", {{1, {"ab"}, afterQuote}, {2, {"ok"}, ""}}},
      {"a quote left open",
       "x\n\"ab\ncd",
       {{1, {"x"}, ""}, {2, {"ab\ncd"}, "a quoted field still open at the end of the input"}}},
      {"empty input", "", {}},
      {"an empty line", "a\n\nb\n", {{1, {"a"}, ""}, {2, {""}, ""}, {3, {"b"}, ""}}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      EXPECT_EQ(ReadAll(c.Input, chunk), c.Expected) << c.Name << ", chunks of " << chunk;
    }
  }
}

TEST(CsvReaderTest, BlankTellsAnEmptyLineFromAnEmptyQuotedField) {
  MemorySource source("\n\"\"\n\r\n");
  CsvReader reader(source);
  ASSERT_TRUE(reader.Next());
  EXPECT_TRUE(reader.Blank());
  ASSERT_TRUE(reader.Next());
  EXPECT_FALSE(reader.Blank());
  ASSERT_TRUE(reader.Next());
  EXPECT_TRUE(reader.Blank());
  EXPECT_FALSE(reader.Next());
}

// One record may not hold more than the limit: the reader says so and goes on
// at the next line, its memory bounded.
TEST(CsvReaderTest, ARecordBeyondTheLimitIsCutAtItsLine) {
  const std::string huge(CsvReader::kMaxRecordBytes + 10, 'x');
  const auto records = ReadAll("a\n" + huge + ",y\nb\n", 4096);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].Fault, "a record longer than 65536 bytes");
  EXPECT_EQ(records[2], (Record{3, {"b"}, ""}));
}

}  // namespace
}  // namespace torvex
