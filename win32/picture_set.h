#pragma once

#include <windows.h>

#include <deque>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "win32/dense_pictures.h"
#include "window/geometry.h"
#include "window/pictures.h"

namespace win32 {

/// The window's pictures for a screen at some dots per inch: the compiled-in ones at a ratio
/// of 1, else the set drawn for the ratio (or the next larger), decoded from the module's
/// resources the first time each is asked for and kept as long as the set.
class PictureSet {
 public:
  PictureSet(HMODULE module, int dpi);
  PictureSet(const PictureSet&) = delete;
  PictureSet& operator=(const PictureSet&) = delete;
  ~PictureSet();

  /// Starts decoding pictures ("face.png") on a thread of their own, so that the decoding runs
  /// while the window is made; the first Find waits for them. Nothing at a scale of 1.
  void Prefetch(std::vector<std::string> names);

  /// The screen's ratio of device pixels to window pixels.
  double ratio() const { return ratio_; }
  /// The scale the pictures are drawn at.
  double scale() const { return scale_; }
  /// Returns a picture by its file name ("face.png") at the set's scale, or nullptr.
  const windowdef::Bitmap* Find(std::string_view name);
  /// Returns the window's outline in device pixels, cut from the face at the set's scale.
  std::vector<windowdef::Rect> Outline();

  /// Returns a picture by its file name as the screen shows it: at the set's scale where that is
  /// the screen's ratio, else the set's picture shrunk (or grown) to the ratio; nullptr when
  /// there is none.
  const windowdef::Bitmap* Shown(std::string_view name);
  /// Returns the window's outline in the screen's device pixels, cut from the face as shown.
  std::vector<windowdef::Rect> ShownOutline();

 private:
  HMODULE module_;
  double ratio_;
  double scale_;
  /// Takes in the pictures the prefetch decoded, once it is done.
  void TakePrefetched();

  std::future<std::vector<DensePicture>> prefetched_;
  std::deque<DensePicture> decoded_;  // a deque: the views below point into its elements
  std::deque<windowdef::Bitmap> views_;
  std::deque<DensePicture> resized_;  // the pictures shown at a ratio no set is drawn at
  std::deque<windowdef::Bitmap> resizedViews_;
};

}  // namespace win32
