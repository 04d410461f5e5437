// The channel-key catalogue: the insert that numbers its rows inside the
// statement, the existence test and the process-wide cache of known keys
// (kept, asked again after a settings change), single-value and protocol
// stores, and the catalogue read back.
#include "ProtocolTestSupport.h"

#include <varnholt/format/ProtocolStore.h>

namespace crossreferencetest {

using namespace protocoltest;
using wessamirtest::W;

// MAX over an empty table is NULL, and so is NULL+1, so the first row needs a branch of its own
// that writes the number 1. In the VALUES list the leading 1 is PkIdent and 1,2,3,4,5 are the ids
// that the fixture's script hands out.
const wchar_t kFirstInsert[] =
    L"IF (SELECT COUNT(*) FROM ProtocolCrossReference)=0 BEGIN INSERT INTO ProtocolCrossReference "
    L"(PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam) VALUES( 1,1,2,3,4,5) END ELSE BEGIN INSERT INTO "
    L"ProtocolCrossReference (PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam)SELECT MAX(PkIdent)+1,1,2,3,"
    L"4,5 FROM ProtocolCrossReference END";
const wchar_t kExistence[] =
    L"SELECT COUNT(*) AS RowExists FROM ProtocolCrossReference WHERE [FkMode] = 1 AND [FkInstance] = 2 AND "
    L"[FkLocation] = 3 AND [FkInstrument] = 4 AND [FkParam] = 5";

// Keeps the logged statements that name the catalogue, in the order they were sent, and so drops
// the id lookups that precede them.
std::vector<std::wstring> CrossReferenceTexts() {
  std::vector<std::wstring> texts;
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.find(L"ProtocolCrossReference") != std::wstring::npos)
      texts.push_back(text);
  return texts;
}

class CrossReferenceRecording : public ProtocolFixture {
protected:
  // Each id table answers with a different number, so a swapped column would show in the
  // statement. RowExists is answered with 0 every time: on this connection a key counts as missing
  // however often it was inserted.
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    recording.Script()
        .Answer(L"FROM [ModeId]", Ids(1))
        .Answer(L"FROM [InstanceId]", Ids(2))
        .Answer(L"FROM [LocationId]", Ids(3))
        .Answer(L"FROM [InstrumentId]", Ids(4))
        .Answer(L"FROM [InstrParamId]", Ids(5))
        .Answer(L"AS RowExists", db::MakeResult({{L"RowExists", DBTYPE_I4}}, {{std::wstring(L"0")}}));
  }
  testsupport::RecordingDb recording;
};

TEST_F(CrossReferenceRecording, ANewKeyIsTestedThenInsertedWithItsNumberComputedInTheStatement) {
  SingleValues values;
  values.AddE1();
  CProtocolCrossReferenceTable table(settings);
  table.EnsureRowsExist(*values.store);
  // Comparing the whole list also proves the order, test before insert, and that no third
  // statement names the catalogue.
  EXPECT_EQ(CrossReferenceTexts(), (std::vector<std::wstring>{kExistence, kFirstInsert}));
}

TEST_F(CrossReferenceRecording, AnEmptyStoreSendsNothing) {
  SingleValues values;
  CGtrProtocolStore protocol;
  CProtocolCrossReferenceTable table(settings);
  table.EnsureRowsExist(*values.store);
  table.EnsureRowsExist(protocol);
  // Not even an id lookup is sent for a store without entries.
  EXPECT_EQ(Logged(), 0u);
  EXPECT_TRUE(protocol.Protokolle().IsEmpty());
}

TEST_F(CrossReferenceRecording, AFailedInsertPassesAsTheAccessorsException) {
  // The failing rule goes in front of the fixture's rules, so that it is the first one met by the
  // insert.
  recording.Script().rules.insert(recording.Script().rules.begin(),
                                  db::CRecordingScript::Rule{L"IF (SELECT COUNT(*) FROM ProtocolCrossReference", true,
                                                             L"23000", L"duplicate PkIdent", db::CResultSet(), 0});
  SingleValues values;
  values.AddE1();
  CProtocolCrossReferenceTable table(settings);
  const std::wstring failure = wessamirtest::AccessorFailure([&] { table.EnsureRowsExist(*values.store); });
  EXPECT_NE(failure.find(L"duplicate PkIdent"), std::wstring::npos) << failure;
}

class CrossReferenceSqlite : public ProductionSqlite {
protected:
  long Rows() { return Query(L"SELECT COUNT(*) AS v FROM ProtocolCrossReference"); }
};

