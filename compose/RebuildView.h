#pragma once
// The window side of a rebuild: what the rebuild pipeline asks of the main
// window while it runs. The desktop program implements it with its widgets,
// marvique-cli with stderr, the tests with a recorder. Every operation but
// ShowMessage has an empty default, so a headless view overrides only what it
// shows.

#include <filesystem>
#include <functional>
#include <string>

namespace marvique {

// The preview pages of the main window, numbered as the window's page control.
enum class TPreviewPage {
  Designer = 0,      // the stage designer
  HtmlAndFlash = 1,  // "HTML&&Flash Preview(Display High Quality)"
  HtmlEditor = 2,    // "HTML Editor(Display Low Quality,Mouse Click Disabled)"
};

class TRebuildView {
 public:
  virtual ~TRebuildView() = default;

  // A message the user must see (a message box in the program); the step that
  // shows it carries on.
  virtual void ShowMessage(const std::string& text) = 0;

  // ---- commands
  // The rebuild command ("&Rebuild" and "Rebuild Webpage"); disabled while a rebuild runs.
  virtual void EnableRebuild(bool enabled) {}
  // "Undo", beside "Auto Rebuild".
  virtual void EnableUndo(bool enabled) {}
  // The captions of the next undo and redo steps ("Undo Move Button"); "" when
  // there is no redo step.
  virtual void ShowUndoSteps(const std::string& undo, const std::string& redo) {}
  // The "Auto Rebuild" check box shows this state.
  virtual void ShowAutoRebuild(bool on) {}
  // "Output SWF&&HTML" and "Save Project".
  virtual void EnableOutputCommands() {}

  // ---- the building panel (captioned "Please wait ...")
  virtual void ShowBuildingPanel(const std::string& status) {}
  virtual void HideBuildingPanel() {}

  // ---- previews
  // Point every Flash player of the window at `emptyMovie` (demo.swf) and the web
  // view at "about:blank", so that no preview holds a file about to be rewritten.
  virtual void ReleasePreviews(const std::filesystem::path& emptyMovie) {}
  // The designer's background player: first `emptyMovie`, then `movie` (temp_bg.swf).
  virtual void ReloadBackgroundPreview(const std::filesystem::path& emptyMovie,
                                       const std::filesystem::path& movie) {}
  // Switch to a preview page and show it, loading what it shows.
  virtual void ShowPreviewPage(TPreviewPage page) {}
  // Reload whatever the current preview page shows.
  virtual void RefreshCurrentPreview() {}
  // Offer or hide the HTML editor preview page.
  virtual void ShowHtmlEditorPage(bool shown) {}

  // ---- the main window
  // Before building: maximise the window; a sample panel taller than 400 pixels
  // goes to its medium size.
  virtual void PrepareForBuilding() {}
  virtual void ShowDesigner() {}
  virtual void ScrollStageToOrigin() {}
  // The stage-resize handle's caption ("Resize Flash", CR LF, "800x200").
  virtual void SetResizeCaption(const std::string& caption) {}
  // The "Without Theme" button is bold exactly when the page has no theme (index 0).
  virtual void ShowWithoutTheme(bool bold) {}
  // Select the shop editor's first category and show its products in the product panel.
  virtual void ShowShopList() {}
  // The editors reload their controls from the settings.
  virtual void RefreshEditors() {}
  // The project's layer list was rebuilt.
  virtual void LayerListChanged() {}
  // Let pending window messages run (the program's event loop; nothing headless).
  virtual void ProcessPendingEvents() {}
  // Long steps of a rebuild call this often (a photo, a product, a part of the
  // movie written): the window repaints and its timers run, while the user's
  // input waits until the rebuild ends, so that nothing the rebuild reads
  // changes under it. Nothing headless.
  virtual void KeepAnswering() {}
};

// A view that only shows messages, through a function (stderr, a log, a test's list).
class TMessageOnlyView : public TRebuildView {
 public:
  template <typename F>
  explicit TMessageOnlyView(F&& sink) : sink_(std::forward<F>(sink)) {}
  void ShowMessage(const std::string& text) override { sink_(text); }

 private:
  std::function<void(const std::string&)> sink_;
};

}  // namespace marvique
