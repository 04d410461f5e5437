// The report view: column boundaries, colours, the title and the row under
// a point by tables; then as a real window drawn into a memory canvas
// (result bar, headings, rows), its wheel, double click, settings command
// and printing into a memory printer.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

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

class BerichtsEmpfaenger : public CStandaloneFrameUser {
public:
  void MausLDoppelKlick(UINT, CPoint, int index) override { indizes.push_back(index); }
  void MenueKommando(int a, int b) override { kommandos.emplace_back(a, b); }
  std::vector<int> indizes;
  std::vector<std::pair<int, int>> kommandos;
};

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

class BerichtsViewTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(host.view, nullptr);
    view = host.view;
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

  ViewHost<CBerichtsView> host;
  CBerichtsView* view = nullptr;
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
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"gervanti-report.png"));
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
  BerichtsEmpfaenger benutzer;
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

TEST_F(BerichtsViewTest, PrintsOnePageWithoutTheDialog) {
  CCanvasPrintSource drucker;
  view->DruckenInSchwarzweiss(true);
  view->Ausdrucken();
  EXPECT_EQ(drucker.Count("StartDoc"), 1);
  EXPECT_EQ(drucker.Count("StartPage"), 1);
  EXPECT_EQ(drucker.Count("EndDoc"), 1);
  // The screen drawing keeps black text in colour.
  Malen();
  EXPECT_EQ(view->TitelText(), CString(L"Bench 3   GX-200 [GX-100]   A1234"));
}

}  // namespace
