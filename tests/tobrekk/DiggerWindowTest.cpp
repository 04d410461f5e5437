// The result browser over a loaded parameter database: the tile states and
// distances, the settings, the refresh scheduling and its timing warning,
// the tree and the mosaic in a real frame (headers, value tiles, their
// colours, navigation and clicks), the error list, the opening of the
// window and the options dialog's level order, sort choice and apply.
#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>
#include <gervanti/DiggerFrame.h>
#include <gervanti/XListView.h>
#include <gervanti/XTreeView.h>
#include <scope/CnScope.h>
#include <sivrane/Farbtabellen.h>
#include <sivrane/FensterManager.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ResultShopSupport.h"
#include "TrackStoreSupport.h"
#include "support/DibCanvas.h"
#include "support/GdiplusEnvironment.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"

// Drives a result browser module through its public calls, with value and defect stores filled by
// hand, and checks what its tree, mosaic, error list and options dialog then show. The fixture
// registers both stores as defaults before it creates the module, and the module is released
// before the main frame goes. Results are normally inserted before the window is opened, so that
// the opening fill finds them. Commands only note what kind of refresh is due; the tests call the
// timer callback themselves. Clicks, zoom ends and menu commands are likewise passed to the
// handlers directly, with the message queue pumped before the outcome is read.
LUMETRA_TEST_GDIPLUS();

namespace diggertest {

using Stein = CMosaicView::Mosaikstein;
using Type = QVLimitBase::limit_type_t;

// Two modes; the instruments Value (single values) and Spectrum (curves);
// rotors Front/Ch2 and Rear/Ch3; sensors Mic and Acc. Code 12 has a record.
const std::string kTables =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Coast\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n\t5000 Track\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n\t3 Ch3\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n\t5 Rear\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t7 Mic\r\n\t8 Acc\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t7 0 x 1 5 3\r\n\t8 0 x 1 5 3\r\n}\r\n"
    "<TErrorCode>: {\r\n\t12 1012 Overheat 3 5 0\r\n\t40 1040 Noise 8 9 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 2 4 11 7 12 0 0 0 0\r\n\t1 1001 3 5 11 8 12 0 0 0 0\r\n\t1 2500 2 4 50 7 40 0 0 0 0\r\n"
    "\t2 1001 2 4 11 7 12 0 0 0 0\r\n\t2 2500 3 5 50 8 40 0 0 0 0\r\n"
    "}\r\n"
    "<TLimSValue>: {\r\n"
    "\t1 1001 2 4 11 7 1 0 0 2\r\n\t1 1001 3 5 11 8 1 0 0 2\r\n\t2 1001 2 4 11 7 1 0 0 2\r\n"
    "}\r\n";

// The six numbers follow the columns of the parameter table: 1 1001 2 4 11 7 is mode Run,
// instrument Value, channel Ch2, location Front, the number 11 and signal Mic. A key that differs
// from its table row in any number would not meet its tree item or tile.
const QClavis kRunFront(1, 1001, 2, 4, 11, 7);
const QClavis kRunRear(1, 1001, 3, 5, 11, 8);
const QClavis kRunSpectrum(1, 2500, 2, 4, 50, 7);
const QClavis kCoastFront(2, 1001, 2, 4, 11, 7);

// The mean takes part in the distance of a limited value: 5 against an upper limit of 10 with mean
// 0 gives (10 - 5) / (10 - 0) = 0.5, and 12 gives -0.2.
CMeasuringResultLimitScalar Scalar(const QClavis& key, float value, Type type, float limit, float mean) {
  CMeasuringResultLimitScalar s = tracksupport::Scalar(key, 0, value);
  s.StdLimitType() = type;
  s.SetStdLimit(limit);
  s.Average() = mean;
  return s;
}

// A curve whose smallest distance to its upper limit lies at sample index.
CMeasuringResultLimitCurve Curve(const QClavis& key, const std::vector<float>& samples, float limit,
                                 std::uint64_t index) {
  // The evaluation is written in by hand, not computed, so index must be below samples.size() and
  // must really name the closest sample. For {1, 2, 8, 3}, limit 10 and index 2 the stored
  // distance is 10 - 8 = 2.
  CMeasuringResultLimitCurve c = tracksupport::Curve(key, 0, samples, 10.0f);
  // The limit entry takes the description of the curve it belongs to; the loop below then writes
  // one limit value per sample without a bounds check, so both curves must have the same length.
  c.Limit().emplace_back(c.description());
  auto& item = c.Limit().front();
  item.Type() = QVLimitBase::upper_limit;
  for (std::size_t i = 0; i < samples.size(); ++i)
    item.Curve().begin()[i] = limit;
  item.DistanceSet() = true;
  item.DistanceIndex() = index;
  item.Distance() = limit - samples[index];
  return c;
}

// Receives the inspector command.
class CInspectorProbe : public CCommandDispatcherClient {
public:
  // The data pointer must lead to at least six ints, the leading numbers of a key. They are
  // copied, so the recorded keys stay valid after the sender's tile or key has gone.
  long OnInspector(std::uint32_t code, const void* data, const wchar_t*, const void*) {
    codes.push_back(static_cast<int>(code));
    const int* key = static_cast<const int*>(data);
    keys.emplace_back(key, key + 6);
    return 0;
  }
  std::vector<int> codes;
  std::vector<std::vector<int>> keys;
};

