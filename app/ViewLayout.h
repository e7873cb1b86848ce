#pragma once
// The main window's regions follow its size: PicBack and its scroll bars take
// the extra room, MoreTools stays at the right edge.
#include <QSize>

namespace ink {

class Form1;

// Places PicBack, its bars and MoreTools for a surface of this size.
void PlaceViewRegions(Form1& form, QSize surface);

}  // namespace ink
