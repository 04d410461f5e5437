// The protocol value table: the statements a single-value store sends on the
// recording connection (transaction, delete, one batch, the invalid entry's
// report), the protocol store's temporary list, and writing and reading
// values on SQLite.
#include "ProtocolTestSupport.h"

#include <fannulo/ResourceSea.h>

#include <algorithm>
#include <climits>

namespace protocoltabletest {

using namespace protocoltest;
using wessamirtest::W;

class ProtocolTableRecording : public ProtocolFixture {
protected:
  // The ids 11 to 17 follow the order of the columns, so a row's text shows at once whether each
  // name went to its own column. With these answers each lookup finds its name and no id table is
  // written to.
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    recording.Script()
        .Answer(L"FROM [ModeId]", Ids(11))
        .Answer(L"FROM [InstanceId]", Ids(12))
        .Answer(L"FROM [LocationId]", Ids(13))
        .Answer(L"FROM [InstrumentId]", Ids(14))
        .Answer(L"FROM [InstrParamId]", Ids(15))
        .Answer(L"FROM [UnitId]", Ids(16))
        .Answer(L"FROM [ExtraPInfoId]", Ids(17));
    CIdStringTable::g_newIdCreated = false;  // no reload of the mode map
  }
  static CString Status(const wchar_t* key) {
    CString value;
    CSeaBase::StatusSea()->LookupString(lookup::read_only, key, value);
    return value;
  }
  testsupport::RecordingDb recording;
};

// The entries of a store are judged one by one: the invalid one is left out and reported, and the
// valid one is still written in the same transaction.
TEST_F(ProtocolTableRecording, ASingleValueStoreReplacesTheRowsInOneTransactionAndOneBatch) {
  SingleValues values;
  values.AddE1();
  values.Add(2, 1.5f, 2.0f, kNaN, 51.0f);  // E2: "Phase" with a NaN mean
  CProtocolTable table(settings);
  table.AddNewRows(4711, values.store);

  // The delete stands inside the transaction, so the old rows are lost only together with the
  // arrival of the new ones. The last number of the row is 1 and not the 17 scripted for
  // ExtraPInfoId: a single-value store has no text of that kind and writes a fixed id.
  const std::vector<std::wstring> expected = {
      L"BEGIN TRAN", L"DELETE FROM ProtocolData WHERE [FkIdent] = 4711",
      L"INSERT INTO ProtocolData (FkIdent,FkMode,FkChannel,FkLocation,FkInstrument,FkParameter,Value,ULimit,LLimit,"
      L"Position,FkUnit,FkExtra) VALUES (4711,11,12,13,14,15,1.5,2,0.5,51,16,1)\n",
      L"COMMIT TRAN"};
  EXPECT_EQ(Writes(), expected);

  const std::wstring error = W(Status(L"Collector_ProtocolTable_LastError"));
  const std::wstring head =
      L"Clavis Run1 | Ch1,S1 | Loc | Order | Phase nicht eingetragen, da Zahlenwerte (1.5 / 2 @ 51 ^ ";
  // The report is compared in three pieces: the head with value, limit and position, the tail, and
  // between them the printed mean.
  EXPECT_EQ(error.substr(0, head.size()), head) << error;
  const std::wstring tail = L") ungültig.";
  ASSERT_GT(error.size(), head.size() + tail.size());
  EXPECT_EQ(error.substr(error.size() - tail.size()), tail);
  // The C runtime decides how a NaN is printed, so the expected text is made with the same format
  // instead of being written out.
  CString nan;
  nan.Format(L"%g", static_cast<double>(kNaN));
  EXPECT_EQ(error.substr(head.size(), error.size() - head.size() - tail.size()), W(nan));
  EXPECT_EQ(W(Status(L"Collector_ProtocolTable_LastErrorTime")), L"2024-05-15.10:15:00");
  EXPECT_TRUE(messages.empty());  // nothing to the output window

  // The channel was looked up with its sensor.
  bool channelAsked = false;
  // Collected with |= because the lookup may stand anywhere among the logged statements; entries
  // without parameters are passed over before the first parameter is read.
  for (const auto& entry : db::CStatementLog::Entries())
    if (entry.text.find(L"FROM [InstanceId]") != std::wstring::npos && !entry.parameters.empty())
      channelAsked |= entry.parameters[0].find(L"Ch1,S1") != std::wstring::npos;
  EXPECT_TRUE(channelAsked);
}

