// The cover window module and its overlay window on a page with a real
// window: per mille, cursor modes and confinement, the menu commands, the
// frame, the posted clicks, mirage, the hatch, following the parent, and
// the window left alone by metafile export and printing; the page and its
// keys.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <zandrel/zandrel.h>

#include <string>
#include <vector>

#include "ModuleSheetSupport.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace covertest {

// A cover that records what its window hands it.
class CRecordingCover : public CGCoverWindow {
public:
  // The command is recorded as it came. For 0 and -1 the base class is handed 99 instead, so it
  // never sees these two from a recording cover, while the test still reads the real numbers in
  // menuCalls.
  void MenueAufruf(int command) override {
    menuCalls.push_back(command);
    CGCoverWindow::MenueAufruf(command == 0 || command == -1 ? 99 : command);
  }
  // Unlike the three handlers below, which end at the recording, a press is also passed on to the
  // base class and has its normal effect there.
  void OnBtnDown(UINT flags, CPoint point) override {
    downs.push_back(point);
    CGCoverWindow::OnBtnDown(flags, point);
  }
  void OnBtnUp(UINT, CPoint point) override { ups.push_back(point); }
  void OnMouseMove(UINT, CPoint point) override { moves.push_back(point); }
  void OnDlbClick(UINT, CPoint point) override { doubleClicks.push_back(point); }

  std::vector<int> menuCalls;
  std::vector<CPoint> downs;
  std::vector<CPoint> ups;
  std::vector<CPoint> moves;
  std::vector<CPoint> doubleClicks;
};

// A rectangle whose wheel answers 7 and counts the calls.
class CWheelRectangle : public CGRectangle {
public:
  int OnMouseWheel(UINT, short delta, CPoint) override {
    lastDelta = delta;
    ++wheels;
    return 7;
  }
  int wheels = 0;
  short lastDelta = 0;
};

// Fixture with one page window and an in-memory layout. A test writes layout lines, builds covers
// from them with MakeCover, draws them once so that their windows are placed, and then compares
// window rectangles, recorded calls or layout lines.
class CoverWindowTest : public ::testing::Test {
protected:
  void SetUp() override { top.Make(L"Page", &seas.Layout()); }
  // The cursor clip belongs to the whole desktop, so it is lifted first: a test that stops while
  // the mouse is confined would otherwise leave it so for the tests after it. Messages still
  // pending after the close are pumped here and do not reach the next test.
  void TearDown() override {
    ::ClipCursor(nullptr);
    top.CloseWindow();
    uitest::PumpPending();
  }

  // The cover below the parent with the geometry line ("x y height width
  // transparent"), created and post-created as the page does.
  template <class T = CRecordingCover>
  T* MakeCover(CGraphMod* parent, const wchar_t* name, const wchar_t* geometry, bool postCreate = true) {
    // The geometry has to be in the layout before Create, because the cover takes its rectangle
    // from the line named after it. One unit is 100 pixels on the page, so "0.5 0.5 1 2 1" gives x
    // 50, y 50, height 100 and width 200.
    seas.Layout().SetLine((std::wstring(name) + L"_CGRectangle").c_str(), geometry);
    auto* cover = new T;
    cover->Create(name, parent);
    parent->AddModule(cover);
    if (postCreate)
      cover->PostCreate();
    return cover;
  }

  // The cover's window rectangle in the page window's client coordinates.
  CRect PlacedRect(CGCoverWindow* cover) {
    // GetWindowRect answers in screen coordinates. Mapping both corners to the page's client area
    // makes the result independent of where the page stands on the desktop.
    CRect placed;
    cover->CoverWindow()->GetWindowRect(&placed);
    top.PageWindow()->ScreenToClient(&placed);
    return placed;
  }

  // The picture is thrown away with the canvas. What the tests want is the side effect: OnDraw
  // moves the cover's window over the module's rectangle and shows it, unless mirage is on.
  static void DrawOnCanvas(CGraphMod* module) {
    DibCanvas canvas(600, 400);
    module->OnDraw(&canvas.dc);
  }

