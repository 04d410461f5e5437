// The multi-instrument view: item ids and bookkeeping, the stored item list
// and its lines, frames opened, renumbered and toggled as real stand-alone
// frames in an MDI main frame, gauges dragged between frames and out of
// them, the instance registry, views that go before their frames, and the
// docked form in panes of the main frame.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <scope/scope.h>
#include <sivrane/sivrane.h>

#include <memory>
#include <string>
#include <vector>

#include "GaugeSeaLists.h"
#include "support/DibCanvas.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using InstrumentMultiView::CInstrumentMultiView;
using InstrumentMultiView::CValueItem;
using InstrumentMultiView::CViewItem;
using Pane = CAnalogAnzeigePane;

// Reaches the view's own frame operations.
class CTestMultiView : public CInstrumentMultiView {
public:
  using CInstrumentMultiView::drag_callback;
  using CInstrumentMultiView::get_frame;
  using CInstrumentMultiView::show_frame;
};

// One output as the handler received it. The text goes into a wstring because the handler only
// gets a pointer, and the tests read the message long after that call has returned.
struct Meldung {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Frame is the main frame class to test under: the plain one gives stand-alone MDI frames,
// CPaneFrame below gives docked panes. It must offer Open with these arguments, SetWindowPos and
// DestroyWindow.
template <class Frame>
class MultiViewFixture : public testing::Test {
protected:
  // The sea comes first because the lists, the flags and the view all work on it. A failed
  // assertion here skips the test body but still runs TearDown, which is why that checks frame for
  // null.
  void SetUp() override {
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    // The handler keeps a pointer to this fixture, so TearDown has to uninstall it before the
    // fixture dies.
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      meldungen.push_back({c, s, text});
    });
    // Counted before the main frame exists, so the comparison in TearDown covers the frame and
    // whatever windows the test opened.
    windowsBefore = uitest::CountThreadWindows();
    frame = new Frame;
    // Apart from where the other tests' windows open: drops find the window under the point.
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(300, 0, 1300, 760)));
    // Topmost, so that ordinary windows of other programs do not cover the frame. The mouse test
    // asks WindowFromPoint for the gauge under the cursor.
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    uitest::PumpPending();
  }
  void TearDown() override {
    // Cleared before the window goes, so that the application does not point to a destroyed main
    // frame while the remaining messages are pumped.
    app.m_pMainWnd = nullptr;
    if (frame)
      frame->DestroyWindow();
    // Windows may go or be cleaned up through posted messages. They are handled before the count,
    // which would otherwise still see them.
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
    PrWin::UninstallOutputHandler();
    CSeaBase::Cleanup();
  }
  static CResourceSea* Sea() { return CSeaBase::PreferenceSea(); }
  static void Liste(const wchar_t* name, std::initializer_list<const wchar_t*> zeilen) { gaugetest::Liste(name, zeilen); }
  static std::vector<CString> Zeilen(const wchar_t* name) { return gaugetest::Zeilen(name); }
  // Marks a frame as open at the last exit, e.g. "Motor-2-IstOffen" for Motor-2. Create reads the
  // flag, so it must be set earlier; without it a stand-alone frame gets an entry in Frames() but
  // no window.
  static void Offen(const wchar_t* frameName) {
    Sea()->LookupSetBool((CString(frameName) + L"-IstOffen").GetString(), true);
  }
  // Gauge ids by grid position. The index is the place and the value is the id, and the two differ
  // as soon as a gauge is inserted before another. Occupancy is not asked here, unlike in Belegte.
  static std::vector<int> Ids(const CAnalogAnzeiger& m) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < m.Anzahl(); ++i)
      ids.push_back(m.IdAn(i));
    return ids;
  }
  // The ids of the occupied gauges in grid order.
  static std::vector<int> Belegte(const CAnalogAnzeiger& m) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < m.Anzahl(); ++i)
      if (m.PaneAn(i) && m.PaneAn(i)->Belegt())
        ids.push_back(m.IdAn(i));
    return ids;
  }
  static CValueItem Wert(const wchar_t* caption) { return CValueItem{caption, CMeasuringUnit()}; }
  static CString Titel(CWnd* w) {
    CString text;
    w->GetWindowText(text);
    return text;
  }
  // Copies of the outputs that contain the part, in the order they came, so a test can check both
  // the number and the exact wording.
  std::vector<Meldung> MeldungenMit(const wchar_t* teil) const {
    std::vector<Meldung> gefunden;
    for (const Meldung& m : meldungen)
      if (m.text.find(teil) != std::wstring::npos)
        gefunden.push_back(m);
    return gefunden;
  }

  CWinApp app{L"ScopeMultiView"};
  Frame* frame = nullptr;
  std::size_t windowsBefore = 0;
  std::vector<Meldung> meldungen;
};

using MultiView = MultiViewFixture<uitest::CTestMainFrame>;

