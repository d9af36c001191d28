// The Windows window driven through Windows' own messages under a real (virtual) display: the
// outline it is cut to, where a click on each control lands, the key preview, the queued keys,
// the roller timer and the modal about box.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "platform/win/export_action.h"
#include "platform/win/utf.h"
#include "platform/win/win_ports.h"
#include "tape/tape.h"
#include "tests/support/control_lookup.h"
#include "tests/support/key_effects.h"
#include "tests/support/reference_calculator.h"
#include "win32/about_box.h"
#include "win32/calculator_window.h"
#include "win32/dense_pictures.h"
#include "win32/outline_region.h"
#include "window/click.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/outline.h"
#include "window/picture_scale.h"
#include "window/pictures.h"
#include "window/shortcuts.h"

#include "fakes.h"

namespace {

using testsupport::TopmostAt;
using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ControlKind;

const numbers::Separators kComma{",", "."};

using win32test::FakeClipboard;

using win32test::FakeFiles;

// The calculator alone, as the window should drive it (at the window's separators).
using Reference = testsupport::ReferenceCalculator;

// What a click or key leaves in the model, to compare the window's with the reference's. The
// roller's height is left out: the window drops it on its own timer, the reference never.
using Model = testsupport::KeyEffects;

Model ModelOf(engine::Calculator& calc) { return testsupport::KeyEffectsOf(calc, calc.tape()); }

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    files_ = {};
    clipboard_ = {};
    services_.files = realFiles_ != nullptr ? realFiles_ : &files_;
    services_.clipboard = &clipboard_;
    services_.separators = kComma;
    window_ = std::make_unique<win32::CalculatorWindow>(services_);
    // not shown: Wine takes seconds to take a shown window down where no window manager runs
    ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr), false)) << "no window (is there a display?)";
    window_->PumpMessages();
  }
  void TearDown() override {
    window_.reset();
    // the main window's end posts WM_QUIT; the next test starts with an empty queue
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  HWND main() const { return window_->hwnd(); }

  // Clicks with the left button where a user would: at the control's centre, on whichever window
  // Windows finds there, then handles what the click queued.
  void ClickAt(POINT at) {
    HWND target = ChildWindowFromPointEx(main(), at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    ASSERT_NE(target, nullptr) << "nothing at " << at.x << "," << at.y;
    POINT local = at;
    MapWindowPoints(main(), target, &local, 1);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    window_->PumpMessages();
  }
  void Click(const ControlDef& def) {
    const windowdef::Point c = def.place().centre();
    ClickAt({c.x, c.y});
  }
  void Click(std::string_view name, std::int16_t index = -1) { Click(*windowdef::FindControl(name, index)); }

  // Types a character the way Windows delivers it: to the focused control.
  void Type(wchar_t key) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageW(focus, WM_CHAR, key, 1);
    window_->PumpMessages();
  }
  void Type(std::wstring_view keys) {
    for (wchar_t key : keys) Type(key);
  }

  Model Shown() { return ModelOf(window_->calculator()); }

  FakeFiles files_;
  /// A file port of the system's to use in place of files_, set before SetUp.
  platform::FilePort* realFiles_ = nullptr;
  FakeClipboard clipboard_;
  win32::Services services_;
  std::unique_ptr<win32::CalculatorWindow> window_;
};

// Where Windows has no application for text files and no text editor starts, ShellExecuteExW
// fails when it returns (Windows tells no failure later): "note" shows "error" at once.
class NoEditorWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    realFiles_ = &noEditor_;
    WindowTest::SetUp();
  }
  platform::WinFiles noEditor_{L"C:\\windows\\bivor-no-such-editor.exe"};
};

TEST_F(NoEditorWindowTest, NoteShowsErrorWhenNoApplicationOpensTheTape) {
  HKEY text = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_READ, &text) == ERROR_SUCCESS) {
    RegCloseKey(text);
    GTEST_SKIP() << ".txt has an application here";
  }
  Type(L'5');
  Click("cmdnote");
  EXPECT_EQ(window_->calculator().Label1(), "error");
  const tape::ExportTargets targets = platform::DefaultExportTargets();
  const std::optional<std::wstring> written = platform::WideFromUtf8(targets.program_folder_file);
  ASSERT_TRUE(written.has_value());
  EXPECT_NE(GetFileAttributesW(written->c_str()), INVALID_FILE_ATTRIBUTES) << "the tape was not written";
  DeleteFileW(written->c_str());
}

bool Transparent(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == windowdef::kSkinTransparent; }

