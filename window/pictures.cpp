#include "window/pictures.h"

namespace windowdef {

const Bitmap* FindBitmap(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  for (const Bitmap& bitmap : Bitmaps()) {
    if (file == bitmap.name) return &bitmap;
  }
  return nullptr;
}

}  // namespace windowdef
