#include "document/OpenSaveCommands.h"

#include <filesystem>

#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "core/Rulers.h"
#include "document/Canvas.h"
#include "document/PictureFile.h"
#include "document/Undo.h"

namespace ink {

namespace {

constexpr const char* OpenFilter =
    "JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;"
    "Bitmap Picture (*.BMP *.bmp);;"
    "PNG Pictures (*.PNG *.png);;"
    "All Pictures (*.BMP *.bmp *.JPG *.jpg *.JPEG *.jpeg *.PNG *.png *.GIF *.gif *.TIF *.tif *.TIFF *.tiff "
    "*.WEBP *.webp);;"
    "All Files (*)";
constexpr const char* SaveFilter = "Bitmap Files (*.BMP *.bmp);;JPEG Files (*.JPG *.jpg)";

void FileError(Editor& editor, const std::string& text) {
  editor.platform.messageBox(text, "File Error", MessageButtons::Ok, MessageIcon::Error);
}

// Reads the picture or says why not in a "File Error" box.
std::optional<Surface> ReadOrComplain(Editor& editor, const std::string& path) {
  LoadedPicture loaded = LoadPicture(path);
  if (loaded.ok()) return std::move(loaded.picture);
  FileError(editor, "Cannot open \"" + path + "\": " + loaded.error + ".");
  return std::nullopt;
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
  std::optional<Surface> picture = ReadOrComplain(editor, path);
  if (!picture) return false;
  TakeWholePicture(editor, *picture, FileNameOf(path), RulerFollows::Yes);
  AddRecentFile(editor, path);
  return true;
}

void OpenPictureDialog(Editor& editor) {
  std::optional<std::string> path = editor.platform.openFileName("Open a Picture File", OpenFilter);
  if (!path || path->empty()) return;
  OpenPictureFile(editor, *path);
}

void OpenRecentFile(Editor& editor, int k) {
  std::string path = editor.menu.get(RecentFileCommand(k)).caption;
  LoadedPicture loaded = path.empty() ? LoadedPicture{{}, "no path"} : LoadPicture(path);
  if (!loaded.ok()) {
    FileError(editor, "That File no longer exits");
    return;
  }
  TakeWholePicture(editor, loaded.picture, FileNameOf(path), RulerFollows::Yes);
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
