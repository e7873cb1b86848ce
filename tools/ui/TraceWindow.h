// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TraceWindow, the trace window: the white sheet sheet the canvas strokes are
// traced onto, sized to the canvas, and the button "Finished". It shows the
// core's TraceWindowState.
#include <QPoint>
#include <optional>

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
  void followCanvasView();

  Editor& editor_;
  QScrollArea* scroll_ = nullptr;
  TraceSheetView* sheet_ = nullptr;
  QPushButton* finished_ = nullptr;
  unsigned shownRevision_ = ~0u;
  std::optional<QPoint> shownOffset_;  // the main view's scroll position the sheet last followed
};

}  // namespace ink
