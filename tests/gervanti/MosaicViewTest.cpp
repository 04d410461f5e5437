// The mosaic view: its grid by tables, then as a real window drawn into a
// memory canvas (tile colours, texts, focus frame, zoom), its clicks and
// tooltips, the reservoir of tiles and the embedded curve display with its
// settings in the Preference sea.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <framework/framework.h>
#include <scope/CnScope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataVector.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/ViewHost.h"
#include "GervantiTestSupport.h"

namespace {

using Stein = CMosaicView::Mosaikstein;

using gvt::MosaikScopeZugang;

TEST(MosaikLayout, ColumnsRowsInsetAndFontClassFollowTheWindow) {
  struct Fall {
    float breite, hoehe;
    int maxSpalte, maxZeile;
    bool spalteFix, zeileFix;
    float ersteSpalte, spalte, ersteZeile, zeile, einzug;
    int klasse;
  };
  const Fall faelle[] = {
      {400, 100, 3, 0, false, false, 100, 100, 100, 100, -2.5f, 1},
      {400, 100, 3, 0, true, false, 80, 106.666664f, 100, 100, -2, 1},  // the first column held to a fifth
      {300, 300, 2, 2, false, false, 100, 100, 100, 100, -2.5f, 1},
      {600, 300, 5, 4, true, true, 100, 100, 60, 60, -2.5f, 1},  // a fifth is no less than an even share
      {600, 200, 1, 1, false, true, 300, 300, 40, 160, -1.8f, 2},
      {100, 100, 0, 0, true, false, 20, 100, 100, 100, -0.6667f, 0},  // one column: a fifth, no division by zero
      {20, 20, 0, 0, false, false, 20, 20, 20, 20, -0.6667f, 0},     // at least two thirds of a pixel
      {121, 50, 0, 0, false, false, 121, 121, 50, 50, -2.25f, 2},
      {120, 50, 0, 0, false, false, 120, 120, 50, 50, -2.25f, 1},
      {71, 50, 0, 0, false, false, 71, 71, 50, 50, -1.775f, 1},
      {70, 50, 0, 0, false, false, 70, 70, 50, 50, -1.75f, 0},
  };
  for (const Fall& f : faelle) {
    const MosaikLayout::Raster r =
        MosaikLayout::Berechnen(f.breite, f.hoehe, f.maxSpalte, f.maxZeile, f.spalteFix, f.zeileFix);
    const std::string fall = std::to_string(f.breite) + " x " + std::to_string(f.hoehe);
    EXPECT_FLOAT_EQ(r.ersteSpalte, f.ersteSpalte) << fall;
    EXPECT_FLOAT_EQ(r.spalte, f.spalte) << fall;
    EXPECT_FLOAT_EQ(r.ersteZeile, f.ersteZeile) << fall;
    EXPECT_FLOAT_EQ(r.zeile, f.zeile) << fall;
    EXPECT_FLOAT_EQ(r.einzug, f.einzug) << fall;
    EXPECT_EQ(r.schriftKlasse, f.klasse) << fall;
  }
}

TEST(MosaikLayout, TileRectanglesFollowTheFirstColumnAndRow) {
  const MosaikLayout::Raster r = MosaikLayout::Berechnen(400, 300, 3, 2, true, true);
  struct Fall {
    int spalte, zeile;
    float x, y, breite, hoehe;
  } faelle[] = {{0, 0, 0, 0, 80, 60}, {1, 0, 80, 0, 106.666664f, 60}, {3, 2, 293.33333f, 180, 106.666664f, 120}};
  for (const Fall& f : faelle) {
    const MosaikLayout::Rechteck s = MosaikLayout::SteinRechteck(r, f.spalte, f.zeile);
    EXPECT_FLOAT_EQ(s.x, f.x) << f.spalte << "," << f.zeile;
    EXPECT_FLOAT_EQ(s.y, f.y) << f.spalte << "," << f.zeile;
    EXPECT_FLOAT_EQ(s.breite, f.breite) << f.spalte << "," << f.zeile;
    EXPECT_FLOAT_EQ(s.hoehe, f.hoehe) << f.spalte << "," << f.zeile;
  }
}

TEST(MosaikLayout, ColourIndicesNameTheSummerMapScopeColoursAndLightViolet) {
  const struct {
    int farbe;
    bool gezeichnet;
    COLORREF rgb;
  } faelle[] = {
      {-1, false, 0},
      {-7, false, 0},
      {0, true, Farbtabellen::FarbenSommerRGB[0]},
      {24, true, Farbtabellen::FarbenSommerRGB[24]},
      {32, true, Farbtabellen::FarbenSommerRGB[32]},
      {33, true, RGB(100, 100, 100)},
      {34, true, RGB(50, 200, 255)},
      {35, true, RGB(0, 30, 80)},
      {36, true, RGB(255, 240, 200)},
      {37, true, RGB(160, 180, 0)},
      {38, true, RGB(0, 255, 213)},
      {39, true, RGB(192, 192, 255)},
      {40, true, RGB(192, 192, 255)},
  };
  for (const auto& f : faelle) {
    COLORREF rgb = 0;
    EXPECT_EQ(CMosaicView::SteinFarbe(f.farbe, rgb), f.gezeichnet) << f.farbe;
    if (f.gezeichnet) {
      EXPECT_EQ(rgb, f.rgb) << f.farbe;
    }
  }
}

class MosaicViewTest : public gvt::ViewTest<CMosaicView> {
protected:
  void SetUp() override {
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    gvt::ViewTest<CMosaicView>::SetUp();
    host.SetClientSize(300, 300);
    view->MosaikEventHandlerSetzen([this](Stein* stein, unsigned event, unsigned wert) {
      ereignisse.emplace_back(stein, event, wert);
    });
  }
  void TearDown() override {
    CSeaBase::Cleanup();
    uitest::PumpPending();
  }
  // A 3 x 3 grid of tiles of that colour (key: column and row).
  void Raster(int farbe = 33) {
    view->AlleSteineInDenVorrat();
    for (int zeile = 0; zeile < 3; ++zeile)
      for (int spalte = 0; spalte < 3; ++spalte) {
        const int clavis[6] = {spalte, zeile, 0, 0, 0, 0};
        view->NeuenSteinSetzen(spalte, zeile, nullptr, nullptr, 0, 0, clavis)->Farbe = farbe;
      }
    view->LayoutErneuern();
  }
  void Malen() {
    canvas.Fill(RGB(255, 0, 255));
    view->OnDraw(&canvas.dc);
  }
  // Pixels of the tile's inner rectangle that are exactly the colour.
  int Zaehle(const Stein& s, COLORREF farbe, int rand = 4) const {
    const int x0 = static_cast<int>(s.Rechteck.x) + rand, y0 = static_cast<int>(s.Rechteck.y) + rand;
    const int x1 = static_cast<int>(s.Rechteck.x + s.Rechteck.breite) - rand;
    const int y1 = static_cast<int>(s.Rechteck.y + s.Rechteck.hoehe) - rand;
    return (x1 - x0) * (y1 - y0) - canvas.CountOther(x0, y0, x1, y1, farbe);
  }
  LRESULT Klick(UINT message, CPoint punkt, UINT flags = 0) {
    return view->SendMessage(message, flags, MAKELPARAM(punkt.x, punkt.y));
  }

