// What the command line asks for, decided before any window system is touched, so that help,
// version and mistakes are answered on a text console too.
#pragma once

#include <span>
#include <string>

namespace veltaro::app {

struct CommandLine {
  enum class Action { Run, Help, Version, Mistake };
  Action action = Action::Run;
  // For a mistake: what was wrong, in Russian, without the program's name.
  std::string mistake;
  // --scale: the zoom the windows start at (1 is the tables' own size), for a shortcut on a
  // classroom panel. Ctrl+Plus and Ctrl+Minus change it from there.
  double scale = 1;
};

// Reads the arguments after the program's name. The program takes no files and only three
// options of its own (--help, --version, --scale N); Qt's own options (-platform, -style, ...) pass
// through to Qt with their values.
CommandLine ReadCommandLine(std::span<const char* const> args);

// The short Russian usage that --help prints.
std::string Usage();
// The name, version and licence that --version prints.
std::string VersionText();
// What --help or --version says when its text could not be written, in Russian, without the
// program's name; `error` is the errno of the failed write.
std::string UnwrittenText(CommandLine::Action action, int error);

}  // namespace veltaro::app
