// The folders of src/ stand on one another: each may include only the folders
// written here. The test reads every #include "..." under src/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace torvex {
namespace {

// Folder -> the folders it may include (itself always among them), the road
// folders apart (RoadFolders). main.cpp and web_main.cpp, which wire the
// program to the terminal and to the web page, may include everything.
const std::map<std::string, std::set<std::string>>& LayerIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed = {
      {"core", {"core"}},
      {"flow", {"core", "flow"}},
      {"layout", {"core", "flow", "layout"}},
      {"entry", {"core", "entry"}},
      {"aids", {"core", "flow", "entry", "aids"}},
      {"road", {"core", "flow", "layout", "entry", "road"}},
      // The engineering answers ask the road for what they work on, and never
      // name one.
      {"engineering", {"core", "flow", "layout", "entry", "road", "engineering"}},
      // The line screen stands on the engineering answers and asks the road
      // as they do.
      {"answers", {"core", "flow", "layout", "entry", "road", "engineering", "answers"}},
      // The road list, and the road folders it names (RoadFolders).
      {"catalog", {"core", "flow", "layout", "entry", "road", "catalog"}},
      {"program",
       {"core", "flow", "layout", "entry", "aids", "road", "catalog", "answers", "program"}},
      // One reading and writing of a problem's row, for the batch and the page.
      {"codec", {"core", "flow", "layout", "entry", "aids", "road", "engineering", "codec"}},
      {"batch",
       {"core", "flow", "layout", "entry", "aids", "road", "engineering", "catalog", "codec",
        "batch"}},
      // The web page's kept problems and panel, on the batch mode's reading.
      {"page",
       {"core", "flow", "layout", "entry", "aids", "road", "engineering", "catalog", "codec",
        "batch", "page"}},
      {"platform", {"core", "platform"}},
  };
  return allowed;
}

// The folder of a path ("gas" of "gas/gas_road.h"), or "" for one at the top.
std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

struct SourceFile {
  std::string Path;  // relative to src/
  std::string Text;
};

// The road folders: those the road list (catalog/road_list.cpp) includes
// that are no layer. Each stands on the layers a road stands on, the road
// description among them, and on nothing else; the road list may include
// each.
std::set<std::string> RoadFolders(const std::vector<SourceFile>& files) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::set<std::string> roads;
  for (const SourceFile& file : files) {
    if (file.Path != "catalog/road_list.cpp") continue;
    std::istringstream lines(file.Text);
    std::string line;
    while (std::getline(lines, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string folder = FolderOf(m[1]);
      if (!folder.empty() && !LayerIncludes().contains(folder)) roads.insert(folder);
    }
  }
  return roads;
}

// The layers and the road folders, each with the folders it may include.
std::map<std::string, std::set<std::string>> AllowedIncludes(const std::vector<SourceFile>& files) {
  std::map<std::string, std::set<std::string>> allowed = LayerIncludes();
  for (const std::string& road : RoadFolders(files)) {
    allowed[road] = {"core", "flow", "layout", "entry", "road", road};
    allowed["catalog"].insert(road);
  }
  return allowed;
}

// Every include that breaks the layering, as "file -> included" lines. A file
// outside the known folders, or an include of a folder that is not one of
// them, breaks it too.
std::vector<std::string> ForbiddenIncludes(const std::vector<SourceFile>& files) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const auto allowed = AllowedIncludes(files);
  std::vector<std::string> forbidden;
  for (const SourceFile& file : files) {
    const std::string folder = FolderOf(file.Path);
    const bool wiring = folder.empty() && (file.Path == "main.cpp" || file.Path == "web_main.cpp");
    const auto rule = allowed.find(folder);
    std::istringstream lines(file.Text);
    std::string line;
    while (std::getline(lines, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      const std::string targetFolder = FolderOf(target);
      const bool known = allowed.contains(targetFolder);
      const bool ok =
          known && (wiring || (rule != allowed.end() && rule->second.contains(targetFolder)));
      if (!ok) forbidden.push_back(file.Path + " -> " + target);
    }
  }
  return forbidden;
}

std::vector<SourceFile> ReadSources(const std::filesystem::path& root) {
  std::vector<SourceFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({entry.path().lexically_relative(root).generic_string(), text.str()});
  }
  return files;
}

