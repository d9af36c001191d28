#include "win32/calculator_window.h"

#include <windowsx.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "platform/win/export_action.h"
#include "platform/win/utf.h"
#include "win32/about_box.h"
#include "win32/drawing.h"
#include "win32/picture_set.h"
#include "win32/window_class.h"
#include "window/paste.h"
#include "window/picture_scale.h"
#include "window/pictures.h"
#include "window/pointer.h"

namespace win32 {
namespace {

using windowdef::ControlDef;
using windowdef::ControlKind;

constexpr wchar_t kMainClass[] = L"BivorCalculator";
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kAddToolTips = WM_APP + 1;
constexpr UINT kScreenReaderPress = WM_APP + 2;  // wParam: the row in MainWindowControls()
constexpr UINT kMakeControls = WM_APP + 3;

// The pictures the window shows: its controls' and the hand pointer's, each once.
std::vector<std::string> WindowPictures() {
  std::vector<std::string> names;
  const auto add = [&names](std::string_view name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  };
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    add(def.picture);
    add(def.extras.cursor.picture);
  }
  return names;
}

}  // namespace

CalculatorWindow::CalculatorWindow(Services services)
    : files_(services.files ? services.files : &winFiles_),
      clipboard_(services.clipboard),
      dialogs_(services.dialogs ? services.dialogs : &systemDialogs_),
      ports_(hwnd_),
      controller_(services.separators ? *services.separators : platform::WinLocale().UserSeparators(), ports_),
      preview_([this](const windowdef::KeyEvent& event) { return Key(event); },
               [this](const windowdef::Shortcut& shortcut) { Apply(controller_.Shortcut(shortcut)); }),
      firstDpi_(services.dpi),
      drawn_(controller_.shown()),
      input_(drawn_, [this](const ControlDef& def) { Click(def); }),
      controls_([this](const ControlDef& def) { Click(def); }, [this] { controller_.Text1_GotFocus(); },
                [this](const ControlDef& def, WPARAM w, LPARAM l) { return readers_->AnswerGetObject(w, l, &def); }),
      readers_(std::make_unique<ScreenReaders>(ScreenReaderSource())) {}

