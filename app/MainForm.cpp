// The main window: its widgets, menus and the start-up.

#include "app/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/LazyPictures.h"
#include "app/PreviewPages.h"
#include "app/StageDesigner.h"

namespace marvique {

namespace {

// Shorthand for captions from the workspace and gallery data; QString::fromStdString reads the
// bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Makes a push button owned by `parent` and appends it to `layout`, so the layout decides its
// place. The object name lets findChild locate it. In the caption "&&" shows a single ampersand
// and "&X" gives an Alt mnemonic: "&Rebuild" is Alt+R, and "Output SWF&&HTML" reads "Output
// SWF&HTML".
QPushButton* CommandButton(const char* caption, const char* name, QWidget* parent, QBoxLayout* layout) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  layout->addWidget(button);
  return button;
}

}  // namespace

// workspace_ copies the workspace from the options or starts a default one. publishTarget_ is
// derived from workspace_, and clips_ takes the options' library clips.
TMainForm::TMainForm(TMainFormOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      workspace_(options_.workspace ? *options_.workspace : TWorkspace()),
      publishTarget_(DefaultPublishTarget(workspace_)),
      clips_(options_.libraryClips) {
  SetDefaultDialogs();
  // The working folder is made on first use; one that cannot be found or made
  // is reported there, and the program still starts.
  std::filesystem::path recoveryFolder;
  // A TWorkspaceError leaves recoveryFolder empty. Each step below that needs the folder tests for
  // that emptiness instead of failing.
  try {
    recoveryFolder = workspace_.WorkingFolderPath();
  } catch (const TWorkspaceError&) {
  }
  // Without a working folder the preferences live for this run only (nothing can be written).
  preferences_ = std::make_unique<TPreferences>(recoveryFolder.empty() ? std::filesystem::path()
                                                                        : recoveryFolder / "preferences.ini");
  // pictures_ is made only when a working folder exists and stays null otherwise, so its users
  // must check it.
  if (!recoveryFolder.empty()) pictures_ = std::make_unique<TProjectPictures>(recoveryFolder / "pictures");
  SetDefaultProjectPicture();
  // The keeper's first callback returns the project text only while it differs from the clean
  // state; std::nullopt means there is nothing to copy. The second callback gives the current
  // project file path. With no working folder the store gets an empty path.
  recovery_ = std::make_unique<TRecoveryKeeper>(
      TRecoveryStore(recoveryFolder),
      [this]() -> std::optional<std::string> {
        if (!ProjectChanged()) return std::nullopt;
        return project_.WriteProjectText();
      },
      [this] { return project_.filePath; });
  // A failed recovery write is only reported on stderr; editing carries on.
  recovery_->onWriteFailed = [](const std::string& why) {
    std::fprintf(stderr, "marvique: no recovery copy of the changes: %s\n", why.c_str());
  };
  pipeline_ = std::make_unique<TRebuildPipeline>(project_, workspace_, *this, options_.composer);
  pipeline_->SetUndoDepth(kUndoDepth);
  // The editors' page and movie previews are the program's views (none with stand-in views).
  TEditorDialogs editorDialogs = options_.editorDialogs;
  // A preview maker is filled only when the options leave it empty and supply no preview factory
  // of their own. Each maker comes from a freshly built RufflePreviewFactory().
  if (!editorDialogs.makePagePreview && !options_.previews) editorDialogs.makePagePreview = RufflePreviewFactory().page;
  if (!editorDialogs.makeMoviePreview && !options_.previews)
    editorDialogs.makeMoviePreview = RufflePreviewFactory().movie;
  // The context's lambdas capture `this`: rebuilds go through RebuildAfterChange, and
  // releasePreviews hands pipeline_->EmptyMovie() to ReleasePreviews. Because editors_ is a
  // member, these lambdas cannot outlive the form.
  editors_ = std::make_unique<TEditorSet>(TEditorContext{
      .project = project_,
      .workspace = workspace_,
      .rebuild = [this](TRebuildCaller caller, const std::string& step) { RebuildAfterChange(caller, step); },
      .releasePreviews = [this] { ReleasePreviews(pipeline_->EmptyMovie()); },
      .dialogs = std::move(editorDialogs),
      .lastDiskFolder = {},
      .openEditor = {},
      // A dialog closed with Cancel keeps the changes made in it: they are kept in the copy too.
      .closed = [this] { recovery_->NoteChange(); },
  });
  // BuildMenus calls BuildShortcuts, which attaches to pages_'s stage view and the designer's
  // layer list. Both are made in BuildWindow, so this order is required.
  BuildWindow();
  BuildMenus();
  resize(1024, 768);
  // With an empty path dialogPath_ keeps its value, and the caption is the untitled form for the
  // current titleChanged_.
  SetProjectPath({});
  workspace_.PrepareProgramFolder();

  // Nothing is rebuilt before the start-up has run.
  pipeline_->SetRebuildEnabled(false);
  // Undo, save, save-as and output all start disabled. Rebuilds stay off until RunStartUp enables
  // them.
  EnableUndo(false);
  ShowUndoSteps("Undo", "");
  saveButton_->setEnabled(false);
  saveAction_->setEnabled(false);
  saveAsAction_->setEnabled(false);
  outputButton_->setEnabled(false);
  ShowAutoRebuild(pipeline_->AutoRebuild());
  RememberCleanState();

  // An application-wide filter sees each event before its target does, so eventFilter gets key
  // presses even when a web view has the focus.
  qApp->installEventFilter(this);

  // The start-up runs once the window is first shown (showEvent).
  startupTimer_ = new QTimer(this);
  // Single-shot: showEvent starts it, so RunStartUp runs from the event loop after the window is
  // first shown, not inside the constructor.
  startupTimer_->setSingleShot(true);
  connect(startupTimer_, &QTimer::timeout, this, &TMainForm::RunStartUp);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The timer starts at most once. It is skipped after start-up, while it is already pending, and
  // whenever startupDelayMs is negative; in that last case RunStartUp runs only if something calls
  // it directly. With a delay of 0 it runs on the next pass of the event loop.
  if (!startUpDone_ && !startupTimer_->isActive() && options_.startupDelayMs >= 0)
    startupTimer_->start(options_.startupDelayMs);
}

// Defined here rather than in the header, so the types held by the unique_ptr members are complete
// where they are destroyed.
TMainForm::~TMainForm() = default;

void TMainForm::BuildWindow() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  auto* commands = new QHBoxLayout;
  newButton_ = CommandButton("New Project", "NewProjectButton", central, commands);
  loadButton_ = CommandButton("Load Project", "LoadProjectButton", central, commands);
  saveButton_ = CommandButton("Save Project", "SaveProjectButton", central, commands);
  rebuildButton_ = CommandButton("&Rebuild", "RebuildButton", central, commands);
  autoRebuild_ = new QCheckBox("Auto Rebuild", central);
  autoRebuild_->setObjectName("AutoRebuildBox");
  commands->addWidget(autoRebuild_);
  undoButton_ = CommandButton("Undo", "UndoButton", central, commands);
  redoButton_ = CommandButton("Redo", "RedoButton", central, commands);
  outputButton_ = CommandButton("Output SWF&&HTML", "OutputButton", central, commands);
  withoutTheme_ = CommandButton("Without Theme", "WithoutThemeButton", central, commands);
  layout->addLayout(commands);

  samples_ = new TSamplePanel(central);
  layout->addWidget(samples_);

  workArea_ = new QWidget(central);
  workArea_->setObjectName("WorkArea");
  auto* work = new QHBoxLayout(workArea_);
  work->setContentsMargins(0, 0, 0, 0);
  // The theme gallery, the preview pages and the layer list share the width;
  // the user moves the borders between them, and the layout is remembered.
  panels_ = new QSplitter(Qt::Horizontal, workArea_);
  panels_->setObjectName("WorkPanels");
  // No pane can be dragged down to zero width. Together with the theme panel's 150-pixel minimum,
  // the gallery always stays visible.
  panels_->setChildrenCollapsible(false);
  work->addWidget(panels_);
  auto* themes = new QGroupBox("HTML Theme", panels_);
  themes->setObjectName("ThemePanel");
  themes->setMinimumWidth(150);
  auto* themeLayout = new QVBoxLayout(themes);
  themeGallery_ = NewGalleryList(themes, "ThemeGallery");
  themeGallery_->setGridSize(QSize(190, 178));  // room for the long captions of adaptive themes
  themeGallery_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  themeLayout->addWidget(themeGallery_);
  panels_->addWidget(themes);

  auto* previewArea = new QWidget(panels_);
  auto* preview = new QVBoxLayout(previewArea);
  preview->setContentsMargins(0, 0, 0, 0);
  // Uses the preview factory from the options when one is given, otherwise Ruffle's.
  pages_ = new TPreviewPages(previewArea, project_, workspace_,
                             options_.previews ? *options_.previews : RufflePreviewFactory());
  pages_->onError = [this](const std::string& text) { ShowMessage(text); };
  preview->addWidget(pages_->TabBar());
  preview->addWidget(pages_->StageView(), 1);
  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(pages_->TitleLine(), 1);
  statusRow->addWidget(pages_->StatusLine(), 1);
  statusRow->addWidget(pages_->FreezeButton());
  preview->addLayout(statusRow);
  panels_->addWidget(previewArea);
  BuildDesigner(panels_, panels_);
  // Only pane 1, the previews, takes extra width when the window grows; pane 0 (themes) and pane 2
  // (added by BuildDesigner) keep theirs. The 230/600/200 sizes are starting proportions that the
  // splitter scales to the real width, and a saved state restored in RestoreLayout replaces them.
  panels_->setStretchFactor(0, 0);
  panels_->setStretchFactor(1, 1);
  panels_->setStretchFactor(2, 0);
  panels_->setSizes({230, 600, 200});
  layout->addWidget(workArea_, 1);
  // The work area shows once the start-up has filled it.
  workArea_->hide();
  layout->addStretch(0);
  setCentralWidget(central);

  // A child of the window but outside any layout, so it floats above the content.
  // CentreBuildingPanel places it, and the filled background hides what lies beneath.
  buildingPanel_ = new QFrame(this);
  buildingPanel_->setObjectName("BuildingPanel");
  buildingPanel_->setFrameShape(QFrame::Box);
  buildingPanel_->setAutoFillBackground(true);
  auto* panel = new QVBoxLayout(buildingPanel_);
  auto* caption = new QLabel("Please wait ...", buildingPanel_);
  caption->setObjectName("BuildingCaption");
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  buildingStatus_ = new QLabel(buildingPanel_);
  buildingStatus_->setObjectName("BuildingStatus");
  panel->addWidget(caption, 0, Qt::AlignHCenter);
  panel->addWidget(buildingStatus_, 0, Qt::AlignHCenter);
  buildingPanel_->resize(340, 90);
  buildingPanel_->hide();

  connect(newButton_, &QPushButton::clicked, this, [this] { NewProject(); });
  connect(loadButton_, &QPushButton::clicked, this, [this] { LoadProject(); });
  // The Save button runs SaveProject, the same command as the menu's Save As. The menu's Save runs
  // SaveProjectToItsFile instead.
  connect(saveButton_, &QPushButton::clicked, this, [this] { SaveProject(); });
  connect(rebuildButton_, &QPushButton::clicked, this, &TMainForm::RebuildCommand);
  connect(autoRebuild_, &QCheckBox::toggled, this, [this](bool on) { pipeline_->SetAutoRebuild(on); });
  connect(undoButton_, &QPushButton::clicked, this, &TMainForm::UndoCommand);
  connect(redoButton_, &QPushButton::clicked, this, &TMainForm::RedoCommand);
  connect(outputButton_, &QPushButton::clicked, this, [this] { PublishCommand(); });
  // "Without Theme" selects theme index 0.
  connect(withoutTheme_, &QPushButton::clicked, this, [this] { ChooseTheme(0); });
  connect(samples_, &TSamplePanel::HeightRequested, this, &TMainForm::SetSampleHeight);
  connect(samples_, &TSamplePanel::EntryChosen, this, [this](const QString& name) { OpenGalleryEntry(name); });
  // The clicked item's Qt::UserRole holds the theme index that FillThemeGallery stored.
  connect(themeGallery_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseThemeFromGallery(item->data(Qt::UserRole).toInt()); });
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* newAction = file->addAction("Create New Empty Flash Project");
  newAction->setShortcut(QKeySequence::New);
  connect(newAction, &QAction::triggered, this, [this] { NewProject(); });
  QAction* loadAction = file->addAction("Load Project (Load Your Templates)");
  loadAction->setShortcut(QKeySequence::Open);
  connect(loadAction, &QAction::triggered, this, [this] { LoadProject(); });
  recentMenu_ = file->addMenu("Open &Recent");
  recentMenu_->setObjectName("RecentMenu");
  // The recent list is rebuilt each time the menu is about to open, and once now so it already has
  // entries.
  connect(recentMenu_, &QMenu::aboutToShow, this, &TMainForm::FillRecentMenu);
  ShowRecentPictures();
  FillRecentMenu();
  saveAction_ = file->addAction("Save Project");
  saveAction_->setShortcut(QKeySequence::Save);
  connect(saveAction_, &QAction::triggered, this, [this] { SaveProjectToItsFile(); });
  saveAsAction_ = file->addAction("Save As");
  // Save As is bound explicitly to Ctrl+Shift+S.
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveAsAction_, &QAction::triggered, this, [this] { SaveProject(); });
  connect(file->addAction("Publish Web Pages (Output HTML/SWF/JPEG Files)"), &QAction::triggered, this,
          &TMainForm::PublishMenuCommand);
  file->addSeparator();
  connect(file->addAction("Exit"), &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu("&Edit");
  undoAction_ = edit->addAction("Undo");
  undoAction_->setShortcut(QKeySequence::Undo);
  connect(undoAction_, &QAction::triggered, this, &TMainForm::UndoCommand);
  redoAction_ = edit->addAction("Redo");
  // Redo answers to both Ctrl+Shift+Z and Ctrl+Y; eventFilter checks every shortcut of an action,
  // not only the first.
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(redoAction_, &QAction::triggered, this, &TMainForm::RedoCommand);

  // One entry per editor: an element the page does not have yet is made from here.
  QMenu* insert = menuBar()->addMenu("&Insert");
  insert->setObjectName("InsertMenu");
  // Each Insert entry carries its editor class as object name. editorClass is captured by copy
  // because the loop's reference ends with each iteration.
  for (const std::string& editorClass : EditorClasses()) {
    QAction* action = insert->addAction(QString::fromStdString(EditorTitle(editorClass)) + "...");
    action->setObjectName(QString::fromStdString(editorClass));
    connect(action, &QAction::triggered, this,
            [this, editorClass] { Edit([&] { editors_->Open(editorClass); }); });
  }

  QMenu* view = menuBar()->addMenu("&View");
  rebuildAction_ = view->addAction("Rebuild Webpage");
  rebuildAction_->setShortcut(Qt::Key_F5);
  connect(rebuildAction_, &QAction::triggered, this, &TMainForm::RebuildCommand);
  view->addSeparator();
  connect(view->addAction("Design/Edit Mode (Web Page Read-only)"), &QAction::triggered, this,
          [this] { pages_->ShowPage(kPageHtmlEditor); });
  connect(view->addAction("Preview Mode (Test Webpage)"), &QAction::triggered, this,
          [this] { pages_->ShowPage(kPagePreview); });
  view->addSeparator();
  // Made here because it needs pages_ and the designer that BuildWindow has already built.
  BuildShortcuts();
  connect(view->addAction("Hide Samples"), &QAction::triggered, this,
          [this] { SetSampleHeight(TSampleHeight::Hidden); });
  connect(view->addAction("Medium Sample Panel"), &QAction::triggered, this,
          [this] { SetSampleHeight(TSampleHeight::Medium); });
  connect(view->addAction("Maximize Sample Panel"), &QAction::triggered, this,
          [this] { SetSampleHeight(TSampleHeight::Maximized); });
}