  DibCanvas canvas{300, 300};
  std::vector<std::tuple<Stein*, unsigned, unsigned>> ereignisse;
};

TEST_F(MosaicViewTest, TilesAreDrawnInTheirColoursInsetFromEachOther) {
  Raster();
  Stein* leer = view->SteinBei(0, 0);
  leer->Farbe = -1;
  view->SteinBei(1, 0)->Farbe = 40;
  Stein* dunkel = view->SteinBei(2, 0);
  dunkel->Farbe = 35;
  wcscpy(dunkel->Text1, L"Mode 3");
  Stein* grau = view->SteinBei(0, 1);
  wcscpy(grau->Text1, L"Torque");
  wcscpy(grau->Text2, L"12.5 Nm");
  Stein* fokus = view->SteinBei(1, 1);
  fokus->Farbe = 24;
  ASSERT_TRUE(view->MosaiksteinFokus(fokus));
  Malen();

  EXPECT_FLOAT_EQ(view->Einzug(), -2.5f);
  const Stein* zweiter = view->SteinBei(1, 0);
  EXPECT_FLOAT_EQ(zweiter->Rechteck.x, 100);
  EXPECT_FLOAT_EQ(zweiter->Rechteck.breite, 100);
  // Drawn at (102.5, 2.5, 95, 95): whole pixels 103 to 196 are the tile's.
  EXPECT_EQ(canvas.Pixel(103, 3), RGB(192, 192, 255));
  EXPECT_EQ(canvas.Pixel(196, 96), RGB(192, 192, 255));
  EXPECT_EQ(canvas.Pixel(101, 50), RGB(255, 255, 255)) << "the inset between two tiles";
  EXPECT_EQ(canvas.Pixel(198, 50), RGB(255, 255, 255));
  // (The focused tile's frame reaches one pixel into its neighbours.)
  EXPECT_EQ(canvas.CountOther(0, 0, 99, 99, RGB(255, 255, 255)), 0) << "colour -1 leaves the background";
  EXPECT_EQ(canvas.Pixel(250, 90), RGB(0, 30, 80));
  EXPECT_EQ(canvas.Pixel(50, 190), RGB(100, 100, 100));

  // White text on the dark tile, black on the grey one, in the upper half
  // of a tile with two texts and in the lower half too.
  EXPECT_GT(Zaehle(*dunkel, RGB(255, 255, 255)), 5);
  EXPECT_EQ(Zaehle(*dunkel, RGB(0, 0, 0)), 0);
  EXPECT_GT(Zaehle(*grau, RGB(0, 0, 0)), 5);
  EXPECT_EQ(Zaehle(*grau, RGB(255, 255, 255)), 0);
  EXPECT_EQ(Zaehle(*view->SteinBei(2, 1), RGB(0, 0, 0)), 0) << "no text, no ink";
  auto schwarzInZeilen = [&](int y0, int y1) { return (y1 - y0) * 92 - canvas.CountOther(4, y0, 96, y1, 0); };
  EXPECT_GT(schwarzInZeilen(102, 150), 5);
  EXPECT_GT(schwarzInZeilen(150, 198), 5);

  // The focused tile's frame (0, 0, 100), 2 pixels on its full rectangle.
  EXPECT_EQ(canvas.Pixel(100, 150), RGB(0, 0, 100));
  EXPECT_EQ(canvas.Pixel(99, 150), RGB(0, 0, 100));
  EXPECT_EQ(canvas.Pixel(150, 199), RGB(0, 0, 100));
  EXPECT_EQ(canvas.Pixel(150, 150), Farbtabellen::FarbenSommerRGB[24]);
  EXPECT_NE(canvas.Pixel(250, 150), RGB(0, 0, 100)) << "other tiles have no frame";
}

TEST_F(MosaicViewTest, ClicksFocusUnblockedTilesAndTellTheOwner) {
  Raster();
  view->MosaiksteineVerteilen(300, 300);
  Stein* gesperrt = view->SteinBei(1, 0);
  gesperrt->Gesperrt = true;
  Stein* frei = view->SteinBei(1, 1);
  Stein* anderer = view->SteinBei(2, 2);
  anderer->Fokus = true;

  Klick(WM_LBUTTONUP, CPoint(150, 50));
  EXPECT_TRUE(ereignisse.empty());
  for (Stein* s : view->Mosaiksteine())
    EXPECT_FALSE(s->Fokus) << "a blocked tile clears all focus";

  Klick(WM_LBUTTONUP, CPoint(150, 150), MK_SHIFT);
  ASSERT_EQ(ereignisse.size(), 1u);
  EXPECT_EQ(ereignisse[0], std::make_tuple(frei, 2u, static_cast<unsigned>(MK_SHIFT)));
  EXPECT_TRUE(frei->Fokus);
  EXPECT_EQ(::GetFocus(), view->m_hWnd);

  Klick(WM_LBUTTONDBLCLK, CPoint(250, 250), MK_CONTROL);
  ASSERT_EQ(ereignisse.size(), 2u);
  EXPECT_EQ(ereignisse[1], std::make_tuple(anderer, 0u, static_cast<unsigned>(MK_CONTROL)));
  EXPECT_TRUE(anderer->Fokus);
  EXPECT_FALSE(frei->Fokus);

  Klick(WM_LBUTTONDBLCLK, CPoint(150, 50));
  EXPECT_EQ(ereignisse.size(), 2u) << "a blocked tile fires no double click";
  EXPECT_FALSE(anderer->Fokus);

  EXPECT_FALSE(view->MosaiksteinFokus(gesperrt));
  EXPECT_FALSE(view->MosaiksteinFokus(nullptr));
  EXPECT_TRUE(view->MosaiksteinFokus(frei));
}

TEST_F(MosaicViewTest, FindersAndHitTestEdges) {
  view->AlleSteineInDenVorrat();
  Stein* a = view->NeuenSteinSetzen(0, 0, L"A", nullptr, 4, 0, nullptr);
  Stein* b = view->NeuenSteinSetzen(1, 0, L"B", nullptr, 16, 7, nullptr);
  Stein* c = view->NeuenSteinSetzen(0, 1, nullptr, L"C", 16, 7, nullptr);
  view->MosaiksteineVerteilen(200, 100);
  EXPECT_EQ(a->Index, 1);
  EXPECT_EQ(c->Index, 3);
  EXPECT_EQ(view->SteinBei(1, 0), b);
  EXPECT_EQ(view->SteinBei(1, 1), nullptr);
  EXPECT_EQ(view->SteinBeiIndex(2), b);
  EXPECT_EQ(view->SteinBeiIndex(4), nullptr);
  EXPECT_EQ(view->SteinInSpaltePlus(1, 7), b);
  EXPECT_EQ(view->SteinInSpaltePlus(0, 7), c);
  EXPECT_EQ(view->SteinInZeilePlus(0, 7), b);
  EXPECT_EQ(view->SteinInZeilePlus(1, 0), nullptr);
  const struct {
    CPoint punkt;
    Stein* stein;
  } faelle[] = {{{0, 0}, a}, {{99, 49}, a}, {{100, 0}, b}, {{0, 50}, c}, {{100, 50}, nullptr}, {{200, 0}, nullptr}};
  for (const auto& f : faelle)
    EXPECT_EQ(view->MosaikHitTest(f.punkt), f.stein) << f.punkt.x << "," << f.punkt.y;
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(a->Clavis[i], -1) << "no key given";
}

TEST_F(MosaicViewTest, TheReservoirHandsBackTheLastReturnedTileFirst) {
  Raster();
  view->MosaiksteineVerteilen(300, 300);
  const std::vector<Stein*> erste = view->Mosaiksteine();
  const std::set<Stein*> alle(erste.begin(), erste.end());
  Stein* letzter = erste.back();
  wcscpy(letzter->Tooltip, L"old");
  letzter->Gesperrt = true;
  letzter->Fokus = true;
  letzter->Wert1 = 9;
  view->ScopeSteinSetzen(letzter);
  view->ErsteSpalteFixieren(true);

  view->AlleSteineInDenVorrat();
  EXPECT_TRUE(view->Mosaiksteine().empty());
  EXPECT_EQ(view->Vorrat().size(), 9u);
  EXPECT_FALSE(view->IstScopeStein(letzter));
  Stein* neu = view->NeuerMosaikstein();
  EXPECT_EQ(neu, letzter);
  EXPECT_EQ(neu->Spalte, -1);
  EXPECT_EQ(neu->Zeile, -1);
  EXPECT_EQ(neu->Tooltip[0], 0);
  EXPECT_FALSE(neu->Gesperrt);
  EXPECT_FALSE(neu->Fokus);
  EXPECT_EQ(neu->Wert1, 0);
  EXPECT_EQ(neu->Farbe, 0);
  EXPECT_EQ(neu->Clavis[0], 2) << "a reused tile keeps its key until set";
  EXPECT_FLOAT_EQ(neu->Rechteck.x, 200) << "and its rectangle";

  for (int i = 0; i < 8; ++i)
    view->NeuenSteinSetzen(i, 0, nullptr, nullptr, 0, 0, nullptr);
  const std::vector<Stein*>& zweite = view->Mosaiksteine();
  EXPECT_EQ(std::set<Stein*>(zweite.begin(), zweite.end()), alle) << "no tile was made";
  EXPECT_TRUE(view->Vorrat().empty());
  EXPECT_EQ(view->NeuenSteinVorbereiten(3, 4, 16, 2, nullptr)->Farbe, -1);
  EXPECT_EQ(view->Mosaiksteine().size(), 10u);
}

TEST_F(MosaicViewTest, LongTextsAreCut) {
  const std::wstring lang(150, L'x');
  Stein* s = view->NeuenSteinSetzen(0, 0, lang.c_str(), lang.c_str(), 0, 0, nullptr);
  EXPECT_EQ(wcslen(s->Text1), 99u);
  EXPECT_EQ(wcslen(s->Text2), 99u);
  view->SetScopePrefResName(lang.c_str());
  EXPECT_EQ(wcslen(view->ScopePrefResName()), 99u);
  view->SetScopePrefResName(L"Results");
  EXPECT_EQ(view->ScopePrefSchluessel(), CString(L"Results-0"));
}

TEST_F(MosaicViewTest, TooltipsNameTheTileAndAnswerBothTextRequests) {
  Raster();
  view->MosaiksteineVerteilen(300, 300);
  Stein* s = view->SteinBei(1, 2);
  const std::wstring lang = L"Mode 3  Torque  Max  Rotor 1  Channel 2  " + std::wstring(60, L'\x00E9');
  wcsncpy(s->Tooltip, lang.c_str(), 79);

  TOOLINFOW info{};
  EXPECT_EQ(view->OnToolHitTest(CPoint(150, 250), &info), s->Index);
  EXPECT_EQ(info.hwnd, view->m_hWnd);
  EXPECT_EQ(info.uId, static_cast<UINT_PTR>(s->Index));
  EXPECT_EQ(CRect(info.rect), CRect(100, 200, 200, 300));
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACKW);
  EXPECT_EQ(view->OnToolHitTest(CPoint(50, 50), &info), -1) << "a tile without a tooltip is no tool";

