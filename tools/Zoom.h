// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// View Zoom: its button opens the zoom window, which shows the block around
// the pointer magnified. It has no canvas steps of its own: the open window
// follows the pointer whatever tool is selected (tools/CanvasMouse.cpp).
#include "tools/ToolDescriptor.h"
#include "tools/ZoomController.h"

namespace ink {

// Refreshes the open zoom window around the pointer (canvas pixels).
void ZoomFollowPointer(Editor& editor, float x, float y);

inline constexpr ToolDescriptor ViewZoomTool{
    .tool = Tool::ViewZoom,
    .button = ToolButton{.id = ToolboxButton::ZoomWindow,
                         .objectName = "zoomWindow",
                         .tip = "Zoom Window",
                         .onClick = OpenZoomWindow},
    .key = 'Z',
};

}  // namespace ink
