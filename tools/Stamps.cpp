#include "tools/Stamps.h"

#include "core/Editor.h"

namespace ink {

// Arming is all the toolbox needs; the stamp pictures and the grid come with
// the stamps themselves.
void ArmStamp(Editor& editor, int k) {
  editor.tools.StampIndex = k;
  editor.shared.StampActive = -1;
}

void RecordStampCell(Editor&, float, float) {}

void StampAtRecordedCell(Editor&) {}

}  // namespace ink
