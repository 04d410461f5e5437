/*
 * Runs the archivator module against a small parameter database, an in-memory settings sea and a
 * value store owned by the fixture, and checks what it stores. The tests play the sequence of a
 * test run by calling the module's handlers directly: a candidate binds the ratios page to the
 * value store, the end of a step stores rotor ratios and signal properties, and the end of the
 * test stores the flagged step again. A derived module puts in a ratios page whose ratios and base
 * orders come from maps, so the expected numbers are fixed by each test. The remaining tests cover
 * the settings keys, the page as a real window and the registration by name.
 */
#include <gtest/gtest.h>

#include <cadrimo/ModuleMaker.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <map>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"
#include "tobrekk/windows/ParamDbArchivator.h"

namespace {

// Locations 4 and 6 are rotors, 5 is not. Step 1 has two rows of 9650
// (signals 12 and 13) and one of 9651 (signal 99, without properties); step 2
// is archived again at the end of the test.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Coast\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n\t2 6 256 -1 0\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Input\r\n\t5 Housing\r\n\t6 Output\r\n}\r\n"
    "<TLocationProperty>: {\r\n\t4 1 0 0\r\n\t5 0 0 0\r\n\t6 1 0 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t12 Torque\r\n\t13 Speed\r\n\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t12 0 Nm 1 14 0\r\n\t13 0 rpm 1 9 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 9650 -1 -1 30 12 0 0 0 0 0\r\n\t1 9650 -1 -1 31 13 0 0 0 0 0\r\n\t1 9651 -1 -1 32 99 0 0 0 0 0\r\n"
    "\t1 9651 -1 -1 33 13 0 0 0 0 0\r\n\t2 9650 -1 -1 30 12 0 0 0 0 0\r\n\t1 9652 -1 -1 30 12 0 0 0 0 0\r\n"
    "}\r\n";

// Ratios and base orders of the test, per rotor.
class CTestRatios : public CParamDbArchivatorPPRatios {
public:
  using CParamDbArchivatorPPRatios::CParamDbArchivatorPPRatios;
  std::map<int, float> ratios;
  std::map<int, float> orders;

protected:
  // The first argument is ignored, so a rotor has the same ratio in all steps. Reading through
  // operator[] adds a missing rotor with 0, so a rotor the test did not set has the ratio 0.
  float RotorRatio(int, int rotor) override { return ratios[rotor]; }
  float RotorBaseOrder(int, int rotor) override { return orders[rotor]; }
};

class CTestArchivator : public CParamDbArchivator {
public:
  // The cast holds because NewRatiosPage below creates this type and the page stands first in the
  // sheet. If another page came first, the cast would give a wrong object without any error.
  CTestRatios* Ratios() const { return static_cast<CTestRatios*>(Sheet()->Pages().front()); }

protected:
  CParamDbArchivatorPPBase* NewRatiosPage(CParamDbArchivatorDlg* sheet) override { return new CTestRatios(sheet); }
};

class ParamDbArchivatorTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    // Removes seas left by an earlier test before the in-memory ones are set up. The tables must
    // be loaded before the signal properties below can be filled.
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    ASSERT_TRUE(LoadServer(kTables));
    CQtParamInstance params;
    for (auto& [id, property] : params.AppSignalProperty()) {
      // The values carry the signal id and differ per instrument, so a result shows where it came
      // from: signal 12 gives 112 for 9650, and signal 13 gives 213 for 9651.
      property.value_9650 = 100.0f + static_cast<float>(id.idx[0]);
      property.value_9651 = 200.0f + static_cast<float>(id.idx[0]);
    }
    ASSERT_TRUE(CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(&m_owner, &m_store));
  }
  void TearDown() override {
    // The module goes first because its page refers to m_store and its settings live in the sea;
    // the store is released and the sea cleaned up afterwards.
    m_module.reset();
    CEvStoreServer<CTobrekkValueStore>::Object().Release(&m_owner);
    CSeaBase::Cleanup();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  // A second call creates the new module before the old one is destroyed by the assignment.
  // References from an earlier call are invalid from then on.
  CTestArchivator& Module(const wchar_t* name = L"Archiv") {
    m_module = std::make_unique<CTestArchivator>();
    m_module->Create(name, nullptr);
    return *m_module;
  }

  // Returns a pointer into the store's map, or null when nothing is stored under the key.
  const CMeasuringResultLimitScalar* Stored(const QClavis& key) const {
    const auto found = m_store.SingleValueMap().find(key);
    return found != m_store.SingleValueMap().end() ? &found->second : nullptr;
  }

  // Has no content of its own. Its address is what the store is registered under and released by.
  struct COwner : CObject {} m_owner;
  CTobrekkValueStore m_store;
  std::unique_ptr<CTestArchivator> m_module;
};

