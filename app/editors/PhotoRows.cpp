// The photo editors' rows, the pictures of rows and the photo list panel.

#include "app/editors/PhotoRows.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

#include "app/editors/EditorFramework.h"
#include "app/editors/RowListEditing.h"
#include "compose/PhotoElements.h"

namespace marvique {

namespace {

// The size photos are scaled into for the selection preview. The label adds 8 pixels each way for
// its frame.
constexpr QSize kPreviewBox(200, 150);

// The picture of a row: an album row is its picture; other rows name it
// before their first "#", and a row without one names none.
std::string_view PictureOf(std::string_view row, TPhotoRowForm form) {
  if (form == TPhotoRowForm::Album) return row;
  const size_t hash = row.find('#');
  // Example: "a.jpg#Hello" gives "a.jpg"; "a.jpg" without a "#" gives an empty picture.
  return hash == std::string_view::npos ? std::string_view() : row.substr(0, hash);
}

// The text after the first "#", uncut; the whole row without one.
std::string_view TextAfterHash(std::string_view row) {
  const size_t hash = row.find('#');
  // Example: "a.jpg#b#c" gives "b#c".
  return hash == std::string_view::npos ? row : row.substr(hash + 1);
}

}  // namespace

// Works on a copy of rows and returns it extended. Empty paths are skipped. A file is "in the
// library" when LibraryValue stores it as something other than its full path.
std::vector<std::string> AddPhotoRows(std::vector<std::string> rows, const std::vector<std::filesystem::path>& files,
                                      const TWorkspace& workspace, TPhotoRowForm form) {
  for (const std::filesystem::path& file : files) {
    if (file.empty()) continue;
    const std::string stored = workspace.LibraryValue(file, TPickField::Picture);
    const bool inLibrary = stored != file.string();
    switch (form) {
      case TPhotoRowForm::Album:
      case TPhotoRowForm::D3Slideshow: {
        bool listed = false;
        // Album and 3D rows match on the picture part. A picture already listed, or repeated
        // within files, is added only once, because rows grows as the loop runs.
        for (const std::string& row : rows) listed = listed || PictureOf(row, form) == stored;
        if (listed) continue;
        if (form == TPhotoRowForm::Album)
          rows.push_back(stored);
        else
          rows.push_back(stored + (inLibrary ? "#This is photo file " : "#Your photo ") + stored);
        break;
      }
      case TPhotoRowForm::ImageMenu: {
        // Counted before the push. With two rows already listed, the new entry's label is "This
        // Test3". Menu rows are never checked for duplicates.
        const std::string k = std::to_string(rows.size() + 1);
        rows.push_back(WriteMenuEntry({.picture = stored,
                                       .label = "This Test" + k,
                                       .content = "this is news reader test content" + k,
                                       .url = kNewEntryLink}));
        break;
      }
    }
  }
  return rows;
}

std::string CaptionOf(std::string_view row) { return std::string(TextAfterHash(row)); }

std::string WithCaption(std::string_view row, std::string_view caption) {
  // Uses the non-album rule, so a row without "#" loses its text. Example: "abc" with caption "c"
  // gives "#c".
  return std::string(PictureOf(row, TPhotoRowForm::D3Slideshow)) + "#" + std::string(caption);
}

TMenuEntry ReadMenuEntry(std::string_view row) {
  // Tagged fields are read only from the text after the first "#"; the picture is the text before
  // it.
  const std::string_view tagged = TextAfterHash(row);
  return {.picture = std::string(PictureOf(row, TPhotoRowForm::ImageMenu)),
          .label = TaggedText(tagged, "label"),
          .content = TaggedText(tagged, "content"),
          .url = TaggedText(tagged, "url")};
}

std::string WriteMenuEntry(const TMenuEntry& entry) {
  // Values are written as given. ReadMenuEntry reads back the same entry only when the picture
  // holds no "#" and no value holds these tags. EditRowPart's refused list lets callers enforce
  // that.
  return entry.picture + "#<label>" + entry.label + "</label><content>" + entry.content + "</content><url>" +
         entry.url + "</url>";
}

QPixmap PhotoRowPicture(const TWorkspace& workspace, std::string_view row, TPhotoRowForm form, QSize box) {
  const std::string picture(PictureOf(row, form));
  std::optional<std::filesystem::path> file;
  // Each form resolves through its own asset use. A menu picture is tried as a news reader icon
  // first, then as a news reader picture.
  switch (form) {
    case TPhotoRowForm::Album:
      file = workspace.ResolveAsset(picture, TAssetUse::AlbumPhoto);
      break;
    case TPhotoRowForm::D3Slideshow:
      file = workspace.ResolveAsset(picture, TAssetUse::D3SlideshowPhoto);
      break;
    case TPhotoRowForm::ImageMenu:
      file = workspace.ResolveAsset(picture, TAssetUse::NewsReaderIcon);
      if (!file) file = workspace.ResolveAsset(picture, TAssetUse::NewsReaderPicture);
      break;
  }
  // An unresolved name or an unreadable file gives a null pixmap, which callers show as "not
  // found".
  if (!file) return {};
  // Read as the builders read it, so that what shows here is what the movie takes.
  TBoxedPhoto photo = LoadBoxedPhoto(*file, box.width(), box.height(), false);
  if (!photo.picture) return {};
  const TImageBuffer& image = *photo.picture;
  // QImage wraps the buffer without owning it, 4 bytes a pixel. copy() takes its own pixels before
  // photo goes out of scope.
  return QPixmap::fromImage(QImage(image.Bytes().data(), image.Width(), image.Height(), image.Width() * 4,
                                   QImage::Format_RGBA8888)
                                .copy());
}

void TakeMemoPanelPlace(TSettingStore& settings, TSettingGroup group, const std::array<const char*, 4>& place) {
  // place[i] receives the Button group's panel[i], in the order x, y, width, height. The order of
  // place must match.
  const char* const panel[] = {"buttonmemoposx", "buttonmemoposy", "buttonmemopanelwidth", "buttonmemopanelheight"};
  for (size_t i = 0; i < place.size(); ++i)
    settings.SetInteger(group, place[i], settings.Integer(TSettingGroup::Button, panel[i]));
}

std::optional<std::string> EditRowPart(TElementEditor& editor, const QString& title, const QString& caption,
                                       const std::string& text, const std::vector<std::string>& refused) {
  TRowDialog dialog(editor, title);
  dialog.AddLine("text", caption, QString::fromStdString(text));
  // Runs on the dialog's current text. The message names the first refused tag found, and an empty
  // QString accepts. It captures dialog by reference, which lives through Run.
  dialog.SetCheck([&]() -> QString {
    const std::string edited = dialog.Text("text").toStdString();
    for (const std::string& tag : refused)
      if (edited.find(tag) != std::string::npos) return QString::fromStdString("The text cannot hold \"" + tag + "\".");
    return {};
  });
  if (!dialog.Run()) return std::nullopt;
  return dialog.Text("text").toStdString();
}

TRowList* MakePhotoList(TElementEditor& editor, const char* block, const QString& listName, TPhotoRowForm form,
                        QWidget* parent, const QString& libraryCaption, const QString& diskCaption,
                        const char* libraryFolder, const QString& filter) {
  // The returned list's lambdas keep a reference to editor, so editor must outlive the list.
  auto* list = new TRowList(editor, block, listName, parent);
  // Pictures are read once for each name and size.
  auto pictures = std::make_shared<QHash<QString, QPixmap>>();
  auto picture = [&editor, form, pictures](const std::string& row, QSize box) {
    // Example keys: "a.jpg@48x36" and "a.jpg@200x150" are cached apart. Null pixmaps are cached
    // too, so a missing file is not read again for this list.
    const QString key = QString::fromStdString(std::string(PictureOf(row, form))) +
                        QString("@%1x%2").arg(box.width()).arg(box.height());
    if (auto found = pictures->find(key); found != pictures->end()) return *found;
    QPixmap shown = PhotoRowPicture(editor.Workspace(), row, form, box);
    pictures->insert(key, shown);
    return shown;
  };
  // Album rows show their whole text.
  std::function<QString(const std::string&)> text = [](const std::string& row) { return QString::fromStdString(row); };
  if (form == TPhotoRowForm::ImageMenu)
    text = [](const std::string& row) {
      TMenuEntry entry = ReadMenuEntry(row);
      return QString::fromStdString(entry.label + "  —  " + entry.url + "\n" + entry.picture);
    };
  else if (form == TPhotoRowForm::D3Slideshow)
    text = [](const std::string& row) {
      return QString::fromStdString(std::string(PictureOf(row, TPhotoRowForm::D3Slideshow)) + "\n" +
                                    std::string(TextAfterHash(row)));
    };
  // The icon size equals the size the column's pictures are drawn at, so thumbnails are not scaled
  // again.
  list->View()->setIconSize(QSize(48, 36));
  list->View()->setUniformRowHeights(false);
  list->View()->setTextElideMode(Qt::ElideMiddle);
  list->SetColumns({{QString(), text, [picture](const std::string& row) { return picture(row, QSize(48, 36)); }}});

  // The selected row's picture between the list and the commands.
  auto* preview = new QLabel(list);
  preview->setObjectName(listName + "Preview");
  preview->setFixedSize(kPreviewBox + QSize(8, 8));
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  // The static_cast relies on TRowList's layout being a box layout. Index 1 places the label after
  // the first item.
  static_cast<QBoxLayout*>(list->layout())->insertWidget(1, preview, 0, Qt::AlignTop);
  auto showSelected = [list, preview, picture] {
    const std::vector<std::string> rows = list->Rows();
    const int row = list->Selected();
    // The selection is checked against the current rows before indexing.
    const QPixmap shown = row >= 0 && row < int(rows.size()) ? picture(rows[size_t(row)], kPreviewBox) : QPixmap();
    preview->setPixmap(shown);
    // Text shows only without a pixmap. It tells "nothing selected" apart from "selected but
    // unresolved".
    if (shown.isNull()) preview->setText(row < 0 ? "No photo selected" : "Picture not found");
  };
  // The preview follows the view's current item.
  QObject::connect(list->View(), &QTreeWidget::currentItemChanged, list, showSelected);

  auto add = [&editor, list, form, filter](const QString& start, bool fromDisk) {
    const QStringList chosen = editor.Context().dialogs.chooseFiles(list, start, filter);
    if (chosen.isEmpty()) return;
    std::vector<std::filesystem::path> files;
    for (const QString& file : chosen) files.emplace_back(file.toStdString());
    // Only disk picks remember a folder: the folder of the last file chosen.
    if (fromDisk) editor.Context().lastDiskFolder = QFileInfo(chosen.back()).absolutePath();
    // Built from the rows now listed, so AddPhotoRows' duplicate check sees them.
    list->Store(AddPhotoRows(list->Rows(), files, editor.Workspace(), form), -1);
  };
  // Copied into a std::string so the command does not keep the caller's char pointer.
  const std::string folder = libraryFolder;
  list->AddCommand(libraryCaption, "AddLibrary", TRowList::kAlways, [&editor, add, folder] {
    add(QString::fromStdString(editor.Workspace().LibraryPath(folder).string()), false);
  });
  list->AddCommand(diskCaption, "AddDisk", TRowList::kAlways, [&editor, add] { add(editor.Context().lastDiskFolder, true); });
  list->AddCommand("Remove", "Remove", TRowList::kSelection, [list] {
    std::vector<std::string> rows = list->Rows();
    // Nothing is removed without a selection.
    if (list->Selected() < 0) return;
    RemoveRow(rows, size_t(list->Selected()));
    list->Store(rows, -1);
  });
  list->AddCommand("Remove All", "RemoveAll", TRowList::kAlways, [list] { list->Store({}, -1); });
  list->AddMoveCommands("Move Up", "Move Down");
  // Sets the preview's first state before any selection change arrives.
  showSelected();
  return list;
}

}  // namespace marvique
