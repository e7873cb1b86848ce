// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Rotate effect written straight to a file: the batch tool's last step
// needs no second canvas for the turned picture.
#include <string>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

// Writes the canvas, turned as RotatePicture turns it, to path in the format
// its name asks for (document/PictureEncoders.h), a band of rows at a time as
// they are computed; "" on success. Into a BMP file each band goes to its
// place; a JPEG or PNG file takes its rows in order, so the rows below the
// centre wait in half a picture's memory. The path must be a file, not a device.
std::string SaveRotated(const Surface& canvas, double theta, const std::string& path, Progress& progress,
                        int rowsPerBand = 32);

}  // namespace ink
