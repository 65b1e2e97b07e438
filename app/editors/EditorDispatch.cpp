// The element dispatch table and the main window's set of editors.

#include "app/editors/EditorDispatch.h"

namespace marvique {

namespace {

// Maps one exact layer-list name to an editor class and the part it opens on; part -1 opens the
// whole editor, as for "3D_Menu" and "Menu".
struct TNamedTarget {
  const char* name;
  const char* editorClass;
  int part;
};

// Elements with one fixed name.
const TNamedTarget kFixedTargets[] = {
    {"Flash_Region", "TSWFOptionForm", kOptionsFlashMain},
    {"Back Ground", "TSWFOptionForm", kOptionsFlashMain},
    {"Welcome Loading", "TSWFOptionForm", kOptionsLoading},
    {"Sound", "TSWFOptionForm", kOptionsSound},
    {"HTML Post", "TSWFOptionForm", kOptionsTheme},
    {"HTML SlideBar", "TSWFOptionForm", kOptionsTheme},
    {"Button", "Tbuttonform", 1},
    {"Button Memo", "Tbuttonform", kButtonPartMemo},
    {"Button_ImageMenu", "Tbuttonform", kButtonPartImageMenu},
    {"Button_Slideshow", "Tbuttonform", kButtonPartSlideshow},
    {"3D_Menu", "Td3_button_form", -1},
    {"Menu", "Tmenuform", -1},
    {"SlideShow", "Tslideshowform", 0},
    {"Album Thumb", "Tslideshowform", 0},
    {"3D_SlideShow", "Td3_slideshowform", -1},
    {"Image Menu", "Tnewsreader_form", -1},
    {"eShop", "Tshopping_form", 0},
    {"eShop Slidebar", "Tshopping_form", 0},
    {"BG Image3", "Tstaticimage_form", 4},
    {"Fly Effect Text", "Tstatictextform", 1},
};

// Numbered families: the name followed by the number n (first to last) opens part n.
struct TNumberedTarget {
  const char* prefix;
  int first, last;
  const char* editorClass;
};
// Each row expands to the names prefix + n for n from first to last, so {"Window", 1, 5} yields
// "Window1" to "Window5"; the trailing space in the last two prefixes gives names such as "Post
// HTML 2".
const TNumberedTarget kNumberedTargets[] = {
    {"Button", 2, 20, "Tbuttonform"},
    {"HTML Text", 1, 7, "Tstaticmemoform"},
    {"Static Image", 1, 3, "Tstaticimage_form"},
    {"Animated Text", 1, 3, "Tdynamic_Text_Input_form"},
    {"Static Text", 2, kStaticTextAll, "Tstatictextform"},
    {"Window", 1, 5, "Tshapeboxform"},
    {"MovieClip", 0, 5, "TMovieClipform"},
    // The off-stage placeholders of the page theme's areas.
    {"Post HTML ", 1, 3, "TSWFOptionForm"},
    {"Slidebar Panel ", 1, 3, "TSWFOptionForm"},
};

// Built once, on the first call; std::less<> lets callers find by string_view without making a
// string. Rows are assigned with operator[], so a later row would replace an earlier one of the
// same name.
const std::map<std::string, TEditorTarget, std::less<>>& TargetTable() {
  static const auto table = [] {
    std::map<std::string, TEditorTarget, std::less<>> map;
    for (const TNamedTarget& row : kFixedTargets) map[row.name] = {row.editorClass, row.part};
    for (const TNumberedTarget& row : kNumberedTargets)
      for (int n = row.first; n <= row.last; ++n) {
        // Options-editor placeholders all open the theme page whatever their number: "Slidebar
        // Panel 2" gives TSWFOptionForm part 3, while "HTML Text3" takes part 3 from n itself.
        bool options = std::string_view(row.editorClass) == "TSWFOptionForm";
        map[row.prefix + std::to_string(n)] = {row.editorClass, options ? int(kOptionsTheme) : n};
      }
    return map;
  }();
  return table;
}

const std::pair<const char*, const char*> kEditorTitles[] = {
    {"TSWFOptionForm", "Advance Options"},
    {"Tbuttonform", "Button (Links/Flying Memo/Image)"},
    {"Td3_button_form", "3DCarousel Menu"},
    {"Tmenuform", "Multi Level Menu"},
    {"Tslideshowform", "SlideShow&&Thumb"},
    {"Td3_slideshowform", "3D Slideshow"},
    {"Tnewsreader_form", "Image/Icon Menu"},
    {"Tshopping_form", "Flash eShop"},
    {"Tstatictextform", "Static Text"},
    {"Tstaticmemoform", "HTML DIV Text"},
    {"Tstaticimage_form", "Static Image"},
    {"Tshapeboxform", "Window"},
    {"Tdynamic_Text_Input_form", "Dynamic Text Input"},
    {"Tdynamictextform", "Animated Text"},
    {"TMovieClipform", "MovieClip"},
};

}  // namespace

// Keys are tried before names: any "[Layout]" key opens the options editor's main page, and
// "[MCd]" with d from 0 to 5 opens the movie-clip editor on part d. The size check keeps name[4]
// in range; "[MC6] x" fails the digit test, misses the table and yields nothing.
std::optional<TEditorTarget> EditorTargetFor(std::string_view name) {
  if (name.starts_with("[Layout]")) return TEditorTarget{"TSWFOptionForm", kOptionsFlashMain};
  // "[MC3] Snow": the movie clip of key MovieClip3.
  if (name.size() >= 5 && name.starts_with("[MC") && name[4] == ']' && name[3] >= '0' && name[3] <= '5')
    return TEditorTarget{"TMovieClipform", name[3] - '0'};
  const auto& table = TargetTable();
  if (auto found = table.find(name); found != table.end()) return found->second;
  return std::nullopt;
}

// Linear scan of the titles; an unlisted class comes back unchanged, which Open shows in its "not
// available" message.
std::string EditorTitle(std::string_view editorClass) {
  for (const auto& [name, title] : kEditorTitles)
    if (editorClass == name) return title;
  return std::string(editorClass);
}

// A titled class is kept only if some table entry targets it, once each thanks to the break, in
// title order; Tdynamictextform has a title but no element, so it is left out.
std::vector<std::string> EditorClasses() {
  // Only editors of elements: a dialog another editor opens (an animated text's look) has no entry.
  std::vector<std::string> classes;
  for (const auto& [name, title] : kEditorTitles)
    for (const auto& [element, target] : TargetTable())
      if (target.editorClass == name) {
        classes.emplace_back(name);
        break;
      }
  return classes;
}

// Empty dialog members get the Qt defaults, and an unset openEditor is routed to this set's Open,
// so an editor opening another goes through the same cache and messages.
TEditorSet::TEditorSet(TEditorContext context) : context_(std::move(context)) {
  SetDefaultEditorDialogs(context_.dialogs);
  if (!context_.openEditor)
    context_.openEditor = [this](std::string_view editorClass, int part) { return Open(editorClass, part); };
}

TEditorSet::~TEditorSet() = default;

// A class made before comes from the cache; otherwise the registrations are searched in order and
// the first match is built with this set's context, which editors keep by reference. No match
// returns null and caches nothing, so a later call searches again.
TElementEditor* TEditorSet::Editor(std::string_view editorClass) {
  if (auto found = editors_.find(editorClass); found != editors_.end()) return found->second.get();
  for (const TEditorRegistration& row : EditorRegistrations())
    if (editorClass == row.editorClass)
      return editors_.emplace(std::string(editorClass), row.make(context_)).first->second.get();
  return nullptr;
}

// An unbuilt class shows its title in a message and returns false; otherwise the result is whether
// the editor was confirmed.
bool TEditorSet::Open(std::string_view editorClass, int part) {
  TElementEditor* editor = Editor(editorClass);
  if (!editor) {
    QString title = QString::fromStdString(EditorTitle(editorClass));
    context_.dialogs.showMessage(nullptr, QString("The editor \"%1\" is not available yet.").arg(title));
    return false;
  }
  return editor->Edit(part);
}

bool TEditorSet::EditElement(std::string_view nameOrKey) {
  std::optional<TEditorTarget> target = EditorTargetFor(nameOrKey);
  if (!target) {
    context_.dialogs.showMessage(
        nullptr, QString("\"%1\" has no editor.").arg(QString::fromUtf8(nameOrKey.data(), qsizetype(nameOrKey.size()))));
    return false;
  }
  return Open(target->editorClass, target->part);
}

// Only editors already made are refreshed, in class-name order.
void TEditorSet::RefreshAll() {
  for (auto& [name, editor] : editors_) editor->Refresh();
}

}  // namespace marvique
