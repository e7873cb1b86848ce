// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// canvasViewport, the canvas's container: white, as designed, while it shows
// the window's design size at 100 % or more; once the window is larger or the
// zoom reduces, the area around the picture is a neutral grey from the
// desktop's palette, with a line along the page's edge, so the page shows.
#include <QWidget>

namespace ink {

class PageSurround : public QWidget {
 public:
  explicit PageSurround(QWidget* parent);
  // The canvas whose edge is drawn; its moves and resizes repaint the edge.
  void setPage(QWidget* page);
  void showSurround(bool surround);
  bool showsSurround() const { return surround_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* page_ = nullptr;
  bool surround_ = false;
};

}  // namespace ink
