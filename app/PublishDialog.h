#pragma once
// "Save HTML and Flash ...": where "Output SWF&&HTML" publishes. The group
// "All Media Files" shows the movie path (bold) and, in the second mode, the
// page path beside it; "Browse/Change Folder" picks the movie file. With the
// page, the site can also go into one ZIP archive beside it (the movie's name
// with ".zip"), for hosts that take a site as an upload, and carry its preview
// picture (NAME-preview.png) for link previews and browsers without the player.

#include <QDialog>

#include "web/Publish.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace marvique {

class TPublishDialog : public QDialog {
  Q_OBJECT

 public:
  TPublishDialog(const TPublishTarget& target, QWidget* parent = nullptr);

  TPublishTarget Target() const { return target_; }

  // Shows the dialog on `target`; on "Save" the target takes the choices and
  // the result is true.
  static bool Choose(QWidget* parent, TPublishTarget& target);

 private:
  void ShowTarget();
  void Browse();

  TPublishTarget target_;
  QLabel* moviePath_ = nullptr;
  QLabel* pagePath_ = nullptr;
  QRadioButton* movieOnly_ = nullptr;
  QRadioButton* movieAndPage_ = nullptr;
  QCheckBox* relative_ = nullptr;
  QCheckBox* player_ = nullptr;
  QCheckBox* zip_ = nullptr;      // the site also as NAME.zip beside the page
  QCheckBox* preview_ = nullptr;  // the page's preview picture
};

}  // namespace marvique
