// The gauge manager and its view: the grid of real gauge windows, sources
// coming and going with their ids, the id list and the gauges' entries in
// the seas, copies of a manager, dragging a gauge by mouse onto another or
// out of the view, the view's ground and activation, and a picture of one
// gauge of each style.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <scope/scope.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "GaugeSeaLists.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/ViewHost.h"

namespace {

using Pane = CAnalogAnzeigePane;
using View = ViewHost<CAnalogAnzeigeView>;

class GaugeManagerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    // The host is as large as the largest area used in the grid test, 1000 x 400.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"GaugeHost", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 400,
                              nullptr, nullptr));
  }
  // The gauges' windows are children of the host and go with it, before the seas are cleaned up
  // and the remaining messages are removed.
  void TearDown() override {
    if (host.GetSafeHwnd())
      host.DestroyWindow();
    CSeaBase::Cleanup();
    uitest::PumpPending();
  }
  static CResourceSea* Sea() { return CSeaBase::PreferenceSea(); }
  static void Liste(const wchar_t* name, std::initializer_list<const wchar_t*> zeilen) { gaugetest::Liste(name, zeilen); }
  static std::vector<CString> Zeilen(const wchar_t* name) { return gaugetest::Zeilen(name); }
  // The gauge's rectangle in its parent's client area.
  static CRect Lage(CAnalogAnzeigePane* pane) {
    CRect r;
    pane->GetWindowRect(&r);
    // ScreenToClient converts both corners of the rectangle, so width and height are kept.
    pane->GetParent()->ScreenToClient(&r);
    return r;
  }
  // Lists the ids in the order of their places. IdMap is the reverse view, from an id to its
  // place, and the tests compare both to find them out of step.
  static std::vector<int> Ids(const CAnalogAnzeiger& m) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < m.Anzahl(); ++i)
      ids.push_back(m.IdAn(i));
    return ids;
  }
  CWnd host;
};

TEST_F(GaugeManagerTest, OccupiedGaugesFillTheGridRowByRow) {
  // The number of columns follows the shape of the area. Cells have whole pixels: 400 / 3 gives
  // 133 and leaves one row unused, and five gauges in three columns leave the last cell empty.
  struct Fall {
    int n;
    CRect bereich;
    std::vector<CPoint> ecken;
    CSize zelle;
  } faelle[] = {
      {4, CRect(0, 0, 400, 400), {{0, 0}, {0, 100}, {0, 200}, {0, 300}}, {400, 100}},
      {6, CRect(0, 0, 600, 400), {{0, 0}, {300, 0}, {0, 133}, {300, 133}, {0, 266}, {300, 266}}, {300, 133}},
      {5, CRect(0, 0, 1000, 400), {{0, 0}, {333, 0}, {666, 0}, {0, 200}, {333, 200}}, {333, 200}},
  };
  for (const Fall& f : faelle) {
    CAnalogAnzeiger m;
    m.Create(&host, f.bereich);
    for (int i = 0; i < f.n; ++i)
      EXPECT_EQ(m.QuelleAnmelden(Pane::dtDigital, true, true, true), i);
    for (int i = 0; i < f.n; ++i) {
      CAnalogAnzeigePane* pane = m.PaneVon(i);
      ASSERT_NE(pane, nullptr);
      EXPECT_TRUE(pane->IsWindowVisible()) << i;
      EXPECT_EQ(Lage(pane), CRect(f.ecken[static_cast<std::size_t>(i)], f.zelle)) << f.n << " gauges, gauge " << i;
      // With every gauge occupied and none moved, place and id are the same.
      EXPECT_EQ(m.ValidPlane(i), i);
    }
    // The windows are destroyed before the next manager puts its own into the same host.
    m.DestroyWindows();
  }
}

