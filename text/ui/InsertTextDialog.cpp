// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ui/InsertTextDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "app/FirstShowPlacement.h"
#include "app/FixedBackground.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Shows the preview picture box at its own size.
class PreviewView final : public QWidget {
 public:
  // The picture is held by reference and has to outlive any painting; paintEvent reads its pixels
  // afresh, but the widget's size is fixed from this moment on.
  PreviewView(const PictureBox& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFixedSize(picture.width(), picture.height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, WrapAsQImage(picture_.image()));
  }

 private:
  const PictureBox& picture_;
};

// The 16 x 16 letter picture of a style button, in the buttons' text colour.
QIcon LetterPicture(int button, const QColor& ink) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font(QStringLiteral("DejaVu Sans"));
  // A pixel size, unlike a point size, does not grow with the screen's DPI, so the letter keeps
  // its proportion to the 16-pixel square.
  font.setPixelSize(13);
  const char* letter = "R";
  switch (button) {
    case StyleBold:
      letter = "B";
      font.setBold(true);
      break;
    case StyleItalic:
      letter = "I";
      font.setItalic(true);
      break;
    case StyleUnderline:
      letter = "U";
      font.setUnderline(true);
      break;
    case StyleStrikethrough:
      letter = "S";
      font.setStrikeOut(true);
      break;
    // Plain keeps the R set above, in the unstyled font.
    default: break;
  }
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(letter));
  return QIcon(pixmap);
}

const char* StyleTip(int button) {
  switch (button) {
    case StyleBold: return "Bold";
    case StyleItalic: return "Italic";
    case StyleUnderline: return "Underline";
    case StyleStrikethrough: return "Strikethrough";
    default: return "Plain";
  }
}

}  // namespace

