// Output and attribute contexts of CDC: a metafile recording that measures
// with a memory context lent as attribute context, the setters and
// selections that reach both, what goes back to the lender, and a recorded
// metafile played into a rectangle.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/DibCanvas.h"

namespace {

LOGFONTW AttribFont24() {
  LOGFONTW lf{};
  lf.lfHeight = -24;
  lf.lfWeight = FW_NORMAL;
  wcscpy(lf.lfFaceName, L"Arial");
  return lf;
}

// One recording as 18.101's export makes it: the screen as reference, the
// memory context lent for measuring, a font selected and a red rectangle
// drawn through the wrapper; closed without releasing the lent context first.
HENHMETAFILE AttribRecordWithLentContext(HDC memory, CFont& font) {
  CMetaFileDC dc;
  const CRect frame = ScreenPixelsAsMetafileFrame(100, 50);
  if (!dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr))
    return nullptr;
  dc.SetAttribDC(memory);
  dc.SelectObject(&font);
  dc.SetMapMode(MM_LOMETRIC);
  dc.SetMapMode(MM_TEXT);
  CBrush red(RGB(255, 0, 0));
  CBrush* oldBrush = dc.SelectObject(&red);
  dc.Rectangle(0, 0, 100, 50);
  dc.SelectObject(oldBrush);
  return dc.CloseEnhanced();
}

}  // namespace

TEST(AttributeContext, AMetafileMeasuresWithTheLentContextAndRecordsTheDrawing) {
  DibCanvas memory(120, 60);
  CFont font;
  const LOGFONTW lf = AttribFont24();
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  TEXTMETRICW expected{};
  {
    DibCanvas measure(10, 10);
    HGDIOBJ old = SelectObject(measure.dc.m_hDC, font.m_hObject);
    ASSERT_TRUE(GetTextMetricsW(measure.dc.m_hDC, &expected));
    SelectObject(measure.dc.m_hDC, old);
  }

  CMetaFileDC dc;
  const CRect frame = ScreenPixelsAsMetafileFrame(100, 50);
  ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
  EXPECT_EQ(dc.m_hAttribDC, dc.m_hDC);  // one context until one is lent
  SetTextColor(memory.dc.m_hDC, RGB(0, 0, 255));  // the lender's own colour
  dc.SetAttribDC(memory.dc.m_hDC);
  EXPECT_EQ(dc.m_hAttribDC, memory.dc.m_hDC);
  EXPECT_NE(dc.m_hDC, memory.dc.m_hDC);

  // A selection reaches both; text metrics come from the attribute context.
  CFont* oldFont = dc.SelectObject(&font);
  ASSERT_NE(oldFont, nullptr);
  EXPECT_EQ(GetCurrentObject(memory.dc.m_hDC, OBJ_FONT), font.m_hObject);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(dc.GetTextMetrics(&metrics));
  EXPECT_EQ(metrics.tmHeight, expected.tmHeight);
  EXPECT_EQ(metrics.tmAscent, expected.tmAscent);
  EXPECT_EQ(metrics.tmAveCharWidth, expected.tmAveCharWidth);
  EXPECT_EQ(dc.GetTextExtent(L"Gear", 4), [&] {
    SIZE size{};
    GetTextExtentPoint32W(memory.dc.m_hDC, L"Gear", 4, &size);
    return CSize(size);
  }());

  // Setters go to both and answer the output context's previous value.
  EXPECT_EQ(dc.SetTextColor(RGB(0, 128, 0)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(memory.dc.m_hDC), RGB(0, 128, 0));
  EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
  EXPECT_EQ(GetMapMode(dc.m_hDC), MM_LOMETRIC);
  EXPECT_EQ(GetMapMode(memory.dc.m_hDC), MM_LOMETRIC);
  EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
  // Conversions follow the attribute context (an origin only it has).
  SetViewportOrgEx(memory.dc.m_hDC, 7, 3, nullptr);
  CPoint origin(0, 0);
  dc.LPtoDP(&origin);
  EXPECT_EQ(origin, CPoint(7, 3));
  POINT tenth{100, -100};  // 10 mm right and down
  POINT direct = tenth;
  dc.LPtoDP(&tenth);
  LPtoDP(memory.dc.m_hDC, &direct, 1);
  EXPECT_EQ(CPoint(tenth), CPoint(direct));
  EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_LOMETRIC);
  SetViewportOrgEx(memory.dc.m_hDC, 0, 0, nullptr);

  // Drawing goes to the recording only.
  CBrush red(RGB(255, 0, 0));
  CBrush* oldBrush = dc.SelectObject(&red);
  dc.Rectangle(0, 0, 100, 50);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldFont);
  EXPECT_EQ(memory.CountOther(0, 0, 120, 60, RGB(255, 255, 255)), 0);

  dc.ReleaseAttribDC();
  EXPECT_EQ(dc.m_hAttribDC, nullptr);
  HENHMETAFILE metafile = dc.CloseEnhanced();
  ASSERT_NE(metafile, nullptr);

  // The lender gets its context back as it lent it, and can go on using it.
  EXPECT_EQ(GetMapMode(memory.dc.m_hDC), MM_TEXT);
  EXPECT_EQ(GetTextColor(memory.dc.m_hDC), RGB(0, 0, 255));
  EXPECT_NE(GetCurrentObject(memory.dc.m_hDC, OBJ_FONT), font.m_hObject);
  memory.dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
  EXPECT_EQ(memory.Pixel(5, 5), RGB(0, 0, 255));

  DibCanvas played(100, 50, RGB(0, 0, 0));
  const RECT all{0, 0, 100, 50};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc.m_hDC, metafile, &all));
  EXPECT_EQ(played.Pixel(50, 25), RGB(255, 0, 0));
  DeleteEnhMetaFile(metafile);
}

