// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one QApplication of a window test binary, made on first use (the
// tests run on Qt's offscreen platform).
class QApplication;

namespace ink {

QApplication& TestApplication();

}  // namespace ink
