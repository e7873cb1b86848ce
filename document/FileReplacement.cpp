// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/FileReplacement.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace ink {

void (*WhileSaving)(const std::string& temporaryPath) = nullptr;

namespace {

// Temporary files waiting to be removed should a signal end the process:
// plain memory the handler can read at any moment.
constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int Slots = 4;
struct Pending {
  std::atomic<bool> used{false};
  char path[PATH_MAX + 1];
};
Pending pending[Slots];
struct sigaction before[std::size(HandledSignals)];
bool handling[std::size(HandledSignals)] = {};
std::mutex registry;  // slots and handlers, outside the handler
int waiting = 0;

extern "C" void RemovePendingFiles(int signal) {
  for (Pending& p : pending)
    if (p.used.load(std::memory_order_acquire)) unlink(p.path);
  // Then the signal does what it did before: it is delivered again once this returns.
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
    if (HandledSignals[i] == signal) sigaction(signal, &before[i], nullptr);
  raise(signal);
}

// A slot holding path until Forget, or -1 when there is none.
int RemoveOnSignal(const std::string& path) {
  if (path.size() > PATH_MAX) return -1;
  std::lock_guard<std::mutex> lock(registry);
  for (int slot = 0; slot < Slots; ++slot) {
    if (pending[slot].used.load(std::memory_order_relaxed)) continue;
    std::memcpy(pending[slot].path, path.c_str(), path.size() + 1);
    pending[slot].used.store(true, std::memory_order_release);
    if (waiting++ == 0)
      for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
        // A signal that was ignored (a program started with nohup, say) stays ignored.
        sigaction(HandledSignals[i], nullptr, &before[i]);
        handling[i] = before[i].sa_handler != SIG_IGN;
        if (!handling[i]) continue;
        struct sigaction ours {};
        ours.sa_handler = RemovePendingFiles;
        sigemptyset(&ours.sa_mask);
        sigaction(HandledSignals[i], &ours, nullptr);
      }
    return slot;
  }
  return -1;
}

void Forget(int slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> lock(registry);
  pending[slot].used.store(false, std::memory_order_release);
  if (--waiting == 0)
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
      if (handling[i]) sigaction(HandledSignals[i], &before[i], nullptr);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The signals that end the program held back while a file is rewritten in
// place, so that it is never left half old and half new.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : HandledSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

// Room for `bytes` in the file at fd without changing it: taken on the disk
// where the file system can, otherwise at least seen to be free.
bool RoomFor(int fd, off_t bytes, off_t has) {
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes) == 0) return true;
  if (errno == ENOSPC || errno == EDQUOT) return false;
  struct statvfs disk {};
  if (fstatvfs(fd, &disk) != 0) return true;  // nothing to go by: the copy will tell
  return bytes <= has ||
         static_cast<unsigned long long>(bytes - has) <= static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
}

// The temporary file's bytes written over the target's own, which keeps
// every name it has; "" on success. Nothing of the target is touched unless
// there is room for all of it.
std::string CopyInto(const std::string& target, int from, bool toDisk) {
  struct stat source {};
  if (fstat(from, &source) != 0) return std::strerror(errno);
  const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (to < 0) return std::strerror(errno);
  struct stat old {};
  std::string why;
  if (fstat(to, &old) != 0) {
    why = std::strerror(errno);
  } else if (!RoomFor(to, source.st_size, old.st_size)) {
    why = std::strerror(ENOSPC);
  } else {
    SignalsHeld held;
    std::vector<char> piece(1 << 20);
    for (off_t at = 0; why.empty() && at < source.st_size;) {
      const ssize_t n = pread(from, piece.data(), piece.size(), at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = n < 0 ? std::strerror(errno) : "the temporary file ends too soon";
        break;
      }
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = pwrite(to, piece.data() + done, static_cast<std::size_t>(n - done), at + done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          why = std::strerror(w < 0 ? errno : ENOSPC);
          break;
        }
        done += w;
      }
      at += n;
    }
    if (why.empty() && ftruncate(to, source.st_size) != 0) why = std::strerror(errno);
    if (why.empty() && toDisk && fdatasync(to) != 0) why = std::strerror(errno);
  }
  if (close(to) != 0 && why.empty()) why = std::strerror(errno);
  return why;
}

}  // namespace

std::string SaveDestination(const std::string& path, std::string& why) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t n = readlink(current.c_str(), link, sizeof link);
    if (n < 0 || n == static_cast<ssize_t>(sizeof link)) return current;  // the system will say what is wrong
    const std::string next(link, static_cast<std::size_t>(n));
    current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
  }
  why = std::strerror(ELOOP);
  return {};
}

FileReplacement::FileReplacement(const std::string& path) {
  target_ = SaveDestination(path, error_);
  if (!error_.empty()) return;
  temporary_ = FolderOf(target_) + "/.inkpanel-XXXXXX";
  fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    temporary_.clear();
    return;
  }
  slot_ = RemoveOnSignal(temporary_);
  struct stat existing {};
  if (stat(target_.c_str(), &existing) == 0) {
    severalNames_ = S_ISREG(existing.st_mode) && existing.st_nlink > 1;
    // As cp -p and editors do: the owner where the system allows, else the
    // group where it allows, then the mode (set-id bits only with the owner).
    mode_t mode = existing.st_mode & 07777;
    if (fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      if (fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) mode &= ~static_cast<mode_t>(S_ISGID);
      mode &= ~static_cast<mode_t>(S_ISUID);
    }
    fchmod(fd_, mode);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
  }
  if (WhileSaving) WhileSaving(temporary_);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
  Forget(slot_);
}

std::string FileReplacement::finish(bool toDisk) {
  if (!error_.empty()) return error_;
  if (toDisk && fdatasync(fd_) != 0) return std::strerror(errno);
  if (severalNames_ && CopyInto(target_, fd_, toDisk).empty()) return {};  // the destructor removes the copy
  if (close(std::exchange(fd_, -1)) != 0) return std::strerror(errno);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return std::strerror(errno);
  temporary_.clear();
  return {};
}

}  // namespace ink