  // Draws the module into an enhanced metafile and returns the hatch style of every hatched brush
  // it created, in drawing order. With colours given, the brush colours are appended in the same
  // order. An empty result means that nothing was hatched.
  static std::vector<std::uint32_t> HatchesOf(CGraphMod* module, std::vector<COLORREF>* colours = nullptr) {
    CClientDC reference(nullptr);
    CMetaFileDC metafile;
    metafile.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
    module->OnDraw(&metafile);
    HENHMETAFILE handle = metafile.CloseEnhanced();
    graphmodtest::CEmfRecords records(handle);
    DeleteEnhMetaFile(handle);
    std::vector<std::uint32_t> hatches;
    // The offsets passed to Dword count from the start of the record, including the 8 bytes of
    // type and size: the brush index is at 8, the style at 12, the colour at 16 and the hatch at
    // 20. The metafile handle is already deleted here, so the loop may use nothing but records.
    for (const auto& record : records.All()) {
      // ihBrush, LOGBRUSH32{style, colour, hatch}
      if (record.type == EMR_CREATEBRUSHINDIRECT && record.Dword(12) == BS_HATCHED) {
        hatches.push_back(record.Dword(20));
        if (colours)
          colours->push_back(record.Dword(16));
      }
    }
    return hatches;
  }

  // The first posted message of the kind waiting for the page window.
  bool TakePosted(UINT message, MSG& out) {
    // The message is taken out of the queue, so a second call finds the next one or fails.
    // Messages delivered by SendMessage are never returned here, which is how the tests tell a
    // posted click from a sent one.
    return ::PeekMessageW(&out, top.PageWindow()->GetSafeHwnd(), message, message, PM_REMOVE) != FALSE;
  }

  // Declared before top because members are destroyed in reverse order: the page, which was given
  // this object's layout, goes first.
  graphmodtest::CMemoryLayoutSeas seas;
  graphmodtest::CTestTopModule top;
};

// 200 x 100 pixels at (50, 50) of the page, transparent.
constexpr const wchar_t* kSmall = L"0.5 0.5 1 2 1";

TEST_F(CoverWindowTest, TheWindowIsMadeHiddenAsChild43AndTheFirstDrawShowsItOverTheCover) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  CWCoverWindow* window = cover->CoverWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetSafeHwnd(), nullptr);
  EXPECT_EQ(window->Owner(), cover);
  EXPECT_EQ(window->GetDlgCtrlID(), 43);
  EXPECT_EQ(window->GetParent(), top.PageWindow());
  EXPECT_FALSE(window->IsWindowVisible()) << "hidden until drawn";
  // The creation rectangle is a provisional one that has nothing to do with the layout's 200 x
  // 100. The right place and size come with the first draw further down.
  EXPECT_EQ(window->CreationRect(), CRect(0, 0, 120, 80));
  EXPECT_EQ(uitest::WindowText(window->GetSafeHwnd()), L"CoverWindow");
  EXPECT_EQ(::GetClassLongW(window->GetSafeHwnd(), GCL_STYLE) & 0xFFFF, 11u);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::GetClassLongPtrW(window->GetSafeHwnd(), GCLP_HBRBACKGROUND)),
            ::GetStockObject(NULL_BRUSH));
  EXPECT_NE(window->DefaultCursor(), nullptr) << "cursor 144 of the library";
  EXPECT_NE(window->MoveCursor(), nullptr) << "cursor 145 of the library";
  DrawOnCanvas(cover);
  EXPECT_TRUE(window->IsWindowVisible());
  EXPECT_EQ(PlacedRect(cover), CRect(50, 50, 250, 150));
  // WindowRect holds the size with its origin at zero, whereas the position on the page shows up
  // in PlacedRect.
  EXPECT_EQ(cover->WindowRect(), CRect(0, 0, 200, 100));
  EXPECT_EQ(cover->ModuleName(), L"CGCoverWindow");
}

