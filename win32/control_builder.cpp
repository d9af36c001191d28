// The main window's controls: made, laid out at the screen's dots per inch, cut to the skin's
// outline, given their tool tips.
#include "win32/calculator_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win/utf.h"
#include "win32/drawing.h"
#include "win32/outline_region.h"
#include "win32/picture_set.h"
#include "window/picture_scale.h"
#include "window/pointer.h"

namespace win32 {

using windowdef::ControlDef;
using windowdef::ControlKind;

windowdef::Point CalculatorWindow::KeySurfaceSize(double ratio) {
  windowdef::Point size;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != ControlKind::FlatButton) continue;
    const windowdef::Rect device = windowdef::DeviceRect(def.place(), ratio);
    size.x = std::max(size.x, device.width);
    size.y = std::max(size.y, device.height);
  }
  return size;
}

void CalculatorWindow::BuildControls(HINSTANCE instance) {
  paper_ = std::make_unique<TapeView>([this](const ControlDef& def) { Click(def); },
                                      [this] { controller_.Text1_GotFocus(); });
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!windowdef::HasOwnWindow(*def)) continue;
    if (def->kind == ControlKind::TextBox) {
      paper_->SetScale(ratio(), fonts_.Of(def->font));
      paper_->Create(hwnd(), instance, *def, fonts_.Of(def->font));
      windows_[windowdef::RowNumber(*def)] = paper_->hwnd();
      continue;
    }
    // Every button is a key of the window's own class: the hidden ones too (Command1, the option
    // buttons outside the window), which nobody sees and which a system button class would
    // only slow the start down for.
    auto button = std::make_unique<FlatButton>(*def, keys_);
    if (!button->Create(hwnd(), instance, static_cast<int>(buttons_.size()) + 100)) continue;
    windows_[windowdef::RowNumber(*def)] = button->hwnd();
    buttons_.push_back(std::move(button));
  }
  // the focus starts on the first control of the tab order
  for (const ControlDef* def : windowdef::TabOrder()) {
    if (HWND first = control(*def)) {
      ::SetFocus(first);
      break;
    }
  }
}

void CalculatorWindow::UseDpi(int dpi) {
  dpi_ = dpi;
  if (!pictures_ || !windowdef::SameScale(pictures_->ratio(), windowdef::RatioFromDpi(dpi))) {
    pictures_ = std::make_unique<PictureSet>(instance_, dpi);
  }
  const double ratio = pictures_->ratio();
  fonts_.SetRatio(ratio);
  drawn_.SetScale(*pictures_);
  if (const windowdef::Point keySize = KeySurfaceSize(ratio);
      keySurface_->width() != keySize.x || keySurface_->height() != keySize.y) {
    keySurface_ = std::make_unique<Surface>(keySize.x, keySize.y);
  }
  keys_.picture = keySurface_.get();
  keys_.ratio = ratio;
  keys_.pictures = pictures_.get();
  for (const auto& button : buttons_) button->Place();
  if (paper_ && paper_->hwnd() != nullptr) {
    paper_->SetScale(ratio, fonts_.Of(windowdef::Row(windowdef::ControlId::Text1).font));
    paper_->Sync(controller_.tape());
  }
  // a window being made is cut and composed once it is loaded
  if (!loaded_) return;
  Reshape();
  ComposeFrame();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void CalculatorWindow::Reshape() {
  // the outline, cut from the skin's pixels as the screen shows them; the window owns the
  // region from here on
  if (Region outline = RegionFromRects(pictures_->ShownOutline())) {
    if (SetWindowRgn(hwnd(), outline.get(), TRUE)) outline.release();
  }
  const windowdef::CursorDef& c = windowdef::Row(windowdef::ControlId::Label5).extras.cursor;
  if (const windowdef::Bitmap* hand = pictures_->Shown(c.picture)) {
    const windowdef::Rect hot = windowdef::DeviceRect({c.hotX, c.hotY, 0, 0}, ratio());
    handCursor_ = CursorFrom(*hand, hot.x, hot.y);
  }
}

void CalculatorWindow::AddToolTips() {
  // the common controls' library is loaded here, once the window is on the screen
  INITCOMMONCONTROLSEX common{sizeof(common), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);
  for (const auto& button : buttons_) {
    const ControlDef& def = button->def();
    const std::string text = windowdef::ToolTipOf(def);
    if (text.empty()) continue;
    if (toolTip_.get() == nullptr) {
      toolTip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr, instance_, nullptr));
      keys_.toolTip = toolTip_.get();
    }
    std::wstring tip = platform::WideFromUtf8(text).value_or(L"");
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    // the key hands its mouse messages on (FlatButton); the tip is transparent for the mouse, so
    // that a press on it goes to the key it covers (its WM_NCHITTEST answers HTTRANSPARENT)
    info.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;
    info.hwnd = hwnd();
    info.uId = reinterpret_cast<UINT_PTR>(button->hwnd());
    info.lpszText = tip.data();
    SendMessageW(toolTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

}  // namespace win32
