// SPDX-License-Identifier: GPL-3.0-or-later
// Two small X clients for clipboard.sh.
//   deaf-clipboard-owner own: takes the CLIPBOARD selection, prints "owned",
//     and then never answers a request for its data, as a hung program does,
//     until it is ended.
//   deaf-clipboard-owner ping WINDOW SECONDS: asks the window every 100 ms
//     whether it is alive (_NET_WM_PING, which Qt answers from the window's
//     event loop) for that long; prints the longest wait for an answer in
//     milliseconds and fails when any took a second or more.
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

int Own(xcb_connection_t* c, xcb_screen_t* screen) {
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
  xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
  const bool owned = owner && owner->owner == window;
  std::free(owner);
  if (!owned) return 1;
  std::printf("owned\n");
  std::fflush(stdout);
  // Requests arrive and are left unanswered.
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
  return 0;
}

int Ping(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t window, double seconds) {
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), ping = Atom(c, "_NET_WM_PING");
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;  // Qt sends its answer so
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  long longest = 0;
  for (std::uint32_t serial = 1; Clock::now() < end; ++serial) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = serial;  // the time field, returned as sent
    message.data.data32[2] = window;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    const auto sent = Clock::now();
    bool answered = false;
    while (!answered) {
      const long waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
      if (waited >= 1000) {
        std::printf("%ld\n", waited);
        return 1;
      }
      pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(1000 - waited));
      while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
          const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
          answered = answered || (reply->type == protocols && reply->data.data32[0] == ping &&
                                  reply->data.data32[1] == serial && reply->data.data32[2] == window);
        }
        std::free(event);
      }
    }
    longest =
        std::max<long>(longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::printf("%ld\n", longest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "own" && !(mode == "ping" && argc == 4)) {
    std::fprintf(stderr, "usage: %s own | ping WINDOW SECONDS\n", argv[0]);
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) return 2;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const int status = mode == "own" ? Own(c, screens.data)
                                   : Ping(c, screens.data, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)),
                                          std::atof(argv[3]));
  xcb_disconnect(c);
  return status;
}