  NMTTDISPINFOW weit{};
  weit.hdr.code = TTN_NEEDTEXTW;
  weit.hdr.hwndFrom = host.frame->m_hWnd;  // a top-level window, as the tooltip control is
  weit.hdr.idFrom = static_cast<UINT_PTR>(s->Index);
  view->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&weit));
  EXPECT_EQ(std::wstring(weit.lpszText), lang.substr(0, 79));

  NMTTDISPINFOA schmal{};
  schmal.hdr.code = TTN_NEEDTEXTA;
  schmal.hdr.hwndFrom = host.frame->m_hWnd;
  schmal.hdr.idFrom = static_cast<UINT_PTR>(s->Index);
  view->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&schmal));
  char erwartet[80] = {};
  ::WideCharToMultiByte(CP_THREAD_ACP, 0, lang.c_str(), 79, erwartet, 79, nullptr, nullptr);
  EXPECT_STREQ(schmal.lpszText, erwartet);
  EXPECT_EQ(strlen(schmal.lpszText), 79u);
}

TEST_F(MosaicViewTest, TheMouseOverATileRegistersItsToolWithTheThreadsTooltip) {
  Raster();
  view->MosaiksteineVerteilen(300, 300);
  Stein* s = view->SteinBei(2, 0);
  wcscpy(s->Tooltip, L"Mode 1  Torque");
  CPoint punkt(250, 50);
  view->ClientToScreen(&punkt);
  MSG msg{view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(250, 50), 0, punkt};
  EXPECT_FALSE(view->PreTranslateMessage(&msg));
  // The thread's tooltip control (one of earlier windows may stand beside it).
  TOOLINFOW info{};
  bool gefunden = false;
  for (HWND w : uitest::WindowsOfClass(TOOLTIPS_CLASSW)) {
    const int n = static_cast<int>(::SendMessageW(w, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < n && !gefunden; ++i) {
      info = TOOLINFOW{};
      info.cbSize = TTTOOLINFOW_V2_SIZE;
      gefunden = ::SendMessageW(w, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)) &&
                 info.hwnd == view->m_hWnd;
    }
  }
  ASSERT_TRUE(gefunden) << "no tool of the view";
  EXPECT_EQ(info.hwnd, view->m_hWnd);
  EXPECT_EQ(info.uId, static_cast<UINT_PTR>(s->Index));
  EXPECT_EQ(CRect(info.rect), CRect(200, 0, 300, 100));
}

