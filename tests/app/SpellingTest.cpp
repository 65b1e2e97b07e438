// Every caption, message and title the program shows is spelled right: the
// string literals of the program's sources that read as text (several words,
// or one capitalised word such as a caption) are split into words and
// checked with Debian's hunspell and its English dictionaries (US and GB).
// Names are not text: the project file's setting and text block names, the
// editors' class names and the page themes' names stay exactly as they are,
// whatever their spelling, and so does the shop's table of label
// translations. A short list of allowed words covers product names, file
// formats and trade terms.

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "project/SettingCatalog.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

// The source folders whose texts reach the user, and what in them is not text.
constexpr const char* kFolders[] = {"app", "app/editors", "compose", "web", "project", "cli"};
// The shop's label translations: values of the shop's settings in eight languages.
constexpr const char* kNotEnglish[] = {"app/editors/ShopListRules.cpp"};

// Words the dictionaries do not hold but that are right here.
const std::set<std::string> kAllowed = {
    "Marvique", "marvique",                   // the program
    "Paypal",                                 // the payment service, as the shop's captions name it
    "Jpeg", "Bmp",                            // file formats in the file dialogs' filters
    "Slidebar",                               // the page themes' side bar (element names read by the builders)
    "Outdent",                                // the HTML editor's editing command
    "Ok", "Url",                              // object names of buttons ("OkButton", "EditUrl")
    "Bg",                                     // in the menu component's member names ("SubButtonBgRadius")
    "url",                                    // the style sheet function url(...)
    "Spherify",                               // a 3D letter style
    "zlib", "json", "crc", "cli", "swf",      // the command line's own terms (its "swf dump")
    "resizable", "resizability",
    "xmin", "xmax", "ymin", "ymax",           // rectangle fields the command line prints
};

struct TLiteral {
  std::string text;
  std::string where;  // file:line
};

// The string literals of a C++ source: comments, character literals and raw
// strings (scripts and pages written into the program) are left out.
std::vector<TLiteral> StringLiterals(const fs::path& file, const std::string& name) {
  const std::string s = ReadFileBytes(file);
  std::vector<TLiteral> out;
  int line = 1;
  auto lineAt = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < s.size(); ++k) line += s[k] == '\n';
  };
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      size_t end = s.find('\n', i);
      i = end == std::string::npos ? s.size() : end;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i);
      lineAt(i, end);
      i = end + 2;
    } else if (s[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
      size_t j = i + 1;
      while (j < s.size() && s[j] != '\'') j += s[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      const size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t end = s.find(close, open);
      lineAt(i, end);
      i = end + close.size();
    } else if (s[i] == '"') {
      std::string text;
      size_t j = i + 1;
      for (; j < s.size() && s[j] != '"'; ++j) {
        if (s[j] == '\\') {
          ++j;
          text += s[j] == 'n' ? '\n' : s[j] == 'r' ? '\r' : s[j] == 't' ? '\t' : s[j];
        } else {
          text += s[j];
        }
      }
      out.push_back({text, name + ":" + std::to_string(line)});
      i = j + 1;
    } else {
      line += s[i] == '\n';
      ++i;
    }
  }
  return out;
}

// Names that are read and written as they are: settings, text blocks, editor classes, themes.
const std::set<std::string>& Names() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all;
    for (TSettingGroup group : SettingReadOrder()) {
      const TSettingGroupDef& def = SettingGroupDef(group);
      all.insert(def.className);
      for (const TSettingDef& setting : def.settings) all.insert(setting.name);
    }
    for (const TTextBlockDef& block : TextBlockCatalogue()) all.insert(block.tag);
    for (const std::string& entry : ThemeListEntries()) all.insert(ThemeName(entry));
    for (const std::string& editorClass : EditorClasses()) all.insert(editorClass);
    all.insert("Tdynamictextform");
    all.insert("GlintraSiteBuilder");  // the working folder
    all.insert("Defalut");             // the stored value for the theme's own background picture
    return all;
  }();
  return names;
}

// A name, or the first part of names the code completes ("PageBackGroundScalewidth" + k).
bool IsName(const std::string& text) {
  const auto& names = Names();
  auto after = names.lower_bound(text);
  return after != names.end() && after->compare(0, text.size(), text) == 0;
}

