// The editors' component and template previews and their Flash view.

#include "app/editors/ComponentPreview.h"

#include <QFrame>
#include <QVBoxLayout>

#include "app/editors/EditorFramework.h"
#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"
#include "compose/TemplateAssets.h"
#include "project/FileIO.h"

namespace marvique {

// A missing component returns false before anything is read. Errors while reading or writing are
// left to the caller, and ShowComponent catches them.
bool WriteComponentPreview(const std::filesystem::path& component, const std::filesystem::path& output) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(component, error)) return false;
  std::vector<uint8_t> data = ReadWholeFile(component);
  TSWFFrameBox box = ReadFrameBox(data);
  // With the frame at w * 30 twips, a 100 × 80 component gives a 3000 × 2400 twip frame, 1.5 times
  // its size.
  const int32_t w = box.Width(), h = box.Height();

  // The frame rectangle in twips: 1.5 times the component.
  TFlashMovie movie(0, 0, w * 30, h * 30, 12, false);
  movie.SetUseTwips(true);
  movie.SetVersion(6);
  movie.SetCompressed(false);
  TFlashExternalMovie& clip = movie.ImportMovieStream(data, imAsSprite, true);
  // The extra half of the size is split on both sides, so moving the sprite by a quarter of the
  // size puts it in the middle.
  movie.PlaceObject(clip.Sprite.get(), 1).SetTranslate(w / 4, h / 4);
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(output);
  return true;
}

// Without a movie-preview factory in the context, a plain styled frame stands in. Either widget is
// named "FlashView", and the view starts on demo.swf.
TEditorMovieView::TEditorMovieView(TEditorContext& context, QWidget* parent) : context_(context) {
  if (context_.dialogs.makeMoviePreview) preview_ = context_.dialogs.makeMoviePreview(parent);
  if (preview_) {
    widget_ = preview_->Widget();
  } else {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    widget_ = frame;
  }
  widget_->setObjectName("FlashView");
  widget_->setMinimumSize(240, 160);
  ShowNeutral();
}

TEditorMovieView::~TEditorMovieView() = default;

// movie_ is recorded even without a preview widget, so Movie() reports what would be shown.
void TEditorMovieView::Show(const std::filesystem::path& file) {
  movie_ = QString::fromStdString(file.string());
  if (preview_) preview_->SetMovie(movie_);
}

void TEditorMovieView::ShowNeutral() { Show(context_.workspace.LibraryPath("demo.swf")); }

bool TEditorMovieView::ShowComponent(std::string_view relative) {
  // Release the previous preview before its file is written again.
  ShowNeutral();
  const std::filesystem::path output = context_.workspace.WorkingFile("tempd2.swf");
  try {
    // On failure the view keeps demo.swf, set just above.
    if (!WriteComponentPreview(context_.workspace.LibraryPath(relative), output)) return false;
  } catch (const std::exception&) {
    return false;  // an unreadable component leaves the neutral movie
  }
  Show(output);
  return true;
}

bool TEditorMovieView::ShowTemplate(std::string_view name) {
  ShowNeutral();
  const std::filesystem::path output = context_.workspace.WorkingFile("temp2.swf");
  try {
    TTemplateAsset asset = OpenEmbeddedTemplate(context_.workspace, name);
    WriteWholeFile(output, asset.Data);
  } catch (const std::exception&) {
    return false;
  }
  Show(output);
  return true;
}

// Nothing is written here; the library file is shown from where it is.
bool TEditorMovieView::ShowLibraryMovie(std::string_view relative) {
  ShowNeutral();
  const std::filesystem::path movie = context_.workspace.LibraryPath(relative);
  std::error_code error;
  if (!std::filesystem::is_regular_file(movie, error)) return false;
  Show(movie);
  return true;
}

// The view moves to demo.swf only if temp2.swf is what it shows. A failed removal is ignored.
void TEditorMovieView::DropTemplatePreview() {
  const std::filesystem::path file = context_.workspace.WorkingFile("temp2.swf");
  if (movie_ == QString::fromStdString(file.string())) ShowNeutral();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace marvique