TEST_F(GaugeManagerTest, ASourceThatLeavesFreesItsCellAndTheNextOneTakesItsGauge) {
  CAnalogAnzeiger m;
  m.Create(&host, CRect(0, 0, 400, 400));
  for (int i = 0; i < 3; ++i)
    m.QuelleAnmelden(Pane::dtBalken, true, true, true);
  ASSERT_TRUE(m.NameSetzen(L"Middle", 1));
  // Signing off hides the gauge but does not delete it: PaneVon still returns it below, and its
  // name and style are kept for the next source.
  ASSERT_TRUE(m.QuelleAbmelden(1));
  EXPECT_FALSE(m.QuelleAbmelden(1)) << "not occupied any more";
  EXPECT_FALSE(m.PaneVon(1)->IsWindowVisible());
  // Two occupied gauges share the height of 400, so id 2 moves up to the second cell, from 200 to
  // 400.
  EXPECT_EQ(Lage(m.PaneVon(2)), CRect(0, 200, 400, 400)) << "the gap is closed";
  EXPECT_FALSE(m.NeueDaten(1.0f, 1));
  // A gauge without a source answers like an unknown id, although its pane still exists.
  EXPECT_EQ(m.DisplayType(1), Pane::dtKeine);
  EXPECT_EQ(m.ValidPlane(1), -1);

  // The next source gets the free gauge with its id and its settings.
  EXPECT_EQ(m.QuelleAnmelden(Pane::dtAuge, false, false, false), 1);
  // The style and switches passed in apply to new gauges. A reused one keeps its own, so the
  // requested eye remains a bar.
  EXPECT_EQ(m.DisplayType(1), Pane::dtBalken);
  EXPECT_EQ(m.PaneVon(1)->Name(), CString(L"Middle"));
  EXPECT_EQ(Lage(m.PaneVon(1)), CRect(0, 133, 400, 266));
  // No fourth gauge was created for the new source.
  EXPECT_EQ(m.Anzahl(), 3u);

  // Unknown ids change nothing.
  for (int id : {-1, 3, 99}) {
    // 3 is the first id not yet given out, so it checks the boundary; -1 is what failed searches
    // return.
    EXPECT_FALSE(m.NeueDaten(5.0f, id)) << id;
    EXPECT_FALSE(m.KeineDaten(id)) << id;
    EXPECT_FALSE(m.NameSetzen(L"x", id)) << id;
    EXPECT_FALSE(m.EinheitSetzen(L"V", id)) << id;
    EXPECT_FALSE(m.ZahlenformatSetzen(3, 1, id)) << id;
    EXPECT_FALSE(m.SimulationSetzen(true, id)) << id;
    EXPECT_FALSE(m.WertOK(id)) << id;
    EXPECT_FALSE(m.IsInstantDisplay(id)) << id;
    // This form signs on for an existing id and does not create a gauge when there is none.
    EXPECT_FALSE(m.QuelleAnmelden(id)) << id;
    EXPECT_EQ(m.DisplayType(id), Pane::dtKeine) << id;
    EXPECT_EQ(m.ValidPlane(id), -1) << id;
  }
  EXPECT_TRUE(m.NeueDaten(5.0f, 2));
  EXPECT_TRUE(m.WertOK(2));
  EXPECT_TRUE(m.IsInstantDisplay(2));
  EXPECT_EQ(m.get_id(m.PaneVon(2)), 2);
  EXPECT_EQ(m.get_id(nullptr), -1);
  Pane fremd;
  // A pane that the manager does not hold is answered with -1, like a null pointer.
  EXPECT_EQ(m.get_id(&fremd), -1);
  m.DestroyWindows();
}

