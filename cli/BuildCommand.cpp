// marvique-cli build PROJECT --out DIR [--html [--no-player] [--preview] [--zip FILE.zip]]
//
// Opens a project (a .fls file, or the name of a template project of the
// program folder's default_template), rebuilds it as the rebuild command does
// (temp.swf and the pages in the working folder) and publishes the movie, and
// with --html its page and media, into DIR under the project's name; with
// --zip also the published folder as one archive with an index.html at its
// root (without --out the folder is a temporary one, removed after); with
// --preview the page's preview picture, played in the player harness. Messages
// the program would show in a message box go to stderr; the files written are
// listed on stdout.

#include <cstdlib>
#include <iostream>
#include <optional>

#include "cli/Command.h"
#include "compose/RebuildPipeline.h"
#include "web/PageText.h"
#include "web/Publish.h"
#include "web/SiteFolder.h"

namespace marvique::cli {

namespace {

namespace fs = std::filesystem;

struct BuildOptions {
  std::string project;
  fs::path out;
  bool html = false;
  bool player = true;  // the page brings the player's web files along
  fs::path zip;        // the site as one archive as well
  bool preview = false;  // the page's preview picture
};

BuildOptions ParseOptions(const Args& args) {
  BuildOptions options;
  std::optional<std::string> project;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--html") {
      options.html = true;
    } else if (args[i] == "--no-player") {
      options.player = false;
    } else if (args[i] == "--preview") {
      options.preview = true;
    } else if (args[i] == "--out") {
      if (++i == args.size()) throw UsageError("build: --out needs a folder");
      options.out = args[i];
    } else if (args[i] == "--zip") {
      if (++i == args.size() || args[i].starts_with("--")) throw UsageError("build: --zip needs a file name");
      options.zip = args[i];
    } else if (args[i].starts_with("--")) {
      throw UsageError("build: unknown option " + args[i]);
    } else if (project) {
      throw UsageError("build: expected one project");
    } else {
      project = args[i];
    }
  }
  if (!project) throw UsageError("build: missing project");
  if (options.out.empty() && options.zip.empty()) throw UsageError("build: missing --out DIR");
  if (!options.player && !options.html) throw UsageError("build: --no-player goes with --html");
  if (!options.zip.empty() && !options.html) throw UsageError("build: --zip goes with --html");
  if (options.preview && !options.html) throw UsageError("build: --preview goes with --html");
  options.project = *project;
  return options;
}

// The project file: the argument as a path when it names a file, else a
// template project of that name (a bare name, no folder).
fs::path FindProject(const std::string& argument, const TWorkspace& workspace) {
  std::error_code ec;
  fs::path path(argument);
  if (fs::is_regular_file(path, ec)) return path;
  if (fs::exists(path, ec)) throw TProjectError("\"" + argument + "\" is not a project file");
  bool bareName = argument.find('/') == std::string::npos && path.extension() != ".fls";
  if (!bareName) throw TProjectError("project file \"" + argument + "\" not found");
  fs::path gallery = workspace.GalleryProject(argument);
  if (fs::is_regular_file(gallery, ec)) return gallery;
  throw TProjectError("no project file \"" + argument + "\" and no template project \"" + argument + "\" (" +
                      gallery.string() + ")");
}

// A message box text on one line per line: CR LF becomes a line break.
void PrintMessage(const std::string& text) {
  std::string line = ReplaceAll(text, "\r\n", "\n");
  std::cerr << line << "\n";
}

// A folder of its own under the system's temporary folder, removed with the object.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "marvique-site-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw TProjectError("cannot make a temporary folder in " + fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

int Run(const Args& args) {
  BuildOptions options = ParseOptions(args);
  std::optional<TScratchFolder> scratch;
  if (options.out.empty()) options.out = scratch.emplace().path();
  TWorkspace workspace;
  fs::path projectFile = FindProject(options.project, workspace);
  workspace.WorkingFolder();  // a working folder that cannot be made ends the command before anything is read
  CheckPublishFolder(options.out, workspace);
  EnsureFolder(options.out);

  TSiteProject project;
  TMessageOnlyView view(PrintMessage);
  TRebuildPipeline pipeline(project, workspace, view);
  pipeline.OpenProject(projectFile);
  std::cout << "rebuilt " << pipeline.MovieFile().string() << "\n";

  TPublishTarget target;
  target.moviePath = options.out / (projectFile.stem().string() + ".swf");
  target.mode = options.html ? TPublishMode::MovieAndPage : TPublishMode::MovieOnly;
  target.includePlayer = options.player;
  target.zipPath = options.zip;
  target.previewPicture = options.preview;
  Publish(project, workspace, target, PrintMessage);
  if (!scratch) {
    std::cout << "wrote " << target.moviePath.string() << "\n";
    if (options.html) std::cout << "wrote " << target.PagePath().string() << "\n";
  }
  if (!options.zip.empty()) std::cout << "wrote " << options.zip.string() << "\n";
  return 0;
}

const CommandRegistrar registrar(
    {"build",
     "  build PROJECT --out DIR [--html [--no-player] [--preview] [--zip FILE.zip]]\n"
     "                               rebuild a project (a .fls file or a template\n"
     "                               project's name) and publish its movie, with\n"
     "                               --html also its page and media and the player's\n"
     "                               web files (ruffle/; --no-player leaves them out,\n"
     "                               for sites that bring their own), into DIR;\n"
     "                               --preview also the page's preview picture\n"
     "                               (NAME-preview.png, played in the player harness)\n"
     "                               for link previews and browsers without the player;\n"
     "                               --zip also writes the site as one archive with\n"
     "                               an index.html at its root, for hosts that take\n"
     "                               uploads (without --out, only the archive)",
     Run});

}  // namespace

}  // namespace marvique::cli
