// The main window's commands: opening, saving, publishing, the theme and
// sample panel choices, and the question on closing.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/ProjectOpenDialog.h"
#include "app/PublishDialog.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr char kProjectFilter[] = "Flash Project (*.fls)";
constexpr char kBusy[] = "Please wait ...";

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

void ShowFatalError(const std::string& text) {
  QMessageBox::critical(nullptr, "Marvique", QString::fromStdString(text) + "\n\nMarvique cannot go on and closes.");
}

void TMainForm::SetDefaultDialogs() {
  TMainFormDialogs& d = options_.dialogs;
  if (!d.showMessage)
    d.showMessage = [this](const QString& text) { QMessageBox::information(this, "Marvique", text); };
  if (!d.chooseProjectToOpen)
    d.chooseProjectToOpen = [this](const QString& start) {
      std::unique_ptr<TProjectOpenDialog> dialog = MakeOpenDialog(start);
      if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
      return dialog->selectedFiles().first();
    };
  if (!d.chooseProjectToSave)
    d.chooseProjectToSave = [this](const QString& start) {
      QFileDialog dialog(this, "Save Project", start, kProjectFilter);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setDefaultSuffix("fls");  // the dialog asks before overwriting
      if (!start.isEmpty()) dialog.selectFile(start);
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
      return dialog.selectedFiles().first();
    };
  if (!d.askSaveChanges)
    d.askSaveChanges = [this] {
      QMessageBox box(QMessageBox::Question, "Marvique",
                      "The project has changed since it was last opened or saved.\nSave it before closing?",
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
      box.setDefaultButton(QMessageBox::Save);
      switch (box.exec()) {
        case QMessageBox::Save: return TSaveChangesAnswer::Save;
        case QMessageBox::Discard: return TSaveChangesAnswer::Discard;
        default: return TSaveChangesAnswer::Cancel;
      }
    };
  if (!d.askRestoreChanges)
    d.askRestoreChanges = [this](const QString& what) {
      return RestoreChangesQuestion(this, what)->exec() == QMessageBox::Yes;
    };
  if (!d.showWarning)
    d.showWarning = [this](const QString& text) { QMessageBox::warning(this, "Marvique", text); };
  if (!d.confirm)
    d.confirm = [this](const QString& question) {
      return QMessageBox::question(this, "Marvique", question, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) == QMessageBox::Yes;
    };
  if (!d.choosePublishTarget)
    d.choosePublishTarget = [this](TPublishTarget& target) { return TPublishDialog::Choose(this, target); };
}

bool TMainForm::Guarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    ShowWarning(error.what());
    return false;
  }
}

void TMainForm::RememberCleanState() {
  cleanText_ = project_.WriteProjectText();
  recovery_->Clear();
  RefreshTitle();
}

void TMainForm::Edit(const std::function<void()>& open) {
  Guarded(open);
  // Closed without "OK" an editor keeps its changes without a rebuild: the title says so.
  RefreshTitle();
}

std::unique_ptr<QMessageBox> TMainForm::RestoreChangesQuestion(QWidget* parent, const QString& what) {
  auto box = std::make_unique<QMessageBox>(
      QMessageBox::Question, "Marvique",
      "Marvique ended without saving " + what + ".\nRestore these changes?",
      QMessageBox::Yes | QMessageBox::No, parent);
  box->button(QMessageBox::Yes)->setText("Restore");
  box->button(QMessageBox::No)->setText("Discard");
  box->setDefaultButton(QMessageBox::Yes);
  return box;
}