// Keys of the stage: Delete removes the selected element, the arrows nudge it
// by one pixel, with Shift by ten.
void TMainForm::BuildShortcuts() {
  // Delete exists twice with disjoint scopes. WidgetWithChildrenShortcut fires only while the
  // focus is inside its parent, so on the stage it deletes the selection, and in the layer list it
  // deletes the layer entry.
  auto* removeSelected = new QShortcut(QKeySequence::Delete, pages_->StageView(), nullptr, nullptr,
                                       Qt::WidgetWithChildrenShortcut);
  connect(removeSelected, &QShortcut::activated, this, [this] { designer_->DeleteSelection(); });
  auto* removeEntry = new QShortcut(QKeySequence::Delete, designer_->LayerList(), nullptr, nullptr,
                                    Qt::WidgetWithChildrenShortcut);
  connect(removeEntry, &QShortcut::activated, this, [this] { designer_->DeleteLayerEntry(); });
  // Gives eight shortcuts: each arrow, plain and with Shift. For Shift+Left the step (-1,0) times
  // 10 gives d = (-10,0), so MoveSelection(-10, 0) runs; a plain Down gives (0,1).
  const std::pair<int, QPoint> arrows[] = {
      {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
  for (const auto& [key, step] : arrows)
    for (int factor : {1, 10}) {
      QKeySequence keys(factor == 10 ? QKeyCombination(Qt::SHIFT, Qt::Key(key)) : QKeyCombination(Qt::Key(key)));
      auto* nudge = new QShortcut(keys, pages_->StageView(), nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
      const QPoint d = step * factor;
      connect(nudge, &QShortcut::activated, this, [this, d] { designer_->MoveSelection(d.x(), d.y()); });
    }
}

// Examples: ("", false) gives "Marvique"; ("", true) gives "*Untitled - Marvique"; ("C:/w/demo",
// true) gives "*demo - Marvique [C:/w/demo]". The name is the last path component taken through
// std::filesystem.
QString TMainForm::CaptionFor(const QString& projectPath, bool changed) {
  const QString mark = changed ? QStringLiteral("*") : QString();
  if (projectPath.isEmpty()) return changed ? QStringLiteral("*Untitled - Marvique") : QStringLiteral("Marvique");
  const QString name = QString::fromStdString(std::filesystem::path(projectPath.toStdString()).filename().string());
  return mark + name + QStringLiteral(" - Marvique [") + projectPath + QStringLiteral("]");
}

// Uses the stored titleChanged_ without recomputing it; RefreshTitle is the one that asks
// ProjectChanged.
void TMainForm::SetProjectPath(const QString& path) {
  projectPath_ = path;
  if (!path.isEmpty()) dialogPath_ = path;
  setWindowTitle(CaptionFor(path, titleChanged_));
}

void TMainForm::RefreshTitle() {
  titleChanged_ = ProjectChanged();
  setWindowTitle(CaptionFor(projectPath_, titleChanged_));
}

// A key that reached a view of this window unclaimed (the web views take
// every key they are given, the window's shortcuts among them) still runs the
// window's command bound to it, so Ctrl+S saves whichever view has the focus.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses reaching a widget of this window while it is active are handled. Other
  // events, and keys meant for dialogs or other top-level windows, pass on unchanged.
  if (event->type() != QEvent::KeyPress || !isActiveWindow()) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  auto matches = [&](const QList<QKeySequence>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QKeySequence& k) { return k.matches(pressed) == QKeySequence::ExactMatch; });
  };
  // The stage's keys (Delete, the arrows) belong to the view they were made for.
  for (QShortcut* shortcut : findChildren<QShortcut*>()) {
    auto* scope = qobject_cast<QWidget*>(shortcut->parent());
    if (shortcut->isEnabled() && matches(shortcut->keys()) && scope && (scope == widget || scope->isAncestorOf(widget))) {
      emit shortcut->activated();
      return true;
    }
  }
  // Next, the first enabled action, in child order, whose shortcut matches exactly is triggered.
  // Actions that only open a submenu are skipped, and a disabled action lets the key through to
  // its widget.
  for (QAction* action : findChildren<QAction*>())
    if (action->isEnabled() && !action->menu() && matches(action->shortcuts())) {
      action->trigger();
      return true;
    }
  return QMainWindow::eventFilter(watched, event);
}

