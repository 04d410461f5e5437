// The protocol value queries: their statements on the recording connection
// and their answers on SQLite (channel keys, member values, the value
// reader over a temporary table of idents, the mode reader, id lookups).
#include "ProtocolTestSupport.h"

#include <set>
#include <string>

namespace protocolqueriestest {

using namespace protocoltest;
using wessamirtest::W;

// The part of the statement that does not depend on the key. Its inner joins drop a value whose
// unit, ident or measurement is missing. The digits in the temporary table's name are the time
// 2024-05-15 10:15:00, so the comparison holds only while the fixture's clock gives that time.
const wchar_t kReaderHead[] =
    L"SELECT FkIdent AS _Ident,MainData.Type AS _Type,MainData.TestBench AS _Bench,MainData.Time AS _Time,"
    L"Value AS _Val,ULimit AS _ULim,LLimit AS _LLim,Position AS _Pos,UnitId.Text AS _Unit FROM ProtocolData "
    L"INNER JOIN UnitId ON ID=FkUnit INNER JOIN StatistikWizard20240515101500 ON Ident=FkIdent "
    L"INNER JOIN MainData ON MainData.PkIdent=FkIdent";

// GROUP BY repeats each selected column, so a channel key with many values comes back once. The
// two blanks before FROM and before GROUP BY are part of the compared text.
const wchar_t kKeyList[] =
    L"SELECT ModeId.ID AS FkMode_ID,ModeId.Text AS FkMode_Name,InstanceId.ID AS FkChannel_ID,"
    L"InstanceId.Text AS FkChannel_Name,LocationId.ID AS FkLocation_ID,LocationId.Text AS FkLocation_Name,"
    L"InstrumentId.ID AS FkInstrument_ID,InstrumentId.Text AS FkInstrument_Name,InstrParamId.ID AS "
    L"FkParameter_ID,InstrParamId.Text AS FkParameter_Name  FROM ProtocolData INNER JOIN ModeId ON "
    L"ModeId.ID=FkMode INNER JOIN InstanceId ON InstanceId.ID=FkChannel INNER JOIN LocationId ON "
    L"LocationId.ID=FkLocation INNER JOIN InstrumentId ON InstrumentId.ID=FkInstrument INNER JOIN InstrParamId "
    L"ON InstrParamId.ID=FkParameter  GROUP BY ModeId.ID,ModeId.Text,InstanceId.ID,InstanceId.Text,"
    L"LocationId.ID,LocationId.Text,InstrumentId.ID,InstrumentId.Text,InstrParamId.ID,InstrParamId.Text";

// A result without rows, but with the columns under the aliases of kReaderHead and in the same
// order, so that the reader has its nine columns even when there is nothing to read.
db::CResultSet ReaderColumns() {
  return db::MakeResult({{L"_Ident", DBTYPE_I4},
                         {L"_Type", DBTYPE_I4},
                         {L"_Bench", DBTYPE_I4},
                         {L"_Time", DBTYPE_DBTIMESTAMP},
                         {L"_Val", DBTYPE_R4},
                         {L"_ULim", DBTYPE_R4},
                         {L"_LLim", DBTYPE_R4},
                         {L"_Pos", DBTYPE_R4},
                         {L"_Unit", DBTYPE_WSTR}},
                        {});
}

class ProtocolQueriesRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    // By default a name lookup finds no row, which makes the name unknown. A test that needs an id
    // puts a more specific answer in front with AnswerId.
    recording.Script()
        .Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}))
        .Answer(L"SELECT FkIdent AS _Ident", ReaderColumns())
        .Answer(L"WHERE [Text] = ?", db::MakeResult({{L"ID", DBTYPE_I4}}, {}));
  }
  // A lookup such as SELECT [ID] FROM [InstanceId] WHERE [Text] = ? matches both this rule and the
  // fixture's general one with the empty answer. The earlier rule wins, so this one has to be
  // inserted at the beginning; appended, it would never be reached.
  void AnswerId(const wchar_t* table, int id) {
    auto& rules = recording.Script().rules;
    rules.insert(rules.begin(), db::CRecordingScript::Rule{std::wstring(L"FROM [") + table + L"]", false, L"",
                                                           L"", Ids(id), 0});
  }
  // Gives the empty text while nothing has been logged, so a missing statement fails the
  // comparison instead of reading past an empty list.
  std::wstring Last() const {
    const auto texts = db::CStatementLog::Texts();
    return texts.empty() ? L"" : texts.back();
  }
  testsupport::RecordingDb recording;
};

