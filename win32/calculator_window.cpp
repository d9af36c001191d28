#include "win32/calculator_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "platform/win/export_action.h"
#include "platform/win/utf.h"
#include "win32/about_box.h"
#include "win32/drawing.h"
#include "win32/outline_region.h"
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
using windowdef::KeyRoute;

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
               [this](const windowdef::Shortcut& shortcut) { RunShortcut(shortcut); }),
      drawn_(controller_.shown(), fonts_),
      firstDpi_(services.dpi),
      keySurface_(
          std::make_unique<Surface>(CalculatorWindow::KeySurfaceSize(1.0).x, CalculatorWindow::KeySurfaceSize(1.0).y)),
      keys_{keySurface_.get(), fonts_, [this](const ControlDef& def) { Click(def); }, nullptr, false, nullptr},
      readers_(std::make_unique<ScreenReaders>(ScreenReaderSource())) {
  keys_.getObject = [this](const ControlDef& def, WPARAM w, LPARAM l) { return readers_->AnswerGetObject(w, l, &def); };
}

ReaderSource CalculatorWindow::ScreenReaderSource() {
  ReaderSource source;
  source.window = [this] { return hwnd(); };
  source.caption = [this](const ControlDef& def) { return windowdef::CaptionNow(def, controller_.shown()); };
  source.windowOf = [this](const ControlDef& def) { return control(def.name, def.index); };
  source.place = [this](const ControlDef& def) {
    // a window stands where it is (the paper is cut to the main window), a drawn control where
    // it is drawn
    if (const HWND own = control(def.name, def.index)) {
      RECT r{};
      GetWindowRect(own, &r);
      MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
      return windowdef::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    return drawn_.Device(drawn_.PlaceOf(def));
  };
  source.paperText = [this] {
    std::wstring text;
    for (std::size_t k = 1; paper_ && k < paper_->lineCount(); ++k) {
      if (k > 1) text += L'\n';
      text += platform::WideFromUtf8(paper_->line(k)).value_or(L"");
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
  if (!RegisterClasses(instance)) return false;
  // placed in the middle of the primary screen's work area, at the size the screen's dots per
  // inch give it (the system's until the window knows its own)
  const int systemDpi = firstDpi_ > 0 ? firstDpi_ : static_cast<int>(GetDpiForSystem());
  const windowdef::Point size = windowdef::DeviceClientSize(windowdef::RatioFromDpi(systemDpi));
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - size.x) / 2;
  const int y = work.top + (work.bottom - work.top - size.y) / 2;
  // the pictures for a denser screen are decoded while the window and its controls are made
  pictures_ = std::make_unique<PictureSet>(instance, systemDpi);
  pictures_->Prefetch(WindowPictures());
  // the window procedure takes the window into hwnd_ as it is created (WM_NCCREATE)
  const std::wstring title = platform::WideFromUtf8(windowdef::kWindowTitle).value_or(L"");
  const HWND created = CreateWindowExW(WS_EX_TOPMOST | WS_EX_APPWINDOW, kMainClass, title.c_str(),
                                       WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, x, y, size.x, size.y,
                                       nullptr, nullptr, instance, this);
  if (created == nullptr || created != hwnd_.get()) return false;
  // the monitor the window is on may have dots per inch of its own
  const int dpi = firstDpi_ > 0 ? firstDpi_ : static_cast<int>(GetDpiForWindow(created));
  UseDpi(dpi > 0 ? dpi : systemDpi);
  if (!drawn_.frame().valid()) return false;
  if (const windowdef::Point own = windowdef::DeviceClientSize(ratio()); own != size) {
    SetWindowPos(created, nullptr, x + (size.x - own.x) / 2, y + (size.y - own.y) / 2, own.x, own.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  winClipboard_ = std::make_unique<platform::WinClipboard>(hwnd());
  if (clipboard_ == nullptr) clipboard_ = winClipboard_.get();
  tapeMenu_ = std::make_unique<TapeMenu>(controller_.tape(), *files_, *clipboard_, *dialogs_);

  // Shown, the window's own controls are made once its first frame is on the screen, with the
  // keys' faces in that frame until then. Their making is the first message the window handles
  // after its frame: a posted message comes before any input, so the first click or key finds
  // them made.
  if (!show) BuildControls(instance);
  Reshape();
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Form_Load();
  if (show) {
    PostMessageW(hwnd(), kMakeControls, 0, 0);
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    UpdateWindow(hwnd());
  }
  // The icons are for the task bar and the window switcher, not for the frame: they are read
  // from the resources and handed to the window once its first frame is painted.
  bigIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXICON));
  smallIcon_ = AppIcon(instance, GetSystemMetrics(SM_CXSMICON));
  if (bigIcon_.get() != nullptr) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  if (smallIcon_.get() != nullptr) {
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  }
  // the tool tip is a window of its own, made once the calculator is on the screen
  PostMessageW(hwnd(), kAddToolTips, 0, 0);
  return true;
}

bool CalculatorWindow::Within(const windowdef::Rect& place, POINT at) const {
  return at.x >= 0 && at.y >= 0 && place.contains(windowdef::WindowPoint({at.x, at.y}, ratio()));
}

void CalculatorWindow::Form_Load() {
  controller_.Form_Load();
  ComposeFrame();
  SyncView();
  loaded_ = true;
}

void CalculatorWindow::ComposeFrame() {
  drawn_.ComposeAll();
  if (!buttons_.empty()) return;
  // the keys' faces, drawn as their windows draw them, until those windows are made
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!windowdef::HasOwnWindow(*def) || def->kind == ControlKind::TextBox) continue;
    const windowdef::Bitmap* picture = def->picture.empty() ? nullptr : pictures_->Shown(def->picture);
    PaintKey(drawn_.frame().dc(), ToRect(drawn_.Device(def->place())), *def, false, false, fonts_.Of(def->font),
             *keySurface_, ratio(), picture);
  }
}