// Gives each test a created module over its own value store and result shop, but no window. Tests
// that need one call Open, while those about opening itself call OpenMainFrame or the module
// directly.
class DiggerWindowTest : public resultshoptest::ResultShopTest {
protected:
  // The order counts: the tables are loaded and both stores registered before the module is
  // created, so nothing it looks up during creation is absent. Messages from this phase are
  // cleared last, so a test that compares the message list sees only its own.
  void SetUp() override {
    resultshoptest::ResultShopTest::SetUp();
    Load(Tables());
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
    CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &m_shop);
    m_module = std::make_unique<CDiggerWindowModule>();
    m_module->CommandDispatcher() = &m_dispatcher;
    m_module->SetUserIfName(L"Results");
    m_module->Create(L"Digger", nullptr);
    m_module->PostCreate();
    m_messages.clear();
  }
  // Virtual so that a derived fixture can supply other tables. SetUp calls it after construction
  // is complete, so the override is the one that runs.
  virtual std::string Tables() const { return kTables; }

  void TearDown() override {
    // The module goes first, while the main frame, the dispatcher and the stores it was given
    // still exist.
    m_module.reset();
    if (m_main) {
      // The application must not keep a pointer to a main window that is about to be destroyed.
      // The pump afterwards lets messages posted during the destruction run before the stores are
      // released.
      app.m_pMainWnd = nullptr;
      m_main->DestroyWindow();
      uitest::PumpPending();
    }
    CEvStoreServer<CResultShop>::Object().Release(-1);
    resultshoptest::ResultShopTest::TearDown();
  }

  void OpenMainFrame() {
    m_main = new uitest::CTestMainFrame;
    // A failing ASSERT leaves only this helper, not the test that called it; the test then goes on
    // without a usable main frame.
    ASSERT_TRUE(m_main->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1100, 800)));
    uitest::PumpPending();
  }
  // Reuses a main frame that exists already, so a test can close the browser and open it again.
  // The fixed size keeps the layout the same from run to run.
  void Open() {
    if (!m_main)
      OpenMainFrame();
    m_module->OnPopupDialog();
    ASSERT_TRUE(m_module->FrameLebt());
    m_module->Frame()->MoveWindow(10, 10, 1000, 700);
    uitest::PumpPending();
  }
  // Coast's Spectrum is parameterised in the tables but gets no result here, which gives the tests
  // an empty tile. Call this before Open when the first fill has to show the values.
  void Fill() {
    m_values.Insert(Scalar(kRunFront, 5.0f, QVLimitBase::upper_limit, 10.0f, 0.0f), 1);   // C 0.5
    m_values.Insert(Scalar(kRunRear, 10.0f, QVLimitBase::upper_limit, 10.0f, 0.0f), 1);   // C 0
    m_values.Insert(Scalar(kCoastFront, 12.0f, QVLimitBase::upper_limit, 10.0f, 0.0f), 1);  // C -0.2
    m_values.InsertSigCurve(kRunSpectrum, Curve(kRunSpectrum, {1, 2, 8, 3}, 10.0f, 2), 1);  // C 0.2
  }

  // Column comes first, then row, both counted from the header row and header column at 0. The
  // result is null where the mosaic has no tile, so a test has to check it or know the layout.
  Stein* Tile(int column, int row) const { return m_module->Mosaic()->SteinBei(column, row); }
  // The marker text keeps a missing tile apart from a tile whose text is empty.
  std::wstring Text1(int column, int row) const {
    const Stein* s = Tile(column, row);
    return s ? s->Text1 : L"<none>";
  }
  CTreeCtrl& Tree() const { return m_module->Tree()->GetTreeCtrl(); }
  // Looks only at the top level and returns the first item with exactly this text, or null. Deeper
  // items are reached by chaining Child calls, since the same rotor name occurs under several
  // instruments.
  HTREEITEM TopItem(const wchar_t* text) const {
    for (HTREEITEM i = Tree().GetRootItem(); i; i = Tree().GetNextSiblingItem(i))
      if (Tree().GetItemText(i) == text)
        return i;
    return nullptr;
  }
  HTREEITEM Child(HTREEITEM parent, const wchar_t* text) const {
    for (HTREEITEM i = Tree().GetChildItem(parent); i; i = Tree().GetNextSiblingItem(i))
      if (Tree().GetItemText(i) == text)
        return i;
    return nullptr;
  }
  CXListCtrl& List() const { return m_module->List()->GetListCtrl(); }
  std::wstring Cell(int row, int column) const { return List().GetItemText(row, column).GetString(); }

  CWinApp app{L"TobrekkBrowser"};
  uitest::CTestMainFrame* m_main = nullptr;
  CCommandDispatcher m_dispatcher;
  CTobrekkValueStore m_values;
  CResultShop m_shop;
  // Declared last and so destroyed first: should it still be set when the fixture ends, the
  // dispatcher and stores it points to are still there.
  std::unique_ptr<CDiggerWindowModule> m_module;
};

// ---------------------------------------------------------------------------
// States and distances

TEST(DiggerTileState, FollowsTheColourScaleOnBothSidesOfTheLimit) {
  // States run from 0, a full distance or more inside the limit, through 23 exactly at the limit
  // to 31, a full distance or more beyond it. NaN and infinity take 31 as well, so a value that
  // cannot be judged shows as the worst and not, as infinity might, as the best.
  const struct {
    double c;
    int state;
  } cases[] = {{2.0, 0},   {1.0, 0},   {0.5, 12},  {0.25, 18}, {0.0, 23},  {-0.5, 27},
               {-1.0, 31}, {-3.0, 31}, {std::numeric_limits<double>::quiet_NaN(), 31},
               {std::numeric_limits<double>::infinity(), 31}};
  for (const auto& c : cases)
    EXPECT_EQ(CDiggerWindowModule::TileState(c.c), c.state) << c.c;
}

TEST(DiggerTileState, DistanceOfAScalarToItsLimit) {
  // An upper limit gives (limit - value) / (limit - mean), so 15 against 10 with mean 0 is -0.5. A
  // lower limit of 4 with mean 10 gives (7 - 4) / (10 - 4) = 0.5. If the limit equals the mean the
  // divisor would be 0 and the result is 0; if a lower limit lies above the mean the plain
  // difference 7 - 9 = -2 is used.
  const struct {
    float value;
    Type type;
    float limit, mean;
    double c;
  } cases[] = {
      {5, QVLimitBase::upper_limit, 10, 0, 0.5},   {10, QVLimitBase::upper_limit, 10, 0, 0.0},
      {15, QVLimitBase::upper_limit, 10, 0, -0.5}, {0, QVLimitBase::upper_limit, 10, 0, 1.0},
      {5, QVLimitBase::upper_limit, 10, 10, 0.0},  // limit at the mean
      {5, QVLimitBase::no_direction, 10, 0, 0.0},
      {7, QVLimitBase::lower_limit, 4, 10, 0.5},   // below the mean: the normalised form
      {7, QVLimitBase::lower_limit, 9, 2, -2.0},   // a lower limit above the mean: v - L
  };
  for (const auto& c : cases) {
    CMeasuringResultLimitScalar s(c.value);
    s.StdLimitType() = c.type;
    s.SetStdLimit(c.limit);
    s.Average() = c.mean;
    EXPECT_DOUBLE_EQ(CDiggerWindowModule::ScalarDistance(s), c.c) << c.value << " " << c.limit << " " << c.mean;
  }
}

// ---------------------------------------------------------------------------
// Settings

TEST_F(DiggerWindowTest, SettingsHaveTheirDefaultsAndAnEmptySelectionReadsBackAsAll) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  // Reading also stores the defaults: the checks below pass -1 as their fallback, which would come
  // back if no entry had been written.
  m_module->Lookup(lookup::read);
  EXPECT_EQ(application->LookupGetInt(L"Digger-EbenenVerwendet", 0, -1), 9);
  EXPECT_EQ(application->LookupGetInt(L"Digger-Ebenen", 3, -1), 18);
  EXPECT_EQ(application->LookupGetInt(L"Digger-WarningTimeout", 0, -1), 350);
  EXPECT_FLOAT_EQ(application->LookupGetFloat(L"Digger-MosaikOptionen", 1, -1), 10.0f);

  std::set<int> empty;
  // An empty set is stored on purpose; reading turns it into {-1}, the form that stands for no
  // restriction.
  application->LookupIntSet(lookup::write, L"Digger-InstrumentAuswahl", empty);
  // The setters take the value before the index, the getters the index before the fallback: this
  // stores 9 at index 1. Swapped arguments would compile without a word.
  application->LookupSetInt(L"Digger-BerichtsOptionen", 9, 1);
  application->LookupSetInt(L"Digger-EbenenVerwendet", 40, 0);
  m_module->Lookup(lookup::read);
  EXPECT_EQ(m_module->m_selections[1], std::set<int>{-1});
  // The sort order is taken over unchecked, while the level count of 40 is cut to the 10 places of
  // the level list. Code that uses the order must therefore cope with unknown numbers.
  EXPECT_EQ(m_module->m_sortOrder, 9);
  EXPECT_EQ(m_module->m_levelCount, 10u) << "a count beyond the list is cut";
}