TEST_F(GaugeManagerTest, ACopyOfAModelGoesBeforeTheGaugeOfTheId) {
  CAnalogAnzeiger m;
  m.Create(&host, CRect(0, 0, 400, 400));
  for (int i = 0; i < 3; ++i)
    m.QuelleAnmelden(Pane::dtDigital, true, true, true);
  m.PaneVon(0)->FarbschemaSetzen(5);
  // The model is a separate pane without a window, and the manager makes its own gauge from it.
  const Pane model(*m.PaneVon(0));
  // The second argument decides the place and not the id: the new gauge gets the next free id, 3,
  // and stands before id 1.
  EXPECT_EQ(m.QuelleAnmelden(model, 1), 3);
  EXPECT_EQ(Ids(m), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(m.ValidPlane(3), 1);
  // The gauges behind the insertion move on by one, so id 2 goes from place 2 to place 3.
  EXPECT_EQ(m.ValidPlane(2), 3);
  EXPECT_EQ(m.PaneVon(3)->Farbschema(), 5);
  EXPECT_NE(m.PaneVon(3), m.PaneVon(0));
  // An unknown or negative id appends.
  EXPECT_EQ(m.QuelleAnmelden(model, 42), 4);
  EXPECT_EQ(m.QuelleAnmelden(model, -1), 5);
  EXPECT_EQ(Ids(m), (std::vector<int>{0, 3, 1, 2, 4, 5}));
  m.DestroyWindows();
}

TEST_F(GaugeManagerTest, TheIdListPlacesAscendingIdsFirst) {
  // Each line is an id and its place. Ids 5 and 2 both want place 0, one line is unreadable, and
  // id 5 appears twice.
  Liste(L"Bench", {L"5 0", L"2 0", L"bad", L"5 3"});
  Sea()->SetLine(L"Bench-5-Aussehen", L"1 2 4 2 2");
  CAnalogAnzeiger m;
  // No Create has been called: the settings can be read before the manager has an area or windows.
  EXPECT_TRUE(m.ReadSettings(Sea(), L"Bench"));
  ASSERT_EQ(m.Anzahl(), 2u);
  // The lower id wins the contested place, so 2 gets 0 and 5 moves to 1. The unreadable line and
  // the repeated id add no gauge.
  EXPECT_EQ(m.IdMap(), (std::map<int, std::size_t>{{2, 0}, {5, 1}}));
  EXPECT_EQ(Ids(m), (std::vector<int>{2, 5}));
  EXPECT_EQ(m.PaneVon(5)->AnzeigeTyp(), Pane::dtZeiger) << "its entries are loaded";
  EXPECT_EQ(m.PaneVon(2)->AnzeigeTyp(), Pane::dtDigital);
  EXPECT_FALSE(m.PaneVon(5)->Belegt()) << "sources register themselves";
  EXPECT_EQ(m.DisplayType(5), Pane::dtKeine);
  // The gauge exists from the list but shows nothing until its source signs on with the stored id.
  EXPECT_TRUE(m.QuelleAnmelden(5));
  EXPECT_EQ(m.DisplayType(5), Pane::dtZeiger);

  // A list with fewer entries drops the gauges beyond; a missing list keeps all.
  Liste(L"Bench", {L"7 0"});
  EXPECT_TRUE(m.ReadSettings(Sea(), L"Bench"));
  EXPECT_EQ(Ids(m), (std::vector<int>{7}));
  EXPECT_TRUE(m.ReadSettings(Sea(), L"Elsewhere"));
  EXPECT_EQ(Ids(m), (std::vector<int>{7}));
  // Places beyond the list are moved to the first free one.
  Liste(L"Far", {L"0 9", L"1 0"});
  CAnalogAnzeiger weit;
  weit.ReadSettings(Sea(), L"Far");
  // Id 1 gets the valid place it asks for before the misplaced id 0 looks for a free one, so 0
  // ends at place 1 and not at 0.
  EXPECT_EQ(weit.IdMap(), (std::map<int, std::size_t>{{0, 1}, {1, 0}}));
}

TEST_F(GaugeManagerTest, WritingKeepsOnlyOccupiedGaugesInDensePlaces) {
  CAnalogAnzeiger m;
  m.Create(&host, CRect(0, 0, 400, 400));
  for (int i = 0; i < 3; ++i)
    m.QuelleAnmelden(Pane::dtDigital, true, true, true);
  m.NameSetzen(L"Torque", 2);
  // Before any read the stored list stays as it is.
  Liste(L"Rig", {L"9 0"});
  // Without a read, the manager cannot know what the stored list contains, so it leaves the list
  // alone and writes just the entries of its gauges.
  EXPECT_TRUE(m.WriteSettings(Sea(), L"Rig"));
  EXPECT_EQ(Zeilen(L"Rig"), (std::vector<CString>{L"9 0"}));
  EXPECT_TRUE(Sea()->HasEntry(L"Rig-2-Aussehen")) << "the gauges' entries are written all the same";

  CAnalogAnzeiger leser;
  EXPECT_TRUE(leser.ReadSettings(Sea(), L"Missing"));
  m.QuelleAbmelden(1);
  // The entry left by the first write is removed, so that finding it again would prove that a
  // gauge without a source was written.
  Sea()->Delete(L"Rig-1-Aussehen");
  // Reading a list that does not exist keeps the gauges, but from now on the manager may write the
  // list.
  ASSERT_TRUE(m.ReadSettings(Sea(), L"Nothing"));  // the list source has read now
  EXPECT_TRUE(m.WriteSettings(Sea(), L"Rig"));
  // Places are counted anew over the occupied gauges: id 2 had place 2 and is stored with place 1,
  // while its id stays the same.
  EXPECT_EQ(Zeilen(L"Rig"), (std::vector<CString>{L"0 0", L"2 1"}));
  EXPECT_FALSE(Sea()->HasEntry(L"Rig-1-Aussehen"));
  for (const wchar_t* teil : {L"Aussehen", L"Anzeigen", L"Marken", L"Simulation"})
    EXPECT_TRUE(Sea()->HasEntry((CString(L"Rig-2-") + teil).GetString())) << teil;
  CResourceEntry* anzeigen = Sea()->FindEntry(L"Rig-2-Anzeigen");
  ASSERT_NE(anzeigen, nullptr);
  EXPECT_EQ(anzeigen->GetString(0), CString(L"Torque"));

  // What was written reads back.
  CAnalogAnzeiger wieder;
  ASSERT_TRUE(wieder.ReadSettings(Sea(), L"Rig"));
  EXPECT_EQ(wieder.IdMap(), (std::map<int, std::size_t>{{0, 0}, {2, 1}}));
  EXPECT_EQ(wieder.PaneVon(2)->Name(), CString(L"Torque"));
  m.DestroyWindows();
}

TEST_F(GaugeManagerTest, CopiesShareTheGaugesAndTheLastOneDeletesThem) {
  // The count is taken before any gauge exists, so the host's window does not disturb the
  // comparisons.
  const std::size_t vorher = uitest::CountThreadWindows();
  auto original = std::make_unique<CAnalogAnzeiger>();
  original->Create(&host, CRect(0, 0, 400, 400));
  original->QuelleAnmelden(Pane::dtDigital, true, true, true);
  original->QuelleAnmelden(Pane::dtZeiger, true, true, true);
  EXPECT_EQ(uitest::CountThreadWindows(), vorher + 2);
  CAnalogAnzeiger kopie(*original);
  CAnalogAnzeiger zugewiesen;
  zugewiesen = *original;
  // Copying a manager does not copy its panes. Both managers refer to the same objects, so a
  // change through one is seen through the other.
  EXPECT_EQ(kopie.PaneVon(1), original->PaneVon(1));
  EXPECT_EQ(zugewiesen.IdMap(), original->IdMap());
  original.reset();
  EXPECT_EQ(uitest::CountThreadWindows(), vorher + 2) << "the copies still hold the gauges";
  // The value is set through one copy and read through the other below.
  EXPECT_TRUE(kopie.NeueDaten(3.0f, 1));
  EXPECT_EQ(zugewiesen.PaneVon(1)->Wert(), 3.0f);
  // Assigning an empty manager gives up this copy's share; the gauges live on because the other
  // copy still holds them.
  kopie = CAnalogAnzeiger();
  EXPECT_TRUE(zugewiesen.WertOK(1));
  zugewiesen = CAnalogAnzeiger();
  EXPECT_EQ(uitest::CountThreadWindows(), vorher) << "the last holder deleted the gauges with their windows";
}

// ---------------------------------------------------------------- view

class GaugeViewTest : public GaugeManagerTest {
protected:
  // Four draggable gauges in a 400 x 400 view: one column of 400 x 100.
  void VierGauges(View& v) {
    ASSERT_NE(v.view, nullptr);
    v.SetClientSize(400, 400);
    // A drop looks for the window under a point on the screen, so a window covering the frame
    // would receive it instead.
    v.frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (int i = 0; i < 4; ++i)
      v.view->Anzeiger().QuelleAnmelden(Pane::dtDigital, true, true, true);
    uitest::PumpPending();
  }
  // Presses at the client point of the gauge, moves twice and lets go at the
  // screen point.
  static void Ziehen(CAnalogAnzeigePane* pane, CPoint druck, CPoint bildschirmZiel) {
    CPoint ziel = bildschirmZiel;
    // Mouse messages carry coordinates relative to the gauge's client area. For a target outside
    // the gauge they can lie beyond its edges or be negative.
    pane->ScreenToClient(&ziel);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(druck.x, druck.y));
    // This first small move starts the drag and fixes the point by which the gauge is held; the
    // second one goes to the target.
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(druck.x + 3, druck.y + 3));
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ziel.x, ziel.y));
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ziel.x, ziel.y));
    uitest::PumpPending();
  }
};

