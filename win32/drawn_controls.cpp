/*
 * Composes the window's drawn controls (pictures, the roller and its line, labels and shapes) into
 * one frame surface in device pixels, and hit-tests points against them. Apply turns view changes
 * into dirty rectangles in window pixels, covering both the old and the new places of anything
 * that moved. Repaint recomposes only that dirty area, in stacking order, and invalidates its
 * device rectangle. SetScale runs on a change of dots per inch: it swaps the pictures and fonts,
 * resizes the frame, and clears both the dirty area and the measured autosize width.
 */
#include "win32/drawn_controls.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "platform/win/utf.h"
#include "win32/smooth_text.h"
#include "window/geometry.h"
#include "window/picture_scale.h"
#include "window/pictures.h"
#include "window/pointer.h"

namespace win32 {
namespace {

using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ControlKind;

// The client area in window pixels; every dirty rectangle is cut to it.
constexpr windowdef::Rect kClient{0, 0, windowdef::kClientWidth, windowdef::kClientHeight};

// Fills a rectangle of device pixels.
void FillDevice(HDC dc, const windowdef::Rect& r, std::uint32_t rgb) {
  const Brush brush(CreateSolidBrush(Rgb(rgb)));
  const RECT box = ToRect(r);
  FillRect(dc, &box, brush.get());
}

void DrawOneLine(HDC dc, const std::wstring& text, RECT box) {
  const int width = SmoothTextWidth(dc, text);
  const int boxWidth = box.right - box.left;
  if (width <= boxWidth) {
    DrawSmoothText(dc, text, box, DT_TOP | DT_RIGHT | DT_SINGLELINE);
    return;
  }
  // wider than the box: drawn whole, condensed to the box less a pixel each side (a glyph's ink
  // may reach a little past its advance), never clipped
  const int inner = boxWidth - 2;
  const RECT line{box.left + 1, box.top, box.left + 1 + inner, box.bottom};
  DrawSmoothText(dc, text, line, DT_TOP | DT_LEFT | DT_SINGLELINE, windowdef::CondenseToFit(width, inner));
}

}  // namespace

DrawnControls::DrawnControls(const windowdef::ShownView& shown, FontCache& fonts)
    : shown_(shown),
      fonts_(&fonts),
      frame_(std::make_unique<Surface>(windowdef::kClientWidth, windowdef::kClientHeight)) {}

// Here fonts_ stays null until SetScale, and DrawLabel reads fonts from it, so SetScale has to
// come before any label is drawn.
DrawnControls::DrawnControls(const windowdef::ShownView& shown)
    : shown_(shown),
      fonts_(nullptr),
      frame_(std::make_unique<Surface>(windowdef::kClientWidth, windowdef::kClientHeight)) {}

void DrawnControls::SetScale(PictureSet& pictures, FontCache& fonts) {
  pictures_ = &pictures;
  fonts_ = &fonts;
  ratio_ = pictures.ratio();
  const windowdef::Point size = windowdef::DeviceClientSize(ratio_);
  // The frame is remade only when the device client size changes, and its old pixels are not
  // carried over. Because the dirty area is cleared too, nothing is recomposed until something is
  // marked dirty again or ComposeAll runs.
  if (frame_->width() != size.x || frame_->height() != size.y) frame_ = std::make_unique<Surface>(size.x, size.y);
  label7Width_ = 0;  // measured again in the new fonts
  dirty_ = {};
}

const windowdef::Bitmap* DrawnControls::Picture(std::string_view name) const {
  // Before SetScale, the compiled-in picture is used.
  return pictures_ != nullptr ? pictures_->Shown(name) : windowdef::FindBitmap(name);
}

windowdef::Rect DrawnControls::RollerRect(windowdef::Point at) const {
  // the picture's size in window pixels, whatever the screen shows it at
  const windowdef::Bitmap* picture = windowdef::FindBitmap(windowdef::Row(windowdef::ControlId::Image2).picture);
  return {at.x, at.y, picture ? picture->width : 0, picture ? picture->height : 0};
}

void DrawnControls::Outline(HDC dc, const windowdef::Rect& p, std::uint32_t rgb) const {
  FillDevice(dc, Device({p.x, p.y, p.width, 1}), rgb);
  FillDevice(dc, Device({p.x, p.bottom() - 1, p.width, 1}), rgb);
  FillDevice(dc, Device({p.x, p.y, 1, p.height}), rgb);
  FillDevice(dc, Device({p.right() - 1, p.y, 1, p.height}), rgb);
}

void DrawnControls::ComposeAll() {
  // a window pixel more each way: the frame is rounded up, its device rectangle to the nearest
  Compose({0, 0, kClient.width + 1, kClient.height + 1});
}

void DrawnControls::Apply(const windowdef::ViewChanges& changes) {
  const auto place = [](windowdef::ControlId id) { return windowdef::Row(id).place(); };
  if (changes.Readout) Dirty(place(windowdef::ControlId::Readout));
  if (changes.Label1) Dirty(place(windowdef::ControlId::Label1));
  if (changes.lblmemoflag) Dirty(place(windowdef::ControlId::lblmemoflag));
  // A moved roller dirties four rectangles: the roller and its line where they were, and where
  // they are now, so the old image gets painted over.
  if (changes.roller) {
    Dirty(windowdef::RollerRect(changes.before.roller));
    Dirty(changes.before.line);
    Dirty(windowdef::RollerRect(shown_.roller));
    Dirty(shown_.line);
  }
  // A knob keeps its table size when it moves, and both its old and new places are marked.
  const auto knob = [&](windowdef::Point before, windowdef::Point now, windowdef::ControlId id) {
    const windowdef::Rect size = place(id);
    Dirty({before.x, before.y, size.width, size.height});
    Dirty({now.x, now.y, size.width, size.height});
  };
  if (changes.printerKnob) knob(changes.before.printerKnob, shown_.printerKnob, windowdef::ControlId::Image4);
  if (changes.decimalKnob) knob(changes.before.decimalKnob, shown_.decimalKnob, windowdef::ControlId::Image3);
}

// Cut to the client area first, so a change reaching outside the window never dirties beyond the
// frame.
void DrawnControls::Dirty(const windowdef::Rect& area) { dirty_ = dirty_.united(Intersect(area, kClient)); }

void DrawnControls::Repaint(HWND window) {
  if (dirty_.empty()) return;
  // Taken and reset in one step, so the next Repaint starts from an empty area. FALSE leaves the
  // background unerased, because the frame supplies every pixel.
  const windowdef::Rect area = std::exchange(dirty_, {});
  Compose(area);
  const RECT r = ToRect(Device(area));
  InvalidateRect(window, &r, FALSE);
}

windowdef::Rect DrawnControls::PlaceOf(const ControlDef& def) const {
  windowdef::Rect r = windowdef::PlaceNow(def, shown_);
  // Once measured, the autosize width replaces Label7's table width, so its hit area and redraws
  // follow the caption.
  if (def.id == ControlId::Label7 && label7Width_ > 0) r.width = label7Width_;
  return r;
}

std::string_view DrawnControls::CaptionOf(const ControlDef& def) const { return windowdef::CaptionNow(def, shown_); }

void DrawnControls::Compose(const windowdef::Rect& area) {
  Surface& frame = *frame_;
  // Each control is drawn in stacking order and clipped to the area, so later controls cover
  // earlier ones there.
  if (!frame.valid() || area.empty()) return;
  const windowdef::Rect device = Device(area);
  const auto corner = [this](windowdef::Point at) {
    const windowdef::Rect r = Device({at.x, at.y, 0, 0});
    return windowdef::Point{r.x, r.y};
  };
  for (const ControlDef* def : windowdef::StackingOrder()) {
    switch (def->kind) {
      case ControlKind::Picture:
        if (const windowdef::Bitmap* picture = Picture(def->picture)) {
          const windowdef::Rect at = PlaceOf(*def);
          GdiFlush();
          frame.Draw(*picture, corner({at.x, at.y}), Intersect(device, Device(at)));
        }
        break;
      case ControlKind::Roller:
        if (const windowdef::Bitmap* picture = Picture(def->picture)) {
          GdiFlush();
          // a picture rounded up to whole device pixels is cut to the roller's own place
          frame.Draw(*picture, corner(shown_.roller), Intersect(device, Device(RollerRect(shown_.roller))));
          frame.Fill(Intersect(Device(shown_.line), device), windowdef::Row(windowdef::ControlId::Line1).text);
        }
        break;
      case ControlKind::Label: DrawLabel(*def, area); break;
      case ControlKind::Shape: {
        // A shape outside the area is skipped. Otherwise the DC is clipped to the area and then
        // restored, so the clip does not carry over to later controls.
        if (Intersect(def->place(), area).empty()) break;
        const HDC dc = frame.dc();
        SaveDC(dc);
        IntersectClipRect(dc, device.x, device.y, device.right(), device.bottom());
        Outline(dc, def->place(), def->text);
        RestoreDC(dc, -1);
        break;
      }
      default: break;
    }
  }
  GdiFlush();
}

void DrawnControls::DrawLabel(const ControlDef& def, const windowdef::Rect& area) {
  const std::string_view caption = CaptionOf(def);
  const bool border = def.extras.border;
  if (def.face == windowdef::kNoColour && !border && caption.empty()) return;  // a click zone
  const HDC dc = frame_->dc();
  const HFONT font = fonts_->Of(def.font);
  const std::wstring text = platform::WideFromUtf8(caption).value_or(L"");
  // Measured once per scale, in device pixels with the label's font; for example, a 90-pixel
  // caption at ratio 1.5 gives 60 window pixels plus the padding.
  if (def.extras.autoSize && label7Width_ == 0) {
    // measured in device pixels, kept in window pixels (rounded up: the caption fits)
    const Selected selected(dc, font);
    label7Width_ = windowdef::ScaledSize(SmoothTextWidth(dc, text), 1.0 / ratio_) + windowdef::AutoSizePadding(border);
  }
  const windowdef::Rect place = PlaceOf(def);
  // Only the part of the label inside the area is redrawn, and the fill, border and text are all
  // clipped to it.
  const windowdef::Rect clip = Device(Intersect(place, area));
  if (clip.empty()) return;
  const windowdef::Rect device = Device(place);
  SaveDC(dc);
  IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
  if (def.face != windowdef::kNoColour) FillDevice(dc, device, def.face);
  if (border) Outline(dc, place, windowdef::kLabelBorderColour);
  if (!text.empty()) {
    // The old font is not kept, because RestoreDC below puts back the DC's earlier selection.
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Rgb(def.text));
    RECT box = ToRect(device);
    if (border) {
      const windowdef::Rect inset = Device({place.x + windowdef::kLabelBorderInset, place.y,
                                            place.width - 2 * windowdef::kLabelBorderInset, place.height});
      box.left = inset.x;
      box.right = inset.right();
    }
    // Right-aligned labels are drawn as one line condensed to fit. Other labels wrap at words
    // unless they autosize, in which case they stay on one line.
    if (def.extras.align == windowdef::Align::Right) {
      DrawOneLine(dc, text, box);
    } else {
      const UINT wrap = def.extras.autoSize ? DT_SINGLELINE : DT_WORDBREAK;
      DrawSmoothText(dc, text, box, DT_TOP | wrap);
    }
  }
  RestoreDC(dc, -1);
}

const ControlDef* DrawnControls::HitTest(POINT at) const {
  // Points left of or above the client area hit nothing. Any other point is converted to window
  // pixels and matched against each control's current place, including the measured Label7 width.
  if (at.x < 0 || at.y < 0) return nullptr;
  return windowdef::PressTarget(windowdef::WindowPoint({at.x, at.y}, ratio_), shown_,
                                [this](const ControlDef& def) { return PlaceOf(def); });
}

}  // namespace win32