// Ids 0, 1 and 2 are given out, then 1 is deleted. Its entry stays with inUse false, and the next
// new item takes 1 again instead of 3.
TEST_F(MultiView, IdsFillTheFirstGapAndUnusedItemsAreTakenFirst) {
  CInstrumentMultiView v;
  EXPECT_EQ(v.NewItem(Wert(L"a")), 0u);
  EXPECT_EQ(v.NewItem(Wert(L"b")), 1u);
  EXPECT_EQ(v.NewItem(Wert(L"c")), 2u);
  EXPECT_EQ(v.Size(), 3u);
  EXPECT_TRUE(v.Visible());

  EXPECT_TRUE(v.DeleteItem(1));
  EXPECT_FALSE(v.DeleteItem(9));
  EXPECT_EQ(v.Size(), 3u) << "a deleted item stays in the map";
  // Items 0 and 2 are still in use, which is enough for the view to count as visible.
  EXPECT_TRUE(v.Visible());
  EXPECT_FALSE(v.Items().at(1).inUse);
  EXPECT_EQ(v.NewItem(Wert(L"d")), 1u);
  EXPECT_EQ(v.Items().at(1).caption, CString(L"d"));
  // A reused id does not inherit a place: the item has no frame until Update gives it one.
  EXPECT_EQ(v.Items().at(1).frame, -1);

  v.DeleteAll();
  EXPECT_EQ(v.Size(), 0u);
  EXPECT_FALSE(v.Visible());
  EXPECT_EQ(v.NewItem(Wert(L"e")), 0u);

  // With 0, 1 and 3 stored, all in use, the gap is taken.
  Liste(L"Gap-ViewItems", {L"0 0 0", L"1 0 1", L"3 0 2"});
  CInstrumentMultiView w;
  w.Create(L"Gap");
  EXPECT_EQ(w.NewItem(Wert(L"x")), 2u);
  // 0 to 3 are now all in use, so the next id follows the highest.
  EXPECT_EQ(w.NewItem(Wert(L"y")), 4u);

  // Unknown or unused ids.
  EXPECT_FALSE(w.UpdateItem(17, 1.0f, true));
  // Item 4 is still in the map after this, so the refusal below comes from inUse and not from a
  // missing key.
  ASSERT_TRUE(w.DeleteItem(4));
  EXPECT_FALSE(w.UpdateItem(4, 1.0f, true));
  EXPECT_TRUE(w.UpdateItem(0, 1.0f, true)) << "in use, its frame is not open";
}

// The stored lines are out of order on purpose, and the ids leave a gap. Writing has to sort them
// by id, and the new item gets 2, the first id free among 0, 1 and 5.
TEST_F(MultiView, TheItemListHoldsPlacedItemsInIdOrder) {
  Liste(L"Motor-ViewItems", {L"5 1 0", L"0 0 0", L"1 0 1"});
  CInstrumentMultiView v;
  v.Create(L"Motor");
  EXPECT_EQ(v.Name(), CString(L"Motor"));
  EXPECT_EQ(v.Frames().size(), 2u);
  EXPECT_TRUE(v.Frames()[0].frame == nullptr) << "not open at the last exit";
  const unsigned neu = v.NewItem(Wert(L"new"));
  EXPECT_EQ(neu, 2u);
  // Update has not run, so item 2 still has no frame and must not appear among the lines.
  v.WriteParams();
  EXPECT_EQ(Zeilen(L"Motor-ViewItems"), (std::vector<CString>{L"0 0 0", L"1 0 1", L"5 1 0"}))
      << "an item without frame is not written";

  // A view that never loaded its list leaves it alone.
  CInstrumentMultiView ohne;
  ohne.NewItem(Wert(L"x"));
  ohne.WriteParams();
  EXPECT_EQ(Zeilen(L"Motor-ViewItems").size(), 3u);
  // The list name is the view's name followed by "-ViewItems". A view without a name would leave
  // its lines under the bare suffix.
  EXPECT_EQ(Zeilen(L"-ViewItems").size(), 0u);
}

// Reading goes from left to right and stops at the first field that does not parse. "7 x 4" keeps
// id 7, but the 4 is not taken as pane: frame and pane both stay -1. An id that is negative or too
// large for 32 bits leaves all three defaults, while the frame index takes values beyond 32 bits,
// such as 9000000000.
TEST(ViewItemLines, FieldsAfterTheFirstBadOneKeepTheirDefaults) {
  struct Fall {
    const wchar_t* text;
    unsigned id;
    std::int64_t frame;
    int pane;
  } faelle[] = {
      {L"3 1 0", 3, 1, 0},
      {L"  7 2", 7, 2, -1},
      {L"7 x 4", 7, -1, -1},
      {L"", 0, -1, -1},
      {L"abc", 0, -1, -1},
      {L"-1 2 3", 0, -1, -1},
      {L"4294967295 9000000000 -5", 4294967295u, 9000000000LL, -5},
      {L"99999999999 1 1", 0, -1, -1},
  };
  for (const Fall& f : faelle) {
    // A fresh pair for each line, since fields that are not read keep what was there. A shared one
    // would carry values over from the case before.
    std::pair<unsigned, CViewItem> e;
    InstrumentMultiView::ViewItemLesen(f.text, e);
    EXPECT_TRUE(e.second.inUse) << f.text;
    EXPECT_EQ(e.first, f.id) << f.text;
    EXPECT_EQ(e.second.frame, f.frame) << f.text;
    EXPECT_EQ(e.second.pane, f.pane) << f.text;
  }
  CString text;
  std::pair<unsigned, CViewItem> e{3, CViewItem{true, 1, 0, L"", CMeasuringUnit()}};
  ASSERT_TRUE(InstrumentMultiView::ViewItemText(e, text));
  EXPECT_EQ(text, CString(L"3 1 0"));
  // Each reason for refusing a line is tried alone: first a used item without pane, then an unused
  // item with a valid pane.
  e.second.pane = -1;
  EXPECT_FALSE(InstrumentMultiView::ViewItemText(e, text));
  e.second.pane = 0;
  e.second.inUse = false;
  EXPECT_FALSE(InstrumentMultiView::ViewItemText(e, text));
}

