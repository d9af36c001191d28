// The main window on denser screens (120 to 192 dots per inch, given to the window directly):
// its size, the outline and the skin's pixels against the Linux program's picture set of the
// ratio (the PNG files the Linux program is built from), where clicks land, the paper's lines,
// and the move to a screen of other dots per inch.
#include <windows.h>

#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win/handles.h"
#include "tape/tape.h"
#include "tests/support/control_lookup.h"
#include "win32/calculator_window.h"
#include "win32/dpi_layout.h"
#include "win32/outline_region.h"
#include "window/controls.h"
#include "window/outline.h"
#include "window/paper.h"
#include "window/picture_scale.h"

#include "fakes.h"

namespace {

using testsupport::TopmostAt;
using windowdef::ControlDef;
using windowdef::ControlId;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Decodes one of the Linux program's picture files ("face@2x.png") with the Windows Imaging
// Component, straight from the source tree.
std::optional<Picture> LinuxPicture(const std::string& file) {
  const std::string unix = std::string(BIVOR_RESOURCES_DIR) + "/" + file;
  std::wstring path = L"Z:";
  for (const char c : unix) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  const platform::ComApartment com;
  platform::ComPtr<IWICImagingFactory> factory;
  platform::ComPtr<IWICBitmapDecoder> decoder;
  platform::ComPtr<IWICBitmapFrameDecode> frame;
  platform::ComPtr<IWICFormatConverter> converter;
  UINT w = 0, h = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.out()))) ||
      FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&w, &h))) {
    return std::nullopt;
  }
  Picture p{static_cast<int>(w), static_cast<int>(h), std::vector<std::uint32_t>(std::size_t{w} * h)};
  if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, reinterpret_cast<BYTE*>(p.pixels.data())))) {
    return std::nullopt;
  }
  for (std::uint32_t& pixel : p.pixels) pixel &= 0x00FFFFFFu;
  return p;
}

// The skin as a screen at `dpi` shows it: the Linux set's skin of that ratio, or, at a ratio no
// set is drawn at, the next larger set's skin shrunk to the ratio.
std::optional<Picture> ExpectedSkin(int dpi) {
  const double ratio = windowdef::RatioFromDpi(dpi);
  const double scale = windowdef::PictureScaleFor(ratio);
  const std::string face(windowdef::Row(ControlId::Image1).picture);
  std::optional<Picture> skin = LinuxPicture(windowdef::ScaledName(face, scale));
  if (!skin || windowdef::SameScale(scale, ratio)) return skin;
  const std::optional<Picture> own = LinuxPicture(face);
  if (!own) return std::nullopt;
  Picture shrunk{windowdef::ScaledSize(own->width, ratio), windowdef::ScaledSize(own->height, ratio), {}};
  shrunk.pixels = windowdef::ResizeNearest(skin->pixels.data(), skin->width, skin->height, shrunk.width, shrunk.height);
  return shrunk;
}

POINT DeviceCentre(const ControlDef& def, double ratio) {
  const windowdef::Rect r = windowdef::DeviceRect(def.place(), ratio);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

windowdef::Rect WindowRectIn(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

class DenseWindow : public testing::Test {
 protected:
  void TearDown() override {
    windows_.clear();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Opens a window (not shown) laid out for `dpi`; 96 is the window at its own pixels.
  win32::CalculatorWindow& Open(int dpi) {
    win32::Services services;
    services.clipboard = &clipboard_;
    services.separators = numbers::Separators{",", "."};
    services.dpi = dpi;
    windows_.push_back(std::make_unique<win32::CalculatorWindow>(services));
    win32::CalculatorWindow& window = *windows_.back();
    EXPECT_TRUE(window.Create(GetModuleHandleW(nullptr), false)) << "no window (is there a display?)";
    window.PumpMessages();
    return window;
  }

  // Clicks with the left button at a client point, on whichever window Windows finds there.
  static void ClickAt(win32::CalculatorWindow& window, POINT at) {
    const HWND target = ChildWindowFromPointEx(window.hwnd(), at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    ASSERT_NE(target, nullptr);
    POINT local = at;
    MapWindowPoints(window.hwnd(), target, &local, 1);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    window.PumpMessages();
  }

  win32test::FakeClipboard clipboard_;
  std::vector<std::unique_ptr<win32::CalculatorWindow>> windows_;
};

const struct Screen {
  int dpi;
  LONG width;  // the client area in device pixels
  LONG height;
} kScreens[] = {{120, 404, 623}, {144, 485, 747}, {168, 566, 872}, {192, 646, 996}};

TEST_F(DenseWindow, AtEachSettingTheWindowIsSizedCutAndDrawnFromTheSkinOfItsRatio) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.dpi << " dpi");
    win32::CalculatorWindow& window = Open(s.dpi);
    ASSERT_NE(window.hwnd(), nullptr);
    EXPECT_EQ(window.dpi(), s.dpi);
    RECT client{};
    GetClientRect(window.hwnd(), &client);
    EXPECT_EQ(client.right, s.width);
    EXPECT_EQ(client.bottom, s.height);

    const std::optional<Picture> skin = ExpectedSkin(s.dpi);
    ASSERT_TRUE(skin.has_value()) << "the Linux picture set is not readable";
    ASSERT_EQ(skin->width, s.width);
    // the outline: the skin's pixels of the client area without its transparent colour
    const win32::Region expected = win32::RegionFromRects(windowdef::OutlineRects(
        skin->pixels.data(), skin->width, std::min<int>(skin->height, s.height), windowdef::kSkinTransparent));
    win32::Region shown(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(window.hwnd(), shown.get()), ERROR) << "the window has no outline";
    win32::Region difference(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(difference.get(), shown.get(), expected.get(), RGN_XOR), NULLREGION);

    // the frame: the skin's own pixels wherever the bare skin shows, and no transparent colour
    // anywhere inside the outline
    const win32::Surface& frame = window.frame();
    ASSERT_EQ(frame.width(), s.width);
    ASSERT_EQ(frame.height(), s.height);
    int compared = 0, differing = 0, magenta = 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        if (!PtInRegion(shown.get(), x, y)) continue;
        if (frame.pixel(x, y) == windowdef::kSkinTransparent) ++magenta;
        const ControlDef* hit = window.HitTest({x, y});
        const ControlDef* top = TopmostAt(windowdef::WindowPoint({x, y}, window.ratio()));
        if (hit == nullptr || hit->id != ControlId::Image1 || top == nullptr || top->id != ControlId::Image1) continue;
        ++compared;
        if (frame.pixel(x, y) != skin->at(x, y) && ++differing == 1) {
          ADD_FAILURE() << "the first pixel apart: " << x << "," << y << " is " << std::hex << frame.pixel(x, y)
                        << ", the skin's " << skin->at(x, y);
        }
      }
    }
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(differing, 0) << "of " << compared;
    EXPECT_GT(compared, s.width * s.height / 4);
  }
}

