// The spectrogram area cover on a page with a real window, its curve sea in
// a temporary default folder: the conversions between value units, logical
// units and per mille, the points, the drawing of marks, band and fill, the
// mouse editing and the context menu, the area files and their commands, a
// failed write, and the picture of a band over a visualizer.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <elsket/elsket.h>
#include <fannulo/fannulo.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <memory>
#include <string>
#include <vector>

#include "BelqoraTestSupport.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/FailingStep.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "zandrel/scale/ScaleGrid.h"

namespace coverspektrotest {

// Drives the area cover directly through its methods, commands and mouse handlers, without its
// property sheet, and reads back its points, its recorded drawing calls, its pixels and the sea
// files. The helpers put a module's place into the layout before they create it. With the default
// cover and range, value units 0 to 1000 map to 1000 logical units across and 500 down, with y
// reversed, while mouse points are in per mille of the window. Tests that use the cover's window
// call InitialUpdate and OnDraw first.
class CoverSpektroTest : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true, IDOK);
    // No cover is made here, since the tests need different parents, names and numbers of covers.
    layout = std::make_unique<CResourceSea>(4001);
    top.Make(L"Page", layout.get(), 1000, 800);
    top.TheProjectSea(&folder.Application());
  }
  void TearDown() override {
    top.CloseWindow();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }

  // The arguments are width before height, but the line stores height before width; swapping the
  // two would turn a 10 x 5 cover into a 5 x 10 one.
  void Place(const wchar_t* name, float x, float y, float w, float h) {
    CString line;
    line.Format(L"%g %g %g %g 1", x, y, h, w);
    layout->SetLine(CString(name) + L"_CGRectangle", line);
  }

  // The cover (10 x 5 layout units unless told) below the parent, made by
  // its registered name and post-created.
  CGCoverSpektro* MakeCover(CGraphMod* parent = nullptr, const wchar_t* name = L"Area", float w = 10, float h = 5) {
    Place(name, 0.5f, 0.5f, w, h);
    auto* cover = top.Add<CGCoverSpektro>(L"CGCoverSpektro", name, parent);
    // A failed Add is passed on as null without PostCreate, and the caller has to check it.
    if (cover)
      cover->PostCreate();
    return cover;
  }

  // Built step by step instead of through Add: the name is set before Create, the module is handed
  // to the top module next, and PostCreate comes last, as for the cover.
  CGArrayVisualizer* MakeVisualizer(const wchar_t* name = L"Vis") {
    Place(name, 0.5f, 0.5f, 8, 5);
    auto* visualizer = new CGArrayVisualizer;
    visualizer->SetUserIfName(name);
    visualizer->Create(name, &top);
    top.AddModule(visualizer);
    visualizer->PostCreate();
    return visualizer;
  }

  std::wstring SeaPath() const { return folder.Folder() + L"SpectroSection.sea"; }

  static std::string FileBytes(const std::wstring& path) { return belqoratest::FileBytes(path); }

  // Opens the shared list anew and counts its entries. Zero after a file operation means that the
  // operation has taken its own entry out again.
  static std::size_t LoadedFiles() {
    CResourceList loaded(CSeaBase::MessagesSea(), CGCoverSpektro::kLoadedFilesList);
    return loaded.NrElements();
  }

  // Draws into an enhanced metafile in memory, so that tests can count the drawing calls instead
  // of judging pixels. CloseEnhanced hands the handle to the caller, so it is deleted here, after
  // the records have been read from it.
  static graphmodtest::CEmfRecords Records(CGraphMod* module) {
    CClientDC reference(nullptr);
    CMetaFileDC metafile;
    metafile.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
    module->OnDraw(&metafile);
    HENHMETAFILE handle = metafile.CloseEnhanced();
    graphmodtest::CEmfRecords records(handle);
    DeleteEnhMetaFile(handle);
    return records;
  }

  // Takes the points or the half-widths, so the x values of the two lists can be compared with
  // each other.
  static std::vector<float> Xs(const CSigPairs& pairs) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < pairs.NPaare(); ++i)
      xs.push_back(pairs.Punkt(i));
    return xs;
  }

  belqoratest::CSeasInTempFolder folder;
  std::unique_ptr<CResourceSea> layout;
  graphmodtest::CTestTopModule top;
};

