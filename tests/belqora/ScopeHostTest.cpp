// The scope host on a page with a real window: source numbers, the display
// items made from each kind of signal, their registration with the real
// scope of the container window at drawing, the scope going away first,
// printing through the scope, clearing the board and the Ctrl + right
// click passed to the page.
#include "ArrayFixture.h"

#include <cmath>

#include <scope/scope.h>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

using namespace arraytest;

namespace {

// The tests drive one scope host through the calls a page makes on it and compare its entry list
// with what the real scope reports. A curve entered under a registered source number first becomes
// an entry with curve id -1, and drawing the host hands it to the scope and fills in the id.
// PostCreate or CreateScope makes the scope and its container window, so tests that pass false to
// MakeHost see the state before that. The page `top` and the layout `seas` come from the fixture
// and are shared by the helpers.
class ScopeHostTest : public ArrayFixture {
protected:
  // The host at (0.5, 0.5), 3 x 2 layout units, below the page; post-created
  // (scope made) unless asked not to.
  CGnScope* MakeHost(bool postCreate = true, const wchar_t* name = L"Scope") {
    // The third number is the height and the fourth the width: "2 3" gives a module 3 wide and 2
    // high, which is 300 x 200 pixels at 100 pixels per unit. The line is written before the
    // module is added under the same name.
    seas.Layout().SetLine((std::wstring(name) + L"_CGRectangle").c_str(), L"0.5 0.5 2 3 0");
    auto* host = top.Add<CGnScope>(L"CGnScope", name);
    // A null host is passed back to the caller, so that the test can report the failed creation
    // itself.
    if (host && postCreate)
      host->PostCreate();
    return host;
  }

  // Drawing is called directly, without waiting for a paint message, so a test knows exactly when
  // entries are registered with the scope.
  static void Draw(CGraphMod* module, CDC* dc) { module->OnDraw(dc); }

