// What a pane draws, checked in the pixels of a memory DC over a 32-bit DIB:
// the conversion of values to rows and columns, grid, curves of every kind,
// cursors, tasks, marks, texts, the print rendering, the spectrogram image
// and the reduced point lists of long curves.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// Gives the tests references to protected members, so a mode is switched by plain assignment with
// no repaint or rebuild behind it. A test that changes Treppenmodus or ZeilenProLinie after the
// spectrogram image exists must call SpektrogrammNeuAufbauen itself before it reads the pixels.
class ZeichenProbe : public scopetest::ScaleProbe {
public:
  CnCursorVerwalter& Cursor() { return *m_cursorVerwalter; }
  bool& NullLinie() { return m_nullLinie; }
  bool& GrosseSchrift() { return m_groessereSchrift; }
  bool& Druckt() { return m_druckt; }
  int& Treppenmodus() { return m_treppe; }
  int& ZeilenProLinie() { return m_pixelProSpektrum; }
};

// Sample i lies at x0 + i × dx; modus takes the display mode bits of CVisDataItem, with 0 for a
// plain line. Callers pass temporaries such as Konstant(10, 2.5f), so the vector must hold its own
// samples once CopyCurve has returned.
CVisDataVector Vektor(const std::vector<float>& werte, float x0, float dx, std::uint32_t modus = 0) {
  CVisDataVector v;
  v.CopyCurve(werte.data(), werte.size(), x0, dx);
  v.SetDisplayMode(modus);
  return v;
}

std::vector<float> Konstant(std::size_t n, float wert) { return std::vector<float>(n, wert); }

// All pixels at once (0x00BBGGRR values, top row first): reading them one by
// one flushes GDI per pixel, which is slow under Wine.
std::vector<COLORREF> Pixelfeld(const DibCanvas& c) {
  ::GdiFlush();
  // At 32 bits a pixel the rows of a DIB need no padding, so width × height entries take the whole
  // image and pixel (x, y) is entry y × width + x.
  std::vector<COLORREF> feld(static_cast<std::size_t>(c.Width()) * c.Height());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = c.Width();
  // The negative height asks GetDIBits for a top-down image. With a positive one row 0 would be
  // the bottom row, and every row number in the tests would be mirrored.
  info.bmiHeader.biHeight = -c.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // GetDIBits needs some device context for the conversion; this one draws nothing and is deleted
  // right after.
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::GetDIBits(dc, c.Bitmap(), 0, static_cast<UINT>(c.Height()), feld.data(), &info, DIB_RGB_COLORS);
  ::DeleteDC(dc);
  // A BI_RGB pixel reads as 0x00RRGGBB, while COLORREF is 0x00BBGGRR, so red and blue change
  // places. Pure red arrives as 0x00FF0000 and becomes 0x000000FF, which then compares equal to
  // RGB(255, 0, 0).
  for (COLORREF& v : feld)
    v = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  return feld;
}

// Columns of a row (or rows of a column) that hold the colour.
std::vector<int> Spalten(const DibCanvas& c, int zeile, COLORREF farbe) {
  std::vector<int> s;
  for (int x = 0; x < c.Width(); ++x)
    if (c.Pixel(x, zeile) == farbe)
      s.push_back(x);
  return s;
}

// Counts the pixels of exactly this colour in the window x0 … x1 − 1, y0 … y1 − 1. A negative x1
// or y1 stands for the canvas edge, and a window that reaches past the canvas is clipped. Since
// the ends are exclusive, a window from 30 to 31 is the single column 30.
int Anzahl(const DibCanvas& c, COLORREF farbe, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0)
    x1 = c.Width();
  if (y1 < 0)
    y1 = c.Height();
  const std::vector<COLORREF> feld = Pixelfeld(c);
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, c.Height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, c.Width()); ++x)
      n += feld[static_cast<std::size_t>(y) * c.Width() + x] == farbe;
  return n;
}

// Compares two canvases of the same size; the sizes themselves are not checked, and the loop
// indexes b with a's pixel count. The first differing pixel is reported with its position, because
// the EXPECT_TRUE around the call would otherwise say no more than "false".
bool GleicheBilder(const DibCanvas& a, const DibCanvas& b) {
  const std::vector<COLORREF> fa = Pixelfeld(a);
  const std::vector<COLORREF> fb = Pixelfeld(b);
  for (std::size_t i = 0; i < fa.size(); ++i)
    if (fa[i] != fb[i]) {
      ADD_FAILURE() << "first difference at (" << i % a.Width() << ", " << i / a.Width() << ")";
      return false;
    }
  return true;
}

// Fixture with a real host window and an 800 × 600 scope inside it. A test registers curves with
// Anmelden, fixes ranges and pane size with Bereiche, then draws with Malen into a canvas two
// pixels smaller than the pane in each direction, so that canvas pixels and plot pixels coincide.
class PaneZeichnen : public ::testing::Test {
protected:
  void SetUp() override {
    // The host must exist before the scope is created as its child. A failed ASSERT in SetUp keeps
    // the test body from running on missing windows.
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  }
  void TearDown() override { scope.DestroyWindows(); }

  CnScopeWndBase& Pane(int i = 0) { return *scope.Pane(static_cast<std::size_t>(i)); }
  // A 102 x 102 pane: its plot of 100 x 100 shows these ranges.
  void Bereiche(double x0, double x1, double y0, double y1, int pane = 0, int breite = 102, int hoehe = 102) {
    // The ranges are written straight into the axes, so the pane's factors are stale until
    // TransformationBerechnen has run; it comes last because the factors depend on the range and
    // on the size set by PaneBewegen. The x axis belongs to the whole scope: a call for pane 1
    // changes x for pane 0 too, while y is set per pane.
    scope.AchseX().min = x0;
    scope.AchseX().max = x1;
    scope.PaneY(pane).min = y0;
    scope.PaneY(pane).max = y1;
    Pane(pane).PaneBewegen(CRect(0, 0, breite, hoehe));
    Pane(pane).TransformationBerechnen();
  }
  void Malen(DibCanvas& c, int pane = 0) { Pane(pane).Zeichnen(&c.dc, CRect(0, 0, c.Width(), c.Height())); }
  // Returns the id that later calls such as KurveAbmelden, NeueDaten and KurvenMarkeSetzen expect.
  // The item is handed over by address, so the tests keep it alive while the curve is registered.
  int Anmelden(const CVisDataItem& item, unsigned farbe, unsigned pane = 0) {
    return scope.NeueKurveAnmelden(&item, false, farbe, pane, -1);
  }
  COLORREF Hintergrund() const { return scope.Hintergrundfarbe(); }

