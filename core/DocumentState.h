#pragma once
// The picture's history and buffers owned by the document subsystem.
#include <array>

#include "surface/Surface.h"

namespace ink {

struct DocumentState {
  std::array<Surface, 5> undoSnapshots;  // slot 0 newest; copies share pixels until written
  Surface redoSnapshot;
  Surface clipboardPicture;
  // The picture as it was last opened, created, scanned, captured or saved:
  // the canvas has changes while it differs from this.
  Surface unchangedPicture;
  // False where nothing is ever undone (the batch tool): no snapshots are
  // taken, which spares a copy of the picture per command.
  bool keepHistory = true;
};

}  // namespace ink