TEST_F(MosaicViewTest, TheZoomFadesTheOthersAndReportsAfterTenTicks) {
  Raster(35);
  wcscpy(view->SteinBei(0, 0)->Text1, L"Title");
  Stein* ziel = view->SteinBei(2, 1);
  wcscpy(ziel->Text1, L"Target");
  view->ZoomAufStein(ziel);
  EXPECT_TRUE(view->ZoomLaeuft());
  EXPECT_EQ(view->ZoomAlpha(), 230);
  Malen();
  // (0, 30, 80) at alpha 230 over white; the target stays opaque.
  const COLORREF blass = canvas.Pixel(50, 50);
  EXPECT_NEAR(GetRValue(blass), 25, 2);
  EXPECT_NEAR(GetBValue(blass), 97, 2);
  EXPECT_EQ(canvas.Pixel(250, 150), RGB(0, 30, 80));
  EXPECT_EQ(Zaehle(*view->SteinBei(0, 0), RGB(255, 255, 255)), 0) << "no text on the fading tiles";
  EXPECT_GT(Zaehle(*ziel, RGB(255, 255, 255)), 5);
  // A growing frame, (250 - 230) / 2 = 10 pixels out of the target.
  const COLORREF rahmen = canvas.Pixel(190, 150);
  EXPECT_GT(GetBValue(rahmen), GetRValue(rahmen) + 50);

  std::vector<int> alphas;
  for (int tick = 0; tick < 9; ++tick) {
    view->SendMessage(WM_TIMER, CMosaicView::kZoomTimer, 0);
    alphas.push_back(view->ZoomAlpha());
  }
  EXPECT_EQ(alphas, (std::vector<int>{205, 180, 155, 130, 105, 80, 55, 30, 5}));
  EXPECT_TRUE(ereignisse.empty());
  view->SendMessage(WM_TIMER, CMosaicView::kZoomTimer, 0);
  ASSERT_EQ(ereignisse.size(), 1u);
  EXPECT_EQ(ereignisse[0], std::make_tuple(ziel, 1u, 0u));
  EXPECT_EQ(view->ZoomAlpha(), 255);
  EXPECT_FALSE(view->ZoomLaeuft());

  // The timer of its own runs the same course in about 150 ms.
  ereignisse.clear();
  view->ZoomAufStein(view->SteinBei(0, 0));
  EXPECT_TRUE(uitest::PumpUntil([&] { return !ereignisse.empty(); }, 3000));
  EXPECT_EQ(std::get<1>(ereignisse.at(0)), 1u);
}