TEST_F(CoverWindowTest, ClicksArePerMilleOfTheClientArea) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  CWCoverWindow* window = cover->CoverWindow();
  CRect client;
  window->GetClientRect(&client);
  ASSERT_EQ(client.Size(), CSize(200, 100));
  // Each axis is coordinate * 1000 / extent in whole numbers: x 199 of 200 gives 995 and y 99 of
  // 100 gives 990, while the point (1, 1) becomes (5, 10). The last pixel therefore stays below
  // 1000.
  const struct {
    CPoint in;
    CPoint out;
  } cases[] = {{{0, 0}, {0, 0}}, {{199, 99}, {995, 990}}, {{100, 50}, {500, 500}}, {{1, 1}, {5, 10}}};
  for (const auto& c : cases) {
    CPoint point = c.in;
    window->InPromille(point);
    EXPECT_EQ(point, c.out) << c.in.x << ", " << c.in.y;
  }
  // Through the messages: down, move and up arrive in per mille, the double
  // click in client pixels.
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50));
  // SendMessage returns after the handler has run, so the vectors can be read without pumping
  // messages.
  window->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(199, 99));
  window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
  window->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 30));
  ASSERT_EQ(cover->downs.size(), 1u);
  EXPECT_EQ(cover->downs[0], CPoint(500, 500));
  // The system may add mouse moves of its own while the window is visible, so the number of moves
  // is left open and the last one is compared.
  ASSERT_FALSE(cover->moves.empty());
  EXPECT_EQ(cover->moves.back(), CPoint(995, 990));
  ASSERT_EQ(cover->ups.size(), 1u);
  EXPECT_EQ(cover->ups[0], CPoint(0, 0));
  ASSERT_EQ(cover->doubleClicks.size(), 1u);
  EXPECT_EQ(cover->doubleClicks[0], CPoint(20, 30));
}

TEST_F(CoverWindowTest, AWindowWithoutExtentGivesZeroPerMille) {
  // This window is created directly on the page, without a cover, because a 0 x 0 client area is
  // what matters. The scaling would divide by zero here; both coordinates must come out as 0
  // instead.
  CWCoverWindow window;
  ASSERT_TRUE(window.Create(top.PageWindow(), CRect(0, 0, 0, 0), WS_CHILD, 43));
  CPoint point(30, 40);
  window.InPromille(point);
  EXPECT_EQ(point, CPoint(0, 0));
}

TEST_F(CoverWindowTest, CursorModesSwitchTheClassCursorAndConfineTheMouse) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  CWCoverWindow* window = cover->CoverWindow();
  const HWND hwnd = window->GetSafeHwnd();
  // The clip rectangle before any mode is set. It is kept as the value that a release has to
  // restore, since it depends on the desktop.
  CRect free;
  ::GetClipCursor(&free);
  CRect client;
  window->GetClientRect(&client);
  // GetClipCursor works in screen coordinates, so the client rectangle is converted before the two
  // are compared.
  window->ClientToScreen(&client);
  // The cursor is read from the window class and not from the window. As covers share one class, a
  // mode set through one window changes the class cursor of the others too.
  auto classCursor = [hwnd] { return reinterpret_cast<HCURSOR>(::GetClassLongPtrW(hwnd, GCLP_HCURSOR)); };

  window->CursorModusSetzen(1);
  CRect clipped;
  ::GetClipCursor(&clipped);
  EXPECT_EQ(clipped, client);
  EXPECT_EQ(classCursor(), window->MoveCursor());

  window->CursorModusSetzen(0);
  ::GetClipCursor(&clipped);
  EXPECT_EQ(clipped, free) << "released";
  EXPECT_EQ(classCursor(), window->DefaultCursor());

  // Mode 2 confines the mouse just as mode 1 does but shows the system's vertical sizing arrow
  // instead of the library's move cursor.
  window->CursorModusSetzen(2);
  ::GetClipCursor(&clipped);
  EXPECT_EQ(clipped, client);
  EXPECT_EQ(classCursor(), ::LoadCursorW(nullptr, IDC_SIZENS));

  // An unknown mode follows a confining one here, so the test sees that it really lifts the clip
  // and resets the cursor.
  window->CursorModusSetzen(7);
  ::GetClipCursor(&clipped);
  EXPECT_EQ(clipped, free) << "other modes as 0";
  EXPECT_EQ(classCursor(), window->DefaultCursor());
}

TEST_F(CoverWindowTest, MenuCommandsReachTheOwnerAndMirageHidesTheWindow) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  CWCoverWindow* window = cover->CoverWindow();
  // The commands map to 0, 1, 2, 3, -1 and -2 in this order. The gap in the ids is 32774, which is
  // mirage and is sent separately below.
  for (UINT id : {32771u, 32772u, 32773u, 32775u, 32776u, 32777u})
    window->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(cover->menuCalls, (std::vector<int>{0, 1, 2, 3, -1, -2}));
  ASSERT_TRUE(window->IsWindowVisible());
  window->SendMessage(WM_COMMAND, MAKEWPARAM(32774, 0), 0);
  EXPECT_TRUE(cover->Mirage());
  EXPECT_FALSE(window->IsWindowVisible());
  EXPECT_EQ(cover->menuCalls.size(), 6u) << "mirage is no menu call";
  // No property sheet is open here, yet the page object already carries the new value, so a page
  // opened later would start from it.
  EXPECT_EQ(cover->CoverPage()->MirageValue(), 1) << "the page follows";
}

