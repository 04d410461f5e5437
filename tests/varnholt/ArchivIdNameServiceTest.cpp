// The id/name service: binding additional names to data-base ids, the
// parameter keys per instrument, the test-system assignments, display names,
// the nine sea lists written and read (also through a file), the resets, the
// combos' selection rule and the printed name lists.

#include <framework/framework.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "pellarin/tables/QIdx8Set.h"
#include "support/TempFolder.h"
#include "varnholt/index/ArchivIdNameService.h"

namespace idnameservicetest {

using Service = CArchivIdNameService;

// The manager dialog's reset of one category, reached from the tests.
class TestService : public CArchivIdNameService {
public:
  using CArchivIdNameService::ResetAdditionalNamesElement;
};

const wchar_t* const kListSuffixes[] = {L"Modes",   L"Instruments", L"Locations", L"Channels",     L"Parameters",
                                        L"Sensors", L"Types",       L"Benches",   L"TamrelPalvorn"};

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// The lines of a sea list as "value value ...", or {"<none>"} without the list.
std::vector<std::wstring> Lines(CResourceSea& sea, const std::wstring& name) {
  CResourceList list(static_cast<const CResourceSea*>(&sea), name.c_str());
  if (list.Status() < 0)
    return {L"<none>"};
  std::vector<std::wstring> lines;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    std::wstring text;
    for (std::size_t i = 0; i < line->NValues(); ++i)
      text += (i ? L"|" : L"") + W(line->GetString(i));
    lines.push_back(text);
  }
  return lines;
}

// A data base of two modes, three instruments with their parameters, two
// locations, channels and sensors, a type and two benches.
class IdNameService : public varnholttest::MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    service.InitIdNameMap(Service::catMode, {{1, L"Run-up"}, {2, L"Coast"}});
    service.InitIdNameMap(Service::catInstrument, {{2001, L"Order"}, {2500, L"FFT"}, {3500, L"Spectrogram"}});
    service.InitIdNameMap(Service::catChannel, {{10, L"K1"}, {11, L"K2"}});
    service.InitIdNameMap(Service::catLocation, {{20, L"Input"}, {21, L"Output"}});
    service.InitIdNameMap(Service::catParameter, {{30, L"Level"}, {31, L"Peak"}, {32, L"Band"}});
    service.InitIdNameMap(Service::catSensor, {{40, L"S1"}, {41, L"S2"}});
    service.InitIdNameMap(Service::catType, {{50, L"Gear A"}});
    service.InitIdNameMap(Service::catBench, {{60, L"Bench 1"}, {61, L"Bench 2"}});
    // Order has one parameter, FFT two.
    service.InitInstParamMap({{30, {2001, L"Level"}}, {31, {2500, L"Peak"}}, {32, {2500, L"Band"}}});
  }

  TestService service;
};

TEST_F(IdNameService, NamesOfIdsAndIdsOfNames) {
  EXPECT_EQ(W(service.GetName(Service::catMode, -1)), L"-");
  EXPECT_EQ(W(service.GetName(Service::catMode, 99)), L"?");
  EXPECT_EQ(W(service.GetName(Service::catMode, 2)), L"Coast");
  EXPECT_EQ(W(service.GetName(9, 2)), L"?") << "no such category";
  EXPECT_EQ(service.GetId(Service::catSensor, L"S2"), 41);
  EXPECT_EQ(service.GetId(Service::catSensor, L"s2"), -1) << "case-sensitive";
  EXPECT_EQ(service.GetId(Service::catSensor, nullptr), -1);
  EXPECT_EQ(service.GetIpId(L"Peak", 2500), 31);
  EXPECT_EQ(service.GetIpId(L"Peak", 2001), -1) << "the parameter belongs to another instrument";

  // The first id wins for a name given twice.
  service.InitIdNameMap(Service::catChannel, {{12, L"Twin"}, {13, L"Twin"}});
  EXPECT_EQ(service.GetId(Service::catChannel, L"Twin"), 12);
  EXPECT_EQ(service.GetId(Service::catChannel, L"K1"), -1) << "the table was replaced";
}

