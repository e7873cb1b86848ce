#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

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

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    editor.canvas.setPicture(Surface(96, 48, Rgb(40, 90, 200)));
  }
  QTemporaryDir dir;
  QtPlatform platform;
  Editor editor{platform};
};

TEST_F(Printing, PrintsWhatTheCanvasShowsAtItsOwnSizeFromTheTopLeft) {
  const QString pdf = dir.filePath("page.pdf");
  platform.setPrinterPdfFile(pdf.toStdString());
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

// Answers the program's own questions as a person would.
class ScriptedQtPlatform : public QtPlatform {
 public:
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons,
                           MessageIcon) override {
    questions.push_back(title + ": " + text);
    return answer;
  }
  std::optional<std::string> saveFileName(const std::string&, const std::string&) override { return pdfPath; }
  std::vector<std::string> questions;
  MessageAnswer answer = MessageAnswer::Yes;
  std::optional<std::string> pdfPath;
};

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

}  // namespace
}  // namespace ink
