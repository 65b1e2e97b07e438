// marvique-gallery: makes the gallery pictures (see GalleryPictures.h).
//
//   marvique-gallery stale   --program DIR --pictures DIR
//   marvique-gallery refresh --program DIR --pictures DIR --player DIR [--all] [--parallel N] [NAME...]
//   marvique-gallery table   --program DIR
//
// stale lists the template projects whose picture is missing or older than
// what it shows. refresh builds those (or the named ones, or with --all every
// one) with marvique-cli, plays their pages in the player harness until two
// plays in a row give the same picture, and keeps the pictures and their
// digests in the pictures folder; pictures of projects that are gone are
// removed. scripts/gallery-pictures runs it on the build tree. table prints,
// in Markdown, the projects of each gallery tab with the theme, elements and
// library styles each one uses, and what the whole gallery covers.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "authoring/ImageReader.h"
#include "tools/gallery/GalleryCoverage.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::gallery {
namespace {

namespace fs = std::filesystem;

// The parsed command line. Free arguments become names, and parallel defaults to 2.
struct TOptions {
  std::string command;
  fs::path program, pictures, player;
  bool all = false;
  int parallel = 2;
  std::vector<std::string> names;
};

// Throws invalid_argument, which main turns into exit status 2 with this text.
[[noreturn]] void Usage(const std::string& problem) {
  throw std::invalid_argument(
      problem +
      "\nusage: marvique-gallery stale --program DIR --pictures DIR\n"
      "       marvique-gallery refresh --program DIR --pictures DIR --player DIR [--all] [--parallel N] [NAME...]\n"
      "       marvique-gallery table --program DIR");
}

// The command must come first, and options may follow in any order. The value lambda consumes the
// next argument. A --parallel value that is non-numeric or below 1 becomes 1, since atoi gives 0.
TOptions Parse(int argc, char** argv) {
  TOptions o;
  if (argc < 2) Usage("missing command");
  o.command = argv[1];
  if (o.command != "stale" && o.command != "refresh" && o.command != "table") Usage("unknown command " + o.command);
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--program") o.program = value();
    else if (arg == "--pictures") o.pictures = value();
    else if (arg == "--player") o.player = value();
    else if (arg == "--all") o.all = true;
    else if (arg == "--parallel") o.parallel = std::max(1, std::atoi(value().c_str()));
    else if (arg.starts_with("--")) Usage("unknown option " + arg);
    else o.names.push_back(arg);
  }
  // table needs only --program; stale and refresh also need --pictures.
  if (o.program.empty() || (o.pictures.empty() && o.command != "table")) Usage("--program and --pictures are needed");
  if (o.command == "refresh" && o.player.empty()) Usage("refresh needs --player");
  return o;
}

// Wraps the text in single quotes for the shell, with each ' written as '\'' (close, escaped
// quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int Run(const std::string& command) {
  int status = std::system(command.c_str());
  // Gives -1 when the shell could not be started, and otherwise the command's exit code.
  return status == -1 ? -1 : WEXITSTATUS(status);
}

bool IsStale(const TWorkspace& workspace, const TGalleryProject& project, const TDigests& digests,
             const fs::path& pictures) {
  // A picture is stale when it has no digest row, no .png, or a recorded digest that differs from
  // the current one. The digest is computed last, only when the cheaper checks pass.
  const std::string name = PictureName(project.name);
  auto found = digests.find(name);
  std::error_code error;
  return found == digests.end() || !fs::is_regular_file(pictures / (name + ".png"), error) ||
         found->second != InputsDigest(workspace, project);
}

// The status a batch item's report gives ("status N" on its first line), or -1.
int ReportStatus(const fs::path& png) {
  // The report lies next to the .png with a .report extension. Its first word must be "status"
  // followed by a number; otherwise, or when the file is missing, the result is -1.
  std::ifstream in(fs::path(png).replace_extension(".report"));
  std::string key;
  int status = -1;
  return in >> key >> status && key == "status" ? status : -1;
}

