// The facade of the parameter database: which store it reads, its table and
// map accessors, names, ids and validity through every name table, the
// instrument kinds and names, triggers and instrument parameters, mode,
// channel and location properties, the key texts, the type-name combo box
// in a real window, the unit of an application signal and the id switch.

#include "pellarin/InterfaceSupport.h"
#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/UiTestHelpers.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace paraminstancetest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;

// Every name table holds one row; the signal has its property row.
const char kPiNames[] =
    "<TAliasType>: {\r\n\t1 TypeA\r\n}\r\n"
    "<TAliasBench>: {\r\n\t2 BenchB\r\n}\r\n"
    "<TMode>: {\r\n\t3 Run\r\n}\r\n"
    "<TChannel>: {\r\n\t4 Ch4\r\n}\r\n"
    "<TLocation>: {\r\n\t5 Loc5\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 SpecValue\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TResamplingGroup>: {\r\n\t7 Job7\r\n}\r\n"
    "<TProcessingUnit>: {\r\n\t8 Set8\r\n}\r\n"
    "<TSensorGroup>: {\r\n\t9 Group9\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t10 Torque\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t10 0 Nm 1 14 0\r\n}\r\n";

// A small database for the key texts: modes, instruments with one and with
// two parameters, named and unnamed channels, locations, a signal.
const char kPiKeys[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 SpecValue\r\n\t2001 \"Spectral track\"\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t100 2001 \"Order 2\" 2 7 8\r\n\t101 2001 Order3 1 0 0\r\n"
    "\t102 1001 \"Order 2\" 1 0 0\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Loc4\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t10 Torque\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t10 0 Nm 1 14 0\r\n}\r\n";

// Fixture for the tests that need a filled store. The store belongs to the base fixture as
// m_store, and the facades made here get its raw pointer, so a facade may be used no longer than
// that store lives.
class ParamInstance : public StoreLoadingTest {
protected:
  // Loads the tables in text and returns a facade over the filled store. A gtest ASSERT needs a
  // void function, so a failed load is recorded with EXPECT and the test goes on with whatever the
  // store then holds. When a test calls this repeatedly, it uses each facade before the next load.
  Facade Loaded(const std::string& text) {
    EXPECT_TRUE(Load(Source::lake, text));
    return Facade(m_store.get());
  }
};

// ----------------------------------------------------------- the store read

TEST_F(ParamInstance, AFacadeReadsItsStoreAtEveryCall) {
  // Made before the load, it sees the loaded data.
  m_store = std::make_unique<CQtParamDistillery>();
  // The facade is made while the distillery is still empty. Reload must fill this same object and
  // not put a new one into m_store, as early keeps pointing at the one it was given.
  const Facade early(m_store.get());
  // An id without a record gives an empty text, not a null pointer; building a std::wstring from
  // null would be undefined. The conversion also makes the check compare characters and not
  // addresses.
  EXPECT_EQ(std::wstring(early.ChannelName(4)), L"");
  ASSERT_TRUE(Reload(Source::lake, kPiNames));
  EXPECT_EQ(std::wstring(early.ChannelName(4)), L"Ch4");

  // Another distillery is seen only through its own facade; an assigned
  // facade reads the store it was assigned from.
  CQtParamDistillery other;
  // Two distilleries are alive here, so a wrong target shows: other has no channels and answers
  // -1, and after the assignment the same facade must answer 4 from m_store.
  Facade assigned(&other);
  EXPECT_EQ(assigned.ChannelId(L"Ch4"), -1);
  assigned = early;
  EXPECT_EQ(assigned.ChannelId(L"Ch4"), 4);
}

// A facade made without an argument and one made from nullptr must both end at
// CQtParamServer::Object(). The test loads through one, reads through the other and then compares
// the table addresses.
TEST_F(ParamInstance, FacadesWithoutADistilleryShareTheProcessWideStore) {
  // The source text is put in place first, with the version lines in front of the tables, and the
  // next call makes the facade itself read it. Nothing goes through m_store in this test.
  Fill(Source::lake, std::string(pellarintest::kStoreVersionLines) + kPiNames);
  ASSERT_TRUE(Facade().ReadTablesFromCandidateLake());
  EXPECT_EQ(std::wstring(Facade(nullptr).LocationName(5)), L"Loc5");
  EXPECT_EQ(&Facade().Mode(), &Facade(nullptr).Mode());
  // The cast turns the server's table into a pointer to its name-map base before comparing, so
  // both sides have one type and any base-class offset is already applied.
  EXPECT_EQ(&Facade().Mode(), static_cast<const Facade::name_map_t*>(&CQtParamServer::Object().m_TMode));
  // The server object outlives this test, so its tables are emptied to keep these names out of
  // tests that run later in the same process.
  CQtParamServer::Object().Clear();
}

// ----------------------------------------------------------- accessors

TEST_F(ParamInstance, AccessorsHandOutTheStoresOwnTables) {
  // Calls through the const reference pick the const accessors, calls through facade the
  // modifiable ones. Both views are needed to check that the two overloads hand out the same
  // table.
  Facade facade = Loaded(kPiNames);
  const Facade& reader = facade;
  CQtParamDistillery& s = *m_store;
  // The tables have many different types, so their addresses are compared as void pointers. Equal
  // addresses prove that an accessor returns the store's own table; a copy with equal content
  // would fail. A new accessor is covered by adding a row with its store member.
  const std::vector<std::pair<const void*, const void*>> tables = {
      {&reader.ModeProperty(), &s.m_TModeProperty},
      {&reader.ModeTranslate(), &s.m_TModeTranslate},
      {&reader.ChannelProperty(), &s.m_TChannelProperty},
      {&reader.LocationProperty(), &s.m_TLocationProperty},
      {&reader.Trigger(), &s.m_TTrigger},
      {&reader.TriggerParam(), &s.m_TTriggerParam},
      {&reader.TEMeasurement(), &s.m_TTEMeasurement},
      {&reader.TEOperation(), &s.m_TTEOperation},
      {&reader.SensorGroupList(), &s.m_TSensorGroupList},
      {&reader.ResamplingParams(), &s.m_TResamplingM},
      {&reader.AppSignalProperty(), &s.m_TAppSignalProperty},
      {&reader.SensorConfiguration(), &s.m_TTpSensorConfigProperty},
      {&reader.SignalDispatch(), &s.m_TSignalDispatch},
      {&reader.AutoModeSequence(), &s.m_TAutoModeSequence},
      {&reader.IpParamAndStore(), &s.m_TIpParamAndStore},
      {&reader.IpHoelder(), &s.m_TIpHoelder},
      {&reader.IpSP(), &s.m_TIpSP},
      {&reader.IpSgArea(), &s.m_TIpSgArea},
      {&reader.IpHoelderTrack(), &s.m_TIpHoelderTrack},
      {&reader.IpSchlauchTrack(), &s.m_TIpVarAreaTrack},
      {&reader.IpSgAreaTrack(), &s.m_TIpSgAreaTrack},
      {&reader.IpCatCurve(), &s.m_TIpCatCurve},
      {&reader.IpSpectrum(), &s.m_TIpSpectrum},
      {&reader.IpModSpectrogram(), &s.m_TIpModSpectrogram},
      {&reader.IpSgSection(), &s.m_TIpSgSection},
      {&reader.IpSpectralDev(), &s.m_TIpSpectralDev},
      {&reader.IpSignalGuard(), &s.m_TIpSignalGuard},
      {&reader.IpTrackInterval(), &s.m_TIpTrackInterval},
      {&reader.IpCurveMax(), &s.m_TIpCurveMax},
      {&reader.IpCurvePolygon(), &s.m_TIpCurvePolygon},
      {&reader.IpSvCurve(), &s.m_TIpSvCurve},
      {&reader.IpSvTrend(), &s.m_TIpSvTrend},
      {&reader.IpTrackTransform(), &s.m_TIpTrackTransform},
      {&reader.IpCurveTrend(), &s.m_TIpCurveTrend},
      {&reader.IpCurveTrackTrend(), &s.m_TIpCurveTrackTrend},
      {&reader.IpTrackRegression(), &s.m_TIpTrackRegression},
      {&reader.IpCV(), &s.m_TIpCvValue},
      {&reader.ExternalName(), &s.m_TExternalName},
      {&reader.IpRunTest(), &s.m_TIpRunTest},
      {&reader.IpLearnParameter(), &s.m_TIpLearnParams},
      {&reader.LimSValue(), &s.m_TLimSValue},
      {&reader.LimCValue(), &s.m_TLimCValue},
      {&reader.IpPolygon(), &s.m_TIpPolygon},
      {&reader.IpPolygonProperty(), &s.m_TIpPolygonProperty},
      {&reader.LimArea(), &s.m_TLimArea},
      {&reader.RelativeLimit(), &s.m_TRelativeLimit},
      {&reader.ErrorCode(), &s.m_TErrorCode},
      {&reader.ExternalError(), &s.m_TExternalError},
      {&reader.SeverityProperty(), &s.m_TErrorGroup},
      {&reader.ShadowGroupProperty(), &s.m_TShadowGroupProperty},
      {&reader.RetypeDefinition(), &s.m_TRetype},
      {&reader.ClavisUserNames(), &s.m_TClavisUserNames},
      {&reader.AuxStrings(), &s.m_TAuxStrings},
      {&reader.LearnProcedures(), &s.m_TLearnProcedures},
      {&reader.IpSvOfSpec(), &s.m_IpSvOfSpec},
      {&reader.IpTimeCalcVal(), &s.m_IpTimeCalcVal},
      {&reader.IpCalcTrack(), &s.m_IpCalcTrack},
      {&reader.IpSimpleTrack(), &s.m_IpSimpleTrack},
      {&reader.IpSvBinOp(), &s.m_IpSvBinOp},
      {&reader.InstrumentParam(), &s.InstrumentParams()},
      {&reader.SensorConfigName(), &s.m_TTpSensorConfig},
      // The modifiable forms are the same tables.
      {&facade.TriggerParam(), &s.m_TTriggerParam},
      {&facade.AppSignalProperty(), &s.m_TAppSignalProperty},
      {&facade.SignalDispatch(), &s.m_TSignalDispatch},
      {&facade.ErrorCode(), &s.m_TErrorCode},
      {&facade.SeverityProperty(), &s.m_TErrorGroup},
  };
  // EXPECT lets the loop run on, so one run reports all wrong rows. The number printed is the
  // zero-based row in the list above: accessor 4 is Trigger.
  for (std::size_t i = 0; i < tables.size(); ++i)
    EXPECT_EQ(tables[i].first, tables[i].second) << "accessor " << i;

  // The name tables have a list of their own because the accessors return the name-map base while
  // the store holds CDynNameIdTable. Typed pointers allow a proper cast to the base; void pointers
  // would drop an offset between the two.
  const std::vector<std::pair<const Facade::name_map_t*, const CDynNameIdTable*>> names = {
      {&reader.TypeNames(), &s.m_TAliasType},          {&reader.BenchNames(), &s.m_TAliasBench},
      {&reader.Mode(), &s.m_TMode},                    {&reader.Channel(), &s.m_TChannel},
      {&reader.Location(), &s.m_TLocation},            {&reader.Instrument(), &s.m_TInstrument},
      {&reader.PhysMode(), &s.m_TPhysMode},            {&reader.ResamplingJob(), &s.m_TResamplingGroup},
      {&reader.ResamplingSet(), &s.m_TProcessingUnit}, {&reader.SensorGroup(), &s.m_TSensorGroup},
      {&reader.ApplicationSignal(), &s.m_TApplicationSignal}, {&reader.SignalUnit(), &s.m_TSignalUnit},
      {&reader.LimitClass(), &s.m_TLimitClass},
  };
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(names[i].first, static_cast<const Facade::name_map_t*>(names[i].second)) << "name table " << i;

  // Each element's names; the parameters, and anything else, get the modes.
  const Facade::name_map_t* const byElement[] = {&reader.Mode(),     &reader.Instrument(), &reader.Channel(),
                                                 &reader.Location(), &reader.Mode(),       &reader.ApplicationSignal(),
                                                 &reader.Mode(),     &reader.Mode()};
  // The index is the element's position in a key: mode, instrument, channel, location, parameter,
  // signal. Position 4, the parameter, has no name map of this type and yields the modes; 6 and 7
  // lie past the six elements and take the same way out.
  for (unsigned element = 0; element < std::size(byElement); ++element)
    EXPECT_EQ(&reader.IdNameMap(element), byElement[element]) << "element " << element;

  // A change through a modifiable accessor is a change of the store.
  facade.ErrorCode().insert({QIdx1(77), QVErrorCode()});
  // The entry went in through the facade and is looked up in the store directly, so a facade
  // working on a copy would be caught here.
  EXPECT_NE(s.m_TErrorCode.find(QIdx1(77)), s.m_TErrorCode.end());
}

// ----------------------------------------------------------- names and ids

struct PiNameCase {
  // Serves as the trace text of a failing row and also to recognise the instrument row, which is
  // exempt from the check for unknown names.
  const char* table;
  // Pointer to the query that turns an id into a name; the test calls it on its facade with the .*
  // operator.
  const wchar_t* (Facade::*name)(int) const;
  // Pointer to the reverse query, from a name to its id, with -1 for no match.
  int (Facade::*id)(const wchar_t*) const;
  // Pointer to the validity query, or null where the row has none to test; the test checks for
  // null before calling.
  bool (Facade::*valid)(int) const;
  // Id of the single row that kPiNames holds for this table. The test takes key + 1000 as an id
  // without a record, so a second row in kPiNames must not use that number.
  int key;
  // Name that belongs to key. It needs a lowercase letter, or its uppercase form would be the same
  // text and the case check would fail.
  const wchar_t* text;
};

// Each row must agree with its table in kPiNames in both id and name. PhysModeId is overloaded, so
// its address needs the cast that names the wanted signature; the other queries resolve without
// one.
const PiNameCase kPiNameCases[] = {
    {"<TAliasType>", &Facade::TypeAliasName, &Facade::TypeAliasId, nullptr, 1, L"TypeA"},
    {"<TAliasBench>", &Facade::BenchAliasName, &Facade::BenchAliasId, nullptr, 2, L"BenchB"},
    {"<TMode>", &Facade::ModeName, &Facade::ModeId, &Facade::IsValidMode, 3, L"Run"},
    {"<TChannel>", &Facade::ChannelName, &Facade::ChannelId, &Facade::IsValidChannel, 4, L"Ch4"},
    {"<TLocation>", &Facade::LocationName, &Facade::LocationId, &Facade::IsValidLocation, 5, L"Loc5"},
    {"<TInstrument>", &Facade::InstrumentName, &Facade::InstrumentId, &Facade::IsValidInstrument, 1001,
     L"SpecValue"},
    {"<TPhysMode>", &Facade::PhysModeName, static_cast<int (Facade::*)(const wchar_t*) const>(&Facade::PhysModeId),
     &Facade::IsValidPhysMode, 6, L"Drive"},
    {"<TResamplingGroup>", &Facade::ResamplingJobName, &Facade::ResamplingJobId, nullptr, 7, L"Job7"},
    {"<TProcessingUnit>", &Facade::ResamplingSetName, &Facade::ResamplingSetId, nullptr, 8, L"Set8"},
    {"<TSensorGroup>", &Facade::SensorGroupName, &Facade::SensorGroupId, nullptr, 9, L"Group9"},
    {"<TApplicationSignal>", &Facade::ApplicationSignalName, &Facade::ApplicationSignalId,
     &Facade::IsValidApplicationSignal, 10, L"Torque"},
};

// One loop runs the same checks on all rows of kPiNameCases. The ids differ from table to table,
// so a query that reads a neighbouring table finds no record and fails.
TEST_F(ParamInstance, NamesIdsAndValidityThroughEveryNameTable) {
  const Facade facade = Loaded(kPiNames);
  for (const PiNameCase& c : kPiNameCases) {
    SCOPED_TRACE(c.table);
    // The name is copied into a std::wstring at once, so the check does not depend on how long the
    // returned pointer stays valid.
    EXPECT_EQ(std::wstring((facade.*c.name)(c.key)), c.text);
    EXPECT_EQ((facade.*c.id)(c.text), c.key);
    // Exact, case-sensitive and whole.
    EXPECT_EQ((facade.*c.id)(CString(c.text).MakeUpper()), -1);
    // Drops the first character, so TypeA becomes ypeA. A lookup that accepts a part of the name
    // would find the id here and not -1.
    EXPECT_EQ((facade.*c.id)(std::wstring(c.text).substr(1).c_str()), -1);
    // A null name is a permitted argument and counts as not found.
    EXPECT_EQ((facade.*c.id)(nullptr), -1);
    // Unknown instruments have fallback names (tested below).
    if (std::string(c.table) != "<TInstrument>") {
      // For the channel row this asks for id 1004, which has no record, and expects an empty text.
      EXPECT_EQ(std::wstring((facade.*c.name)(c.key + 1000)), L"") << "unknown id";
    }
    if (c.valid) {
      EXPECT_TRUE((facade.*c.valid)(c.key));
      // Validity goes by the record and not by the name: instrument 2001 has no row in kPiNames
      // and is invalid, although unknown instruments still get a fallback name.
      EXPECT_FALSE((facade.*c.valid)(c.key + 1000));
      EXPECT_FALSE((facade.*c.valid)(-1));
    }
  }
  // The plain name query gives no text for -1. The "(Nil)" seen for unset elements belongs to the
  // key texts tested further down.
  EXPECT_EQ(std::wstring(facade.ModeName(-1)), L"");
}

// A name of 250 characters comes back with 199, and both lengths must lead to id 44. A caller can
// therefore turn a name it got from ChannelName back into its id, even when the name was cut.
TEST_F(ParamInstance, NameQueriesCutTheNameTo199Characters) {
  const Facade facade = Loaded(kPiNames);
  const std::wstring longName(250, L'n');
  // The record is added to the store after the facade was made; the facade sees it because it
  // reads the store at each call.
  m_store->m_TChannel.Add(44, longName.c_str());
  EXPECT_EQ(std::wstring(facade.ChannelName(44)), longName.substr(0, 199));
  EXPECT_EQ(facade.ChannelId(longName.c_str()), 44);
  EXPECT_EQ(facade.ChannelId(longName.substr(0, 199).c_str()), 44);
  // One character below the limit is a different name: the comparison covers all 199 characters
  // and is no prefix match.
  EXPECT_EQ(facade.ChannelId(longName.substr(0, 198).c_str()), -1);
}

TEST_F(ParamInstance, ClavisElementNamesFollowTheElementOrder) {
  const Facade facade = Loaded(kPiKeys);
  // The position in this list is the element number passed to ClavisElementName. Element 4 with id
  // 101, for example, must be looked up among the instrument parameters and give Order3.
  const std::pair<int, const wchar_t*> elements[] = {{1, L"Run"},     {1001, L"SpecValue"}, {2, L"Ch2"},
                                                     {4, L"Loc4"},    {101, L"Order3"},     {10, L"Torque"}};
  for (int element = 0; element < 6; ++element)
    EXPECT_EQ(std::wstring(facade.ClavisElementName(element, elements[element].first)), elements[element].second)
        << "element " << element;
  // An element number outside 0 to 5 yields a null pointer, unlike an unknown id. Callers must
  // test for it before they build a string from the result.
  EXPECT_EQ(facade.ClavisElementName(6, 1), nullptr);
  EXPECT_EQ(facade.ClavisElementName(-1, 1), nullptr);
  // Element 1 goes through the instrument names, so an unknown id gets the fallback text here as
  // well.
  EXPECT_EQ(std::wstring(facade.ClavisElementName(1, 4711)), L"(Instr. 4711)");
}

// ----------------------------------------------------------- instrument kinds

TEST(ParamInstanceKinds, ResultTypesOfTheInstrumentTable) {
  // Pairs of instrument and expected type, many of them at the edge of a range: 1008 is type 1 and
  // 1009 is 0, 1157 is 1 and 1158 is 0, 10102 is 1 and 10103 is 0. Unassigned numbers give 0,
  // while 8000 and 8999 give -1, so the two results must be kept apart.
  const std::pair<int, int> cases[] = {
      {1001, 1},  {1008, 1},  {1009, 0},  {1050, 1},  {1150, 1},  {1157, 1},  {1158, 0},  {1700, 1},  {9500, 1},
      {10100, 1}, {10102, 1}, {10103, 0}, {20000, 1}, {2001, 2},  {2008, 2},  {2012, 2},  {2013, 0},  {2070, 2},
      {5000, 2},  {11201, 2}, {21000, 2}, {2100, 3},  {2500, 3},  {12202, 3}, {2600, 4},  {5001, 4},  {3500, 5},
      {13202, 5}, {3600, 6},  {3700, 6},  {8000, -1}, {8999, -1}, {-1, 0},    {0, 0},     {4711, 0}};
  // No store is loaded for this test: the expected kinds follow from the instrument number, not
  // from table rows.
  const Facade facade(nullptr);
  for (const auto& [instrument, type] : cases) {
    EXPECT_EQ(Facade::ResultType(instrument), type) << instrument;
    EXPECT_EQ(facade.IsSingleValueInstrument(instrument), type == 1) << instrument;
    // Two types count as tracks: 2001 with type 2 and 3500 with type 5. Type 4, as for 2600,
    // satisfies none of the four queries, and the same holds for 0 and -1.
    EXPECT_EQ(facade.IsTrackInstrument(instrument), type == 2 || type == 5) << instrument;
    EXPECT_EQ(facade.IsSpectrumInstrument(instrument), type == 3) << instrument;
    EXPECT_EQ(facade.Is2dDataInstrument(instrument), type == 6) << instrument;
  }
}

TEST(ParamInstanceKinds, ScalarAndTrackInstrumentsPairBothWays) {
  // The distance within a pair is not constant: 1001 to 2001 is 1000, but 1700 to 2070 is 370.
  // Adding a fixed offset would therefore give wrong partners.
  const std::pair<int, int> pairs[] = {{1001, 2001}, {1002, 2002}, {1003, 2003}, {1004, 2004},
                                       {1005, 2005}, {1700, 2070}, {2500, 3500}, {20000, 21000}};
  for (const auto& [scalar, track] : pairs) {
    EXPECT_EQ(Facade::ScalarInstrumentToTrackInstrument(scalar), track);
    EXPECT_EQ(Facade::TrackInstrumentToScalarInstrument(track), scalar);
    // Each conversion accepts its own side alone. Handing a track to the scalar conversion gives
    // -1 and not the track itself.
    EXPECT_EQ(Facade::ScalarInstrumentToTrackInstrument(track), -1);
    EXPECT_EQ(Facade::TrackInstrumentToScalarInstrument(scalar), -1);
  }
  // The numbers 1006 and 2006 lie 1000 apart just as 1001 and 2001 do, yet they are no pair. The
  // same goes for 1008 and 2008, and an unset instrument has no partner either.
  for (int other : {1006, 2006, 1008, 2008, -1})
    EXPECT_EQ(Facade::ScalarInstrumentToTrackInstrument(other), -1) << other;
  EXPECT_EQ(Facade::TrackInstrumentToScalarInstrument(2006), -1);
}

TEST_F(ParamInstance, InstrumentNamesFallBackWithoutAName) {
  // An empty distillery, so none of the ids has a record and the texts below can come from the
  // fallback alone.
  m_store = std::make_unique<CQtParamDistillery>();
  const Facade facade(m_store.get());
  // Some ids have a fixed fallback text; others get their number in "(Instr. n)", with -1
  // formatted like any other number. The umlaut is written as an escape so that the literal does
  // not depend on the source file's encoding.
  const std::pair<int, const wchar_t*> fallbacks[] = {{9500, L"System Check"},
                                                      {1008, L"H\u00F6lder Mean"},
                                                      {2008, L"H\u00F6lder Track"},
                                                      {4711, L"(Instr. 4711)"},
                                                      {-1, L"(Instr. -1)"}};
  for (const auto& [id, text] : fallbacks)
    EXPECT_EQ(std::wstring(facade.InstrumentName(id)), text) << id;
  // One shared buffer: the next fallback overwrites the text.
  const wchar_t* first = facade.InstrumentName(4711);
  // Both calls return the same address, so a caller that needs a fallback text beyond the next
  // name query has to copy it. The loop above does so by building a std::wstring each time.
  EXPECT_EQ(first, facade.InstrumentName(4712));
  // The pointer came from the query for 4711 but now shows 4712, the text of the later call.
  EXPECT_EQ(std::wstring(first), L"(Instr. 4712)");

  // A record's name wins; an empty one falls back.
  m_store->m_TInstrument.Add(9500, L"Checks");
  // This record exists but has an empty name, which is a different case from having no record;
  // both must lead to the fallback.
  m_store->m_TInstrument.Add(1008, L"");
  EXPECT_EQ(std::wstring(facade.InstrumentName(9500)), L"Checks");
  EXPECT_EQ(std::wstring(facade.InstrumentName(1008)), L"H\u00F6lder Mean");
}

// ----------------------------------------------------------- triggers, parameters

TEST_F(ParamInstance, TriggersAndInstrumentParametersByNameAndId) {
  // The rows are out of id order on purpose: trigger 5 stands before 3. Returning the first row of
  // the text would give 5 for Start, while the lookup in table order gives 3.
  const Facade facade = Loaded(
      "<TTrigger>: {\r\n\t5 Start 0\r\n\t3 Start 1\r\n\t4 Stop 0\r\n}\r\n"
      "<TInstrumentParam>: {\r\n\t100 2001 \"Order 2\" 2 7 8\r\n\t101 2001 Order3 1 0 0\r\n"
      "\t102 1001 \"Order 2\" 1 0 0\r\n\t90 1001 Order9 1 0 0\r\n\t120 2001 \"Order 2\" 1 0 0\r\n}\r\n");
  // Two triggers of one name: the first in table order, the lower id.
  EXPECT_EQ(facade.TriggerId(L"Start"), 3);
  EXPECT_EQ(facade.TriggerId(L"Stop"), 4);
  EXPECT_EQ(facade.TriggerId(L"stop"), -1);
  // TriggerId also takes a parameter id, as at the end of this test; the cast names the overload
  // for texts.
  EXPECT_EQ(facade.TriggerId(static_cast<const wchar_t*>(nullptr)), -1);
  EXPECT_EQ(std::wstring(facade.TriggerName(5)), L"Start");
  EXPECT_EQ(std::wstring(facade.TriggerName(6)), L"");

  // The first match in ascending parameter id, of the instrument asked for.
  EXPECT_EQ(facade.InstrumentParamId(L"Order 2", 2001), 100);
  // The name "Order 2" stands in rows 100 and 120 for instrument 2001 and in row 102 for 1001.
  // Name and instrument together decide, so the same name gives 100 for one and 102 for the other.
  EXPECT_EQ(facade.InstrumentParamId(L"Order 2", 1001), 102);
  // Order9 exists as parameter 90, but it belongs to instrument 1001, so asking with 2001 finds
  // nothing.
  EXPECT_EQ(facade.InstrumentParamId(L"Order9", 2001), -1);
  // An instrument of -1 does not mean any instrument here; it matches none of the rows.
  EXPECT_EQ(facade.InstrumentParamId(L"Order 2", -1), -1);
  EXPECT_EQ(std::wstring(facade.InstrumentParamName(90)), L"Order9");
  EXPECT_EQ(std::wstring(facade.InstrumentParamName(91)), L"");
  EXPECT_EQ(facade.InstrumentParameterToInstrument(102), 1001);
  // A parameter without a record has no instrument and gives -1, so callers must check before they
  // use the result as an instrument id.
  EXPECT_EQ(facade.InstrumentParameterToInstrument(91), -1);
  // The trigger map is not built yet: no parameter has a trigger.
  EXPECT_EQ(facade.TriggerId(100), -1);
}

// ----------------------------------------------------------- modes, channels, locations

const char kPiProperties[] =
    "<TModeProperty>: {\r\n\t1 6 1024 -1 0\r\n\t2 6 129 -1 0\r\n}\r\n"
    "<TChannel>: {\r\n\t11 Sync\r\n\t12 Mixed\r\n\t13 FixA\r\n\t14 FixB\r\n\t16 SyncMixed\r\n\t17 Fix\r\n\t18 Bare\r\n}\r\n"
    "<TChannelProperty>: {\r\n\t11 1 -1\r\n\t12 2 -1\r\n\t13 4 -1\r\n\t14 4 -1\r\n\t16 3 -1\r\n\t17 5 -1\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Gear\r\n\t5 Shaft\r\n\t6 Housing\r\n}\r\n"
    "<TLocationProperty>: {\r\n\t4 4 0 0\r\n\t5 1 0 0\r\n}\r\n";

TEST_F(ParamInstance, ModeChannelAndLocationProperties) {
  const Facade facade = Loaded(kPiProperties);
  // Mode 1 carries the flag value 1024 and is hidden, mode 2 carries 129, which is 128 + 1, and is
  // not. A test for a nonzero value would wrongly hide mode 2.
  EXPECT_TRUE(facade.ModeIsHidden(1));
  EXPECT_FALSE(facade.ModeIsHidden(2)) << "other flag bits";
  EXPECT_FALSE(facade.ModeIsHidden(3)) << "no record";
  EXPECT_FALSE(facade.ModeIsHidden(-1));

  // The type is a set of bits: 1 synchronous, 2 mixed, 4 fixed. Channel 16 with 3 is both
  // synchronous and mixed, channel 17 with 5 synchronous and fixed. Channel 18 has a name but no
  // property row and so has type 0, as has the unset channel.
  struct {
    int channel;
    unsigned type;
  } const channels[] = {{11, 1}, {12, 2}, {13, 4}, {16, 3}, {17, 5}, {18, 0}, {-1, 0}};
  for (const auto& c : channels) {
    EXPECT_EQ(facade.ChannelResamplingType(c.channel), c.type) << c.channel;
    EXPECT_EQ(facade.ChannelIsSync(c.channel), (c.type & 1) != 0) << c.channel;
    EXPECT_EQ(facade.ChannelIsMix(c.channel), (c.type & 2) != 0) << c.channel;
    EXPECT_EQ(facade.ChannelIsFix(c.channel), (c.type & 4) != 0) << c.channel;
  }
  EXPECT_EQ(facade.LocationPropertyFlag(4), 4u);
  EXPECT_EQ(facade.LocationPropertyFlag(5), 1u);
  // Location 6 has a name but no property row, and the flag is then 0.
  EXPECT_EQ(facade.LocationPropertyFlag(6), 0u);

  // No mode information yet: every id is its own base mode.
  const QClavis key(0x30000005, 1001, 11, 4, 100, 10);
  EXPECT_FALSE(facade.IsVirtualMode(key.Mode()));
  // BaseModeClavis has two forms: one changes the key it is given, the other returns the result.
  // The copy serves the first, and both results are compared with the untouched key.
  QClavis inPlace = key;
  facade.BaseModeClavis(inPlace);
  EXPECT_EQ(inPlace, key);
  EXPECT_EQ(facade.BaseModeClavis(key), key);
}

// Channel 12 is the one channel of type exactly 2 (16 has type 3).
// Two parameter keys on it at the locations given, one on a synchronous
// channel at another location between them.
std::string PiMixedStore(int instrument, int firstLocation, int secondLocation) {
  // Builds the store text with three rows whose first six columns are the key: mode, instrument,
  // channel, location, parameter, signal. The two rows on channel 12 differ in mode, -1 and 1, so
  // they stay separate keys even when both locations are the same.
  const std::string i = std::to_string(instrument);
  return std::string(kPiProperties) + "<TIpParamAndStore>: {\r\n\t-1 " + i + " 12 " + std::to_string(firstLocation) +
         " 100 -1 0 0 0 1 0\r\n\t-1 " + i + " 11 5 100 -1 0 0 0 1 0\r\n\t1 " + i + " 12 " +
         std::to_string(secondLocation) + " 100 -1 0 0 0 1 0\r\n}\r\n";
}

// Each check loads a store of its own and asks a temporary facade, so no result depends on the
// rows of the check before.
TEST_F(ParamInstance, MultipleMixedLocations) {
  // Two channels of type exactly 2.
  EXPECT_TRUE(Loaded("<TChannelProperty>: {\r\n\t12 2 -1\r\n\t13 2 -1\r\n}\r\n").IpMultipleMixLocs());
  // Type 3 does not count, and no parameter uses the mixed channel.
  EXPECT_FALSE(Loaded(kPiProperties).IpMultipleMixLocs());
  // The one mixed channel at two locations: only instruments below 5000.
  EXPECT_TRUE(Loaded(PiMixedStore(1001, 4, 6)).IpMultipleMixLocs());
  // 4999 still counts and 5000 no longer does, which fixes the limit as "below 5000" and not "up
  // to 5000".
  EXPECT_TRUE(Loaded(PiMixedStore(4999, 4, 6)).IpMultipleMixLocs());
  EXPECT_FALSE(Loaded(PiMixedStore(6000, 4, 6)).IpMultipleMixLocs());
  EXPECT_FALSE(Loaded(PiMixedStore(5000, 4, 6)).IpMultipleMixLocs());
  EXPECT_FALSE(Loaded(PiMixedStore(1001, 4, 4)).IpMultipleMixLocs()) << "one location twice";
  // An unset location fixes none; once one is fixed, an unset one differs.
  EXPECT_FALSE(Loaded(PiMixedStore(1001, -1, 4)).IpMultipleMixLocs());
  // The order of the keys matters. The row with mode -1 comes before the one with mode 1, so
  // location 4 is taken first and -1 then counts as different. With the locations swapped, as in
  // the check above, 4 is the first one taken and nothing follows it.
  EXPECT_TRUE(Loaded(PiMixedStore(1001, 4, -1)).IpMultipleMixLocs());
  // Without a mixed channel the entries with an unset channel are examined.
  EXPECT_TRUE(Loaded("<TIpParamAndStore>: {\r\n\t-1 1001 -1 4 100 -1 0 0 0 1 0\r\n"
                     "\t-1 1002 -1 5 100 -1 0 0 0 1 0\r\n}\r\n")
                  .IpMultipleMixLocs());
}

// ----------------------------------------------------------- key texts

struct PiKeyTextCase {
  // The ids to be formatted, in element order from mode to signal.
  QClavis key;
  // Kept as a plain int so that the table can also hold 7, which is treated like 0. Value 1 shows
  // the id of each element, 2 shows it just for elements without a name, 0 shows none.
  int showId;
  // One bit for each element, the lowest for the mode. So 0x20 selects the signal alone and 0x24,
  // which is 0x20 + 0x04, the channel and the signal.
  unsigned mask;
  // The expected text. Selected elements keep their place even without any text: with show id 0
  // the unnamed channel 3 leaves two blanks between its slashes.
  const wchar_t* text;
};

TEST_F(ParamInstance, KeyTextsByShowIdModeAndMask) {
  const Facade facade = Loaded(kPiKeys);
  // Channel 3 has no name; the location is unset.
  const QClavis key(1, 1001, 3, -1, 102, 10);
  // All six elements are covered by one key: 3 is a channel without a name and shows as [3], and
  // -1 is an unset location that shows as (Nil). Where ids are shown, the unset one appears as
  // well, as (Nil) [-1].
  const PiKeyTextCase cases[] = {
      {key, 1, 0x3F, L"Run [1] / SpecValue [1001] / [3] / (Nil) [-1] / Order 2 [102] / Torque [10]"},
      {key, 2, 0x3F, L"Run / SpecValue / [3] / (Nil) / Order 2 / Torque"},
      {key, 0, 0x3F, L"Run / SpecValue /  / (Nil) / Order 2 / Torque"},
      {key, 7, 0x3F, L"Run / SpecValue /  / (Nil) / Order 2 / Torque"},
      {key, 1, 0x20, L"Torque [10]"},
      {key, 2, 0x24, L"[3] / Torque"},
      {key, 2, 0x00, L""},
      // An unknown instrument has its fallback name, so no id with mode 2.
      {QClavis(-1, 4711, 2, 4, -1, -1), 2, 0x0F, L"(Nil) / (Instr. 4711) / Ch2 / Loc4"},
  };
  for (const PiKeyTextCase& c : cases) {
    const auto showId = static_cast<Facade::show_id_t>(c.showId);
    const std::bitset<6> mask(c.mask);
    EXPECT_EQ(std::wstring(facade.FormatClavisText(c.key, showId, mask)), c.text) << c.showId << " " << c.mask;
    SClavis plain;
    // Copies the six ids in order, which works because idx and element number the key's parts
    // alike. The three key types must then give the same text for each show id and mask.
    std::copy(std::begin(c.key.idx), std::end(c.key.idx), plain.element);
    EXPECT_EQ(facade.FormatClavisText(plain, showId, mask), facade.FormatClavisText(c.key, showId, mask));
    EXPECT_EQ(facade.FormatClavisText(CClavis(plain), showId, mask), facade.FormatClavisText(c.key, showId, mask));
  }
}

TEST_F(ParamInstance, InstrumentWithParameterTexts) {
  const Facade facade = Loaded(kPiKeys);
  // One string receives the results of all calls. Each result is copied into a std::wstring for
  // the comparison before the next call writes to it again.
  CString out;
  // 2001 has two parameters, 1001 only one.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, 2001, 101)), L"Spectral track Order3");
  // The text is returned and also left in the string passed in; callers may use either.
  EXPECT_EQ(out, CString(L"Spectral track Order3"));
  // Instrument 1001 has a single parameter, 102, so its name tells nothing more and "Order 2" is
  // left out.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, 1001, 102)), L"SpecValue");
  // Without an instrument the parameter's own one.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, -1, 100)), L"Spectral track Order 2");
  // Parameter 102 leads to instrument 1001, and the rule for a single parameter applies to the
  // instrument found this way too.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, -1, 102)), L"SpecValue");
  // Parameter 999 has no record and so no instrument, which leaves -1 and its fallback name.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, -1, 999)), L"(Instr. -1)");
  // Instrument 2001 has several parameters, so the parameter's part is appended even though 999
  // has no name. The joining blank stays at the end of the text.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, 2001, 999)), L"Spectral track ");
  // The form that takes a key uses its instrument and parameter, here 2001 and 101; mode, channel,
  // location and signal do not appear in the text.
  EXPECT_EQ(std::wstring(facade.FormatInstrParamText(out, QClavis(1, 2001, 2, 4, 101, 10))),
            L"Spectral track Order3");
}

TEST_F(ParamInstance, LocationWithChannelTexts) {
  const Facade facade = Loaded(kPiProperties);
  // The expected text depends on the channel's type bits, on how many channels share that type,
  // and on the location's property. FixA and FixB both have type 4, so FixA must be named; Fix is
  // the one channel of type 5, and with Gear the location is enough.
  struct {
    int location;
    int channel;
    // Asks for the channel even where the text would do without it. It can also bring in the
    // location: for location 4 and channel 12, false gives "Mixed" and true gives "Mixed (Gear)".
    bool channelAlways;
    const wchar_t* text;
  } const cases[] = {
      {4, 11, false, L"Gear Sync"},         // synchronous: location, blank, channel
      {4, 12, false, L"Mixed"},             // the only mixed channel of its type
      {4, 12, true, L"Mixed (Gear)"},       // unless the channel is always shown
      {4, 16, false, L"SyncMixed"},         // mixed with synchronous, alone of type 3
      {5, 13, false, L"Shaft (FixA)"},      // fixed, and two channels of that type
      {4, 17, false, L"Gear"},              // fixed alone: the location names the channel
      {5, 17, true, L"Fix"},                // a location that lends no name
      {6, 17, false, L"Housing"},           // a location without record
      {5, 18, false, L"Bare"},              // a channel without record: type 0, none of it
      {-1, -1, false, L""},
  };
  CString out;
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(facade.FormatLocaChanText(out, c.location, c.channel, c.channelAlways)), c.text)
        << c.location << " " << c.channel;
    // The same rows through the form that takes a key. The key holds channel before location, the
    // reverse of the parameter order in the call above; swapping them would look up location 4 as
    // a channel.
    EXPECT_EQ(std::wstring(facade.FormatLocaChanText(out, QClavis(-1, -1, c.channel, c.location, -1, -1),
                                                     c.channelAlways)),
              c.text);
  }
}

