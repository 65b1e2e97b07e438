#pragma once
// What the button editor and the carousel editor share: a page per button
// with its face ("Style:", "Add"/"Change", "Remove") and its caption lines,
// the button list beside the pages and "Add Button".
//
// A face slot is one page's button: its style row, caption and image-file
// settings. Buttons 1 to 20 are slots 0 to 19; the button editor adds its two
// link buttons after them.

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "app/editors/EditorFramework.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace marvique {

class TButtonStylePicker;

inline constexpr int kButtonCount = 20;

struct TFaceSlot {
  int number = 0;         // the button's number in the list ("[Button" n "] ")
  std::string style;      // "buttonindex3", "buttonindex_13", "buttonindex8"
  std::string caption;    // "buttontext3" ...
  std::string imageFile;  // "button_image_file_3", "button_image_file_88"
};

class TButtonPagesEditor : public TElementEditor {
  Q_OBJECT

 public:
  // `addCaption`: the caption of the "Add Button" command.
  TButtonPagesEditor(TEditorContext& context, TSettingGroup group, const QString& title, const QStringList& pages,
                     std::vector<TFaceSlot> faces, const QString& addCaption);
  ~TButtonPagesEditor() override;

  // "Add Button": the first button 1 to 20 without a style gets the picked one
  // ("Max 20 buttons!" when there is none).
  void AddButton();
  // "Remove" of a page: the slot's style becomes 0.
  void RemoveButton(int slot);
  // "Add"/"Change" of a page: the style picker on the slot's style and image.
  void ChangeStyle(int slot);
  // Shows the page of a slot (and makes it visible).
  void GoToSlot(int slot);
  // The page of the button list's line ("[Button7] Home" -> slot 6); -1 for none.
  int SlotOfListLine(const QString& line) const;

  TButtonStylePicker& StylePicker();
  const std::vector<TFaceSlot>& Slots() const { return slots_; }
  QListWidget* ButtonList() const { return list_; }

 protected:
  // Makes the face and caption groups of every slot's page; call before
  // declaring the settings so they come first on each page.
  void AddFacePanels();
  // Ends every page with a stretch, so that its groups stand at its top.
  void EndPages();
  // Moves `extra` (a check box) into the row of the declared control `setting`.
  void JoinRow(const std::string& setting, QWidget* extra);
  void RefreshViews() override;

  // What "Add Button" does to a new button n (1 to 20) besides its style,
  // caption, URL and target: the button editor's click choice.
  virtual void BeforeNewButton(int n) { (void)n; }
  virtual void AfterNewButton(int n) { (void)n; }
  // The number of rows of the style list this editor names ("Style:" label).
  virtual std::string StyleCaption(int row) const;

  std::string ButtonName(std::string_view base, int n) const { return ButtonSettingName(base, n); }

 private:
  struct TFacePanel {
    QLabel* style = nullptr;
    QPushButton* change = nullptr;
    QPlainTextEdit* caption = nullptr;
  };
  void StoreCaption(int slot);

  std::vector<TFaceSlot> slots_;
  std::vector<TFacePanel> panels_;
  QListWidget* list_ = nullptr;
  std::unique_ptr<TButtonStylePicker> picker_;
};

// The face slot of button n (1 to 20): numbered settings with "_" from 8 on.
TFaceSlot NumberedFaceSlot(int n);

}  // namespace marvique