int Refresh(const TOptions& o, const TWorkspace& workspace, const std::vector<TGalleryProject>& projects) {
  TDigests digests = ReadDigests(o.pictures / "digests.tsv");
  const std::set<std::string> named(o.names.begin(), o.names.end());
  std::vector<const TGalleryProject*> chosen;
  std::set<std::string> known;
  for (const TGalleryProject& project : projects) {
    known.insert(PictureName(project.name));
    // A project is chosen by --all, by its full or picture name, or, only when no names are given,
    // by being stale.
    bool wanted = o.all || named.count(project.name) || named.count(PictureName(project.name)) ||
                  (named.empty() && IsStale(workspace, project, digests, o.pictures));
    if (wanted) chosen.push_back(&project);
  }
  // An unknown name throws before anything is removed or built.
  for (const std::string& name : named)
    if (!known.count(PictureName(name))) throw std::runtime_error("no template project \"" + name + "\"");

  // Pictures of projects that are gone.
  for (auto it = digests.begin(); it != digests.end();) {
    // A digest row whose name no project has loses both its .png and its row.
    if (known.count(it->first)) {
      ++it;
      continue;
    }
    std::cout << "removed the picture of " << it->first << " (no such project)\n";
    fs::remove(o.pictures / (it->first + ".png"));
    it = digests.erase(it);
  }
  // The digests are written even with nothing to build, so the removals above persist.
  if (chosen.empty()) {
    WriteDigests(o.pictures / "digests.tsv", digests);
    std::cout << "every picture is current\n";
    return 0;
  }

  // The scratch folder is named by process id and cleared before use.
  fs::path scratch = fs::temp_directory_path() / ("marvique-gallery-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch / "site");
  // Every marvique-cli run gets MARVIQUE_WORK_DIR pointing into the scratch folder.
  const std::string env = "MARVIQUE_WORK_DIR=" + Quote((scratch / "work").string()) + " ";
  const std::string cli = Quote((o.program / "marvique-cli").string());
  std::map<std::string, std::string> lines;  // each project's page
  // Each digest is taken before its project is built: a project changed while
  // the pages play stays stale.
  std::map<std::string, std::string> built;
  for (const TGalleryProject* project : chosen) {
    const std::string name = PictureName(project->name);
    built[name] = InputsDigest(workspace, *project);
    const fs::path site = scratch / "site" / name;
    std::cout << "building " << project->name << "\n" << std::flush;
    std::string build = env + cli + " build " + Quote(project->file.string()) + " --out " + Quote(site.string()) +
                        " --html --no-player > " + Quote((scratch / "build.log").string()) + " 2>&1";
    // The first failing build returns 1 at once, before any page is played and before digests.tsv
    // is written.
    if (Run(build) != 0) {
      std::ifstream log(scratch / "build.log");
      std::cerr << "marvique-cli build " << project->name << " failed:\n" << log.rdbuf();
      return 1;
    }
    // The page to play is <site>/<project file stem>.html.
    lines[project->name] = (site / (project->file.stem().string() + ".html")).string();
  }
  // A picture is kept once two plays in a row give the same picture (a busy
  // machine can leave a movie behind its clock), and never while it is flat.
  constexpr int kPasses = 4;
  // Two pictures count as the same when their mean difference is at most 5 out of 255.
  constexpr double kSame = 5.0;
  std::map<std::string, TImageBuffer> previous;
  std::vector<const TGalleryProject*> pending = chosen;
  int failed = 0;
  for (int pass = 1; pass <= kPasses && !pending.empty(); ++pass) {
    const fs::path out = scratch / ("pass" + std::to_string(pass));
    std::string batch;
    // One batch line per page: the page path, the output .png and the window as WxH, separated by
    // tabs.
    for (const TGalleryProject* project : pending)
      batch += lines.at(project->name) + "\t" + (out / (PictureName(project->name) + ".png")).string() + "\t" +
               std::to_string(project->WindowWidth()) + "x" + std::to_string(project->WindowHeight()) + "\n";
    const fs::path list = scratch / ("pass" + std::to_string(pass) + ".batch");
    std::ofstream(list) << batch;
    std::cout << "playing " << pending.size() << " pages (pass " << pass << ")\n" << std::flush;
    // This command's own exit status is not used; each page's outcome is read from its report
    // below.
    Run("node " + Quote((o.player / "render.mjs").string()) + " page --batch " + Quote(list.string()) + " --root " +
        Quote((scratch / "site").string()) + " --ruffle " + Quote((o.program / "ruffle").string()) + " --wait-ms " +
        std::to_string(kPictureWaitMs) + " --timeout-ms 60000 --parallel " + std::to_string(o.parallel) +
        " --picture " + std::to_string(kPictureWidth) + "x" + std::to_string(kPictureHeight) + " 2> " +
        Quote((out.string() + ".log")));
    std::vector<const TGalleryProject*> again;
    for (const TGalleryProject* project : pending) {
      const std::string name = PictureName(project->name);
      const fs::path png = out / (name + ".png");
      // A failed play is counted and dropped from later passes.
      if (ReportStatus(png) != 0 || !fs::is_regular_file(png)) {
        std::cerr << project->name << ": the player failed, see " << fs::path(png).replace_extension(".report") << "\n";
        ++failed;
        continue;
      }
      TImageBuffer picture = LoadPicture(png);
      auto last = previous.find(name);
      // The first pass has no previous picture, so every picture is played at least twice before
      // it is kept.
      const bool steady = last != previous.end() && MeanDifference(last->second, picture) <= kSame;
      // A flat picture (under 2% of pixels standing out) or a changing one is retried while passes
      // remain. On the last pass, the picture is kept anyway.
      if (StandingOut(picture) < 0.02 || !steady) {
        if (pass < kPasses) {
          previous[name] = std::move(picture);
          again.push_back(project);
          continue;
        }
        std::cerr << project->name << ": no steady picture after " << kPasses << " plays; keeping the last one\n";
      }
      fs::copy_file(png, o.pictures / (name + ".png"), fs::copy_options::overwrite_existing);
      // The recorded digest is the one taken before the build, not a fresh one.
      digests[name] = built.at(name);
      std::cout << "pictured " << project->name << "\n";
    }
    pending = std::move(again);
  }
  WriteDigests(o.pictures / "digests.tsv", digests);
  // Pictures that succeeded keep their digests. On any failure, the scratch folder stays for
  // inspection.
  if (failed) {
    std::cerr << failed << " project(s) failed; their files stay in " << scratch << "\n";
    return 1;
  }
  fs::remove_all(scratch);
  return 0;
}

std::string Joined(const std::set<std::string>& members) {
  std::string text;
  // Members are joined in set order, which is sorted, separated by ", ".
  for (const std::string& m : members) text += (text.empty() ? "" : ", ") + m;
  return text;
}

// The gallery tab a project is listed under.
std::string Tab(const TGalleryProject& project) {
  const std::string name = PictureName(project.name);
  // The page flag decides first, then the "shape_" prefix.
  if (project.page) return "HTML Theme Samples";
  return name.starts_with("shape_") ? "Flash BG Samples" : "Stuff Samples";
}

// Opens every project once, gathering tab counts, element counts and the union of each style
// family. The summary tables print first, followed by the per-project rows kept in rows.
void PrintTable(const std::vector<TGalleryProject>& projects) {
  std::map<std::string, int> tabs;
  std::map<std::string, std::set<std::string>> whole;
  std::map<std::string, int> elementCounts;
  std::ostringstream rows;
  rows << "| project | tab | theme | elements | library styles |\n|---|---|---|---|---|\n";
  for (const TGalleryProject& project : projects) {
    TSiteProject site;
    site.OpenFile(project.file);
    TCoverage coverage = ProjectCoverage(site);
    ++tabs[Tab(project)];
    std::string styles;
    for (const std::string& family : StyleFamilies()) {
      // Indexing with [] inserts an empty set for an unused family, which is then skipped.
      if (coverage[family].empty()) continue;
      styles += (styles.empty() ? "" : "; ") + family + ": " + Joined(coverage[family]);
      whole[family].insert(coverage[family].begin(), coverage[family].end());
    }
    for (const std::string& element : coverage["elements"]) ++elementCounts[element];
    rows << "| " << project.name << " | " << Tab(project) << " | " << Joined(coverage["themes"]) << " | "
         << Joined(coverage["elements"]) << " | " << styles << " |\n";
  }
  std::cout << "Projects: " << projects.size() << "\n\n| tab | projects |\n|---|---|\n";
  for (const auto& [tab, count] : tabs) std::cout << "| " << tab << " | " << count << " |\n";
  std::cout << "\n| element | projects |\n|---|---|\n";
  for (const auto& [element, count] : elementCounts) std::cout << "| " << element << " | " << count << " |\n";
  std::cout << "\n| style family | members used |\n|---|---|\n";
  for (const std::string& family : StyleFamilies())
    std::cout << "| " << family << " | " << whole[family].size() << ": " << Joined(whole[family]) << " |\n";
  std::cout << "\n" << rows.str();
}

int Main(int argc, char** argv) {
  TOptions o = Parse(argc, argv);
  // table and stale never create the pictures folder; only refresh creates it.
  TWorkspace workspace(o.program, fs::temp_directory_path() / "marvique-gallery-work");
  const std::vector<TGalleryProject> projects = GalleryProjects(workspace);
  if (o.command == "table") {
    PrintTable(projects);
    return 0;
  }
  if (o.command == "stale") {
    TDigests digests = ReadDigests(o.pictures / "digests.tsv");
    for (const TGalleryProject& project : projects)
      if (IsStale(workspace, project, digests, o.pictures)) std::cout << project.name << "\n";
    return 0;
  }
  fs::create_directories(o.pictures);
  return Refresh(o, workspace, projects);
}

}  // namespace
}  // namespace marvique::gallery

// Usage errors exit with 2, and any other exception exits with 1, each after printing its message.
int main(int argc, char** argv) {
  try {
    return marvique::gallery::Main(argc, argv);
  } catch (const std::invalid_argument& e) {
    std::cerr << "marvique-gallery: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "marvique-gallery: " << e.what() << "\n";
    return 1;
  }
}
