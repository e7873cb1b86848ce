#pragma once
// The comic stamps as the toolbox and the canvas handlers reach them. A stamp
// button arms a stamp; while one is armed, canvas moves record the grid cell
// under the pointer and a press or a left-button drag stamps there.
namespace ink {

class Editor;

// Arms stamp k (0..8): StampActive becomes -1.
void ArmStamp(Editor& editor, int k);
// Records the grid cell under the pointer (canvas pixels).
void RecordStampCell(Editor& editor, float x, float y);
// Stamps the armed picture at the cell last recorded. Takes no undo snapshot.
void StampAtRecordedCell(Editor& editor);

}  // namespace ink
