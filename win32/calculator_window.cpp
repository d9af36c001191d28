#include "win32/calculator_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/win/export_action.h"
#include "platform/win/utf.h"
#include "win32/about_box.h"
#include "win32/fonts.h"
#include "win32/outline_region.h"
#include "win32/drawing.h"
#include "window/click.h"
#include "window/moving_parts.h"
#include "window/pictures.h"

namespace win32 {
namespace {

using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ControlKind;

constexpr wchar_t kMainClass[] = L"BivorCalculator";
constexpr wchar_t kKeyClass[] = L"BivorKey";
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 100;
constexpr UINT kAddToolTips = WM_APP + 1;
constexpr UINT_PTR kRepeat = 2;  // a held paper key's timer

std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8).value_or(L""); }

bool Windowed(const ControlDef& def) {
  switch (def.kind) {
    case ControlKind::FlatButton:
    case ControlKind::SystemButton:
    case ControlKind::TextBox:
    case ControlKind::OptionButton:
      return true;
    default:
      return false;
  }
}

void Line(HDC dc, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  // a one-pixel line from (x0, y0) to (x1, y1), both ends included
  const Brush brush(CreateSolidBrush(Rgb(rgb)));
  const RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
  FillRect(dc, &r, brush.get());
}

windowdef::Rect Union(const windowdef::Rect& a, const windowdef::Rect& b) { return a.united(b); }

// The size of the largest key: every key is drawn in one picture of that size.
windowdef::Point KeySurfaceSize() {
  windowdef::Point size;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != ControlKind::FlatButton) continue;
    size.x = std::max(size.x, def.place().width);
    size.y = std::max(size.y, def.place().height);
  }
  return size;
}

}  // namespace

// ------------------------------------------------------------------------------------ engine ports

void WindowPorts::SetFocus(const platform::ControlRef& control) {
  if (HWND hwnd = window_.control(control.name, control.index)) pending_ = hwnd;
}

void WindowPorts::ApplyFocus() {
  const HWND hwnd = std::exchange(pending_, nullptr);
  if (hwnd != nullptr && GetFocus() != hwnd) ::SetFocus(hwnd);
}

void WindowPorts::QueueKeystrokes(std::string_view keys) {
  const HWND hwnd = window_.hwnd();
  if (hwnd == nullptr) return;
  constexpr std::string_view kTab = "{TAB}";
  for (std::size_t i = 0; i < keys.size();) {
    if (keys.size() - i >= kTab.size()) {
      std::string upper(keys.substr(i, kTab.size()));
      std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      });
      if (upper == kTab) {
        PostMessageW(hwnd, WM_CHAR, L'\t', 1);
        i += kTab.size();
        continue;
      }
    }
    // one UTF-8 character, posted as its UTF-16 units
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(keys[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    for (wchar_t unit : Wide(keys.substr(i, length))) PostMessageW(hwnd, WM_CHAR, unit, 1);
    i += length;
  }
}

// ------------------------------------------------------------------------------------ the window

CalculatorWindow::CalculatorWindow(Services services)
    : files_(services.files ? services.files : &winFiles_),
      clipboard_(services.clipboard),
      tape_(services.separators ? *services.separators : platform::WinLocale().UserSeparators()),
      ports_(*this),
      calc_(tape_, ports_),
      frame_(windowdef::kClientWidth, windowdef::kClientHeight),
      keySurface_(KeySurfaceSize().x, KeySurfaceSize().y) {}

CalculatorWindow::~CalculatorWindow() {
  // the controls go with the main window; their objects outlive the windows
  hwnd_.reset();
}

bool CalculatorWindow::RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW main{};
  main.cbSize = sizeof(main);
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  main.lpszClassName = kMainClass;
  WNDCLASSEXW key = main;
  key.lpfnWndProc = KeyProc;
  key.lpszClassName = kKeyClass;
  const auto registered = [](const WNDCLASSEXW& wc) {
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  };
  return registered(main) && registered(key) && TapeView::RegisterClass(instance) && RegisterAboutBox(instance);
}