TEST_F(DiggerWindowTest, TheOpenFlagIsTrueAfterAProgramExitAndFalseAfterClosingByHand) {
  Open();
  CFensterManager manager(CFensterManager::MainWindow);
  // The exit mark has to be set before the frame is destroyed, because the open flag is decided
  // while the frame closes.
  manager.SetNowExit(true);
  m_module->Frame()->DestroyWindow();
  uitest::PumpPending();
  EXPECT_FALSE(m_module->FrameLebt());
  // The fallback is the opposite of the expected value here and in the second half, so a flag that
  // was never written fails the test.
  EXPECT_TRUE(CSeaBase::PreferenceSea()->LookupGetBool(L"Digger-BeimStartOffen", 0, false));

  manager.SetNowExit(false);
  Open();
  m_module->Frame()->DestroyWindow();
  uitest::PumpPending();
  EXPECT_FALSE(CSeaBase::PreferenceSea()->LookupGetBool(L"Digger-BeimStartOffen", 0, true));
}

// ---------------------------------------------------------------------------
// Scheduling

TEST_F(DiggerWindowTest, CommandsOnlyScheduleAndTheCallbackRefreshesOnceOfTheLastKind) {
  int ticks = 0;
  // Replaces the clock by a call counter, so the count shows how often a refresh read the time. It
  // is installed before Open, and the count is still 0 after the opening fill.
  m_module->TickCount = [&] { return static_cast<ULONGLONG>(++ticks); };
  Open();
  // The second number of the pair selects the reaction: 5 asks for an incremental refresh, 26 for
  // a full one and 9 for none.
  const std::int32_t incremental[2] = {0, 5};
  const std::int32_t full[2] = {0, 26};
  const std::int32_t other[2] = {0, 9};

  m_module->OnRefreshReport(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_module->CurrentMode(), 2);
  EXPECT_EQ(m_module->BaseMode(), 2);
  EXPECT_EQ(m_module->PendingRefresh(), CDiggerWindowModule::refresh_none) << "no data: only the mode";

  m_module->OnRefreshReport(1, full, nullptr, nullptr);
  EXPECT_EQ(m_module->PendingRefresh(), CDiggerWindowModule::refresh_full);
  EXPECT_EQ(m_module->ArmedDelay(), 300);
  m_module->OnRefreshReport(1, other, nullptr, nullptr);
  EXPECT_EQ(m_module->PendingRefresh(), CDiggerWindowModule::refresh_full) << "other events change nothing";
  // The newer request replaces the waiting one even though it is the weaker: the pending full
  // refresh becomes incremental and the delay drops from 300 to 150.
  m_module->OnRefreshReport(1, incremental, nullptr, nullptr);
  EXPECT_EQ(m_module->PendingRefresh(), CDiggerWindowModule::refresh_incremental);
  EXPECT_EQ(m_module->ArmedDelay(), 150);
  EXPECT_EQ(ticks, 0) << "commands do not refresh";

  m_module->OnRefreshTimer();
  EXPECT_EQ(ticks, 2) << "one incremental refresh: its start and its end";
  // An incremental refresh confines the view to the reported mode; the full refresh below lifts
  // this again.
  EXPECT_TRUE(m_module->ModeRestricted());
  m_module->OnRefreshTimer();
  EXPECT_EQ(ticks, 2) << "nothing pending any more";

  // A new candidate forgets the current mode and schedules a full refresh, so results of the
  // previous one do not stay on show.
  m_module->OnInsertCandidate(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_module->CurrentMode(), -1);
  EXPECT_EQ(m_module->ArmedDelay(), 300);
  m_module->OnRefreshTimer();
  // The count goes up by one, not two: a full refresh reads the clock once and makes no second
  // reading to compare with.
  EXPECT_EQ(ticks, 3) << "a full refresh has no time check";
  EXPECT_FALSE(m_module->ModeRestricted());
}

TEST_F(DiggerWindowTest, ColouringOnlyAtTheEndRefillsOnlyTheErrorListAtOnce) {
  Open();
  m_module->m_colourAtEnd = true;
  // Added after the window was opened, so the opening fill cannot have listed it. The one row
  // found below must come from the report call itself, without the timer.
  Add(m_shop, kRunFront, 12);
  const std::int32_t incremental[2] = {0, 14};
  m_module->OnRefreshReport(1, incremental, nullptr, nullptr);
  EXPECT_EQ(m_module->PendingRefresh(), CDiggerWindowModule::refresh_none);
  EXPECT_EQ(List().GetItemCount(), 1);
}

TEST_F(DiggerWindowTest, ASlowIncrementalRefreshIsReportedOnceUntilTheNextCandidate) {
  ULONGLONG now = 1000;
  // Each reading moves the clock on by 400 ms, so the two readings of an incremental refresh are
  // 400 ms apart, above the default time-out of 350.
  m_module->TickCount = [&] {
    const ULONGLONG t = now;
    now += 400;
    return t;
  };
  Open();
  // The mode -1 travels through an unsigned parameter and must come out as -1 again; it then has
  // no name and appears as $Nil in the warning.
  auto slowRefresh = [&] {
    const std::int32_t incremental[2] = {0, 5};
    m_module->OnRefreshReport(static_cast<std::uint32_t>(-1), incremental, nullptr, nullptr);
    m_module->OnRefreshTimer();
  };
  slowRefresh();
  slowRefresh();
  const std::wstring warning =
      L"Mosaic Window: content refresh in mode $Nil took 400 ms. Consider reducing number of elements or activating "
      L"'update only at end of test' option.\n";
  ASSERT_EQ(TextsOf(PrWin::General), std::vector<std::wstring>{warning});
  EXPECT_EQ(m_messages.back().style, PrWin::Warning);
  // The new candidate allows the warning again. It also schedules a full refresh, which is not
  // timed, but the incremental request in slowRefresh replaces that before the timer runs.
  m_module->OnInsertCandidate(0, nullptr, nullptr, nullptr);
  slowRefresh();
  EXPECT_EQ(TextsOf(PrWin::General).size(), 2u);

  // With a time-out of 500 the same 400 ms pass without a message, although the new candidate has
  // just allowed one.
  m_module->m_warningTimeout = 500;
  m_module->OnInsertCandidate(0, nullptr, nullptr, nullptr);
  slowRefresh();
  EXPECT_EQ(TextsOf(PrWin::General).size(), 2u) << "within the time-out";
}

