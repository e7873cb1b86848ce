// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtPlatform.h"
#include "core/ui/PreferencesDialog.h"
#include "tools/ui/PanelLayoutDialog.h"

#include "app/ClipboardProbe.h"
#include "app/X11Windows.h"
#include "app/PortalScreenshot.h"
#include "core/ProgramFiles.h"
#include "document/OpenSaveCommands.h"
#include "document/PictureFile.h"
#include "surface/QtImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <QEventLoop>
#include <algorithm>
#include <cstring>
#include <thread>

namespace ink {

namespace {
QElapsedTimer& Clock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}
}  // namespace

QtPlatform::QtPlatform() {
  Clock();
  writeLater_.setSingleShot(true);
  writeLater_.callOnTimeout([this] { writeSettings(); });
}
QtPlatform::~QtPlatform() {
  QObject::disconnect(clipboardWatch_);
  writeSettings();
}

void QtPlatform::registerToolWindow(ToolWindow window, WindowOpener opener, WindowQuery isOpen,
                                    std::function<void()> sync) {
  windows_[window] = {std::move(opener), std::move(isOpen)};
  if (sync)
    syncs_[window] = std::move(sync);
  else
    syncs_.erase(window);
}

void QtPlatform::syncToolWindows() {
  for (auto& [window, sync] : syncs_) sync();
}

std::optional<std::string> QtPlatform::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  bool ok = false;
  QString text = QInputDialog::getText(mainWindow_, QString::fromStdString(title), QString::fromStdString(prompt),
                                       QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

MessageAnswer QtPlatform::messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                     MessageIcon icon) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle(QString::fromStdString(title));
  ShowEmptyTitleAsNone(&box);
  box.setText(QString::fromStdString(text));
  switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::None: break;
  }
  switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      break;
  }
  // Named, so the end-to-end tests find the box and its buttons in the state report.
  box.setObjectName(QStringLiteral("MessageBox"));
  static constexpr std::pair<QMessageBox::StandardButton, const char*> ButtonNames[] = {
      {QMessageBox::Ok, "Ok"}, {QMessageBox::Cancel, "Cancel"}, {QMessageBox::Yes, "Yes"},
      {QMessageBox::No, "No"}, {QMessageBox::Save, "Save"},     {QMessageBox::Discard, "Discard"}};
  for (auto [standard, name] : ButtonNames)
    if (QAbstractButton* button = box.button(standard)) button->setObjectName(QString::fromLatin1(name));
  switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    default:
      return buttons == MessageButtons::YesNo               ? MessageAnswer::No
             : buttons == MessageButtons::SaveDiscardCancel ? MessageAnswer::Cancel
                                                            : MessageAnswer::Ok;
  }
}

std::optional<ColourValue> QtPlatform::chooseColour() {
  QColor c = QColorDialog::getColor(Qt::black, mainWindow_);
  if (!c.isValid()) return std::nullopt;
  return Rgb(c.red(), c.green(), c.blue());
}

std::optional<std::string> QtPlatform::openFileName(const std::string& title, const std::string& filter) {
  QString path = QFileDialog::getOpenFileName(mainWindow_, QString::fromStdString(title), lastDirectory_,
                                              QString::fromStdString(filter));
  if (path.isEmpty()) return std::nullopt;
  lastDirectory_ = QFileInfo(path).absolutePath();
  return path.toStdString();
}

namespace {
// A name typed without an extension gets the first one of the chosen file
// type ("Bitmap Files (*.BMP *.bmp)" gives ".bmp"), as users expect of a
// save dialog; a name with an extension is kept as typed.
QString WithDefaultSuffix(const QString& path, const QString& filter) {
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  return match.hasMatch() ? path + QLatin1Char('.') + match.captured(1).toLower() : path;
}
}  // namespace