TEST_F(CrossReferenceSqlite, RowsAreNumberedOneThenTwoAndAKnownKeyIsAskedOnceMore) {
  SingleValues values;
  values.AddE1();
  CProtocolCrossReferenceTable table(settings);
  table.EnsureRowsExist(*values.store);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Query(L"SELECT MAX(PkIdent) AS v FROM ProtocolCrossReference"), 1);

  // The second test finds the row in the database and keeps the key.
  db::CStatementLog::Clear();
  // The insert alone does not make the key known. The first call sends test and insert, this one
  // sends the test once more and remembers the key, and the calls after it send nothing.
  table.EnsureRowsExist(*values.store);
  const auto second = CrossReferenceTexts();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].rfind(L"SELECT COUNT(*) AS RowExists FROM ProtocolCrossReference WHERE [FkMode] = ", 0), 0u)
      << second[0];
  db::CStatementLog::Clear();
  table.EnsureRowsExist(*values.store);
  // A second table object sends nothing either, which shows that the known keys belong to the
  // process and not to one object.
  CProtocolCrossReferenceTable another(settings);
  another.EnsureRowsExist(*values.store);
  EXPECT_TRUE(CrossReferenceTexts().empty());
  EXPECT_EQ(Rows(), 1);

  // Another key gets the next number.
  values.Add(2, 1.0f, 2.0f, 0.5f, 10.0f);
  // The store now holds two entries. The first is known and adds no row; the new one is numbered
  // MAX(PkIdent)+1 = 1+1 = 2.
  table.EnsureRowsExist(*values.store);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Query(L"SELECT MAX(PkIdent) AS v FROM ProtocolCrossReference"), 2);

  // A change of the settings forgets the known keys.
  settings.CommandTimeout(settings.CommandTimeout() + 1);
  db::CStatementLog::Clear();
  table.EnsureRowsExist(*values.store);
  // One existence test for each of the two keys. Both rows are found, so no insert follows and the
  // count stays at 2.
  EXPECT_EQ(CrossReferenceTexts().size(), 2u);
  EXPECT_EQ(Rows(), 2);
}

TEST_F(CrossReferenceSqlite, ASingleValueWithASensorAndTheSameProtocolKeyGiveTwoRows) {
  SingleValues values;
  values.AddE1();
  CGtrProtocolStore protocol;
  // The single value is catalogued under the channel text joined with its sensor, the protocol
  // entry under the channel alone. The two texts have different ids and therefore give two rows.
  ASSERT_TRUE(protocol.ProtokollEintragEintragen(Key(), 1.5f, 2.0f, 51.0f, L"dB", L""));
  CProtocolCrossReferenceTable table(settings);
  table.EnsureRowsExist(*values.store);
  table.EnsureRowsExist(protocol);
  // EnsureRowsExist empties the protocol store it is given, so a caller that still needs the
  // entries must use them first.
  EXPECT_TRUE(protocol.Protokolle().IsEmpty());
  EXPECT_EQ(Rows(), 2);

  CIdNamePalvornList list;
  table.GetPalvornList(list);
  ASSERT_EQ(list.size(), 2u);
  std::vector<std::wstring> channels;
  for (const CIdNamePalvorn& key : list) {
    channels.push_back(W(key.GetMember(CMember::CHANNEL).Name()));
    EXPECT_EQ(W(key.GetMember(CMember::MODE).Name()), L"Run1");
    EXPECT_EQ(W(key.GetMember(CMember::PARAMETER).Name()), L"Amp");
  }
  // Sorted because the test does not rely on the order in which the catalogue is read.
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(channels, (std::vector<std::wstring>{L"Ch1", L"Ch1,S1"}));
}

TEST_F(CrossReferenceSqlite, TheCatalogueListsAnUnknownIdWithAnEmptyNameAndAppends) {
  CProtocolCrossReferenceTable table(settings);
  CIdNamePalvornList list;
  table.GetPalvornList(list);
  EXPECT_TRUE(list.empty());
  // The ids 901 to 905 were never entered in the id tables, so the catalogue row has no names to
  // go with them. It must still be listed.
  Run(L"INSERT INTO ProtocolCrossReference (PkIdent, FkMode, FkInstance, FkLocation, FkInstrument, FkParam) "
      L"VALUES (1, 901, 902, 903, 904, 905)");
  // An element put in beforehand shows that the list is extended and not replaced: one old and one
  // read make two, and the read one is at the back.
  list.emplace_back();
  table.GetPalvornList(list);
  ASSERT_EQ(list.size(), 2u);
  const CIdNamePalvorn& key = list.back();
  EXPECT_EQ(key.GetMember(CMember::MODE).ID(), 901);
  EXPECT_EQ(key.GetMember(CMember::PARAMETER).ID(), 905);
  EXPECT_EQ(W(key.GetMember(CMember::LOCATION).Name()), L"");
}

}  // namespace crossreferencetest