// ---------------------------------------------------------------------------
// Tree and mosaic

TEST_F(DiggerWindowTest, TheTopViewShowsModesAsColumnsAndInstrumentsAsRowsWithRotorTiles) {
  Fill();
  Open();
  // Five parameter rows make the tree: each mode has Value and Spectrum, so 4 instruments;
  // Run/Value has two rotors and the other three instruments one each, so 5; each rotor has one
  // sensor, so 5. The total is 16.
  ASSERT_EQ(Tree().GetCount(), 2u + 4u + 5u + 5u) << "modes, instruments, rotors, sensors";
  EXPECT_EQ(Tile(0, 0), nullptr) << "no title without a selection";
  EXPECT_EQ(Text1(1, 0), L"Run");
  EXPECT_EQ(Text1(2, 0), L"Coast");
  EXPECT_EQ(Text1(0, 1), L"Value");
  EXPECT_EQ(Text1(0, 2), L"Spectrum");
  EXPECT_TRUE(Tile(1, 0)->Gesperrt);
  EXPECT_EQ(Tile(1, 0)->Farbe, CDiggerWindowModule::state_header);

  // Run/Value holds Front (C 0.5) and Rear (C 0): Rear is the worse.
  const Stein* runValue = Tile(1, 1);
  ASSERT_NE(runValue, nullptr);
  // A tile holds the level below its row and column. With modes and instruments on the axes, that
  // is the rotor.
  EXPECT_EQ(runValue->Wert1, CDiggerWindowModule::level_rotor);
  EXPECT_EQ(runValue->Farbe, 23);
  EXPECT_STREQ(runValue->Text1, L"Rear Ch3");
  // The tile carries the full key of its worst result and not only the mode and instrument of its
  // cell; the inspector and the focus depend on this.
  EXPECT_EQ(std::vector<int>(runValue->Clavis, runValue->Clavis + 6), std::vector<int>(kRunRear.idx, kRunRear.idx + 6));
  EXPECT_EQ(Tile(2, 1)->Farbe, CDiggerWindowModule::TileState(-0.2));
  EXPECT_EQ(Tile(1, 2)->Farbe, CDiggerWindowModule::TileState(0.2)) << "the curve: distance 2 / sensitivity 10";
  EXPECT_EQ(Tile(2, 2)->Farbe, CDiggerWindowModule::state_empty) << "parameterised, no result";
  EXPECT_EQ(Tile(2, 2)->Text1[0], 0);

  // The colours of a memory DC are the table's entries for the states.
  CMosaicView* view = m_module->Mosaic();
  // Tiles get their rectangles only by being laid out, so this must come before the drawing and
  // before centre reads Rechteck.
  view->MosaiksteineVerteilen(300, 300);
  DibCanvas canvas{300, 300};
  view->OnDraw(&canvas.dc);
  // Despite its name this samples a point 4 pixels in from the tile's top left corner.
  auto centre = [&](const Stein* s) {
    return canvas.Pixel(static_cast<int>(s->Rechteck.x + 4), static_cast<int>(s->Rechteck.y + 4));
  };
  EXPECT_EQ(centre(runValue), Farbtabellen::FarbenSommerRGB[23]);
  EXPECT_EQ(centre(Tile(2, 1)), Farbtabellen::FarbenSommerRGB[CDiggerWindowModule::TileState(-0.2)]);
  // The header state is entry 32 of the table, just past the 0 to 31 used for distances.
  EXPECT_EQ(centre(Tile(1, 0)), Farbtabellen::FarbenSommerRGB[32]);
}

TEST_F(DiggerWindowTest, LayoutOneExchangesRowsAndColumnsAndOneLevelIsOneDimensional) {
  Fill();
  // Set before the window opens, so the first fill already uses the exchanged axes.
  m_module->Dialog().m_layout = 1;
  Open();
  EXPECT_EQ(Text1(0, 1), L"Run");
  EXPECT_EQ(Text1(0, 2), L"Coast");
  EXPECT_EQ(Text1(1, 0), L"Value");
  EXPECT_EQ(Tile(1, 1)->Farbe, 23);

  // Levels from the separator onwards are not in use. Putting it in second place leaves the mode
  // alone, so there is no second axis and each mode gets one value tile beside its header.
  m_module->m_levels[1] = CDiggerWindowModule::level_separator;  // only the modes
  m_module->Refresh(true);
  EXPECT_EQ(Text1(0, 1), L"Run");
  ASSERT_NE(Tile(1, 1), nullptr);
  EXPECT_EQ(Tile(1, 1)->Wert1, CDiggerWindowModule::level_separator);
  EXPECT_EQ(Tile(1, 1)->Farbe, 23) << "the worst of all of Run";
  ASSERT_NE(Tile(1, 2), nullptr);
  EXPECT_EQ(Tile(1, 2)->Farbe, CDiggerWindowModule::TileState(-0.2));
  m_module->Dialog().m_layout = 0;
  m_module->Refresh(true);
  EXPECT_NE(Tile(1, 1), nullptr);
  EXPECT_NE(Tile(2, 1), nullptr);
  // Back in layout 0 the modes lie side by side again, so the value tiles sit at (1, 1) and (2, 1)
  // and no second row is left over from the previous layout.
  EXPECT_EQ(Tile(1, 2), nullptr);
}

TEST_F(DiggerWindowTest, ScalarTextsReferencesAndShowValues) {
  // Coast/Value's element is not evaluated against a limit.
  m_values.Insert(Scalar(kCoastFront, 3.0f, QVLimitBase::no_direction, 0.0f, 0.0f), 1);
  // Rear is the only result of Run/Value in this test: (10 - 12) / 10 = -0.2, beyond the limit, so
  // its value is shown even in the restrictive setting.
  m_values.Insert(Scalar(kRunRear, 12.0f, QVLimitBase::upper_limit, 10.0f, 0.0f), 1);
  m_module->Dialog().m_showValues = 1;
  Open();
  EXPECT_EQ(Tile(2, 1)->Farbe, CDiggerWindowModule::state_reference);
  EXPECT_EQ(Tile(2, 1)->Text2[0], 0) << "n.OK shows only values beyond the limit";
  EXPECT_EQ(Tile(1, 1)->Farbe, CDiggerWindowModule::TileState(-0.2));
  EXPECT_NE(std::wstring(Tile(1, 1)->Text2).find(L"12"), std::wstring::npos);
  m_module->Dialog().m_showValues = 2;
  // A change of the value display needs only the tiles updated; the tree and the arrangement stay
  // as they are.
  m_module->UpdateMosaicTiles();
  const std::wstring reference = Tile(2, 1)->Text2;
  // The suffix has 6 characters, and the text must be at least that long: with a shorter one the
  // subtraction wraps round and substr throws.
  EXPECT_EQ(reference.substr(reference.size() - 6), L" (Ref)");
}

