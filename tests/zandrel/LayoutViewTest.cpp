// The layout view as a real window in a layout's frame: the screen and
// printer mappings, the paper shadow and background, printing one or
// several sheets, the preview, mouse, keys, tracker and context menu, and
// the pictures of the view.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cmath>

#include "LayoutViewFixture.h"
#include "WindowPicture.h"
#include "resource.h"
#include "support/DibCanvas.h"

namespace {

using layouttest::CSheetModule;
using layouttest::LayoutFixture;

COLORREF ScreenPixel(CWnd* window, CPoint client) {
  window->UpdateWindow();
  HDC dc = ::GetDC(window->GetSafeHwnd());
  const COLORREF colour = ::GetPixel(dc, client.x, client.y);
  ::ReleaseDC(window->GetSafeHwnd(), dc);
  return colour;
}

TEST(LayoutGridTest, Point2cmSnapsToTheGrid) {
  struct Case {
    int logical;
    float cm;
  };
  const Case cases[] = {{74, 0.5f}, {-26, -0.5f}, {0, 0.0f}, {45, 0.0f}, {50, 0.5f}, {-50, -0.5f}, {99, 1.0f},
                        {-10, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CLayoutView::SnapToGrid(c.logical, 0.5f) + 0.0f, c.cm) << c.logical;
}

TEST(LayoutPrinterMappingTest, ExtentAndOriginFromTheViewport) {
  struct Case {
    int scale;
    CSize extent;
    CPoint origin;
    bool shifted;
  };
  const Case cases[] = {{50, CSize(2480, 3507), CPoint(372, 526), true},
                        {80, CSize(3968, 5612), CPoint(238, 336), true},
                        {100, CSize(4960, 7015), CPoint(0, 0), false}};
  for (const Case& c : cases) {
    const CLayoutPrintMapping mapping = CLayoutView::PrinterMapping(CSize(4960, -7016), c.scale);
    EXPECT_EQ(mapping.extent, c.extent) << c.scale;
    EXPECT_EQ(mapping.shifted, c.shifted) << c.scale;
    if (c.shifted)
      EXPECT_EQ(mapping.origin, c.origin) << c.scale;
  }
}

TEST(LayoutPrintQualityTest, TheScaleIsNeverNegativeOrInfinite) {
  DEVMODEW mode{};
  struct Case {
    short quality;
    short yResolution;
    float scale;
  };
  const Case cases[] = {{600, 0, 0.5f}, {-4, 600, 0.5f}, {0, 1200, 0.25f}, {-1, 0, 300.0f / 96.0f}, {150, 600, 2.0f}};
  DibCanvas screenLike(4, 4);
  const int dpi = ::GetDeviceCaps(screenLike.dc.GetSafeHdc(), LOGPIXELSY);
  for (const Case& c : cases) {
    mode.dmPrintQuality = c.quality;
    mode.dmYResolution = c.yResolution;
    const float expected = c.quality <= 0 && c.yResolution <= 0 ? 300.0f / static_cast<float>(dpi) : c.scale;
    EXPECT_FLOAT_EQ(CLayoutView::PrintResolutionScale(&mode, screenLike.dc.GetSafeHdc()), expected) << c.quality;
  }
  mode.dmPrintQuality = 0;
  mode.dmYResolution = 0;
  EXPECT_FLOAT_EQ(CLayoutView::PrintResolutionScale(&mode, nullptr), 1.0f);
  EXPECT_FLOAT_EQ(CLayoutView::PrintResolutionScale(nullptr, nullptr), 1.0f);
}

class LayoutViewTest : public LayoutFixture {
protected:
  CLayoutView* Open(CLayoutViewContainer* layout) {
    layout->ShowView();
    uitest::PumpPending();
    return layout->View();
  }
  // A layout of several modules on an A4 page with its borders shown.
  CLayoutViewContainer* SamplePage() {
    CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
    layout->ShowPageBorders(1);
    AddModule<CGFrame>(layout, L"CGFrame", L"Head", 1.0f, 1.0f, 19.0f, 3.0f, RGB(40, 110, 200));
    AddModule<CGFrame>(layout, L"CGFrame", L"Left", 1.0f, 5.0f, 9.0f, 8.0f, RGB(200, 60, 40));
    AddModule<CGFrame>(layout, L"CGFrame", L"Right", 11.0f, 5.0f, 9.0f, 8.0f, RGB(60, 170, 80));
    auto* text = AddModule<CGTextBox>(layout, L"CGTextBox", L"Text", 1.0f, 14.0f, 19.0f, 3.0f, RGB(255, 255, 230));
    if (text)
      text->SetTextStr(L"Gearbox 4711 - end-of-line test");
    return layout;
  }
};

TEST_F(LayoutViewTest, TheScreenMappingAtZoom150) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  layout->SetZoom(150);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ScrollTotal(), CSize(3150, 4455));
  EXPECT_EQ(view->ScrollPage(), CSize(630, 891));
  EXPECT_EQ(view->ScrollLine(), CSize(63, 89));
  EXPECT_EQ(view->GetTotalSize(), CSize(3150, 4455));
  // Logical y grows downwards, one logical unit 0.1 mm at 150 %.
  CClientDC dc(view);
  view->OnPrepareDC(&dc, nullptr);
  CPoint a(0, 0);
  CPoint b(1000, 1000);
  dc.LPtoDP(&a);
  dc.LPtoDP(&b);
  EXPECT_GT(b.y, a.y);
  EXPECT_NEAR(static_cast<double>(b.x - a.x), 1.5 * 100.0 / 25.4 * ::GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSX), 3.0);
}

