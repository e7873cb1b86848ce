// SPDX-License-Identifier: GPL-3.0-or-later
// A SANE backend for the tests that answers a device search as a network
// backend asking a silent host does: after seconds (INKPANEL_SLOW_SEARCH_MS,
// 3000 unless set), with no device. Like real backends it may not be called
// from two threads at once: it ends the process when it is (or when the
// library is closed during a search), so a test sees the fault at once.
// SANE's dll backend loads it as "slowsearch" from LD_LIBRARY_PATH.
#include <sane/sane.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
std::atomic<int> callsUnderWay{0};

// Counts a call for as long as it runs; two at once end the process.
class OneCallAtATime {
 public:
  explicit OneCallAtATime(const char* what) {
    if (callsUnderWay.fetch_add(1) != 0) {
      std::fprintf(stderr, "slowsearch: %s while another call runs\n", what);
      std::abort();
    }
  }
  ~OneCallAtATime() { callsUnderWay.fetch_sub(1); }
  OneCallAtATime(const OneCallAtATime&) = delete;
  OneCallAtATime& operator=(const OneCallAtATime&) = delete;
};
}  // namespace

extern "C" {

SANE_Status sane_slowsearch_init(SANE_Int* version, SANE_Auth_Callback) {
  if (version) *version = SANE_VERSION_CODE(1, 0, 0);
  return SANE_STATUS_GOOD;
}

void sane_slowsearch_exit() { OneCallAtATime call("sane_exit"); }

SANE_Status sane_slowsearch_get_devices(const SANE_Device*** list, SANE_Bool) {
  OneCallAtATime call("sane_get_devices");
  static const SANE_Device* none[] = {nullptr};
  const char* ms = std::getenv("INKPANEL_SLOW_SEARCH_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 3000));
  *list = none;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_slowsearch_open(SANE_String_Const, SANE_Handle*) { return SANE_STATUS_INVAL; }
void sane_slowsearch_close(SANE_Handle) {}
const SANE_Option_Descriptor* sane_slowsearch_get_option_descriptor(SANE_Handle, SANE_Int) { return nullptr; }
SANE_Status sane_slowsearch_control_option(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*) {
  return SANE_STATUS_UNSUPPORTED;
}
SANE_Status sane_slowsearch_get_parameters(SANE_Handle, SANE_Parameters*) { return SANE_STATUS_UNSUPPORTED; }
SANE_Status sane_slowsearch_start(SANE_Handle) { return SANE_STATUS_UNSUPPORTED; }
SANE_Status sane_slowsearch_read(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }
void sane_slowsearch_cancel(SANE_Handle) {}
SANE_Status sane_slowsearch_set_io_mode(SANE_Handle, SANE_Bool) { return SANE_STATUS_UNSUPPORTED; }
SANE_Status sane_slowsearch_get_select_fd(SANE_Handle, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }

}  // extern "C"