TEST_F(ProtocolTableRecording, ManyValuesTravelInLargeBatches) {
  SingleValues values;
  // A thousand different parameters, each with its own name in the parameter map and its own
  // position.
  for (int p = 3; p < 1003; ++p) {
    CString name;
    name.Format(L"Order %d", p);
    values.main.PalvornTabStore().ParameterMap().insert(p, name);
    values.Add(p, 1.0f, 2.0f, 0.5f, static_cast<float>(p));
  }
  CProtocolTable table(settings);
  table.AddNewRows(4711, values.store);
  const auto writes = Writes();
  ASSERT_GE(writes.size(), 5u);
  EXPECT_EQ(writes.front(), L"BEGIN TRAN");
  EXPECT_EQ(writes.back(), L"COMMIT TRAN");
  std::size_t rows = 0;
  // The first two statements are BEGIN TRAN and DELETE and the last is COMMIT TRAN; those between
  // them are the batches.
  for (std::size_t i = 2; i + 1 < writes.size(); ++i) {
    EXPECT_EQ(writes[i].rfind(L"INSERT INTO ProtocolData", 0), 0u);
    // A batch is sent when it has grown past the flush length, so it can exceed it by the text
    // added last; 4096 is a generous allowance for that.
    EXPECT_LE(writes[i].size(), static_cast<std::size_t>(CDatabaseTableAccessor::kBatchFlushLength) + 4096);
    // Each row's INSERT ends with a newline, so counting newlines counts rows, however they are
    // spread over the batches.
    rows += static_cast<std::size_t>(std::count(writes[i].begin(), writes[i].end(), L'\n'));
  }
  EXPECT_EQ(rows, 1000u);
  // About 175 characters a row: four batches, not one statement a row after the first flush.
  EXPECT_LE(writes.size() - 3, 5u);
}

TEST_F(ProtocolTableRecording, EmptyStoresSendNothing) {
  SingleValues values;
  CGtrProtocolStore protocol;
  CProtocolTable table(settings);
  table.AddNewRows(4711, values.store);
  table.AddNewRows(4711, &protocol);
  // The cast chooses the overload, since a plain nullptr would fit the protocol store's pointer as
  // well.
  table.AddNewRows(4711, static_cast<CEzakeweStore*>(nullptr));
  EXPECT_EQ(Logged(), 0u);
}

TEST_F(ProtocolTableRecording, TheFirstStoreOfAProcessLoadsTheModeMap) {
  // Answers the statement that reads the whole mode table, and stands in front because the
  // fixture's rule for [ModeId] matches that text too.
  recording.Script().rules.insert(recording.Script().rules.begin(),
                                  db::CRecordingScript::Rule{L"SELECT [ID],[Text] FROM [ModeId]", false, L"", L"",
                                                             db::MakeResult({{L"ID", DBTYPE_I4}, {L"Text", DBTYPE_WSTR}},
                                                                            {{L"11", L"Run1"}}),
                                                             0});
  // A raised flag means that the mode map may be out of date. The store has to load it before its
  // first other statement, which is why the test looks at texts[0].
  CIdStringTable::g_newIdCreated = true;
  SingleValues values;
  values.AddE1();
  CProtocolTable table(settings);
  table.AddNewRows(4711, values.store);
  const auto texts = db::CStatementLog::Texts();
  ASSERT_FALSE(texts.empty());
  // The blank at the end belongs to the statement.
  EXPECT_EQ(texts[0], L"SELECT [ID],[Text] FROM [ModeId] ");
  // The lookups that missed the cache raised the flag again.
  EXPECT_TRUE(CIdStringTable::g_newIdCreated);
}

