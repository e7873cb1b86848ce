// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Platform with no screen and no person at it, for the batch tool and the
// benchmarks: input boxes answer from a queue (Cancel when it is empty),
// message boxes are written to a stream and answered OK, and nothing is shown.
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/Platform.h"

namespace ink {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::ostream* messages = nullptr) : messages_(messages) {}

  std::deque<std::optional<std::string>> answers;  // for the next input boxes

  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override;
  std::optional<ColourValue> chooseColour() override { return std::nullopt; }
  std::optional<std::string> openFileName(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const std::string&, const std::string&) override { return std::nullopt; }
  bool clipboardHasImage() override { return false; }
  std::optional<Surface> clipboardImage() override { return std::nullopt; }
  void setClipboardImage(const Surface&) override {}
  std::string setting(const std::string&, const std::string&) override { return {}; }
  void setSetting(const std::string&, const std::string&, const std::string&) override {}
  ScreenInfo screen() override { return {}; }
  std::optional<Surface> grabScreen() override { return std::nullopt; }
  bool openFile(const std::string&) override { return false; }
  std::vector<std::string> fontNames() override { return {}; }
  std::string dataFolder() override { return "."; }
  void showToolWindow(ToolWindow) override {}
  void closeToolWindow(ToolWindow) override {}
  bool isToolWindowOpen(ToolWindow) override { return false; }
  void setBusy(bool) override {}
  void repaintProgress() override {}
  double monotonicMs() override;
  bool printPicture(const Surface&) override { return false; }
  void printerSetup() override {}
  std::optional<int> chooseFromList(const std::string&, const std::string&, const std::vector<std::string>&,
                                    int) override {
    return std::nullopt;
  }
  void beginCancellableProgress(const std::string&) override {}
  bool cancellableProgressStep(int) override { return true; }
  void endCancellableProgress() override {}

 private:
  std::ostream* messages_;
};

}  // namespace ink
