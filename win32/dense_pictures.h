#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/geometry.h"
#include "window/pictures.h"

namespace win32 {

/// A picture drawn for a denser screen, decoded from the program's resources into the layout
/// of the compiled-in pictures: top-down rows of premultiplied 0xAARRGGBB words, no padding.
struct DensePicture {
  std::string name;  ///< the file name it was made from ("skin@2x.png")
  int width = 0;
  int height = 0;
  double scale = 1.0;
  bool alpha = false;  ///< whether any pixel is not opaque
  std::vector<std::uint32_t> pixels;

  /// Returns a view of the pixels as a compiled-in picture; valid while this one lives.
  windowdef::Bitmap bitmap() const;
};

/// Returns the name a picture drawn at a scale is stored under in the program's resources
/// ("SKIN@2X.PNG" for "skin.png" at 2): the file name in capitals, as resources are looked up.
std::wstring DenseResourceName(std::string_view name, double scale);

/// Decodes a picture ("skin.png") drawn at a scale (one of windowdef::kDenserScales) from the
/// PNG the module holds for it, with the Windows Imaging Component; nullopt when the module
/// has none or it cannot be decoded.
std::optional<DensePicture> LoadDensePicture(HMODULE module, std::string_view name, double scale);

}  // namespace win32