TEST_F(IdNameService, AddNameBindsRebindsAndRefuses) {
  service.InitIdNameMap(Service::catSensor, {{5, L"Five"}, {7, L"Seven"}});
  // The main name of 5 is re-bound to 7; 5 keeps it as its main name.
  EXPECT_TRUE(service.AddName(Service::catSensor, L"Five", 7));
  EXPECT_EQ(service.GetId(Service::catSensor, L"Five"), 7);
  EXPECT_EQ(W(service.GetName(Service::catSensor, 5)), L"Five");
  // Back to 5 is refused: the main name of 5 is that very name.
  EXPECT_FALSE(service.AddName(Service::catSensor, L"Five", 5));
  EXPECT_EQ(service.GetId(Service::catSensor, L"Five"), 7);

  struct Case {
    int category;
    const wchar_t* name;
    int id;
    int instrument;
    bool result;
  };
  const Case cases[] = {
      {Service::catSensor, L"Seven", 7, -1, true},        // known with the same id
      {Service::catSensor, L"Extra", -1, -1, false},      // id -1
      {Service::catSensor, L"Extra", 5, -1, true},        // new additional name
      {Service::catSensor, L"Nine", 9, -1, true},         // an id without main name takes it as main name
      {Service::catParameter, L"Gain", 31, -1, false},    // a parameter without instrument
      {Service::catParameter, L"Peak", 31, 2500, true},   // the data-base parameter itself
      {Service::catParameter, L"Peak", 32, 2500, false},  // a data-base name of another id: nothing stored
      {Service::catParameter, L"Gain", 32, 2500, true},   // an additional parameter name
      {Service::catParameter, L"Gain", 31, 2500, true},   // re-bound
      {12, L"X", 1, -1, false},                           // no such category
  };
  for (const Case& c : cases)
    EXPECT_EQ(service.AddName(c.category, c.name, c.id, c.instrument), c.result) << W(c.name) << " " << c.id;

  EXPECT_EQ(service.GetId(Service::catSensor, L"Extra"), 5);
  EXPECT_EQ(W(service.GetName(Service::catSensor, 5)), L"Five");
  EXPECT_EQ(W(service.GetName(Service::catSensor, 9)), L"Nine");
  EXPECT_EQ(service.GetIpId(L"Gain", 2500), 31);
  EXPECT_EQ(service.GetIpId(L"Gain", 2001), -1);
  EXPECT_EQ(service.GetIpId(L"Peak", 2500), 31);
  EXPECT_EQ(service.NameIdMap(Service::catParameter).count(CString(L"2500\u00BBGain")), 1u);
  EXPECT_EQ(service.NameIdMap(Service::catParameter).count(CString(L"2500\u00BBPeak")), 0u);
}

TEST_F(IdNameService, GetClavisTakesTheParameterOfTheInstrumentFound) {
  CClavis key;
  EXPECT_TRUE(service.GetClavis(key, L"Coast", L"FFT", L"K2", L"Output", L"Band", L"S1"));
  EXPECT_EQ(key, CClavis(2, 2500, 11, 21, 32, 40));
  // The same parameter name under an instrument that lacks it.
  EXPECT_FALSE(service.GetClavis(key, L"Coast", L"Order", L"K2", L"Output", L"Band", L"S1"));
  EXPECT_EQ(key, CClavis(2, 2001, 11, 21, -1, 40));

  CStringClavis texts;
  texts.Assign(L"Run-up", L"Order", L"K1", L"Input", L"Level", L"S2");
  EXPECT_TRUE(service.GetClavis(texts, key));
  EXPECT_EQ(key, CClavis(1, 2001, 10, 20, 30, 41));

  CStringClavis names;
  service.GetClavisNames(CClavis(1, 2500, -1, 20, 99, 41), names);
  EXPECT_EQ(W(names.Mode()), L"Run-up");
  EXPECT_EQ(W(names.Channel()), L"-");
  EXPECT_EQ(W(names.Parameter()), L"?");
  CString joined;
  service.FormatClavisNames(CClavis(1, 2500, -1, 20, 31, 41), joined, L" / ");
  EXPECT_EQ(W(joined), L"Run-up / FFT / - / Input / Peak / S2");
}