TEST_F(DenseWindow, EveryControlStandsWhereItsRatioPutsItAndAClickThereReachesIt) {
  win32::CalculatorWindow& plain = Open(96);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.dpi << " dpi");
    win32::CalculatorWindow& dense = Open(s.dpi);
    const double ratio = dense.ratio();
    for (const ControlDef& def : windowdef::MainWindowControls()) {
      const windowdef::Point c = def.place().centre();
      if (c.x < 0 || c.y < 0 || c.x >= windowdef::kClientWidth || c.y >= windowdef::kClientHeight) continue;
      SCOPED_TRACE(std::string(def.name) + "(" + std::to_string(def.index) + ")");
      // a window of its own stands on the device pixels of its place; a drawn control is hit
      // at its centre as at a ratio of 1
      if (const HWND own = dense.control(def)) {
        if (def.id != ControlId::Text1) {
          EXPECT_EQ(WindowRectIn(own, dense.hwnd()), windowdef::DeviceRect(def.place(), ratio));
        }
      } else {
        EXPECT_EQ(dense.HitTest(DeviceCentre(def, ratio)), plain.HitTest({c.x, c.y}));
      }
    }
    // the keys, clicked at their centres in device pixels, key what they key at a ratio of 1
    for (const ControlDef* key : {&windowdef::Row(ControlId::NumKey, 1), &windowdef::Row(ControlId::NumKey, 2),
                                  &windowdef::Row(ControlId::NumKey, 0)}) {
      ClickAt(dense, DeviceCentre(*key, ratio));
    }
    EXPECT_EQ(dense.calculator().Readout(), "120,");
  }
}

TEST_F(DenseWindow, OverALinkThePointerIsTheHandOfTheRatioWithItsHotSpotWhereTheRatioPutsIt) {
  const windowdef::CursorDef& hand = windowdef::Row(ControlId::Label5).extras.cursor;
  const windowdef::Bitmap* own = windowdef::FindBitmap(hand.picture);
  ASSERT_NE(own, nullptr);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.dpi << " dpi");
    win32::CalculatorWindow& window = Open(s.dpi);
    POINT over = DeviceCentre(windowdef::Row(ControlId::Label5), window.ratio());
    ClientToScreen(window.hwnd(), &over);
    ASSERT_TRUE(SetCursorPos(over.x, over.y));
    SendMessageW(window.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(GetCursor(), &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(colour.bmWidth, windowdef::ScaledSize(own->width, window.ratio()));
    const windowdef::Rect hot = windowdef::DeviceRect({hand.hotX, hand.hotY, 0, 0}, window.ratio());
    EXPECT_EQ(static_cast<int>(info.xHotspot), hot.x);
    EXPECT_EQ(static_cast<int>(info.yHotspot), hot.y);
  }
}

