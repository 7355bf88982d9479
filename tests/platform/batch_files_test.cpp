#include "platform/batch_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/cell_text.h"
#include "core/traps.h"

namespace torvex {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class BatchFilesTest : public ::testing::Test {
 protected:
  BatchFilesTest() {
    static int counter = 0;
    dir = fs::temp_directory_path() /
          ("torvex_batch_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir);
  }
  ~BatchFilesTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string Write(const std::string& bytes) {
    const fs::path path = dir / "in.csv";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Everything the input gives, read `chunk` bytes at a time.
  static std::string ReadAll(BatchInputFile& input, std::size_t chunk) {
    std::string out;
    char buffer[64];
    while (const std::size_t n = input.Read(buffer, chunk)) out.append(buffer, n);
    return out;
  }

  fs::path dir;
};

// What the PC set has is read as its codes; what it lacks, a NUL and a byte
// that is not UTF-8 each come as a lacked character, which a message shows
// by its code point or its byte, whatever the pieces the input is read in.
TEST_F(BatchFilesTest, InputUtf8IsReadAsPcText) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Shown;
  };
  const Case cases[] = {
      {"ASCII as it is", "a,b\r\n", "a,b\r\n"},
      {"a byte order mark at the start is dropped", "\xEF\xBB\xBFroad\n", "road\n"},
      {"one later stays (no PC character)", "a\xEF\xBB\xBF", "a\\ufeff"},
      {"e acute, the degree sign, a box corner", "\xC3\xA9 \xC2\xB0 \xE2\x94\x8C",
       "\x82 \xF8 \xDA"},
      {"no PC character: a Euro sign, an emoji", "\xE2\x82\xAC!\xF0\x9F\x98\x80",
       "\\u20ac!\\U0001f600"},
      {"a NUL between letters", "x\0y"s, "x\\x00y"},
      {"a stray continuation byte", "x\x80y", "x\\x80y"},
      {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
      {"cut off at the end", "ok\xE2\x94", "ok\\xe2\\x94"},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      BatchInputFile input(Write(c.Bytes));
      EXPECT_EQ(WithCodePointsShown(ReadAll(input, chunk)), c.Shown)
          << c.Name << ", chunk " << chunk;
    }
  }
}

TEST_F(BatchFilesTest, AMissingInputIsNamed) {
  const std::string path = (dir / "none.csv").string();
  try {
    BatchInputFile input(path);
    FAIL() << "opened";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open the input " + path + ": No such file or directory");
  }
}

// The file takes its place only when committed, as UTF-8; until then an old
// file stays as it was, and an output not committed leaves nothing behind.
TEST_F(BatchFilesTest, AnOutputIsThereWholeOrNotAtAll) {
  const fs::path path = dir / "out.csv";
  std::ofstream(path) << "old";
  {
    BatchOutputFile output(path.string());
    output.Write("caf\x82\r\n");
    EXPECT_EQ(Contents(path), "old");
  }
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  {
    BatchOutputFile output(path.string());
    output.Write("plain\r\n");  // written as it stands
    output.Write("caf\x82\r\n");
    output.Commit();
  }
  EXPECT_EQ(Contents(path), "plain\r\ncaf\xC3\xA9\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  // A new file has the permissions the process's mask leaves.
  const mode_t mask = ::umask(022);
  {
    BatchOutputFile output((dir / "new.csv").string());
    output.Commit();
  }
  ::umask(mask);
  EXPECT_EQ(fs::status(dir / "new.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_F(BatchFilesTest, AnOutputThatCannotBeWrittenIsNamed) {
  const std::string path = (dir / "no" / "out.csv").string();
  try {
    BatchOutputFile output(path);
    FAIL() << "created";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create the output " + path + ": No such file or directory");
  }
  if (fs::exists("/dev/full")) {
    BatchOutputFile full("/dev/full");
    EXPECT_THROW(full.Write("x"), FatalError);
  }
}

// Writes "new" through an output of `path` and commits it.
void WriteNew(const fs::path& path) {
  BatchOutputFile output(path.string());
  output.Write("new\n");
  output.Commit();
}

// A symbolic link given as the output stays a link, and the file it leads
// to (through a chain, relative or absolute, or not there yet) gets the
// output; nothing else is left in either directory.
TEST_F(BatchFilesTest, AnOutputGoesThroughSymbolicLinks) {
  fs::create_directories(dir / "real");
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Links;  // link -> what it holds
    std::string Target;
  };
  const Case cases[] = {
      {"relative, into another directory", {{"out.csv", "real/t.csv"}}, "real/t.csv"},
      {"absolute", {{"out.csv", (dir / "real" / "t.csv").string()}}, "real/t.csv"},
      {"a chain", {{"out.csv", "l2"}, {"l2", "real/t.csv"}}, "real/t.csv"},
      {"relative to the link's own directory",
       {{"out.csv", "real/l3"}, {"real/l3", "t.csv"}},
       "real/t.csv"},
  };
  for (const Case& c : cases) {
    for (const bool targetThere : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (targetThere ? "" : ", the target not there yet"));
      for (const auto& [link, to] : c.Links) fs::create_symlink(to, dir / link);
      if (targetThere) std::ofstream(dir / c.Target) << "old";
      WriteNew(dir / "out.csv");
      for (const auto& [link, to] : c.Links) {
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(fs::read_symlink(dir / link), to) << link;
      }
      EXPECT_EQ(Contents(dir / c.Target), "new\n");
      EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator{}),
                static_cast<long>(1 + (c.Links.size() == 2 && c.Links[1].first == "real/l3")));
      for (const auto& [link, to] : c.Links) fs::remove(dir / link);
      fs::remove(dir / c.Target);
    }
  }
}

