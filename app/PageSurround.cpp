// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PageSurround.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace ink {

PageSurround::PageSurround(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
}

void PageSurround::setPage(QWidget* page) {
  page_ = page;
  page_->installEventFilter(this);
}

void PageSurround::showSurround(bool surround) {
  if (surround == surround_) return;
  surround_ = surround;
  // The scroll bars inside keep the look they have on the white.
  for (QScrollBar* bar : findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) bar->setPalette(QPalette(Qt::white));
  // Starts from white each time, so switching the surround off needs no saved palette; only the
  // Window colour differs when it is on.
  QPalette look(Qt::white);
  if (surround_) look.setColor(QPalette::Window, QApplication::palette().color(QPalette::Mid));
  setPalette(look);
  update();
}

bool PageSurround::eventFilter(QObject* watched, QEvent* event) {
  // The line lies outside the page, so the page's own repaint would not move it. The event still
  // goes on to the page.
  if (surround_ && watched == page_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) update();
  return QWidget::eventFilter(watched, event);
}

void PageSurround::paintEvent(QPaintEvent*) {
  if (!surround_ || !page_) return;
  QPainter painter(this);
  painter.setPen(QPen(QApplication::palette().color(QPalette::Dark), 0));
  const QRect page(page_->mapTo(this, QPoint(0, 0)), page_->size());
  // Qt draws the right and bottom lines one pixel past the rectangle. A page covering columns 10
  // to 109 gets its lines at columns 9 and 110, just outside it.
  painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

}  // namespace ink