TEST_F(ProtocolQueriesRecording, TheValueReaderNamesOnlyTheKeysIds) {
  AnswerId(L"InstanceId", 7);
  AnswerId(L"LocationId", 3);
  AnswerId(L"InstrumentId", 4);
  AnswerId(L"InstrParamId", 5);
  CProtocolTable table(settings);
  CTemporaryTable idents(settings, L"StatistikWizard");
  ASSERT_EQ(W(idents.TableName()), L"StatistikWizard20240515101500");
  // The mode is a wildcard and gets no condition; the other four names are looked up first and
  // appear as the ids scripted above.
  auto reader = table.GetProtocolReader(CPalvornMFC(L"*", L"Ch1", L"Loc", L"Order", L"Amp", L""), idents);
  EXPECT_EQ(Last(), std::wstring(kReaderHead) + L" WHERE FkChannel=7 AND FkLocation=3 AND FkInstrument=4 AND "
                                                L"FkParameter=5");
  EXPECT_TRUE(reader->Empty());
  EXPECT_EQ(reader->Rows(), 0);

  // An all-wildcard key has no WHERE.
  table.GetProtocolReader(CPalvornMFC(L"*", L"*", L"*", L"*", L"*", L""), idents);
  // With no condition left the word WHERE has to go too, so the statement is the bare head.
  EXPECT_EQ(Last(), kReaderHead);
}

TEST_F(ProtocolQueriesRecording, AnUnknownNameIsMinusOneAndNothingIsAdded) {
  CProtocolTable table(settings);
  CTemporaryTable idents(settings, L"StatistikWizard");
  AnswerId(L"InstanceId", 7);
  // Run9 has no answer and becomes -1. The condition FkMode=-1 stays in the statement and matches
  // no row; leaving it out would turn an unknown mode into all modes.
  table.GetProtocolReader(CPalvornMFC(L"Run9", L"Ch1", L"*", L"*", L"*", L""), idents);
  EXPECT_EQ(Last(), std::wstring(kReaderHead) + L" WHERE FkMode=-1 AND FkChannel=7");
  for (const std::wstring& text : db::CStatementLog::Texts())
    EXPECT_EQ(text.find(L"INSERT"), std::wstring::npos) << text;

  db::CStatementLog::Clear();
  const CIdNamePair missing = table.GetChannelId(L"missing");
  EXPECT_EQ(missing.ID(), 7);  // the script answers every InstanceId lookup
  const CIdNamePair mode = table.GetModeId(L"missing");
  EXPECT_EQ(mode.ID(), -1);
  EXPECT_TRUE(mode.Member() == CMember::MODE);
  EXPECT_EQ(W(mode.Name()), L"missing");
  const auto entries = db::CStatementLog::Entries();
  // One lookup for each of the two calls and nothing more: an unknown name is reported with the id
  // -1 and is not entered in its table.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].text, L"SELECT [ID] FROM [ModeId] WHERE [Text] = ?");

  db::CStatementLog::Clear();
  const CIdNamePair joined = table.GetChanPlusSensorId(L"Ch2", L"S1");
  EXPECT_EQ(W(joined.Name()), L"Ch2,S1");
  ASSERT_EQ(db::CStatementLog::Entries().size(), 1u);
  // The joined text travels as the statement's parameter, not inside the statement.
  EXPECT_NE(db::CStatementLog::Entries()[0].parameters[0].find(L"Ch2,S1"), std::wstring::npos);
  // The joined text is never cut.
  const CString longChannel(L'c', 150);
  // 150 characters of channel, the comma and one of sensor make 152.
  EXPECT_EQ(table.GetChanPlusSensorId(longChannel, L"S").Name().GetLength(), 152);
}