class ScopeTileTest : public MosaicViewTest {
protected:
  CnScope& Scope() { return *view->DasScope(); }
  bool ScopeFensterSichtbar() { return (Scope().PanesWindow()->GetStyle() & WS_VISIBLE) != 0; }
  static CResourceSea& Preference() { return *CSeaBase::PreferenceSea(); }
};

TEST_F(ScopeTileTest, TheScopeCoversItsTileOnlyWhileOneExistsAndNoZoomRuns) {
  EXPECT_FALSE(ScopeFensterSichtbar()) << "hidden when created";
  EXPECT_EQ(Scope().Hintergrundfarbe(), RGB(255, 255, 255));
  EXPECT_EQ(Scope().Gitterfarbe(), RGB(192, 192, 192));
  view->SetScopePrefResName(L"Mosaik");
  host.SetClientSize(600, 600);
  Raster();
  view->ScopeSteinSetzen(view->SteinBei(1, 1));
  view->MosaiksteineVerteilen(600, 600);
  EXPECT_TRUE(ScopeFensterSichtbar());
  EXPECT_TRUE(view->ScopeSichtbar());
  // The tile (200, 200, 400, 400) grown by the inset -5.
  CRect panes;
  Scope().PanesWindow()->GetWindowRect(&panes);
  view->ScreenToClient(&panes);
  EXPECT_TRUE(CRect(205, 205, 395, 395).PtInRect(panes.TopLeft()));
  EXPECT_LE(panes.right, 395);
  EXPECT_LE(panes.bottom, 395);
  EXPECT_GT(panes.Width(), 20);

  DibCanvas gross(600, 600, RGB(255, 0, 255));
  view->OnDraw(&gross.dc);
  EXPECT_EQ(gross.Pixel(300, 300), RGB(255, 255, 255)) << "the view leaves the scope tile to the scope";
  EXPECT_EQ(gross.Pixel(100, 100), RGB(100, 100, 100));

  view->ZoomAufStein(view->SteinBei(0, 0));
  EXPECT_FALSE(ScopeFensterSichtbar());
  EXPECT_FALSE(view->ScopeSichtbar());
  for (int tick = 0; tick < 10; ++tick)
    view->SendMessage(WM_TIMER, CMosaicView::kZoomTimer, 0);
  EXPECT_TRUE(ScopeFensterSichtbar()) << "back after the zoom";

  EXPECT_EQ(Preference().FindEntry(L"Mosaik-0-PaneOptionen"), nullptr);
  view->AlleSteineInDenVorrat();
  view->MosaiksteineVerteilen(600, 600);
  EXPECT_FALSE(ScopeFensterSichtbar());
  EXPECT_FALSE(view->ScopeSichtbar());
  EXPECT_NE(Preference().FindEntry(L"Mosaik-0-PaneOptionen"), nullptr) << "its settings are kept when it goes";
}

