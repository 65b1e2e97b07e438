// marvique: the desktop program.
//
//   marvique [--screenshot FILE]
//
// --screenshot writes a PNG of the main window once it has been shown and then
// ends the program (for checks under a virtual display).

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

#include "app/MainForm.h"
#include "app/WebEngineSetup.h"

int main(int argc, char** argv) {
  marvique::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Marvique");

  QCommandLineParser parser;
  parser.setApplicationDescription("Builds a Flash web page from templates.");
  parser.addHelpOption();
  QCommandLineOption screenshot("screenshot", "Write a PNG of the main window to FILE, then quit.", "FILE");
  parser.addOption(screenshot);
  parser.process(app);

  marvique::TMainForm form;
  form.show();

  if (parser.isSet(screenshot)) {
    const QString file = parser.value(screenshot);
    QTimer::singleShot(1000, &form, [&form, file] {
      bool ok = form.grab().save(file, "PNG");
      if (!ok) std::fprintf(stderr, "marvique: cannot write %s\n", qPrintable(file));
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return app.exec();
}
