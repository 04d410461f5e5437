// The result shop: severities turned into results and colours, the measure
// states, the tolerance of relative limits, the interpretations of "not
// evaluated", shadow groups, the list for the control system, deleting and
// dismissing errors, the retest line and the owner check.
#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ResultShopSupport.h"

namespace resultshoptest {

namespace {

using TamrelDefs::result_color_t;
using TamrelDefs::result_t;

// Builds a stored value for the shop tests. Only the key, the unit and the context bits matter to
// them. The tests on deleting use bit 2 for a value that ends with the measurement and 4 for one
// that ends with the step.
CMeasuringResultLimitScalar ShopScalar(const QClavis& key, float value, std::uint64_t context = 0) {
  CMeasuringResultLimitScalar s(value);
  s.clavis() = key.idx;
  s.Unit() = CMeasuringUnit(cuVolt);
  s.context() = context;
  return s;
}

// ---------------------------------------------------------------- results

TEST_F(ResultShopTest, TheLargestSeverityOfAStepDecidesItsResultAndColour) {
  // These tables hold no "<TErrorGroup>" rows, so every case runs through the built-in fallbacks.
  // For {12, 40} the severities are 5 and 9, the larger one counts, and 9 gives failed and red.
  Load(kShopTables);
  struct {
    const char* what;
    std::vector<int> codes;
    int severity;
    result_t result;
    result_color_t color;
  } const cases[] = {
      {"severity 9: failed, red", {12, 40}, 9, TamrelDefs::result_failed, TamrelDefs::color_red},
      {"severity 10: system error, magenta", {40, 50}, 10, TamrelDefs::result_system_error, TamrelDefs::color_magenta},
      {"a code without a record counts as 10", {99}, 10, TamrelDefs::result_system_error,
       TamrelDefs::color_magenta},
      {"severity 5", {12}, 5, TamrelDefs::result_failed, TamrelDefs::color_red},
  };
  for (const auto& c : cases) {
    CResultShop shop;
    shop.OnInsertCandidate();
    for (int code : c.codes)
      Add(shop, Key(2), code);
    // Code 50 has severity 10, so if step 3 leaked into step 2 the cases with 5 and 9 would turn
    // into system errors.
    Add(shop, Key(3), 50);  // another step stays out of step 2's result
    EXPECT_EQ(shop.GetSeverityForMode(2), c.severity) << c.what;
    result_t result = TamrelDefs::result_ok;
    result_color_t color = TamrelDefs::color_neutral;
    // Preset so that the test sees the text being emptied: without a group row GetResultForMode
    // clears it, while TranslateSeverityToResult in the next test leaves it as it was.
    CString text = L"stale";
    EXPECT_EQ(shop.GetResultForMode(2, &result, &color, &text), c.result) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(color, c.color) << c.what;
    EXPECT_EQ(text, L"") << c.what;
    // Each of the three outputs is optional; the result is also the return value.
    EXPECT_EQ(shop.GetResultForMode(2, nullptr, nullptr, nullptr), c.result) << c.what;
  }

  // The system-error interpretation makes a request's 3 a 0.
  CResultShop shop;
  shop.OnInsertCandidate();
  Add(shop, Key(2), 99);
  // Code 99 gives severity 10, which GetResultForMode reported above as a system error.
  // ResultRequest reads it as failed until the interpretation is switched off, so the two calls
  // can differ for the same errors.
  EXPECT_EQ(shop.ResultRequest(2), TamrelDefs::result_failed);
  shop.SetSysErrorInterpretation(false);
  EXPECT_EQ(shop.ResultRequest(2), TamrelDefs::result_system_error);
}

TEST_F(ResultShopTest, AGroupRowGivesItsResultColourAndText) {
  // A row reads severity, result, colour and text. "5 2 3 Check" turns severity 5 into result 2
  // (not evaluated) and colour 3 (orange); "10 0 2 Ten" turns 10 into result 0 (failed) and colour
  // 2 (yellow). The row for 0 would say failed, which is how the test sees that it is passed over.
  Load(kShopTables + "<TErrorGroup>: {\r\n\t0 0 6 Zero Unused\r\n\t5 2 3 Check Unused\r\n\t10 0 2 Ten Unused\r\n}\r\n");
  CResultShop shop;
  result_color_t color = TamrelDefs::color_blue;
  CString text = L"kept";
  // Severity 0 is OK whatever its row says; colour and text stay.
  EXPECT_EQ(shop.TranslateSeverityToResult(0, &color, &text), TamrelDefs::result_ok);
  EXPECT_EQ(color, TamrelDefs::color_blue);
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(shop.TranslateSeverityToResult(5, &color, &text), TamrelDefs::result_not_evaluated);
  EXPECT_EQ(color, TamrelDefs::color_orange);
  EXPECT_EQ(text, L"Check");
  EXPECT_EQ(shop.TranslateSeverityToResult(10, &color, &text), TamrelDefs::result_failed);
  EXPECT_EQ(color, TamrelDefs::color_yellow);
  EXPECT_EQ(text, L"Ten");
  // No row: the fallbacks, the text untouched.
  EXPECT_EQ(shop.TranslateSeverityToResult(9, &color, &text), TamrelDefs::result_failed);
  // "Ten" is left from the call before, since a severity without a row writes the colour but not
  // the text.
  EXPECT_EQ(color, TamrelDefs::color_red);
  EXPECT_EQ(text, L"Ten");
  // A row holds for its own severity only: 11 does not fall back on the row for 10 but gets the
  // system error that the shop gives from 10 up.
  EXPECT_EQ(shop.TranslateSeverityToResult(11, &color, nullptr), TamrelDefs::result_system_error);
  EXPECT_EQ(color, TamrelDefs::color_magenta);
}

TEST_F(ResultShopTest, WithoutErrorsTheMeasureStateDecides) {
  Load(kShopTables);
  CTobrekkValueStore store;
  // Gives step 2 a value. A step that is marked as measured but has no value in the store is not
  // evaluated, so this line is what separates step 2 from step 3 in the cases below.
  store.Insert(ShopScalar(Key(2), 1.0f), 1);

  CResultShop shop;
  shop.OnInsertCandidate();
  shop.SetModeAsMeasured(2);  // holds values
  shop.SetModeAsMeasured(3);  // holds none
  // Written straight into the map, which is handed out by reference, because SetModeAsMeasured can
  // only enter the measured state.
  shop.ModeStateMap()[5] = Tobrekk::state_measuring;
  struct {
    int mode;
    bool withStore;
    result_t result;
    result_color_t color;
  } const cases[] = {
      {2, true, TamrelDefs::result_ok, TamrelDefs::color_green},
      {3, true, TamrelDefs::result_not_evaluated, TamrelDefs::color_neutral},
      {5, true, TamrelDefs::result_not_evaluated, TamrelDefs::color_neutral},
      {1, true, TamrelDefs::result_not_evaluated, TamrelDefs::color_neutral},
      // No value store registered: a measured step holds no values.
      {2, false, TamrelDefs::result_not_evaluated, TamrelDefs::color_neutral},
  };
  for (const auto& c : cases) {
    auto& server = CEvStoreServer<CTobrekkValueStore>::Object();
    // Drops the store of the previous case, so that the last case really runs without one.
    server.Release(-1);
    if (c.withStore)
      server.RegisterDefault(nullptr, &store);
    // Blue is no expected colour, so a neutral result has to be written and cannot just be left
    // over.
    result_color_t color = TamrelDefs::color_blue;
    EXPECT_EQ(shop.GetResultForMode(c.mode, nullptr, &color, nullptr), c.result) << c.mode;
    EXPECT_EQ(color, c.color) << c.mode;
  }
  // Asking for a result while no store is registered is a normal situation and leaves no
  // configuration message.
  EXPECT_TRUE(TextsOf(PrWin::Configuration).empty());
}

TEST_F(ResultShopTest, TheWholeTestTakesTheLeastAdvancedBegunStep) {
  // Steps not yet measured are skipped as long as another step has begun. With not measured,
  // measuring and cancelled the whole test is therefore measuring; it is not measured only if no
  // step has begun.
  Load(kShopTables);
  struct {
    std::vector<Tobrekk::measure_state_t> states;
    Tobrekk::measure_state_t whole;
  } const cases[] = {
      {{Tobrekk::state_not_measured, Tobrekk::state_not_measured}, Tobrekk::state_not_measured},
      {{Tobrekk::state_not_measured, Tobrekk::state_measuring, Tobrekk::state_cancelled}, Tobrekk::state_measuring},
      {{Tobrekk::state_not_measured, Tobrekk::state_measured, Tobrekk::state_cancelled}, Tobrekk::state_measured},
  };
  for (const auto& c : cases) {
    CResultShop shop;
    int mode = 1;
    for (auto state : c.states)
      shop.ModeStateMap()[mode++] = state;
    EXPECT_EQ(shop.GetModeState(-1), c.whole);
  }
  CResultShop shop;
  EXPECT_EQ(shop.GetModeState(4), Tobrekk::state_not_measured);  // unknown step
  // Only steps of the parameter database are entered as measured.
  shop.SetModeAsMeasured(4);
  // Neither the query nor the attempt to mark step 4 has left an entry in the map. A stray entry
  // would count in the state of the whole test.
  EXPECT_EQ(shop.ModeStateMap().count(4), 0u);
  shop.SetModeAsMeasured(7);
  EXPECT_EQ(shop.GetModeState(7), Tobrekk::state_measured);
  // A cancelled step stays cancelled: marking it as measured afterwards must not hide that it was
  // broken off.
  shop.ModeStateMap()[7] = Tobrekk::state_cancelled;
  shop.SetModeAsMeasured(7);
  EXPECT_EQ(shop.GetModeState(7), Tobrekk::state_cancelled);
}

TEST_F(ResultShopTest, ARelativeLimitForgivesSmallExceedancesAndFlagsAnOkTest) {
  // The row has -1 in all six key fields and so holds for every key. Its tolerance is 0 absolute
  // and 10 percent, which widens a limit of 100 to (1 + 10 / 100) * 100 + 0 = 110.
  Load(kShopTables + "<TRelativeLimit>: {\r\n\t-1 -1 -1 -1 -1 -1 0 10\r\n}\r\n");
  CTobrekkValueStore store;
  // Without a value the measured step would be not evaluated, and the test could not become OK
  // through a forgiven error.
  store.Insert(ShopScalar(Key(2), 1.0f), 1);
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &store);

