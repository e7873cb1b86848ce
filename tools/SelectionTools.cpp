#include "tools/SelectionTools.h"

#include "core/Editor.h"

namespace ink {

// These branches already have their places in the canvas dispatch (button
// tests, undo moments, ends); their drawing arrives with the tools themselves.
void SelectAreaStart(Editor&, const CanvasEvent&) {}
void SelectAreaResize(Editor&, const CanvasEvent&) {}

void PasteShow(Editor&, const CanvasEvent&) {}
void PasteMove(Editor&, const CanvasEvent&) {}
void PasteDrop(Editor&, const CanvasEvent&) {}

void CloneSetSource(Editor&, const CanvasEvent&) {}
void CloneShowMarker(Editor&, const CanvasEvent&) {}
void CloneMoveSource(Editor&, const CanvasEvent&) {}
void CloneStroke(Editor&, const CanvasEvent&) {}
void CloneHideMarker(Editor&, const CanvasEvent&) {}

void LightingAt(Editor&, const CanvasEvent&) {}

}  // namespace ink