TEST_F(DiggerWindowTest, NavigationDownTheTreeAndBackToTheTop) {
  Fill();
  Open();
  HTREEITEM run = TopItem(L"Run");
  ASSERT_NE(run, nullptr);
  // Selecting a mode takes it off the axes and every remaining level moves up: instruments become
  // columns, rotors rows, and the tiles stand for sensors.
  m_module->SelectTreeItem(run);
  uitest::PumpPending();
  EXPECT_STREQ(Tile(0, 0)->Text1, L"Run");
  EXPECT_EQ(Tile(0, 0)->Farbe, CDiggerWindowModule::state_title);
  EXPECT_EQ(Text1(1, 0), L"Value");
  EXPECT_EQ(Text1(0, 1), L"Front Ch2");
  EXPECT_EQ(Tile(1, 1)->Wert1, CDiggerWindowModule::level_sensor);
  EXPECT_STREQ(Tile(1, 1)->Text1, L"Mic");

  // A rotor's children are leaves: the selection moves up to its instrument.
  HTREEITEM value = Child(run, L"Value");
  HTREEITEM front = Child(value, L"Front Ch2");
  ASSERT_NE(front, nullptr);
  m_module->SelectTreeItem(front);
  uitest::PumpPending();
  // The selected item is no longer the one asked for: the rotor hands the selection on to Value,
  // and the title names the path down to that instrument.
  EXPECT_EQ(Tree().GetSelectedItem(), value);
  EXPECT_STREQ(Tile(0, 0)->Text1, L"Run / Value");

  // A leaf shows its details.
  HTREEITEM mic = Child(front, L"Mic");
  m_module->SelectTreeItem(mic);
  uitest::PumpPending();
  EXPECT_STREQ(Tile(0, 0)->Text2, L"Details");
  EXPECT_EQ(Text1(0, 1), L"Value");
  // State 12 belongs to the distance 0.5, from the value 5 against the limit 10 that Fill stored
  // for this leaf.
  EXPECT_EQ(Tile(1, 1)->Farbe, 12) << "the value tile is coloured";

  // This command clears the tree selection and with it the title tile, so the mosaic returns to
  // modes by instruments.
  m_module->MenueKommando(0, -1);
  uitest::PumpPending();
  EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
  EXPECT_EQ(Tile(0, 0), nullptr);
  EXPECT_EQ(Text1(1, 0), L"Run");
}

TEST_F(DiggerWindowTest, DoubleClicksZoomOrAskTheInspectorAndAZoomedTileIsEntered) {
  Fill();
  CInspectorProbe probe;
  m_dispatcher.AddClient(L"HalloInspektorQ", &probe, &CInspectorProbe::OnInspector, L"probe");
  Open();
  Stein* tile = Tile(1, 1);
  // Event 0 is the double click. With Control held the tile's key goes to the inspector and no
  // zoom starts; the key is Rear's, the worst result of Run/Value.
  m_module->OnMosaiksteinEvent(tile, 0, MK_CONTROL);
  ASSERT_EQ(probe.codes, std::vector<int>{1});
  EXPECT_EQ(probe.keys[0], std::vector<int>(kRunRear.idx, kRunRear.idx + 6));
  EXPECT_FALSE(m_module->Mosaic()->ZoomLaeuft());

  m_module->OnMosaiksteinEvent(tile, 0, 0);
  EXPECT_TRUE(m_module->Mosaic()->ZoomLaeuft());
  EXPECT_EQ(probe.codes.size(), 1u);

  // The zoom ends on the tile: its column's mode is selected.
  m_module->OnMosaiksteinEvent(tile, 1, 0);
  uitest::PumpPending();
  EXPECT_EQ(Tree().GetSelectedItem(), TopItem(L"Run"));
  EXPECT_EQ(std::vector<int>(m_module->m_focus.idx, m_module->m_focus.idx + 6),
            std::vector<int>(kRunRear.idx, kRunRear.idx + 6));
  // The title tile goes one level up.
  m_module->OnMosaiksteinEvent(Tile(0, 0), 1, 0);
  uitest::PumpPending();
  EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
}

// A scalar track of Run under its own instrument, with an upper limit.
class DiggerTrackTest : public DiggerWindowTest {
protected:
  // The extra row goes directly behind the opening line of the parameter block, so it stays inside
  // that block; the limit table is a block of its own and is simply appended.
  std::string Tables() const override {
    std::string tables = kTables;
    const std::string rows = "<TIpParamAndStore>: {\r\n";
    tables.insert(tables.find(rows) + rows.size(), "\t1 5000 2 4 30 7 12 0 0 0 0\r\n");
    return tables + "<TLimCValue>: {\r\n\t1 5000 2 4 30 7 1 -1 -1 0 -1 2\r\n}\r\n";
  }
};

TEST_F(DiggerTrackTest, ATrackTileShowsTheSmallestMarginToItsUpperLimit) {
  const QClavis track(1, 5000, 2, 4, 30, 7);
  // Two points against the limit 8 leave margins of 5 and 2. The tile must take the smaller one,
  // which belongs to cell 1.
  for (auto [cell, value] : {std::pair<std::int64_t, float>{0, 3.0f}, {1, 6.0f}}) {
    CMeasuringResultLimitScalar point = tracksupport::Scalar(track, cell, value);
    point.StdLimitType() = QVLimitBase::upper_limit;
    point.SetStdLimit(8.0f);
    m_values.InsertTrackScalarPoint(point, 0);
  }
  m_module->Dialog().m_showValues = 2;
  Open();
  // The track's row stands first in the parameter block, yet its instrument comes after Value and
  // Spectrum.
  EXPECT_EQ(Text1(0, 3), L"Track");
  const Stein* tile = Tile(1, 3);
  ASSERT_NE(tile, nullptr);
  // Tracks, like curves, are divided by the sensitivity setting, here 10, and not by the span
  // between limit and mean: 2 / 10 = 0.2.
  EXPECT_EQ(tile->Farbe, CDiggerWindowModule::TileState(2.0 / 10.0)) << "margin 2 over the sensitivity";
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  // The part after the @ is left open.
  EXPECT_EQ(std::wstring(tile->Tooltip).rfind(L" 6.00 /  8.00 @", 0), 0u) << tile->Tooltip;
  EXPECT_NE(std::wstring(tile->Text2).find(L"2"), std::wstring::npos) << tile->Text2;
  EXPECT_STREQ(tile->Text1, L"Front Ch2");

  // Its leaf shows the worst point and the polygons.
  HTREEITEM front = Child(Child(TopItem(L"Run"), L"Track"), L"Front Ch2");
  ASSERT_NE(front, nullptr);
  m_module->SelectTreeItem(Child(front, L"Mic"));
  uitest::PumpPending();
  EXPECT_TRUE(m_module->Mosaic()->IstScopeStein(Tile(1, 1)));
  EXPECT_EQ(std::wstring(Tile(1, 0)->Text1).rfind(L"Value / Limit: ", 0), 0u) << Tile(1, 0)->Text1;
}

