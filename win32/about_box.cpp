/*
 * Shows a modal about window that displays the notice picture and answers screen readers with the
 * notice's full text. ShowAboutBox keeps an AboutState on its own stack: a Surface filled white,
 * then painted with the notice. At scale 1 the notice is decoded from a resource; otherwise it
 * comes from a dense picture, resized when needed. It then creates the window with &state as the
 * creation parameter and runs its own message loop until the state's open flag drops at
 * WM_NCDESTROY. The class registered by RegisterAboutBox sends messages to AboutState::OnMessage,
 * so registration has to happen before any ShowAboutBox.
 */
#include "win32/about_box.h"

#include <oleacc.h>
#include <wincodec.h>

#include <string>

#include "platform/win/handles.h"
#include "platform/win/utf.h"
#include "win32/accessible_object.h"
#include "win32/dense_pictures.h"
#include "win32/gdi.h"
#include "win32/surface.h"
#include "win32/window_class.h"
#include "window/controls.h"
#include "window/picture_scale.h"

namespace win32 {
namespace {

// Both RegisterAboutBox and CreateWindowExW use this name, so the window can be created only after
// the class is registered.
constexpr wchar_t kClassName[] = L"BivorAbout";
// The notice's size at scale 1. The shown size is scaled from it.
constexpr int kWidth = windowdef::kAboutWidth;
constexpr int kHeight = windowdef::kAboutHeight;

using platform::ComPtr;

// The notice picture, decoded from the program's resources into the surface; false where the
// program has none (a test program) or it does not decode.
bool DecodeNotice(HINSTANCE instance, Surface& into) {
  // The notice is looked up as a raw-data resource (type 10, RT_RCDATA) under
  // kAboutPictureResource.
  const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kAboutPictureResource), MAKEINTRESOURCEW(10));
  if (found == nullptr) return false;
  const HGLOBAL loaded = LoadResource(instance, found);
  const DWORD size = SizeofResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  // A missing or empty resource leaves the surface as the caller filled it.
  if (bytes == nullptr || size == 0) return false;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  UINT w = 0, h = 0;
  // Each step runs only if the one before succeeded, and the first failure returns false. The
  // ComPtrs release whatever was made. Only frame 0 is decoded. It is converted to 32bpp BGR so
  // that each pixel takes the four bytes the surface's row stride assumes.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.out()))) ||
      FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size)) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&w, &h))) {
    return false;
  }
  // The copy is clipped to the surface. For example, a 400 x 300 picture in a 380 x 300 surface
  // copies 380 x 300. A smaller picture fills only the top-left and leaves the caller's white fill
  // around it.
  const UINT cw = w < static_cast<UINT>(into.width()) ? w : static_cast<UINT>(into.width());
  const UINT ch = h < static_cast<UINT>(into.height()) ? h : static_cast<UINT>(into.height());
  const WICRect area{0, 0, static_cast<INT>(cw), static_cast<INT>(ch)};
  // The stride is the surface's row length (width * 4), not the picture's, so each copied row
  // starts at the start of a surface row. The buffer size given is the whole surface.
  return SUCCEEDED(converter->CopyPixels(&area, static_cast<UINT>(into.width()) * 4,
                                         static_cast<UINT>(into.width() * into.height() * 4),
                                         reinterpret_cast<BYTE*>(into.pixels())));
}

// The box's client area to a screen reader (MSAA): static text whose name is the whole notice,
// which the picture only shows.
class NoticeText final : public AccessibleObject {
 public:
  // The text is converted once, when the object is made. If the UTF-8 conversion fails, the name
  // is empty.
  explicit NoticeText(HWND box)
      : box_(box), text_(platform::WideFromUtf8(windowdef::AboutReaderText()).value_or(L"")) {}

