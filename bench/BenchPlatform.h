#pragma once
// A Platform for benchmarks: no person at the screen, every dialog cancelled.
#include "core/Platform.h"

namespace ink {

class BenchPlatform : public Platform {
 public:
  std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  MessageAnswer messageBox(const std::string&, const std::string&, MessageButtons buttons, MessageIcon) override {
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  std::optional<ColourValue> chooseColour() override { return std::nullopt; }
  std::optional<std::string> openFileName(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const std::string&, const std::string&) override { return std::nullopt; }
  bool clipboardHasImage() override { return false; }
  std::optional<Surface> clipboardImage() override { return std::nullopt; }
  void setClipboardImage(const Surface&) override {}
  std::string setting(const std::string&, const std::string&) override { return ""; }
  void setSetting(const std::string&, const std::string&, const std::string&) override {}
  ScreenInfo screen() override { return {}; }
  std::optional<Surface> grabScreen() override { return std::nullopt; }
  bool openUrl(const std::string&) override { return false; }
  std::vector<std::string> fontNames() override { return {}; }
  std::string programFolder() override { return "."; }
  void showToolWindow(ToolWindow) override {}
  void closeToolWindow(ToolWindow) override {}
  bool isToolWindowOpen(ToolWindow) override { return false; }
  void setBusy(bool) override {}
  void repaintProgress() override {}
  double monotonicMs() override { return 0; }
  bool printPicture(const Surface&) override { return false; }
  void printerSetup() override {}
};

}  // namespace ink