InsertTextDialog::InsertTextDialog(Editor& editor, QWidget* mainWindow, Forwarder forward)
    : QWidget(mainWindow), model_(editor), mainWindow_(mainWindow), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("InsertTextDialog"));
  setWindowTitle(QStringLiteral("Insert Text"));
  // CustomizeWindowHint drops Qt's default title-bar set, so just the title and close button named
  // here are asked for. Qt::Tool makes this a window of its own although it has a parent, which
  // still owns it.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  // Must come before buildControls(), because the letter pictures take their colour from this
  // palette when they are drawn.
  setPalette(OnFixedBackground(palette(), ToQColor(InsertTextModel::Background), true));
  setAutoFillBackground(true);

  // The controls must exist before showModel() can run, and changed must be set before open() so
  // that the opening values are shown. The signals are connected last, so none of this reaches the
  // model as user input.
  buildControls();
  model_.changed = [this] { showModel(); };
  run([this] { model_.open(); });
  connectControls();
  text_->setFocus();  // ready for typing the lettering
  // The window keeps to its layout's size hint and the user cannot resize it; adjustSize() applies
  // that size now, ahead of the first placement. layout() is the grid that buildControls()
  // installed.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void InsertTextDialog::buildControls() {
  auto* frame1 = new QGroupBox(QStringLiteral("Font"), this);
  fontList_ = new QComboBox(frame1);
  fontList_->setObjectName(QStringLiteral("fontList"));
  fontList_->setMinimumContentsLength(18);
  (new QVBoxLayout(frame1))->addWidget(fontList_);

  auto* frame2 = new QGroupBox(QStringLiteral("Size"), this);
  sizeList_ = new QComboBox(frame2);
  sizeList_->setObjectName(QStringLiteral("sizeList"));
  (new QVBoxLayout(frame2))->addWidget(sizeList_);

  auto* frame4 = new QGroupBox(QStringLiteral("Other Selections"), this);
  auto* styles = new QHBoxLayout(frame4);
  for (int button : StyleButtonsOnScreen) {
    auto* b = new QToolButton(frame4);
    b->setObjectName(QStringLiteral("styleButton%1").arg(button));
    // The colour is fixed into the picture here; a palette set later would not recolour it.
    b->setIcon(LetterPicture(button, palette().color(QPalette::ButtonText)));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(QString::fromLatin1(StyleTip(button)));
    b->setCheckable(button != StylePlain);  // shows whether the style is on
    // Indexed by StyleButton, since connectControls() sends the array index to chooseStyle(). The
    // second button on screen is B, with index 0, so it goes to styleButtons_[0].
    styleButtons_[button] = b;
    styles->addWidget(b);
  }
  styles->addStretch();

  outlined_ = new QCheckBox(QStringLiteral("Outlined"), this);
  outlined_->setObjectName(QStringLiteral("outlined"));
  threeD_ = new QCheckBox(QStringLiteral("3D effect"), this);
  threeD_->setObjectName(QStringLiteral("threeD"));
  raised_ = new QCheckBox(QStringLiteral("Raised"), this);
  raised_->setObjectName(QStringLiteral("raised"));

  depthGroup_ = new QGroupBox(QStringLiteral("3D Angle"), this);
  depthGroup_->setObjectName(QStringLiteral("depthGroup"));
  depth_ = new QSlider(Qt::Horizontal, depthGroup_);
  depth_->setObjectName(QStringLiteral("depth"));
  // A new slider stands at 0, so the minimum of 1 moves it and emits valueChanged; nothing is
  // connected yet, so the model does not see it. Values set later are clamped to 1 to 30.
  depth_->setRange(InsertTextModel::MinDepth, InsertTextModel::MaxDepth);
  depth_->setSingleStep(1);
  depth_->setPageStep(5);
  depth_->setTickPosition(QSlider::TicksBelow);
  depth_->setTickInterval(5);
  auto* label2 = new QLabel(QStringLiteral("Angle"), depthGroup_);
  angle_ = new QLineEdit(depthGroup_);
  angle_->setObjectName(QStringLiteral("angle"));
  angle_->setMaximumWidth(60);
  auto* frame5Layout = new QHBoxLayout(depthGroup_);
  frame5Layout->addWidget(depth_, 1);
  frame5Layout->addWidget(label2);
  frame5Layout->addWidget(angle_);

  auto* frame3 = new QGroupBox(QStringLiteral("Type Text Here"), this);
  text_ = new QLineEdit(frame3);
  text_->setObjectName(QStringLiteral("text"));
  (new QVBoxLayout(frame3))->addWidget(text_);

  // open() has not run yet, so the preview must already have its final size from the model's
  // construction.
  preview_ = new PreviewView(model_.preview, this);
  preview_->setObjectName(QStringLiteral("preview"));

  doneButton_ = new QPushButton(QStringLiteral("Done"), this);
  doneButton_->setObjectName(QStringLiteral("doneButton"));
  // Qt acts on a default button only inside a QDialog, and this is a plain QWidget. Enter in the
  // text box is therefore connected to done on its own in connectControls().
  doneButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(frame1, 0, 0, 1, 2);
  grid->addWidget(frame2, 0, 2);
  grid->addWidget(frame4, 1, 0, 1, 3);
  auto* checks = new QHBoxLayout;
  checks->addWidget(outlined_);
  checks->addWidget(threeD_);
  checks->addWidget(raised_);
  checks->addStretch();
  grid->addLayout(checks, 2, 0, 1, 3);
  grid->addWidget(depthGroup_, 3, 0, 1, 3);
  grid->addWidget(frame3, 4, 0, 1, 3);
  grid->addWidget(preview_, 5, 0, 1, 3, Qt::AlignCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(doneButton_);
  buttons->addWidget(cancelButton_);
  grid->addLayout(buttons, 6, 0, 1, 3);
}

void InsertTextDialog::connectControls() {
  // m names the member itself, so the lambdas may capture it by reference and use it after this
  // function has returned.
  auto& m = model_;
  // activated reports a choice by the user, even of the item already selected, and is not emitted
  // by setCurrentIndex.
  connect(fontList_, &QComboBox::activated, this, [this, &m](int i) { run([&] { m.chooseFont(i); }); });
  connect(sizeList_, &QComboBox::activated, this, [this, &m](int i) { run([&] { m.chooseSize(i); }); });
  for (int b = 0; b < int(styleButtons_.size()); ++b)
    connect(styleButtons_[b], &QToolButton::clicked, this, [this, &m, b] { run([&] { m.chooseStyle(b); }); });
  connect(outlined_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.toggleOutlined(); }); });
  connect(threeD_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.toggleThreeD(); }); });
  connect(raised_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.toggleRaised(); }); });
  connect(depth_, &QSlider::valueChanged, this, [this, &m](int v) { run([&] { m.changeDepth(v); }); });
  connect(text_, &QLineEdit::textEdited, this,
          [this, &m](const QString& t) { run([&] { m.changeText(t.toStdString()); }); });
  connect(angle_, &QLineEdit::textEdited, this,
          [this, &m](const QString& t) { run([&] { m.changeAngle(t.toStdString()); }); });
  auto done = [this, &m] { run([&] { m.done(); }); };
  auto cancel = [this, &m] { run([&] { m.cancel(); }); };
  connect(text_, &QLineEdit::returnPressed, this, done);
  connect(doneButton_, &QPushButton::clicked, this, done);
  connect(cancelButton_, &QPushButton::clicked, this, cancel);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, cancel);
}