// Of the four lines two survive. "3 0 0" claims the place of item 0 and is reported, "0 1 0"
// repeats id 0 and is dropped without a message, and "7 2" stays although it names no pane.
TEST_F(MultiView, CreateDismissesDuplicatePlacesAndGivesPanelessItemsADigitalGauge) {
  Liste(L"Motor-ViewItems", {L"0 0 0", L"3 0 0", L"0 1 0", L"7 2"});
  CInstrumentMultiView v;
  v.Create(L"Motor");
  const auto dup = MeldungenMit(L"dismissing duplicate");
  ASSERT_EQ(dup.size(), 1u);
  EXPECT_EQ(dup[0].text, L"CInstrumentMultiView::Create(): dismissing duplicate view_item (view id 3, frame id 0, pane id 0)\n");
  EXPECT_EQ(dup[0].category, PrWin::General);
  EXPECT_EQ(dup[0].style, PrWin::Plain);
  EXPECT_EQ(v.Items().count(3), 0u);
  EXPECT_EQ(v.Items().at(0).frame, 0) << "a repeated view id is dropped silently";
  EXPECT_EQ(v.Size(), 2u);

  ASSERT_EQ(v.Frames().size(), 2u) << "two distinct frame indexes";
  EXPECT_EQ(v.Frames()[0].name, CString(L"Motor-0"));
  EXPECT_FALSE(v.Frames()[0].HatFrame());
  // The stored index 2 is kept for now, although Frames() has only the entries 0 and 1. It must
  // not be used as an index into Frames() before Update has renumbered the items.
  EXPECT_EQ(v.Items().at(7).frame, 2);
  EXPECT_EQ(v.Items().at(7).pane, -1);

  // Update closes the gap: item 7 moves into frame 1, a frame that was never
  // opened (no name yet), so it stays closed.
  v.Update();
  ASSERT_EQ(v.Frames().size(), 2u);
  EXPECT_EQ(v.Items().at(0).frame, 0);
  EXPECT_EQ(v.Items().at(7).frame, 1);
  EXPECT_FALSE(v.Frames()[1].HatFrame());
  EXPECT_EQ(v.Anzeiger(1), nullptr);
}

