// The paper's menu on Windows: opened by a right click on the paper and by the context-menu key,
// its entries and their states, the focus after it, the saved file, the clipboard and the
// printed page. The system's dialogs are replaced by answers of the test's own.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/utf.h"
#include "platform/win/win_ports.h"
#include "tape/tape.h"
#include "win32/calculator_window.h"
#include "win32/printing.h"
#include "win32/tape_menu.h"
#include "window/paper.h"
#include "window/paper_line.h"
#include "window/tape_menu.h"

#include "fakes.h"

namespace {

using windowdef::ShortcutAction;

const numbers::Separators kComma{",", "."};

using win32test::FakeClipboard;

struct Entry {
  std::wstring text;
  bool enabled;
  bool operator==(const Entry&) const = default;
};

// Answers for the user: picks an entry of the menu (after noting what it showed), a save path,
// and notes every message.
class FakeDialogs final : public win32::TapeMenuDialogs {
 public:
  UINT Choose(HWND, HMENU menu, POINT) override {
    ++opened;
    shown.clear();
    for (int k = 0; k < GetMenuItemCount(menu); ++k) {
      wchar_t text[64]{};
      GetMenuStringW(menu, static_cast<UINT>(k), text, 64, MF_BYPOSITION);
      shown.push_back({text, (GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION) & MF_GRAYED) == 0});
    }
    focusWhileOpen = GetFocus();
    if (!pick) return 0;
    for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
      if (entry.action == *pick) return win32::TapeMenu::CommandOf(entry);
    }
    return 0;
  }
  HDC AskPrinter(HWND) override { return nullptr; }
  std::optional<std::wstring> AskSavePath(HWND, const std::wstring& proposed) override {
    offered = proposed;
    return savePath;
  }
  void Tell(HWND, const std::wstring& title, const std::wstring& text) override { told.push_back(title + L"|" + text); }

  int opened = 0;
  std::vector<Entry> shown;
  HWND focusWhileOpen = nullptr;
  std::optional<ShortcutAction> pick;  // the action of the entry the user picks
  std::optional<std::wstring> savePath;
  std::wstring offered;
  std::vector<std::wstring> told;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TapeMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    services_.clipboard = &clipboard_;
    services_.dialogs = &dialogs_;
    services_.separators = kComma;
    window_ = std::make_unique<win32::CalculatorWindow>(services_);
    ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr), false)) << "no window (is there a display?)";
    window_->PumpMessages();
    wchar_t temp[MAX_PATH]{};
    GetTempPathW(MAX_PATH, temp);
    dir_ = std::filesystem::path(temp) / ("bivor-menu-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    window_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  HWND Control(windowdef::ControlId id, std::int16_t index = -1) const { return window_->control(id, index); }

  // Types keys the way Windows delivers them: to the focused control.
  void Type(std::wstring_view keys) {
    for (const wchar_t key : keys) {
      PostMessageW(GetFocus(), WM_CHAR, key, 1);
      window_->PumpMessages();
    }
  }
  // A right click on the middle of the paper, as the mouse makes it.
  void RightClickPaper() {
    const HWND paper = window_->paper().hwnd();
    RECT r{};
    GetClientRect(paper, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageW(paper, WM_RBUTTONDOWN, MK_RBUTTON, at);
    window_->PumpMessages();
    SendMessageW(paper, WM_RBUTTONUP, 0, at);
    window_->PumpMessages();
  }
  std::string Text() const { return window_->tape().Text(); }
  std::vector<std::string_view> Lines() const { return windowdef::PrintedLines(window_->tape().Text()); }

  FakeClipboard clipboard_;
  FakeDialogs dialogs_;
  win32::Services services_;
  std::unique_ptr<win32::CalculatorWindow> window_;
  std::filesystem::path dir_;
};

const std::vector<Entry> kEntries(bool enabled) {
  return {{L"Imprimir fita…", enabled}, {L"Salvar fita como…", enabled}, {L"Copiar fita", enabled}};
}

TEST_F(TapeMenuTest, ARightClickOnThePaperOpensTheMenuAndTheFocusReturnsToOperator5) {
  Type(L"5-9=12+3=");
  const std::string text = Text();
  RightClickPaper();
  ASSERT_EQ(dialogs_.opened, 1) << "no menu";
  EXPECT_EQ(dialogs_.shown, kEntries(true));
  // the paper handed the focus on while the menu was open; afterwards it is where a key leaves it
  EXPECT_NE(dialogs_.focusWhileOpen, Control(windowdef::ControlId::Operator, 5));
  EXPECT_EQ(GetFocus(), Control(windowdef::ControlId::Operator, 5));
  EXPECT_EQ(Text(), text);

  // "Copiar fita": the whole tape, its lines ended by CR LF
  dialogs_.pick = ShortcutAction::CopyTape;
  RightClickPaper();
  ASSERT_EQ(clipboard_.texts.size(), 1u);
  std::string expected;
  for (const std::string_view line : Lines()) expected.append(expected.empty() ? "" : "\r\n").append(line);
  EXPECT_EQ(clipboard_.texts.back(), expected);
  EXPECT_EQ(GetFocus(), Control(windowdef::ControlId::Operator, 5));
  EXPECT_NE(window_->calculator().Label1(), "error");
}

// The context-menu key and Shift+F10 while a key has the focus, as Windows delivers them.
TEST_F(TapeMenuTest, TheContextMenuKeysOpenItWhileAKeyHasTheFocus) {
  Type(L"7+");
  struct Press {
    UINT down, up;
    WPARAM key;
    bool shift;
  };
  int opened = 0;
  for (const Press& press :
       {Press{WM_KEYDOWN, WM_KEYUP, VK_APPS, false}, Press{WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true}}) {
    SCOPED_TRACE(press.key);
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = press.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    ASSERT_EQ(GetFocus(), Control(windowdef::ControlId::Operator, 5));
    PostMessageW(GetFocus(), press.down, press.key, 1);
    PostMessageW(GetFocus(), press.up, press.key, static_cast<LPARAM>(0xC0000001u));
    window_->PumpMessages();
    EXPECT_EQ(dialogs_.opened, ++opened);
    EXPECT_EQ(dialogs_.shown, kEntries(true));
    EXPECT_EQ(GetFocus(), Control(windowdef::ControlId::Operator, 5));
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  // a right click elsewhere than the paper opens nothing
  SendMessageW(window_->hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control(windowdef::ControlId::Operator, 0)),
               MAKELPARAM(5, 5));
  EXPECT_EQ(dialogs_.opened, opened);
}

TEST_F(TapeMenuTest, AnEmptyTapeGreysOutEveryEntryAndRunsNone) {
  SendMessageW(Control(windowdef::ControlId::cmdcut), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(Control(windowdef::ControlId::cmdcut), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  window_->PumpMessages();
  ASSERT_EQ(Text(), "");
  dialogs_.pick = ShortcutAction::CopyTape;
  SendMessageW(window_->hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetFocus()), -1);
  ASSERT_EQ(dialogs_.opened, 1);
  EXPECT_EQ(dialogs_.shown, kEntries(false));
  EXPECT_TRUE(clipboard_.texts.empty());
}

TEST_F(TapeMenuTest, SaveWritesTheExportsBytesAndAFailureSaysWhy) {
  Type(L"5-9=12+3=");
  const std::filesystem::path path = dir_ / L"fita ç.txt";
  dialogs_.pick = ShortcutAction::SaveTape;
  dialogs_.savePath = path.wstring();
  RightClickPaper();
  EXPECT_EQ(dialogs_.offered, win32::TapeMenu::DefaultSaveName());
  EXPECT_EQ(ReadFile(path), window_->tape().ExportBytes());
  EXPECT_TRUE(dialogs_.told.empty());

  // an existing file is replaced whole and keeps its attributes
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  Type(L"4=");
  RightClickPaper();
  EXPECT_EQ(ReadFile(path), window_->tape().ExportBytes());
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

  // a folder that is not there: the message says why, the tape and the display stay
  const std::string text = Text();
  dialogs_.savePath = (dir_ / L"missing" / L"fita.txt").wstring();
  RightClickPaper();
  ASSERT_EQ(dialogs_.told.size(), 1u);
  EXPECT_EQ(dialogs_.told[0].rfind(L"Salvar fita como|Não foi possível salvar a fita em “", 0), 0u) << dialogs_.told[0];
  EXPECT_NE(dialogs_.told[0].find(L"fita.txt”: "), std::wstring::npos) << dialogs_.told[0];
  EXPECT_EQ(Text(), text);
  EXPECT_NE(window_->calculator().Label1(), "error");
  EXPECT_EQ(GetFocus(), Control(windowdef::ControlId::Operator, 5));
}

TEST_F(TapeMenuTest, DefaultSaveNameIsFitaInDocuments) {
  platform::CoTaskString documents;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, documents.out())));
  EXPECT_EQ(std::filesystem::path(win32::TapeMenu::DefaultSaveName()),
            std::filesystem::path(documents.get()) / L"fita.txt");
}

