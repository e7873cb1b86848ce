#include "document/OpenSaveCommands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "core/Rulers.h"
#include "document/Canvas.h"
#include "document/PictureDecoder.h"
#include "document/PictureFile.h"
#include "document/Undo.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// The open dialog's choices: JPEG and BMP, which the program reads itself,
// and of the other common formats those a decoder is installed for.
std::string OpenFilter() {
  const std::vector<std::string> installed = OtherReadableFormats();
  auto patterns = [](std::initializer_list<const char*> extensions) {
    std::string text;
    for (const char* extension : extensions) {
      std::string upper(extension);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      text += (text.empty() ? "*." : " *.") + upper + " *." + extension;
    }
    return text;
  };
  auto has = [&installed](const char* format) {
    return std::find(installed.begin(), installed.end(), format) != installed.end();
  };
  std::string all = patterns({"bmp", "jpg", "jpeg"});
  for (const char* format : {"png", "gif", "tif", "tiff", "webp"})
    if (has(format)) all += " " + patterns({format});
  std::string filter = "JPEG Files (" + patterns({"jpg", "jpeg"}) + ");;Bitmap Picture (" + patterns({"bmp"}) + ");;";
  if (has("png")) filter += "PNG Pictures (" + patterns({"png"}) + ");;";
  return filter + "All Pictures (" + all + ");;All Files (*)";
}

constexpr const char* SaveFilter = "Bitmap Files (*.BMP *.bmp);;JPEG Files (*.JPG *.jpg)";

void FileError(Editor& editor, const std::string& text) {
  editor.platform.messageBox(text, "File Error", MessageButtons::Ok, MessageIcon::Error);
}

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

std::string FileNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  auto status = std::filesystem::symlink_status(path, error);
  return !error && std::filesystem::exists(status);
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
  std::optional<std::string> path = editor.platform.openFileName("Open a Picture File", OpenFilter());
  if (!path || path->empty()) return;
  OpenPictureFile(editor, *path);
}

void OpenRecentFile(Editor& editor, int k) {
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

void SavePictureDialog(Editor& editor) {
  std::optional<std::string> path = editor.platform.saveFileName("Save Current Picture File", SaveFilter);
  if (!path || path->empty()) return;
  if (FileExists(*path) &&
      editor.platform.messageBox("That File Already Exists, Overwright", "Are you Sure", MessageButtons::YesNo,
                                 MessageIcon::None) != MessageAnswer::Yes)
    return;
  std::string why = SaveBitmap24(editor.canvas.image(), *path);
  if (!why.empty()) FileError(editor, "Cannot save \"" + *path + "\": " + why + ".");
}

}  // namespace ink