TEST_F(ParamInstance, NiceKeyTextsAlwaysHoldThreeJoiners) {
  // The added row makes channel 2 synchronous, which is why its texts below read "Loc4 Ch2",
  // location first.
  const Facade facade = Loaded(std::string(kPiKeys) + "<TChannelProperty>: {\r\n\t2 1 -1\r\n}\r\n");
  // The four parts are mode, instrument with parameter, location with channel, and signal. An
  // empty part still keeps its joiners: the third one has no text here and leaves two blanks
  // between the bars.
  EXPECT_EQ(std::wstring(facade.FormatClavisTextNice(QClavis(), false, L"|")), L"(Nil) | (Instr. -1) |  | (Nil)");
  EXPECT_EQ(std::wstring(facade.FormatClavisTextNice(CClavis(), false, L"|")), L"(Nil) | (Instr. -1) |  | (Nil)");
  EXPECT_EQ(std::wstring(facade.FormatClavisTextNice(QClavis(1, 2001, 2, 4, 100, 10), false, L"-")),
            L"Run - Spectral track Order 2 - Loc4 Ch2 - Torque");
  // With a null joiner the blanks on both sides of it remain, so the parts stand two blanks apart.
  EXPECT_EQ(std::wstring(facade.FormatClavisTextNice(QClavis(1, 1001, 2, 4, 102, 10), false, nullptr)),
            L"Run  SpecValue  Loc4 Ch2  Torque");
  // Cut silently at 499 characters.
  const std::wstring wide(300, L'=');
  // The uncut text would pass the limit inside the second joiner: 6 characters up to the first
  // joiner, 300 for it, 13 for the instrument with its blanks make 319, and 300 more make 619.
  const CString cut = facade.FormatClavisTextNice(CClavis(), false, wide.c_str());
  EXPECT_EQ(cut.GetLength(), 499);
  // The start of the text is intact, so the cut takes characters off the end.
  EXPECT_EQ(std::wstring(cut.Left(8)), L"(Nil) ==");
}

