// The batch mode of the real program, started the way a shell starts it: what
// a stop signal or the file-size limit leaves of the output, the messages and
// the output that reach a terminal, and where `--output` leads.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty/pty_run.h"

namespace torvex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

constexpr const char* kHeader = "road,identifier,flow_rate,inside_diameter,line_length\n";
constexpr uid_t kNobody = 65534;

std::string Rows(int count) {
  std::string rows;
  for (int i = 1; i <= count; ++i) {
    rows += "liquid,row " + std::to_string(i) + ",100," + std::to_string(1 + i % 5) + ",200\n";
  }
  return rows;
}

// How the program is started: its arguments, and where its standard
// descriptors come from.
struct Start {
  std::vector<std::string> args;
  int in = -1;             // standard input; /dev/null when -1
  int out = -1;            // standard output; the file "stdout" when -1
  bool appendOut = false;  // the file "stdout" opened for appending, as >> does
  long fileSizeLimit = -1;
  bool asNobody = false;  // run as another user than the files' owner
  std::string tmpdir;     // TMPDIR, when not empty
};

Start With(std::vector<std::string> args) {
  Start start;
  start.args = std::move(args);
  return start;
}

class BatchOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = pty::ProgramPath();
    if (program_.empty() || !fs::exists(program_)) GTEST_SKIP() << "no torvex next to the tests";
    dir_ =
        fs::temp_directory_path() / ("torvex_batch_out_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::all);  // another user may work in it
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Text(const fs::path& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in the directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  pid_t Spawn(const Start& start) const {
    // Another user runs a copy in the work directory: the build tree may lie
    // where only its owner can reach it (a checkout in /root).
    const fs::path program = start.asNobody ? dir_ / "torvex" : program_;
    if (start.asNobody) fs::copy_file(program_, program, fs::copy_options::overwrite_existing);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(dir_.c_str()) != 0) ::_exit(126);
    const int in = start.in >= 0 ? start.in : ::open("/dev/null", O_RDONLY);
    const int out =
        start.out >= 0
            ? start.out
            : ::open("stdout", O_WRONLY | O_CREAT | (start.appendOut ? O_APPEND : O_TRUNC), 0666);
    const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0) ::_exit(125);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (start.fileSizeLimit >= 0) {
      const auto bytes = static_cast<rlim_t>(start.fileSizeLimit);
      const rlimit limit{bytes, bytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (start.asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(124);
    if (!start.tmpdir.empty()) ::setenv("TMPDIR", start.tmpdir.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  // Runs to the end; the wait status.
  int Run(const Start& start) const {
    const pid_t pid = Spawn(start);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }

  static bool ExitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
  }

  fs::path program_;
  fs::path dir_;
};

// A run stopped by a signal while the rows still come: the older output is
// as it was, no other file is left, and the status is 128 + the signal.
TEST_F(BatchOutputTest, AStopSignalLeavesTheOlderOutputAndNoOtherFile) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(sig));
    Put("out.csv", "the older output\n");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    Start start = With({"--batch", "-", "--format", "csv", "--output", "out.csv"});
    start.in = pipe[0];
    const pid_t pid = Spawn(start);
    ::close(pipe[0]);
    const std::string rows = kHeader + Rows(3000);  // well past a flush of the output
    ASSERT_EQ(::write(pipe[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    // The temporary has part of the table in it before the signal comes.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool started = false;
    while (!started && std::chrono::steady_clock::now() < deadline) {
      for (const std::string& name : Names()) {
        if (name.starts_with("out.csv.") && fs::file_size(dir_ / name) > 0) started = true;
      }
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(started) << "no temporary output seen";
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipe[1]);
    EXPECT_TRUE(ExitedWith(status, 128 + sig)) << pty::Describe(status);
    EXPECT_EQ(Text("out.csv"), "the older output\n");
    EXPECT_EQ(Text("stderr.txt"), "torvex: Stopped by "s +
                                      (sig == SIGTERM  ? "SIGTERM"
                                       : sig == SIGINT ? "SIGINT"
                                       : sig == SIGHUP ? "SIGHUP"
                                                       : "SIGQUIT") +
                                      ": the output out.csv is as it was\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.csv", "stderr.txt", "stdout"}));
  }
}

// The file-size limit: the write that passes it fails, the run stops with a
// message (the file's UTF-8 name as it is) and status 2, the older output
// stays and the temporary goes.
TEST_F(BatchOutputTest, TheFileSizeLimitStopsTheRunWithAMessage) {
  Put("in.csv", kHeader + Rows(2000));
  Put("caf\xc3\xa9.csv", "the older output\n");
  Start limited = With({"--batch", "in.csv", "--format", "csv", "--output", "caf\xc3\xa9.csv"});
  limited.fileSizeLimit = 100000;
  const int status = Run(limited);
  EXPECT_TRUE(ExitedWith(status, 2)) << pty::Describe(status);
  EXPECT_EQ(Text("stderr.txt"),
            "torvex: Cannot write the output caf\xc3\xa9.csv: File too large\n");
  EXPECT_EQ(Text("caf\xc3\xa9.csv"), "the older output\n");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"caf\xc3\xa9.csv", "in.csv", "stderr.txt", "stdout"}));
}

