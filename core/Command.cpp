#include "core/Command.h"

#include <array>
#include <ostream>

namespace ink {

namespace {

constexpr std::array<std::string_view, CommandCount> kCommandNames{
    "NewPicture",
    "PanelLayout",
    "Open",
    "Save",
    "SelectScanner",
    "Scan",
    "Print",
    "PrinterSetup",
    "RecentFile0",
    "RecentFile1",
    "RecentFile2",
    "RecentFile3",
    "RecentFile4",
    "RecentFile5",
    "Exit",
    "Undo",
    "Redo",
    "Cut",
    "Copy",
    "Paste",
    "CaptureScreen",
    "Preferences",
    "HorizontalRuler",
    "VerticalRuler",
    "BasicToolbox",
    "AdvancedToolbox",
    "ProgressBar",
    "ToolboxSwitch",
    "ZoomIn",
    "ZoomOut",
    "ActualSize",
    "FitWholePicture",
    "Blur",
    "BlurMore",
    "Emboss",
    "Sharpen",
    "SharpenMore",
    "Diffuse",
    "DiffuseMore",
    "Brightness",
    "Aqua",
    "GreyScale",
    "Desaturate",
    "Invert",
    "BlackAndWhite",
    "Pixelate",
    "Circular",
    "FlipHorizontal",
    "FlipVertical",
    "Rotate",
    "ReplaceColour",
    "Wave",
    "ReplaceIndividualColour",
    "Lighting",
    "Hammered",
    "Help",
    "About",
};

constexpr std::array<std::string_view, SubmenuCount> kSubmenuNames{
    "FileMenu", "ScannerMenu", "PrinterMenu", "EditMenu",    "ViewMenu", "SpecialEffectsMenu", "FiltersMenu",
    "BlurMenu", "SharpenMenu", "DiffuseMenu", "EffectsMenu", "FlipMenu", "HelpMenu",
};

}  // namespace

std::string_view CommandName(Command command) { return kCommandNames[static_cast<int>(command)]; }

std::string_view SubmenuName(Submenu submenu) { return kSubmenuNames[static_cast<int>(submenu)]; }

std::optional<Command> CommandNamed(std::string_view name) {
  for (int i = 0; i < CommandCount; ++i)
    if (kCommandNames[i] == name) return static_cast<Command>(i);
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, Command command) { return out << CommandName(command); }

Command RecentFileCommand(int k) { return static_cast<Command>(static_cast<int>(Command::RecentFile0) + k); }

}  // namespace ink
