// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Platform for tests: dialogs answer from queues filled by the test, and
// everything asked is recorded. A dialog with no queued answer fails the test
// with a message naming it.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Platform.h"

namespace ink {

class FakePlatform : public Platform {
 public:
  struct Asked {
    std::string kind;  // "input", "message", "colour", "open", "save", "list", "progress"
    std::string text;  // prompt or message text
    std::string title;
    MessageIcon icon = MessageIcon::None;
  };

  // --- scripting -------------------------------------------------------------
  void answerInput(std::optional<std::string> answer) { inputs.push_back(std::move(answer)); }
  void answerMessage(MessageAnswer answer) { messages.push_back(answer); }
  void answerColour(std::optional<ColourValue> answer) { colours.push_back(answer); }
  void answerOpen(std::optional<std::string> path) { opens.push_back(std::move(path)); }
  void answerSave(std::optional<std::string> path) { saves.push_back(std::move(path)); }
  // True when every scripted answer was used.
  bool allAnswersUsed() const {
    return inputs.empty() && messages.empty() && colours.empty() && opens.empty() && saves.empty() && choices.empty() &&
           preferenceAnswers.empty() && panelLayoutAnswers.empty();
  }
  // The last thing asked of the given kind, or nullptr.
  const Asked* last(const std::string& kind) const;
  int count(const std::string& kind) const;

  std::deque<std::optional<std::string>> inputs;
  std::deque<MessageAnswer> messages;
  std::deque<std::optional<ColourValue>> colours;
  std::deque<std::optional<std::string>> opens;
  std::deque<std::optional<std::string>> saves;
  std::vector<Asked> asked;

  // --- world -------------------------------------------------------------------
  std::optional<Surface> clipboard;
  bool clipboardSilent = false;                 // the clipboard's owner does not answer: nothing is read
  std::map<std::string, std::string> settings;  // "section/key" -> value
  ScreenInfo screenInfo{1024, 768};
  std::optional<Surface> screenShot;  // what grabScreen returns
  std::string screenShotFailure;      // and why it gave nothing
  std::vector<std::string> fonts{"Comic Neue", "DejaVu Sans", "DejaVu Serif"};
  std::string folder = "/nonexistent/inkpanel";
  std::set<ToolWindow> openWindows;
  std::vector<ToolWindow> shownWindows;  // in order of showing
  std::vector<std::string> openedFiles;
  std::vector<Surface> printed;
  bool printerAvailable = true;
  int printerSetups = 0;
  int progressRepaints = 0;
  int busyDepth = 0;
  double clockMs = 0;  // advanced by monotonicMs() calls by clockStepMs
  double clockStepMs = 0;

  // --- Platform ------------------------------------------------------------------
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override;
  std::optional<ColourValue> chooseColour() override;
  std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override;
  std::optional<std::string> saveFileName(const std::string& title, const std::string& filter) override;
  bool clipboardHasImage() override { return clipboard.has_value(); }
  std::optional<Surface> clipboardImage() override { return clipboardSilent ? std::nullopt : clipboard; }
  bool clipboardOwnerSilent() override { return clipboardSilent; }
  void setClipboardImage(const Surface& picture) override { clipboard = picture; }
  std::string setting(const std::string& section, const std::string& key) override;
  void setSetting(const std::string& section, const std::string& key, const std::string& value) override;
  ScreenInfo screen() override { return screenInfo; }
  std::optional<Surface> grabScreen() override { return screenShot; }
  std::string screenGrabFailure() override { return screenShotFailure; }
  bool openFile(const std::string& path) override {
    openedFiles.push_back(path);
    return true;
  }
  std::vector<std::string> fontNames() override { return fonts; }
  std::string dataFolder() override { return folder; }
  void showToolWindow(ToolWindow window) override {
    openWindows.insert(window);
    shownWindows.push_back(window);
  }
  void closeToolWindow(ToolWindow window) override { openWindows.erase(window); }
  bool isToolWindowOpen(ToolWindow window) override { return openWindows.count(window) != 0; }
  void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  void repaintProgress() override { ++progressRepaints; }
  double monotonicMs() override { return clockMs += clockStepMs; }
  bool printPicture(const Surface& picture) override {
    if (!printerAvailable) return false;
    printed.push_back(picture);
    return true;
  }
  void printerSetup() override { ++printerSetups; }
  std::optional<int> chooseFromList(const std::string& title, const std::string& prompt,
                                    const std::vector<std::string>& items, int current) override;
  void beginCancellableProgress(const std::string& text) override {
    asked.push_back({"progress", text, ""});
    ++progressDialogsOpen;
  }
  bool cancellableProgressStep(int percent) override {
    progressSteps.push_back(percent);
    return cancelAfterProgressSteps < 0 || static_cast<int>(progressSteps.size()) <= cancelAfterProgressSteps;
  }
  void endCancellableProgress() override { --progressDialogsOpen; }
  void runWhileBusy(const std::string& note, const std::function<void()>& work) override {
    asked.push_back({"busy", note, ""});
    ++busyDepth;
    work();
    --busyDepth;
  }

  // --- the program's own dialogs ---------------------------------------------------------
  // The Preferences dialog's answer: the function gets the choices shown and
  // returns those confirmed (nullopt: Cancel). Without one the dialog fails the test.
  std::deque<std::function<std::optional<Preferences>(const Preferences&)>> preferenceAnswers;
  std::deque<std::optional<PanelLayout>> panelLayoutAnswers;
  std::optional<PanelLayout> panelLayoutShown;  // what the last panel layout dialog started from
  std::optional<Preferences> editPreferences(const Preferences& current) override;
  std::optional<PanelLayout> askPanelLayout(const PanelLayout& suggested) override;

  // --- lists and cancellable progress --------------------------------------------------
  void answerChoice(std::optional<int> index) { choices.push_back(index); }
  std::deque<std::optional<int>> choices;
  std::vector<std::string> lastChoiceItems;
  std::vector<int> progressSteps;
  int progressDialogsOpen = 0;
  int cancelAfterProgressSteps = -1;  // Cancel is pressed after this many steps; -1 never
};

}  // namespace ink