TEST(AttributeContext, AttachedAndTemporaryObjectsKeepOneHandleForBoth) {
  DibCanvas canvas(10, 10);
  EXPECT_EQ(canvas.dc.m_hAttribDC, canvas.dc.m_hDC);
  HDC other = CreateCompatibleDC(nullptr);
  CDC* temporary = CDC::FromHandle(other);
  EXPECT_EQ(temporary->m_hDC, other);
  EXPECT_EQ(temporary->m_hAttribDC, other);
  // With one context a setter is applied once and answers its previous value.
  EXPECT_EQ(temporary->SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(temporary->GetBkMode(), TRANSPARENT);
  CDC::DeleteTempMap();
  DeleteDC(other);
}

TEST(AttributeContext, AHundredRecordingsWithALentContextLeakNoGdiObject) {
  DibCanvas memory(120, 60);
  {
    CFont font;
    const LOGFONTW lf = AttribFont24();
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    DeleteEnhMetaFile(AttribRecordWithLentContext(memory.dc.m_hDC, font));
  }
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  const long before = CountGdiObjects();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 100; ++i) {
    CFont font;  // deleted at the end of each round: it must not stay selected
    const LOGFONTW lf = AttribFont24();
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    HENHMETAFILE metafile = AttribRecordWithLentContext(memory.dc.m_hDC, font);
    ASSERT_NE(metafile, nullptr);
    DeleteEnhMetaFile(metafile);
  }
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  EXPECT_EQ(CountGdiObjects(), before);
  // The memory context is still whole.
  TEXTMETRICW metrics{};
  EXPECT_TRUE(GetTextMetricsW(memory.dc.m_hDC, &metrics));
  EXPECT_EQ(memory.CountOther(0, 0, 120, 60, RGB(255, 255, 255)), 0);
}

TEST(AttributeContext, PlayMetaFileFillsExactlyTheRectangle) {
  HENHMETAFILE metafile = nullptr;
  {
    CMetaFileDC dc;
    const CRect frame = ScreenPixelsAsMetafileFrame(40, 20);
    ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
    dc.FillSolidRect(0, 0, 40, 20, RGB(255, 0, 0));
    metafile = dc.CloseEnhanced();
  }
  ASSERT_NE(metafile, nullptr);
  DibCanvas canvas(64, 48);
  const CRect target(10, 10, 50, 30);
  ASSERT_TRUE(canvas.dc.PlayMetaFile(metafile, &target));
  int wrong = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const COLORREF want = target.PtInRect(CPoint(x, y)) ? RGB(255, 0, 0) : RGB(255, 255, 255);
      wrong += canvas.Pixel(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(canvas.Pixel(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(49, 29), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(50, 29), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(49, 30), RGB(255, 255, 255));
  DeleteEnhMetaFile(metafile);
}
