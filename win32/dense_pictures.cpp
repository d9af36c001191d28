/*
 * Decodes pictures drawn for denser screens from PNG bytes stored as RCDATA resources in the
 * module into premultiplied 32-bit pixel arrays. DenseResourceName builds the upper-case resource
 * name, ResourceBytes maps that resource's bytes, and LoadDensePicture passes them through an
 * imaging factory, decoder and format converter. Each of these is held by a Com wrapper that
 * releases it on every return path. The DensePicture owns its name and pixels, and its bitmap()
 * view points into both, so the view lives only as long as the picture.
 */
#include "win32/dense_pictures.h"

#include <wincodec.h>

#include <algorithm>

#include "window/picture_scale.h"

extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT version, IWICImagingFactory** factory);

namespace win32 {
namespace {

// A COM pointer released when it goes.
template <typename T>
class Com {
 public:
  Com() = default;
  // Releases only a pointer that a creating call filled in through put(). Copying is deleted so
  // that one reference is never released twice.
  ~Com() {
    if (p_ != nullptr) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* get() const { return p_; }
  // Each wrapper here is filled once, by one creating call; put() does not release a pointer it
  // already holds.
  T** put() { return &p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

// The bytes of an RCDATA resource, mapped with the module; empty where there is none.
std::basic_string_view<BYTE> ResourceBytes(HMODULE module, const std::wstring& name) {
  // A missing resource, a failed load or lock, or a zero size each give an empty view, which the
  // caller treats as no picture.
  const HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) return {};
  // The view points into the loaded module's image, so it stays valid while the module is loaded.
  return {static_cast<const BYTE*>(bytes), size};
}

}  // namespace

windowdef::Bitmap DensePicture::bitmap() const {
  // The Bitmap borrows the characters of name and the pixel buffer, with the words reinterpreted
  // as bytes.
  return windowdef::Bitmap{name.c_str(), width, height, alpha, reinterpret_cast<const char*>(pixels.data()), scale};
}

std::wstring DenseResourceName(std::string_view name, double scale) {
  const std::string file = windowdef::ScaledName(name, scale);
  std::wstring wide(file.begin(), file.end());  // the pictures' names are ASCII
  // Upper-cases only the letters a to z and leaves every other character as it is, without
  // depending on the locale.
  std::transform(wide.begin(), wide.end(), wide.begin(),
                 [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; });
  return wide;
}

std::optional<DensePicture> LoadDensePicture(HMODULE module, std::string_view name, double scale) {
  const std::basic_string_view<BYTE> png = ResourceBytes(module, DenseResourceName(name, scale));
  // With no resource for this name and scale, nullopt is returned before any COM object is made.
  if (png.empty()) return std::nullopt;
  // the factory made without COM's registry: the window needs no apartment for a decoder
  Com<IWICImagingFactory> factory;
  if (FAILED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, factory.put()))) return std::nullopt;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  // The chain is: a stream over the resource bytes, a decoder chosen from the data, the first
  // frame, then conversion to premultiplied BGRA. The first failure ends the chain by
  // short-circuit, and the wrappers release whatever was made.
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  UINT width = 0;
  UINT height = 0;
  // A zero width or height is refused, so pixels is never empty.
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
  DensePicture picture;
  picture.name = windowdef::ScaledName(name, scale);
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.scale = scale;
  // One word per pixel with no row padding, so the stride is width * 4; for example, 48 by 32
  // gives a stride of 192 and 6144 bytes.
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  // PBGRA bytes are the words 0xAARRGGBB on a little-endian machine
  if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                   reinterpret_cast<BYTE*>(picture.pixels.data())))) {
    return std::nullopt;
  }
  // Set when any pixel's top byte is not 0xFF; CursorFrom reads this flag to decide whether to use
  // each pixel's alpha or treat it as opaque.
  picture.alpha =
      std::any_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0xFF; });
  return picture;
}

}  // namespace win32
