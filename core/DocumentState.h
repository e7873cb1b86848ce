// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's history and buffers owned by the document subsystem.
#include <cstddef>
#include <vector>

#include "surface/Surface.h"

namespace ink {

struct DocumentState {
  // Slot 0 newest; as many slots as the history is deep (document/Undo.h:
  // SetUndoDepth). Each is a snapshot sharing the tiles it did not change.
  std::vector<Surface> undoSnapshots = std::vector<Surface>(5);
  Surface redoSnapshot;
  // Past this, the oldest steps go first (the newest always stays).
  std::size_t undoMemoryBudget = std::size_t{512} * 1024 * 1024;
  Surface clipboardPicture;
  // The picture as it was last opened, created, scanned, captured or saved:
  // the canvas has changes while it differs from this.
  Surface unchangedPicture;
  // False where nothing is ever undone (the batch tool): no snapshots are
  // taken, which spares a copy of the picture per command.
  bool keepHistory = true;
};

}  // namespace ink
