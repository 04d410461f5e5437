// What the main chunk answers besides its payload: its time as text and set
// from text, the questions it passes to the stores below (mode data,
// additional infos), the sub-stores swapped for another measurement's, the
// fields taken from an index entry, its popup texts, the base tables copied
// from a parameter set, and the library's scope colours.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "StoreTestSupport.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/Lake.h"
#include "sivrane/Farbtabellen.h"

namespace mainchunkqueriestest {

using varnholttest::CValueStore;
using varnholttest::MakeStore;

// A store that holds data of one mode, known by id or by name.
class CModeStore : public CStoreModule, public CModeDataSource {
  DECLARE_DYNAMIC(CModeStore)

public:
  CModeStore() : CStoreModule("Mode") {}
  // An unset id or name matches nothing: without the two guards a new store would say yes to a
  // question with mode -1 or with an empty name. Either half is enough, so with byId 3 the
  // question for mode 3 is true whatever the name.
  bool HatDatenFuerMode(int modeId, const CString& modeName) const override {
    return (byId >= 0 && modeId == byId) || (!byName.IsEmpty() && modeName == byName);
  }
  int byId = -1;
  CString byName;
};
IMPLEMENT_DYNAMIC(CModeStore, CStoreModule)

// The info store as the main chunk sees it.
class CInfoStore : public CStoreModule, public CAdditionalInfoSource {
  DECLARE_DYNAMIC(CInfoStore)

public:
  CInfoStore() : CStoreModule("GtIS") {}
  CString ZusatzInfo(const CString& key, const CString& defaultValue) const override {
    const auto it = infos.find(key.GetString());
    return it == infos.end() ? defaultValue : CString(it->second.c_str());
  }
  std::map<std::wstring, std::wstring> infos;
};
IMPLEMENT_DYNAMIC(CInfoStore, CStoreModule)

// Stores of classes of their own, for the swap; the defect-report store goes
// by its class name.
#define SWAP_STORE(name, dtype)                        \
  class name : public CValueStore {                    \
    DECLARE_DYNAMIC(name)                              \
                                                       \
  public:                                              \
    name() : CValueStore(dtype) {}                     \
  };                                                   \
  IMPLEMENT_DYNAMIC(name, CValueStore)
SWAP_STORE(CFirstStore, "Frst")
SWAP_STORE(CSecondStore, "Scnd")
SWAP_STORE(CGtrReportStore, "GtRS")
SWAP_STORE(CHolderStore, "Hold")
#undef SWAP_STORE

template <class T>
T* Child(CStoreModule* parent, const wchar_t* instance, std::uint32_t value) {
  // The store is created with its parent and then entered in the parent's list, which takes over
  // ownership; the returned pointer is only for access.
  auto* store = new T;
  store->Create(instance, parent);
  parent->AddModule(store);
  store->Set(value);
  return store;
}

namespace {

using Bytes = varnholttest::ByteBuilder::Bytes;

TEST(MainChunkTime, ParsesTheTimeTextAndRefusesFieldsOutOfRange) {
  // A missing date means 1.1.1980, and an empty text 12:00 on that day. A two-digit year counts
  // from 2000, so 23 gives 2023 and 69 gives 2069, although the four-digit 1969 is refused further
  // down.
  struct Good {
    const wchar_t* text;
    int year, month, day, hour, minute;
  } good[] = {
      {L"14:30, 5.6.2023", 2023, 6, 5, 14, 30},
      {L"", 1980, 1, 1, 12, 0},
      {L"8:15", 1980, 1, 1, 8, 15},
      {L"8:15, 1.2.23", 2023, 2, 1, 8, 15},
      {L"0:00, 31.12.1970", 1970, 12, 31, 0, 0},
      {L"23:59, 31.1.69", 2069, 1, 31, 23, 59},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(testing::Message() << CStringA(g.text).GetString());
    CGtrChunkStore store;
    store.ZeitText(CString(g.text));
    // CTime takes its fields as local time, so the expected value is built on the same machine and
    // the test does not depend on the time zone.
    EXPECT_EQ(store.Zeitpunkt(), CTime(g.year, g.month, g.day, g.hour, g.minute, 0).GetTime());
  }
  // Each text has one field outside its range and the others valid: hour 24, minute 60, a negative
  // hour or minute, day 0 and 32, month 0 and 13, and years before 1970.
  const wchar_t* bad[] = {L"24:00, 1.1.2000", L"10:60, 1.1.2000", L"-1:00, 1.1.2000", L"10:-5, 1.1.2000",
                          L"10:00, 0.1.2000", L"10:00, 32.1.2000", L"10:00, 1.0.2000", L"10:00, 1.13.2000",
                          L"10:00, 1.1.1969", L"10:00, 1.1.1899"};
  for (const wchar_t* text : bad) {
    SCOPED_TRACE(testing::Message() << CStringA(text).GetString());
    CGtrChunkStore store;
    // A known time is set first so that the check after the throw can show that a refused text
    // leaves the old value in place.
    store.SetZeitpunkt(1234);
    bool thrown = false;
    try {
      store.ZeitText(CString(text));
    } catch (CInvalidArgException* e) {
      e->Delete();
      thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(store.Zeitpunkt(), 1234);
  }
  CGtrChunkStore store;
  store.SetZeitpunkt(1700000000);
  EXPECT_FALSE(store.ZeitText().IsEmpty());
}

TEST(MainChunkQueries, ModeDataIsAskedOfEveryStoreBelow) {
  CGtrChunkStore root;
  root.Create(L"MainChunkStore", nullptr);
  EXPECT_FALSE(root.HatDatenFuerMode(3, L"Run"));
  auto* values = new CModeStore;
  values->Create(L"EzakeweStore", &root);
  root.AddModule(values);
  values->byId = 3;
  // The container answers no mode questions itself, and the curve lies one level deeper, so a hit
  // on its name shows that the search goes on below stores that are no mode source.
  CValueStore* container = MakeStore("GtCS", L"MesskurvenStore", &root);
  auto* curve = new CModeStore;
  curve->Create(L"Curve", container);
  container->AddModule(curve);
  curve->byName = L"Coast";

  // Each of the first two questions is right in one half only: id 3 with a foreign name, then a
  // foreign id with the name Coast. The next two show that case and a trailing blank count.
  EXPECT_TRUE(root.HatDatenFuerMode(3, L"Drive"));
  EXPECT_TRUE(root.HatDatenFuerMode(7, L"Coast"));
  EXPECT_FALSE(root.HatDatenFuerMode(7, L"coast"));
  EXPECT_FALSE(root.HatDatenFuerMode(7, L"Coast "));
  EXPECT_FALSE(root.HatDatenFuerMode(4, L"Drive"));
}

TEST(MainChunkQueries, AdditionalInfosComeFromTheInfoStore) {
  CGtrChunkStore root;
  root.Create(L"MainChunkStore", nullptr);
  EXPECT_TRUE(root.GetAdditionalInfo(L"Operator").IsEmpty());
  auto* info = new CInfoStore;
  info->Create(L"InfoStore", &root);
  root.AddModule(info);
  info->infos[L"Operator"] = L"Ann";
  EXPECT_EQ(root.GetAdditionalInfo(L"Operator"), CString(L"Ann"));
  EXPECT_TRUE(root.GetAdditionalInfo(L"Missing").IsEmpty());
  // Gone from the tree, it is not asked any more.
  root.RemoveModule(info);
  EXPECT_TRUE(root.GetAdditionalInfo(L"Operator").IsEmpty());
  // RemoveModule only unlinks the store and leaves its ownership with the caller, so the test has
  // to delete it; had it stayed in the tree, the root would do so.
  delete info;
}

// The positions of a list's members, as the instance names they carry.
std::wstring Names(const CModuleList& list) {
  std::wstring names;
  for (POSITION p = list.GetHeadPosition(); p;)
    names += std::wstring(names.empty() ? L"" : L" ") + list.GetNextModule(p)->InstanceName().GetString();
  return names;
}

// For the time of a write the list of own holds the stores that other has for the same classes;
// saved keeps the original members in their order. The report store is left out of the swap and
// stays own's, with value 2 instead of 12.
TEST(MainChunkSwap, TakesTheOtherMeasurementsStoresOfTheSameClassForAWrite) {
  CGtrChunkStore own;
  own.Create(L"MainChunkStore", nullptr);
  Child<CFirstStore>(&own, L"First", 1);
  Child<CGtrReportStore>(&own, L"Reports", 2);
  Child<CSecondStore>(&own, L"Second", 3);
  Child<CHolderStore>(&own, L"Holder", 4);

  CGtrChunkStore other;
  other.Create(L"MainChunkStore", nullptr);
  Child<CFirstStore>(&other, L"First", 11);
  Child<CGtrReportStore>(&other, L"Reports", 12);
  // Found anywhere below the other main chunk, not only among its children.
  CHolderStore* holder = Child<CHolderStore>(&other, L"Holder", 14);
  Child<CSecondStore>(holder, L"Second", 13);

  CModuleList saved(true);
  own.SubChunksTauschen(other, saved);
  EXPECT_EQ(Names(saved), L"First Reports Second Holder");
  // The three stores taken over stand in the reverse of their former order, Holder, Second, First,
  // and the report store that was kept comes last. Code that goes by position in the swapped list
  // must allow for this.
  EXPECT_EQ(Names(own.SubModules()), L"Holder Second First Reports");
  CModuleList& swapped = own.SubModules();
  POSITION p = swapped.GetHeadPosition();
  EXPECT_EQ(static_cast<CValueStore*>(swapped.GetNextModule(p))->value, 14u);
  EXPECT_EQ(static_cast<CValueStore*>(swapped.GetNextModule(p))->value, 13u);
  EXPECT_EQ(static_cast<CValueStore*>(swapped.GetNextModule(p))->value, 11u);
  EXPECT_EQ(static_cast<CValueStore*>(swapped.GetNextModule(p))->value, 2u);

  // This has to run before either tree is destroyed: until then own's list still names stores that
  // belong to other.
  own.SubChunksZurueck(saved);
  EXPECT_TRUE(saved.IsEmpty());
  EXPECT_EQ(Names(own.SubModules()), L"First Reports Second Holder");
  p = own.SubModules().GetHeadPosition();
  EXPECT_EQ(static_cast<CValueStore*>(own.SubModules().GetNextModule(p))->value, 1u);
  // Each tree still owns and deletes its own stores.
  EXPECT_EQ(Names(other.SubModules()), L"First Reports Holder");
}

TEST(MainChunkEntry, TakesTheFieldsOfAnIndexEntry) {
  CGtrChunkInfo entry = varnholttest::SampleEntry();
  entry.result = 0;
  CGtrChunkStore store;
  store.Create(L"MainChunkStore", nullptr);
  store.MessungDatenSetzen(&entry);
  EXPECT_EQ(store.Zeitpunkt(), 1700000000);
  EXPECT_EQ(store.Typ(), CString(L"T1"));
  EXPECT_EQ(store.SerienNr(), CString(L"S1"));
  EXPECT_EQ(store.Basistyp(), CString(L"B"));
  EXPECT_EQ(store.Pruefstand(), CString(L"P"));
  EXPECT_EQ(store.Prueflinie(), CString(L"L"));
  EXPECT_EQ(store.Bewertung(), 0u);
  EXPECT_EQ(store.BewertungText(), CString(L"n.OK"));
  EXPECT_EQ(store.MessungArt(), 3u);
  EXPECT_EQ(store.TestProperties(), 0x11u);
  // The cast picks the overload that takes an index entry. A null entry changes nothing: the type
  // set before is still T1.
  store.MessungDatenSetzen(static_cast<const CGtrChunkInfo*>(nullptr));
  EXPECT_EQ(store.Typ(), CString(L"T1"));
}

TEST(MainChunkPopup, LengthsInGroupsOfThreeDigits) {
  // There are at least two groups, and each group after the first is filled to three digits, so 0
  // gives 0.000 and 1000000 gives 1.000.000; 999999 is the last length with two groups.
  struct Case {
    std::uint32_t length;
    const wchar_t* text;
  } cases[] = {{0, L"0.000"},         {297, L"0.297"},           {45678, L"45.678"},
               {999999, L"999.999"}, {1000000, L"1.000.000"}, {1234567, L"1.234.567"}};
  for (const Case& c : cases)
    EXPECT_EQ(CMainChunkStore::LengthText(c.length), CString(c.text)) << c.length;
}

TEST(MainChunkPopup, TextsNameTheMeasurement) {
  CGtrChunkStore store;
  store.Create(L"MainChunkStore", nullptr);
  store.SetUserIfName(L"All measurements");
  store.MessungDatenSetzen(1700000000, L"T1", L"B", L"P", L"S1");
  store.BewertungSetzen(1);
  CMemFile file;
  store.WriteChunk(file, 1);
  // Calling the base class's EndChunk by name passes over the main chunk's own one, which also
  // patches the time field. The chunk has to be ended before the popup text is asked for, as that
  // shows its length.
  store.CStoreModule::EndChunk(file);
  const CString gtr = store.PopupText();
  const CString expected = L"All measurements Info:\nT1 [S1]\n" + store.ZeitText() + L"\nBewertung: OK (1)";
  EXPECT_NE(gtr.Find(expected), -1) << CStringA(gtr).GetString();
  CString length;
  length.Format(L"\n\nChunkl\u00e4nge: %s, Start im File: 0\nDaten-Version: 3\n",
                CMainChunkStore::LengthText(store.ChunkLength()).GetString());
  EXPECT_NE(gtr.Find(length), -1) << CStringA(gtr).GetString();
  const CString main = store.CMainChunkStore::PopupText();
  CString data;
  data.Format(L"\nMainChunkStore\n\nTyp: T1\nZeit: %s\nDaten: %u", store.ZeitText().GetString(),
              static_cast<unsigned>(store.Daten().size()));
  EXPECT_NE(main.Find(data), -1) << CStringA(main).GetString();
  EXPECT_NE(main.Find(length), -1);
}

// A parameter set loaded from a table set of name tables.
class ParamSet {
public:
  using Rows = ParamDb::CDbTable::rows_t;
  // Loading goes through two objects shared by the whole program: the tables are put into
  // TableSet, read from there by the distillery, and then TableSet and the lake are emptied again.
  // Without the last step a second set loaded in the same test could see rows of the first.
  explicit ParamSet(const std::map<std::wstring, Rows>& tables) {
    ParamDb::CDbTableSet set;
    set[L"<DbDesign.CacheVersion>"].rows = {{216}};
    set[L"<DbDesign.CacheMinorVersion>"].rows = {{1}};
    for (const auto& [name, rows] : tables)
      set[name].rows = rows;
    ParamDb::CParameterTableSet::TableSet() = set;
    loaded = distillery.ReadTablesFromCandidateLake();
    ParamDb::CParameterTableSet::TableSet().clear();
    CParameterLake::Lake() = CLake();
  }
  // A store binds this object by address, so the parameter set has to live longer than the store
  // that uses it.
  CQtParamDistillery distillery;
  bool loaded = false;
};

ParamDb::CDbTable::row_t Row(int id, const wchar_t* name) { return {id, std::wstring(name)}; }
// Every application signal has its property row.
ParamDb::CDbTable::row_t SignalProperty(int id) { return {id, 0, std::wstring(L"Nm"), 1, 14, 0}; }
// The id is the one of the database row; the store does not take it over but numbers parameter
// names itself, so rows 100 and 101 become ids 0 and 1 below.
ParamDb::CDbTable::row_t ParamRow(int id, int instrument, const wchar_t* name) {
  return {id, instrument, std::wstring(name), 1, 0, 0};
}

TEST(BaseTables, CopyFromTheParameterSetKeepsTheIdsOfNamesThatStayed) {
  ParamSet first({{L"<TMode>", {Row(1, L"M1"), Row(2, L"M2")}},
                  {L"<TInstrument>", {Row(2001, L"I1")}},
                  {L"<TChannel>", {Row(1, L"C1")}},
                  {L"<TLocation>", {Row(2, L"L1")}},
                  {L"<TApplicationSignal>", {Row(10, L"Torque")}},
                  {L"<TAppSignalProperty>", {SignalProperty(10)}},
                  {L"<TInstrumentParam>", {ParamRow(100, 2001, L"P1"), ParamRow(101, 2001, L"P2")}}});
  ASSERT_TRUE(first.loaded);
  // Against the first set, mode M1, parameter P1 and the locations are gone, M3 and P3 are new, C1
  // has moved from id 1 to 4, signal 10 has a new name, and P2 appears under two instruments.
  ParamSet second({{L"<TMode>", {Row(2, L"M2"), Row(3, L"M3")}},
                   {L"<TInstrument>", {Row(2001, L"I1")}},
                   {L"<TChannel>", {Row(4, L"C1")}},
                   {L"<TApplicationSignal>", {Row(10, L"Speed")}},
                   {L"<TAppSignalProperty>", {SignalProperty(10)}},
                   {L"<TInstrumentParam>", {ParamRow(101, 2001, L"P2"), ParamRow(102, 2001, L"P3"),
                                            ParamRow(103, 2002, L"P2")}}});
  ASSERT_TRUE(second.loaded);

  CGtrChunkStore store;
  store.Create(L"MainChunkStore", nullptr);
  CPalvornTabBaseStore& t = store.PalvornTabStore();
  // Neither parameter set has units, so this hand-made entry shows at the end that the copy leaves
  // the unit table alone.
  t.UnitNameMap().insert(0, L"dB");
  t.BindParamSet(&first.distillery);
  store.FillMainDataContent(L"T1");
  EXPECT_TRUE(t.ContainsData());
  EXPECT_EQ(t.ModeId(L"M1"), 1);
  EXPECT_EQ(t.ModeId(L"M2"), 2);
  EXPECT_EQ(t.InstrumentName(2001), CString(L"I1"));
  EXPECT_EQ(t.LocationId(L"L1"), 2);
  EXPECT_EQ(t.SensorName(10), CString(L"Torque"));
  EXPECT_EQ(t.ParameterId(L"P1"), 0);
  EXPECT_EQ(t.ParameterId(L"P2"), 1);

  // The reset clears only the data flag; the old parameter ids remain for the copy to look up,
  // which is how P2 can keep its id 1.
  t.ResetContent();
  t.BindParamSet(&second.distillery);
  t.CopyBaseTables();
  EXPECT_TRUE(t.ContainsData());
  EXPECT_EQ(t.ModeId(L"M1"), -1);
  EXPECT_EQ(t.ModeId(L"M2"), 2);
  EXPECT_EQ(t.ModeId(L"M3"), 3);
  // A name that moved to another id is found under the new one.
  EXPECT_EQ(t.ChannelId(L"C1"), 4);
  EXPECT_EQ(t.ChannelName(1), CString());
  EXPECT_TRUE(t.LocationNames().empty());
  EXPECT_EQ(t.SensorName(10), CString(L"Speed"));
  EXPECT_EQ(t.ParameterId(L"P1"), -1);
  EXPECT_EQ(t.ParameterId(L"P2"), 1);
  // Only what matters is fixed for the new name: a valid id that does not collide with the 1 held
  // by P2.
  const int p3 = t.ParameterId(L"P3");
  EXPECT_GE(p3, 0);
  EXPECT_NE(p3, 1);
  EXPECT_EQ(t.UnitNames().get_name(0), CString(L"dB"));

  // A copy keeps the bound parameter set.
  CPalvornTabBaseStore copy(t);
  EXPECT_EQ(copy.ParamSet(), &second.distillery);
}

TEST(StorageColours, AreTheFourScopeColours) {
  for (int i = 0; i < StorageColours::kCount; ++i)
    EXPECT_EQ(StorageColours::kScope[i], Farbtabellen::ScopeFarbe(StorageColours::kScopeIndices[i])) << i;
  // The loop compares two tables by one index list and would pass with a wrong list, so the first
  // and last colour are also checked against literal indices.
  EXPECT_EQ(StorageColours::kScope[0], Farbtabellen::ScopeFarbe(0));
  EXPECT_EQ(StorageColours::kScope[3], Farbtabellen::ScopeFarbe(32));
}

}  // namespace
}  // namespace mainchunkqueriestest
