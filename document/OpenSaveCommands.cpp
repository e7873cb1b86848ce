// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OpenSaveCommands.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "core/Rulers.h"
#include "document/Canvas.h"
#include "document/PictureEncoders.h"
#include "document/PictureDecoder.h"
#include "document/PictureFile.h"
#include "document/Recovery.h"
#include "document/Undo.h"
#include "document/UnsavedChanges.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// "All Pictures" comes first, so no readable file is hidden behind one kind:
// JPEG, BMP, TIFF, WebP, MNG and JNG, which the program reads itself, and every other
// format a decoder is installed for.
std::string OpenFilter() {
  std::string all;
  auto add = [&all](const std::string& extension) {
    std::string upper = extension;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    all += std::string(all.empty() ? "" : " ") + "*." + extension + " *." + upper;
  };
  static constexpr const char* Own[] = {"bmp", "dib",  "jpg",  "jpeg", "jpe", "jfif",
                                        "tif", "tiff", "webp", "mng",  "jng"};
  for (const char* extension : Own) add(extension);
  const std::vector<std::string> installed = OtherReadableFormats();
  for (const std::string& format : installed)
    if (std::find(std::begin(Own), std::end(Own), format) == std::end(Own)) add(format);
  std::string filter =
      "All Pictures (" + all + ");;JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;Bitmap Picture (*.BMP *.bmp);;";
  if (std::find(installed.begin(), installed.end(), "png") != installed.end()) filter += "PNG Files (*.png *.PNG);;";
  return filter + "All Files (*)";
}
// The name's extension chooses what Save writes (document/PictureEncoders.h).
constexpr const char* SaveFilter =
    "Bitmap Files (*.BMP *.bmp);;JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;PNG Files (*.png *.PNG)";

void FileError(Editor& editor, const std::string& text) { FileErrorBox(editor.platform, text); }

// The pictures the canvas takes: a larger one is refused from its header.
LoadedPicture LoadForCanvas(const std::string& path) { return LoadPicture(path, {LargestCanvasSide()}); }

// A picture whose file declares a size over the canvas's limit: what opening
// it has always done (the "too large" box, then a blank canvas that keeps
// the picture's width where that fits), without decoding it.
void TakeOversizePicture(Editor& editor, const LoadedPicture& loaded) {
  editor.canvas.clearPicture();
  // One row of the picture's width, or of one past the limit: the width the reset keeps or refuses.
  editor.canvas.resize(std::min(loaded.oversizeWidth, LargestCanvasSide() + 1), 1);
  FitScrollBars(editor, loaded.oversizeWidth * TwipsPerPixel, loaded.oversizeHeight * TwipsPerPixel);
  RedrawHorizontalRuler(editor);
  ResetHistory(editor);
}

// Reads the picture for the canvas, or says why not: a "File Error" box, or
// for a picture over the canvas's limit the box that says it is too large.
// True when the canvas took something.
bool ReadOrComplain(Editor& editor, const std::string& path, LoadedPicture& loaded) {
  loaded = LoadForCanvas(path);
  if (loaded.ok()) return true;
  if (loaded.oversize()) {
    TakeOversizePicture(editor, loaded);
    return true;
  }
  FileError(editor, "Cannot open \"" + path + "\": " + loaded.error + ".");
  return false;
}

}  // namespace

void FileErrorBox(Platform& platform, const std::string& text) {
  platform.messageBox(text, "File Error", MessageButtons::Ok, MessageIcon::Error);
}

std::string FileNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  auto status = std::filesystem::symlink_status(path, error);
  return !error && std::filesystem::exists(status);
}

// "Overwright" is the message's deliberate spelling: do not correct it.
bool MayReplace(Platform& platform, const std::string& path) {
  return !FileExists(path) || platform.messageBox("That File Already Exists, Overwright", "Are you Sure",
                                                  MessageButtons::YesNo, MessageIcon::None) == MessageAnswer::Yes;
}

void TakeWholePicture(Editor& editor, const Surface& picture, const std::string& fileName, RulerFollows ruler) {
  editor.canvas.setPicture(picture);
  editor.panels[PanelFileName] = fileName;
  if (ruler == RulerFollows::Yes) RedrawHorizontalRuler(editor);
  editor.panels[PanelSize] =
      std::to_string(editor.canvas.width() - 4) + "," + std::to_string(editor.canvas.height() - 4);
  // A picture over the canvas limit is refused here and a blank canvas takes its place.
  FitScrollBarsToCanvas(editor);
  ResetHistory(editor);
}

bool OpenPictureFile(Editor& editor, const std::string& given) {
  // A path typed on the command line may be relative; the list keeps full paths.
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(given, error);
  const std::string path = error || given.empty() ? given : full.lexically_normal().string();
  LoadedPicture loaded;
  if (!ReadOrComplain(editor, path, loaded)) return false;
  if (!loaded.oversize()) TakeWholePicture(editor, loaded.picture, FileNameOf(path), RulerFollows::Yes);
  AddRecentFile(editor, path);
  return true;
}

void OpenPictureDialog(Editor& editor) {
  if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  std::optional<std::string> path = editor.platform.openFileName("Open a Picture File", OpenFilter());
  if (!path || path->empty()) return;
  OpenPictureFile(editor, *path);
}

void OpenRecentFile(Editor& editor, int k) {
  if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  std::string path = editor.menu.get(RecentFileCommand(k)).caption;
  LoadedPicture loaded = path.empty() ? LoadedPicture{{}, "no path"} : LoadForCanvas(path);
  if (loaded.oversize()) {
    TakeOversizePicture(editor, loaded);
  } else if (!loaded.ok()) {
    FileError(editor, "That File no longer exits");
    return;
  } else {
    TakeWholePicture(editor, loaded.picture, FileNameOf(path), RulerFollows::Yes);
  }
  ShowRecentFiles(editor);
}

bool SavePictureDialog(Editor& editor) {
  std::optional<std::string> path = editor.platform.saveFileName("Save Current Picture File", SaveFilter);
  if (!path || path->empty()) return false;
  if (!MayReplace(editor.platform, *path)) return false;
  std::string why = SavePicture(editor.canvas.image(), *path);
  if (!why.empty()) {
    FileError(editor, "Cannot save \"" + *path + "\": " + why + ".");
    return false;
  }
  // The picture is now that file: the file name panel says which.
  editor.panels[PanelFileName] = FileNameOf(*path);
  MarkPictureUnchanged(editor);
  RemoveRecoveryCopy(editor);
  return true;
}

}  // namespace ink
