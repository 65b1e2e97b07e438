#pragma once
// The open project: the setting store, the text blocks, the fonts, the extents
// of the last composition and the layer list built from them, and the project
// text it is read from and written to.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/SettingStore.h"
#include "project/SiteElements.h"

namespace marvique {

// A named multi-line text of the project file. List blocks hold one entry per
// line, each followed by CR LF; memo blocks hold the text as typed.
struct TTextBlockDef {
  const char* tag;
  bool isList;
};
std::span<const TTextBlockDef> TextBlockCatalogue();

// The font sizes a project holds; a file's other sizes are brought into this range.
inline constexpr int kSmallestFontSize = 1, kLargestFontSize = 500;

struct TSiteFont {
  int size = 10;
  bool bold = false;
  bool italic = false;
  std::string name = "Arial";
  bool operator==(const TSiteFont&) const = default;
};

// The font record suffixes in the order the writer emits the face records:
// "" the animated-text font, "Menu", "Menu2", "3" the button bar, "3-2" the
// carousel, "2-2" ... "2-5" static texts 2 to 5.
std::span<const char* const> FontSuffixes();

struct TTextPosition {
  int x = 0, y = 0;
  bool operator==(const TTextPosition&) const = default;
};

class TSiteProject {
 public:
  TSiteProject();  // every value as in a freshly started program

  TSettingStore& Settings() { return settings_; }
  const TSettingStore& Settings() const { return settings_; }

  // Text blocks by tag; lines are separated by CR LF. Unknown tags are ignored.
  std::string TextBlock(std::string_view tag) const;
  void SetTextBlock(std::string_view tag, std::string_view text);
  std::vector<std::string> TextBlockLines(std::string_view tag) const;

  // Fonts by suffix; unknown suffixes are ignored (Font gives the default font).
  TSiteFont Font(std::string_view suffix) const;
  void SetFont(std::string_view suffix, const TSiteFont& font);

  // The multi-line caption of button n (1 to 20) of the button editor or of the carousel.
  std::vector<std::string> ButtonCaption(TSettingGroup group, int button) const;
  void SetButtonCaption(TSettingGroup group, int button, const std::vector<std::string>& lines);

  // Auxiliary editor state that the project text carries only indirectly.
  TTextPosition& AnimatedTextPosition(int k) { return animatedPositions_.at(size_t(k - 1)); }
  const TTextPosition& AnimatedTextPosition(int k) const { return animatedPositions_.at(size_t(k - 1)); }
  std::string animatedInputText;     // the animated-text editor's input text ("<Memo>" of older files)
  TSiteFont staticTextFont1;         // the fly text's font (not stored; static texts 2 to 5 copy it on load)

  // Extents recorded by the last composition, by element key.
  TSiteExtent Extent(std::string_view key) const;
  void SetExtent(std::string_view key, TSiteExtent extent);
  void ClearExtents() { extents_.clear(); }

  // The layer list of the last rebuild.
  void BuildLayerList();
  const std::vector<TSiteElement>& Elements() const { return elements_; }
  const TSiteElement* FindElement(std::string_view nameOrKey) const;
  // Caption of a library movie clip by its row, for the "[MC1]" ... names.
  std::function<std::string(int row)> clipCaption;

  // The project text (UTF-8, CR LF line breaks).
  std::string WriteProjectText() const;
  // Reads a project text: reset, records, derived values. On failure throws
  // TProjectError and leaves the project exactly as it was.
  void ReadProjectText(std::string_view text);
  // Loads a file (any of the four encodings, a wrapped template unwrapped) and
  // reads it; on success the file becomes the project's path. On failure the
  // project is unchanged and the error names the file.
  void OpenFile(const std::filesystem::path& path);
  // Writes the project text as UTF-16LE with a byte-order mark through a
  // temporary file renamed into place; the old file stays whole on failure.
  void SaveToFile(const std::filesystem::path& path);

  std::filesystem::path filePath;
  std::string snapshot;
  std::string undoText;
  // What reading the last text had to change: each number or choice it
  // brought into the range its editor offers ("setting "galleryrow": 65536
  // is outside 1 to 20, 20 is used").
  std::vector<std::string> readNotes;

 private:
  TSettingStore settings_;
  std::map<std::string, std::string, std::less<>> textBlocks_;
  std::map<std::string, TSiteFont, std::less<>> fonts_;
  std::array<TTextPosition, 3> animatedPositions_{};
  std::map<std::string, TSiteExtent, std::less<>> extents_;
  std::vector<TSiteElement> elements_;
};

// Helpers of the project text shared by reader, writer and the element operations.

// The lines of a text whose lines end in CR LF; a trailing break adds no line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The content of a record in a text: nothing when the opening tag does not
// occur; empty when no closing tag follows the first opening tag; else the
// text between the first opening tag and the closing tag that follows it.
std::optional<std::string_view> RecordContent(std::string_view text, std::string_view open, std::string_view close);

// The menu editor's initial font, which the load reset gives both menu fonts.
TSiteFont InitialMenuFont();
// The placeholder memo text of button n (1 to 20) in a new or freshly loaded project.
std::string DefaultButtonMemo(int n);
// The tag of button n's memo block: "ButtonMemo3", "ButtonMemo_13".
std::string ButtonMemoTag(int n);
// A setting name with the button numbering: base + "3" or base + "_13".
std::string ButtonSettingName(std::string_view base, int n);

// One message about the notes of a read (readNotes), naming what was read:
// "FILE: values outside the range their editor offers were brought into it:"
// and a line per note (the first dozen). Empty without notes.
std::string ReadNotesMessage(const std::vector<std::string>& notes, std::string_view what);

// Writes the animated-text editor's settings and font as a settings block ("<" as "%%%").
std::string WriteSettingsBlock(const TSiteProject& project);
// Reads a settings block into the animated-text editor's settings and font.
void ReadSettingsBlock(TSiteProject& project, std::string_view block);

}  // namespace marvique
