/*
 * Builds the main window around an Editor and keeps its widgets in step with the editor's state.
 * Menu commands, scroll bar moves, timer ticks and the handlers of the child widgets go through
 * forward(), which runs the handler, shows an exception it throws, and then calls sync(). sync()
 * copies the state back into the menus, toolboxes, scroll bars, canvas and status bar, so a
 * handler changes only the editor. The widgets must exist before the first sync, which is why the
 * constructor builds them before it forwards Form1Load. Once ending_ is set, forward() and sync()
 * do nothing.
 */
#include "app/Form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>
#include <vector>

#include "app/Artwork.h"
#include "app/CanvasView.h"
#include "app/MenuTable.h"
#include "app/MoreTools.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "app/Toolboxes.h"
#include "app/ViewWindows.h"
#include "app/WindowFit.h"
#include "core/Editor.h"
#include "core/Layout.h"
#include "core/Startup.h"
#include "core/StatusBar.h"
#include "core/TrappedError.h"
#include "document/Canvas.h"

namespace ink {

namespace {

// Layout sizes are in twips, 15 to a pixel here. The fraction is cut off: 100 twips give 6 pixels.
int Px(double twips) { return static_cast<int>(twips / 15); }

// The image button under the toolbox column that switches between the toolboxes.
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  // The click counts on release and only with the pointer still over the label, so dragging off it
  // cancels.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

Form1::Form1(Editor& editor, QtPlatform& platform) : editor_(editor), platform_(platform) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Inkpanel"));
  setWindowIcon(ProgramIcon());
  setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  platform_.setMainWindow(this);
  // The painter is registered before the status bar is built, hence the check.
  platform_.setProgressPainter([this] {
    if (status_) status_->repaintProgressNow();
  });

  buildMenus();
  buildSurface();
  // Set after the other widgets that sync() touches: sync() takes a null status_ as the sign that
  // the window is still being built.
  status_ = new StatusPanels(editor_, [this](const std::function<void()>& h) { forward(h); }, this);
  setStatusBar(status_);
  FitMainWindow(*this, Px(layout::FormWidth) - 8);

  RegisterViewWindows(platform_, editor_, [this](const std::function<void()>& h) { forward(h); }, this,
                      status_->sizeHint().height());
  // Goes through forward() so that an error while loading is shown, and so that the first sync
  // follows. The timer starts only later, so no tick comes before the load.
  forward([this] { Form1Load(editor_); });

  // The design size: the client area is as wide as the form and holds PicBack's height.
  int clientHeight = menuBar()->sizeHint().height() + Px(layout::PicBackHeight) + status_->sizeHint().height();
  resize(Px(layout::FormWidth) - 8, clientHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

  // 20 ticks a second. The report is updated after forward(), so it sees widgets that already
  // match the state the tick left.
  timer1_.setInterval(50);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    status_->refreshClock();
    forward([this] { TimerTick(editor_); });
    report_.update(*this, editor_);
  });
  timer1_.start();
}

// The platform was given a pointer to this window and must not keep it past the window's life.
Form1::~Form1() { platform_.setMainWindow(nullptr); }

// Turns the flat table into nested menus: an entry's level says how deep it sits, and an entry
// followed by a deeper one becomes a submenu.
void Form1::buildMenus() {
  const std::vector<MenuEntry>& table = MainMenuTable();
  std::vector<QMenu*> open;  // the menu at each level
  for (std::size_t i = 0; i < table.size(); ++i) {
    const MenuEntry& entry = table[i];
    const std::string name = entry.name;
    const QString caption = QString::fromUtf8(entry.caption);
    bool hasItems = i + 1 < table.size() && table[i + 1].level > entry.level;
    // Cuts the list back to this entry's ancestors, so open.back() is its parent. With levels 0,
    // 1, 2, 1, the last entry cuts the list to one menu, the top one. The table may go only one
    // level deeper at a time, since a larger jump would fill the gap with null menus.
    open.resize(static_cast<std::size_t>(entry.level));
    QAction* action = nullptr;
    if (entry.level == 0) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(name));
      open.push_back(menu);
      action = menu->menuAction();
    } else if (caption == QLatin1String("-")) {
      action = open.back()->addSeparator();
    } else if (hasItems) {
      QMenu* menu = open.back()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(name));
      open.push_back(menu);
      action = menu->menuAction();
    } else {
      action = open.back()->addAction(caption);
      if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
      action->setCheckable(entry.checkable);
      // The name is captured by value, because the local string is gone by the time the action is
      // triggered.
      connect(action, &QAction::triggered, this, [this, name] { runMenuCommand(name); });
    }
    action->setObjectName(QString::fromStdString(name));
    // sync() and menuAction() find the action by this name, separators included. Names must
    // differ: a repeated one would replace the earlier action here, which would then no longer be
    // synced.
    actions_[name] = action;
  }
}