ReaderSource CalculatorWindow::ScreenReaderSource() {
  ReaderSource source;
  source.window = [this] { return hwnd(); };
  source.caption = [this](const ControlDef& def) { return windowdef::CaptionNow(def, controller_.shown()); };
  source.windowOf = [this](const ControlDef& def) { return control(def); };
  source.place = [this](const ControlDef& def) {
    // a window stands where it is (the paper is cut to the main window), a drawn control where
    // it is drawn
    if (const HWND own = control(def)) {
      RECT r{};
      GetWindowRect(own, &r);
      MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
      return windowdef::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    return drawn_.Device(drawn_.PlaceOf(def));
  };
  source.paperText = [this] {
    std::wstring text;
    const TapeView* paper = controls_.paper();
    for (std::size_t k = 1; paper && k < paper->lineCount(); ++k) {
      if (k > 1) text += L'\n';
      text += platform::WideFromUtf8(paper->line(k)).value_or(L"");
    }
    return text;
  };
  source.tape = [this]() -> const tape::Tape& { return controller_.tape(); };
  source.pressLater = [this](const ControlDef& def) {
    const std::span<const ControlDef> rows = windowdef::MainWindowControls();
    PostMessageW(hwnd(), kScreenReaderPress, static_cast<WPARAM>(&def - rows.data()), 0);
  };
  return source;
}

CalculatorWindow::~CalculatorWindow() {
  // the controls go with the main window; their objects outlive the windows
  hwnd_.reset();
}

bool CalculatorWindow::RegisterClasses(HINSTANCE instance) {
  return RegisterWindowClass(instance, kMainClass, ObjectProc<CalculatorWindow, &CalculatorWindow::OnMessage>) &&
         FlatButton::RegisterClass(instance) && TapeView::RegisterClass(instance) && RegisterAboutBox(instance);
}

bool CalculatorWindow::Create(HINSTANCE instance, bool show) {
  instance_ = instance;
  if (!RegisterClasses(instance) || !CreateMainWindow(instance)) return false;
  winClipboard_ = std::make_unique<platform::WinClipboard>(hwnd());
  if (clipboard_ == nullptr) clipboard_ = winClipboard_.get();
  tapeMenu_ = std::make_unique<TapeMenu>(controller_.tape(), *files_, *dialogs_);
  // a file port that tells an opener's end late gets the window synced then (WinFiles says it
  // when the opener starts)
  controller_.UsePorts({files_, clipboard_, platform::DefaultExportTargets, "\r\n", [this] { SyncView(); }});

  // Shown, the window's own controls are made once its first frame is on the screen, with the
  // keys' faces in that frame until then. Their making is the first message the window handles
  // after its frame: a posted message comes before any input, so the first click or key finds
  // them made.
  if (!show) controls_.Build(hwnd(), instance);
  layout_->Cut(hwnd());
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Form_Load();
  if (show) {
    PostMessageW(hwnd(), kMakeControls, 0, 0);
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    UpdateWindow(hwnd());
  }
  SetIcons(instance);
  // the tool tip is a window of its own, made once the calculator is on the screen
  PostMessageW(hwnd(), kAddToolTips, 0, 0);
  return true;
}

bool CalculatorWindow::CreateMainWindow(HINSTANCE instance) {
  // placed in the middle of the primary screen's work area, at the size the screen's dots per
  // inch give it (the system's until the window knows its own)
  const int systemDpi = firstDpi_ > 0 ? firstDpi_ : static_cast<int>(GetDpiForSystem());
  const windowdef::Point size = windowdef::DeviceClientSize(windowdef::RatioFromDpi(systemDpi));
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - size.x) / 2;
  const int y = work.top + (work.bottom - work.top - size.y) / 2;
  // the pictures for a denser screen are decoded while the window and its controls are made
  auto pictures = std::make_unique<PictureSet>(instance, systemDpi);
  pictures->Prefetch(WindowPictures());
  // the window procedure takes the window into hwnd_ as it is created (WM_NCCREATE)
  const std::wstring title = platform::WideFromUtf8(windowdef::kWindowTitle).value_or(L"");
  const HWND created = CreateWindowExW(WS_EX_TOPMOST | WS_EX_APPWINDOW, kMainClass, title.c_str(),
                                       WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, x, y, size.x, size.y,
                                       nullptr, nullptr, instance, this);
  if (created == nullptr || created != hwnd_.get()) return false;
  // the monitor the window is on may have dots per inch of its own
  const int dpi = firstDpi_ > 0 ? firstDpi_ : static_cast<int>(GetDpiForWindow(created));
  UseDpi(dpi > 0 ? dpi : systemDpi, std::move(pictures));
  if (!drawn_.frame().valid()) return false;
  if (const windowdef::Point own = windowdef::DeviceClientSize(ratio()); own != size) {
    SetWindowPos(created, nullptr, x + (size.x - own.x) / 2, y + (size.y - own.y) / 2, own.x, own.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return true;
}

void CalculatorWindow::SetIcons(HINSTANCE instance) {
  // The icons are for the task bar and the window switcher, not for the frame: they are read
  // from the resources and handed to the window once its first frame is painted.
  bigIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXICON));
  smallIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXSMICON));
  if (bigIcon_.get() != nullptr) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  if (smallIcon_.get() != nullptr) {
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  }
}

void CalculatorWindow::UseDpi(int dpi, std::unique_ptr<PictureSet> pictures) {
  if (!pictures && layout_) pictures = layout_->TakePictures();
  auto layout = std::make_unique<DpiLayout>(instance_, dpi, std::move(pictures));
  drawn_.SetScale(layout->pictures(), layout->fonts());
  controls_.UseLayout(*layout, controller_.tape());
  layout_ = std::move(layout);
  // a window being made is cut and composed once it is loaded
  if (!loaded_) return;
  layout_->Cut(hwnd());
  ComposeFrame();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void CalculatorWindow::Form_Load() {
  controller_.Form_Load();
  ComposeFrame();
  SyncView();
  loaded_ = true;
}

void CalculatorWindow::ComposeFrame() {
  drawn_.ComposeAll();
  if (controls_.built()) return;
  // the keys' faces, drawn as their windows draw them, until those windows are made
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!windowdef::HasOwnWindow(*def) || def->kind == ControlKind::TextBox) continue;
    const windowdef::Bitmap* picture = def->picture.empty() ? nullptr : layout_->pictures().Shown(def->picture);
    PaintKey(drawn_.frame().dc(), ToRect(drawn_.Device(def->place())), *def, false, false,
             layout_->fonts().Of(def->font), layout_->keySurface(), ratio(), picture);
  }
}

