// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "core/Editor.h"
#include "tools/Stamps.h"
#include "tools/ToolKeys.h"
#include "tools/Toolbox.h"

namespace ink {

namespace {

void OnKey(QWidget* window, const QKeySequence& key, std::function<void()> action) {
  auto* shortcut = new QShortcut(key, window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

}  // namespace

void InstallKeyShortcuts(QWidget* window, Editor& editor, Forwarder forward,
                         std::function<void(Command)> runMenuCommand) {
  // A menu item's other keys: they run it only while the item is enabled.
  auto item = [&editor, runMenuCommand](Command command) {
    return [&editor, runMenuCommand, command] {
      if (editor.menu.get(command).enabled) runMenuCommand(command);
    };
  };
  for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"})
    OnKey(window, QKeySequence(QString::fromLatin1(redo)), item(Command::Redo));
  OnKey(window, QKeySequence(Qt::CTRL | Qt::Key_Equal), item(Command::ZoomIn));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
        item(Command::ZoomIn));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
        item(Command::ZoomOut));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)),
        item(Command::ActualSize));
  // Enter leaves a freely placed stamp where it is.
  for (auto key : {Qt::Key_Return, Qt::Key_Enter})
    OnKey(window, QKeySequence(key), [&editor, forward] {
      if (editor.tools.stamp.floating.active) forward([&editor] { DropFloatingStamp(editor); });
    });
  // A tool's letter does what a click on its toolbox button does.
  for (const ToolKey& key : ToolKeys) {
    const ToolboxButton button = key.button;
    OnKey(window, QKeySequence(QString(QChar::fromLatin1(key.letter))),
          [&editor, forward, button] { forward([&editor, button] { ToolboxClick(editor, button); }); });
  }
}

}  // namespace ink