// Only Motor-2 is marked open, so frames 0 and 1 get entries without windows. Item 7 has no pane
// in its line; when its frame shows, it receives gauge 0 of that frame, and its pane changes from
// -1 to 0.
TEST_F(MultiView, AStoredItemWithoutPaneGetsANewDigitalGaugeWhenItsFrameShows) {
  Liste(L"Motor-ViewItems", {L"0 0 0", L"1 1 0", L"7 2"});
  Offen(L"Motor-2");
  CInstrumentMultiView v;
  v.Create(L"Motor");
  ASSERT_EQ(v.Frames().size(), 3u);
  EXPECT_FALSE(v.Frames()[0].HatFrame());
  ASSERT_TRUE(v.Frames()[2].HatFrame());
  CAnalogAnzeiger* m = v.Anzeiger(2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(v.Items().at(7).pane, 0);
  EXPECT_EQ(m->DisplayType(0), Pane::dtDigital);
  EXPECT_EQ(Titel(v.Frames()[2].frame), CString(L"Motor-2"));
  EXPECT_EQ(v.Frames()[2].frame->FensterManager().WhoAmI(), CString(L"Motor-2"));
  EXPECT_TRUE(v.Visible());
  // Close both stores and destroys: the gauge list of Motor-2 is in the sea afterwards, and the
  // entry stays in Frames() with a null frame pointer.
  v.Close();
  EXPECT_FALSE(v.Frames()[2].HatFrame());
  EXPECT_EQ(v.Frames()[2].frame, nullptr);
  EXPECT_EQ(Zeilen(L"Motor-2"), (std::vector<CString>{L"0 0"})) << "closing stored its gauges";
}

// Deleting and releasing are two steps. DeleteItem empties frame 1 and stores its gauge list, and
// Update then destroys the window and moves frame 2 to index 1, with title, manager name, item
// index and stored settings following.
TEST_F(MultiView, UpdateReleasesAnEmptyFrameAndTheNextOnesTakeItsNameAndSettings) {
  Liste(L"Motor-ViewItems", {L"0 0 0", L"1 1 0", L"2 2 0"});
  for (const wchar_t* name : {L"Motor-0", L"Motor-1", L"Motor-2"})
    Offen(name);
  CInstrumentMultiView v;
  v.Create(L"Motor");
  ASSERT_EQ(v.Frames().size(), 3u);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(v.Frames()[static_cast<std::size_t>(i)].HatFrame()) << i;
  CStandaloneFrameWnd* alt1 = v.Frames()[1].frame;
  CStandaloneFrameWnd* alt2 = v.Frames()[2].frame;
  // The handle is kept because the frame object may be gone after Update; IsWindow can still be
  // asked about the bare handle.
  HWND fenster1 = alt1->m_hWnd;
  v.SetCaptions(2, L"Drehzahl", CMeasuringUnit());
  v.Anzeiger(2)->NameSetzen(L"Drehzahl", 0);

  ASSERT_TRUE(v.DeleteItem(1));
  EXPECT_EQ(Zeilen(L"Motor-1"), std::vector<CString>{}) << "the deletion stored frame 1's gauges";
  v.Update();
  uitest::PumpPending();
  EXPECT_FALSE(::IsWindow(fenster1));
  ASSERT_EQ(v.Frames().size(), 2u);
  // The same frame object, renumbered and not opened anew, so pointers to it stay valid across
  // Update.
  EXPECT_EQ(v.Frames()[1].frame, alt2);
  EXPECT_EQ(v.Frames()[1].name, CString(L"Motor-1"));
  EXPECT_EQ(Titel(alt2), CString(L"Motor-1"));
  EXPECT_EQ(alt2->FensterManager().WhoAmI(), CString(L"Motor-1"));
  EXPECT_EQ(v.Items().at(2).frame, 1);
  EXPECT_EQ(v.Items().at(2).pane, 0);
  EXPECT_EQ(Zeilen(L"Motor-1"), (std::vector<CString>{L"0 0"})) << "the settings followed the frame";
  EXPECT_NE(Sea()->FindEntry(L"Motor-1-0-Aussehen"), nullptr);

  // The moved frame still reports to its item at its new place.
  HWND fenster2 = alt2->m_hWnd;
  // Closes the frame from outside, not through the view. The view has to hear of it and clear its
  // own pointer, or it would keep one to a destroyed frame.
  alt2->MDIDestroy();
  EXPECT_FALSE(::IsWindow(fenster2));
  EXPECT_FALSE(v.Frames()[1].HatFrame());
  EXPECT_EQ(v.Frames()[1].frame, nullptr);
  EXPECT_TRUE(v.Frames()[0].HatFrame());
  v.Close();
}

// Update places both new items in frame 0 but opens nothing, as no open flag is stored. Display
// then switches: the first call shows the frame and returns true, the second stores and closes it
// and returns false, the third builds it again with the same gauges and names.
TEST_F(MultiView, DisplayTogglesTheFramesAndShowsOneDigitalGaugePerItem) {
  CInstrumentMultiView v;
  v.Create(L"Neu");
  v.NewItem(Wert(L"Druck"));
  v.NewItem(Wert(L"Temperatur"));
  v.Update();
  ASSERT_EQ(v.Frames().size(), 1u);
  EXPECT_FALSE(v.Frames()[0].HatFrame()) << "never open before";
  EXPECT_EQ(v.Items().at(1).frame, 0);

  EXPECT_TRUE(v.Display());
  CAnalogAnzeiger* m = v.Anzeiger(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Belegte(*m), (std::vector<int>{0, 1}));
  EXPECT_EQ(m->DisplayType(1), Pane::dtDigital);
  EXPECT_EQ(m->PaneVon(1)->Name(), CString(L"Temperatur"));
  EXPECT_TRUE(m->PaneVon(0)->IsWindowVisible());
  EXPECT_TRUE(v.UpdateItem(1, 21.5f, true));
  EXPECT_TRUE(m->WertOK(1));

  EXPECT_FALSE(v.Display());
  EXPECT_FALSE(v.Frames()[0].HatFrame());
  EXPECT_EQ(Zeilen(L"Neu-0"), (std::vector<CString>{L"0 0", L"1 1"}));
  EXPECT_TRUE(v.Display());
  ASSERT_NE(v.Anzeiger(0), nullptr);
  EXPECT_EQ(Belegte(*v.Anzeiger(0)), (std::vector<int>{0, 1}));
  EXPECT_EQ(v.Anzeiger(0)->PaneVon(0)->Name(), CString(L"Druck"));
  v.Close();
}

// Two frames: items 0 and 1 in frame 0, items 2 and 3 in frame 1.
class MultiViewDrag : public MultiView {
protected:
  // The base set-up provides the sea, then the lists and open flags are written, and only then
  // Create reads them.
  void SetUp() override {
    MultiView::SetUp();
    Liste(L"Motor-ViewItems", {L"0 0 0", L"1 0 1", L"2 1 0", L"3 1 1"});
    Offen(L"Motor-0");
    Offen(L"Motor-1");
    v = std::make_unique<CTestMultiView>();
    v->Create(L"Motor");
    ASSERT_EQ(v->Frames().size(), 2u);
    ASSERT_NE(v->Anzeiger(0), nullptr);
    ASSERT_NE(v->Anzeiger(1), nullptr);
    // Side by side with a gap of 20, so neither frame covers the gauges of the other and a drop
    // point belongs to one frame only.
    v->Frames()[0].frame->MoveWindow(0, 0, 300, 300);
    v->Frames()[1].frame->MoveWindow(320, 0, 300, 300);
    uitest::PumpPending();
  }
  void TearDown() override {
    // One test destroys the view itself, so v may be null. Otherwise Close must run before the
    // reset, since the view's destructor leaves the frames open, and before the base class takes
    // down the main frame and the sea.
    if (v)
      v->Close();
    v.reset();
    MultiView::TearDown();
  }
  std::unique_ptr<CTestMultiView> v;
};

// Frame 1 starts with gauges 0 and 1, which show items 2 and 3. The dropped gauge becomes gauge 2
// there and is put before gauge 1, which gives the order 0, 2, 1.
TEST_F(MultiViewDrag, AGaugeDroppedOnAGaugeOfAnotherFrameGoesBeforeIt) {
  CAnalogAnzeiger* quelle = v->Anzeiger(0);
  CAnalogAnzeiger* ziel = v->Anzeiger(1);
  // Through the source manager, as a mouse drop reaches it.
  quelle->PaneDrag(quelle->PaneVon(0), ziel->PaneVon(1), CPoint(400, 100));
  EXPECT_EQ(Ids(*ziel), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(v->Items().at(0).frame, 1);
  EXPECT_EQ(v->Items().at(0).pane, 2);
  EXPECT_EQ(Belegte(*quelle), (std::vector<int>{1}));
  // Each line holds a gauge id and its grid position, sorted by id: gauge 1 now sits at position 2
  // and gauge 2 at position 1.
  EXPECT_EQ(Zeilen(L"Motor-1"), (std::vector<CString>{L"0 0", L"1 2", L"2 1"}));
  EXPECT_EQ(Zeilen(L"Motor-0"), (std::vector<CString>{L"1 0"}));

  // A drop on the view itself (no gauge there) appends.
  quelle->PaneDrag(quelle->PaneVon(1), v->View(1), CPoint(400, 100));
  EXPECT_EQ(v->Items().at(1).frame, 0) << "frame 1 became frame 0";
  EXPECT_EQ(v->Items().at(1).pane, 3);
  // The target manager survives the renumbering of its frame. The source manager must not be used
  // any more, as its frame has been released.
  EXPECT_EQ(Belegte(*ziel), (std::vector<int>{0, 2, 1, 3}));
  // Frame 0 lost its last gauge inside the callback and was released.
  ASSERT_EQ(v->Frames().size(), 1u);
  EXPECT_EQ(v->Frames()[0].name, CString(L"Motor-0"));
  EXPECT_EQ(v->Items().at(3).frame, 0);
  EXPECT_EQ(Titel(v->Frames()[0].frame), CString(L"Motor-0"));
}

TEST_F(MultiViewDrag, TearingOffOpensANewFrameAtTheDropPointButNotForTheLastGauge) {
  CAnalogAnzeiger* quelle = v->Anzeiger(0);
  // Taken before the drag, because the gauge leaves its frame during the callback and its size is
  // needed for the comparison below.
  CRect paneRect;
  quelle->PaneVon(1)->GetWindowRect(&paneRect);
  const CPoint punkt(700, 200);
  // A null target means that the drop hit no gauge and no view, and this opens a new frame.
  v->drag_callback(quelle->PaneVon(1), nullptr, punkt);
  ASSERT_EQ(v->Frames().size(), 3u);
  const auto& neu = v->Frames()[2];
  ASSERT_TRUE(neu.HatFrame());
  EXPECT_EQ(Titel(neu.frame), CString(L"Motor-2"));
  EXPECT_EQ(v->Items().at(1).frame, 2);
  EXPECT_EQ(v->Items().at(1).pane, 0);
  EXPECT_EQ(Belegte(*v->Anzeiger(0)), (std::vector<int>{0}));
  // Gauge ids count per frame, so item 1 is now gauge 0 of the new frame.
  EXPECT_EQ(Belegte(*v->Anzeiger(2)), (std::vector<int>{0}));
  EXPECT_EQ(Zeilen(L"Motor-2"), (std::vector<CString>{L"0 0"}));
  CRect client;
  v->View(2)->GetClientRect(&client);
  v->View(2)->ClientToScreen(&client);
  // The view's client area is compared, not the frame window, which is larger by its borders and
  // caption.
  EXPECT_EQ(client, CRect(punkt, paneRect.Size())) << "the gauge's size at the drop point";

  // A picture of the main frame with the three frames; the torn-off gauge
  // fills its new frame's view.
  for (unsigned id = 0; id < 4; ++id)
    v->UpdateItem(id, 10.0f * static_cast<float>(id + 1), true);
  uitest::PumpPending();
  CRect haupt;
  frame->GetWindowRect(&haupt);
  // Filled with a colour foreign to the gauges, so areas that nobody painted stand out in the
  // saved picture.
  DibCanvas canvas(haupt.Width(), haupt.Height(), RGB(255, 0, 255));
  DrawWindowInto(frame->m_hWnd, canvas.dc.m_hDC, haupt.TopLeft());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"scope-multiview.png", L"scope-pictures"));
  CRect inBild = client;
  // client is in screen coordinates, while the picture starts at the main frame's corner. With the
  // frame at x 300, the drop point 700 lies in column 400.
  inBild.OffsetRect(-haupt.left, -haupt.top);
  // CountOther counts the pixels that differ from the given colour. Only if it reaches the full
  // area is there no pixel of the view's ground left.
  EXPECT_EQ(canvas.CountOther(inBild.left, inBild.top, inBild.right, inBild.bottom, CAnalogAnzeigeView::kHintergrund),
            inBild.Width() * inBild.Height())
      << "no ground of the view shows around the gauge";

  // Frame 0 holds one gauge now: it stays.
  v->drag_callback(v->Anzeiger(0)->PaneVon(0), nullptr, punkt);
  EXPECT_EQ(v->Frames().size(), 3u);
  EXPECT_EQ(v->Items().at(0).frame, 0);
  EXPECT_EQ(Belegte(*v->Anzeiger(0)), (std::vector<int>{0}));
}