// The window's size and place, the widths of its panels and the sample
// panel's height, as the last run left them; the first run fills the screen.
void TMainForm::RestoreLayout() {
  // The sample panel first: its height bounds the window's smallest size.
  if (auto height = preferences_->Number("samplePanel"))
    for (TSampleHeight choice : {TSampleHeight::Hidden, TSampleHeight::Medium, TSampleHeight::Maximized})
      if (*height == static_cast<int>(choice)) samples_->SetPanelHeight(choice);
  // restoreGeometry returns false for data it cannot read. A missing or unreadable geometry falls
  // back to a maximized window, while saved splitter widths still apply.
  bool placed = false;
  if (auto geometry = preferences_->Layout("geometry")) placed = restoreGeometry(*geometry);
  if (auto panels = preferences_->Layout("panels")) panels_->restoreState(*panels);
  if (!placed) showMaximized();
}

// The keys "geometry", "panels" and "samplePanel" must match those read in RestoreLayout. The
// sample height is stored as its enum's integer value.
void TMainForm::SaveLayout() {
  preferences_->SetLayout("geometry", saveGeometry());
  preferences_->SetLayout("panels", panels_->saveState());
  preferences_->SetNumber("samplePanel", static_cast<int>(samples_->PanelHeight()));
}

// Example: a 1024x768 window and the 340x90 panel give the position (342, 339). The panel is
// placed only when this is called and does not follow later resizes.
void TMainForm::CentreBuildingPanel() {
  buildingPanel_->move((width() - buildingPanel_->width()) / 2, (height() - buildingPanel_->height()) / 2);
}

