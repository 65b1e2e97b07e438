// The publish dialog's choices become the publish target: the page path
// follows the mode, and the ZIP archive for web hosts lies beside the page
// (the movie's name with ".zip") and only goes with the page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "app/PublishDialog.h"
#include "tests/app/AppTestSupport.h"

namespace marvique::test {
namespace {

TEST(PublishDialog, TheArchiveForWebHostsGoesBesideThePageAndOnlyWithIt) {
  EnsureApplication(false);
  TPublishTarget target;
  target.moviePath = "/sites/shop/home.swf";
  target.mode = TPublishMode::MovieAndPage;
  TPublishDialog dialog(target);
  auto* zip = dialog.findChild<QCheckBox*>("ZipArchive");
  ASSERT_NE(zip, nullptr);
  EXPECT_FALSE(zip->isChecked());
  EXPECT_TRUE(dialog.Target().zipPath.empty());
  EXPECT_TRUE(zip->text().contains("/sites/shop/home.zip")) << zip->text().toStdString();

  zip->setChecked(true);
  EXPECT_EQ(dialog.Target().zipPath, std::filesystem::path("/sites/shop/home.zip"));
  EXPECT_TRUE(zip->isEnabled());

  // The movie alone has no page and no site to pack.
  QRadioButton* movieOnly = nullptr;
  for (auto* choice : dialog.findChildren<QRadioButton*>())
    if (choice->text() == "Output/Save SWF file only") movieOnly = choice;
  ASSERT_NE(movieOnly, nullptr);
  movieOnly->setChecked(true);
  EXPECT_FALSE(zip->isEnabled());
  EXPECT_EQ(dialog.Target().mode, TPublishMode::MovieOnly);

  // A target that had an archive opens with the box ticked.
  target.zipPath = "/sites/shop/home.zip";
  TPublishDialog again(target);
  EXPECT_TRUE(again.findChild<QCheckBox*>("ZipArchive")->isChecked());
}

}  // namespace
}  // namespace marvique::test