TEST_F(ParamDbArchivatorTest, RatioIsStoredWithItsReciprocalLimitAndBaseOrder) {
  CTestArchivator& module = Module();
  CTestRatios& page = *module.Ratios();
  page.ratios = {{4, 2.0f}, {5, 3.0f}, {6, 0.0f}};
  page.orders = {{4, 37.0f}, {5, 1.0f}, {6, 5.0f}};
  page.SelectedRotors() = {4, 5, 6};  // 5 is no longer flagged as a rotor
  // The candidate is what binds the page to the registered value store; the ratios of the
  // following steps go there.
  module.OnInsertCandidate(7, nullptr, nullptr, nullptr);
  EXPECT_EQ(&m_store, page.ValueStore());
  module.OnSetNormalMode(1, nullptr, nullptr, nullptr);
  module.OnEndNormalMode(1, nullptr, nullptr, nullptr);

  // The rotor's location is the fourth position of the key, so each rotor of a step has a result
  // of its own.
  const CMeasuringResultLimitScalar* r = Stored(QClavis(1, 9600, -1, 4, 9600, -1));
  ASSERT_NE(nullptr, r);
  EXPECT_FLOAT_EQ(2.0f, r->Value());
  // The limit field carries the reciprocal of the value, 1 / 2 = 0.5, and has no direction. The
  // base order 37 is kept as the first position, in orders.
  EXPECT_FLOAT_EQ(0.5f, r->StdLimit());
  EXPECT_EQ(QVLimitBase::no_direction, r->StdLimitType());
  EXPECT_FLOAT_EQ(37.0f, r->Position()[0].value);
  EXPECT_EQ(5, static_cast<int>(r->Position()[0].type));
  EXPECT_EQ(static_cast<std::uint32_t>(cuOrder), r->Position()[0].unit.pod().unit);
  EXPECT_EQ(static_cast<std::uint32_t>(cuRevolution), r->Unit().pod_ptr()->unit);
  EXPECT_EQ(1, page.ArchiveKey().Mode());
  // The page reuses one key for all rotors and sets the location in turn. The set is sorted, so
  // after 4, 5 and 6 the key is left at 6.
  EXPECT_EQ(6, page.ArchiveKey().Location()) << "the last stored rotor";

  EXPECT_NE(nullptr, Stored(QClavis(1, 9600, -1, 5, 9600, -1))) << "stored though not listed";
  const CMeasuringResultLimitScalar* zero = Stored(QClavis(1, 9600, -1, 6, 9600, -1));
  ASSERT_NE(nullptr, zero);
  EXPECT_FLOAT_EQ(0.0f, zero->Value());
  // 1 / 0 is avoided: a ratio of 0 is stored as 0 with limit 0, and the result exists all the
  // same.
  EXPECT_FLOAT_EQ(0.0f, zero->StdLimit());

  // Reciprocal: 1/r, and a ratio of 0 stays 0 with limit 0.
  page.Reciprocal() = 1;
  // Value and limit change places: for rotor 4 the value is 1 / 2 = 0.5 and the limit 2. Ending
  // step 2 stores under mode 2, so the results of step 1 are not touched.
  module.OnEndNormalMode(2, nullptr, nullptr, nullptr);
  const CMeasuringResultLimitScalar* inverse = Stored(QClavis(2, 9600, -1, 4, 9600, -1));
  ASSERT_NE(nullptr, inverse);
  EXPECT_FLOAT_EQ(0.5f, inverse->Value());
  EXPECT_FLOAT_EQ(2.0f, inverse->StdLimit());
  const CMeasuringResultLimitScalar* zeroInverse = Stored(QClavis(2, 9600, -1, 6, 9600, -1));
  ASSERT_NE(nullptr, zeroInverse);
  EXPECT_FLOAT_EQ(0.0f, zeroInverse->Value());
  EXPECT_FLOAT_EQ(0.0f, zeroInverse->StdLimit());
}

