// The value inspector: the result texts and status of its search for every
// kind of key, hand-computed from the small database; the status colour of
// the result field painted into a memory picture; parameter completion, the
// recent keys and their stored form, "HalloInspektorQ", and the curves that
// reach the floating scope.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "InspectorIds.h"
#include "InspectorSupport.h"
#include "TrackStoreSupport.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleDialog.h"
#include "cadrimo/ModuleMaker.h"
#include "scope/CnScope.h"
#include "sivrane/MainFrmInterface.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "tobrekk/windows/ValueInspector.h"

namespace inspectortest {

using namespace windowtest;

// The inspector with a result type of choice for every instrument (0: the
// database's own).
class CInspectorUnderTest : public CTobrekkValueInspector {
  // Make passes the dialog class as text, so this subclass needs run-time class information and
  // the registration below to be created by its name.
  DECLARE_DYNCREATE(CInspectorUnderTest)
public:
  int forcedType = 0;

protected:
  int ResultTypeOf(int instrument) const override {
    return forcedType ? forcedType : CTobrekkValueInspector::ResultTypeOf(instrument);
  }
};
IMPLEMENT_DYNCREATE(CInspectorUnderTest, CTobrekkValueInspector)
CModuleRegister registerInspectorUnderTest(RUNTIME_CLASS(CInspectorUnderTest), L"CInspectorUnderTest");

// A main frame that serves run-time menu entries.
class CInspectorServiceFrame : public uitest::CTestMainFrameWith<CMainFrmInterface> {
public:
  using CMainFrmInterface::menu_elements;
  // Both bases must get the same bounds: the ids given to menu entries have to be the ones that
  // come back through OnDynamicCommand.
  void SetMenuRange(unsigned first, unsigned end) {
    menu_range(first, end);
    SetDynamicRange(first, end);
  }

protected:
  void OnDynamicCommand(UINT nID) override { menu(nID); }
};

// Opens each of the two sections below the result: a blank line, then the dashes.
const wchar_t kRule[] = L"\r\n\r\n--------------------------------------------\r\n";

// Holds one inspector inside its dialog module and gives the tests short ways to search a key and
// to build the expected text. The value store, dispatcher, application and frame come from
// WindowTest.
class ValueInspector : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Make(L"CInspectorUnderTest");
  }
  // The module was created with the address of the dispatcher, so it has to go before the base
  // class tears down.
  void TearDown() override {
    m_module.reset();
    WindowTest::TearDown();
  }

  // Replaces the current module by a new one for the given dialog class. The instance name stays
  // "Insp", which is also the prefix of the stored keys, so a second inspector finds what the
  // first one stored. A failed ASSERT leaves only this function, not the calling test.
  void Make(const wchar_t* dialogClass) {
    // The old inspector goes first, so that two instances called "Insp" do not exist side by side.
    // From here until the end of Make m_inspector points to a destroyed dialog.
    m_module.reset();
    const CString instance = CString(dialogClass) + L"=Insp";
    m_module.reset(CModuleMaker::CreateModule(L"CDialogModule", instance, L"Inspector", L"", 3, nullptr, &m_dispatcher));
    ASSERT_TRUE(m_module);
    auto* dialogModule = dynamic_cast<CDialogModule*>(m_module.get());
    ASSERT_TRUE(dialogModule && dialogModule->Dialog());
    m_module->PostCreate();
    m_inspector = static_cast<CTobrekkValueInspector*>(dialogModule->Dialog());
  }
  // Valid only while the module was made with L"CInspectorUnderTest", as SetUp does. Tests that
  // call Make with the plain inspector class must not use it.
  CInspectorUnderTest& UnderTest() { return *static_cast<CInspectorUnderTest*>(m_inspector); }

  // Shows the key and lets the posted search run.
  void SearchFor(const QClavis& key) {
    m_inspector->ShowKey(ToCClavis(key));
    uitest::PumpPending();
  }
  std::wstring Text() const { return m_inspector->ResultText().GetString(); }
  // Both sections in the order in which the result text shows them, taken from the inspector
  // itself and not shortened.
  std::wstring Sections() const {
    return std::wstring(m_inspector->CalculationParametersSection().GetString()) +
           m_inspector->EvaluationLimitSection().GetString();
  }
  // Section 2 as the parameter database describes the parameter.
  static std::wstring Parameters(int parameter, const wchar_t* name) {
    return std::wstring(kRule) + L"Calculation parameters (" + name + L"):" +
           CQtParamInstance().IpDisplayText(parameter, L"\r\n   \x2022 ", L"No information found").GetString();
  }
  // Builds section 3 from its variable parts. The band holds three terms, a percentage, a fixed
  // amount and a factor for the standard deviation, with the padding that the inspector writes.
  // The optional limitPart continues the same line after "std.dev.".
  static std::wstring Evaluation(const wchar_t* line, const wchar_t* band, const wchar_t* limitPart = L"") {
    return std::wstring(kRule) + L"Evaluation and limit:\r\n    " + line + L"\r\nLimit calculation:  mean + " + band +
           L" \x00D7 std.dev." + limitPart;
  }
  static CClavis StoredKey(const wchar_t* name) {
    CClavis key;
    key.SeaLookup(lookup::read_only, name);
    return key;
  }

  std::unique_ptr<CModule> m_module;
  // Belongs to m_module and is valid only as long as that module lives.
  CTobrekkValueInspector* m_inspector = nullptr;
};

