// The font dialog on a caller's font, ended from inside its loop: OK gives
// an installed face and its size in tenths of a point, Cancel leaves the
// caller's font as it was. The open dialog is saved as a picture.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

LOGFONTW FontDialogStartFont() {
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Arial");
  return lf;
}

int CALLBACK FontDialogCollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
  reinterpret_cast<std::set<std::wstring>*>(data)->insert(lf->lfFaceName);
  return 1;
}

std::set<std::wstring> FontDialogInstalledFaces() {
  std::set<std::wstring> faces;
  HDC screen = GetDC(nullptr);
  LOGFONTW any{};
  any.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &any, FontDialogCollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

// The family of the font the system draws for lf, from the font's tables.
CString DrawnFaceOf(const LOGFONTW& lf) {
  CFont font;
  font.CreateFontIndirect(&lf);
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CFont* old = screen.SelectObject(&font);
  std::vector<BYTE> buffer(GetOutlineTextMetricsW(screen.m_hDC, 0, nullptr));
  CString face;
  if (buffer.size() >= sizeof(OUTLINETEXTMETRICW)) {
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(screen.m_hDC, static_cast<UINT>(buffer.size()), metrics);
    face = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<UINT_PTR>(metrics->otmpFamilyName));
  }
  screen.SelectObject(old);
  return face;
}

// The flags of the scale grid's labelling page: screen and printer fonts,
// opened on the given font.
constexpr DWORD kFontDialogFlags = 0x43;

}  // namespace

TEST(FontDialog, OkGivesAnInstalledFaceAndItsSize) {
  ASSERT_EQ(kFontDialogFlags, static_cast<DWORD>(CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT));
  LOGFONTW callers = FontDialogStartFont();
  CFontDialog dialog(&callers, kFontDialogFlags);
  EXPECT_EQ(dialog.m_cf.lpLogFont, &dialog.m_lf);
  EXPECT_EQ(CString(dialog.m_lf.lfFaceName), CString(L"Arial"));
  bool saved = false;
  std::wstring caption;
  uitest::WhenShown press(uitest::kDialogClass, [&](HWND shown) {
    caption = uitest::WindowText(shown);
    RECT outer{};
    GetWindowRect(shown, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(shown, picture.dc.m_hDC);
    saved = SaveTestPicture(picture.Bitmap(), L"framework-font-dialog.png");
    uitest::PressButton(shown, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(press.Fired());
  EXPECT_FALSE(caption.empty());
  EXPECT_TRUE(saved);

  const CString face = dialog.GetFaceName();
  EXPECT_FALSE(face.IsEmpty());
  // The dialog opened on the family the system draws "Arial" with (on
  // Windows "Arial" itself) at 16 pixels, and OK kept it.
  EXPECT_EQ(face, DrawnFaceOf(FontDialogStartFont()));
  EXPECT_EQ(dialog.m_lf.lfHeight, -16);
  EXPECT_EQ(FontDialogInstalledFaces().count(face.GetString()), 1u) << CStringA(face).GetString();
  HDC screen = GetDC(nullptr);
  const int points = MulDiv(-dialog.m_lf.lfHeight, 72, GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  EXPECT_GT(points, 0);
  EXPECT_EQ(dialog.GetSize(), 10 * points);
  LOGFONTW current{};
  dialog.GetCurrentFont(&current);
  EXPECT_EQ(memcmp(&current, &dialog.m_lf, sizeof current), 0);
  // The caller's font is the chosen one.
  EXPECT_EQ(memcmp(&callers, &dialog.m_lf, sizeof callers), 0);
}

TEST(FontDialog, CancelLeavesTheCallersFontUnchanged) {
  LOGFONTW callers = FontDialogStartFont();
  const LOGFONTW before = callers;
  CFontDialog dialog(&callers, kFontDialogFlags);
  uitest::WhenShown press(uitest::kDialogClass, [](HWND shown) { uitest::PressButton(shown, IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(press.Fired());
  EXPECT_EQ(memcmp(&callers, &before, sizeof callers), 0);
  EXPECT_EQ(memcmp(&dialog.m_lf, &before, sizeof before), 0);
}