TEST_F(CoverSpektroTest, ValueUnitsLogicalUnitsAndPerMilleConvertAsTheRangesSay) {
  CGCoverSpektro* cover = MakeCover();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->PunktUmrechnen(500), 500) << "P(10) / 2 from the left edge";
  EXPECT_EQ(cover->PunktUmrechnen(0), 0);
  EXPECT_EQ(cover->PunktUmrechnen(1000), 1000);
  // Values grow upward and logical units downward: 250 lies at (1000 - 250) / 1000 * 500 = 375,
  // and the maximum at 0.
  EXPECT_EQ(cover->WertUmrechnen(250), 375);
  EXPECT_EQ(cover->WertUmrechnen(1000), 0);
  EXPECT_FLOAT_EQ(cover->PunktXRueckrechnen(250), 250.0f);
  // 750 per mille down from the top leaves a quarter of the range, 250.
  EXPECT_FLOAT_EQ(cover->PunktYRueckrechnen(750), 250.0f);
  // Both ranges have zero width, so scaling by them would divide by zero. One value unit then
  // counts as one logical unit: 150 - 100 = 50 across, and 500 - (17 - 7) = 490 down.
  cover->SetRange(100, 100, 7, 7);
  EXPECT_EQ(cover->PunktUmrechnen(150), 50) << "an empty range counts in plain units";
  EXPECT_EQ(cover->WertUmrechnen(17), 490);
}

TEST_F(CoverSpektroTest, TheHitToleranceIsThePointSizeInValueUnitsAndTheLowerIndexWins) {
  CGCoverSpektro* cover = MakeCover();
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(500, 500)), -1) << "no points";
  // The limits belong to the hit: x 520 is 20 away and hits, 521 misses. Per mille 460 is value
  // 540, 40 away, and hits; 459 misses.
  cover->NeuerPunkt(500, 500, 10);
  // 0.2 of 10 units in x is 20 value units; 0.2 of 5 in y is 40.
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(520, 500)), 0);
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(521, 500)), -1);
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(480, 460)), 0);
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(500, 459)), -1);
  // At 505 the marks at 500 and 510 are both within 20, and index 0 wins. At 525 the first is 25
  // away and the second 15, so index 1 is found.
  cover->NeuerPunkt(510, 500, 10);
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(505, 500)), 0) << "both marks lie under it";
  EXPECT_EQ(cover->IndexZuPunkt(CPoint(525, 500)), 1);
}

TEST_F(CoverSpektroTest, PointsStaySortedWithTheirHalfWidthsAndCloseOnesMoveAside) {
  CGCoverSpektro* cover = MakeCover();
  cover->NeuerPunkt(300, 10, 1);
  cover->NeuerPunkt(100, 20, 2);
  cover->NeuerPunkt(200, 30, 3);
  // Too close to 200 to stand beside it, so the new point goes to 200.005 + 0.05 = 200.055. The
  // half-width list takes the same moved x, otherwise the two lists would no longer match by
  // index.
  cover->NeuerPunkt(200.005f, 40, 4);
  const std::vector<float> xs = Xs(cover->Points());
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_FLOAT_EQ(xs[0], 100);
  EXPECT_FLOAT_EQ(xs[1], 200);
  EXPECT_NEAR(xs[2], 200.055f, 1e-3) << "within 0.01: moved by 0.05";
  EXPECT_FLOAT_EQ(xs[3], 300);
  EXPECT_EQ(Xs(cover->HalfWidths()), xs);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(2), 4);
  EXPECT_FLOAT_EQ(cover->Points().Wert(2), 40);

  // With four points, 4 is the first index past the end; it and -1 are refused without a change.
  EXPECT_FALSE(cover->PunktAendern(4, 1, 1, 1));
  EXPECT_FALSE(cover->PunktAendern(-1, 1, 1, 1));
  // Changing x re-sorts the lists: the point from index 0 is at index 3 afterwards, with its
  // half-width. An index held across a change may mean another point.
  EXPECT_TRUE(cover->PunktAendern(0, 400, 50, 5)) << "moved behind the others";
  EXPECT_FLOAT_EQ(cover->Points().Punkt(3), 400);
  EXPECT_FLOAT_EQ(cover->Points().Wert(3), 50);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Punkt(3), 400);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(3), 5);
  EXPECT_FALSE(cover->PunktLoeschen(4));
  EXPECT_TRUE(cover->PunktLoeschen(0));
  EXPECT_EQ(cover->Points().NPaare(), 3u);
  EXPECT_EQ(cover->HalfWidths().NPaare(), 3u);
  // The earlier change took 100 away from the front and this delete removed 200, so the point that
  // was moved aside is now first.
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 200.055f);
}