TEST_F(LayoutViewTest, FitToWindowWithoutHeightLeavesTheMappingAlone) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  layout->SetZoom(0);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  view->MoveWindow(0, 0, 200, 0);
  CClientDC dc(view);
  view->OnPrepareDC(&dc, nullptr);
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  view->MoveWindow(0, 0, 300, 400);
  CClientDC fitted(view);
  view->OnPrepareDC(&fitted, nullptr);
  EXPECT_EQ(fitted.GetMapMode(), MM_ISOTROPIC);
}

// The shadow along the right edge, drawn into a canvas at four pixels per
// logical unit: outermost light grey, then mid grey, then dark grey.
TEST_F(LayoutViewTest, TheShadowShowsOnlyOnTheScreenWithPageBorders) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  const int w = CGraphMod::P(layout->PageWidth());
  const int y = 1000;
  auto draw = [&](DibCanvas& canvas, bool printing) {
    CDC dc;
    dc.Attach(canvas.dc.GetSafeHdc());
    dc.m_bPrinting = printing;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(4, 4);
    dc.SetWindowOrg(w - 10, y - 10);
    view->OnDraw(&dc);
    dc.Detach();
  };
  auto at = [&](DibCanvas& canvas, int logicalX) { return canvas.Pixel((logicalX - (w - 10)) * 4 + 1, 40); };

  layout->ShowPageBorders(1);
  DibCanvas screen(120, 80);
  draw(screen, false);
  EXPECT_EQ(at(screen, w + 5), RGB(220, 220, 220));
  EXPECT_EQ(at(screen, w + 3), RGB(180, 180, 180));
  EXPECT_EQ(at(screen, w), RGB(128, 128, 128));

  DibCanvas paper(120, 80);
  draw(paper, true);
  for (int x : {w, w + 3, w + 5})
    EXPECT_EQ(at(paper, x), RGB(255, 255, 255)) << x;

  layout->ShowPageBorders(0);
  DibCanvas plain(120, 80);
  draw(plain, false);
  for (int x : {w, w + 3, w + 5})
    EXPECT_EQ(at(plain, x), RGB(255, 255, 255)) << x;
}

TEST_F(LayoutViewTest, EachViewErasesInItsOwnPaperColour) {
  CLayoutViewContainer* red = MakeLayout(L"L1", seas.Layout());
  CResourceSea other(4002);
  CLayoutViewContainer* blue = MakeLayout(L"L2", other);
  red->SetPaperColor(RGB(255, 0, 0));
  blue->SetPaperColor(RGB(0, 0, 255));
  CLayoutView* redView = Open(red);
  CLayoutView* blueView = Open(blue);
  ASSERT_NE(redView, nullptr);
  ASSERT_NE(blueView, nullptr);
  auto erased = [](CLayoutView* view) {
    DibCanvas canvas(20, 20, RGB(0, 255, 0));
    view->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()), 0);
    return canvas.Pixel(3, 3);
  };
  EXPECT_EQ(erased(redView), RGB(255, 0, 0));
  EXPECT_EQ(erased(blueView), RGB(0, 0, 255));
  red->CloseView();
  uitest::PumpPending();
  EXPECT_EQ(erased(blueView), RGB(0, 0, 255));
  red->ShowView();
  EXPECT_EQ(erased(red->View()), RGB(255, 0, 0));
}

