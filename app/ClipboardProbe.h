// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks the X clipboard's owner which kinds of data it offers, on a connection
// of its own and without waiting on the window's thread: a program that holds
// the clipboard and never answers (a hung one) cannot stop the window. Qt's
// own clipboard waits seconds for every question such an owner leaves
// unanswered, so the window asks Qt only for an owner that answered here.
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace ink {

class ClipboardProbe {
 public:
  // How long an owner has to answer.
  static constexpr int AnswerMs = 500;
  enum class Answer { Pending, Picture, NoPicture, Silent };

  // Null when the program does not run on an X display.
  static std::unique_ptr<ClipboardProbe> Connect();
  ~ClipboardProbe();
  ClipboardProbe(const ClipboardProbe&) = delete;
  ClipboardProbe& operator=(const ClipboardProbe&) = delete;

  // Starts a question to the clipboard's present owner (the last one's answer is forgotten).
  void ask();
  // The answer so far, without waiting.
  Answer answer();
  // Waits for the answer, at most the rest of the owner's time.
  Answer waitForAnswer();
  // Runs (from the event loop) once an answer came, or the time ran out, while no one waited.
  std::function<void()> onAnswer;

 private:
  ClipboardProbe(xcb_connection_t* connection, unsigned window, unsigned clipboard, unsigned targets,
                 unsigned property);
  void readEvents();
  void settle(Answer answer);

  xcb_connection_t* connection_;
  unsigned window_, clipboard_, targets_, property_;
  Answer answer_ = Answer::NoPicture;
  QSocketNotifier notifier_;
  QTimer deadline_;
};

}  // namespace ink