void CalculatorWindow::MakeControls() {
  if (!buttons_.empty()) return;
  BuildControls(instance_);
  SyncView();
}

HWND CalculatorWindow::control(std::string_view name, std::int16_t index) const {
  if (name == "Text1" && index < 0) return paper_ ? paper_->hwnd() : nullptr;
  for (const auto& button : buttons_) {
    if (button->def().name == name && button->def().index == index) return button->hwnd();
  }
  return nullptr;
}

void CalculatorWindow::Click(const ControlDef& def) {
  switch (controller_.Click(def)) {
    case windowdef::ClickResult::Export:
      // a file port that tells an opener's end late gets the window synced then (WinFiles says
      // it when the opener starts)
      controller_.Export(*files_, platform::DefaultExportTargets(), [this] { SyncView(); });
      break;
    case windowdef::ClickResult::Copy: controller_.Copy(*clipboard_); break;
    case windowdef::ClickResult::Close: PostMessageW(hwnd(), WM_CLOSE, 0, 0); break;
    case windowdef::ClickResult::About: Label5_Click(); break;
    case windowdef::ClickResult::Handled:
    case windowdef::ClickResult::Unhandled: break;
  }
  SyncView();
}

void CalculatorWindow::RunShortcut(const windowdef::Shortcut& shortcut) {
  using R = windowdef::ShortcutResult;
  const R left = controller_.Shortcut(shortcut);
  switch (left) {
    case R::Handled: break;
    case R::Export: controller_.Export(*files_, platform::DefaultExportTargets()); break;
    case R::Copy: controller_.Copy(*clipboard_); break;
    case R::Close: PostMessageW(hwnd(), WM_CLOSE, 0, 0); break;
    case R::About: Label5_Click(); break;
    case R::CopyTape:
      if (tapeMenu_ && !tapeMenu_->Copy()) controller_.calculator().ShowError();
      break;
    case R::Paste: {
      const std::optional<windowdef::PasteRefusal> refusal = controller_.Paste(*clipboard_);
      SyncView();
      if (refusal) {
        MessageBeep(MB_ICONWARNING);
        readers_->Alert(windowdef::RefusalText(*refusal));
      }
      return;
    }
    // the focus goes back to Operator(5) after the dialog, as after the menu
    case R::PrintTape:
    case R::SaveTape: {
      const auto action = left == R::PrintTape ? windowdef::TapeMenuAction::Print : windowdef::TapeMenuAction::Save;
      if (tapeMenu_ && !tapeMenu_->Run(hwnd(), action)) controller_.calculator().ShowError();
      controller_.TapeMenuClosed();
      break;
    }
    case R::PaperMenu: Text1_ContextMenu(hwnd(), -1); return;
  }
  SyncView();
}

KeyRoute CalculatorWindow::Key(const windowdef::KeyEvent& event) {
  const KeyRoute route = controller_.Key(event);
  switch (route) {
    case KeyRoute::TabForward: TabStep(false); break;
    case KeyRoute::TabBackward: TabStep(true); break;
    case KeyRoute::Close:
      PostMessageW(hwnd(), WM_CLOSE, 0, 0);
      SyncView();
      break;
    case KeyRoute::Taken:
      if (event.stroke == windowdef::KeyEvent::Stroke::Press) SyncView();
      break;
    case KeyRoute::PassOn: break;
  }
  return route;
}

