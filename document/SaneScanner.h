#pragma once
// The scanner layer over SANE. The library is initialised on first use and
// kept for the run; the chosen device is remembered for the run too.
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
  std::vector<Device> devices();
  bool scan(Platform& window, const std::string& device, Surface& picture);

  enum class State { Untried, Ready, Failed };
  State state_ = State::Untried;
  std::string chosen_;
};

}  // namespace ink