TEST_F(GaugeViewTest, CreatingAndSizingTheViewSetTheArea) {
  View v;
  ASSERT_NE(v.view, nullptr);
  v.SetClientSize(600, 400);
  // Nobody calls Create here: the view gives its manager the parent window and the area itself,
  // and again after each change of size.
  EXPECT_EQ(v.view->Anzeiger().Bereich(), CRect(0, 0, 600, 400));
  for (int i = 0; i < 6; ++i)
    v.view->Anzeiger().QuelleAnmelden(Pane::dtDigital, true, true, true);
  // Six gauges in 600 x 400 make two columns and three rows. The last starts at 2 * 133 = 266 and
  // ends at 399, with one pixel row left over.
  EXPECT_EQ(Lage(v.view->Anzeiger().PaneVon(5)), CRect(300, 266, 600, 399));
  EXPECT_EQ(v.view->Anzeiger().PaneVon(0)->GetParent()->m_hWnd, v.view->m_hWnd);
  v.SetClientSize(400, 400);
  // The gauges are laid out again without any of them being signed on anew.
  EXPECT_EQ(Lage(v.view->Anzeiger().PaneVon(5)), CRect(200, 266, 400, 399));
}

TEST_F(GaugeViewTest, DraggingTheFirstOfFourOntoTheThirdRotatesThem) {
  // The drop finds the window under the point: this frame stays on top, and
  // away from where the other tests' windows open (they may run at the same
  // time in other processes).
  View v(CRect(560, 40, 960, 440));
  VierGauges(v);
  CAnalogAnzeiger& m = v.view->Anzeiger();
  for (int i = 0; i < 4; ++i)
    m.PaneVon(i)->SetDraggable(true);
  CRect dritter;
  m.PaneVon(2)->GetWindowRect(&dritter);
  // This checks a precondition: if another window covers the point, the test stops here and not
  // with a puzzling order later.
  ASSERT_EQ(CWnd::WindowFromPoint(dritter.CenterPoint()), m.PaneVon(2));
  Ziehen(m.PaneVon(0), CPoint(20, 20), dritter.CenterPoint());
  // The dragged gauge is taken out and put at the target's place, 2. Those between move up by one;
  // the two are not swapped.
  EXPECT_EQ(Ids(m), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(m.IdMap(), (std::map<int, std::size_t>{{0, 2}, {1, 0}, {2, 1}, {3, 3}}));
  EXPECT_EQ(Lage(m.PaneVon(0)), CRect(0, 200, 400, 300)) << "moved to its new cell";
  EXPECT_EQ(Lage(m.PaneVon(1)), CRect(0, 0, 400, 100));
  // The gauge captured the mouse for dragging and must have released it, or later clicks would
  // still go to it.
  EXPECT_EQ(::GetCapture(), nullptr);
  // And back: the last onto the first.
  CRect erster;
  m.PaneVon(1)->GetWindowRect(&erster);
  // The direct call covers the other direction without mouse messages: id 3 goes to place 0, and
  // the others move down by one.
  m.PaneDrag(m.PaneVon(3), m.PaneVon(1), CPoint());
  EXPECT_EQ(Ids(m), (std::vector<int>{3, 1, 2, 0}));
  m.PaneDrag(m.PaneVon(3), m.PaneVon(3), CPoint());
  EXPECT_EQ(Ids(m), (std::vector<int>{3, 1, 2, 0})) << "a drop on itself does nothing";
}

TEST_F(GaugeViewTest, ADropOutsideTellsTheHostTheNewCorner) {
  View v;
  VierGauges(v);
  CAnalogAnzeiger& m = v.view->Anzeiger();
  struct Drop {
    CAnalogAnzeigePane* pane = nullptr;
    CPoint punkt;
    int anzahl = 0;
  } drop;
  // One call makes every gauge draggable and sets the handler for drops outside the view.
  m.SetDraggable(true, [&](CAnalogAnzeigePane* p, CWnd*, const CPoint& punkt) {
    drop.pane = p;
    drop.punkt = punkt;
    ++drop.anzahl;
  });
  CRect rahmen;
  v.frame->GetWindowRect(&rahmen);
  // The point lies 60 pixels to the right of the frame, so the view cannot be found under it.
  const CPoint draussen(rahmen.right + 60, rahmen.top + 50);
  Ziehen(m.PaneVon(1), CPoint(30, 10), draussen);
  // One drag must report one drop, even though several mouse messages were sent.
  EXPECT_EQ(drop.anzahl, 1);
  EXPECT_EQ(drop.pane, m.PaneVon(1));
  // The hot spot is where the first move found the mouse.
  EXPECT_EQ(drop.punkt, CPoint(draussen.x - 33, draussen.y - 13));
  // The manager leaves its own order alone; what happens to the gauge is left to the handler.
  EXPECT_EQ(Ids(m), (std::vector<int>{0, 1, 2, 3}));

  // A gauge that is not draggable is only pressed.
  m.SetDraggable(false, nullptr);
  Ziehen(m.PaneVon(1), CPoint(30, 10), draussen);
  // The same mouse messages no longer start a drag, so the count stays at 1.
  EXPECT_EQ(drop.anzahl, 1);
}

TEST_F(GaugeViewTest, TheGroundIsDarkBlueAndClicksFromOtherFramesDoNotActivate) {
  View v;
  ASSERT_NE(v.view, nullptr);
  DibCanvas canvas(50, 40, RGB(255, 255, 255));
  v.view->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.m_hDC));
  // Not one pixel may differ from the ground colour, so the whole client area was erased.
  EXPECT_EQ(canvas.CountOther(0, 0, 50, 40, RGB(0, 0, 100)), 0);

  // A CFrameWnd deletes itself when its window is destroyed, so it is made with new and ended by
  // DestroyWindow, without a delete.
  CFrameWnd* anderer = new CFrameWnd;
  ASSERT_TRUE(anderer->Create(nullptr, L"Other frame"));
  // WM_MOUSEACTIVATE carries the top-level window of the click in wParam; that is how the view
  // tells a foreign frame from its own.
  const LRESULT fremd = v.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(anderer->m_hWnd),
                                            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(fremd, MA_NOACTIVATE);
  const LRESULT eigen = v.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(v.frame->m_hWnd),
                                            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_NE(eigen, MA_NOACTIVATE);
  anderer->DestroyWindow();
}