// The rows of a painted paper that hold ink, as runs [top, bottom).
std::vector<std::pair<int, int>> InkRuns(const win32::Surface& paper, int width) {
  std::vector<std::pair<int, int>> runs;
  bool inside = false;
  for (int y = 0; y < paper.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < width && !ink; ++x) ink = paper.pixel(x, y) != windowdef::kPaperColour;
    if (ink && !inside) runs.push_back({y, y + 1});
    if (ink) runs.back().second = y + 1;
    inside = ink;
  }
  return runs;
}

TEST_F(DenseWindow, ThePapersLinesAndTheirTextGrowWithTheRatio) {
  const auto printed = [this](int dpi) {
    win32::CalculatorWindow& window = Open(dpi);
    for (const wchar_t key : std::wstring(L"12+3,5+-7+=")) {
      PostMessageW(GetFocus(), WM_CHAR, key, 1);
      window.PumpMessages();
    }
    RECT client{};
    GetClientRect(window.paper().hwnd(), &client);
    return std::make_pair(InkRuns(window.paper().Draw(), client.right), window.paper().lineCount());
  };
  const auto [plain, lines] = printed(96);
  ASSERT_GE(plain.size(), 4u);
  for (const int dpi : {144, 192}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const double ratio = windowdef::RatioFromDpi(dpi);
    const auto [dense, denseLines] = printed(dpi);
    EXPECT_EQ(denseLines, lines);
    ASSERT_EQ(dense.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // each line's ink where the ratio puts it, a device pixel or two apart for the glyphs' hinting
      EXPECT_NEAR(dense[i].first, plain[i].first * ratio, 2 + ratio) << "line " << i;
      EXPECT_NEAR(dense[i].second, plain[i].second * ratio, 2 + ratio) << "line " << i;
      EXPECT_GE(dense[i].second - dense[i].first, (plain[i].second - plain[i].first) * ratio * 0.8) << "line " << i;
    }
  }
}

TEST_F(DenseWindow, MovedToAScreenOfOtherDotsPerInchItIsLaidOutAgainAtTheSuggestedPlace) {
  win32::CalculatorWindow& reference = Open(192);
  win32::CalculatorWindow& moved = Open(96);
  for (const auto& [dpi, width, height] : {std::tuple{192, 646, 996}, std::tuple{120, 404, 623}}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    RECT suggested{30, 40, 30 + width, 40 + height};
    SendMessageW(moved.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    moved.PumpMessages();
    EXPECT_EQ(moved.dpi(), dpi);
    RECT r{};
    GetWindowRect(moved.hwnd(), &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
    const HWND key = moved.control(windowdef::ControlId::NumKey, 5);
    EXPECT_EQ(WindowRectIn(key, moved.hwnd()),
              windowdef::DeviceRect(windowdef::Row(ControlId::NumKey, 5).place(), windowdef::RatioFromDpi(dpi)));
    ClickAt(moved, DeviceCentre(windowdef::Row(ControlId::NumKey, 5), moved.ratio()));
  }
  EXPECT_EQ(moved.calculator().Readout(), "55,");
  // laid out again at 192 it is the window opened there: outline and frame alike
  RECT suggested{0, 0, 646, 996};
  SendMessageW(moved.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  ClickAt(reference, DeviceCentre(windowdef::Row(ControlId::NumKey, 5), 2.0));
  ClickAt(reference, DeviceCentre(windowdef::Row(ControlId::NumKey, 5), 2.0));
  moved.PumpMessages();
  win32::Region a(CreateRectRgn(0, 0, 0, 0)), b(CreateRectRgn(0, 0, 0, 0)), x(CreateRectRgn(0, 0, 0, 0));
  GetWindowRgn(moved.hwnd(), a.get());
  GetWindowRgn(reference.hwnd(), b.get());
  EXPECT_EQ(CombineRgn(x.get(), a.get(), b.get(), RGN_XOR), NULLREGION);
  const win32::Surface& f = moved.frame();
  const win32::Surface& g = reference.frame();
  ASSERT_EQ(f.width(), g.width());
  ASSERT_EQ(f.height(), g.height());
  int differing = 0;
  for (int y = 0; y < f.height(); ++y) {
    for (int x0 = 0; x0 < f.width(); ++x0) differing += f.pixel(x0, y) != g.pixel(x0, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
}

// The window is laid out anew for each dots per inch it meets: a layout for the same ratio keeps
// the pictures already decoded (the set decoded while the window is made), one for another
// ratio has pictures and fonts of its own.
TEST(DpiLayout, ALayoutForTheSameRatioKeepsThePicturesDecodedAndOneForAnotherHasItsOwn) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  win32::DpiLayout first(module, 144);
  const win32::PictureSet* decoded = &first.pictures();
  win32::DpiLayout same(module, 144, first.TakePictures());
  EXPECT_EQ(&same.pictures(), decoded);
  win32::DpiLayout other(module, 192, same.TakePictures());
  EXPECT_EQ(other.pictures().ratio(), 2.0);
  EXPECT_EQ(other.fonts().ratio(), 2.0);
}

}  // namespace