void Form1::buildSurface() {
  surface_ = new QWidget(this);
  surface_->setObjectName(QStringLiteral("Form1Surface"));
  surface_->setAutoFillBackground(true);
  surface_->setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  // Without tracking, moves arrive only while a button is held, and eventFilter() could not change
  // the pointer on hovering.
  surface_->setMouseTracking(true);
  surface_->installEventFilter(this);
  // The design area: the form's width and PicBack's height.
  surface_->setMinimumSize(Px(layout::FormWidth) - 8, Px(layout::PicBackHeight));
  setCentralWidget(surface_);
  Forwarder forwarder = [this](const std::function<void()>& h) { forward(h); };

  toolboxes_ = std::make_unique<Toolboxes>(editor_, forwarder, surface_);

  const int column = Px(layout::ToolsLeft), columnWidth = Px(layout::ToolsWidth);
  menuButton_ = new ClickableLabel([this] { runMenuCommand("MenuButton"); }, surface_);
  menuButton_->setObjectName(QStringLiteral("MenuButton"));
  menuButton_->setPixmap(MenuButtonPicture());
  menuButton_->setCursor(Qt::PointingHandCursor);
  // Centres the 24-pixel button in the column: a column 60 pixels wide leaves 18 on each side.
  menuButton_->setGeometry(column + (columnWidth - 24) / 2, 300, 24, 24);
  menuLabel_ = new ClickableLabel([this] { runMenuCommand("MenuButton"); }, surface_);
  menuLabel_->setObjectName(QStringLiteral("MenuLabel"));
  menuLabel_->setAlignment(Qt::AlignCenter);
  menuLabel_->setAutoFillBackground(true);
  menuLabel_->setPalette(QPalette(Qt::black, Qt::white, Qt::white, Qt::gray, Qt::gray, Qt::black, Qt::white));
  menuLabel_->setGeometry(column, 326, columnWidth, 16);

  picBack_ = new QWidget(surface_);
  picBack_->setObjectName(QStringLiteral("PicBack"));
  picBack_->setAutoFillBackground(true);
  picBack_->setPalette(QPalette(Qt::white));
  picBack_->setGeometry(Px(layout::PicBackLeft), Px(layout::PicBackTop), Px(layout::PicBackWidth),
                        Px(layout::PicBackHeight));
  canvas_ = new CanvasView(editor_, forwarder, picBack_);
  xScroll_ = new QScrollBar(Qt::Horizontal, picBack_);
  xScroll_->setObjectName(QStringLiteral("PicXScroll"));
  // Each bar ends where the other begins, which leaves the corner between them free.
  xScroll_->setGeometry(0, Px(layout::PicXScrollTop), Px(layout::PicYScrollLeft), Px(layout::ScrollBarThickness));
  yScroll_ = new QScrollBar(Qt::Vertical, picBack_);
  yScroll_->setObjectName(QStringLiteral("PicYScroll"));
  yScroll_->setGeometry(Px(layout::PicYScrollLeft), 0, Px(layout::ScrollBarThickness), Px(layout::PicXScrollTop));
  // valueChanged comes both while the thumb is dragged and when it is let go.
  connect(xScroll_, &QScrollBar::valueChanged, this, [this](int v) { forward([this, v] { PicXScrollChange(editor_, v); }); });
  connect(yScroll_, &QScrollBar::valueChanged, this, [this](int v) { forward([this, v] { PicYScrollChange(editor_, v); }); });

  moreTools_ = new MoreTools(editor_, forwarder, surface_);
}

