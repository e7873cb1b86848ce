#include "tools/TraceWindow.h"

#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/Undo.h"
#include "tools/SelectionTools.h"

namespace ink {

void OpenTraceWindow(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) {
    trace.loaded = true;
    trace.Picture1 = PictureBox(editor.MainPic.width(), editor.MainPic.height(), White);
  } else {
    trace.Picture1.resize(editor.MainPic.width(), editor.MainPic.height());
  }
  ++trace.revision;
  editor.platform.showToolWindow(ToolWindow::Trace);
}

void TraceWindowUnload(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  trace.loaded = false;
  trace.Picture1 = PictureBox();
  ++trace.revision;
}

void TraceFinished(Editor& editor) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  TakeUndoSnapshot(editor);
  const int width = editor.MainPic.width(), height = editor.MainPic.height();
  editor.MainPic.setPicture(trace.Picture1.image());
  // The sheet was fitted to the canvas when the window was opened; should the
  // canvas have changed size since, it takes the sheet's and the view follows.
  if (editor.MainPic.width() != width || editor.MainPic.height() != height) {
    FitScrollBarsToCanvas(editor);
    editor.panels[PanelSize] =
        std::to_string(editor.MainPic.width() - 4) + "," + std::to_string(editor.MainPic.height() - 4);
  }
  TraceWindowUnload(editor);
  editor.platform.closeToolWindow(ToolWindow::Trace);
}

// Strokes made after the window was closed are ignored: there is no sheet to
// show them on until "Trace" is clicked again.
void TraceStrokeStart(Editor& editor, const CanvasEvent& e) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  trace.TraceLastX = e.x;
  trace.TraceLastY = e.y;
  trace.Picture1.Line(LineFirstPoint | LineColour, e.x, e.y, e.x, e.y, Black);
  ++trace.revision;
}

void TraceStrokeExtend(Editor& editor, const CanvasEvent& e) {
  TraceWindowState& trace = editor.tools.trace;
  if (!trace.loaded) return;
  trace.Picture1.Line(LineFirstPoint | LineColour, trace.TraceLastX, trace.TraceLastY, e.x, e.y, Black);
  trace.TraceLastX = e.x;
  trace.TraceLastY = e.y;
  ++trace.revision;
}

}  // namespace ink