  // The parent is the system's standard object for the box's window, so readers see this text as
  // that window's client area.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    return CreateStdAccessibleObject(box_, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
  }
  // The notice is a single element with no children, so every child request fails.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return E_INVALIDARG;
  }
  // Only the name carries text. Value, description, help, shortcut and default action pass an
  // empty view, which Text answers with S_FALSE and a null BSTR.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override { return Text(child, text_, name); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return Text(child, {}, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return Text(child, {}, text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    role->vt = VT_EMPTY;
    // A role, state, location or text is given only for CHILDID_SELF. Any other child id gets
    // E_INVALIDARG.
    if (!Self(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    state->vt = VT_EMPTY;
    if (!Self(child)) return E_INVALIDARG;
    state->vt = VT_I4;
    // The object reports itself as focused exactly when the box window holds the keyboard focus.
    state->lVal = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE | (GetFocus() == box_ ? STATE_SYSTEM_FOCUSED : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return Text(child, {}, help); }
  // There is no help topic: both outputs are cleared and S_FALSE says so.
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Text(child, {}, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    child->vt = VT_EMPTY;
    if (GetFocus() != box_) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, {}, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  // The location is the box's client rectangle in screen coordinates. MapWindowPoints converts the
  // RECT's two corners as two POINTs.
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (!Self(child)) return E_INVALIDARG;
    RECT r{};
    GetClientRect(box_, &r);
    MapWindowPoints(box_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    end->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    child->vt = VT_EMPTY;
    // The reader gives a screen point. A point inside the client area hits the notice itself, and
    // anything else is outside it.
    POINT at{x, y};
    ScreenToClient(box_, &at);
    RECT r{};
    GetClientRect(box_, &r);
    if (!PtInRect(&r, at)) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  static bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // A null out-pointer gives E_POINTER. Otherwise *out is cleared first, so every failure leaves
  // no string to free.
  static HRESULT Text(const VARIANT& child, std::wstring_view text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!Self(child)) return E_INVALIDARG;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HWND box_;
  std::wstring text_;
};

// This state lives on ShowAboutBox's stack and outlives the window. Its open flag is what that
// function's message loop waits on.
struct AboutState {
  AboutState(int width, int height) : notice(width, height) {}
  Surface notice;
  bool open = true;

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_GETOBJECT:
        // Only the client object is answered here. Other object ids fall through to
        // DefWindowProcW, which gives the standard objects.
        if (static_cast<long>(l) == OBJID_CLIENT) {
          auto* text = new NoticeText(hwnd);
          const LRESULT result = LresultFromObject(__uuidof(IAccessible), w, text);
          text->Release();  // LresultFromObject holds its own reference
          return result;
        }
        break;
      case WM_PAINT: {
        // Only the area the paint reports is copied, from the same position in the notice surface.
        // The surface is the client's exact size.
        const PaintDc paint(hwnd);
        const RECT& r = paint.area();
        BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, notice.dc(), r.left, r.top, SRCCOPY);
        return 0;
      }
      // Backgrounds are never erased, because each paint covers the invalid area from the surface;
      // erasing first would only flash white.
      case WM_ERASEBKGND: return 1;
      case WM_KEYDOWN:
        // Esc and Enter close the box as they close any dialog; other keys do nothing here
        if (w == VK_ESCAPE || w == VK_RETURN) DestroyWindow(hwnd);
        return 0;
      // WM_NCDESTROY is the window's last message. Clearing open ends the loop in ShowAboutBox,
      // and the break still lets DefWindowProcW see the message.
      case WM_NCDESTROY: open = false; break;
      default: break;
    }
    return DefWindowProcW(hwnd, message, w, l);
  }
};

}  // namespace

bool RegisterAboutBox(HINSTANCE instance) {
  return RegisterWindowClass(instance, kClassName, ObjectProc<AboutState, &AboutState::OnMessage>);
}

