// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comic stamps as the toolbox and the canvas handlers reach them. A stamp
// button arms a stamp; while one is armed, canvas moves record the grid cell
// under the pointer and a press or a left-button drag stamps there.
namespace ink {

class Editor;

// Records the drawable source of every stamp picture (start-up).
void RecordStampSources(Editor& editor);
// Arms stamp k (0..8): stamp.armed becomes true.
void ArmStamp(Editor& editor, int k);
// Copies the stamp.size square of stamp `index`'s picture to the canvas with its
// top-left corner at (x, y); the part of the square past the picture is white.
// Nothing happens for a stamp without a recorded source.
void DrawStamp(Editor& editor, int x, int y, int index);
// Records the grid cell under the pointer (canvas pixels).
void RecordStampCell(Editor& editor, float x, float y);
// Stamps the armed picture at the cell last recorded. Takes no undo snapshot.
void StampAtRecordedCell(Editor& editor);

// With "Place balloons freely": a left press lands the armed stamp with its
// middle under the pointer; it can then be dragged (a press inside it) until
// a press elsewhere or Enter drops it where it is. The selected tool does not
// run meanwhile. A press lands it with one undo step when "Each stamp can be
// undone" is on; dragging adds none.
void FreeStampPress(Editor& editor, int button, float x, float y);
void FreeStampMove(Editor& editor, float x, float y);  // with the left button held
void FreeStampRelease(Editor& editor);
void DropFloatingStamp(Editor& editor);

}  // namespace ink
