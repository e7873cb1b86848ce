/*
 * Builds the Insert Text tool window from Qt controls and keeps it in step with its model. A
 * control's signal goes through run() to a handler of model_; when the model fires changed,
 * showModel() copies the model's values back into the controls without the copy counting as input.
 * The constructor depends on its order: build the controls, hook up changed, load the model, then
 * connect the signals. RegisterForm3 gives the platform one callback that opens or closes the
 * window and one that tells whether it is open, both sharing a pointer that clears itself when the
 * window is deleted.
 */
#include "text/ui/Form3.h"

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
#include <QTimer>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Shows the preview picture box at its own size.
class PreviewView final : public QWidget {
 public:
  // Keeps a reference, not a copy, so a repaint shows the picture's current pixels and the picture
  // must outlive any painting. The size is taken once here and does not follow a later change.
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

// The 16 x 16 letter picture of a style button.
QIcon LetterPicture(int button) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  const char* letter = "R";
  switch (button) {
    case StyleBold: letter = "B"; font.setBold(true); break;
    case StyleItalic: letter = "I"; font.setItalic(true); break;
    case StyleUnderline: letter = "U"; font.setUnderline(true); break;
    case StyleStrikethrough: letter = "S"; font.setStrikeOut(true); break;
    default: break;
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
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

Form3::Form3(Editor& editor, QWidget* mainWindow, Forwarder forward)
    : QWidget(mainWindow), model_(editor), mainWindow_(mainWindow), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Insert Text"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Closing also deletes the object, a little later from the event loop. RegisterForm3 relies on
  // this: it makes a new window for an opening and does not delete the old one.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, ToQColor(InsertTextForm::Background));
  // Disabled captions must still read on the grey.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    grey.setColor(QPalette::Disabled, role, QColor(0x70, 0x70, 0x70));
  setPalette(grey);
  setAutoFillBackground(true);

  // The order matters. showModel() uses the control pointers, so they must exist before changed
  // can fire; changed must be set before Load so that the loaded values reach the controls;
  // connecting last keeps the set-up from reaching the model as user input.
  buildControls();
  model_.changed = [this] { showModel(); };
  run([this] { model_.Load(); });
  connectControls();
  Text1_->setFocus();  // ready for typing the lettering
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void Form3::buildControls() {
  auto* frame1 = new QGroupBox(QStringLiteral("Font"), this);
  Combo1_ = new QComboBox(frame1);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->setMinimumContentsLength(18);
  (new QVBoxLayout(frame1))->addWidget(Combo1_);

  auto* frame2 = new QGroupBox(QStringLiteral("Size"), this);
  Combo2_ = new QComboBox(frame2);
  Combo2_->setObjectName(QStringLiteral("Combo2"));
  (new QVBoxLayout(frame2))->addWidget(Combo2_);

  auto* frame4 = new QGroupBox(QStringLiteral("Other Selections"), this);
  auto* styles = new QHBoxLayout(frame4);
  for (int button : StyleButtonsOnScreen) {
    auto* b = new QToolButton(frame4);
    b->setObjectName(QStringLiteral("Command3_%1").arg(button));
    b->setIcon(LetterPicture(button));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(QString::fromLatin1(StyleTip(button)));
    b->setCheckable(button != StylePlain);  // shows whether the style is on
    // Stored by style index, not by place on screen: R stands first but has index 3, so it goes to
    // Command3_[3]. The indices cover 0 to 4 once each, which leaves no null slot for
    // connectControls().
    Command3_[button] = b;
    styles->addWidget(b);
  }
  styles->addStretch();

  Check1_ = new QCheckBox(QStringLiteral("Outlined"), this);
  Check1_->setObjectName(QStringLiteral("Check1"));
  Check2_ = new QCheckBox(QStringLiteral("3D effect"), this);
  Check2_->setObjectName(QStringLiteral("Check2"));
  Check3_ = new QCheckBox(QStringLiteral("Raised"), this);
  Check3_->setObjectName(QStringLiteral("Check3"));

  Frame5_ = new QGroupBox(QStringLiteral("3D Angle"), this);
  Frame5_->setObjectName(QStringLiteral("Frame5"));
  Slider1_ = new QSlider(Qt::Horizontal, Frame5_);
  Slider1_->setObjectName(QStringLiteral("Slider1"));
  Slider1_->setRange(InsertTextForm::MinDepth, InsertTextForm::MaxDepth);
  Slider1_->setSingleStep(1);
  Slider1_->setPageStep(5);
  Slider1_->setTickPosition(QSlider::TicksBelow);
  Slider1_->setTickInterval(5);
  auto* label2 = new QLabel(QStringLiteral("Angle"), Frame5_);
  Text2_ = new QLineEdit(Frame5_);
  Text2_->setObjectName(QStringLiteral("Text2"));
  Text2_->setMaximumWidth(60);
  auto* frame5Layout = new QHBoxLayout(Frame5_);
  frame5Layout->addWidget(Slider1_, 1);
  frame5Layout->addWidget(label2);
  frame5Layout->addWidget(Text2_);

  auto* frame3 = new QGroupBox(QStringLiteral("Type Text Here"), this);
  Text1_ = new QLineEdit(frame3);
  Text1_->setObjectName(QStringLiteral("Text1"));
  (new QVBoxLayout(frame3))->addWidget(Text1_);

  // The view reads the picture's size here, before Load runs, so ExamplePic must have its final
  // size as soon as the model is constructed.
  ExamplePic_ = new PreviewView(model_.ExamplePic, this);
  ExamplePic_->setObjectName(QStringLiteral("ExamplePic"));

  Command1_ = new QPushButton(QStringLiteral("Done"), this);
  Command1_->setObjectName(QStringLiteral("Command1"));
  Command1_->setDefault(true);
  Command2_ = new QPushButton(QStringLiteral("Cancel"), this);
  Command2_->setObjectName(QStringLiteral("Command2"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(frame1, 0, 0, 1, 2);
  grid->addWidget(frame2, 0, 2);
  grid->addWidget(frame4, 1, 0, 1, 3);
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check1_);
  checks->addWidget(Check2_);
  checks->addWidget(Check3_);
  checks->addStretch();
  grid->addLayout(checks, 2, 0, 1, 3);
  grid->addWidget(Frame5_, 3, 0, 1, 3);
  grid->addWidget(frame3, 4, 0, 1, 3);
  grid->addWidget(ExamplePic_, 5, 0, 1, 3, Qt::AlignCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1_);
  buttons->addWidget(Command2_);
  grid->addLayout(buttons, 6, 0, 1, 3);
}

void Form3::connectControls() {
  auto& m = model_;
  connect(Combo1_, &QComboBox::activated, this, [this, &m](int i) { run([&] { m.Combo1Click(i); }); });
  connect(Combo2_, &QComboBox::activated, this, [this, &m](int i) { run([&] { m.Combo2Click(i); }); });
  for (int b = 0; b < int(Command3_.size()); ++b)
    connect(Command3_[b], &QToolButton::clicked, this, [this, &m, b] { run([&] { m.Command3Click(b); }); });
  connect(Check1_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.Check1Click(); }); });
  connect(Check2_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.Check2Click(); }); });
  connect(Check3_, &QCheckBox::clicked, this, [this, &m] { run([&] { m.Check3Click(); }); });
  // Unlike activated, clicked and textEdited, valueChanged also fires when code sets the value.
  // showModel() therefore has to block it, or showing the model would call Slider1Change again.
  connect(Slider1_, &QSlider::valueChanged, this, [this, &m](int v) { run([&] { m.Slider1Change(v); }); });
  connect(Text1_, &QLineEdit::textEdited, this,
          [this, &m](const QString& t) { run([&] { m.Text1Change(t.toStdString()); }); });
  connect(Text2_, &QLineEdit::textEdited, this,
          [this, &m](const QString& t) { run([&] { m.Text2Change(t.toStdString()); }); });
  auto done = [this, &m] { run([&] { m.Command1Click(); }); };
  auto cancel = [this, &m] { run([&] { m.Command2Click(); }); };
  connect(Text1_, &QLineEdit::returnPressed, this, done);
  connect(Command1_, &QPushButton::clicked, this, done);
  connect(Command2_, &QPushButton::clicked, this, cancel);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, cancel);
}