TEST_F(CoverSpektroTest, TheBandIsAPolylineOf2nPlus1CornersFloodFilledBetweenPoints) {
  CGCoverSpektro* cover = MakeCover();
  // Four points give 2 * 4 + 1 = 9 corners in a single polyline, and one flood fill for each of
  // the three gaps between neighbours.
  for (float x : {100.0f, 300.0f, 600.0f, 900.0f})
    cover->NeuerPunkt(x, 500, 100);
  graphmodtest::CEmfRecords four = Records(cover);
  EXPECT_EQ(four.PolylineCounts(), (std::vector<std::uint32_t>{9u}));
  EXPECT_EQ(four.Count(EMR_EXTFLOODFILL), 3u);
  bool lineColourPen = false;
  // The style is masked because a pen's style value also carries type, cap and join bits. The
  // width of 0.05 layout units is 5 logical units.
  for (const auto& pen : four.Pens())
    lineColourPen |= pen.colour == RGB(150, 0, 150) && (pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME && pen.width == 5;
  EXPECT_TRUE(lineColourPen) << "P(0.05) wide in the line colour";

  // Only the fill switch, the fifth argument, goes to 0. The outline keeps its nine corners while
  // the flood fills disappear.
  cover->SetAppearance(cover->LineColour(), cover->FillColour(), 0.2f, 0.05f, 0, 1);
  graphmodtest::CEmfRecords unfilled = Records(cover);
  EXPECT_EQ(unfilled.PolylineCounts(), (std::vector<std::uint32_t>{9u}));
  EXPECT_EQ(unfilled.Count(EMR_EXTFLOODFILL), 0u) << "fill off";

  while (cover->Points().NPaare() > 1)
    cover->PunktLoeschen(0);
  // The fill is switched on again, so its absence now comes from the single point and not from the
  // switch.
  cover->SetAppearance(cover->LineColour(), cover->FillColour(), 0.2f, 0.05f, 1, 1);
  graphmodtest::CEmfRecords single = Records(cover);
  EXPECT_EQ(single.PolylineCounts(), (std::vector<std::uint32_t>{3u}));
  EXPECT_EQ(single.Count(EMR_EXTFLOODFILL), 0u) << "one point: no fill";

  cover->PunktLoeschen(0);
  EXPECT_TRUE(Records(cover).PolylineCounts().empty()) << "no points, no band";
}

TEST_F(CoverSpektroTest, MarksAreDrawnAtTheirPointsInEachShape) {
  CGCoverSpektro* cover = MakeCover();
  cover->NeuerPunkt(500, 500, 0);
  // The module lies at (50, 50); the point at (500, 250) inside it.
  for (int shape : {0, 1, 2, 3, 9}) {
    // The fill is off and the half-width is 0, which leaves the mark as the main thing drawn.
    // Shape 9 lies outside the run 0 to 3 and still has to give a visible mark.
    cover->SetAppearance(RGB(0, 0, 200), RGB(0, 200, 0), 0.2f, 0.01f, 0, shape);
    DibCanvas canvas(1100, 600, RGB(255, 255, 255));
    cover->OnDraw(&canvas.dc);
    int marked = 0;
    // The point size of 0.2 is 20 logical units, so a window of 22 to each side holds the mark,
    // and a pixel 40 away has to stay white.
    for (int y = 50 + 250 - 22; y <= 50 + 250 + 22; ++y)
      for (int x = 50 + 500 - 22; x <= 50 + 500 + 22; ++x)
        marked += canvas.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(marked, 20) << "shape " << shape;
    EXPECT_EQ(canvas.Pixel(50 + 500 - 40, 50 + 250 - 40), RGB(255, 255, 255)) << "shape " << shape;
  }
}

TEST_F(CoverSpektroTest, InMirageTheBandIsStillDrawnAndTheSpecialActionEndsIt) {
  CGCoverSpektro* cover = MakeCover();
  cover->InitialUpdate();
  cover->NeuerPunkt(100, 500, 50);
  cover->NeuerPunkt(900, 500, 50);
  EXPECT_EQ(cover->SpecialMenuTextIDS(), 31u);
  cover->DoMirage(true);
  // Two points give 2 * 2 + 1 = 5 corners, as they do outside mirage.
  EXPECT_EQ(Records(cover).PolylineCounts(), (std::vector<std::uint32_t>{5u}));
  cover->OnSpecial(CPoint(0, 0));
  EXPECT_FALSE(cover->Mirage());
  DibCanvas canvas(1100, 600);
  // After mirage has ended, the cover is drawn once more before its window is expected to be
  // visible.
  cover->OnDraw(&canvas.dc);
  EXPECT_TRUE(cover->CoverWindow()->IsWindowVisible());
}

TEST_F(CoverSpektroTest, DraggingMovesAPointAndDraggingWithShiftOnlyItsHalfWidth) {
  CGCoverSpektro* cover = MakeCover();
  cover->InitialUpdate();
  DibCanvas canvas(1100, 600);
  // The window is needed before the mouse handlers run, because they also change its cursor.
  cover->OnDraw(&canvas.dc);
  CWCoverWindow* window = cover->CoverWindow();
  ASSERT_NE(window->GetSafeHwnd(), nullptr);
  cover->NeuerPunkt(500, 500, 10);
  const HWND hwnd = window->GetSafeHwnd();
  // Reads the window class's cursor afresh at each call, so the change made by a button press can
  // be seen without moving the real mouse.
  auto classCursor = [hwnd] { return reinterpret_cast<HCURSOR>(::GetClassLongPtrW(hwnd, GCLP_HCURSOR)); };

  // Shift at the press turns the drag into a width drag. The mouse points here are per mille, so
  // (500, 500) lies exactly on the point.
  cover->OnBtnDown(MK_LBUTTON | MK_SHIFT, CPoint(500, 500));
  EXPECT_EQ(cover->DraggedPoint(), 0);
  EXPECT_TRUE(cover->WidthDrag());
  EXPECT_EQ(classCursor(), ::LoadCursorW(nullptr, IDC_SIZENS)) << "mode 2";
  // Per mille 300 from the top is value 700, so the half-width becomes 200. It changes while the
  // mouse moves, and the move in x to 800 is ignored.
  cover->OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(800, 300));
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(0), 200) << "|700 - 500|";
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 500);
  EXPECT_FLOAT_EQ(cover->Points().Wert(0), 500);
  cover->OnBtnUp(MK_SHIFT, CPoint(800, 300));
  EXPECT_EQ(cover->DraggedPoint(), -1);
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 500) << "x unchanged";
  EXPECT_EQ(classCursor(), window->DefaultCursor());

  // The press is 5 off the point in both directions and still grabs it, within the tolerance of 20
  // and 40.
  cover->OnBtnDown(MK_LBUTTON, CPoint(505, 505));
  EXPECT_EQ(classCursor(), window->MoveCursor()) << "mode 1";
  cover->OnMouseMove(MK_LBUTTON, CPoint(700, 700));
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 500) << "a move only at release";
  // Release sets the point: x is 700, and y is 1000 - 700 = 300. The half-width of 200 from the
  // first drag goes along with it.
  cover->OnBtnUp(0, CPoint(700, 700));
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 700);
  EXPECT_FLOAT_EQ(cover->Points().Wert(0), 300);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(0), 200) << "the half-width kept";

  cover->OnBtnDown(MK_LBUTTON, CPoint(100, 100));
  EXPECT_EQ(cover->DraggedPoint(), -1) << "nothing under the mouse";
  ::ClipCursor(nullptr);
}

