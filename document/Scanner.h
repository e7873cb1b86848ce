// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scanner layer: three calls, whatever library does the work. The
// application sets editor.scanner to its implementation; with none set,
// scanning is unavailable.
#include <string>

namespace ink {

class Platform;

class Scanner {
 public:
  virtual ~Scanner() = default;

  // Non-zero when scanning is possible. Cheap: it runs during start-up and
  // must not go looking for devices.
  virtual int isAvailable() = 0;
  // Lets the person choose the device later scans use (for the rest of the run).
  // Says so in a message box when there is none.
  virtual void chooseSource(Platform& window) = 0;
  // Scans one page in colour from the chosen device (the first one when none
  // was chosen) and writes it to path as a 24-bit BMP. 0 when the file was
  // written; non-zero when the person cancelled, there is no device, or the
  // scan failed (then no file is left at path).
  virtual int scanToFile(Platform& window, const std::string& path) = 0;
};

}  // namespace ink
