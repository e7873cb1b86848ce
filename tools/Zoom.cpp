#include "tools/Zoom.h"

#include "core/Editor.h"

namespace ink {

// The zoom window's magnified view is not built yet; the canvas already calls here.
void ZoomFollowPointer(Editor&, float, float) {}

}  // namespace ink