bool CalculatorWindow::Create(HINSTANCE instance, bool show) {
  instance_ = instance;
  if (!RegisterClasses(instance)) return false;
  // placed in the middle of the primary screen's work area
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - windowdef::kClientWidth) / 2;
  const int y = work.top + (work.bottom - work.top - windowdef::kClientHeight) / 2;
  // the window procedure takes the window into hwnd_ as it is created (WM_NCCREATE)
  const HWND created = CreateWindowExW(WS_EX_TOPMOST | WS_EX_APPWINDOW, kMainClass, L"Calculadora",
                                       WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                                       windowdef::kClientWidth, windowdef::kClientHeight, nullptr, nullptr,
                                       instance, this);
  if (created == nullptr || created != hwnd_.get() || !frame_.valid()) return false;

  bigIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXICON));
  smallIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXSMICON));
  if (bigIcon_.get() != nullptr) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  if (smallIcon_.get() != nullptr) {
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  }
  winClipboard_ = std::make_unique<platform::WinClipboard>(hwnd());
  if (clipboard_ == nullptr) clipboard_ = winClipboard_.get();

  BuildControls(instance);
  // the outline, cut from the skin's pixels in one go; the window owns the region from here on
  if (Region outline = SkinOutline()) {
    if (SetWindowRgn(hwnd(), outline.get(), FALSE)) outline.release();
  }
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Form_Load();
  if (show) {
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    UpdateWindow(hwnd());
  }
  // the tool tip is a window of its own, made once the calculator is on the screen
  PostMessageW(hwnd(), kAddToolTips, 0, 0);
  return true;
}

HFONT CalculatorWindow::FontOf(const windowdef::FontDef& def) {
  const windowdef::FontDef& s = def.face == windowdef::Face::Window ? windowdef::kWindowFont : def;
  for (const FontEntry& entry : fonts_) {
    if (entry.def.face == s.face && entry.def.points == s.points && entry.def.bold == s.bold) return entry.font.get();
  }
  fonts_.push_back({s, MakeFont(s)});
  return fonts_.back().font.get();
}

void CalculatorWindow::BuildControls(HINSTANCE instance) {
  paper_ = std::make_unique<TapeView>(*this);
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!Windowed(*def)) continue;
    const windowdef::Rect r = def->place();
    if (def->kind == ControlKind::TextBox) {
      paper_->Create(hwnd(), instance, *def, FontOf(def->font));
      continue;
    }
    auto control = std::make_unique<Control>();
    control->owner = this;
    control->def = def;
    const std::wstring caption = Wide(def->caption);
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(controls_.size() + 100));
    // Every button is a key of the window's own class: the hidden ones too (Command1, the option
    // buttons outside the window), which nobody sees and which a system button class would
    // only slow the start down for.
    control->hwnd.reset(CreateWindowExW(0, kKeyClass, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.x,
                                        r.y, r.width, r.height, hwnd(), id, instance, control.get()));
    if (control->hwnd.get() == nullptr) continue;
    controls_.push_back(std::move(control));
  }
  if (const windowdef::Bitmap* hand = windowdef::FindBitmap(windowdef::FindControl("Label5")->extras.cursor.picture)) {
    const windowdef::CursorDef& c = windowdef::FindControl("Label5")->extras.cursor;
    handCursor_ = CursorFrom(*hand, c.hotX, c.hotY);
  }
  // the focus starts on the first control of the tab order
  for (const ControlDef* def : windowdef::TabOrder()) {
    if (HWND first = control(def->name, def->index)) {
      ::SetFocus(first);
      break;
    }
  }
}

