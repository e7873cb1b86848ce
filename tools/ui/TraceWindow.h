#pragma once
// TraceWindow, the trace window: the white sheet sheet the canvas strokes are
// traced onto, sized to the canvas, and the button "Finished". It shows the
// core's TraceWindowState.
#include "tools/ui/ToolWindowBase.h"

class QPushButton;
class QScrollArea;

namespace ink {

class Editor;

class TraceSheetView : public QWidget {
  Q_OBJECT
 public:
  TraceSheetView(const Editor& editor, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Editor& editor_;
};

class TraceWindow : public ToolWindowBase {
  Q_OBJECT
 public:
  TraceWindow(Editor& editor, Forwarder forward, QWidget* parent = nullptr);
  void sync();

  QPushButton* finishedButton() const { return finished_; }
  TraceSheetView* sheet() const { return sheet_; }

 private:
  void fitToSheet();

  Editor& editor_;
  QScrollArea* scroll_ = nullptr;
  TraceSheetView* sheet_ = nullptr;
  QPushButton* finished_ = nullptr;
  unsigned shownRevision_ = ~0u;
};

}  // namespace ink
