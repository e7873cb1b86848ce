// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/FileReplacement.h"
#include "document/OpenSaveCommands.h"
#include "document/PictureFile.h"
#include "document/UnsavedChanges.h"

namespace ink {

namespace {

// Keeps a crash copy of the picture on disk and offers copies left by earlier runs. write and
// remove only replace the single pending job and wake the writer thread, which does the file work
// in writeNow; mutex_ guards pending_, busy_ and stop_ between the two sides. A held lock file
// marks a copy as belonging to a running program, so leftBehind lists just those whose lock is
// free. OfferRecovery reads each of these back, checks it, and restores it, deletes it or moves it
// aside.
constexpr const char* Title = "Inkpanel";
constexpr const char* RestoreQuestion = "Inkpanel was not closed properly. Restore the picture you were working on?";
constexpr const char* InfoFirstLine = "inkpanel recovery 1";
constexpr const char* RefusedEnding = ".refused";
constexpr std::size_t LargestInfo = 64 * 1024;

// The path must already end with the ending, as only the length is cut off: "a/12-34.info" less
// the five characters of ".info" gives "a/12-34". leftBehind checks this with EndsWith first.
std::string Stem(const std::string& path, const char* ending) {
  return path.substr(0, path.size() - std::strlen(ending));
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// True when a lock file is held by a running program.
bool LockHeld(const std::string& lockPath) {
  int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // Tries the lock without waiting. If it is free, this call takes it for a moment and close gives
  // it back. A lock file that is missing or cannot be opened counts as not held.
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

// A copy left behind, as read back.
struct LeftCopy {
  std::string info, picturePath, name;
  Surface picture;
  std::string refusal;  // why it is not offered; "" when it is
  bool foreign = false;
};

// "" when the file is a plain file of this user's; otherwise why not.
std::string CheckOwnFile(const std::string& path, bool& foreign) {
  struct stat st {};
  // lstat looks at the entry itself, so a symbolic link is refused as not plain, whatever it
  // points to.
  if (lstat(path.c_str(), &st) != 0) return "a file of it is missing";
  if (st.st_uid != geteuid()) {
    foreign = true;
    return "it belongs to another user";
  }
  if (!S_ISREG(st.st_mode)) return "a file of it is not a plain file";
  return "";
}

LeftCopy ReadLeftCopy(const std::string& info) {
  LeftCopy copy;
  copy.info = info;
  copy.picturePath = Stem(info, ".info") + ".bmp";
  copy.refusal = CheckOwnFile(info, copy.foreign);
  if (copy.refusal.empty()) copy.refusal = CheckOwnFile(copy.picturePath, copy.foreign);
  if (!copy.refusal.empty()) return copy;

  std::ifstream in(info, std::ios::binary);
  // One byte more than allowed is asked for, so an oversized file shows itself: 65536 bytes pass,
  // while anything longer reads as 65537 and is refused without loading the rest.
  std::string text(LargestInfo + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  long long width = -1, height = -1;
  std::istringstream lines(text);
  std::string line;
  bool named = false;
  if (text.size() > LargestInfo || !std::getline(lines, line) || line != InfoFirstLine) {
    copy.refusal = "its description is damaged";
    return copy;
  }
  while (std::getline(lines, line)) {
    // atoll gives 0 for text that is not a number, which the check after the loop refuses just
    // like a missing line, where the value stays -1.
    if (line.rfind("width=", 0) == 0) width = std::atoll(line.c_str() + 6);
    if (line.rfind("height=", 0) == 0) height = std::atoll(line.c_str() + 7);
    if (line.rfind("name=", 0) == 0) {
      copy.name = line.substr(5);
      named = true;
    }
  }
  // An empty name is accepted, since a picture may have none, but the "name=" line itself must be
  // there.
  if (!named || width <= 0 || height <= 0) {
    copy.refusal = "its description is damaged";
    return copy;
  }
  LoadedPicture loaded = LoadPicture(copy.picturePath, {LargestCanvasSide()});
  if (!loaded.ok()) {
    copy.refusal = loaded.oversize() ? "its picture is too large" : loaded.error;
    return copy;
  }
  // The description and the picture are separate files; comparing the sizes catches a pair that
  // does not belong together.
  if (loaded.picture.width() != width || loaded.picture.height() != height) {
    copy.refusal = "its picture is not the size it was kept with";
    return copy;
  }
  copy.picture = std::move(loaded.picture);
  return copy;
}

void RemoveFiles(const LeftCopy& copy) {
  const std::string stem = Stem(copy.info, ".info");
  unlink(copy.picturePath.c_str());
  unlink(copy.info.c_str());
  if (!LockHeld(stem + ".lock")) unlink((stem + ".lock").c_str());
}

void MoveAside(const LeftCopy& copy) {
  for (const std::string& path : {copy.info, copy.picturePath}) {
    struct stat st {};
    // With ".refused" added, the name no longer ends in ".info", so leftBehind does not list this
    // copy at the next start.
    if (lstat(path.c_str(), &st) == 0) rename(path.c_str(), (path + RefusedEnding).c_str());
  }
  const std::string lock = Stem(copy.info, ".info") + ".lock";
  if (!LockHeld(lock)) unlink(lock.c_str());
}

}  // namespace

std::string RecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute path is taken; a relative one would make the folder depend on where the
  // program was started.
  if (state && state[0] == '/') return std::string(state) + "/inkpanel";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/inkpanel";
  return "";
}

RecoveryCopy::RecoveryCopy(const std::string& folder) : folder_(folder) {
  const auto started = std::chrono::system_clock::now().time_since_epoch();
  // Process numbers are used again after a while, so the start time in microseconds is added to
  // keep the name apart from an older copy's.
  id_ = std::to_string(getpid()) + "-" +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(started).count());
  std::error_code error;
  if (folder_.empty()) {
    error_ = "no state folder";
  } else if (std::filesystem::create_directories(folder_, error); error) {
    error_ = error.message();
  } else {
    // The folder may have existed already with wider permissions, which create_directories leaves
    // as they are.
    chmod(folder_.c_str(), 0700);
    lockFd_ = open((folder_ + "/" + id_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) error_ = std::strerror(errno);
  }
  // Started even when error_ is set, so that the destructor can join it in every case. error_ is
  // settled before this point, which is why write and remove read it without the mutex.
  writer_ = std::thread([this] { run(); });
}

RecoveryCopy::~RecoveryCopy() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  if (lockFd_ >= 0) {
    // Only the lock file goes. A copy still on disk then has no lock, and the next program finds
    // it as left behind.
    unlink((folder_ + "/" + id_ + ".lock").c_str());
    close(lockFd_);
  }
}

std::string RecoveryCopy::picturePath() const { return folder_ + "/" + id_ + ".bmp"; }

void RecoveryCopy::write(const Surface& picture, const std::string& name) {
  // An empty picture is the sign for removal in a Job, so it must not be queued as a write.
  if (!error_.empty() || picture.empty()) return;
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{picture, name};
  }
  wake_.notify_all();
}

void RecoveryCopy::remove() {
  if (!error_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{};
  }
  wake_.notify_all();
}

void RecoveryCopy::waitUntilDone() {
  std::unique_lock lock(mutex_);
  // Both are needed: pending_ is already cleared while the writer is still working on the job.
  done_.wait(lock, [this] { return !pending_ && !busy_; });
}

void RecoveryCopy::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_; });
    // pending_ is looked at before stop_ counts, so a job queued just before the end is still
    // carried out.
    if (!pending_) return;  // stopping with nothing left to write
    Job job = std::move(*pending_);
    pending_.reset();
    // Set under the same lock that clears pending_, so waitUntilDone cannot slip in between and
    // think the work is done.
    busy_ = true;
    lock.unlock();
    writeNow(job);
    job = Job{};  // lets go of the canvas's pixels before anything else
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