TEST_F(CoverWindowTest, ThePaintIsAFrameFivePixelsInside) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  const HWND hwnd = cover->CoverWindow()->GetSafeHwnd();
  // WM_PRINTCLIENT makes the window paint into the canvas, so the pixels do not depend on what is
  // visible on the desktop. The canvas has the window's 200 x 100 size, which makes canvas and
  // client coordinates equal.
  DibCanvas canvas(200, 100, RGB(255, 255, 255));
  ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()), PRF_CLIENT);
  // The frame's outer edge runs from 5 to 194 across and from 5 to 94 down, as the far sides 200 -
  // 5 and 100 - 5 are exclusive. Its 3 pixels grow inwards, so column 7 still has the frame colour
  // and column 8 has not.
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(200, 0, 180));
  EXPECT_EQ(canvas.Pixel(7, 50), RGB(200, 0, 180)) << "3 pixels wide, inside the frame";
  EXPECT_EQ(canvas.Pixel(8, 50), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(4, 4), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(194, 94), RGB(200, 0, 180));
  EXPECT_EQ(canvas.Pixel(195, 95), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(50, 50), RGB(255, 255, 255)) << "nothing inside";
}

// The second cover must get its window although the class is already registered. Equal class names
// with different handles show that the registration is reused and the window is not.
TEST_F(CoverWindowTest, TwoCoversShareOneWindowClass) {
  CRecordingCover* one = MakeCover(&top, L"One", kSmall);
  CRecordingCover* two = MakeCover(&top, L"Two", L"2 1 1 1 1");
  wchar_t first[128] = {};
  wchar_t second[128] = {};
  ::GetClassNameW(one->CoverWindow()->GetSafeHwnd(), first, 128);
  ::GetClassNameW(two->CoverWindow()->GetSafeHwnd(), second, 128);
  EXPECT_STREQ(first, second);
  EXPECT_NE(one->CoverWindow()->GetSafeHwnd(), two->CoverWindow()->GetSafeHwnd());
}

TEST_F(CoverWindowTest, RightAndCtrlLeftClicksArePostedToThePageAtThePagePoint) {
  // With the page at the screen's origin, page and screen coordinates would be equal and a missing
  // conversion would go unnoticed. The shift to (100, 100) makes them differ.
  top.PageWindow()->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  CWCoverWindow* window = cover->CoverWindow();
  MSG stale;
  // Clicks that may already wait in the queue are removed first; otherwise TakePosted could return
  // one of them instead of the click under test.
  while (TakePosted(WM_RBUTTONDOWN, stale) || TakePosted(WM_LBUTTONDOWN, stale)) {
  }
  // Screen (500, 300) in the window's client coordinates.
  CPoint at(500, 300);
  // The cover stands at screen (150, 150), so the point becomes (350, 150) in its client area.
  // That lies outside its 200 x 100 pixels, which does not matter because the message is sent
  // straight to the window.
  window->ScreenToClient(&at);
  window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  MSG posted{};
  ASSERT_TRUE(TakePosted(WM_RBUTTONDOWN, posted));
  // The high word is y and the low word is x: 0xC8 is 200 and 0x190 is 400, which is screen (500,
  // 300) less the page's origin (100, 100).
  EXPECT_EQ(static_cast<std::uint32_t>(posted.lParam), 0x00C80190u);
  EXPECT_EQ(posted.wParam, static_cast<WPARAM>(MK_RBUTTON));

  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(at.x, at.y));
  ASSERT_TRUE(TakePosted(WM_LBUTTONDOWN, posted));
  EXPECT_EQ(static_cast<std::uint32_t>(posted.lParam), 0x00C80190u);
  EXPECT_EQ(posted.wParam, static_cast<WPARAM>(MK_LBUTTON | MK_CONTROL));
  EXPECT_TRUE(cover->downs.empty()) << "the cover is moved, no point grabbed";

  // The same point without Ctrl shows that the key decides: nothing is posted to the page and the
  // cover's own OnBtnDown runs.
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_FALSE(TakePosted(WM_LBUTTONDOWN, posted)) << "without Ctrl the click stays the cover's";
  EXPECT_EQ(cover->downs.size(), 1u);
}

