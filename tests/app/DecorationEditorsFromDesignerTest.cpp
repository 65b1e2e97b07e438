// The designer's "Edit" on a static image, a window and a movie clip of a
// gallery project opens their editors on the element's own page, showing the
// project's picture, window style and clip.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/StageDesigner.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

TEST(DecorationEditorsFromDesigner, EditOnAnImageAWindowAndAClipOpensItsEditorOnItsPage) {
  struct Case {
    const char* element;  // key or name in the layer list
    const char* title;
    const char* page;
    const char* setting;  // the control that shows the element's own value
    TSettingGroup group;
  };
  const Case cases[] = {
      {"Static Image2", "Static Image", "Static Image2 (Front)", "StaticImageText2", TSettingGroup::StaticImage},
      {"Window3", "Window", "Window3", "shape3listbox", TSettingGroup::ShapeBox},
      {"MovieClip2", "MovieClip", "MovieClip2", "PageEffectID2", TSettingGroup::MovieClip},
  };
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("shape_photo_frames")) << (f.messages.empty() ? "" : f.messages.back());
  f.form->Previews().ShowPage(kPageFlashEditor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const TSettingStore& s = f.form->Project().Settings();
    std::string shown;
    const std::string page = f.EditInDesigner(c.element, [&](QDialog& dialog) {
      QWidget* control = dialog.findChild<QWidget*>(c.setting);
      if (auto* combo = qobject_cast<QComboBox*>(control)) shown = std::to_string(combo->currentIndex());
      else if (auto* edit = control ? control->findChild<QLineEdit*>() : nullptr) shown = edit->text().toStdString();
    });
    EXPECT_EQ(f.editorsShown, std::vector<std::string>{c.title});
    EXPECT_EQ(page, c.page);
    const std::string stored = c.group == TSettingGroup::StaticImage ? s.Text(c.group, c.setting)
                                                                     : std::to_string(s.Index(c.group, c.setting));
    EXPECT_NE(stored, c.group == TSettingGroup::StaticImage ? "None" : "0") << "the project sets it";
    EXPECT_EQ(shown, stored);
  }
}

}  // namespace
}  // namespace marvique::test
