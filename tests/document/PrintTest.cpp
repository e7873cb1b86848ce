// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The first page of the PDF as the person would see it, at 96 pixels to the inch.
QImage RenderPage(const QString& pdf) {
  QProcess pdftoppm;
  const QString prefix = pdf + "-page";
  pdftoppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, prefix});
  if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
  return QImage(prefix + ".png");
}

QRect InkedArea(const QImage& page) {
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 250) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// Where the top-left of the printable area lands on a page rendered at 96 dpi.
QPoint PrintableTopLeft() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return printer.pageLayout().paintRectPixels(96).topLeft();
}

// Answers the program's own questions as a person would.
class ScriptedQtPlatform : public QtPlatform {
 public:
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons, MessageIcon) override {
    questions.push_back(title + ": " + text);
    return answer;
  }
  std::optional<std::string> saveFileName(const std::string& title, const std::string&) override {
    dialogs.push_back(title);
    return pdfPath;
  }
  std::vector<std::string> questions, dialogs;
  MessageAnswer answer = MessageAnswer::Yes;
  std::optional<std::string> pdfPath;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    editor.canvas.setPicture(Surface(96, 48, Rgb(40, 90, 200)));
  }
  QTemporaryDir dir;
  ScriptedQtPlatform platform;
  Editor editor{platform};
};

TEST_F(Printing, PrintsWhatTheCanvasShowsAtItsOwnSizeFromTheTopLeft) {
  const QString pdf = dir.filePath("page.pdf");
  platform.setPrinterPdfFile(pdf.toStdString());
  platform.pdfPath = pdf.toStdString();
  // Drawn after the picture was assigned: the print must include it.
  editor.canvas.image().fillRect({60, 10, 20, 20}, Black);
  editor.run(Command::Print);
  ASSERT_TRUE(QFileInfo::exists(pdf));

  const QImage page = RenderPage(pdf);
  if (page.isNull()) GTEST_SKIP() << "pdftoppm is not available";
  const QRect inked = InkedArea(page);
  EXPECT_NEAR(inked.width(), 96, 1);
  EXPECT_NEAR(inked.height(), 48, 1);
  const QPoint origin = PrintableTopLeft();
  EXPECT_NEAR(inked.left(), origin.x(), 1);
  EXPECT_NEAR(inked.top(), origin.y(), 1);
  const QColor picture = page.pixelColor(inked.left() + 20, inked.top() + 24);
  EXPECT_NEAR(picture.blue(), 200, 8);
  EXPECT_NEAR(picture.red(), 40, 8);
  EXPECT_LT(qGray(page.pixel(inked.left() + 70, inked.top() + 20)), 16) << "the drawing is on the page";
}

// After "Printer Setup" chose a PDF file, every print still names its file in
// a dialog, and an existing file is replaced only when the person agrees.
TEST_F(Printing, EveryPrintToAPdfFileNamesItAndAsksBeforeReplacingIt) {
  const QString setupFile = dir.filePath("print.pdf"), pdf = dir.filePath("strip.pdf");
  platform.setPrinterPdfFile(setupFile.toStdString());
  platform.pdfPath = pdf.toStdString();
  editor.run(Command::Print);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_FALSE(QFileInfo::exists(setupFile));
  EXPECT_TRUE(platform.questions.empty());  // nothing was there yet

  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("yesterday's page");
  file.close();
  platform.answer = MessageAnswer::No;
  editor.run(Command::Print);
  ASSERT_EQ(platform.questions.size(), 1u);
  EXPECT_EQ(platform.questions[0], "Are you Sure: That File Already Exists, Overwright");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "yesterday's page");
  file.close();

  platform.answer = MessageAnswer::Yes;
  editor.run(Command::Print);
  EXPECT_EQ(platform.questions.size(), 2u);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(5), "%PDF-");
  file.close();

  platform.pdfPath.reset();  // the dialog cancelled: nothing is printed
  editor.run(Command::Print);
  EXPECT_EQ(platform.dialogs, (std::vector<std::string>(4, "Print to a PDF File")));
}

// The PDF holds the picture's pixels exactly (no JPEG): every pixel of line
// art and noise comes back out of the file as it went in.
TEST_F(Printing, ThePdfHoldsThePictureWithoutLoss) {
  Surface picture(120, 80, White);
  std::uint32_t seed = 1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) picture.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  picture.fillRect({10, 50, 100, 1}, Black);
  picture.fillRect({10, 60, 1, 15}, Rgb(255, 0, 0));
  editor.canvas.setPicture(picture);
  const QString pdf = dir.filePath("exact.pdf");
  platform.setPrinterPdfFile(pdf.toStdString());
  platform.pdfPath = pdf.toStdString();
  editor.run(Command::Print);
  ASSERT_TRUE(QFileInfo::exists(pdf));

  QProcess pdfimages;
  pdfimages.start("pdfimages", {"-png", pdf, dir.filePath("image")});
  if (!pdfimages.waitForFinished(30000)) GTEST_SKIP() << "pdfimages is not available";
  ASSERT_EQ(pdfimages.exitCode(), 0);
  const QImage stored(dir.filePath("image-000.png"));
  ASSERT_EQ(stored.size(), QSize(120, 80));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      const ColourValue c = picture.pixel(x, y);
      ASSERT_EQ(stored.pixel(x, y), qRgb(RedOf(c), GreenOf(c), BlueOf(c))) << x << "," << y;
    }
}