  // Declared before the scope so that it is destroyed after it; the scope's windows are its
  // children and already go in TearDown.
  scopetest::HostWnd host;
  ZeichenProbe scope;
};

}  // namespace

TEST_F(PaneZeichnen, ValuesLandOnTheirRowsAndColumns) {
  // 2.5 on a range of 0 … 10 over 100 rows lies 25 rows above the bottom. The single conversion
  // gives 100 − 25 = 75; a curve's points come from −25 + 99.5 = 74.5, which is cut to 74.
  const CVisDataVector v = Vektor(Konstant(10, 2.5f), 0.0f, 1.0f);
  Anmelden(v, 2);
  Bereiche(0, 10, 0, 10);
  EXPECT_EQ(Pane().Pos2PixelY(2.5f), 75);  // single values: rounded in double precision
  DibCanvas c(100, 100);
  Malen(c);
  // Bulk points carry the half pixel in the offset: the same value on row 74.
  EXPECT_GT(Spalten(c, 74, scope.RgbFarbe(2)).size(), 80u);
  EXPECT_TRUE(Spalten(c, 75, scope.RgbFarbe(2)).empty());
  EXPECT_TRUE(Spalten(c, 73, scope.RgbFarbe(2)).empty());
}

TEST_F(PaneZeichnen, GridIsAnchoredAtZeroWithTheExtraLineAroundYZero) {
  Bereiche(0.3, 10.3, 0, 10);
  DibCanvas c(100, 100);
  Malen(c);
  // Grid lines stand at whole x values, not at steps from the left edge: with the view starting at
  // 0.3, x = 1 falls on column (1 − 0.3) × 10 = 7, and the rest follow every 10 columns.
  const std::vector<int> erwartet{7, 17, 27, 37, 47, 57, 67, 77, 87, 97};
  EXPECT_EQ(Spalten(c, 5, scope.Gitterfarbe()), erwartet);
  // 0 … 10 has its zero on the bottom edge: no extra line.
  DibCanvas ohne(100, 100);
  scope.NullLinie() = false;
  Malen(ohne);
  EXPECT_TRUE(GleicheBilder(c, ohne));

  scope.NullLinie() = true;
  // With y from −5 to 5 the zero lies at row 50, so the extra line shows as full rows on both
  // sides of it, 49 and 51.
  Bereiche(0.3, 10.3, -5, 5);
  Malen(c);
  for (int zeile : {49, 51})
    EXPECT_EQ(Spalten(c, zeile, scope.Gitterfarbe()).size(), 100u) << zeile;
  scope.NullLinie() = false;
  Malen(ohne);
  EXPECT_EQ(Spalten(ohne, 51, scope.Gitterfarbe()).size(), erwartet.size());  // only the vertical lines
}

TEST_F(PaneZeichnen, BackgroundCurvesVanishOrBlend) {
  const CVisDataVector v = Vektor(Konstant(10, 2.05f), 0.0f, 1.0f, CVisDataItem::dmBackground);
  Anmelden(v, 2);
  Bereiche(0, 10, 0, 10);
  DibCanvas c(100, 100);
  const int zeile = 79;  // -10 × 2.05 + 99.5
  scope.HintergrundKurvenAlphaSetzen(50);
  Malen(c);
  // The curve would cover the whole row. At alpha 50 it leaves no trace, so 90 pixels keep the
  // background and the 10 vertical grid lines at columns 0, 10 … 90 take the rest.
  EXPECT_EQ(Spalten(c, zeile, Hintergrund()).size(), 100u - 10u);  // only the grid's columns differ
  scope.HintergrundKurvenAlphaSetzen(170);
  Malen(c);
  EXPECT_EQ(Hintergrund(), scope.RgbFarbe(24));
  // Column 55 lies halfway between two grid lines, so the pixel shows the blended curve alone.
  // Mischfarbe must return the same colour, since other tests use it as their expected value.
  EXPECT_EQ(c.Pixel(55, zeile), RGB(169, 10, 26));
  EXPECT_EQ(Pane().Mischfarbe(2), RGB(169, 10, 26));
}

TEST_F(PaneZeichnen, OneVisibleSampleDrawsNothingAndOnePixelPerSampleKeepsLines) {
  const CVisDataVector kurz = Vektor({3.0f, 3.0f}, 0.0f, 1.0f);
  const int id = Anmelden(kurz, 3);
  Bereiche(5, 15, 0, 10);  // only the last sample is in reach
  DibCanvas c(100, 100);
  Malen(c);
  EXPECT_EQ(Anzahl(c, scope.RgbFarbe(3)), 0);
  scope.KurveAbmelden(id);

  // 100 samples over 100 pixels: exactly one pixel per sample.
  std::vector<float> stufen(100);
  for (std::size_t i = 0; i < stufen.size(); ++i)
    stufen[i] = static_cast<float>(i % 7);
  const CVisDataVector linie = Vektor(stufen, 0.0f, 1.0f);
  const CVisDataVector treppe = Vektor(stufen, 0.0f, 1.0f, CVisDataItem::dmStairs);
  // The range 0 … 100 over 100 columns brings both curves to one pixel per sample. At that density
  // the stairs mode must not add corner points, so line and stairs have to agree in each pixel.
  Bereiche(0, 100, 0, 10);
  DibCanvas a(100, 100);
  DibCanvas b(100, 100);
  Pane().KurveZeichnen(&a.dc, &linie, 3, 0, 1);
  Pane().KurveZeichnen(&b.dc, &treppe, 3, 0, 1);
  EXPECT_TRUE(GleicheBilder(a, b));

  // Min/max pairs at one pixel per sample are still a filled band.
  std::vector<float> paare(100);
  for (std::size_t i = 0; i < paare.size(); ++i)
    paare[i] = i % 2 ? 8.0f : 2.0f;
  const CVisDataVector band = Vektor(paare, 0.0f, 1.0f, CVisDataItem::dmEnvelope);
  DibCanvas h(100, 100);
  Pane().KurveZeichnen(&h.dc, &band, 3, 0, 1);
  // The pairs 2 and 8 span rows 79 up to 19. Row 50 is inside the band and has the blended fill
  // colour; row 10 lies above it and keeps the canvas white.
  EXPECT_EQ(h.Pixel(50, 50), Pane().Mischfarbe(3));
  EXPECT_EQ(h.Pixel(50, 10), RGB(255, 255, 255));
}