// A pipe is written straight through: the reader gets the output as it is
// written, nothing is made beside it.
TEST_F(BatchFilesTest, APipeIsWrittenStraightThrough) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = Contents(fifo); });
  {
    BatchOutputFile output(fifo.string());
    output.Write("through\n");
  }  // not committed: a pipe has nothing to put in place
  reader.join();
  EXPECT_EQ(got, "through\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

// The file replaced keeps its mode, its owner and group, and every name it
// has (a hard link sees the new output too).
TEST_F(BatchFilesTest, AReplacedFileKeepsItsModeOwnerAndLinks) {
  const fs::path path = dir / "out.csv";
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0600);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  WriteNew(path);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
  }
  EXPECT_EQ(Contents(path), "new\n");

  fs::create_hard_link(path, dir / "other name");
  BatchOutputFile output(path.string());
  output.Write("newer\n");
  EXPECT_EQ(Contents(dir / "other name"), "new\n");  // until the commit
  output.Commit();
  EXPECT_EQ(Contents(dir / "other name"), "newer\n");
  EXPECT_EQ(Contents(path), "newer\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
}

// Names of up to the longest a directory takes (255 bytes here): the
// temporary beside them is cut to fit, and the output is there.
TEST_F(BatchFilesTest, AnOutputNameUpToTheLongestWorks) {
  for (const std::size_t length : {std::size_t{248}, std::size_t{249}, std::size_t{255}}) {
    const fs::path path = dir / std::string(length, 'n');
    for (int run = 0; run < 2; ++run) {  // made, then replaced
      WriteNew(path);
      EXPECT_EQ(Contents(path), "new\n") << length;
    }
    fs::remove(path);
    EXPECT_TRUE(fs::is_empty(dir)) << length;
  }
}

// A file with a second hard link takes the new output by a copy. When the
// copy would pass the file-size limit (lowered here once the output is
// written, which is when a full disk would show), the file keeps its older
// text under both names, and the whole new output stays where it was
// written, named by the message.
TEST_F(BatchFilesTest, ACopyIntoPlaceThatCannotFitLeavesTheOldFileAndKeepsTheNewOutput) {
  const fs::path path = dir / "out.csv";
  const std::string old = "line,identifier\n1,the older output\n";
  std::ofstream(path, std::ios::binary) << old;
  fs::create_hard_link(path, dir / "other name");
  std::string fresh;
  for (int i = 0; i < 400; ++i) fresh += "row " + std::to_string(i) + ",100,3.068,200\n";
  ASSERT_GT(fresh.size(), 4096u);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGXFSZ, &ignore, &before);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string message;
  {
    BatchOutputFile output(path.string());
    output.Write(fresh);
    rlimit lower = limit;
    lower.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lower), 0);
    try {
      output.Commit();
    } catch (const FatalError& e) {
      message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::sigaction(SIGXFSZ, &before, nullptr);

  EXPECT_EQ(Contents(path), old);
  EXPECT_EQ(Contents(dir / "other name"), old);
  const std::string start = "Cannot write the output " + path.string() +
                            ": File too large; it is as it was, and the whole new output is in ";
  ASSERT_TRUE(message.starts_with(start)) << message;
  const fs::path kept = message.substr(start.size());
  EXPECT_EQ(kept.parent_path(), dir);
  EXPECT_EQ(Contents(kept), fresh);
}

}  // namespace
}  // namespace torvex
