// The six value displays in a real window that paints them as their pane
// does, drawn into a memory canvas and saved as a picture: one of each
// kind with name, unit and number, the bar past its upper limit.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <cmath>
#include <memory>
#include <vector>

#include "WertAnzeigerTestSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

constexpr int kBildZellenBreite = 300, kBildZellenHoehe = 200;

// A window of 3 x 2 cells, each painted by one display in its place:
// clipped to the cell, filled with scheme colour 3, background and value.
struct BildFenster {
  std::vector<std::unique_ptr<CWertAnzeigerBasis>> anzeiger;
  std::vector<float> werte;
  HWND hwnd = nullptr;

  void Zeichnen(HDC hdc) {
    CDC* dc = CDC::FromHandle(hdc);
    for (size_t i = 0; i < anzeiger.size(); ++i) {
      const CRect zelle(CPoint(static_cast<int>(i % 3) * kBildZellenBreite, static_cast<int>(i / 3) * kBildZellenHoehe),
                        CSize(kBildZellenBreite, kBildZellenHoehe));
      const int gespeichert = dc->SaveDC();
      dc->IntersectClipRect(&zelle);
      dc->FillSolidRect(&zelle, anzeiger[i]->Farbe(3));
      anzeiger[i]->HintergrundZeichnen(dc, zelle, true);
      anzeiger[i]->WertZeichnen(dc, werte[i], true);
      dc->RestoreDC(gespeichert);
    }
  }

  static LRESULT CALLBACK Prozedur(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<BildFenster*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
      case WM_ERASEBKGND: return 1;
      case WM_PRINTCLIENT:
        if (self)
          self->Zeichnen(reinterpret_cast<HDC>(wp));
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (self)
          self->Zeichnen(hdc);
        EndPaint(hwnd, &ps);
        return 0;
      }
      default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
  }
};

TEST(WertAnzeigerBild, SixKindsInARealWindow) {
  BildFenster bild;
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerDigital>());
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerZeiger>());
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerBalken>());
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerAuge>());
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerVerlauf>());
  bild.anzeiger.push_back(std::make_unique<CWertAnzeigerSaeule>());
  const wchar_t* namen[] = {L"Speed", L"Torque", L"Oil temp.", L"Level", L"Vibration", L"Pressure"};
  const wchar_t* einheiten[] = {L"rpm", L"Nm", L"\u00B0C", L"V", L"m/s\u00B2", L"bar"};
  const float maxima[] = {3000, 500, 120, 10, 20, 16};
  bild.werte = {1480.0f, 310.0f, 131.0f, 6.2f, 0.0f, 5.5f};
  for (size_t i = 0; i < bild.anzeiger.size(); ++i) {
    CWertAnzeigerBasis& a = *bild.anzeiger[i];
    a.WertebereichSetzen(0.0f, maxima[i]);
    a.m_dwFlags = CWertAnzeigerBasis::kZahlZeigen | CWertAnzeigerBasis::kObereMarkeAktiv |
                  CWertAnzeigerBasis::kObereGrenzeAktiv | CWertAnzeigerBasis::kUntereGrenzeAktiv;
    a.FarbschemaSetzen(0);
    a.WertFormatSetzen(4, 1, 2);
    a.GrenzenSetzen(0.7f * maxima[i], 0.9f * maxima[i], 0.2f * maxima[i], 0.1f * maxima[i]);
    a.NameSetzen(namen[i]);
    a.EinheitSetzen(einheiten[i]);
    a.Zuruecksetzen();
  }
  // The trend has a history of drawn samples.
  auto& verlauf = *bild.anzeiger[4];
  DibCanvas vorlauf(kBildZellenBreite, kBildZellenHoehe);
  for (int i = 0; i < 99; ++i) {
    verlauf.BereichSetzen(true, 8.0f + 4.0f * std::sin(i * 0.11f), 15.0f + 2.0f * std::sin(i * 0.07f));
    wertanzeiger::Malen(verlauf, vorlauf, 11.0f + 6.0f * std::sin(i * 0.13f) + 2.0f * std::sin(i * 0.5f));
  }
  verlauf.BereichSetzen(true, 8.0f, 15.0f);
  bild.werte[4] = 12.0f;

  WNDCLASSW wc{};
  wc.lpfnWndProc = &BildFenster::Prozedur;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"WertAnzeigerBildFenster";
  ASSERT_NE(RegisterClassW(&wc), 0) << GetLastError();
  bild.hwnd = CreateWindowExW(0, wc.lpszClassName, L"Value displays", WS_POPUP | WS_VISIBLE, 0, 0,
                              3 * kBildZellenBreite, 2 * kBildZellenHoehe, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(bild.hwnd, nullptr) << GetLastError();
  SetWindowLongPtrW(bild.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&bild));
  uitest::PumpPending();

  DibCanvas canvas(3 * kBildZellenBreite, 2 * kBildZellenHoehe, RGB(255, 0, 255));
  PrintWindowWithChildren(bild.hwnd, canvas.dc);
  DestroyWindow(bild.hwnd);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"scope-value-displays.png"));

  // Every cell is painted (no window colour is left), and the bar past its
  // limit takes the limit colours.
  EXPECT_EQ(canvas.CountOther(0, 0, canvas.Width(), canvas.Height(), RGB(255, 0, 255)),
            canvas.Width() * canvas.Height());
  auto& balken = static_cast<CWertAnzeigerBalken&>(*bild.anzeiger[2]);
  CRect r = balken.BalkenRechteck();
  r.DeflateRect(1, 1);
  const COLORREF c = canvas.Pixel(r.left + r.Width() / 2, r.top + static_cast<int>(0.4f * r.Height()));
  EXPECT_TRUE(wertanzeiger::Nahe(c, balken.Farbe(4), 40)) << wertanzeiger::Farbtext{c};
  // The digital value reads as the format gives it.
  EXPECT_STREQ(bild.anzeiger[0]->WertText(), L"1480.0");
  EXPECT_STREQ(bild.anzeiger[2]->WertText(), L"131.0");
}

}  // namespace