TEST_F(ScopeTileTest, PreferencesAreSavedAndLoadedPerIndex) {
  const float samples[] = {1.0f, 2.0f, 3.0f};
  CVisDataVector kurve;
  kurve.CopyCurve(samples, 3, 0.0f, 1.0f);
  Scope().NeueKurveAnmelden(&kurve, false, 11, 0, -1);
  ASSERT_EQ(Scope().NumKurvenInPane(0), 1);
  Preference().LookupSetInt(L"MosaicView-2-PaneOptionen", 8, 0);

  view->SelectScopePrefs(0);
  EXPECT_EQ(view->ScopePrefIndex(), 0u);
  EXPECT_EQ(view->ScopePrefSchluessel(), CString(L"MosaicView-0"));
  EXPECT_NE(Preference().FindEntry(L"MosaicView-0-PaneOptionen"), nullptr);
  EXPECT_EQ(Scope().NumKurvenInPane(0), 0);
  EXPECT_EQ(MosaikScopeZugang::TeilungX(Scope()), 10);

  view->SelectScopePrefs(2);
  EXPECT_EQ(view->ScopePrefIndex(), 2u);
  EXPECT_EQ(MosaikScopeZugang::TeilungX(Scope()), 8) << "the stored x divisions apply";

  Preference().LookupSetInt(L"MosaicView-2-PaneOptionen", 6, 0);
  view->ScopePrefsSpeichern(false);
  EXPECT_EQ(MosaikScopeZugang::TeilungX(Scope()), 6);
  view->ScopePrefsSpeichern(true);
  EXPECT_EQ(Preference().LookupGetInt(L"MosaicView-2-PaneOptionen", 0, -1), 6);
}