TEST_F(ParamDbArchivatorTest, NothingIsStoredForStepMinusOneOrWithoutABoundStore) {
  CTestArchivator& module = Module();
  module.Ratios()->ratios = {{4, 2.0f}};
  module.Ratios()->SelectedRotors() = {4};
  module.OnEndNormalMode(1, nullptr, nullptr, nullptr);  // before any candidate
  EXPECT_EQ(nullptr, Stored(QClavis(1, 9600, -1, 4, 9600, -1)));
  module.OnInsertCandidate(1, nullptr, nullptr, nullptr);
  // Comparing the size of the whole map shows that step -1 adds no result under any key, not just
  // none under the key of rotor 4.
  const std::size_t before = m_store.SingleValueMap().size();
  module.OnEndNormalMode(static_cast<std::uint32_t>(-1), nullptr, nullptr, nullptr);
  EXPECT_EQ(before, m_store.SingleValueMap().size());
}

TEST_F(ParamDbArchivatorTest, SignalPropertiesOfTheStepsRows) {
  CTestArchivator& module = Module();
  // No candidate was inserted before this, unlike in the ratio tests: the signal properties reach
  // the registered store without the binding of the page.
  module.OnEndNormalMode(1, nullptr, nullptr, nullptr);
  struct Case {
    QClavis key;
    bool stored;
    float value;
    std::uint32_t unit;
  } cases[] = {
      {QClavis(1, 9650, -1, -1, 30, 12), true, 112.0f, 14},
      {QClavis(1, 9650, -1, -1, 31, 13), true, 113.0f, 9},
      {QClavis(1, 9651, -1, -1, 32, 99), false, 0.0f, 0},  // signal without properties
      {QClavis(1, 9651, -1, -1, 33, 13), true, 213.0f, 9},
      {QClavis(2, 9650, -1, -1, 30, 12), false, 0.0f, 0},  // another step
      {QClavis(1, 9652, -1, -1, 30, 12), false, 0.0f, 0},  // another instrument
  };
  for (const Case& c : cases) {
    const CMeasuringResultLimitScalar* v = Stored(c.key);
    // Checks presence first, so that a missing result ends the test before it is read. The message
    // names the instrument and the fifth key position, which tell the rows apart.
    ASSERT_EQ(c.stored, v != nullptr) << c.key.idx[1] << " " << c.key.idx[4];
    if (!v)
      continue;
    EXPECT_FLOAT_EQ(c.value, v->Value());
    EXPECT_EQ(c.unit, v->Unit().pod_ptr()->unit);
  }
  // At the end of the test: the flagged step 2 only.
  module.OnEndOfTest(0, nullptr, nullptr, nullptr);
  // The event passes 0, so the step comes from the tables: step 2 has 256 in its property row
  // where step 1 has 0. The value is again 112 because it depends on the signal and the
  // instrument, not on the step.
  const CMeasuringResultLimitScalar* atEnd = Stored(QClavis(2, 9650, -1, -1, 30, 12));
  ASSERT_NE(nullptr, atEnd);
  EXPECT_FLOAT_EQ(112.0f, atEnd->Value());
}

TEST_F(ParamDbArchivatorTest, SettingsKeysBeginWithTheParticleAndTakeLongNames) {
  // Longer than a usual module name, so that a settings key cut to a short buffer would not be
  // found below.
  const std::wstring longName(150, L'A');
  for (const std::wstring& name : {std::wstring(L"Archiv"), longName}) {
    CTestArchivator& module = Module(name.c_str());
    CTestRatios& page = *module.Ratios();
    page.SelectedRotors() = {4, 6};
    page.Reciprocal() = 1;
    module.Lookup(lookup::write);
    CResourceSea* sea = CSeaBase::ApplicationSea();
    std::set<int> rotors;
    // Reads the sea directly with the key spelled out, which checks the name itself. Writing and
    // reading through the module alone would also pass with a wrong key. The escape \x306E ends at
    // the R, which is no hex digit.
    ASSERT_EQ(lookup::found, sea->LookupIntSet(lookup::read_only, (name + L"\x306ERatios-Locations").c_str(), rotors));
    EXPECT_EQ((std::set<int>{4, 6}), rotors);
    int reciprocal = 0;
    EXPECT_EQ(lookup::found, sea->LookupInt(lookup::read_only, (name + L"\x306ERatios-Kehrwert").c_str(), reciprocal));
    EXPECT_EQ(1, reciprocal);

    // Replaces the module that wrote the settings, so what is read back can come from the sea
    // alone. The references module and page are invalid after this line.
    CTestArchivator& again = Module(name.c_str());
    again.Lookup(lookup::read);
    EXPECT_EQ((std::set<int>{4, 6}), again.Ratios()->SelectedRotors());
    EXPECT_EQ(1, again.Ratios()->Reciprocal());
    EXPECT_EQ(9600, again.Ratios()->ArchiveKey().Instrument());
  }
}