void TMainForm::OfferRecovery() {
  for (TRecoveryStore& copy : TRecoveryStore::Copies(recovery_->Store().Folder())) {
    // A copy whose window still runs is that window's alone.
    std::optional<TRecoveryHold> hold = TRecoveryHold::Take(copy);
    if (!hold) continue;
    std::optional<TRecoveredProject> pending = copy.Pending();
    if (!pending) continue;
    const QString name = pending->projectPath.empty() ? QString("a new project")
                                                      : "the changes to " + Q(pending->projectPath);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(pending->changed.time_since_epoch()).count();
    const QString when = QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd HH:mm:ss");
    if (!options_.dialogs.askRestoreChanges(name + " (last change " + when + ")")) {
      copy.Remove();
      continue;
    }
    if (!RestoreRecovered(*pending)) {
      // Kept for the next start, which offers it again.
      ShowWarning("The changes could not be restored. They are kept in " + copy.TextFile().string() +
                  " and offered again at the next start.");
      break;
    }
    // The window goes on keeping the restored changes in their copy.
    recovery_->Adopt(std::move(copy), std::move(*hold));
    break;
  }
  recovery_->Arm();
  recovery_->NoteChange();
}

bool TMainForm::RestoreRecovered(const TRecoveredProject& recovered) {
  bool read = false;
  if (!Guarded([&] { read = pipeline_->ReadProjectText(recovered.text); }) || !read) return false;
  // Untitled until the user saves it under a name of their choice: Save asks,
  // offering the project's old file.
  project_.filePath.clear();
  SetProjectPath({});
  dialogPath_ = Q(recovered.projectPath);
  cleanText_.clear();
  RefreshTitle();  // "*Untitled - Marvique"
  return true;
}

void TMainForm::ShowWarning(const std::string& text) { options_.dialogs.showWarning(QString::fromStdString(text)); }

bool TMainForm::MayReplaceProject() {
  // While a rebuild runs nothing is replaced, and nothing is asked.
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return false;
  }
  if (!ProjectChanged()) return true;
  switch (options_.dialogs.askSaveChanges()) {
    case TSaveChangesAnswer::Save: return SaveProjectToItsFile();
    case TSaveChangesAnswer::Discard: return true;
    case TSaveChangesAnswer::Cancel: return false;
  }
  return false;
}

void TMainForm::CheckProgramFolder() {
  const std::filesystem::path templates = workspace_.LibraryPath("templates");
  std::error_code error;
  if (!std::filesystem::is_directory(templates, error))
    ShowWarning("The templates folder is missing: " + templates.string() +
                "\nRebuilds cannot compose movies until it is installed again.");
  // The program's own views play movies with the player files beside the program.
  if (options_.previews) return;
  const std::filesystem::path player = workspace_.LibraryPath("ruffle");
  if (!std::filesystem::is_directory(player, error))
    ShowWarning("The Flash player files are missing: " + player.string() +
                "\nThe Flash previews stay empty until they are installed again.");
}


bool TMainForm::ProjectChanged() const { return project_.WriteProjectText() != cleanText_; }

void TMainForm::RebuildAfterChange(TRebuildCaller caller, const std::string& step) {
  Guarded([&] { pipeline_->Rebuild(caller, step); });
  // The change is in the project text whether or not the rebuild went ahead
  // (Auto Rebuild off, nothing to build): it is kept in the copy either way.
  recovery_->NoteChange();
}

void TMainForm::RebuildCommand() {
  Guarded([this] { pipeline_->Rebuild(TRebuildCaller::RebuildCommand); });
}

void TMainForm::UndoCommand() {
  Guarded([this] { pipeline_->Undo(); });
}

void TMainForm::RedoCommand() {
  Guarded([this] { pipeline_->Redo(); });
}

