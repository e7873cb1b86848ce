// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file names the program gives a picture that comes from no file
// (status panel 2): a new picture, a scan and a screen capture.
namespace ink {

inline constexpr const char* UntitledPictureName = "Untitled.BMP";
inline constexpr const char* ScannedPictureName = "Scan.BMP";
inline constexpr const char* CapturedPictureName = "Screen Capture.BMP";
inline constexpr const char* ProgramPictureNames[] = {UntitledPictureName, ScannedPictureName, CapturedPictureName};

}  // namespace ink
