// The measurement list pane as a real window in a frame: its layout, rows,
// colours, sorting, column choice and toolbar commands on a collection in
// memory, with the notifications it posts to the main window.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <array>
#include <vector>

#include "lumetra/GruppierenToolbarMenuButton.h"
#include "lumetra/MessungenListePane.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// Base time of the test measurements. Tests add growing offsets to it, so the order of creation is
// also the order in time.
constexpr std::int64_t kT0 = 1700000000;

// The pane on a collection of the test's own, telling the test frame.
class CTestListePane : public CMessungenListePane {
public:
  // Borrowed, not owned. A test may point it at another collection between two fills, and it may
  // be null.
  CMessungReferenzSammlung* sammlung = nullptr;
  CWnd* ziel = nullptr;
  bool farben = true;

protected:
  CMessungReferenzSammlung* AktuelleSammlung() const override { return sammlung; }
  CWnd* MeldungsZiel() const override { return ziel; }
  // Returning false leaves the caller's array untouched. Otherwise the four colours repeat over
  // the whole table: group index 0 is red, 1 dark blue, 2 light grey, 3 green, and index 4 is red
  // again.
  bool GruppenFarbenHolen(std::array<COLORREF, kGruppenFarben>& colours) const override {
    if (!farben)
      return false;
    const COLORREF table[] = {RGB(235, 0, 0), RGB(0, 0, 128), RGB(240, 240, 240), RGB(0, 215, 0)};
    for (int i = 0; i < kGruppenFarben; ++i)
      colours[i] = table[i % 4];
    return true;
  }
};

// One posted notification. The memberwise comparison lets a test compare whole vectors, so number,
// order, code and value are checked at once.
struct Meldung {
  UINT message;
  WPARAM code;
  LPARAM value;
  bool operator==(const Meldung&) const = default;
};

class ListPaneTest : public ::testing::Test {
protected:
  // Makes the frame but no window for the pane. A test can therefore fill the collection and
  // choose the columns before it calls Open.
  void SetUp() override {
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 600)));
    pane.sammlung = &sammlung;
    pane.ziel = frame;
  }
  // Creates and docks the pane, which also fills its list from the collection. An ASSERT that
  // fails in here leaves this helper but not the calling test.
  void Open() {
    ASSERT_TRUE(pane.Create(L"List of Measurements", frame, CRect(0, 0, 600, 400), TRUE, 110,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT |
                                CBRS_FLOAT_MULTI));
    // Docking has to be enabled on both the frame and the pane before DockPane is called.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockPane(&pane, AFX_IDW_DOCKBAR_RIGHT);
    frame->RecalcLayout();
    // Sets a fixed size after docking, since the frame's layout may have given the pane another
    // one.
    pane.SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    uitest::PumpPending();
    // Throws away what creation and the first fill have posted, so a test starts with an empty
    // queue and sees just its own notifications.
    Meldungen();
  }
  // The pane's window goes before the frame that is its parent. The handle is null when a test
  // never got as far as creating the pane.
  void TearDown() override {
    if (pane.GetSafeHwnd())
      pane.DestroyWindow();
    uitest::PumpPending();
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
  }
  // The notifications posted since the last call.
  std::vector<Meldung> Meldungen() {
    std::vector<Meldung> found;
    MSG msg;
    // PM_REMOVE takes the messages out before the frame can handle them. Both ends of the range
    // are included, and messages to other windows stay in the queue.
    while (::PeekMessageW(&msg, frame->GetSafeHwnd(), 0x8015, 0x801E, PM_REMOVE))
      found.push_back({msg.message, msg.wParam, msg.lParam});
    return found;
  }
  // Keeps the 0x8015 notifications. The others in the range are taken from the queue as well and
  // are lost to a later call of Meldungen.
  std::vector<Meldung> Listenmeldungen() {
    std::vector<Meldung> found;
    for (const Meldung& m : Meldungen())
      if (m.message == 0x8015)
        found.push_back(m);
    return found;
  }
  // Makes the selection exactly the given rows: each row is deselected first, then the listed ones
  // are selected. An empty list clears the selection. The mask limits the change to the selected
  // state.
  void Selektieren(std::initializer_list<int> rows) {
    CXListCtrl& list = pane.Liste();
    for (int row = 0; row < list.GetItemCount(); ++row)
      list.SetItemState(row, 0, LVIS_SELECTED);
    for (int row : rows)
      list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  COLORREF Hintergrund(int row, int column) {
    COLORREF text = 0, background = 0;
    // If the list has no colours for the cell, the expectation records a failure and the test runs
    // on with the start value 0, which is black.
    EXPECT_TRUE(pane.Liste().GetItemColors(row, column, text, background));
    return background;
  }
  COLORREF Textfarbe(int row, int column) {
    COLORREF text = 0, background = 0;
    EXPECT_TRUE(pane.Liste().GetItemColors(row, column, text, background));
    return text;
  }

  // Members are destroyed in reverse order: the pane goes before the collection it points to, and
  // the application object outlives both.
  CWinApp app{L"LumetraListPane"};
  uitest::CTestMainFrame* frame = nullptr;
  CMessungReferenzSammlung sammlung;
  CTestListePane pane;
};

