// OBM_ bitmap ids
#define OEMRESOURCE
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <thread>

namespace {

// GetObjectType returns 0 for a value that is not a valid GDI handle, which makes it a test for
// deletion that does not change the object.
bool HandleAlive(HGDIOBJ h) { return GetObjectType(h) != 0; }

TEST(GdiObjectTest, ObjectDeletesItsHandleAndDetachKeepsIt) {
  HGDIOBJ owned = nullptr;
  {
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    // The raw handle is copied out because the inner block destroys the pen, and the check has to
    // come after that.
    owned = pen.m_hObject;
    ASSERT_TRUE(HandleAlive(owned));
  }
  EXPECT_FALSE(HandleAlive(owned));

  HGDIOBJ kept = nullptr;
  {
    CBrush brush(RGB(4, 5, 6));
    kept = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
  }
  EXPECT_TRUE(HandleAlive(kept));
  // Detach handed the ownership to the caller, so the brush's destructor left this handle for the
  // test to delete.
  DeleteObject(kept);
}

TEST(GdiObjectTest, AttachRefusesNullAndASecondHandle) {
  CGdiObject object;
  EXPECT_FALSE(object.Attach(nullptr));
  HPEN first = CreatePen(PS_SOLID, 1, 0);
  HPEN second = CreatePen(PS_SOLID, 1, 0);
  EXPECT_TRUE(object.Attach(first));
  EXPECT_FALSE(object.Attach(second));
  EXPECT_EQ(object.m_hObject, first);
  CPen pen;
  EXPECT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
  EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) << "a second creation would leak the first pen";
  // Only the refused pen is deleted by hand. The first one belongs to object, whose destructor
  // deletes it.
  DeleteObject(second);
}

