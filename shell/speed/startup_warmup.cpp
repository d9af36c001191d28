#include "shell/speed/startup_warmup.h"

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>

#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <cstdint>

#include "shell/pictures.h"

namespace shell::speed {
namespace {

/// Loads the font of every control once, so that the first paint finds them loaded.
void LoadControlFonts(const QWidget& window) {
  QSet<QString> loaded;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const QFont font = control->font();
    if (loaded.contains(font.key())) continue;
    loaded.insert(font.key());
    (void)QFontMetrics(font).ascent();
  }
}

/// Sizes the window's backing store and has the system put memory behind all of its pixels at
/// once, where the first paint would otherwise fault them in page by page.
void PrepareBackingStore(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return;
  // The first paint sizes the store to the window in the same way; it then finds it sized.
  store->resize(window.size());
  const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
  if (image == nullptr || image->isNull()) return;
#ifdef MADV_POPULATE_WRITE
  const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
  const auto begin = first & ~std::uintptr_t{4095};
  const auto end = first + static_cast<std::uintptr_t>(image->sizeInBytes());
  // an older kernel refuses the advice, which changes nothing
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the advice covers whole pages round the pixels
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

StartupWarmup::StartupWarmup()
    // Reading the font configuration takes several milliseconds and needs no display; the first
    // text the window measures finds it done.
    : fontConfiguration_([] { FcInit(); }),
      // The outline is cut from the skin's pixels, which come in from the program file page by
      // page as they are first read.
      outline_([] { (void)SkinOutline(); }) {}

StartupWarmup::~StartupWarmup() { Join(); }

void StartupWarmup::Join() {
  if (fontConfiguration_.joinable()) fontConfiguration_.join();
  if (outline_.joinable()) outline_.join();
}

void StartupWarmup::PrepareFirstPaint(QWidget& window) {
  PrepareBackingStore(window);
  LoadControlFonts(window);
}

}  // namespace shell::speed
