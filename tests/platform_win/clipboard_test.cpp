/*
 * Tests the Windows clipboard port against the real system clipboard, using a message-only window
 * as the clipboard owner. WinClipboardTest checks ownership, the conversion of only the part a
 * paste reads, refusal of text that is not UTF-8, and failure while another thread holds the
 * clipboard open. WinClipboardSystem adapts the port to the shared clipboard contract, whose cases
 * are instantiated here through the factory defined below.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/win/handles.h"
#include "platform/win/utf.h"
#include "platform/win/win_ports.h"
#include "tests/support/clipboard_contract.h"

namespace {

// A message-only window to own the clipboard, as the program's window does.
class OwnerWindow {
 public:
  OwnerWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BivorClipboardTestOwner";
    RegisterClassW(&windowClass);  // fails harmlessly when a former test registered it
    // An HWND_MESSAGE parent makes a message-only window, so no size, style or title matters.
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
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
    // The characters are copied before GlobalUnlock, since the locked pointer is not valid after
    // it.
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
  // Members are built in declaration order, so owner_'s window already exists when clipboard_
  // takes its handle.
  platform::WinClipboard clipboard_{owner_.get()};
};

TEST_F(WinClipboardTest, TheProgramsWindowOwnsTheClipboard) {
  ASSERT_TRUE(clipboard_.SetText("1.234,50"));
  EXPECT_EQ(GetClipboardOwner(), owner_.get());
}

// The clipboard's contract through WinClipboard, owned by a window of its own.
class WinClipboardSystem final : public testsupport::ClipboardSystem {
 public:
  platform::ClipboardPort& Port() override { return port_; }
  std::optional<std::string> Text() override {
    // A failed open gives a marker string, while a clipboard without CF_UNICODETEXT gives nullopt.
    if (!OpenClipboard(nullptr)) return "<not opened>";
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        // Text that will not convert becomes a marker rather than nullopt, so it is not taken for
        // an empty clipboard.
        text = platform::Utf8FromWide(chars).value_or("<not UTF-16>");
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return text;
  }
  void Empty() override {
    // Opening with the owner window makes that window the clipboard owner after EmptyClipboard.
    if (!OpenClipboard(owner_.get())) return;
    EmptyClipboard();
    CloseClipboard();
  }
  void PutNonText() override {
    if (!OpenClipboard(owner_.get())) return;
    EmptyClipboard();
    // A 4-byte block in a format of its own gives the clipboard content that is not text.
    SetClipboardData(RegisterClipboardFormatW(L"BivorTestPicture"), GlobalAlloc(GMEM_MOVEABLE, 4));
    CloseClipboard();
  }

 private:
  OwnerWindow owner_;
  platform::WinClipboard port_{owner_.get()};
};

}  // namespace

// Each call builds a new system with its own owner window and port.
std::unique_ptr<testsupport::ClipboardSystem> testsupport::MakeClipboardSystem() {
  return std::make_unique<WinClipboardSystem>();
}

namespace {

using testsupport::ClipboardContract;
// Runs every case of kClipboardCases against WinClipboard, each named by ClipboardCaseName.
INSTANTIATE_TEST_SUITE_P(WinClipboard, ClipboardContract, testing::ValuesIn(testsupport::kClipboardCases),
                         testsupport::ClipboardCaseName);

// A paste converts no more than it reads: text past the limit that would not convert (a lone
// surrogate) does not spoil what comes before it.
TEST_F(WinClipboardTest, ConvertsOnlyThePartAPasteReads) {
  // With a limit of 4, the lone surrogate lies past what is read and "1234" comes back. With a
  // limit of 100 it falls inside the read part, the conversion fails and GetText gives nullopt.
  const std::wstring text = L" 12345678\xD800 ";
  // The size counts the terminating null, so the memcpy copies it as well.
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), text.c_str(), size);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(owner_.get()));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  // The clipboard is closed before GetText, because the port has to open it itself.
  CloseClipboard();
  EXPECT_EQ(clipboard_.GetText(4), "1234");
  EXPECT_EQ(clipboard_.GetText(100), std::nullopt);
}

TEST_F(WinClipboardTest, LeavesTheClipboardAloneForTextThatIsNotUtf8) {
  ASSERT_TRUE(clipboard_.SetText("kept"));
  // 0xFF never occurs in UTF-8, so SetText refuses. Reading "kept" afterwards shows the clipboard
  // was not emptied first.
  EXPECT_FALSE(clipboard_.SetText("12\xFF"));
  EXPECT_EQ(ClipboardText(), L"kept");
}

TEST_F(WinClipboardTest, FailsWhileAnotherProgramHoldsTheClipboard) {
  ASSERT_TRUE(clipboard_.SetText("kept"));
  // Another thread stands for the other program: it opens the clipboard and keeps it open
  // longer than the port goes on trying.
  const platform::UniqueHandle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const platform::UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // Atomic because the holder thread writes it and this thread reads it.
  std::atomic<bool> held{false};
  std::thread holder([&] {
    held = OpenClipboard(nullptr) != FALSE;
    SetEvent(opened.get());
    // On a failed open the thread still signals first, so the main thread's wait ends at once.
    if (!held) return;
    WaitForSingleObject(release.get(), 10'000);
    CloseClipboard();
  });
  WaitForSingleObject(opened.get(), 10'000);
  // SetText is tried only while the other thread really holds the clipboard.
  const bool set = held && clipboard_.SetText("new");
  // Releasing only after the attempt lets the holder close the clipboard, so join returns.
  SetEvent(release.get());
  holder.join();
  ASSERT_TRUE(held) << "the other thread could not open the clipboard";
  EXPECT_FALSE(set);
  EXPECT_EQ(ClipboardText(), L"kept");
}

}  // namespace