  CResultShop shop;
  shop.OnInsertCandidate();
  shop.SetModeAsMeasured(2);
  Add(shop, Key(2), 40, 105.0f, 100.0f);  // inside 110
  EXPECT_EQ(shop.GetSeverityForMode(2), 0);
  EXPECT_EQ(shop.GetResultForMode(-1, nullptr, nullptr, nullptr), TamrelDefs::result_ok);
  // Bit 16 of the process-wide test flags marks a test that is OK only because an error was
  // forgiven. Working out the result of the whole test sets it, and clears it again once the test
  // has failed.
  EXPECT_EQ(McGetTestPropertyFlags() & 16, 16);
  EXPECT_EQ(shop.ResultRequest(-1), TamrelDefs::result_ok);
  EXPECT_EQ(McGetTestPropertyFlags() & 16, 16);

  // Another instrument, so that the forgiven error stays beside this one. One error beyond its
  // tolerance is enough: 111 is above 110, and the step is back at severity 9.
  Add(shop, Key(2, 1002), 40, 111.0f, 100.0f);  // beyond
  EXPECT_EQ(shop.GetSeverityForMode(2), 9);
  EXPECT_EQ(shop.GetResultForMode(-1, nullptr, nullptr, nullptr), TamrelDefs::result_failed);
  EXPECT_EQ(McGetTestPropertyFlags() & 16, 0);
}

TEST_F(ResultShopTest, ARequestReadsNotEvaluatedByTheInterpretation) {
  Load(kShopTables);
  struct {
    const char* what;
    Tobrekk::not_eval_interpretation_t interpretation;
    bool ignore;
    int code;
    result_t result;
    std::size_t errorsPerRequest;  // steps 2 (begun), 3 (measuring), 5 (cancelled)
  } const cases[] = {
      {"stays", Tobrekk::not_eval_stays, false, 77, TamrelDefs::result_not_evaluated, 0},
      {"counts as OK", Tobrekk::not_eval_is_ok, false, 77, TamrelDefs::result_ok, 0},
      {"failed, ignored", Tobrekk::not_eval_is_failed, true, 77, TamrelDefs::result_ok, 0},
      {"failed with a code", Tobrekk::not_eval_is_failed, false, 77, TamrelDefs::result_failed, 3},
      {"failed without a code", Tobrekk::not_eval_is_failed, false, -1, TamrelDefs::result_failed, 0},
      {"an unknown interpretation", static_cast<Tobrekk::not_eval_interpretation_t>(9), false, 77,
       TamrelDefs::result_not_evaluated, 0},
  };
  for (const auto& c : cases) {
    CResultShop shop;
    shop.OnInsertCandidate();
    // None of the three steps is complete, so the whole test is not evaluated. Steps 1 and 7 stay
    // in state 0 and get no error entry, which makes three entries per request at most.
    shop.ModeStateMap()[2] = Tobrekk::state_mode_begun;
    shop.ModeStateMap()[3] = Tobrekk::state_measuring;
    shop.ModeStateMap()[5] = Tobrekk::state_cancelled;
    shop.SetNotEvalInterpretation(c.interpretation);
    // Ignoring wins over the failed interpretation: the request is OK and records nothing,
    // although a code is set.
    shop.SetIgnoreNotEval(c.ignore);
    // The code decides only whether entries are recorded. With -1 the request still fails but adds
    // none.
    shop.SetNotEvalErrorCode(c.code);
    EXPECT_EQ(shop.ResultRequest(-1), c.result) << c.what;
    EXPECT_EQ(shop.ErrorList().size(), c.errorsPerRequest) << c.what;
    if (c.errorsPerRequest == 0)
      continue;
    // The entries name the step alone; a second request adds them again.
    const auto& [key, error] = *shop.ErrorList().begin();
    // The first entry in map order belongs to step 2. The fields other than the step are -1, since
    // no single value caused the error.
    EXPECT_EQ(key, QClavis(2, -1, -1, -1, -1, -1)) << c.what;
    EXPECT_EQ(error.code(), 77) << c.what;
    EXPECT_EQ(error.value(), 0.0f) << c.what;
    // ResultRequest is not a pure query here: each call records the errors again, so the count
    // goes from 3 to 6.
    shop.ResultRequest(-1);
    EXPECT_EQ(shop.ErrorList().size(), 2 * c.errorsPerRequest) << c.what;
  }

  // One step alone: its own entry, none for a step without one.
  CResultShop shop;
  shop.OnInsertCandidate();
  shop.ModeStateMap()[3] = Tobrekk::state_measuring;
  shop.SetNotEvalInterpretation(Tobrekk::not_eval_is_failed);
  shop.SetNotEvalErrorCode(77);
  EXPECT_EQ(shop.ResultRequest(3), TamrelDefs::result_failed);
  EXPECT_EQ(Codes(shop), std::vector<int>{77});
  // Step 4 is not in the state map. The request still reads as failed, but no entry is added for
  // it and the one of step 3 stays alone.
  EXPECT_EQ(shop.ResultRequest(4), TamrelDefs::result_failed);
  EXPECT_EQ(shop.ErrorList().size(), 1u);
}

// ---------------------------------------------------------------- adding

TEST_F(ResultShopTest, AShadowingGroupTakesOutWhatItShadows) {
  // A (21) in group 1 shadows group 2; B (22) is in group 2.
  const std::string codes = "<TErrorCode>: {\r\n\t21 121 A 1 5 1\r\n\t22 122 B 1 5 2\r\n}\r\n";
  // Group 1 shadows the groups in mask 2. A group's bit is 1 shifted left by the group less one,
  // so group 2 has bit 2 and code 22 is hit.
  const std::string groups = "<TShadowGroupProperty>: {\r\n\t1 2\r\n}\r\n";
  for (const bool withGroups : {true, false}) {
    // The shared tables are cut off before their "<TErrorCode>", so that the codes of this test
    // take its place.
    Load(kShopTables.substr(0, kShopTables.find("<TErrorCode>")) + codes + (withGroups ? groups : ""));
    CResultShop shop;
    shop.OnInsertCandidate();
    EventLog log(&shop);
    Add(shop, Key(2), 22);
    Add(shop, Key(2, 1002), 21);
    const DWORD afterA = shop.GetLastErrorTime();
    // Lets the clock move on, so that a newly taken error time would differ from the one of code
    // 21.
    Sleep(40);
    Add(shop, Key(2, 1003), 22);

    // The third error is announced too, although with groups it never gets into the map. Listeners
    // must not take an event as proof of an entry.
    ASSERT_EQ(log.events.size(), 3u);
    for (const auto& e : log.events) {
      EXPECT_EQ(e.event, Tobrekk::error_added);
      EXPECT_EQ(e.type, VT_INT);
    }
    EXPECT_EQ(log.events[0].code, 22);
    EXPECT_EQ(log.events[1].code, 21);
    int listed[4] = {};
    if (withGroups) {
      EXPECT_EQ(Codes(shop), std::vector<int>{21});
      // Id 0 went to the first 22, which 21 then took out; ids are not given again while other
      // errors remain.
      EXPECT_EQ(shop.ErrorList().begin()->second.id(), 1);
      EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(listed, 4), 2u);
      // The list for the control system has its own life: the 22 that was taken out of the map
      // stays on it, while the 22 that arrived after 21 was turned away before reaching it.
      EXPECT_EQ(std::vector<int>(listed, listed + 4), (std::vector<int>{22, 21, 0, 0}));
      // An error that is shadowed on arrival does not count as a new one, so the error time stays.
      EXPECT_EQ(shop.GetLastErrorTime(), afterA);
    } else {
      EXPECT_EQ(Codes(shop), (std::vector<int>{22, 21, 22}));
      EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(listed, 4), 3u);
      EXPECT_NE(shop.GetLastErrorTime(), afterA);
    }
  }
}

