// The picture information dialog: the picture of a bitmap file in control
// 1072, an unreadable path, a new path while it is open, and its template
// found under an English interface.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "GervantiTestSupport.h"
#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"

namespace {

constexpr int kBildFeld = 1072;

// A 24-bit bitmap file of one colour, written byte by byte from the layout.
void BitmapSchreiben(const std::wstring& pfad, int breite, int hoehe, COLORREF farbe) {
  const int zeile = (breite * 3 + 3) / 4 * 4;
  const uint32_t daten = static_cast<uint32_t>(zeile * hoehe);
  std::string b;
  auto u16 = [&](uint16_t v) { b.append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}); };
  auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)); u16(static_cast<uint16_t>(v >> 16)); };
  b += "BM";
  u32(14 + 40 + daten);
  u32(0);
  u32(14 + 40);
  u32(40);
  u32(static_cast<uint32_t>(breite));
  u32(static_cast<uint32_t>(hoehe));
  u16(1);
  u16(24);
  u32(0);
  u32(daten);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x)
      b.append({static_cast<char>(GetBValue(farbe)), static_cast<char>(GetGValue(farbe)),
                static_cast<char>(GetRValue(farbe))});
    b.append(static_cast<size_t>(zeile - breite * 3), '\0');
  }
  std::ofstream(std::filesystem::path(pfad), std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

HBITMAP BildDesDialogs(CShowUserInfo& dialog) {
  return reinterpret_cast<HBITMAP>(::SendDlgItemMessageW(dialog.m_hWnd, kBildFeld, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

SIZE BildGroesse(HBITMAP bild) {
  BITMAP info{};
  ::GetObjectW(bild, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

class ShowUserInfoTest : public testing::Test {
protected:
  std::wstring Datei(const wchar_t* name) { return ordner / name; }
  testsupport::TempFolder ordner;
};

TEST_F(ShowUserInfoTest, ShowsThePictureOfTheFileAndKeepsItWhileOpen) {
  BitmapSchreiben(Datei(L"rot.bmp"), 200, 120, RGB(255, 0, 0));
  BitmapSchreiben(Datei(L"blau.bmp"), 64, 16, RGB(0, 0, 255));
  gvt::LanguageScope englisch(gvt::English());  // the template exists in German only
  CShowUserInfo dialog;
  dialog.AufDenSchirm(Datei(L"rot.bmp").c_str());
  ASSERT_TRUE(dialog.Offen());
  ASSERT_TRUE(::IsWindow(dialog.m_hWnd));
  EXPECT_EQ(uitest::WindowText(dialog.m_hWnd), L"Dialog");
  EXPECT_TRUE(dialog.GetStyle() & WS_THICKFRAME);  // resizable
  EXPECT_TRUE(dialog.GetDlgItem(kBildFeld)->GetStyle() & SS_BITMAP);
  HBITMAP rot = BildDesDialogs(dialog);
  ASSERT_NE(rot, nullptr);
  EXPECT_EQ(BildGroesse(rot).cx, 200);
  EXPECT_EQ(BildGroesse(rot).cy, 120);

  // Drawn as it shows: the red picture at the control's corner, below the
  // two buttons that lie over its top.
  uitest::PumpPending();
  CRect rahmen;
  dialog.GetWindowRect(&rahmen);
  DibCanvas canvas(rahmen.Width(), rahmen.Height());
  PrintWindowWithChildren(dialog.m_hWnd, canvas.dc.m_hDC);
  CRect feld;
  dialog.GetDlgItem(kBildFeld)->GetWindowRect(&feld);
  EXPECT_EQ(canvas.Pixel(feld.left - rahmen.left + 20, feld.top - rahmen.top + 80), RGB(255, 0, 0));
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-picture-dialog.png"));

  // A new path while open: the picture stays, the dialog stays the same window.
  HWND fenster = dialog.m_hWnd;
  dialog.AufDenSchirm(Datei(L"blau.bmp").c_str());
  EXPECT_EQ(dialog.m_hWnd, fenster);
  EXPECT_EQ(BildGroesse(BildDesDialogs(dialog)).cx, 200);

  // Closed and opened again: the new picture.
  dialog.FensterSchliessen();
  EXPECT_FALSE(dialog.Offen());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  dialog.AufDenSchirm(Datei(L"blau.bmp").c_str());
  ASSERT_TRUE(dialog.Offen());
  EXPECT_EQ(BildGroesse(BildDesDialogs(dialog)).cx, 64);

  // The user's Cancel closes it as well.
  dialog.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_FALSE(dialog.Offen());
  EXPECT_FALSE(::IsWindow(fenster));
}

TEST_F(ShowUserInfoTest, APathThatIsNoBitmapLeavesThePictureEmpty) {
  {
    std::ofstream(std::filesystem::path(Datei(L"kaputt.bmp")), std::ios::binary) << "BM not a bitmap";
  }
  const std::wstring pfade[] = {Datei(L"kaputt.bmp"), Datei(L"fehlt.bmp"), L""};
  for (const std::wstring& pfad : pfade) {
    CShowUserInfo dialog;
    dialog.AufDenSchirm(pfad.c_str());
    EXPECT_TRUE(dialog.Offen()) << pfad;
    EXPECT_EQ(BildDesDialogs(dialog), nullptr) << pfad;
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dialog.Offen());
  }
}

}  // namespace
