// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TraceSheet.h"

#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/Undo.h"

namespace ink {

void OpenTraceWindow(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) {
    trace.loaded = true;
    trace.sheet = PictureBox(editor.canvas.width(), editor.canvas.height(), White);
  } else {
    trace.sheet.resize(editor.canvas.width(), editor.canvas.height());
  }
  ++trace.revision;
  editor.platform.showToolWindow(ToolWindow::Trace);
}

void CloseTraceWindow(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  trace.loaded = false;
  trace.sheet = PictureBox();
  ++trace.revision;
}

void TraceFinished(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  TakeUndoSnapshot(editor);
  const int width = editor.canvas.width(), height = editor.canvas.height();
  editor.canvas.setPicture(trace.sheet.image());
  // The sheet was fitted to the canvas when the window was opened; should the
  // canvas have changed size since, it takes the sheet's and the view follows.
  if (editor.canvas.width() != width || editor.canvas.height() != height) {
    FitScrollBarsToCanvas(editor);
    editor.panels[PanelSize] =
        std::to_string(editor.canvas.width() - 4) + "," + std::to_string(editor.canvas.height() - 4);
  }
  CloseTraceWindow(editor);
  editor.platform.closeToolWindow(ToolWindow::Trace);
}

// Strokes made after the window was closed are ignored: there is no sheet to
// show them on until "Trace" is clicked again.
void TraceStrokeStart(Editor& editor, const CanvasEvent& e) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  trace.TraceLastX = e.x;
  trace.TraceLastY = e.y;
  trace.sheet.Line(LineFirstPoint | LineColour, e.x, e.y, e.x, e.y, Black);
  ++trace.revision;
}

void TraceStrokeExtend(Editor& editor, const CanvasEvent& e) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  trace.sheet.Line(LineFirstPoint | LineColour, trace.TraceLastX, trace.TraceLastY, e.x, e.y, Black);
  trace.TraceLastX = e.x;
  trace.TraceLastY = e.y;
  ++trace.revision;
}

}  // namespace ink
