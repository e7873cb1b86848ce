// Inkpanel: a paint program for drawing and lettering comic strips.
#include <QApplication>
#include <QThread>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Form1.h"
#include "app/Form9.h"
#include "app/PictureDrop.h"
#include "app/QtPlatform.h"
#include "app/StartArguments.h"
#include "app/StartupClock.h"
#include "core/Editor.h"
#include "core/Splash.h"
#include "core/TrappedError.h"
#include "document/PictureFiles.h"
#include "document/SaneScanner.h"
#include "effects/ui/Form4.h"
#include "surface/QtTextRenderer.h"
#include "text/ui/Form3.h"

// Main: the splash, the pause, the main window, and the splash closed.
int main(int argc, char** argv) {
  ink::StartArguments arguments(argc, argv);
  QApplication app(arguments.qtArgc(), arguments.qtArgv());
  const std::vector<std::string> pictures = arguments.pictures();
  if (std::string note = ink::OnePictureAtATime(pictures); !note.empty()) std::cerr << note << std::endl;
  QApplication::setApplicationName(QStringLiteral("Inkpanel"));
  QApplication::setQuitOnLastWindowClosed(false);  // only the main window's end ends the program
  ink::QtPlatform platform;
  ink::Editor editor(platform);
  ink::SaneScanner scanner;
  editor.scanner = &scanner;
  ink::QtTextRenderer textRenderer;  // lettering and printed numbers go through Qt's font engine
  editor.MainPic.setTextRenderer(&textRenderer);
  const ink::SplashTimes times = ink::SplashTimesFrom(std::getenv("INKPANEL_SPLASH_MS"));

  ink::StartupClock startup;  // outlives the main window, which reports it
  std::unique_ptr<ink::Form1> form;
  try {
    ink::Form9 splash(platform, times.unloadMs);
    splash.show();
    QApplication::processEvents();
    ink::SplashPause(platform, times.pauseMs, [] {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    });
    startup.splashEnded();
    form = std::make_unique<ink::Form1>(editor, platform);
    startup.watch(*form);
    form->setStartupClock(&startup);
    ink::RegisterForm3(platform, editor, form.get(), [main = form.get()](const std::function<void()>& handler) {
      main->forward(handler);
    });
    ink::RegisterForm4(platform, editor, form.get(), [main = form.get()](const std::function<void()>& handler) {
      main->forward(handler);
    });
    form->show();
    QApplication::processEvents();
    splash.unload();
    ink::AcceptPictureDrops(*form, editor);
    // A picture path given by the desktop ("Open with") opens as Open does;
    // its bytes go to the system as they came, whatever their encoding.
    if (!pictures.empty()) {
      const std::string path = pictures.front();
      form->forward([&editor, path] { ink::OpenPictureFile(editor, path); });
    }
  } catch (const std::exception& error) {
    QApplication::restoreOverrideCursor();
    ink::ShowTrappedError(platform, error);
    if (!form) return 1;
  }
  return app.exec();
}