// Cells and file names with escapes, BEL, CR, LF and NUL: the messages show
// each control character as \xNN and never send it, so one message is one
// line (a quoted line feed never starts a second one).
TEST_F(BatchOutputTest, MessagesShowControlCharactersVisibly) {
  Put("in.csv",
      "road,identifier,flow_rate,inside_diameter\n"
      "liquid,\x1b]0;title\x07,100,3\n"
      "liquid,a,1\x1b[2J,3\n"
      "liquid,b,100,\"2\rhidden\"\n"
      "liquid,c,\"5\0\x7f\",3\n"
      "liquid,d,100,\"made\ntorvex: line 9: column line_length: made up\"\n"s);
  EXPECT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "o.csv"})), 1));
  EXPECT_EQ(Text("stderr.txt"),
            "torvex: line 2: column identifier: a control character, which the form refuses\n"
            "torvex: line 3: column flow_rate: \"1\\x1b[2J\" is not a number (digits with at "
            "most one decimal point, an exponent allowed as in 1.8e-3, no sign)\n"
            "torvex: line 4: column inside_diameter: \"2\\x0dhidden\" is not a number (digits "
            "with at most one decimal point, an exponent allowed as in 1.8e-3, no sign)\n"
            // The CR in quotes ended a line of the file.
            "torvex: line 6: column flow_rate: \"5\\x00\\x7f\" is not a number (digits with at "
            "most one decimal point, an exponent allowed as in 1.8e-3, no sign)\n"
            "torvex: line 7: column inside_diameter: \"made\\x0atorvex: line 9: column "
            "line_length: made up\" is not a number (digits with at most one decimal point, an "
            "exponent allowed as in 1.8e-3, no sign)\n");
  // A name from the command line: C0 and a C1 control in UTF-8 (CSI).
  EXPECT_TRUE(ExitedWith(Run(With({"--batch", "x\x1b[2J\xc2\x9by.csv"})), 2));
  EXPECT_EQ(Text("stderr.txt"),
            "torvex: Cannot open the input x\\x1b[2J\\u009by.csv: No such file or directory\n");
  EXPECT_TRUE(ExitedWith(Run(With({"--batch", "two\nlines.csv"})), 2));
  EXPECT_EQ(Text("stderr.txt"),
            "torvex: Cannot open the input two\\x0alines.csv: No such file or directory\n");
  EXPECT_TRUE(ExitedWith(Run(With({"--batch", "in.csv", "--delimiter", "\n"})), 2));
  EXPECT_TRUE(Text("stderr.txt").starts_with("torvex: '--delimiter \\x0a': comma, semicolon"))
      << Text("stderr.txt");
  EXPECT_TRUE(ExitedWith(Run(With({"\x1b]0;x\x07"})), 2));
  EXPECT_TRUE(Text("stderr.txt").starts_with("torvex: unknown argument '\\x1b]0;x\\x07'\n"))
      << Text("stderr.txt");
}