TEST_F(IdNameService, TestSystemAssignments) {
  const CClavis assigned(2, 2500, 11, 20, 31, 41);
  EXPECT_TRUE(service.AddTamrelClavis(assigned, L"", L"ORD", L"CH2", L"S2_P1", L"PK", L"SEN"));
  ASSERT_EQ(service.TamrelMap().size(), 1u);
  EXPECT_EQ(service.TamrelMap().begin()->first, CClavis(-1, 2500, 11, 20, 31, 41));

  // An empty mode text gives mode 0; a known one its id; an unknown one -1.
  CClavis found;
  EXPECT_TRUE(service.GetTamrelClavis(found, L"", L"ORD", L"CH2", L"S2_P1", L"PK", L"SEN"));
  EXPECT_EQ(found, CClavis(0, 2500, 11, 20, 31, 41));
  EXPECT_TRUE(service.GetTamrelClavis(found, L"Run-up", L"ORD", L"CH2", L"S2_P1", L"PK", L"SEN"));
  EXPECT_EQ(found.Mode(), 1);
  EXPECT_FALSE(service.GetTamrelClavis(found, L"Unknown", L"ORD", L"CH2", L"S2_P1", L"PK", L"SEN"));
  EXPECT_FALSE(service.GetTamrelClavis(found, L"", L"ORD", L"CH2", L"S2_P1", L"PK", L"other"));
  EXPECT_EQ(found, CClavis()) << "all -1 when nothing matches";

  // The texts of an assignment, with the mode's main name.
  CStringClavis names;
  EXPECT_TRUE(service.GetTamrelNames(CClavis(1, 2500, 11, 20, 31, 41), names));
  EXPECT_EQ(W(names.Mode()), L"Run-up");
  EXPECT_EQ(W(names.Location()), L"S2_P1");
  EXPECT_EQ(W(names.Sensor()), L"SEN");
  EXPECT_TRUE(service.GetTamrelNames(CClavis(-1, 2500, 11, 20, 31, 41), names));
  EXPECT_EQ(W(names.Mode()), L"-");
  EXPECT_FALSE(service.GetTamrelNames(CClavis(1, 2500, 11, 20, 31, 40), names));

  // A mode text is bound as a mode name; the same key takes the new texts.
  EXPECT_TRUE(service.AddTamrelClavis(assigned, L"CoastDown", L"ORD2", L"CH2", L"S2_P1", L"PK", L"SEN"));
  EXPECT_EQ(service.GetId(Service::catMode, L"CoastDown"), 2);
  ASSERT_EQ(service.TamrelMap().size(), 1u);
  EXPECT_EQ(W(service.TamrelMap().begin()->second->Instrument()), L"ORD2");
  EXPECT_EQ(W(service.TamrelMap().begin()->second->Mode()), L"");
  // Texts found already: nothing changes, not even a bad mode text.
  EXPECT_TRUE(service.AddTamrelClavis(CClavis(1, 1, 1, 1, 1, 1), L"", L"ORD2", L"CH2", L"S2_P1", L"PK", L"SEN"));
  EXPECT_EQ(service.TamrelMap().size(), 1u);
  // A mode text that cannot be bound refuses the assignment.
  EXPECT_FALSE(service.AddTamrelClavis(CClavis(-1, 1, 1, 1, 1, 1), L"Coast", L"A", L"B", L"C", L"D", L"E"));
  EXPECT_EQ(service.TamrelMap().size(), 1u);

  // More assignments than the first pool holds; copies own their texts.
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(service.AddTamrelClavis(CClavis(-1, 3500, 10, 20, 30, i), L"", L"I", L"C", L"L", L"P",
                                        std::to_wstring(i).c_str()));
  Service copy(service);
  Service assigned2;
  assigned2 = copy;
  service.Neustart();
  EXPECT_TRUE(service.TamrelMap().empty());
  ASSERT_EQ(assigned2.TamrelMap().size(), 41u);
  EXPECT_TRUE(assigned2.GetTamrelClavis(found, L"", L"I", L"C", L"L", L"P", L"39"));
  EXPECT_EQ(found, CClavis(0, 3500, 10, 20, 30, 39));
  EXPECT_NE(copy.TamrelMap().begin()->second, assigned2.TamrelMap().begin()->second);
}