TEST_F(TapeMenuTest, CopyPutsWindowsTextOnTheClipboard) {
  // a window with Windows' own clipboard
  services_.clipboard = nullptr;
  window_ = std::make_unique<win32::CalculatorWindow>(services_);
  ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr), false));
  window_->PumpMessages();
  Type(L"5-9=");
  dialogs_.pick = ShortcutAction::CopyTape;
  RightClickPaper();
  ASSERT_NE(window_->calculator().Label1(), "error");
  ASSERT_TRUE(OpenClipboard(window_->hwnd()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  CloseClipboard();
  std::wstring expected;
  for (const std::string_view line : Lines()) {
    if (!expected.empty()) expected += L"\r\n";
    expected += platform::WideFromUtf8(line).value();
  }
  EXPECT_EQ(copied, expected);
  EXPECT_NE(copied.find(L'-'), std::wstring::npos);
}

// A page drawn into memory: an A4 sheet at 96 pixels an inch, white, of which the printer reaches
// all but `unreached` pixels at each edge.
class PrintedPage {
 public:
  explicit PrintedPage(int unreached = 0) {
    page_.sheet = {0, 0, kWidth, kHeight};
    page_.reached = {static_cast<double>(unreached), static_cast<double>(unreached), kWidth - 2.0 * unreached,
                     kHeight - 2.0 * unreached};
    page_.pixelsPerMm = 96 / 25.4;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<const std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // the device draws from the corner of what the printer reaches
    SetViewportOrgEx(dc_, unreached, unreached, nullptr);
  }
  ~PrintedPage() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  PrintedPage(const PrintedPage&) = delete;
  PrintedPage& operator=(const PrintedPage&) = delete;

  HDC dc() const { return dc_; }
  const win32::PrintPage& page() const { return page_; }
  std::uint32_t at(int x, int y) const {
    GdiFlush();
    return pixels_[y * kWidth + x] & 0xFFFFFFu;
  }
  static bool Red(std::uint32_t p) { return p == windowdef::kPaperNegativeInk; }
  static bool Black(std::uint32_t p) { return p == 0; }
  // The ink of a band of rows: how many red and black pixels, and the leftmost and rightmost x.
  struct Ink {
    int red = 0, black = 0, left = kWidth, right = -1;
  };
  Ink InkOf(int top, int height) const {
    Ink ink;
    for (int y = top; y < top + height; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t p = at(x, y);
        if (p == 0xFFFFFF) continue;
        ink.red += Red(p);
        ink.black += Black(p);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
    return ink;
  }
  static constexpr int kWidth = 794, kHeight = 1123;

 private:
  win32::PrintPage page_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  HDC dc_ = nullptr;
  const std::uint32_t* pixels_ = nullptr;
};

TEST_F(TapeMenuTest, ThePrintedPageHoldsTheHeaderThenEveryLineInOrderRedOnlyUnderNegatives) {
  Type(L"5-9=12+3=1234567+0-98765=");
  const std::vector<std::string_view> lines = Lines();
  ASSERT_GE(lines.size(), 8u);
  for (const int unreached : {0, 60}) {
    SCOPED_TRACE(unreached);
    const PrintedPage sheet(unreached);
    const win32::TapePrinter printer(sheet.dc(), sheet.page(), window_->tape().Text());
    ASSERT_EQ(printer.pages(), 1);
    printer.DrawPage(1, {2026, 3, 7, 9, 5});
    const windowdef::PageArea& content = printer.layout().content;
    // 10 mm from the sheet's edge, or the edge of what the printer reaches when that is farther
    EXPECT_DOUBLE_EQ(content.left, std::max(10 * 96 / 25.4, static_cast<double>(unreached)));
    const int top = static_cast<int>(content.top);
    const int row = printer.row();
    // nothing above or left of the content
    EXPECT_EQ(sheet.InkOf(0, top).right, -1);
    const PrintedPage::Ink header = sheet.InkOf(top, row);
    EXPECT_GT(header.black, 20);
    EXPECT_EQ(header.red, 0);
    EXPECT_GE(header.left, static_cast<int>(content.left));
    // each line in its row, in the tape's order: set against one right edge (a blank symbol
    // keeps its column), as wide as its characters (monospaced), red where and only where the
    // amount is negative
    double edge = -1;
    double cell = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(std::string(lines[k]));
      const PrintedPage::Ink ink = sheet.InkOf(top + (windowdef::kPrintHeaderRows + static_cast<int>(k)) * row, row);
      const std::wstring printed = platform::WideFromUtf8(windowdef::PrintedInk(lines[k])).value();
      const std::size_t characters = printed.find_last_not_of(L' ') + 1;  // npos + 1 is 0
      if (characters == 0) {
        EXPECT_EQ(ink.right, -1);
        continue;
      }
      const bool negative = windowdef::IsNegativeLine(lines[k]);
      EXPECT_GT(negative ? ink.red : ink.black, 5);
      EXPECT_EQ(negative ? ink.black : ink.red, 0);
      const double width = ink.right - ink.left;
      if (cell == 0) cell = width / static_cast<double>(characters);
      EXPECT_NEAR(width, cell * static_cast<double>(characters), 2.0 * cell);
      const double right = ink.right + cell * static_cast<double>(printed.size() - characters);
      if (edge < 0) edge = right;
      EXPECT_NEAR(right, edge, cell);
    }
    // nothing below the last line
    const int below = top + (windowdef::kPrintHeaderRows + static_cast<int>(lines.size())) * row;
    EXPECT_EQ(sheet.InkOf(below, PrintedPage::kHeight - below).right, -1);
  }
}

}  // namespace
