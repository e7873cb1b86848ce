// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <cmath>
#include <vector>

#include "app/Artwork.h"
#include "app/CanvasView.h"
#include "app/KeyShortcuts.h"
#include "app/MenuTable.h"
#include "app/PacedUpdate.h"
#include "app/PageSurround.h"
#include "app/ToolOptionsPanel.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "app/Toolboxes.h"
#include "app/ViewLayout.h"
#include "app/ViewWindows.h"
#include "app/WheelScroll.h"
#include "app/WindowFit.h"
#include "core/Editor.h"
#include "core/Layout.h"
#include "editor/Startup.h"
#include "core/StatusBar.h"
#include "core/TrappedError.h"
#include "document/Canvas.h"
#include "document/Recovery.h"
#include "document/UnsavedChanges.h"
#include "document/View.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// The image button under the toolbox column that switches between the toolboxes.
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

MainWindow::MainWindow(Editor& editor, QtPlatform& platform) : editor_(editor), platform_(platform) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Inkpanel"));
  setWindowIcon(ProgramIcon());
  setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  platform_.setMainWindow(this);
  platform_.setProgressPainter([this] {
    if (status_) status_->repaintProgressNow();
  });

  frames_ = new PacedUpdate(this);
  buildMenus();
  buildSurface();
  status_ = new StatusPanels(editor_, forwarder(), *frames_, this);
  setStatusBar(status_);
  FitMainWindow(*this, TwipsToPixels(layout::FormWidth) - 8);

  RegisterViewWindows(platform_, editor_, forwarder(), this, status_->sizeHint().height());
  forward([this] { OpenMainWindow(editor_); });
  InstallKeyShortcuts(this, editor_, forwarder(), [this](Command command) { runMenuCommand(command); });

  // The design size: the client area is as wide as the form and holds canvasViewport's height.
  int clientHeight =
      menuBar()->sizeHint().height() + TwipsToPixels(layout::CanvasViewportHeight) + status_->sizeHint().height();
  resize(TwipsToPixels(layout::FormWidth) - 8, clientHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

  // The timer's steps follow what changes them rather than running 20 times a
  // second: every event runs them (forward), and so does a change of the
  // clipboard. Only the clock needs time to pass: it wakes the window when its
  // text can change (once a minute), so an idle window costs next to nothing.
  tickTimer_.setSingleShot(true);
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    status_->refreshClock();
    tickTimer_.start(status_->msToNextClockChange());
  });
  tickTimer_.start(status_->msToNextClockChange());
  // Queued: the platform's own watch forgets its answer first.
  connect(
      QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { forward([this] { TimerTick(editor_); }); },
      Qt::QueuedConnection);
  platform_.setClipboardAnswered([this] { forward([this] { TimerTick(editor_); }); });
  if (report_.enabled()) {
    reportTimer_.setInterval(50);
    connect(&reportTimer_, &QTimer::timeout, this, [this] { report_.update(*this, editor_); });
    reportTimer_.start();
    report_.watchEvents(&reportTimer_);
  }
}

MainWindow::~MainWindow() {
  platform_.setClipboardAnswered({});
  platform_.setMainWindow(nullptr);
}

void MainWindow::buildMenus() {
  const std::vector<MenuEntry>& table = MainMenuTable();
  std::vector<QMenu*> open;  // the menu at each level
  for (const MenuEntry& entry : table) {
    const QString caption = QString::fromUtf8(entry.caption);
    open.resize(static_cast<std::size_t>(entry.level));
    switch (entry.kind) {
      case MenuEntry::Kind::Menu: {
        QMenu* menu = entry.level == 0 ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
        const QString name = QString::fromUtf8(SubmenuName(entry.submenu).data(), SubmenuName(entry.submenu).size());
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        open.push_back(menu);
        submenuActions_[entry.submenu] = menu->menuAction();
        break;
      }
      case MenuEntry::Kind::Separator: {
        QAction* separator = open.back()->addSeparator();
        if (entry.recentFilesSeparator) recentFilesSeparator_ = separator;
        break;
      }
      case MenuEntry::Kind::Item: {
        QAction* action = open.back()->addAction(caption);
        const Command command = entry.command;
        if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        action->setCheckable(entry.checkable);
        action->setObjectName(QString::fromUtf8(CommandName(command).data(), CommandName(command).size()));
        connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
        commandActions_[command] = action;
        break;
      }
    }
  }
}

