#include "win32/control_builder.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "platform/win/utf.h"
#include "window/pointer.h"

namespace win32 {

using windowdef::ControlDef;
using windowdef::ControlKind;

ControlBuilder::ControlBuilder(OnClick onClick, std::function<void()> onPaperFocus,
                               std::function<LRESULT(const ControlDef&, WPARAM, LPARAM)> getObject)
    : onClick_(std::move(onClick)), onPaperFocus_(std::move(onPaperFocus)) {
  keys_.onClick = onClick_;
  keys_.getObject = std::move(getObject);
}

void ControlBuilder::Build(HWND main, HINSTANCE instance) {
  paper_ = std::make_unique<TapeView>(onClick_, onPaperFocus_);
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!windowdef::HasOwnWindow(*def)) continue;
    if (def->kind == ControlKind::TextBox) {
      paper_->SetScale(keys_.ratio, keys_.fonts->Of(def->font));
      paper_->Create(main, instance, *def, keys_.fonts->Of(def->font));
      continue;
    }
    // Every button is a key of the window's own class: the hidden ones too (Command1, the option
    // buttons outside the window), which nobody sees and which a system button class would
    // only slow the start down for.
    auto button = std::make_unique<FlatButton>(*def, keys_);
    if (!button->Create(main, instance, static_cast<int>(buttons_.size()) + 100)) continue;
    buttons_.push_back(std::move(button));
  }
  // the focus starts on the first control of the tab order
  for (const ControlDef* def : windowdef::TabOrder()) {
    if (HWND first = control(def->name, def->index)) {
      ::SetFocus(first);
      break;
    }
  }
}

void ControlBuilder::UseLayout(DpiLayout& layout, const tape::Tape& tape) {
  keys_.picture = &layout.keySurface();
  keys_.fonts = &layout.fonts();
  keys_.ratio = layout.ratio();
  keys_.pictures = &layout.pictures();
  for (const auto& button : buttons_) button->Place();
  if (paper_ && paper_->hwnd() != nullptr) {
    paper_->SetScale(keys_.ratio, keys_.fonts->Of(windowdef::Row(windowdef::ControlId::Text1).font));
    paper_->Sync(tape);
  }
}

HWND ControlBuilder::control(std::string_view name, std::int16_t index) const {
  if (name == "Text1" && index < 0) return paper_ ? paper_->hwnd() : nullptr;
  for (const auto& button : buttons_) {
    if (button->def().name == name && button->def().index == index) return button->hwnd();
  }
  return nullptr;
}

void ControlBuilder::AddToolTips(HWND main, HINSTANCE instance) {
  // the common controls' library is loaded here, once the window is on the screen
  INITCOMMONCONTROLSEX common{sizeof(common), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);
  for (const auto& button : buttons_) {
    const ControlDef& def = button->def();
    const std::string text = windowdef::ToolTipOf(def);
    if (text.empty()) continue;
    if (toolTip_.get() == nullptr) {
      toolTip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr, instance, nullptr));
      keys_.toolTip = toolTip_.get();
    }
    std::wstring tip = platform::WideFromUtf8(text).value_or(L"");
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    // the key hands its mouse messages on (FlatButton); the tip is transparent for the mouse, so
    // that a press on it goes to the key it covers (its WM_NCHITTEST answers HTTRANSPARENT)
    info.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;
    info.hwnd = main;
    info.uId = reinterpret_cast<UINT_PTR>(button->hwnd());
    info.lpszText = tip.data();
    SendMessageW(toolTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

}  // namespace win32
