// marvique: the desktop program.
//
//   marvique [--startup-delay MS] [--screenshot FILE] [--print-ready] [PROJECT]
//
// PROJECT, a project file, is opened once the start-up has finished.
// --startup-delay sets the time from the window's first showing to its
// start-up (none by default). --screenshot writes a PNG of the main window
// a second after the start-up has finished and then ends the program (for
// checks under a virtual display). --print-ready prints "ready" on standard
// output once the start-up has finished and the window is drawn (for scripts
// and benchmarks that wait for the program).

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

#include "app/MainForm.h"
#include "app/ProgramIcon.h"
#include "app/WebEngineSetup.h"

int main(int argc, char** argv) {
  marvique::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Marvique");
  // The desktop matches the window with its entry (and so its icon) by this id.
  QGuiApplication::setDesktopFileName(marvique::kDesktopId);

  QCommandLineParser parser;
  parser.setApplicationDescription("Builds a Flash web page from templates.");
  parser.addHelpOption();
  QCommandLineOption delay("startup-delay", "Milliseconds from the window's first showing to its start-up.", "MS",
                           "0");
  QCommandLineOption screenshot("screenshot", "Write a PNG of the main window after the start-up, then quit.", "FILE");
  QCommandLineOption printReady("print-ready", "Print \"ready\" once the start-up has finished and the window is drawn.");
  parser.addOption(delay);
  parser.addOption(screenshot);
  parser.addOption(printReady);
  parser.addPositionalArgument("project", "A project file to open.", "[PROJECT]");
  parser.process(app);
  if (parser.positionalArguments().size() > 1) {
    std::fprintf(stderr, "marvique: give at most one project file\n");
    return 2;
  }

  bool ok = false;
  marvique::TMainFormOptions options;
  options.startupDelayMs = parser.value(delay).toInt(&ok);
  if (!ok || options.startupDelayMs < 0) {
    std::fprintf(stderr, "marvique: --startup-delay takes a number of milliseconds\n");
    return 2;
  }
  if (!parser.positionalArguments().isEmpty())
    options.projectToOpen = QFileInfo(parser.positionalArguments().front()).absoluteFilePath().toStdString();

  int result = 0;
  try {
    marvique::TMainForm form(std::move(options));
    QApplication::setWindowIcon(marvique::ProgramIcon(form.Workspace()));
    if (parser.isSet(printReady))
      QObject::connect(&form, &marvique::TMainForm::StartUpFinished, &form, [&form] {
        form.repaint();
        std::printf("ready\n");
        std::fflush(stdout);
      });
    form.show();
    if (parser.isSet(screenshot)) {
      const QString file = parser.value(screenshot);
      QObject::connect(&form, &marvique::TMainForm::StartUpFinished, &form, [&form, file] {
        QTimer::singleShot(1000, &form, [&form, file] {
          bool written = form.grab().save(file, "PNG");
          if (!written) std::fprintf(stderr, "marvique: cannot write %s\n", qPrintable(file));
          QApplication::exit(written ? 0 : 1);
        });
      });
    }
    result = app.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marvique: %s\n", error.what());
    marvique::ShowFatalError(error.what());
    return 1;
  }
  return result;
}