void MainWindow::buildSurface() {
  surface_ = new QWidget(this);
  surface_->setObjectName(QStringLiteral("MainWindowSurface"));
  surface_->setAutoFillBackground(true);
  surface_->setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  surface_->setMouseTracking(true);
  surface_->installEventFilter(this);
  // The design area: the form's width and canvasViewport's height.
  surface_->setMinimumSize(TwipsToPixels(layout::FormWidth) - 8, TwipsToPixels(layout::CanvasViewportHeight));
  setCentralWidget(surface_);

  toolboxes_ = std::make_unique<Toolboxes>(editor_, forwarder(), surface_);

  const int column = TwipsToPixels(layout::ToolsLeft), columnWidth = TwipsToPixels(layout::ToolsWidth);
  toolboxSwitch_ = new ClickableLabel([this] { runMenuCommand(Command::ToolboxSwitch); }, surface_);
  toolboxSwitch_->setObjectName(QStringLiteral("toolboxSwitch"));
  toolboxSwitch_->setPixmap(ToolboxSwitchPicture());
  toolboxSwitch_->setCursor(Qt::PointingHandCursor);
  toolboxSwitch_->setGeometry(column + (columnWidth - 24) / 2, 300, 24, 24);
  toolboxSwitchLabel_ = new ClickableLabel([this] { runMenuCommand(Command::ToolboxSwitch); }, surface_);
  toolboxSwitchLabel_->setObjectName(QStringLiteral("toolboxSwitchLabel"));
  toolboxSwitchLabel_->setAlignment(Qt::AlignCenter);
  toolboxSwitchLabel_->setAutoFillBackground(true);
  toolboxSwitchLabel_->setPalette(QPalette(Qt::black, Qt::white, Qt::white, Qt::gray, Qt::gray, Qt::black, Qt::white));
  toolboxSwitchLabel_->setGeometry(column, 326, columnWidth, 16);

  canvasViewport_ = new PageSurround(surface_);
  canvasViewport_->setObjectName(QStringLiteral("canvasViewport"));
  canvasViewport_->setGeometry(TwipsToPixels(layout::CanvasViewportLeft), TwipsToPixels(layout::CanvasViewportTop),
                               TwipsToPixels(layout::CanvasViewportWidth), TwipsToPixels(layout::CanvasViewportHeight));
  canvasClip_ = new QWidget(canvasViewport_);
  canvasClip_->setObjectName(QStringLiteral("canvasClip"));
  canvasClip_->setGeometry(canvasViewport_->rect());
  canvas_ = new CanvasView(editor_, forwarder(), *frames_, canvasClip_);
  canvasViewport_->setPage(canvas_);
  horizontalScroll_ = new QScrollBar(Qt::Horizontal, canvasViewport_);
  horizontalScroll_->setObjectName(QStringLiteral("horizontalScroll"));
  horizontalScroll_->setGeometry(0, TwipsToPixels(layout::HorizontalScrollTop),
                                 TwipsToPixels(layout::VerticalScrollLeft), TwipsToPixels(layout::ScrollBarThickness));
  verticalScroll_ = new QScrollBar(Qt::Vertical, canvasViewport_);
  verticalScroll_->setObjectName(QStringLiteral("verticalScroll"));
  verticalScroll_->setGeometry(TwipsToPixels(layout::VerticalScrollLeft), 0, TwipsToPixels(layout::ScrollBarThickness),
                               TwipsToPixels(layout::HorizontalScrollTop));
  // valueChanged comes both while the thumb is dragged and when it is let go.
  connect(horizontalScroll_, &QScrollBar::valueChanged, this,
          [this](int v) { forward([this, v] { HorizontalScrollChange(editor_, v); }); });
  connect(verticalScroll_, &QScrollBar::valueChanged, this,
          [this](int v) { forward([this, v] { VerticalScrollChange(editor_, v); }); });

  new WheelScroll(editor_, forwarder(), canvasViewport_, canvas_);

  toolOptions_ = new ToolOptionsPanel(editor_, forwarder(), surface_);
  // Logging out asks about changes where the desktop lets a program do so.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData, Qt::DirectConnection);
  // The recovery copy follows the picture once it has been still for a
  // while. The timer runs from the first change on and, when it runs out
  // while the picture changed since, waits the rest of the while from the
  // last change: a stroke does not restart it with every move.
  recoveryTimer_.setSingleShot(true);
  connect(&recoveryTimer_, &QTimer::timeout, this, [this] {
    const qint64 still = recoveryChanged_.elapsed();
    if (still < RecoveryDelayMs) {
      recoveryTimer_.start(static_cast<int>(RecoveryDelayMs - still));
      return;
    }
    forward([this] { KeepRecoveryCopy(editor_); });
  });
}