TEST_F(ProtocolQueriesRecording, TheChannelKeyListAndTheMemberCondition) {
  // Recognised by the alias FkMode_ID, which occurs in the key list's statement. The single row
  // has a different id in each column, so mixed-up columns would be noticed.
  recording.Script().rules.insert(
      recording.Script().rules.begin(),
      db::CRecordingScript::Rule{L"FkMode_ID", false, L"", L"",
                                 db::MakeResult({{L"FkMode_ID", DBTYPE_I4},
                                                 {L"FkMode_Name", DBTYPE_WSTR},
                                                 {L"FkChannel_ID", DBTYPE_I4},
                                                 {L"FkChannel_Name", DBTYPE_WSTR},
                                                 {L"FkLocation_ID", DBTYPE_I4},
                                                 {L"FkLocation_Name", DBTYPE_WSTR},
                                                 {L"FkInstrument_ID", DBTYPE_I4},
                                                 {L"FkInstrument_Name", DBTYPE_WSTR},
                                                 {L"FkParameter_ID", DBTYPE_I4},
                                                 {L"FkParameter_Name", DBTYPE_WSTR}},
                                                {{L"1", L"Run1", L"2", L"Ch1,S1", L"3", L"Loc", L"4", L"Order", L"5",
                                                  L"Amp"}}),
                                 0});
  recording.Script().Answer(L"SELECT [ID],[Text]", db::MakeResult({{L"ID", DBTYPE_I4}, {L"Text", DBTYPE_WSTR}}, {}));
  CProtocolTable table(settings);
  CIdNamePalvornList list;
  table.GetPalvornList(list, nullptr);
  EXPECT_EQ(Last(), kKeyList);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(W(list.front().GetMember(CMember::CHANNEL).Name()), L"Ch1,S1");
  EXPECT_EQ(list.front().GetMember(CMember::PARAMETER).ID(), 5);
  // The list is extended by each call: the same row read twice makes two entries.
  table.GetPalvornList(list, nullptr);
  EXPECT_EQ(list.size(), 2u);

  // The old entry shows the difference from GetPalvornList: the member values replace what the
  // list held, even when the query finds nothing.
  CIdNamePairList values{CIdNamePair(1, L"old", CMember::CHANNEL)};
  table.GetPalvornMemberValues(values, CMember::CHANNEL, {CIdNamePair(3, L"Run1", CMember::MODE)}, false, nullptr);
  EXPECT_TRUE(values.empty());
  // The condition uses the pair's id 3; its name plays no part in the statement.
  EXPECT_EQ(Last(),
            L"SELECT [ID],[Text] FROM [InstanceId] WHERE ID IN (SELECT FkChannel FROM ProtocolData WHERE [FkMode] = 3)");
  // Without conditions 1=1 keeps the WHERE valid. The true asks for a wildcard entry, which is put
  // in the list although the query returns no row.
  table.GetPalvornMemberValues(values, CMember::LOCATION, {}, true, nullptr);
  EXPECT_EQ(Last(), L"SELECT [ID],[Text] FROM [LocationId] WHERE ID IN (SELECT FkLocation FROM ProtocolData WHERE 1=1)");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_TRUE(values.front().IsWildcard());
}