TEST(ListPaneLayout, TheSecondListTakesItsShareWithinItsBounds) {
  struct Case {
    int height, lower, upper, expected;
  } cases[] = {{85, 80, 95, 33}, {200, 80, 95, 80}, {300, 80, 95, 95}, {300, 80, 0, 119}, {300, 0, 0, 119}};
  for (const Case& c : cases)
    EXPECT_EQ(CPaneListView_Base::ZweiteListeHoehe(c.height, 40, c.lower, c.upper), c.expected) << c.height;
}

TEST(ListPaneLayout, WithoutToolbarAndSecondListTheListTakesTheUsableArea) {
  // A share of -1 stands for no second list. The list then keeps a margin of one pixel on each
  // side.
  const auto layout = CPaneListView_Base::LayoutBerechnen(CRect(0, 0, 300, 200), 0, -1, 0, 0);
  EXPECT_EQ(layout.liste, CRect(1, 1, 299, 199));

  // Toolbar 26 high, second list at 40 %: the list begins below both.
  const auto both = CPaneListView_Base::LayoutBerechnen(CRect(0, 0, 300, 328), 26, 40, 0, 0);
  EXPECT_EQ(both.toolbar, CRect(0, 0, 300, 26));
  EXPECT_EQ(both.zweiteListe, CRect(0, 26, 300, 26 + 118));
  // The second list ends at 144 and the list starts at 145, so the one pixel margin also lies
  // between the two. The bottom margin gives 327 of 328.
  EXPECT_EQ(both.liste.top, 27 + 118);
  EXPECT_EQ(both.liste.bottom, 327);
}

TEST(ListPaneLayout, ATinyPaneGivesNoNegativeHeight) {
  // Each of these heights is less than the toolbar's 26, so plain subtraction would give negative
  // heights for what lies below it.
  for (int height : {0, 1, 10, 20}) {
    const auto layout = CPaneListView_Base::LayoutBerechnen(CRect(0, 0, 10, height), 26, 40, 80, 95);
    EXPECT_GE(layout.zweiteListe.Height(), 0) << height;
    EXPECT_GE(layout.liste.Height(), 0) << height;
    EXPECT_GE(layout.liste.Width(), 0) << height;
  }
}

TEST(ListPaneColours, TheTextColourReadsOnTheBackground) {
  struct Case {
    // The pairs close in on the switch from white to black text: grey between 130 and 131, pure
    // red between 230 and 235, pure green between 210 and 215. The plain average of the channels
    // does not decide, because red 235 averages 78 and still gets black text.
    COLORREF background, expected;
  } cases[] = {{RGB(240, 240, 240), RGB(0, 0, 0)},       {RGB(0, 0, 128), RGB(255, 255, 255)},
               {RGB(0, 215, 0), RGB(0, 0, 0)},           {RGB(235, 0, 0), RGB(0, 0, 0)},
               {RGB(130, 130, 130), RGB(255, 255, 255)}, {RGB(131, 131, 131), RGB(0, 0, 0)},
               {RGB(230, 0, 0), RGB(255, 255, 255)},     {RGB(0, 210, 0), RGB(255, 255, 255)}};
  for (const Case& c : cases)
    EXPECT_EQ(TextfarbeFuerHintergrund(c.background), c.expected) << std::hex << c.background;
}