void CalculatorWindow::AddToolTips() {
  // the common controls' library is loaded here, once the window is on the screen
  INITCOMMONCONTROLSEX common{sizeof(common), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);
  for (const auto& control : controls_) {
    const ControlDef& def = *control->def;
    if (def.extras.toolTip.empty()) continue;
    if (toolTip_.get() == nullptr) {
      toolTip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr, instance_, nullptr));
    }
    std::wstring tip = Wide(def.extras.toolTip);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND;  // the key hands its mouse messages on (OnKey)
    info.hwnd = hwnd();
    info.uId = reinterpret_cast<UINT_PTR>(control->hwnd.get());
    info.lpszText = tip.data();
    SendMessageW(toolTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void CalculatorWindow::Form_Load() {
  calc_.Form_Load();
  Compose({0, 0, windowdef::kClientWidth, windowdef::kClientHeight});
  SyncView();
}

HWND CalculatorWindow::control(std::string_view name, std::int16_t index) const {
  if (name == "Text1" && index < 0) return paper_ ? paper_->hwnd() : nullptr;
  for (const auto& c : controls_) {
    if (c->def->name == name && c->def->index == index) return c->hwnd.get();
  }
  return nullptr;
}

// ------------------------------------------------------------------------------------ events

void CalculatorWindow::Click(const ControlDef& def) {
  try {
    RunClickHandler(def);
  } catch (const std::exception&) {
    // no key ends the program: whatever a handler did not trap shows as "error"
    calc_.ShowError();
  }
  SyncView();
}

void CalculatorWindow::RunClickHandler(const ControlDef& def) {
  switch (windowdef::RunClick(def, calc_)) {
    case windowdef::ClickResult::Export: cmdnote_Click(); break;
    case windowdef::ClickResult::Copy: CopyButton_Click(); break;
    case windowdef::ClickResult::Close: PostMessageW(hwnd(), WM_CLOSE, 0, 0); break;
    case windowdef::ClickResult::About: Label5_Click(); break;
    case windowdef::ClickResult::Handled:
    case windowdef::ClickResult::Unhandled: break;
  }
}

void CalculatorWindow::KeyPress(wchar_t code) {
  char16_t key = static_cast<char16_t>(code);
  try {
    calc_.Form_KeyPress(key);
  } catch (const std::exception&) {
    calc_.ShowError();
  }
  SyncView();
}

void CalculatorWindow::TabStep(bool backwards) {
  const std::span<const ControlDef* const> order = windowdef::TabOrder();
  const HWND focus = GetFocus();
  std::size_t at = order.size();
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (control(order[k]->name, order[k]->index) == focus) at = k;
  }
  const std::size_t n = order.size();
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t k = at == n ? (backwards ? n - step : step - 1)
                                  : (backwards ? (at + n - step) % n : (at + step) % n);
    const ControlDef& def = *order[k];
    if (windowdef::FocusOf(def) != windowdef::Focus::Tab) continue;
    if (HWND next = control(def.name, def.index)) {
      tabbing_ = true;
      ::SetFocus(next);
      tabbing_ = false;
      return;
    }
  }
}

bool CalculatorWindow::PreviewMessage(MSG& msg) {
  const HWND main = hwnd();
  if (main == nullptr || (msg.hwnd != main && !IsChild(main, msg.hwnd))) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
      if (msg.wParam == VK_ESCAPE) {
        Click(*windowdef::FindControl("Command1"));
      } else if (msg.wParam == VK_TAB) {
        TabStep(GetKeyState(VK_SHIFT) < 0);
      } else {
        // the character it types comes as WM_CHAR; the key itself reaches no control
        TranslateMessage(&msg);
      }
      return true;
    case WM_KEYUP:
      return true;
    case WM_CHAR:
      if (msg.wParam == L'\t') {
        TabStep(false);
      } else {
        KeyPress(static_cast<wchar_t>(msg.wParam));
      }
      return true;
    default:
      return false;
  }
}

