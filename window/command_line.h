#pragma once

#include <span>
#include <string>
#include <string_view>

namespace windowdef {

/// The system the program runs on, for what its help names.
enum class Host : unsigned char { Linux, Windows };

/// An option the window toolkit reads itself from the same command line ("-platform xcb").
struct ToolkitOption {
  std::string_view name;  ///< without its leading dash
  bool takesValue = false;
};

/// What the command line asks of the program.
struct CommandLineAnswer {
  bool run = true;  ///< start the calculator; otherwise end with `exitCode`
  int exitCode = 0;
  std::string out;    ///< for standard output
  std::string error;  ///< for standard error
  bool operator==(const CommandLineAnswer&) const = default;
};

/// Reads the arguments after the program's name: "--help" (or "-h") and "--version" end the
/// program at once with their text; the toolkit's own options pass; anything else is refused with
/// exit code 2. No argument starts the calculator.
CommandLineAnswer ReadCommandLine(std::span<const std::string> args, Host host,
                                  std::span<const ToolkitOption> toolkitOptions = {});

/// Returns the program's version ("1.0").
std::string_view ProgramVersion();

}  // namespace windowdef