// A character the printer's set lacks is shown in a message by its code
// point, in the form a C1 control already has ("\u0085"); one the set has
// is shown as it is; a control code and a byte that is not UTF-8 keep their
// "\x1b". The csv output's error says the same, its cell shows "?", and a
// row that is computed is written as before (a carried cell's "?", the
// carried column's name with a blank).
TEST_F(BatchOutputTest, MessagesShowTheCodePointsOfCharactersThePrinterLacks) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Shown;
  };
  const Case cases[] = {
      {"a byte order mark after the start", "\xef\xbb\xbf", "\\ufeff"},
      {"right-to-left override", "\xe2\x80\xae", "\\u202e"},
      {"next line (C1)", "\xc2\x85", "\\u0085"},
      {"zero width space", "\xe2\x80\x8b", "\\u200b"},
      {"beyond U+FFFF", "\xf0\x9f\x98\x80", "\\U0001f600"},
      {"e acute, in the set", "\xc3\xa9", "\xc3\xa9"},
      {"ESC", "\x1b", "\\x1b"},
      {"NUL", "\0"s, "\\x00"},
      {"a byte that is not UTF-8", "\xff", "\\xff"},
      {"a sequence cut off", "\xe2\x82", "\\xe2\\x82"},
  };
  const std::string notNumber =
      "\" is not a number (digits with at most one decimal point, an exponent allowed as in "
      "1.8e-3, no sign)";
  // The byte order mark at the start is dropped as before.
  std::string input = "\xef\xbb\xbfroad,identifier,flow_rate,inside_diameter,N\xe2\x80\x8bote\n";
  std::vector<std::string> expected{
      "torvex: line 1: not a column of a problem, carried through to the output: "
      "\"N\\u200bote\""};
  for (const Case& c : cases) {
    input += "liquid,x,1" + c.Bytes + "0,3,\n";
    expected.push_back("torvex: line " + std::to_string(expected.size() + 1) +
                       ": column flow_rate: \"1" + c.Shown + "0" + notNumber);
  }
  input += "liquid,a\xe2\x80\x8b b,100,3,\n";
  expected.push_back("torvex: line " + std::to_string(expected.size() + 1) +
                     ": column identifier: a character the printer's character set lacks "
                     "(\\u200b)");
  input += "liquid,computed,100,3,n\xe2\x80\x8b\n";
  Put("in.csv", input);
  EXPECT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "o.csv"})), 1));
  std::istringstream messages(Text("stderr.txt"));
  std::vector<std::string> lines;
  for (std::string message; std::getline(messages, message);) lines.push_back(message);
  ASSERT_EQ(lines.size(), expected.size()) << Text("stderr.txt");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << (i > 0 && i <= std::size(cases) ? cases[i - 1].Name : "");
  }
  const std::string csv = Text("o.csv");
  EXPECT_TRUE(csv.starts_with("line,road,identifier,N ote,")) << csv;
  EXPECT_NE(csv.find("\n2,liquid,x,,,1?0,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",\"column flow_rate: \"\"1\\ufeff0\"\" is not a number"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\n13,liquid,computed,n?,,100,"), std::string::npos) << csv;
}

// A code below 32 in an identifier is the PC's picture glyph (code 1 the
// face U+263A, as a UTF-8 file gives it): csv and jsonl both write that
// glyph, and neither writes a control character.
TEST_F(BatchOutputTest, TablesWriteThePcGlyphsOfAnIdentifierAlike) {
  Put("in.csv", "road,identifier,flow_rate,inside_diameter\nliquid,\xe2\x98\xba \x1b line,100,3\n");
  const std::string glyphs = "\xe2\x98\xba \xe2\x86\x90 line";  // face, left arrow
  EXPECT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "o.csv"})), 1));
  EXPECT_NE(Text("o.csv").find("\n2,liquid," + glyphs + ","), std::string::npos) << Text("o.csv");
  EXPECT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "jsonl", "--output", "o.jsonl"})), 1));
  EXPECT_NE(Text("o.jsonl").find("\"identifier\":\"" + glyphs + "\""), std::string::npos)
      << Text("o.jsonl");
}