void CalculatorWindow::MakeControls() {
  if (controls_.built()) return;
  controls_.Build(hwnd(), instance_);
  SyncView();
}

void CalculatorWindow::Apply(windowdef::WindowAction action) {
  using K = windowdef::WindowAction::Kind;
  switch (action.kind) {
    case K::None: break;
    case K::PassOn: return;
    case K::TabForward:
    case K::TabBackward: TabStep(action.kind == K::TabBackward); return;
    case K::Close: PostMessageW(hwnd(), WM_CLOSE, 0, 0); break;
    case K::About: Label5_Click(); break;
    // the focus goes back to Operator(5) after the dialog, as after the menu
    case K::PrintTape:
      if (tapeMenu_ && !tapeMenu_->PrintWithDialog(hwnd())) controller_.calculator().ShowError();
      controller_.TapeMenuClosed();
      break;
    case K::SaveTape:
      if (tapeMenu_) tapeMenu_->SaveWithDialog(hwnd());
      controller_.TapeMenuClosed();
      break;
    case K::PaperMenu: Text1_ContextMenu(hwnd(), -1); return;
    case K::PasteRefused:
      SyncView();
      MessageBeep(MB_ICONWARNING);
      readers_->Alert(windowdef::RefusalText(action.refusal));
      return;
  }
  SyncView();
}

windowdef::WindowAction CalculatorWindow::Key(const windowdef::KeyEvent& event) {
  const windowdef::WindowAction action = controller_.Key(event);
  if (event.stroke == windowdef::KeyEvent::Stroke::Press) Apply(action);
  return action;
}