  // Gives n samples over x from 0 to 10, so curves of different lengths still share one x range.
  static CSigCurveExt Ramp(std::size_t n, const wchar_t* name) {
    CSigCurveExt curve = Curve(n, 0.0f, 0.0f, 10.0f);
    curve.SetName(name);
    return curve;
  }
};

TEST_F(ScopeHostTest, SourceNumbersAreHandedOutLowestFirstUpTo63) {
  CGnScope* host = MakeHost();
  ASSERT_NE(host, nullptr);
  // Valid numbers start at 1, because 0 is the answer when none is free. The loop stops at the
  // first wrong number, since the later ones would all be off as well.
  for (int i = 1; i <= 63; ++i)
    ASSERT_EQ(host->RegisterSource(), i);
  EXPECT_EQ(host->RegisterSource(), 0) << "the 64th";
  EXPECT_FALSE(host->SourceUsed(0));
  int five = 5;
  // The number is taken by reference and set to 0, so the caller cannot go on using it. With 1 to
  // 4 and 6 to 63 still in use, 5 is then the lowest free number and is handed out next.
  host->CancelSource(five);
  EXPECT_EQ(five, 0);
  EXPECT_FALSE(host->SourceUsed(5));
  EXPECT_EQ(host->RegisterSource(), 5);
  int outside = 64;
  host->CancelSource(outside);
  EXPECT_EQ(outside, 64) << "a number outside 0 ... 63 is left alone";
}

TEST_F(ScopeHostTest, AfterClearingTheBoardAKeptNumberEntersNothingUntilRegisteredAgain) {
  CGnScope* host = MakeHost();
  // Seven registrations are needed to get number 7, as numbers are given out from 1 upwards.
  for (int i = 1; i <= 7; ++i)
    host->RegisterSource();
  CSigCurveExt curve = Ramp(20, L"a");
  host->EnterCurve(&curve, 7);
  EXPECT_EQ(host->Entries().size(), 1u);
  CGraphModCommand clear(L"TafelWischen");
  host->ProcessGMCommand(&clear);
  EXPECT_TRUE(host->Entries().empty());
  for (int s = 1; s < 64; ++s)
    EXPECT_FALSE(host->SourceUsed(s)) << s;
  host->EnterCurve(&curve, 7);
  EXPECT_TRUE(host->Entries().empty()) << "7 is free";
  // Clearing freed the numbers, so counting starts at 1 again. Only when it has reached 7 does the
  // kept number accept a curve.
  EXPECT_EQ(host->RegisterSource(), 1);
  for (int i = 2; i <= 7; ++i)
    host->RegisterSource();
  host->EnterCurve(&curve, 7);
  EXPECT_EQ(host->Entries().size(), 1u);
}

TEST_F(ScopeHostTest, EachKindOfSignalGetsItsItem) {
  CGnScope* host = MakeHost(false);
  const int source = host->RegisterSource();
  CSigCurve plain(8);
  plain.SetXMinMax(0, 8);
  CSigCurveExt extended = Ramp(8, L"ext");
  CSigPairs pairs(static_cast<const CSigCurve&>(plain));
  CSigCurveExt other(4);
  // Kind 200 stands for a signal the host cannot display. It still gets an entry, but one with a
  // null item, so code that walks the entries has to check for null.
  other.SetSigId(200);
  // The kinds are checked first, so that a wrong item further down points to the host and not to
  // the test's signals.
  ASSERT_EQ(plain.SigId(), 102);
  ASSERT_EQ(extended.SigId(), 1021);
  ASSERT_EQ(pairs.SigId(), 109);
  host->EnterCurveDirect(&plain, source);
  host->EnterCurveDirect(&extended, source);
  host->EnterCurveDirect(&pairs, source);
  host->EnterCurveDirect(&other, source);
  std::vector<const CVisDataItem*> items;
  for (const CGnScope::Entry& entry : host->Entries()) {
    EXPECT_EQ(entry.source, source);
    EXPECT_EQ(entry.curveId, -1);
    items.push_back(entry.item);
  }
  ASSERT_EQ(items.size(), 4u);
  EXPECT_NE(dynamic_cast<const CVisDataVector*>(items[0]), nullptr);
  EXPECT_NE(dynamic_cast<const CVisDataVector*>(items[1]), nullptr);
  EXPECT_NE(dynamic_cast<const CVisDataPolygon*>(items[2]), nullptr);
  EXPECT_EQ(items[3], nullptr) << "kind 200 has no display form";
}

TEST_F(ScopeHostTest, CurvesEnteredBeforeTheScopeAppearAtTheFirstDrawingInColour3Pane0) {
  CGnScope* host = MakeHost(false);
  EXPECT_EQ(host->Scope(), nullptr);
  const int source = host->RegisterSource();
  CSigCurveExt a = Ramp(50, L"a");
  CSigCurveExt b = Ramp(50, L"b");
  CSigCurveExt other(4);
  other.SetSigId(200);
  host->EnterCurveDirect(&a, source);
  host->EnterCurveDirect(&b, source);
  host->EnterCurveDirect(&other, source);
  // The scope is made after the curves were entered, so the entries have to wait in the host until
  // the drawing below.
  host->CreateScope();
  CnScope* scope = host->Scope();
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(host->ContainerWindow(), nullptr);
  EXPECT_EQ(host->ContainerWindow()->GetDlgCtrlID(), 77);
  EXPECT_EQ(host->ContainerWindow()->GetParent(), top.PageWindow());
  EXPECT_EQ(scope->NumKurvenInPane(0), 0) << "registered only at drawing";
  DibCanvas canvas(400, 300);
  Draw(host, &canvas.dc);
  EXPECT_EQ(scope->NumKurvenInPane(0), 2);
  for (const CGnScope::Entry& entry : host->Entries()) {
    // The third signal has no item and is never given to the scope: three entries, but two curves
    // in the pane.
    if (!entry.item) {
      EXPECT_EQ(entry.curveId, -1);
      continue;
    }
    // The assertion must come before the casts below, because -1 cast to an unsigned 64-bit id
    // would turn into a huge number.
    ASSERT_GE(entry.curveId, 0);
    EXPECT_EQ(scope->KurvenId(entry.item), entry.curveId);
    EXPECT_EQ(scope->KurvenFarbe(static_cast<std::uint64_t>(entry.curveId)), 3u);
    EXPECT_EQ(scope->KurvenPane(static_cast<std::uint64_t>(entry.curveId)), 0u);
  }
  // On screen the window lies over the module: 0.5 layout units are 50
  // pixels at a scale of 1.
  CRect placed;
  // GetWindowRect answers in screen coordinates, so the rectangle is converted to the page's
  // client area before it is compared. The expected right edge is 50 + 300 and the bottom edge 50
  // + 200.
  host->ContainerWindow()->GetWindowRect(&placed);
  top.PageWindow()->ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(50, 50, 350, 250));
}

