// TORVEX in a web page: wires the page's terminal, printer, time log and clock
// to the program. The page calls torvex_run for each run and is told how it
// ended; its batch worker calls torvex_batch on the files it puts in the
// module's memory file system.

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "batch/batch_run.h"
#include "core/run.h"
#include "core/text_screen.h"
#include "core/traps.h"
#include "flow/pipe_schedule.h"
#include "page/kept_problems.h"
#include "page/page_panel.h"
#include "platform/batch_files.h"
#include "platform/cp437.h"
#include "platform/visible_text.h"
#include "platform/web/web_platform.h"
#include "program/run_loop.h"

namespace {

// clang-format off
EM_JS(void, PageRunEnded, (const char* message), {
  torvex.ended(UTF8ToString(message));
});

EM_JS(void, PageProblemPort, (void* port), { torvex.problemPort = port; });
// clang-format on

// The page's problems: the program's problem as a kept problem's CSV (the
// columns' header, then its row), and a kept problem offered to the program,
// read from a file the page wrote, as the batch mode reads a row.
class PageProblems : public torvex::ProblemInbox {
 public:
  explicit PageProblems(torvex::Run& run) : run_(run) {}

  // The problem of the run on its road, as UTF-8 CSV; empty before any.
  const std::string& Kept() {
    text_.clear();
    const torvex::Road* road = run_.ProblemRoad;
    if (road == nullptr) return text_;
    return KeptOf(*road, run_);
  }

  // A problem of the road as a kept problem's CSV (UTF-8): the columns'
  // header, then its row.
  const std::string& KeptOf(const torvex::Road& road, const torvex::ProblemContext& context) {
    text_ = torvex::PcTextToUtf8(torvex::KeptProblemCsv(road, context));
    return text_;
  }

  // Reads the kept problem the page wrote at `path`, to be taken at the
  // program's next key; returns why it cannot be, or an empty text.
  const std::string& Offer(const char* path) {
    offered_.reset();
    text_.clear();
    torvex::ProblemContext problem = run_;
    const torvex::Road* road = Read(path, problem, text_);
    if (road != nullptr) offered_ = Offered{problem, road};
    return text_;
  }

  // The kept problem at `path` with another identifier, as a kept problem's
  // CSV; why it cannot be, when the text holds no line end.
  const std::string& Renamed(const char* path, std::string_view identifier) {
    text_.clear();
    torvex::ProblemContext problem = run_;
    const torvex::Road* road = Read(path, problem, text_);
    if (road == nullptr) return text_;
    problem.Problem.Identifier = std::string(identifier);
    // The renamed row read back as the batch mode reads it: a name it
    // refuses is no name.
    const std::string csv = torvex::KeptProblemCsv(*road, problem);
    torvex::ProblemContext check = run_;
    if (torvex::ReadKeptProblemText(csv, check, text_) == nullptr) return text_;
    text_ = torvex::PcTextToUtf8(csv);
    return text_;
  }

  // The panel's figures for the problem on the form, worked as it stands, in
  // a schedule of the pipe table; empty when it cannot be worked.
  const std::string& Panel(torvex::flow::Schedule schedule) {
    text_.clear();
    if (run_.ProblemRoad != nullptr) {
      text_ = torvex::PanelJson(*run_.ProblemRoad, run_.Problem, schedule);
    }
    return text_;
  }

  const torvex::Road* Take(torvex::ProblemContext& context) override {
    if (!offered_) return nullptr;
    context = offered_->Problem;
    const torvex::Road* road = offered_->OnRoad;
    offered_.reset();
    return road;
  }

 private:
  struct Offered {
    torvex::ProblemContext Problem;
    const torvex::Road* OnRoad;
  };

  // The kept problem's file read into the context as the road's new
  // problem, as the batch mode reads its row; null, and why in `refusal`,
  // when it cannot be.
  static const torvex::Road* Read(const char* path, torvex::ProblemContext& context,
                                  std::string& refusal) {
    try {
      torvex::BatchInputFile file(path);
      return torvex::ReadKeptProblem(file, context, refusal);
    } catch (const torvex::FatalError& e) {
      refusal = e.what();
      return nullptr;
    }
  }