// ---------------------------------------------------------------------------
// The error list

TEST_F(DiggerWindowTest, ErrorRowsTheirTextsAndAnUndefinedCode) {
  Open();
  EXPECT_EQ(List().GetItemCount(), 0);
  // Asks the shop for the colour of mode -1, the whole test, so the comparison follows the shop's
  // own verdict and not a fixed number.
  auto colour = [&] {
    TamrelDefs::result_color_t c = TamrelDefs::color_neutral;
    m_shop.GetResultForMode(-1, nullptr, &c, nullptr);
    return static_cast<unsigned>(c);
  };
  // Puts in a colour beforehand, so that a fill which skips the colour when there are no errors
  // would be noticed.
  m_module->List()->SetTextFieldColor(6);
  m_module->FillErrorList();
  EXPECT_EQ(m_module->List()->TextFieldColor(), colour()) << "the colour is set for an empty shop";
  Add(m_shop, kRunFront, 12, 2.5f, 1.25f);
  Add(m_shop, kRunRear, 99);
  m_module->FillErrorList();
  ASSERT_EQ(List().GetItemCount(), 2);
  // The list shows the defect number from the error table, 1012, and not the stored code 12. Code
  // 99 has no record and appears in brackets with a substitute text.
  EXPECT_EQ(Cell(0, 0), L"1012");
  EXPECT_EQ(Cell(0, 1), L"Overheat");
  EXPECT_EQ(Cell(0, 2), L"Run");
  EXPECT_EQ(Cell(0, 3), L"Value ");
  EXPECT_EQ(Cell(0, 4), L"Front Ch2");
  EXPECT_EQ(Cell(0, 5), L" 2.50");
  EXPECT_EQ(Cell(0, 6), L" 1.25");
  EXPECT_EQ(Cell(1, 0), L"(99)");
  EXPECT_EQ(Cell(1, 1), L"defect code undefined!");
  // Each row carries the identity of its shop entry, so a row can be traced back to the entry
  // however the list is sorted.
  EXPECT_EQ(List().GetItemData64(0), m_shop.ErrorList().begin()->second.id());
  EXPECT_EQ(m_module->List()->TextFieldColor(), colour()) << "the whole test's colour";
}

TEST_F(DiggerWindowTest, TheInformationLineIsTheReportTextBehindTheHandle) {
  Open();
  auto info = [&] {
    m_module->FillErrorList();
    return uitest::WindowText(::GetDlgItem(m_module->List()->m_hWnd, CXListView::kTextFeldId));
  };
  EXPECT_EQ(info(), L"") << "no report window: no handle";
  const CString report = L"Run 4711: failed";
  // Registered by address, so the string has to live until Forget is called. The handle is what
  // travels through the message sea.
  const std::int64_t handle = ReportTexts::Register(&report);
  CSeaBase::MessagesSea()->LookupSetHex(L"ReportTextStrings", handle, 0);
  EXPECT_EQ(info(), L"Run 4711: failed");
  // An unknown number must give an empty line; a handle is looked up and never taken for an
  // address.
  CSeaBase::MessagesSea()->LookupSetHex(L"ReportTextStrings", handle + 1, 0);
  EXPECT_EQ(info(), L"") << "a handle nobody registered";
  ReportTexts::Forget(handle);
  CSeaBase::MessagesSea()->LookupSetHex(L"ReportTextStrings", handle, 0);
  EXPECT_EQ(info(), L"") << "a handle of a report that has gone";
  // Leaves no handle behind in the message sea, which is reached through a static call and not
  // owned by this fixture.
  CSeaBase::MessagesSea()->LookupSetHex(L"ReportTextStrings", 0, 0);
}

TEST_F(DiggerWindowTest, PreferenceSwitchesStoreAndRestoreTheOpenWindow) {
  OpenMainFrame();
  // The argument 0 stores whether the window is open into the preferences in force; the argument 1
  // makes the window follow the flag it finds there.
  m_module->OnPreferencesChanging(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(CSeaBase::PreferenceSea()->LookupGetBool(L"Digger-BeimStartOffen", 0, true));
  CSeaBase::PreferenceSea()->LookupSetBool(L"Digger-BeimStartOffen", true, 0);
  m_module->OnPreferencesChanging(1, nullptr, nullptr, nullptr);
  ASSERT_TRUE(m_module->FrameLebt()) << "set and closed: opened";
  m_module->OnPreferencesChanging(0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(CSeaBase::PreferenceSea()->LookupGetBool(L"Digger-BeimStartOffen", 0, false));
  // Sets the flag against the real state: the window is open but the preferences say closed, so
  // the next call has to close it.
  CSeaBase::PreferenceSea()->LookupSetBool(L"Digger-BeimStartOffen", false, 0);
  m_module->OnPreferencesChanging(1, nullptr, nullptr, nullptr);
  uitest::PumpPending();
  EXPECT_FALSE(m_module->FrameLebt()) << "not set and open: closed";
}

TEST_F(DiggerWindowTest, SortOrdersOfTheErrorList) {
  Open();
  // Added in the order 40, 99, 12, but the expected lists put 1012 before (99) where names are
  // equal: the shop's order is not the order of adding.
  Add(m_shop, QClavis(2, 1001, 3, 5, 11, 8), 40);
  Add(m_shop, QClavis(1, 2500, 2, 4, 50, 7), 99);
  Add(m_shop, QClavis(1, 1001, 2, 4, 11, 8), 12);
  auto codes = [&] {
    m_module->FillErrorList();
    std::vector<std::wstring> out;
    for (int i = 0; i < List().GetItemCount(); ++i)
      out.push_back(Cell(i, 0));
    return out;
  };
  m_module->m_sortOrder = 0;  // by mode name: Coast before Run; the two Runs keep the shop's order
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"1040", L"1012", L"(99)"}));
  // Sorting by the displayed text would put (99) first, because a bracket sorts before a digit; by
  // number the codes run 12, 40, 99.
  m_module->m_sortOrder = 4;  // by the numeric code, not the defect number
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"1012", L"1040", L"(99)"}));
  m_module->m_sortOrder = 3;  // Front, Front, Rear: equal names keep the shop's order
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"1012", L"(99)", L"1040"}));
  // An unknown order leaves the list empty although the shop holds three errors; there is no
  // fallback to another order.
  m_module->m_sortOrder = 9;
  EXPECT_EQ(codes(), std::vector<std::wstring>{}) << "an order outside 0 to 5 fetches nothing";
}

