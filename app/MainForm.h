#pragma once
// The main window: title "Marvique" with the open project's file name in front
// ("*" before it while the project has unsaved changes) and its path in
// brackets; the commands (New, Load, Open Recent and Save Project, "&Rebuild", "Auto Rebuild", "Undo",
// "Output SWF&&HTML", "Stop Play"), the sample panel with the three project
// galleries, the theme gallery, the three preview pages and the building
// panel ("Please wait ...").
//
// It owns the open project and its rebuild pipeline, and is the pipeline's
// window (TRebuildView). The start-up runs as soon as the window is first
// shown (or a set time after that): it fills the galleries, whose pictures are
// read as they come into view, and then enables the rebuild command; until
// then opening a project only shows "Please wait ...".
//
// Closing the window when the project changed since it was last opened or
// saved asks whether to save it first (Save, Discard, Cancel).
//
// Unsaved changes are kept in a recovery copy in the working folder
// (TRecoveryKeeper); a clean exit, a save or opening another project removes
// it, and the start-up after a run that ended otherwise offers to restore it.
//
// The projects opened and saved last, the window's size and place and the
// layout of its panels are kept in the working folder's preferences.ini
// (TPreferences) and come back at the next start-up. The window's commands
// answer their keys whichever view has the focus, the web views included.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Galleries.h"
#include "app/Preferences.h"
#include "app/ProjectPictures.h"
#include "app/RecoveryKeeper.h"
#include "app/PreviewViews.h"
#include "app/SamplePanel.h"
#include "app/editors/EditorDispatch.h"
#include "compose/RebuildPipeline.h"
#include "web/Publish.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMessageBox;
class QPushButton;
class QSplitter;
class QTimer;

namespace marvique {

class TPreviewPages;
class TProjectOpenDialog;
class TStageDesigner;

enum class TSaveChangesAnswer { Save, Discard, Cancel };

// The window's dialogs. Each defaults to the Qt dialog; tests put in answers.
struct TMainFormDialogs {
  std::function<void(const QString& text)> showMessage;
  // An error that ended a command or keeps a view from working (a warning box).
  std::function<void(const QString& text)> showWarning;
  // The file to open, or "" when cancelled; `start` is the last project's path.
  std::function<QString(const QString& start)> chooseProjectToOpen;
  // The file to save to (overwriting confirmed), or "" when cancelled.
  std::function<QString(const QString& start)> chooseProjectToSave;
  std::function<TSaveChangesAnswer()> askSaveChanges;
  // A yes/no question (the designer's delete); true for yes.
  std::function<bool(const QString& question)> confirm;
  // Shows the publish dialog on the target; false when cancelled.
  std::function<bool(TPublishTarget& target)> choosePublishTarget;
  // Offers the changes a run that ended without saving left (`what` names
  // the project and the time of its last change); true: restore them.
  std::function<bool(const QString& what)> askRestoreChanges;
};

struct TMainFormOptions {
  // The program folder and working folder; the running program's when unset.
  std::optional<TWorkspace> workspace;
  // Milliseconds from the window's first showing to the start-up; below 0
  // never (tests call RunStartUp).
  int startupDelayMs = 0;
  TComposer composer = ComposeMovie;
  // The preview views; Ruffle views when unset.
  std::optional<TPreviewFactory> previews;
  std::vector<TLibraryClip> libraryClips = ShippedLibraryClips();
  TMainFormDialogs dialogs;  // unset members: the Qt dialogs
  TEditorDialogs editorDialogs;  // the element editors' dialogs; unset members: the Qt dialogs
  // A project file opened at the end of the start-up, after the offer of a
  // crashed run's changes (restored changes are then saved or given up first).
  std::filesystem::path projectToOpen;
  // The picture of a saved project, shown beside its entry in File > Open
  // Recent and in the Load Project dialog; a null picture: none. Unset: the
  // pictures the window takes of the projects it saves (TProjectPictures in the
  // working folder), and for the gallery's templates their gallery pictures.
  std::function<QPixmap(const std::filesystem::path& project)> projectPicture;
  // From the end of a save's rebuild to the picture of what the preview shows.
  int pictureDelayMs = TProjectPictures::kDelayMs;
};

// A message box for an error that ends the program before or outside its
// window (a loopback port the preview views cannot open): the program names
// the problem in a dialog, not only on stderr.
void ShowFatalError(const std::string& text);

class TMainForm : public QMainWindow, public TRebuildView {
  Q_OBJECT