QAction* MainWindow::menuAction(Command command) const {
  auto it = commandActions_.find(command);
  return it == commandActions_.end() ? nullptr : it->second;
}

QAction* MainWindow::menuAction(Submenu submenu) const {
  auto it = submenuActions_.find(submenu);
  return it == submenuActions_.end() ? nullptr : it->second;
}

void MainWindow::runMenuCommand(Command command) {
  // Exit is the window's own: every window goes once changes are saved or given up.
  if (command == Command::Exit) {
    if (mayEndProgram()) endProgram();
    return;
  }
  forward([this, command] { editor_.run(command); });
}

void MainWindow::forward(const std::function<void()>& handler) {
  if (ending_) return;
  try {
    handler();
    TimerTick(editor_);
  } catch (const std::exception& error) {
    ShowTrappedError(platform_, error);
  }
  sync();
}

void MainWindow::syncScrollBar(QScrollBar* bar, const ScrollBarState& state) {
  QSignalBlocker quiet(bar);
  if (bar->maximum() != state.max) bar->setRange(0, state.max);
  bar->setSingleStep(state.smallChange);
  bar->setPageStep(state.largeChange);
  if (bar->value() != state.value) bar->setValue(state.value);
  bar->setEnabled(state.enabled);
  bar->setVisible(state.visible);
}

