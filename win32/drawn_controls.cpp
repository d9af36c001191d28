#include "win32/drawn_controls.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "platform/win/utf.h"
#include "win32/smooth_text.h"
#include "window/geometry.h"
#include "window/pictures.h"
#include "window/pointer.h"

namespace win32 {
namespace {

using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ControlKind;

constexpr windowdef::Rect kClient{0, 0, windowdef::kClientWidth, windowdef::kClientHeight};

void Line(HDC dc, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  // a one-pixel line from (x0, y0) to (x1, y1), both ends included
  const Brush brush(CreateSolidBrush(Rgb(rgb)));
  const RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
  FillRect(dc, &r, brush.get());
}

void Outline(HDC dc, const windowdef::Rect& p, std::uint32_t rgb) {
  Line(dc, p.x, p.y, p.right() - 1, p.y, rgb);
  Line(dc, p.x, p.bottom() - 1, p.right() - 1, p.bottom() - 1, rgb);
  Line(dc, p.x, p.y, p.x, p.bottom() - 1, rgb);
  Line(dc, p.right() - 1, p.y, p.right() - 1, p.bottom() - 1, rgb);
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
    : shown_(shown), fonts_(fonts), frame_(windowdef::kClientWidth, windowdef::kClientHeight) {}

void DrawnControls::ComposeAll() { Compose(kClient); }

void DrawnControls::Apply(const windowdef::ViewChanges& changes) {
  const auto place = [](const char* name) { return windowdef::FindControl(name)->place(); };
  if (changes.Readout) Dirty(place("Readout"));
  if (changes.Label1) Dirty(place("Label1"));
  if (changes.lblmemoflag) Dirty(place("lblmemoflag"));
  if (changes.roller) {
    Dirty(windowdef::RollerRect(changes.before.roller));
    Dirty(changes.before.line);
    Dirty(windowdef::RollerRect(shown_.roller));
    Dirty(shown_.line);
  }
  const auto knob = [&](windowdef::Point before, windowdef::Point now, const char* name) {
    const windowdef::Rect size = place(name);
    Dirty({before.x, before.y, size.width, size.height});
    Dirty({now.x, now.y, size.width, size.height});
  };
  if (changes.printerKnob) knob(changes.before.printerKnob, shown_.printerKnob, "Image4");
  if (changes.decimalKnob) knob(changes.before.decimalKnob, shown_.decimalKnob, "Image3");
}

void DrawnControls::Dirty(const windowdef::Rect& area) { dirty_ = dirty_.united(Intersect(area, kClient)); }

void DrawnControls::Repaint(HWND window) {
  if (dirty_.empty()) return;
  const windowdef::Rect area = std::exchange(dirty_, {});
  Compose(area);
  const RECT r = ToRect(area);
  InvalidateRect(window, &r, FALSE);
}

windowdef::Rect DrawnControls::PlaceOf(const ControlDef& def) const {
  windowdef::Rect r = windowdef::PlaceNow(def, shown_);
  if (def.id == ControlId::Label7 && label7Width_ > 0) r.width = label7Width_;
  return r;
}

std::string_view DrawnControls::CaptionOf(const ControlDef& def) const {
  switch (def.id) {
    case ControlId::Readout: return shown_.Readout;
    case ControlId::Label1: return shown_.Label1;
    case ControlId::lblmemoflag: return shown_.lblmemoflag;
    default: return def.caption;
  }
}

void DrawnControls::Compose(const windowdef::Rect& area) {
  if (!frame_.valid() || area.empty()) return;
  for (const ControlDef* def : windowdef::StackingOrder()) {
    switch (def->kind) {
      case ControlKind::Picture:
        if (const windowdef::Bitmap* picture = windowdef::FindBitmap(def->picture)) {
          const windowdef::Rect at = PlaceOf(*def);
          GdiFlush();
          frame_.Draw(*picture, {at.x, at.y}, Intersect(area, at));
        }
        break;
      case ControlKind::Roller:
        if (const windowdef::Bitmap* picture = windowdef::FindBitmap(def->picture)) {
          GdiFlush();
          frame_.Draw(*picture, shown_.roller, area);
          frame_.Fill(Intersect(shown_.line, area), windowdef::Row(windowdef::ControlId::Line1).text);
        }
        break;
      case ControlKind::Label: DrawLabel(*def, area); break;
      case ControlKind::Shape: {
        if (Intersect(def->place(), area).empty()) break;
        const HDC dc = frame_.dc();
        SaveDC(dc);
        IntersectClipRect(dc, area.x, area.y, area.right(), area.bottom());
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
  const HDC dc = frame_.dc();
  const HFONT font = fonts_.Of(def.font);
  const std::wstring text = platform::WideFromUtf8(caption).value_or(L"");
  if (def.extras.autoSize && label7Width_ == 0) {
    const Selected selected(dc, font);
    label7Width_ = SmoothTextWidth(dc, text) + windowdef::AutoSizePadding(border);
  }
  const windowdef::Rect place = PlaceOf(def);
  const windowdef::Rect clip = Intersect(place, area);
  if (clip.empty()) return;
  SaveDC(dc);
  IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
  if (def.face != windowdef::kNoColour) {
    const Brush face(CreateSolidBrush(Rgb(def.face)));
    const RECT r = ToRect(place);
    FillRect(dc, &r, face.get());
  }
  if (border) Outline(dc, place, windowdef::kLabelBorderColour);
  if (!text.empty()) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Rgb(def.text));
    RECT box = ToRect(place);
    if (border) InflateRect(&box, -windowdef::kLabelBorderInset, 0);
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
  return windowdef::PressTarget({at.x, at.y}, shown_, [this](const ControlDef& def) { return PlaceOf(def); });
}

}  // namespace win32
