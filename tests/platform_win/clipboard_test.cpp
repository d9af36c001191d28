#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/win/handles.h"
#include "platform/win/win_ports.h"

namespace {

// A message-only window to own the clipboard, as the program's window does.
class OwnerWindow {
 public:
  OwnerWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"BivorClipboardTestOwner";
    RegisterClassW(&window_class);  // fails harmlessly when a former test registered it
    window_ = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              window_class.hInstance, nullptr);
  }
  ~OwnerWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// The clipboard's CF_UNICODETEXT, or "<none>".
std::wstring ClipboardText() {
  if (!OpenClipboard(nullptr)) return L"<not opened>";
  std::wstring text = L"<none>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

class WinClipboardTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(owner_.get(), nullptr) << "no window: " << GetLastError(); }
  OwnerWindow owner_;
  platform::WinClipboard clipboard_{owner_.get()};
};

TEST_F(WinClipboardTest, PutsTheTextOnTheClipboardAsUnicodeText) {
  const std::pair<std::string, std::wstring> texts[] = {
      {"0.", L"0."}, {"1.234,50", L"1.234,50"}, {"1\u202F234,50", L"1\u202F234,50"}, {"error", L"error"}};
  for (const auto& [utf8, utf16] : texts) {
    ASSERT_TRUE(clipboard_.SetText(utf8)) << utf8;
    EXPECT_EQ(ClipboardText(), utf16) << utf8;
    EXPECT_EQ(GetClipboardOwner(), owner_.get()) << "the program's window must own the clipboard";
  }
}

TEST_F(WinClipboardTest, ReadsTheTextBackAndTellsWhatIsNoText) {
  ASSERT_TRUE(clipboard_.SetText("1\u202F234,50"));
  EXPECT_EQ(clipboard_.GetText(), "1\u202F234,50");
  ASSERT_TRUE(OpenClipboard(owner_.get()));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(clipboard_.GetText(), "");
  ASSERT_TRUE(OpenClipboard(owner_.get()));
  EmptyClipboard();
  const UINT format = RegisterClipboardFormatW(L"BivorTestPicture");
  SetClipboardData(format, GlobalAlloc(GMEM_MOVEABLE, 4));
  CloseClipboard();
  EXPECT_EQ(clipboard_.GetText(), std::nullopt);
}

TEST_F(WinClipboardTest, LeavesTheClipboardAloneForTextThatIsNotUtf8) {
  ASSERT_TRUE(clipboard_.SetText("kept"));
  EXPECT_FALSE(clipboard_.SetText("12\xFF"));
  EXPECT_EQ(ClipboardText(), L"kept");
}

TEST_F(WinClipboardTest, FailsWhileAnotherProgramHoldsTheClipboard) {
  ASSERT_TRUE(clipboard_.SetText("kept"));
  // Another thread stands for the other program: it opens the clipboard and keeps it open
  // longer than the port goes on trying.
  const platform::UniqueHandle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const platform::UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::atomic<bool> held{false};
  std::thread holder([&] {
    held = OpenClipboard(nullptr) != FALSE;
    SetEvent(opened.get());
    if (!held) return;
    WaitForSingleObject(release.get(), 10'000);
    CloseClipboard();
  });
  WaitForSingleObject(opened.get(), 10'000);
  const bool set = held && clipboard_.SetText("new");
  SetEvent(release.get());
  holder.join();
  ASSERT_TRUE(held) << "the other thread could not open the clipboard";
  EXPECT_FALSE(set);
  EXPECT_EQ(ClipboardText(), L"kept");
}

}  // namespace
