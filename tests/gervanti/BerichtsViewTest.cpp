// The report view: column boundaries, colours, the title and the row under
// a point by tables; then as a real window drawn into a memory canvas
// (result bar, headings, rows), its wheel, double click, settings command
// and printing into a memory printer.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"
#include "support/DibCanvas.h"
#include "GervantiTestSupport.h"

namespace {

using Zeile = CBerichtsView::Tabellenzeile_t;

TEST(BerichtsLayout, ColumnsFollowTheWidthAndTheMeasuredNumbers) {
  const std::array<float, 10> x = BerichtsLayout::Spalten(200, 8, 6);
  const float erwartet[10] = {0, 12, 79, 88, 99, 108, 116, 125, 129, 200};
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(x[i], erwartet[i], 1e-3) << "x" << i;
  // Wide numbers widen their columns: the code column to w1, the value column to w2.
  const std::array<float, 10> breit = BerichtsLayout::Spalten(100, 20, 10);
  EXPECT_NEAR(breit[1] - breit[0], 20, 1e-3);
  EXPECT_GE(breit[3] - breit[2], 10 - 1e-3);
  for (int i = 1; i < 10; ++i)
    EXPECT_LE(breit[i - 1], breit[i]) << i;
}

TEST(BerichtsLayout, ResultColoursComeFromTheScopePalette) {
  struct Fall {
    int farbe;
    bool durchscheinend;
    unsigned long argb;
  };
  const Fall faelle[] = {{1, true, 0x6400FF00},  {1, false, 0xFF00FF00}, {0, false, 0xFFC8C8C8},
                         {4, false, 0xFFFF0000}, {6, true, 0x6432C8FF},  {5, false, 0xFFA000BE},
                         {7, true, 0x0FFFFFFF},  {-1, false, 0x0FFFFFFF}};
  for (const Fall& f : faelle)
    EXPECT_EQ(BerichtsLayout::ErgebnisFarbe(f.farbe, f.durchscheinend), f.argb) << f.farbe;
}

TEST(BerichtsLayout, TitleDropsTheBenchThenTheBaseTypeWhenNarrow) {
  // One millimetre per character.
  auto breite = [](const CString& t) { return static_cast<float>(t.GetLength()); };
  const CString zeit = L"12:00";
  struct Fall {
    const wchar_t* basis;
    float platz;
    const wchar_t* titel;
  };
  const Fall faelle[] = {
      {L"", 100, L"Bench   T1   123"},
      {L"B1", 100, L"Bench   T1 [B1]   123"},
      {L"T1", 100, L"Bench   T1   123"},
      {L"B1", 20, L"T1 [B1]  123"},
      {L"B1", 15, L"T1  123"},
      {L"", 15, L"T1  123"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(BerichtsLayout::Titel(L"Bench", L"T1", f.basis, L"123", zeit, f.platz, breite), CString(f.titel))
        << f.basis << " " << f.platz;
}

TEST(BerichtsLayout, RowUnderAPointAmongTheRecordedRows) {
  const std::vector<int> zeilen{100, 120, 160};
  struct Fall {
    int y, index;
  };
  const Fall faelle[] = {{99, -1}, {100, 0}, {119, 0}, {120, 1}, {139, 1}, {140, -1}, {165, 2}, {180, -1}};
  for (const Fall& f : faelle)
    EXPECT_EQ(BerichtsLayout::ZeileAusY(zeilen, 20, f.y), f.index) << f.y;
  EXPECT_EQ(BerichtsLayout::ZeileAusY({}, 20, 10), -1);
}

TEST(BerichtsLayout, LongTextsAreCutToTheirBuffer) {
  const std::wstring lang(3000, L'x');
  wchar_t titel[BerichtsLayout::kTitelLaenge + 1];
  titel[BerichtsLayout::kTitelLaenge] = L'#';
  BerichtsLayout::Formatieren(titel, BerichtsLayout::kTitelLaenge, L"%s   %s", lang.c_str(), lang.c_str());
  EXPECT_EQ(wcslen(titel), BerichtsLayout::kTitelLaenge - 1);
  EXPECT_EQ(titel[BerichtsLayout::kTitelLaenge], L'#');
  wchar_t zahl[BerichtsLayout::kZahlLaenge];
  BerichtsLayout::Formatieren(zahl, BerichtsLayout::kZahlLaenge, L"%.50f", 1e30);
  EXPECT_EQ(wcslen(zahl), BerichtsLayout::kZahlLaenge - 1);
}

std::unique_ptr<Zeile> Reihe(const wchar_t* code, const wchar_t* text, float wert, float grenze, float mittel,
                             const wchar_t* einheit, int farbe, bool mode = false) {
  auto z = std::make_unique<Zeile>();
  z->Code = code;
  z->Text = text;
  z->Wert = wert;
  z->Grenze = grenze;
  z->LernMittelwert = mittel;
  z->Einheit = einheit;
  z->Position = L"1";
  z->Spezifikation = L"max";
  z->Farbe = farbe;
  z->ModeZeile = mode;
  return z;
}

class BerichtsViewTest : public gvt::ViewTest<CBerichtsView> {
protected:
  void SetUp() override {
    gvt::ViewTest<CBerichtsView>::SetUp();
    host.SetClientSize(800, 500);
    view->KopfzeileSetzen(L"Bench 3", L"GX-200", L"GX-100", L"A1234", L"17.12.2026 10:15");
    view->ErgebnisZeileSetzen(L"OK", 1);
    Hinzu(Reihe(L"", L"Run-in", 0, 0, 0, L"", 1, true));
    Hinzu(Reihe(L"101", L"Noise level forward", 71.2f, 80, 68.4f, L"dB", 1));
    Hinzu(Reihe(L"102", L"Order 3 amplitude", 0.42f, 0.5f, 0.31f, L"g", 2));
    Hinzu(Reihe(L"", L"Noise test", 0, 0, 0, L"", 4, true));
    Hinzu(Reihe(L"201", L"Order 12 amplitude", 1.87f, 1.2f, 0.9f, L"g", 4));
    Hinzu(Reihe(L"202", L"Backlash", 12.5f, 20, 11.8f, L"arcmin", 1));
    view->TabelleAnbinden(&tabelle);
  }
  void Hinzu(std::unique_ptr<Zeile> z) {
    tabelle.push_back(z.get());
    zeilen.push_back(std::move(z));
  }
  void Malen() {
    canvas.Fill(RGB(255, 255, 255));
    view->OnPrepareDC(&canvas.dc);
    view->OnDraw(&canvas.dc);
  }
  int Px(float mm) const { return static_cast<int>(mm / view->MmProPixel()); }

  std::vector<std::unique_ptr<Zeile>> zeilen;
  std::list<Zeile*> tabelle;
  DibCanvas canvas{800, 500};
};

TEST_F(BerichtsViewTest, DrawsTitleResultBarHeadingsAndRows) {
  Malen();
  EXPECT_EQ(view->TitelText(), CString(L"Bench 3   GX-200 [GX-100]   A1234"));
  EXPECT_TRUE(view->KopfzeileGezeichnet());
  EXPECT_EQ(view->Zeilenpositionen().size(), 4u);
  EXPECT_EQ(view->Schriftgroesse(), 12);
  const std::vector<int>& y = view->Zeilenpositionen();
  ASSERT_EQ(y.size(), 4u);
  // The result bar, above the first row, is opaque green at its left end.
  bool gruen = false;
  for (int py = 0; py < y[0]; ++py)
    gruen = gruen || canvas.Pixel(2, py) == RGB(0, 255, 0);
  EXPECT_TRUE(gruen);
  // A green row at alpha 100 over white.
  const COLORREF zeile = canvas.Pixel(2, y[0] + 2);
  EXPECT_EQ(GetGValue(zeile), 255);
  EXPECT_NEAR(GetRValue(zeile), 155, 3);
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-report.png"));
}

TEST_F(BerichtsViewTest, TableOfModeLinesOnlyHasNoHeadings) {
  tabelle.remove_if([](const Zeile* z) { return !z->ModeZeile; });
  EXPECT_TRUE(view->TabelleNurModeZeilen());
  EXPECT_FALSE(view->TabelleIstLeer());
  Malen();
  EXPECT_FALSE(view->KopfzeileGezeichnet());
  EXPECT_TRUE(view->Zeilenpositionen().empty());
  view->TabelleAnbinden(nullptr);
  EXPECT_TRUE(view->TabelleIstLeer());
  Malen();
}

TEST_F(BerichtsViewTest, NarrowWindowDropsTheBenchThenTheBaseType) {
  host.SetClientSize(300, 500);
  Malen();
  EXPECT_EQ(view->TitelText().Find(L"Bench 3"), -1) << view->TitelText().GetString();
}

TEST_F(BerichtsViewTest, CtrlWheelChangesTheSizeWithinItsBounds) {
  const LPARAM mitte = MAKELPARAM(100, 100);
  view->SchriftgroesseSetzen(24);
  Malen();
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), mitte);
  Malen();
  EXPECT_EQ(view->Schriftgroesse(), 24);
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), mitte);
  Malen();
  EXPECT_EQ(view->Schriftgroesse(), 23);
  view->SchriftgroesseSetzen(6);
  Malen();
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), mitte);
  Malen();
  EXPECT_EQ(view->Schriftgroesse(), 6);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));

  // Without Ctrl a tall report scrolls.
  for (int i = 0; i < 60; ++i)
    Hinzu(Reihe(L"300", L"Extra", 1, 2, 1, L"g", 1));
  view->SchriftgroesseSetzen(12);
  Malen();
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), mitte);
  EXPECT_GT(view->GetScrollPosition().y, 0);
  EXPECT_EQ(view->Schriftgroesse(), 12);
}