TEST_F(CoverWindowTest, MirageByCommandIsMatchedExactly) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  DrawOnCanvas(cover);
  CWCoverWindow* window = cover->CoverWindow();
  CGraphModCommand on(L"CoverWindow:Mirage");
  on.IntValue = 1;
  // The return value 1 tells that the command was taken.
  EXPECT_EQ(cover->ProcessGMCommand(&on), 1);
  EXPECT_TRUE(cover->Mirage());
  EXPECT_FALSE(window->IsWindowVisible()) << "hidden at once";
  DrawOnCanvas(cover);
  EXPECT_FALSE(window->IsWindowVisible()) << "nothing drawn in mirage";
  EXPECT_TRUE(HatchesOf(cover).empty());

  // One name has an extra character and the other differs in case. Both carry 0, so a loose match
  // would switch mirage off and be noticed.
  for (const wchar_t* other : {L"CoverWindow:Mirage2", L"coverwindow:mirage"}) {
    CGraphModCommand command(other);
    command.IntValue = 0;
    cover->ProcessGMCommand(&command);
    EXPECT_TRUE(cover->Mirage()) << "not taken: " << CStringA(other).GetString();
  }

  CGraphModCommand off(L"CoverWindow:Mirage");
  off.IntValue = 0;
  EXPECT_EQ(cover->ProcessGMCommand(&off), 1);
  EXPECT_FALSE(cover->Mirage());
  EXPECT_EQ(cover->CoverPage()->MirageValue(), 0);
  EXPECT_FALSE(window->IsWindowVisible()) << "shown by the next draw";
  // Moved meanwhile: the next draw places it over the new rectangle.
  cover->ShiftPos(0.25f, 0.5f, false);
  // The new corner is 0.5 + 0.25 = 0.75 across and 0.5 + 0.5 = 1 down, which is (75, 100) in
  // pixels. The size stays 200 x 100, so the far corner is (275, 200).
  DrawOnCanvas(cover);
  EXPECT_TRUE(window->IsWindowVisible());
  EXPECT_EQ(PlacedRect(cover), CRect(75, 100, 275, 200));

  CGraphModCommand two(L"CoverWindow:Mirage");
  // Mirage is off at this point, so a value of 2 treated as true would turn it on and fail the
  // check.
  two.IntValue = 2;
  cover->ProcessGMCommand(&two);
  EXPECT_FALSE(cover->Mirage()) << "only 1 turns it on";
}

TEST_F(CoverWindowTest, AnOpaqueCoverHatchesInItsColourATransparentOneNot) {
  CRecordingCover* clear = MakeCover(&top, L"Clear", kSmall);
  EXPECT_TRUE(HatchesOf(clear).empty());
  // The colour has its own layout line, which must exist before the cover is created. The last
  // geometry value 0 in the next line makes the cover opaque.
  seas.Layout().SetLine(L"Opaque_CGRectangle_RGB", L"10 20 30");
  CRecordingCover* opaque = MakeCover(&top, L"Opaque", L"0.5 0.5 1 2 0");
  ASSERT_EQ(opaque->Color(), RGB(10, 20, 30));
  std::vector<COLORREF> colours;
  EXPECT_EQ(HatchesOf(opaque, &colours), (std::vector<std::uint32_t>{HS_DIAGCROSS}));
  EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(10, 20, 30)}));
  // On a canvas: the hatch lies inside the rectangle, the background between
  // its lines is left alone.
  DibCanvas canvas(400, 300, RGB(255, 255, 255));
  opaque->OnDraw(&canvas.dc);
  int hatched = 0;
  int untouched = 0;
  // All 200 x 100 pixels of the rectangle are sorted into hatch colour or not. The bounds are
  // loose on purpose of the pattern: both lines and gaps must be there in number, whatever the
  // exact position of the lines.
  for (int y = 50; y < 150; ++y)
    for (int x = 50; x < 250; ++x)
      (canvas.Pixel(x, y) == RGB(10, 20, 30) ? hatched : untouched) += 1;
  EXPECT_GT(hatched, 1000);
  EXPECT_GT(untouched, 1000);
  EXPECT_EQ(canvas.Pixel(40, 40), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(260, 160), RGB(255, 255, 255));
}