std::optional<std::string> QtPlatform::saveFileName(const std::string& title, const std::string& filter) {
  // The program asks its own overwrite question.
  QString chosenFilter;
  QString path = QFileDialog::getSaveFileName(
      mainWindow_, QString::fromStdString(title), suggestedSaveName_.isEmpty() ? lastDirectory_ : suggestedSaveName_,
      QString::fromStdString(filter), &chosenFilter, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  path = WithDefaultSuffix(path, chosenFilter.isEmpty() ? QString::fromStdString(filter) : chosenFilter);
  lastDirectory_ = QFileInfo(path).absolutePath();
  return path.toStdString();
}

// Another program's clipboard is asked once per change of owner, through the
// probe, which never waits on this thread; Qt's clipboard is asked only for
// data an owner that answered offers, or for what this program put there.
void QtPlatform::watchClipboard() {
  if (clipboardWatch_) return;
  clipboardProbe_ = ClipboardProbe::Connect();
  if (clipboardProbe_)
    clipboardProbe_->onAnswer = [this] {
      if (clipboardAnswered_) clipboardAnswered_();
    };
  clipboardWatch_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
    clipboardHasImage_.reset();
    clipboardAsked_ = false;
  });
}

// The probe of another program's clipboard, asked once per change of owner;
// null where Qt reads the clipboard itself (no probe, or the clipboard is ours).
ClipboardProbe* QtPlatform::askedProbe() {
  if (!clipboardProbe_ || QGuiApplication::clipboard()->ownsClipboard()) return nullptr;
  if (!clipboardAsked_) clipboardProbe_->ask();
  clipboardAsked_ = true;
  return clipboardProbe_.get();
}

bool QtPlatform::clipboardHasImage() {
  watchClipboard();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (ClipboardProbe* probe = askedProbe()) return probe->answer() == ClipboardProbe::Answer::Picture;
  if (!clipboardHasImage_) {
    const QMimeData* data = clipboard->mimeData();
    clipboardHasImage_ = data && data->hasImage();
  }
  return *clipboardHasImage_;
}

std::optional<Surface> QtPlatform::clipboardImage() {
  watchClipboard();
  clipboardOwnerSilent_ = false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (ClipboardProbe* probe = askedProbe()) {
    const ClipboardProbe::Answer answer = probe->waitForAnswer();
    clipboardOwnerSilent_ = answer == ClipboardProbe::Answer::Silent;
    if (answer != ClipboardProbe::Answer::Picture) return std::nullopt;
  }
  QImage image = clipboard->image();
  if (image.isNull()) return std::nullopt;
  return FromQImage(image);
}

bool QtPlatform::clipboardOwnerSilent() { return clipboardOwnerSilent_; }

void QtPlatform::setClipboardImage(const Surface& picture) {
  clipboardHasImage_.reset();
  QGuiApplication::clipboard()->setImage(ToQImage(picture));
}

QSettings& QtPlatform::store() {
  if (!store_) store_ = std::make_unique<QSettings>(QStringLiteral("Daubwell V2"), QStringLiteral("Daubwell V2"));
  return *store_;
}

void QtPlatform::writeSettings() {
  if (unwritten_.empty()) return;
  QSettings& settings = store();
  for (const auto& [name, text] : unwritten_) settings.setValue(name, text);
  unwritten_.clear();
  settings.sync();
}

std::string QtPlatform::setting(const std::string& section, const std::string& key) {
  const QString name = QString::fromStdString(section + "/" + key);
  if (auto it = unwritten_.find(name); it != unwritten_.end()) return it->second.toStdString();
  return store().value(name).toString().toStdString();
}

void QtPlatform::setSetting(const std::string& section, const std::string& key, const std::string& value) {
  const QString name = QString::fromStdString(section + "/" + key), text = QString::fromStdString(value);
  // An unchanged value leaves the file as it is.
  const QVariant now = store().value(name);
  if (now.isValid() && now.toString() == text) {
    unwritten_.erase(name);
    return;
  }
  unwritten_[name] = text;
  // A timer runs after the posted repaints: the change is written once what it changed is on the screen.
  if (!writeLater_.isActive()) writeLater_.start(0);
}

ScreenInfo QtPlatform::screen() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {};
  return {s->geometry().width(), s->geometry().height()};
}

namespace {

// A session under Wayland: natively, or through its X server for X programs.
bool OnWaylandDesktop() {
  return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
         qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// What the X server of a Wayland desktop gives instead of the screen.
bool AllBlack(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if ((row[x] & 0xFFFFFFu) != 0) return false;
  }
  return true;
}

}  // namespace