TEST(ListPaneColumns, TheChooserSelectionGivesTheColumnSetting) {
  // An empty choice still leaves column 0, so the list is never without columns. The first -1 ends
  // the used part of the setting.
  auto none = CMessungenListePane::SpaltenAusAuswahl({});
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(none[1], -1);
  // A -1 in the choice means all columns and outweighs the single column 3 beside it.
  auto all = CMessungenListePane::SpaltenAusAuswahl({-1, 3});
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(all[i], i);
  // The order of the choice does not matter: 9, 2, 0 becomes 0, 2, 9, followed by -1.
  auto some = CMessungenListePane::SpaltenAusAuswahl({9, 2, 0});
  EXPECT_EQ((std::vector<int>(some.begin(), some.begin() + 4)), (std::vector<int>{0, 2, 9, -1}));
}

TEST(ListPaneGrouping, AutomaticGroupingIsAllowedByTheSortColumn) {
  struct Case {
    int column;
    std::uint64_t groups, measurements;
    // Column 2 may have fewer groups than measurements, 3 for 5, because equal texts share a
    // group. Column 1 is refused with 3 groups for 5 and allowed with 3 for 3. A single group, no
    // measurements or column 9 also give a refusal.
    bool allowed;
  } cases[] = {{1, 3, 5, false}, {1, 3, 3, true}, {0, 3, 4, false}, {2, 3, 5, true},
               {2, 1, 5, false}, {9, 3, 5, false}, {2, 3, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CMessungenListePane::AutomatischGruppierenErlaubt(c.column, c.groups, c.measurements), c.allowed)
        << c.column << " " << c.groups << " " << c.measurements;
}

TEST(ListPaneGrouping, RunsOfEqualTypesGoIntoSuccessiveGroups) {
  CMessungReferenzSammlung sammlung;
  testsupport::CMessungSammlungBuilder builder(sammlung);
  const wchar_t* types[] = {L"A", L"A", L"B", L"C", L"D"};
  for (int i = 0; i < 5; ++i)
    builder.Messung(kT0 + i, L"S", types[i]);
  // Group ids are collected as the groups are made, so the expectation does not rely on an id
  // being equal to the group's index.
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(sammlung.GruppeAnlegen()->Id());
  // Grouping walks the measurements in their current order, so equal types must stand next to each
  // other first.
  sammlung.Sortieren(2, 1);
  CMessungenListePane::AutomatischGruppieren(sammlung);
  std::vector<int> groups;
  for (int i = 0; i < 5; ++i)
    groups.push_back(sammlung.Messung(i)->GruppenId());
  // Both A share the first group, B and C take the second and third. D finds no further group and
  // starts again with the first.
  EXPECT_EQ(groups, (std::vector<int>{ids[0], ids[0], ids[1], ids[2], ids[0]}));
}

TEST(ListPaneGrouping, HiddenMeasurementsKeepTheirGroupAndEmptyTextsDoNotAdvance) {
  CMessungReferenzSammlung sammlung;
  testsupport::CMessungSammlungBuilder builder(sammlung);
  // Verborgen and Gruppe of the builder act on the measurement added last, here the first of the
  // two B.
  builder.Messung(kT0, L"S", L"").Messung(kT0 + 1, L"S", L"A").Messung(kT0 + 2, L"S", L"B").Verborgen();
  builder.Messung(kT0 + 3, L"S", L"B");
  const int g0 = sammlung.GruppeAnlegen()->Id();
  const int g1 = sammlung.GruppeAnlegen()->Id();
  // A group id set by hand, so that any change made by the walk would show. It has to be set
  // before sorting, while index 2 still is the hidden measurement.
  sammlung.Messung(2)->GruppeSetzen(77);
  sammlung.Sortieren(0, 1);
  // Sorted by time; the walk runs over the type texts by the sort column, so
  // set the sort column to type without reordering.
  sammlung.Sortieren(2, 1);
  CMessungenListePane::AutomatischGruppieren(sammlung);
  // Measurements are told apart by their hidden state and type, not by index, because the sort may
  // place the two B either way round. The empty text and A share the first group: going from empty
  // to A is no step to the next one.
  for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i) {
    const CMessungReferenz* m = sammlung.Messung(i);
    if (m->IstVerborgen())
      EXPECT_EQ(m->GruppenId(), 77);
    else if (m->TypName() == L"B")
      EXPECT_EQ(m->GruppenId(), g1);
    else
      EXPECT_EQ(m->GruppenId(), g0) << static_cast<const wchar_t*>(m->TypName());
  }
}

