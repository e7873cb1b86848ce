// SPDX-License-Identifier: GPL-3.0-or-later
// Inkpanel: a paint program for drawing and lettering comic strips.
#include <QApplication>
#include <QThread>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/HelpAndVersion.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "app/PictureDrop.h"
#include "app/QtPlatform.h"
#include "app/StartArguments.h"
#include "app/StartupClock.h"
#include "core/Editor.h"
#include "core/Splash.h"
#include "core/TrappedError.h"
#include "document/OpenSaveCommands.h"
#include "document/Recovery.h"
#include "document/SaneScanner.h"
#include "effects/ui/ColourReplacementWindow.h"
#include "surface/QtTextRenderer.h"
#include "text/ui/InsertTextDialog.h"

// Main: the splash, the pause, the main window, and the splash closed.
int main(int argc, char** argv) {
  // Qt's own event loop wakes up for less than the GLib one: an idle window
  // and every mouse move cost less processor time. A setting of the person's own wins.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ink::StartArguments arguments(argc, argv);
  if (!arguments.helpOrVersion().empty())
    return ink::AnswerHelpOrVersion(argv[0], arguments.helpOrVersion(), std::cout);
  QApplication app(arguments.qtArgc(), arguments.qtArgv());
  const std::vector<std::string> pictures = arguments.pictures();
  if (std::string note = ink::OnePictureAtATime(pictures); !note.empty()) std::cerr << note << std::endl;
  QApplication::setApplicationName(QStringLiteral("Inkpanel"));
  // The desktop entry's id: the Wayland app id, and on X11 the window's
  // application id, by which a desktop matches the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(INKPANEL_APP_ID));
  QApplication::setQuitOnLastWindowClosed(false);  // only the main window's end ends the program
  ink::QtPlatform platform;
  ink::Editor editor(platform);
  ink::SaneScanner scanner;
  editor.scanner = &scanner;
  ink::RecoveryCopy recovery(ink::RecoveryFolder());
  editor.recovery = &recovery;
  ink::QtTextRenderer textRenderer;  // lettering and printed numbers go through Qt's font engine
  editor.canvas.setTextRenderer(&textRenderer);
  const ink::SplashTimes times = ink::SplashTimesFrom(std::getenv("INKPANEL_SPLASH_MS"));

  ink::StartupClock startup;  // outlives the main window, which reports it
  std::unique_ptr<ink::MainWindow> form;
  try {
    ink::SplashScreen splash(platform, times.closeAfterMs);
    splash.show();
    QApplication::processEvents();
    ink::SplashPause(platform, times.pauseMs, [] {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    });
    startup.splashEnded();
    form = std::make_unique<ink::MainWindow>(editor, platform);
    startup.watch(*form);
    form->setStartupClock(&startup);
    ink::RegisterInsertTextDialog(platform, editor, form.get(), form->forwarder());
    ink::RegisterColourReplacementWindow(platform, editor, form.get(), form->forwarder());
    form->show();
    QApplication::processEvents();
    splash.finish();
    ink::AcceptPictureDrops(*form, editor);
    form->forward([&editor] { ink::OfferRecovery(editor); });
    // A picture path given by the desktop ("Open with") opens as Open does;
    // its bytes go to the system as they came, whatever their encoding.
    if (!pictures.empty()) {
      const std::string& path = pictures.front();
      form->forward([&editor, path] { ink::OpenPictureFile(editor, path); });
    }
  } catch (const std::exception& error) {
    QApplication::restoreOverrideCursor();
    ink::ShowTrappedError(platform, error);
    if (!form) return 1;
  }
  return app.exec();
}