int CalculatorWindow::Run() {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreviewMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void CalculatorWindow::PumpMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    if (PreviewMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// ------------------------------------------------------------------------------------ the view

void CalculatorWindow::SyncView() {
  if (hwnd() == nullptr) return;
  ports_.ApplyFocus();
  const auto caption = [&](std::string& shown, const std::string& now, const char* name) {
    if (shown == now) return;
    shown = now;
    Dirty(windowdef::FindControl(name)->place());
  };
  caption(shown_.Readout, calc_.Readout(), "Readout");
  caption(shown_.Label1, calc_.Label1(), "Label1");
  caption(shown_.lblmemoflag, calc_.lblmemoflag(), "lblmemoflag");

  if (paper_) paper_->Sync(tape_);
  SyncRoller();
  const auto knob = [&](windowdef::Point& shown, windowdef::Point now, const char* name) {
    if (shown == now) return;
    const ControlDef& def = *windowdef::FindControl(name);
    const windowdef::Rect size = def.place();
    Dirty({shown.x, shown.y, size.width, size.height});
    shown = now;
    Dirty({now.x, now.y, size.width, size.height});
  };
  knob(shown_.printerKnob, windowdef::PrinterKnobAt(tape_), "Image4");
  knob(shown_.decimalKnob, windowdef::DecimalKnobAt(tape_), "Image3");
  Repaint();
}

void CalculatorWindow::SyncRoller() {
  const tape::PaperGeometry& g = tape_.paper().geometry();
  const windowdef::Point roller = windowdef::RollerAt(g);
  const windowdef::Rect line = windowdef::LineAt(g);
  if (roller != shown_.roller || line != shown_.line) {
    const windowdef::Bitmap* picture = windowdef::FindBitmap(windowdef::FindControl("Image2")->picture);
    const int w = picture ? picture->width : 0;
    const int h = picture ? picture->height : 0;
    Dirty({shown_.roller.x, shown_.roller.y, w, h});
    Dirty(shown_.line);
    shown_.roller = roller;
    shown_.line = line;
    Dirty({roller.x, roller.y, w, h});
    Dirty(line);
  }
  // a feed while the timer runs leaves it running
  if (g.Timer1Enabled && !timerRunning_) {
    timerRunning_ = SetTimer(hwnd(), kTimer1, kTimer1Interval, nullptr) != 0;
  } else if (!g.Timer1Enabled && timerRunning_) {
    KillTimer(hwnd(), kTimer1);
    timerRunning_ = false;
  }
}

void CalculatorWindow::Timer1_Timer() {
  // one shot: the tick lowers the roller and nothing else
  KillTimer(hwnd(), kTimer1);
  timerRunning_ = false;
  tape_.paper().Timer1_Timer();
  SyncRoller();
  Repaint();
}

void CalculatorWindow::Text1_GotFocus() { ports_.QueueKeystrokes("{TAB}"); }

void CalculatorWindow::Label5_Click() {
  aboutOpen_ = true;
  ShowAboutBox(hwnd(), instance_, bigIcon_.get(), smallIcon_.get());
  aboutOpen_ = false;
}

void CalculatorWindow::cmdnote_Click() {
  if (!platform::ExportTape(*files_, tape_.ExportBytes())) calc_.ShowError();
}

void CalculatorWindow::CopyButton_Click() {
  if (!clipboard_->SetText(calc_.Readout())) calc_.ShowError();
}

void CalculatorWindow::Dirty(const windowdef::Rect& area) {
  dirty_ = Union(dirty_, Intersect(area, {0, 0, windowdef::kClientWidth, windowdef::kClientHeight}));
}

void CalculatorWindow::Repaint() {
  if (dirty_.empty()) return;
  const windowdef::Rect area = std::exchange(dirty_, {});
  Compose(area);
  const RECT r = ToRect(area);
  InvalidateRect(hwnd(), &r, FALSE);
}

windowdef::Rect CalculatorWindow::PlaceOf(const ControlDef& def) const {
  windowdef::Rect r = def.place();
  switch (def.id) {
    case ControlId::Image4: return {shown_.printerKnob.x, shown_.printerKnob.y, r.width, r.height};
    case ControlId::Image3: return {shown_.decimalKnob.x, shown_.decimalKnob.y, r.width, r.height};
    case ControlId::Label7:
      if (shown_.label7Width > 0) r.width = shown_.label7Width;
      return r;
    default: return r;
  }
}

std::string_view CalculatorWindow::CaptionOf(const ControlDef& def) const {
  switch (def.id) {
    case ControlId::Readout: return shown_.Readout;
    case ControlId::Label1: return shown_.Label1;
    case ControlId::lblmemoflag: return shown_.lblmemoflag;
    default: return def.caption;
  }
}

void CalculatorWindow::Compose(const windowdef::Rect& area) {
  if (!frame_.valid() || area.empty()) return;
  for (const ControlDef* def : windowdef::StackingOrder()) {
    switch (def->kind) {
      case ControlKind::Picture:
        if (const windowdef::Bitmap* picture = windowdef::FindBitmap(def->picture)) {
          const windowdef::Rect at = PlaceOf(*def);
          GdiFlush();
          frame_.Draw(*picture, {at.x, at.y}, Intersect(area, at));
        }
        break;
      case ControlKind::Roller:
        if (const windowdef::Bitmap* picture = windowdef::FindBitmap(def->picture)) {
          GdiFlush();
          frame_.Draw(*picture, shown_.roller, area);
          frame_.Fill(Intersect(shown_.line, area), windowdef::FindControl("Line1")->text);
        }
        break;
      case ControlKind::Label:
        DrawLabel(*def, area);
        break;
      case ControlKind::Shape: {
        const windowdef::Rect r = Intersect(def->place(), area);
        if (r.empty()) break;
        const HDC dc = frame_.dc();
        SaveDC(dc);
        IntersectClipRect(dc, area.x, area.y, area.right(), area.bottom());
        const windowdef::Rect p = def->place();
        Line(dc, p.x, p.y, p.right() - 1, p.y, def->text);
        Line(dc, p.x, p.bottom() - 1, p.right() - 1, p.bottom() - 1, def->text);
        Line(dc, p.x, p.y, p.x, p.bottom() - 1, def->text);
        Line(dc, p.right() - 1, p.y, p.right() - 1, p.bottom() - 1, def->text);
        RestoreDC(dc, -1);
        break;
      }
      default:
        break;
    }
  }
  GdiFlush();
}

void CalculatorWindow::DrawLabel(const ControlDef& def, const windowdef::Rect& area) {
  const std::string_view caption = CaptionOf(def);
  const bool border = def.extras.border;
  if (def.face == windowdef::kNoColour && !border && caption.empty()) return;  // a click zone
  const HDC dc = frame_.dc();
  const HFONT font = FontOf(def.font);
  const std::wstring text = Wide(caption);
  if (def.extras.autoSize && shown_.label7Width == 0) {
    const Selected selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    shown_.label7Width = size.cx + (border ? 6 : 1);
  }
  const windowdef::Rect place = PlaceOf(def);
  const windowdef::Rect clip = Intersect(place, area);
  if (clip.empty()) return;
  SaveDC(dc);
  IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
  if (def.face != windowdef::kNoColour) {
    const Brush face(CreateSolidBrush(Rgb(def.face)));
    const RECT r = ToRect(place);
    FillRect(dc, &r, face.get());
  }
  if (border) {
    Line(dc, place.x, place.y, place.right() - 1, place.y, 0x202020);
    Line(dc, place.x, place.bottom() - 1, place.right() - 1, place.bottom() - 1, 0x202020);
    Line(dc, place.x, place.y, place.x, place.bottom() - 1, 0x202020);
    Line(dc, place.right() - 1, place.y, place.right() - 1, place.bottom() - 1, 0x202020);
  }
  if (!text.empty()) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Rgb(def.text));
    RECT box = ToRect(place);
    if (border) InflateRect(&box, -2, 0);
    UINT flags = DT_TOP | DT_NOPREFIX;
    if (def.extras.align == windowdef::Align::Right) {
      flags |= DT_RIGHT | DT_SINGLELINE;
    } else {
      flags |= def.extras.autoSize ? DT_SINGLELINE : DT_WORDBREAK;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
  }
  RestoreDC(dc, -1);
}

const ControlDef* CalculatorWindow::HitTest(POINT at) const {
  const windowdef::Point p{at.x, at.y};
  const std::span<const ControlDef* const> order = windowdef::StackingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ControlDef& def = **it;
    if (Windowed(def)) continue;
    switch (def.kind) {
      case ControlKind::Roller: {
        // the roller and its line take the press; the skin round them moves the window
        const windowdef::Bitmap* picture = windowdef::FindBitmap(def.picture);
        const windowdef::Rect roller{shown_.roller.x, shown_.roller.y, picture ? picture->width : 0,
                                     picture ? picture->height : 0};
        if (roller.contains(p) || shown_.line.contains(p)) return &def;
        break;
      }
      case ControlKind::Picture:
      case ControlKind::Label:
      case ControlKind::Shape:
        if (PlaceOf(def).contains(p)) return &def;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

// ------------------------------------------------------------------------------------ the mouse

void CalculatorWindow::MousePress(int button, POINT at) {
  const ControlDef* hit = HitTest(at);
  if (hit == nullptr) return;
  if (hit->id == ControlId::Image1) {
    if (button == 0) {
      // the left button: the system moves the window until the button is released
      ReleaseCapture();
      POINT screen = at;
      ClientToScreen(hwnd(), &screen);
      SendMessageW(hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
      return;
    }
    // another button: the window follows the pointer until any button is released
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT r{};
    GetWindowRect(hwnd(), &r);
    grab_ = {pointer.x - r.left, pointer.y - r.top};
    following_ = true;
    SetCapture(hwnd());
    return;
  }
  // every press on a label stays with it; a left click calls its handler on release
  if (button == 0 && hit->kind == ControlKind::Label) {
    pressedLabel_ = hit;
    SetCapture(hwnd());
  }
}

void CalculatorWindow::MouseRelease(int button, POINT at) {
  // a release always ends a drag, whatever button is still held
  const ControlDef* label = std::exchange(pressedLabel_, nullptr);
  const bool wasFollowing = std::exchange(following_, false);
  if (GetCapture() == hwnd()) ReleaseCapture();
  if (wasFollowing) return;
  if (label != nullptr && button == 0 && PlaceOf(*label).contains(windowdef::Point{at.x, at.y})) Click(*label);
}

void CalculatorWindow::FollowPointer() {
  if (!following_) return;
  POINT pointer{};
  GetCursorPos(&pointer);
  SetWindowPos(hwnd(), nullptr, pointer.x - grab_.x, pointer.y - grab_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ------------------------------------------------------------------------------------ procedures

LRESULT CALLBACK CalculatorWindow::MainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<CalculatorWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_.reset(hwnd);
  }
  auto* self = reinterpret_cast<CalculatorWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, w, l);
  return self->OnMain(message, w, l);
}

LRESULT CalculatorWindow::OnMain(UINT message, WPARAM w, LPARAM l) {
  const HWND main = hwnd();
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  switch (message) {
    case WM_PAINT: {
      const PaintDc paint(main);
      const RECT& r = paint.area();
      BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, frame_.dc(), r.left, r.top, SRCCOPY);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the frame covers the whole window
    case WM_LBUTTONDOWN: MousePress(0, at); return 0;
    case WM_RBUTTONDOWN: MousePress(1, at); return 0;
    case WM_MBUTTONDOWN: MousePress(2, at); return 0;
    case WM_LBUTTONUP: MouseRelease(0, at); return 0;
    case WM_RBUTTONUP: MouseRelease(1, at); return 0;
    case WM_MBUTTONUP: MouseRelease(2, at); return 0;
    case WM_MOUSEMOVE: FollowPointer(); return 0;
    case WM_CAPTURECHANGED:
      following_ = false;
      pressedLabel_ = nullptr;
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(w) == main && LOWORD(l) == HTCLIENT && handCursor_.get() != nullptr) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(main, &pointer);
        const ControlDef* hit = HitTest(pointer);
        SetCursor(hit != nullptr && !hit->extras.cursor.picture.empty() ? handCursor_.get()
                                                                         : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_CHAR:
      // a character dispatched past the key preview (in a loop of the system's own)
      if (w == L'\t') {
        TabStep(false);
      } else {
        KeyPress(static_cast<wchar_t>(w));
      }
      return 0;
    case WM_TIMER:
      if (w == kTimer1) Timer1_Timer();
      return 0;
    case WM_MOUSEWHEEL: {
      // Windows sends the wheel to the window under the pointer or to the focus, and a key hands
      // it on to here: it rolls the paper when the pointer is over the paper
      const POINT pointer{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      RECT paper{};
      if (paper_ && (GetWindowLongPtrW(paper_->hwnd(), GWL_STYLE) & WS_VISIBLE) &&
          GetWindowRect(paper_->hwnd(), &paper) &&
          PtInRect(&paper, pointer)) {
        paper_->Wheel(GET_WHEEL_DELTA_WPARAM(w));
      }
      return 0;
    }
    case kAddToolTips:
      AddToolTips();
      return 0;
    case WM_ACTIVATE:
      // the focus comes back to the control that had it when the window was left
      if (LOWORD(w) == WA_INACTIVE) {
        if (const HWND focus = GetFocus(); focus != nullptr && IsChild(main, focus)) lastFocus_ = focus;
        return 0;
      }
      if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(main, lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(main, lastFocus_)) ::SetFocus(lastFocus_);
      return 0;
    case WM_CLOSE:
      DestroyWindow(main);
      return 0;
    case WM_DESTROY:
      KillTimer(main, kTimer1);
      timerRunning_ = false;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(main, GWLP_USERDATA, 0);
      hwnd_.release();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(main, message, w, l);
}

LRESULT CALLBACK CalculatorWindow::KeyProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
  }
  auto* key = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (key == nullptr || key->owner == nullptr) return DefWindowProcW(hwnd, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcW(hwnd, message, w, l);
  }
  return key->owner->OnKey(*key, hwnd, message, w, l);
}

LRESULT CalculatorWindow::OnKey(Control& key, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (toolTip_.get() != nullptr && !key.def->extras.toolTip.empty() && message >= WM_MOUSEFIRST &&
      message <= WM_MOUSELAST) {
    MSG relayed{hwnd, message, w, l, 0, {}};
    SendMessageW(toolTip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_PAINT: {
      const PaintDc paint(hwnd);
      PaintKey(paint.get(), hwnd, *key.def, key.down, key.keyboardFocus && GetFocus() == hwnd, FontOf(key.def->font),
               keySurface_);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      // a key takes the focus when clicked, and is drawn pushed in while held
      ::SetFocus(hwnd);
      key.pressed = true;
      key.down = true;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      // a paper key held down clicks again and again, and once more when let go over it
      if (key.def->extras.autoRepeat) SetTimer(hwnd, kRepeat, windowdef::kAutoRepeatDelayMs, nullptr);
      return 0;
    case WM_TIMER:
      if (w != kRepeat) return 0;
      if (!key.pressed) {
        KillTimer(hwnd, kRepeat);
        return 0;
      }
      SetTimer(hwnd, kRepeat, windowdef::kAutoRepeatIntervalMs, nullptr);
      if (key.down) Click(*key.def);
      return 0;
    case WM_MOUSEMOVE:
      if (key.pressed) {
        RECT r{};
        GetClientRect(hwnd, &r);
        const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) != FALSE;
        if (inside != key.down) {
          key.down = inside;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!key.pressed) return 0;
      RECT r{};
      GetClientRect(hwnd, &r);
      const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) != FALSE;
      key.pressed = false;
      key.down = false;
      KillTimer(hwnd, kRepeat);
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, FALSE);
      if (inside) Click(*key.def);
      return 0;
    }
    case WM_CAPTURECHANGED:
      KillTimer(hwnd, kRepeat);
      if (key.pressed || key.down) {
        key.pressed = false;
        key.down = false;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_SETFOCUS:
      // the focus rectangle shows only when the focus came by the Tab key
      key.keyboardFocus = tabbing_;
      if (key.keyboardFocus) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      if (key.keyboardFocus) InvalidateRect(hwnd, nullptr, FALSE);
      key.keyboardFocus = false;
      if (key.pressed) ReleaseCapture();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, w, l);
  }
}

}  // namespace win32