TEST_F(ResultShopTest, ShadowTracesPrintTheBitsWhenVerbose) {
  Load(kShopTables.substr(0, kShopTables.find("<TErrorCode>")) +
       "<TErrorCode>: {\r\n\t21 121 A 1 5 1\r\n\t22 122 B 1 5 2\r\n\t33 133 C 1 5 33\r\n}\r\n"
       "<TShadowGroupProperty>: {\r\n\t1 3\r\n\t0 -1\r\n}\r\n");
  // Must be in place before the first error is added, since the traces are written during adding.
  // The seas are set up anew for each test, so the entry does not carry over.
  CSeaBase::MessagesSea()->CreateEntry(L"GlobalDebugVerbose")->WertNeuSetzen(L"1", 0);
  CResultShop shop;
  shop.OnInsertCandidate();
  Add(shop, Key(2), 22);
  Add(shop, Key(2), 21);
  Add(shop, Key(2), 22);
  Add(shop, Key(2), 33);  // group 33 is group 1 again: its bit wraps to 1
  // Group 1 has mask 3 in its row, but its own bit 1 is taken out and 2 remains, so a group does
  // not shadow itself. Code 33 therefore stays beside 21. The row of group 0 has all bits set and
  // still hides neither.
  const std::vector<std::wstring> expected = {
      L"Extending shadow mask: group-bit 1, group-mask 0X2, complete mask 0X2\n",
      L"Error code 22 (group-bit 2) is shadowed out\n",
      L"Error code 22 (group-bit 2) was shadowed out\n",
  };
  EXPECT_EQ(TextsOf(PrWin::Configuration), expected);
  EXPECT_EQ(Codes(shop), (std::vector<int>{21, 33}));
}