// ---------------------------------------------------------------- texts

TEST_F(ValueInspector, AMeasuredValueWithoutDeclarationShowsItsNumbersAlone) {
  // The three floats return in the text as Value, Limit and <LAvg>. An undeclared key has no
  // parameter to describe, so the text ends there without the two sections.
  m_values.Insert(SingleValue(kUndeclared, 1.5f, 2.0f, 1.2f), 1);
  SearchFor(kUndeclared);
  EXPECT_EQ(Text(),
            L"Measured value is not parametrized.\r\nSingle value found:\r\nValue = 1.500 m\r\n"
            L"Limit =  2.000;  Position = 0.000;  <LAvg> = 1.200");
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_not_parametrized);
}

TEST_F(ValueInspector, SmallNumbersKeepThreeSignificantDigits) {
  m_values.Insert(SingleValue(kStored, 0.05f, 0.0125f, 0.1f), 1);
  SearchFor(kStored);
  // Values below 0.1 need more than three decimals: 0.0125 would lose a digit as 0.013. The
  // expected text comes from the same formatting call, while 0.1 itself still reads 0.100.
  const std::wstring expected = std::wstring(L"Measured value is parametrized.\r\nSingle value found:\r\nValue = ") +
                                Formatting::format(0.05f, 3, 6).GetString() + L" m\r\nLimit = " +
                                Formatting::format(0.0125f, 3, 6).GetString() +
                                L";  Position = 0.000;  <LAvg> = 0.100";
  // Compares only the beginning, because the two sections follow for a declared key.
  EXPECT_EQ(Text().substr(0, expected.size()), expected);
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_found);
}

TEST_F(ValueInspector, ADeclaredValueNotMeasuredGetsBothSections) {
  SearchFor(kStored);
  EXPECT_EQ(Text(), L"Measured value is parametrized.\r\nSingle value not measured." + Parameters(11, L"P11") +
                        Evaluation(L"No evaluation", L" 0.0% +  0.00 +  0.0"));
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_no_data);
}

TEST_F(ValueInspector, StoreFlagZeroSaysNotStoredInArchive) {
  SearchFor(kNotStored);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // Other tests here use the same form.
  EXPECT_EQ(Text().rfind(L"Measured value is parametrized but NOT STORED IN ARCHIVE.\r\nSingle value not measured.", 0),
            0u)
      << Text();
}

TEST_F(ValueInspector, TheLimitSectionExplainsTheLearnedBandAndTheBounds) {
  // The band reads as 10 percent plus 0.50 plus 3 standard deviations on top of the mean. The part
  // with Min and Max belongs to a key with bounds; for kStored the line ends after "std.dev.".
  SearchFor(kBand);
  EXPECT_EQ(std::wstring(m_inspector->EvaluationLimitSection().GetString()),
            Evaluation(L"Evaluation against upper limit", L"10.0% +  0.50 +  3.0",
                       L";\r\n                Min =  0.00, Max =  5.00"));
}