TEST_F(LayoutViewTest, PrintingMapsThePageOntoTheCanvasAtThePrintScale) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  AddModule(layout, L"CGRectangle", L"Full", 0.0f, 0.0f, 21.0f, 29.7f, RGB(0, 0, 200));
  layout->PrintScale(50);
  ChangePrinterSettings([](DEVMODEW& mode) {
    mode.dmPrintQuality = -4;
    mode.dmYResolution = 600;
  });
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  view->DirektDrucken(1);
  EXPECT_EQ(printer.Count("StartPage"), 1);
  EXPECT_FLOAT_EQ(view->PrintResolution(), 0.5f);
  EXPECT_TRUE(view->LastDrawScaled());
  EXPECT_FALSE(view->IsPreview());
  // A reduced page moves right and down: the corner stays white, the
  // middle of the reduced page is the module's.
  const int width = ::GetDeviceCaps(printer.canvas.dc.GetSafeHdc(), HORZRES);
  const int height = ::GetDeviceCaps(printer.canvas.dc.GetSafeHdc(), VERTRES);
  EXPECT_EQ(printer.canvas.Pixel(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(printer.canvas.Pixel(width / 3, height / 3), RGB(0, 0, 200));
  EXPECT_EQ(printer.canvas.Pixel(width - 3, height - 3), RGB(255, 255, 255));
  EXPECT_EQ(printer.orientation, DMORIENT_PORTRAIT);
}

TEST_F(LayoutViewTest, MultiPagePrintingAsksTheModulesForTheirSheets) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CSheetModule* module = AddSheetModule(layout, L"Long", 1, 1, 5, 5);
  module->sheets = 3;
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  layout->MultiPagePrinting(1);
  view->DirektDrucken(1);
  EXPECT_EQ(printer.Count("StartPage"), 3);
  EXPECT_EQ(module->sheetsPrinted, (std::vector<std::size_t>{1, 2, 3}));
  layout->MultiPagePrinting(0);
  module->sheetsPrinted.clear();
  view->DirektDrucken(1);
  EXPECT_EQ(printer.Count("StartPage"), 4);
  EXPECT_EQ(module->sheetsPrinted, (std::vector<std::size_t>{1}));
}

TEST_F(LayoutViewTest, ALandscapePageTurnsThePrinter) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  layout->SetPageSize(29.7f, 21.0f);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  view->DirektDrucken(1);
  EXPECT_EQ(printer.orientation, DMORIENT_LANDSCAPE);
}

TEST_F(LayoutViewTest, ThePreviewSetsNoPageScale) {
  CLayoutViewContainer* layout = SamplePage();
  layout->SetZoom(0);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  layout->Frame()->MoveWindow(0, 0, 700, 700);
  uitest::PumpPending();
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  uitest::PumpPending();
  EXPECT_TRUE(view->IsPreview());
  CWnd* pane = layout->Frame()->GetDlgItem(AFX_IDW_PANE_FIRST);
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(pane->IsKindOf(RUNTIME_CLASS(CPreviewView)));
  pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_FALSE(view->LastDrawScaled());
  SaveWindowPicture(layout->Frame()->GetSafeHwnd(), L"zandrel-layout-preview.png");
  pane->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  uitest::PumpPending();
  EXPECT_FALSE(view->IsPreview());
}

TEST_F(LayoutViewTest, ThePictureOfAPageAtZoom100) {
  CLayoutViewContainer* layout = SamplePage();
  layout->SetZoom(100);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  layout->Frame()->MoveWindow(0, 0, 900, 700);
  uitest::PumpPending();
  view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const CPoint inHead = view->PunktUmrechnen(CPoint(500, 150), false);
  EXPECT_EQ(ScreenPixel(view, inHead), RGB(40, 110, 200));
  SaveWindowPicture(layout->Frame()->GetSafeHwnd(), L"zandrel-layout-view.png");
}

// ---------------------------------------------------------------------------
// Mouse, keys and the tracker