// Records the left-button-ups a window receives.
std::vector<LPARAM> g_mosaikKlicks;
WNDPROC g_mosaikAlt = nullptr;
LRESULT CALLBACK MosaikPaneProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONUP)
    g_mosaikKlicks.push_back(lParam);
  return ::CallWindowProcW(g_mosaikAlt, hWnd, message, wParam, lParam);
}

TEST_F(ScopeTileTest, MouseKeysAndWheelReachTheScopeOnlyWhileItShows) {
  host.SetClientSize(600, 600);
  Raster();
  view->SteinBei(0, 0)->Gesperrt = true;
  view->MosaiksteineVerteilen(600, 600);
  HWND pane = ::GetWindow(Scope().PanesWindow()->m_hWnd, GW_CHILD);
  ASSERT_NE(pane, nullptr);
  g_mosaikKlicks.clear();
  g_mosaikAlt = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MosaikPaneProc)));

  const auto xBereich = [&] { return Scope().Skalenbereich(1); };
  const auto vorher = xBereich();
  Klick(WM_LBUTTONUP, CPoint(20, 20));
  view->SendMessage(WM_KEYUP, VK_LEFT, 0);
  EXPECT_TRUE(g_mosaikKlicks.empty()) << "hidden: nothing reaches it";
  EXPECT_EQ(xBereich(), vorher);

  view->ScopeSteinSetzen(view->SteinBei(1, 1));
  view->MosaiksteineVerteilen(600, 600);
  ASSERT_TRUE(view->ScopeSichtbar());
  Klick(WM_LBUTTONUP, CPoint(20, 20));
  ASSERT_EQ(g_mosaikKlicks.size(), 1u);
  CPoint bildschirm(20, 20);
  view->ClientToScreen(&bildschirm);
  EXPECT_EQ(g_mosaikKlicks[0], MAKELPARAM(bildschirm.x, bildschirm.y)) << "in screen coordinates";
  Klick(WM_LBUTTONUP, CPoint(500, 500));
  EXPECT_EQ(g_mosaikKlicks.size(), 1u) << "a click on an unblocked tile ends there";

  view->SendMessage(WM_KEYUP, VK_LEFT, 0);
  const auto links = xBereich();
  EXPECT_LT(links.first, vorher.first) << "the key steps the scope's x scale";
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), MAKELPARAM(300, 300));
  EXPECT_NE(xBereich(), links) << "the wheel reaches it too";
  ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mosaikAlt));
}

