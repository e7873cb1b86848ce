// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last four pictures opened, newest first, kept in the per-user settings.
#include <string>

namespace ink {

class Editor;

void AddRecentFile(Editor& editor, const std::string& path);
bool IsRecentFile(Editor& editor, const std::string& path);
void StoreRecentFile(Editor& editor, const std::string& path);
void ShowRecentFiles(Editor& editor);

}  // namespace ink