TEST(PrintingWithoutAPrinter, OffersAPdfFileInsteadAndNeverEndsTheProgram) {
  TestApplication();
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  QTemporaryDir dir;
  ScriptedQtPlatform platform;
  Editor editor(platform);
  editor.canvas.setPicture(Surface(30, 30, Black));

  platform.answer = MessageAnswer::No;
  editor.run(Command::Print);
  ASSERT_EQ(platform.questions.size(), 1u);
  ASSERT_NE(platform.questions[0].find("PDF"), std::string::npos) << "asked: " << platform.questions[0];

  platform.answer = MessageAnswer::Yes;
  platform.pdfPath = dir.filePath("picture").toStdString();  // the extension is added
  editor.run(Command::Print);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("picture.pdf")));
  const QImage page = RenderPage(dir.filePath("picture.pdf"));
  if (!page.isNull()) {
    EXPECT_NEAR(InkedArea(page).width(), 30, 1);
  }
}

// A small file system of its own for a test, unmounted at the end; empty
// when this process may not mount one.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const QString& folder) : folder_(folder.toStdString()) {
    if (mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0)
      mounted_ = true;
    else
      why_ = std::strerror(errno);
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  bool makeReadOnly() { return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // Takes every block left, so the next write finds no room.
  void fill() {
    std::ofstream filler(folder_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }

 private:
  std::string folder_, why_;
  bool mounted_ = false;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints to path, answering Yes to the overwrite question; returns the one
// "File Error" box that must follow.
std::string PrintFailing(ScriptedQtPlatform& platform, Editor& editor, const std::string& path) {
  platform.questions.clear();
  platform.pdfPath = path;
  platform.answer = MessageAnswer::Yes;
  editor.run(Command::Print);
  for (const std::string& q : platform.questions)
    if (q.rfind("File Error: ", 0) == 0) return q;
  ADD_FAILURE() << "no File Error box for " << path;
  return {};
}

// A print that cannot be written says why in a "File Error" box and leaves
// an old file as it was, whatever the file system: full, read-only, or one
// whose files are not files at all.
TEST_F(Printing, APdfThatCannotBeWrittenSaysWhyAndLeavesTheOldFile) {
  // A picture of noise, so the PDF takes more room than is left.
  Surface noise(400, 300, White);
  std::uint32_t seed = 7;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  editor.canvas.setPicture(noise);
  const std::string oldPage = "%PDF-1.4 yesterday's page\n" + std::string(20000, 'p');

  SmallFileSystem small(dir.path());
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a file system here: " << small.why();
  const std::string existing = dir.filePath("strip.pdf").toStdString(), fresh = dir.filePath("new.pdf").toStdString();
  std::ofstream(existing, std::ios::binary) << oldPage;
  small.fill();
  std::string box = PrintFailing(platform, editor, existing);
  EXPECT_NE(box.find("\"" + existing + "\""), std::string::npos) << box;
  EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
  EXPECT_EQ(Contents(existing), oldPage);
  box = PrintFailing(platform, editor, fresh);
  EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fresh))) << "no empty file is left";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";

  std::filesystem::remove(dir.filePath("filler").toStdString());
  ASSERT_TRUE(small.makeReadOnly());
  box = PrintFailing(platform, editor, existing);
  EXPECT_NE(box.find("Read-only file system"), std::string::npos) << box;
  EXPECT_EQ(Contents(existing), oldPage);
  box = PrintFailing(platform, editor, fresh);
  EXPECT_NE(box.find("Read-only file system"), std::string::npos) << box;
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fresh)));

  // Under /proc: a new name, and a file there that is not a file.
  box = PrintFailing(platform, editor, "/proc/inkpanel-page.pdf");
  EXPECT_NE(box.find("/proc/inkpanel-page.pdf"), std::string::npos) << box;
  const std::string name = Contents("/proc/self/comm");
  box = PrintFailing(platform, editor, "/proc/self/comm");
  EXPECT_NE(box.find("/proc/self/comm"), std::string::npos) << box;
  EXPECT_EQ(Contents("/proc/self/comm"), name);
}

// Printer Setup is a page setup dialog: it prints nothing, names no file and
// asks nothing about one, even after a print to a PDF file.
TEST_F(Printing, PrinterSetupPrintsNothingAndAsksNothingAboutFiles) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  const QString pdf = dir.filePath("strip.pdf");
  platform.pdfPath = pdf.toStdString();
  editor.run(Command::Print);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const std::string printed = Contents(pdf.toStdString());
  platform.questions.clear();
  platform.dialogs.clear();

  QString shown;
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    shown = QString::fromLatin1(dialog->metaObject()->className()) + ": " + dialog->windowTitle();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      if (button->isVisible()) buttons << button->text().remove('&');
    static_cast<QDialog*>(dialog)->accept();
  });
  editor.run(Command::PrinterSetup);
  EXPECT_EQ(shown, "QPageSetupDialog: Printer Setup");
  EXPECT_FALSE(buttons.contains("Print")) << buttons.join(", ").toStdString();
  EXPECT_TRUE(platform.questions.empty());
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_EQ(Contents(pdf.toStdString()), printed);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
}  // namespace ink
