// The parameter store: its catalogue of tables, the load from the table set
// or the lake with its version check and its texts, the bad-input rules,
// the integrity check, the refinement and the clearing passes.

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using PsLines = std::vector<std::wstring>;

// Both the catalogue test and the dump test compare against this list element by element, so
// position matters as much as spelling. A table added to, removed from or moved within the store
// has to be changed at the same place here.
const wchar_t* const kPsCatalogue[] = {
    L"<TMode>", L"<TChannel>", L"<TLocation>", L"<TInstrument>", L"<TInstrumentParam>", L"<TPhysMode>",
    L"<TResamplingGroup>", L"<TProcessingUnit>", L"<TSensorGroup>", L"<TTrigger>", L"<TApplicationSignal>",
    L"<TSignalUnit>", L"<TAliasType>", L"<TAliasBench>", L"<TModeProperty>", L"<TModeTranslate>",
    L"<TChannelProperty>", L"<TChannelInheritance>", L"<TLocationProperty>", L"<TRotorSpeed>", L"<TBaseOrder>",
    L"<TGearDiameter>", L"<TVirtual2PhysGear>", L"<TSpeedSource>", L"<TRotorSpeedSource>",
    L"<TRotorSpeedReference>", L"<TOrderSource2Rotor>", L"<TTEMeasurement>", L"<TTEOperation>",
    L"<TSensorGroupList>", L"<TResamplingM>", L"<TAppSignalProperty>", L"<TTpSensorConfig>",
    L"<TTpSensorConfigProperty>", L"<TSignalDispatch>", L"<TTriggerParam>", L"<TAutoModeParamOrder>",
    L"<TAutoModeParam>", L"<TAutoModeSequence>", L"<TIpParamAndStore>", L"<TIpSpectralValue>",
    L"<TIpSpectralTrack>", L"<TIpResidualTrack>", L"<TIpCrest>", L"<TIpRms>", L"<TIpPeak>", L"<TIpKurtosis>",
    L"<TIpHoelder>", L"<TIpRatioTest>", L"<TIpDiffTest>", L"<TIpSP>", L"<TIpSgArea>", L"<TIpCrestTrack>",
    L"<TIpRmsTrack>", L"<TIpPeakTrack>", L"<TIpKurtosisTrack>", L"<TIpHoelderTrack>", L"<TIpModulationTrack>",
    L"<TIpVarAreaTrack>", L"<TIpSgAreaTrack>", L"<TIpCatCurve>", L"<TIpSpectrum>", L"<TIpModSpectrogram>",
    L"<TIpTimeSignal>", L"<TIpSgSection>", L"<TIpSpectralDev>", L"<TIpCepstrum>", L"<TIpSpectrogram>",
    L"<TIpSFTrack>", L"<TIpSFTimeSignal>", L"<TIpTrackInterval>", L"<TIpCurveMax>", L"<TIpCurvePolygon>",
    L"<TIpSvCurve>", L"<TIpSvTrend>", L"<TIpTrackTransform>", L"<TIpCurveTrend>", L"<TIpCurveTrackTrend>",
    L"<TIpTrackRegression>", L"<TIpCvValue>", L"<TIpSvBinOp>", L"<TIpTrackBinOp>", L"<TIpCvTrack>",
    L"<TIpSignalGuard>", L"<TIpTrackPolygon>", L"<TIpRunTest>", L"<TLimitClass>", L"<TLimSValue>",
    L"<TLimCValue>", L"<TIpPolygon>", L"<TIpPolygonValue>", L"<TIpPolygonProperty>", L"<TLimArea>",
    L"<TRelativeLimit>", L"<TErrorCode>", L"<TExternalError>", L"<TErrorGroup>", L"<TShadowGroupProperty>",
    L"<TRetype>", L"<TClavisUserNames>", L"<TAuxStrings>", L"<TLearnProcedures>", L"<TIpLearnParams>",
    L"<TExternalName>"};

// Works on a table or map whose key has an idx array. Only the first key element is collected, in
// the container's own order, so rows of a longer key that differ further on show up as repeated
// numbers.
template <class Map>
std::vector<int> PsKeys(const Map& map) {
  std::vector<int> keys;
  for (const auto& entry : map)
    keys.push_back(entry.first.idx[0]);
  return keys;
}

// Two application signals and two instrument parameters of instrument 2001.
const char kPsBase[] =
    "<TApplicationSignal>: {\r\n\t1 Torque\r\n\t2 Time\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t1 0 Nm 1 0 0\r\n\t2 4 s 1 0 0\r\n}\r\n"
    "<TInstrument>: {\r\n\t2001 \"Spectral track\"\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t100 2001 \"Order 2\" 2 7 8\r\n\t101 2001 Order3 1 0 0\r\n}\r\n";

// ----------------------------------------------------------- the catalogue

