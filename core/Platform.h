// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the core asks of the person at the screen and of the desktop goes
// through this one interface. The Qt program implements it with real dialogs;
// tests implement it with scripted answers (tests/support/FakePlatform.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PanelLayout.h"
#include "core/Preferences.h"
#include "surface/Colour.h"
#include "surface/Surface.h"

namespace ink {

enum class MessageIcon { None, Information, Question, Warning, Error };
// SaveDiscardCancel is the desktop's own question before changes are thrown away.
enum class MessageButtons { Ok, YesNo, OkCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Save, Discard };

// The modeless tool windows the core opens and closes.
enum class ToolWindow { Zoom, InsertText, ColourReplacement, HorizontalRuler, VerticalRuler, Trace, About };

enum class CanvasCursor { Arrow, Pencil, Pipette, Spray, Flood };

struct ScreenInfo {
  int width = 1024;  // pixels
  int height = 768;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- modal boxes -----------------------------------------------------------
  // An input box; nullopt when cancelled.
  virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  virtual MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                   MessageIcon icon) = 0;
  // The colour dialog; nullopt when cancelled.
  virtual std::optional<ColourValue> chooseColour() = 0;
  // File dialogs; nullopt when cancelled. filter uses Qt's "Name (*.a *.b);;..." form.
  virtual std::optional<std::string> openFileName(const std::string& title, const std::string& filter) = 0;
  virtual std::optional<std::string> saveFileName(const std::string& title, const std::string& filter) = 0;

  // --- clipboard ---------------------------------------------------------------
  virtual bool clipboardHasImage() = 0;
  virtual std::optional<Surface> clipboardImage() = 0;
  // True when the last clipboardImage found nothing because the program
  // holding the clipboard did not answer in time (a hung one).
  virtual bool clipboardOwnerSilent() { return false; }
  virtual void setClipboardImage(const Surface& picture) = 0;

  // --- per-user settings (application "Daubwell V2") --------------------------
  virtual std::string setting(const std::string& section, const std::string& key) = 0;  // "" when missing
  virtual void setSetting(const std::string& section, const std::string& key, const std::string& value) = 0;

  // --- desktop -------------------------------------------------------------------
  virtual ScreenInfo screen() = 0;
  // Minimises the main window, grabs the whole screen, restores the window.
  virtual std::optional<Surface> grabScreen() = 0;
  // Why the last grab gave no picture, when the platform can say ("" when not).
  virtual std::string screenGrabFailure() { return {}; }
  // Opens a local file in the desktop's program for its kind (a page in the browser).
  virtual bool openFile(const std::string& path) = 0;
  virtual std::vector<std::string> fontNames() = 0;  // sorted
  // The folder of the program's data files (GRAPHICS/, HELP/), without a
  // trailing "/": see core/ProgramFiles.h.
  virtual std::string dataFolder() = 0;

  // --- windows and feedback ---------------------------------------------------------
  virtual void showToolWindow(ToolWindow window) = 0;
  virtual void closeToolWindow(ToolWindow window) = 0;
  virtual bool isToolWindowOpen(ToolWindow window) = 0;
  virtual void setBusy(bool busy) = 0;  // hourglass pointer
  // Repaints the progress panel now, without letting other events run.
  virtual void repaintProgress() = 0;
  // Milliseconds from a monotonic clock.
  virtual double monotonicMs() = 0;

  // --- printing ---------------------------------------------------------------------
  // Prints the picture at its own size from the page's top-left at 96 dpi; false when nothing printed.
  virtual bool printPicture(const Surface& picture) = 0;
  virtual void printerSetup() = 0;

  // --- long device work (scanning) ---------------------------------------------------
  // Headless platforms (batch tool, benchmarks) keep these defaults: no one to
  // choose, nothing to show, never cancelled.
  // A list to choose one item from; the chosen index, nullopt when cancelled.
  virtual std::optional<int> chooseFromList(const std::string& /*title*/, const std::string& /*prompt*/,
                                            const std::vector<std::string>& /*items*/, int /*current*/) {
    return std::nullopt;
  }
  // A progress dialog with a Cancel button that keeps the window alive while
  // the work goes on. Step lets pending events run and returns false once the
  // person has pressed Cancel.
  virtual void beginCancellableProgress(const std::string& /*text*/) {}
  virtual bool cancellableProgressStep(int /*percent*/) { return true; }
  virtual void endCancellableProgress() {}
  // Runs work (which must not touch the windows) on another thread while the
  // window stays responsive, shows the busy pointer and the note, and takes
  // no other command; returns when the work is done.
  virtual void runWhileBusy(const std::string& /*note*/, const std::function<void()>& work) { work(); }

  // --- the program's own dialogs ------------------------------------------------------
  // The Preferences dialog, starting from the current choices; nullopt when cancelled.
  virtual std::optional<Preferences> editPreferences(const Preferences& /*current*/) { return std::nullopt; }
  // The panel layout dialog, starting from the last layout; nullopt when cancelled.
  virtual std::optional<PanelLayout> askPanelLayout(const PanelLayout& /*suggested*/) { return std::nullopt; }
};

}  // namespace ink
