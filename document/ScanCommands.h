// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "&Twain" submenu's commands, over whatever scanner layer editor.scanner holds.
namespace ink {

class Editor;

void SelectSource(Editor& editor);  // "Select Source"
void AcquireImage(Editor& editor);  // "Acquire Image"
// Whether the "&Twain" submenu may be enabled.
bool ScanningAvailable(Editor& editor);

}  // namespace ink
