// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace ink {

// Each dialog method here first appends to asked, then takes the front of its own answer queue, so
// answers are used in the order the test queued them. An empty queue records a non-fatal test
// failure and returns a fallback value, letting the code under test run on to its end. last and
// count read the record back by kind; last searches from the newest entry, and its pointer goes
// into the vector, so a later dialog can invalidate it. Settings use neither record nor queues and
// live in a plain map.
const FakePlatform::Asked* FakePlatform::last(const std::string& kind) const {
  for (auto it = asked.rbegin(); it != asked.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

int FakePlatform::count(const std::string& kind) const {
  int n = 0;
  for (auto& a : asked) n += a.kind == kind;
  return n;
}

std::optional<std::string> FakePlatform::inputBox(const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText) {
  asked.push_back({"input", prompt, title});
  if (inputs.empty()) {
    ADD_FAILURE() << "unexpected input box \"" << prompt << "\" titled \"" << title << "\" (default \"" << defaultText
                  << "\")";
    // The same value a test can queue on purpose, so the caller takes its ordinary path for no
    // answer.
    return std::nullopt;
  }
  auto answer = inputs.front();
  inputs.pop_front();
  return answer;
}

MessageAnswer FakePlatform::messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                       MessageIcon icon) {
  // The icon is kept here and left at None by the other dialogs; the buttons are not recorded.
  asked.push_back({"message", text, title, icon});
  if (messages.empty()) {
    ADD_FAILURE() << "unexpected message box \"" << text << "\" titled \"" << title << "\"";
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  auto answer = messages.front();
  messages.pop_front();
  return answer;
}

std::optional<ColourValue> FakePlatform::chooseColour() {
  asked.push_back({"colour", "", ""});
  if (colours.empty()) {
    ADD_FAILURE() << "unexpected colour dialog";
    return std::nullopt;
  }
  auto answer = colours.front();
  colours.pop_front();
  return answer;
}

std::optional<std::string> FakePlatform::openFileName(const std::string& title, const std::string& filter) {
  // The filter goes into the text field, so last("open")->text gives the filter, not a prompt.
  asked.push_back({"open", filter, title});
  if (opens.empty()) {
    ADD_FAILURE() << "unexpected open dialog \"" << title << "\"";
    return std::nullopt;
  }
  auto answer = opens.front();
  opens.pop_front();
  return answer;
}

std::optional<std::string> FakePlatform::saveFileName(const std::string& title, const std::string& filter) {
  asked.push_back({"save", filter, title});
  if (saves.empty()) {
    ADD_FAILURE() << "unexpected save dialog \"" << title << "\"";
    return std::nullopt;
  }
  auto answer = saves.front();
  saves.pop_front();
  return answer;
}

std::string FakePlatform::setting(const std::string& section, const std::string& key) {
  auto it = settings.find(section + "/" + key);
  // An unset key and one stored as an empty string look the same to the caller.
  return it == settings.end() ? std::string() : it->second;
}

void FakePlatform::setSetting(const std::string& section, const std::string& key, const std::string& value) {
  settings[section + "/" + key] = value;
}

std::optional<int> FakePlatform::chooseFromList(const std::string& title, const std::string& prompt,
                                                const std::vector<std::string>& items, int current) {
  asked.push_back({"list", prompt, title});
  // Stored before the queue is checked, so a test can inspect the items even when no answer was
  // queued.
  lastChoiceItems = items;
  if (choices.empty()) {
    ADD_FAILURE() << "unexpected list \"" << title << "\" (current " << current << ")";
    return std::nullopt;
  }
  auto answer = choices.front();
  choices.pop_front();
  return answer;
}

}  // namespace ink

namespace ink {

std::optional<Preferences> FakePlatform::editPreferences(const Preferences& current) {
  asked.push_back({"preferences", "", "Preferences"});
  if (preferenceAnswers.empty()) {
    ADD_FAILURE() << "unexpected Preferences dialog";
    return std::nullopt;
  }
  // The queued item is a function. It leaves the queue before it is called, so it may itself queue
  // further answers.
  auto answer = std::move(preferenceAnswers.front());
  preferenceAnswers.pop_front();
  return answer(current);
}

std::optional<PanelLayout> FakePlatform::askPanelLayout(const PanelLayout& suggested) {
  asked.push_back({"panel layout", "", "Panel Layout"});
  panelLayoutShown = suggested;
  if (panelLayoutAnswers.empty()) {
    ADD_FAILURE() << "unexpected panel layout dialog";
    return std::nullopt;
  }
  auto answer = panelLayoutAnswers.front();
  panelLayoutAnswers.pop_front();
  return answer;
}

}  // namespace ink