TEST_F(CoverSpektroTest, TheContextMenuGreysByDataModuleAndByThePointUnderIt) {
  CGCoverSpektro* cover = MakeCover();
  cover->NeuerPunkt(500, 500, 10);
  // GetMenuState returns all bits set for an id that is not in the menu, which would read as
  // greyed. The ids used here are each also expected ungreyed in some state, so they are known to
  // exist.
  auto state = [](HMENU popup, UINT id) { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  HMENU popup = nullptr;
  // The returned menu belongs to the caller and is destroyed after the checks; popup is the part
  // that holds the commands and is fetched anew with each load.
  HMENU menu = cover->LoadContextMenu(CPoint(100, 100), popup);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(state(popup, 32776));
  EXPECT_TRUE(state(popup, 32777));
  EXPECT_TRUE(state(popup, 32773));
  EXPECT_TRUE(state(popup, 32775));
  EXPECT_FALSE(state(popup, 32772));
  EXPECT_FALSE(state(popup, 32771));
  ::DestroyMenu(menu);
  // Over the point the greying turns round: 32773 and 32775 open, and 32772 closes.
  menu = cover->LoadContextMenu(CPoint(500, 500), popup);
  EXPECT_FALSE(state(popup, 32773));
  EXPECT_FALSE(state(popup, 32775));
  EXPECT_TRUE(state(popup, 32772));
  ::DestroyMenu(menu);

  CGArrayVisualizer* visualizer = MakeVisualizer();
  // The visualizer as parent becomes the cover's data module, which opens 32776 and 32777.
  CGCoverSpektro* over = MakeCover(visualizer, L"Over");
  EXPECT_EQ(over->DataModule(), visualizer);
  menu = over->LoadContextMenu(CPoint(100, 100), popup);
  EXPECT_FALSE(state(popup, 32776));
  EXPECT_FALSE(state(popup, 32777));
  ::DestroyMenu(menu);
}

TEST_F(CoverSpektroTest, MenuCommandsAddAndDeleteAtTheMenuPoint) {
  CGCoverSpektro* cover = MakeCover();
  cover->InitialUpdate();
  DibCanvas canvas(1100, 600);
  cover->OnDraw(&canvas.dc);
  CWCoverWindow* window = cover->CoverWindow();
  // The menu point comes from the right click; the tracked menu is closed
  // at once by a posted cancel.
  CRect client;
  window->GetClientRect(&client);
  // A quarter of the client area in each direction becomes 250 per mille, whatever the window's
  // size. KontextAufruf takes screen coordinates, hence the conversion.
  CPoint screen(client.Width() / 4, client.Height() / 4);
  window->ClientToScreen(&screen);
  ::PostMessageW(window->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
  ::PostMessageW(window->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  // The menu runs its own message loop until it closes, so the closing messages had to be posted
  // before this call.
  cover->KontextAufruf(0, screen);
  EXPECT_EQ(cover->MenuPoint(), CPoint(250, 250));
  // Code 1 adds a point at the stored menu point: y is 1000 - 250 = 750, and the half-width is 750
  // / 100 = 7.5.
  cover->MenueAufruf(1);
  ASSERT_EQ(cover->Points().NPaare(), 1u);
  EXPECT_FLOAT_EQ(cover->Points().Punkt(0), 250);
  EXPECT_FLOAT_EQ(cover->Points().Wert(0), 750);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(0), 7.5f) << "y / 100";
  cover->MenueAufruf(5);
  cover->MenueAufruf(-3);
  EXPECT_EQ(cover->Points().NPaare(), 1u) << "codes outside -2 ... 3 do nothing";
  // Code 2 deletes the point under the menu point. Repeated on the empty spot below, it does
  // nothing.
  cover->MenueAufruf(2);
  EXPECT_EQ(cover->Points().NPaare(), 0u);
  cover->MenueAufruf(2);
  cover->MenueAufruf(-1);
  cover->MenueAufruf(-2);
  EXPECT_EQ(cover->Points().NPaare(), 0u) << "without a data module nothing";
}

TEST_F(CoverSpektroTest, AnAreaIsSavedIntoTheCurveSeaAsItsListAndLoadedBack) {
  CGCoverSpektro* cover = MakeCover();
  EXPECT_EQ(cover->CurveSeaFile(), CString(SeaPath().c_str()));
  EXPECT_NE(::GetFileAttributesW(SeaPath().c_str()), INVALID_FILE_ATTRIBUTES) << "made at creation";
  EXPECT_EQ(cover->CurrentArea(), L"1");
  // The second argument allows an area that the file does not hold to be created.
  ASSERT_TRUE(cover->TypDatenLaden(L"A", true));
  cover->NeuerPunkt(10, 20, 0.5f);
  EXPECT_TRUE(cover->TypDatenSpeichern());
  EXPECT_EQ(LoadedFiles(), 0u);
  const std::string bytes = FileBytes(SeaPath());
  // The file holds UTF-8, where the umlaut is the bytes C3 A4. The literal is split after them
  // because a hex escape would otherwise take in the following c as another digit.
  EXPECT_NE(bytes.find("AlleFl\xC3\xA4"
                       "chen"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("A-Punkte"), std::string::npos) << bytes;
  // A point is written as x, y and half-width with six decimals, after a tab and with a space
  // behind each number.
  EXPECT_NE(bytes.find("\t10.000000 20.000000 0.500000 "), std::string::npos) << bytes;

  // A separate sea object reads the file again, so the check covers what is on disk and not the
  // cover's memory.
  CResourceSea check(4001);
  ASSERT_TRUE(check.Create(SeaPath().c_str(), true));
  CResourceList areas(&check, CGCoverSpektro::kAllAreasList);
  ASSERT_EQ(areas.NrElements(), 1u);
  EXPECT_EQ(areas.GetLineByIndex(0)->GetString(0), L"A");

  // Saved again: the list is refilled, the name not listed twice.
  cover->NeuerPunkt(30, 40, 1);
  EXPECT_TRUE(cover->TypDatenSpeichern());
  CResourceSea again(4001);
  ASSERT_TRUE(again.Create(SeaPath().c_str(), true));
  EXPECT_EQ(CResourceList(&again, L"A-Punkte").NrElements(), 2u);
  EXPECT_EQ(CResourceList(&again, CGCoverSpektro::kAllAreasList).NrElements(), 1u);

  CComboBox combo;
  // The combo box needs a parent window but is not shown; the return value of ComboBoxFuellen
  // matches its item count.
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 100, 100), top.PageWindow(), 500));
  EXPECT_EQ(cover->ComboBoxFuellen(combo), 1);
  EXPECT_EQ(combo.GetCount(), 1);

  // The second cover starts with the same default file, so it finds the area saved by the first.
  // Without permission to create, the unknown name B is refused.
  CGCoverSpektro* second = MakeCover(&top, L"Second");
  EXPECT_FALSE(second->TypDatenLaden(L"B", false)) << "not held, not made";
  EXPECT_TRUE(second->TypDatenLaden(L"A", false));
  EXPECT_EQ(Xs(second->Points()), (std::vector<float>{10, 30}));
  EXPECT_FLOAT_EQ(second->HalfWidths().Wert(0), 0.5f);
  EXPECT_EQ(LoadedFiles(), 0u);
}