TEST(ParamStoreCatalogue, HoldsTheHundredAndFourTablesInCatalogueOrder) {
  CQtParamStore store;
  std::vector<std::wstring> names;
  // Table() returns null for the first index past the end, which stops the loop. The cast is to a
  // reference, so a table that is not a CQParamBaseTable throws std::bad_cast and fails the test
  // instead of being skipped.
  for (unsigned i = 0; store.Table(i); ++i)
    names.push_back(dynamic_cast<const CQParamBaseTable&>(*store.Table(i)).list_name);
  EXPECT_EQ(names, PsLines(std::begin(kPsCatalogue), std::end(kPsCatalogue)));
  // Ties the constant to what Table() really hands out; the comparison above would not notice a
  // table_count that had drifted.
  EXPECT_EQ(names.size(), std::size_t{CQtParamStore::table_count});

  // The store has only been constructed at this point, nothing was loaded, so these groups must
  // come from construction alone.
  EXPECT_EQ(PsKeys(store.m_IpSvOfSpec), (std::vector<int>{1001, 2001, 2007}));
  EXPECT_EQ(PsKeys(store.m_IpTimeCalcVal), (std::vector<int>{1002, 1003, 1004, 1005}));
  EXPECT_EQ(PsKeys(store.m_IpCalcTrack), (std::vector<int>{2002, 2003, 2004, 2005, 2006}));
  EXPECT_EQ(PsKeys(store.m_IpSvBinOp), (std::vector<int>{10201, 11201}));
  EXPECT_EQ(PsKeys(store.m_IpSimpleTrack), (std::vector<int>{1050, 1051, 2600, 2900, 3500, 5000, 5001, 21000}));
  // 2001 is one of the keys of m_IpSvOfSpec above and must not turn up among the simple tracks as
  // well.
  EXPECT_EQ(store.m_IpSimpleTrack.count(QIdx1(2001)), 0u);
  // Tables of one record type are separate tables.
  EXPECT_NE(static_cast<const void*>(&store.m_TIpSpectrum), static_cast<const void*>(&store.m_TIpModSpectrogram));
}

// ----------------------------------------------------------- the sources

class ParamStoreLoad : public StoreLoadingTest {};

TEST_F(ParamStoreLoad, AFilledTableSetIsReadAndTheLakeNotConsulted) {
  // The two sources carry different mode ids, 1 in the lake and 2 in the set, and different base
  // types, so the result shows which one was read.
  CLake lake = ReadLake(std::string(pellarintest::kStoreVersionLines) + "<TMode>: {\r\n\t1 FromLake\r\n}\r\n" +
                        "<QType><FBaseName>: LakeType\r\n");
  ParamDb::CParameterTableSet::TableSet() =
      pellarintest::StoreLoadingTableSet(std::string(pellarintest::kStoreVersionLines) +
                                         "<TMode>: {\r\n\t2 FromSet\r\n}\r\n<QType><FBaseName>: \"Set type\"\r\n");
  CParameterLake::Lake() = lake;
  CQtParamDistillery store;
  ASSERT_TRUE(store.ReadTablesFromCandidateLake());
  EXPECT_EQ(PsKeys(store.m_TMode), std::vector<int>{2});
  EXPECT_EQ(store.BaseType(), CString(L"Set type"));
  EXPECT_TRUE(store.Initialized());

  // A set whose version fails wins all the same: the load fails untouched.
  ParamDb::CParameterTableSet::TableSet()[L"<DbDesign.CacheVersion>"].rows = {{215}};
  // Emptied so that the count below covers the failing reload alone.
  m_messages.clear();
  EXPECT_FALSE(store.ReadTablesFromCandidateLake());
  // Still 2 and not 1: the lake holds valid version lines, yet a refused set does not make the
  // load fall back to it. The version is judged before the tables are emptied, otherwise the old
  // row would be gone.
  EXPECT_EQ(PsKeys(store.m_TMode), std::vector<int>{2});
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].style, PrWin::Error);
  EXPECT_TRUE(store.Initialized());  // a failed reload keeps the flag
}

TEST_F(ParamStoreLoad, AVersionAndAStoreFromTheLakeWhenTheSetIsEmpty) {
  ASSERT_TRUE(Load(Source::lake, std::string(kPsBase) + "<QLearn><FLearnArcName>: learn.arc rest\r\n"));
  EXPECT_EQ(PsKeys(m_store->m_TApplicationSignal), (std::vector<int>{1, 2}));
  EXPECT_EQ(m_store->LearnFileName(), CString(L"learn.arc"));
  // A load from the lake must not fill the table set as a side effect, because a filled set takes
  // precedence and would hide the lake from the next load.
  EXPECT_TRUE(ParamDb::CParameterTableSet::TableSet().empty());

  // Versions the check refuses change nothing, from either source.
  for (Source source : {Source::lake, Source::table_set}) {
    // Three ways to be refused: another major number, the major number 216 with minor 0, and no
    // version entries at all. A missing version counts as a refusal, not as a match.
    for (const char* version : {"<DbDesign.CacheVersion>: 217\r\n<DbDesign.CacheMinorVersion>: 1\r\n",
                                "<DbDesign.CacheVersion>: 216\r\n<DbDesign.CacheMinorVersion>: 0\r\n", ""}) {
      SCOPED_TRACE(version);
      m_messages.clear();
      // The refused text offers signal 5, so if its tables were read in spite of the version, the
      // keys would change from 1 and 2 to 5.
      EXPECT_FALSE(Reload(source, std::string(version) + "<TApplicationSignal>: {\r\n\t5 Other\r\n}\r\n", false));
      EXPECT_EQ(PsKeys(m_store->m_TApplicationSignal), (std::vector<int>{1, 2}));
      EXPECT_EQ(m_store->LearnFileName(), CString(L"learn.arc"));
      // Exactly one message per refused load; the list is emptied at the start of each round.
      EXPECT_EQ(m_messages.size(), 1u);
    }
  }
}

TEST_F(ParamStoreLoad, AVersionCellThatIsNoExactIntegerFailsTheLoadQuietly) {
  ASSERT_TRUE(Load(Source::table_set, kPsBase));
  // Dropping the fraction would turn 216.5 into 216, so the cell has to be rejected as no exact
  // integer rather than converted.
  Fill(Source::table_set, std::string("<DbDesign.CacheVersion>: 216.5\r\n<DbDesign.CacheMinorVersion>: 1\r\n") +
                              "<TApplicationSignal>: {\r\n\t5 Other\r\n}\r\n");
  // Starts as true so that a throwing load, which would skip the assignment, also fails the check
  // after the call.
  bool loaded = true;
  EXPECT_NO_THROW(loaded = m_store->ReadTablesFromCandidateLake());
  EXPECT_FALSE(loaded);
  EXPECT_EQ(PsKeys(m_store->m_TApplicationSignal), (std::vector<int>{1, 2}));
}

