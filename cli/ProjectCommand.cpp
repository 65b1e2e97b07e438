// marvique-cli project show FILE [--json] | project save IN OUT | project layers FILE [--json]
//              | project set IN OUT [--json PATCH] [NAME=VALUE ...]

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>

#include "cli/Command.h"
#include "compose/RebuildPipeline.h"
#include "project/FileIO.h"
#include "project/Json.h"
#include "project/ProjectPatch.h"
#include "project/SelectionCandidates.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique::cli {

namespace {

// Every setting under its record name as the file writes it, in file order.
void WriteSettings(TJsonWriter& json, const TSiteProject& project) {
  // Record names join the group's file prefix to the setting name. When a name comes up again
  // later in the write order, it is skipped, so the value of its first group and index is the one
  // written.
  std::set<std::string> seen;  // the shop group is written twice; list it once
  json.Key("settings").BeginObject();
  for (TSettingGroup group : SettingWriteOrder()) {
    const auto& def = SettingGroupDef(group);
    for (size_t i = 0; i < def.settings.size(); ++i) {
      std::string record = def.filePrefix + def.settings[i].name;
      if (seen.insert(record).second) json.Key(record).String(project.Settings().ValueAt(group, i));
    }
  }
  json.EndObject();

  // Only groups marked keepsValue2 take part here. Within them, only Choice settings whose number
  // is -1 are listed, keyed by the same record name as under "settings" and holding value2 instead
  // of the value.
  json.Key("value2").BeginObject();
  for (TSettingGroup group : SettingWriteOrder()) {
    const auto& def = SettingGroupDef(group);
    if (!def.keepsValue2) continue;
    for (size_t i = 0; i < def.settings.size(); ++i) {
      const TSettingValue& value = project.Settings().At(group, i);
      if (def.settings[i].kind == TSettingKind::Choice && value.number == -1)
        json.Key(def.filePrefix + def.settings[i].name).String(value.value2);
    }
  }
  json.EndObject();
}

// Builds one JSON object with members in a fixed order: settings, value2, textBlocks and fonts.
// textBlocks has an entry for every catalogue tag, empty ones included. fonts has one object per
// suffix holding size, bold, italic and name.
std::string ProjectJson(const TSiteProject& project) {
  TJsonWriter json;
  json.BeginObject();
  WriteSettings(json, project);
  json.Key("textBlocks").BeginObject();
  for (const TTextBlockDef& block : TextBlockCatalogue()) json.Key(block.tag).String(project.TextBlock(block.tag));
  json.EndObject();
  json.Key("fonts").BeginObject();
  for (const char* suffix : FontSuffixes()) {
    TSiteFont font = project.Font(suffix);
    json.Key(suffix).BeginObject();
    json.Key("size").Int(font.size).Key("bold").Bool(font.bold).Key("italic").Bool(font.italic);
    json.Key("name").String(font.name);
    json.EndObject();
  }
  json.EndObject();
  json.EndObject();
  return json.str();
}

// A readable summary: the stage, the layer list as the settings give it (the
// elements that a composition measures appear after a build), texts and fonts.
void PrintSummary(std::ostream& out, TSiteProject& project) {
  // The project is passed by non-const reference because BuildLayerList below changes it. The
  // stage and title lines print the stored text of Options settings as they are.
  const TSettingStore& s = project.Settings();
  using G = TSettingGroup;
  out << "Project: " << project.filePath.string() << "\n";
  out << "Stage: " << s.Text(G::Options, "SWFWidth") << "x" << s.Text(G::Options, "SWFHeight") << " pixels, "
      << s.Text(G::Options, "SpeedFPS") << " frames per second\n";
  out << "Page title: " << s.Text(G::Options, "htmltitleedit") << "\n";
  // Builds the element list from the settings before the loop reads Elements(). Place and size are
  // printed only for elements whose marker index is 0 or more.
  project.BuildLayerList();
  out << "Layers (before composition):\n";
  for (const TSiteElement& element : project.Elements()) {
    if (!element.listed) continue;
    out << "  " << element.name;
    if (element.markerIndex >= 0)
      out << " at (" << element.x << ", " << element.y << ") size " << element.width << "x" << element.height;
    out << (element.layer == TLayerKind::HTML ? " [HTML]" : "") << "\n";
  }
  // Each pair is a group and its label. Slot n, from 1 to 20, counts when its buttonindex setting
  // is above 0, and a group with no counted slot prints nothing. Example: two slots above 0 print
  // "Button bar: 2 buttons".
  for (auto [group, what] : {std::pair{G::Button, "Button bar"}, std::pair{G::D3Button, "3D carousel"}}) {
    int styled = 0;
    for (int n = 1; n <= 20; ++n) styled += s.Index(group, ButtonSettingName("buttonindex", n)) > 0;
    if (styled > 0) out << what << ": " << styled << (styled == 1 ? " button" : " buttons") << "\n";
  }
  out << "Text blocks in use:\n";
  for (const TTextBlockDef& block : TextBlockCatalogue()) {
    auto lines = project.TextBlockLines(block.tag);
    // Blocks with no lines are left out, and so is every block whose tag starts with ButtonMemo.
    if (lines.empty() || std::string(block.tag).starts_with("ButtonMemo")) continue;
    out << "  " << block.tag << ": " << lines.size() << (lines.size() == 1 ? " line" : " lines") << "\n";
  }
  out << "Fonts:\n";
  for (const char* suffix : FontSuffixes()) {
    TSiteFont font = project.Font(suffix);
    out << "  \"" << suffix << "\": " << font.name << " " << font.size << (font.bold ? " bold" : "")
        << (font.italic ? " italic" : "") << "\n";
  }
}

// Formats the three channels as "#RRGGBB" in upper-case hex; the seven characters and the
// terminator fill the eight-byte buffer. Example: red 255, green 128, blue 0 gives "#FF8000".
std::string MarkerColourText(const TMarkerColour& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
  return text;
}

// The layer list after a rebuild, as the designer shows it.
std::string LayersJson(const TSiteProject& project) {
  TJsonWriter json;
  json.BeginObject().Key("layers").BeginArray();
  // Every element is written, listed or not, together with its listed flag. colour is null and
  // resizable is false when markerIndex is below 0.
  for (const TSiteElement& e : project.Elements()) {
    json.BeginObject();
    json.Key("name").String(e.name).Key("key").String(e.key);
    json.Key("layer").String(e.layer == TLayerKind::HTML ? "HTML" : "Flash");
    json.Key("listed").Bool(e.listed).Key("marker").Int(e.markerIndex);
    json.Key("colour");
    if (e.markerIndex >= 0) json.String(MarkerColourText(e.markerColour));
    else json.Null();
    json.Key("x").Int(e.x).Key("y").Int(e.y).Key("width").Int(e.width).Key("height").Int(e.height);
    json.Key("resizable").Bool(e.markerIndex >= 0 && ElementResizable(e.key));
    json.EndObject();
  }
  json.EndArray().EndObject();
  return json.str();
}

// Unlike LayersJson, this prints only listed elements. The marker number, colour, place, size and
// resizable note follow only for an element with a marker.
void PrintLayers(std::ostream& out, const TSiteProject& project) {
  for (const TSiteElement& e : project.Elements()) {
    if (!e.listed) continue;
    out << e.name << (e.layer == TLayerKind::HTML ? " [HTML]" : "");
    if (e.markerIndex >= 0) {
      out << "  marker " << e.markerIndex << " " << MarkerColourText(e.markerColour) << "  at (" << e.x << ", "
          << e.y << ") size " << e.width << "x" << e.height << (ElementResizable(e.key) ? "  resizable" : "");
    }
    out << "\n";
  }
}

// Values the reader brought into range, on stderr.
void ReportReadNotes(const TSiteProject& project, const std::string& file) {
  std::string message = ReadNotesMessage(project.readNotes, file);
  // Each CR LF pair becomes a single LF. The CR at `at` is erased, and the next search starts past
  // the LF that moved into its place. Example: "a\r\nb\r\n" becomes "a\nb\n". An empty message
  // prints nothing.
  for (size_t at = message.find("\r\n"); at != std::string::npos; at = message.find("\r\n", at + 1))
    message.erase(at, 1);
  if (!message.empty()) std::cerr << message << "\n";
}

// Opens FILE into a fresh project and reports its read notes on stderr before returning it. show,
// save and set open through here; layers goes through the rebuild pipeline instead.
TSiteProject OpenReporting(const std::string& file) {
  TSiteProject project;
  project.OpenFile(file);
  ReportReadNotes(project, file);
  return project;
}

// PATCH: "-" for standard input, a text that starts with "{" as it is, else a file.
std::string PatchText(const std::string& argument) {
  std::string text;
  if (argument == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else if (argument.starts_with("{")) {
    text = argument;
  } else {
    std::vector<uint8_t> bytes = ReadWholeFile(argument);
    text.assign(bytes.begin(), bytes.end());
  }
  // A UTF-8 byte order mark at the start is dropped, whichever of the three sources supplied the
  // text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

// project set IN OUT [--json PATCH] [NAME=VALUE ...]: every change is checked
// before anything is written; a refused one names itself and OUT is not written.
int RunSet(const Args& args) {
  // args[0] is "set". The first two plain words are IN and OUT, and every later plain word is an
  // assignment. --json may come anywhere and takes the next word as PATCH, even one that starts
  // with "-".
  std::vector<std::string> files, assignments;
  std::optional<std::string> patchArgument;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json") {
      if (++i == args.size()) throw UsageError("project set: --json needs a PATCH");
      if (patchArgument) throw UsageError("project set: one --json PATCH");
      patchArgument = args[i];
    } else if (args[i].starts_with("--")) {
      throw UsageError("project set: unknown option " + args[i]);
    } else if (files.size() < 2) {
      files.push_back(args[i]);
    } else {
      assignments.push_back(args[i]);
    }
  }
  if (files.size() != 2) throw UsageError("project set: expected IN and OUT");
  TSiteProject project = OpenReporting(files[0]);
  // Without --json the patch starts empty. Command-line assignments are then added to it in the
  // order given.
  TProjectPatch patch = patchArgument ? ParseProjectPatch(PatchText(*patchArgument)) : TProjectPatch{};
  for (const std::string& assignment : assignments) AddAssignment(patch, assignment);
  // The patch changes only the project in memory. If any problem comes back, the exit code is 1
  // and SaveProjectFile is never reached.
  const std::vector<std::string> problems = ApplyProjectPatch(project, patch);
  if (!problems.empty()) {
    for (const std::string& problem : problems) std::cerr << "project set: " << problem << "\n";
    std::cerr << "project set: nothing written to " << files[1] << "\n";
    return 1;
  }
  SaveProjectFile(project, files[1], TWorkspace());
  return 0;
}

// The one project file and the --json switch of "show" and "layers".
std::pair<std::string, bool> FileAndJson(const Args& args, const std::string& command) {
  bool json = false;
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json") json = true;
    else if (args[i].starts_with("--")) throw UsageError(command + ": unknown option " + args[i]);
    else files.push_back(args[i]);
  }
  if (files.size() != 1) throw UsageError(command + ": expected one project file");
  return {files[0], json};
}