TEST_F(ProtocolTableRecording, TheProtocolStoresListIsEmptiedWhenTheInsertFails) {
  // The rule fails the INSERT alone; BEGIN TRAN and the DELETE before it still succeed, so there
  // is something to roll back.
  recording.Script().rules.insert(recording.Script().rules.begin(),
                                  db::CRecordingScript::Rule{L"INSERT INTO ProtocolData", true, L"42000",
                                                             L"insert refused", {}, 0});
  CGtrProtocolStore protocol;
  ASSERT_TRUE(protocol.ProtokollEintragEintragen(Key(), kNaN, 3.0f, 10.0f, L"dB", L"limits"));
  CProtocolTable table(settings);
  // The exception reaches the caller, yet the store's list is already empty afterwards. A caller
  // cannot simply repeat the call with the same store.
  EXPECT_THROW(table.AddNewRows(4711, &protocol), CDatabaseAccessorException);
  EXPECT_TRUE(protocol.Protokolle().IsEmpty());
  const auto writes = Writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), L"ROLLBACK TRAN");
}

TEST_F(ProtocolTableRecording, TheCountAndTheJoinedReader) {
  recording.Script().Answer(L"SELECT COUNT(*)", db::MakeResult({{L"count", DBTYPE_I4}}, {{L"0"}}));
  recording.Script().Answer(L"AS Mode", db::MakeResult({{L"Mode", DBTYPE_I4}}, {}));
  // SELECT * brings the columns of the table in their own order, so the empty answer has to offer
  // the twelve with matching types.
  std::vector<db::ScriptColumn> twelve;
  for (const wchar_t* name : {L"FkIdent", L"FkMode", L"FkChannel", L"FkLocation", L"FkInstrument", L"FkParameter"})
    twelve.push_back({name, DBTYPE_I4});
  for (const wchar_t* name : {L"Value", L"ULimit", L"LLimit", L"Position"})
    twelve.push_back({name, DBTYPE_R4});
  twelve.push_back({L"FkUnit", DBTYPE_I4});
  twelve.push_back({L"FkExtra", DBTYPE_I4});
  recording.Script().Answer(L"SELECT * FROM", db::MakeResult(twelve, {}));
  CProtocolTable table(settings);
  EXPECT_FALSE(table.HasEntries(4712));
  // The second argument names the ident column of the joined table; it is compared with FkIdent.
  table.GetDatabaseReader(L"Idents20240515101500", L"Ident");
  table.GetModeReader(4711);
  const auto texts = db::CStatementLog::Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], L"SELECT COUNT(*) AS count FROM ProtocolData WHERE [FkIdent] = 4712");
  EXPECT_EQ(texts[1], L"SELECT * FROM ProtocolData INNER JOIN Idents20240515101500 ON Ident=FkIdent");
  EXPECT_EQ(texts[2], L"SELECT FkMode AS Mode FROM ProtocolData WHERE [FkIdent] = 4711 GROUP BY FkMode");
}