TEST_F(ValueInspector, AParameterOfAnotherInstrumentIsAnInconsistencyEvenWithData) {
  // The value is stored on purpose: the text reports it as found, but the status must still be the
  // parameter fault and not status_found.
  m_values.Insert(SingleValue(kForeign, 3.0f, 4.0f, 3.5f), 1);
  SearchFor(kForeign);
  EXPECT_NE(Text().find(L"Single value found"), std::wstring::npos);
  EXPECT_NE(Text().find(std::wstring(kRule) + L"Evaluation and limit:\r\n    \r\n\r\nInkonsistenz im Instrument-Parameter:"
                                              L"\r\n'H20' [20] geh\x00F6rt eigentlich zu 'Hoelder' [2008]!\r\n"
                                              L"Limit calculation:  mean +  0.0% +  0.00 +  0.0 \x00D7 std.dev."),
            std::wstring::npos)
      << Text();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_parameter_fault);
}

TEST_F(ValueInspector, AParameterMissingFromTheParameterTableIsNamedWithoutLimitCalculation) {
  SearchFor(kMissingParameter);
  // Without a table entry there is nothing to describe, so section 2 is empty and section 3 ends
  // after the message, with no "Limit calculation" line.
  EXPECT_TRUE(m_inspector->CalculationParametersSection().IsEmpty());
  EXPECT_EQ(std::wstring(m_inspector->EvaluationLimitSection().GetString()),
            std::wstring(kRule) + L"Evaluation and limit:\r\n\r\n\r\nKein Eintrag in InstrumentParam-Tabelle f\x00FCr '' [16]!");
  EXPECT_EQ(Text(), L"Measured value is parametrized.\r\nSingle value not measured." +
                        std::wstring(m_inspector->EvaluationLimitSection().GetString()));
  // The fault takes precedence over status_no_data, which an unmeasured key with a sound parameter
  // gets.
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_parameter_fault);
}

TEST_F(ValueInspector, CurveLimitsNameTheirPolygons) {
  SearchFor(kFixedPolygon);
  EXPECT_EQ(Text().rfind(L"Measured value is parametrized.\r\nNo measured data available", 0), 0u) << Text();
  // Polygon 99 is shown with a placeholder name and its number, whereas polygons 5 and 6 further
  // down appear under their own names.
  EXPECT_NE(Text().find(L";\r\n                Fixed limit polygon \"(unbekannt?)\" [99]"), std::wstring::npos) << Text();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_no_data);
  SearchFor(kPolygons);
  EXPECT_NE(Text().find(L"Evaluation against upper limit\r\nLimit calculation:  mean +  0.0% +  0.00 +  0.0 \x00D7 "
                        L"std.dev.;\r\n                Min = \"Lower\" [5], Max = \"Upper\" [6]\r\n"
                        L"EVALUATION IS SWITCHED OFF"),
            std::wstring::npos)
      << Text();
}

TEST_F(ValueInspector, AResultTypeWithoutDisplayIsReportedWithTheSections) {
  // Applies to whichever instrument is asked, so kStored keeps its declaration and both sections
  // and differs only in the result type.
  UnderTest().forcedType = 7;
  SearchFor(kStored);
  EXPECT_EQ(Text(), L"Measured value is parametrized.\r\nResult type 7, cannot display." + Parameters(11, L"P11") +
                        Evaluation(L"No evaluation", L" 0.0% +  0.00 +  0.0"));
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_not_displayable);
  EXPECT_EQ(m_inspector->ResultType(), 7);
}

TEST_F(ValueInspector, AMatrixGivesItsLengthsAndRangesAndIsDrawnOnDark) {
  std::vector<float> samples(200, 1.0f);
  QMatrix matrix;
  // 200 samples form 10 x 20 points at a step of 0.5 on both axes, hence the expected ranges 10 *
  // 0.5 = 5.00 and 20 * 0.5 = 10.00.
  matrix.ImportData(samples.data(), 10, 0.5f, CMeasuringUnit(cuHertz), 20, 0.5f, CMeasuringUnit(cuHertz),
                    CMeasuringUnit(cuVolt));
  m_values.InsertMatrix(kMatrix, matrix, 1);
  SearchFor(kMatrix);
  EXPECT_NE(Text().find(L"Measured data found: DLen 10 x 20, x-max  5.00 x 10.00\r\nNo limit curve"),
            std::wstring::npos)
      << Text();
  EXPECT_NE(Text().find(L"\r\n(n/a)"), std::wstring::npos) << "a matrix has no limit row to show";
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_found);
  // The search itself opened the scope and drew into it; nothing else in this test does.
  CnScope* scope = m_inspector->Scope().DasScope();
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->Hintergrundfarbe(), RGB(32, 32, 32));
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
}