  torvex::Run& run_;
  std::string text_;
  std::optional<Offered> offered_;  // the problem offered, read, until taken
};

// Runs the program to its end and returns the message of a failure that
// ended it, or an empty text.
std::string RunInPage() {
  torvex::WebTerminal terminal;
  torvex::WebClock clock;
  torvex::WebTimeLog log;
  torvex::WebPrinter printer;
  torvex::TextScreen screen(terminal);
  torvex::Run run(screen, clock, log, printer);
  PageProblems problems(run);
  run.Inbox = &problems;
  PageProblemPort(&problems);
  try {
    torvex::RunProgram(run);
    screen.Present();
    return {};
  } catch (const std::exception& e) {
    screen.Present();
    return std::string("torvex: ") + e.what();
  } catch (...) {
    screen.Present();
    return "torvex: unexpected failure";
  }
}

// The size of a file in bytes, or 0.
std::size_t FileSize(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// The batch mode as the command line runs it, the output handed to the page
// piece by piece (kept by the page only when the run did not stop), the
// messages as they go to standard error (here the file `messagesPath`), a
// failure of the run itself the last of them.
int RunBatchOnFiles(const char* inputPath, const char* messagesPath, torvex::BatchFormat format) {
  const int fd = ::open(messagesPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return torvex::kBatchStopped;
  torvex::BatchOutputFile messages(fd, "standard error", torvex::BatchText::kMessages);
  int status = torvex::kBatchStopped;
  try {
    torvex::BatchInputFile file(inputPath);
    torvex::PageProgressInput input(file, FileSize(inputPath));
    torvex::PageBatchOutput output;
    torvex::WebClock clock;
    status = torvex::RunBatch(input, output, messages, clock, format);
  } catch (const std::exception& e) {
    const std::string line =
        "torvex: " + torvex::VisibleText(e.what(), torvex::KeptControls::kLineFeeds) + "\n";
    ::write(fd, line.data(), line.size());
  }
  ::close(fd);
  return status;
}

// A copy of the text for the page, which frees it.
char* AllocatedText(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// A text as a JSON string (PC text).
std::string JsonString(std::string_view text) {
  std::string json;
  torvex::AppendPageJsonText(json, text);
  return json;
}

// The kept problem at `path` as KeptProblemJson gives it; a file that cannot
// be read refused with why.
std::string KeptProblemJsonAt(const char* path) {
  try {
    torvex::BatchInputFile file(path);
    return torvex::KeptProblemJson(file);
  } catch (const torvex::FatalError& e) {
    return "{\"refusal\":" + JsonString(e.what()) + "}";
  }
}

// The kept problems' files of the folder gathered into its problems.csv, as
// torvex_export_kept_problems says.
std::string ExportKeptProblems(const std::string& folder, int count) {
  torvex::KeptProblemsFile kept;
  std::string refused;
  for (int i = 0; i < count; ++i) {
    std::string refusal;
    try {
      torvex::BatchInputFile file(folder + "/" + std::to_string(i) + ".csv");
      kept.Add(file, refusal);
    } catch (const torvex::FatalError& e) {
      refusal = e.what();
    }
    if (refusal.empty()) continue;
    if (!refused.empty()) refused += ',';
    refused += "[" + std::to_string(i) + "," + JsonString(refusal) + "]";
  }
  const std::string text = torvex::PcTextToUtf8(kept.Text());
  const std::string path = folder + "/problems.csv";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool written =
      fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ::close(fd);
  if (!written) return "{\"exported\":0,\"refused\":[],\"failed\":" + JsonString(path) + "}";
  return "{\"exported\":" + std::to_string(kept.Count()) + ",\"refused\":[" + refused + "]}";
}

}  // namespace

// Runs the batch mode on the CSV file `input` in the format named (report,
// csv or jsonl), handing the output to the page's torvex.batchOutput in
// pieces and writing the messages to `messages`; returns the exit status the
// command line would.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_batch(const char* input, const char* messages,
                                                 const char* format) {
  const std::optional<torvex::BatchFormat> named = torvex::BatchFormatNamed(format);
  if (!named) return torvex::kBatchStopped;
  return RunBatchOnFiles(input, messages, *named);
}

// The program's problem as a kept problem's CSV (UTF-8), for the page's
// "Save problem"; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_kept_problem(void* port) {
  return static_cast<PageProblems*>(port)->Kept().c_str();
}

// Where the page writes a kept problem it offers (a CSV of a header and a
// row), in the module's memory file system.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_offered_problem_path() {
  return "/offered.csv";
}

// Offers the kept problem the page wrote to the program, which takes it at
// its next key; returns why it would not, or an empty text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_offer_problem(void* port) {
  return static_cast<PageProblems*>(port)->Offer(torvex_offered_problem_path()).c_str();
}

// The kept problem the page wrote (see torvex_offered_problem_path) with the
// identifier `identifier` (UTF-8), as a kept problem's CSV; or why it cannot
// be, a text without a line end. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_renamed_problem(void* port,
                                                                   const char* identifier) {
  return static_cast<PageProblems*>(port)
      ->Renamed(torvex_offered_problem_path(), identifier)
      .c_str();
}

// The kept problem the page wrote at `path` as the page lists it: JSON
// (UTF-8) of its road, identifier and inputs, or of why the batch mode
// refuses it (see KeptProblemJson). The text is the caller's, to be freed.
extern "C" EMSCRIPTEN_KEEPALIVE char* torvex_read_kept_problem(const char* path) {
  return AllocatedText(torvex::PcTextToUtf8(KeptProblemJsonAt(path)));
}

// The kept problems the page wrote at `folder`/0.csv, 1.csv, ... (`count` of
// them) as one batch file, written to `folder`/problems.csv; returns JSON of
// how many it holds and of each the batch mode refuses, with why:
//   {"exported":2,"refused":[[1,"column flow_rate: ..."]]}
// The text is the caller's, to be freed.
extern "C" EMSCRIPTEN_KEEPALIVE char* torvex_export_kept_problems(const char* folder, int count) {
  return AllocatedText(torvex::PcTextToUtf8(ExportKeptProblems(folder, count)));
}

// The panel's figures as JSON for the schedule numbered `schedule` (see
// torvex_schedule_name); empty when the problem cannot be worked yet.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_panel(void* port, int schedule) {
  const int s = std::clamp(schedule, 0, torvex::flow::kScheduleCount - 1);
  return static_cast<PageProblems*>(port)->Panel(static_cast<torvex::flow::Schedule>(s)).c_str();
}

// The name of the schedule numbered `schedule` ("40", "10S"), or empty past
// the last.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_schedule_name(int schedule) {
  if (schedule < 0 || schedule >= torvex::flow::kScheduleCount) return "";
  return torvex::flow::ScheduleName(static_cast<torvex::flow::Schedule>(schedule));
}

extern "C" EMSCRIPTEN_KEEPALIVE void torvex_run() {
  const std::string message = RunInPage();
  PageProblemPort(nullptr);
  PageRunEnded(message.c_str());
}