TEST(ProtocolColumnTexts, NumbersAsTheStatementsCarryThem) {
  // The two ends of the 32-bit range are included because INT_MIN has no positive counterpart:
  // code that negates first and then writes the digits would fail on it.
  CDatabaseColumnLong id(L"FkMode");
  for (const auto& [value, text] : std::vector<std::pair<long, std::wstring>>{
           {0, L"0"}, {7, L"7"}, {-1, L"-1"}, {4711, L"4711"}, {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"}}) {
    id = value;
    EXPECT_EQ(W(id.ValueAsSql()), text);
  }
  // Numbers carry six significant digits: 123456789 becomes 1.23457e+08, so a value read back can
  // differ from the one stored. NaN has no SQL number and is written as NULL.
  CDatabaseColumnFloat number(L"Value");
  for (const auto& [value, text] : std::vector<std::pair<float, std::wstring>>{
           {1.5f, L"1.5"}, {2.0f, L"2"}, {-0.25f, L"-0.25"}, {1e-7f, L"1e-07"}, {123456789.0f, L"1.23457e+08"},
           {-std::numeric_limits<float>::max(), L"-3.40282e+38"}, {kNaN, L"NULL"}}) {
    number = value;
    EXPECT_EQ(W(number.ValueAsSql()), text);
  }
}

// Works on real tables, where the ids are given out by the database and are therefore compared
// with lookups and not with fixed numbers.
class ProtocolTableSqlite : public ProductionSqlite {
protected:
  // The rows differ only in their position, and the id 90 marks them as old; i runs from 0, so a
  // count of 3 gives the positions 0, 1 and 2.
  void OldRows(long ident, int count) {
    for (int i = 0; i < count; ++i)
      Run(L"INSERT INTO ProtocolData (FkIdent,FkMode,FkChannel,FkLocation,FkInstrument,FkParameter,Value,ULimit,"
          L"LLimit,Position,FkUnit,FkExtra) VALUES (" +
          std::to_wstring(ident) + L",90,90,90,90,90,0,0,0," + std::to_wstring(i) + L",90,90)");
  }
  long Rows(long ident) {
    return Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = " + std::to_wstring(ident));
  }
};

TEST_F(ProtocolTableSqlite, AProtocolStoreThenASingleValueStore) {
  OldRows(4711, 3);
  OldRows(4800, 2);
  CProtocolTable table(settings);

  CGtrProtocolStore protocol;
  ASSERT_TRUE(protocol.ProtokollEintragEintragen(Key(), kNaN, 3.0f, 10.0f, L"dB", L"limits"));
  // The three old rows of 4711 make way for the single new one; an append would leave four.
  table.AddNewRows(4711, &protocol);
  EXPECT_TRUE(protocol.Protokolle().IsEmpty());
  ASSERT_EQ(Rows(4711), 1);
  // A protocol entry is stored under the channel alone, so the id is looked up without a sensor.
  const CIdNamePair ch1 = table.GetChannelId(L"Ch1");
  ASSERT_GT(ch1.ID(), 0);
  EXPECT_EQ(Query(L"SELECT FkChannel AS v FROM ProtocolData WHERE FkIdent = 4711"), ch1.ID());
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = 4711 AND Value IS NULL"), 1);
  // Unlike a single-value store, a protocol store brings its own extra text, and the row refers to
  // that text's id.
  EXPECT_EQ(Query(L"SELECT FkExtra AS v FROM ProtocolData WHERE FkIdent = 4711"),
            Query(L"SELECT ID AS v FROM ExtraPInfoId WHERE Text = 'limits'"));
  EXPECT_EQ(Query(L"SELECT ULimit AS v FROM ProtocolData WHERE FkIdent = 4711"), 3);

  SingleValues values;
  values.AddE1();
  // Both kinds of store share the rows of an ident: this one deletes what the protocol store has
  // just written, so the count stays at 1 instead of rising to 2.
  table.AddNewRows(4711, values.store);
  ASSERT_EQ(Rows(4711), 1);
  EXPECT_EQ(Rows(4800), 2);  // other measurements keep theirs

  // Entries that differ in one element get their own ids.
  SingleValues two;
  two.AddE1();
  // Shares mode, channel, location and instrument with the first entry and differs in the
  // parameter. An id remembered from the row before must not be used again for the changed
  // element.
  two.Add(2, 4.0f, 5.0f, 1.0f, 52.0f);
  table.AddNewRows(4900, two.store);
  EXPECT_EQ(Rows(4900), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(DISTINCT FkParameter) AS v FROM ProtocolData WHERE FkIdent = 4900"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(DISTINCT FkChannel) AS v FROM ProtocolData WHERE FkIdent = 4900"), 1);
  const CIdNamePair joined = table.GetChanPlusSensorId(L"Ch1", L"S1");
  ASSERT_GT(joined.ID(), 0);
  EXPECT_EQ(W(joined.Name()), L"Ch1,S1");
  // Checks the stored row itself: its channel is the id of the joined text Ch1,S1, not that of Ch1
  // found earlier.
  EXPECT_EQ(Query(L"SELECT FkChannel AS v FROM ProtocolData WHERE FkIdent = 4711"), joined.ID());
  EXPECT_EQ(Query(L"SELECT FkExtra AS v FROM ProtocolData WHERE FkIdent = 4711"), 1);
  EXPECT_TRUE(table.HasEntries(4711));
  EXPECT_FALSE(table.HasEntries(4712));

  // The item's values come back.
  CProtocolItem item;
  // The search by this key has to find the row stored under the joined channel text, the only one
  // left for 4711.
  item.Palvorn(Key());
  ASSERT_TRUE(table.ReadTable(4711, item));
  EXPECT_EQ(item.Value(), 1.5f);
  EXPECT_EQ(item.Limit(), 2.0f);
  // The mean has no column of its own: the single-value store writes it to LLimit, and reading
  // gives it back from there.
  EXPECT_EQ(item.Average(), 0.5f);
  EXPECT_EQ(item.Position(), 51.0f);
  EXPECT_EQ(W(item.Unit()), L"dB");
}

TEST_F(ProtocolTableSqlite, ChannelTextsSplitByTheWayTheyAreRead) {
  CProtocolTable table(settings);
  SingleValues values;
  values.AddE1();
  table.AddNewRows(4711, values.store);

  // Five elements are put in first to show that ReadTable replaces the contents: one row read
  // leaves one item, and the number is also returned.
  std::vector<CProtocolItem> items(5);
  ASSERT_EQ(table.ReadTable(4711, items), 1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(W(items[0].Palvorn().Channel()), L"Ch1");
  // This way of reading cuts the stored Ch1,S1 at the comma and drops the sensor; ReadCurrent
  // below delivers both parts.
  EXPECT_EQ(W(items[0].Palvorn().Sensor()), L"");
  EXPECT_EQ(W(items[0].Palvorn().Mode()), L"Run1");
  EXPECT_EQ(W(items[0].Palvorn().Parameter()), L"Amp");
  EXPECT_EQ(items[0].Value(), 1.5f);
  EXPECT_EQ(W(items[0].Unit()), L"dB");

  // Through the joined reader, ReadCurrent splits the sensor off.
  CTemporaryTable idents(settings, L"Idents");
  idents.AddNewRow(4711);
  CDatabaseReader reader = table.GetDatabaseReader(idents.TableName(), L"Ident");
  ASSERT_FALSE(reader->Empty());
  long ident = 0;
  CProtocolItem item;
  // ReadCurrent is given no reader. It takes the row on which the table's last reader stands, so
  // GetDatabaseReader must come first and must have found a row.
  table.ReadCurrent(ident, item);
  EXPECT_EQ(ident, 4711);
  EXPECT_EQ(W(item.Palvorn().Channel()), L"Ch1");
  EXPECT_EQ(W(item.Palvorn().Sensor()), L"S1");
  EXPECT_EQ(W(table.Channel()), L"Ch1");
  EXPECT_EQ(W(table.Sensor()), L"S1");
  EXPECT_EQ(item.Position(), 51.0f);
  EXPECT_EQ(W(item.Specification()), L"");  // FkExtra 1 has no text here

  // A text that begins with the comma is a channel without a sensor.
  Run(L"INSERT INTO InstanceId (ID, Text) VALUES (77, ',S1')");
  table.AddNewRow(4713, 1, 77, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  std::vector<CProtocolItem> read;
  ASSERT_EQ(table.ReadTable(4713, read), 1);
  // The two ways of reading differ here. The table's own Channel() takes a comma in first place as
  // part of the text and keeps it whole, while the item's channel is cut at that comma and is left
  // empty.
  EXPECT_EQ(W(table.Channel()), L",S1");
  EXPECT_EQ(W(table.Sensor()), L"");
  EXPECT_EQ(W(read[0].Palvorn().Channel()), L"");
}

TEST_F(ProtocolTableSqlite, AnUnknownNameReadsNothingAndCreatesNothing) {
  CProtocolTable table(settings);
  SingleValues values;
  values.AddE1();
  table.AddNewRows(4711, values.store);
  // Counted before the search, so that a mode added by it would show as a difference.
  const long modes = Query(L"SELECT COUNT(*) AS v FROM ModeId");
  CProtocolItem item;
  item.Palvorn(CPalvornMFC(L"Unknown", L"Ch1", L"Loc", L"Order", L"Amp", L"S1"));
  // A value that the stored row does not have: if the failed search wrote to the item, the -7
  // would be gone.
  item.Value(-7.0f);
  EXPECT_FALSE(table.ReadTable(4711, item));
  EXPECT_EQ(item.Value(), -7.0f);
  EXPECT_EQ(W(item.Palvorn().Mode()), L"Unknown");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId"), modes);
  // Filled beforehand because an ident without rows has to empty the vector as well, not merely
  // return 0.
  std::vector<CProtocolItem> none(3);
  EXPECT_EQ(table.ReadTable(4999, none), 0);
  EXPECT_TRUE(none.empty());
}

}  // namespace protocoltabletest

namespace protocoltablepostgrestest {

using namespace protocoltest;
using wessamirtest::W;

// Repeats the transaction on a PostgreSQL server, where a constraint can make the insert itself
// fail and the tables show what the rollback restored.
class ProtocolTablePostgres : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    // GTEST_SKIP leaves SetUp at once, so the settings are never pointed at a database that was
    // not created, and the test body does not run.
    if (!database.Create(L"lumetra_proddb"))
      GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
    Point(testsupport::PostgresDb::kProgId, database.Name());
  }
  long Query(const std::wstring& sql) { return Scalar(settings, sql.c_str()); }
  // Each command gets an accessor of its own, independent of the table under test.
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  testsupport::PostgresDb database;
};

TEST_F(ProtocolTablePostgres, AFailedInsertRollsBackTheDelete) {
  for (int i = 0; i < 3; ++i)
    Run(L"INSERT INTO ProtocolData (FkIdent, FkMode, Position) VALUES (4711, 90, " + std::to_wstring(i) + L")");
  // The names are in lower case because PostgreSQL folds unquoted names that way. The limit
  // rejects the position 5000 used below and lets 10 pass.
  Run(L"ALTER TABLE protocoldata ADD CONSTRAINT positionlimit CHECK (position < 1000)");
  CProtocolTable table(settings);
  {
    // The names exist before: the failure is the insert's own.
    CGtrProtocolStore known;
    ASSERT_TRUE(known.ProtokollEintragEintragen(Key(), 1.0f, 3.0f, 10.0f, L"dB", L"limits"));
    // This store enters the key's names, the unit and the extra text in their tables, so the later
    // one finds their ids and can fail at the insert alone.
    table.AddNewRows(4800, &known);
    ASSERT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = 4800"), 1);
  }
  CGtrProtocolStore protocol;
  ASSERT_TRUE(protocol.ProtokollEintragEintragen(Key(), kNaN, 3.0f, 5000.0f, L"dB", L"limits"));
  EXPECT_THROW(table.AddNewRows(4711, &protocol), CDatabaseAccessorException);
  EXPECT_TRUE(protocol.Protokolle().IsEmpty());
  // Three rows again: the delete had already run in the same transaction and was undone together
  // with the insert.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = 4711"), 3);
  // The count of open transactions for this connection must return to 0 after a failure; otherwise
  // the next store would count itself as an inner one.
  EXPECT_EQ(CSqlTransaction::Nesting(settings.UniqueIdentifier()), 0);

  // A NaN value is stored as NULL.
  CGtrProtocolStore valid;
  ASSERT_TRUE(valid.ProtokollEintragEintragen(Key(), kNaN, 3.0f, 10.0f, L"dB", L"limits"));
  table.AddNewRows(4711, &valid);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = 4711 AND Value IS NULL"), 1);
  // The second attempt replaces the three old rows, so the failure left the table usable for the
  // same ident.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData WHERE FkIdent = 4711"), 1);
}

TEST_F(ProtocolTablePostgres, TheIndexOfAKeyComesFromTheIdentity) {
  CPalvornIndexTable index(settings);
  long first = 0, second = 0;
  // The true lets a missing key be created. The apostrophe in the mode would end an SQL text early
  // if it were not quoted or passed as a parameter.
  ASSERT_TRUE(index.GetIndex(CPalvornMFC(L"O'Brien", L"C", L"L", L"I", L"P", L"S"), first, true));
  ASSERT_TRUE(index.GetIndex(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L""), second, true));
  // The server assigns the numbers, so the test asks only that they differ and expects no
  // particular value.
  EXPECT_NE(first, second);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns"), 2);
  CPalvornMFC back;
  settings.Touch();
  ASSERT_TRUE(index.GetPalvorn(first, back));
  EXPECT_EQ(W(back.Mode()), L"O'Brien");
  EXPECT_EQ(W(back.Sensor()), L"S");
}

}  // namespace protocoltablepostgrestest
