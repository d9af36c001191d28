#pragma once

#include <windows.h>

#include <utility>

namespace platform {

/// Owns one Windows handle and gives it back the way its kind says when it goes. `Kind` names
/// the handle type (`Kind::Handle`), which values hold nothing (`Kind::Empty`) and how the
/// handle is given back (`Kind::Free`, true when that worked).
template <typename Kind>
class Owned {
 public:
  using Handle = typename Kind::Handle;

  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  ~Owned() { Close(); }
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, Handle{}));
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Handle get() const { return handle_; }
  /// Reaches the object through the handle (a COM interface).
  Handle operator->() const { return handle_; }
  bool valid() const { return !Kind::Empty(handle_); }
  explicit operator bool() const { return valid(); }
  /// Gives the handle up: whoever took it gives it back (SetWindowRgn takes its region).
  Handle release() { return std::exchange(handle_, Handle{}); }
  /// Gives the handle back now and holds another one.
  void reset(Handle handle = Handle{}) {
    Close();
    handle_ = handle;
  }
  /// Gives the handle back now; false when there was one and giving it back failed.
  bool Close() {
    // the handle stays readable while it is given back: a window's own messages at its end
    // still find it
    const bool freed = Kind::Empty(handle_) || Kind::Free(handle_);
    handle_ = Handle{};
    return freed;
  }
  /// Where a function that makes a handle writes it (the one held is given back first).
  Handle* out() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_{};
};

/// A kernel object (a file, a process, an event); both "no handle" values of the W API count
/// as empty.
struct KernelHandle {
  using Handle = HANDLE;
  static bool Empty(HANDLE h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
  static bool Free(HANDLE h) { return CloseHandle(h) != FALSE; }
};
using UniqueHandle = Owned<KernelHandle>;

/// A block from GlobalAlloc, until it is freed or handed on (to the clipboard).
struct GlobalBlock {
  using Handle = HGLOBAL;
  static bool Empty(HGLOBAL h) { return h == nullptr; }
  static bool Free(HGLOBAL h) { return GlobalFree(h) == nullptr; }
};
using GlobalMemory = Owned<GlobalBlock>;

/// A string that the shell allocated with CoTaskMemAlloc (SHGetKnownFolderPath).
struct CoTaskText {
  using Handle = PWSTR;
  static bool Empty(PWSTR s) { return s == nullptr; }
  static bool Free(PWSTR s);
};
using CoTaskString = Owned<CoTaskText>;

/// A COM interface, released when it goes.
template <typename Interface>
struct ComInterface {
  using Handle = Interface*;
  static bool Empty(Interface* p) { return p == nullptr; }
  static bool Free(Interface* p) {
    p->Release();
    return true;
  }
};
template <typename Interface>
using ComPtr = Owned<ComInterface<Interface>>;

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

  bool isOpen() const { return open_; }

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