void RecoveryCopy::writeNow(const Job& job) {
  const std::string info = folder_ + "/" + id_ + ".info";
  if (job.picture.empty()) {
    // The description goes first: leftBehind searches by .info, so an interruption here leaves no
    // entry without its picture.
    unlink(info.c_str());
    unlink(picturePath().c_str());
    return;
  }
  // The picture first, then what it belongs to: a description always names a
  // picture that was written whole.
  // Laid out in rows here, on the writer's thread, and let go once written.
  if (!SaveBitmap24(job.picture.flattened(), picturePath(), SaveSync::ToDisk).empty()) return;
  FileReplacement file(info);
  if (!file.error().empty()) return;
  const std::string text = std::string(InfoFirstLine) + "\nwidth=" + std::to_string(job.picture.width()) +
                           "\nheight=" + std::to_string(job.picture.height()) + "\nname=" + job.name + "\n";
  if (::write(file.fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
  file.finish(true);
}

std::vector<std::string> RecoveryCopy::leftBehind() const {
  std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
  std::error_code error;
  if (!error_.empty()) return {};
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string path = entry.path().string();
    if (!EndsWith(path, ".info")) continue;
    const std::string stem = Stem(path, ".info");
    if (stem == folder_ + "/" + id_ || LockHeld(stem + ".lock")) continue;
    std::error_code timeError;
    // When the time cannot be read, the smallest possible time is returned, and the copy sorts
    // last.
    found.emplace_back(std::filesystem::last_write_time(entry.path(), timeError), path);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> paths;
  for (auto& [time, path] : found) paths.push_back(path);
  return paths;
}

void OfferRecovery(Editor& editor) {
  if (!editor.recovery) return;
  for (const std::string& info : editor.recovery->leftBehind()) {
    LeftCopy copy = ReadLeftCopy(info);
    if (!copy.refusal.empty()) {
      MoveAside(copy);
      const std::string where = editor.recovery->folder();
      editor.platform.messageBox(
          copy.foreign
              ? "A recovery copy in " + where + " belongs to another user. It was not opened and has been moved aside."
              : "A recovery copy in " + where + " could not be read (" + copy.refusal +
                    "). It was not opened and has been moved aside.",
          Title, MessageButtons::Ok, MessageIcon::Warning);
      continue;
    }
    if (editor.platform.messageBox(RestoreQuestion, Title, MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes) {
      RemoveFiles(copy);  // given up on purpose
      continue;
    }
    TakeWholePicture(editor, copy.picture, copy.name, RulerFollows::Yes);
    editor.document.unchangedPicture = Surface();  // nothing on disk holds it: a changed picture
    // This program's own copy holds it before the one left behind goes.
    editor.recovery->write(editor.canvas.image().snapshot(), copy.name);
    editor.recovery->waitUntilDone();
    RemoveFiles(copy);
    // One picture is restored at a time; further copies stay in the folder and are offered at a
    // later start.
    return;
  }
}

void KeepRecoveryCopy(Editor& editor) {
  if (!editor.recovery) return;
  if (PictureChanged(editor))
    editor.recovery->write(editor.canvas.image().snapshot(), editor.panels[PanelFileName]);
  else
    editor.recovery->remove();
}

void RemoveRecoveryCopy(Editor& editor) {
  if (editor.recovery) editor.recovery->remove();
}

}  // namespace ink