std::optional<Surface> QtPlatform::grabScreen() {
  grabFailure_.clear();
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return std::nullopt;
  // Only the main window goes: the rulers and the zoom window are in the picture.
  ToolWindowsStayOnScreen toolWindows(mainWindow_);
  if (mainWindow_) {
    mainWindow_->showMinimized();
    // Let the window manager take the window away before the grab.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 300) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
  }
  // Wayland lets no program read the screen: the desktop's portal takes the
  // picture, also for an X program whose grab of the screen comes back black.
  QImage shot;
  const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (!wayland) shot = s->grabWindow(0).toImage();
  if (wayland || (OnWaylandDesktop() && !shot.isNull() && AllBlack(shot))) {
    PortalShot portal = TakePortalScreenshot();
    shot = portal.picture;
    grabFailure_ = portal.failure.toStdString();
  }
  if (mainWindow_) {
    mainWindow_->showMaximized();
    mainWindow_->activateWindow();
    mainWindow_->raise();
  }
  if (shot.isNull()) return std::nullopt;
  return FromQImage(shot);
}

std::string QtPlatform::screenGrabFailure() { return grabFailure_; }

bool QtPlatform::openFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// A family that several foundries supply is listed once per foundry as
// "Name [foundry]"; the person chooses a family, so each is listed once by
// its plain name, which the font engine resolves.
std::vector<std::string> QtPlatform::fontNames() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    qsizetype foundry = family.endsWith(QLatin1Char(']')) ? family.lastIndexOf(QLatin1String(" [")) : -1;
    names.push_back((foundry > 0 ? family.left(foundry) : family).toStdString());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string QtPlatform::dataFolder() { return DataFolder(); }

void QtPlatform::showToolWindow(ToolWindow window) {
  auto it = windows_.find(window);
  if (it != windows_.end() && it->second.first) it->second.first(true);
}

void QtPlatform::closeToolWindow(ToolWindow window) {
  auto it = windows_.find(window);
  if (it != windows_.end() && it->second.first) it->second.first(false);
}

bool QtPlatform::isToolWindowOpen(ToolWindow window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.second && it->second.second();
}

void QtPlatform::setBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtPlatform::repaintProgress() {
  if (progressPainter_) progressPainter_();
}

double QtPlatform::monotonicMs() { return static_cast<double>(Clock().nsecsElapsed()) / 1e6; }

QPrinter& QtPlatform::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void QtPlatform::setPrinterPdfFile(const std::string& path) {
  printer().setOutputFormat(QPrinter::PdfFormat);
  printer().setOutputFileName(QString::fromStdString(path));
}

namespace {

// The picture at its own size, 96 pixels to the inch, from the top-left of
// the page's printable area. A PDF file keeps its pixels as they are
// (compressed without loss), not as JPEG data: line art keeps its edges.
bool PaintOnPage(QPagedPaintDevice& page, const Surface& picture) {
  QPainter painter;
  if (!painter.begin(&page)) return false;
  painter.setRenderHint(QPainter::LosslessImageRendering);
  const double scale = page.logicalDpiX() / 96.0;
  painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), WrapAsQImage(picture));
  return painter.end();
}

// The page as a PDF file at path, written as Save writes a picture: beside
// the target, then put in its place, so a print that fails leaves an old
// file as it was. "" on success, otherwise why not.
std::string PrintToPdfFile(const QPrinter& chosen, const Surface& picture, const std::string& path) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QStringLiteral("Inkpanel picture"));
    pdf.setCreator(QStringLiteral("Inkpanel"));
    pdf.setResolution(chosen.resolution());
    pdf.setPageLayout(chosen.pageLayout());
    if (!PaintOnPage(pdf, picture)) return "the page could not be drawn";
  }
  PictureFileBytes file(path);
  if (!file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()))) return file.error();
  return file.finish(SaveSync::ToDisk);
}

}  // namespace