// Presses at the client point of the gauge, moves twice and lets go at the
// screen point, as the mouse does with Ctrl held.
void Ziehen(CAnalogAnzeigePane* pane, CPoint druck, CPoint bildschirmZiel) {
  CPoint ziel = bildschirmZiel;
  // The messages carry client coordinates of the dragged gauge, also for a point over another
  // frame. They may be negative and travel as signed 16-bit halves of the lParam.
  pane->ScreenToClient(&ziel);
  const WPARAM tasten = MK_LBUTTON | MK_CONTROL;
  pane->SendMessage(WM_LBUTTONDOWN, tasten, MAKELPARAM(druck.x, druck.y));
  pane->SendMessage(WM_MOUSEMOVE, tasten, MAKELPARAM(druck.x + 3, druck.y + 3));
  pane->SendMessage(WM_MOUSEMOVE, tasten, MAKELPARAM(ziel.x, ziel.y));
  // On release the key state no longer contains the left button, just as Windows reports it.
  pane->SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(ziel.x, ziel.y));
  uitest::PumpPending();
}

TEST_F(MultiViewDrag, TheMouseMovesBothGaugesOfAFrameAndTheEmptyFrameGoes) {
  CRect ziel;
  v->Anzeiger(1)->PaneVon(1)->GetWindowRect(&ziel);
  // Makes sure that the point really hits the target gauge. If something covered it, the drag
  // would end elsewhere and the failures below would mislead.
  ASSERT_EQ(CWnd::WindowFromPoint(ziel.CenterPoint()), v->Anzeiger(1)->PaneVon(1));
  Ziehen(v->Anzeiger(0)->PaneVon(0), CPoint(10, 10), ziel.CenterPoint());
  EXPECT_EQ(v->Items().at(0).frame, 1);
  EXPECT_EQ(Belegte(*v->Anzeiger(1)), (std::vector<int>{0, 2, 1}));

  // The last gauge's frame goes while its button-up is being handled.
  HWND quelle = v->Frames()[0].frame->m_hWnd;
  // Measured again, because the third gauge has changed the layout of frame 1 since the first
  // drag.
  v->Anzeiger(1)->PaneVon(0)->GetWindowRect(&ziel);
  Ziehen(v->Anzeiger(0)->PaneVon(1), CPoint(10, 10), ziel.CenterPoint());
  EXPECT_FALSE(::IsWindow(quelle));
  ASSERT_EQ(v->Frames().size(), 1u);
  EXPECT_EQ(v->Frames()[0].name, CString(L"Motor-0"));
  EXPECT_EQ(Titel(v->Frames()[0].frame), CString(L"Motor-0"));
  for (unsigned id = 0; id < 4; ++id)
    EXPECT_EQ(v->Items().at(id).frame, 0) << id;
  // The second gauge gets id 3 and goes before gauge 0, so the order 0, 2, 1 becomes 3, 0, 2, 1.
  EXPECT_EQ(Belegte(*v->Anzeiger(0)), (std::vector<int>{3, 0, 2, 1}));
  // The dragged gauge was destroyed with its frame inside its own button-up, and the mouse must
  // still not stay captured.
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MultiViewDrag, SimulationReachesTheGaugeAndTheComplementGoes) {
  v->SetSimState(2, true);
  EXPECT_TRUE(v->Anzeiger(1)->PaneVon(0)->Simulation());
  EXPECT_FALSE(v->Anzeiger(1)->PaneVon(1)->Simulation());
  // No item has id 42, so the call must pass without effect.
  v->SetSimState(42, true);

  // Everything but 0 and 2 goes. Items 1 and 3 lose their gauges and their place but stay in the
  // map as unused, so Size() is still 4.
  v->DeleteComplement({0, 2});
  EXPECT_TRUE(v->Items().at(0).inUse);
  EXPECT_FALSE(v->Items().at(1).inUse);
  EXPECT_FALSE(v->Items().at(3).inUse);
  EXPECT_EQ(v->Items().at(3).frame, -1);
  EXPECT_EQ(Belegte(*v->Anzeiger(0)), (std::vector<int>{0}));
  EXPECT_EQ(Zeilen(L"Motor-1"), (std::vector<CString>{L"0 0"})) << "stored as the gauge left";
  EXPECT_EQ(v->Size(), 4u);
}