TEST(ListPaneGrouping, TheMenuListsAtMost26Groups) {
  EXPECT_EQ(CGruppierenToolbarMenuButton::EinzufuegendeEintraege(0), 0);
  EXPECT_EQ(CGruppierenToolbarMenuButton::EinzufuegendeEintraege(1), 0);
  // The menu already has one entry for the first group, so three groups need two more. The same
  // holds for none or one group, where nothing is inserted.
  EXPECT_EQ(CGruppierenToolbarMenuButton::EinzufuegendeEintraege(3), 2);
  // With the menu's own first entry: 26 entries.
  EXPECT_EQ(CGruppierenToolbarMenuButton::EinzufuegendeEintraege(30) + 1, 26);
}

TEST_F(ListPaneTest, FillingShowsTheVisibleMeasurementsAndTheirCount) {
  testsupport::CMessungSammlungBuilder(sammlung)
      .Messung(kT0, L"S1", L"Gear", L"Bench1", 0)
      .Messung(kT0 + 60, L"S2", L"Gear", L"Bench1", 1)
      .Verborgen()
      .Messung(kT0 + 120, L"S3", L"Gear", L"Bench1", 2);
  Open();
  EXPECT_EQ(pane.Liste().GetItemCount(), 2);
  EXPECT_EQ(pane.AnzahlText(), L"2 Measurements");
  ASSERT_NE(pane.AnzahlBox(), nullptr);
  CString shown;
  pane.AnzahlBox()->GetWindowText(shown);
  EXPECT_EQ(shown, L"2 Measurements");
  // Row and measurement index differ once something is hidden: row 1 is the third measurement, S3.
  EXPECT_EQ(pane.Liste().GetItemText(1, 1), L"S3");
  pane.ListeFuellen();
  std::vector<Meldung> posted = Meldungen();
  // Searched for among all the posted messages, since a fill may post others too.
  EXPECT_NE(std::find(posted.begin(), posted.end(), Meldung{0x801E, 2, 10}), posted.end());

  // All hidden: the placeholder row, no measurement counted.
  sammlung.Messung(0)->Verbergen(true);
  // Index 2 completes the hiding, as the measurement at index 1 was hidden from the start.
  sammlung.Messung(2)->Verbergen(true);
  pane.ListeFuellen();
  ASSERT_EQ(pane.Liste().GetItemCount(), 1);
  EXPECT_EQ(pane.Liste().GetItemText(0, 0), L"(all hidden)");
  // Code that goes from a row to its measurement must expect null here, although the row exists
  // and can be selected.
  EXPECT_EQ(pane.ZeilenMessung(0), nullptr);
  EXPECT_EQ(pane.AnzahlText(), L"0 Measurements");

  // Emptying keeps the count text.
  pane.ListeLeeren();
  EXPECT_EQ(pane.Liste().GetItemCount(), 0);
  EXPECT_EQ(pane.AnzahlText(), L"0 Measurements");
}

TEST_F(ListPaneTest, CellsAreColouredByResultKindMarkAndGroup) {
  const int results[] = {0, 1, 2, 3, 7};
  const int kinds[] = {7, 9, 2, 10, 0};
  testsupport::CMessungSammlungBuilder builder(sammlung);
  for (int i = 0; i < 5; ++i)
    builder.Messung(kT0 + i, L"S", L"Gear", L"Bench1", results[i], kinds[i]);
  // Puts the last measurement, row 4, into the group.
  builder.Gruppe(L"Red");
  sammlung.Messung(0)->Markieren(true);
  sammlung.FokusMessungSetzen(sammlung.Messung(0));
  // The expectations below use positions, not column numbers: position 2 shows column 6 (result),
  // position 3 column 7 (kind), position 4 column 10 (marks) and position 5 column 9 (group).
  pane.SpaltenSetzen({0, 1, 6, 7, 10, 9});
  Open();
  ASSERT_EQ(pane.Liste().GetItemCount(), 5);
  // In the order of the result values above: 0 red, 1 green, 2 grey, 3 pink, 7 yellow.
  const COLORREF byResult[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(200, 200, 200), RGB(255, 50, 220),
                               RGB(255, 255, 0)};
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Hintergrund(row, 2), byResult[row]) << row;
  EXPECT_EQ(Hintergrund(0, 3), RGB(0, 255, 213));
  EXPECT_EQ(Hintergrund(1, 3), RGB(255, 255, 255));
  // The first measurement is both marked and focused, so its cell carries both signs in one text.
  EXPECT_EQ(pane.Liste().GetItemText(0, 4), L"\u00BB\u25CF ");
  // The group of the last row is group index 0: red, black text on it.
  EXPECT_EQ(Hintergrund(4, 5), RGB(235, 0, 0));
  EXPECT_EQ(Textfarbe(4, 5), RGB(0, 0, 0));
}

