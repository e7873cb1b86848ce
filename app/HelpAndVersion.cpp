// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpAndVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <ostream>

#include "core/Version.h"

namespace ink {

namespace {

// Both option objects serve the check in IsHelpOrVersionOption and the parser in
// AnswerHelpOrVersion, so a name added here is recognised, parsed and listed in the help text
// alike.
const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Shows this text and ends."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Shows the program's version and ends."));

// What the parser's own text leaves out: the rules for picture names and the
// options the toolkit takes before the program sees its arguments.
constexpr const char* MoreHelp =
    "\n"
    "A name that starts with \"-\" is a picture when such a file exists; after \"--\"\n"
    "every argument is a picture. Given several pictures, the program opens the\n"
    "first and says so on standard error.\n"
    "\n"
    "Qt's options that matter here:\n"
    "  -platform NAME  where the window shows: xcb (X11), wayland or offscreen\n"
    "  -display :N     the X display to use instead of $DISPLAY\n"
    "  -style NAME     the look of the controls, e.g. Fusion\n"
    "  -reverse        lays the window out from right to left\n";

}  // namespace

// Compares the whole argument with each name after putting the dashes in front: one dash for a
// one-letter name, two for a longer one. "h" matches "-h" and "help" matches "--help", while
// "-help", "--h" and "-hv" give false.
bool IsHelpOrVersionOption(const std::string& argument) {
  for (const QCommandLineOption* option : {&HelpOption, &VersionOption})
    for (const QString& name : option->names())
      if (argument == (name.size() == 1 ? "-" : "--") + name.toStdString()) return true;
  return false;
}

int AnswerHelpOrVersion(char* program, const std::vector<std::string>& options, std::ostream& out) {
  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // declared before it and outlive it.
  int argc = 1;
  char* argv[] = {program, nullptr};
  QCoreApplication app(argc, argv);  // names the program in the usage line; needs no display
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Inkpanel: a paint program for drawing and lettering comic "
                     "strips and simple graphics."));
  parser.addOption(HelpOption);
  parser.addOption(VersionOption);
  // Declared only for the usage text; no positional argument is read back below.
  parser.addPositionalArgument(QStringLiteral("picture"),
                               QStringLiteral("The picture to open: a BMP, JPEG or PNG file, or another format "
                                              "Qt's image plugins read."),
                               QStringLiteral("[picture]"));
  // The parser skips the first entry as the program's name, so without it the first option would
  // be lost.
  QStringList arguments{QCoreApplication::arguments().value(0)};
  for (const std::string& option : options) arguments << QString::fromStdString(option);
  // Unlike process(), parse() doesn't end the program on an unknown option.
  parser.parse(arguments);
  // Help wins when both are given: "-v -h" prints the usage text.
  if (parser.isSet(HelpOption))
    out << parser.helpText().toStdString() << MoreHelp;
  else
    out << VersionLine() << "\n";
  out.flush();
  return 0;
}

}  // namespace ink
