// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Platform of the real program: Qt dialogs, the system clipboard,
// QSettings, the screen and the desktop.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/Platform.h"

class QPrinter;
class QSettings;
class QProgressDialog;

namespace ink {

class ClipboardProbe;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // The main window: parent of the dialogs, minimised around a screen grab.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }
  // Opens (or raises) a tool window; registered by whoever owns the window class.
  using WindowOpener = std::function<void(bool open)>;
  using WindowQuery = std::function<bool()>;
  // sync, when given, brings the window up to date with the core's state.
  void registerToolWindow(ToolWindow window, WindowOpener opener, WindowQuery isOpen, std::function<void()> sync = {});
  // Brings every tool window up to date; the main window calls it after each event.
  void syncToolWindows();
  // Later prints go to a PDF file, their dialog starting at this one, as when
  // "print to file" is chosen in the printer dialog.
  void setPrinterPdfFile(const std::string& path);
  // Runs once another program's clipboard answered what it holds (or did not
  // answer in time), some time after it changed; set by the main window.
  void setClipboardAnswered(std::function<void()> answered) { clipboardAnswered_ = std::move(answered); }
  // Paints the progress panel; set by the main window.
  void setProgressPainter(std::function<void()> painter) { progressPainter_ = std::move(painter); }

  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override;
  std::optional<ColourValue> chooseColour() override;
  std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override;
  std::optional<std::string> saveFileName(const std::string& title, const std::string& filter) override;

  bool clipboardHasImage() override;
  std::optional<Surface> clipboardImage() override;
  bool clipboardOwnerSilent() override;
  void setClipboardImage(const Surface& picture) override;

  std::string setting(const std::string& section, const std::string& key) override;
  void setSetting(const std::string& section, const std::string& key, const std::string& value) override;

  ScreenInfo screen() override;
  std::optional<Surface> grabScreen() override;
  std::string screenGrabFailure() override;
  bool openFile(const std::string& path) override;
  std::vector<std::string> fontNames() override;
  std::string dataFolder() override;

  void showToolWindow(ToolWindow window) override;
  void closeToolWindow(ToolWindow window) override;
  bool isToolWindowOpen(ToolWindow window) override;
  void setBusy(bool busy) override;
  void repaintProgress() override;
  double monotonicMs() override;

  bool printPicture(const Surface& picture) override;
  void printerSetup() override;

  std::optional<int> chooseFromList(const std::string& title, const std::string& prompt,
                                    const std::vector<std::string>& items, int current) override;
  void beginCancellableProgress(const std::string& text) override;
  bool cancellableProgressStep(int percent) override;
  void endCancellableProgress() override;
  void runWhileBusy(const std::string& note, const std::function<void()>& work) override;

  std::optional<Preferences> editPreferences(const Preferences& current) override;
  std::optional<PanelLayout> askPanelLayout(const PanelLayout& suggested) override;

 private:
  QPointer<QWidget> mainWindow_;
  std::map<ToolWindow, std::pair<WindowOpener, WindowQuery>> windows_;
  std::map<ToolWindow, std::function<void()>> syncs_;
  std::function<void()> progressPainter_;
  QString lastDirectory_;
  QString suggestedSaveName_;  // where the next save dialog starts, when set
  QPointer<QProgressDialog> progress_;
  std::unique_ptr<QPrinter> printer_;  // keeps the printer dialog's choice for the run
  std::string grabFailure_;            // why the last screen grab gave nothing
  // Whether the clipboard holds a picture, asked of the clipboard's owner
  // only after the clipboard changed: the main window's timer asks 20 times a second.
  std::optional<bool> clipboardHasImage_;
  QMetaObject::Connection clipboardWatch_;
  std::unique_ptr<ClipboardProbe> clipboardProbe_;  // on an X display
  bool clipboardAsked_ = false;                     // since the owner last changed
  bool clipboardOwnerSilent_ = false;
  std::function<void()> clipboardAnswered_;
  void watchClipboard();
  ClipboardProbe* askedProbe();
  QPrinter& printer();
  // One store for the run. Changes wait until the events of the moment are
  // done and their repaints shown, and are then written to the file
  // together, once (at the end too).
  QSettings& store();
  void writeSettings();
  std::unique_ptr<QSettings> store_;
  std::map<QString, QString> unwritten_;
  QTimer writeLater_;
};

}  // namespace ink
