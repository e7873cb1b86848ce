// SPDX-License-Identifier: GPL-3.0-or-later
// The effects in the batch tool: values the menus would not run leave the
// picture as it was, and the tool still writes it and succeeds.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "core/Editor.h"
#include "document/PictureFile.h"
#include "cli/BatchTool.h"
#include "effects/Operations.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// Runs the batch tool on small numbered pictures saved as 24-bit bitmaps and compares the file it
// writes with the pixels expected. Each test saves an input, hands RunBatchTool the two paths
// followed by the steps, and loads the output again. The expected picture is either the input
// itself, for steps that do nothing or cancel out, or what an Editor makes of the same commands.
TEST(BatchEffects, ValuesTheMenusWouldNotRunWriteThePictureUnchanged) {
  QTemporaryDir dir;
  const std::string input = dir.filePath("in.bmp").toStdString(), output = dir.filePath("out.bmp").toStdString();
  const Surface picture = Numbered(30, 20);
  ASSERT_EQ(SaveBitmap24(picture, input), "");
  struct Case {
    const char* step;
    bool saysRejected;
  };
  // The first seven break a rule: level 101 is above 100, radii 0 and -3 are too small, 40000 is
  // above 32767, 201 is above 200, and two have a value missing. The last two are valid but do
  // nothing, so they must not be reported as rejected: 100.5 and 99.5 both count as the middle,
  // 100, and level 0 adds no light.
  for (Case c :
       {Case{"lighting=10,10,101,5", true}, Case{"lighting=10,10,50,0", true}, Case{"lighting=10,10,50,-3", true},
        Case{"lighting=10,10,50,40000", true}, Case{"lighting=10,10,50", true},
        Case{"replace-colour=100,201,100", true}, Case{"replace-colour=100,100", true},
        Case{"replace-colour=100,100.5,99.5", false}, Case{"lighting=10,10,0,8", false}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchTool({input, output, c.step}, out, err, false), BatchOk) << c.step;
    EXPECT_EQ(err.str().find("rejected") != std::string::npos, c.saysRejected) << c.step << ": " << err.str();
    LoadedPicture written = LoadPicture(output);
    ASSERT_TRUE(written.ok()) << c.step;
    EXPECT_TRUE(SameSurface(picture, written.picture)) << c.step;
  }
}

TEST(BatchEffects, EffectsChainInOrder) {
  QTemporaryDir dir;
  const std::string input = dir.filePath("in.bmp").toStdString(), output = dir.filePath("out.bmp").toStdString();
  const Surface picture = Numbered(16, 12);
  ASSERT_EQ(SaveBitmap24(picture, input), "");
  std::ostringstream out, err;
  // The two vertical flips cancel each other, then the two horizontal ones do, so the input comes
  // back. One skipped step would leave the picture mirrored.
  ASSERT_EQ(RunBatchTool({input, output, "flip-horizontal", "flip-vertical", "flip-vertical", "flip-horizontal"}, out,
                         err, false),
            BatchOk);
  EXPECT_TRUE(SameSurface(picture, LoadPicture(output).picture));
}

TEST(BatchEffects, RotateFirstOrLastGivesTheMenuCommandsPixels) {
  // Last, the turned picture goes to the file as it is computed; elsewhere it is a canvas.
  QTemporaryDir dir;
  const std::string input = dir.filePath("in.bmp").toStdString(), output = dir.filePath("out.bmp").toStdString();
  // The width is below 131, so all colours of Numbered differ, and a row of 97 * 3 = 291 bytes
  // needs padding in the bitmap.
  const Surface picture = Numbered(97, 64);
  ASSERT_EQ(SaveBitmap24(picture, input), "");
  const std::vector<std::vector<std::string>> chains = {
      {"invert", "rotate"}, {"rotate", "invert"}, {"rotate", "rotate"}, {"flip-vertical", "rotate"}};
  for (const auto& chain : chains) {
    FakePlatform platform;
    // A new editor for each chain, so that no chain starts from the result of the one before.
    Editor editor(platform);
    editor.canvas.setPicture(picture);
    std::vector<std::string> args = {input, output};
    for (const std::string& step : chain) {
      // One step name drives both sides: its command runs in the editor, and the name itself
      // becomes an argument of the tool.
      editor.run(FindBatchOperation(step)->command);
      args.push_back(step);
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunBatchTool(args, out, err, false), BatchOk) << err.str();
    EXPECT_TRUE(SameSurface(editor.canvas.image(), LoadPicture(output).picture)) << chain[0] << " " << chain[1];
  }
}

}  // namespace
}  // namespace ink