TEST_F(ParamStoreLoad, TheFourTextsOfTheTableSet) {
  Fill(Source::table_set, std::string(pellarintest::kStoreVersionLines) + "<QCalib><FCalibFileName>: cal.dat\r\n" +
                              "<QType><FAliasName>: 17\r\n");
  // operator[] creates the entry, which gives a key that exists but has no first row to read. The
  // load must treat it like a missing text.
  ParamDb::CParameterTableSet::TableSet()[L"<QType><FBaseName>"];  // an entry without rows
  CQtParamDistillery store;
  ASSERT_TRUE(store.ReadTablesFromCandidateLake());
  EXPECT_EQ(store.CalibFileName(), CString(L"cal.dat"));
  EXPECT_EQ(store.BaseType(), CString());
  EXPECT_EQ(store.AliasType(), CString());  // a number cell: no text
  EXPECT_EQ(store.LearnFileName(), CString());
  // FLearnArcName was not among the texts given to Fill, yet after the load its key is expected in
  // the set like the other three. The presence of a key therefore says nothing about whether a
  // text was supplied.
  const ParamDb::CDbTableSet& set = ParamDb::CParameterTableSet::TableSet();
  for (const wchar_t* key : {L"<QLearn><FLearnArcName>", L"<QCalib><FCalibFileName>", L"<QType><FBaseName>",
                             L"<QType><FAliasName>"})
    EXPECT_EQ(set.count(key), 1u) << CStringA(key).GetString();
}

TEST_F(ParamStoreLoad, EachLakeTextIsTheFirstTokenOfItsValue) {
  // Covers three shapes of value: leading blanks before a quoted token whose inner blank belongs
  // to the text, a bare token that ends at the first blank, and an opening quote without a closing
  // one, which takes the rest of the value. FAliasName is left out and must read as empty.
  ASSERT_TRUE(Load(Source::lake, "<QLearn><FLearnArcName>:   \"learn file.arc\" more\r\n"
                                 "<QCalib><FCalibFileName>: first second\r\n"
                                 "<QType><FBaseName>: \"open to the end\r\n"));
  EXPECT_EQ(m_store->LearnFileName(), CString(L"learn file.arc"));
  EXPECT_EQ(m_store->CalibFileName(), CString(L"first"));
  EXPECT_EQ(m_store->BaseType(), CString(L"open to the end"));
  EXPECT_EQ(m_store->AliasType(), CString());
}

// ----------------------------------------------------------- bad input

TEST_F(ParamStoreLoad, BadRowsUnknownTablesAndRepeatedKeysLeaveTheRestLoaded) {
  for (Source source : {Source::lake, Source::table_set}) {
    SCOPED_TRACE(source == Source::lake ? "lake" : "table set");
    m_messages.clear();
    ASSERT_TRUE(Load(source, std::string(kPsBase) + "<TUnknownTable>: {\r\n\t1 2 3\r\n}\r\n" +
                                 "<TSignalDispatch>: {\r\n\t1 10\r\n\t2 zwei\r\n\t1 11\r\n\t3 30\r\n}\r\n"));
    // A cell the table set cannot convert ends that table's read, the rows
    // before it staying; the lake leaves the bad line out.
    EXPECT_EQ(pellarintest::Rows(m_store->m_TSignalDispatch),
              (source == Source::lake ? PsLines{L"1 | 10", L"3 | 30"} : PsLines{L"1 | 10"}));
    // Fatal on purpose: back() on an empty vector is undefined, so the next line may run only when
    // there is a message.
    ASSERT_FALSE(m_messages.empty());
    EXPECT_NE(m_messages.back().text.find(L"<TSignalDispatch>"), std::wstring::npos);
    // The tables next to the bad one are unharmed, whichever way the source handles the bad row.
    EXPECT_EQ(PsKeys(m_store->m_TApplicationSignal), (std::vector<int>{1, 2}));
  }
}

// ----------------------------------------------------------- integrity

