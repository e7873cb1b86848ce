// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page of comic panels: rows and columns of equal panels inside a margin,
// a gutter between them, each framed by a border of the given width.
namespace ink {

struct PanelLayout {
  int rows = 1;
  int columns = 3;
  int gutter = 20;  // pixels between two panels
  int margin = 20;  // pixels between the page's edge and the outer panels
  int border = 4;   // width of each panel's frame in pixels
  bool operator==(const PanelLayout&) const = default;
};

}  // namespace ink
