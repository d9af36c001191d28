#include "platform/win/handles.h"

#include <objbase.h>

namespace platform {

bool CoTaskText::Free(PWSTR s) {
  CoTaskMemFree(s);
  return true;
}

OpenedClipboard::OpenedClipboard(HWND owner) {
  // Another program may have the clipboard open for a moment (a clipboard viewer reading it).
  for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
    if (attempt > 0) Sleep(20);
    open_ = OpenClipboard(owner) != FALSE;
  }
}

ComApartment::ComApartment() {
  // S_FALSE (COM already runs here in the same model) also needs its CoUninitialize;
  // RPC_E_CHANGED_MODE (another model) does not.
  initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

ComApartment::~ComApartment() {
  if (initialized_) CoUninitialize();
}

}  // namespace platform
