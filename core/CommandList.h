// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of the menus, the toolbox and the toolbox switch, and every
// menu that holds commands, listed once: the enumerations (core/Command.h) and
// their names (core/Command.cpp) are made from these lists, so an identifier
// cannot be given without its name. The name of a command is its identifier
// ("BlurMore"), a menu's the object name the window's state report and the
// end-to-end tests know it by.
#define INK_COMMANDS(X)                                          \
  /* File */                                                     \
  X(NewPicture)                                                  \
  X(PanelLayout)                                                 \
  X(Open)                                                        \
  X(Save)                                                        \
  X(SelectScanner)                                               \
  X(Scan)                                                        \
  X(Print)                                                       \
  X(PrinterSetup)                                                \
  X(RecentFile0) /* the six recent-file entries, newest first */ \
  X(RecentFile1)                                                 \
  X(RecentFile2)                                                 \
  X(RecentFile3)                                                 \
  X(RecentFile4)                                                 \
  X(RecentFile5)                                                 \
  X(Exit)                                                        \
  /* Edit */                                                     \
  X(Undo)                                                        \
  X(Redo)                                                        \
  X(Cut)                                                         \
  X(Copy)                                                        \
  X(Paste)                                                       \
  X(CaptureScreen)                                               \
  X(Preferences)                                                 \
  /* View */                                                     \
  X(HorizontalRuler)                                             \
  X(VerticalRuler)                                               \
  X(BasicToolbox)                                                \
  X(AdvancedToolbox)                                             \
  X(ProgressBar)                                                 \
  X(ToolboxSwitch) /* the picture and label under the toolbox */ \
  X(ZoomIn)                                                      \
  X(ZoomOut)                                                     \
  X(ActualSize)                                                  \
  X(FitWholePicture)                                             \
  /* Special Effects > Filters */                                \
  X(Blur)                                                        \
  X(BlurMore)                                                    \
  X(Emboss)                                                      \
  X(Sharpen)                                                     \
  X(SharpenMore)                                                 \
  X(Diffuse)                                                     \
  X(DiffuseMore)                                                 \
  X(Brightness)                                                  \
  X(Aqua)                                                        \
  X(GreyScale)                                                   \
  X(Desaturate)                                                  \
  X(Invert)                                                      \
  X(BlackAndWhite)                                               \
  X(Pixelate)                                                    \
  X(Circular)                                                    \
  /* Special Effects > Effects */                                \
  X(FlipHorizontal)                                              \
  X(FlipVertical)                                                \
  X(Rotate)                                                      \
  X(ReplaceColour)                                               \
  X(Wave)                                                        \
  X(ReplaceIndividualColour)                                     \
  X(Lighting)                                                    \
  X(Hammered)                                                    \
  /* Help */                                                     \
  X(Help)                                                        \
  X(About)

// Each entry gives the enumerator and then the object name, spelled out because one does not
// always follow from the other: BlurFilters goes with "BlurMenu". A macro passed as X must
// therefore take two arguments. The order here sets both the enumerator values and the places in
// the name table, so File is 0 and Help, the last of 13, is 12; inserting an entry shifts all
// those after it. Every line but the last needs its backslash, and a note inside the list must use
// the block form, since a line comment would swallow the joined lines that follow.
#define INK_SUBMENUS(X)                   \
  X(File, "FileMenu")                     \
  X(Scanner, "ScannerMenu")               \
  X(Printer, "PrinterMenu")               \
  X(Edit, "EditMenu")                     \
  X(View, "ViewMenu")                     \
  X(SpecialEffects, "SpecialEffectsMenu") \
  X(Filters, "FiltersMenu")               \
  X(BlurFilters, "BlurMenu")              \
  X(SharpenFilters, "SharpenMenu")        \
  X(DiffuseFilters, "DiffuseMenu")        \
  X(Effects, "EffectsMenu")               \
  X(Flip, "FlipMenu")                     \
  X(Help, "HelpMenu")