TEST_F(IdNameService, DisplayNamesOfPairs) {
  CString text;
  EXPECT_TRUE(service.BuildInstrParName({2001, 30}, text));
  EXPECT_EQ(W(text), L"Order") << "an instrument with one parameter";
  EXPECT_TRUE(service.BuildInstrParName({2500, 32}, text));
  EXPECT_EQ(W(text), L"FFT Band");
  EXPECT_FALSE(service.BuildInstrParName({2500, 99}, text));
  EXPECT_FALSE(service.BuildInstrParName({9999, 30}, text));
  EXPECT_TRUE(service.BuildLocaChanName({21, 10}, text));
  EXPECT_EQ(W(text), L"Output (K1)");
  EXPECT_FALSE(service.BuildLocaChanName({21, -1}, text));
}

TEST_F(IdNameService, ExportWritesOnlyAdditionalNamesInNineLists) {
  CResourceSea sea;
  sea.Create();
  // Stale lines of an earlier export go.
  sea.AddListLine(L"Arc-Modes", L"Old 1");
  service.ResSeaExport(&sea, L"Arc");
  for (const wchar_t* suffix : kListSuffixes)
    EXPECT_EQ(Lines(sea, std::wstring(L"Arc-") + suffix), std::vector<std::wstring>{}) << W(suffix);

  service.AddName(Service::catSensor, L"Sensor two", 41);
  service.AddName(Service::catSensor, L"A-Sensor", 40);
  service.AddName(Service::catParameter, L"Gain", 32, 2500);
  service.AddName(Service::catBench, L"Bench 1", 61);  // a main name re-bound is written too
  service.AddTamrelClavis(CClavis(-1, 2500, 11, 20, 31, 41), L"", L"ORD", L"CH 2", L"LOC", L"PK", L"SEN");
  service.ResSeaExport(&sea, L"Arc");
  EXPECT_EQ(Lines(sea, L"Arc-Sensors"), (std::vector<std::wstring>{L"A-Sensor|40", L"Sensor two|41"}));
  EXPECT_EQ(Lines(sea, L"Arc-Parameters"), std::vector<std::wstring>{L"2500\u00BBGain|32"});
  EXPECT_EQ(Lines(sea, L"Arc-Benches"), std::vector<std::wstring>{L"Bench 1|61"});
  EXPECT_EQ(Lines(sea, L"Arc-Modes"), std::vector<std::wstring>{});
  EXPECT_EQ(Lines(sea, L"Arc-TamrelPalvorn"),
            std::vector<std::wstring>{L"ORD|2500|CH 2|11|LOC|20|PK|31|SEN|41"});

  // A prefix too long for a list name is cut to 200 characters: all nine
  // names fall together, and the one list holds what was written last.
  const std::wstring longPrefix(300, L'p');
  service.ResSeaExport(&sea, longPrefix.c_str());
  EXPECT_EQ(Lines(sea, longPrefix.substr(0, 200)),
            std::vector<std::wstring>{L"ORD|2500|CH 2|11|LOC|20|PK|31|SEN|41"});
}

