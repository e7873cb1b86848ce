#include "app/KeyShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "core/Editor.h"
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
                         std::function<void(const std::string&)> runMenuCommand) {
  // A menu item's other keys: they run it only while the item is enabled.
  auto item = [&editor, runMenuCommand](const char* name) {
    return [&editor, runMenuCommand, name] {
      if (editor.menu.get(name).enabled) runMenuCommand(name);
    };
  };
  for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) OnKey(window, QKeySequence(QString::fromLatin1(redo)), item("Redolast"));
  OnKey(window, QKeySequence(Qt::CTRL | Qt::Key_Equal), item("ZoomIn"));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)), item("ZoomIn"));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)), item("ZoomOut"));
  OnKey(window, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)), item("ZoomActual"));
  for (const ToolKey& key : ToolKeys) {
    const int button = key.button;
    const std::string buttonName = "Command1(" + std::to_string(button) + ")";
    OnKey(window, QKeySequence(QString(QChar::fromLatin1(key.letter))), [&editor, forward, button, buttonName] {
      if (editor.menu.get(buttonName).enabled) forward([&editor, button] { ToolboxClick(editor, button); });
    });
  }
}

}  // namespace ink