TEST_F(ParamStoreLoad, SignalNamesAndPropertiesMustHoldTheSameIds) {
  struct Case {
    const char* names;
    const char* properties;
    bool congruent;
  };
  // Covers a missing property, a surplus property, and two rows on each side with ids 1, 3 against
  // 1, 2. In that third case the counts agree, so comparing sizes is not enough. The last case
  // shows that gaps in the numbering are fine as long as both tables have them.
  const Case cases[] = {
      {"1 a\r\n\t2 b\r\n\t3 c", "1 0\r\n\t2 0", false},
      {"1 a\r\n\t2 b\r\n\t3 c", "1 0\r\n\t2 0\r\n\t3 0\r\n\t4 0", false},
      {"1 a\r\n\t3 c", "1 0\r\n\t2 0", false},
      {"1 a\r\n\t3 c", "1 0\r\n\t3 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    m_messages.clear();
    // The opening text supplies the tab of the first row only, which is why the case strings carry
    // a line break and a tab between their rows but none in front.
    const std::string text = std::string("<TApplicationSignal>: {\r\n\t") + c.names + "\r\n}\r\n" +
                             "<TAppSignalProperty>: {\r\n\t" + c.properties + "\r\n}\r\n";
    // The integrity result is the load's return value, and the flag checked next has to agree with
    // it.
    EXPECT_EQ(Load(Source::lake, text), c.congruent);
    EXPECT_EQ(m_store->Initialized(), c.congruent);
    EXPECT_EQ(Texts(), c.congruent ? PsLines{}
                                   : PsLines{L"CQtParamDistillery::CheckIntegrity(): Tables 'ApplicationSignal' and "
                                             L"'AppSignalProperty' are incongruent\n"});
  }
  EXPECT_TRUE(Load(Source::lake, ""));  // two empty tables agree
}

TEST_F(ParamStoreLoad, TheTimeSignalIsTheLowestPropertyOfKindFour) {
  // The second column is the kind. Signals 5 and 7 both have kind 4 and the lower id is taken;
  // signal 3 has kind 1 and is passed over although its id is lower still.
  ASSERT_TRUE(Load(Source::lake, "<TApplicationSignal>: {\r\n\t3 a\r\n\t5 b\r\n\t7 c\r\n}\r\n"
                                 "<TAppSignalProperty>: {\r\n\t3 1\r\n\t5 4\r\n\t7 4\r\n}\r\n"));
  EXPECT_EQ(CQtParamDistillery::TimeSignalId(), 5);
  ASSERT_TRUE(Load(Source::lake, "<TApplicationSignal>: {\r\n\t3 a\r\n}\r\n<TAppSignalProperty>: {\r\n\t3 1\r\n}\r\n"));
  // The id is read through the class, not through a store, so it outlives a single load. A load
  // without a property of kind 4 has to set it back to -1, or the 5 from before would remain.
  EXPECT_EQ(CQtParamDistillery::TimeSignalId(), -1);
  // A load that fails its integrity check leaves it.
  ASSERT_TRUE(Load(Source::lake, kPsBase));
  EXPECT_EQ(CQtParamDistillery::TimeSignalId(), 2);
  // One signal name and no property: incongruent, so the load stops before a new time signal is
  // taken over and the 2 stays.
  EXPECT_FALSE(Load(Source::lake, "<TApplicationSignal>: {\r\n\t3 a\r\n}\r\n"));
  EXPECT_EQ(CQtParamDistillery::TimeSignalId(), 2);
}

// ----------------------------------------------------------- refinement

TEST_F(ParamStoreLoad, InstrumentParametersAndTheirRelativeLimitsFollowAReload) {
  // The first six numbers are the clavis key in the order mode, instrument, channel, location,
  // parameter, signal; the last two are the values. The instrument is given as -1 throughout, and
  // refinement has to fill it in from the parameter's owner.
  const std::string limits = "<TRelativeLimit>: {\r\n\t-1 -1 -1 -1 100 -1 1 2\r\n\t-1 -1 -1 -1 -1 -1 3 4\r\n"
                             "\t-1 -1 5 -1 101 -1 5 6\r\n}\r\n";
  ASSERT_TRUE(Load(Source::lake, kPsBase + limits));
  ASSERT_EQ(m_store->InstrumentParams().size(), 2u);
  // Refers into the map that a reload rebuilds. The checks after the reload call at(100) afresh
  // instead of using this reference again.
  const CVInstrumentParam& first = m_store->InstrumentParams().at(100);
  EXPECT_EQ(first.instrument, 2001);
  EXPECT_STREQ(first.name, L"Order 2");
  EXPECT_EQ(first.value_4, 7u);
  EXPECT_EQ(first.value_5, 8u);
  // Parameters 100 and 101 both belong to 2001, so their rows get that instrument. The row without
  // a parameter keeps -1 and now sorts first, since -1 is less than 2001.
  EXPECT_EQ(pellarintest::Rows(m_store->m_TRelativeLimit),
            (PsLines{L"-1 -1 -1 -1 -1 -1 | 3 4", L"-1 2001 -1 -1 100 -1 | 1 2", L"-1 2001 5 -1 101 -1 | 5 6"}));
  // Looking the row up by its new key shows that the map is ordered by the refined keys. A key
  // altered in place, without inserting the row anew, could be printed correctly and still not be
  // found.
  EXPECT_NE(m_store->m_TRelativeLimit.find(QClavis(-1, 2001, -1, -1, 100, -1)), m_store->m_TRelativeLimit.end());

  // Parameter 100 moves to instrument 2002 and is renamed; 101 is removed.
  const std::string signals = "<TApplicationSignal>: {\r\n\t1 Torque\r\n}\r\n<TAppSignalProperty>: {\r\n\t1 0\r\n}\r\n";
  // Instrument is -1 again, so the 2002 expected below can only come from the reloaded parameter
  // table.
  const std::string limit = "<TRelativeLimit>: {\r\n\t-1 -1 -1 -1 100 -1 1 2\r\n}\r\n";
  ASSERT_TRUE(Reload(Source::lake, signals + "<TInstrumentParam>: {\r\n\t100 2002 Renamed 1 0 0\r\n}\r\n" + limit));
  EXPECT_EQ(m_store->InstrumentParams().size(), 1u);
  EXPECT_EQ(m_store->InstrumentParams().at(100).instrument, 2002);
  EXPECT_STREQ(m_store->InstrumentParams().at(100).name, L"Renamed");
  EXPECT_EQ(pellarintest::Rows(m_store->m_TRelativeLimit), PsLines{L"-1 2002 -1 -1 100 -1 | 1 2"});

  // A relative limit of an unknown parameter fails the load.
  EXPECT_FALSE(Reload(Source::lake, signals + limit));
  // This text has no instrument parameters at all, which makes 100 unknown. The map is empty, not
  // left as it was: unlike a refused version, this failure comes after the old contents have been
  // replaced.
  EXPECT_TRUE(m_store->InstrumentParams().empty());
}

TEST_F(ParamStoreLoad, TwoRelativeLimitsThatMeetKeepTheFirst) {
  // Refinement overwrites the 7 with 2001, the owner of parameter 100, and the row then has the
  // same key as the second one. The row with 7 comes first both in the text and in key order; its
  // values 1 1 stay and 2 2 are dropped.
  ASSERT_TRUE(Load(Source::lake, std::string(kPsBase) +
                                     "<TRelativeLimit>: {\r\n\t-1 7 -1 -1 100 -1 1 1\r\n\t-1 2001 -1 -1 100 -1 2 2\r\n}\r\n"));
  EXPECT_EQ(pellarintest::Rows(m_store->m_TRelativeLimit), PsLines{L"-1 2001 -1 -1 100 -1 | 1 1"});
}

TEST_F(ParamStoreLoad, ResultCodesAboveThreeBecomeSystemErrors) {
  // The second column is the result code. 0 and 3 pass unchanged, while 4 and -1 lie beyond either
  // end and are both replaced by 3, with one message for each replaced row in key order.
  ASSERT_TRUE(Load(Source::lake, "<TErrorGroup>: {\r\n\t1 0 1\r\n\t2 3 1\r\n\t3 4 1\r\n\t4 -1 1\r\n}\r\n"));
  std::vector<long> results;
  for (const auto& [key, group] : m_store->m_TErrorGroup)
    results.push_back(group.result);
  EXPECT_EQ(results, (std::vector<long>{0, 3, 3, 3}));
  EXPECT_EQ(Texts(), (PsLines{L"CQtParamDistillery::RefineDatabaseTables(): illegal result code 4, set to 3 ('System error')\n",
                              L"CQtParamDistillery::RefineDatabaseTables(): illegal result code -1, set to 3 ('System error')\n"}));
}

TEST_F(ParamStoreLoad, OldAccumulationCodesBecomeCurrentOnes) {
  // In the spectrum rows the third number is the accumulation code and the fourth the decay. Code
  // 3 is the one whose meaning depends on the decay, so it appears with 0, 500 and 2000.
  ASSERT_TRUE(Load(Source::lake, std::string(kPsBase) +
                                     "<TIpSpectrum>: {\r\n\t100 1 3 0.0\r\n\t101 1 3 500.0\r\n\t102 1 3 2000.0\r\n"
                                     "\t103 1 7 0\r\n\t104 1 21 2000\r\n\t105 1 2 0\r\n}\r\n"
                                     "<TIpModSpectrogram>: {\r\n\t1 1 3 0\r\n}\r\n"
                                     "<TIpSgSection>: {\r\n\t1 0 x 0 0 0 3\r\n\t2 0 x 0 0 0 8\r\n\t3 0 x 0 0 0 9\r\n"
                                     "\t4 0 x 0 0 0 25\r\n\t5 0 x 0 0 0 -2\r\n}\r\n"));
  std::vector<int> spectra;
  for (const auto& [key, spectrum] : m_store->m_TIpSpectrum)
    spectra.push_back(spectrum.accumulation);
  // Row by row: code 3 with decay 0 becomes 22, with 500 or 2000 it becomes 21, code 7 becomes 0,
  // code 21 is already current and stays, and code 2 becomes 20.
  EXPECT_EQ(spectra, (std::vector<int>{22, 21, 21, 0, 21, 20}));
  // This table shares its record type with the spectra but is a table of its own, so the
  // conversion has to visit it separately.
  EXPECT_EQ(m_store->m_TIpModSpectrogram.begin()->second.accumulation, ParamDb::tda_last);
  std::vector<int> sections;
  for (const auto& [key, section] : m_store->m_TIpSgSection)
    sections.push_back(section.accumulation);
  // The sections have no decay to consult, so code 3 goes straight to 21. Codes 8 and -2 become 0,
  // while 9 and 25 are kept.
  EXPECT_EQ(sections, (std::vector<int>{21, 0, 9, 25, 0}));
  // Only the decay of 500 is reported. The 2000 of parameter 102 gives the same code 21 without a
  // message, and 0 is converted to a code of its own.
  EXPECT_EQ(Texts(), PsLines{L"CQtParamDistillery::RefineDatabaseTables(): exponential decay 500.000000 found for "
                             L"instrument 'Spectral track', parameter 'Order3', treated as infinity\n"});
}

TEST_F(ParamStoreLoad, TheDecayMessageNamesTheInstrumentAsTheFacadeDoes) {
  // Parameter 200 belongs to instrument 2500, which has no name; parameter
  // 300 is in no instrument's map.
  ASSERT_TRUE(Load(Source::lake, "<TApplicationSignal>: {\r\n\t1 Torque\r\n}\r\n"
                                 "<TAppSignalProperty>: {\r\n\t1 0 Nm 1 0 0\r\n}\r\n"
                                 "<TInstrumentParam>: {\r\n\t200 2500 SpecA 1 0 0\r\n}\r\n"
                                 "<TIpSpectrum>: {\r\n\t200 1 3 500.0\r\n\t300 1 3 10.0\r\n}\r\n"));
  // A missing name must neither stop the conversion nor suppress the message: the instrument is
  // shown by its number in brackets, with -1 when the parameter has no known owner, and the
  // parameter name is then empty.
  EXPECT_EQ(Texts(), (PsLines{L"CQtParamDistillery::RefineDatabaseTables(): exponential decay 500.000000 found for "
                              L"instrument '(Instr. 2500)', parameter 'SpecA', treated as infinity\n",
                              L"CQtParamDistillery::RefineDatabaseTables(): exponential decay 10.000000 found for "
                              L"instrument '(Instr. -1)', parameter '', treated as infinity\n"}));
}

TEST_F(ParamStoreLoad, AnEmptyLimitClassTableGetsTheStandardClass) {
  ASSERT_TRUE(Load(Source::lake, ""));
  EXPECT_STREQ(m_store->m_TLimitClass.Name(0), L"Standard");
  // The two lookups are not inverses of each other here: Name() takes 0 and gives Standard, while
  // Idx() takes Standard and gives -1.
  EXPECT_EQ(m_store->m_TLimitClass.Idx(L"Standard"), -1);
  ASSERT_TRUE(Load(Source::lake, "<TLimitClass>: {\r\n\t4 Tight\r\n}\r\n"));
  // A table that brings a class of its own is left alone; Standard is not added beside it.
  EXPECT_EQ(PsKeys(m_store->m_TLimitClass), std::vector<int>{4});
}

TEST_F(ParamStoreLoad, LimitRowsTakeTheLimitTypeOfTheirParameter) {
  // In kPsBase the number after the name is the limit type, 2 for parameter 100 and 1 for 101. The
  // first TLimSValue row is written with type 0 so that the change to 2 can be seen.
  ASSERT_TRUE(Load(Source::table_set, std::string(kPsBase) +
                                          "<TLimSValue>: {\r\n\t-1 -1 -1 -1 100 -1 1 0.5 1.5 0\r\n"
                                          "\t-1 -1 -1 -1 999 -1 1 0.5 1.5 1\r\n}\r\n"
                                          "<TLimCValue>: {\r\n\t-1 -1 -1 -1 101 -1 1 0 0 0 0 0\r\n}\r\n"
                                          "<TLimArea>: {\r\n\t-1 -1 -1 -1 100 -1 1 0 1\r\n}\r\n"));
  std::vector<int> types;
  for (const auto& [key, limit] : m_store->m_TLimSValue)
    types.push_back(limit.limit_type);
  // Parameter 999 is not in the parameter table, so its row keeps the 1 it was written with. An
  // unknown parameter is tolerated here, whereas in a relative limit it fails the load.
  EXPECT_EQ(types, (std::vector<int>{2, 1}));
  EXPECT_EQ(m_store->m_TLimCValue.begin()->second.limit_type, 1);
  EXPECT_EQ(m_store->m_TLimArea.begin()->second.limit_type, 2);
}

// ----------------------------------------------------------- clearing

TEST_F(ParamStoreLoad, PurgeKeepsTheSeaBindingsAndClearKeepsTheTexts) {
  ASSERT_TRUE(Load(Source::lake, std::string(kPsBase) + "<QType><FAliasName>: Alias\r\n"));
  // Purging drops rows and texts but leaves the auto-mode tables bound and the flag set, so the
  // store can be filled again without binding anew.
  m_store->PurgeTables();
  EXPECT_TRUE(m_store->m_TInstrumentParam.empty());
  EXPECT_EQ(m_store->AliasType(), CString());
  EXPECT_TRUE(m_store->m_TAutoModeParam.IsBound());
  EXPECT_EQ(m_store->m_TAutoModeParamOrder.LocalSea(), CSeaBase::ApplicationSea());
  EXPECT_TRUE(m_store->Initialized());

  ASSERT_TRUE(Reload(Source::lake, std::string(kPsBase) + "<QType><FAliasName>: Alias\r\n"));
  // Clear works the other way round from the purge: the texts survive and the auto-mode tables
  // lose their sea.
  m_store->Clear();
  EXPECT_TRUE(m_store->m_TApplicationSignal.empty());
  EXPECT_EQ(m_store->AliasType(), CString(L"Alias"));
  EXPECT_FALSE(m_store->m_TAutoModeParam.IsBound());
  EXPECT_EQ(m_store->m_TAutoModeParamOrder.LocalSea(), nullptr);
  EXPECT_TRUE(m_store->Initialized());
  // The derived parameter map still has its two entries after the tables were cleared. Neither
  // this map nor Initialized() may be taken as proof that the tables hold rows.
  EXPECT_EQ(m_store->InstrumentParams().size(), 2u);
}

TEST_F(ParamStoreLoad, TheServerClearDropsTheLoadedState) {
  // A single object shared by the whole test process, so what one test loads into it stays visible
  // to later ones until it is cleared.
  CQtParamServer& server = CQtParamServer::Object();
  EXPECT_EQ(&server, &CQtParamServer::Object());
  Fill(Source::lake, std::string(pellarintest::kStoreVersionLines) + kPsBase + "<QType><FBaseName>: Base\r\n");
  ASSERT_TRUE(server.ReadTablesFromCandidateLake());
  EXPECT_TRUE(server.Initialized());
  server.Clear();
  // Here the server differs from a plain distillery, whose Clear() keeps both the flag and the
  // parameter map. The texts survive in either case.
  EXPECT_FALSE(server.Initialized());
  EXPECT_TRUE(server.InstrumentParams().empty());
  EXPECT_TRUE(server.m_TInstrumentParam.empty());
  EXPECT_EQ(server.BaseType(), CString(L"Base"));
  EXPECT_FALSE(server.m_TAutoModeParam.IsBound());
}

// ----------------------------------------------------------- the dump

TEST_F(ParamStoreLoad, TheDumpListsEveryTableInCatalogueOrder) {
  ASSERT_TRUE(Load(Source::lake, kPsBase));
  // Drops what the load reported, so that the lines parsed below come from the dump alone.
  m_messages.clear();
  CQtParamInstance(m_store.get()).DumpTables(0);
  std::vector<std::wstring> opened;
  std::vector<std::wstring> rowsOfParams;
  std::wstring current;
  for (const std::wstring& text : Texts()) {
    // rfind with position 0 tests for a prefix. An opening line is a three-character mark, the
    // table name and one closing character, so 4 is taken off the length: for <TMode> the line has
    // 11 characters and substr(3, 7) gives the name.
    if (text.rfind(L"<-\t", 0) == 0) {
      current = text.substr(3, text.size() - 4);
      opened.push_back(current);
    } else if (text.rfind(L"->\t", 0) == 0) {
      // A closing line must name the table opened last, so the dump may not nest or interleave
      // tables.
      EXPECT_EQ(text.substr(3, text.size() - 4), current);
    } else if (current == L"<TInstrumentParam>") {
      rowsOfParams.push_back(text);
    }
  }
  // The derived tables follow the catalogue.
  PsLines expected(std::begin(kPsCatalogue), std::end(kPsCatalogue));
  expected.insert(expected.end(), {L"<PiBaseChannelId>", L"<PiSpecIntervalStore>"});
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(rowsOfParams.size(), 2u);
}

// ----------------------------------------------------------- write-back

// An in-memory project, so that the Application sea exists.
class ParamStoreSeas : public StoreLoadingTest {
protected:
  // The base fixture comes first. A failed assertion here skips the test body, but gtest still
  // runs TearDown.
  void SetUp() override {
    StoreLoadingTest::SetUp();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }
  void TearDown() override {
    // The store has to go before the seas are cleaned up, because its auto-mode tables hold a
    // pointer to the Application sea. The base fixture is taken down last, in the reverse order of
    // SetUp.
    m_store.reset();
    CSeaBase::Cleanup();
    StoreLoadingTest::TearDown();
  }
};

TEST_F(ParamStoreSeas, OnlyTheWriteBackWritesAndOnlyTheAutoModeLists) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  ASSERT_NE(application, nullptr);
  ASSERT_TRUE(Load(Source::lake, std::string(kPsBase) + "<TMode>: {\r\n\t1 Run\r\n}\r\n" +
                                     "<TAutoModeParamOrder>: {\r\n\t0 3\r\n\t1 5\r\n}\r\n" +
                                     "<TAutoModeParam>: {\r\n\t3 100 3000 50 2 0.5 3 0 4 7\r\n\t5 0 4 1 1 0 1 1 1 1\r\n}\r\n"));
  EXPECT_EQ(m_store->m_TAutoModeParamOrder.size(), 2u);
  // Checked before the write-back: loading the tables bound to the sea must not write them into
  // it.
  for (const wchar_t* list : {L"<TAutoModeParamOrder>", L"<TAutoModeParam>", L"<TMode>", L"<TInstrumentParam>"})
    EXPECT_FALSE(application->IsListEntry(list)) << "the load wrote " << list;

  // The auto-mode lists are the ones written. The other tables hold rows too, so their absence
  // from the sea below is not just a matter of being empty.
  EXPECT_TRUE(CQtParamInstance(m_store.get()).WriteTablesToLocalSeas());
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParamOrder>"), (PsLines{L"0 3", L"1 5"}));
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParam>").size(), 2u);
  for (const wchar_t* list : {L"<TMode>", L"<TInstrumentParam>", L"<TApplicationSignal>"})
    EXPECT_FALSE(application->IsListEntry(list)) << "the write-back wrote " << list;

  // Cleared, the auto-mode tables have no sea left to write into.
  m_store->Clear();
  // Gives the unbound table a row that would appear as a third line, or replace the two old ones,
  // if it were still written somewhere.
  m_store->m_TAutoModeParamOrder.insert_or_assign(QIdx1(9), QVAutoModeParamOrder());
  // Having no sea to write into counts as success, not as an error.
  EXPECT_TRUE(m_store->WriteTablesToLocalSeas());
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParamOrder>"), (PsLines{L"0 3", L"1 5"}));
}