TEST(LayeringTest, TheRuleCatchesEachKindOfBreak) {
  const std::vector<SourceFile> fixture = {
      // The road list names the road folders: a new one, pump/, by its line.
      {"catalog/road_list.cpp",
       "#include \"catalog/road_list.h\"\n#include \"gas/gas_road.h\"\n"
       "#include \"liquid/liquid_road.h\"\n#include \"pump/pump_road.h\"\n"},
      {"pump/pump_road.cpp", "#include \"road/road.h\"\n#include \"pump/pump_calc.h\"\n"},
      {"pump/pump_calc.cpp", "#include \"flow/friction_factor.h\"\n#include \"gas/gas_calc.h\"\n"},
      {"fan/fan_road.cpp", "#include \"road/road.h\"\n"},
      {"gas/gas_results.cpp",
       "#include \"gas/gas_calc.h\"\n#include \"liquid/liquid_results.h\"\n"},
      {"aids/gas_density_aid.cpp", "  #  include \"gas/gas_constants.h\"  // a road\n"},
      {"core/run.h", "#include <string>\n#include \"entry/form.h\"\n"},
      {"program/startup.cpp",
       "#include \"platform/curses_terminal.h\"\n#include \"catalog/road_list.h\"\n"},
      {"flow/friction_factor.h", "#include \"shell/problem.h\"\n"},
      {"extra/thing.cpp", "#include \"core/run.h\"\n"},
      {"main.cpp", "#include \"platform/curses_terminal.h\"\n#include \"program/run_loop.h\"\n"},
      {"platform/file_printer.h", "#include \"core/printer.h\"\n"},
      {"web_main.cpp",
       "#include \"platform/web/web_platform.h\"\n#include \"program/run_loop.h\"\n"},
      {"platform/web/web_platform.cpp", "#include \"program/run_loop.h\"\n"},
      {"helpers.cpp", "#include \"core/run.h\"\n"},
      // The road description knows no road; only the road list names them.
      {"road/road.cpp", "#include \"entry/form.h\"\n#include \"gas/gas_road.h\"\n"},
      {"batch/batch_run.cpp",
       "#include \"catalog/road_list.h\"\n#include \"liquid/liquid_form.h\"\n"},
      {"liquid/liquid_road.cpp", "#include \"road/road.h\"\n#include \"catalog/road_list.h\"\n"},
      // The engineering answers know no road, nor the list of them.
      {"engineering/line_solver.cpp",
       "#include \"road/road.h\"\n#include \"gas/gas_calc.h\"\n#include \"catalog/road_list.h\"\n"},
      // The line screen knows no road either; only the program's flow
      // reaches it.
      {"answers/line_screen.cpp",
       "#include \"engineering/line_solver.h\"\n#include \"gas/gas_calc.h\"\n"},
      {"road/road.cpp", "#include \"answers/line_screen.h\"\n"},
      {"program/run_loop.cpp", "#include \"answers/line_screen.h\"\n"},
  };
  const std::vector<std::string> expected = {
      "pump/pump_calc.cpp -> gas/gas_calc.h",
      "fan/fan_road.cpp -> road/road.h",  // a folder the road list does not name
      "gas/gas_results.cpp -> liquid/liquid_results.h",
      "aids/gas_density_aid.cpp -> gas/gas_constants.h",
      "core/run.h -> entry/form.h",
      "program/startup.cpp -> platform/curses_terminal.h",
      "flow/friction_factor.h -> shell/problem.h",
      "extra/thing.cpp -> core/run.h",
      "platform/web/web_platform.cpp -> program/run_loop.h",
      "helpers.cpp -> core/run.h",
      "road/road.cpp -> gas/gas_road.h",
      "batch/batch_run.cpp -> liquid/liquid_form.h",
      "liquid/liquid_road.cpp -> catalog/road_list.h",
      "engineering/line_solver.cpp -> gas/gas_calc.h",
      "engineering/line_solver.cpp -> catalog/road_list.h",
      "answers/line_screen.cpp -> gas/gas_calc.h",
      "road/road.cpp -> answers/line_screen.h",
  };
  EXPECT_EQ(ForbiddenIncludes(fixture), expected);
}

TEST(LayeringTest, EveryIncludeUnderSrcKeepsTheLayering) {
  const std::vector<SourceFile> files = ReadSources(TORVEX_SOURCE_DIR);
  ASSERT_FALSE(files.empty()) << "no sources found under " << TORVEX_SOURCE_DIR;
  const std::vector<std::string> forbidden = ForbiddenIncludes(files);
  std::string list;
  for (const std::string& f : forbidden) list += "  " + f + "\n";
  EXPECT_TRUE(forbidden.empty()) << "includes that break the layering:\n" << list;
}

}  // namespace
}  // namespace torvex
