// The array manager: whole arrays and single curves, the evening out of
// curve lengths and x ranges, the commands it answers and passes on, the
// title box, its keys, and the button presses it posts to the page window.
#include "ArrayFixture.h"

#include "support/UiTestHelpers.h"

using namespace arraytest;

namespace {

using ArrayManagerTest = ArrayFixture;

// The first number of ArrayParamsCtrl is the data mode, here 1, in which the manager keeps arrays
// of its own. The second number of ArrayParamsData is their number of curves, here 5.
const std::vector<std::pair<std::wstring, std::wstring>> kSingleCurves5 = {
    {L"Array-ArrayParamsCtrl", L"1 1 1"}, {L"Array-ArrayParamsData", L"0 5 0 0 0 0"}};

// A unit whose display text is the name (registered as a unit of its own).
CMeasuringUnit Unit(const wchar_t* name) {
  // The unit refers to its text by the id from the shared string table, so the name has to be
  // looked up there before the unit can be set.
  const int id = CMeasuringUnit::UnitStrings().Lookup(CString(name), true, false);
  CMeasuringUnit unit;
  unit.set(static_cast<std::uint32_t>(id), 0, 1, 1.0f, ufNone);
  return unit;
}

}  // namespace

TEST_F(ArrayManagerTest, IsCreatedByItsRegisteredNameAcrossTheLibraryBoundary) {
  CGArrayManager* manager = Make();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsKindOf(RUNTIME_CLASS(CGFrame)));
  EXPECT_EQ(std::wstring(manager->ModuleName()), L"CGArrayManager");
  // The supported data source follows the data mode: 4 in mode 0, which applies when no keys are
  // set, and 8 in mode 1.
  EXPECT_EQ(manager->SupportedDataSource(), 4u);
  // In mode 0 there is no array until a caller hands one over, so DieDaten is null after creation.
  EXPECT_EQ(manager->DieDaten(), nullptr);
  EXPECT_EQ(std::wstring(manager->TitleBoxName()), L"-");
  // Only a base of later modules: never registered.
  EXPECT_EQ(top.Add(L"CGArrayVisualizer", L"Visualizer"), nullptr);
}