TEST_F(IdNameService, ImportReadsTheListsThroughAddName) {
  CResourceSea sea;
  sea.Create();
  sea.AddListLine(L"Arc-Sensors", L"\"Sensor two\" 41");
  sea.AddListLine(L"Arc-Sensors", L"S1 41");  // the main name of 40, re-bound
  sea.AddListLine(L"Arc-Channels", L"Kanal 10");
  sea.AddListLine(L"Arc-Parameters", L"2500\u00BBGain 32");
  sea.AddListLine(L"Arc-Parameters", L"\u00BBNoInstrument 31");  // "»" first: ignored
  sea.AddListLine(L"Arc-Parameters", L"NoMark 31");              // no "»": ignored
  sea.AddListLine(L"Arc-Parameters", L"2001\u00BBa\u00BBb 30");  // split at the first mark
  sea.AddListLine(L"Arc-Types", L"\"Gear A2\" 50");
  sea.AddListLine(L"Arc-TamrelPalvorn", L"ORD 2500 CH2 11 LOC 20 PK 31 SEN 41");
  sea.AddListLine(L"Other-Modes", L"Elsewhere 1");
  service.ResSeaImport(&sea, L"Arc");

  EXPECT_EQ(service.GetId(Service::catSensor, L"Sensor two"), 41);
  EXPECT_EQ(service.GetId(Service::catSensor, L"S1"), 41);
  EXPECT_EQ(service.GetId(Service::catChannel, L"Kanal"), 10);
  EXPECT_EQ(service.GetIpId(L"Gain", 2500), 32);
  EXPECT_EQ(service.GetIpId(L"a\u00BBb", 2001), 30);
  EXPECT_EQ(service.NameIdMap(Service::catParameter).size(), 2u);
  EXPECT_EQ(service.GetId(Service::catType, L"Gear A2"), 50);
  EXPECT_EQ(service.GetId(Service::catMode, L"Elsewhere"), -1);
  CClavis found;
  EXPECT_TRUE(service.GetTamrelClavis(found, L"", L"ORD", L"CH2", L"LOC", L"PK", L"SEN"));
  EXPECT_EQ(found, CClavis(0, 2500, 11, 20, 31, 41));
  // Missing lists read as empty and are not created.
  EXPECT_FALSE(sea.HasEntry(L"Arc-Modes"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(IdNameService, ListsWrittenToAFileReadBackIntoAFreshService) {
  service.AddName(Service::catLocation, L"Eingang", 20);
  service.AddName(Service::catParameter, L"Pegel \"dB\"", 30, 2001);
  service.AddTamrelClavis(CClavis(-1, 2001, 10, 21, 30, 40), L"", L"O", L"K", L"L M", L"P", L"S");
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"names.sea";
  {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    service.ResSeaExport(&sea, L"Lumetra");
    ASSERT_TRUE(sea.UpdateFile());
  }
  Service fresh;
  fresh.InitIdNameMap(Service::catLocation, service.IdNameMap(Service::catLocation));
  fresh.InitInstParamMap(service.InstParamMap());
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str(), true));
  fresh.ResSeaImport(&sea, L"Lumetra");
  EXPECT_EQ(fresh.GetId(Service::catLocation, L"Eingang"), 20);
  EXPECT_EQ(fresh.GetIpId(L"Pegel \"dB\"", 2001), 30);
  EXPECT_EQ(fresh.TamrelMap().size(), 1u);
  CClavis found;
  EXPECT_TRUE(fresh.GetTamrelClavis(found, L"", L"O", L"K", L"L M", L"P", L"S"));
}

TEST_F(IdNameService, ResetsDropWhatArchivesAdded) {
  auto fill = [this] {
    service.AddName(Service::catSensor, L"Extra", 40);
    service.AddName(Service::catInstrument, L"Ordnung", 2001);
    service.AddName(Service::catParameter, L"Gain", 32, 2500);
    service.AddTamrelClavis(CClavis(-1, 2500, 11, 20, 31, 41), L"", L"A", L"B", L"C", L"D", L"E");
  };
  fill();
  service.ResetAdditionalNames();
  EXPECT_EQ(service.GetId(Service::catSensor, L"Extra"), -1);
  EXPECT_EQ(service.GetId(Service::catSensor, L"S1"), 40);
  EXPECT_EQ(service.GetIpId(L"Gain", 2500), -1);
  EXPECT_TRUE(service.TamrelMap().empty());

  // One category: the instrument's also takes the parameter names; the
  // parameter's takes the test-system assignments.
  fill();
  service.ResetAdditionalNamesElement(Service::catSensor);
  EXPECT_EQ(service.GetId(Service::catSensor, L"Extra"), -1);
  EXPECT_EQ(service.GetId(Service::catInstrument, L"Ordnung"), 2001);
  service.ResetAdditionalNamesElement(Service::catInstrument);
  EXPECT_EQ(service.GetId(Service::catInstrument, L"Ordnung"), -1);
  EXPECT_EQ(service.GetId(Service::catInstrument, L"FFT"), 2500);
  EXPECT_EQ(service.GetIpId(L"Gain", 2500), -1);
  EXPECT_EQ(service.TamrelMap().size(), 1u);
  service.ResetAdditionalNamesElement(Service::catParameter);
  EXPECT_TRUE(service.TamrelMap().empty());

  // A new parameter table drops the additional parameter names.
  fill();
  service.InitInstParamMap(service.InstParamMap());
  EXPECT_EQ(service.GetIpId(L"Gain", 2500), -1);
  EXPECT_EQ(service.GetIpId(L"Band", 2500), 32);

  service.Neustart();
  for (int c = 0; c < Service::kCategories; ++c) {
    EXPECT_TRUE(service.IdNameMap(c).empty()) << c;
    EXPECT_TRUE(service.NameIdMap(c).empty()) << c;
  }
  EXPECT_TRUE(service.InstParamMap().empty());
  EXPECT_TRUE(service.TamrelMap().empty());
}

// A combo of a real (hidden) window.
class IdNameServiceCombo : public IdNameService {
protected:
  void SetUp() override {
    IdNameService::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 1));
  }
  void TearDown() override {
    combo.DestroyWindow();
    parent.DestroyWindow();
    IdNameService::TearDown();
  }
  int SelectedData() const {
    const int item = combo.GetCurSel();
    return item < 0 ? -99 : static_cast<int>(combo.GetItemData(item));
  }
  CWnd parent;
  CComboBox combo;
};