// The handler has to run before forward_ returns, as it refers to arguments that live only as long
// as the signal call.
void InsertTextDialog::run(const std::function<void()>& handler) {
  if (forward_)
    forward_(handler);
  else
    handler();
}

void InsertTextDialog::showModel() {
  // The blockers hold until the function ends. The slider needs its one most: setValue emits
  // valueChanged, which would call changeDepth() from within the display of a change. The style
  // buttons go without, as setChecked does not emit clicked.
  const QSignalBlocker b1(fontList_), b2(sizeList_), b3(outlined_), b4(threeD_), b5(raised_), b6(depth_), b7(text_),
      b8(angle_);
  auto fill = [](QComboBox* box, const ComboBox& values) {
    if (box->count() != int(values.items.size())) {
      box->clear();
      for (const std::string& item : values.items) box->addItem(QString::fromStdString(item));
    }
    // Comes after the filling, because Qt selects the first item added to an empty box; an index
    // of -1 then clears that selection.
    box->setCurrentIndex(values.listIndex);
  };
  fill(fontList_, model_.fontList);
  fill(sizeList_, model_.sizeList);
  outlined_->setChecked(model_.outlined);
  outlined_->setEnabled(model_.outlinedEnabled);
  threeD_->setChecked(model_.threeD);
  raised_->setChecked(model_.raised);
  // Disabling the group also disables the slider and the angle box inside it.
  depthGroup_->setEnabled(model_.depthEnabled);
  depth_->setValue(model_.depth);
  QString text1 = QString::fromStdString(model_.text), text2 = QString::fromStdString(model_.angle);
  // Rewriting equal text would still move the cursor to the end, so a key typed mid-word would
  // lose its place.
  if (text_->text() != text1) text_->setText(text1);
  if (angle_->text() != text2) angle_->setText(text2);
  const FontSpec& preview = model_.preview.Font;
  // The preview's font is the one record of which styles are on; a clicked button has already
  // flipped itself and is corrected from it here.
  styleButtons_[StyleBold]->setChecked(preview.bold);
  styleButtons_[StyleItalic]->setChecked(preview.italic);
  styleButtons_[StyleUnderline]->setChecked(preview.underline);
  styleButtons_[StyleStrikethrough]->setChecked(preview.strikethrough);
  preview_->update();
}

void InsertTextDialog::placeAtRightEdge() {
  QScreen* screen = mainWindow_ ? mainWindow_->screen() : this->screen();
  if (!screen) return;
  int statusBarHeight = 0;
  if (mainWindow_)
    if (auto* bar = mainWindow_->findChild<QStatusBar*>()) statusBarHeight = bar->height();
  QRect area = screen->availableGeometry();
  QSize frame = frameGeometry().size();
  // The frame's size includes the title bar and borders, so the whole window stays inside the
  // area. For an area 1280 wide starting at x = 1920 and a frame 400 wide, x becomes 2800.
  move(area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height() - statusBarHeight);
}

// Placement waits for showing because frameGeometry() has no window manager's frame to count
// before that.
void InsertTextDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceOnFirstShow(this, placed_, [this] { placeAtRightEdge(); });
}

void RegisterInsertTextDialog(QtPlatform& platform, Editor& editor, QWidget* mainWindow, const Forwarder& forward) {
  // The callbacks share one pointer that outlives this function and turns null when Qt deletes the
  // window. The editor is captured by reference and must outlive them; forward is copied.
  auto window = std::make_shared<QPointer<InsertTextDialog>>();
  // After close() the object exists, hidden, until the event loop deletes it, so visibility
  // decides.
  auto isOpen = [window] { return !window->isNull() && (*window)->isVisible(); };
  platform.registerToolWindow(
      ToolWindow::InsertText,
      [window, isOpen, &editor, mainWindow, forward](bool open) {
        if (!open) {
          if (isOpen()) (*window)->close();
          return;
        }
        // A window awaiting deletion counts as closed, so reopening at once builds a new one with
        // a fresh model; an open one is just brought forward.
        if (!isOpen()) {
          *window = new InsertTextDialog(editor, mainWindow, forward);
          (*window)->show();
        }
        (*window)->raise();
        (*window)->activateWindow();
      },
      isOpen);
}

}  // namespace ink