TEST_F(ValueInspector, WithoutAValueStoreOnlyTheDatabaseAnswers) {
  // With the store gone the line about measured data disappears altogether, unlike the "not
  // measured" line that an empty store gives. What is left comes from the parameter database.
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  SearchFor(kStored);
  EXPECT_EQ(Text(), L"Measured value is parametrized.\r\n" + Parameters(11, L"P11") +
                        Evaluation(L"No evaluation", L" 0.0% +  0.00 +  0.0"));
  SearchFor(kUndeclared);
  EXPECT_EQ(Text(), L"Measured value is not parametrized.\r\n");
}

TEST_F(ValueInspector, ATextBeyondTheLimitIsCutThere) {
  // Long polygon and parameter names, and a parameter of another instrument,
  // make the sections longer than the field.
  const std::string name(190, 'x');
  std::string tables = kWindowTables;
  // The first two rows get polygon names of 191 characters. The third moves the parameter to
  // instrument 2008, which adds the inconsistency message with another long name.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\t5 1 Lower", "\t5 1 " + name + "a"},
                                 {"\t6 1 Upper", "\t6 1 " + name + "b"},
                                 {"\t51 2500 S51", "\t51 2008 " + name + "c"}}) {
    const auto at = tables.find(from);
    // Replacing at npos would throw; this check says instead which row the tables no longer
    // contain.
    ASSERT_NE(at, std::string::npos) << from;
    tables.replace(at, from.size(), to);
  }
  ASSERT_TRUE(LoadServer(tables));
  SearchFor(kPolygons);
  const std::wstring full = L"Measured value is parametrized.\r\nNo measured data available" + Sections();
  // Without this check a shorter text would equal its own first 999 characters and the test would
  // show nothing about cutting.
  ASSERT_GT(full.size(), 999u);
  EXPECT_EQ(Text(), full.substr(0, 999));
}

// ---------------------------------------------------------------- colours

TEST_F(ValueInspector, TheResultFieldShowsTheColourOfTheStatus) {
  m_values.Insert(SingleValue(kUndeclared, 1.5f, 2.0f, 1.2f), 1);
  struct Case {
    const char* what;
    QClavis key;
    bool measured;
    COLORREF colour;
  };
  // The order matters: values inserted for one case stay in the store for the next, so kStored has
  // to be tried unmeasured before it is measured.
  const Case cases[] = {
      {"declared, not measured", kStored, false, RGB(255, 130, 130)},
      {"declared and measured", kStored, true, RGB(130, 255, 130)},
      {"measured only", kUndeclared, true, RGB(255, 100, 255)},
      {"unknown", QClavis(1, 1001, 2, -1, 77, -1), false, ::GetSysColor(COLOR_BTNFACE)},
  };
  for (const Case& c : cases) {
    if (c.measured)
      m_values.Insert(SingleValue(c.key, 1.5f, 2.0f, 1.2f), 1);
    SearchFor(c.key);
    HWND edit = ::GetDlgItem(m_inspector->GetSafeHwnd(), IDC_INSPECTOR_RESULT);
    ASSERT_TRUE(edit) << c.what;
    CRect client;
    ::GetClientRect(edit, &client);
    // The canvas starts in a colour that none of the cases expects, so a field that paints no
    // background fails.
    DibCanvas canvas(client.Width(), client.Height(), RGB(1, 2, 3));
    ::SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
    // Reads a point close to the lower right corner, where the background is expected and not the
    // text.
    EXPECT_EQ(canvas.Pixel(client.Width() - 3, client.Height() - 3), c.colour) << c.what;
    if (c.measured && c.key == kStored)
      SaveTestPicture(canvas.Bitmap(), L"ValueInspectorResult.png");
  }
}

// ---------------------------------------------------------------- flow

TEST_F(ValueInspector, AnInstrumentOfOneParameterCompletesTheKey) {
  // The fifth part of the key, the parameter, is left at -1. Instrument 1005 has a single
  // parameter, so the search fills it in and the key becomes kPeak.
  SearchFor(QClavis(1, 1005, 2, -1, -1, -1));
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kPeak));
  SearchFor(QClavis(1, 1006, 2, -1, -1, -1));
  EXPECT_EQ(m_inspector->CurrentKey().Parameter(), -1) << "two parameters: nothing to choose";
}