TEST_F(GaugeViewTest, OneGaugeOfEachStyleMakesAPicture) {
  View v;
  ASSERT_NE(v.view, nullptr);
  v.SetClientSize(900, 400);
  CAnalogAnzeiger& m = v.view->Anzeiger();
  struct Art {
    Pane::displaytype_e stil;
    const wchar_t* name;
    const wchar_t* einheit;
    float maximum, wert;
  } arten[] = {
      {Pane::dtDigital, L"Speed", L"rpm", 3000.0f, 1480.0f}, {Pane::dtZeiger, L"Torque", L"Nm", 500.0f, 310.0f},
      {Pane::dtBalken, L"Oil temp.", L"\u00B0C", 120.0f, 131.0f}, {Pane::dtAuge, L"Level", L"V", 10.0f, 6.2f},
      {Pane::dtVerlauf, L"Vibration", L"g", 20.0f, 12.0f},     {Pane::dtSaeule, L"Pressure", L"bar", 16.0f, 5.5f},
  };
  for (const Art& a : arten) {
    // The manager is empty at first, so the ids run from 0 to 5 like the table's rows. The trend
    // is row 4, and the code below relies on that.
    const int id = m.QuelleAnmelden(a.stil, true, true, true);
    CAnalogAnzeigePane* pane = m.PaneVon(id);
    pane->WertebereichSetzen(0.0f, a.maximum);
    // Limit and mark lie at 0.9 and 0.7 of each range. The oil temperature of 131 exceeds its
    // maximum of 120, so the picture also shows a value out of range.
    pane->GrenzeSetzen(0.9f * a.maximum, true);
    pane->MarkeSetzen(0.7f * a.maximum, true);
    pane->WertFormatSetzen(4, 1);
    m.NameSetzen(a.name, id);
    m.EinheitSetzen(a.einheit, id);
  }
  // The trend gets a history.
  for (int i = 0; i < 60; ++i) {
    m.NeueDaten(11.0f + 6.0f * std::sin(static_cast<float>(i) * 0.2f), 4);
    // Windows merges pending paint requests, so without this call the 60 values would lead to a
    // single drawing. The values run from 5 to 17, within the range of 20.
    m.PaneVon(4)->UpdateWindow();
  }
  for (std::size_t i = 0; i < 6; ++i)
    m.NeueDaten(arten[i].wert, static_cast<int>(i));
  uitest::PumpPending();

  CRect client;
  v.view->GetClientRect(&client);
  // Magenta marks what has not been drawn.
  DibCanvas canvas(client.Width(), client.Height(), RGB(255, 0, 255));
  CPoint ecke(0, 0);
  v.view->ClientToScreen(&ecke);
  DrawWindowInto(v.view->m_hWnd, canvas.dc.m_hDC, ecke);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"scope-gauges.png", L"scope-pictures"));
  // Every pixel must differ from magenta, so neither the view nor a gauge left a gap.
  EXPECT_EQ(canvas.CountOther(0, 0, canvas.Width(), canvas.Height(), RGB(255, 0, 255)),
            canvas.Width() * canvas.Height());
  // Every cell is a gauge on its scheme's ground, not the view's ground.
  for (int i = 0; i < 6; ++i) {
    // The sample is taken 4 pixels inside the cell, away from its border.
    const CRect zelle = Lage(m.PaneVon(i));
    EXPECT_NE(canvas.Pixel(zelle.left + 4, zelle.top + 4), RGB(0, 0, 100)) << i;
  }
}

}  // namespace
