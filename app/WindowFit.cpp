// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFit.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "app/AccessibleNames.h"
#include "app/MainWindow.h"
#include "app/StatusPanels.h"
#include "core/Command.h"
#include "core/Tool.h"

namespace ink {

namespace {

// The little square where the two scroll bars meet belongs to the window, not
// to the white area around the canvas: it follows the bars wherever they go.
class ScrollCorner : public QWidget {
 public:
  ScrollCorner(QScrollBar* across, QScrollBar* down, const QColor& colour)
      : QWidget(across->parentWidget()), across_(across), down_(down) {
    setObjectName(QStringLiteral("ScrollCorner"));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, colour);
    setPalette(look);
    across_->installEventFilter(this);
    down_->installEventFilter(this);
    follow();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: follow(); break;
      default: break;
    }
    return false;
  }

 private:
  void follow() {
    setGeometry(down_->x(), across_->y(), down_->width(), across_->height());
    setVisible(across_->isVisibleTo(parentWidget()) && down_->isVisibleTo(parentWidget()));
    raise();
  }
  QScrollBar* across_;
  QScrollBar* down_;
};

QString MenuText(const MainWindow& form, Command command) {
  QAction* action = form.menuAction(command);
  return action ? action->text().remove(QLatin1Char('&')) : QString();
}

// The label under the toolbox switch reads "Basic Toolbox" or "Advanced
// Toolbox", the captions of the View menu's items: it is made wide enough for
// the longer, centred under the column, within the room left of the canvas.
void FitToolboxSwitchLabel(MainWindow& form) {
  QLabel* label = form.toolboxSwitchLabel();
  const QStringList captions = {MenuText(form, Command::BasicToolbox), MenuText(form, Command::AdvancedToolbox)};
  const int centre = label->geometry().center().x() + 1;
  const int room = std::min(2 * centre, 2 * (form.canvasViewport()->x() - centre)) - 4;
  QFont font = label->font();
  for (;;) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& caption : captions) widest = std::max(widest, metrics.horizontalAdvance(caption));
    if (widest + 8 <= room || font.pointSizeF() <= 6) {
      const int width = std::max(label->width(), std::min(widest + 8, room));
      label->setFont(font);
      label->setGeometry(centre - width / 2, label->y(), width, label->height());
      return;
    }
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
}

// Every name panel 8 can show: each tool's.
QStringList ToolNames() {
  QStringList names;
  for (int tool = static_cast<int>(Tool::None) + 1; tool < ToolCount; ++tool) {
    const std::string_view name = ToolName(static_cast<Tool>(tool));
    names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
  return names;
}

}  // namespace

void FitMainWindow(MainWindow& form, int designWidth) {
  form.statusPanels()->fitToWidth(designWidth, ToolNames());
  FitToolboxSwitchLabel(form);
  new ScrollCorner(form.horizontalScroll(), form.verticalScroll(), form.palette().color(QPalette::Window));
  NameControlsForScreenReaders(form);
}

}  // namespace ink