TEST_F(LayoutViewTest, ACtrlDragInEditModeMovesByTheSnappedDistance) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CGRectangle* box = AddModule(layout, L"CGRectangle", L"Box", 2.0f, 2.0f, 3.0f, 3.0f, RGB(0, 120, 0));
  layout->SetGridWidth(0.5f);
  layout->SetZoom(200);
  layout->SetEditMode(1);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  const CPoint start = view->PunktUmrechnen(CPoint(350, 350), false);
  // The device distance nearest to 62 logical units (inside 50 ... 74, which snap to 0.5).
  const CPoint end = view->PunktUmrechnen(CPoint(350 + 62, 350), false);
  const CPoint moved = view->PunktUmrechnen(end, true);
  ASSERT_GE(moved.x - 350, 50);
  ASSERT_LE(moved.x - 350, 74);
  HWND window = view->GetSafeHwnd();
  ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(start.x, start.y));
  ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(start.x + 3, start.y));
  ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(end.x, start.y));
  ::PostMessageW(window, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(end.x, start.y));
  uitest::PumpPending();
  EXPECT_FLOAT_EQ(box->XPos(), 2.5f);
  EXPECT_FLOAT_EQ(box->YPos(), 2.0f);
  EXPECT_EQ(view->LastCursorId(), 170u);
  EXPECT_TRUE(layout->LayoutModified());
}

TEST_F(LayoutViewTest, AShiftMarkLastsWhileTheButtonIsHeld) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CGRectangle* box = AddModule(layout, L"CGRectangle", L"Box", 2.0f, 2.0f, 3.0f, 3.0f, RGB(0, 120, 0));
  layout->SetEditMode(1);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  const CPoint at = view->PunktUmrechnen(CPoint(350, 350), false);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(view->TrackedModule(), box);
  EXPECT_EQ(view->Tracker().m_nStyle, static_cast<UINT>(CRectTracker::hatchedBorder));
  view->SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(view->TrackedModule(), nullptr);
}

TEST_F(LayoutViewTest, TheEditPictureWithTheTrackerAndDraggingTheTrackedModule) {
  CLayoutViewContainer* layout = SamplePage();
  layout->SetZoom(100);
  layout->SetEditMode(1);
  layout->SetGridWidth(0.5f);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  layout->Frame()->MoveWindow(0, 0, 900, 700);
  uitest::PumpPending();
  auto* left = static_cast<CGRectangle*>(layout->FindModule(L"Left", nullptr, 1));
  ASSERT_NE(left, nullptr);
  view->SetFocus();
  const CPoint at = view->PunktUmrechnen(CPoint(500, 900), false);
  {
    // The right click sets the context point; its menu is closed unchosen.
    uitest::WhenShown closeMenu(uitest::kMenuClass, [](HWND menu) { uitest::ChooseMenuItem(menu, -1); });
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(closeMenu.Fired());
  }
  uitest::PumpPending();
  EXPECT_NEAR(view->ContextPoint().x, 500, 1);
  EXPECT_NEAR(view->ContextPoint().y, 900, 1);
  view->OnContextCommand(CLayoutView::kMoveResize);
  EXPECT_EQ(view->TrackedModule(), left);
  EXPECT_EQ(view->Tracker().m_nHandleSize, 6);
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(layout->ViewPage()->PositionText(), L" 5.0 /  9.0");
  view->UpdateWindow();
  SaveWindowPicture(layout->Frame()->GetSafeHwnd(), L"zandrel-layout-edit.png");
  // Dragging from inside the tracker moves the module on the grid.
  const CPoint to = view->PunktUmrechnen(CPoint(500 + 100, 900), false);
  HWND window = view->GetSafeHwnd();
  ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 4, at.y));
  ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, at.y));
  ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, at.y));
  uitest::PumpPending();
  EXPECT_FLOAT_EQ(left->XPos(), 2.0f);
  EXPECT_FLOAT_EQ(left->YPos(), 5.0f);
  EXPECT_EQ(view->LastCursorId(), 171u);
}

TEST_F(LayoutViewTest, CtrlInEditModeShowsItsCursor) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
  EXPECT_EQ(view->LastCursorId(), 0u);
  layout->SetEditMode(1);
  view->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
  EXPECT_EQ(view->LastCursorId(), 172u);
  view->SendMessage(WM_KEYUP, VK_CONTROL, 0);
  EXPECT_EQ(view->LastCursorId(), 0u);
}