int Run(const Args& args) {
  if (args.empty()) throw UsageError("project: missing subcommand");
  const std::string& sub = args[0];
  // layers runs the rebuild pipeline, so the elements carry what a composition measures. The
  // pipeline's messages go to stderr one per line, which keeps stdout for the listing.
  if (sub == "layers") {
    auto [file, json] = FileAndJson(args, "project layers");
    TSiteProject project;
    TWorkspace workspace;
    TMessageOnlyView view([](const std::string& text) { std::cerr << text << "\n"; });
    TRebuildPipeline pipeline(project, workspace, view);
    pipeline.OpenProject(file);
    if (json) std::cout << LayersJson(project);
    else PrintLayers(std::cout, project);
    return 0;
  }
  if (sub == "show") {
    auto [file, json] = FileAndJson(args, "project show");
    TSiteProject project = OpenReporting(file);
    if (json) std::cout << ProjectJson(project);
    else PrintSummary(std::cout, project);
    return 0;
  }
  if (sub == "save") {
    // args must hold "save", IN and OUT exactly. No options are parsed here, so each word is taken
    // as a path.
    if (args.size() != 3) throw UsageError("project save: expected IN and OUT");
    TSiteProject project = OpenReporting(args[1]);
    SaveProjectFile(project, args[2], TWorkspace());
    return 0;
  }
  if (sub == "set") return RunSet(args);
  throw UsageError("project: unknown subcommand \"" + sub + "\"");
}

// Constructed during static initialisation, this adds "project" to the registry before main runs.
// The usage text is printed as it stands, both for --help and after a UsageError.
const CommandRegistrar registrar({"project",
                                  "  project show FILE [--json]   a project's settings, text blocks and fonts\n"
                                  "  project save IN OUT          read a project and write it again\n"
                                  "  project set IN OUT [--json PATCH] [NAME=VALUE ...]\n"
                                  "                               set settings and text blocks (names as in\n"
                                  "                               \"project show --json\"; PATCH: a file, \"-\" or\n"
                                  "                               the JSON itself, shaped as that output) and\n"
                                  "                               write OUT as Save does; a value refused is\n"
                                  "                               named, and nothing is written\n"
                                  "  project layers FILE [--json] rebuild a project and print its layer list (names,\n"
                                  "                               marker colours, places, sizes, resizability)",
                                  Run});

}  // namespace

}  // namespace marvique::cli