void CalculatorWindow::TabStep(bool backwards) {
  win32::TabStep(
      backwards, [this](const ControlDef& def) { return control(def.name, def.index); }, keys_.tabbing);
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
    const HWND focus = control(changes.focus->name, changes.focus->index);
    if (focus != nullptr && GetFocus() != focus) ::SetFocus(focus);
  }
  drawn_.Apply(changes);
  if (paper_) paper_->Sync(controller_.tape());
  ApplyTimer(changes);
  drawn_.Repaint(hwnd());
  readers_->Announce(changes, paper_ ? paper_->lineCount() : 0);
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
  if (!paper_ || !tapeMenu_ || (!keyboard && from != paper_->hwnd())) return false;
  POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (keyboard) {
    // from the keyboard the menu opens over the paper, or where the paper comes out when none shows
    RECT paper{};
    if (IsWindowVisible(paper_->hwnd()) && GetWindowRect(paper_->hwnd(), &paper)) {
      at = {paper.left + (paper.right - paper.left) / 2, paper.top + (paper.bottom - paper.top) / 2};
    } else {
      const windowdef::Rect column = drawn_.Device(windowdef::Row(windowdef::ControlId::Text1).place());
      at = {column.x + column.width / 2, column.y + column.height / 2};
      ClientToScreen(hwnd(), &at);
    }
  }
  if (!tapeMenu_->Open(hwnd(), at)) controller_.calculator().ShowError();
  // the focus goes back to Operator(5) once the menu and its dialogs are closed, as after a key
  controller_.TapeMenuClosed();
  SyncView();
  return true;
}

void CalculatorWindow::MousePress(int button, POINT at) {
  const ControlDef* hit = drawn_.HitTest(at);
  if (hit == nullptr) return;
  if (hit->id == windowdef::ControlId::Image1) {
    mover_.Press(hwnd(), button, at);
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
  const bool wasFollowing = mover_.End();
  if (GetCapture() == hwnd()) ReleaseCapture();
  if (wasFollowing) return;
  if (label != nullptr && button == 0 && Within(drawn_.PlaceOf(*label), at)) Click(*label);
}

LRESULT CalculatorWindow::OnMessage(HWND main, UINT message, WPARAM w, LPARAM l) {
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  switch (message) {
    case WM_NCCREATE: hwnd_.reset(main); break;
    case WM_PAINT: {
      const PaintDc paint(main);
      const RECT& r = paint.area();
      BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, drawn_.frame().dc(), r.left, r.top,
             SRCCOPY);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the frame covers the whole window
    case WM_LBUTTONDOWN: MousePress(0, at); return 0;
    case WM_RBUTTONDOWN: MousePress(1, at); return 0;
    case WM_MBUTTONDOWN: MousePress(2, at); return 0;
    case WM_LBUTTONUP: MouseRelease(0, at); return 0;
    case WM_RBUTTONUP: MouseRelease(1, at); return 0;
    case WM_MBUTTONUP: MouseRelease(2, at); return 0;
    case WM_MOUSEMOVE: mover_.Follow(main, w, at); return 0;
    case WM_CAPTURECHANGED:
      mover_.End();
      pressedLabel_ = nullptr;
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(w) == main && LOWORD(l) == HTCLIENT && handCursor_.get() != nullptr) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(main, &pointer);
        const ControlDef* hit = drawn_.HitTest(pointer);
        SetCursor(hit != nullptr && !hit->extras.cursor.picture.empty() ? handCursor_.get()
                                                                        : LoadCursorW(nullptr, IDC_ARROW));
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
    case WM_MOUSEWHEEL: {
      // Windows sends the wheel to the window under the pointer or to the focus, and a key hands
      // it on to here: it rolls the paper when the pointer is over the paper
      const POINT pointer{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      RECT paper{};
      if (paper_ && (GetWindowLongPtrW(paper_->hwnd(), GWL_STYLE) & WS_VISIBLE) &&
          GetWindowRect(paper_->hwnd(), &paper) && PtInRect(&paper, pointer)) {
        paper_->Wheel(GET_WHEEL_DELTA_WPARAM(w));
      }
      return 0;
    }
    case kMakeControls: MakeControls(); return 0;
    case kAddToolTips: AddToolTips(); return 0;
    case WM_DPICHANGED: {
      // moved to a screen of other dots per inch: laid out again, where Windows suggests
      UseDpi(LOWORD(w));
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      if (suggested != nullptr) {
        SetWindowPos(main, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case kScreenReaderPress:
      if (w < windowdef::MainWindowControls().size()) Click(windowdef::MainWindowControls()[w]);
      return 0;
    case WM_CONTEXTMENU:
      if (Text1_ContextMenu(reinterpret_cast<HWND>(w), l)) return 0;
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = readers_->AnswerGetObject(w, l, nullptr)) return object;
      break;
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
    case WM_CLOSE: DestroyWindow(main); return 0;
    case WM_DESTROY:
      KillTimer(main, kTimer1);
      timerRunning_ = false;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: hwnd_.release(); return 0;
    default: break;
  }
  return DefWindowProcW(main, message, w, l);
}

}  // namespace win32