// ----------------------------------------------------------- the id switch

// An in-memory project, so that the Messages sea exists.
class ParamInstanceSeas : public ParamInstance {
protected:
  // Runs after the base fixture's own set-up. A failed ASSERT in SetUp makes gtest skip the test
  // body, so the tests can rely on the seas being there.
  void SetUp() override {
    ParamInstance::SetUp();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }
  // Undoes the set-up in reverse order: the store is released while the seas still exist, then the
  // seas, then the base fixture.
  void TearDown() override {
    m_store.reset();
    // The seas are process-wide. Were they left in place, the test that requires a missing
    // Messages sea would fail at its first check if it ran later.
    CSeaBase::Cleanup();
    ParamInstance::TearDown();
  }
};

TEST_F(ParamInstance, WithoutAMessagesSeaIdsAreShownOnlyForUnnamedElements) {
  // The precondition of the whole test, hence ASSERT: with a sea present, the switch would be
  // stored and the expectations below would not hold.
  ASSERT_EQ(CSeaBase::MessagesSea(), nullptr);
  // Without a sea there is nowhere to keep the switch, so setting it has no effect and the next
  // read still says false.
  Facade::ShowIdsInDialogs(true);
  EXPECT_FALSE(Facade::ShowIdsInDialogs());
  const Facade facade = Loaded(kPiKeys);
  // The form without a show id takes it from the switch. Mask 0x05 selects bits 0 and 2, mode and
  // channel: mode 1 is named Run and shows no id, channel 3 has no name and shows its id.
  EXPECT_EQ(std::wstring(facade.FormatClavisText(QClavis(1, -1, 3, -1, -1, -1), std::bitset<6>(0x05))),
            L"Run / [3]");
}

