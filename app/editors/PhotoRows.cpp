// The photo editors' rows, the pictures of rows and the photo list panel.

#include "app/editors/PhotoRows.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QPushButton>

#include <memory>

#include "app/editors/BlockRowList.h"
#include "app/editors/EditorFramework.h"
#include "compose/PhotoElements.h"

namespace marvique {

namespace {

// The picture of a row: an album row is its picture; other rows name it
// before their first "#", and a row without one names none.
std::string_view PictureOf(std::string_view row, TPhotoRowForm form) {
  if (form == TPhotoRowForm::Album) return row;
  const size_t hash = row.find('#');
  return hash == std::string_view::npos ? std::string_view() : row.substr(0, hash);
}

// The text after the first "#", uncut; the whole row without one.
std::string_view TextAfterHash(std::string_view row) {
  const size_t hash = row.find('#');
  return hash == std::string_view::npos ? row : row.substr(hash + 1);
}

}  // namespace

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
        for (const std::string& row : rows) listed = listed || PictureOf(row, form) == stored;
        if (listed) continue;
        if (form == TPhotoRowForm::Album)
          rows.push_back(stored);
        else
          rows.push_back(stored + (inLibrary ? "#This is photo file " : "#Your photo ") + stored);
        break;
      }
      case TPhotoRowForm::ImageMenu: {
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
  return std::string(PictureOf(row, TPhotoRowForm::D3Slideshow)) + "#" + std::string(caption);
}

TMenuEntry ReadMenuEntry(std::string_view row) {
  const std::string_view tagged = TextAfterHash(row);
  return {.picture = std::string(PictureOf(row, TPhotoRowForm::ImageMenu)),
          .label = TaggedText(tagged, "label"),
          .content = TaggedText(tagged, "content"),
          .url = TaggedText(tagged, "url")};
}

std::string WriteMenuEntry(const TMenuEntry& entry) {
  return entry.picture + "#<label>" + entry.label + "</label><content>" + entry.content + "</content><url>" +
         entry.url + "</url>";
}

QPixmap PhotoRowPicture(const TWorkspace& workspace, std::string_view row, TPhotoRowForm form, QSize box) {
  const std::string picture(PictureOf(row, form));
  std::optional<std::filesystem::path> file;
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
  if (!file) return {};
  // Read as the builders read it, so that what shows here is what the movie takes.
  TBoxedPhoto photo = LoadBoxedPhoto(*file, box.width(), box.height(), false);
  if (!photo.picture) return {};
  const TImageBuffer& image = *photo.picture;
  return QPixmap::fromImage(QImage(image.Bytes().data(), image.Width(), image.Height(), image.Width() * 4,
                                   QImage::Format_RGBA8888)
                                .copy());
}

void TakeMemoPanelPlace(TSettingStore& settings, TSettingGroup group, const std::array<const char*, 4>& place) {
  const char* const panel[] = {"buttonmemoposx", "buttonmemoposy", "buttonmemopanelwidth", "buttonmemopanelheight"};
  for (size_t i = 0; i < place.size(); ++i)
    settings.SetInteger(group, place[i], settings.Integer(TSettingGroup::Button, panel[i]));
}

void PlaceSideBySide(TElementEditor& editor, int page, std::initializer_list<const char*> groups) {
  QWidget* owner = editor.Page(page);
  auto* form = qobject_cast<QFormLayout*>(owner->layout());
  auto* row = new QWidget(owner);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const char* caption : groups) {
    QGroupBox* box = editor.GroupBox(page, caption);
    if (form) form->takeRow(box);
    layout->addWidget(box, 0, Qt::AlignTop);
  }
  layout->addStretch(1);
  if (form)
    form->addRow(row);
  else
    owner->layout()->addWidget(row);
}

TBlockRowList* MakePhotoList(TElementEditor& editor, const char* block, TPhotoRowForm form, QWidget* parent,
                             const QString& libraryCaption, const QString& diskCaption, const char* libraryFolder,
                             const QString& filter) {
  auto* list = new TBlockRowList(editor, block, parent);
  // Pictures are read once for each name and size.
  auto pictures = std::make_shared<QHash<QString, QPixmap>>();
  auto picture = [&editor, form, pictures](const std::string& row, QSize box) {
    const QString key = QString::fromStdString(std::string(PictureOf(row, form))) +
                        QString("@%1x%2").arg(box.width()).arg(box.height());
    if (auto found = pictures->find(key); found != pictures->end()) return *found;
    QPixmap shown = PhotoRowPicture(editor.Workspace(), row, form, box);
    pictures->insert(key, shown);
    return shown;
  };
  list->rowPicture = [picture](const std::string& row) { return picture(row, QSize(48, 36)); };
  list->preview = picture;
  if (form == TPhotoRowForm::ImageMenu)
    list->rowText = [](const std::string& row) {
      TMenuEntry entry = ReadMenuEntry(row);
      return QString::fromStdString(entry.label + "  —  " + entry.url + "\n" + entry.picture);
    };
  else if (form == TPhotoRowForm::D3Slideshow)
    list->rowText = [](const std::string& row) {
      return QString::fromStdString(std::string(PictureOf(row, TPhotoRowForm::D3Slideshow)) + "\n" +
                                    std::string(TextAfterHash(row)));
    };

  auto add = [&editor, list, form, filter](const QString& start, bool fromDisk) {
    const QStringList chosen = editor.Context().dialogs.chooseFiles(list, start, filter);
    if (chosen.isEmpty()) return;
    std::vector<std::filesystem::path> files;
    for (const QString& file : chosen) files.emplace_back(file.toStdString());
    if (fromDisk) editor.Context().lastDiskFolder = QFileInfo(chosen.back()).absolutePath();
    list->SetRows(AddPhotoRows(list->Rows(), files, editor.Workspace(), form), -1);
  };
  const std::string folder = libraryFolder;
  list->AddCommand(libraryCaption, "AddLibrary", false, [&editor, add, folder] {
    add(QString::fromStdString(editor.Workspace().LibraryPath(folder).string()), false);
  });
  list->AddCommand(diskCaption, "AddDisk", false, [&editor, add] { add(editor.Context().lastDiskFolder, true); });
  list->AddCommand("Remove", "Remove", TBlockRowList::kNeedsSelection, [list] { list->RemoveSelected(); });
  list->AddCommand("Remove All", "RemoveAll", false, [list] { list->RemoveAll(); });
  list->AddMoveCommands();
  list->Load();
  return list;
}

}  // namespace marvique