// Whether a literal reads as text for the user: several words, or one
// capitalised word (a caption such as "Preview" or "Hide:"); markup, scripts
// and names are not.
bool ReadsAsText(const std::string& text) {
  if (text.find_first_of("<{;=") != std::string::npos) return false;
  if (text.find(' ') != std::string::npos) return true;
  static const std::regex caption("[A-Z][A-Za-z]*[a-z][:.!]*");
  return std::regex_match(text, caption) && !IsName(text);
}

// The words of a text: file names, addresses and identifiers with "_" left
// out, words written together split where a capital starts one
// ("SlideShow"), short all-capital words (SWF, HTML, URL) taken as acronyms.
std::vector<std::string> Words(std::string text) {
  static const std::regex skipped(R"(https?://\S+|\S*_\S*|\*?\.[A-Za-z0-9]+\b|yyyy-MM-dd|HH:mm:ss)");
  text = std::regex_replace(text, skipped, " ");
  static const std::regex token("[A-Za-z]+");
  static const std::regex part("[A-Z]?[a-z]+|[A-Z]+(?![a-z])");
  std::vector<std::string> words;
  for (std::sregex_iterator t(text.begin(), text.end(), token), end; t != end; ++t) {
    const std::string word = t->str();
    for (std::sregex_iterator p(word.begin(), word.end(), part); p != end; ++p) {
      const std::string w = p->str();
      const bool acronym = std::all_of(w.begin(), w.end(), [](char c) { return std::isupper(c); }) && w.size() <= 4;
      if (w.size() >= 2 && !acronym) words.push_back(w);
    }
  }
  return words;
}

TEST(Spelling, TheWordsOfTheSplittingAreTheOnesAReaderSees) {
  EXPECT_EQ(Words("Output SWF&&HTML (HTML file made in the same folder)"),
            (std::vector<std::string>{"Output", "file", "made", "in", "the", "same", "folder"}));
  EXPECT_EQ(Words("SlideShow&&Thumb: photos\\lake.jpg, mc_thumb and *.fls at https://x.org/a"),
            (std::vector<std::string>{"Slide", "Show", "Thumb", "photos", "lake", "and", "at"}));
  EXPECT_TRUE(ReadsAsText("Defaut"));
  EXPECT_TRUE(ReadsAsText("Max 6 static texts !"));
  EXPECT_FALSE(ReadsAsText("buttonmemoeffect")) << "a name";
  EXPECT_FALSE(ReadsAsText("Bordershadow")) << "a setting's name";
  EXPECT_FALSE(ReadsAsText("Simpcalar")) << "a theme's name";
  EXPECT_FALSE(ReadsAsText("PageBackGroundScalewidth")) << "the start of settings' names";
  EXPECT_TRUE(ReadsAsText("RadialTopRigth")) << "a choice's caption";
  EXPECT_FALSE(ReadsAsText("<b>bold</b> text"));
}

TEST(Spelling, EveryCaptionMessageAndTitleIsSpelledRight) {
  ASSERT_EQ(RunCommand("command -v hunspell").exitCode, 0) << "hunspell is missing (scripts/install-deps)";
  std::map<std::string, std::vector<std::string>> where;  // word -> places
  int literals = 0;
  for (const char* folder : kFolders) {
    for (const auto& entry : fs::directory_iterator(SourceDir() / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      if (std::find(std::begin(kNotEnglish), std::end(kNotEnglish), name) != std::end(kNotEnglish)) continue;
      for (const TLiteral& literal : StringLiterals(entry.path(), name)) {
        if (!ReadsAsText(literal.text)) continue;
        ++literals;
        for (const std::string& word : Words(literal.text))
          if (!kAllowed.count(word)) where[word].push_back(literal.where);
      }
    }
  }
  ASSERT_GT(literals, 500) << "the captions and messages were found";

  TempDir dir("spelling");
  std::ostringstream list;
  for (const auto& [word, places] : where) list << word << "\n";
  WriteFileBytes(dir / "words.txt", list.str());
  CommandResult check = RunCommand("hunspell -d en_US,en_GB -l < " + ShellQuote((dir / "words.txt").string()));
  ASSERT_EQ(check.exitCode, 0) << check.err;
  std::istringstream wrong(check.out);
  std::string report;
  for (std::string word; std::getline(wrong, word);) {
    if (word.empty()) continue;
    report += "  " + word + " (" + where[word].front() + (where[word].size() > 1 ? " and more" : "") + ")\n";
  }
  EXPECT_EQ(report, "") << "words the dictionaries do not know:\n" << report;
}

}  // namespace
}  // namespace marvique::test