TEST_F(ValueInspector, RecentKeysKeepTheirPlaceAndTheOldestGoes) {
  // Eight keys for seven places, so that the last one pushes out the first.
  const QClavis keys[] = {kStored, kNotStored, kBand, kForeign, kTrack, kMatrix, kFixedPolygon, kPolygons};
  for (int i = 0; i < 7; ++i)
    SearchFor(keys[i]);
  // The newest key is at index 0: after seven searches index 0 holds keys[6] and index 6 holds
  // keys[0].
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(m_inspector->RecentKey(i), ToCClavis(keys[6 - i])) << i;
  // keys[2] sits at index 6 - 2 = 4. Searching it again must not move it to the front.
  SearchFor(keys[2]);  // recent key 4
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(m_inspector->RecentKey(i), ToCClavis(keys[6 - i])) << "unchanged " << i;

  // A new key enters at index 0 and shifts the rest by one, so kStored, the oldest, drops out and
  // index 6 now holds keys[1].
  SearchFor(keys[7]);
  const HMENU menu = m_inspector->RecentMenu();
  ASSERT_TRUE(menu);
  ASSERT_EQ(::GetMenuItemCount(menu), 7);
  const CQtParamInstance params;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(m_inspector->RecentKey(i), ToCClavis(keys[7 - i])) << i;
    wchar_t text[300] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 300, MF_BYPOSITION);
    // 0x3F sets all six bits, one for each part of the key, so the menu text is compared with the
    // complete form.
    EXPECT_EQ(CString(text), params.FormatClavisText(ToCClavis(keys[7 - i]), std::bitset<6>(0x3F))) << i;
    // The command id is the first id plus the position, which ties a menu entry to its index among
    // the recent keys.
    EXPECT_EQ(::GetMenuItemID(menu, i), static_cast<UINT>(ID_INSPECTOR_RECENT_FIRST + i));
  }
  // The stored names count from 1: "Letzte-1" is recent key 0 and "Letzte-7" is recent key 6.
  // "Palvorn" holds the key searched last.
  EXPECT_EQ(StoredKey(L"Insp-Letzte-1"), ToCClavis(keys[7]));
  EXPECT_EQ(StoredKey(L"Insp-Letzte-7"), ToCClavis(keys[1]));
  EXPECT_EQ(StoredKey(L"Insp-Palvorn"), ToCClavis(keys[7]));
}

TEST_F(ValueInspector, AKeyNobodyKnowsChangesNeitherTheRecentKeysNorTheStoredOnes) {
  SearchFor(kStored);
  // Instrument 1001 is known from kStored, but parameter 77 is neither declared nor measured
  // there.
  const QClavis unknown(1, 1001, 2, -1, 77, -1);
  SearchFor(unknown);
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_nothing);
  EXPECT_EQ(Text(), L"Measured value is not parametrized.\r\n");
  EXPECT_EQ(m_inspector->RecentKey(0), ToCClavis(kStored));
  EXPECT_EQ(m_inspector->RecentKey(1), CClavis()) << "still empty";
  EXPECT_EQ(StoredKey(L"Insp-Palvorn"), ToCClavis(kStored));
  // The entry must exist, so that the empty key read next is one that was stored and not merely
  // the result of a failed lookup.
  EXPECT_EQ(CSeaBase::ApplicationSea()->FindEntry(L"Insp-Letzte-2") != nullptr, true);
  EXPECT_EQ(StoredKey(L"Insp-Letzte-2"), CClavis());
}

TEST_F(ValueInspector, StoredKeysComeBackWithANewInspector) {
  SearchFor(kBand);
  SearchFor(kStored);
  // Destroys the first inspector, so the keys below can only come from the stored entries, which
  // the new one finds under the same instance name.
  m_module.reset();
  Make(L"CInspectorUnderTest");
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kStored));
  EXPECT_EQ(m_inspector->RecentKey(1), ToCClavis(kBand));
}