// Cleared first so a refill does not duplicate entries. An entry without a picture passes an empty
// path, and pictures load lazily as items come into view.
void TMainForm::FillThemeGallery() {
  themeGallery_->clear();
  for (const TThemeEntry& entry : ThemeGalleryEntries(workspace_)) {
    auto* item = new QListWidgetItem(Q(entry.caption), themeGallery_);
    item->setData(Qt::UserRole, entry.index);
    TLazyPictures::SetPicture(item, entry.picture.empty() ? QString() : QString::fromStdString(entry.picture.string()));
  }
}

// Prepares what the window offers before the user touches a project, showing
// its progress on the building panel, and then enables the rebuild command.
void TMainForm::RunStartUp() {
  // RunStartUp can be called directly as well as by the timer. The guard keeps it to a single run,
  // and stopping the timer cancels a pending call.
  if (startUpDone_) return;
  startupTimer_->stop();
  // Runs before the building panel is centred, so the centring uses the restored size.
  RestoreLayout();
  pipeline_->SetRebuildEnabled(false);
  CentreBuildingPanel();

  for (int percent : {0, 3, 6, 9, 10}) ShowBuildingPanel(ReadingTemplatesStatus(percent));
  // The galleries fill one by one, the tab in front first; their pictures are
  // read as their entries come into view.
  const auto galleries = GalleryLists(workspace_);
  // The current tab index doubles as the TGallery value and the index into galleries. LetEventsRun
  // lets the front gallery appear before the others fill, and the loop skips it so it is filled
  // only once.
  const int front = samples_->Tabs()->currentIndex();
  samples_->FillGallery(static_cast<TGallery>(front), galleries[size_t(front)], workspace_);
  LetEventsRun();
  for (int i = 0; i < kGalleryCount; ++i)
    if (i != front) samples_->FillGallery(static_cast<TGallery>(i), galleries[size_t(i)], workspace_);
  FillThemeGallery();
  MarkDeletedClips(clips_);
  for (int percent : {20, 23, 25}) ShowBuildingPanel(ReadingTemplatesStatus(percent));

  clipThumbnails_.clear();
  // clipThumbnails_ is rebuilt with one thumbnail per clip, so its rows match clips_. With no
  // clips the progress jumps from 25 to 80.
  for (size_t row = 0; row < clips_.size(); ++row) {
    ShowBuildingPanel(ThumbnailStatus(row, clips_.size()));
    clipThumbnails_.push_back(ClipThumbnail(workspace_, row, clips_[row]));
  }
  for (int percent : {80, 94}) ShowBuildingPanel(ReadingTemplatesStatus(percent));
  ShowBuildingPanel("Building SWF");

  // startUpDone_ is set before the recovery offer and the project opening, so a showEvent during
  // their dialogs cannot restart the start-up. The project from the options opens only if
  // MayReplaceProject allows it, and it is recorded as recent only if opening succeeds.
  HideBuildingPanel();
  CheckProgramFolder();
  workArea_->show();
  pipeline_->SetRebuildEnabled(true);
  startUpDone_ = true;
  OfferRecovery();
  if (!options_.projectToOpen.empty() && MayReplaceProject() && OpenProjectFile(options_.projectToOpen))
    RememberRecent(QString::fromStdString(options_.projectToOpen.string()));
  // Emitted on every run that passes the guard, whether or not a project was opened.
  emit StartUpFinished();
}

}  // namespace marvique