TEST(GdiObjectTest, FromHandleGivesTheOwnerOrATemporaryOfTheRightClass) {
  CFont font;
  ASSERT_TRUE(font.CreateStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(CGdiObject::FromHandle(font.m_hObject), &font);
  EXPECT_EQ(CFont::FromHandle(font), &font);

  HBRUSH foreign = CreateSolidBrush(RGB(9, 9, 9));
  CGdiObject* temporary = CGdiObject::FromHandle(foreign);
  ASSERT_NE(temporary, nullptr);
  // The lookup went through the base class, so the cast succeeds only if the kind of handle
  // decided the class of the temporary.
  EXPECT_NE(dynamic_cast<CBrush*>(temporary), nullptr);
  EXPECT_EQ(CBrush::FromHandle(foreign), temporary) << "one temporary object per handle";
  EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

  // A pen held by a plain CGdiObject still comes back as a CPen.
  CGdiObject plain;
  ASSERT_TRUE(plain.Attach(CreatePen(PS_SOLID, 2, RGB(1, 1, 1))));
  // The owner is a CGdiObject and not a CPen, so it cannot be returned itself. The result is a
  // different object that shows the same handle.
  CPen* asPen = CPen::FromHandle(static_cast<HPEN>(plain.m_hObject));
  ASSERT_NE(asPen, nullptr);
  EXPECT_EQ(asPen->m_hObject, plain.m_hObject);

  // This ends the temporary wrappers, so from here on only raw handles and the owning objects may
  // be used.
  CGdiObject::DeleteTempMap();
  EXPECT_TRUE(HandleAlive(foreign)) << "a temporary object never deletes its handle";
  EXPECT_TRUE(HandleAlive(plain.m_hObject));
  DeleteObject(foreign);
}

TEST(GdiObjectTest, TemporariesBelongToTheirThread) {
  HBRUSH foreign = CreateSolidBrush(RGB(1, 2, 3));
  CGdiObject* mine = CGdiObject::FromHandle(foreign);
  CGdiObject* theirs = nullptr;
  // The thread deletes its wrapper before it ends, so theirs may be compared as an address but not
  // followed. Since mine is still alive, the two addresses cannot match by reuse.
  std::thread([&] {
    theirs = CGdiObject::FromHandle(foreign);
    CGdiObject::DeleteTempMap();
  }).join();
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(CGdiObject::FromHandle(foreign), mine) << "the other thread's clean-up left ours";
  CGdiObject::DeleteTempMap();
  DeleteObject(foreign);
}

TEST(GdiObjectTest, StockObjectsSurviveTheirWrappers) {
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  { CFont font; font.CreateStockObject(DEFAULT_GUI_FONT); }
  { CGdiObject object; object.CreateStockObject(DEFAULT_GUI_FONT); }
  LOGFONTW lf{};
  // Reading the font through its raw handle shows that the stock object still works after both
  // wrappers were destroyed.
  EXPECT_EQ(GetObjectW(stock, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
}

TEST(GdiObjectTest, ConstructorsThatCannotCreateThrow) {
  bool thrown = false;
  try {
    CBrush brush(static_cast<CBitmap*>(nullptr));
  } catch (CResourceException* e) {
    thrown = true;
    // The exception is thrown as a pointer, so the handler has to release it through its own
    // Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(PenTest, LogicalPensReadBack) {
  struct Case {
    int style;
    int width;
    COLORREF colour;
  };
  // The dashed and dotted pens have width 1 because simple Win32 pens draw these styles only at
  // that width.
  for (const Case& c : {Case{PS_SOLID, 2, RGB(10, 20, 30)}, Case{PS_DASH, 1, RGB(255, 0, 0)},
                        Case{PS_DOT, 1, 0}, Case{PS_SOLID, 5, RGB(0, 0, 255)}}) {
    CPen pen(c.style, c.width, c.colour);
    LOGPEN lp{};
    ASSERT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(static_cast<int>(lp.lopnStyle), c.style);
    EXPECT_EQ(lp.lopnWidth.x, c.width);
    EXPECT_EQ(lp.lopnColor, c.colour);
  }
  LOGBRUSH lb{BS_SOLID, RGB(7, 8, 9), 0};
  CPen geometric(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &lb);
  EXTLOGPEN elp{};
  // The size of an extended pen record depends on its style entries, so the test asks only for a
  // positive result.
  EXPECT_GT(geometric.GetExtLogPen(&elp), 0);
  EXPECT_EQ(elp.elpWidth, 3u);
  EXPECT_EQ(elp.elpColor, RGB(7, 8, 9));
}

TEST(BrushTest, BrushesReadBack) {
  CBrush solid(RGB(1, 2, 3));
  LOGBRUSH lb{};
  ASSERT_GT(solid.GetLogBrush(&lb), 0);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));

  CBrush hatched(HS_CROSS, RGB(4, 5, 6));
  ASSERT_GT(hatched.GetLogBrush(&lb), 0);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

  CBrush system;
  ASSERT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
  ASSERT_GT(system.GetLogBrush(&lb), 0);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_WINDOW));
}

TEST(FontTest, LogicalFontRoundTrip) {
  LOGFONTW lf{};
  // A negative height asks for the character height instead of the cell height. The sign must
  // survive the round trip.
  lf.lfHeight = -17;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = TRUE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(lf.lfFaceName, L"MS Shell Dlg");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  LOGFONTW back{};
  ASSERT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(back.lfHeight, -17);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_TRUE(back.lfItalic);
  EXPECT_STREQ(back.lfFaceName, L"MS Shell Dlg");
}

TEST(FontTest, PointFontUsesTheScreenResolution) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, L"Arial"));
  LOGFONTW lf{};
  font.GetLogFont(&lf);
  // The size is in tenths of a point and an inch has 720 of those. At 96 dpi, 90 gives 96 * 90 /
  // 720 = 12, so the height is -12.
  EXPECT_EQ(lf.lfHeight, -MulDiv(dpi, 90, 720));
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
}