TEST_F(ResultShopTest, TheEventArrivesBeforeTheEntry) {
  Load(kShopTables);
  CResultShop shop;
  EventLog log(&shop);
  Add(shop, Key(2), 12);
  Add(shop, Key(2), 12);
  ASSERT_EQ(log.events.size(), 2u);
  // The log reads the size of the shop while the event is being handled: 0 for the first error, 1
  // for the second. A listener that looks for the new error in the shop will not find it yet.
  EXPECT_EQ(log.events[0].errorsSeen, 0u);
  EXPECT_EQ(log.events[1].errorsSeen, 1u);
  // Equal keys keep the order of recording.
  auto [first, last] = shop.FindErrorsForMode(2);
  ASSERT_EQ(std::distance(first, last), 2);
  EXPECT_EQ(first->second.id(), 0);
  EXPECT_EQ(std::next(first)->second.id(), 1);
  EXPECT_EQ(first->second.position()[0].type, MetricData::position_dim::given);
  EXPECT_EQ(first->second.position()[0].unit.unit(), cuHertz);
  // An entry is looked up by its id, and the pointer leads into the shop's own map, so it is good
  // only as long as the entry is not erased. An unknown id gives null.
  EXPECT_EQ(shop.FindErrorEntry(1), &*std::next(first));
  EXPECT_EQ(shop.FindErrorEntry(5), nullptr);
}

