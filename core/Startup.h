#pragma once
// What the main window's Load does, in order.
namespace ink {

class Editor;

void Form1Load(Editor& editor);

}  // namespace ink