TEST_F(CoverSpektroTest, TheLoadCommandTakesFileAndAreaSplitByABar) {
  CGCoverSpektro* cover = MakeCover();
  cover->TypDatenLaden(L"A", true);
  cover->NeuerPunkt(10, 20, 0.5f);
  cover->TypDatenSpeichern();
  // Area 0 leaves the cover without points, so the single point found after the command must have
  // come from the file.
  cover->TypDatenLaden(L"0", true);
  EXPECT_EQ(cover->Points().NPaare(), 0u);

  CGraphModCommand load(L"CoverSpektro:DatenLaden");
  load.IntValue = 1;
  // The part before the bar is the file and the part after it the area. An empty file part keeps
  // the current file.
  EXPECT_EQ(cover->ProcessGMCommand(&load, L"|A"), 1);
  EXPECT_EQ(cover->CurrentArea(), L"A");
  EXPECT_EQ(cover->Points().NPaare(), 1u);
  // Text without a bar or without an area, and null, return 0 and leave area and points as they
  // are.
  EXPECT_EQ(cover->ProcessGMCommand(&load, L"A"), 0) << "no bar";
  EXPECT_EQ(cover->ProcessGMCommand(&load, L""), 0);
  EXPECT_EQ(cover->ProcessGMCommand(&load, nullptr), 0);
  EXPECT_EQ(cover->ProcessGMCommand(&load, L"|"), 0) << "no area";
  EXPECT_EQ(cover->CurrentArea(), L"A");
  EXPECT_EQ(cover->Points().NPaare(), 1u) << "unchanged";

  // The folder does not exist, so the file can be neither opened nor created: the command returns
  // 0 and the message names the path.
  const std::wstring unopenable = folder.Folder() + L"missing\\folder\\x.sea";
  EXPECT_EQ(cover->ProcessGMCommand(&load, (unopenable + L"|A").c_str()), 0);
  ASSERT_FALSE(AfxGetMessageBoxRecord().empty());
  EXPECT_EQ(std::wstring(AfxGetMessageBoxRecord().back().text.GetString()),
            L"Unable to open/create curve definition sea\n" + unopenable + L"!");

  // Another file: made empty, its area not held.
  const std::wstring other = folder.Folder() + L"Other.sea";
  // An area missing from the new file is no failure for the command: it returns 1, and the cover
  // has no points.
  EXPECT_EQ(cover->ProcessGMCommand(&load, (other + L"|A").c_str()), 1);
  EXPECT_EQ(cover->CurveSeaFile(), CString(other.c_str()));
  EXPECT_EQ(cover->Points().NPaare(), 0u);

  // Without a nonzero IntValue the text is not read as file and area; the cover goes to area 0.
  CGraphModCommand none(L"CoverSpektro:DatenLaden");
  EXPECT_EQ(cover->ProcessGMCommand(&none, L"whatever"), 1);
  EXPECT_EQ(cover->CurrentArea(), L"0");
  EXPECT_EQ(LoadedFiles(), 0u);
}

