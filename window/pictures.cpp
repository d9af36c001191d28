/*
 * Finds a picture in the Bitmaps() table by its file name, ignoring any directory part of the name
 * asked for.
 */
#include "window/pictures.h"

#include <string>

namespace windowdef {
namespace {

std::string_view FileName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

const Bitmap* FindBitmap(std::string_view name) {
  const std::string_view file = FileName(name);
  for (const Bitmap& bitmap : Bitmaps()) {
    if (file == bitmap.name) return &bitmap;
  }
  return nullptr;
}

// Also refuses a matching entry whose recorded scale differs from the one asked for, so a picture
// drawn at another scale is never returned.
const Bitmap* FindBitmap(std::string_view name, double scale) {
  const Bitmap* found = FindBitmap(ScaledName(FileName(name), scale));
  return found != nullptr && SameScale(found->scale, scale) ? found : nullptr;
}

}  // namespace windowdef