// The output on a terminal shows a control character a cell brings (a CR
// that would hide what is before it); the same output in a file is the data.
TEST_F(BatchOutputTest, AnOutputOnATerminalShowsControlCharacters) {
  Put("in.csv", "road,identifier,flow_rate,inside_diameter\nliquid,\"over\rwritten\",100,3\n");
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios modes{};
  ::tcgetattr(slave, &modes);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the bytes as written
  ::tcsetattr(slave, TCSANOW, &modes);
  Start onTerminal = With({"--batch", "in.csv", "--format", "csv"});
  onTerminal.out = slave;
  const int status = Run(onTerminal);
  ::close(slave);
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(master);
  EXPECT_TRUE(ExitedWith(status, 1));
  EXPECT_NE(seen.find("\n2,liquid,\"over\\x0dwritten\","), std::string::npos) << seen;
  EXPECT_EQ(seen.find_first_of(std::string("\x1b\t\0", 3)), std::string::npos);
  EXPECT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "o.csv"})), 1));
  EXPECT_NE(Text("o.csv").find("\n2,liquid,\"over\rwritten\","), std::string::npos);
}

// --output /dev/stdout is the standard output as the shell left it: a file
// appended to keeps what it had, and another user than the file's owner
// (who may not create files in /dev) gets the output too.
TEST_F(BatchOutputTest, DevStdoutIsTheStandardOutputWhereItStands) {
  Put("in.csv", "road,identifier,flow_rate,inside_diameter\nliquid,x,100,3\n");
  Put("stdout", "before\n");
  Start start = With({"--batch", "in.csv", "--format", "csv", "--output", "/dev/stdout"});
  start.appendOut = true;
  start.asNobody = ::geteuid() == 0;
  ::chmod((dir_ / "stdout").c_str(), 0666);
  const int status = Run(start);
  EXPECT_TRUE(ExitedWith(status, 0)) << pty::Describe(status) << Text("stderr.txt");
  EXPECT_TRUE(Text("stdout").starts_with("before\nline,road,identifier,")) << Text("stdout");
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

// A file the user may not write is refused and left as it was.
TEST_F(BatchOutputTest, AFileTheUserMayNotWriteIsRefused) {
  Put("in.csv", "road,identifier,flow_rate,inside_diameter\nliquid,x,100,3\n");
  Put("out.csv", "kept\n");
  ::chmod((dir_ / "out.csv").c_str(), 0444);
  Start start = With({"--batch", "in.csv", "--format", "csv", "--output", "out.csv"});
  start.asNobody = ::geteuid() == 0;  // the superuser may write any file
  const int status = Run(start);
  EXPECT_TRUE(ExitedWith(status, 2)) << pty::Describe(status);
  EXPECT_EQ(Text("stderr.txt"), "torvex: Cannot write the output out.csv: Permission denied\n");
  EXPECT_EQ(Text("out.csv"), "kept\n");
  EXPECT_EQ(fs::status(dir_ / "out.csv").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A file the user may write in a directory they may not: the output is
// gathered in the temporary directory and copied into the file at the end,
// which keeps its owner and mode; nothing is left in either directory.
TEST_F(BatchOutputTest, AWritableFileInADirectoryThatIsNotIsWrittenAtTheEnd) {
  Put("in.csv", "road,identifier,flow_rate,inside_diameter\nliquid,x,100,3\n");
  fs::create_directories(dir_ / "locked");
  fs::create_directories(dir_ / "tmp");
  fs::permissions(dir_ / "tmp", fs::perms::all);
  Put("locked/out.csv", "old\n");
  ::chmod((dir_ / "locked" / "out.csv").c_str(), 0646);
  ::chmod((dir_ / "locked").c_str(), 0555);
  Start start = With({"--batch", "in.csv", "--format", "csv", "--output", "locked/out.csv"});
  start.asNobody = ::geteuid() == 0;  // the superuser may write in any directory
  start.tmpdir = (dir_ / "tmp").string();
  const int status = Run(start);
  EXPECT_TRUE(ExitedWith(status, 0)) << pty::Describe(status) << Text("stderr.txt");
  EXPECT_TRUE(Text("locked/out.csv").starts_with("line,road,identifier,"))
      << Text("locked/out.csv");
  struct stat after {};
  ASSERT_EQ(::stat((dir_ / "locked" / "out.csv").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0646u);
  EXPECT_EQ(after.st_uid, ::geteuid());
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "locked"), fs::directory_iterator{}), 1);
  ::chmod((dir_ / "locked").c_str(), 0755);
}

// Where the test may mount one (as the superuser, or in a user namespace of
// its own): a file system of 64 KiB at `small` that only the child this forks,
// and the processes it starts, can see. `work` runs there; its status comes
// back, or 77 when no such file system could be mounted.
int OnSmallFileSystem(const fs::path& small, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const bool root = uid == 0;
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
    if (!root) {
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
      ::_exit(77);
    }
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// An output that has to be copied into place (a second hard link, or a
// directory the user may not write in), on a disk with too little room for
// the copy: the file keeps its older text, the status is 2, and the message
// says where the whole new output is, which holds what the same run writes
// to a new file.
TEST_F(BatchOutputTest, ACopyIntoPlaceOnAFullDiskLeavesTheOlderOutput) {
  Put("in.csv", kHeader + Rows(330));  // some 38 KB of csv
  ASSERT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "new.csv"})), 0));
  const std::string fresh = Text("new.csv");
  ASSERT_GT(fresh.size(), 36000u);
  const std::string older =
      std::string(20000, '#') + "\n";  // the disk holds both, but not the copy
  struct Case {
    const char* name;
    bool locked;  // in a directory the user may not write in
  };
  const Case cases[] = {{"a second hard link", false},
                        {"a directory the user may not write", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.locked && ::geteuid() != 0) continue;  // another user is needed for the directory
    fs::remove_all(dir_ / "small");
    fs::remove_all(dir_ / "seen");
    fs::remove_all(dir_ / "tmp");
    fs::create_directories(dir_ / "small");
    fs::create_directories(dir_ / "seen");
    fs::create_directories(dir_ / "tmp");
    fs::permissions(dir_ / "tmp", fs::perms::all);
    const fs::path small = dir_ / "small";
    const int result = OnSmallFileSystem(small, [&] {
      // Everything is made and looked at in here: the file system is seen nowhere else.
      std::ofstream(small / "out.csv", std::ios::binary) << older;
      std::string output = "small/out.csv";
      Start start;
      if (c.locked) {
        std::ofstream(small / "filler", std::ios::binary) << std::string(40000, '.');
        ::chmod((small / "out.csv").c_str(), 0646);
        ::chmod(small.c_str(), 0777);
        fs::create_directories(small / "locked");
        fs::rename(small / "out.csv", small / "locked" / "out.csv");
        ::chmod((small / "locked").c_str(), 0555);
        output = "small/locked/out.csv";
        start.asNobody = true;
        start.tmpdir = (dir_ / "tmp").string();
      } else {
        fs::create_hard_link(small / "out.csv", small / "other name");
      }
      start.args = {"--batch", "in.csv", "--format", "csv", "--output", output};
      const int status = Run(start);
      // What the disk holds, copied where the test can read it.
      for (const auto& entry : fs::recursive_directory_iterator(small)) {
        if (!entry.is_regular_file()) continue;
        std::string flat = fs::relative(entry.path(), small).string();
        std::replace(flat.begin(), flat.end(), '/', '!');
        fs::copy_file(entry.path(), dir_ / "seen" / flat);
      }
      return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
    });
    if (result == 77) GTEST_SKIP() << "no small file system may be mounted here";
    EXPECT_EQ(result, 2);
    const std::string where = c.locked ? "locked!out.csv" : "out.csv";
    EXPECT_EQ(Text("seen/" + where), older);
    if (!c.locked) {
      EXPECT_EQ(Text("seen/other name"), older);
    }
    const std::string output = c.locked ? "small/locked/out.csv" : "small/out.csv";
    const std::string start = "torvex: Cannot write the output " + output +
                              ": No space left on device; it is as it was, and the whole new "
                              "output is in ";
    const std::string message = Text("stderr.txt");
    ASSERT_TRUE(message.starts_with(start) && message.ends_with("\n")) << message;
    const fs::path kept = message.substr(start.size(), message.size() - start.size() - 1);
    if (c.locked) {
      EXPECT_EQ(kept.parent_path(), dir_ / "tmp");
      EXPECT_EQ(Text(kept), fresh);
      fs::remove(kept);
    } else {
      EXPECT_EQ(kept.parent_path(), "small");
      EXPECT_EQ(Text("seen/" + kept.filename().string()), fresh);
    }
  }
}

