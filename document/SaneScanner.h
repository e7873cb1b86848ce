// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scanner layer over SANE. The library is initialised on first use and
// kept for the run; the chosen device is remembered for the run too. SANE's
// backends are not safe to call from two threads at once: every call is made
// by one thread at a time, one device search is in flight at most (a second
// request waits for it and takes its result), and the library is closed only
// once no call runs.
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "document/Scanner.h"

namespace ink {

class Surface;

class SaneScanner : public Scanner {
 public:
  SaneScanner() = default;
  ~SaneScanner() override;
  SaneScanner(const SaneScanner&) = delete;
  SaneScanner& operator=(const SaneScanner&) = delete;

  // Non-zero when SANE initialises and its configuration names a backend.
  int isAvailable() override;
  void chooseSource(Platform& window) override;
  int scanToFile(Platform& window, const std::string& path) override;

  // The device later scans use, as if chosen in the list.
  void chooseDevice(const std::string& name) { chosen_ = name; }
  const std::string& chosenDevice() const { return chosen_; }

  // Scans at this resolution when the device offers it (or the nearest it offers):
  // a full page then stays within the canvas limit.
  static constexpr int PreferredDpi = 150;

 private:
  struct Device {
    std::string name;
    std::string label;
  };
  // The devices found by the last search; a search runs (off the window's
  // thread: on a network it can take seconds) when none has run yet, or when
  // the person asks again.
  std::vector<Device> devices(Platform& window, bool searchAgain);
  // Waits, with the window responsive, for a search still in flight.
  void awaitSearch(Platform& window);
  bool scan(Platform& window, const std::string& device, Surface& picture);

  enum class State { Untried, Ready, Failed };
  State state_ = State::Untried;
  bool backendListed_ = false;
  bool searched_ = false;
  std::vector<Device> found_;
  std::string chosen_;
  std::mutex calls_;  // held around every call into SANE
  std::shared_future<std::vector<Device>> search_;
  bool scanning_ = false;  // a scan on the window's thread holds the library
};

}  // namespace ink
