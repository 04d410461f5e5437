// The traffic-light view: its grid by tables, then as a real window drawn
// into a memory canvas (tile colours, fill order, italic names, fitting of
// the font), and the double click reported to the frame's user.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <list>
#include <string>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/ViewHost.h"
#include "support/DibCanvas.h"
#include "GervantiTestSupport.h"

namespace {

using Ergebnis = CAmpelView::ModeErgebnis_t;

Ergebnis Feld(int mode, const wchar_t* name, int farbe, bool gemessen = false, const wchar_t* zusatz = L"") {
  Ergebnis e;
  e.Mode = mode;
  e.Name = name;
  e.Zusatz = zusatz;
  e.Gemessen = gemessen;
  e.Farbe = farbe;
  return e;
}

// The first three numbers are the input, the rest the grid expected for it.
struct RasterFall {
  int felder, breite, hoehe;
  int spalten, zeilen;
  float zellBreite, zellHoehe;
};

TEST(AmpelLayout, ColumnsGrowUntilTheCellsAreNotTooFlat) {
  // The limit compared with the cell height is 0.15 of the cell width. Five fields in one column
  // would give cells of 1000 x 120, and 120 < 150, so a second column is added: 3 rows of 500 x
  // 200, and 200 >= 75.
  const RasterFall faelle[] = {
      {12, 1000, 600, 2, 6, 500, 100},  // one column: 50 < 150; two: 100 >= 75
      {1, 1000, 600, 1, 1, 1000, 600},
      {5, 1000, 600, 2, 3, 500, 200},
      {2, 1000, 100, 2, 1, 500, 100},   // stops at one column per field
      {30, 1000, 600, 3, 10, 1000.0f / 3, 60},  // three: 60 >= 50
  };
  for (const RasterFall& f : faelle) {
    const AmpelLayout::Raster r = AmpelLayout::RasterBerechnen(f.felder, f.breite, f.hoehe);
    EXPECT_EQ(r.spalten, f.spalten) << f.felder;
    EXPECT_EQ(r.zeilen, f.zeilen) << f.felder;
    // The cell sizes are compared with a float tolerance, since 1000 / 3 has no exact value.
    EXPECT_FLOAT_EQ(r.zellBreite, f.zellBreite) << f.felder;
    EXPECT_FLOAT_EQ(r.zellHoehe, f.zellHoehe) << f.felder;
  }
}

TEST(AmpelLayout, PointsGiveTheFieldInTheirFillOrder) {
  // The cells are 500 x 200. The point (750, 100) lies in column 1, row 0: row by row that is
  // field 0 * 2 + 1 = 1, column by column 1 * 3 + 0 = 3. The point (750, 500) is position 5 in
  // both orders, and with five fields that gives -1.
  struct Fall {
    bool zeilenweise;
    int x, y;
    int index;
  };
  // Five fields in 2 columns of 3 rows in 1000 x 600.
  const Fall faelle[] = {
      {true, 250, 100, 0}, {true, 750, 100, 1}, {true, 250, 300, 2}, {true, 750, 500, -1},
      {false, 250, 100, 0}, {false, 750, 100, 3}, {false, 250, 300, 1}, {false, 750, 500, -1},
      {true, 1000, 100, -1}, {true, -1, 100, -1}, {true, 250, 600, -1},
  };
  // The last three cases lie just outside: x = 1000 and y = 600 no longer belong to the area, just
  // as x = -1 does not.
  for (const Fall& f : faelle)
    EXPECT_EQ(AmpelLayout::IndexAusPunkt(5, 2, f.zeilenweise, 1000, 600, f.x, f.y), f.index)
        << f.zeilenweise << " " << f.x << "," << f.y;
  EXPECT_EQ(AmpelLayout::IndexAusPunkt(0, 2, true, 1000, 600, 10, 10), -1);
  // An area without size has no cells, so even its origin must give -1.
  EXPECT_EQ(AmpelLayout::IndexAusPunkt(5, 2, true, 0, 0, 0, 0), -1);
}

TEST(AmpelLayout, FontHeightFallsByTenthsUntilTheTextFitsOrReachesItsBound) {
  // A text ten times as wide and 1.4 times as tall as the font height.
  std::vector<int> versucht;
  // Records each height that is tried, so that the steps can be checked as well as the result.
  auto messen = [&](int h) {
    versucht.push_back(h);
    return SIZE{10 * h, h * 14 / 10};
  };
  // The width decides here: 10 * h <= 1000 needs h <= 100. The steps run 480, 432, 388 and so on
  // to 118, 106, 95; at 106 the text is 1060 wide, at 95 it is 950 and fits.
  const int h = AmpelLayout::SchriftHoeheAnpassen(480, 1000, 600, messen);
  EXPECT_LE(10 * h, 1000);
  // The next check reads the last but one entry, so there must be two.
  ASSERT_GE(versucht.size(), 2u);
  EXPECT_GT(10 * versucht[versucht.size() - 2], 1000);
  // A step is a tenth of the height rounded up, for example 480 - 48 = 432 and 432 - 44 = 388.
  // Rounding up keeps the step at 1 or more, so small heights still shrink.
  for (size_t i = 1; i < versucht.size(); ++i)
    EXPECT_EQ(versucht[i], versucht[i - 1] - (versucht[i - 1] + 9) / 10);

  // Never fits: stops at the first height of 5 or less.
  const int klein = AmpelLayout::SchriftHoeheAnpassen(480, 1, 1, [](int) { return SIZE{100, 100}; });
  EXPECT_LE(klein, 5);
  EXPECT_GT(klein, 0);
  // A start height already below the bound comes back unchanged, although the text does not fit.
  EXPECT_EQ(AmpelLayout::SchriftHoeheAnpassen(3, 1, 1, [](int) { return SIZE{100, 100}; }), 3);
}

// Window and canvas are both 1000 x 600, so a canvas pixel and a mouse position with the same
// numbers mean the same point of the view.
class AmpelViewTest : public gvt::ViewTest<CAmpelView> {
protected:
  void SetUp() override {
    gvt::ViewTest<CAmpelView>::SetUp();
    host.SetClientSize(1000, 600);
    CRect client;
    view->GetClientRect(&client);
    // The cell sizes and pixel positions in the tests below are worked out for exactly this client
    // area.
    ASSERT_EQ(client.Size(), CSize(1000, 600));
  }
  // Draws the list as the view paints it, on white.
  void Malen(std::list<Ergebnis>& liste) {
    view->NeueErgebnisse(&liste);
    // White is none of the tile colours, so a cell that was not painted can be told from a painted
    // one.
    canvas.Fill(RGB(255, 255, 255));
    view->OnDraw(&canvas.dc);
  }
  // A pixel of cell (row, column) in the band between border and gloss at
  // the top, in the middle of the cell's width.
  COLORREF Band(int zeile, int spalte) const {
    // The cell size comes from the view's last layout, so this is meant to be called after Malen.
    const float b = view->ZellBreite(), h = view->ZellHoehe();
    // For cells of 500 x 100 the measure m is 20, and the pixel lies 1 + 5 + 1 = 7 below the
    // cell's top. Cell (1, 1) is thus read at (750, 107).
    const int m = static_cast<int>(0.2f * (b < h ? b : h));
    const int left = static_cast<int>(spalte * b), top = static_cast<int>(zeile * h);
    return canvas.Pixel(left + static_cast<int>(b / 2), top + 1 + (m / 2) / 2 + 1);
  }

