#pragma once
// A stand-in for the page the HTML content editor edits in, for tests that
// run the editor without a web engine.

#include <QWidget>

#include <string>
#include <vector>

#include "app/WebBrowserView.h"
#include "app/editors/HtmlContentEditor.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

// A document in design mode held as the body's HTML: "selectAll" selects the
// whole body, "insertText" replaces the selection, "Bold" wraps it in <b>.
class StandInEditPage : public THtmlEditPage {
 public:
  explicit StandInEditPage(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* Widget() override { return widget_; }
  bool Load(const std::filesystem::path& file) override {
    loaded = ReadFileBytes(file);
    const size_t open = loaded.find("<body>"), close = loaded.rfind("</body>");
    body = open == std::string::npos || close == std::string::npos ? loaded : loaded.substr(open + 6, close - open - 6);
    designMode = true;
    return true;
  }
  void Unload() override { designMode = false; }
  bool ExecCommand(const QString& command, bool, const QString& value) override {
    commands.push_back(command.toStdString());
    if (!designMode) return false;
    if (command == "selectAll") selected = true;
    else if (command == "insertText" && selected) body = value.toStdString();
    else if (command == "Bold" && selected) body = "<b>" + body + "</b>";
    else return false;
    return true;
  }
  bool QueryCommandEnabled(const QString&) override { return designMode; }
  bool QueryCommandState(const QString& command) override { return command == "Bold" && body.starts_with("<b>"); }
  QString QueryCommandValue(const QString&) override { return {}; }
  QString LayerText() override {
    if (silent) throw EBrowserDocumentError("The page did not give its text in time");
    return TWebBrowserView::LayerTextFromBodyHtml(QString::fromStdString("<body>" + body + "</body>"));
  }

  std::string loaded, body;
  std::vector<std::string> commands;
  bool designMode = false, selected = false, silent = false;

 private:
  QWidget* widget_;
};

}  // namespace marvique::test