TEST_F(ValueInspector, HalloInspektorQOpensShowsAndSearchesTheKey) {
  // Uses the inspector class itself here. Make removes the one from SetUp first, which is why
  // exactly one client is left for the command.
  Make(L"CTobrekkValueInspector");
  EXPECT_EQ(m_dispatcher.NrClients(L"HalloInspektorQ"), 1);
  m_values.Insert(SingleValue(kStored, 1.5f, 2.0f, 1.2f), 1);
  // The six parts of kStored as plain 32-bit numbers, the form in which the command carries a key;
  // 11 is the parameter.
  const std::int32_t ids[6] = {1, 1001, 2, -1, 11, -1};
  EXPECT_EQ(m_dispatcher.ProcessCommand(L"HalloInspektorQ", 1, ids), 0);
  // The dialog is open as soon as the command returns, but the search is only posted. Text and
  // status count after the messages have been pumped.
  EXPECT_TRUE(m_inspector->IsModuleDialogOpen());
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kStored));
  EXPECT_EQ(Text().rfind(L"Measured value is parametrized.\r\nSingle value found:\r\nValue = 1.500 m", 0), 0u) << Text();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_found);
  const std::wstring title = uitest::WindowText(m_inspector->GetSafeHwnd());
  EXPECT_EQ(title, L"Inspector") << "the module's name replaces the template's caption";
  CRect window;
  ::GetWindowRect(m_inspector->GetSafeHwnd(), &window);
  DibCanvas picture(window.Width(), window.Height());
  PrintWindowWithChildren(m_inspector->GetSafeHwnd(), picture.dc.m_hDC);
  SaveTestPicture(picture.Bitmap(), L"ValueInspector.png");

  // Without data the command only opens.
  m_inspector->CloseWindow();
  // A null pointer instead of the six numbers is accepted: the dialog opens and keeps its current
  // key.
  EXPECT_EQ(m_dispatcher.ProcessCommand(L"HalloInspektorQ", 1, nullptr), 0);
  EXPECT_TRUE(m_inspector->IsModuleDialogOpen());
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kStored));
}

TEST_F(ValueInspector, AMainFrameWithMenuEntriesGetsOneThatOpensTheInspector) {
  EXPECT_EQ(m_dispatcher.NrClients(L"HalloInspektorQ"), 1) << "the test frame serves no entries: none made";
  // The inspector from SetUp was made under a frame without menu entries, so a new one has to be
  // made once the service frame is up.
  m_module.reset();
  auto* service = new CInspectorServiceFrame;
  ASSERT_TRUE(service->Open(m_app, L"Service"));
  // The range must be set before Make, because the inspector asks for its entry while it is being
  // created. The entry gets the first id, 50000, which the command below sends.
  service->SetMenuRange(50000, 50010);
  Make(L"CTobrekkValueInspector");
  // 3 is also the menu number that Make passes to CreateModule.
  ASSERT_EQ(service->menu_elements().count(3), 1u) << "an entry in main-frame menu 3";
  service->SendMessage(WM_COMMAND, 50000);
  EXPECT_TRUE(m_inspector->IsModuleDialogOpen());
  // The inspector goes while the service frame still exists, so that it can take its entry out of
  // that frame's menu.
  m_module.reset();
  EXPECT_EQ(service->menu_elements().count(3), 0u) << "released with the inspector";
  // MFC posts a quit message when the window in m_pMainWnd is destroyed, so the fixture's own
  // frame is put back before the service frame goes.
  m_app.m_pMainWnd = m_frame;
  service->DestroyWindow();
  uitest::PumpPending();
}

TEST_F(ValueInspector, AOneDimensionalTrackPutsValuesAndLimitsIntoTheScope) {
  for (int cell = 0; cell < 4; ++cell)
    m_values.InsertTrackScalarPoint(tracksupport::Scalar(kTrack, cell, 1.0f + cell), 0);
  SearchFor(kTrack);
  EXPECT_NE(Text().find(L"Track with 4 points in 1 dimension(s)."), std::wstring::npos) << Text();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_found);
  CnScope* scope = m_inspector->Scope().DasScope();
  ASSERT_TRUE(scope) << "the scope opens for the curves";
  // The test does not know the curve ids, so it tries 0 to 63 and collects the colours. A multiset
  // keeps duplicates: exactly two curves, one in colour 2 and one in colour 3, satisfy the
  // comparison.
  std::multiset<unsigned> colours;
  for (int id = 0; id < 64; ++id)
    if (scope->FindeKurve(id))
      colours.insert(scope->KurvenFarbe(static_cast<std::uint64_t>(id)));
  EXPECT_EQ(colours, (std::multiset<unsigned>{2, 3}));

  // Switching "Show curves" off closes the scope; on again draws anew.
  HWND dialog = m_inspector->GetSafeHwnd();
  ::CheckDlgButton(dialog, IDC_INSPECTOR_SHOW_CURVES, BST_UNCHECKED);
  // CheckDlgButton changes the mark without sending a click notification, so the press is what
  // makes the inspector react.
  uitest::PressButton(dialog, IDC_INSPECTOR_SHOW_CURVES);
  uitest::PumpPending();
  EXPECT_FALSE(m_inspector->Scope().OnScreen());
  ::CheckDlgButton(dialog, IDC_INSPECTOR_SHOW_CURVES, BST_CHECKED);
  uitest::PressButton(dialog, IDC_INSPECTOR_SHOW_CURVES);
  uitest::PumpPending();
  ASSERT_TRUE(m_inspector->Scope().OnScreen());
  // Values and limits are both back, drawn again without a new call of ShowKey.
  EXPECT_EQ(m_inspector->Scope().DasScope()->NumKurvenInPane(0), 2);

  // Close shuts the scope with the dialog.
  uitest::PressButton(dialog, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(m_inspector->IsModuleDialogOpen());
  EXPECT_FALSE(m_inspector->Scope().OnScreen());
}

