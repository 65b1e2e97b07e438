#pragma once
// The stage designer: a layer over the stage view's inner area that shows a
// coloured marker with a caption tab for every element of the layer list,
// selects an element by a click (the smallest marked element under the
// pointer wins), and moves, resizes, edits and deletes it:
//
//   selection frame: red bars on the element's rectangle; the name button (the
//   key) and "Move" drag it, "Edit" opens its editor, "Del" deletes it after a
//   confirmation, "Resize" (resizable elements) and the bottom and right bars
//   change its size (at least 20 x 20; a movie clip keeps its aspect);
//   stage handles (nothing selected): "Resize Flash" and the two red bars at
//   the stage's corner change SWFWidth and SWFHeight.
//
// Every finished gesture writes the settings through the element operations
// (MoveElement, ResizeElement, DeleteElement) and rebuilds with a named undo
// step ("Move Button"); the scroll position stays and the element is selected
// again. While a move runs on the "Flash Editor" page the element moves inside
// the running movie too (SetVariable). Coordinates are stage pixels: the
// layer's (0, 0) is the stage's corner. On the preview page the layer is
// hidden and the mouse reaches the page.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/SelectionCandidates.h"
#include "project/SiteElements.h"

#include <QListWidget>
class QPushButton;

namespace marvique {

class TPreviewPages;

// What the designer needs of the window.
struct TDesignerHost {
  // Rebuilds with the main window as the caller; `step` names the undo step.
  std::function<void(const std::string& step)> rebuild;
  std::function<void()> setAutoRebuild;
  std::function<void(const std::string& text)> showMessage;
  // A yes/no question; true for yes.
  std::function<bool(const QString& question)> confirm;
  // The "Edit" command: opens the element's editor.
  std::function<void(const std::string& key)> edit;
};

// The live preview of a move: the variables ("_root.Display_Menu._x") and
// decimal values set in the running movie when the element is dragged by
// (dx, dy). Nothing for elements the movie does not move live.
std::vector<std::pair<std::string, std::string>> LivePreviewVariables(const TSiteProject& project,
                                                                      std::string_view key, int dx, int dy);

class TStageDesigner : public QWidget {
  Q_OBJECT

 public:
  TStageDesigner(TPreviewPages& pages, TSiteProject& project, TDesignerHost host);
  ~TStageDesigner() override;

  enum class TGesture { None, Moving, Resizing, StageResizing };

  // Shows the frame and handles for the element with this key or list name
  // (keys beginning "MouseAS" or "[Layout]" clear the selection instead).
  void Select(const std::string& keyOrName);
  void ClearSelection();
  const std::optional<TSelectionCandidate>& Selection() const { return selected_; }
  TGesture Gesture() const { return gesture_; }

  // The project's layer list changed (a rebuild): markers and the layer list panel follow.
  void LayerListChanged();
  // The preview page or the still picture changed: show or hide the layer.
  void PageChanged();

  // Commands on the selection: move by (dx, dy) (arrow keys), delete after the
  // confirmation, open its editor. Each rebuild keeps the stage's scroll position.
  void MoveSelection(int dx, int dy);
  void DeleteSelection();
  void EditSelection();
  // The layer list's "Edit" and "Delete": the entry marked in the list, which
  // may have no marker on the stage ("Welcome Loading"). "Back Ground" and
  // the "[Layout]" entry are edited, never deleted (a message says so).
  void EditLayerEntry();
  void DeleteLayerEntry();

  QPushButton* NameButton() const { return name_; }
  QPushButton* MoveButton() const { return move_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ResizeButton() const { return resize_; }
  QPushButton* ResizeFlashButton() const { return resizeFlash_; }
  // The layer list panel (the window places it).
  QListWidget* LayerList() const { return layers_; }
  // The rectangle the selection frame shows now (it follows a running gesture).
  QRect FrameRect() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TEdge { None, Corner, Bottom, Right };
  void PlaceHandles();
  void StartMove(const QPoint& at);
  void StartResize(const QPoint& at, TEdge edge);
  void StartStageResize(const QPoint& at, TEdge edge);
  void Drag(const QPoint& at);
  void Finish(const QPoint& at);
  void ClickAt(const QPoint& at);
  void Rebuilt(const std::string& key);
  TEdge EdgeAt(const QPoint& at) const;
  bool LivePreview() const;
  void FillLayerList();
  std::optional<std::string> LayerEntryKey() const;
  void Delete(const std::string& key);
  // Runs a change that rebuilds, then scrolls the stage back to where it was.
  void KeepingScroll(const std::function<void()>& change);
  // The element operations' host for a rebuild named `step` ("Move Menu").
  TElementActionHost StepHost(const std::string& step);

  TPreviewPages& pages_;
  TSiteProject& project_;
  TDesignerHost host_;
  std::vector<TSelectionCandidate> candidates_;
  std::optional<TSelectionCandidate> selected_;
  QRect frame_;  // the selection frame during a gesture
  TGesture gesture_ = TGesture::None;
  TEdge edge_ = TEdge::None;
  QPoint grab_;          // where the gesture started, in layer coordinates
  QRect start_;          // the frame (or the stage) when it started
  int aspect_ = 100;     // width x 100 / height at the start of a resize
  QPoint pressAt_;       // where the button went down without a gesture
  bool pressed_ = false;
  bool liveFrame_ = false;  // the movie is past its first frame (asked once per gesture)
  QSize stage_;             // the stage during a stage resize

  QPushButton* name_ = nullptr;
  QPushButton* move_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* resize_ = nullptr;
  QPushButton* resizeFlash_ = nullptr;
  QPointer<QListWidget> layers_;  // the window places it; it may go before the designer
};

}  // namespace marvique