TEST_F(CoverWindowTest, MetafileExportAndPrintingDrawTheHatchButLeaveTheWindowWhereItIs) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", L"0.5 0.5 1 2 0");
  DrawOnCanvas(cover);
  const CRect before = PlacedRect(cover);
  ASSERT_EQ(before, CRect(50, 50, 250, 150));
  EXPECT_EQ(HatchesOf(cover).size(), 1u);
  EXPECT_EQ(PlacedRect(cover), before) << "an EMF's coordinates are not the page window's";

  // A printer's context with another origin and scale.
  DibCanvas paper(800, 600, RGB(255, 255, 255));
  // The flag makes the memory context count as a printing one, so no printer is needed.
  paper.dc.m_bPrinting = TRUE;
  paper.dc.SetMapMode(MM_ANISOTROPIC);
  paper.dc.SetWindowExt(1, 1);
  paper.dc.SetViewportExt(2, 2);
  paper.dc.SetViewportOrg(30, 20);
  cover->OnDraw(&paper.dc);
  EXPECT_EQ(PlacedRect(cover), before);
  int hatched = 0;
  // The rectangle under this mapping: x 50 * 2 + 30 = 130 to 250 * 2 + 30 = 530, y 50 * 2 + 20 =
  // 120 to 150 * 2 + 20 = 320. A window placed from these device coordinates would have left its
  // old place.
  for (int y = 120; y < 320; ++y)
    for (int x = 130; x < 530; ++x)
      hatched += paper.Pixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(hatched, 1000) << "the hatch is printed";
  EXPECT_TRUE(cover->CoverWindow()->IsWindowVisible());
}

TEST_F(CoverWindowTest, AttachedCoversTakeTheParentsPlaceAndFollowIt) {
  seas.Layout().SetLine(L"Frame_CGRectangle", L"1 1 2 3 0");
  auto* parent = top.Add<CGRectangle>(L"CGRectangle", L"Frame");
  ASSERT_NE(parent, nullptr);
  CRecordingCover* cover = MakeCover(parent, L"Cover", kSmall);
  EXPECT_EQ(cover->ParentRectangle(), parent);
  EXPECT_EQ(cover->Attach(), 1) << "attached by default";
  // The cover's own line kSmall is overridden: position and size come from the frame's "1 1 2 3
  // 0", where the height 2 stands before the width 3.
  EXPECT_FLOAT_EQ(cover->XPos(), 1.0f);
  EXPECT_FLOAT_EQ(cover->YPos(), 1.0f);
  EXPECT_FLOAT_EQ(cover->Width(), 3.0f);
  EXPECT_FLOAT_EQ(cover->Height(), 2.0f);
  DrawOnCanvas(cover);
  EXPECT_EQ(PlacedRect(cover), CRect(100, 100, 400, 300));

  // A move of the parent reaches the cover at once, before any drawing; the draw that follows only
  // brings the window after it, 50 pixels right and 25 down.
  parent->ShiftPos(0.5f, 0.25f, false);
  EXPECT_FLOAT_EQ(cover->XPos(), 1.5f) << "moved along";
  EXPECT_FLOAT_EQ(cover->YPos(), 1.25f);
  DrawOnCanvas(cover);
  EXPECT_EQ(PlacedRect(cover), CRect(150, 125, 450, 325));

  // The parent's size is taken only at post-creation and on Apply with
  // attach on.
  parent->SetSize(1.0f, 1.0f, false);
  DrawOnCanvas(cover);
  EXPECT_FLOAT_EQ(cover->Width(), 3.0f);
  // Attaching again is the step that copies the size. Until then the cover keeps its width of 3
  // although the parent has shrunk to 1.
  cover->DoAttachToParent();
  EXPECT_FLOAT_EQ(cover->Width(), 1.0f);
  EXPECT_FLOAT_EQ(cover->Height(), 1.0f);
}

TEST_F(CoverWindowTest, UnderAModuleThatIsNoRectangleAttachDoesNothingAndTheWheelAnswersZero) {
  auto* plain = new CGraphMod;
  plain->Create(L"Plain", &top);
  top.AddModule(plain);
  CRecordingCover* cover = MakeCover(plain, L"Cover", kSmall);
  EXPECT_EQ(cover->ParentRectangle(), nullptr);
  // The attach switch stays on even without a parent rectangle. It records the wish, and
  // DoAttachToParent has to cope with the null parent, leaving the cover's own geometry as it was.
  EXPECT_EQ(cover->Attach(), 1);
  cover->DoAttachToParent();
  EXPECT_FLOAT_EQ(cover->XPos(), 0.5f);
  EXPECT_FLOAT_EQ(cover->Width(), 2.0f);
  EXPECT_EQ(cover->OnMouseWheel(0, 120, CPoint(1, 1)), 0);
  DrawOnCanvas(cover);
  // The wheel distance is in the high word of wParam. The same answer must come through the
  // window's message as from the direct call above.
  EXPECT_EQ(cover->CoverWindow()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(60, 60)), 0);
}