TEST_F(BerichtsViewTest, DoubleClickCountsOrdinaryRowsOnly) {
  gvt::FrameUser benutzer;
  view->BenutzerAnbinden(&benutzer);
  Malen();
  const std::vector<int> y = view->Zeilenpositionen();
  ASSERT_EQ(y.size(), 4u);
  const int h = Px(view->Zeilenhoehe());
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, y[2] + h / 2));  // third ordinary row
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, y[1] + h + h / 2));  // the mode line between
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, y[3] + 2 * h));  // below the last row
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, y[0] + 1));
  EXPECT_EQ(benutzer.indizes, (std::vector<int>{2, -1, -1, 0}));

  view->SendMessage(WM_COMMAND, 1032);
  EXPECT_EQ(benutzer.kommandos, (std::vector<std::pair<int, int>>{{-1, -1}}));
  view->BenutzerAnbinden(nullptr);
  view->SendMessage(WM_COMMAND, 1032);  // no user: nothing happens
}

TEST_F(BerichtsViewTest, ContextMenuOffersPrintingAndTheSettings) {
  gvt::FrameUser benutzer;
  view->BenutzerAnbinden(&benutzer);
  std::vector<gvt::MenuItem> eintraege;
  uitest::WhenShown waehlen(uitest::kMenuClass, [&](HWND menu) {
    eintraege = gvt::MenuItems(menu);
    uitest::ChooseMenuItem(menu, 1);
  });
  view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 40));
  uitest::PumpPending();
  EXPECT_TRUE(waehlen.Fired());
  EXPECT_EQ(eintraege, (std::vector<gvt::MenuItem>{{L"Print...", false}, {L"Settings...", false}}));
  EXPECT_EQ(benutzer.kommandos, (std::vector<std::pair<int, int>>{{-1, -1}}));
}