TEST_F(ResultShopTest, TheControlListStopsAtFiftyCodes) {
  Load(kShopTables);
  CResultShop shop;
  shop.OnInsertCandidate();
  for (int i = 0; i < 60; ++i)
    Add(shop, Key(2, 1000 + i), 100 + i);
  EXPECT_EQ(shop.ErrorList().size(), 60u);
  int codes[60];
  // The preset -5 shows which places are written: the first 50 get codes, and the rest of the
  // caller's array is set to 0.
  std::fill(std::begin(codes), std::end(codes), -5);
  EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(codes, 60), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(codes[i], 100 + i);
  for (int i = 50; i < 60; ++i)
    EXPECT_EQ(codes[i], 0);
  // Fewer places than codes: only those are written.
  int two[3] = {-5, -5, -5};
  // The return value is the number of codes held, not of those copied. A caller with a small array
  // must keep to its own size; the third place proves that nothing is written beyond it.
  EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(two, 2), 50u);
  EXPECT_EQ(std::vector<int>(two, two + 3), (std::vector<int>{100, 101, -5}));

  // Erasing does not take codes off the list; dismissing all does.
  shop.DeleteErrorEntries(2, static_cast<Tobrekk::sequencer_events_t>(-1));
  // A null array with no places is a way to ask for the count alone.
  EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(nullptr, 0), 50u);
  shop.ResetQuorvelcontrolErrcodes();
  EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(nullptr, 0), 0u);
}

// ---------------------------------------------------------------- deleting

TEST_F(ResultShopTest, ASelectiveDismissalKeepsFlaggedSteps) {
  Load(kShopTables);
  CResultShop shop;
  shop.OnInsertCandidate();
  for (int mode : {1, 3, 5, 7})
    Add(shop, Key(mode), 12);
  shop.ModeStateMap()[5] = Tobrekk::state_measured;
  shop.ModeStateMap()[3] = Tobrekk::state_measured;
  // A selective dismissal tests flag 0x100 of the step: 256 for steps 5 and 7, only 1 for step 3.
  // It also sets the state of a dismissed step back, so 3 is no longer measured while 5 keeps its
  // state.
  shop.DismissErrors(true);
  // 5 and 7 are flagged 0x100; 3 has only bit 0, 1 no record.
  EXPECT_FALSE(shop.HasErrors(1));
  EXPECT_FALSE(shop.HasErrors(3));
  EXPECT_TRUE(shop.HasErrors(5));
  EXPECT_TRUE(shop.HasErrors(7));
  EXPECT_EQ(shop.GetModeState(3), Tobrekk::state_not_measured);
  EXPECT_EQ(shop.GetModeState(5), Tobrekk::state_measured);

  // Ids restart only once the map is empty.
  Add(shop, Key(2), 12);
  // The four errors at the start took ids 0 to 3. Two of them are still there, so counting goes on
  // with 4.
  EXPECT_EQ(shop.FindErrorsForMode(2).first->second.id(), 4);
  shop.DeleteErrorEntries(-1, Tobrekk::no_event);
  EXPECT_FALSE(shop.HasErrors(-1));
  Add(shop, Key(2), 12);
  EXPECT_EQ(shop.ErrorList().begin()->second.id(), 0);
}

TEST_F(ResultShopTest, DeletingByKeyTakesEveryEntryOfTheKey) {
  Load(kShopTables + "<TRelativeLimit>: {\r\n\t2 1003 -1 -1 -1 -1 0 10\r\n}\r\n");
  CResultShop shop;
  Add(shop, Key(2), 12);
  Add(shop, Key(2), 40);
  Add(shop, Key(2, 1002), 12);
  Add(shop, Key(2, 1003), 40, 105.0f, 100.0f);  // inside its tolerance: severity 0
  int low = -1;
  int high = -1;
  // Returns the highest severity and gives the range in the first two arguments. The forgiven
  // error of instrument 1003 counts as 0 and makes the low end; code 40 under Key(2) makes the
  // high end.
  EXPECT_EQ(shop.GetSeveritiesForMode(low, high, 2), 9);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 9);
  const DWORD before = shop.GetLastErrorTime();
  Sleep(40);
  shop.DeleteErrorEntry(shop.FindErrorsForMode(2).first);  // an iterator leaves the time
  EXPECT_EQ(shop.GetLastErrorTime(), before);
  shop.DeleteErrorEntry(Key(2, 1005));  // nothing erased, nothing changes
  EXPECT_EQ(shop.GetLastErrorTime(), before);
  // Key(2) has lost its code 12 through the iterator and holds only 40. With this one it has two
  // entries again, and the call by key has to take both.
  Add(shop, Key(2), 12);
  shop.DeleteErrorEntry(Key(2));
  EXPECT_EQ(Codes(shop), (std::vector<int>{12, 40}));
  EXPECT_NE(shop.GetLastErrorTime(), before);
}