// ----------------------------------------------------------- the facade

TEST_F(ParamStoreLoad, FacadesReadTheirStoreAtEveryCall) {
  // Without an argument or with null, a facade works on the shared server. The load goes through
  // the second and is seen through the first, so neither keeps a copy.
  CQtParamInstance first;
  CQtParamInstance second(nullptr);
  Fill(Source::lake, std::string(pellarintest::kStoreVersionLines) + kPsBase + "<QCalib><FCalibFileName>: cal.dat\r\n");
  ASSERT_TRUE(second.ReadTablesFromCandidateLake());
  EXPECT_TRUE(first.Initialized());
  EXPECT_EQ(first.CalibFileName(), CString(L"cal.dat"));
  EXPECT_EQ(CQtParamInstance::TimeSignalId(), 2);

  // A facade of another distillery sees only that one.
  CQtParamDistillery other;
  // The facade refers to the distillery it is given, so that object has to outlive it; here it is
  // declared first and destroyed last.
  CQtParamInstance own(&other);
  EXPECT_FALSE(own.Initialized());
  EXPECT_EQ(own.CalibFileName(), CString());
  first.PurgeTables();
  EXPECT_EQ(second.CalibFileName(), CString());
  EXPECT_TRUE(second.Initialized());
  // The load above went into the shared server; clearing it keeps the tables and the flag from
  // leaking into later tests.
  CQtParamServer::Object().Clear();
}