// The handler must have finished when forward_ returns: the lambdas passed in refer to the
// signal's arguments, which are gone afterwards, so it cannot be queued for later.
void Form3::run(const std::function<void()>& handler) {
  if (forward_)
    forward_(handler);
  else
    handler();
}

void Form3::showModel() {
  const QSignalBlocker b1(Combo1_), b2(Combo2_), b3(Check1_), b4(Check2_), b5(Check3_), b6(Slider1_), b7(Text1_),
      b8(Text2_);
  auto fill = [](QComboBox* box, const ComboBox& values) {
    // Only the counts are compared: an empty box against 15 items is filled, while 15 against 15
    // keeps its items and just gets the selection.
    if (box->count() != int(values.items.size())) {
      box->clear();
      for (const std::string& item : values.items) box->addItem(QString::fromStdString(item));
    }
    box->setCurrentIndex(values.listIndex);
  };
  fill(Combo1_, model_.Combo1);
  fill(Combo2_, model_.Combo2);
  Check1_->setChecked(model_.Check1);
  Check1_->setEnabled(model_.Check1Enabled);
  Check2_->setChecked(model_.Check2);
  Check3_->setChecked(model_.Check3);
  Frame5_->setEnabled(model_.Frame5Enabled);
  Slider1_->setValue(model_.Slider1);
  QString text1 = QString::fromStdString(model_.Text1), text2 = QString::fromStdString(model_.Text2);
  // setText moves the cursor to the end, so equal text is left alone. Otherwise typing in the
  // middle of a word would throw the cursor to its end after a key.
  if (Text1_->text() != text1) Text1_->setText(text1);
  if (Text2_->text() != text2) Text2_->setText(text2);
  // A checkable button flips itself when clicked; these lines then set it to what the preview's
  // font really has. Plain is not checkable and has no state to show.
  const FontSpec& preview = model_.ExamplePic.Font;
  Command3_[StyleBold]->setChecked(preview.bold);
  Command3_[StyleItalic]->setChecked(preview.italic);
  Command3_[StyleUnderline]->setChecked(preview.underline);
  Command3_[StyleStrikethrough]->setChecked(preview.strikethrough);
  ExamplePic_->update();
}