// One tolerated limit (1 + relative / 100) * limit + absolute for both
// directions: above the limit a value up to it is forgiven, at or below the
// limit a value down to it, so a lower limit is widened by negative
// tolerances only. Code 40 has severity 9.
TEST_F(ResultShopTest, RelativeLimitsTolerateOneLimitInBothDirections) {
  const float values[] = {85, 90, 95, 100, 105, 110, 111};
  const struct {
    const char* row;  // absolute, relative
    std::vector<int> severities;  // of the values above
  } cases[] = {
      {"0 -10", {9, 0, 0, 0, 9, 9, 9}},  // down to 90
      {"2 -10", {9, 9, 0, 0, 9, 9, 9}},  // down to 92
      {"0 0", {9, 9, 9, 0, 9, 9, 9}},    // the limit itself only
      {"2 0", {9, 9, 9, 9, 9, 9, 9}},    // 102 forgives nothing below, nothing beyond 102 above
      {"0 10", {9, 9, 9, 9, 0, 0, 9}},   // up to 110
      {"2 10", {9, 9, 9, 9, 0, 0, 0}},   // up to 112
  };
  // A measured step holding a value: without errors it is OK (green).
  CTobrekkValueStore store;
  store.Insert(ShopScalar(Key(2), 1.0f), 1);
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &store);
  for (const auto& c : cases) {
    // Only the tolerance changes from row to row. For "2 -10" the tolerated limit is 0.9 * 100 + 2
    // = 92, so 95 and 100 are forgiven, 90 is too low, and 105 is above both the limit and 92.
    Load(kShopTables + "<TRelativeLimit>: {\r\n\t2 -1 -1 -1 -1 -1 " + c.row + "\r\n}\r\n");
    for (std::size_t i = 0; i < std::size(values); ++i) {
      const float value = values[i];
      const int severity = c.severities[i];
      CResultShop shop;
      shop.OnInsertCandidate();
      shop.SetModeAsMeasured(2);
      Add(shop, Key(2), 40, value, 100.0f);
      int low = -1;
      int high = -1;
      EXPECT_EQ(shop.GetSeveritiesForMode(low, high, 2), severity) << c.row << ": " << value;
      // Both ways to ask for the severity must apply the tolerance alike, or the result and the
      // severity range of a step would contradict each other.
      EXPECT_EQ(shop.GetSeverityForMode(2), severity) << c.row << ": " << value;
      result_color_t color = TamrelDefs::color_neutral;
      const result_t result = shop.GetResultForMode(2, nullptr, &color, nullptr);
      EXPECT_EQ(result, severity == 0 ? TamrelDefs::result_ok : TamrelDefs::result_failed) << c.row << ": " << value;
      EXPECT_EQ(color, severity == 0 ? TamrelDefs::color_green : TamrelDefs::color_red) << c.row << ": " << value;
    }
  }
}

TEST_F(ResultShopTest, TheComplementOfASetOfStepsIsErased) {
  Load(kShopTables);
  CResultShop shop;
  for (int mode : {3, 5, 7})
    Add(shop, Key(mode), 12);
  // Step 1 has no errors and is simply ignored; 3 and 7 are not in the set and go.
  shop.DeleteComplementErrorEntries({1, 5});
  EXPECT_EQ(shop.ErrorList().size(), 1u);
  EXPECT_TRUE(shop.HasErrors(5));
  // The complement of an empty set is every step, so this call clears the shop.
  shop.DeleteComplementErrorEntries({});
  EXPECT_FALSE(shop.HasErrors(-1));
}

TEST_F(ResultShopTest, ARepeatedMeasurementClearsTheErrorsOfItsValues) {
  Load(kShopTables);
  CTobrekkValueStore store;
  store.Insert(ShopScalar(Key(2), 1.0f, 2), 1);        // ends with the measurement
  store.Insert(ShopScalar(Key(2, 1002), 1.0f, 4), 1);  // ends with the step
  store.Insert(ShopScalar(Key(-1), 1.0f, 2), 1);       // the whole test's own
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &store);

  CResultShop shop;
  Add(shop, Key(2), 12);
  Add(shop, Key(2, 1002), 12);
  Add(shop, Key(2, 1003), 12);  // no value in the store
  Add(shop, Key(-1), 12);
  // Each error is looked up in the value store by its key and goes only if its value ends with
  // this event. Key(2) has bit 2 and goes. Instrument 1002 has bit 4, 1003 has no value, and the
  // entry of step -1 belongs to another step, so three remain.
  shop.DeleteErrorEntries(2, Tobrekk::end_measurement);
  EXPECT_EQ(shop.ErrorList().size(), 3u);
  EXPECT_EQ(shop.ErrorList().count(Key(2)), 0u);

  shop.MeasurementRepetitionClearsErrors(false);
  // With the setting off the call does nothing, although the value of instrument 1002 ends with
  // the step; switched on again, the same call takes it.
  shop.DeleteErrorEntries(2, Tobrekk::end_mode);
  EXPECT_EQ(shop.ErrorList().size(), 3u);
  shop.MeasurementRepetitionClearsErrors(true);
  shop.DeleteErrorEntries(2, Tobrekk::end_mode);
  EXPECT_EQ(shop.ErrorList().size(), 2u);

  // Mode -1 takes only the entries whose own mode is -1.
  shop.DeleteErrorEntries(-1, Tobrekk::end_measurement);
  EXPECT_EQ(shop.ErrorList().size(), 1u);
  EXPECT_EQ(shop.ErrorList().count(Key(2, 1003)), 1u);

  // Without a value store nothing is erased.
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  Add(shop, Key(2), 12);
  shop.DeleteErrorEntries(2, Tobrekk::end_measurement);
  EXPECT_EQ(shop.ErrorList().size(), 2u);
}

