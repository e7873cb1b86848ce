// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ScanCommands.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/Editor.h"
#include "document/PictureFile.h"
#include "document/OpenSaveCommands.h"
#include "document/PictureNames.h"
#include "document/Scanner.h"
#include "document/UnsavedChanges.h"

namespace ink {

// Runs the scanning commands against editor.scanner, which may be null: the query then answers
// false and choosing a source does nothing. Acquiring settles unsaved changes first, then scans to
// a temporary BMP, loads it back and hands the pixels to the editor as a whole new picture. A
// failed step yields an empty optional, so the open picture is replaced only after a successful
// load.
bool ScanningAvailable(Editor& editor) { return editor.scanner && editor.scanner->isAvailable() != 0; }

void SelectSource(Editor& editor) {
  if (editor.scanner) editor.scanner->chooseSource(editor.platform);
}

namespace {

// The scan goes through a file in a private folder that is removed, with the
// file, when this returns, whatever happened (the program's own folder is
// read-only once installed).
class PrivateFolder {
 public:
  PrivateFolder() {
    std::error_code error;
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string; path_ is
    // set only once the folder exists.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "inkpanel-scan.XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }  // "" when it could not be made

 private:
  std::string path_;
};

std::optional<Surface> Scan(Editor& editor) {
  if (!editor.scanner) return std::nullopt;
  PrivateFolder folder;
  if (folder.path().empty()) return std::nullopt;
  std::string path = folder.path() + "/scan.bmp";
  if (editor.scanner->scanToFile(editor.platform, path) != 0) return std::nullopt;
  LoadedPicture loaded = LoadPicture(path);
  if (!loaded.ok()) return std::nullopt;
  return std::move(loaded.picture);
}

}  // namespace

void AcquireImage(Editor& editor) {
  if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  editor.platform.setBusy(true);
  std::optional<Surface> picture;
  // A standard exception must not skip the setBusy(false) calls below, so it counts as a failed
  // scan.
  try {
    picture = Scan(editor);
  } catch (const std::exception&) {
    picture.reset();
  }
  if (!picture) {
    editor.platform.setBusy(false);
    editor.platform.messageBox("Scan has been aborted", "", MessageButtons::Ok, MessageIcon::Information);
    return;
  }
  editor.platform.setBusy(false);
  TakeWholePicture(editor, *picture, ScannedPictureName, RulerFollows::No);
}

}  // namespace ink