// Runs the same queries against real tables, with a small set of names and three measurements that
// the tests refer to by id.
class ProtocolQueriesSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    Run(L"INSERT INTO ModeId (ID, Text) VALUES (2, 'Run1')");
    Run(L"INSERT INTO ModeId (ID, Text) VALUES (6, 'Run2')");
    Run(L"INSERT INTO InstanceId (ID, Text) VALUES (7, 'Ch1')");
    Run(L"INSERT INTO InstanceId (ID, Text) VALUES (8, 'Ch2')");
    Run(L"INSERT INTO LocationId (ID, Text) VALUES (3, 'Loc')");
    Run(L"INSERT INTO InstrumentId (ID, Text) VALUES (4, 'Order')");
    Run(L"INSERT INTO InstrParamId (ID, Text) VALUES (5, 'Amp')");
    Run(L"INSERT INTO UnitId (ID, Text) VALUES (1, 'dB')");
    // Measurement 1 gets type 101 and the 11th of May, measurement 2 type 102 and the 12th,
    // measurement 3 type 103 and the 13th, so each can be told from its columns.
    for (int ident : {1, 2, 3})
      Run(L"INSERT INTO MainData (PkIdent, Type, TestBench, Time) VALUES (" + std::to_wstring(ident) + L", " +
          std::to_wstring(100 + ident) + L", 20, '2024-05-1" + std::to_wstring(ident) + L"T08:00:00')");
  }
  // Location 3, instrument 4 and parameter 5 are fixed to the ids entered in SetUp; the limits 2
  // and 0.5 and the position 10 are the same for each row. The ids are written as given, so a test
  // can also store one that has no name.
  void Value(CProtocolTable& table, long ident, long mode, long channel, float value, long unit = 1) {
    table.AddNewRow(ident, mode, channel, 3, 4, 5, value, 2.0f, 0.5f, 10.0f, unit, 1);
  }
  // A reader that is not empty already stands on its first row, so MoveNext is called after
  // reading and not before. The set hides repeated idents, and the reader is used up afterwards.
  std::set<long> Idents(CProtocolReader_Obj& reader) {
    std::set<long> idents;
    for (bool row = !reader.Empty(); row; row = reader.MoveNext())
      idents.insert(reader.Ident());
    return idents;
  }
};