TEST_F(ResultShopTest, ANewCandidateStartsClean) {
  Load(kShopTables);
  CResultShop shop;
  shop.SetExternalSort(true);
  shop.MeasuringComplete(true);
  Add(shop, Key(2), 12);
  // The database has no step 4. The entry shows that a new candidate rebuilds the state map and
  // does not just reset the states in it.
  shop.ModeStateMap()[4] = Tobrekk::state_measured;
  shop.OnInsertCandidate();
  EXPECT_FALSE(shop.MeasuringComplete());
  EXPECT_TRUE(shop.ErrorList().empty());
  EXPECT_EQ(shop.CopyQuorvelcontrolErrcodes(nullptr, 0), 0u);
  // Every step of the database, in state 0; the unknown one is gone.
  EXPECT_EQ(shop.ModeStateMap().size(), 5u);
  EXPECT_EQ(shop.ModeStateMap().count(4), 0u);
  EXPECT_EQ(shop.GetModeState(-1), Tobrekk::state_not_measured);

  shop.SetModeAsMeasured(1);
  // Purging leaves the state map empty, whereas a new candidate fills it again with the five steps
  // of the database.
  shop.Purge();
  EXPECT_TRUE(shop.ModeStateMap().empty());
}

// ---------------------------------------------------------------- retest

TEST_F(ResultShopTest, TheRetestSettingsGetTheirDefaults) {
  // The row is for step 9 and forgives nothing in step 2, but the table must not be empty, because
  // the retest line is not written then.
  Load(kShopTables + "<TRelativeLimit>: {\r\n\t9 -1 -1 -1 -1 -1 0 0\r\n}\r\n");
  CResourceSea* sea = CSeaBase::ApplicationSea();
  struct {
    std::vector<const wchar_t*> fields;
    std::vector<std::wstring> after;
    unsigned limitSeen;  // the smallest severity that reports
  } const cases[] = {
      {{}, {L"7", L"Test repetition prohibited"}, 7},
      {{L"5"}, {L"5", L"Test repetition prohibited"}, 5},
      {{L"9", L"No retest"}, {L"9", L"No retest"}, 9},
      {{L"x"}, {L"x", L"Test repetition prohibited"}, 0},
  };
  for (const auto& c : cases) {
    // Fresh seas for each case, so that the defaults written by the one before are not taken for
    // settings. The pointer to the sea has to be fetched again afterwards.
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    sea = CSeaBase::ApplicationSea();
    if (!c.fields.empty()) {
      CResourceEntry* entry = sea->CreateEntry(L"RetestProhibitionSettings");
      for (std::size_t i = 0; i < c.fields.size(); ++i)
        entry->WertNeuSetzen(c.fields[i], i);
    }
    CDeepSeaRegistry::Object().clear();
    CResultShop shop;
    // Fills in only the fields that are missing: a limit of 5 stays and gets the default text
    // beside it. A limit that is no number is kept as text and works as 0.
    shop.GetParams();
    CResourceEntry* entry = sea->FindEntry(L"RetestProhibitionSettings");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->NValues(), c.after.size());
    for (std::size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(std::wstring(entry->EintragText(i)), c.after[i]);
    EXPECT_EQ(CDeepSeaRegistry::Object().entries().count(
                  {L"Result Shop", L"RetestProhibitionSettings", 1,
                   L"Name of an additional archive entry: severity limit to re-test"}),
              1u);
    EXPECT_EQ(CDeepSeaRegistry::Object().entries().count(
                  {L"Result Shop", L"RetestProhibitionSettings", 0, L"The according severity limit value"}),
              1u);

    // An error of severity 5 reaches the archive infos only from a limit of 5 down.
    shop.OnInsertCandidate();
    Add(shop, Key(2), 12);
    // Called for its side effect: working out the severity is what writes the retest line.
    shop.GetSeverityForMode(2);
    CResourceList infos(static_cast<const CResourceSea*>(CSeaBase::MessagesSea()), L"AdditionalArchiveInfos");
    // The error has severity 5. Limits 5 and "x" (read as 0) let the line through, 7 and 9 hold it
    // back.
    EXPECT_EQ(infos.GotoLine(c.after[1].c_str()), c.limitSeen <= 5) << c.after[0];
  }
  // The registry is shared by the whole process, so it is emptied for the tests that follow.
  CDeepSeaRegistry::Object().clear();
}

TEST_F(ResultShopTest, TheRetestLineIsWrittenOncePerCandidate) {
  auto lines = [] {
    std::vector<std::wstring> texts;
    // Built anew on each call, so that it shows the entries as they are at that moment.
    CResourceList list(static_cast<const CResourceSea*>(CSeaBase::MessagesSea()), L"AdditionalArchiveInfos");
    for (bool at = list.GotoHead(); at; at = list.GotoNext())
      texts.push_back(list.GetCurrentLine()->EintragText(0));
    return texts;
  };
  const std::vector<std::wstring> once = {L"Test repetition prohibited"};

  // While "<TRelativeLimit>" is empty nothing is written.
  Load(kShopTables);
  CResultShop shop;
  shop.GetParams();
  shop.OnInsertCandidate();
  Add(shop, Key(2), 40);
  // Severity 9 is above the default limit of 7, so only the empty table keeps the line from being
  // written.
  EXPECT_EQ(shop.GetSeverityForMode(2), 9);
  EXPECT_TRUE(lines().empty());

  Load(kShopTables + "<TRelativeLimit>: {\r\n\t9 -1 -1 -1 -1 -1 0 0\r\n}\r\n");
  shop.OnInsertCandidate();
  Add(shop, Key(2), 12);  // severity 5: below the limit
  shop.GetResultForMode(2, nullptr, nullptr, nullptr);
  EXPECT_TRUE(lines().empty());
  Add(shop, Key(2), 40);
  shop.GetResultForMode(2, nullptr, nullptr, nullptr);
  // The third evaluation with an error above the limit in the shop, yet the line stands there
  // once.
  shop.ResultRequest(-1);
  EXPECT_EQ(lines(), once);
  // The next candidate finds the line there and does not add it again.
  shop.OnInsertCandidate();
  Add(shop, Key(2), 40);
  int severity = 0;
  EXPECT_EQ(shop.GetResultForLocation(4, &severity), TamrelDefs::result_failed);
  EXPECT_EQ(severity, 9);
  EXPECT_EQ(lines(), once);
}