TEST_F(CoverWindowTest, TheWheelGoesToTheParentRectangleUnchanged) {
  auto* parent = new CWheelRectangle;
  seas.Layout().SetLine(L"Wheel_CGRectangle", L"1 1 2 3 0");
  parent->Create(L"Wheel", &top);
  top.AddModule(parent);
  CRecordingCover* cover = MakeCover(parent, L"Cover", kSmall);
  // The 7 can come from nowhere but the parent's override, so it proves that the answer is passed
  // back. The negative distance checks that sign and size survive.
  EXPECT_EQ(cover->OnMouseWheel(0, -240, CPoint(3, 4)), 7);
  EXPECT_EQ(parent->wheels, 1);
  EXPECT_EQ(parent->lastDelta, -240);
}

TEST_F(CoverWindowTest, KeysAreReadWrittenAndRemoved) {
  // Both lines hold the opposite of the defaults, so the values below can only come from the
  // layout. The key contains CGCover and not the class name CGCoverWindow.
  seas.Layout().SetLine(L"Cover_CGCover_AttachToParent", L"0");
  seas.Layout().SetLine(L"Cover_CGCover_Mirage", L"1");
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  EXPECT_EQ(cover->Attach(), 0);
  EXPECT_TRUE(cover->Mirage());
  DrawOnCanvas(cover);
  EXPECT_FALSE(cover->CoverWindow()->IsWindowVisible()) << "mirage from the layout";
  cover->DoMirage(false);
  cover->SetAttach(1);
  cover->Save();
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Cover_CGCover_AttachToParent"), L"1");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Cover_CGCover_Mirage"), L"0");
  cover->RemoveParams();
  EXPECT_EQ(seas.Layout().FindEntry(L"Cover_CGCover_AttachToParent"), nullptr);
  EXPECT_EQ(seas.Layout().FindEntry(L"Cover_CGCover_Mirage"), nullptr);
  // Removing the cover's parameters also removes the geometry line of its base class, not just the
  // two switches.
  EXPECT_EQ(seas.Layout().FindEntry(L"Cover_CGRectangle"), nullptr);

  // A new cover creates both keys with their defaults.
  MakeCover(&top, L"Fresh", kSmall);
  EXPECT_NE(seas.Layout().FindEntry(L"Fresh_CGCover_AttachToParent"), nullptr);
  EXPECT_NE(seas.Layout().FindEntry(L"Fresh_CGCover_Mirage"), nullptr);
}

TEST_F(CoverWindowTest, TheCoverIsCreatableByItsRegisteredName) {
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGCoverWindow"), RUNTIME_CLASS(CGCoverWindow));
  seas.Layout().SetLine(L"Named_CGRectangle", kSmall);
  // Add builds the object from its registered name and does not post-create it, so the overlay
  // object exists at first without a window handle.
  auto* cover = top.Add<CGCoverWindow>(L"CGCoverWindow", L"Named");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->IsKindOf(RUNTIME_CLASS(CGRectangle)));
  EXPECT_NE(cover->CoverWindow(), nullptr);
  EXPECT_EQ(cover->CoverWindow()->GetSafeHwnd(), nullptr) << "the window comes with post-creation";
  cover->InitialUpdate();
  EXPECT_NE(cover->CoverWindow()->GetSafeHwnd(), nullptr);
}

// Adds the property sheet to the fixture. Open must come before Apply, since Apply presses the
// button of the sheet that Open stored.
class CoverPageTest : public CoverWindowTest {
protected:
  void TearDown() override {
    // The sheet is closed while the cover it edits still exists, before the base class takes the
    // page down. The resource language outlives a test, so it is set back for the ones that
    // follow.
    modulesheet::CancelIfOpen(sheet);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    CoverWindowTest::TearDown();
  }

  HWND Open(CGCoverWindow* cover) {
    return modulesheet::OpenOnPage(*cover, cover->CoverPage(), sheet);
  }
  // CheckDlgButton changes the box without notifying the page. The press afterwards is what tells
  // the page that its switch was changed.
  void Click(HWND page, int id, bool check) {
    ::CheckDlgButton(page, id, check ? BST_CHECKED : BST_UNCHECKED);
    uitest::PressButton(page, id);
    uitest::PumpPending();
  }
  void Apply() {
    sheet->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  static bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }

