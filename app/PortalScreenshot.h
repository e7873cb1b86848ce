// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screenshot through the desktop portal (org.freedesktop.portal.Screenshot
// over D-Bus), for Wayland, where a program cannot read the screen itself.
// It asks without a dialog first and, when the portal refuses that, lets the
// portal ask the person; the picture comes back as a file, which is read.
#include <QImage>
#include <QString>

namespace ink {

struct PortalShot {
  QImage picture;   // null when there is none
  QString failure;  // why, for the capture's error box
};

PortalShot TakePortalScreenshot();

}  // namespace ink