bool TMainForm::OpenProjectFile(const std::filesystem::path& file) {
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return false;
  }
  // A project opened starts without 3D photos and without an external clip
  // (values its file may not carry); a file that cannot be read keeps them.
  const std::string photos = project_.TextBlock("3D_Photos");
  const std::string clip = project_.Settings().Text(G::MovieClip, "PageEffect_filename1");
  project_.SetTextBlock("3D_Photos", "");
  project_.Settings().SetText(G::MovieClip, "PageEffect_filename1", "None");
  // The project takes the file's path only when the file was read.
  const std::filesystem::path previousPath = project_.filePath;
  project_.filePath.clear();
  // Until it counts as opened, the new project is no change to keep a copy of.
  recovery_->SetPaused(true);
  bool ok = Guarded([&] { pipeline_->OpenProject(file); });
  recovery_->SetPaused(false);
  if (project_.filePath.empty()) {
    project_.filePath = previousPath;
    project_.SetTextBlock("3D_Photos", photos);
    project_.Settings().SetText(G::MovieClip, "PageEffect_filename1", clip);
    recovery_->NoteChange();
    return false;
  }
  SetProjectPath(Q(file));
  RememberCleanState();
  return ok;
}

bool TMainForm::NewProject() {
  if (!MayReplaceProject()) return false;
  if (!OpenProjectFile(workspace_.LibraryPath("default_template\\blank.fls"))) return false;
  // A new project starts with its page-wide settings, on the editor's first page.
  Edit([this] { editors_->Open("TSWFOptionForm"); });
  return true;
}

bool TMainForm::LoadProject() {
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return false;
  }
  if (!MayReplaceProject()) return false;
  QString file = options_.dialogs.chooseProjectToOpen(dialogPath_);
  if (file.isEmpty()) return false;
  if (!OpenProjectFile(file.toStdString())) return false;
  RememberRecent(file);
  return true;
}

bool TMainForm::OpenRecentProject(const QString& path) {
  if (!MayReplaceProject()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path.toStdString(), error)) {
    preferences_->RemoveRecent(path);
    ShowMessage(path.toStdString() + " file not found !\nIt is taken off the list of recent projects.");
    return false;
  }
  if (!OpenProjectFile(path.toStdString())) return false;
  RememberRecent(path);
  return true;
}

void TMainForm::RememberRecent(const QString& path) {
  if (path.isEmpty() || workspace_.IsDefaultTemplatePath(path.toStdString())) return;
  preferences_->AddRecent(path);
  FillRecentMenu();
}

// "1 site.fls" ... with the project's path as the status tip and its picture when there is one.
void TMainForm::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = preferences_->Recent();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString& path = recent[i];
    QString name = QString::fromStdString(std::filesystem::path(path.toStdString()).filename().string());
    name.replace("&", "&&");
    QAction* action = recentMenu_->addAction(QString("&%1 %2").arg(i + 1 == 10 ? QString("0") : QString::number(i + 1), name));
    action->setObjectName(QString("Recent%1").arg(i + 1));
    action->setToolTip(path);
    action->setStatusTip(path);
    if (options_.projectPicture) {
      const QPixmap picture = options_.projectPicture(path.toStdString());
      if (!picture.isNull()) action->setIcon(QIcon(picture));
    }
    connect(action, &QAction::triggered, this, [this, path] { OpenRecentProject(path); });
  }
  if (recent.isEmpty()) recentMenu_->addAction("(no recent projects)")->setEnabled(false);
  recentMenu_->addSeparator();
  QAction* clear = recentMenu_->addAction("Clear Recent Projects");
  clear->setObjectName("ClearRecent");
  clear->setEnabled(!recent.isEmpty());
  connect(clear, &QAction::triggered, this, [this] {
    preferences_->ClearRecent();
    FillRecentMenu();
  });
}

bool TMainForm::OpenGalleryEntry(const QString& name) {
  if (!MayReplaceProject()) return false;
  return OpenProjectFile(workspace_.GalleryProject(name.toStdString()));
}

void TMainForm::ChooseThemeFromGallery(int index) {
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return;
  }
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", index);
  Edit([this] { editors_->Open("TSWFOptionForm", kOptionsTheme); });
}

void TMainForm::ChooseTheme(int index) {
  // During a rebuild the choice would not be built: refuse it.
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return;
  }
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", index);
  RebuildAfterChange(TRebuildCaller::Other, "Theme");
}

