// The completeness checks: applied test steps measured, requested values
// stored, terminal test steps with values, and the missing-value count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/SeaBase.h>

#include "ResultShopSupport.h"
#include "tobrekk/engine/SequencerCompleteness.h"

namespace resultshoptest {

namespace {

// Step 1 requests a single value (p11, p12) and a scalar track (p30).
// Step 2 requests nothing; step 4 is a system step (flag 256); step 6 is
// evaluated only with a result state (flag 1); step 8 requests a value of
// an instrument of no known result type.
const std::string kTables =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Idle\r\n\t4 Sys\r\n\t6 Late\r\n\t8 Check\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n\t2 6 0 -1 0\r\n\t4 6 256 -1 0\r\n\t6 6 1 -1 0\r\n\t8 6 0 -1 0\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2001 Track\r\n\t7777 Odd\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 2 -1 11 -1 42 0 0 0 0\r\n\t1 1001 2 -1 12 -1 42 0 0 0 0\r\n\t1 2001 2 -1 30 -1 42 0 0 0 0\r\n"
    "\t4 1001 2 -1 11 -1 42 0 0 0 0\r\n\t6 1001 2 -1 11 -1 42 0 0 0 0\r\n\t8 7777 2 -1 -1 -1 42 0 0 0 0\r\n"
    "}\r\n";

// The key fields run step, instrument, channel, an unused one, parameter, an unused one, with -1
// for unused. These three are the requests of step 1 in the table above.
const QClavis kP11(1, 1001, 2, -1, 11, -1);
const QClavis kP12(1, 1001, 2, -1, 12, -1);
const QClavis kTrack(1, 2001, 2, -1, 30, -1);

// Builds a value in volts under the given key, ready for the store. No limit is set, as the checks
// here ask only whether a value is there.
CMeasuringResultLimitScalar Scalar(const QClavis& key, float value) {
  CMeasuringResultLimitScalar s(value);
  s.clavis() = key.idx;
  s.Unit() = CMeasuringUnit(cuVolt);
  return s;
}

class CompletenessTest : public ResultShopTest {
protected:
  // The tables must be loaded before the terminal lists are read, because the lists are matched
  // against the known ids. Two empty lists give every known id its default. The candidate is not
  // manual and has cycle number 1, so the terminal check is not skipped unless a test changes
  // that.
  void SetUp() override {
    ResultShopTest::SetUp();
    Load(kTables);
    checks.ReadTerminalLists({}, {});
    checks.SetCandidate(false, 1);
  }

  // Keys come in the order of the error list, and the expected vectors below depend on that order.
  std::vector<QClavis> ErrorKeys() const {
    std::vector<QClavis> keys;
    for (const auto& [key, error] : shop.ErrorList())
      keys.push_back(key);
    return keys;
  }

  CSequencerCompleteness checks;
  CResultShop shop;
  CTobrekkValueStore store;
};

TEST_F(CompletenessTest, TerminalListsDropUnknownIdsAndDefaultTheRest) {
  // Ids 777 and 99 are not in the tables and vanish, while 7777, which no line names, is filled in
  // as active.
  checks.ReadTerminalLists({{1001, 0}, {777, 1}, {1001, 5}, {2001, 0}}, {{1, 1}, {99, 1}, {4, 3}});
  // A later line overwrites an earlier one; the flag is read as bool.
  EXPECT_EQ(checks.TerminalInstruments(), (std::map<int, int>{{1001, 1}, {2001, 0}, {7777, 1}}));
  // Steps without a line default to 0, the opposite of instruments. The 3 of step 4 survives as a
  // number, whereas the 5 of instrument 1001 became 1. System steps are listed like the others.
  EXPECT_EQ(checks.TerminalModes(), (std::map<int, int>{{1, 1}, {2, 0}, {4, 3}, {6, 0}, {8, 0}}));
}

TEST_F(CompletenessTest, TerminalListsRoundTripThroughTheApplicationSea) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  ASSERT_NE(sea, nullptr);
  {
    CResourceList instruments(sea, L"Terminal-Instruments");
    instruments.AddLineTail()->SetSeaLine(L"2001 0");
    instruments.AddLineTail()->SetSeaLine(L"1001");  // the flag falls back to active
    CResourceList modes(sea, L"Terminal-Modes");
    modes.AddLineTail()->SetSeaLine(L"1 1");
    modes.AddLineTail()->SetSeaLine(L"4");  // inactive by fallback
  }
  // Without arguments the two lists come from the Application sea, with the same defaults for ids
  // that have no line.
  checks.ReadTerminalLists();
  EXPECT_EQ(checks.TerminalInstruments(), (std::map<int, int>{{1001, 1}, {2001, 0}, {7777, 1}}));
  EXPECT_EQ(checks.TerminalModes(), (std::map<int, int>{{1, 1}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}));

