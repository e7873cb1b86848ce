#include "document/OpenSaveCommands.h"

#include <cctype>
#include <filesystem>

#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "core/Rulers.h"
#include "document/Canvas.h"
#include "document/PictureEncoders.h"
#include "document/PictureFile.h"
#include "document/Undo.h"

namespace ink {

namespace {

// Every kind of picture file the loader reads, by extension.
constexpr const char* ReadableExtensions[] = {"bmp", "dib", "jpg", "jpeg", "jpe", "jfif", "png", "gif",  "tif", "tiff",
                                              "webp", "ico", "cur", "icns", "tga", "wbmp", "mng", "pbm",  "pgm", "ppm",
                                              "xbm",  "xpm"};

// "All Pictures" comes first, so no readable file is hidden behind one kind.
std::string OpenFilter() {
  std::string all;
  for (const char* extension : ReadableExtensions) {
    std::string upper = extension;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    all += std::string(all.empty() ? "" : " ") + "*." + extension + " *." + upper;
  }
  return "All Pictures (" + all + ");;"
         "JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;"
         "Bitmap Picture (*.BMP *.bmp);;"
         "PNG Files (*.png *.PNG);;"
         "All Files (*)";
}
// The name's extension chooses what Save writes (document/PictureEncoders.h).
constexpr const char* SaveFilter = "Bitmap Files (*.BMP *.bmp);;JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;PNG Files (*.png *.PNG)";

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
  std::optional<Surface> picture = ReadOrComplain(editor, path);
  if (!picture) return false;
  TakeWholePicture(editor, *picture, FileNameOf(path), RulerFollows::Yes);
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
  if (!MayReplace(editor.platform, *path)) return;
  std::string why = SavePicture(editor.canvas.image(), *path);
  if (!why.empty()) {
    FileError(editor, "Cannot save \"" + *path + "\": " + why + ".");
    return;
  }
  // The picture is now that file: the file name panel says which.
  editor.panels[PanelFileName] = FileNameOf(*path);
}

}  // namespace ink