TEST_F(IdNameServiceCombo, FillSelectsTheIdOrTheOnlyName) {
  service.FillComboBox(Service::catSensor, &combo, 41);
  ASSERT_EQ(combo.GetCount(), 3);
  CString first;
  combo.GetLBText(0, first);
  EXPECT_EQ(W(first), L"(-?-)");
  EXPECT_EQ(SelectedData(), 41);
  service.FillComboBox(Service::catSensor, &combo, -1);
  EXPECT_EQ(SelectedData(), -1);
  service.FillComboBox(Service::catSensor, &combo, 77);
  EXPECT_EQ(SelectedData(), -1) << "an id not offered";

  // One main name is selected even for -1.
  service.FillComboBox(Service::catType, &combo, -1);
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(SelectedData(), 50);

  // The parameters of one instrument.
  service.FillComboBoxInstParam(&combo, 2001, -1);
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(SelectedData(), 30);
  service.FillComboBoxInstParam(&combo, 2500, 32);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(SelectedData(), 32);
  service.FillComboBoxInstParam(&combo, 4711, 32);
  EXPECT_EQ(combo.GetCount(), 1);
  EXPECT_EQ(SelectedData(), -1);
}

TEST_F(IdNameService, PrintedNamesOfASet) {
  CQIdx8Set set;
  set.insertTypeBench(50, 61, false);
  set += CClavis(1, 2500, 10, 20, 31, 99);
  set.ElementSet(Service::catChannel).insert(-1);
  std::wstring printed;
  PrWin::InstallOutputHandler([&](PrWin::Category category, PrWin::Style, const wchar_t* text) {
    EXPECT_EQ(category, PrWin::Detail);
    printed += text;
  });
  service.PrintClavisNames(set, PrWin::Detail);
  EXPECT_NE(printed.find(L"Bench 2 [61] \n"), std::wstring::npos) << W(printed.c_str());
  EXPECT_NE(printed.find(L"Gear A [50] \n"), std::wstring::npos);
  EXPECT_NE(printed.find(L"Run-up [1] \n"), std::wstring::npos);
  EXPECT_NE(printed.find(L"? [99] \n"), std::wstring::npos) << "an id without name";
  EXPECT_NE(printed.find(L" [-1] "), std::wstring::npos);
  // Benches first, the types after a line break, then the six elements.
  EXPECT_LT(printed.find(L"[61]"), printed.find(L"[50]"));
  EXPECT_LT(printed.find(L"[50]"), printed.find(L"[1]"));
  EXPECT_EQ(std::count(printed.begin(), printed.end(), L'\n'), 8);
}

}  // namespace idnameservicetest
