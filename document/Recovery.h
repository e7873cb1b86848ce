// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery copy: while the picture has unsaved changes, a copy of it with
// its file name waits in the person's state folder, so a crash, a kill or a
// power cut loses nothing. Each running program keeps its own copy under a
// name of its own and holds a lock on it; a copy whose lock nobody holds was
// left by a program that did not end properly.
//
// Files of one copy, in the folder: ID.bmp (the picture, written through the
// same file replacement as Save), ID.info (its name and size) and ID.lock.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "surface/Surface.h"

namespace ink {

class Editor;

// $XDG_STATE_HOME/inkpanel, or ~/.local/state/inkpanel; "" when neither can be found.
std::string RecoveryFolder();

class RecoveryCopy {
 public:
  // Makes the folder (only its owner may enter it) and takes this program's
  // lock; without them the copy is never written (error() says why).
  explicit RecoveryCopy(const std::string& folder);
  // Finishes what is being written; the copy itself stays unless removed,
  // so an end without a question (a log-out) finds it again.
  ~RecoveryCopy();
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }
  // The picture file of this program's copy.
  std::string picturePath() const;

  // Writes the picture and its name on the writer's thread; the picture is a
  // snapshot that shares the canvas's tiles, so nothing is copied here. A later
  // call replaces one not yet begun.
  void write(const Surface& picture, const std::string& name);
  // Removes this program's copy (the picture was saved, or its changes given up).
  void remove();
  // Returns once everything asked for is done (the end of the program, tests).
  void waitUntilDone();

  // Copies left by programs that no longer run, newest first: the paths of their .info files.
  std::vector<std::string> leftBehind() const;

 private:
  struct Job {
    Surface picture;  // empty: remove the copy
    std::string name;
  };
  void run();
  void writeNow(const Job& job);

  std::string folder_, id_, error_;
  int lockFd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<Job> pending_;
  bool busy_ = false, stop_ = false;
  std::thread writer_;
};

// After the splash: a copy left behind is offered back ("Inkpanel was not
// closed properly. ..."); on Yes the picture returns with its name, as a
// changed picture. A damaged copy, or one of another user, is refused with
// a message and moved aside (its files get ".refused" added).
void OfferRecovery(Editor& editor);
// A few seconds after the picture last changed: the copy follows it, or goes
// when the picture has no changes.
void KeepRecoveryCopy(Editor& editor);
// The changes were saved or given up on purpose.
void RemoveRecoveryCopy(Editor& editor);

}  // namespace ink