TEST_F(CoverSpektroTest, AreaZeroWritesNothingAndDeletingTheShownAreaClearsIt) {
  CGCoverSpektro* cover = MakeCover();
  cover->TypDatenLaden(L"0", true);
  cover->NeuerPunkt(10, 20, 0.5f);
  // Taken after the unsaved point was added, so a difference later can only come from saving.
  const std::string before = FileBytes(SeaPath());
  EXPECT_TRUE(cover->TypDatenSpeichern());
  EXPECT_EQ(cover->Points().NPaare(), 0u) << "only the points are cleared";
  EXPECT_EQ(FileBytes(SeaPath()).find("0-Punkte"), std::string::npos);
  // Comparing the two find results covers both cases: the list's name must be absent from both
  // texts or stand at the same place.
  EXPECT_EQ(FileBytes(SeaPath()).find("Fl\xC3\xA4"
                                      "chen"),
            before.find("Fl\xC3\xA4"
                        "chen"));

  cover->TypDatenLaden(L"A", true);
  cover->NeuerPunkt(10, 20, 0.5f);
  cover->TypDatenSpeichern();
  // Deleting area 0 succeeds as well. Deleting the area being shown sends the cover back to 0 and
  // clears points and drawing.
  EXPECT_TRUE(cover->TypDatenLoeschen(L"0"));
  EXPECT_TRUE(cover->TypDatenLoeschen(L"A"));
  EXPECT_EQ(cover->CurrentArea(), L"0");
  EXPECT_EQ(cover->Points().NPaare(), 0u);
  EXPECT_TRUE(Records(cover).PolylineCounts().empty()) << "the drawing is cleared";
  CResourceSea check(4001);
  ASSERT_TRUE(check.Create(SeaPath().c_str(), true));
  // The entry itself is gone, not just emptied, and the name has left the list of areas.
  EXPECT_FALSE(check.HasEntry(L"A-Punkte"));
  EXPECT_EQ(CResourceList(&check, CGCoverSpektro::kAllAreasList).NrElements(), 0u);
  EXPECT_EQ(LoadedFiles(), 0u);
}