  DibCanvas canvas{1000, 600};
};

TEST_F(AmpelViewTest, TwelveFieldsTakeTwoColumnsOfSixRows) {
  std::list<Ergebnis> liste;
  for (int i = 0; i < 12; ++i)
    liste.push_back(Feld(i, L"M", 1));
  Malen(liste);
  EXPECT_EQ(view->Spalten(), 2);
  EXPECT_FLOAT_EQ(view->ZellBreite(), 500);
  EXPECT_FLOAT_EQ(view->ZellHoehe(), 100);
  for (int zeile = 0; zeile < 6; ++zeile)
    for (int spalte = 0; spalte < 2; ++spalte)
      EXPECT_EQ(Band(zeile, spalte), RGB(0, 255, 0)) << zeile << "," << spalte;
}

// The height is the largest of 0.8 x the cell height and its tenth steps at
// which the framed name fits the cell.
TEST_F(AmpelViewTest, OneFieldGetsTheLargestFontAtWhichItsNameFits) {
  std::list<Ergebnis> liste{Feld(7, L"Leakage test", 1)};
  Malen(liste);
  EXPECT_EQ(view->Spalten(), 1);
  EXPECT_EQ(view->MaxText(), CString(L"|Leakage test|"));
  // Measures the framed name independently of the view; this matches only while the view uses the
  // same face and weight.
  auto messen = [&](int h) {
    CFont font;
    // A negative height asks for the character height without the internal leading, which differs
    // from a positive one.
    font.CreateFont(-h, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial Black");
    CFont* alt = canvas.dc.SelectObject(&font);
    const CSize s = canvas.dc.GetTextExtent(view->MaxText());
    // The old font goes back before the local font is destroyed, as a GDI object must not be
    // deleted while it is selected.
    canvas.dc.SelectObject(alt);
    return s;
  };
  const int h = view->SchriftHoehe();
  const CSize passt = messen(h);
  EXPECT_LE(passt.cx, 1000);
  EXPECT_LE(passt.cy, 600);
  int groesser = 480;  // 0.8 x 600
  // Stops at the step just above the chosen height. If h were 95, the walk would end at 106, whose
  // next step is no longer greater than 95. With h = 480 it does not move at all.
  while (AmpelLayout::NaechstKleinereHoehe(groesser) > h)
    groesser = AmpelLayout::NaechstKleinereHoehe(groesser);
  ASSERT_GE(groesser, h);
  // When the start height already fits, there is no larger step to test.
  if (groesser > h) {
    const CSize zuGross = messen(groesser);
    EXPECT_TRUE(zuGross.cx > 1000 || zuGross.cy > 600) << groesser;
  }
  EXPECT_EQ(Band(0, 0), RGB(0, 255, 0));
}

TEST_F(AmpelViewTest, LongestNameFramesTheFittingText) {
  EXPECT_EQ(view->MaxText(), CString(L"|X|"));
  std::list<Ergebnis> liste{Feld(1, L"ab", 1), Feld(2, L"cde", 1), Feld(3, L"fgh", 1)};
  view->NeueErgebnisse(&liste);
  // Two names have three characters; the first of them is kept.
  EXPECT_EQ(view->MaxText(), CString(L"|cde|"));
  liste.clear();
  view->NeueErgebnisse(&liste);
  EXPECT_EQ(view->MaxText(), CString(L"|X|"));
}

TEST_F(AmpelViewTest, TilesTakeTheColourOfTheirResultIndex) {
  struct Fall {
    int farbe;
    COLORREF erwartet;
  };
  const Fall faelle[] = {{1, RGB(0, 255, 0)},     {2, RGB(255, 255, 0)},   {3, RGB(255, 160, 0)},
                         {4, RGB(255, 100, 100)}, {5, RGB(255, 0, 200)},   {6, RGB(0, 0, 255)},
                         {0, RGB(210, 210, 210)}, {7, RGB(210, 210, 210)}, {-1, RGB(210, 210, 210)}};
  std::list<Ergebnis> liste;
  for (const Fall& f : faelle)
    liste.push_back(Feld(f.farbe, L"A", f.farbe));
  Malen(liste);
  // The loop below turns i into row i / 2 and column i % 2, which holds for two columns. Blue, the
  // case with i = 5, is looked for in cell (2, 1).
  ASSERT_EQ(view->Spalten(), 2);
  int i = 0;
  for (const Fall& f : faelle) {
    EXPECT_EQ(Band(i / 2, i % 2), f.erwartet) << "Farbe " << f.farbe;
    ++i;
  }
}

TEST_F(AmpelViewTest, FieldsFillRowByRowOrColumnByColumn) {
  // Five fields in 2 columns of 3 rows; only the second is red.
  std::list<Ergebnis> liste{Feld(0, L"A", 1), Feld(1, L"B", 4), Feld(2, L"C", 1), Feld(3, L"D", 1),
                            Feld(4, L"E", 1)};
  Malen(liste);
  EXPECT_EQ(Band(0, 1), RGB(255, 100, 100));
  EXPECT_EQ(Band(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(Band(2, 1), RGB(255, 255, 255));  // no sixth field

  // The red field has index 1, so it moves from cell (0, 1) to cell (1, 0). Cell (2, 1) is
  // position 5 in either order and stays white.
  view->Zeilenweise = false;
  Malen(liste);
  EXPECT_EQ(Band(0, 1), RGB(0, 255, 0));
  EXPECT_EQ(Band(1, 0), RGB(255, 100, 100));
  EXPECT_EQ(Band(2, 1), RGB(255, 255, 255));
}

TEST_F(AmpelViewTest, MeasuredNeutralFieldHasAnItalicName) {
  std::list<Ergebnis> liste{Feld(0, L"Noise", 0, true), Feld(1, L"Noise", 0, false)};
  Malen(liste);
  // The same tiles drawn by hand: italic first, upright second.
  DibCanvas erwartet(1000, 600);
  // EinFeldMalen is given a row and a column but no rectangle, so the cell size must come from a
  // layout computed before.
  view->LayoutBerechnen(&erwartet.dc);
  erwartet.dc.SetBkMode(TRANSPARENT);
  view->EinFeldMalen(&erwartet.dc, 0, 0, L"Noise", L"", 0, true);
  view->EinFeldMalen(&erwartet.dc, 1, 0, L"Noise", L"", 0, false);
  ASSERT_EQ(view->Spalten(), 1);
  // With one column the lower tile starts one cell height below the upper, so y and y + halb are
  // the same place in both tiles.
  const int halb = static_cast<int>(view->ZellHoehe());
  int abweichend = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 1000; ++x)
      abweichend += canvas.Pixel(x, y) != erwartet.Pixel(x, y);
  EXPECT_EQ(abweichend, 0);
  // Italic and upright names differ: compare the two tiles (one above the other).
  int verschieden = 0;
  for (int y = 0; y < halb; ++y)
    for (int x = 0; x < 1000; ++x)
      verschieden += canvas.Pixel(x, y) != canvas.Pixel(x, y + halb);
  EXPECT_GT(verschieden, 50);
  EXPECT_EQ(Band(0, 0), RGB(210, 210, 210));
}

TEST_F(AmpelViewTest, EmptyOrMissingListDrawsNothing) {
  // An unusual background shows up any drawing, even in black or white.
  DibCanvas leer(1000, 600, RGB(1, 2, 3));
  // No list has been handed over yet; the empty list follows below.
  view->OnDraw(&leer.dc);
  EXPECT_EQ(leer.CountOther(0, 0, 1000, 600, RGB(1, 2, 3)), 0);
  std::list<Ergebnis> liste;
  view->NeueErgebnisse(&liste);
  view->OnDraw(&leer.dc);
  EXPECT_EQ(leer.CountOther(0, 0, 1000, 600, RGB(1, 2, 3)), 0);
}

TEST_F(AmpelViewTest, DoubleClickReportsTheModeUnderTheMouse) {
  std::list<Ergebnis> liste;
  for (int i = 0; i < 5; ++i)
    liste.push_back(Feld(100 + i, L"M", 1));
  // Without a user the click goes to the framework and nothing breaks.
  Malen(liste);
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(250, 100));

  gvt::FrameUser benutzer;
  view->BenutzerAnbinden(&benutzer);
  view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(750, 500));
  view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(250, 100));
  view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(750, 300));
  // The cells are 500 x 200: (750, 500) is the missing sixth field, (250, 100) is field 0 and
  // (750, 300) is row 1, column 1, field 3. What is reported is the field's Mode, 100 + index, not
  // the index.
  EXPECT_EQ(benutzer.indizes, (std::vector<int>{-1, 100, 103}));
  ASSERT_EQ(benutzer.punkte.size(), 3u);
  EXPECT_EQ(benutzer.punkte[1], CPoint(250, 100));
  // The user is a local object and ends before the view does, so the view must let go of it.
  view->BenutzerAnbinden(nullptr);
}

TEST_F(AmpelViewTest, PictureOfATestRun) {
  std::list<Ergebnis> liste{
      Feld(1, L"Run-in", 1),          Feld(2, L"Leakage test", 1),     Feld(3, L"Noise forward", 4, true, L"2 ×"),
      Feld(4, L"Noise reverse", 1),   Feld(5, L"Gear mesh", 2),         Feld(6, L"Backlash", 3),
      Feld(7, L"Rattle", 0, true),    Feld(8, L"Shift forces", 5),      Feld(9, L"Temperature", 6),
      Feld(10, L"End of line", 0),    Feld(11, L"Oil level", 1, false, L"3 ×"), Feld(12, L"Run-out", 1)};
  Malen(liste);
  // Twelve fields stand in two columns, so the third, with colour 4, begins the second row.
  EXPECT_EQ(Band(1, 0), RGB(255, 100, 100));
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-traffic-light.png"));
}

}  // namespace
