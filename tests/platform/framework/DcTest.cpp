/*
 * Draws through the framework's device-context wrappers onto small in-memory canvases and checks
 * single pixels and counts of changed pixels against worked-out numbers. The selection tests
 * compare wrapper pointers with raw GDI handles, which tells an owning object from a temporary one
 * and shows what clearing the temporary maps removes. The drawing tests depend on the order of
 * their steps, since pen, brush, clipping and origins stay in force in a context until something
 * replaces them. At the end a real window paints itself through a buffered context a thousand
 * times, and the number of GDI objects has to stay level.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <gdiplus.h>

#include "support/DibCanvas.h"
#include "support/GdiplusEnvironment.h"

LUMETRA_TEST_GDIPLUS();

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// ---- selection -------------------------------------------------------------------

TEST(DcSelectTest, ReselectingTheReturnedObjectRestoresTheOldOne) {
  DibCanvas canvas(8, 8);
  CDC& dc = canvas.dc;
  // The raw handles are read through Win32 rather than through the wrappers, so they give an
  // independent reference for what SelectObject returns and restores.
  const HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ oldBrush = GetCurrentObject(dc, OBJ_BRUSH);
  const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);

  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kGreen);
  CFont font;
  font.CreatePointFont(100, L"Arial");

  // Each SelectObject returns the wrapper of the object it replaces. These pointers must be used
  // before a temporary map is cleared, because a wrapper made just for the lookup would go with
  // it.
  CPen* previousPen = dc.SelectObject(&pen);
  CBrush* previousBrush = dc.SelectObject(&brush);
  CFont* previousFont = dc.SelectObject(&font);
  ASSERT_NE(previousPen, nullptr);
  ASSERT_NE(previousBrush, nullptr);
  ASSERT_NE(previousFont, nullptr);
  EXPECT_EQ(previousPen->m_hObject, oldPen);
  EXPECT_EQ(dc.GetCurrentPen(), &pen);
  EXPECT_EQ(dc.GetCurrentBrush(), &brush);
  EXPECT_EQ(dc.GetCurrentFont(), &font);

  EXPECT_EQ(dc.SelectObject(previousPen), &pen) << "the owner comes back, not a stand-in";
  EXPECT_EQ(dc.SelectObject(previousBrush), &brush);
  EXPECT_EQ(dc.SelectObject(previousFont), &font);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), oldPen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), oldBrush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), oldFont);

  // Bitmaps go into memory contexts only, one context at a time.
  CBitmap other;
  ASSERT_TRUE(other.CreateCompatibleBitmap(&dc, 4, 4));
  CBitmap* previousBitmap = dc.SelectObject(&other);
  ASSERT_NE(previousBitmap, nullptr);
  EXPECT_EQ(previousBitmap->m_hObject, canvas.Bitmap());
  EXPECT_EQ(dc.SelectObject(previousBitmap), &other);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), canvas.Bitmap());

  // The canvas's own brush is selected again by now, so the wrapper returned here has to carry
  // oldBrush. It is put back at the end of the test.
  CGdiObject* stock = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->m_hObject, oldBrush);
  // The cast chooses the CPen overload; a bare nullptr would fit several overloads and not
  // compile.
  EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr) << "selecting nothing fails and names nothing";
  dc.SelectObject(stock);
}

TEST(DcSelectTest, SaveAndRestoreBringBackStateAndObjects) {
  DibCanvas canvas(16, 16);
  CDC& dc = canvas.dc;
  const HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  dc.SetTextColor(kBlue);
  // The blue text colour is set before the save and the other changes after it, so the restore
  // must bring blue back and not the context's default black. The background mode was left at
  // OPAQUE, the default of a new context.
  const int saved = dc.SaveDC();
  ASSERT_NE(saved, 0);
  CPen pen(PS_SOLID, 3, kRed);
  dc.SelectObject(&pen);
  dc.SetTextColor(kGreen);
  dc.SetBkMode(TRANSPARENT);
  dc.IntersectClipRect(0, 0, 4, 4);
  EXPECT_TRUE(dc.RestoreDC(saved));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), oldPen);
  EXPECT_EQ(dc.GetTextColor(), kBlue);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  dc.FillSolidRect(10, 10, 2, 2, kRed);
  EXPECT_EQ(canvas.Pixel(10, 10), kRed) << "the clipping went with the restore";
}

TEST(DcSelectTest, TemporaryContextsAndAttach) {
  HDC raw = CreateCompatibleDC(nullptr);
  CDC* temporary = CDC::FromHandle(raw);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hDC, raw);
  // The second lookup finds the entry the first one made, so one handle has one wrapper as long as
  // the map is not cleared. After DeleteTempMap the pointer in temporary must not be used again.
  EXPECT_EQ(CDC::FromHandle(raw), temporary);
  CDC::DeleteTempMap();
  EXPECT_NE(GetObjectType(raw), 0u) << "a temporary object leaves the context alone";

  CDC owner;
  // Attach enters owner as the permanent wrapper of the handle, so FromHandle now gives owner
  // itself and makes no temporary object. A second Attach is refused and leaves the first binding
  // in place, as Detach then shows.
  ASSERT_TRUE(owner.Attach(raw));
  EXPECT_EQ(CDC::FromHandle(raw), &owner);
  EXPECT_FALSE(owner.Attach(raw));
  // Detach takes the handle out of the wrapper again, which leaves the test to delete the context
  // itself.
  EXPECT_EQ(owner.Detach(), raw);
  DeleteDC(raw);
}

TEST(DcSelectTest, TheIdleStepDeletesTemporaryGraphicsObjects) {
  // Tests that ran earlier on this thread may have left wrappers behind. Clearing all three maps
  // first makes the later count of 3 stand for exactly the three lookups below.
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  CImageList::DeleteTempMap();
  ASSERT_EQ(AfxGetTempGdiObjectCount(), 0u);
  HDC raw = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
  // The results are dropped on purpose: each call is made for its side effect, one new entry in
  // the temporary map of its kind.
  CDC::FromHandle(raw);
  CBrush::FromHandle(brush);
  CImageList::FromHandle(images);
  EXPECT_EQ(AfxGetTempGdiObjectCount(), 3u);
  CWinThread thread;
  // OnIdle is called directly, so no message loop has to run. An idle count of 1 stands for the
  // pass after the user-interface updates, the one that drops temporary objects.
  thread.OnIdle(1);
  EXPECT_EQ(AfxGetTempGdiObjectCount(), 0u);
  EXPECT_NE(GetObjectType(brush), 0u) << "the handles stay";
  ImageList_Destroy(images);
  DeleteObject(brush);
  DeleteDC(raw);
}

// ---- pixels --------------------------------------------------------------------------

TEST(DcDrawTest, FillsAndFramesCoverExactlyTheirRectangles) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  dc.FillSolidRect(2, 3, 5, 4, kRed);  // x 2..6, y 3..6
  EXPECT_EQ(canvas.Pixel(2, 3), kRed);
  EXPECT_EQ(canvas.Pixel(6, 6), kRed);
  EXPECT_EQ(canvas.Pixel(7, 6), kWhite);
  EXPECT_EQ(canvas.Pixel(6, 7), kWhite);
  EXPECT_EQ(canvas.Pixel(1, 3), kWhite);
  // CountOther counts the pixels in a rectangle, given by its edges, that differ from the colour
  // passed. A 5 x 4 fill gives 20, so a larger number would reveal a stray pixel that the single
  // checks miss.
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 20);
  EXPECT_EQ(dc.GetBkColor(), kRed) << "FillSolidRect works through the background colour";

  canvas.Fill(kWhite);
  CBrush green(kGreen);
  CRect frame(10, 10, 15, 14);
  // The frame is one pixel wide and lies inside the rectangle. For 5 x 4 that is two full rows of
  // 5 plus two sides of 2 between them, 14 pixels in all.
  dc.FrameRect(&frame, &green);
  EXPECT_EQ(canvas.Pixel(10, 10), kGreen);
  EXPECT_EQ(canvas.Pixel(14, 13), kGreen);
  EXPECT_EQ(canvas.Pixel(11, 11), kWhite);
  EXPECT_EQ(canvas.Pixel(15, 13), kWhite);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 2 * 5 + 2 * 2);

  canvas.Fill(kWhite);
  CRect fill(0, 0, 3, 2);
  dc.FillRect(&fill, &green);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 6);
}

TEST(DcDrawTest, Draw3dRectGivesEachCornerOneColour) {
  DibCanvas canvas(12, 12);
  CDC& dc = canvas.dc;
  CRect r(1, 1, 6, 5);  // 5 x 4
  // Red takes x 1..4 of the top row and y 1..3 of the left column, 6 pixels with the shared corner
  // counted once. Blue takes the whole right column and bottom row, 4 + 5 - 1 = 8. Together they
  // are the 14 pixels counted at the end.
  dc.Draw3dRect(&r, kRed, kBlue);
  EXPECT_EQ(canvas.Pixel(1, 1), kRed);   // top-left
  EXPECT_EQ(canvas.Pixel(4, 1), kRed);   // top edge
  EXPECT_EQ(canvas.Pixel(5, 1), kBlue);  // top-right corner belongs to the right edge
  EXPECT_EQ(canvas.Pixel(1, 3), kRed);   // left edge
  EXPECT_EQ(canvas.Pixel(1, 4), kBlue);  // bottom-left corner belongs to the bottom edge
  EXPECT_EQ(canvas.Pixel(5, 4), kBlue);
  EXPECT_EQ(canvas.Pixel(3, 2), kWhite);
  EXPECT_EQ(canvas.Pixel(6, 2), kWhite);
  EXPECT_EQ(canvas.CountOther(0, 0, 12, 12, kWhite), 2 * 5 + 2 * 2);
}

TEST(DcDrawTest, LinesStopBeforeTheirEndPoint) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  CPen pen(PS_SOLID, 1, kRed);
  dc.SelectObject(&pen);
  // MoveTo returns the position it replaces, which is (0, 0) in a context where nothing has moved
  // it yet.
  const CPoint previous = dc.MoveTo(2, 5);
  EXPECT_EQ(previous, CPoint(0, 0));
  EXPECT_TRUE(dc.LineTo(8, 5));
  // The current position moves to the end point although that pixel stays unpainted. The next
  // LineTo would start there and paint it, so joined segments leave no gap and draw no pixel
  // twice.
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(8, 5));
  for (int x = 2; x < 8; ++x)
    EXPECT_EQ(canvas.Pixel(x, 5), kRed) << x;
  EXPECT_EQ(canvas.Pixel(8, 5), kWhite);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 6);

  canvas.Fill(kWhite);
  const POINT corner[] = {{10, 2}, {10, 6}, {14, 6}};
  // The first segment paints y 2..5 and the second x 10..13, four pixels each. The joint (10, 6)
  // comes from the second segment, and the last point stays white as it does with LineTo.
  EXPECT_TRUE(dc.Polyline(corner, 3));
  EXPECT_EQ(canvas.Pixel(10, 2), kRed);
  EXPECT_EQ(canvas.Pixel(10, 6), kRed);
  EXPECT_EQ(canvas.Pixel(13, 6), kRed);
  EXPECT_EQ(canvas.Pixel(14, 6), kWhite);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 8);
}

TEST(DcDrawTest, RectangleFramesWithThePenAndFillsWithTheBrush) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  // The rectangle covers x 2..7 and y 2..5, 24 pixels. The pen takes the 16 on the border and the
  // brush the 4 x 2 inside.
  EXPECT_TRUE(dc.Rectangle(2, 2, 8, 6));
  EXPECT_EQ(canvas.Pixel(2, 2), kRed);
  EXPECT_EQ(canvas.Pixel(7, 5), kRed);
  EXPECT_EQ(canvas.Pixel(8, 5), kWhite) << "right and bottom edges are exclusive";
  EXPECT_EQ(canvas.Pixel(3, 3), kBlue);
  EXPECT_EQ(canvas.Pixel(6, 4), kBlue);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 6 * 4);

  canvas.Fill(kWhite);
  // Without a pen the triangle consists of brush pixels alone. Its slanted side runs along x + y =
  // 20, so (1, 11) lies well inside and (8, 18) well outside, and rounding along the side cannot
  // affect the checks.
  dc.SelectStockObject(NULL_PEN);
  const POINT triangle[] = {{0, 10}, {10, 10}, {0, 20}};
  EXPECT_TRUE(dc.Polygon(triangle, 3));
  EXPECT_EQ(canvas.Pixel(1, 11), kBlue);
  EXPECT_EQ(canvas.Pixel(8, 18), kWhite);
}

TEST(DcDrawTest, PathsFillWhatTheyOutline) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  CBrush brush(kGreen);
  dc.SelectObject(&brush);
  // Between BeginPath and EndPath the drawing calls are recorded and paint nothing. Three lines
  // are given here and CloseFigure adds the fourth, from (2, 12) back to (2, 2).
  ASSERT_TRUE(dc.BeginPath());
  dc.MoveTo(2, 2);
  dc.LineTo(12, 2);
  dc.LineTo(12, 12);
  dc.LineTo(2, 12);
  dc.CloseFigure();
  ASSERT_TRUE(dc.EndPath());
  CRgn region;
  ASSERT_TRUE(region.CreateFromPath(&dc));
  CRect box;
  region.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(2, 2, 12, 12));

  // Turning a path into a region uses the path up, so FillPath needs a new one.
  ASSERT_TRUE(dc.BeginPath());
  dc.Rectangle(2, 2, 12, 12);
  ASSERT_TRUE(dc.EndPath());
  ASSERT_TRUE(dc.FillPath());
  EXPECT_EQ(canvas.Pixel(5, 5), kGreen);
  EXPECT_EQ(canvas.Pixel(14, 14), kWhite);

  // A Bezier outline through PolyDraw, as segment displays draw it.
  canvas.Fill(kWhite);
  const POINT points[] = {{0, 0}, {19, 0}, {19, 19}, {19, 19}, {0, 19}};
  // A Bezier entry takes three points: two control points, both at (19, 19) here, and the end
  // point (0, 19). CloseFigure then draws the left side back to the start at (0, 0).
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
  ASSERT_TRUE(dc.BeginPath());
  EXPECT_TRUE(dc.PolyDraw(points, types, 5));
  dc.CloseFigure();
  dc.EndPath();
  CPen pen(PS_SOLID, 1, kRed);
  // The pen is selected after the path is finished and still colours the outline. A path records
  // geometry, and StrokeAndFillPath uses the pen and brush selected when it runs, here with the
  // green brush from the start of the test.
  dc.SelectObject(&pen);
  EXPECT_TRUE(dc.StrokeAndFillPath());
  EXPECT_EQ(canvas.Pixel(10, 8), kGreen);
  EXPECT_EQ(canvas.Pixel(0, 0), kRed);
}

TEST(DcDrawTest, ClippingLimitsDrawing) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  dc.IntersectClipRect(5, 5, 10, 10);
  CRect clip;
  // This has to be read before ExcludeClipRect, which cuts a corner out and leaves a region that
  // is no longer a single rectangle.
  EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
  EXPECT_EQ(clip, CRect(5, 5, 10, 10));
  EXPECT_TRUE(dc.PtVisible(5, 5));
  EXPECT_FALSE(dc.PtVisible(10, 10));
  dc.ExcludeClipRect(5, 5, 7, 7);
  dc.FillSolidRect(0, 0, 20, 20, kRed);
  // The clip is 5 x 5 less the excluded 2 x 2 corner, so 21 of the 400 pixels filled arrive.
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 25 - 4);
  EXPECT_EQ(canvas.Pixel(6, 6), kWhite);

  canvas.Fill(kWhite);
  CRgn band;
  band.CreateRectRgn(0, 2, 20, 4);
  // SelectClipRgn replaces the earlier clipping and does not intersect with it. The band covers
  // rows 2 and 3, 40 pixels; the old clip began at row 5, so an intersection would have left
  // nothing to paint.
  EXPECT_EQ(dc.SelectClipRgn(&band), SIMPLEREGION);
  dc.FillSolidRect(0, 0, 20, 20, kBlue);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 40);
  EXPECT_NE(dc.SelectClipRgn(nullptr), ERROR);
  dc.FillSolidRect(0, 19, 1, 1, kBlue);
  EXPECT_EQ(canvas.Pixel(0, 19), kBlue) << "a null region removes the clipping";
}

TEST(DcDrawTest, OriginsShiftLogicalCoordinates) {
  DibCanvas canvas(20, 20);
  CDC& dc = canvas.dc;
  // A device coordinate is the logical one minus the window origin plus the viewport origin. Here
  // 0 - 0 + 5 and 0 - 0 + 6 give (5, 6); below, with the viewport back at zero and the window
  // origin at 3, logical (3, 3) lands on (0, 0).
  dc.SetViewportOrg(5, 6);
  dc.FillSolidRect(0, 0, 1, 1, kRed);
  EXPECT_EQ(canvas.Pixel(5, 6), kRed);
  // Setting the origin returns the previous one, and the reset lets the window origin be tested by
  // itself.
  EXPECT_EQ(dc.SetViewportOrg(0, 0), CPoint(5, 6));
  dc.SetWindowOrg(3, 3);
  dc.FillSolidRect(3, 3, 1, 1, kBlue);
  EXPECT_EQ(canvas.Pixel(0, 0), kBlue);
  CPoint p(3, 3);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(0, 0));
  CSize s(4, 2);
  dc.LPtoDP(&s);
  EXPECT_EQ(s, CSize(4, 2)) << "a size ignores the origin";
}

TEST(DcDrawTest, BitBltCopiesPixelsToTheirPlace) {
  DibCanvas source(10, 10);
  DibCanvas target(20, 20);
  source.dc.FillSolidRect(2, 2, 3, 3, kRed);
  // The copy shifts source (1, 1) to target (10, 12), so a point moves by (+9, +11). The 5 x 5
  // block holds the whole 3 x 3 red square with white around it, which is why 9 target pixels
  // change.
  EXPECT_TRUE(target.dc.BitBlt(10, 12, 5, 5, &source.dc, 1, 1, SRCCOPY));
  EXPECT_EQ(target.Pixel(11, 13), kRed);  // source (2, 2)
  EXPECT_EQ(target.Pixel(13, 15), kRed);  // source (4, 4)
  EXPECT_EQ(target.Pixel(10, 12), kWhite);
  EXPECT_EQ(target.CountOther(0, 0, 20, 20, kWhite), 9);

  // BLACKNESS paints without regard to the selected brush, so no brush has to be set up for it.
  EXPECT_TRUE(target.dc.PatBlt(0, 0, 2, 1, BLACKNESS));
  EXPECT_EQ(target.Pixel(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(target.dc.GetPixel(1, 0), RGB(0, 0, 0));
  target.dc.SetPixelV(19, 19, kGreen);
  EXPECT_EQ(target.Pixel(19, 19), kGreen);
}

TEST(DcDrawTest, TextIsDrawnInsideItsRectangleAndMeasured) {
  DibCanvas canvas(200, 40);
  CDC& dc = canvas.dc;
  CFont font;
  // A negative height asks for the character height without internal leading, which is why the
  // metrics check subtracts tmInternalLeading and allows one pixel of rounding. With antialiasing
  // off there are no blended edge pixels to blur the counts.
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                  0, L"Arial");
  dc.SelectObject(&font);
  // Text widths depend on the installed font, so the test sets lower bounds here instead of exact
  // numbers.
  const CSize extent = dc.GetTextExtent(CString(L"Hello"));
  EXPECT_GT(extent.cx, 20);
  EXPECT_GE(extent.cy, 16);
  EXPECT_EQ(dc.GetTextExtent(L"Hello", 0).cx, 0);
  TEXTMETRICW tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 16, 1);

  dc.SetTextColor(kRed);
  dc.SetBkMode(TRANSPARENT);
  // The text rectangle is the right half of the canvas. The left half must stay untouched, which
  // shows that the centring works within the rectangle and not within the whole canvas.
  CRect r(100, 0, 200, 40);
  EXPECT_GT(dc.DrawText(CString(L"Hello"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
  EXPECT_EQ(canvas.CountOther(0, 0, 100, 40, kWhite), 0);
  EXPECT_GT(canvas.CountOther(100, 0, 200, 40, kWhite), 20);

  canvas.Fill(kWhite);
  EXPECT_TRUE(dc.TextOut(0, 0, CString(L"H")));
  const CSize h = dc.GetTextExtent(L"H", 1);
  EXPECT_GT(canvas.CountOther(0, 0, h.cx, h.cy, kWhite), 5);
  // One column beyond the measured width is left out, as a glyph may reach slightly past its
  // advance width.
  EXPECT_EQ(canvas.CountOther(h.cx + 1, 0, 200, 40, kWhite), 0);
}

TEST(DcDrawTest, StateAndIconDrawing) {
  // On a grey canvas both the light and the dark parts of disabled text count as changed; on white
  // the light ones would be missed.
  DibCanvas canvas(64, 32, RGB(192, 192, 192));
  CDC& dc = canvas.dc;
  CFont font;
  font.CreatePointFont(100, L"MS Shell Dlg");
  dc.SelectObject(&font);
  // A size of (0, 0) lets DrawState measure the text itself, TRUE makes the & mark a mnemonic, and
  // a length of 0 takes the whole string.
  EXPECT_TRUE(dc.DrawState(CPoint(2, 2), CSize(0, 0), L"&Disabled", DSS_DISABLED, TRUE, 0,
                           static_cast<HBRUSH>(nullptr)));
  EXPECT_GT(canvas.CountOther(0, 0, 64, 32, RGB(192, 192, 192)), 10);

  // A 16 x 16 icon: opaque red in its left half, transparent in its right.
  BYTE andBits[16 * 4];
  BYTE xorBits[16 * 16 * 4];
  for (int y = 0; y < 16; ++y) {
    andBits[y * 4 + 0] = 0x00;
    andBits[y * 4 + 1] = 0xFF;
    andBits[y * 4 + 2] = andBits[y * 4 + 3] = 0;
    for (int x = 0; x < 16; ++x) {
      BYTE* p = &xorBits[(y * 16 + x) * 4];
      // The colour bytes run blue, green, red, alpha, so index 2 is red. With no alpha set in the
      // whole image, transparency is left to the mask: a mask bit of 1 over black keeps the
      // background.
      p[0] = 0;
      p[1] = 0;
      p[2] = x < 8 ? 255 : 0;
      p[3] = 0;
    }
  }
  HICON icon = CreateIcon(nullptr, 16, 16, 1, 32, andBits, xorBits);
  ASSERT_NE(icon, nullptr);
  canvas.Fill(kWhite);
  ICONINFO info{};
  GetIconInfo(icon, &info);
  // GetIconInfo creates both bitmaps for the caller, who has to delete them; the icon keeps its
  // own.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_TRUE(DrawIconEx(dc, 40, 8, icon, 16, 16, 0, nullptr, DI_NORMAL));
  // With the icon at x = 40, pixel 43 is its column 3 in the red half and pixel 52 its column 12
  // in the transparent half. The DrawState check below does the same with columns 2 and 11.
  EXPECT_EQ(canvas.Pixel(43, 10), kRed);
  EXPECT_EQ(canvas.Pixel(52, 10), kWhite);
  canvas.Fill(kWhite);
  EXPECT_TRUE(dc.DrawState(CPoint(4, 4), CSize(16, 16), icon, DSS_NORMAL,
                           static_cast<HBRUSH>(nullptr)));
  EXPECT_EQ(canvas.Pixel(6, 6), kRed);
  EXPECT_EQ(canvas.Pixel(15, 6), kWhite);
  DestroyIcon(icon);

  canvas.Fill(kWhite);
  CRect button(0, 0, 30, 20);
  EXPECT_TRUE(dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH));
  // The expected colours are asked from the system, so the check follows the colour scheme in use.
  EXPECT_EQ(canvas.Pixel(15, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.Pixel(29, 19), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(DcDrawTest, GradientFillRunsFromColourToColour) {
  DibCanvas canvas(101, 4);
  // TRIVERTEX colours have 16 bits, so 0xFF00 is 255 in eight bits. The second corner is
  // exclusive: x = 100 is the last column and reaches 255 * 100 / 101, about 252, not the full
  // blue. The mesh entry names the two corners by their index in v.
  TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {101, 4, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT mesh{0, 1};
  EXPECT_TRUE(canvas.dc.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(GetRValue(canvas.Pixel(0, 1)), 255);
  EXPECT_EQ(GetBValue(canvas.Pixel(0, 1)), 0);
  EXPECT_NEAR(GetRValue(canvas.Pixel(50, 1)), 127, 3);
  EXPECT_NEAR(GetBValue(canvas.Pixel(100, 1)), 252, 3);
}

TEST(DcDrawTest, GdiplusDrawsOnTheSameContext) {
  DibCanvas canvas(20, 20);
  {
    // The inner scope destroys the Graphics object before the pixels are read, so drawing that
    // GDI+ still holds back has reached the context.
    Gdiplus::Graphics graphics(canvas.dc.m_hDC);
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 255));
    ASSERT_EQ(graphics.FillRectangle(&brush, 4, 4, 6, 6), Gdiplus::Ok);
  }
  EXPECT_EQ(canvas.Pixel(4, 4), kBlue);
  EXPECT_EQ(canvas.Pixel(9, 9), kBlue);
  EXPECT_EQ(canvas.Pixel(10, 10), kWhite);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, kWhite), 36);
}

// The prefix maps the Windows font names to the Liberation fonts, so text
// measures alike under every name (scripts/setup.sh).
TEST(FontMappingTest, WindowsNamesMeasureLikeTheirInstalledFonts) {
  DibCanvas canvas(4, 4);
  auto extentOf = [&](LPCWSTR face) {
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    CFont* old = canvas.dc.SelectObject(&font);
    const CSize extent = canvas.dc.GetTextExtent(CString(L"Lumetra measures text 0123"));
    // The old font has to go back before font leaves the lambda, since GDI does not delete an
    // object that is still selected.
    canvas.dc.SelectObject(old);
    return extent.cx;
  };
  const LONG sans = extentOf(L"Liberation Sans");
  for (LPCWSTR face : {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma", L"Arial", L"Segoe UI",
                       L"Microsoft Sans Serif"})
    EXPECT_EQ(extentOf(face), sans) << face;
  EXPECT_EQ(extentOf(L"Courier New"), extentOf(L"Liberation Mono"));
  EXPECT_EQ(extentOf(L"Times New Roman"), extentOf(L"Liberation Serif"));
  // If all names fell back to one default font, the comparisons above would hold as well. A
  // fixed-pitch face that measures differently rules that out.
  EXPECT_NE(extentOf(L"Courier New"), sans);

  Gdiplus::FontFamily arial(L"Arial");
  EXPECT_EQ(arial.GetLastStatus(), Gdiplus::Ok) << "GDI+ finds the Windows name as well";
}

// ---- memory context --------------------------------------------------------------

TEST(MemDcTest, DrawingReachesTheTargetOnlyAtTheEnd) {
  DibCanvas target(40, 40);
  {
    // The buffer is copied to the target when mem is destroyed, so the inner scope decides when
    // the drawing appears. The count inside it must be 0, and after it the 20 x 20 rectangle gives
    // 400.
    CMemDC mem(target.dc, CRect(10, 10, 30, 30));
    ASSERT_TRUE(mem.IsMemDC());
    CDC& dc = mem.GetDC();
    EXPECT_NE(&dc, &target.dc);
    dc.FillSolidRect(10, 10, 20, 20, kGreen);  // the target's coordinates
    dc.FillSolidRect(12, 14, 2, 2, kRed);
    dc.FillSolidRect(0, 0, 40, 5, kBlue);  // outside the rectangle: lost
    EXPECT_EQ(target.CountOther(0, 0, 40, 40, kWhite), 0);
  }
  EXPECT_EQ(target.Pixel(10, 10), kGreen);
  EXPECT_EQ(target.Pixel(29, 29), kGreen);
  EXPECT_EQ(target.Pixel(12, 14), kRed);
  EXPECT_EQ(target.Pixel(13, 15), kRed);
  EXPECT_EQ(target.Pixel(30, 30), kWhite);
  EXPECT_EQ(target.Pixel(9, 10), kWhite);
  EXPECT_EQ(target.CountOther(0, 0, 40, 40, kWhite), 400);
}

TEST(MemDcTest, AnEmptyRectangleDrawsDirectly) {
  DibCanvas target(10, 10);
  // The rectangle is 0 wide and 4 high, so there is nothing to buffer. GetDC then gives the target
  // itself, and even a pixel outside the rectangle arrives at once.
  CMemDC mem(target.dc, CRect(5, 5, 5, 9));
  EXPECT_FALSE(mem.IsMemDC());
  EXPECT_EQ(&mem.GetDC(), &target.dc);
  mem.GetDC().FillSolidRect(0, 0, 1, 1, kRed);
  EXPECT_EQ(target.Pixel(0, 0), kRed);
}

// ---- painting a window -----------------------------------------------------------

// Paints the way the system's controls do: a memory context over the client
// area, fresh pens, brushes and fonts each time, restored before they go.
class CPaintProbe : public CWnd {
public:
  // Counts finished paints and also varies the pen and brush colours, so successive paints do not
  // ask GDI for the same objects.
  int paints = 0;

protected:
  LRESULT OnPaintMessage(WPARAM, LPARAM) {
    // CPaintDC validates the update region; without it WM_PAINT would keep coming. It is declared
    // before mem and so outlives it, which lets the buffer be copied before painting ends.
    CPaintDC paint(this);
    CMemDC mem(paint, this);
    CDC& dc = mem.GetDC();
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    dc.FillSolidRect(&client, RGB(250, 250, 250));
    CFont font;
    font.CreatePointFont(90, L"MS Shell Dlg");
    CPen pen(PS_SOLID, 1, RGB(paints % 256, 0, 0));
    CBrush brush(RGB(0, paints % 256, 0));
    CFont* oldFont = dc.SelectObject(&font);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(2, 2, 50, 30);
    dc.SetBkMode(TRANSPARENT);
    CRect text(60, 0, client.right, client.bottom);
    dc.DrawText(CString(L"Painted"), &text, DT_SINGLELINE | DT_VCENTER);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 40, 40);
    // GDI copies the region into the context, so clip may change or go without affecting the
    // clipping, and a null region is needed to lift it.
    dc.SelectClipRgn(&clip);
    dc.Draw3dRect(1, 1, 38, 38, RGB(255, 255, 255), RGB(128, 128, 128));
    dc.SelectClipRgn(nullptr);
    // All three old objects go back before the destructors of brush, pen and font run. An object
    // still selected would not be deleted, and the thousand paints would show it as a growing
    // count.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    ++paints;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbe, CWnd)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
END_MESSAGE_MAP()

TEST(PaintLeakTest, PaintingAThousandTimesLeaksNoGdiObject) {
  CPaintProbe probe;
  // The window has to be visible, since a hidden one gets no WM_PAINT and the paint count would
  // stay at 0.
  ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(0), L"Paint probe", WS_POPUP | WS_VISIBLE, 0,
                             0, 240, 80, nullptr, nullptr));
  // The first paints may create objects that are kept for later, such as cached fonts. Doing them
  // before the count keeps these out of the comparison.
  for (int i = 0; i < 5; ++i)
    RedrawWindow(probe.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  const int before = probe.paints;
  const long objects = CountGdiObjects();
  // A counter that reported nothing would give 0 before and after and let the test pass without
  // measuring.
  ASSERT_GT(objects, 0);
  // RDW_UPDATENOW paints before RedrawWindow returns, so each round gives one paint and repeated
  // requests cannot merge into one. The temporary maps are cleared again before the second count,
  // as before the first.
  for (int i = 0; i < 1000; ++i)
    RedrawWindow(probe.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  EXPECT_EQ(probe.paints - before, 1000);
  EXPECT_EQ(CountGdiObjects(), objects);
  probe.DestroyWindow();
}

}  // namespace