TEST_F(DiggerWindowTest, ADoubleClickOnAnErrorRowSelectsItsLeafOrResetsToTheTop) {
  Fill();
  Add(m_shop, kRunFront, 12);
  Add(m_shop, QClavis(1, 5000, 2, 4, 30, 7), 12);  // not parameterised: no tree item
  Open();
  ASSERT_EQ(List().GetItemCount(), 2);
  // The second argument is the row. Row 0 leads from the entry's key to the sensor leaf, here Run,
  // Value, Front Ch2, Mic.
  m_module->FrameEreignis(1, 0, nullptr, nullptr);
  uitest::PumpPending();
  HTREEITEM selected = Tree().GetSelectedItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(Tree().GetItemText(selected), L"Mic");
  // The second row's key has no item in the tree. The earlier selection must not stay, so
  // selection and focus are both cleared.
  m_module->FrameEreignis(1, 1, nullptr, nullptr);
  uitest::PumpPending();
  EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
  EXPECT_EQ(m_module->m_focus.Mode(), -1);
}

// ---------------------------------------------------------------------------
// Opening

TEST_F(DiggerWindowTest, PopupFillsOnceBringsALivingFrameToTheTopAndOpensAnewAfterwards) {
  // Called directly, since Open would first make the main frame whose absence is tested here.
  m_module->OnPopupDialog();
  EXPECT_FALSE(m_module->FrameLebt()) << "no main frame: the frame cannot be made";
  EXPECT_EQ(m_module->Frame(), nullptr);

  Fill();
  Open();
  CDiggerFrameWnd* frame = m_module->Frame();
  const UINT items = Tree().GetCount();
  EXPECT_GT(items, 0u);
  EXPECT_EQ(List().GetColumnCount(), 8);
  // A second call while the frame lives does not fill again.
  m_module->Tree()->ResetTreeView();
  m_module->OnPopupDialog();
  EXPECT_EQ(m_module->Frame(), frame);
  EXPECT_EQ(Tree().GetCount(), 0u);

  // The same command works as a switch: it closes a living frame and, called again, opens a new
  // one with a complete fill.
  m_module->OnUserIfCommand(0);
  uitest::PumpPending();
  EXPECT_FALSE(m_module->FrameLebt());
  m_module->OnUserIfCommand(0);
  uitest::PumpPending();
  ASSERT_TRUE(m_module->FrameLebt());
  EXPECT_EQ(Tree().GetCount(), items) << "the full fill runs again";
}

TEST_F(DiggerWindowTest, TheWindowOpensAtTheStartWhenItWasOpenAndTheCallbackEndsAtShutdown) {
  OpenMainFrame();
  // Without the stored flag the start leaves the window closed. The same call with the flag set
  // opens it.
  m_module->OnSpecialCreate();
  EXPECT_FALSE(m_module->FrameLebt());
  CSeaBase::PreferenceSea()->LookupSetBool(L"Digger-BeimStartOffen", true, 0);
  m_module->OnSpecialCreate();
  EXPECT_TRUE(m_module->FrameLebt());
  EXPECT_NE(m_module->RefreshCallback(), 0u);
  // The refresh callback has to end here, or it could fire into a module that is being taken down.
  // The settings are written in the same step; the first level stored is 4, the mode.
  m_module->OnSpecialShutdown();
  EXPECT_EQ(m_module->RefreshCallback(), 0u);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Digger-Ebenen", 0, -1), 4) << "the settings are written";
}

TEST_F(DiggerWindowTest, TheContextMenuIsOfferedAboveUserLevelZero) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 100, L"Module");
  CSeaBase::ApplicationSea()->LookupSetInt(L"CurrentUserLevel", 0, 0);
  // The return value is the number of entries offered, 0 at user level zero.
  EXPECT_EQ(m_module->BuildContextMenu(&menu), 0);
  CSeaBase::ApplicationSea()->LookupSetInt(L"CurrentUserLevel", 1, 0);
  EXPECT_EQ(m_module->BuildContextMenu(&menu), 2);
  // The two entries take positions 0 and 1, where the entry with the number 100 stood first
  // before.
  EXPECT_EQ(menu.GetMenuItemID(0), 101u);
  EXPECT_EQ(menu.GetMenuItemID(1), 102u);
}

// ---------------------------------------------------------------------------
// The options dialog

class DiggerDialogTest : public DiggerWindowTest {
protected:
  // Returns a reference and so cannot use ASSERT, which needs a void function; a missing window is
  // reported, but the test goes on. The dialog object belongs to the module and outlives its
  // window.
  CDiggerWindowDialog& ShowDialog() {
    CDiggerWindowDialog& dialog = m_module->Dialog();
    dialog.Show();
    uitest::PumpPending();
    EXPECT_TRUE(dialog.GetSafeHwnd() != nullptr);
    return dialog;
  }
  // Copies only the levels counted, including the separator and those behind it, which are kept
  // but not in use.
  std::vector<int> Levels() const {
    return std::vector<int>(m_module->m_levels, m_module->m_levels + m_module->m_levelCount);
  }
};

TEST_F(DiggerDialogTest, DraggingALevelEntryReordersTheLevelsAtOnce) {
  CDiggerWindowDialog& dialog = ShowDialog();
  ASSERT_EQ(dialog.m_levelList.GetItemCount(), 9);
  EXPECT_EQ(dialog.m_levelList.GetItemText(0, 0), L"Mode");
  // The dashes stand for the separator, the number 2 in the level list; the entries above it are
  // the levels in use.
  EXPECT_EQ(dialog.m_levelList.GetItemText(4, 0), CString(L'\x2014', 20));
  EXPECT_EQ(dialog.m_levelList.GetItemText(6, 0), L"Control value 1...");

  // The second argument names the entry to insert before. Entry 1 already stands before entry 2,
  // so nothing changes and the result is false.
  EXPECT_FALSE(dialog.MoveLevelEntry(1, 2)) << "onto the next entry";
  EXPECT_EQ(Levels(), (std::vector<int>{4, 16, 14, 18, 2, 6, 8, 10, 12}));
  ASSERT_TRUE(dialog.MoveLevelEntry(4, 3)) << "the separator above Sensor";
  EXPECT_EQ(Levels(), (std::vector<int>{4, 16, 14, 2, 18, 6, 8, 10, 12}));
  EXPECT_EQ(m_module->LevelsInUse(), (std::vector<int>{4, 16, 14}));
  // The target -1 means the end of the list, so the mode, 4, moves behind 12.
  ASSERT_TRUE(dialog.MoveLevelEntry(0, -1)) << "below the last entry";
  EXPECT_EQ(Levels(), (std::vector<int>{16, 14, 2, 18, 6, 8, 10, 12, 4}));
  // The target counts in the list as it was before the move: entry 3 is 18, and 16 lands directly
  // before it, at index 2.
  ASSERT_TRUE(dialog.MoveLevelEntry(0, 3));
  EXPECT_EQ(Levels(), (std::vector<int>{14, 2, 16, 18, 6, 8, 10, 12, 4}));

  // Cancel keeps the order written at the drop.
  dialog.m_sensitivity = 3.0f;
  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.m_shown);
  EXPECT_EQ(m_module->m_levels[0], 14);
  EXPECT_FLOAT_EQ(dialog.m_sensitivity, 3.0f);
}