TEST_F(ParamInstanceSeas, TheMessagesSeaSwitchShowsEveryId) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  // ASSERT and not EXPECT, because the pointer is dereferenced right below.
  ASSERT_NE(messages, nullptr);
  EXPECT_FALSE(Facade::ShowIdsInDialogs());
  EXPECT_FALSE(messages->HasEntry(L"ShowIdsInDialogs")) << "reading creates nothing";
  const Facade facade = Loaded(kPiKeys);
  const QClavis key(1, -1, 3, -1, -1, -1);
  const std::bitset<6> mask(0x05);
  // The same text as without a sea: with the switch off, just the unnamed channel shows its id.
  EXPECT_EQ(std::wstring(facade.FormatClavisText(key, mask)), L"Run / [3]");

  Facade::ShowIdsInDialogs(true);
  EXPECT_TRUE(Facade::ShowIdsInDialogs());
  // Reads the entry past the facade, with false as the default. The true can then come from a
  // stored entry alone.
  EXPECT_TRUE(messages->LookupGetBool(L"ShowIdsInDialogs", 0, false));
  // The switch takes effect at the next call, on a facade made before it was set. Mode 1 now shows
  // its id although it has a name.
  EXPECT_EQ(std::wstring(facade.FormatClavisText(key, mask)), L"Run [1] / [3]");
  // The forms for the other two key types must follow the switch as well.
  SClavis plain;
  std::copy(std::begin(key.idx), std::end(key.idx), plain.element);
  EXPECT_EQ(std::wstring(facade.FormatClavisText(plain, mask)), L"Run [1] / [3]");
  EXPECT_EQ(std::wstring(facade.FormatClavisText(CClavis(plain), mask)), L"Run [1] / [3]");
  Facade::ShowIdsInDialogs(false);
  EXPECT_FALSE(Facade::ShowIdsInDialogs());
}