bool QtPlatform::printPicture(const Surface& picture) {
  if (picture.empty()) return false;
  QPrinter& chosen = printer();
  const bool realPrinter = chosen.outputFormat() == QPrinter::NativeFormat && chosen.isValid() &&
                           !QPrinterInfo::availablePrinters().isEmpty();
  if (realPrinter) {
    chosen.setDocName(QStringLiteral("Inkpanel picture"));
    if (PaintOnPage(chosen, picture)) return true;
    messageBox("The picture could not be printed.", "Print", MessageButtons::Ok, MessageIcon::Error);
    return false;
  }
  // The page goes to a PDF file, named in a dialog each time: a file chosen
  // for later prints is only where the dialog starts, and an existing file
  // is replaced only when the person says so.
  const QString chosenFile = chosen.outputFormat() == QPrinter::PdfFormat ? chosen.outputFileName() : QString();
  // With no printer installed Qt falls back to PDF output without a file to write.
  if (chosenFile.isEmpty() && messageBox("No printer is available. Print the picture to a PDF file instead?", "Print",
                                         MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
    return false;
  const char* pdfFilter = "PDF Files (*.pdf *.PDF)";
  suggestedSaveName_ = chosenFile;
  std::optional<std::string> path = saveFileName("Print to a PDF File", pdfFilter);
  suggestedSaveName_.clear();
  if (!path || path->empty()) return false;
  // Again here, since a test may stand in for the dialog.
  const std::string file = WithDefaultSuffix(QString::fromStdString(*path), QString::fromUtf8(pdfFilter)).toStdString();
  if (!MayReplace(*this, file)) return false;
  if (chosen.outputFormat() == QPrinter::PdfFormat)
    chosen.setOutputFileName(QString::fromStdString(file));  // where the next dialog starts
  if (std::string why = PrintToPdfFile(chosen, picture, file); !why.empty()) {
    FileErrorBox(*this, "Cannot print to \"" + file + "\": " + why + ".");
    return false;
  }
  return true;
}

// The page and printer settings later prints use; nothing is printed, and no
// file is named or asked about.
void QtPlatform::printerSetup() {
  QPageSetupDialog dialog(&printer(), mainWindow_);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.exec();
}

std::optional<Preferences> QtPlatform::editPreferences(const Preferences& current) {
  return RunPreferencesDialog(mainWindow_, current);
}

std::optional<PanelLayout> QtPlatform::askPanelLayout(const PanelLayout& suggested) {
  return RunPanelLayoutDialog(mainWindow_, suggested);
}

std::optional<int> QtPlatform::chooseFromList(const std::string& title, const std::string& prompt,
                                              const std::vector<std::string>& items, int current) {
  if (items.empty()) return std::nullopt;
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  bool ok = false;
  QString chosen = QInputDialog::getItem(mainWindow_, QString::fromStdString(title), QString::fromStdString(prompt),
                                         list, std::clamp(current, 0, static_cast<int>(items.size()) - 1), false, &ok);
  if (!ok) return std::nullopt;
  int index = static_cast<int>(list.indexOf(chosen));
  if (index < 0) return std::nullopt;
  return index;
}

void QtPlatform::beginCancellableProgress(const std::string& text) {
  endCancellableProgress();
  progress_ = new QProgressDialog(QString::fromStdString(text), QObject::tr("Cancel"), 0, 100, mainWindow_);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setValue(0);
  progress_->show();
  QCoreApplication::processEvents();
}

bool QtPlatform::cancellableProgressStep(int percent) {
  if (!progress_) return true;
  progress_->setValue(std::clamp(percent, 0, 100));
  QCoreApplication::processEvents();
  return !progress_->wasCanceled();
}

void QtPlatform::runWhileBusy(const std::string& note, const std::function<void()>& work) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A note that takes every command until the work is done, while the windows
  // go on painting and the timer ticking.
  QProgressDialog waiting(QString::fromStdString(note), QString(), 0, 0, mainWindow_);
  waiting.setWindowTitle(QStringLiteral("Inkpanel"));
  waiting.setWindowModality(Qt::ApplicationModal);
  waiting.setMinimumDuration(0);
  QEventLoop loop;
  std::thread worker([&work, &loop] {
    work();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  waiting.show();
  loop.exec(QEventLoop::AllEvents);
  worker.join();  // the program may be ending: the work still finishes first
  waiting.hide();
  QApplication::restoreOverrideCursor();
}

void QtPlatform::endCancellableProgress() {
  if (!progress_) return;
  progress_->close();
  delete progress_.data();
}

}  // namespace ink