  checks.TerminalModes()[6] = 1;
  checks.TerminalInstruments().clear();  // an empty map leaves its list alone
  checks.WriteTerminalLists();
  CSequencerCompleteness again;
  again.ReadTerminalLists();
  // The change to step 6 comes back through a second object, so it can only have travelled through
  // the sea.
  EXPECT_EQ(again.TerminalModes(), (std::map<int, int>{{1, 1}, {2, 0}, {4, 0}, {6, 1}, {8, 0}}));
  // Instrument 2001 is the telling one: had the cleared map emptied the stored list, 2001 would
  // have come back with the default 1 instead of 0.
  EXPECT_EQ(again.TerminalInstruments(), (std::map<int, int>{{1001, 1}, {2001, 0}, {7777, 1}}));
  // The list started with two lines and now has one for each of the five steps. Writing replaces
  // the old lines; appending would have given seven.
  EXPECT_EQ(CResourceList(sea, L"Terminal-Modes").NrElements(), 5u);
}

TEST_F(CompletenessTest, MissingValuesAreCountedByResultType) {
  // Zero or more is the number of missing values, and negative results say that nothing could be
  // counted. The shop is empty here as well, so the missing store takes precedence over the
  // missing steps.
  EXPECT_EQ(checks.MeasuringComplete(shop, nullptr), -1);
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), -2);  // no test step at all

  // A measured step without requests does not count as something to check, so the result stays -2
  // and does not become 0, which would mean complete.
  shop.ModeStateMap()[2] = Tobrekk::state_measured;  // requests nothing
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), -2);
  shop.ModeStateMap()[4] = Tobrekk::state_measured;  // system steps are skipped
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), -2);

  // Step 1 brings three requests. With p11 stored two are missing, and each later insert lowers
  // the count by one.
  shop.ModeStateMap()[1] = Tobrekk::state_measured;
  store.Insert(Scalar(kP11, 1.0f), 1);
  // p12 and the track are missing.
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), 2);
  store.Insert(Scalar(kP12, 1.0f), 1);
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), 1);
  // The track is requested by key alone, and a single point is enough for it to count as present.
  store.InsertTrackScalarPoint(Scalar(kTrack, 1.0f), 1);  // a track with a point
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), 0);
}

TEST_F(CompletenessTest, AnUnregisteredResultTypeIsReportedAndMissing) {
  shop.ModeStateMap()[8] = Tobrekk::state_measured;
  // Instrument 7777 is in the instrument table, but no lookup exists for its kind of result. The
  // request counts as missing instead of being dropped, so such a step cannot pass as complete.
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), 1);
  const auto texts = TextsOf(PrWin::Configuration);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"CTobrekkSequencer::MeasuringComplete(): instrument 'Odd 'has unregistered result type\n");
}

