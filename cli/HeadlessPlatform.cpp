// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessPlatform.h"

#include <chrono>
#include <ostream>

namespace ink {

// An entry that is itself nullopt also cancels its box but uses up its turn: with {nullopt, "5"}
// the first box is cancelled and the second gets "5".
std::optional<std::string> HeadlessPlatform::inputBox(const std::string&, const std::string&, const std::string&) {
  if (answers.empty()) return std::nullopt;
  auto answer = std::move(answers.front());
  // front() refers into the queue, so the answer is moved out before its entry is destroyed.
  answers.pop_front();
  return answer;
}

MessageAnswer HeadlessPlatform::messageBox(const std::string& text, const std::string& title, MessageButtons,
                                           MessageIcon) {
  // With no stream the message is dropped, yet the caller still gets OK.
  if (messages_) *messages_ << title << ": " << text << '\n';
  return MessageAnswer::Ok;
}

// The steady clock never runs backwards and its starting point is arbitrary, so only the
// difference between two readings means anything.
double HeadlessPlatform::monotonicMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ink