TEST_F(ListPaneTest, WithoutTheGroupColumnTheSerialCellCarriesTheGroupColour) {
  testsupport::CMessungSammlungBuilder(sammlung).Messung(kT0, L"S1").Gruppe(L"One").Messung(kT0 + 1, L"S2").Gruppe(
      L"Two");
  // Column 9, the group, is left out, so the group colour moves to position 1, the serial.
  pane.SpaltenSetzen({0, 1, 2});
  Open();
  EXPECT_EQ(Hintergrund(0, 1), RGB(235, 0, 0));
  EXPECT_EQ(Hintergrund(1, 1), RGB(0, 0, 128));
  EXPECT_EQ(Textfarbe(1, 1), RGB(255, 255, 255));

  // Ungrouped and recoloured: black on white.
  sammlung.Messung(1)->GruppeSetzen(-1);
  pane.FarbenAktualisieren();
  EXPECT_EQ(Hintergrund(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(Textfarbe(1, 1), RGB(0, 0, 0));
}

TEST_F(ListPaneTest, AGroupBeyondTheColourTableIsBlackOnWhite) {
  testsupport::CMessungSammlungBuilder builder(sammlung);
  builder.Messung(kT0, L"S1");
  for (int i = 0; i < 101; ++i)
    sammlung.GruppeAnlegen();
  // Of the 101 groups this is the last, index 100. It lies past the end of the colour table, so
  // the pane must not read a colour for it.
  sammlung.Messung(0)->GruppeSetzen(sammlung.GruppeNr(100)->Id());
  Open();
  // With the default columns 0, 1, 2, 4, 9 the group column is at position 4.
  EXPECT_EQ(Hintergrund(0, 4), RGB(255, 255, 255));
  EXPECT_EQ(Textfarbe(0, 4), RGB(0, 0, 0));
}

TEST_F(ListPaneTest, AfterEmptyingTheNextFillTakesTheNewCollection) {
  testsupport::CMessungSammlungBuilder(sammlung).Messung(kT0, L"Old");
  Open();
  ASSERT_EQ(pane.Liste().GetItemText(0, 1), L"Old");
  pane.ListeLeeren();
  // Emptying also lets go of the collection. A pointer kept here would dangle once the project is
  // closed.
  EXPECT_EQ(pane.Sammlung(), nullptr);
  {
    // The old collection is gone with its project.
    CMessungReferenzSammlung other;
    testsupport::CMessungSammlungBuilder(other).Messung(kT0, L"New1").Messung(kT0 + 1, L"New2");
    pane.sammlung = &other;
    pane.ListeFuellen();
    EXPECT_EQ(pane.Liste().GetItemCount(), 2);
    EXPECT_EQ(pane.Liste().GetItemText(0, 1), L"New1");
    // The pane must be emptied before the inner collection leaves its scope, as it does not own
    // it.
    pane.ListeLeeren();
    pane.sammlung = nullptr;
  }
  pane.ListeFuellen();
  // No collection gives no rows at all, unlike a collection with everything hidden, which gives
  // one placeholder row.
  EXPECT_EQ(pane.Liste().GetItemCount(), 0);
}

TEST_F(ListPaneTest, HeaderClicksSortAndMarkTheColumn) {
  testsupport::CMessungSammlungBuilder(sammlung)
      .Messung(kT0, L"S1", L"B")
      .Messung(kT0 + 1, L"S2", L"A")
      .Messung(kT0 + 2, L"S3", L"C");
  // Sorts by column 0 ascending before the window exists, so the first click below meets a column
  // that is already the sort column.
  sammlung.Sortieren(0, 1);
  Open();
  for (int column = 0; column < 5; ++column) {
    // Header state 5 marks ascending order and 6 descending. Before the first click no column
    // carries either.
    const int mark = pane.Liste().GetHeaderCheckedState(column);
    EXPECT_TRUE(mark != 5 && mark != 6) << column;
  }
  // A click on the current sort column reverses its direction. The newest measurement, S3, comes
  // first.
  pane.OnSpaltenKlick(0);
  EXPECT_FALSE(sammlung.SortierRichtung());
  EXPECT_EQ(pane.Liste().GetHeaderCheckedState(0), 6);
  EXPECT_EQ(pane.Liste().GetItemText(0, 1), L"S3");
  // Drops the notifications of the first click, so the last check sees those of the second alone.
  Meldungen();

  // Another column starts ascending, whatever the direction was before, and the mark moves from
  // the old header to the new one.
  pane.OnSpaltenKlick(2);  // "Type"
  EXPECT_EQ(sammlung.SortierInfo(), 2);
  EXPECT_TRUE(sammlung.SortierRichtung());
  EXPECT_EQ(pane.Liste().GetHeaderCheckedState(2), 5);
  EXPECT_NE(pane.Liste().GetHeaderCheckedState(0), 6);
  EXPECT_EQ(pane.Liste().GetItemText(0, 1), L"S2");
  // One click posts one list notification: code 8 with the column number as its value.
  EXPECT_EQ(Listenmeldungen(), (std::vector<Meldung>{{0x8015, 8, 2}}));
}

TEST_F(ListPaneTest, TheDefaultColumnsAreWrittenToTheSea) {
  Open();
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  pane.EinstellungenLookup(&sea, lookup::write);
  int values[18] = {};
  std::size_t count = 18;
  sea.LookupIntVector(lookup::read_only, L"MeasurementListColumns", values, count);
  ASSERT_EQ(count, 18u);
  // All 18 places are stored, the unused ones as -1, in the same form that SpaltenAusAuswahl
  // gives.
  const int expected[18] = {0, 1, 2, 4, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_TRUE(std::equal(std::begin(values), std::end(values), std::begin(expected)));
}

TEST_F(ListPaneTest, FocusMarksHidingAndRemovingActOnTheSelectedRows) {
  testsupport::CMessungSammlungBuilder(sammlung)
      .Messung(kT0, L"S1")
      .Messung(kT0 + 1, L"S2")
      .Messung(kT0 + 2, L"S3");
  Open();
  // The measurements are held by pointer, because what a row shows can change with each fill.
  CMessungReferenz* first = pane.ZeilenMessung(0);
  CMessungReferenz* second = pane.ZeilenMessung(1);
  Selektieren({0});
  pane.OnFokusSetzen();
  EXPECT_EQ(sammlung.EchteFokusMessung(), first);
  EXPECT_EQ(Listenmeldungen(), (std::vector<Meldung>{{0x8015, 3, reinterpret_cast<LPARAM>(first)}}));
  // The same command on the measurement that has the focus takes it away. The notification then
  // carries 0 in place of the pointer.
  pane.OnFokusSetzen();
  EXPECT_EQ(sammlung.EchteFokusMessung(), nullptr);
  EXPECT_EQ(Listenmeldungen(), (std::vector<Meldung>{{0x8015, 3, 0}}));

  // The focus moves from another measurement.
  pane.OnFokusSetzen();
  Selektieren({1});
  pane.OnFokusSetzen();
  EXPECT_EQ(sammlung.EchteFokusMessung(), second);
  EXPECT_FALSE(first->HatFokus());
  // Discards the notifications of setting the focus again and of moving it, so the sequence
  // checked further down starts with the marking.
  Listenmeldungen();

  Selektieren({0, 2});
  pane.OnMarkieren();
  EXPECT_TRUE(first->IstMarkiert());
  EXPECT_FALSE(second->IstMarkiert());
  pane.OnEntfernen();
  // The command collects the ids of the selected rows. The rows themselves are still there, as row
  // 2 can be read afterwards.
  EXPECT_EQ(pane.EntfernenIds(), (std::set<int>{first->MRefId(), pane.ZeilenMessung(2)->MRefId()}));
  pane.OnVerbergen();
  EXPECT_TRUE(first->IstVerborgen());
  pane.OnAlleDemarkieren();
  EXPECT_FALSE(first->IstMarkiert());
  pane.OnAlleZeigen();
  EXPECT_FALSE(first->IstVerborgen());
  // One notification for each command, in the order of the calls: mark 1, remove 5, hide 4 with
  // value 1, unmark all 2, show all 4 with value 0.
  EXPECT_EQ(Listenmeldungen(), (std::vector<Meldung>{{0x8015, 1, 0},
                                                     {0x8015, 5, 1},
                                                     {0x8015, 4, 1},
                                                     {0x8015, 2, 0},
                                                     {0x8015, 4, 0}}));

  // The placeholder row carries no measurement: group entries do nothing.
  const int group = sammlung.GruppeAnlegen()->Id();
  for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i)
    sammlung.Messung(i)->Verbergen(true);
  pane.ListeFuellen();
  Selektieren({0});
  // The entry does belong to an existing group, so it is the missing measurement of the selected
  // row that stops the command.
  pane.OnGruppe(ID_GRUPPE_ERSTE);
  EXPECT_TRUE(Listenmeldungen().empty());
  EXPECT_EQ(first->GruppenId(), -1);
  (void)group;
}

TEST_F(ListPaneTest, AGroupEntryGroupsTheSelectedMeasurements) {
  testsupport::CMessungSammlungBuilder(sammlung).Messung(kT0, L"S1").Messung(kT0 + 1, L"S2");
  sammlung.GruppeAnlegen()->NameSetzen(L"First");
  CMessungGruppenInfo* second = sammlung.GruppeAnlegen();
  second->NameSetzen(L"Second");
  Open();
  Selektieren({1});
  // The offset from ID_GRUPPE_ERSTE is the index of the group, so 1 picks the second.
  pane.OnGruppe(ID_GRUPPE_ERSTE + 1);
  EXPECT_EQ(pane.ZeilenMessung(1)->GruppenId(), second->Id());
  EXPECT_EQ(pane.ZeilenMessung(0)->GruppenId(), -1);
  // Works on the same row without selecting it again, so grouping must leave the selection as it
  // was.
  pane.OnKeineGruppe();
  EXPECT_EQ(pane.ZeilenMessung(1)->GruppenId(), -1);
  EXPECT_EQ(Listenmeldungen(), (std::vector<Meldung>{{0x8015, 6, 0}, {0x8015, 6, 0}}));
}

TEST_F(ListPaneTest, TheGroupingMenuListsTheFirst26GroupsBeforeItsCommands) {
  testsupport::CMessungSammlungBuilder(sammlung).Messung(kT0, L"S1");
  for (int i = 0; i < 30; ++i) {
    CString name;
    name.Format(L"Group %d", i + 1);
    sammlung.GruppeAnlegen()->NameSetzen(name);
  }
  Open();
  Selektieren({0});
  CGruppierenToolbarMenuButton* button = pane.GruppierenKnopf();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->Sammlung(), &sammlung);
  std::vector<UINT> ids;
  std::vector<std::wstring> texts;
  CRect paneRect;
  pane.GetWindowRect(paneRect);
  // Wider and higher than the pane, so that the open menu, which reaches beyond it, fits into the
  // picture.
  DibCanvas picture(paneRect.Width() + 260, paneRect.Height() + 200, RGB(128, 128, 128));
  // Has to be set up before the click, because the open menu runs its own message loop and
  // everything about it must be read while it is shown. The callback ends by posting Escape, which
  // closes the menu and lets the click return.
  uitest::WhenShown capture(uitest::kMenuClass, [&](HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      // Ids and texts are collected in step, so the same index means the same entry in both. A
      // separator adds an entry without text.
      ids.push_back(::GetMenuItemID(menu, i));
      wchar_t text[100] = L"";
      ::GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
      texts.push_back(text);
    }
    DrawWindowInto(pane.GetSafeHwnd(), picture.dc.m_hDC, POINT{paneRect.left, paneRect.top});
    CRect menuRect;
    ::GetWindowRect(menuWindow, &menuRect);
    // The menu is printed into a canvas of its own, since WM_PRINT draws from the window's corner.
    // It is then copied to its place relative to the pane.
    DibCanvas own(menuRect.Width(), menuRect.Height(), GetSysColor(COLOR_MENU));
    ::SendMessageW(menuWindow, WM_PRINT, reinterpret_cast<WPARAM>(own.dc.m_hDC),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    ::BitBlt(picture.dc.m_hDC, menuRect.left - paneRect.left, menuRect.top - paneRect.top, own.Width(),
             own.Height(), own.dc.m_hDC, 0, 0, SRCCOPY);
    ::PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
  });
  button->OnClick(&pane.Toolbar(), FALSE);
  uitest::PumpPending();
  // Without the callback both vectors would be empty, and the accesses by index below would run
  // past their end.
  ASSERT_TRUE(capture.Fired());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"lumetra-grouping-menu.png"));
  // Counts over the whole menu, so a group entry beyond the first 26 would be found wherever it
  // stands.
  const int entries = static_cast<int>(std::count_if(ids.begin(), ids.end(), [](UINT id) {
    return id >= ID_GRUPPE_ERSTE && id <= ID_GRUPPE_LETZTE;
  }));
  EXPECT_EQ(entries, 26);
  ASSERT_GE(ids.size(), 27u);
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(ids[i], ID_GRUPPE_ERSTE + static_cast<UINT>(i));
  EXPECT_NE(std::find(ids.begin(), ids.end(), ID_GRUPPE_NEU), ids.end());
  EXPECT_EQ(ids.back(), static_cast<UINT>(ID_GRUPPEN_VERWALTUNG));
  // The entries carry the groups' names.
  EXPECT_EQ(texts[0], L"Group 1");
  EXPECT_EQ(texts[25], L"Group 26");
}