TEST(ParamStoreNaming, DefaultsCopiesAndMoves) {
  CQtParamDistillery::AutoModeNaming naming;
  const PsLines defaults = {L"-", L"\u00B7", L"cn", L"s", L"D", L"C", L"u", L"d", L"i"};
  // Flattens the naming into one list in the order of the defaults above: the two separators, the
  // undirected text, then the direction texts.
  auto texts = [](const CQtParamDistillery::AutoModeNaming& n) {
    PsLines all = {n.base_separator.GetString(), n.fragment_separator.GetString(), n.undirected_text.GetString()};
    for (const CString& text : n.direction_texts)
      all.push_back(text.GetString());
    return all;
  };
  EXPECT_EQ(texts(naming), defaults);
  EXPECT_TRUE(naming.parameter_texts.empty());

  naming.base_separator = L"+";
  naming.parameter_texts[7] = {1, CString(L"Up")};
  CQtParamDistillery::AutoModeNaming copy(naming);
  EXPECT_EQ(copy.base_separator, CString(L"+"));
  EXPECT_EQ(copy.parameter_texts.at(7).second, CString(L"Up"));
  EXPECT_EQ(naming.parameter_texts.size(), 1u);

  // A move takes the map over; the texts are copied and stay.
  CQtParamDistillery::AutoModeNaming moved(std::move(copy));
  EXPECT_EQ(moved.parameter_texts.size(), 1u);
  // Reading a moved-from object is deliberate: the class promises an empty map and intact texts,
  // which is more than the language guarantees for moves in general.
  EXPECT_TRUE(copy.parameter_texts.empty());
  EXPECT_EQ(copy.base_separator, CString(L"+"));
  CQtParamDistillery::AutoModeNaming assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.parameter_texts.at(7).first, 1);
  EXPECT_TRUE(moved.parameter_texts.empty());
  EXPECT_EQ(texts(moved)[0], L"+");

  // A store that was never loaded is enough; the naming set through the facade must arrive in the
  // store's distillate.
  CQtParamDistillery store;
  CQtParamInstance(&store).SetAutoModeNaming(assigned);
  EXPECT_EQ(store.Distillate().Naming().base_separator, CString(L"+"));
  EXPECT_EQ(store.Distillate().Naming().parameter_texts.size(), 1u);
}