TEST_F(ProtocolQueriesSqlite, TheValueReaderJoinsTheMeasurementsAndTheirUnits) {
  CProtocolTable table(settings);
  Value(table, 1, 2, 7, 1.5f);
  Value(table, 2, 6, 7, 2.5f);
  Value(table, 3, 2, 7, 3.5f, 99);  // its unit is missing from UnitId
  Value(table, 9, 2, 7, 4.5f);      // not in MainData
  Value(table, 1, 2, 8, 5.5f);      // another channel
  CTemporaryTable idents(settings, L"StatistikWizard");
  // Ident 9 is in the temporary table on purpose: only the join with MainData is then left to
  // exclude it.
  for (long ident : {1, 2, 3, 9})
    idents.AddNewRow(ident);

  auto reader = table.GetProtocolReader(CPalvornMFC(L"*", L"Ch1", L"Loc", L"Order", L"Amp", L""), idents);
  // Ident 3 falls out because unit 99 has no text, 9 because it has no measurement, and the second
  // value of ident 1 because it lies on channel Ch2.
  EXPECT_EQ(Idents(*reader), (std::set<long>{1, 2}));
  // Naming the mode Run1 leaves ident 1 alone, since ident 2 was stored under mode 6, Run2.
  reader = table.GetProtocolReader(CPalvornMFC(L"Run1", L"Ch1", L"Loc", L"Order", L"Amp", L""), idents);
  ASSERT_FALSE(reader->Empty());
  EXPECT_EQ(reader->Ident(), 1);
  EXPECT_EQ(reader->Type(), 101);
  EXPECT_EQ(reader->Bench(), 20);
  EXPECT_EQ(reader->Value(), 1.5f);
  EXPECT_EQ(reader->UpperLimit(), 2.0f);
  EXPECT_EQ(reader->LowerLimit(), 0.5f);
  EXPECT_EQ(reader->Position(), 10.0f);
  EXPECT_EQ(W(reader->Unit()), L"dB");
  // Day 11 belongs to measurement 1 and shows that the time was read from the joined MainData row.
  EXPECT_EQ(reader->Time().GetDay(), 11);
  EXPECT_FALSE(reader->MoveNext());

  // An unknown location is searched as -1 and finds nothing. The counts below show that neither
  // this query nor the channel lookup entered the name it failed to find.
  reader = table.GetProtocolReader(CPalvornMFC(L"*", L"Ch1", L"Unknown", L"Order", L"Amp", L""), idents);
  EXPECT_NE(db::CStatementLog::Texts().back().find(L"FkLocation=-1"), std::wstring::npos);
  EXPECT_TRUE(reader->Empty());
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM LocationId"), 1);
  EXPECT_EQ(table.GetChannelId(L"missing").ID(), -1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM InstanceId"), 2);
}

TEST_F(ProtocolQueriesSqlite, ChannelKeysMemberValuesAndModes) {
  CProtocolTable table(settings);
  Value(table, 1, 2, 7, 1.0f);
  Value(table, 1, 2, 7, 1.5f);  // the same key again
  Value(table, 2, 6, 8, 2.0f);

  CIdNamePalvornList list;
  table.GetPalvornList(list, nullptr);
  // Three values but two keys, because the first two rows differ only in their value.
  ASSERT_EQ(list.size(), 2u);
  std::set<std::wstring> channels;
  for (const CIdNamePalvorn& key : list)
    channels.insert(W(key.GetMember(CMember::CHANNEL).Name()));
  EXPECT_EQ(channels, (std::set<std::wstring>{L"Ch1", L"Ch2"}));

  // A temporary table without rows restricts the query to nothing, whereas a null pointer means no
  // restriction at all.
  CTemporaryTable empty(settings, L"Empty");
  CIdNamePalvornList none;
  table.GetPalvornList(none, &empty);
  EXPECT_TRUE(none.empty());
  CTemporaryTable second(settings, L"Second");
  second.AddNewRow(2);
  // Ident 2 has one value, stored under mode 6. The list was still empty, so its size is the
  // number of keys found by this call.
  table.GetPalvornList(none, &second);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none.front().GetMember(CMember::MODE).ID(), 6);

  CIdNamePairList values;
  table.GetPalvornMemberValues(values, CMember::CHANNEL, {}, false, nullptr);
  EXPECT_EQ(values.size(), 2u);
  // Run1 has id 2, and the rows with that mode lie on channel 7 alone, so Ch2 disappears from the
  // values.
  table.GetPalvornMemberValues(values, CMember::CHANNEL, {table.GetModeId(L"Run1")}, false, nullptr);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(W(values.front().Name()), L"Ch1");
  // The restriction by idents works without any member condition: ident 2 was measured in Run2.
  table.GetPalvornMemberValues(values, CMember::MODE, {}, false, &second);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(W(values.front().Name()), L"Run2");
  // The unknown mode becomes the condition -1, and the value left from the call before is cleared.
  table.GetPalvornMemberValues(values, CMember::CHANNEL, {table.GetModeId(L"nothing")}, false, nullptr);
  EXPECT_TRUE(values.empty());
  // A wildcard given as a condition is not the same as no condition: the empty list above brought
  // two channels, this call brings none. The one entry is the wildcard requested by the true.
  table.GetPalvornMemberValues(values, CMember::CHANNEL, {CIdNamePair::CreateWildcard(CMember::MODE)}, true,
                               nullptr);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_TRUE(values.front().IsWildcard());

  auto modes = table.GetModeReader(1);
  ASSERT_FALSE(modes->Empty());
  // Ident 1 has two rows with mode 2, and the modes are grouped, so one row remains.
  EXPECT_EQ(modes->Rows(), 1);
  EXPECT_EQ(modes->FkMode(), 2);
  // An ident without values gives a reader that is empty, not a null pointer.
  auto noModes = table.GetModeReader(4712);
  EXPECT_TRUE(noModes->Empty());
  EXPECT_EQ(noModes->Rows(), 0);
}

}  // namespace protocolqueriestest