  CGModPropSheet* sheet = nullptr;
};

TEST_F(CoverPageTest, ThePageLoadsInGermanForItalianAndShowsBothSwitches) {
  // The language has to be chosen before the sheet is opened, because the dialog's texts are fixed
  // when its resource is loaded.
  AfxSetResourceLanguage(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN));
  seas.Layout().SetLine(L"Frame_CGRectangle", L"1 1 2 3 0");
  auto* parent = top.Add<CGRectangle>(L"CGRectangle", L"Frame");
  CRecordingCover* cover = MakeCover(parent, L"Cover", kSmall);
  HWND page = Open(cover);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_CW_ATTACH)), L"An übergeordnetes Modul anbinden");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_CW_MIRAGE)), L"\"Mirage\"");
  EXPECT_TRUE(Checked(page, IDC_CW_ATTACH));
  EXPECT_FALSE(Checked(page, IDC_CW_MIRAGE));
  HWND window = sheet->GetSafeHwnd();
  RECT outer;
  ::GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"belqora-cover-page.png"));

  // The menu loads in German for Italian too.
  HMENU menu = ::LoadMenuW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDR_COVER_MENU));
  ASSERT_NE(menu, nullptr);
  HMENU popup = ::GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  wchar_t text[64] = {};
  ::GetMenuStringW(popup, 32773, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Punkt löschen");
  ::GetMenuStringW(popup, 32774, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"\"Mirage\"");
  // GetMenuString returns the length of the text, so a result above 0 shows that the command
  // exists and has a caption.
  for (UINT id : {32771u, 32772u, 32775u, 32776u, 32777u})
    EXPECT_GT(::GetMenuStringW(popup, id, text, 64, MF_BYCOMMAND), 0) << id;
  ::DestroyMenu(menu);
}

TEST_F(CoverPageTest, ApplyTakesMirageAndDetachesOrAttaches) {
  seas.Layout().SetLine(L"Frame_CGRectangle", L"1 1 2 3 0");
  auto* parent = top.Add<CGRectangle>(L"CGRectangle", L"Frame");
  CRecordingCover* cover = MakeCover(parent, L"Cover", kSmall);
  DrawOnCanvas(cover);
  HWND page = Open(cover);
  ASSERT_NE(page, nullptr);
  Click(page, IDC_CW_MIRAGE, true);
  Click(page, IDC_CW_ATTACH, false);
  Apply();
  EXPECT_TRUE(cover->Mirage());
  EXPECT_EQ(cover->Attach(), 0);
  EXPECT_FALSE(cover->CoverWindow()->IsWindowVisible());
  // Apply also writes both switches to the layout; the test has not called Save.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Cover_CGCover_Mirage"), L"1");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Cover_CGCover_AttachToParent"), L"0");

  // Detached, the parent's new size is not taken; attached again on Apply it
  // is.
  parent->SetSize(1.5f, 1.0f, false);
  Click(page, IDC_CW_MIRAGE, false);
  Apply();
  EXPECT_FALSE(cover->Mirage());
  // The parent is 1.5 wide by now, but the detached cover keeps the 3 it took at its creation.
  EXPECT_FLOAT_EQ(cover->Width(), 3.0f);
  Click(page, IDC_CW_ATTACH, true);
  Apply();
  EXPECT_EQ(cover->Attach(), 1);
  // SetSize takes the width first, unlike the geometry line, so 1.5 is the width and 1 the height
  // that the cover picks up.
  EXPECT_FLOAT_EQ(cover->Width(), 1.5f);
  EXPECT_FLOAT_EQ(cover->Height(), 1.0f);
}

TEST_F(CoverPageTest, TheMirageCommandReachesAnOpenPagesBox) {
  CRecordingCover* cover = MakeCover(&top, L"Cover", kSmall);
  HWND page = Open(cover);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Checked(page, IDC_CW_MIRAGE));
  CGraphModCommand on(L"CoverWindow:Mirage");
  on.IntValue = 1;
  // The box must change while the sheet is open and without Apply, so the command has to update
  // the page's control as well as its value.
  cover->ProcessGMCommand(&on);
  EXPECT_TRUE(Checked(page, IDC_CW_MIRAGE));
}

}  // namespace covertest