TEST_F(ScopeHostTest, WhenTheScopeGoesFirstTheNextScopeGetsEveryCurveAgain) {
  CGnScope* host = MakeHost();
  const int source = host->RegisterSource();
  CSigCurveExt a = Ramp(30, L"a");
  host->EnterCurve(&a, source);
  DibCanvas canvas(400, 300);
  Draw(host, &canvas.dc);
  ASSERT_GE(host->Entries().front().curveId, 0);
  // Destroying the window takes the scope with it. The host has to drop its pointer and set the
  // ids back to -1, or the next scope's drawing would find an old id and the curve would be
  // missing there.
  host->ContainerWindow()->DestroyWindow();
  EXPECT_EQ(host->Scope(), nullptr);
  EXPECT_EQ(host->Entries().front().curveId, -1);
  host->CreateScope();
  Draw(host, &canvas.dc);
  ASSERT_NE(host->Scope(), nullptr);
  EXPECT_GE(host->Entries().front().curveId, 0);
  EXPECT_EQ(host->Scope()->KurvenId(host->Entries().front().item), host->Entries().front().curveId);
}

TEST_F(ScopeHostTest, PrintingDrawsTheCurvesIntoTheDcAndLeavesTheWindowWhereItIs) {
  CGnScope* host = MakeHost();
  const int source = host->RegisterSource();
  CSigCurveExt a = Ramp(40, L"a");
  host->EnterCurve(&a, source);
  CRect before;
  host->ContainerWindow()->GetWindowRect(&before);
  CClientDC reference(top.PageWindow());
  CMetaFileDC metafile;
  metafile.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
  Draw(host, &metafile);
  // The closed metafile belongs to the test, which deletes it once its records have been read.
  HENHMETAFILE handle = metafile.CloseEnhanced();
  graphmodtest::CEmfRecords records(handle);
  DeleteEnhMetaFile(handle);
  // Nothing was drawn on screen before, so the print path has to register the curves by itself.
  EXPECT_GE(host->Entries().front().curveId, 0) << "registered before printing";
  CRect after;
  host->ContainerWindow()->GetWindowRect(&after);
  EXPECT_EQ(after, before);
  // The scope's own print drawing: its curve, frame and scales.
  EXPECT_GT(records.All().size(), 20u);
  // Lines can be recorded in 32-bit or 16-bit form or as single segments, so any of the three
  // counts.
  EXPECT_TRUE(records.Count(EMR_POLYLINE) + records.Count(EMR_POLYLINE16) + records.Count(EMR_LINETO) > 0);
}

TEST_F(ScopeHostTest, WithoutAContainerWindowTheDiagonalsAreDrawn) {
  CGnScope* host = MakeHost(false);
  DibCanvas canvas(400, 300);
  Draw(host, &canvas.dc);
  // Module at (50, 50), 300 x 200 pixels, diagonals in the DC's pen.
  EXPECT_EQ(canvas.Pixel(50 + 150, 50 + 100), RGB(0, 0, 0)) << "the centre";
  // The point (30, 20) is a tenth of the way along 300 x 200, on the falling diagonal. The point
  // (270, 20) is its mirror image on the rising one. At x 150 both diagonals pass through y 100,
  // so y 40 is well clear of them.
  EXPECT_EQ(canvas.Pixel(50 + 30, 50 + 20), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(50 + 270, 50 + 20), RGB(0, 0, 0));
  EXPECT_NE(canvas.Pixel(50 + 150, 50 + 40), RGB(0, 0, 0)) << "off the diagonals";
}

TEST_F(ScopeHostTest, ClearingTheBoardTakesEveryCurveOutOfTheScope) {
  CGnScope* host = MakeHost();
  const int one = host->RegisterSource();
  const int two = host->RegisterSource();
  CSigCurveExt a = Ramp(30, L"a");
  CSigCurveExt b = Ramp(30, L"b");
  host->EnterCurve(&a, one);
  host->EnterCurve(&b, two);
  DibCanvas canvas(400, 300);
  Draw(host, &canvas.dc);
  EXPECT_EQ(host->Scope()->NumKurvenInPane(0), 2);
  // Takes out the curves of one source only; the curve of the other source stays in the pane.
  host->ResetContent(one);
  EXPECT_EQ(host->Scope()->NumKurvenInPane(0), 1);
  EXPECT_TRUE(host->SourceUsed(one)) << "the number stays used";
  CGraphModCommand clear(L"TafelWischen");
  host->ProcessGMCommand(&clear);
  EXPECT_EQ(host->Scope()->NumKurvenInPane(0), 0);
  EXPECT_TRUE(host->Entries().empty());
  // Drawing registers whatever entries are left, so a second drawing would bring back a curve that
  // was cleared only in the scope.
  Draw(host, &canvas.dc);
  EXPECT_EQ(host->Scope()->NumKurvenInPane(0), 0);
  // The module's destruction after the board was cleared deletes nothing twice.
  top.RemoveModule(host);
  delete host;
}

