#pragma once

#include <windows.h>

#include <utility>

namespace platform {

/// Owns a kernel object handle (a file, a process) and closes it when it goes. Both "no handle"
/// values of the W API (nullptr and INVALID_HANDLE_VALUE) count as empty.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  ~UniqueHandle() { Close(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  /// Closes now; false when there was a handle and CloseHandle reported an error.
  bool Close() {
    const HANDLE handle = std::exchange(handle_, nullptr);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
  }

 private:
  HANDLE handle_ = nullptr;
};

/// Owns a block from GlobalAlloc until it is freed or handed on (to the clipboard).
class GlobalMemory {
 public:
  explicit GlobalMemory(HGLOBAL memory) : memory_(memory) {}
  ~GlobalMemory() {
    if (memory_ != nullptr) GlobalFree(memory_);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;

  HGLOBAL get() const { return memory_; }
  /// Gives the block up: whoever took it frees it.
  HGLOBAL release() { return std::exchange(memory_, nullptr); }

 private:
  HGLOBAL memory_;
};

/// Frees a string that the shell allocated with CoTaskMemAlloc (SHGetKnownFolderPath).
class CoTaskString {
 public:
  CoTaskString() = default;
  ~CoTaskString();
  CoTaskString(const CoTaskString&) = delete;
  CoTaskString& operator=(const CoTaskString&) = delete;

  /// Where the shell function writes the string.
  PWSTR* out() { return &text_; }
  PCWSTR get() const { return text_; }

 private:
  PWSTR text_ = nullptr;
};

/// The clipboard, opened for this object's lifetime.
class OpenedClipboard {
 public:
  /// Opens the clipboard for the window, trying again for a while when another program holds it.
  explicit OpenedClipboard(HWND owner);
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

  bool is_open() const { return open_; }

 private:
  bool open_ = false;
};

/// COM on this thread for the object's lifetime (the shell's ShellExecuteEx may need it). A thread
/// that already runs COM keeps it as it is.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_ = false;
};

}  // namespace platform