TEST_F(ParamDbArchivatorTest, PageListsTheRotorsAndFollowsItsCheckBoxes) {
  CTestArchivator& module = Module();
  CTestRatios& page = *module.Ratios();
  // Set before the window exists, so the list has to take its first check marks from the
  // selection.
  page.SelectedRotors() = {6};
  page.ratios = {{4, 2.0f}, {6, 4.0f}};
  page.orders = {{4, 37.0f}, {6, 5.0f}};
  module.OnPopupDialog();
  // The page gets its window while messages are processed, so the list may be used only after this
  // wait.
  ASSERT_TRUE(uitest::PumpUntil([&] { return page.GetSafeHwnd() != nullptr; }));
  CString caption;
  module.Sheet()->GetPage(0)->GetWindowText(caption);
  // Split after \x00DC because the following b is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(L"\x00DC" L"bersetzungen", std::wstring(caption.GetString()));
  CXListCtrl& rotors = page.RotorList();
  ASSERT_EQ(2, rotors.GetItemCount()) << "only the locations flagged as rotors";
  EXPECT_EQ(L"Input", std::wstring(rotors.GetItemText(0, 0).GetString()));
  // Each row carries its location id, which links a row to a rotor: row 1 is location 6, not 2.
  EXPECT_EQ(4u, rotors.GetItemData(0));
  EXPECT_EQ(L"Output", std::wstring(rotors.GetItemText(1, 0).GetString()));
  EXPECT_EQ(0, rotors.GetCheckbox(0, 0));
  EXPECT_EQ(1, rotors.GetCheckbox(1, 0));
  // Before a step has begun there is no ratio to show, although the test has already set one.
  EXPECT_EQ(L"---", std::wstring(rotors.GetItemText(1, 1).GetString()));

  rotors.SetCheckbox(0, 0, 1);
  // SetCheckbox changes the list alone. The message, with the row as its first parameter, makes
  // the page take over the new state.
  page.SendMessage(WM_XLISTCTRL_CHECKBOX_CLICKED, 0, 0);
  EXPECT_EQ((std::set<int>{4, 6}), page.SelectedRotors());
  rotors.SetCheckbox(1, 0, 0);
  page.SendMessage(WM_XLISTCTRL_CHECKBOX_CLICKED, 1, 0);
  EXPECT_EQ((std::set<int>{4}), page.SelectedRotors());

  module.OnSetNormalMode(1, nullptr, nullptr, nullptr);
  // The start of the step fills the columns. Numbers have three decimals and are padded on the
  // left to six characters, so 2 has a leading blank and 37 has none.
  EXPECT_EQ(L" 2.000", std::wstring(rotors.GetItemText(0, 1).GetString()));
  EXPECT_EQ(L"37.000", std::wstring(rotors.GetItemText(0, 2).GetString()));
  module.Sheet()->CloseDialog();
  // Lets the messages of closing run out while the module still exists, before TearDown destroys
  // it.
  uitest::PumpPending();
}

TEST_F(ParamDbArchivatorTest, RegisteredByItsExactName) {
  EXPECT_EQ(RUNTIME_CLASS(CParamDbArchivator), CModuleRegister().SearchModule(L"CParamDbArchivator"));
  // The search distinguishes upper and lower case: other spellings give null instead of the class.
  EXPECT_EQ(nullptr, CModuleRegister().SearchModule(L"cparamdbarchivator"));
  EXPECT_EQ(nullptr, CModuleRegister().SearchModule(L"CPARAMDBARCHIVATOR"));
}

}  // namespace
