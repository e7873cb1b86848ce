// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether SANE's configuration names any backend at all, read from its files
// without loading a backend: cheap enough for start-up, where the "&Twain"
// menu is enabled only when scanning is possible.
#include <string>
#include <vector>

namespace ink {

// The folders SANE reads its configuration from, in its order: those of
// SANE_CONFIG_DIR (given as `configured`, nullptr when unset; a trailing ":"
// adds the defaults), or the defaults: the current folder, then /etc/sane.d.
std::vector<std::string> SaneConfigFolders(const char* configured);

// True when dll.conf (the first found) or a file of dll.d (the first such
// folder found) names a backend.
bool SaneConfigListsABackend(const std::vector<std::string>& folders);

}  // namespace ink