void Form3::placeAtRightEdge() {
  QScreen* screen = mainWindow_ ? mainWindow_->screen() : this->screen();
  if (!screen) return;
  int statusBarHeight = 0;
  if (mainWindow_)
    if (auto* bar = mainWindow_->findChild<QStatusBar*>()) statusBarHeight = bar->height();
  QRect area = screen->availableGeometry();
  QSize frame = frameGeometry().size();
  // With a screen area of 1920 x 1040 at (0, 0), a 400 x 500 frame and a 22-pixel status bar, this
  // gives x = 1520 and y = 518. area.x() and area.y() carry the offset of a second screen.
  move(area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height() - statusBarHeight);
}

void Form3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the window again leaves it where the user has moved it.
  if (placed_) return;
  placed_ = true;
  placeAtRightEdge();
  // A window manager may add its frame only after the window is mapped.
  QTimer::singleShot(0, this, [this] { placeAtRightEdge(); });
}

void RegisterForm3(QtPlatform& platform, Editor& editor, QWidget* mainWindow, Forwarder forward) {
  // Both callbacks live on after this function, so they share the pointer through shared_ptr.
  // QPointer turns null once Qt deletes the window, whether after a close or together with the
  // main window. editor is held by reference and must outlive the callbacks.
  auto window = std::make_shared<QPointer<Form3>>();
  // A closed window stays alive but hidden until the event loop deletes it, so a non-null pointer
  // is not enough and visibility is tested too.
  auto isOpen = [window] { return !window->isNull() && (*window)->isVisible(); };
  platform.registerToolWindow(
      ToolWindow::InsertText,
      [window, isOpen, &editor, mainWindow, forward](bool open) {
        if (!open) {
          if (isOpen()) (*window)->close();
          return;
        }
        if (!isOpen()) {
          *window = new Form3(editor, mainWindow, forward);
          (*window)->show();
        }
        (*window)->raise();
        (*window)->activateWindow();
      },
      isOpen);
}

}  // namespace ink
