/*
 * Holds the tool tips and tool names of the 36 toolbox buttons as one constant table, built on the
 * first call and handed out by reference from then on.
 */
#include "app/ToolboxTable.h"

namespace ink {

const std::array<ToolButtonSpec, 36>& ToolboxButtons() {
  // A row's position is its button's index, so the order must agree with the indices in
  // BasicToolboxOrder: 32 there means "Cut", and 23 to 31 are the balloons and comic borders. With
  // one row too few this would still compile and leave null pointers in the last entry.
  static const std::array<ToolButtonSpec, 36> table = {{
      {"New Picture File", ""},
      {"Open Picture File", ""},
      {"Save Picture File", ""},
      {"Print Picture", ""},
      {"Pencil Tool", "Pencil"},
      {"Brush Tool", "Brush"},
      {"Smudge", "Smudge"},
      {"Fill Tool", "Fill Region"},
      {"Steal Colour tool", "Steal Colour"},
      {"Draw Line", "Draw Line"},
      {"Draw Elipse", "Draw Elipse"},
      {"Draw Rectangle", "Draw Rectangle"},
      {"Clone Tool", "Clone Tool"},
      {"Insert Text", "Insert Text"},
      {"Zoom Window", "View Zoom"},
      {"Select Colour", ""},
      {"Undo Last", ""},
      {"Redo Last Undo", ""},
      {"Draw Polygon", "Polygon"},
      {"Select Area To Copy", "Select Area"},
      {"Spray", "Spray Can"},
      {"Stiple Brush", "Stiple"},
      {"Trace", "Trace"},
      {"Balloon Dialog Type 1 Size 1", ""},
      {"Balloon Dialog Type 1 Size 2", ""},
      {"Balloon Dialog Type 1 Size 3", ""},
      {"Balloon Dialog Type 2 Size 1", ""},
      {"Balloon Dialog Type 2 Size 2", ""},
      {"Balloon Dialog Type 2 Size 3", ""},
      {"Comic Border Type 1", ""},
      {"Comic Border Type 2", ""},
      {"Comic Border Type 3", ""},
      {"Cut", ""},
      {"Copy", ""},
      {"Paste", ""},
      {"Capture", ""},
  }};
  return table;
}

}  // namespace ink
