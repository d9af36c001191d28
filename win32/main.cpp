// bivor.exe: the calculator's window on Windows.
#include <windows.h>
//
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/win/utf.h"
#include "win32/calculator_window.h"
#include "window/command_line.h"

namespace {

// The arguments after the program's name, in UTF-8; an argument that is not valid text is kept
// as "?" so that it is still refused.
std::vector<std::string> Arguments(PWSTR commandLine) {
  std::vector<std::string> args;
  // shell32 is loaded only for a command line that holds something
  if (commandLine == nullptr || commandLine[std::wcsspn(commandLine, L" \t")] == L'\0') return args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(platform::Utf8FromWide(argv[i]).value_or("?"));
  LocalFree(argv);
  return args;
}

// Writes to a standard handle: the one the program was given (a pipe or a file), else the console
// it was started from; false when there is neither (started from the desktop).
bool WriteStd(DWORD which, const std::string& text) {
  if (text.empty()) return true;
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return false;
    handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
  }
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const windowdef::CommandLineAnswer asked =
      windowdef::ReadCommandLine(Arguments(commandLine), windowdef::Host::Windows);
  if (!asked.run) {
    if (!WriteStd(STD_OUTPUT_HANDLE, asked.out) || !WriteStd(STD_ERROR_HANDLE, asked.error)) {
      const std::wstring text = platform::WideFromUtf8(asked.out + asked.error).value_or(L"");
      MessageBoxW(nullptr, text.c_str(), L"Calculadora",
                  (asked.exitCode == 0 ? MB_ICONINFORMATION : MB_ICONERROR) | MB_OK);
    }
    return asked.exitCode;
  }
  win32::CalculatorWindow window;
  if (!window.Create(instance)) {
    MessageBoxW(nullptr, L"A janela da calculadora não pôde ser criada.", L"Calculadora", MB_ICONERROR | MB_OK);
    return 1;
  }
  return window.Run();
}
