// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cut, Copy and Paste through the system clipboard, and the screen capture
// that comes into the canvas through it.
namespace ink {

class Commands;
class Editor;

// Puts the area inside the selection frame on the clipboard (visible or not);
// with cutFlag 1 also fills it with the right-button colour, undoably. The
// frame is hidden afterwards.
void CopySelection(Editor& editor, int cutFlag);
// Selects the "Paste" tool with the clipboard's picture in the paste box
// (an empty box when the clipboard holds no picture).
void PastePicture(Editor& editor);
// Grabs the whole screen onto the clipboard and from there into the canvas.
void CaptureScreen(Editor& editor);

void RegisterClipboardCommands(Commands& commands);

}  // namespace ink