TEST(BitmapTest, CompatibleBitmapHasItsSize) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 37, 11));
  BITMAP bm{};
  ASSERT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 37);
  EXPECT_EQ(bm.bmHeight, 11);
  EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 1, 1));

  // This dimension is a separate note in units of 0.1 mm and does not alter the 37 x 11 pixels. It
  // reads as zero until it is first set, and the call returns the previous value.
  const CSize previous = bitmap.SetBitmapDimension(100, 50);
  EXPECT_EQ(previous, CSize(0, 0));
  EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(100, 50));
}

TEST(BitmapTest, LoadBitmapWalksTheResourceChain) {
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(59999));
  EXPECT_EQ(missing.m_hObject, nullptr);

  CBitmap oem;
  // OBM_CHECK is declared by the Windows headers only when OEMRESOURCE is defined before they are
  // included.
  ASSERT_TRUE(oem.LoadOEMBitmap(OBM_CHECK));
  BITMAP bm{};
  EXPECT_GT(oem.GetBitmap(&bm), 0);
  EXPECT_GT(bm.bmWidth, 0);
}

TEST(PaletteTest, EntriesAndNearestColour) {
  // LOGPALETTE ends in an array of one entry. The two entries behind it give contiguous room for
  // the three colours written through e.
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[2];
  } pal{};
  pal.head.palVersion = 0x300;
  pal.head.palNumEntries = 3;
  PALETTEENTRY* e = pal.head.palPalEntry;
  e[0] = {255, 0, 0, 0};
  e[1] = {0, 255, 0, 0};
  e[2] = {0, 0, 255, 0};
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(&pal.head));
  EXPECT_EQ(palette.GetEntryCount(), 3);
  // Entry 1 is pure green and differs by only 10, 15 and 5 in the three channels, far less than
  // the red or blue entry.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(10, 240, 5)), 1u);
  PALETTEENTRY read[3]{};
  EXPECT_EQ(palette.GetPaletteEntries(0, 3, read), 3u);
  EXPECT_EQ(read[2].peBlue, 255);
  EXPECT_TRUE(palette.ResizePalette(5));
  EXPECT_EQ(palette.GetEntryCount(), 5);
}

TEST(RegionTest, CombineOffsetAndHitTests) {
  CRgn a, b, both;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
  // CombineRgn writes into an existing region, so the target must be created first, even if empty.
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  EXPECT_EQ(both.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  // The overlap was the single square from (5, 5) to (10, 10); the union of the two offset squares
  // is not a rectangle, hence the complex result. The point (15, 2) is inside its bounding box but
  // in neither square.
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(both.PtInRegion(2, 2));
  EXPECT_TRUE(both.PtInRegion(CPoint(15, 15)));
  EXPECT_FALSE(both.PtInRegion(15, 2));

  both.OffsetRgn(100, 0);
  EXPECT_TRUE(both.PtInRegion(102, 2));
  EXPECT_FALSE(both.PtInRegion(2, 2));

  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(copy.CopyRgn(&both), ERROR);
  EXPECT_TRUE(copy.EqualRgn(&both));
  // The first square now spans x from 100 to 110, so this small rectangle lies inside it.
  CRect probe(101, 1, 103, 3);
  EXPECT_TRUE(copy.RectInRegion(&probe));

  CRgn ellipse;
  ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 20));
  EXPECT_TRUE(ellipse.PtInRegion(10, 10));
  EXPECT_FALSE(ellipse.PtInRegion(1, 1)) << "the corner lies outside the ellipse";

  const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
  CRgn polygon;
  ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
  // The slanted side is the line x + y = 20: the point (3, 3) gives 6 and lies inside, while (15,
  // 15) gives 30 and lies outside.
  EXPECT_TRUE(polygon.PtInRegion(3, 3));
  EXPECT_FALSE(polygon.PtInRegion(15, 15));
}

}  // namespace