void ShowAboutBox(HWND owner, HINSTANCE instance, HICON bigIcon, HICON smallIcon, int dpi) {
  // The dpi comes from the caller, else the owner window, else 96 (USER_DEFAULT_SCREEN_DPI) when
  // there is neither.
  if (dpi <= 0 && owner != nullptr) dpi = static_cast<int>(GetDpiForWindow(owner));
  if (dpi <= 0) dpi = USER_DEFAULT_SCREEN_DPI;
  // on a denser screen the notice drawn for its ratio, at that size; at a ratio no notice is
  // drawn at, the next larger one shrunk to it
  const double ratio = windowdef::RatioFromDpi(dpi);
  const double scale = windowdef::PictureScaleFor(ratio);
  // If only the scale-1 notice is used, the box stays at its scale-1 size even on a denser screen.
  // Otherwise it takes the screen's ratio. For example, if the scale came back as 2 for a ratio of
  // 1.5, the surface is ScaledSize(kWidth, 1.5) wide and the 2x picture is shrunk to it.
  const double shown = windowdef::SameScale(scale, 1.0) ? 1.0 : ratio;
  const int width = windowdef::ScaledSize(kWidth, shown);
  const int height = windowdef::ScaledSize(kHeight, shown);
  // The state is declared before the window handle, so it is destroyed after it. WM_NCDESTROY can
  // still write open safely.
  AboutState state(width, height);
  // White shows wherever no notice is drawn: a failed decode, a missing dense picture, or a
  // picture smaller than the surface.
  state.notice.Fill({0, 0, width, height}, 0xFFFFFF);
  if (windowdef::SameScale(scale, 1.0)) {
    // WIC's factory is a COM object, so a COM apartment is held on this thread only for the decode
    // and ends with this block.
    const platform::ComApartment com;
    // The result is ignored. A failed decode just leaves the white surface.
    DecodeNotice(instance, state.notice);
  } else if (auto notice = LoadDensePicture(instance, "about.png", scale)) {
    if (!windowdef::SameScale(scale, ratio)) {
      // The picture is resized with nearest-neighbour only when it was drawn for a ratio other
      // than the screen's. It is made exactly the surface's size, so the Draw below copies it
      // whole.
      notice->pixels = windowdef::ResizeNearest(notice->pixels.data(), notice->width, notice->height, width, height);
      notice->width = width;
      notice->height = height;
    }
    state.notice.Draw(notice->bitmap(), {0, 0}, {0, 0, width, height});
  }
  // A popup with a caption and system menu gives a title bar with a close button and nothing else.
  // The dialog frame and topmost keep it over the calculator.
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  RECT frame{0, 0, width, height};
  // The outer size is computed for the requested client size at this dpi.
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
  const int fw = frame.right - frame.left;
  const int fh = frame.bottom - frame.top;
  RECT over{};
  GetWindowRect(owner, &over);
  // The box is centred on the owner's window rectangle.
  const int x = (over.left + over.right - fw) / 2;
  const int y = (over.top + over.bottom - fh) / 2;
  const std::wstring title = platform::WideFromUtf8(windowdef::kAboutTitle).value_or(L"");
  Window box(
      CreateWindowExW(kExStyle, kClassName, title.c_str(), kStyle, x, y, fw, fh, owner, nullptr, instance, &state));
  // If creation fails, the function returns before the owner is disabled, so the calculator stays
  // usable.
  if (box.get() == nullptr) return;
  // the frame is the one Windows draws at the window's own dots per inch: the client area is
  // made the notice's size whatever the frame took
  RECT client{};
  GetClientRect(box.get(), &client);
  // The frame Windows actually drew may differ from the one computed. The difference is added
  // back. For example, a client that came out 378 wide when 380 was wanted makes the window 2
  // wider.
  if (client.right != width || client.bottom != height) {
    SetWindowPos(box.get(), nullptr, 0, 0, fw + width - client.right, fh + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (bigIcon != nullptr) SendMessageW(box.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  if (smallIcon != nullptr) SendMessageW(box.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  // modal: the calculator takes no input while the box is open
  EnableWindow(owner, FALSE);
  ShowWindow(box.get(), SW_SHOWNORMAL);
  UpdateWindow(box.get());
  MSG msg{};
  bool quit = false;
  // This loop dispatches messages for every window on the thread, not just the box, until the box
  // is destroyed.
  while (state.open) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on error. Both end the loop and are remembered, so
    // the quit is not swallowed here.
    if (got <= 0) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled again before the box is released. On a quit the box still exists at this
  // point, and the owner can still take the activation back from it.
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  // This destroys the box if it is still alive, which happens only when the loop ended on a quit.
  box.reset();
  // WM_QUIT is posted again with its exit code so the caller's own message loop ends too.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace win32