TEST_F(CoverSpektroTest, AFailedWriteLeavesTheOldFileKeepsThePointsAndIsNotSuccess) {
  CGCoverSpektro* cover = MakeCover();
  cover->TypDatenLaden(L"A", true);
  cover->NeuerPunkt(10, 20, 0.5f);
  ASSERT_TRUE(cover->TypDatenSpeichern());
  const std::string before = FileBytes(SeaPath());
  cover->NeuerPunkt(30, 40, 1);
  {
    // The failure lasts as long as this object lives, so the braces end it before the file is read
    // again. It strikes when the new file replaces the old one, for saving as well as for
    // deleting.
    testsupport::CFailingStep failing(FileIO::CAtomicFile::Step::Replace);
    EXPECT_FALSE(cover->TypDatenSpeichern());
    EXPECT_FALSE(cover->TypDatenLoeschen(L"A"));
  }
  EXPECT_EQ(FileBytes(SeaPath()), before) << "the old file stays";
  EXPECT_EQ(LoadedFiles(), 0u);
  // Loading reads the untouched file, so the unsaved second point is dropped and one remains; it
  // is added again for the next failure.
  cover->TypDatenLaden(L"A", false);
  EXPECT_EQ(cover->Points().NPaare(), 1u);
  cover->NeuerPunkt(30, 40, 1);
  {
    // Now writing fails, an earlier step than the replacement, with the same result for the file.
    testsupport::CFailingStep failing(FileIO::CAtomicFile::Step::Write);
    EXPECT_FALSE(cover->TypDatenSpeichern());
  }
  EXPECT_EQ(cover->Points().NPaare(), 2u) << "the points in memory stay";
  EXPECT_EQ(FileBytes(SeaPath()), before);
}

TEST_F(CoverSpektroTest, KeysCommandsAndTheDataModulesScaling) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  CGCoverSpektro* cover = MakeCover(visualizer, L"Over");
  EXPECT_EQ(cover->ModuleName(), L"CGCoverSpektro");
  // These entries are written when the cover is created, before any Save: colours in the layout,
  // the current area in the application sea.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(*layout, L"Over_Linienfarbe_RGB"), L"150 0 150");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(*layout, L"Over_Flaechenfarbe_RGB"), L"250 0 250");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(folder.Application(), L"Over-AktuellerTyp"), L"1");
  ASSERT_NE(visualizer->ScaleGrid(), nullptr);
  CGraphModCommand scaling(L"ArrayVisualizer:NeueSkalierung");
  // The command makes the cover take over the scale of its data module, here the parent
  // visualizer.
  EXPECT_EQ(cover->ProcessGMCommand(&scaling), 1);
  EXPECT_FLOAT_EQ(cover->XMin(), static_cast<float>(visualizer->ScaleGrid()->XMin()));
  EXPECT_FLOAT_EQ(cover->XMax(), static_cast<float>(visualizer->ScaleGrid()->XMax()));
  EXPECT_FLOAT_EQ(cover->YMax(), static_cast<float>(visualizer->ScaleGrid()->YMax()));
  // Four distinct values with the automatic range off: the same command is then sent again but
  // leaves them alone.
  cover->SetRange(1, 2, 3, 4);
  cover->SetAutoRange(0);
  cover->ProcessGMCommand(&scaling);
  EXPECT_FLOAT_EQ(cover->XMin(), 1) << "automatic range off";

  CGraphModCommand log(L"CoverSpektro:DatenSindLog");
  log.IntValue = 0;
  EXPECT_EQ(cover->ProcessGMCommand(&log), 1);
  EXPECT_EQ(cover->DB(), 0);
  CGraphModCommand lock(L"CoverSpektro:Sperren");
  lock.IntValue = 1;
  EXPECT_EQ(cover->ProcessGMCommand(&lock), 1);
  EXPECT_TRUE(cover->Locked());
  CGraphModCommand data(L"ArrayManager:NeueArrayDaten");
  EXPECT_EQ(cover->ProcessGMCommand(&data), 1);
  EXPECT_EQ(cover->Ergebnis(), 0.0) << "no data";

  cover->Save();
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(*layout, L"Over-Wertebereich").substr(0, 4), L"1.00");
  // Removing the parameters clears both seas, the layout's colours and range and the application
  // sea's file and area names.
  cover->RemoveParams();
  EXPECT_EQ(layout->FindEntry(L"Over_Linienfarbe_RGB"), nullptr);
  EXPECT_EQ(layout->FindEntry(L"Over-Wertebereich"), nullptr);
  EXPECT_EQ(folder.Application().FindEntry(L"Over-KurvenSeeName"), nullptr);
  EXPECT_EQ(folder.Application().FindEntry(L"Over-AktuellerTyp"), nullptr);
}