// ----------------------------------------------------------- threads

// Loads a store on a thread of its own from the sources as they are, runs
// `meanwhile` here while that thread keeps the store (its vector tables live
// in that thread's heap), then `after` on the loading thread. `meanwhile`
// returns true when it destroyed the store itself.
template <class Meanwhile, class After>
void PsOnLoadingThread(Meanwhile meanwhile, After after) {
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by the mutex: 0 while loading, 1 once the load has ended in success or failure, 2 when
  // the loading thread may go on.
  int stage = 0;
  CQtParamDistillery* store = nullptr;
  bool destroyed = false;
  std::thread owner([&] {
    auto* own = new CQtParamDistillery;
    const bool loaded = own->ReadTablesFromCandidateLake();
    std::unique_lock<std::mutex> lock(mutex);
    // Null tells the waiting side that the load failed. The stage advances all the same, otherwise
    // that side would wait forever.
    store = loaded ? own : nullptr;
    stage = 1;
    changed.notify_all();
    // Waiting releases the mutex. The predicate covers both spurious wake-ups and a notification
    // sent before the wait began.
    changed.wait(lock, [&] { return stage == 2; });
    after();
    // Written by the other thread without a lock, but before that thread sets stage 2 under the
    // mutex. Having seen stage 2, this thread is sure to see the final value.
    if (!destroyed)
      delete own;
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return stage == 1; });
  }
  // Runs without the mutex held. The loading thread is parked in its wait and does not touch the
  // store meanwhile.
  if (store)
    destroyed = meanwhile(*store);
  else
    ADD_FAILURE() << "the loading thread could not load the store";
  {
    std::lock_guard<std::mutex> lock(mutex);
    stage = 2;
  }
  changed.notify_all();
  // The thread uses the locals above by reference, so it must end before they go out of scope;
  // destroying a joinable std::thread would also terminate the process.
  owner.join();
}

