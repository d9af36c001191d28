// The command line: help and version end the program with their text, the toolkit's own options
// pass, anything else is refused with exit code 2.
#include "window/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace windowdef {
namespace {

// Two toolkit options for the reader. The cases below show that "platform", marked true, takes a
// value, either as the next argument or after "=". They also show that "reverse", marked false,
// takes none and rejects "=yes".
constexpr std::array<ToolkitOption, 2> kToolkit{{{"platform", true}, {"reverse", false}}};

// Each row is one argument list, whether the program should go on to run, the exit code, and a
// piece of text expected in the output or error. The two mixed rows show that the first argument
// decides: "--help" before a bad option prints usage with 0, while the bad option first gives 2.
TEST(CommandLine, AnswersEachArgumentList) {
  const struct {
    std::vector<std::string> args;
    bool run;
    int exitCode;
    std::string says;  // in the output, or in the error when refused
  } cases[] = {
      {{}, true, 0, ""},
      {{"--help"}, false, 0, "Usage: bivor [--help | --version]"},
      {{"-h"}, false, 0, "Usage: bivor [--help | --version]"},
      {{"--help", "--no-such"}, false, 0, "Usage: bivor"},
      {{"--version"}, false, 0, "bivor " + std::string(ProgramVersion()) + "\n"},
      {{"--no-such"}, false, 2, "bivor: unknown option '--no-such'\nTry 'bivor --help'"},
      {{"-x"}, false, 2, "unknown option '-x'"},
      {{"--no-such", "--help"}, false, 2, "unknown option '--no-such'"},
      {{"sums.txt"}, false, 2, "unexpected argument 'sums.txt'"},
      {{"-"}, false, 2, "unexpected argument '-'"},
      {{"-platform", "xcb"}, true, 0, ""},
      {{"--platform=xcb", "-reverse"}, true, 0, ""},
      {{"-platform"}, false, 2, "option '-platform' needs a value"},
      {{"-reverse=yes"}, false, 2, "unknown option '-reverse=yes'"},
      {{"-platformx"}, false, 2, "unknown option '-platformx'"},
  };
  for (const auto& c : cases) {
    // The trace names only the first argument, so rows that start alike are told apart by the
    // failure message.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    const CommandLineAnswer answer = ReadCommandLine(c.args, Host::Linux, kToolkit);
    EXPECT_EQ(answer.run, c.run);
    EXPECT_EQ(answer.exitCode, c.exitCode);
    // Running answers carry no text at all; help and version write only to out; refusals write
    // only to error.
    if (c.run) {
      EXPECT_TRUE(answer.out.empty() && answer.error.empty());
    } else if (c.exitCode == 0) {
      EXPECT_NE(answer.out.find(c.says), std::string::npos) << answer.out;
      EXPECT_TRUE(answer.error.empty());
    } else {
      EXPECT_NE(answer.error.find(c.says), std::string::npos) << answer.error;
      EXPECT_TRUE(answer.out.empty());
    }
  }
}

// The third argument is left out here, so no toolkit options are known to the reader.
TEST(CommandLine, HelpNamesWhatEachSystemReads) {
  const std::vector<std::string> help{"--help"};
  const std::string linuxHelp = ReadCommandLine(help, Host::Linux).out;
  // The help text differs by host: the Linux one names the environment it reads, and the Windows
  // one names the ".exe" program and LOCALAPPDATA instead of XDG_DATA_HOME.
  const std::string windows = ReadCommandLine(help, Host::Windows).out;
  for (const char* read : {"DISPLAY", "LC_NUMERIC", "XDG_DATA_HOME", "\"Keyboard\"", "man bivor"}) {
    EXPECT_NE(linuxHelp.find(read), std::string::npos) << read;
  }
  EXPECT_NE(windows.find("Usage: bivor.exe"), std::string::npos);
  EXPECT_NE(windows.find("LOCALAPPDATA"), std::string::npos);
  EXPECT_EQ(windows.find("XDG_DATA_HOME"), std::string::npos);
  // without the toolkit's options, its names are unknown like any other
  EXPECT_EQ(ReadCommandLine(std::vector<std::string>{"-platform", "xcb"}, Host::Windows).exitCode, 2);
}

}  // namespace
}  // namespace windowdef