bool TMainForm::SaveProjectToItsFile() {
  if (projectPath_.isEmpty() || workspace_.IsDefaultTemplatePath(projectPath_.toStdString())) return SaveProject();
  ReleasePreviews(pipeline_->EmptyMovie());
  const bool saved = Guarded([&] { SaveProjectFile(project_, projectPath_.toStdString(), workspace_); });
  Guarded([this] { pipeline_->Rebuild(TRebuildCaller::Other); });
  if (saved) {
    RememberCleanState();
    RememberRecent(projectPath_);
    PictureAfterSave(projectPath_);
  }
  return saved;
}

bool TMainForm::SaveProject() {
  ReleasePreviews(pipeline_->EmptyMovie());
  // The dialog starts at the project's file, but never inside the program's
  // templates: a template project is saved into the user's documents.
  QString start = dialogPath_;
  if (start.isEmpty() || workspace_.IsDefaultTemplatePath(start.toStdString())) {
    std::filesystem::path name = start.isEmpty() ? "" : std::filesystem::path(start.toStdString()).filename();
    if (auto documents = workspace_.DocumentsFolder()) start = Q(*documents / name);
  }
  const QString file = options_.dialogs.chooseProjectToSave(start);
  bool saved = false;
  if (!file.isEmpty()) {
    // Written to a new file renamed into place: a failed save leaves the old file whole.
    saved = Guarded([&] { SaveProjectFile(project_, file.toStdString(), workspace_); });
    if (saved) SetProjectPath(file);
  }
  Guarded([this] { pipeline_->Rebuild(TRebuildCaller::Other); });
  if (saved) {
    RememberCleanState();
    RememberRecent(file);
    PictureAfterSave(file);
  }
  return saved;
}

bool TMainForm::PublishCommand() {
  if (!pipeline_->RebuildEnabled()) {
    ShowMessage(kBusy);
    return false;
  }
  if (!options_.dialogs.choosePublishTarget(publishTarget_)) return false;
  bool published = false;
  Guarded([this, &published] {
    // Publishing copies the outputs of this rebuild; a rebuild already running
    // (started meanwhile from the dialog's events) would leave them half written.
    if (pipeline_->Rebuild(TRebuildCaller::RebuildCommand) == TRebuildOutcome::Busy) {
      ShowMessage(kBusy);
      return;
    }
    // What is being written shows in a small window once publishing takes a
    // moment (the preview picture takes a few seconds); the window keeps drawing.
    QProgressDialog progress(this);
    progress.setWindowTitle("Publish");
    progress.setCancelButton(nullptr);
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.reset();
    progress.hide();
    QElapsedTimer clock;
    clock.start();
    auto keepDrawing = [&] {
      if (!progress.isVisible() && clock.elapsed() > 300) progress.show();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    TPublishProgress steps{.step = [&](const std::string& text) {
                             progress.setLabelText(QString::fromStdString(text));
                             keepDrawing();
                           },
                           .waiting = keepDrawing};
    Publish(
        project_, workspace_, publishTarget_, [this](const std::string& text) { ShowMessage(text); }, steps);
    published = true;
  });
  return published;
}

void TMainForm::PublishMenuCommand() {
  if (outputButton_->isEnabled())
    PublishCommand();
  else
    ShowMessage("Please Create Flash Project First!");
}

void TMainForm::SetSampleHeight(TSampleHeight height) {
  samples_->SetPanelHeight(height);
  if (pages_->CurrentPage() == kPagePreview) pages_->ShowPage(kPagePreview);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (ProjectChanged()) {
    switch (options_.dialogs.askSaveChanges()) {
      case TSaveChangesAnswer::Save:
        if (!SaveProject()) {
          event->ignore();
          return;
        }
        break;
      case TSaveChangesAnswer::Discard:
        break;
      case TSaveChangesAnswer::Cancel:
        event->ignore();
        return;
    }
  }
  // Closed on purpose: the changes are saved or given up.
  recovery_->Clear();
  SaveLayout();
  event->accept();
}

}  // namespace marvique
