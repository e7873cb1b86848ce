// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Rotate effect written straight to a file: the batch tool's last step
// needs no second canvas for the turned picture.
#include <string>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

// Writes the canvas, turned as RotatePicture turns it, to path as a 24-bit BMP
// file, a band of rows at a time as they are computed; "" on success. The
// path must be a file, not a device: the bands are written at their places.
std::string SaveRotated(const Surface& canvas, double theta, const std::string& path, Progress& progress,
                        int rowsPerBand = 32);

}  // namespace ink