TEST_F(ScopeHostTest, CtrlRightClickIsPostedToThePageAtThePageClientPoint) {
  CGnScope* host = MakeHost();
  // Empties the queue first, so that the message found below is the one posted by the host.
  uitest::PumpPending();
  CWnd* page = top.PageWindow();
  CPoint screen(120, 90);
  page->ClientToScreen(&screen);
  host->OnRButtonDownCtrl(screen);
  MSG message{};
  // The message is posted, not sent, so it is still in the queue. Removing it keeps the second
  // check below from finding it again.
  ASSERT_TRUE(::PeekMessageW(&message, page->GetSafeHwnd(), WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(MK_CONTROL));
  EXPECT_EQ(LOWORD(message.lParam), 120);
  EXPECT_EQ(HIWORD(message.lParam), 90);
  // The container passes a Ctrl + right click in the scope the same way.
  CWnd* container = host->ContainerWindow();
  container->SendMessage(WM_RBUTTONDOWN, MK_CONTROL | MK_RBUTTON, MAKELPARAM(10, 20));
  ASSERT_TRUE(::PeekMessageW(&message, page->GetSafeHwnd(), WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE));
  CPoint expected(10, 20);
  // The click point is relative to the container, so it goes through screen coordinates to the
  // page, wherever the container lies.
  container->ClientToScreen(&expected);
  page->ScreenToClient(&expected);
  EXPECT_EQ(LOWORD(message.lParam), expected.x);
  EXPECT_EQ(HIWORD(message.lParam), expected.y);
}

TEST_F(ScopeHostTest, ADoubleClickInTheScopeOpensTheModulesSheet) {
  CGnScope* host = MakeHost();
  ASSERT_NE(host->ContainerWindow(), nullptr);
  host->ContainerWindow()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 20));
  uitest::PumpPending();
  CGModPropSheet* sheet = host->ExportPropSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->GetSafeHwnd(), nullptr);
  if (sheet->GetSafeHwnd()) {
    sheet->PressButton(PSBTN_CANCEL);
    // Waits until the sheet's window is gone, so that it does not stay open while the fixture is
    // taken down.
    uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
  }
}

TEST_F(ScopeHostTest, TheRegisteredNameMakesTheHost) {
  CGnScope* host = MakeHost(false);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->IsKindOf(RUNTIME_CLASS(CGnScope)));
  EXPECT_EQ(host->ModuleName(), L"CGnScope");
  EXPECT_EQ(host->SupportedDataSource(), 0x8000100Cu);
  // A host that was never placed by a layout keeps its default size of 8 x 5, unlike the 3 x 2 of
  // the one above.
  CGnScope fresh;
  EXPECT_EQ(fresh.Width(), 8.0f);
  EXPECT_EQ(fresh.Height(), 5.0f);
}

TEST_F(ScopeHostTest, PictureOfTheHostWithCurvesOnAPage) {
  CGnScope* host = MakeHost();
  const int source = host->RegisterSource();
  CSigCurveExt sine(200);
  sine.SetXMinMax(0.0f, 10.0f);
  // The sine runs between 20 and 180, and 200 steps of 0.0628 make about two full periods.
  for (std::size_t i = 0; i < 200; ++i)
    sine.SetAt(i, 100.0f + std::sin(static_cast<float>(i) * 0.0628f) * 80.0f);
  sine.ResetVMinMax();
  sine.SetName(L"sine");
  CSigCurveExt ramp = Ramp(200, L"ramp");
  host->EnterCurve(&sine, source);
  host->EnterCurve(&ramp, source);
  DibCanvas canvas(400, 300);
  Draw(host, &canvas.dc);
  // Scaling follows the first drawing because the scope has no curves before it.
  host->Scope()->AutoscaleAusfuehren(3, -1);
  // The page as printed: the scope draws itself, curves included, into the
  // page's DC over the module.
  canvas.Fill(RGB(255, 255, 255));
  canvas.dc.m_bPrinting = TRUE;
  Draw(host, &canvas.dc);
  canvas.dc.m_bPrinting = FALSE;
  // Colour 3 prints green.
  int curvePixels = 0;
  for (int y = 50; y < 250; ++y)
    for (int x = 50; x < 350; ++x) {
      const COLORREF pixel = canvas.Pixel(x, y);
      // Green must exceed both red and blue by more than 60, so white, black and grey pixels do
      // not count as curve.
      curvePixels += GetGValue(pixel) > GetRValue(pixel) + 60 && GetGValue(pixel) > GetBValue(pixel) + 60;
    }
  EXPECT_GT(curvePixels, 300) << "the two curves";
  // The module starts at row 50; the check covers rows up to 40 and leaves a small margin.
  EXPECT_EQ(canvas.CountOther(0, 0, 400, 40, RGB(255, 255, 255)), 0) << "nothing above the module";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-scope-host.png"));
}

}  // namespace
