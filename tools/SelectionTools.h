// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas branches of the selection frame, the pasted picture, the clone
// tool and the trace sheet.
#include "tools/CanvasEvent.h"

namespace ink {

class Editor;

void SelectAreaStart(Editor& editor, const CanvasEvent& e);
void SelectAreaResize(Editor& editor, const CanvasEvent& e);

void PasteShow(Editor& editor, const CanvasEvent& e);
void PasteMove(Editor& editor, const CanvasEvent& e);
void PasteDrop(Editor& editor, const CanvasEvent& e);

void CloneSetSource(Editor& editor, const CanvasEvent& e);  // Alt press
void CloneShowMarker(Editor& editor, const CanvasEvent& e);
void CloneMoveSource(Editor& editor, const CanvasEvent& e);  // Alt drag
void CloneStroke(Editor& editor, const CanvasEvent& e);
void CloneHideMarker(Editor& editor, const CanvasEvent& e);

void TraceStrokeStart(Editor& editor, const CanvasEvent& e);
void TraceStrokeExtend(Editor& editor, const CanvasEvent& e);

}  // namespace ink