QAction* Form1::menuAction(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

// Ending does not go through forward(), since no sync should follow it; any other name is run by
// the editor.
void Form1::runMenuCommand(const std::string& name) {
  if (name == "Endprog") {
    endProgram();
    return;
  }
  forward([this, &name] { editor_.run(name); });
}

// The sync also runs after an exception, so whatever the handler changed before it failed is
// shown. Only exceptions derived from std::exception are caught.
void Form1::forward(const std::function<void()>& handler) {
  if (ending_) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowTrappedError(platform_, error);
  }
  sync();
}

void Form1::syncScrollBar(QScrollBar* bar, const ScrollBarState& state) {
  // Setting the range or value would otherwise emit valueChanged, which forwards a scroll handler
  // and so calls sync() again from inside itself.
  QSignalBlocker quiet(bar);
  // The range comes before the value, because the bar clamps a value to its range: going from a
  // maximum of 100 to 300 with value 250, the other order would stop at 100.
  if (bar->maximum() != state.max) bar->setRange(0, state.max);
  bar->setSingleStep(state.smallChange);
  bar->setPageStep(state.largeChange);
  if (bar->value() != state.value) bar->setValue(state.value);
  bar->setEnabled(state.enabled);
  bar->setVisible(state.visible);
}

void Form1::sync() {
  if (ending_ || !status_) return;
  for (auto& [name, action] : actions_) {
    const MenuItemState& state = editor_.menu.get(name);
    action->setEnabled(state.enabled);
    action->setVisible(state.visible);
    // setChecked does not emit triggered, so mirroring the state does not run the command.
    if (action->isCheckable()) action->setChecked(state.checked);
    // Captions from the core are plain text (a recent file's path): an "&" in
    // them is shown, not taken as an access key.
    if (!state.caption.empty())
      action->setText(QString::fromStdString(state.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
  }
  toolboxes_->sync();
  const ShellState& shell = editor_.shell;
  QString label = QString::fromStdString(shell.menuLabel);
  // This runs on each timer tick, so the text is set only when it differs.
  if (menuLabel_->text() != label) menuLabel_->setText(label);
  QString tip = QString::fromStdString(shell.menuButtonTip);
  if (menuButton_->toolTip() != tip) {
    menuButton_->setToolTip(tip);
    menuLabel_->setToolTip(tip);
  }
  syncScrollBar(xScroll_, shell.PicXScroll);
  syncScrollBar(yScroll_, shell.PicYScroll);
  // Twips to pixels again, but rounded to the nearest, unlike Px: -100 twips give -7 here, where
  // Px would give -6.
  QPoint place(static_cast<int>(std::lround(shell.canvasLeft / 15.0)), static_cast<int>(std::lround(shell.canvasTop / 15.0)));
  if (canvas_->pos() != place) canvas_->move(place);
  canvas_->sync();
  moreTools_->sync();
  status_->sync();
  platform_.syncToolWindows();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    QPointF at = move->position();
    // The test takes twips, so the pixel position is scaled back up: x = 100 becomes 1500.
    bool sizing = SizingPointerAt(at.x() * 15, at.y() * 15);
    Qt::CursorShape shape = sizing ? Qt::SizeHorCursor : Qt::ArrowCursor;
    if (surface_->cursor().shape() != shape) surface_->setCursor(shape);
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form1::endProgram() {
  if (ending_) return;
  // Set before anything else, so that events set off by hiding the windows run no more handlers
  // and a second call returns at once.
  ending_ = true;
  timer1_.stop();
  // The last report is taken while the windows are still on screen.
  report_.update(*this, editor_, true);
  // Every window goes at once; nothing is asked or saved.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  // Only tells the event loop to return; the windows are hidden here, not deleted.
  QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closing by the window's own button takes the same path as the Endprog command.
  event->accept();
  endProgram();
}

}  // namespace ink