TEST_F(LayoutViewTest, TheWheelScrollsInEditModeAndGoesToTheModulesOutside) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CSheetModule* module = AddSheetModule(layout, L"Wheel", 0.5f, 0.5f, 20.0f, 28.0f);
  module->wheelAnswer = 1;
  layout->SetZoom(200);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  CPoint screen(40, 40);
  view->ClientToScreen(&screen);
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(module->wheelCalls, 1);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  layout->SetEditMode(1);
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(module->wheelCalls, 1);
  EXPECT_NE(view->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(LayoutViewTest, ButtonsOutsideEditModeGoToTheModulesUnderThePoint) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CSheetModule* module = AddSheetModule(layout, L"Button", 1.0f, 1.0f, 5.0f, 5.0f);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  const CPoint at = view->PunktUmrechnen(CPoint(300, 300), false);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(module->buttonDowns, 1);
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(view->ModuleUnderMouse(), module);
  DeleteLayout(layout);
}

// ---------------------------------------------------------------------------
// The context menu

CString ItemText(CMenu* menu, UINT id) {
  CString text;
  menu->GetMenuString(id, text, MF_BYCOMMAND);
  return text;
}

bool Greyed(CMenu* menu, UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

TEST_F(LayoutViewTest, TheContextMenuWithAndWithoutAModule) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  // At its first place: no move to undo yet.
  CSheetModule* module = AddSheetModule(layout, L"M", 0, 0, 0, 0, false);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);

  module->SetSpecialText(IDS_LV_EXTERNAL_SECTION);
  CMenu withText;
  ASSERT_TRUE(view->PrepareContextMenu(withText, module));
  CMenu* popup = view->ContextPopup(withText);
  EXPECT_EQ(ItemText(popup, CLayoutView::kSpecial), L"External section display");
  EXPECT_FALSE(Greyed(popup, CLayoutView::kSpecial));
  EXPECT_TRUE(Greyed(popup, CLayoutView::kUndoMove));
  EXPECT_TRUE(Greyed(popup, CLayoutView::kAutoPrint));

  module->SetSpecialText(0);
  module->SetPos(2.0f, 2.0f, false);
  layout->AutoDruckMoeglich(true);
  layout->AutoDrucken(1);
  CMenu greyed;
  ASSERT_TRUE(view->PrepareContextMenu(greyed, module));
  popup = view->ContextPopup(greyed);
  EXPECT_TRUE(Greyed(popup, CLayoutView::kSpecial));
  EXPECT_FALSE(Greyed(popup, CLayoutView::kUndoMove));
  EXPECT_FALSE(Greyed(popup, CLayoutView::kAutoPrint));
  EXPECT_TRUE(popup->GetMenuState(CLayoutView::kAutoPrint, MF_BYCOMMAND) & MF_CHECKED);

  CMenu page;
  ASSERT_TRUE(view->PrepareContextMenu(page, nullptr));
  popup = view->ContextPopup(page);
  CString first;
  popup->GetMenuString(0, first, MF_BYPOSITION);
  EXPECT_EQ(first, L"Properties of...");
  EXPECT_EQ(ItemText(popup, CLayoutView::kSpecial), L"Edit Mode");
  for (UINT id : {CLayoutView::kMoveResize, CLayoutView::kUndoMove, CLayoutView::kDuplicate,
                  CLayoutView::kChangeOrder, CLayoutView::kDeleteModule})
    EXPECT_TRUE(Greyed(popup, id)) << id;
  layout->AllowEditMode(false);
  CMenu locked;
  ASSERT_TRUE(view->PrepareContextMenu(locked, nullptr));
  EXPECT_TRUE(Greyed(view->ContextPopup(locked), CLayoutView::kSpecial));

  // "Special" without a module switches edit mode; auto-print toggles.
  view->OnContextCommand(CLayoutView::kAutoPrint);
  EXPECT_EQ(layout->AutoDrucken(), 0);
}

TEST_F(LayoutViewTest, ShiftRightClickPutsThePictureOnTheClipboardWithoutAMenu) {
  CLayoutViewContainer* layout = SamplePage();
  layout->SetZoom(50);
  CLayoutView* view = Open(layout);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  int menus = 0;
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menu) {
    ++menus;
    uitest::ChooseMenuItem(menu, -1);
  }, 1500);
  const CPoint at = view->PunktUmrechnen(CPoint(500, 150), false);
  view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(at.x, at.y));
  uitest::PumpFor(300);
  EXPECT_EQ(menus, 0);
  const UINT png = ::RegisterClipboardFormatW(L"PNG");
  EXPECT_TRUE(::IsClipboardFormatAvailable(png) || ::IsClipboardFormatAvailable(CF_DIB) ||
              ::IsClipboardFormatAvailable(CF_BITMAP) || ::IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_NE(view->TrackedModule(), nullptr);
}

}  // namespace
