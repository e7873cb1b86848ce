// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom window as the canvas handlers reach it.
namespace ink {

class Editor;

// Refreshes the open zoom window around the pointer (canvas pixels).
void ZoomFollowPointer(Editor& editor, float x, float y);

}  // namespace ink