TEST_F(CoverSpektroTest, TheSumComesFromTheDataModulesArrayInsideTheBand) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  auto array = std::make_unique<CSigCurveArray>(4);
  for (std::size_t k = 0; k < 4; ++k) {
    CSigCurveExt curve(10);
    curve.SetXMinMax(0, 10);
    for (std::size_t i = 0; i < 10; ++i)
      curve.SetAt(i, 1.0f);
    // Run after the values are filled in, so that the curve's limits are taken from them.
    curve.ResetVMinMax();
    curve.Date(static_cast<float>(k));
    array->KurveSetzen(k, &curve);
  }
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  CGCoverSpektro* cover = MakeCover(visualizer, L"Over");
  ASSERT_NE(visualizer->DieDaten(), nullptr);
  ASSERT_GT(visualizer->DieDaten()->ALen(), 0u);
  // Over dates 0 to 3 the band runs from 5 - 3 = 2 to 5 + 3 = 8, inside the curves' x range of 0
  // to 10.
  cover->NeuerPunkt(0, 5, 3);
  cover->NeuerPunkt(3, 5, 3);
  CGraphModCommand linear(L"CoverSpektro:DatenSindLog");
  // Sent without an IntValue, the command marks the data as linear, which matches the false passed
  // in the comparison call below.
  cover->ProcessGMCommand(&linear);
  cover->ErgebnisBerechnen();
  CSigPairs scratch;
  float expected = 0;
  // The expected sum comes from the array's own method, called with the cover's points and
  // half-widths. The check is that the cover passes these on correctly; the test for a sum above
  // zero keeps two zeros from counting as agreement.
  visualizer->DieDaten()->FlaechenKurveBilden(&scratch, cover->Points(), cover->HalfWidths(), false, 0, expected);
  EXPECT_GT(expected, 0.0f);
  EXPECT_DOUBLE_EQ(cover->Ergebnis(), expected);
  // The array is freed at the end of this body while the visualizer lives on until TearDown, so it
  // is taken away from the visualizer first.
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(CoverSpektroTest, PictureOfAFourPointBandOverAVisualizer) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  CGCoverSpektro* cover = MakeCover(visualizer, L"Over");
  EXPECT_FLOAT_EQ(cover->Width(), 10.0f) << "the area cover attaches only on Apply";
  // Until this call the cover keeps its own width of 10; then it takes the parent's 8, and the
  // positions below depend on that.
  cover->DoAttachToParent();
  EXPECT_FLOAT_EQ(cover->Width(), 8.0f);
  // A fixed range makes the expected pixels independent of the visualizer's scale.
  cover->SetRange(0, 1000, 0, 1000);
  cover->NeuerPunkt(100, 300, 80);
  cover->NeuerPunkt(350, 550, 120);
  cover->NeuerPunkt(650, 500, 60);
  cover->NeuerPunkt(900, 750, 100);
  DibCanvas canvas(1000, 700, RGB(255, 255, 255));
  top.OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-area-cover.png"));
  // A point's cross mark in the line colour: point 2 at x 650, y 500.
  const int x = 50 + cover->PunktUmrechnen(650);
  const int y = 50 + cover->WertUmrechnen(500);
  EXPECT_EQ(canvas.Pixel(x, y), RGB(150, 0, 150));
  // The hatch lies inside the band only.
  EXPECT_EQ(canvas.Pixel(60, 540), RGB(255, 255, 255)) << "outside the band";
  EXPECT_EQ(canvas.Pixel(840, 60), RGB(255, 255, 255)) << "outside the band";
  int hatched = 0;
  // Value 500 is halfway between the points at 350 and 650, so the band there is centred on 525
  // with a half-width of 90, from 435 to 615. The rows scanned, 600 down to 450, lie inside it. A
  // hatch colours just some of them, so a few hits are enough.
  const int column = 50 + cover->PunktUmrechnen(500);
  for (int row = 50 + cover->WertUmrechnen(600); row < 50 + cover->WertUmrechnen(450); ++row)
    hatched += canvas.Pixel(column, row) == RGB(250, 0, 250);
  EXPECT_GT(hatched, 3) << "inside the band";
}

}  // namespace coverspektrotest