TEST_F(DiggerDialogTest, TheSortComboListsItsOrdersAndAnUnknownStoredOrderSurvivesApply) {
  m_module->m_sortOrder = 9;
  CDiggerWindowDialog& dialog = ShowDialog();
  dialog.Show();  // shown again: the controls are reloaded
  CComboBox& combo = dialog.m_sortCombo;
  // Still six after the second Show, so the reload clears the combo before it fills it.
  ASSERT_EQ(combo.GetCount(), 6);
  // The position in the list is not the order's number; the number is kept as item data. Code that
  // stores the selection must go through the data.
  const int orders[] = {0, 2, 1, 3, 5, 4};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<int>(combo.GetItemData(i)), orders[i]) << i;
  CString text;
  combo.GetLBText(1, text);
  EXPECT_EQ(text, L"Priority");
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  // With no entry selected, applying must keep the stored order 9 and not replace it by an error
  // value or by the first entry.
  dialog.OnApply();
  EXPECT_EQ(m_module->m_sortOrder, 9);

  // Position 5 carries the order 4, which is what must arrive in the module.
  combo.SetCurSel(5);
  dialog.SetDlgItemTextW(10008, L"2.5");
  dialog.CheckDlgButton(10118, BST_CHECKED);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  uitest::PumpPending();
  EXPECT_EQ(m_module->m_sortOrder, 4);
  EXPECT_TRUE(m_module->m_colourAtEnd);
  EXPECT_FLOAT_EQ(dialog.m_sensitivity, 2.5f);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);

  // Reopened, the dialog shows the stored options.
  ShowDialog();
  CString sensitivity;
  dialog.GetDlgItemTextW(10008, sensitivity);
  EXPECT_EQ(std::wcstod(sensitivity, nullptr), 2.5);
  EXPECT_EQ(dialog.m_sortCombo.GetCurSel(), 5);
}

TEST(DiggerResources, TheOptionsTemplateInBothLanguagesAndTheBitmapsOfTheirSizes) {
  for (const LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)})
    EXPECT_NE(::FindResourceExW(TobrekkInstanceHandle(), RT_DIALOG, MAKEINTRESOURCEW(CDiggerWindowDialog::kTemplate),
                                language),
              nullptr)
        << language;
  const struct {
    // The tree bitmap is a strip of 22 icons, each 15 pixels wide and high, so its width must be
    // 22 * 15 = 330; another width would shift or lose icons.
    UINT id;
    LONG width, height;
  } bitmaps[] = {{CDiggerWindowModule::kTreeBitmap, 22 * 15, 15}, {CDiggerWindowDialog::kDragBitmap, 48, 12}};
  for (const auto& b : bitmaps) {
    // Width and height 0 without a default-size flag load the bitmap in the size stored in the
    // resource, which is the size to be checked.
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageW(TobrekkInstanceHandle(), MAKEINTRESOURCEW(b.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr) << b.id;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, b.width);
    EXPECT_EQ(info.bmHeight, b.height);
    ::DeleteObject(bitmap);
  }
  // The image list is available from a module that has neither been created nor given a window.
  CDiggerWindowModule module;
  EXPECT_EQ(module.TreeImages().GetImageCount(), 22) << "an icon per strip index";
}

TEST_F(DiggerDialogTest, PictureOfTheOptionsDialog) {
  CDiggerWindowDialog& dialog = ShowDialog();
  // Forces the dialog and its controls to paint now, so that the picture does not depend on paint
  // messages still waiting.
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  CRect r;
  dialog.GetWindowRect(&r);
  DibCanvas canvas{r.Width(), r.Height()};
  PrintWindowWithChildren(dialog.m_hWnd, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"tobrekk_result_browser_options.png"));
}

// ---------------------------------------------------------------------------
// A picture of the browser

TEST_F(DiggerWindowTest, PictureOfTheBrowserWithACurveTile) {
  Fill();
  Add(m_shop, kCoastFront, 12, 12.0f, 10.0f);
  Add(m_shop, kRunRear, 40, 10.0f, 10.0f);
  m_module->Dialog().m_showValues = 2;
  Open();
  HTREEITEM spectrum = Child(TopItem(L"Run"), L"Spectrum");
  HTREEITEM front = Child(spectrum, L"Front Ch2");
  ASSERT_NE(front, nullptr);
  m_module->SelectTreeItem(Child(front, L"Mic"));
  uitest::PumpPending();
  EXPECT_TRUE(m_module->Mosaic()->IstScopeStein(Tile(1, 1))) << "the curve's tile hosts the display";
  const std::wstring text = Tile(1, 0)->Text1;
  EXPECT_EQ(text.rfind(L"Value / Limit: ", 0), 0u) << text;

  CDiggerFrameWnd* frame = m_module->Frame();
  CMosaicView* view = m_module->Mosaic();
  CRect client;
  view->GetClientRect(&client);
  // Lays the tiles out for the view's real client size, as the picture must match what the window
  // shows.
  view->MosaiksteineVerteilen(client.Width(), client.Height());
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  CRect r;
  frame->GetWindowRect(&r);
  DibCanvas canvas{r.Width(), r.Height()};
  PrintWindowWithChildren(frame->m_hWnd, canvas.dc.m_hDC);
  // The mosaic draws with GDI+ in its own paint: drawn into its place here
  // (it leaves the curve's tile to the curve display).
  CPoint origin(0, 0);
  view->ClientToScreen(&origin);
  // The canvas covers the whole frame window, so the origin moves to the view's place within it:
  // its screen position less the frame's top left corner.
  const CPoint old = canvas.dc.SetViewportOrg(origin.x - r.left, origin.y - r.top);
  view->OnDraw(&canvas.dc);
  if (const Stein* host = Tile(1, 1)) {
    const auto& place = host->Rechteck;
    // Three pixels are left free on each side, so the curve display does not cover the edge of its
    // host tile.
    const CRect tile(static_cast<int>(place.x) + 3, static_cast<int>(place.y) + 3,
                     static_cast<int>(place.x + place.breite) - 3, static_cast<int>(place.y + place.hoehe) - 3);
    view->DasScope()->DruckExport(&canvas.dc, tile, false);
  }
  // Puts the origin back, so that the shift applies only to the mosaic and the curve.
  canvas.dc.SetViewportOrg(old);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"tobrekk_result_browser.png"));
}

}  // namespace diggertest