TEST_F(ValueInspector, TheRecentButtonSearchesTheChosenKeyAndADismissedMenuNothing) {
  SearchFor(kBand);
  SearchFor(kStored);
  HWND dialog = m_inspector->GetSafeHwnd();
  HWND button = ::GetDlgItem(dialog, IDC_INSPECTOR_RECENT);
  ASSERT_TRUE(button);
  {
    // Must be armed before the click: the menu runs its own message loop, and SendMessage returns
    // only after the menu has closed. Item 1 is kBand, since kStored was searched last and is item
    // 0.
    uitest::WhenShown menu(uitest::kMenuClass, [](HWND window) { uitest::ChooseMenuItem(window, 1); });
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(menu.Fired());
  }
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kBand)) << "recent key 1";
  EXPECT_EQ(m_inspector->RecentKey(0), ToCClavis(kStored)) << "a known key keeps its place";
  {
    // Here -1 dismisses the menu without a choice; the current key must stay as it was.
    uitest::WhenShown menu(uitest::kMenuClass, [](HWND window) { uitest::ChooseMenuItem(window, -1); });
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(menu.Fired());
  }
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->CurrentKey(), ToCClavis(kBand));
}

TEST_F(ValueInspector, NewCandidatesAndFinishedMeasurementsSearchAgainOnlyWhileOpen) {
  EXPECT_EQ(m_dispatcher.ProcessCommand(mcInsertCandidate), 0);
  EXPECT_FALSE(m_inspector->IsModuleDialogOpen()) << "a closed inspector stays closed";
  SearchFor(kStored);
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_no_data);
  // The inspector still shows the earlier search. A stored value becomes visible only when
  // something makes it search again.
  m_values.Insert(SingleValue(kStored, 1.5f, 2.0f, 1.2f), 1);
  m_dispatcher.ProcessCommand(mcMeasureFinished, 1);
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_no_data) << "the option is off";
  HWND dialog = m_inspector->GetSafeHwnd();
  ::CheckDlgButton(dialog, IDC_INSPECTOR_ON_MEASURE_END, BST_CHECKED);
  uitest::PressButton(dialog, IDC_INSPECTOR_ON_MEASURE_END);
  uitest::PumpPending();
  // The same command as before, now with the option on, finds the value that was in the store all
  // along.
  m_dispatcher.ProcessCommand(mcMeasureFinished, 1);
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_found);

  // Status stays at found until a new search runs, so a return to "no data" proves that the
  // candidate command started one.
  m_values.DismissValues();
  m_dispatcher.ProcessCommand(mcInsertCandidate);
  uitest::PumpPending();
  EXPECT_EQ(m_inspector->Status(), CTobrekkValueInspector::status_no_data) << "searched again";
}

// Unlike the Close button, which shuts the scope together with the dialog, Escape arrives as
// IDCANCEL and hides only the dialog, so the curves stay on screen.
TEST_F(ValueInspector, EscapeClosesTheDialogAndLeavesTheScopeOpen) {
  for (int cell = 0; cell < 3; ++cell)
    m_values.InsertTrackScalarPoint(tracksupport::Scalar(kTrack, cell, 1.0f), 0);
  SearchFor(kTrack);
  ASSERT_TRUE(m_inspector->Scope().OnScreen());
  ::SendMessageW(m_inspector->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  uitest::PumpPending();
  EXPECT_FALSE(m_inspector->IsModuleDialogOpen());
  EXPECT_TRUE(m_inspector->Scope().OnScreen());
  ::SendMessageW(m_inspector->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

}  // namespace inspectortest
