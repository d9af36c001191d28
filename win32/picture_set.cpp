/*
 * Serves the window's pictures at the screen's scale. Find returns compiled-in bitmaps at scale 1.
 * Otherwise it looks among the decoded pictures, after taking in what Prefetch decoded on its
 * thread, and decodes from the module on a miss. Shown resizes Find's picture to the screen's
 * ratio when the set's scale differs from it, and caches those pictures apart. The deques keep
 * each Bitmap view at a fixed address as more are added, so returned pointers last as long as the
 * set.
 */
#include "win32/picture_set.h"

#include <algorithm>
#include <string>
#include <utility>

#include "window/controls.h"
#include "window/outline.h"
#include "window/picture_scale.h"

namespace win32 {

PictureSet::PictureSet(HMODULE module, int dpi)
    : module_(module), ratio_(windowdef::RatioFromDpi(dpi)), scale_(windowdef::PictureScaleFor(ratio_)) {}

PictureSet::~PictureSet() {
  // the thread reads the module's resources: it ends before the set does
  if (prefetched_.valid()) prefetched_.wait();
}

void PictureSet::Prefetch(std::vector<std::string> names) {
  // No second thread starts while an earlier prefetch is still pending.
  if (windowdef::SameScale(scale_, 1.0) || prefetched_.valid()) return;
  // The lambda works on copies of the module, scale and names, so the thread reads no member of
  // the set.
  prefetched_ = std::async(std::launch::async, [module = module_, scale = scale_, names = std::move(names)] {
    std::vector<DensePicture> pictures;
    for (const std::string& name : names) {
      if (std::optional<DensePicture> picture = LoadDensePicture(module, name, scale)) {
        pictures.push_back(std::move(*picture));
      }
    }
    return pictures;
  });
}

void PictureSet::TakePrefetched() {
  if (!prefetched_.valid()) return;
  // get() waits for the thread and leaves the future invalid, so the pictures are taken in once
  // and later calls return at once.
  for (DensePicture& picture : prefetched_.get()) {
    decoded_.push_back(std::move(picture));
    views_.push_back(decoded_.back().bitmap());
  }
}

const windowdef::Bitmap* PictureSet::Find(std::string_view name) {
  if (windowdef::SameScale(scale_, 1.0)) return windowdef::FindBitmap(name);
  TakePrefetched();
  // Decoded views carry their scaled names, so the lookup compares against the scaled form of
  // `name`.
  const std::string scaled = windowdef::ScaledName(name, scale_);
  for (const windowdef::Bitmap& view : views_) {
    if (scaled == view.name) return &view;
  }
  // A miss is decoded here on the caller's thread. A name that fails to load is not remembered, so
  // each later call tries again.
  std::optional<DensePicture> picture = LoadDensePicture(module_, name, scale_);
  if (!picture) return nullptr;
  decoded_.push_back(std::move(*picture));
  views_.push_back(decoded_.back().bitmap());
  return &views_.back();
}

std::vector<windowdef::Rect> PictureSet::Outline() {
  const windowdef::Bitmap* face = Find(windowdef::Row(windowdef::ControlId::Image1).picture);
  if (face == nullptr) return {};
  // the face is taller than the client area; the rows below it are never shown
  const int height = std::min(face->height, windowdef::ScaledSize(windowdef::kClientHeight, scale_));
  return windowdef::OutlineRects(face->pixels(), face->width, height, windowdef::kSkinTransparent);
}

const windowdef::Bitmap* PictureSet::Shown(std::string_view name) {
  if (windowdef::SameScale(scale_, ratio_)) return Find(name);
  const std::string shown = windowdef::ScaledName(name, ratio_);
  for (const windowdef::Bitmap& view : resizedViews_) {
    if (shown == view.name) return &view;
  }
  const windowdef::Bitmap* own = windowdef::FindBitmap(name);
  const windowdef::Bitmap* drawn = Find(name);
  // Without a compiled-in picture to give the size, or without a drawn one, the picture is
  // returned as Find gave it, or nullptr.
  if (own == nullptr || drawn == nullptr) return drawn;
  DensePicture picture;
  picture.name = shown;
  // The size comes from the compiled-in picture scaled to the ratio, not from the drawn picture.
  // So a set drawn at a larger scale shrinks to exactly the ratio's size.
  picture.width = windowdef::ScaledSize(own->width, ratio_);
  picture.height = windowdef::ScaledSize(own->height, ratio_);
  picture.scale = ratio_;
  picture.alpha = drawn->alpha;
  picture.pixels =
      windowdef::ResizeNearest(drawn->pixels(), drawn->width, drawn->height, picture.width, picture.height);
  resized_.push_back(std::move(picture));
  resizedViews_.push_back(resized_.back().bitmap());
  return &resizedViews_.back();
}

std::vector<windowdef::Rect> PictureSet::ShownOutline() {
  const windowdef::Bitmap* face = Shown(windowdef::Row(windowdef::ControlId::Image1).picture);
  if (face == nullptr) return {};
  // The face is cut to the client area's height in the screen's device pixels.
  const int height = std::min(face->height, windowdef::DeviceClientSize(ratio_).y);
  return windowdef::OutlineRects(face->pixels(), face->width, height, windowdef::kSkinTransparent);
}

}  // namespace win32