// ----------------------------------------------------------- signal units

TEST_F(ParamInstance, ApplicationSignalUnits) {
  // The last two values of each property row are the unit code and the exponent. Signal 1 has code
  // 14 with exponent 3 and signal 4 code 14 with exponent 1. The text "old" is a marker that shows
  // whether a query rewrote the record.
  Facade facade = Loaded(
      "<TApplicationSignal>: {\r\n\t1 A\r\n\t2 B\r\n\t3 C\r\n\t4 D\r\n\t5 E\r\n}\r\n"
      "<TAppSignalProperty>: {\r\n\t1 0 old 1 14 3\r\n\t2 0 ---- 1 1 0\r\n\t3 0 mV 1 1 0\r\n"
      "\t4 0 old 1 14 1\r\n\t5 0 ---- 1 31 0\r\n}\r\n");
  // Checks all four parts of a unit, since a unit of kind none could still carry an exponent, a
  // power or a reference value left over from the record.
  auto isDefault = [](const CMeasuringUnit& unit) {
    return unit.unit() == cuNone && unit.exponent() == 0 && unit.power() == 1 && unit.logref() == 1.0f;
  };
  EXPECT_TRUE(isDefault(facade.ApplicationSignalUnit(99))) << "unknown signal";
  EXPECT_TRUE(isDefault(facade.ApplicationSignalUnit(2))) << "code 1 with ----";
  EXPECT_TRUE(isDefault(facade.ApplicationSignalUnit(5))) << "code above 30 with ----";

  // A standard code: the unit of code and exponent, its text into the record.
  const CMeasuringUnit kiloNewtonMetre = facade.ApplicationSignalUnit(1);
  EXPECT_EQ(kiloNewtonMetre.unit(), static_cast<std::uint32_t>(cuNewtonMetre));
  // The exponent 3 of the record arrives unchanged, in contrast to the 1 of signal 4 below.
  EXPECT_EQ(kiloNewtonMetre.exponent(), 3);
  // The expected text comes from the unit class itself, so the test does not fix how the prefix
  // and the unit are spelled.
  const CString kiloText = CMeasuringUnit(cuNewtonMetre, 3).prefixunit(false);
  // Makes sure that the expected text differs from the marker. If they were equal, the next check
  // would pass even though nothing had been written.
  EXPECT_NE(kiloText, CString(L"old"));
  // Asking for the unit has a side effect: it replaces the unit text in the store's record, so
  // anyone who reads the record afterwards sees the new text.
  EXPECT_EQ(std::wstring(m_store->m_TAppSignalProperty.find(QIdx1(1))->second.unit_text), std::wstring(kiloText));
  // The exponents -1 and 1 count as none.
  EXPECT_EQ(facade.ApplicationSignalUnit(4).exponent(), 0);
  // The rewritten text follows the exponent actually used: the record says 1, the unit has 0, and
  // the text is the one without a prefix.
  EXPECT_EQ(std::wstring(m_store->m_TAppSignalProperty.find(QIdx1(4))->second.unit_text),
            std::wstring(CMeasuringUnit(cuNewtonMetre).prefixunit(false)));

  // Any other code reads the record's text, which stays.
  const CMeasuringUnit millivolt = facade.ApplicationSignalUnit(3);
  // Compared with a unit parsed from the same text, so the check holds whatever parts the parser
  // makes of mV.
  EXPECT_TRUE(millivolt == CMeasuringUnit(CString(L"mV")));
  EXPECT_EQ(std::wstring(m_store->m_TAppSignalProperty.find(QIdx1(3))->second.unit_text), L"mV");
}

