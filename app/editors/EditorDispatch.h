#pragma once
// The element dispatch: which editor, on which part, the designer's "Edit"
// opens for each element of the layer list; and the set of editors the main
// window keeps (each made on first use from the registry, EditorRegistry.cpp).

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors/EditorFramework.h"

namespace marvique {

// Options editor pages.
enum TOptionsPage : int { kOptionsFlashMain = 0, kOptionsLoading = 1, kOptionsSound = 2, kOptionsTheme = 3 };
// Parts of the button editor besides buttons 1 to 20.
inline constexpr int kButtonPartMemo = 0;          // "Button Memo"
inline constexpr int kButtonPartImageMenu = 21;    // "Button_ImageMenu" (its settings end in 21)
inline constexpr int kButtonPartSlideshow = 88;    // "Button_Slideshow" (its settings end in 88)
// The image-menu link button's page opened from the image/icon menu editor
// ("Button Options"): its "Image Menu Manager" is disabled and its OK does
// not rebuild (the image menu editor rebuilds on its own OK).
inline constexpr int kButtonPartImageMenuOptions = 121;
// The static text editor's "all texts" part, and the movie-clip editor's external clip.
inline constexpr int kStaticTextAll = 7;
inline constexpr int kMovieClipExternal = 0;

struct TEditorTarget {
  std::string editorClass;  // "TSWFOptionForm", "Tmenuform" ...
  int part = -1;            // the page or slot the editor opens on; -1 all of it
  bool operator==(const TEditorTarget&) const = default;
};

// The editor and part for an element's list name or key ("Menu", "HTML Text3",
// "MovieClip2", "[MC0] intro.swf", "[Layout] 800x200"); nothing for a name no
// editor edits.
std::optional<TEditorTarget> EditorTargetFor(std::string_view nameOrKey);

// The dialog title of an editor class ("Tmenuform" -> "Multi Level Menu"); the
// class name itself when unknown.
std::string EditorTitle(std::string_view editorClass);

// Every editor class, in the order of the main window's "Insert" menu, which
// opens each on all of its parts (the first page in front), so that an element
// the page does not have yet can be made.
std::vector<std::string> EditorClasses();

using TEditorFactory = std::unique_ptr<TElementEditor> (*)(TEditorContext& context);
struct TEditorRegistration {
  const char* editorClass;
  TEditorFactory make;
};
// Every editor built so far (EditorRegistry.cpp).
std::span<const TEditorRegistration> EditorRegistrations();

// The editors of the main window, made on first use and kept for the program's life.
class TEditorSet {
 public:
  explicit TEditorSet(TEditorContext context);
  ~TEditorSet();

  TEditorContext& Context() { return context_; }
  // The editor of a class, made on first use; nothing when it is not built yet.
  TElementEditor* Editor(std::string_view editorClass);
  // The designer's "Edit": opens the element's editor on its part. An element no
  // editor edits, or whose editor is not built yet, shows a message. True when
  // the user confirmed with "OK".
  bool EditElement(std::string_view nameOrKey);
  // Opens an editor on a part (-1: all of it); false when not available or not confirmed.
  bool Open(std::string_view editorClass, int part = -1);
  // The rebuild's refresh step: every editor made so far reloads its controls.
  void RefreshAll();

 private:
  TEditorContext context_;
  std::map<std::string, std::unique_ptr<TElementEditor>, std::less<>> editors_;
};

}  // namespace marvique