TEST_F(PaneZeichnen, BlackAndWhitePens) {
  const CVisDataVector v = Vektor(Konstant(100, 5.0f), 0.0f, 1.0f);
  Bereiche(0, 100, 0, 10);
  // The canvas is wiped before each drawing, since the same two canvases serve several pens and
  // leftover pixels would spoil the counts.
  auto zeichnen = [&](int index, DibCanvas& c) {
    c.Fill(RGB(255, 255, 255));
    Pane().KurveSchwarzWeissZeichnen(&c.dc, &v, index);
  };
  DibCanvas a(100, 100);
  DibCanvas b(100, 100);
  zeichnen(2, a);
  zeichnen(10, b);
  // Curves 2 and 10 must get the same pen: the black and white styles repeat after eight indices.
  EXPECT_TRUE(GleicheBilder(a, b));
  const int gestrichelt = Anzahl(a, RGB(0, 0, 0));
  // The line is 100 pixels long, so a count between 20 and 95 proves gaps without fixing the dash
  // pattern. A solid pen is expected to set at least 99; one pixel is left open because GDI lines
  // may leave out their end point.
  EXPECT_GT(gestrichelt, 20);
  EXPECT_LT(gestrichelt, 95);
  zeichnen(3, a);
  EXPECT_GE(Anzahl(a, RGB(0, 0, 0)), 99);
  zeichnen(19, a);
  EXPECT_GT(Anzahl(a, RGB(0xB4, 0xB4, 0xB4)), 20);
  EXPECT_LT(Anzahl(a, RGB(0xB4, 0xB4, 0xB4)), 95);
  zeichnen(14, a);
  const COLORREF p = Farbtabellen::ScopeFarbe(14);
  // For index 14 the pen is solid in a grey that is the integer mean of the three channels of that
  // curve's screen colour.
  const int grau = (GetRValue(p) + GetGValue(p) + GetBValue(p)) / 3;
  EXPECT_GE(Anzahl(a, RGB(grau, grau, grau)), 99);
}

TEST_F(PaneZeichnen, HatchOnlyBetweenTwoCursorsAndCursorLinesInTheirColours) {
  Bereiche(0, 10, 0, 10);
  scope.NullLinie() = false;
  // The grid takes the background colour and the zero line is off, so neither can cover cursor or
  // hatch pixels and disturb the counts.
  scope.GitterfarbeSetzen(Hintergrund());
  const COLORREF schraffur = scope.RgbFarbe(17);
  DibCanvas c(100, 100);
  scope.Cursor().CursorSetzen(0, 3.0f, true);
  Malen(c);
  EXPECT_EQ(Anzahl(c, schraffur), 0);  // one cursor: no band
  scope.Cursor().CursorSetzen(1, 6.0f, true);
  Malen(c);
  // The cursors at 3.0 and 6.0 stand on columns 30 and 60. Hatch pixels must lie between them;
  // columns 60 and 61 are left out of the hatch checks, as the second cursor's line runs there.
  EXPECT_GT(Anzahl(c, schraffur, 31, 0, 60, 100), 100);
  EXPECT_EQ(Anzahl(c, schraffur, 0, 0, 30, 100), 0);
  EXPECT_EQ(Anzahl(c, schraffur, 62, 0, 100, 100), 0);
  EXPECT_GT(Anzahl(c, scope.Cursor().CursorFarbe(0), 30, 0, 31, 100), 20);
  EXPECT_GT(Anzahl(c, scope.Cursor().CursorFarbe(1), 60, 0, 61, 100), 20);
  EXPECT_EQ(Anzahl(c, scope.Cursor().CursorFarbe(0), 31, 0, 100, 100), 0);
}

TEST_F(PaneZeichnen, TaskNamesOnlyInPaneZeroAndOutlinesOnlyWithTwoIntervals) {
  // The curve is registered in both panes so that each has something for the tasks' values to
  // stand beside; its line at value 1 runs along row 89, far below the rows searched for text.
  const CVisDataVector v = Vektor(Konstant(10, 1.0f), 0.0f, 1.0f);
  Anmelden(v, 3, 0);
  Anmelden(v, 3, 1);
  Bereiche(0, 10, 0, 10, 0);
  Bereiche(0, 10, 0, 10, 1);
  CursorAufgabe* a = scope.Cursor().AufgabeNeu();
  a->name = L"WWWW";
  a->x1 = 2.5f;  // off the grid's columns
  a->x2 = 4.0f;
  a->methode = CursorAufgabe::A;
  a->farbe = RGB(250, 250, 0);
  DibCanvas p0(100, 100);
  DibCanvas p1(100, 100);
  Malen(p0, 0);
  Malen(p1, 1);
  // The name stands right of x2 on the top line in the task's own colour.
  EXPECT_GT(Anzahl(p0, a->farbe, 41, 0, 100, 14), 5);
  EXPECT_EQ(Anzahl(p1, a->farbe, 41, 0, 100, 14), 0);
  // One interval: its outline is blended, not in the pure colour.
  EXPECT_NE(p0.Pixel(25, 50), a->farbe);
  CursorAufgabe* b = scope.Cursor().AufgabeNeu();
  // An empty name keeps the second task from writing into the row where the first one's name is
  // looked for.
  b->name = L"";
  b->x1 = 6.5f;
  b->x2 = 8.0f;
  b->methode = CursorAufgabe::X;
  b->farbe = RGB(0, 250, 250);
  Malen(p0, 0);
  // The second interval changes how the first is drawn: both outlines, at columns 25 and 65, now
  // show the pure task colour. The test still reads the first task through its pointer here, so
  // AufgabeNeu must leave earlier tasks at their address.
  EXPECT_EQ(p0.Pixel(25, 50), a->farbe);
  EXPECT_EQ(p0.Pixel(65, 50), b->farbe);
  // The values of the tasks stand next to the curves in every pane.
  Malen(p1, 1);
  EXPECT_GT(Anzahl(p1, Pane(1).Mischfarbe(3), 41, 10, 60, 30), 3);
}

