// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window over a fresh editor, shown on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "support/QtTestApp.h"

namespace ink {

class ShownMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = std::make_unique<MainWindow>(editor, platform);
    form->show();
    QApplication::processEvents();
  }

  QtPlatform platform;
  Editor editor{platform};
  std::unique_ptr<MainWindow> form;
};

}  // namespace ink