// ----------------------------------------------------------- the type-name combo box

class ParamInstanceCombo : public ParamInstance {
protected:
  // The host window has to exist first, as it is the parent of the combo box. CBS_SORT is left out
  // of the style, so the box does not reorder the items and their order is the one in which the
  // facade added them.
  void SetUp() override {
    ParamInstance::SetUp();
    ASSERT_TRUE(m_host.Make());
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 200, 150),
                               &m_host, 101));
  }
  // Destroying the host also destroys its child, the combo box. The messages still waiting are
  // then handled before the base fixture is torn down, so they do not reach the next test.
  void TearDown() override {
    m_host.DestroyWindow();
    uitest::PumpPending();
    ParamInstance::TearDown();
  }

  // Reads the box back as pairs of text and item data, in the order shown. The item data holds the
  // type's id, so a comparison also notices a name that got the wrong id.
  std::vector<std::pair<std::wstring, int>> Items() {
    std::vector<std::pair<std::wstring, int>> items;
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      CString text;
      m_combo.GetLBText(i, text);
      items.emplace_back(std::wstring(text), static_cast<int>(m_combo.GetItemData(i)));
    }
    return items;
  }

  pellarintest::CControlHostWnd m_host;
  CComboBox m_combo;
};

TEST_F(ParamInstanceCombo, FillsTheTypeNamesAndKeepsOrChoosesTheSelection) {
  // The rows come as 3, 1, 2 and the box must list 1, 2, 3.
  const Facade facade = Loaded("<TAliasType>: {\r\n\t3 Gamma\r\n\t1 Alpha\r\n\t2 Beta\r\n}\r\n");
  // An item from before the fill; it must be gone afterwards, which the comparison of all items
  // proves.
  m_combo.AddString(L"stale");
  // The result is the number of names, not the selected index: it is 3 here, while Beta is
  // selected at index 1.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, L"Beta"), 3);
  const std::vector<std::pair<std::wstring, int>> names = {{L"Alpha", 1}, {L"Beta", 2}, {L"Gamma", 3}};
  EXPECT_EQ(Items(), names);
  EXPECT_EQ(m_combo.GetCurSel(), 1);

  // No text given: the current selection is kept.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, nullptr), 3);
  EXPECT_EQ(Items(), names);
  // Filling rebuilds the list, and the selection survives that: Beta stays selected at index 1.
  EXPECT_EQ(m_combo.GetCurSel(), 1);
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, L""), 3);
  EXPECT_EQ(m_combo.GetCurSel(), 1);

  // A text that is not among the names leaves no selection.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, L"Delta"), 3);
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
  // Nothing is selected at this point, so there is no text to keep. The box stays without a
  // selection and does not fall back to the first item.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, nullptr), 3);
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
}

TEST_F(ParamInstanceCombo, WithoutNamesTheTextBecomesTheOnlyItem) {
  const Facade facade = Loaded("");
  // The result counts the names in the table, so it is 0 although the box then holds one item.
  // Callers cannot take it as the number of items.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, L"Type X"), 0);
  ASSERT_EQ(m_combo.GetCount(), 1);
  CString text;
  m_combo.GetLBText(0, text);
  EXPECT_EQ(text, CString(L"Type X"));
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  // Filled again without a text, the selected item's text is kept.
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, nullptr), 0);
  EXPECT_EQ(m_combo.GetCount(), 1);
  // The kept text is added as an item and selected again, so repeated fills neither lose it nor
  // pile up copies.
  EXPECT_EQ(m_combo.GetCurSel(), 0);

  // Takes away the last source of a text: with no names, no argument and no selected item, the box
  // stays empty.
  m_combo.ResetContent();
  EXPECT_EQ(facade.FillTypeNameCombo(m_combo, nullptr), 0);
  EXPECT_EQ(m_combo.GetCount(), 0);
}

}  // namespace

}  // namespace paraminstancetest