TEST_F(PaneZeichnen, CursorLabelAndReadOutAreTheScaleAreasTexts) {
  const CVisDataVector v = Vektor(Konstant(10, 1.0f), 0.0f, 1.0f);
  Anmelden(v, 3);
  // The scales of x (1) and y (2) are set as well as the axis ranges that Bereiche writes, because
  // the expected strings come from the scale areas and have to fit the view being drawn.
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalierungSetzen(2, 0.0, 10.0);
  Bereiche(0, 10, 0, 10, 0, 302, 202);
  scope.NullLinie() = false;
  scope.GitterfarbeSetzen(Hintergrund());
  const COLORREF farbe = scope.Cursor().HorizontalFarbe();
  scope.SetCursorPos(77, 6.0f, true, 0);
  DibCanvas c(300, 200);
  Malen(c);
  // The same text drawn by hand in the pane's font, transparent, bottom right.
  wchar_t text[CnScaleArea::kTextPuffer];
  scope.Y().CursorWertText(6.0, text, false);
  // Value 6 of 0 … 10 over 200 rows is row 80, where the horizontal cursor runs. The label's box
  // ends above it, and the comparison below stops before this row so that the cursor line does not
  // count as text.
  const int zeile = Pane().Pos2PixelY(6.0f);
  // The expected canvas starts in the pane's background colour; smoothed glyph edges mix with what
  // lies beneath them, so another ground could change the pixels being compared.
  DibCanvas soll(300, 200, Hintergrund());
  CFont* alt = soll.dc.SelectObject(Pane().Schrift());
  soll.dc.SetBkMode(TRANSPARENT);
  soll.dc.SetTextColor(farbe);
  CRect r(3, zeile - 21, 297, zeile - 1);
  soll.dc.DrawText(text, -1, &r, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
  soll.dc.SelectObject(alt);
  // Makes sure that the hand-drawn label has pixels at all; two empty bands would pass the
  // comparison below just as well.
  EXPECT_GT(Anzahl(soll, farbe, 0, zeile - 22, 300, zeile), 10);
  for (int y = zeile - 22; y < zeile; ++y)
    for (int x = 0; x < 300; ++x)
      ASSERT_EQ(c.Pixel(x, y) == farbe, soll.Pixel(x, y) == farbe) << x << ", " << y;

  // The mouse read-out: x and y in the short texts of the scale areas.
  scope.SetCursorPos(77, 6.0f, false, -1);
  scope.Cursor().HorizontalPaneSetzen(-1);
  scope.MausPositionMarkieren(true);
  Pane().MausPositionSetzen(true, 2.5f, 7.5f);
  Malen(c);
  wchar_t xs[CnScaleArea::kTextPuffer];
  wchar_t ys[CnScaleArea::kTextPuffer];
  CString lesung;
  lesung.Format(L"%s / %s", scope.X().KurzWertText(2.5, xs), scope.Y().KurzWertText(7.5, ys));
  DibCanvas soll2(300, 200, Hintergrund());
  alt = soll2.dc.SelectObject(Pane().Schrift());
  soll2.dc.SetBkMode(TRANSPARENT);
  soll2.dc.SetTextColor(scope.RgbFarbe(20));
  CRect band(5, 1, 295, 20);
  soll2.dc.DrawText(lesung, &band, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  soll2.dc.SelectObject(alt);
  // x = 2.5 lands on column 75 of 300. The horizontal arm of the cross-hair, at y = 7.5, is on row
  // 50 and so stays clear of the text rows 1 … 19.
  const int kreuzX = Pane().Pos2PixelX(2.5f);
  int gesetzt = 0;
  for (int y = 1; y < 20; ++y)
    for (int x = 0; x < 300; ++x) {
      if (x == kreuzX)
        continue;  // the cross-hair passes the band
      const bool ist = c.Pixel(x, y) == scope.RgbFarbe(20);
      ASSERT_EQ(ist, soll2.Pixel(x, y) == scope.RgbFarbe(20)) << x << ", " << y;
      // Counts the matching text pixels, so that a read-out missing from both canvases cannot pass
      // as agreement.
      gesetzt += ist;
    }
  EXPECT_GT(gesetzt, 10);
}

TEST_F(PaneZeichnen, MarksDifferingOnlyInAlphaDrawTheSamePixels) {
  const CVisDataVector v = Vektor(Konstant(10, 1.0f), 0.0f, 1.0f);
  const int id = Anmelden(v, 3);
  Bereiche(0, 10, 0, 10);
  // A position mark at x = 5 (column 50) and a range mark over x 2 … 3 (columns 20 … 30). Row 60,
  // which is sampled below, is free of the curve, whose value 1 lies on row 89.
  scope.KurvenMarkeSetzen(id, 5.0f, L"M", 0, 4);
  scope.KurvenMarkeSetzen(id, 2.0f, 3.0f, L"B", 1, 5);
  DibCanvas a(100, 100);
  DibCanvas b(100, 100);
  // The two canvases differ in this alpha alone, 255 against 20, while colour and position stay
  // the same.
  ASSERT_TRUE(scope.KurvenMarkeFarbeSetzen(id, 5.0f, RGB(0, 200, 0), 255));
  Malen(a);
  ASSERT_TRUE(scope.KurvenMarkeFarbeSetzen(id, 5.0f, RGB(0, 200, 0), 20));
  Malen(b);
  EXPECT_TRUE(GleicheBilder(a, b));
  // The position mark is blended at the outline alpha; the range mark fills its band.
  EXPECT_EQ(a.Pixel(50, 60), CnScopeWndBase::Mischen(Hintergrund(), RGB(0, 200, 0), 130));
  EXPECT_NE(a.Pixel(25, 60), Hintergrund());
}

TEST_F(PaneZeichnen, NamesInThePaneStandLeftForNegativeCurvesAndRightOtherwise) {
  CVisDataVector links = Vektor(Konstant(10, 1.0f), -10.0f, 1.0f);  // x −10 … 0
  links.SetName(L"WWW");
  CVisDataVector rechts = Vektor(Konstant(10, 1.0f), 0.0f, 1.0f);
  rechts.SetName(L"MMM");
  CVisDataVector ohne = Vektor(Konstant(10, 1.0f), 0.0f, 1.0f, CVisDataItem::dmNoLegendName);
  ohne.SetName(L"XXXXXXXXXXXXXXXXXXXX");
  Anmelden(links, 2);
  Anmelden(rechts, 4);
  Anmelden(ohne, 5);
  scope.LegendeInPanes(true);
  // With y from −50 to 50 the curves at value 1 run near the middle of the canvas, so pixels in a
  // curve's colour within the top 14 rows can come from its name alone.
  Bereiche(-10, 10, -50, 50, 0, 202, 102);
  DibCanvas c(200, 100);
  Malen(c);
  EXPECT_GT(Anzahl(c, scope.RgbFarbe(2), 0, 0, 60, 14), 5);
  EXPECT_EQ(Anzahl(c, scope.RgbFarbe(2), 100, 0, 200, 14), 0);
  EXPECT_GT(Anzahl(c, scope.RgbFarbe(4), 140, 0, 200, 14), 5);
  EXPECT_EQ(Anzahl(c, scope.RgbFarbe(4), 0, 0, 100, 14), 0);
  // The curve with dmNoLegendName carries a long name on purpose: were it listed, its text could
  // not be overlooked in the rows of a second line.
  EXPECT_EQ(Anzahl(c, scope.RgbFarbe(5), 0, 14, 200, 30), 0);  // no second line on either side
}

TEST(CnScopeWndBase, PrintTextHeights) {
  struct Fall {
    bool kleiner;
    bool gross;
    int hoehe;
  };
  // The four cases start from a base height of 10 (300 / 30). The expected heights are 2 less for
  // the smaller text and 2 more otherwise, and the large font adds another 2: 8 and 12 become 10
  // and 14.
  for (const Fall& f : {Fall{true, false, 8}, Fall{false, false, 12}, Fall{true, true, 10}, Fall{false, true, 14}})
    EXPECT_EQ(CnScopeWndBase::DruckSchriftHoehe(300 / 30, f.kleiner, f.gross), f.hoehe) << f.kleiner << f.gross;
}

TEST_F(PaneZeichnen, PrintRenderingFrameFineGridLabelsLegendAndScreenStateKept) {
  // Outside the view the curve itself draws nothing: what has its colour is the legend.
  const CVisDataVector v = Vektor(Konstant(10, 1.0f), 100.0f, 1.0f);
  CVisDataVector benannt = v;
  benannt.SetName(L"Kurve A");
  Anmelden(benannt, 2);
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalierungSetzen(2, 0.0, 6.0);
  Bereiche(0, 10, 0, 6);
  // Printing recalculates the pane for another device and size. These values are noted beforehand
  // because the pane must have its screen transformation, font and line height back afterwards, or
  // the next paint on screen would use the printer's.
  const int breite = Pane().PlotBreite();
  const double xFaktor = Pane().XFaktor();
  const double yOffset = Pane().YOffset();
  CFont* schrift = Pane().Schrift();
  DibCanvas c(400, 300);
  Pane().DruckZeichnen(&c.dc, CRect(0, 0, 400, 300), true, 0, false);
  EXPECT_EQ(Pane().PlotBreite(), breite);
  EXPECT_DOUBLE_EQ(Pane().XFaktor(), xFaktor);
  EXPECT_DOUBLE_EQ(Pane().YOffset(), yOffset);
  EXPECT_EQ(Pane().Schrift(), schrift);
  EXPECT_EQ(Pane().ZeilenHoehe(), 12);

  // The 2-pixel frame at the left and top.
  EXPECT_EQ(c.Pixel(0, 100), RGB(0, 0, 0));
  EXPECT_EQ(c.Pixel(1, 100), RGB(0, 0, 0));
  EXPECT_EQ(c.Pixel(100, 1), RGB(0, 0, 0));
  // The grid in the print colour and the finer grid between its lines.
  EXPECT_GT(Anzahl(c, Farbtabellen::ScopeFarbe(26)), 200);
  EXPECT_GT(Anzahl(c, Farbtabellen::ScopeFarbe(1)), 200);
  // The legend's line sample in the curve's print colour.
  EXPECT_GT(Anzahl(c, Farbtabellen::DruckFarbe(2)), 5);
  // A label beside each horizontal grid line (the y scale lies right of the plot).
  int rechts = 399;
  while (rechts > 0 && c.Pixel(rechts, 150) != RGB(0, 0, 0))
    --rechts;  // the frame's right side
  ASSERT_GT(rechts, 200);
  int linien = 0;
  for (int y = 10; y < 280; ++y) {
    if (c.Pixel(rechts / 2, y) != Farbtabellen::ScopeFarbe(26))
      continue;
    ++linien;
    int dunkel = 0;
    // Searches the margin within 8 rows of the grid line for dark pixels. The green channel below
    // 128 is the test for dark, so smoothed text that is not pure black counts as well.
    for (int yy = std::max(0, y - 8); yy < std::min(300, y + 8); ++yy)
      for (int x = rechts + 2; x < 400; ++x)
        dunkel += GetGValue(c.Pixel(x, yy)) < 128;
    EXPECT_GT(dunkel, 3) << "no label at row " << y;
  }
  EXPECT_GE(linien, 4);
}

// ---- spectrogram image

namespace {

// A grid of lines over x 0 … 10 (10 samples) at the given y positions, each
// line one value.
CVisDataGrid Gitter(const std::vector<float>& werte, float y0, float dy) {
  // The first argument of Prepare is the number of samples per line, the second the number of
  // lines. GridCompleted comes after the last sample has been written, so whatever the grid
  // derives from its values sees all of them.
  CVisDataGrid g;
  g.Prepare(10, werte.size());
  g.SetXDelta(0.0f, 1.0f);
  g.SetYDelta(y0, dy);
  for (std::size_t i = 0; i < werte.size(); ++i)
    for (int j = 0; j < 10; ++j)
      g.Vector(i)[j] = werte[i];
  g.GridCompleted();
  return g;
}

}  // namespace

TEST_F(PaneZeichnen, SpectrogramRowsInterpolateMergeAndMapZ) {
  // Lines at y 0 and 10 of 0 … 100 over 100 rows: rows 0 and 10.
  const CVisDataGrid g = Gitter({0.0f, 0.9f}, 0.0f, 10.0f);
  Anmelden(g, 1);
  // The z range is set before Bereiche, whose recalculation builds the image with it. 0 … 0.9 is
  // spread over the palette indices 0 … 31, and index 32 marks places without data.
  scope.AchseZ().min = 0.0;
  scope.AchseZ().max = 0.9;
  Bereiche(0, 10, 0, 100);
  ASSERT_TRUE(Pane().IstSpektrogramm());
  // The reference is kept across the later SpektrogrammNeuAufbauen, so the rebuild has to refill
  // the same image object. Its row 0 holds the lowest y.
  const CDib256& bild = Pane().Bild();
  auto index = [&](unsigned zeile) { return bild.PixelRow(zeile)[50]; };
  EXPECT_EQ(index(0), 0);
  EXPECT_EQ(index(10), 31);
  // Rows 1 … 9: (1 − k/9) first + k/9 second, row 1 the first line.
  for (unsigned k = 0; k < 9; ++k) {
    const float wert = 0.9f * static_cast<float>(k) / 9.0f;
    // For example k = 3, image row 4: the value is 0.3, a third of the range, and 10.33 rounds to
    // index 10. At k = 8 it is 0.8, and 27.56 rounds to 28.
    EXPECT_EQ(index(1 + k), static_cast<int>(std::nearbyint(wert / 0.9f * 31.0f))) << k;
  }
  EXPECT_EQ(index(11), 32);  // beyond the last line: no data
  // Stairs: rows 1 … 5 the first line, 6 … 9 the second.
  scope.Treppenmodus() = 1;
  Pane().SpektrogrammNeuAufbauen();
  for (unsigned r = 1; r <= 9; ++r)
    EXPECT_EQ(index(r), r <= 5 ? 0 : 31) << r;
  scope.Treppenmodus() = 0;
}

TEST_F(PaneZeichnen, DenseSpectrogramLinesShowTheirMaximumAndZMapsHalfToSixteen) {
  // Lines every 0.1 over y 0 … 10, shown over 0 … 100: ten lines in each row.
  std::vector<float> werte(100, 0.1f);
  werte[37] = 0.5f;
  const CVisDataGrid g = Gitter(werte, 0.0f, 0.1f);
  Anmelden(g, 1);
  scope.AchseZ().min = 0.0;
  scope.AchseZ().max = 1.0;
  Bereiche(0, 10, 0, 100);
  const CDib256& bild = Pane().Bild();
  EXPECT_EQ(bild.PixelRow(3)[50], 16);  // line 37 wins its row; 15.5 rounds to even
  EXPECT_EQ(bild.PixelRow(3)[0], 16);
  // The neighbouring rows hold lines of 0.1 alone: 0.1 × 31 = 3.1 gives index 3, so the peak has
  // not spread.
  EXPECT_EQ(bild.PixelRow(2)[50], 3);
  EXPECT_EQ(bild.PixelRow(4)[50], 3);
  // Row 12 stands for y = 12, past the last line at 9.9, and shows the no-data index.
  EXPECT_EQ(bild.PixelRow(12)[50], 32);
}

TEST_F(PaneZeichnen, RunningSpectrogramAppendsAtTheBottomAndRebuildsTheSame) {
  const CVisDataVector start = Vektor(Konstant(20, 0.0f), 0.0f, 0.5f);
  const int id = Anmelden(start, 1);
  Bereiche(0, 10, 0, 1);
  // The curve is registered before the running mode is switched on, and its zero samples do not
  // enter the history: after three reports there are exactly three lines.
  Pane().DurchlaufSpektrogrammSetzen(true);
  for (float wert : {0.1f, 0.5f, 0.9f}) {
    // The vector ends with each pass of the loop. The rebuilds further down still expect all three
    // lines, so they must come from what the pane has kept.
    const CVisDataVector v = Vektor(Konstant(20, wert), 0.0f, 0.5f);
    scope.NeueDaten(id, &v, false);
  }
  EXPECT_EQ(Pane().VerlaufZeilen(), 3);
  // The newest line is in row 0 and older ones follow above it: 0.9, 0.5 and 0.1 times 31 round to
  // 28, 16 and 3. Row 3 has no line yet and shows index 32.
  auto pruefen = [&](const char* wann) {
    const CDib256& bild = Pane().Bild();
    EXPECT_EQ(bild.PixelRow(0)[40], 28) << wann;
    EXPECT_EQ(bild.PixelRow(1)[40], 16) << wann;
    EXPECT_EQ(bild.PixelRow(2)[40], 3) << wann;
    EXPECT_EQ(bild.PixelRow(3)[40], 32) << wann;
  };
  pruefen("appended");
  // The smaller pane has a plot of 80 × 60, so the image is built anew. Column 40 still lies
  // inside it, and the same checks must hold as after appending.
  Pane().PaneBewegen(CRect(0, 0, 82, 62));
  pruefen("after a resize");

  // Three rows per line.
  scope.ZeilenProLinie() = 3;
  Pane().SpektrogrammNeuAufbauen();
  const CDib256& bild = Pane().Bild();
  // Each line now fills three image rows, again with the newest first: rows 0 … 2, 3 … 5 and 6 …
  // 8.
  for (unsigned r = 0; r < 9; ++r)
    EXPECT_EQ(bild.PixelRow(r)[40], (r < 3 ? 28 : r < 6 ? 16 : 3)) << r;

  // Another length restarts the history with one line.
  const CVisDataVector anders = Vektor(Konstant(30, 0.5f), 0.0f, 0.5f);
  scope.NeueDaten(id, &anders, false);
  EXPECT_EQ(Pane().VerlaufZeilen(), 1);
  EXPECT_EQ(Pane().VerlaufLaenge(), 30u);
}

// ---- long curves

namespace {

// The point list the pane would draw without reduction: every visible
// sample through the single-precision conversion.
void VollZeichnen(CnScopeWndBase& pane, CDC& dc, const CVisDataVector& v, std::int64_t i0, std::int64_t i1) {
  const float xf = static_cast<float>(pane.XFaktor());
  const float xo = static_cast<float>(pane.XOffset());
  const float yf = static_cast<float>(-pane.YFaktor());
  const float yo = static_cast<float>(pane.PlotHoehe() - pane.YOffset());
  const float xs = v.XRange().first + static_cast<float>(i0) * v.XDelta();
  std::vector<POINT> p;
  const bool gefuellt = v.HasDisplayMode(CVisDataItem::dmFilled);
  // A filled curve becomes a closed polygon: it starts and ends on the row of y = 0, below the
  // first and the last sample.
  if (gefuellt)
    p.push_back(POINT{pane.Pos2PixelX(xs), pane.Pos2PixelY(0.0f)});
  for (std::int64_t k = 0; k <= i1 - i0; ++k) {
    const float x = xs + static_cast<float>(k) * v.XDelta();
    p.push_back(POINT{static_cast<LONG>(xf * x + xo), static_cast<LONG>(yf * v[static_cast<std::uint64_t>(i0 + k)] + yo)});
  }
  if (gefuellt) {
    p.push_back(POINT{pane.Pos2PixelX(v.XRange().first + static_cast<float>(i1) * v.XDelta()), pane.Pos2PixelY(0.0f)});
    dc.Polygon(p.data(), static_cast<int>(p.size()));
  } else {
    dc.Polyline(p.data(), static_cast<int>(p.size()));
  }
}

}  // namespace

TEST_F(PaneZeichnen, ReducedPointListsMatchTheFullOnesInEveryPixel) {
  constexpr std::size_t n = 6000;  // five samples a column; Wine draws wide pens slowly
  std::mt19937 zufall(7);
  std::normal_distribution<float> rauschen(5.0f, 1.5f);
  std::vector<float> laut(n), sinus(n), sprung(n), huelle(n);
  // The inputs cover different shapes: noise with new extremes in nearly each column, a smooth
  // sine, one jump with flat parts around it, and min/max pairs with the lower value at even
  // indices.
  for (std::size_t i = 0; i < n; ++i) {
    laut[i] = rauschen(zufall);
    sinus[i] = 5.0f + 4.0f * std::sin(static_cast<float>(i) * 0.003f);
    sprung[i] = i < n / 3 ? 2.0f : 8.0f;
    huelle[i] = i % 2 ? 6.0f + 2.0f * std::sin(static_cast<float>(i) * 0.0002f) : 3.0f;
  }
  struct Fall {
    const char* name;
    const std::vector<float>* werte;
    std::uint32_t modus;
  };
  const Fall faelle[] = {{"noise", &laut, 0},
                         {"sine", &sinus, 0},
                         {"step", &sprung, 0},
                         {"envelope", &huelle, CVisDataItem::dmEnvelope},
                         {"filled", &laut, CVisDataItem::dmFilled}};
  for (const Fall& fall : faelle) {
    const CVisDataVector v = Vektor(*fall.werte, 0.0f, 100.0f / n, fall.modus);  // x 0 … 100
    const int id = Anmelden(v, 3);
    // The whole curve, and a zoom whose ends fall inside summary blocks.
    for (const auto& bereich : {std::pair<double, double>{0, 100}, std::pair<double, double>{12.3456, 61.789}}) {
      Bereiche(bereich.first, bereich.second, 0, 10, 0, 302, 202);
      std::int64_t i0 = static_cast<std::int64_t>(v.GetIndex(static_cast<float>(bereich.first)));
      // One sample past the right edge is included so that the line runs out of the plot instead
      // of ending short of it; the cap keeps the index inside the curve.
      std::int64_t i1 = std::min<std::int64_t>(static_cast<std::int64_t>(v.GetIndex(static_cast<float>(bereich.second))) + 1,
                                               static_cast<std::int64_t>(n) - 1);
      if (fall.modus & CVisDataItem::dmEnvelope) {
        // An envelope must start with the lower value of a pair and end with the upper one, so i0
        // is made even, moved back one more pair, and i1 is made odd. In the zoom, x = 12.3456
        // lies near sample 740.7 and gives i0 = 738; x = 61.789 gives i1 = 3708, which becomes
        // 3709. As n is even, i1 cannot pass n − 1.
        i0 &= ~std::int64_t{1};
        if (i0 > 2)
          i0 -= 2;
        i1 |= 1;
      }
      for (int breite : {1, 2}) {
        DibCanvas ist(300, 200);
        DibCanvas soll(300, 200);
        Pane().KurveZeichnen(&ist.dc, &v, 3, 0, breite);
        // The reference needs the pen style and brush colour the pane is expected to use: the
        // blended colour for envelopes, the pure one for filled curves. Polyline ignores the
        // brush.
        CPen stift(PS_INSIDEFRAME, breite, scope.RgbFarbe(3));
        CBrush pinsel(fall.modus & CVisDataItem::dmEnvelope ? Pane().Mischfarbe(3) : scope.RgbFarbe(3));
        CPen* alt = soll.dc.SelectObject(&stift);
        CBrush* altP = soll.dc.SelectObject(&pinsel);
        VollZeichnen(Pane(), soll.dc, v, i0, i1);
        // Pen and brush go out of the DC before they are destroyed at the end of the pass; GDI
        // objects must not be deleted while selected, and the canvas outlives both.
        soll.dc.SelectObject(altP);
        soll.dc.SelectObject(alt);
        SCOPED_TRACE(std::string(fall.name) + " pen " + std::to_string(breite) + " from " +
                     std::to_string(bereich.first));
        EXPECT_TRUE(GleicheBilder(ist, soll));
      }
    }
    scope.KurveAbmelden(id);
  }
}

TEST_F(PaneZeichnen, SamplesChangedInPlaceShowAfterTheyAreReported) {
  // 200000 samples over 100 columns are 2000 per column, long enough for the pane to keep a
  // summary of the curve.
  std::vector<float> werte(200000, 2.0f);
  CVisDataVector v = Vektor(werte, 0.0f, 0.0005f);
  const int id = Anmelden(v, 3);
  Bereiche(0, 100, 0, 10);
  // Uebersichten, the number of summaries kept, belongs to CnScopeWnd9 and not to the base class.
  auto* pane = dynamic_cast<CnScopeWnd9*>(&Pane());
  ASSERT_NE(pane, nullptr);
  DibCanvas c(100, 100);
  Malen(c);
  EXPECT_EQ(pane->Uebersichten(), 1u);
  EXPECT_EQ(Anzahl(c, scope.RgbFarbe(3), 0, 0, 100, 50), 0);
  // Sample 123456 lies at x = 61.728 and so in column 61. Its value 9 reaches row 9, while the
  // rest of the curve stays on row 79. The spike therefore crosses some 40 rows of the upper half,
  // and a threshold of 20 leaves room.
  v.SetAt(123456, 9.0f);  // a spike in the upper half
  // The vector changes without the scope noticing, so the change must be reported. The report
  // drops the summary at once, and the next drawing builds it from the new samples; a stale one
  // would hide the spike.
  scope.KurvenPaneWischen(static_cast<std::uint64_t>(id));
  EXPECT_EQ(pane->Uebersichten(), 0u);
  Malen(c);
  EXPECT_GT(Anzahl(c, scope.RgbFarbe(3), 0, 0, 100, 50), 20);
  // New data of a hidden curve drop what the pane kept of it as well.
  Malen(c);
  EXPECT_EQ(pane->Uebersichten(), 1u);
  // A hidden curve is not drawn, so no later paint would replace its summary. It has to go when
  // the data arrive, or the old extremes would show once the curve is made visible again.
  scope.KurveAusblenden(static_cast<std::uint64_t>(id), true);
  scope.NeueDaten(id, &v, false);
  EXPECT_EQ(pane->Uebersichten(), 0u);
}

// ---- pictures

TEST_F(PaneZeichnen, PicturesOfTwoPanesAndASpectrogram) {
  std::vector<float> a(2000), b(2000);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = std::sin(static_cast<float>(i) * 0.01f) * 3.0f;
    b[i] = std::cos(static_cast<float>(i) * 0.003f) * 2.0f + 0.3f * std::sin(static_cast<float>(i) * 0.2f);
  }
  CVisDataVector va = Vektor(a, 0.0f, 0.005f);
  va.SetName(L"Drehmoment");
  CVisDataVector vb = Vektor(b, 0.0f, 0.005f);
  vb.SetName(L"Drehzahl");
  scope.NeueKurveAnmelden(&va, false, 2, 0, -1);
  scope.NeueKurveAnmelden(&vb, false, 4, 1, -1);
  scope.AutoscaleAusfuehren(7, -1);
  scope.SetCursorPos(0, 2.0f, true, -1);
  scope.SetCursorPos(1, 6.5f, true, -1);
  auto bild = [&](const wchar_t* name) {
    // RDW_UPDATENOW paints the host and its children before the call returns, and the pending
    // messages are handled after that, so the window's pixels are complete when BitBlt copies
    // them.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    uitest::PumpPending();
    CRect client;
    host.GetClientRect(&client);
    DibCanvas c(client.Width(), client.Height());
    CDC* fenster = host.GetDC();
    c.dc.BitBlt(0, 0, client.Width(), client.Height(), fenster, 0, 0, SRCCOPY);
    host.ReleaseDC(fenster);
    // Checks merely that something other than white was drawn and that the file could be saved;
    // how the picture looks is left to a person.
    EXPECT_NE(c.CountOther(0, 0, c.Width(), c.Height(), RGB(255, 255, 255)), 0);
    EXPECT_TRUE(SaveTestPicture(c.Bitmap(), name, L"scope-pictures"));
  };
  bild(L"scope-two-panes.png");

  // The curves are taken off before the grid is registered, so that the second picture shows the
  // spectrogram alone and the scaling ignores the old ranges.
  scope.AlleKurvenAbmelden();
  CVisDataGrid g;
  g.Prepare(256, 120);
  g.SetXDelta(0.0f, 10.0f);
  g.SetYDelta(0.0f, 1.0f);
  for (std::size_t i = 0; i < 120; ++i)
    for (std::size_t j = 0; j < 256; ++j)
      g.Vector(i)[j] = std::exp(-std::pow((static_cast<float>(j) - 40.0f - static_cast<float>(i)) / 6.0f, 2.0f)) +
                       0.5f * std::exp(-std::pow((static_cast<float>(j) - 2.0f * static_cast<float>(i)) / 10.0f, 2.0f)) +
                       0.05f * static_cast<float>((i * 7 + j * 13) % 10) / 10.0f;
  g.GridCompleted();
  g.SetName(L"Ordnungsspektrum");
  scope.NeueKurveAnmelden(&g, false, 8, 0, -1);  // the temperature map
  scope.AutoscaleAusfuehren(7, -1);
  bild(L"scope-spectrogram.png");
}

TEST(CnKurvenUebersicht, ExtremesAndTheirOrderAgreeWithAScan) {
  constexpr std::size_t n = 50000;
  std::mt19937 zufall(3);
  std::uniform_real_distribution<float> wert(-1.0f, 1.0f);
  std::vector<float> werte(n);
  for (float& w : werte)
    w = wert(zufall);
  // The planted values lie far outside the random range of −1 … 1, so it is known where the
  // extremes are: 777 and 779 close together, and 30000 far from both.
  werte[777] = 5.0f;  // extremes in one block and in different ones
  werte[779] = -5.0f;
  werte[30000] = -7.0f;
  CVisDataVector v = Vektor(werte, 0.0f, 1.0f);
  CnKurvenUebersichten uebersichten;
  // The summary is kept under the curve number given first. The second call must return the same
  // pointer, which shows that it was not built again for unchanged samples.
  const CnKurvenUebersicht* u = uebersichten.Holen(4, v);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(uebersichten.Holen(4, v), u);  // kept while the samples are the same
  std::uniform_int_distribution<std::size_t> stelle(0, n - 1);
  for (int fall = 0; fall < 400; ++fall) {
    std::size_t a = stelle(zufall);
    // The first four cases use short ranges of at most 1501 samples, the others arbitrary ones.
    // Case 0 is set to 700 … 1400, where the maximum at 777 comes just before the minimum at 779,
    // so loZuerst must be false.
    std::size_t b = fall < 4 ? std::min(n - 1, a + 1500) : stelle(zufall);
    if (fall == 0)
      a = 700, b = 1400;
    if (a > b)
      std::swap(a, b);
    // A plain scan gives the expected result. The strict comparisons keep the first position when
    // a value occurs twice.
    std::size_t iLo = a, iHi = a;
    for (std::size_t i = a; i <= b; ++i) {
      if (werte[i] < werte[iLo])
        iLo = i;
      if (werte[i] > werte[iHi])
        iHi = i;
    }
    float lo = 0.0f, hi = 0.0f;
    bool loZuerst = false;
    CnKurvenUebersicht::Extreme(u, werte.data(), a, b, lo, hi, loZuerst);
    ASSERT_EQ(lo, werte[iLo]) << a << " … " << b;
    ASSERT_EQ(hi, werte[iHi]) << a << " … " << b;
    // If both positions are the same, as in a range of one sample, there is no order to check.
    if (iLo != iHi)
      ASSERT_EQ(loZuerst, iLo < iHi) << a << " … " << b;
  }
  uebersichten.Verwerfen(4);
  EXPECT_EQ(uebersichten.Anzahl(), 0u);
  const CVisDataVector kurz = Vektor(Konstant(100, 1.0f), 0.0f, 1.0f);
  EXPECT_EQ(uebersichten.Holen(5, kurz), nullptr);  // short curves are scanned
}