TEST(Outline, RegionHoldsExactlyTheSkinsOpaquePixels) {
  const windowdef::Bitmap* skin = windowdef::FindBitmap(windowdef::FindControl("Image1")->picture);
  ASSERT_NE(skin, nullptr);
  const win32::Region region = win32::SkinOutline();
  ASSERT_TRUE(region);
  int holes = 0;
  for (int y = 0; y < windowdef::kClientHeight; ++y) {
    for (int x = 0; x < windowdef::kClientWidth; ++x) {
      const bool opaque = !Transparent(skin->pixels()[y * skin->width + x]);
      holes += opaque ? 0 : 1;
      ASSERT_EQ(PtInRegion(region.get(), x, y) != FALSE, opaque) << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(holes, 0);
  // nothing of the two skin rows below the client area
  RECT box{};
  GetRgnBox(region.get(), &box);
  EXPECT_LE(box.bottom, windowdef::kClientHeight);
}

TEST(Outline, RegionFromRectsCoversEveryRectangleAndNothingElse) {
  // a picture of three bands: a bar, two posts with a hole between, a bar
  const std::vector<windowdef::Rect> rects = {{0, 0, 6, 1}, {0, 1, 2, 2}, {4, 1, 2, 2}, {1, 3, 4, 1}};
  const win32::Region region = win32::RegionFromRects(rects);
  ASSERT_TRUE(region);
  for (int y = -1; y < 6; ++y) {
    for (int x = -1; x < 8; ++x) {
      bool inside = false;
      for (const windowdef::Rect& r : rects) inside = inside || r.contains(windowdef::Point{x, y});
      EXPECT_EQ(PtInRegion(region.get(), x, y) != FALSE, inside) << x << "," << y;
    }
  }
}

TEST_F(WindowTest, WindowIsCutToTheSkinsOutlineAndStaysOnTop) {
  const win32::Region expected = win32::SkinOutline();
  win32::Region shown(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(main(), shown.get()), ERROR) << "the window has no outline";
  win32::Region difference(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(CombineRgn(difference.get(), shown.get(), expected.get(), RGN_XOR), NULLREGION);

  RECT client{};
  GetClientRect(main(), &client);
  EXPECT_EQ(client.right, windowdef::kClientWidth);
  EXPECT_EQ(client.bottom, windowdef::kClientHeight);
  EXPECT_TRUE(GetWindowLongPtrW(main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  wchar_t title[32] = {};
  GetWindowTextW(main(), title, 32);
  EXPECT_STREQ(title, L"Calculadora");
}

TEST_F(WindowTest, StartsWithTheLineOfTheQueuedEqualsAndTheFocusOnOperator5) {
  // Form_Load queues "=", which the window handles as a typed key once it runs
  Reference reference;
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  tape::Tape tape(kComma);
  engine::Calculator withoutEquals(tape, reference.ports);
  withoutEquals.Form_Load();
  reference.ports.keys.units.clear();
  EXPECT_NE(Shown(), ModelOf(withoutEquals)) << "the queued \"=\" was not handled";
  EXPECT_EQ(GetFocus(), window_->control(windowdef::ControlId::Operator, 5));
}

TEST_F(WindowTest, AClickOnEachControlRunsItsHandler) {
  // Every control a user can reach, clicked at its centre after "12" was keyed, leaves the model
  // as the handler run straight through the dispatch leaves it.
  const RECT inside{0, 0, windowdef::kClientWidth, windowdef::kClientHeight};
  int reached = 0;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    const windowdef::Point c = def.place().centre();
    if (!PtInRect(&inside, POINT{c.x, c.y})) continue;     // the hidden controls
    if (def.id == windowdef::ControlId::Label5) continue;  // the modal about box: its own test
    if (TopmostAt(c) != &def) continue;                    // another control lies over its centre
    SCOPED_TRACE(std::string(def.name) + "(" + std::to_string(def.index) + ")");
    TearDown();
    SetUp();
    Reference reference;
    Click("NumKey", 1);
    Click("NumKey", 2);
    reference.Click(*windowdef::FindControl("NumKey", 1));
    reference.Click(*windowdef::FindControl("NumKey", 2));
    const Model before = ModelOf(reference.calc);
    ASSERT_EQ(Shown(), before);

    Click(def);
    const bool handled = reference.Click(def);
    EXPECT_EQ(Shown(), ModelOf(reference.calc));
    switch (def.id) {
      case ControlId::CopyButton:
        EXPECT_EQ(clipboard_.texts, std::vector<std::string>{reference.calc.Readout()});
        ++reached;
        break;
      case ControlId::cmdnote:
        ASSERT_EQ(files_.writes.size(), 1u);
        EXPECT_EQ(files_.writes[0].bytes, reference.tape.ExportBytes());
        EXPECT_EQ(files_.opened.size(), 1u);
        ++reached;
        break;
      case ControlId::cmdoff:
      case ControlId::Command1:
        EXPECT_FALSE(IsWindow(main())) << "the window is still open";
        ++reached;
        break;
      default:
        if (handled && ModelOf(reference.calc) != before) ++reached;
        EXPECT_TRUE(clipboard_.texts.empty() && files_.writes.empty());
        break;
    }
  }
  // the keys, the paper buttons, the switches' zones, note, copy and Off
  EXPECT_GT(reached, 30);
}

TEST_F(WindowTest, TypedKeysGoToFormKeyPressWhateverControlHasTheFocus) {
  Reference reference;
  // the focus on a digit key, on the paper's neighbour "Off" and on Operator(5)
  Click("NumKey", 7);
  reference.Click(*windowdef::FindControl("NumKey", 7));
  for (char16_t key : std::u16string(u"+12,5*2=")) reference.Type(key);
  SetFocus(window_->control(windowdef::ControlId::cmdoff));
  Type(L"+12,5");
  SetFocus(window_->control(windowdef::ControlId::NumKey, 3));
  Type(L"*2\r");
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  EXPECT_EQ(window_->calculator().Readout(), "39,00");
  EXPECT_TRUE(IsWindow(main()));
}

TEST_F(WindowTest, KeysThemselvesReachNoControl) {
  // the space bar on the focused cancel button (Command1, which closes the window) clicks
  // nothing; Enter types "="; letters do nothing
  Type(L"5+3");
  const Model before = Shown();
  const HWND command1 = window_->control(windowdef::ControlId::Command1);
  SetFocus(command1);
  for (WPARAM key : {WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
    PostMessageW(command1, WM_KEYDOWN, key, 1);
    PostMessageW(command1, WM_KEYUP, key, 0xC0000001);
  }
  window_->PumpMessages();
  Type(L"ab ");
  EXPECT_TRUE(IsWindow(main()));
  // Enter typed "=": the same as the reference's "="
  Reference reference;
  for (char16_t key : std::u16string(u"5+3\rab ")) reference.Type(key);
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  EXPECT_NE(before.tape, Shown().tape);
}

TEST_F(WindowTest, TheFocusComesBackToItsControlWhenTheWindowIsActiveAgain) {
  const HWND operator5 = window_->control(windowdef::ControlId::Operator, 5);
  ASSERT_EQ(GetFocus(), operator5);
  SendMessageW(main(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(main());  // what Windows does for a window that is activated again
  window_->PumpMessages();
  EXPECT_EQ(GetFocus(), operator5);
}

TEST_F(WindowTest, EscClosesTheWindowFromAnyControl) {
  SetFocus(window_->control(windowdef::ControlId::NumKey, 5));
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  window_->PumpMessages();
  EXPECT_FALSE(IsWindow(main()));
}

TEST_F(WindowTest, QueuedEqualsComesAfterTheHandlerAndBeforeTheNextKey) {
  // x² queues "="; a key typed right after the click must find the "=" done
  Reference reference;
  for (char16_t key : std::u16string(u"3")) reference.Type(key);
  reference.Click(*windowdef::FindControl("quadrado", 1));
  reference.Type(u'+');
  Type(L"3");
  const ControlDef& square = *windowdef::FindControl("quadrado", 1);
  const windowdef::Point c = square.place().centre();
  HWND key = window_->control(windowdef::ControlId::quadrado, 1);
  POINT local{c.x, c.y};
  MapWindowPoints(main(), key, &local, 1);
  SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
  PostMessageW(GetFocus(), WM_CHAR, L'+', 1);  // the user's next key, before anything is handled
  window_->PumpMessages();
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
}

TEST_F(WindowTest, ThePaperPassesTheFocusOnWithATab) {
  // a click on the paper gives it the focus, which a queued Tab takes to the next tab stop
  Click("Text1");
  const ControlDef* next = nullptr;
  bool after = false;
  for (const ControlDef* def : windowdef::TabOrder()) {
    if (after && windowdef::FocusOf(*def) == windowdef::Focus::Tab) {
      next = def;
      break;
    }
    if (def->name == "Text1") after = true;
  }
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(GetFocus(), window_->control(*next));
}

TEST_F(WindowTest, BothTabKeysWalkEveryStopTheWindowShowsEachShowingItsFocus) {
  const auto focusName = [&] {
    for (const ControlDef& def : windowdef::MainWindowControls()) {
      if (window_->control(def) == GetFocus() && GetFocus() != nullptr) {
        return std::string(def.name);
      }
    }
    return std::string("?");
  };
  // Tab or Shift+Tab as Windows delivers it: WM_KEYDOWN to the focused control, Shift held
  const auto tab = [&](bool backwards) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = backwards ? BYTE{0x80} : BYTE{0};
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    window_->PumpMessages();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return focusName();
  };
  // how a key looks, as it draws itself into a picture of its size
  const auto look = [](HWND key) {
    RECT r{};
    GetClientRect(key, &r);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, r.right, r.bottom);
    const HGDIOBJ old = SelectObject(dc, picture);
    SendMessageW(key, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < r.bottom; ++y) {
      for (LONG x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
  };
  const std::vector<std::string> stops = {"cmdoff", "cmdcut", "cmdavanca", "cmdvolta", "cmdnote"};
  std::map<std::string, std::vector<COLORREF>> plain;
  for (const std::string& name : stops) plain[name] = look(window_->control(*windowdef::FindControl(name)));
  ::SetFocus(window_->control(windowdef::ControlId::cmdoff));
  std::vector<std::string> forward, backward;
  const auto walk = [&](bool backwards, std::vector<std::string>& seen) {
    const std::string name = tab(backwards);
    seen.push_back(name);
    if (plain.count(name) != 0) {
      EXPECT_NE(look(GetFocus()), plain[name]) << name << " shows no focus mark";
    }
  };
  for (int i = 0; i < 6; ++i) walk(false, forward);
  for (int i = 0; i < 6; ++i) walk(true, backward);
  // the paper passes the focus on the way it came; Command1 and the option buttons, outside the
  // window's outline, are no stops
  EXPECT_EQ(forward, (std::vector<std::string>{"cmdcut", "cmdavanca", "cmdvolta", "cmdnote", "cmdoff", "cmdcut"}));
  EXPECT_EQ(backward, (std::vector<std::string>{"cmdoff", "cmdnote", "cmdvolta", "cmdavanca", "cmdcut", "cmdoff"}));
}

// A key's tool tip, once the pointer rests on the key, is transparent for the mouse: a press
// on it goes to the window below (the key it covers), as Windows hit-tests it.
TEST_F(WindowTest, EveryKeysToolTipLetsPressesThrough) {
  const HWND tip = window_->toolTip();
  ASSERT_NE(tip, nullptr);
  int keys = 0;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != windowdef::ControlKind::FlatButton || windowdef::ToolTipOf(def).empty()) continue;
    const HWND key = window_->control(def);
    ASSERT_NE(key, nullptr) << def.name;
    ++keys;
    // the pointer comes over the key: the key hands the move on to the tip, whose tool it is now
    SendMessageW(key, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    RECT r{};
    GetWindowRect(key, &r);
    EXPECT_EQ(SendMessageW(tip, WM_NCHITTEST, 0, MAKELPARAM(r.left + 4, r.top + 4)), HTTRANSPARENT)
        << def.name << "(" << def.index << "): a press on its tip stays with the tip";
    SendMessageW(key, WM_MOUSELEAVE, 0, 0);
  }
  EXPECT_GE(keys, 15) << "the keys with a shortcut name it in their tips";
}

TEST_F(WindowTest, TheRollerDropsOnTheTimer) {
  Click("Cancel");  // prints a line: the paper feeds and the roller jumps
  const tape::PaperGeometry raised = window_->tape().paper().geometry();
  ASSERT_TRUE(raised.Timer1Enabled);
  EXPECT_TRUE(window_->timerRunning());
  const ULONGLONG deadline = GetTickCount64() + 5000;
  while (window_->timerRunning() && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    window_->PumpMessages();
  }
  const tape::PaperGeometry dropped = window_->tape().paper().geometry();
  EXPECT_FALSE(dropped.Timer1Enabled);
  EXPECT_GT(dropped.Image2Top, raised.Image2Top);
  EXPECT_FALSE(window_->timerRunning());
}

TEST_F(WindowTest, ThePaperIsDrawnWhereItsGeometryPutsIt) {
  for (int k = 0; k < 3; ++k) Click("Cancel");
  const windowdef::PaperEdges edges = windowdef::PaperEdgesAt(window_->tape().paper().geometry());
  RECT r{};
  GetWindowRect(window_->control(windowdef::ControlId::Text1), &r);
  MapWindowPoints(nullptr, main(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.top, edges.top);
  EXPECT_EQ(r.bottom, edges.bottom);
  EXPECT_EQ(window_->paper().lineCount(), 1u + 3u);  // the empty first line and three
}

TEST_F(WindowTest, TheWheelOverThePaperRollsItAsTheArrowButtonsDo) {
  Reference reference;
  for (int k = 0; k < 30; ++k) {  // a paper long enough to roll back
    Click("Cancel");
    reference.Click(*windowdef::FindControl("Cancel"));
  }
  RECT paper{};
  GetWindowRect(window_->control(windowdef::ControlId::Text1), &paper);
  const POINT over{(paper.left + paper.right) / 2, paper.bottom - 2};
  const auto wheel = [&](int turned, POINT at) {
    SendMessageW(main(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(turned))),
                 MAKELPARAM(at.x, at.y));
    window_->PumpMessages();
  };
  wheel(WHEEL_DELTA, over);  // a notch up: back
  wheel(WHEEL_DELTA / 2, over);
  wheel(WHEEL_DELTA / 2, over);  // two halves make a notch
  reference.Click(*windowdef::FindControl("cmdvolta"));
  reference.Click(*windowdef::FindControl("cmdvolta"));
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  wheel(-WHEEL_DELTA, over);  // a notch down: forward
  reference.Click(*windowdef::FindControl("cmdavanca"));
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  wheel(WHEEL_DELTA, POINT{paper.left - 20, paper.bottom - 2});  // beside the paper: nothing
  EXPECT_EQ(Shown(), ModelOf(reference.calc));
  EXPECT_EQ(window_->tape().paper().geometry().RolledBack, 1);
}

TEST_F(WindowTest, APaperKeyHeldDownRollsOnAndOn) {
  for (int k = 0; k < 30; ++k) Click("Cancel");
  const HWND back = window_->control(windowdef::ControlId::cmdvolta);
  SendMessageW(back, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // held past the repeat delay and a few repeats
  const ULONGLONG until = GetTickCount64() + windowdef::kAutoRepeatDelayMs + 4ULL * windowdef::kAutoRepeatIntervalMs;
  while (GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    window_->PumpMessages();
  }
  SendMessageW(back, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  window_->PumpMessages();
  const int rolled = window_->tape().paper().geometry().RolledBack;
  EXPECT_GT(rolled, 2) << "held down, the key clicked only " << rolled << " times";
  // let go, it clicks no more
  Sleep(3 * windowdef::kAutoRepeatIntervalMs);
  window_->PumpMessages();
  EXPECT_EQ(window_->tape().paper().geometry().RolledBack, rolled);
}

TEST_F(WindowTest, ANegativeAmountIsPrintedInRed) {
  Type(L"5-8=");
  const std::size_t lines = window_->paper().lineCount();
  ASSERT_GE(lines, 4u);
  ASSERT_EQ(window_->paper().line(lines - 1).find('-') != std::string::npos, true);
  const win32::Surface& paper = window_->paper().Draw();
  RECT placed{};
  GetWindowRect(window_->control(windowdef::ControlId::Text1), &placed);
  MapWindowPoints(nullptr, main(), reinterpret_cast<POINT*>(&placed), 2);
  const auto redPixels = [&](std::size_t line) {
    const std::int64_t top = window_->paper().paperTop() - placed.top + static_cast<std::int64_t>(line) * 12;
    int n = 0;
    for (int y = static_cast<int>(top); y < top + 12; ++y) {
      if (y < 0 || y >= placed.bottom - placed.top) continue;
      for (int x = 0; x < placed.right - placed.left; ++x) {
        const std::uint32_t p = paper.pixel(x, y);
        n += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 110 ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_GT(redPixels(lines - 1), 5) << window_->paper().line(lines - 1);
  EXPECT_EQ(redPixels(lines - 3), 0) << window_->paper().line(lines - 3);
}

TEST_F(WindowTest, TheErrorAndMemoryIndicatorsAreDrawnInCyan) {
  const auto cyan = [&](const char* name) {
    const windowdef::Rect r = windowdef::FindControl(name)->place();
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y) {
      for (int x = r.x; x < r.right(); ++x) n += window_->frame().pixel(x, y) == 0x00FFFF ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(cyan("Label1"), 0);
  EXPECT_EQ(cyan("lblmemoflag"), 0);
  Type(L"5");
  Click("MemoKey", 0);
  Click("SINAL", 1);
  Click("sqroot");  // the root of -5
  ASSERT_EQ(window_->calculator().Label1(), "error");
  EXPECT_GT(cyan("Label1"), 10);
  EXPECT_GT(cyan("lblmemoflag"), 4);
}

// Closes the about box from inside its modal loop, noting what the calculator looked like.
struct AboutSeen {
  bool open = false;
  bool calculatorEnabled = true;
  HWND calculator = nullptr;
  RECT client{};
  std::vector<COLORREF> middle;  // the row of pixels across the middle of the box
};
AboutSeen* g_about = nullptr;

void CALLBACK CloseAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowW(L"BivorAbout", L"Bivor");
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  g_about->open = IsWindowVisible(box) != FALSE;
  g_about->calculatorEnabled = IsWindowEnabled(g_about->calculator) != FALSE;
  GetClientRect(box, &g_about->client);
  UpdateWindow(box);
  if (const HDC dc = GetDC(box)) {
    for (LONG x = 0; x < g_about->client.right; ++x) {
      g_about->middle.push_back(GetPixel(dc, x, g_about->client.bottom / 2));
    }
    ReleaseDC(box, dc);
  }
  PostMessageW(box, WM_CLOSE, 0, 0);
}

// Reads the about box's text as a screen reader does (MSAA), then closes it.
std::wstring* g_about_text = nullptr;
void CALLBACK ReadAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowW(L"BivorAbout", L"Bivor");
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)))) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (auto get : {&IAccessible::get_accName, &IAccessible::get_accValue}) {
      BSTR text = nullptr;
      if (SUCCEEDED((object->*get)(self, &text)) && text != nullptr) {
        *g_about_text += std::wstring(text, SysStringLen(text)) + L"\n";
      }
      SysFreeString(text);
    }
    object->Release();
  }
  PostMessageW(box, WM_CLOSE, 0, 0);
}

TEST_F(WindowTest, AScreenReaderReadsTheAboutBoxsText) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::wstring read;
  g_about_text = &read;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAbout);
  Click("Label5");
  KillTimer(nullptr, timer);
  g_about_text = nullptr;
  CoUninitialize();
  for (const wchar_t* part : {L"Bivor", L"calculadora impressora de mesa", L"máquina de somar",
                              L"Esc ou Off fecham a calculadora", L"sem qualquer garantia"}) {
    EXPECT_NE(read.find(part), std::wstring::npos) << "not read: part " << std::wstring(part).size() << " chars";
  }
}

TEST_F(WindowTest, TheNamePlateOpensTheModalAboutBox) {
  AboutSeen seen;
  seen.calculator = main();
  g_about = &seen;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseAbout);
  Click("Label5");
  KillTimer(nullptr, timer);
  g_about = nullptr;
  EXPECT_TRUE(seen.open);
  EXPECT_FALSE(seen.calculatorEnabled) << "the calculator took input while the box was open";
  EXPECT_TRUE(IsWindowEnabled(main()));
  EXPECT_FALSE(window_->aboutOpen());
  EXPECT_EQ(FindWindowW(L"BivorAbout", nullptr), nullptr);
}

// On a denser screen the box shows the notice drawn for that screen's ratio, at its size; at a
// ratio no notice is drawn at, the next larger one shrunk to the ratio.
TEST_F(WindowTest, TheAboutBoxShowsTheNoticeOfTheScreensRatio) {
  const struct {
    int dpi;
    double scale;
    LONG width;
    LONG height;
  } screens[] = {{120, 1.5, 518, 262}, {144, 1.5, 621, 314}, {168, 2.0, 725, 366}, {192, 2.0, 828, 418}};
  for (const auto& s : screens) {
    AboutSeen seen;
    seen.calculator = main();
    g_about = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseAbout);
    win32::ShowAboutBox(main(), GetModuleHandleW(nullptr), nullptr, nullptr, s.dpi);
    KillTimer(nullptr, timer);
    g_about = nullptr;
    ASSERT_TRUE(seen.open) << s.dpi << " dpi";
    EXPECT_EQ(seen.client.right, s.width) << s.dpi << " dpi";
    EXPECT_EQ(seen.client.bottom, s.height) << s.dpi << " dpi";
    auto notice = win32::LoadDensePicture(GetModuleHandleW(nullptr), "about.png", s.scale);
    ASSERT_TRUE(notice.has_value());
    if (notice->width != s.width) {
      notice->pixels =
          windowdef::ResizeNearest(notice->pixels.data(), notice->width, notice->height, s.width, s.height);
      notice->width = s.width;
    }
    std::vector<COLORREF> expected;
    for (int x = 0; x < notice->width; ++x) {
      const std::uint32_t p = notice->pixels[(s.height / 2) * notice->width + x];
      expected.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    ASSERT_NE(std::count(expected.begin(), expected.end(), RGB(255, 255, 255)), notice->width);
    EXPECT_EQ(seen.middle, expected) << s.dpi << " dpi";
  }
}

// Presses a key in the about box from inside its modal loop, as the keyboard would (the loop
// translates it), and closes the box itself when the key has not done so a few ticks later.
struct AboutKey {
  WPARAM key = 0;
  int ticks = 0;
  bool closedByKey = false;
};
AboutKey* g_about_key = nullptr;

void CALLBACK PressInAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowW(L"BivorAbout", L"Bivor");
  const int tick = g_about_key->ticks++;
  if (box == nullptr) {
    if (tick > 0) {
      g_about_key->closedByKey = true;
      KillTimer(nullptr, timer);
    }
    return;
  }
  if (tick == 0) {
    PostMessageW(box, WM_KEYDOWN, g_about_key->key, 1);
    PostMessageW(box, WM_KEYUP, g_about_key->key, static_cast<LPARAM>(0xC0000001u));
  } else if (tick > 10) {
    KillTimer(nullptr, timer);
    PostMessageW(box, WM_CLOSE, 0, 0);
  }
}

class AboutBoxKey : public WindowTest, public testing::WithParamInterface<WPARAM> {};

// Esc and Enter close the box as they close any dialog, and the Esc stays with the box: the
// calculator, where Esc means off, keeps its entry.
TEST_P(AboutBoxKey, ClosesTheBoxAndNothingElse) {
  Type(L"12");
  AboutKey pressed;
  pressed.key = GetParam();
  g_about_key = &pressed;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, PressInAbout);
  Click("Label5");
  // the timer reports the closed box on its next tick, from the main loop
  for (int i = 0; i < 40 && !pressed.closedByKey && pressed.ticks <= 11; ++i) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
  KillTimer(nullptr, timer);
  g_about_key = nullptr;
  EXPECT_TRUE(pressed.closedByKey);
  EXPECT_FALSE(window_->aboutOpen());
  EXPECT_TRUE(IsWindow(main()));
  EXPECT_EQ(window_->calculator().Readout(), "12,");
}