TEST_F(ParamStoreLoad, AStoreIsChangedOnlyOnTheThreadThatLoadedIt) {
  Fill(Source::lake, std::string(pellarintest::kStoreVersionLines) + kPsBase);
  PsOnLoadingThread(
      [&](CQtParamDistillery& store) {
        m_messages.clear();
        EXPECT_FALSE(store.ReadTablesFromCandidateLake());
        store.PurgeTables();
        store.Clear();
        EXPECT_EQ(store.m_TInstrumentParam.size(), 2u);
        EXPECT_TRUE(store.m_TAutoModeParam.IsBound());
        // One error for each of the three refused calls, while the rows and the sea binding stay
        // as they were.
        EXPECT_EQ(m_messages.size(), 3u);
        for (const auto& message : m_messages) {
          EXPECT_EQ(message.category, PrWin::Detail);
          EXPECT_EQ(message.style, PrWin::Error);
        }
        // The store still exists, so deleting it is left to the loading thread.
        return false;
      },
      [] {});
}

TEST_F(ParamStoreLoad, AStoreDestroyedOnAnotherThreadLeavesTheLoadersHeapAlone) {
  Fill(Source::lake, std::string(pellarintest::kStoreVersionLines) + kPsBase);
  const QVInstrumentParam* row = nullptr;
  std::wstring nameAfter;
  PsOnLoadingThread(
      [&](CQtParamDistillery& store) {
        // Kept as a bare pointer past the deletion on purpose: destroying the store away from its
        // loading thread must not release the memory of its rows.
        row = &store.m_TInstrumentParam.begin()->second;
        delete &store;
        // Stops the loading thread from deleting the store a second time.
        return true;
      },
      [&] {
        // The block is still the loading thread's and still holds the row.
        nameAfter = row->name;
        // Comes after the name was copied, and shows that the loading thread can still allocate
        // from and release to its heap.
        tl_free(tl_malloc(64));
      });
  // The text was stored by the loading thread and is read here after the join, so no lock is
  // needed.
  EXPECT_EQ(nameAfter, L"Order 2");
}

}  // namespace