// SIGTERM, SIGINT or SIGHUP while the run ends, a copy into a file with a
// second hard link among what it does then: sent as the last row goes in, or
// once the file's other name shows the copy begun. The file holds the older
// output or the whole new one, never a part, and the message says which.
TEST_F(BatchOutputTest, AStopWhileTheOutputIsCopiedInSaysWhatTheFileHolds) {
  const std::string rows = kHeader + Rows(4000);
  Put("in.csv", rows);
  ASSERT_TRUE(
      ExitedWith(Run(With({"--batch", "in.csv", "--format", "csv", "--output", "new.csv"})), 0));
  const std::string fresh = Text("new.csv");
  fs::remove(dir_ / "in.csv");
  fs::remove(dir_ / "new.csv");
  const std::string older = "the older output\n";
  const fs::path other = dir_ / "other name";
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string name = sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "SIGHUP";
    for (const bool atTheCopy : {false, true, true, true}) {
      SCOPED_TRACE(name + (atTheCopy ? " as the copy begins" : " after the last row"));
      Put("out.csv", older);
      fs::remove(other);
      fs::create_hard_link(dir_ / "out.csv", other);
      struct stat before {};
      ASSERT_EQ(::stat(other.c_str(), &before), 0);
      int pipe[2];
      ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);  // the end of the rows reaches the program
      Start start = With({"--batch", "-", "--format", "csv", "--output", "out.csv"});
      start.in = pipe[0];
      const pid_t pid = Spawn(start);
      ::close(pipe[0]);
      ASSERT_EQ(::write(pipe[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
      ::close(pipe[1]);
      int status = 0;
      bool ended = false;
      if (atTheCopy) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (struct stat now = before; !ended && std::chrono::steady_clock::now() < deadline;) {
          ended = ::waitpid(pid, &status, WNOHANG) == pid;
          if (::stat(other.c_str(), &now) == 0 &&
              (now.st_blocks != before.st_blocks || now.st_size != before.st_size ||
               now.st_mtim.tv_nsec != before.st_mtim.tv_nsec)) {
            break;
          }
        }
      }
      if (!ended) {
        ::kill(pid, sig);
        ::waitpid(pid, &status, 0);
      }
      const std::string message = Text("stderr.txt");
      const std::string held = Text("out.csv");
      EXPECT_EQ(Text("other name"), held);
      EXPECT_EQ(Names(),
                (std::vector<std::string>{"other name", "out.csv", "stderr.txt", "stdout"}));
      // Ended before the signal came, or came so late that the run was over
      // and the signal's own action ended the process.
      if (ExitedWith(status, 0) || (WIFSIGNALED(status) && WTERMSIG(status) == sig)) {
        EXPECT_EQ(held, fresh);
        EXPECT_EQ(message, "");
        continue;
      }
      ASSERT_TRUE(ExitedWith(status, 128 + sig)) << pty::Describe(status);
      if (held == older) {
        EXPECT_EQ(message, "torvex: Stopped by " + name + ": the output out.csv is as it was\n");
      } else {
        EXPECT_EQ(held, fresh) << "part of the new output";
        EXPECT_EQ(message, "torvex: Stopped by " + name +
                               ": the output out.csv holds the whole new output\n");
      }
    }
  }
}

}  // namespace
}  // namespace torvex