void MainWindow::sync() {
  if (ending_ || !status_) return;
  auto show = [](QAction* action, const MenuItemState& state) {
    action->setEnabled(state.enabled);
    action->setVisible(state.visible);
    if (action->isCheckable()) action->setChecked(state.checked);
    // Captions from the core are plain text (a recent file's path): an "&" in
    // them is shown, not taken as an access key.
    if (!state.caption.empty())
      action->setText(QString::fromStdString(state.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
  };
  // Each part is shown again only when the core's state of it changed.
  if (editor_.menu.revision() != shownMenuRevision_) {
    shownMenuRevision_ = editor_.menu.revision();
    for (auto& [command, action] : commandActions_) show(action, editor_.menu.get(command));
    for (auto& [submenu, action] : submenuActions_) show(action, editor_.menu.get(submenu));
  }
  if (recentFilesSeparator_->isVisible() != editor_.menu.recentFilesSeparatorVisible)
    recentFilesSeparator_->setVisible(editor_.menu.recentFilesSeparatorVisible);
  toolboxes_->sync();
  const ShellState& shell = editor_.shell;
  if (shownToolboxSwitchLabel_ != shell.toolboxSwitchLabel) {
    shownToolboxSwitchLabel_ = shell.toolboxSwitchLabel;
    toolboxSwitchLabel_->setText(QString::fromStdString(shell.toolboxSwitchLabel));
  }
  if (shownToolboxSwitchTip_ != shell.toolboxSwitchTip) {
    shownToolboxSwitchTip_ = shell.toolboxSwitchTip;
    QString tip = QString::fromStdString(shell.toolboxSwitchTip);
    toolboxSwitch_->setToolTip(tip);
    toolboxSwitchLabel_->setToolTip(tip);
  }
  if (!(shownHorizontalScroll_ == shell.horizontalScroll)) {
    shownHorizontalScroll_ = shell.horizontalScroll;
    syncScrollBar(horizontalScroll_, shell.horizontalScroll);
  }
  if (!(shownVerticalScroll_ == shell.verticalScroll)) {
    shownVerticalScroll_ = shell.verticalScroll;
    syncScrollBar(verticalScroll_, shell.verticalScroll);
  }
  const QRect clip(0, 0, shell.verticalScroll.visible ? verticalScroll_->x() : canvasViewport_->width(),
                   shell.horizontalScroll.visible ? horizontalScroll_->y() : canvasViewport_->height());
  if (canvasClip_->geometry() != clip) canvasClip_->setGeometry(clip);
  QPoint place(static_cast<int>(std::lround(shell.canvasLeft / TwipsPerPixel)),
               static_cast<int>(std::lround(shell.canvasTop / TwipsPerPixel)));
  if (canvas_->pos() != place) canvas_->move(place);
  canvasViewport_->showSurround(shell.view.showsSurround());
  if (editor_.canvas.revision() != recoveryRevision_) {
    recoveryRevision_ = editor_.canvas.revision();
    recoveryChanged_.start();
    if (editor_.recovery && !recoveryTimer_.isActive()) recoveryTimer_.start(RecoveryDelayMs);
  }
  canvas_->sync();
  toolOptions_->sync();
  status_->sync();
  platform_.syncToolWindows();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::Resize && toolOptions_) {
    // The viewport and its bars take the room the window gained; the view follows.
    PlaceViewRegions(*this, surface_->size());
    const QSize viewport = canvasViewport_->size();
    forward([this, viewport] {
      CanvasViewportResize(editor_, PixelsToTwips(viewport.width()), PixelsToTwips(viewport.height()));
    });
  }
  if (watched == surface_ && event->type() == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    QPointF at = move->position();
    bool sizing =
        SizingPointerAt(PixelsToTwips(at.x()), PixelsToTwips(at.y()), PixelsToTwips(canvasViewport_->width()));
    Qt::CursorShape shape = sizing ? Qt::SizeHorCursor : Qt::ArrowCursor;
    if (surface_->cursor().shape() != shape) surface_->setCursor(shape);
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::endProgram() {
  if (ending_) return;
  ending_ = true;
  tickTimer_.stop();
  reportTimer_.stop();
  recoveryTimer_.stop();
  // Changes neither saved nor given up (a log-out without a question) keep their copy.
  if (!PictureChanged(editor_)) RemoveRecoveryCopy(editor_);
  report_.update(*this, editor_, true);
  // Every window goes at once; nothing is asked or saved.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

bool MainWindow::mayEndProgram() {
  if (ending_) return true;
  // The desktop's log-out already asked, and nothing changed since.
  if (endAgreedAtRevision_ && *endAgreedAtRevision_ == editor_.canvas.revision()) return true;
  bool may = false;  // an error on the way keeps the program running
  forward([this, &may] { may = MayDiscardChanges(editor_, Leaving::Closing); });
  return may;
}

void MainWindow::commitData(QSessionManager& manager) {
  // Without leave to ask, the recovery copy keeps the changes.
  if (!manager.allowsInteraction()) return;
  if (mayEndProgram())
    endAgreedAtRevision_ = editor_.canvas.revision();
  else
    manager.cancel();
  manager.release();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!mayEndProgram()) {
    event->ignore();
    return;
  }
  event->accept();
  endProgram();
}

}  // namespace ink