TEST_F(MultiViewDrag, AGaugeOfNoItemIsDismissed) {
  CAnalogAnzeiger* quelle = v->Anzeiger(0);
  // Registered directly with the manager, past the view. The gauge therefore exists in frame 0
  // while no item refers to it.
  const int fremd = quelle->QuelleAnmelden(Pane::dtBalken, true, true, true);
  v->drag_callback(quelle->PaneVon(fremd), v->Anzeiger(1)->PaneVon(0), CPoint(400, 50));
  const auto m = MeldungenMit(L"Unknown Pane");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text, L"CInstrumentMultiView::drag_callback(): Unknown Pane dragged, dismissing it.\n");
  EXPECT_EQ(m[0].category, PrWin::General);
  EXPECT_EQ(m[0].style, PrWin::Plain);
  EXPECT_FALSE(quelle->PaneVon(fremd)->Belegt());
  EXPECT_EQ(Ids(*v->Anzeiger(1)), (std::vector<int>{0, 1}));
}

TEST_F(MultiViewDrag, APlainLeftDragInsideTheViewMovesTheFrame) {
  CAnalogAnzeigeView* view = v->View(0);
  CStandaloneFrameWnd* rahmen = v->Frames()[0].frame;
  // The frame's rectangle in its parent's coordinates, as an MDI child is moved within its parent.
  // MapWindowPoints takes the rectangle as two points.
  const auto lage = [&] {
    CRect r;
    rahmen->GetWindowRect(&r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(rahmen->m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const CRect vorher = lage();
  HWND pane = v->Anzeiger(0)->PaneVon(0)->m_hWnd;
  MSG msg{pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0, {}};
  // The press is addressed to the gauge, but the view sees it first in PreTranslateMessage. True
  // means consumed: the gauge does not get it, and the view captures the mouse.
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  EXPECT_EQ(::GetCapture(), view->m_hWnd);
  msg = MSG{view->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, 0, 0, {}};
  CPoint p(10, 10);
  ::MapWindowPoints(pane, view->m_hWnd, &p, 1);
  // The press was at (10, 10) of the gauge, and the move arrives in the view's coordinates. The
  // point is mapped over before the shift, so that the frame travels by exactly 25 and 15.
  p.Offset(25, 15);
  msg.lParam = MAKELPARAM(p.x, p.y);
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  CRect erwartet = vorher;
  erwartet.OffsetRect(25, 15);
  EXPECT_EQ(lage(), erwartet);
  msg.message = WM_LBUTTONUP;
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  EXPECT_EQ(::GetCapture(), nullptr);

  // With Ctrl the gauge gets the button; frozen frames do not move.
  msg = MSG{pane, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 10), 0, {}};
  EXPECT_FALSE(view->PreTranslateMessage(&msg));
  // The freeze is static and holds for all frames, so it has to be switched off again at the end
  // or it would reach into later tests.
  CStandaloneFrameWnd::SetTouchFreeze(true);
  msg.wParam = MK_LBUTTON;
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  EXPECT_EQ(::GetCapture(), nullptr);
  CStandaloneFrameWnd::SetTouchFreeze(false);
}

TEST_F(MultiViewDrag, FramesThatOutliveTheirViewReachNothingOfIt) {
  // Fetched while the view still lives, since these pointers can be reached only through it.
  CStandaloneFrameWnd* erster = v->Frames()[0].frame;
  CStandaloneFrameWnd* zweiter = v->Frames()[1].frame;
  CAnalogAnzeiger* m = v->Anzeiger(0);
  CAnalogAnzeigePane* p = m->PaneVon(0);
  v.reset();
  ASSERT_TRUE(::IsWindow(erster->m_hWnd)) << "the view does not close its frames";
  // A drop after the view is gone calls nobody.
  m->PaneDrag(p, nullptr, CPoint(900, 500));
  EXPECT_EQ(Belegte(*m), (std::vector<int>{0, 1}));
  // TearDown finds v null and closes nothing, so the frames are destroyed here by hand.
  erster->MDIDestroy();
  zweiter->MDIDestroy();
  uitest::PumpPending();
}

TEST_F(MultiView, OnlyDefaultConstructedViewsAreRegistered) {
  auto& registry = CInstanceRegistry<CInstrumentMultiView>::Object();
  // The registry is shared by the whole process, so the test compares with the count found at the
  // start instead of assuming an empty one.
  const std::size_t vorher = registry.Objekte().size();
  auto original = std::make_unique<CInstrumentMultiView>();
  EXPECT_TRUE(registry.Enthaelt(original.get()));
  {
    CInstrumentMultiView kopie(*original);
    EXPECT_FALSE(registry.Enthaelt(&kopie));
    CInstrumentMultiView zugewiesen;
    zugewiesen = *original;
    EXPECT_TRUE(registry.Enthaelt(&zugewiesen)) << "assignment changes nothing";
    // The original and the assigned view count, the copy does not.
    EXPECT_EQ(registry.Objekte().size(), vorher + 2);
  }
  EXPECT_TRUE(registry.Enthaelt(original.get())) << "destroying the copy removed nothing";
  // Kept only as a value to look up; the object behind it is gone by then.
  const CInstrumentMultiView* adresse = original.get();
  original.reset();
  EXPECT_FALSE(registry.Enthaelt(adresse));
  EXPECT_EQ(registry.Objekte().size(), vorher);
}

// The copy takes over the name and the items, and it dies before the frame does. If its destructor
// detached the frame, the original would not hear of the end and would keep a stale pointer.
TEST_F(MultiView, ACopyLeavesTheWindowsWithTheOriginal) {
  Liste(L"Motor-ViewItems", {L"0 0 0"});
  Offen(L"Motor-0");
  CInstrumentMultiView original;
  original.Create(L"Motor");
  ASSERT_TRUE(original.Frames()[0].HatFrame());
  CStandaloneFrameWnd* rahmen = original.Frames()[0].frame;
  {
    CInstrumentMultiView kopie(original);
    EXPECT_EQ(kopie.Items().size(), 1u);
    EXPECT_EQ(kopie.Name(), CString(L"Motor"));
  }
  rahmen->MDIDestroy();
  EXPECT_FALSE(original.Frames()[0].HatFrame()) << "the original heard of the end";
  EXPECT_EQ(original.Frames()[0].frame, nullptr);
}

// The main frame serves dockable panes.
class CPaneFrame : public uitest::CTestMainFrameWith<CMainFrmInterface> {};

class DockedMultiView : public MultiViewFixture<CPaneFrame> {
protected:
  void SetUp() override {
    MultiViewFixture<CPaneFrame>::SetUp();
    // Both settings must be in place before a view calls Create: the base id on the main frame,
    // and the switch in the message sea that makes views dock.
    frame->base_id(CMainFrmInterface::id_base);
    CSeaBase::MessagesSea()->LookupSetInt(L"GlobalDockViews", 1);
  }
};

TEST_F(DockedMultiView, PanesShowAlwaysAndAPlainClickIsConsumed) {
  Liste(L"Dock-ViewItems", {L"0 0 0", L"1 0 1"});
  Liste(L"Dock-0", {L"0 0", L"1 1"});
  // A gauge without a window serves only to write trend settings under the frame name and gauge id
  // 1. Gauge 0 has none stored and so comes up digital.
  Pane(Pane::dtVerlauf, true, true, true).EinstellungenSpeichern(Sea(), L"Dock-0-1");
  CInstrumentMultiView v;
  v.Create(L"Dock");
  EXPECT_TRUE(v.Docked());
  ASSERT_EQ(v.Frames().size(), 1u);
  // No open flag was stored, yet the frame shows: docked views do not depend on it. The window is
  // in pane, while frame stays null.
  ASSERT_TRUE(v.Frames()[0].HatFrame());
  ASSERT_NE(v.Frames()[0].pane, nullptr);
  EXPECT_EQ(v.Frames()[0].frame, nullptr);
  CAnalogAnzeiger* m = v.Anzeiger(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->DisplayType(0), Pane::dtDigital);
  EXPECT_EQ(m->DisplayType(1), Pane::dtVerlauf);
  EXPECT_EQ(Titel(v.Frames()[0].pane), CString(L"Dock-0"));

  CAnalogAnzeigeView* view = v.View(0);
  MSG msg{view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  EXPECT_EQ(::GetCapture(), nullptr) << "consumed without effect";

  // No value: the digital gauge forgets its value, the trend keeps its curve.
  ASSERT_TRUE(v.UpdateItem(0, 3.0f, true));
  ASSERT_TRUE(v.UpdateItem(1, 3.0f, true));
  ASSERT_TRUE(m->WertOK(0));
  // The trend's state is recorded and not presumed, as the test only demands that a missing value
  // leaves it unchanged.
  const bool trendOk = m->WertOK(1);
  EXPECT_TRUE(v.UpdateItem(0, 0.0f, false));
  EXPECT_TRUE(v.UpdateItem(1, 0.0f, false));
  EXPECT_FALSE(m->WertOK(0));
  EXPECT_EQ(m->WertOK(1), trendOk);

  v.WriteParams();
  CString id;
  id.Format(L"%d", v.Frames()[0].pane->GetDlgCtrlID());
  ASSERT_NE(Sea()->FindEntry(L"Dock-0-rsc_id"), nullptr);
  EXPECT_EQ(Sea()->FindEntry(L"Dock-0-rsc_id")->GetString(0), id);
  EXPECT_EQ(Zeilen(L"Dock-ViewItems"), (std::vector<CString>{L"0 0 0", L"1 0 1"}));
  // Destroyed while the view still exists, as the view's own destructor does not close its
  // windows.
  v.Frames()[0].pane->DestroyWindow();
}

}  // namespace
