#pragma once
// The two style pickers of the button and carousel editors.
//
// "Button Index" picks a bar's face: an animated style row, an image file
// shown on the blank style, or the blank style alone.
//
//   TButtonStylePicker picker(context, parent);
//   if (picker.Pick(row, imageFile)) { row = picker.Row(); imageFile = picker.ImageFile(); }
//
// "Button Memo Style" picks a memo panel style (a row of the memo style list).
// Both preview the chosen style's template in a Flash view (temp2.swf in the
// working folder, removed again when the picker closes); a row without one
// shows demo.swf.

#include <QDialog>
#include <QPixmap>
#include <QSize>

#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QListWidget;
class QRadioButton;

namespace marvique {

struct TEditorContext;
class TEditorMovieView;

// The picture a stored picture value names: the program's photos\ folder
// first, then the value as a path; a null pixmap when neither is a readable
// picture. Scaled to fit `box`.
QPixmap StoredPicture(const TEditorContext& context, std::string_view value, QSize box);

class TButtonStylePicker : public QDialog {
  Q_OBJECT

 public:
  enum class TKind { Animation, ImageFile, Blank };

  TButtonStylePicker(TEditorContext& context, QWidget* parent);
  ~TButtonStylePicker() override;

  // Opens on a style row and an image file; true when the user confirmed.
  // The chosen row and image file are then Row() and ImageFile().
  bool Pick(int row, const std::string& imageFile);
  int Row() const { return row_; }
  const std::string& ImageFile() const { return image_; }
  TKind Kind() const { return kind_; }
  const TEditorMovieView& Preview() const { return *view_; }

  // The commands (also the buttons' actions).
  void ChooseRow(int row);
  void ChooseKind(TKind kind);
  void BrowseImage(bool library);
  void RemoveImage();
  void RemoveStyle();

 private:
  void Show();
  void Confirm();

  TEditorContext& context_;
  std::unique_ptr<TEditorMovieView> view_;
  QListWidget* list_ = nullptr;
  QRadioButton* kinds_[3] = {};
  QLabel* picture_ = nullptr;
  QLabel* imageName_ = nullptr;
  int row_ = 0;
  std::string image_ = "None";
  TKind kind_ = TKind::Animation;
};

class TMemoStylePicker : public QDialog {
  Q_OBJECT

 public:
  TMemoStylePicker(TEditorContext& context, QWidget* parent);
  ~TMemoStylePicker() override;

  // Opens on a row; true when confirmed, the chosen row then Row().
  bool Pick(int row);
  int Row() const { return row_; }
  const TEditorMovieView& Preview() const { return *view_; }
  void ChooseRow(int row);

 private:
  TEditorContext& context_;
  std::unique_ptr<TEditorMovieView> view_;
  QListWidget* list_ = nullptr;
  int row_ = 0;
};

}  // namespace marvique
