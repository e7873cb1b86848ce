// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's own files are, found from the executable's place, so
// a build tree runs as it is and an installed tree can be moved as a whole:
// beside the executable in the build tree; installed, in the folders the
// build names relative to bin/ (../share/inkpanel for the data, the decoder
// module in a private folder under lib/).
#include <string>

namespace ink {

// The folder of the running executable (links resolved), "" when unknown.
std::string ExecutableFolder();

// `executableFolder` itself when `marker` is there (the build tree's
// layout), otherwise `executableFolder`/`installed`, tidied of "..".
std::string ProgramFilesFolder(const std::string& executableFolder, const std::string& marker,
                               const std::string& installed);

// The folder with GRAPHICS/ and HELP/.
std::string DataFolder();
// The folder with the batch tool's decoder module.
std::string ModuleFolder();

}  // namespace ink