 public:
  explicit TMainForm(TMainFormOptions options = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // "Marvique" without a project; with one its file name, " - Marvique" and
  // its path in brackets ("site.fls - Marvique [/home/me/site.fls]"); an
  // unsaved project reads "Untitled - Marvique". `changed` puts "*" in front.
  static QString CaptionFor(const QString& projectPath, bool changed = false);
  void SetProjectPath(const QString& path);
  // Brings the title's unsaved-changes mark in line with the project.
  void RefreshTitle();
  QString ProjectPath() const { return projectPath_; }

  TSiteProject& Project() { return project_; }
  const TWorkspace& Workspace() const { return workspace_; }
  TRebuildPipeline& Pipeline() { return *pipeline_; }
  TPreviewPages& Previews() { return *pages_; }
  TStageDesigner& Designer() { return *designer_; }
  TSamplePanel& SamplePanel() { return *samples_; }
  QListWidget* ThemeGallery() const { return themeGallery_; }
  // The element editors, each made on first use.
  TEditorSet& Editors() { return *editors_; }

  // ---- start-up
  void RunStartUp();
  bool StartUpDone() const { return startUpDone_; }
  // The movie-clip library after the start-up ("[3D]" rows marked) and the
  // thumbnail of each row.
  const std::vector<TLibraryClip>& LibraryClips() const { return clips_; }
  const std::vector<std::filesystem::path>& ClipThumbnails() const { return clipThumbnails_; }

  // The undo list's depth in the program.
  static constexpr size_t kUndoDepth = 100;

  // ---- commands
  void RebuildCommand();
  // "Undo" (Ctrl+Z) and "Redo" (Ctrl+Shift+Z, Ctrl+Y).
  void UndoCommand();
  void RedoCommand();
  // Opens a project file and rebuilds; false when refused or failed (the
  // message was shown).
  bool OpenProjectFile(const std::filesystem::path& file);
  bool NewProject();
  bool LoadProject();
  // File > Open Recent: the projects opened and saved last, newest first.
  bool OpenRecentProject(const QString& path);
  TPreferences& Preferences() { return *preferences_; }
  // The pictures of saved projects; nothing without a working folder.
  TProjectPictures* Pictures() { return pictures_.get(); }
  // The Load Project dialog (with the projects' pictures), starting at `start`.
  std::unique_ptr<TProjectOpenDialog> MakeOpenDialog(const QString& start);
  QMenu* RecentMenu() const { return recentMenu_; }
  bool OpenGalleryEntry(const QString& name);
  // Theme gallery entry: selects the options editor's theme `index` (2 to 61)
  // and opens the editor on its "Web Page Theme" page (its preview, side bar
  // and page background), which rebuilds on OK.
  void ChooseThemeFromGallery(int index);
  // "Without Theme" (index 0) and other direct choices: the theme, rebuilt at once.
  void ChooseTheme(int index);
  // Saves through the save dialog, then rebuilds; true when the file was written.
  bool SaveProject();
  // Ctrl+S: writes the project's own file; a project without one, or one of the
  // program's templates, goes through the save dialog (SaveProject).
  bool SaveProjectToItsFile();
  // "Output SWF&&HTML"; the menu item only when the button is enabled.
  bool PublishCommand();
  void PublishMenuCommand();
  void SetSampleHeight(TSampleHeight height);
  // Whether the project differs from what was last opened or saved.
  bool ProjectChanged() const;
  TRecoveryKeeper& Recovery() { return *recovery_; }
  // The question that offers a crashed run's changes: "Restore" and "Discard".
  static std::unique_ptr<QMessageBox> RestoreChangesQuestion(QWidget* parent, const QString& what);

  // ---- TRebuildView
  void ShowMessage(const std::string& text) override;
  void EnableRebuild(bool enabled) override;
  void EnableUndo(bool enabled) override;
  void ShowUndoSteps(const std::string& undo, const std::string& redo) override;
  void ShowAutoRebuild(bool on) override;
  void EnableOutputCommands() override;
  void ShowBuildingPanel(const std::string& status) override;
  void HideBuildingPanel() override;
  void ReleasePreviews(const std::filesystem::path& emptyMovie) override;
  void ReloadBackgroundPreview(const std::filesystem::path& emptyMovie, const std::filesystem::path& movie) override;
  void ShowPreviewPage(TPreviewPage page) override;
  void RefreshCurrentPreview() override;
  void ShowHtmlEditorPage(bool shown) override;
  void PrepareForBuilding() override;
  void ScrollStageToOrigin() override;
  void ShowWithoutTheme(bool bold) override;
  void RefreshEditors() override;
  void LayerListChanged() override;
  void ProcessPendingEvents() override;
  void KeepAnswering() override;

 signals:
  // Each status the building panel shows.
  void BuildingStatusChanged(const QString& status);
  void StartUpFinished();
  // A saved project's picture was taken and stored.
  void ProjectPictureTaken(const QString& project);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWindow();
  void BuildMenus();
  void FillThemeGallery();
  void CentreBuildingPanel();
  // Runs a command's work, showing an error that escapes it as a warning.
  bool Guarded(const std::function<void()>& work);
  void ShowWarning(const std::string& text);
  // Before New, Load and a gallery entry replace a changed project: Save,
  // Discard or Cancel. False when the user cancelled (or the save failed).
  bool MayReplaceProject();
  // Warns when the player files or the templates folder are missing.
  void CheckProgramFolder();
  void RememberCleanState();
  void SetDefaultDialogs();
  // At the end of the start-up: restores or discards what a window that is
  // gone left (never a running window's copy).
  void OfferRecovery();
  // Reads a recovered project: untitled, changed, its old path offered by Save.
  bool RestoreRecovered(const TRecoveredProject& recovered);
  // Rebuilds after a change (an editor, the designer, the theme) and keeps
  // the change in the recovery copy, whether or not the rebuild went ahead.
  void RebuildAfterChange(TRebuildCaller caller, const std::string& step);
  void BuildDesigner(QWidget* parent, QSplitter* panels);
  void BuildShortcuts();
  void Breathe();
  void FillRecentMenu();
  // A project the user opened or saved joins Open Recent (never the program's templates).
  void RememberRecent(const QString& path);
  // After a save: the project's old picture goes, and the preview is pictured
  // once it has played pictureDelayMs (counted again when the view reloads,
  // and from when the page's movie plays if it loads later than the page).
  void PictureAfterSave(const QString& path);
  void TakeProjectPicture();
  void StoreProjectPicture(const QString& project);
  void PreviewReloaded();
  // The recent projects' entries show their pictures large enough to tell apart.
  void ShowRecentPictures();
  void SetDefaultProjectPicture();
  void RestoreLayout();
  void SaveLayout();
  // Runs an editor from the window, then shows whether the project changed.
  void Edit(const std::function<void()>& open);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TMainFormOptions options_;
  TWorkspace workspace_;
  TSiteProject project_;
  std::unique_ptr<TRecoveryKeeper> recovery_;  // before pipeline_: a rebuild's end reports to it
  std::unique_ptr<TRebuildPipeline> pipeline_;
  std::unique_ptr<TEditorSet> editors_;
  std::unique_ptr<TPreferences> preferences_;
  std::unique_ptr<TProjectPictures> pictures_;
  QTimer* pictureTimer_ = nullptr;
  QString picturePending_;  // the saved project whose picture is due
  QElapsedTimer pictureWaiting_;  // since the picture first waited for the page's movie
  bool pictureRestart_ = false;   // the movie did not play yet: the delay starts again once it does
  TPublishTarget publishTarget_;
  QString projectPath_;
  QString dialogPath_;      // where the open and save dialogs start
  std::string cleanText_;   // the project text when last opened or saved
  std::vector<TLibraryClip> clips_;
  std::vector<std::filesystem::path> clipThumbnails_;
  bool startUpDone_ = false;
  bool waitCursor_ = false;
  // Since the window's messages last ran during long work (Breathe).
  QElapsedTimer breath_;
  static constexpr int kBreathMs = 50;

  TPreviewPages* pages_ = nullptr;
  TStageDesigner* designer_ = nullptr;
  TSamplePanel* samples_ = nullptr;
  QWidget* workArea_ = nullptr;
  QSplitter* panels_ = nullptr;  // theme gallery, preview pages, layer list
  QMenu* recentMenu_ = nullptr;
  bool titleChanged_ = false;
  QListWidget* themeGallery_ = nullptr;
  QFrame* buildingPanel_ = nullptr;
  QLabel* buildingStatus_ = nullptr;
  QTimer* startupTimer_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* rebuildButton_ = nullptr;
  QCheckBox* autoRebuild_ = nullptr;
  QPushButton* undoButton_ = nullptr;
  QPushButton* redoButton_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QPushButton* outputButton_ = nullptr;
  QPushButton* withoutTheme_ = nullptr;
  QAction* rebuildAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
};

}  // namespace marvique
