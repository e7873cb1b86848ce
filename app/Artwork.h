// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures, painted in code: toolbox buttons, brush tips,
// the colour chart, the toolbox switch, the swap picture and the program icon.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "tools/ToolboxButtons.h"

namespace ink {

inline constexpr int ToolIconSize = 20;   // logical pixels
inline constexpr int StampIconSize = 26;  // the balloon and border buttons

QIcon ToolboxIcon(ToolboxButton button);
QIcon BrushTipIcon(int index);  // brush tip 0..11: the tip's shape
QIcon ProgramIcon();
// The same picture at any size, for the desktop's icon files.
QImage ProgramIconImage(int pixels);
// The same picture drawn on any paint device of `size` x `size` (an SVG
// generator for the scalable icon).
void PaintProgramIcon(QPaintDevice& device, int size);
QPixmap ToolboxSwitchPicture();
QPixmap SwapColoursPicture();  // 20 x 10, 16 colours
QPixmap LineStyleSample(int drawStyle, int width, int height);
// The palette: a chart of flat colours; its pixels are the colours picked.
QImage ColourChart(int width, int height);

}  // namespace ink
