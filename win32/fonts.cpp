/*
 * MakeFont makes fonts whose em height is in device pixels for a ratio, picking Arial or Courier
 * New when installed and a Liberation face otherwise. FontCache keeps one font for each resolved
 * face, size and weight at its current ratio, and drops them all when the ratio changes.
 */
#include "win32/fonts.h"

#include <cwchar>

#include "window/picture_scale.h"

namespace win32 {
namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 stops the enumeration at the first match.
  return 0;  // one is enough
}

bool Installed(const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // The zeroed query keeps the copied name terminated even when it is cut short.
  std::wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  const ScreenDc screen(GetDC(nullptr));
  EnumFontFamiliesExW(screen.get(), &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

const wchar_t* FaceName(windowdef::Face face) {
  // Each face is looked up once per process, on the first call.
  static const bool arial = Installed(L"Arial");
  static const bool courier = Installed(L"Courier New");
  if (face == windowdef::Face::Courier) return courier ? L"Courier New" : L"Liberation Mono";
  // The symbol face's only use is the scissors sign, which is drawn as a picture.
  return arial ? L"Arial" : L"Liberation Sans";
}

}  // namespace

Font MakeFont(const windowdef::FontDef& def, double ratio) {
  const windowdef::FontDef& s = windowdef::ResolvedFont(def);
  const int pixels = windowdef::FontPixels(s, ratio);
  // A negative height asks for the em height rather than the cell height.
  return Font(CreateFontW(-pixels, 0, 0, 0, s.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                          DEFAULT_PITCH | (s.face == windowdef::Face::Courier ? FF_MODERN : FF_SWISS),
                          FaceName(s.face)));
}

HFONT FontCache::Of(const windowdef::FontDef& def) {
  const windowdef::FontDef& s = windowdef::ResolvedFont(def);
  for (const Entry& entry : fonts_) {
    // Entries match on face, points and bold alone, searched in order.
    if (entry.def.face == s.face && entry.def.points == s.points && entry.def.bold == s.bold) return entry.font.get();
  }
  fonts_.push_back({s, MakeFont(s, ratio_)});
  return fonts_.back().font.get();
}

void FontCache::SetRatio(double ratio) {
  // With a new ratio, every cached Font is destroyed, so HFONTs handed out before are no longer
  // valid.
  if (ratio == ratio_) return;
  ratio_ = ratio;
  fonts_.clear();
}

}  // namespace win32