TEST_F(ListPaneTest, ThePictureShowsGroupsMarksFocusAndEveryResultColour) {
  // Contains each of the five result values at least once; the sixth row repeats 1.
  const int results[] = {0, 1, 2, 3, 7, 1};
  const int kinds[] = {7, 2, 3, 4, 10, 0};
  testsupport::CMessungSammlungBuilder builder(sammlung);
  for (int i = 0; i < 6; ++i) {
    CString serial;
    serial.Format(L"S%d", i + 1);
    // The measurements are an hour apart, so the time column shows a different text in each row.
    builder.Messung(kT0 + 3600 * i, serial, i < 3 ? L"Gear" : L"Pump", L"Bench1", results[i], kinds[i]);
    if (i == 1 || i == 2)
      builder.Gruppe(L"Gruppe A");
    if (i == 4)
      builder.Gruppe(L"Gruppe B");
  }
  sammlung.Messung(2)->Markieren(true);
  sammlung.FokusMessungSetzen(sammlung.Messung(3));
  pane.SpaltenSetzen({0, 1, 2, 6, 7, 9, 10});
  Open();
  pane.ShowWindow(SW_SHOW);
  // Paints at once, children included, so the picture does not depend on paint messages still
  // waiting.
  pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();

  CRect outer;
  pane.GetWindowRect(outer);
  DibCanvas canvas(outer.Width(), outer.Height());
  DrawWindowInto(pane.GetSafeHwnd(), canvas.dc.m_hDC, POINT{outer.left, outer.top});
  // The failed result's cell of the first row is red on the screen.
  CRect cell;
  // Position 3 shows column 6, the result, and row 0 has result 0, which is red.
  ASSERT_TRUE(pane.Liste().GetSubItemRect(0, 3, LVIR_BOUNDS, cell));
  CRect list;
  pane.Liste().GetWindowRect(list);
  // The cell is given relative to the list, and both windows in screen coordinates. Subtracting
  // the pane's corner gives the canvas position; three pixels inwards keep the point off the
  // cell's edge.
  const CPoint inside(list.left - outer.left + cell.left + 3, list.top - outer.top + cell.top + 3);
  EXPECT_EQ(canvas.Pixel(inside.x, inside.y), RGB(255, 0, 0));
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"lumetra-measurement-list.png"));
}

}  // namespace
