#pragma once
// The previews of the editors: the component preview (a border style, a frame
// effect: a small movie one and a half times the component's size with the
// component in its middle, saved as tempd2.swf in the working folder), the
// template preview (a style's template copied to temp2.swf) and the Flash view
// an editor shows them in.
//
//   TEditorMovieView view(context, groupBox);   // demo.swf until something is previewed
//   view.ShowComponent("albumboader\\3.swf");    // tempd2.swf, or demo.swf when missing
//   view.ShowTemplate("Button1_1");              // temp2.swf from the template store
//   view.ShowLibraryMovie("prevswf\\text3.swf");  // a ready-made preview as it is

#include <QString>

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/PreviewViews.h"

class QWidget;

namespace marvique {

struct TEditorContext;

// Writes the preview of `component` to `output` (uncompressed, version 6, 12
// frames per second, no background colour): the component as a sprite at depth
// 1, moved by a quarter of its size. False, writing nothing, when the component
// file does not exist (the view then keeps demo.swf).
bool WriteComponentPreview(const std::filesystem::path& component, const std::filesystem::path& output);

// An editor's Flash view. Without a movie view in the context (tests, stand-in
// views) it only remembers what it would show.
class TEditorMovieView {
 public:
  TEditorMovieView(TEditorContext& context, QWidget* parent);
  ~TEditorMovieView();
  // The view's widget (a blank frame when there is no movie view).
  QWidget* Widget() const { return widget_; }
  // The movie shown now: demo.swf, tempd2.swf or temp2.swf.
  const QString& Movie() const { return movie_; }

  // demo.swf of the program folder.
  void ShowNeutral();
  // The component preview of a component file (stored form, "albumboader\\3.swf").
  // False, showing demo.swf, when the file does not exist.
  bool ShowComponent(std::string_view relative);
  // The template of that name from the template store as temp2.swf. False,
  // showing demo.swf, when the store has no such template.
  bool ShowTemplate(std::string_view name);
  // A ready-made movie of the program folder (stored form, "prevswf\\text3.swf"),
  // shown as it is after demo.swf. False, showing demo.swf, when it does not exist.
  bool ShowLibraryMovie(std::string_view relative);
  // Removes temp2.swf (the picker's preview) from the working folder.
  void DropTemplatePreview();

 private:
  void Show(const std::filesystem::path& file);

  TEditorContext& context_;
  std::unique_ptr<TMoviePreview> preview_;
  QWidget* widget_ = nullptr;
  QString movie_;
};

}  // namespace marvique
