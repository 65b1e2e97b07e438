#pragma once
// The rows of the photo lists as the photo editors write them (the album's
// "Photos", the 3D slideshow's "3D_Photos", the image menu's "NewsReader"),
// and what the three editors share around their lists: adding chosen files,
// the pictures of rows, the photo list panel with its commands.
//
//   rows = AddPhotoRows(rows, chosenFiles, workspace, TPhotoRowForm::D3Slideshow);
//   // "sea.jpg" under photos\ -> "sea.jpg#This is photo file sea.jpg"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/SettingStore.h"
#include "project/Workspace.h"

namespace marvique {

class TRowList;
class TElementEditor;

enum class TPhotoRowForm {
  Album,        // the picture alone
  D3Slideshow,  // picture "#" caption
  ImageMenu,    // picture "#<label>…</label><content>…</content><url>…</url>"
};

// The link of a new image-menu entry.
inline constexpr const char* kNewEntryLink = "http://www.example.com/";

// Adds a row for each chosen file: stored relative to photos\ when it lies
// under it, else with its full path. An empty path adds nothing; the album and
// the 3D slideshow also skip a file whose stored path a row already has.
std::vector<std::string> AddPhotoRows(std::vector<std::string> rows, const std::vector<std::filesystem::path>& files,
                                      const TWorkspace& workspace, TPhotoRowForm form);

// A 3D slideshow row's caption: the text after its first "#" (the whole row
// without one), and the row with a new caption: picture "#" caption.
std::string CaptionOf(std::string_view row);
std::string WithCaption(std::string_view row, std::string_view caption);

// The parts of an image-menu entry row.
struct TMenuEntry {
  std::string picture, label, content, url;
  bool operator==(const TMenuEntry&) const = default;
};
TMenuEntry ReadMenuEntry(std::string_view row);
std::string WriteMenuEntry(const TMenuEntry& entry);

// The picture a row names, found as its builder finds it, scaled into `box`
// with its proportions; a null picture when it cannot be found or read.
QPixmap PhotoRowPicture(const TWorkspace& workspace, std::string_view row, TPhotoRowForm form, QSize box);

// The photo list of an editor: "Add Library Images" (photos\) and "Add Disk
// Images" with the given captions and filter, "Remove", "Remove All", "Move
// Up", "Move Down", the rows' small pictures and the selected row's picture.
// The editor hears of every change of the rows as a change of the block.
// An element shown in the button bar's memo panel (the album, the image
// menu) takes the panel's place: x, y, width and height, in this order, into
// the group's four settings `place`.
void TakeMemoPanelPlace(TSettingStore& settings, TSettingGroup group, const std::array<const char*, 4>& place);

// A one-line dialog for a part of a row ("Edit Hint Text", "Edit URL Link"):
// the edited text, or nothing when cancelled. A text holding one of
// `refused` (a tag that would end the part early) is refused with a message.
std::optional<std::string> EditRowPart(TElementEditor& editor, const QString& title, const QString& caption,
                                       const std::string& text, const std::vector<std::string>& refused = {});

// The photo list of an editor, a list view named `listName` over the block:
// "Add Library Images" (from `libraryFolder`) and "Add Disk Images" with the
// given captions and filter (several files at once), "Remove" (the selection
// is cleared), "Remove All", "Move Up", "Move Down", each row's small picture
// and the selected row's picture beside the list.
TRowList* MakePhotoList(TElementEditor& editor, const char* block, const QString& listName, TPhotoRowForm form,
                        QWidget* parent, const QString& libraryCaption, const QString& diskCaption,
                        const char* libraryFolder, const QString& filter);

}  // namespace marvique