TEST_F(ResultShopTest, TheSeverityOfALocation) {
  Load(kShopTables);
  CResultShop shop;
  shop.OnInsertCandidate();
  Add(shop, Key(2, 1001, 4), 12);
  Add(shop, Key(3, 1001, 6), 40);
  int severity = 0;
  EXPECT_EQ(shop.GetResultForLocation(4, &severity), TamrelDefs::result_failed);
  EXPECT_EQ(severity, 5);
  severity = 0;
  // Location -1 takes in all locations, so the 9 of location 6 counts here.
  EXPECT_EQ(shop.GetResultForLocation(-1, &severity), TamrelDefs::result_failed);
  EXPECT_EQ(severity, 9);
  // The severity given is where the search starts.
  severity = 10;
  // The argument is read as well as written: starting at 10, the error of severity 5 cannot lower
  // it. Callers can chain several locations this way, but must set it to 0 for a fresh search.
  EXPECT_EQ(shop.GetResultForLocation(4, &severity), TamrelDefs::result_system_error);
  EXPECT_EQ(severity, 10);
  // A location without errors is not evaluated rather than OK, as no measure state is asked here.
  // The severity argument may be null.
  EXPECT_EQ(shop.GetResultForLocation(8, nullptr), TamrelDefs::result_not_evaluated);
}

TEST_F(ResultShopTest, OtherPartsReachTheShopThroughItsRegistry) {
  Load(kShopTables);
  CResultShop shop;
  auto& server = CEvStoreServer<CResultShop>::Object();
  server.RegisterDefault(nullptr, &shop);
  CResultShop* found = server.Store(-1);
  ASSERT_EQ(found, &shop);
  Add(*found, Key(2), 12);
  EXPECT_TRUE(shop.HasErrors(2));
  CResultShop_SequencerInterface& sequencer = shop;
  sequencer.SetErrorCount(1, 1);
  Add(shop, Key(2, 1002), 40);
  // At most one error per step is allowed, and step 2 has two. Adding does not enforce the limit;
  // the excess goes only with this call, which returns how many were removed.
  EXPECT_EQ(sequencer.KickOutErrors(), 1u);
  EXPECT_EQ(Codes(shop), std::vector<int>{40});
  // The registry holds a plain pointer to the local shop, and TearDown releases only the value
  // store, so this registration has to end here.
  server.Release(-1);
}

// ---------------------------------------------------------------- threads

TEST_F(ResultShopTest, AChangeFromAnotherThreadIsReportedOnce) {
  Load(kShopTables);
  CResultShop shop;
  // The shop belongs to the thread that made it. The other thread changes it twice, by adding and
  // by dismissing, but only one message may come of it.
  std::thread other([&] {
    Add(shop, Key(2), 12);
    shop.DismissErrors(false);
  });
  // Waiting here keeps the two threads from working on the shop at the same time; the test is
  // about who changes it, not about parallel access.
  other.join();
  Add(shop, Key(2), 12);  // the owner's own call says nothing
  const auto texts = TextsOf(PrWin::Configuration);
  ASSERT_EQ(texts.size(), 1u);
  // Tests the start of the text only, as the thread that follows it differs from run to run.
  EXPECT_EQ(texts[0].rfind(L"Result shop changed on thread ", 0), 0u) << texts[0];
  EXPECT_EQ(m_messages.back().style, PrWin::Error);
}

TEST_F(ResultShopTest, ErrorCountSettings) {
  Load(kShopTables);
  struct {
    unsigned max, min;
    unsigned removed;  // of 5 errors in one step
  } const cases[] = {
      {0, 3, 0},  // unlimited
      {2, 5, 0},  // below the minimum: unlimited
      {3, 0, 2},  // minimum 1
      {3, 4, 0},  // unlimited again
      {1, 1, 4},
  };
  for (const auto& c : cases) {
    CResultShop shop;
    shop.SetErrorCount(c.max, c.min);
    for (int i = 0; i < 5; ++i)
      Add(shop, Key(2, 1000 + i), 12);
    // With a maximum of 3 and a minimum of 0 the minimum counts as 1, and 5 - 3 = 2 errors go. A
    // maximum of 3 below a minimum of 4 switches the limit off, just as 0 does.
    EXPECT_EQ(shop.KickOutErrors(), c.removed) << c.max << " " << c.min;
  }
}

}  // namespace

}  // namespace resultshoptest