// The printed page in page pixels: where the drawing's millimetres land,
// translated by the margins (20, 15) and then scaled by 0.8.
struct Seite {
  const DibCanvas& bild;
  double pxProMm;
  int links = 0, rechts = bild.Width();
  int X(double mm) const { return static_cast<int>(std::lround(mm * pxProMm)); }
  // Pixels of the colour in the rows [y0, y1) between the drawing's edges.
  int Zaehle(int y0, int y1, COLORREF farbe) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = links; x < rechts; ++x)
        n += bild.Pixel(x, y) == farbe;
    return n;
  }
  int Dunkel(int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = links; x < rechts; ++x) {
        const COLORREF c = bild.Pixel(x, y);
        n += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
      }
    return n;
  }
  // The first band of rows [top, bottom) from y on whose pixel at x has the
  // colour; top -1 when there is none.
  std::pair<int, int> Band(int x, int y, COLORREF farbe) const {
    while (y < bild.Height() && bild.Pixel(x, y) != farbe)
      ++y;
    if (y >= bild.Height())
      return {-1, -1};
    int unten = y;
    while (bild.Pixel(x, unten) == farbe)
      ++unten;
    return {y, unten};
  }
};

TEST_F(BerichtsViewTest, PrintsOnePageScaledIntoItsMarginsWithoutTheDialog) {
  CCanvasPrintSource drucker;
  DialogWatch dialoge;
  view->Ausdrucken();
  EXPECT_EQ(dialoge.Dialogs(), 0);
  EXPECT_EQ(drucker.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
  Seite seite{drucker.canvas, drucker.canvas.dc.GetDeviceCaps(LOGPIXELSX) / 25.4};
  // The drawing is as wide as the page (W from the page's extent in 0.1 mm).
  const double W = drucker.canvas.dc.GetDeviceCaps(HORZSIZE);
  seite.links = seite.X(16) + 1;
  seite.rechts = std::min(seite.X(16 + 0.8 * W), drucker.canvas.Width()) - 1;
  const double titel = view->Titelhoehe();
  ASSERT_GT(titel, 0);

  // Nothing left of 16 mm or above 12 mm: the margins shrank with the page.
  EXPECT_EQ(drucker.canvas.CountOther(0, 0, seite.X(16) - 1, drucker.canvas.Height(), RGB(255, 255, 255)), 0);
  EXPECT_EQ(drucker.canvas.CountOther(0, 0, drucker.canvas.Width(), seite.X(12) - 1, RGB(255, 255, 255)), 0);

  // The opaque green result bar: 2 mm below the title, as high as the title,
  // from the left margin across 0.8 of the page's width; all of it scaled.
  const int xTest = seite.X(16 + 0.8 * W * 0.1);
  const auto [oben, unten] = seite.Band(xTest, 0, RGB(0, 255, 0));
  EXPECT_NEAR(oben, seite.X(12 + 0.8 * (titel + 2)), 2);
  EXPECT_NEAR(unten - oben, seite.X(0.8 * titel), 2);
  const int yBalken = oben + 1;
  int links = xTest, rechts = xTest;
  while (drucker.canvas.Pixel(links - 1, yBalken) == RGB(0, 255, 0))
    --links;
  while (drucker.canvas.Pixel(rechts + 1, yBalken) == RGB(0, 255, 0))
    ++rechts;
  EXPECT_NEAR(links, seite.X(16), 2);
  EXPECT_NEAR(rechts + 1, std::min(seite.X(16 + 0.8 * W), drucker.canvas.Width()), 2);
  // Black text on the bar in colour.
  EXPECT_GT(seite.Dunkel(oben, unten), 20);
  EXPECT_EQ(seite.Zaehle(oben, unten, RGB(255, 255, 255)), 0);
  EXPECT_TRUE(gvt::SavePicture(drucker.canvas.Bitmap(), L"gervanti-report-printed.png"));
}

TEST_F(BerichtsViewTest, BlackAndWhitePrintWritesWhiteOnTheBarAndTheModeLinesOnly) {
  view->DruckenInSchwarzweiss(true);
  CCanvasPrintSource drucker;
  view->Ausdrucken();
  Seite seite{drucker.canvas, drucker.canvas.dc.GetDeviceCaps(LOGPIXELSX) / 25.4};
  const double W = drucker.canvas.dc.GetDeviceCaps(HORZSIZE);
  seite.links = seite.X(16) + 1;
  seite.rechts = std::min(seite.X(16 + 0.8 * W), drucker.canvas.Width()) - 1;
  const int x = seite.X(17);
  // Bands of the opaque colours at the left margin: the result bar and the
  // first mode line are green, the second mode line red.
  const auto balken = seite.Band(x, 0, RGB(0, 255, 0));
  const auto lauf = seite.Band(x, balken.second, RGB(0, 255, 0));
  const auto geraeusch = seite.Band(x, lauf.second, RGB(255, 0, 0));
  ASSERT_GT(balken.first, 0);
  ASSERT_GT(lauf.first, balken.second);
  ASSERT_GT(geraeusch.first, lauf.second);
  for (const auto& b : {balken, lauf, geraeusch}) {
    EXPECT_GT(seite.Zaehle(b.first, b.second, RGB(255, 255, 255)), 10) << b.first;
    EXPECT_EQ(seite.Dunkel(b.first, b.second), 0) << b.first;
  }
  // An ordinary row (the one after the first mode line) keeps black text.
  EXPECT_GT(seite.Dunkel(lauf.second, lauf.second + (lauf.second - lauf.first)), 10);
  EXPECT_TRUE(gvt::SavePicture(drucker.canvas.Bitmap(), L"gervanti-report-printed-bw.png"));

  // The screen keeps black text on its bar.
  Malen();
  const Seite bildschirm{canvas, 1};
  const auto schirmBalken = bildschirm.Band(2, 0, RGB(0, 255, 0));
  ASSERT_GE(schirmBalken.first, 0);
  EXPECT_GT(bildschirm.Dunkel(schirmBalken.first, schirmBalken.second), 10);
  EXPECT_EQ(bildschirm.Zaehle(schirmBalken.first, schirmBalken.second, RGB(255, 255, 255)), 0);
}

}  // namespace