void CalculatorWindow::TabStep(bool backwards) {
  win32::TabStep(
      backwards, [this](const ControlDef& def) { return control(def); }, controls_.keys().tabbing);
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

void CalculatorWindow::SyncView() {
  if (hwnd() == nullptr) return;
  const windowdef::ViewChanges changes = controller_.Sync();
  if (changes.focus) {
    const HWND focus = control(changes.focus->id, changes.focus->index);
    if (focus != nullptr && GetFocus() != focus) ::SetFocus(focus);
  }
  drawn_.Apply(changes);
  TapeView* paper = controls_.paper();
  if (paper) paper->Sync(controller_.tape());
  ApplyTimer(changes);
  drawn_.Repaint(hwnd());
  readers_->Announce(changes, paper ? paper->lineCount() : 0);
}

void CalculatorWindow::ApplyTimer(const windowdef::ViewChanges& changes) {
  if (changes.startTimer1 && !timerRunning_) {
    timerRunning_ = SetTimer(hwnd(), kTimer1, windowdef::kTimer1IntervalMs, nullptr) != 0;
  } else if (changes.stopTimer1 && timerRunning_) {
    KillTimer(hwnd(), kTimer1);
    timerRunning_ = false;
  }
}

void CalculatorWindow::Timer1_Timer() {
  // one shot: the tick lowers the roller and nothing else
  KillTimer(hwnd(), kTimer1);
  timerRunning_ = false;
  const windowdef::ViewChanges changes = controller_.Timer1_Timer();
  drawn_.Apply(changes);
  ApplyTimer(changes);
  drawn_.Repaint(hwnd());
}

void CalculatorWindow::Label5_Click() {
  aboutOpen_ = true;
  ShowAboutBox(hwnd(), instance_, bigIcon_.get(), smallIcon_.get());
  aboutOpen_ = false;
}

bool CalculatorWindow::Text1_ContextMenu(HWND from, LPARAM l) {
  const bool keyboard = l == -1;
  const TapeView* paper = controls_.paper();
  if (!paper || !tapeMenu_ || (!keyboard && from != paper->hwnd())) return false;
  POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (keyboard) {
    const windowdef::Point anchor = windowdef::PaperMenuAnchor(controller_.tape().paper().geometry());
    const windowdef::Rect device = drawn_.Device({anchor.x, anchor.y, 0, 0});
    at = {device.x, device.y};
    ClientToScreen(hwnd(), &at);
  }
  if (const windowdef::TapeMenuEntry* chosen = tapeMenu_->Open(hwnd(), at)) Apply(controller_.MenuChoice(*chosen));
  // the focus goes back to Operator(5) once the menu and its dialogs are closed, as after a key
  controller_.TapeMenuClosed();
  SyncView();
  return true;
}

LRESULT CalculatorWindow::OnMessage(HWND main, UINT message, WPARAM w, LPARAM l) {
  if (input_.OnMouse(main, message, w, l) || OnOwnMessage(message, w)) return 0;
  switch (message) {
    case WM_NCCREATE: hwnd_.reset(main); break;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the frame covers the whole window
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(w) == main && LOWORD(l) == HTCLIENT &&
          input_.SetPointer(main, layout_ ? layout_->hand() : nullptr)) {
        return TRUE;
      }
      break;
    case WM_CHAR:
      // a character dispatched past the key preview (in a loop of the system's own)
      Key({windowdef::KeyEvent::Stroke::Press, windowdef::KeyEvent::Key::Other, static_cast<char16_t>(w)});
      return 0;
    case WM_TIMER:
      if (w == kTimer1) Timer1_Timer();
      return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(w, l); return 0;
    case WM_DPICHANGED: OnDpiChanged(w, l); return 0;
    case WM_CONTEXTMENU:
      if (Text1_ContextMenu(reinterpret_cast<HWND>(w), l)) return 0;
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = readers_->AnswerGetObject(w, l, nullptr)) return object;
      break;
    case WM_ACTIVATE:
      // the focus comes back to the control that had it when the window was left
      if (focus_.Activated(main, LOWORD(w) != WA_INACTIVE)) return 0;
      break;
    case WM_SETFOCUS: focus_.Restore(main); return 0;
    case WM_CLOSE: DestroyWindow(main); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_NCDESTROY: hwnd_.release(); return 0;
    default: break;
  }
  return DefWindowProcW(main, message, w, l);
}

bool CalculatorWindow::OnOwnMessage(UINT message, WPARAM w) {
  switch (message) {
    case kMakeControls: MakeControls(); return true;
    case kAddToolTips: controls_.AddToolTips(hwnd(), instance_); return true;
    case kScreenReaderPress:
      if (w < windowdef::MainWindowControls().size()) Click(windowdef::MainWindowControls()[w]);
      return true;
    default: return false;
  }
}

void CalculatorWindow::OnPaint() {
  const PaintDc paint(hwnd());
  const RECT& r = paint.area();
  BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, drawn_.frame().dc(), r.left, r.top, SRCCOPY);
}

void CalculatorWindow::OnMouseWheel(WPARAM w, LPARAM l) {
  // Windows sends the wheel to the window under the pointer or to the focus, and a key hands
  // it on to here: it rolls the paper when the pointer is over the paper
  const POINT pointer{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  TapeView* paper = controls_.paper();
  RECT place{};
  if (paper && (GetWindowLongPtrW(paper->hwnd(), GWL_STYLE) & WS_VISIBLE) && GetWindowRect(paper->hwnd(), &place) &&
      PtInRect(&place, pointer)) {
    paper->Wheel(GET_WHEEL_DELTA_WPARAM(w));
  }
}

void CalculatorWindow::OnDpiChanged(WPARAM w, LPARAM l) {
  // moved to a screen of other dots per inch: laid out anew, where Windows suggests
  UseDpi(LOWORD(w));
  const RECT* suggested = reinterpret_cast<const RECT*>(l);
  if (suggested != nullptr) {
    SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CalculatorWindow::OnDestroy() {
  KillTimer(hwnd(), kTimer1);
  timerRunning_ = false;
  PostQuitMessage(0);
}

}  // namespace win32