TEST_F(CompletenessTest, ReportingTellsTheShopAndTheOutputWindow) {
  struct Case {
    const char* name;
    int verbosity;
    bool measureAll;
    bool withStore;
    int expected;
    std::vector<std::wstring> evaluation, detail;
  };
  // Quiet mode sends a single general line to the evaluation window. Verbose mode puts the count
  // there and lists each missing key in the detail window. A complete set or an absent store
  // leaves the evaluation window empty.
  const std::vector<Case> cases = {
      {"quiet, missing", 0, false, true, 2,
       {L"CTobrekkSequencer::report_missing_results: Not all requested measurements are done\n"}, {}},
      {"verbose, missing", 1, false, true, 2,
       {L"CTobrekkSequencer::report_missing_results: 2 measurements missing (see output window 'parameter data "
        L"base')\n"},
       {L"CTobrekkSequencer::MeasuringComplete(): missing measurements:\n", L"Run / Value / Ch2 / (Nil) / [12] / (Nil)\n",
        L"Run / Track / Ch2 / (Nil) / [30] / (Nil)\n", L"CTobrekkSequencer::report_missing_results: 2 measurements missing\n"}},
      {"verbose, complete", 1, true, true, 0, {},
       {L"CTobrekkSequencer::report_missing_results: all requested measurements done\n"}},
      {"verbose, no store", 1, false, false, -1, {},
       {L"CTobrekkSequencer::report_missing_results: no value store\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture collects messages across the whole loop, so they are cleared for each case.
    m_messages.clear();
    CResultShop one;
    CTobrekkValueStore values;
    // Step 6 requests only p11, which is there.
    one.ModeStateMap()[c.measureAll ? 6 : 1] = Tobrekk::state_measured;
    // Both values are stored in every case. For step 1 that leaves p12 and the track missing,
    // which makes 2; for step 6 its only request is met, which makes 0.
    values.Insert(Scalar(kP11, 1.0f), 1);
    values.Insert(Scalar(QClavis(6, 1001, 2, -1, 11, -1), 1.0f), 1);
    checks.Settings().verbosity = c.verbosity;
    // The flag is preset to the opposite of what is expected, so the check after the report passes
    // only if the report really set it. A result of -1 counts as not complete.
    one.MeasuringComplete(c.expected != 0);
    EXPECT_EQ(checks.report_missing_results(one, c.withStore ? &values : nullptr), c.expected);
    EXPECT_EQ(one.MeasuringComplete(), c.expected == 0);
    EXPECT_EQ(TextsOf(PrWin::Evaluation), c.evaluation);
    EXPECT_EQ(TextsOf(PrWin::Detail), c.detail);
  }
}

TEST_F(CompletenessTest, TheDefaultStoreIsTheRegisteredOne) {
  shop.ModeStateMap()[1] = Tobrekk::state_measured;
  // No store is registered yet, so this gives -1, as with an explicit null store.
  EXPECT_EQ(checks.MeasuringComplete(shop), -1);
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &store);
  // The registered store is empty, so all three requests of step 1 are missing.
  EXPECT_EQ(checks.MeasuringComplete(shop), 3);
}

TEST_F(CompletenessTest, MissingRequestedValuesBecomeErrorsEvenWithCodeMinusOne) {
  shop.ModeStateMap()[1] = Tobrekk::state_measured;
  // Step 2 has only begun and requests nothing, so it adds no error to the two of step 1.
  shop.ModeStateMap()[2] = Tobrekk::state_mode_begun;
  store.Insert(Scalar(kP11, 1.0f), 1);
  // The return value is the number of errors entered, which matches the keys listed next.
  EXPECT_EQ(checks.CheckRequestedMeasuringResults(shop, store), 2);  // p12 and the track
  EXPECT_EQ(ErrorKeys(), (std::vector<QClavis>{kP12, kTrack}));
  // The missing-value code is left as it is here, and the errors carry -1. An entry is made even
  // so; the code does not switch the check off.
  EXPECT_EQ(Codes(shop), (std::vector<int>{-1, -1}));
}

TEST_F(CompletenessTest, AnInactiveTerminalInstrumentIsNotReportedButStillCounted) {
  // Only the track instrument is switched off; 1001 is not named and keeps its default of active.
  checks.ReadTerminalLists({{2001, 0}}, {});
  checks.Settings().missingValueCode = 12;
  shop.ModeStateMap()[1] = Tobrekk::state_measured;
  store.Insert(Scalar(kP11, 1.0f), 1);
  EXPECT_EQ(checks.CheckRequestedMeasuringResults(shop, store), 1);
  EXPECT_EQ(ErrorKeys(), (std::vector<QClavis>{kP12}));
  EXPECT_EQ(Codes(shop), (std::vector<int>{12}));
  // The terminal flags affect only which missing values become errors. This count ignores them and
  // still finds p12 and the track.
  EXPECT_EQ(checks.MeasuringComplete(shop, &store), 2);

  // An instrument the map does not hold is reported and not checked.
  checks.TerminalInstruments().erase(1001);
  // The lookup in the map comes before the look into the store: p11 is stored and is still
  // reported as unknown. The track stays inactive, so no error is entered.
  EXPECT_EQ(checks.CheckRequestedMeasuringResults(shop, store), 0);
  const auto texts = TextsOf(PrWin::Configuration);
  ASSERT_EQ(texts.size(), 2u);  // p11 and p12
  EXPECT_EQ(texts[0], L"CTobrekkSequencer::CheckRequestedMeasuringResults(): Unknown instrument with id 1001\n");
}

TEST_F(CompletenessTest, AppliedStepsMustBeMeasuredWhenAsked) {
  struct Case {
    const char* name;
    bool checkApplied, manual, checkManual;
    Tobrekk::measure_state_t state;
    bool error;
  };
  // A begun or cancelled step is an error and a measured one is not. Manual candidates are exempt
  // unless their own switch is on.
  const std::vector<Case> cases = {
      {"begun, not measured", true, false, false, Tobrekk::state_mode_begun, true},
      {"cancelled", true, false, false, Tobrekk::state_cancelled, true},
      {"measured", true, false, false, Tobrekk::state_measured, false},
      {"check off", false, false, false, Tobrekk::state_mode_begun, false},
      {"manual candidate", true, true, false, Tobrekk::state_mode_begun, false},
      {"manual candidate checked", true, true, true, Tobrekk::state_mode_begun, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CResultShop one;
    // The checks object is shared by all cases, so each round sets every switch again; otherwise
    // one case would inherit from the one before.
    checks.Settings().checkAppliedModes = c.checkApplied;
    checks.Settings().checkManualCandidates = c.checkManual;
    checks.Settings().notMeasuredCode = 40;
    checks.SetCandidate(c.manual, 2);
    // The result is true even when an error is entered, so the shop's error list has to be
    // inspected to see the outcome.
    EXPECT_TRUE(checks.CheckRequestedMeasuredModes(one, {2, c.state}));
    if (c.error) {
      ASSERT_EQ(one.ErrorList().size(), 1u);
      // The error belongs to the step as a whole: 9500 stands in the instrument field and the
      // fields after it are -1.
      EXPECT_EQ(one.ErrorList().begin()->first, QClavis(2, 9500, -1, -1, -1, -1));
      EXPECT_EQ(one.ErrorList().begin()->second.code(), 40);
    } else {
      EXPECT_TRUE(one.ErrorList().empty());
    }
  }
}

TEST_F(CompletenessTest, AppliedStepTextsFollowTheVerbosity) {
  checks.Settings().verbosity = 1;
  // Step 2 is taken out of the map so that the unknown-mode text appears. It goes to the detail
  // window, and the not-measured text is still written.
  checks.TerminalModes().erase(2);
  checks.CheckRequestedMeasuredModes(shop, {2, Tobrekk::state_mode_begun});
  checks.CheckRequestedMeasuredModes(shop, {1, Tobrekk::state_cancelled});
  EXPECT_EQ(TextsOf(PrWin::Configuration),
            (std::vector<std::wstring>{L"CTobrekkSequencer::CheckRequestedMeasuredModes: Applied mode 'Idle' not measured\n",
                                       L"CTobrekkSequencer::CheckRequestedMeasuredModes: Mode 'Run' canceled\n"}));
  EXPECT_EQ(TextsOf(PrWin::Detail), (std::vector<std::wstring>{L"CTobrekkSequencer: unknown mode 2\n"}));
}

TEST_F(CompletenessTest, ATerminalStepFailsOnlyWithoutAnyValue) {
  checks.ReadTerminalLists({}, {{1, 1}, {2, 1}});  // 2 requests nothing and never fails
  checks.Settings().terminalModeCode = 50;
  // No step has been marked as measured in this shop; the check looks at requests and stored
  // values only. Step 1 has three requests and no value, so it fails with one error for the step,
  // not three.
  EXPECT_FALSE(checks.CheckTerminalModes(shop, store));
  EXPECT_EQ(ErrorKeys(), (std::vector<QClavis>{QClavis(1, 9500, -1, -1, -1, -1)}));
  EXPECT_EQ(Codes(shop), (std::vector<int>{50}));

  // A fresh shop is needed because the first one keeps its error.
  CResultShop other;
  // One value out of the three requests is enough for the step to pass.
  store.Insert(Scalar(kP12, 1.0f), 1);
  EXPECT_TRUE(checks.CheckTerminalModes(other, store));
  EXPECT_TRUE(other.ErrorList().empty());
}

TEST_F(CompletenessTest, TheTerminalCheckIsSkippedForManualCandidatesAndEmptyCycles) {
  checks.ReadTerminalLists({}, {{1, 1}});
  checks.SetCandidate(true, 1);
  EXPECT_TRUE(checks.CheckTerminalModes(shop, store));
  // A cycle number of -1 marks an empty cycle.
  checks.SetCandidate(false, -1);
  EXPECT_TRUE(checks.CheckTerminalModes(shop, store));
  // A skipped check returns true and enters nothing, so true alone does not prove that values were
  // there.
  EXPECT_TRUE(shop.ErrorList().empty());
  checks.Settings().checkEmptyCycles = true;
  // With empty cycles included, the same candidate and store now fail, which shows that the skip
  // alone made the earlier calls pass.
  EXPECT_FALSE(checks.CheckTerminalModes(shop, store));
}

}  // namespace

}  // namespace resultshoptest