TEST_F(ScopeTileTest, PictureOfAFilledMosaicWithAScopeTile) {
  host.SetClientSize(960, 540);
  view->AlleSteineInDenVorrat();
  view->ErsteSpalteFixieren(true);
  view->ErsteZeileFixieren(true);
  const wchar_t* modes[] = {L"Run-in", L"Noise fwd", L"Noise rev"};
  const wchar_t* instrumente[] = {L"Order 12", L"RMS"};
  Stein* titel = view->NeuenSteinSetzen(0, 0, L"Gearbox 7", L"Details", 0, 0, nullptr);
  titel->Farbe = 35;
  titel->Gesperrt = true;
  for (int i = 0; i < 3; ++i) {
    Stein* kopf = view->NeuenSteinSetzen(i + 1, 0, modes[i], nullptr, 4, i, nullptr);
    kopf->Farbe = 32;
    kopf->Gesperrt = true;
  }
  for (int j = 0; j < 2; ++j) {
    Stein* kopf = view->NeuenSteinSetzen(0, j + 1, instrumente[j], nullptr, 16, j, nullptr);
    kopf->Farbe = 32;
    kopf->Gesperrt = true;
  }
  const int farben[2][3] = {{0, 12, 23}, {27, 38, 0}};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      Stein* s = view->NeuenSteinSetzen(i + 1, j + 1, L"Rotor 1", L"0.82 mm/s", 14, 0, nullptr);
      s->Farbe = farben[j][i];
    }
  view->ScopeSteinSetzen(view->SteinBei(3, 2));
  view->MosaiksteinFokus(view->SteinBei(2, 1));
  const float samples[] = {0.2f, 0.5f, 0.9f, 0.7f, 0.4f, 0.6f, 0.8f, 0.3f};
  CVisDataVector kurve;
  kurve.CopyCurve(samples, 8, 0.0f, 1.0f);
  Scope().NeueKurveAnmelden(&kurve, false, 11, 0, -1);
  view->LayoutErneuern();
  view->Invalidate();
  view->UpdateWindow();
  Scope().AutoscaleAusfuehren(3, -1);
  uitest::PumpPending();

  CRect client;
  view->GetClientRect(&client);
  DibCanvas bild(client.Width(), client.Height());
  CPoint ursprung(0, 0);
  view->ClientToScreen(&ursprung);
  gvt::MosaikMalen(*view, bild.dc, ursprung);
  EXPECT_EQ(bild.Pixel(5, 5), RGB(0, 30, 80));
  EXPECT_TRUE(gvt::SavePicture(bild.Bitmap(), L"gervanti-mosaic.png"));
}

}  // namespace
