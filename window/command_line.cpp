/*
 * Reads the command line in one pass, and the first argument that is not a toolkit option settles
 * the answer. Help and version end the program with their text for standard output. The toolkit's
 * own options are skipped, together with a value given separately. Anything else is refused with
 * exit code 2 and a message for standard error. The help text is a shared part followed by a part
 * for each host.
 */
#include "window/command_line.h"

#include <algorithm>

namespace windowdef {
namespace {

constexpr std::string_view kWhatItIs =
    "A desktop calculator drawn as a ten-digit printing desk calculator: a keypad that\n"
    "calculates in the order keyed, like an adding machine, and a paper tape that prints\n"
    "every number and result.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Work it with the mouse or the keyboard: the keys and their shortcuts are listed in the\n";

constexpr std::string_view kLinuxRest =
    "README's \"Keyboard\" section and in the manual page (man bivor).\n"
    "\n"
    "Environment:\n"
    "  DISPLAY, WAYLAND_DISPLAY   the desktop the window is shown on\n"
    "  QT_QPA_PLATFORM            Qt's window system plug-in (xcb when a DISPLAY is set)\n"
    "  QT_SCALE_FACTOR            the device pixels a pixel takes (a dense screen)\n"
    "  LC_ALL, LC_NUMERIC, LANG   the separators of numbers, the language of the dialogs\n"
    "  XDG_DATA_HOME              where \"note\" writes bivor.txt when the program's folder\n"
    "                             is not the user's own (default ~/.local/share)\n"
    "  PATH                       where xdg-open, which opens the note, is found\n";

constexpr std::string_view kWindowsRest =
    "README's \"Keyboard\" section.\n"
    "\n"
    "Environment:\n"
    "  LOCALAPPDATA   where \"note\" writes Bivor\\bivor.txt when the program's folder is\n"
    "                 not the user's own\n"
    "Numbers use the separators of the Regional settings.\n";

std::string Help(Host host) {
  const bool windows = host == Host::Windows;
  // kWhatItIs stops in mid-sentence, and the host's part finishes it.
  std::string text = windows ? "Usage: bivor.exe" : "Usage: bivor";
  text += " [--help | --version]\n\n";
  text += kWhatItIs;
  text += windows ? kWindowsRest : kLinuxRest;
  return text;
}

CommandLineAnswer Refuse(const std::string& why) {
  // A refusal does not start the program, writes nothing to standard output and puts the reason
  // and a hint in error.
  return {false, 2, {}, "bivor: " + why + "\nTry 'bivor --help' for more information.\n"};
}

// The toolkit's option an argument names, if any: the toolkit takes "-name", "--name" and
// "-name=value" alike.
const ToolkitOption* ToolkitOptionOf(std::string_view arg, std::span<const ToolkitOption> options,
                                     bool& valueAttached) {
  if (arg.size() < 2 || arg[0] != '-') return nullptr;
  // The option's name is what is left after one or two dashes: "--platform=xcb" leaves
  // "platform=xcb", with the equals sign at 8, so the name is "platform" and the value is
  // attached.
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const std::size_t equals = arg.find('=');
  valueAttached = equals != std::string_view::npos;
  const std::string_view name = arg.substr(0, equals);
  const auto found = std::ranges::find(options, name, &ToolkitOption::name);
  // A name that does not match exactly, or an attached value on an option that takes none, is no
  // toolkit option, so the argument is refused below.
  if (found == options.end() || (valueAttached && !found->takesValue)) return nullptr;
  return &*found;
}

}  // namespace

CommandLineAnswer ReadCommandLine(std::span<const std::string> args, Host host,
                                  std::span<const ToolkitOption> toolkitOptions) {
  // The loop works by index so that an option's separate value can be skipped by advancing i.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help or version wins only if it comes before anything refused: "--help x" shows the help,
    // while "x --help" refuses x.
    if (arg == "--help" || arg == "-h") {
      return {false, 0, Help(host), {}};
    }
    if (arg == "--version") return {false, 0, "bivor " + std::string(ProgramVersion()) + "\n", {}};
    bool valueAttached = false;
    if (const ToolkitOption* option = ToolkitOptionOf(arg, toolkitOptions, valueAttached)) {
      // The ++i skips the value without checking it, so "-platform --help" takes "--help" as the
      // value; "-platform" as the last argument is refused.
      if (option->takesValue && !valueAttached && ++i == args.size()) {
        return Refuse("option '" + arg + "' needs a value");
      }
      continue;
    }
    // A lone "-" is too short to be an option, so it is refused as an unexpected argument.
    if (arg.size() > 1 && arg[0] == '-') return Refuse("unknown option '" + arg + "'");
    return Refuse("unexpected argument '" + arg + "'");
  }
  // The default answer: start the calculator, with exit code 0 and nothing to print.
  return {};
}

// BIVOR_VERSION is a macro that this file does not define, so it must come from the build.
std::string_view ProgramVersion() { return BIVOR_VERSION; }

}  // namespace windowdef
