#pragma once
// Every command of the menus, the toolbox and the toolbox switch, named once.
// The menu table (app/MenuTable.cpp) gives each its caption; the picture
// operations among them also have a row in effects/Operations.cpp.
#include <iosfwd>
#include <optional>
#include <string_view>

namespace ink {

enum class Command {
  // File
  NewPicture,
  PanelLayout,
  Open,
  Save,
  SelectScanner,
  Scan,
  Print,
  PrinterSetup,
  RecentFile0,  // the six recent-file entries, newest first
  RecentFile1,
  RecentFile2,
  RecentFile3,
  RecentFile4,
  RecentFile5,
  Exit,
  // Edit
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  CaptureScreen,
  Preferences,
  // View
  HorizontalRuler,
  VerticalRuler,
  BasicToolbox,
  AdvancedToolbox,
  ProgressBar,
  ToolboxSwitch,  // the picture and label under the toolbox
  ZoomIn,
  ZoomOut,
  ActualSize,
  FitWholePicture,
  // Special Effects > Filters
  Blur,
  BlurMore,
  Emboss,
  Sharpen,
  SharpenMore,
  Diffuse,
  DiffuseMore,
  Brightness,
  Aqua,
  GreyScale,
  Desaturate,
  Invert,
  BlackAndWhite,
  Pixelate,
  Circular,
  // Special Effects > Effects
  FlipHorizontal,
  FlipVertical,
  Rotate,
  ReplaceColour,
  Wave,
  ReplaceIndividualColour,
  Lighting,
  Hammered,
  // Help
  Help,
  About,
};
inline constexpr int CommandCount = static_cast<int>(Command::About) + 1;

// The menus and submenus that hold commands.
enum class Submenu {
  File,
  Scanner,
  Printer,
  Edit,
  View,
  SpecialEffects,
  Filters,
  BlurFilters,
  SharpenFilters,
  DiffuseFilters,
  Effects,
  Flip,
  Help,
};
inline constexpr int SubmenuCount = static_cast<int>(Submenu::Help) + 1;

// The identifier's name ("BlurMore"): the menu item's object name, as the
// window's state report and the end-to-end tests know it.
std::string_view CommandName(Command command);
std::string_view SubmenuName(Submenu submenu);  // "FileMenu", "FlipMenu", ...
std::optional<Command> CommandNamed(std::string_view name);

// Test failures and messages print the name.
std::ostream& operator<<(std::ostream& out, Command command);

// RecentFile0 .. RecentFile5 by position.
Command RecentFileCommand(int k);

}  // namespace ink
