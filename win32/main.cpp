// bivor.exe: the calculator's window on Windows.
#include <windows.h>

#include "win32/calculator_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  win32::CalculatorWindow window;
  if (!window.Create(instance)) {
    MessageBoxW(nullptr, L"A janela da calculadora não pôde ser criada.", L"Calculadora", MB_ICONERROR | MB_OK);
    return 1;
  }
  return window.Run();
}
