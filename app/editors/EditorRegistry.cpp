// The editors built so far, by class name. Add one line per editor, in
// alphabetical order of the class name (see EditorFramework.h).

#include <vector>

#include "app/editors/EditorDispatch.h"

namespace marvique {

// Each factory takes the shared editor context by reference and hands back an editor the caller
// owns; declaring them here lets the table below name them without including each editor's source.
std::unique_ptr<TElementEditor> MakeAlbumEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeAnimatedTextEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeAnimatedTextListEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeButtonEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeCarouselEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeD3SlideshowEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeHtmlTextEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeImageMenuEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeMenuEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeMovieClipEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeOptionsEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeShopEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeStaticTextEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeStaticImageEditor(TEditorContext& context);
std::unique_ptr<TElementEditor> MakeWindowEditor(TEditorContext& context);

std::span<const TEditorRegistration> EditorRegistrations() {
  // The names sort byte by byte, so capitals come before lowercase letters: "TMovieClipform" and
  // "TSWFOptionForm" precede "Tbuttonform". The function-local static is built once, on the first
  // call, and C++ makes that first initialisation thread-safe. Each entry pairs a class name with
  // the factory that builds its editor, for example "Tnewsreader_form" with MakeImageMenuEditor.
  static const std::vector<TEditorRegistration> kEditors = {
      {"TMovieClipform", MakeMovieClipEditor},
      {"TSWFOptionForm", MakeOptionsEditor},
      {"Tbuttonform", MakeButtonEditor},
      {"Td3_button_form", MakeCarouselEditor},
      {"Td3_slideshowform", MakeD3SlideshowEditor},
      {"Tdynamic_Text_Input_form", MakeAnimatedTextListEditor},
      {"Tdynamictextform", MakeAnimatedTextEditor},
      {"Tmenuform", MakeMenuEditor},
      {"Tnewsreader_form", MakeImageMenuEditor},
      {"Tshapeboxform", MakeWindowEditor},
      {"Tshopping_form", MakeShopEditor},
      {"Tslideshowform", MakeAlbumEditor},
      {"Tstaticimage_form", MakeStaticImageEditor},
      {"Tstaticmemoform", MakeHtmlTextEditor},
      {"Tstatictextform", MakeStaticTextEditor},
  };
  // The vector converts to a read-only span over the static table, so the span stays valid for the
  // rest of the program.
  return kEditors;
}

}  // namespace marvique
