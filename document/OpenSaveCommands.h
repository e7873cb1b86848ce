// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures in and out of the canvas: the Open and Save commands, the
// recent-file entries, and the opening of a path given at start-up or dropped
// onto the main window.
#include <string>

namespace ink {

class Editor;
class Platform;
class Surface;

void OpenPictureDialog(Editor& editor);  // "Open..."
// "Save....": true when the picture was written (not cancelled, refused or failed).
bool SavePictureDialog(Editor& editor);
// Opens the path shown by entry k of the recent-files list (RecentFileCommand(k)).
void OpenRecentFile(Editor& editor, int k);
// Opens a picture as Open does after its dialog: true when it was read. A file
// that cannot be read leaves everything unchanged and says why in a
// "File Error" box.
bool OpenPictureFile(Editor& editor, const std::string& path);

// The canvas takes a whole new picture (open, scan): the file name and size
// panels, the scroll bars and the undo history follow it; after an open the
// horizontal ruler takes its width too.
enum class RulerFollows { No, Yes };
void TakeWholePicture(Editor& editor, const Surface& picture, const std::string& fileName, RulerFollows ruler);
// A "File Error" box with the text, which names the file and the reason.
void FileErrorBox(Platform& platform, const std::string& text);
// The text after the last "/" of a path (the whole path when it has none).
std::string FileNameOf(const std::string& path);
// True when the path names an existing file or folder.
bool FileExists(const std::string& path);
// Whether a file may be written at path: nothing is there yet, or the person
// agrees to replace it ("That File Already Exists, Overwright").
bool MayReplace(Platform& platform, const std::string& path);

}  // namespace ink