TEST_F(ArrayManagerTest, SingleCurvesGoIntoItsOwnArrays) {
  // Mode 1 has both arrays ready after PostCreate, with as many curves as the key says. Their
  // slots hold curves of length 0, so a slot can be read before a curve was entered.
  CGArrayManager* manager = Make(kSingleCurves5);
  ASSERT_TRUE(manager->OwnsArrays());
  EXPECT_EQ(manager->SupportedDataSource(), 8u);
  EXPECT_EQ(manager->CurrentCurveIndex(), -1);
  ASSERT_EQ(manager->DieDaten()->ALen(), 5u);
  ASSERT_EQ(manager->DieGrenzen()->ALen(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_NE(manager->DieDaten()->Kurve(i), nullptr) << "each slot holds the placeholder";
    EXPECT_EQ(manager->DieDaten()->Kurve(i)->DLen(), 0u);
  }

  struct Case {
    std::size_t index;
    std::size_t slot;
  };
  // An index past the end falls back to slot 0 and is not wrapped round: with 5 slots, 7 goes to 0
  // and not to 7 % 5 = 2. Index 5 is the first one out of range.
  for (const Case& c : {Case{3, 3}, Case{7, 0}, Case{5, 0}}) {
    // The index is also the curve's first sample, so the check tells this round's curve from an
    // earlier one in the same slot: slot 0 reads 7 first and then 5.
    const CSigCurveExt curve = Curve(16, 2.5f, static_cast<float>(c.index));
    manager->EnterCurves(c.index, const_cast<CSigCurveExt*>(&curve), nullptr);
    EXPECT_EQ(manager->CurrentCurveIndex(), static_cast<std::int64_t>(c.slot));
    const CSigCurveExt* written = manager->DieDaten()->Kurve(c.slot);
    EXPECT_EQ(written->DLen(), 16u) << "index " << c.index;
    EXPECT_EQ((*written)[0], static_cast<float>(c.index));
    EXPECT_EQ(manager->DieGrenzen()->Kurve(c.slot)->DLen(), 0u) << "a missing limit is the placeholder";
  }
}

TEST_F(ArrayManagerTest, CurvesOfDifferentLengthsAreAllShownWithTheLongest) {
  CGArrayManager* manager = Make();
  // Curve i starts at the value i and lies at T i. Curve 0 therefore runs from 0 to 99 in 100
  // samples, while the other two already have the 200 samples of the longest.
  auto array = Array({100, 200, 200}, L"Run 7");
  manager->PlotSigCurveArray(array.get(), nullptr);
  EXPECT_EQ(manager->CurveLength(), 200u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The lengths are evened out in the caller's own array: its curve 0 has 200 samples after the
    // call. A caller that still needs the original samples has to keep a copy.
    EXPECT_EQ(array->Kurve(i)->DLen(), 200u) << i;
    EXPECT_EQ(array->Kurve(i)->XMax(), 100.0f) << "the x range is kept";
    EXPECT_EQ(array->Kurve(i)->Date(), static_cast<float>(i)) << "the T position is kept";
  }
  EXPECT_EQ((*array->Kurve(0))[0], 0.0f);
  // The last of the 200 samples must still be close to 99, the last of the original 100. Padding
  // the end with zeros would give the right length too, but fail here.
  EXPECT_NEAR((*array->Kurve(0))[199], 99.0f, 1.0f) << "stretched over the whole length";
  EXPECT_EQ(manager->Kurvenzahl(), 3u);
  EXPECT_EQ(std::wstring(manager->Title()), L"Run 7");
  EXPECT_EQ(manager->TMin(), 0.0f);
  EXPECT_EQ(manager->TMax(), 2.0f);
  EXPECT_EQ(manager->XMax(), 100.0f);
  EXPECT_EQ(manager->DataMin(), 0.0f);
  // DX is the x range over the curve length, 100 / 200 = 0.5. DZ is the T range over the number of
  // curves, 2 / 3, and not over the two gaps between them.
  EXPECT_FLOAT_EQ(manager->DX(), 0.5f);
  EXPECT_FLOAT_EQ(manager->DZ(), 2.0f / 3.0f);
  EXPECT_EQ(manager->DieDaten(), array.get()) << "mode 0 shows the caller's array";
  // In mode 0 the manager holds the caller's bare pointer. The array is freed at the end of the
  // test body, before TearDown closes the page, so the pointer has to be taken back first.
  manager->PlotSigCurveArray(nullptr, nullptr);  // cleared before the array goes
  EXPECT_EQ(manager->Kurvenzahl(), 0u);
}

TEST_F(ArrayManagerTest, CurvesOfOtherXRangesAreBroughtToTheCommonOne) {
  CGArrayManager* manager = Make();
  auto array = Array({50, 50});
  // Curve 0 covers x 0 to 100 with 50 samples, the replaced curve 1 covers 0 to 200 with 100. The
  // common range is the wider one, and the lengths have to agree afterwards as well.
  CSigCurveExt wide = Curve(100, 1.0f, 0.0f, 200.0f);
  array->KurveSetzen(1, &wide);
  manager->PlotSigCurveArray(array.get(), nullptr);
  EXPECT_EQ(manager->XMin(), 0.0f);
  EXPECT_EQ(manager->XMax(), 200.0f);
  EXPECT_EQ(array->Kurve(0)->XMax(), 200.0f);
  EXPECT_EQ(array->Kurve(0)->DLen(), array->Kurve(1)->DLen());
}

TEST_F(ArrayManagerTest, TheModesFlagNeedsTheUnitModeExactly) {
  // The unit's text is compared whole and with its case: "Modes" only begins with the word and
  // "mode" differs in one letter's case, and neither counts.
  CGArrayManager* manager = Make();
  for (const auto& [unit, modes] : std::vector<std::pair<const wchar_t*, bool>>{
           {L"Mode", true}, {L"Modes", false}, {L"mode", false}, {L"s", false}}) {
    auto array = Array({4, 4});
    array->SetTUnit(Unit(unit));
    manager->PlotSigCurveArray(array.get(), nullptr);
    EXPECT_EQ(manager->IsModeArray(), modes) << std::wstring(unit) << " shows as " << std::wstring(manager->TUnitText());
    // The array of this round is freed at the end of the loop body, so the manager has to let go
    // of it here.
    manager->PlotSigCurveArray(nullptr, nullptr);
  }
}

TEST_F(ArrayManagerTest, ALoneLimitArrayGivesTheDimensions) {
  CGArrayManager* manager = Make();
  // Twelve curves of 8 samples, curve i starting at i: the last one lies at T 11 and runs from 11
  // to 18. This gives TMax 11 and LimitMax 18, and YMax takes the limits' 18 because there are no
  // data.
  auto limits = Array(std::vector<std::size_t>(12, 8));
  manager->PlotSigCurveArray(nullptr, limits.get());
  EXPECT_EQ(manager->Kurvenzahl(), 12u);
  EXPECT_EQ(manager->CurveLength(), 8u);
  EXPECT_EQ(manager->TMax(), 11.0f);
  EXPECT_EQ(manager->LimitMax(), 11.0f + 7.0f);
  EXPECT_EQ(manager->YMax(), 18.0f);
  EXPECT_FALSE(manager->HatDaten());
  EXPECT_TRUE(manager->HatGrenzen());
  manager->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(ArrayManagerTest, WithoutCurvesTheStepsAreZero) {
  CGArrayManager* manager = Make();
  EXPECT_EQ(manager->DX(), 0.0f);
  EXPECT_EQ(manager->DZ(), 0.0f);
  // An array with no curves is a different case from no array: the pointer is set, but the number
  // of curves that DZ divides by is 0. The step must come out as 0, and the array must not count
  // as data.
  auto empty = std::make_unique<CSigCurveArray>(0);
  manager->PlotSigCurveArray(empty.get(), nullptr);
  EXPECT_EQ(manager->DZ(), 0.0f);
  EXPECT_FALSE(manager->HatDaten());
  manager->PlotSigCurveArray(nullptr, nullptr);
}

// What the module answers itself and what goes on to the frame (and so to
// the child modules).
TEST_F(ArrayManagerTest, CommandsItAnswersAndCommandsItPassesOn) {
  struct Case {
    int mode;
    const wchar_t* command;
    bool passedOn;
  };
  // Each mode passes on the commands meant for the other one: whole arrays in mode 1, single
  // curves in mode 0. Of the commands a mode handles itself, most end there, but EnterCurveExt and
  // TafelWischen still reach the children, as do titles and unknown names.
  const Case cases[] = {
      {1, L"PlotArray", true},
      {1, L"PlotArrayAndLimits", true},
      {1, L"TafelWischen", true},
      {1, L"EnterCurveExt", true},  // entered, then passed on
      {1, L"EnterCurveAndLimitExt", false},
      {1, L"EnterCurve", false},
      {0, L"EnterCurveExt", true},
      {0, L"EnterCurveAndLimitExt", true},
      {0, L"EnterCurve", true},
      {0, L"PlotArray", false},
      {0, L"PlotArrayAndLimits", false},
      {0, L"TafelWischen", true},  // cleared, then passed on
      {0, L"SetPlotTitle", true},
      {1, L"SetPlotTitle", true},
      {0, L"SomethingElse", true},
  };
  for (const Case& c : cases) {
    // The empty vector is written with its full type because a bare {} cannot be an operand of the
    // conditional operator.
    CGArrayManager* manager =
        Make(c.mode == 1 ? kSingleCurves5 : std::vector<std::pair<std::wstring, std::wstring>>{});
    ASSERT_EQ(manager->DataMode(), c.mode);
    CRecordingChild* child = AddChild(manager);
    const CSigCurveExt curve = Curve(4, 0.0f);
    CSigCurveExt* pair[2] = {const_cast<CSigCurveExt*>(&curve), nullptr};
    // Both pointers are null, so the command takes its usual path without an array that would have
    // to outlive it.
    CSigCurveArray* arrays[2] = {nullptr, nullptr};
    CGraphModCommand command(c.command);
    const std::wstring name = c.command;
    // What Data points to depends on the command: one curve for EnterCurveExt, but an array of two
    // pointers, data first and limit second, for the commands with limits. The other commands in
    // the table go without it.
    if (name == L"EnterCurveExt")
      command.Data = const_cast<CSigCurveExt*>(&curve);
    else if (name == L"EnterCurveAndLimitExt")
      command.Data = pair;
    else if (name == L"PlotArrayAndLimits")
      command.Data = arrays;
    manager->ProcessGMCommand(&command, L"Title");
    // The child may also have recorded the manager's own announcement of new data, so the
    // command's name is searched for; a list that is not empty would prove nothing.
    const bool passed = std::find(child->names.begin(), child->names.end(), c.command) != child->names.end();
    EXPECT_EQ(passed, c.passedOn) << "mode " << c.mode << " " << std::wstring(c.command);
    // The manager is taken off the page before it is deleted, so that the page keeps no pointer to
    // it and the next case can add another module named "Array".
    top.RemoveModule(manager);
    delete manager;
    // The key lines outlive the manager. Without the purge, the first mode 0 case would still find
    // the "1 1 1" of the mode 1 case before it, since Make sets no keys for mode 0.
    seas.Layout().PurgeDataBase();
  }
}

TEST_F(ArrayManagerTest, CurvesEnteredByCommand) {
  CGArrayManager* manager = Make(kSingleCurves5);
  const CSigCurveExt curve = Curve(8, 1.0f, 3.0f);
  const CSigCurveExt limit = Curve(8, 1.0f, 9.0f);
  CSigCurveExt* pair[2] = {const_cast<CSigCurveExt*>(&curve), const_cast<CSigCurveExt*>(&limit)};
  CGraphModCommand command(L"EnterCurveAndLimitExt");
  // IntValue carries the slot index, and Data the pair of curve and limit. The different first
  // samples, 3 and 9, show that each went into its own array.
  command.IntValue = 2;
  command.Data = pair;
  EXPECT_EQ(manager->ProcessGMCommand(&command, nullptr), 0);
  EXPECT_EQ((*manager->DieDaten()->Kurve(2))[0], 3.0f);
  EXPECT_EQ((*manager->DieGrenzen()->Kurve(2))[0], 9.0f);
}

TEST_F(ArrayManagerTest, NewDataAreAnnouncedToTheChildren) {
  CGArrayManager* manager = Make();
  CRecordingChild* child = AddChild(manager);
  auto array = Array({4});
  CGraphModCommand command(L"PlotArray");
  command.Data = array.get();
  EXPECT_EQ(manager->ProcessGMCommand(&command, nullptr), 0);
  // Comparing the whole list shows two things: the children are told exactly once, and PlotArray
  // itself is not passed on to them in mode 0.
  EXPECT_EQ(child->names, std::vector<std::wstring>{L"ArrayManager:NeueArrayDaten"});
  EXPECT_EQ(manager->DieDaten(), array.get());
  manager->PlotSigCurveArray(nullptr, nullptr);
}

// In mode 1 the module keeps its own arrays: a caller's array is ignored
// and outlives the module, which deletes only its own.
TEST_F(ArrayManagerTest, ACallersArrayHandedOverInMode1OutlivesTheModule) {
  CGArrayManager* manager = Make(kSingleCurves5);
  // The pointer is kept to show that the manager still uses the very same array after both calls.
  // The callers' arrays have 2 curves, so the 5 in the limits show that those were not replaced
  // either.
  CSigCurveArray* own = manager->DieDaten();
  auto caller = Array({4, 4});
  auto callerLimits = Array({4, 4});
  manager->PlotSigCurveArray(caller.get(), callerLimits.get());
  EXPECT_EQ(manager->DieDaten(), own);
  manager->PlotSigCurveArray(nullptr, nullptr);
  EXPECT_EQ(manager->DieDaten(), own) << "null is ignored too";
  EXPECT_EQ(manager->DieGrenzen()->ALen(), 5u);
  top.RemoveModule(manager);
  delete manager;
  // Reading the caller's array after the manager is gone shows that it was neither deleted nor
  // changed in length.
  EXPECT_EQ(caller->ALen(), 2u);
  EXPECT_EQ(caller->Kurve(1)->DLen(), 4u);
}

TEST_F(ArrayManagerTest, SwitchingToWholeArrayLetsGoOfItsOwnArrays) {
  CGArrayManager* manager = Make(kSingleCurves5);
  // In mode 0 the manager takes the caller's array and gives up its own, so it must not claim
  // ownership any more: an owner's clean-up would free an array that the unique_ptr here frees as
  // well.
  manager->SetDataMode(0);
  auto caller = Array({4});
  manager->PlotSigCurveArray(caller.get(), nullptr);
  EXPECT_FALSE(manager->OwnsArrays());
  EXPECT_EQ(manager->DieDaten(), caller.get());
  EXPECT_EQ(manager->SupportedDataSource(), 4u);
  // Back in mode 1 the manager has to replace the caller's pointer with arrays of its own. The
  // caller's array is read once more to show that the switch left it alone.
  manager->SetDataMode(1);
  manager->PlotSigCurveArray(nullptr, nullptr);
  EXPECT_TRUE(manager->OwnsArrays());
  EXPECT_NE(manager->DieDaten(), caller.get()) << "the caller's array is let go, not deleted";
  EXPECT_EQ(caller->ALen(), 1u);
}

TEST_F(ArrayManagerTest, TheTitleGoesToItsOwnTextBox) {
  seas.Layout().SetLine(L"Array-TitelBox", L"Title");
  // Make is not used because it calls PostCreate at once. The box has to exist below the manager
  // first, as PostCreate turns the name from the key into the link to the box.
  auto* manager = top.Add<CGArrayManager>(L"CGArrayManager", L"Array");
  auto* box = top.Add<CGTextBox>(L"CGTextBox", L"Title", manager);
  ASSERT_NE(box, nullptr);
  manager->PostCreate();
  EXPECT_EQ(manager->TitleBox(), box);
  auto array = Array({4}, L"Run 12");
  // Plotting writes the array's name into the box. The SetPlotTitle command then replaces it with
  // the text passed beside the command, not with anything in its Data.
  manager->PlotSigCurveArray(array.get(), nullptr);
  EXPECT_EQ(std::wstring(box->GetTextStr()), L"Run 12");
  CGraphModCommand command(L"SetPlotTitle");
  manager->ProcessGMCommand(&command, L"Order spectrum");
  EXPECT_EQ(std::wstring(box->GetTextStr()), L"Order spectrum");
  manager->PlotSigCurveArray(nullptr, nullptr);
}

// Looked up on the whole page, a box elsewhere is let go at the first title.
TEST_F(ArrayManagerTest, ATitleBoxOutsideTheModuleIsUnlinked) {
  seas.Layout().SetLine(L"Array-TitelBox", L"Elsewhere");
  // The box is added to the page itself and not below the manager. PostCreate still links it,
  // since the name is found anywhere on the page.
  auto* box = top.Add<CGTextBox>(L"CGTextBox", L"Elsewhere");
  auto* manager = top.Add<CGArrayManager>(L"CGArrayManager", L"Array");
  manager->PostCreate();
  EXPECT_EQ(manager->TitleBox(), box);
  manager->SetTitle(L"Ignored");
  // SetPlotTitle is the step that drops the link. The foreign box must keep its text, so its place
  // has to be checked before anything is written to it.
  manager->SetPlotTitle();
  EXPECT_EQ(manager->TitleBox(), nullptr);
  EXPECT_NE(std::wstring(box->GetTextStr()), L"Ignored");
}

TEST_F(ArrayManagerTest, TheFourKeysAreCreatedWithTheirDefaultsAndReadBack) {
  CGArrayManager* manager = Make();
  CResourceSea& layout = seas.Layout();
  const std::vector<const wchar_t*> keys = {L"Array-ArrayParamsCtrl", L"Array-ArrayParamsData",
                                            L"Array-EnablePropPage", L"Array-TitelBox"};
  // The lines are kept as raw text, because the comparison after Save is about the exact line and
  // not only about the values read from it.
  std::vector<std::wstring> created;
  for (const wchar_t* key : keys) {
    ASSERT_TRUE(layout.HasEntry(key)) << std::wstring(key);
    created.push_back(graphmodtest::CMemoryLayoutSeas::Line(layout, key));
  }
  // The fallback -1 differs from each expected default, so a field missing from the line would
  // show up as -1 and not pass for a default.
  EXPECT_EQ(layout.LookupGetInt(L"Array-ArrayParamsCtrl", 0, -1), 0);
  EXPECT_EQ(layout.LookupGetInt(L"Array-ArrayParamsCtrl", 1, -1), 1);
  EXPECT_EQ(layout.LookupGetInt(L"Array-ArrayParamsCtrl", 2, -1), 1);
  for (std::size_t field = 0; field < 6; ++field)
    EXPECT_EQ(layout.LookupGetFloat(L"Array-ArrayParamsData", field, -1.0f), 0.0f) << field;
  EXPECT_EQ(layout.LookupGetInt(L"Array-EnablePropPage", 0, -1), 0);
  EXPECT_EQ(std::wstring(layout.LookupGetString(L"Array-TitelBox", 0, L"")), L"-");
  // Saving without a change has to reproduce each line exactly.
  manager->Save();
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(layout, keys[i]), created[i]) << std::wstring(keys[i]);
}

TEST_F(ArrayManagerTest, SavedKeysHoldTheSettingsAndTheTitleBoxName) {
  seas.Layout().SetLine(L"Array-ArrayParamsCtrl", L"1 0 0");
  // The fields as they are read back below: 64 samples per curve, 3 curves, lowest x 1.5 and, as
  // the fifth number, lowest T -1.
  seas.Layout().SetLine(L"Array-ArrayParamsData", L"64 3 1.5 2.5 -1 4");
  auto* manager = top.Add<CGArrayManager>(L"CGArrayManager", L"Array");
  auto* box = top.Add<CGTextBox>(L"CGTextBox", L"Box", manager);
  manager->PostCreate();
  EXPECT_EQ(manager->DataMode(), 1);
  EXPECT_EQ(manager->AutoExtents(), 0);
  EXPECT_EQ(manager->CurveLength(), 64u);
  EXPECT_EQ(manager->DieDaten()->ALen(), 3u);
  EXPECT_EQ(manager->XMin(), 1.5f);
  EXPECT_EQ(manager->TMin(), -1.0f);
  manager->SetTitleBox(box);
  // The box was linked by pointer, but the key stores its module name. "Box" replaces the default
  // "-", and this name is what PostCreate looks up when the layout is loaded again.
  manager->Save();
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Array-TitelBox", 0, L"")), L"Box");
  EXPECT_EQ(seas.Layout().LookupGetInt(L"Array-ArrayParamsData", 1, 0), 3);
}

TEST_F(ArrayManagerTest, TheTitleBoxNameHoldsAtMost80Characters) {
  // A name that is too long is cut, not refused: of 100 characters the first 80 remain.
  const std::wstring longName(100, L'n');
  seas.Layout().SetLine(L"Array-TitelBox", longName.c_str());
  CGArrayManager* manager = Make();
  EXPECT_EQ(std::wstring(manager->TitleBoxName()), std::wstring(80, L'n'));
}

// A right or left press at screen (500, 300) over a page window whose
// client area starts at (100, 100) lands at (400, 200) of that window.
TEST_F(ArrayManagerTest, ContextMenuAndMoveGraphModPostThePressToThePageWindow) {
  CGArrayManager* manager = Make();
  HWND page = top.PageWindow()->GetSafeHwnd();
  ::MoveWindow(page, 100, 100, 400, 300, FALSE);
  // Messages caused by moving the window are handled first, so that the queue holds little besides
  // the press that follows.
  uitest::PumpPending();
  struct Case {
    void (CGArrayManager::*post)(UINT, CPoint);
    UINT message;
  };
  // The two methods differ only in the button message they post, so a pointer to the method lets
  // both run through the same checks.
  for (const Case& c : {Case{&CGArrayManager::ContextMenu, WM_RBUTTONDOWN}, Case{&CGArrayManager::MoveGraphMod, WM_LBUTTONDOWN}}) {
    (manager->*c.post)(MK_CONTROL, CPoint(500, 300));
    // The press is posted, so it waits in the page window's queue and can be taken out here.
    // PM_REMOVE keeps it from being dispatched later.
    MSG message{};
    ASSERT_TRUE(::PeekMessageW(&message, page, c.message, c.message, PM_REMOVE));
    // lParam holds y in the high word and x in the low one: 300 - 100 = 200 = 0xC8 and 500 - 100 =
    // 400 = 0x190.
    EXPECT_EQ(message.lParam, 0x00C80190);
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(MK_CONTROL));
  }
}
