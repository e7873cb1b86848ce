// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StateReport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>

#include "app/CanvasView.h"
#include "app/MainWindow.h"
#include "app/StartupClock.h"
#include "app/StatusPanels.h"
#include "app/Toolboxes.h"
#include "core/Editor.h"
#include "core/Help.h"
#include "tools/ui/CanvasCursors.h"

namespace ink {

namespace {

// Writes what the program shows at the moment as lines of name=value to the file named in the
// environment, mostly with positions in screen coordinates. watchEvents() puts a filter on the
// application that raises eventSeen_. update() gathers the lines when that flag is up, the busy
// pointer shows, the program is ending or no watch is installed. The file is replaced only when
// the text differs from the last one written, so update() can be called often.
QString Geometry(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// For a top-level window this is the area inside the frame, since the widget's own corner is what
// gets mapped.
QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Raises a flag owned by the report, held by reference, so the flag must outlive this object.
// Events of the ignored object are left out: the timer that drives the reports would otherwise
// make each one due by itself. Returning false lets every event go on to its receiver.
class EventWatch : public QObject {
 public:
  EventWatch(bool& seen, const QObject* ignored) : seen_(seen), ignored_(ignored) {}
  bool eventFilter(QObject* watched, QEvent*) override {
    if (watched != ignored_) seen_ = true;
    return false;
  }

 private:
  bool& seen_;
  const QObject* ignored_;
};

}  // namespace

StateReport::StateReport() : path_(qEnvironmentVariable("INKPANEL_STATE_FILE")) {}

StateReport::~StateReport() = default;

void StateReport::watchEvents(const QObject* ownTimer) {
  // A second call changes nothing, so the first timer given stays the ignored one.
  if (!enabled() || watch_) return;
  watch_ = std::make_unique<EventWatch>(eventSeen_, ownTimer);
  // A filter on the application object sees the events of all objects in the main thread, not just
  // those of one window.
  QCoreApplication::instance()->installEventFilter(watch_.get());
}

void StateReport::update(const MainWindow& form, const Editor& editor, bool ending) {
  if (!enabled()) return;
  // Null when no override cursor is set, hence the check before its shape is read.
  const QCursor* shownCursor = QGuiApplication::overrideCursor();
  const bool busy = shownCursor && shownCursor->shape() == Qt::WaitCursor;
  // While busy the report counts the time; otherwise only an event can change it.
  if (!ending && !busy && !eventSeen_ && watch_) return;
  // Lowered before the gathering starts, so an event delivered meanwhile makes the next call
  // report again.
  eventSeen_ = false;
  QStringList lines;
  lines << QStringLiteral("running=%1").arg(ending ? 0 : 1);
  // The line is left out until the first paint has been timed.
  if (startup_ && startup_->splashToShownMs() >= 0)
    lines << QStringLiteral("startup_ms=%1").arg(startup_->splashToShownMs(), 0, 'f', 1);
  lines << QStringLiteral("window=%1").arg(Geometry(GlobalRect(&form)));
  // While the busy pointer shows: for how long, in tenths of a second, so the
  // report changes as long as the window's events run.
  if (busy) {
    if (!busySince_.isValid()) busySince_.start();
    // Whole-number division cuts to the tenth: 1234 ms gives 1200. Calls within the same tenth
    // therefore give the same value and cause no write by themselves.
    lines << QStringLiteral("busy_ms=%1").arg(busySince_.elapsed() / 100 * 100);
  } else {
    // The next busy spell then counts from zero again.
    busySince_.invalidate();
  }
  // winId() would create a native window if there were none yet, so it is asked only while the
  // window is visible.
  lines << QStringLiteral("window_id=%1").arg(form.isVisible() ? form.winId() : 0);
  for (int n = 1; n <= 11; ++n) lines << QStringLiteral("panel%1=%2").arg(n).arg(form.statusPanels()->panel(n)->text());
  // The part of the canvas the person can see: inside canvasViewport, outside the visible scroll bars.
  QWidget* back = form.canvasViewport();
  QRect view = back->rect();
  // QRect's right and bottom edges are inclusive, hence the -1: a bar starting at x 585 leaves 584
  // as the last visible column.
  if (form.verticalScroll()->isVisible()) view.setRight(form.verticalScroll()->geometry().left() - 1);
  if (form.horizontalScroll()->isVisible()) view.setBottom(form.horizontalScroll()->geometry().top() - 1);
  QRect canvas = form.canvasView()->geometry();
  lines << QStringLiteral("canvas=%1").arg(Geometry(canvas.translated(back->mapToGlobal(QPoint(0, 0)))));
  // Canvas and view are both in canvasViewport's coordinates, so they are intersected first and
  // moved to screen coordinates afterwards. With no part in view, the width and height are 0.
  lines << QStringLiteral("canvas_view=%1").arg(Geometry((canvas & view).translated(back->mapToGlobal(QPoint(0, 0)))));
  // The scroll bars as shown: value, maximum, and 1 while shown.
  for (const QScrollBar* bar : {form.horizontalScroll(), form.verticalScroll()})
    lines << QStringLiteral("%1=%2,%3,%4")
                 .arg(bar->objectName())
                 .arg(bar->value())
                 .arg(bar->maximum())
                 .arg(bar->isVisible() ? 1 : 0);
  lines << QStringLiteral("canvasViewport=%1").arg(Geometry(GlobalRect(back)));
  lines << QStringLiteral("canvas_presses=%1").arg(form.canvasView()->presses());
  lines << QStringLiteral("platform=%1").arg(QGuiApplication::platformName());
  lines << QStringLiteral("device_pixel_ratio=%1").arg(form.devicePixelRatioF());
  // Whether the program's data files were found: the
  // installed program must find them from wherever it was started.
  if (dataFiles_.isEmpty()) {
    // Looked up for the first report only; later reports repeat the kept lines, so the disk is not
    // searched each time.
    const std::string folder = editor.platform.dataFolder();
    int pointers = 0;
    for (CanvasCursor c : {CanvasCursor::Pencil, CanvasCursor::Pipette, CanvasCursor::Spray, CanvasCursor::Flood})
      pointers += CanvasPointer(c, folder).shape() == Qt::BitmapCursor;
    dataFiles_ << QStringLiteral("data_folder=%1").arg(QString::fromStdString(folder));
    dataFiles_ << QStringLiteral("pointer_pictures=%1").arg(pointers);
    dataFiles_
        << QStringLiteral("help_page=%1").arg(QFile::exists(QString::fromStdString(HelpFilePath(editor))) ? 1 : 0);
  }
  lines << dataFiles_;
  lines << QStringLiteral("canvas_size=%1,%2").arg(editor.canvas.width()).arg(editor.canvas.height());
  lines << QStringLiteral("toolbox=%1").arg(editor.shell.basicToolboxVisible ? "basic" : "advanced");
  lines << QStringLiteral("menu_label=%1").arg(form.toolboxSwitchLabel()->text());
  // Two hexadecimal digits for each part, padded with zero: red 255, green 128, blue 0 gives
  // #FF8000.
  auto colour = [](ColourValue c) {
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(c), 2, 16, QChar('0'))
        .arg(GreenOf(c), 2, 16, QChar('0'))
        .arg(BlueOf(c), 2, 16, QChar('0'))
        .toUpper();
  };
  lines << QStringLiteral("left_colour=%1").arg(colour(editor.colours.left));
  lines << QStringLiteral("right_colour=%1").arg(colour(editor.colours.right));
  auto at = [&lines](const QString& name, const QWidget* w) {
    // For an even size the centre falls on the lower of the two middle pixels: 32 wide gives 15.
    QPoint centre = w->mapToGlobal(w->rect().center());
    lines << QStringLiteral("at.%1=%2,%3").arg(name).arg(centre.x()).arg(centre.y());
  };
  at(QStringLiteral("toolboxSwitch"), form.toolboxSwitch());
  for (int n = 1; n <= 11; ++n) at(QStringLiteral("Panel%1").arg(n), form.statusPanels()->panel(n));
  // Buttons of the toolbox that is not showing are listed too; the third value is 1 while the
  // button is visible and the fourth while it is checked.
  for (const ToolboxButtonEntry& entry : ToolboxButtons()) {
    QToolButton* b = form.toolboxes()->button(entry.button);
    QPoint centre = b->mapToGlobal(b->rect().center());
    lines << QStringLiteral("button.%1=%2,%3,%4,%5")
                 .arg(b->objectName())
                 .arg(centre.x())
                 .arg(centre.y())
                 .arg(b->isVisible() ? 1 : 0)
                 .arg(b->isChecked() ? 1 : 0);
  }
  // Brush tips count from 0, while the status panels count from 1.
  for (int i = 0; i < 12; ++i) {
    QToolButton* b = form.toolboxes()->brushTip(i);
    QPoint centre = b->mapToGlobal(b->rect().center());
    lines << QStringLiteral("%1=%2,%3").arg(b->objectName()).arg(centre.x()).arg(centre.y());
  }
  for (int n = 1; n <= 11; ++n) {
    QLabel* panel = form.statusPanels()->panel(n);
    QPoint centre = panel->mapToGlobal(panel->rect().center());
    // The same point as at.Panel, under the bare name, followed by the whole rectangle.
    lines << QStringLiteral("Panel%1=%2,%3").arg(n).arg(centre.x()).arg(centre.y());
    lines << QStringLiteral("rect.Panel%1=%2").arg(n).arg(Geometry(GlobalRect(panel)));
  }
  lines << QStringLiteral("rect.toolboxSwitchLabel=%1").arg(Geometry(GlobalRect(form.toolboxSwitchLabel())));
  // The main window's option buttons and line-width slider ("fillPattern(2)=x,y,checked"). An
  // option button is named by its round indicator at the left: a click beyond its caption misses.
  auto control = [&lines](const QWidget* w, QPoint inside, bool on) {
    // The point is given in the widget's own coordinates, so callers choose where inside it a
    // click should land.
    QPoint point = w->mapToGlobal(inside);
    lines << QStringLiteral("%1=%2,%3,%4").arg(w->objectName()).arg(point.x()).arg(point.y()).arg(on ? 1 : 0);
  };
  for (const QRadioButton* option : form.findChildren<QRadioButton*>())
    if (!option->objectName().isEmpty() && option->isVisible()) {
      // Half the height both across and down: an option 20 high is named by the point 10,10,
      // however long its caption is.
      control(option, QPoint(option->height() / 2, option->height() / 2), option->isChecked());
      lines << QStringLiteral("rect.%1=%2").arg(option->objectName(), Geometry(GlobalRect(option)));
    }
  if (const auto* slider = form.findChild<QSlider*>(QStringLiteral("lineWidthSlider")); slider && slider->isVisible())
    control(slider, slider->rect().center(), true);
  if (const auto* chart = form.findChild<QWidget*>(QStringLiteral("palette")); chart && chart->isVisible())
    lines << QStringLiteral("palette=%1").arg(Geometry(GlobalRect(chart)));
  // Open tool windows ("InsertTextDialog=x,y,w,h") and their named controls ("InsertTextDialog.outlined=x,y,enabled").
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The main window is described above and menus follow further down. A window without a name is
    // skipped, as its name starts each of its lines.
    if (window == &form || !window->isVisible() || window->objectName().isEmpty() || qobject_cast<QMenu*>(window))
      continue;
    // Includes the window's frame, unlike the main window's line above.
    lines << QStringLiteral("%1=%2").arg(window->objectName(), Geometry(window->frameGeometry()));
    // Where a scrolled area of the window stands ("TraceWindow.scroll=x,y").
    for (const QScrollArea* area : window->findChildren<QScrollArea*>())
      lines << QStringLiteral("%1.scroll=%2,%3")
                   .arg(window->objectName())
                   .arg(area->horizontalScrollBar()->value())
                   .arg(area->verticalScrollBar()->value());
    // The search goes through all depths, so a control nested in a group still appears directly
    // under the window's name.
    for (QWidget* child : window->findChildren<QWidget*>()) {
      QString name = child->objectName();
      // Names starting with qt_ belong to parts Qt makes inside its own widgets, such as a scroll
      // area's viewport.
      if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !child->isVisible()) continue;
      QPoint centre = child->mapToGlobal(child->rect().center());
      lines << QStringLiteral("%1.%2=%3,%4,%5")
                   .arg(window->objectName(), name)
                   .arg(centre.x())
                   .arg(centre.y())
                   .arg(child->isEnabled() ? 1 : 0);
      // What a list shows and whether a box is ticked ("InsertTextDialog.sizeList.text=10").
      if (const auto* list = qobject_cast<const QComboBox*>(child))
        lines << QStringLiteral("%1.%2.text=%3").arg(window->objectName(), name, list->currentText());
      // Plain push buttons have no checked state and get no such line.
      if (const auto* box = qobject_cast<const QAbstractButton*>(child); box && box->isCheckable())
        lines << QStringLiteral("%1.%2.checked=%3").arg(window->objectName(), name).arg(box->isChecked() ? 1 : 0);
    }
  }
  // The text of an open message box ("message_text=Save changes to ...").
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
      lines << QStringLiteral("message_text=%1").arg(box->text());
  // The menu bar's titles ("menubar.FileMenu=x,y") and the items of every open menu
  // ("menuitem.BlurMore=x,y,enabled"), so a test can click them.
  const QMenuBar* bar = form.menuBar();
  for (QAction* action : bar->actions()) {
    // A hidden title gets an empty rectangle and is skipped by the next line.
    QRect r = action->isVisible() ? bar->actionGeometry(action) : QRect();
    if (r.isEmpty()) continue;
    QPoint centre = bar->mapToGlobal(r.center());
    lines << QStringLiteral("menubar.%1=%2,%3").arg(action->objectName()).arg(centre.x()).arg(centre.y());
  }
  // An open submenu is a top-level widget of its own, so this loop finds it without following the
  // menus down.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(window);
    if (!menu || !menu->isVisible()) continue;
    for (QAction* action : menu->actions()) {
      // Separators and hidden items get an empty rectangle, as there is nothing to click.
      QRect r = action->isVisible() && !action->isSeparator() ? menu->actionGeometry(action) : QRect();
      if (r.isEmpty() || action->objectName().isEmpty()) continue;
      QPoint centre = menu->mapToGlobal(r.center());
      lines << QStringLiteral("menuitem.%1=%2,%3,%4")
                   .arg(action->objectName())
                   .arg(centre.x())
                   .arg(centre.y())
                   .arg(action->isEnabled() ? 1 : 0);
    }
  }
  // A disabled, ticked and hidden item reads "disabled,checked,hidden"; an ordinary one reads just
  // "enabled".
  auto menuState = [&lines](std::string_view name, const MenuItemState& state) {
    lines << QStringLiteral("menu.%1=%2%3%4")
                 .arg(QString::fromUtf8(name.data(), name.size()))
                 .arg(state.enabled ? "enabled" : "disabled")
                 .arg(state.checked ? ",checked" : "")
                 .arg(state.visible ? "" : ",hidden");
  };
  // These states come from the editor, not from the menu widgets, so they are reported while the
  // menus are closed too.
  for (int i = 0; i < CommandCount; ++i) menuState(CommandName(Command(i)), editor.menu.get(Command(i)));
  for (int i = 0; i < SubmenuCount; ++i) menuState(SubmenuName(Submenu(i)), editor.menu.get(Submenu(i)));
  QString text = lines.join('\n') + '\n';
  if (text == written_) return;
  // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader finds
  // either the old report or the new one, never half of one.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.toUtf8());
  // Remembered only after a successful commit, so a failed write does not make the same text count
  // as already written.
  if (file.commit()) written_ = text;
}

}  // namespace ink
