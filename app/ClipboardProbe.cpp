// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClipboardProbe.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ink {

namespace {

// Interns the name with only-if-exists off, so the server creates an atom it does not know yet.
// Each call waits for one reply. A failed request gives XCB_ATOM_NONE, and the reply is the
// caller's to free.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Whether any of the offered kinds is a picture ("image/png", "image/bmp", ...).
bool OffersPicture(xcb_connection_t* connection, const xcb_atom_t* atoms, int count) {
  // All the name requests go out before the first reply is read, so a list of 20 atoms costs about
  // one round trip instead of 20.
  std::vector<xcb_get_atom_name_cookie_t> names;
  for (int i = 0; i < count; ++i) names.push_back(xcb_get_atom_name(connection, atoms[i]));
  bool picture = false;
  // The loop runs on after a match so that each reply is fetched and freed and none stays queued
  // on the connection.
  for (xcb_get_atom_name_cookie_t cookie : names) {
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
    if (!reply) continue;
    // The name in the reply has no terminating zero, so its length has to be passed along.
    const std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    picture = picture || name.rfind("image/", 0) == 0;
    std::free(reply);
  }
  return picture;
}

}  // namespace

std::unique_ptr<ClipboardProbe> ClipboardProbe::Connect() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  // xcb_connect hands back an object even when connecting failed, and that object must be released
  // with xcb_disconnect too.
  if (!connection || xcb_connection_has_error(connection)) {
    if (connection) xcb_disconnect(connection);
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    xcb_disconnect(connection);
    return nullptr;
  }
  // An unmapped window of its own receives the answers.
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  return std::unique_ptr<ClipboardProbe>(new ClipboardProbe(connection, window, Atom(connection, "CLIPBOARD"),
                                                            Atom(connection, "TARGETS"),
                                                            Atom(connection, "INKPANEL_CLIPBOARD_TARGETS")));
}

ClipboardProbe::ClipboardProbe(xcb_connection_t* connection, unsigned window, unsigned clipboard, unsigned targets,
                               unsigned property)
    : connection_(connection),
      window_(window),
      clipboard_(clipboard),
      targets_(targets),
      property_(property),
      notifier_(xcb_get_file_descriptor(connection), QSocketNotifier::Read) {
  // The connections made here capture `this`. They end with notifier_ and deadline_, which are
  // members, so neither can call into a destroyed probe.
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
  deadline_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, [this] {
    if (answer_ == Answer::Pending) settle(Answer::Silent);
  });
}

// Ends a pending question, whether by an answer or by the deadline. The queued call is bound to
// deadline_, so it is dropped if the probe is destroyed before the event loop gets to it.
void ClipboardProbe::settle(Answer answer) {
  answer_ = answer;
  deadline_.stop();
  // Later, from the event loop: the answer may have been read while the window asked for it.
  QMetaObject::invokeMethod(
      &deadline_,
      [this] {
        if (onAnswer) onAnswer();
      },
      Qt::QueuedConnection);
}

ClipboardProbe::~ClipboardProbe() {
  // The notifier is destroyed only after this body, so it must stop watching the descriptor before
  // xcb_disconnect closes it.
  notifier_.setEnabled(false);
  xcb_disconnect(connection_);
}

void ClipboardProbe::ask() {
  // The X server itself answers this one, not the clipboard's owner, so a hung owner does not hold
  // it up.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
  const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  deadline_.stop();
  // With no owner there is nobody to wait for: the answer is set at once, without settle(), so
  // onAnswer does not run.
  if (!owned) {
    answer_ = Answer::NoPicture;
    return;
  }
  answer_ = Answer::Pending;
  // Removes what an earlier answer may have left, so that an old list is not read as the new one.
  xcb_delete_property(connection_, window_, property_);
  xcb_convert_selection(connection_, window_, clipboard_, targets_, property_, XCB_CURRENT_TIME);
  // xcb only buffers requests; without the flush the question could sit here while its time runs
  // out.
  xcb_flush(connection_);
  deadline_.start(AnswerMs);
}

// The connection may have read the answer already while it waited for a
// reply, where the socket no longer shows it: the queue is read first.
ClipboardProbe::Answer ClipboardProbe::answer() {
  if (answer_ == Answer::Pending) readEvents();
  return answer_;
}

ClipboardProbe::Answer ClipboardProbe::waitForAnswer() {
  QElapsedTimer waited;
  waited.start();
  while (answer() == Answer::Pending) {
    // The deadline's timeout cannot fire while this loop blocks the event loop, so the time left
    // is checked by hand: 120 ms after the question, poll may wait 380 ms more.
    const int left = deadline_.remainingTime();
    if (left <= 0) {
      settle(Answer::Silent);
      break;
    }
    pollfd connection{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&connection, 1, left);
    readEvents();
  }
  return answer_;
}

void ClipboardProbe::readEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // The top bit of the type marks an event sent by another client, as this one is, and is masked
    // off. Once the question is settled, late answers are only freed.
    if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY && answer_ == Answer::Pending) {
      const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
      if (notify->requestor == window_ && notify->selection == clipboard_) {
        Answer answer = Answer::NoPicture;
        // No property means that the owner refused to list its kinds, which counts as no picture.
        if (notify->property != XCB_ATOM_NONE) {
          xcb_get_property_reply_t* targets = xcb_get_property_reply(
              connection_, xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
              nullptr);
          // Format 32 means four bytes per atom: a value of 40 bytes holds 10 atoms.
          if (targets && targets->format == 32)
            answer = OffersPicture(connection_, static_cast<const xcb_atom_t*>(xcb_get_property_value(targets)),
                                   xcb_get_property_value_length(targets) / 4)
                         ? Answer::Picture
                         : Answer::NoPicture;
          std::free(targets);
        }
        settle(answer);
      }
    }
    std::free(event);
  }
}

}  // namespace ink
