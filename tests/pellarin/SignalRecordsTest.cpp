#include "pellarin/RecordTestSupport.h"

#include <string>
#include <vector>

namespace {

using recordtest::Cell;
using recordtest::Lines;
using SignalRecordsTest = recordtest::RecordTest;

using SgTriggerTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVTrigger>>;
using SgTriggerParamTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>;
using SgSignalTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>>;
using SgOrderTable = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>>;
using SgAutoModeTable = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>>;
using SgSequenceTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>>;
using SgGroupListTable = CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>;
using SgSensorConfigTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>>;
using SgDispatchTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>>;
using SgResamplingTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVResampling>>;
using SgMeasurementTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>>;
using SgOperationTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>>;

const wchar_t kSgDispatch[] = L"<TSignalDispatch>";

std::wstring SgBadLine(const std::wstring& line, const wchar_t* table) {
  return L"CQParamSeaTypedTable< T >::ReadTable(): Error reading line '" + line + L"' of table '" + table + L"'\n";
}

std::wstring SgInvalidInt(const std::wstring& rest) {
  return L"Error converting parameter sea to parameter tables: 'invalid stoi argument' for substring '" + rest + L"'\n";
}

TEST_F(SignalRecordsTest, AppSignalLinesHoldTheTextBeforeTheFloatAndTheRestKeepsItsDefaults) {
  const QVAppSignalProperty signal = ReadOne<SgSignalTable>(L"12 7 rpm 1.5 0 0");
  EXPECT_EQ(signal.signal_kind, 7);
  EXPECT_STREQ(signal.unit_text, L"rpm");
  EXPECT_EQ(signal.param_3, 1.5f);
  EXPECT_EQ(signal.unit_code, 0);
  EXPECT_EQ(signal.unit_exponent, 0);
  EXPECT_STREQ(signal.aux_text, L"");
  EXPECT_EQ(signal.value_9650, 1.0f);
  EXPECT_EQ(signal.reserve_1, 1.0f);
  EXPECT_EQ(signal.value_9651, 0.0f);
  EXPECT_EQ(signal.reserve_2 | signal.reserve_3 | signal.reserve_4, 0);
  // In memory the float lies before the text.
  EXPECT_LT(reinterpret_cast<const char*>(&signal.param_3), reinterpret_cast<const char*>(signal.unit_text));
  EXPECT_LT(reinterpret_cast<const char*>(&signal.unit_exponent), reinterpret_cast<const char*>(signal.aux_text));

  // Members on no line are copied, and never written.
  QVAppSignalProperty set = signal;
  TableType::strcopy(set.aux_text, L"aux", 20);
  set.value_9650 = 2.5f;
  set.reserve_1 = 3.0f;
  set.value_9651 = 4.5f;
  set.reserve_2 = 5;
  set.reserve_3 = 6;
  set.reserve_4 = 7;
  QVAppSignalProperty assigned;
  assigned = set;
  for (const QVAppSignalProperty* copy : std::vector<const QVAppSignalProperty*>{&assigned, &set}) {
    const QVAppSignalProperty c(*copy);
    EXPECT_STREQ(c.unit_text, L"rpm");
    EXPECT_STREQ(c.aux_text, L"aux");
    EXPECT_EQ(c.value_9650, 2.5f);
    EXPECT_EQ(c.reserve_1, 3.0f);
    EXPECT_EQ(c.value_9651, 4.5f);
    EXPECT_EQ(c.reserve_2, 5);
    EXPECT_EQ(c.reserve_3, 6);
    EXPECT_EQ(c.reserve_4, 7);
  }
  SgSignalTable table(L"<TAppSignalProperty>");
  table.insert({QIdx1(12), set});
  recordtest::Sea sea;
  EXPECT_TRUE(table.WriteTable(&sea));
  EXPECT_EQ(pellarintest::ListLines(sea, L"<TAppSignalProperty>"), Lines{L"12 7 rpm 1.5 0 0"});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SignalRecordsTest, AutoModeRowsHoldFiveBitsWhicheverSourceTheyCameFrom) {
  const QVAutoModeParams param = ReadOne<SgAutoModeTable>(L"3 100 3000 50 2 0.5 3 0 4 7");
  EXPECT_EQ(param.start, 100.0f);
  EXPECT_EQ(param.stop, 3000.0f);
  EXPECT_EQ(param.step, 50.0f);
  EXPECT_EQ(param.param_4, 2.0f);
  EXPECT_EQ(param.param_5, 0.5f);
  EXPECT_EQ(param.param_6, 3.0f);
  EXPECT_EQ(param.bits, 5);
  EXPECT_EQ(param.can_ramp, 0);
  EXPECT_EQ(param.param_8, 4.0f);
  EXPECT_EQ(param.param_9, 7u);

  const Lines lines = {L"3 100 3000 50 2 0.5 3 0 4 7", L"5 0 10 1 1 0 1 1 1 1"};
  ExpectEverySource<SgAutoModeTable>(L"<TAutoModeParam>", lines,
                                     {L"3 | 100 3000 50 2 0.5 3 0 4 7", L"5 | 0 10 1 1 0 1 1 1 1"});
  recordtest::Sea sea;
  sea.List(L"<TAutoModeParam>", lines);
  SgAutoModeTable fromSea(L"<TAutoModeParam>");
  EXPECT_TRUE(fromSea.ReadTable(&sea));
  SgAutoModeTable fromLake(L"<TAutoModeParam>");
  EXPECT_TRUE(fromLake.ReadTable(ReadLake("<TAutoModeParam>: {\r\n\t3 1 2\r\n\t5\r\n}\r\n")));
  ParamDb::CDbTableSet set;
  set[L"<TAutoModeParam>"].rows = {{Cell(3), Cell(1.0f), Cell(2.0)}, {Cell(5)}};
  SgAutoModeTable fromSet(L"<TAutoModeParam>");
  EXPECT_TRUE(fromSet.ReadTable(set));
  for (const SgAutoModeTable* table : std::vector<const SgAutoModeTable*>{&fromSea, &fromLake, &fromSet}) {
    EXPECT_EQ(table->size(), 2u);
    for (const auto& row : *table) EXPECT_EQ(row.second.bits, 5);
  }

  // A computed bit count stays in memory and off the line.
  QVAutoModeParams computed;
  computed.bits = 4;
  SgAutoModeTable written(L"<TAutoModeParam>");
  written.insert({QIdx1(1), computed});
  recordtest::Sea out;
  EXPECT_TRUE(written.WriteTable(&out));
  EXPECT_EQ(pellarintest::ListLines(out, L"<TAutoModeParam>"), Lines{L"1 0 10 1 1 0 1 1 1 1"});
  EXPECT_LT(reinterpret_cast<const char*>(&computed.param_6), reinterpret_cast<const char*>(&computed.bits));
  EXPECT_LT(reinterpret_cast<const char*>(&computed.bits), reinterpret_cast<const char*>(&computed.can_ramp));
}

TEST_F(SignalRecordsTest, DispatchLinesThatFailAreReportedAndStored) {
  struct Case {
    Lines lines;
    Lines rows;
    Lines messages;
  };
  const std::vector<Case> cases = {
      {{L"7 x"}, {L"7 | -1"}, {SgInvalidInt(L" x"), SgBadLine(L" x", kSgDispatch)}},
      {{L"6 60", L"7 x"}, {L"6 | 60", L"7 | 60"}, {SgInvalidInt(L" x"), SgBadLine(L" x", kSgDispatch)}},
      {{L"6 60", L"x 5"}, {L"6 | 60"}, {SgInvalidInt(L"x 5"), SgBadLine(L"x 5", kSgDispatch)}},
      {{L"x 5"}, {L"-1 | -1"}, {SgInvalidInt(L"x 5"), SgBadLine(L"x 5", kSgDispatch)}},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    recordtest::Sea sea;
    sea.List(kSgDispatch, c.lines);
    SgDispatchTable table(kSgDispatch);
    EXPECT_FALSE(table.ReadTable(&sea));
    EXPECT_EQ(recordtest::Rows(table), c.rows);
    EXPECT_EQ(Texts(), c.messages);
  }
  // Repeated keys keep the first line, and that is no fault.
  m_messages.clear();
  EXPECT_EQ(ReadSea<SgDispatchTable>(kSgDispatch, {L"5 1", L"5 2"}), Lines{L"5 | 1"});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SignalRecordsTest, TriggerTextsAreWordsOrQuoted) {
  struct Case {
    std::wstring line;
    std::wstring name;
    int tag;
  };
  const std::vector<Case> cases = {
      {L"4 \"two words\" 9", L"two words", 9},
      {L"4 one 9", L"one", 9},
      {L"4", L"", 0},
      {L"4 " + std::wstring(197, L'n'), std::wstring(197, L'n'), 0},  // a rest of 198
  };
  for (const Case& c : cases) {
    const QVTrigger trigger = ReadOne<SgTriggerTable>(c.line);
    EXPECT_EQ(std::wstring(trigger.name), c.name);
    EXPECT_EQ(trigger.tag, c.tag);
    EXPECT_STREQ(QVTrigger(trigger).name, trigger.name);
  }
  // A sea refuses a line with an open quote; in the lake the text runs to
  // the end of the line and the int stays as it was.
  SgTriggerTable open(L"<TTrigger>");
  EXPECT_TRUE(open.ReadTable(ReadLake("<TTrigger>: {\r\n\t3 three 1\r\n\t4 \"open 9\r\n}\r\n")));
  EXPECT_EQ(recordtest::Rows(open), (Lines{L"3 | three 1", L"4 | open 9 1"}));

  // A rest of 199 characters fails and keeps the text before.
  recordtest::Sea sea;
  const std::wstring rest199 = L" " + std::wstring(198, L'n');
  sea.List(L"<TTrigger>", {L"3 three 1", L"4" + rest199});
  SgTriggerTable table(L"<TTrigger>");
  EXPECT_FALSE(table.ReadTable(&sea));
  EXPECT_EQ(recordtest::Rows(table), (Lines{L"3 | three 1", L"4 | three 1"}));
  EXPECT_EQ(Texts(), Lines{SgBadLine(rest199, L"<TTrigger>")});
}

TEST_F(SignalRecordsTest, SensorGroupListsKeepRepeatedKeysInRowOrder) {
  ExpectEverySource<SgGroupListTable>(L"<TSensorGroupList>", {L"5 1 10", L"4 9 9", L"5 2 20", L"5 1 10"},
                                      {L"4 | 9 9", L"5 | 1 10", L"5 | 2 20", L"5 | 1 10"},
                                      {L"4 9 9", L"5 1 10", L"5 2 20", L"5 1 10"});
}

TEST_F(SignalRecordsTest, EveryFieldOfALineLandsInItsMember) {
  const QVTriggerParams dim = ReadOne<SgTriggerParamTable>(L"1 2 2 14 4294967295 3000 1000 -50 0.5 3 8 9 10");
  EXPECT_EQ(dim.signal_id, 14);
  EXPECT_EQ(dim.param_2, 4294967295u);
  EXPECT_EQ(dim.start, 3000.0f);
  EXPECT_EQ(dim.stop, 1000.0f);
  EXPECT_EQ(dim.step, -50.0f);
  EXPECT_EQ(dim.param_6, 0.5f);
  EXPECT_EQ(dim.kind, 3);
  EXPECT_EQ(dim.param_8, 8);
  EXPECT_EQ(dim.param_9, 9);
  EXPECT_EQ(dim.param_10, 10);

  const QVResampling resampling = ReadOne<SgResamplingTable>(L"1 2 11 12 13 14 15 16.5 17 18.5 19");
  EXPECT_EQ((std::vector<double>{double(resampling.param_1), double(resampling.param_2), double(resampling.param_3),
                                 double(resampling.param_4), double(resampling.param_5), resampling.param_6,
                                 double(resampling.param_7), resampling.param_8, double(resampling.param_9)}),
            (std::vector<double>{11, 12, 13, 14, 15, 16.5, 17, 18.5, 19}));

  const CVTEMeasurement measurement = ReadOne<SgMeasurementTable>(L"1 Bench 2 3 4 5 6 7");
  EXPECT_STREQ(measurement.name, L"Bench");
  EXPECT_EQ((std::vector<int>{measurement.param_2, measurement.param_3, measurement.param_4, measurement.param_5,
                              measurement.param_6, measurement.param_7}),
            (std::vector<int>{2, 3, 4, 5, 6, 7}));
  const CVTEMeasurement copied(measurement);
  EXPECT_STREQ(copied.name, L"Bench");
  EXPECT_EQ(copied.param_7, 7);

  const CVTEOperation operation = ReadOne<SgOperationTable>(L"1 2 3");
  EXPECT_EQ(operation.param_1, 2);
  EXPECT_EQ(operation.param_2, 3);
  const QVSensorGroupList group = ReadOne<SgGroupListTable>(L"1 2 3");
  EXPECT_EQ(group.param_1, 2);
  EXPECT_EQ(group.param_2, 3);
  EXPECT_EQ(ReadOne<SgOrderTable>(L"0 3").param_id, 3);
  EXPECT_EQ(ReadOne<SgSequenceTable>(L"0 4").param_1, 4);
  EXPECT_EQ(ReadOne<SgSensorConfigTable>(L"1 2 3 5").param_1, 5);
  EXPECT_EQ(ReadOne<SgDispatchTable>(L"1 6").param_1, 6);
}

TEST_F(SignalRecordsTest, AFirstLineWithTheKeyAloneGivesTheDefaults) {
  EXPECT_EQ(ReadSea<SgTriggerTable>(L"<TTrigger>", {L"1"}), Lines{L"1 |  0"});
  EXPECT_EQ(ReadSea<SgTriggerParamTable>(L"<TTriggerParam>", {L"1"}), Lines{L"1 -1 -1 | -1 0 0 0 0 0 0 0 -1 0"});
  EXPECT_EQ(ReadSea<SgSignalTable>(L"<TAppSignalProperty>", {L"1"}), Lines{L"1 | 0  1 0 0"});
  EXPECT_EQ(ReadSea<SgOrderTable>(L"<TAutoModeParamOrder>", {L"1"}), Lines{L"1 | -1"});
  EXPECT_EQ(ReadSea<SgAutoModeTable>(L"<TAutoModeParam>", {L"1"}), Lines{L"1 | 0 10 1 1 0 1 1 1 1"});
  EXPECT_EQ(ReadSea<SgSequenceTable>(L"<TAutoModeSequence>", {L"1"}), Lines{L"1 | -1"});
  EXPECT_EQ(ReadSea<SgGroupListTable>(L"<TSensorGroupList>", {L"1"}), Lines{L"1 | -1 -1"});
  EXPECT_EQ(ReadSea<SgSensorConfigTable>(L"<TTpSensorConfigProperty>", {L"1"}), Lines{L"1 -1 -1 | -1"});
  EXPECT_EQ(ReadSea<SgDispatchTable>(kSgDispatch, {L"1"}), Lines{L"1 | -1"});
  EXPECT_EQ(ReadSea<SgResamplingTable>(L"<TResamplingM>", {L"1"}), Lines{L"1 -1 | -1 -1 -1 1024 1 1 1 50 -1"});
  EXPECT_EQ(ReadSea<SgMeasurementTable>(L"<TTEMeasurement>", {L"1"}), Lines{L"1 |  -1 0 0 0 -1 0"});
  EXPECT_EQ(ReadSea<SgOperationTable>(L"<TTEOperation>", {L"1"}), Lines{L"1 | 0 0"});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SignalRecordsTest, EveryTableReadsAlikeFromEverySourceAndWritesItsLinesBack) {
  ExpectEverySource<SgTriggerTable>(L"<TTrigger>", {L"4 Speed 9", L"5 Torque 0"}, {L"4 | Speed 9", L"5 | Torque 0"});
  ExpectEverySource<SgTriggerParamTable>(
      L"<TTriggerParam>", {L"1 2 1 14 0 1000 3000 50 0 2 0 -1 0", L"1 2 2 15 7 3000 1000 25 1.5 3 1 2 3"},
      {L"1 2 1 | 14 0 1000 3000 50 0 2 0 -1 0", L"1 2 2 | 15 7 3000 1000 25 1.5 3 1 2 3"});
  ExpectEverySource<SgSignalTable>(L"<TAppSignalProperty>", {L"12 7 rpm 1.5 0 0", L"13 4 s 1 3 -1"},
                                   {L"12 | 7 rpm 1.5 0 0", L"13 | 4 s 1 3 -1"});
  ExpectEverySource<SgOrderTable>(L"<TAutoModeParamOrder>", {L"0 3", L"1 5"}, {L"0 | 3", L"1 | 5"});
  ExpectEverySource<SgSequenceTable>(L"<TAutoModeSequence>", {L"1 2"}, {L"1 | 2"});
  ExpectEverySource<SgSensorConfigTable>(L"<TTpSensorConfigProperty>", {L"1 2 3 4"}, {L"1 2 3 | 4"});
  ExpectEverySource<SgDispatchTable>(kSgDispatch, {L"1 2", L"3 4"}, {L"1 | 2", L"3 | 4"});
  ExpectEverySource<SgResamplingTable>(L"<TResamplingM>", {L"1 2 3 4 5 2048 2 0.5 3 25 4"},
                                       {L"1 2 | 3 4 5 2048 2 0.5 3 25 4"});
  ExpectEverySource<SgMeasurementTable>(L"<TTEMeasurement>", {L"1 Bench 2 3 4 5 6 7"}, {L"1 | Bench 2 3 4 5 6 7"});
  ExpectEverySource<SgOperationTable>(L"<TTEOperation>", {L"1 2 3"}, {L"1 | 2 3"});
}

}  // namespace