// A point of the bare skin: the body a press moves the window by.
POINT BodyPoint(const win32::CalculatorWindow& window) {
  for (int y = 4; y < windowdef::kClientHeight; y += 3) {
    for (int x = 4; x < windowdef::kClientWidth; x += 3) {
      const POINT p{x, y};
      const ControlDef* hit = window.HitTest(p);
      if (hit != nullptr && hit->id == windowdef::ControlId::Image1 &&
          ChildWindowFromPointEx(window.hwnd(), p, CWP_SKIPINVISIBLE) == window.hwnd()) {
        return p;
      }
    }
  }
  return {-1, -1};
}

TEST_F(WindowTest, APressOnTheBodyMovesTheWindowOnlyOnceDraggedAndNeverAfterTheButtonIsUp) {
  const POINT body = BodyPoint(*window_);
  ASSERT_GE(body.x, 0) << "no bare skin to press";
  const auto at = [&](int dx, int dy) { return MAKELPARAM(body.x + dx, body.y + dy); };
  const auto place = [&] {
    RECT r{};
    GetWindowRect(main(), &r);
    return POINT{r.left, r.top};
  };
  const POINT start = place();
  const int slack = GetSystemMetrics(SM_CXDRAG);

  // a click that does not move: nothing moves, during it or after it, and nothing holds the mouse
  SendMessageW(main(), WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
  SendMessageW(main(), WM_LBUTTONUP, 0, at(0, 0));
  SendMessageW(main(), WM_MOUSEMOVE, 0, at(40, 30));
  EXPECT_EQ(place().x, start.x);
  EXPECT_EQ(place().y, start.y);
  EXPECT_NE(GetCapture(), main());

  // a release the window never saw: the next move without the button ends the press
  SendMessageW(main(), WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
  SendMessageW(main(), WM_MOUSEMOVE, 0, at(40, 30));
  SendMessageW(main(), WM_MOUSEMOVE, MK_LBUTTON, at(50, 40));
  EXPECT_EQ(place().x, start.x);
  EXPECT_EQ(place().y, start.y);
  EXPECT_NE(GetCapture(), main());

  // a drag: within the drag rectangle the window stays, past it the window follows the pointer,
  // and the first move that shows the button up ends the move
  SendMessageW(main(), WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
  SendMessageW(main(), WM_MOUSEMOVE, MK_LBUTTON, at(slack, 0));
  EXPECT_EQ(place().x, start.x);
  SendMessageW(main(), WM_MOUSEMOVE, MK_LBUTTON, at(slack + 20, 10));
  EXPECT_EQ(place().x, start.x + slack + 20);
  EXPECT_EQ(place().y, start.y + 10);
  const POINT moved = place();
  SendMessageW(main(), WM_MOUSEMOVE, 0, at(30, 30));
  SendMessageW(main(), WM_MOUSEMOVE, MK_LBUTTON, at(60, 60));
  EXPECT_EQ(place().x, moved.x);
  EXPECT_EQ(place().y, moved.y);
  EXPECT_NE(GetCapture(), main());

  // and a click on a key afterwards lands on that key
  Click("NumKey", 7);
  EXPECT_EQ(window_->calculator().Readout(), "7,");
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutBoxKey, testing::Values(WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}));

// The virtual key of a chord's key, as Windows reports it in WM_KEYDOWN.
WPARAM VirtualKeyOf(windowdef::Key key) {
  using windowdef::Key;
  const auto code = static_cast<int>(key);
  if (code < 0x80) return static_cast<WPARAM>(code);
  if (key >= Key::F1 && key <= Key::F12) return VK_F1 + static_cast<WPARAM>(code - static_cast<int>(Key::F1));
  switch (key) {
    case Key::Backspace: return VK_BACK;
    case Key::Delete: return VK_DELETE;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Menu: return VK_APPS;
    default: return 0;
  }
}

class ShortcutTest : public WindowTest {
 protected:
  // Presses a chord as Windows delivers it: the modifier keys held in the thread's key state,
  // WM_KEYDOWN (WM_SYSKEYDOWN for F10) to the focused control, translated as the message loop
  // translates keys, so that a chord's character (Ctrl+M's carriage return) would arrive too.
  void Press(windowdef::Chord chord) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const auto held = static_cast<unsigned>(chord.mods);
    keys[VK_CONTROL] = (held & static_cast<unsigned>(windowdef::Mods::Ctrl)) != 0 ? BYTE{0x80} : BYTE{0};
    keys[VK_SHIFT] = (held & static_cast<unsigned>(windowdef::Mods::Shift)) != 0 ? BYTE{0x80} : BYTE{0};
    SetKeyboardState(keys);
    const WPARAM vk = VirtualKeyOf(chord.key);
    PostMessageW(GetFocus(), vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1);
    window_->PumpMessages();
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    window_->PumpMessages();
  }
  // The same clicks in the window and in the reference, the roller dropped in both: on a loaded
  // machine the window's 100 ms timer may drop it while the messages are pumped.
  void Both(Reference& reference, std::string_view name, std::int16_t index = -1) {
    Click(name, index);
    reference.Click(*windowdef::FindControl(name, index));
    DropRollers(reference);
  }
  void DropRollers(Reference& reference) {
    SendMessageW(main(), WM_TIMER, 1, 0);  // the roller's timer (Timer1)
    reference.tape.paper().Timer1_Timer();
  }
  // Memory, enough lines for the paper to roll back, a pending operation, a number being typed
  // with decimals, and the switch standing elsewhere than where the shortcut puts it.
  void Prepare(Reference& reference, const windowdef::Shortcut& s) {
    Both(reference, "NumKey", 5);
    Both(reference, "MemoKey", 0);
    for (int k = 0; k < 14; ++k) {
      Both(reference, "NumKey", 1);
      Both(reference, "Operator", 0);
    }
    Both(reference, "NumKey", 3);
    Both(reference, "Decimal");
    Both(reference, "NumKey", 5);
    if (s.control.id == ControlId::cmdavanca) Both(reference, "cmdvolta");
    if (s.control.id == ControlId::Label4) {
      Both(reference, "Label4", static_cast<std::int16_t>(s.control.index == 0 ? 1 : s.control.index == 4 ? 5 : 0));
    }
  }
};

TEST_F(ShortcutTest, EachShortcutDoesWhatAClickOnItsControlDoes) {
  for (const windowdef::Shortcut& s : windowdef::Shortcuts()) {
    if (s.action != windowdef::ShortcutAction::Click || s.control.id == ControlId::Label5) continue;  // the modal box
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    TearDown();
    SetUp();
    Reference reference;
    Prepare(reference, s);
    ASSERT_EQ(Shown(), ModelOf(reference.calc));
    const Model before = Shown();
    Press(s.chord);
    reference.Click(*windowdef::ControlOf(s));
    DropRollers(reference);
    EXPECT_EQ(Shown(), ModelOf(reference.calc));
    if (s.control.id == ControlId::CopyButton) {
      EXPECT_EQ(clipboard_.texts, std::vector<std::string>{reference.calc.Readout()});
    } else if (s.control.id == ControlId::cmdnote) {
      EXPECT_EQ(files_.writes.size(), 1u);
    } else {
      EXPECT_NE(Shown(), before) << "the chord changed nothing";
    }
  }
}

// Home and End leave the paper where clicks on their arrow leave it once one more click would
// move it no further.
TEST_F(ShortcutTest, HomeAndEndTakeThePaperAsFarAsItsArrowGoes) {
  for (const windowdef::Key key : {windowdef::Key::Home, windowdef::Key::End}) {
    const windowdef::Shortcut* found = windowdef::FindShortcut({key, windowdef::Mods::None});
    ASSERT_NE(found, nullptr);
    const windowdef::Shortcut& s = *found;
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    TearDown();
    SetUp();
    Reference reference;
    Prepare(reference, s);
    if (s.control.id == ControlId::cmdavanca) {
      for (int k = 0; k < 6; ++k) Both(reference, "cmdvolta");
    }
    ASSERT_EQ(Shown(), ModelOf(reference.calc));
    Press(s.chord);
    int clicks = 0;
    for (;; ++clicks) {
      const tape::PaperGeometry before = reference.tape.paper().geometry();
      reference.Click(*windowdef::ControlOf(s));
      if (reference.tape.paper().geometry() == before) break;
    }
    DropRollers(reference);
    EXPECT_GT(clicks, 1);
    EXPECT_EQ(Shown(), ModelOf(reference.calc));
  }
}

TEST_F(ShortcutTest, PasteEntersTheClipboardsNumberOrChangesNothing) {
  Click("NumKey", 5);
  Click("Operator", 0);
  clipboard_.texts = {" -1.234,5\r\n"};
  Press({windowdef::CharKey('V'), windowdef::Mods::Ctrl});
  EXPECT_EQ(window_->calculator().Readout(), "-1234,5");
  // the sign change printed a line: its roller drops now, not between a model and the next
  SendMessageW(main(), WM_TIMER, 1, 0);
  for (const char* refused : {"12 34", "1E+20", "abc", ""}) {
    clipboard_.texts = {refused};
    const Model before = Shown();
    Press({windowdef::CharKey('V'), windowdef::Mods::Ctrl});
    EXPECT_EQ(Shown(), before) << refused;
  }
  // the tape, with Windows' line breaks; the sign change printed the pending operation again
  Click("Operator", 4);
  clipboard_.texts.clear();
  Press({windowdef::CharKey('C'), windowdef::Mods::Ctrl | windowdef::Mods::Shift});
  ASSERT_EQ(clipboard_.texts.size(), 1u);
  EXPECT_EQ(clipboard_.texts[0],
            "              5,00 +\r\n              5,00 +\r\n"
            "         -1.234,50  \r\n         -1.229,50 =");

  // a number being typed is replaced, and Delete ("C") undoes the paste
  Click("NumKey", 1);
  Click("NumKey", 2);
  clipboard_.texts = {"3,5"};
  Press({windowdef::CharKey('V'), windowdef::Mods::Ctrl});
  EXPECT_EQ(window_->calculator().Readout(), "3,5");
  Press({windowdef::Key::Delete, windowdef::Mods::None});
  EXPECT_EQ(window_->calculator().Readout(), "12,");
}

// Shown, the window puts its first frame on the screen before its keys have windows: that frame
// holds each key's face as the key's own window then draws it, and the keys are made by the first
// message the window handles, so the first click or key finds them (and the focus) in place.
TEST(ShownWindowTest, TheFirstFrameShowsTheKeysAsTheirWindowsDrawThem) {
  FakeFiles files;
  FakeClipboard clipboard;
  win32::Services services;
  services.files = &files;
  services.clipboard = &clipboard;
  services.separators = kComma;
  services.dpi = USER_DEFAULT_SCREEN_DPI;
  win32::CalculatorWindow window(services);
  ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), true)) << "no window (is there a display?)";
  EXPECT_EQ(window.control(windowdef::ControlId::NumKey, 7), nullptr) << "the keys were made before the first frame";
  std::vector<const ControlDef*> keys;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != ControlKind::FlatButton) continue;
    const windowdef::Rect r = def.place();
    if (r.x >= 0 && r.y >= 0 && r.right() <= windowdef::kClientWidth && r.bottom() <= windowdef::kClientHeight) {
      keys.push_back(&def);
    }
  }
  ASSERT_GT(keys.size(), 30U);
  const win32::Surface& frame = window.frame();

  window.PumpMessages();
  const ControlDef* first = windowdef::TabOrder().front();
  EXPECT_EQ(GetFocus(), window.control(*first));
  const HDC screen = GetDC(window.hwnd());
  ASSERT_NE(screen, nullptr);
  for (const ControlDef* def : keys) {
    const HWND key = window.control(*def);
    ASSERT_NE(key, nullptr) << def->name << "(" << def->index << ") has no window";
    UpdateWindow(key);
    int differing = 0;
    for (int y = def->place().y; y < def->place().bottom(); ++y) {
      for (int x = def->place().x; x < def->place().right(); ++x) {
        const COLORREF shown = GetPixel(screen, x, y);
        const std::uint32_t drawn = frame.pixel(x, y);
        differing += shown != RGB((drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF);
      }
    }
    EXPECT_EQ(differing, 0) << def->name << "(" << def->index << "): pixels the first frame showed otherwise";
  }
  ReleaseDC(window.hwnd(), screen);
}

}  // namespace
