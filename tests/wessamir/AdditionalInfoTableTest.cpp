// The additional informations of measurements: the statements of one pair
// on the recording connection, and on SQLite the stored forms, the look-ups,
// the pairs of an info store and setting one key for a set of measurements.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/AdditionalInfoTable.h>

#include <varnholt/format/InfoStore.h>

#include <algorithm>
#include <string>
#include <vector>

namespace additionalinfotest {

using namespace protocoltest;
using wessamirtest::W;

// Answers the statements from a script: the key has id 3, the value id 7, and a count of 0 says
// that the pair is not stored yet, which leads to the insert.
class AdditionalInfoRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    recording.Script()
        .Answer(L"syscolumns", db::MakeResult({{L"prec", DBTYPE_I4}}, {{L"4000"}}))
        .Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}))
        .Answer(L"FROM [AdditionalKeys]", Ids(3))
        .Answer(L"FROM [AdditionalValues]", Ids(7))
        .Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}))
        .Answer(L"SELECT FkIdent,KeyId,ValueId",
                db::MakeResult({{L"FkIdent", DBTYPE_I4}, {L"KeyId", DBTYPE_I4}, {L"ValueId", DBTYPE_I4}}, {}));
  }
  testsupport::RecordingDb recording;
};

TEST_F(AdditionalInfoRecording, APairIsCountedThenInserted) {
  CAdditionalInfoTable table(settings);
  table.AddNewRow(42, L"Operator", L"Smith");
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // Keeps size() - 2 below from wrapping round when fewer statements were logged.
  ASSERT_GE(texts.size(), 2u);
  // Counted from the end, because the look-ups of the column length and the ids come before these
  // two.
  EXPECT_EQ(texts[texts.size() - 2],
            L"SELECT COUNT(*) AS Result FROM AdditionalInfo WHERE [FkIdent] = 42 AND [KeyId] = 3 AND [ValueId] = 7");
  EXPECT_EQ(texts.back(), L"INSERT INTO AdditionalInfo (FkIdent,KeyId,ValueId) VALUES (42,3,7)\n");
}

TEST_F(AdditionalInfoRecording, SettingAKeyForATableDeletesThenInsertsBySelect) {
  CTemporaryTable idents(settings, L"T");
  // The name is asked from the table rather than written out, since the expected statements must
  // contain it exactly.
  const std::wstring name = W(idents.TableName());
  // Creating the temporary table may log statements too; they are dropped so that only those of
  // SetAdditionalValues are compared.
  db::CStatementLog::Clear();
  CAdditionalInfoTable table(settings);
  table.SetAdditionalValues(idents, 3, 7);
  // The order matters: the insert adds one row with key 3 for each ident, and a delete after it
  // would take those rows away again.
  const std::vector<std::wstring> expected = {
      L"DELETE FROM AdditionalInfo WHERE FkIdent IN (SELECT Ident FROM " + name + L") AND [KeyId] = 3",
      L"INSERT INTO AdditionalInfo(FkIdent,KeyId,ValueId) SELECT Ident,3,7 FROM " + name};
  EXPECT_EQ(Writes(), expected);

  db::CStatementLog::Clear();
  table.ReadInfos(idents.TableName());
  EXPECT_EQ(db::CStatementLog::Texts(),
            (std::vector<std::wstring>{L"SELECT FkIdent,KeyId,ValueId FROM AdditionalInfo INNER JOIN " + name +
                                       L" ON Ident=FkIdent"}));
}

class AdditionalInfoSqlite : public ProductionSqlite {
protected:
  long Rows() { return Query(L"SELECT COUNT(*) AS v FROM AdditionalInfo"); }
};

TEST_F(AdditionalInfoSqlite, StoredFormsAndLookUps) {
  CAdditionalInfoTable table(settings);
  table.AddNewRow(42, L"Operator", L"Smith");
  // The same pair again: the count finds the first row, and no second one is added.
  table.AddNewRow(42, L"Operator", L"Smith");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(W(table.GetValue(42, L"Operator")), L"Smith");

  table.AddNewRow(42, L"Remark", L"it's fine");
  // The apostrophe is stored as the prime character U+2032, and GetValue returns it in that form.
  EXPECT_EQ(W(table.GetValue(42, L"Remark")), L"it\x2032s fine");
  table.AddNewRow(43, L"Remark", L"it's fine");  // the same stored value, found again
  // "Smith" and the remark: the value is looked up in its stored form, so the second remark reuses
  // the first one's id.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM AdditionalValues"), 2);

  // Drops earlier messages, so that the report found below belongs to the long value.
  messages.clear();
  const CString longValue(L'x', 4100);
  table.AddNewRow(44, L"Long", longValue);
  // Of 4100 characters 4000 are stored, and a detail message naming the table tells of the cut.
  EXPECT_EQ(Query(L"SELECT LENGTH(Name) AS v FROM AdditionalValues WHERE Name LIKE 'xxx%'"), 4000);
  bool reported = false;
  for (const wessamirtest::Message& m : messages)
    reported |= m.category == PrWin::Detail && m.text.find(L"AdditionalValues") != std::wstring::npos;
  EXPECT_TRUE(reported);

  EXPECT_TRUE(table.GetValue(42, L"Unknown").IsEmpty());
  // Here the key exists, but measurement 43 has no row for it; the result is empty just as for an
  // unknown key.
  EXPECT_TRUE(table.GetValue(43, L"Operator").IsEmpty());
  // Operator, Remark and Long; the look-up of "Unknown" has not created a key.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM AdditionalKeys"), 3);  // nothing added by a look-up
}

TEST_F(AdditionalInfoSqlite, AnInfoStoreStoresEachPair) {
  CAdditionalInfoTable table(settings);
  CGtrInfoStore empty;
  table.AddNewRows(42, &empty);
  // A null store is accepted and treated like an empty one.
  table.AddNewRows(42, nullptr);
  EXPECT_EQ(Rows(), 0);

  CGtrInfoStore store;
  store.ZusatzInfoSetzen(L"Operator", L"Smith");
  store.ZusatzInfoSetzen(L"Shift", L"B");
  table.AddNewRows(42, &store);
  // Storing the same info store twice leaves two rows, one for each pair.
  table.AddNewRows(42, &store);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(W(table.GetValue(42, L"Shift")), L"B");
}

TEST_F(AdditionalInfoSqlite, SettingAKeyReplacesItKeepsOthersAndAddsItWhereMissing) {
  CAdditionalInfoTable table(settings);
  table.AddNewRow(1, L"Shift", L"A");
  table.AddNewRow(1, L"Operator", L"Smith");
  table.AddNewRow(2, L"Operator", L"Jones");
  table.AddNewRow(3, L"Shift", L"A");
  // Measurement 9 is there only to give "C" an id; SetAdditionalValues takes ids, not texts.
  table.AddNewRow(9, L"Shift", L"C");  // the value "C" and its id
  const long shift = Query(L"SELECT ID AS v FROM AdditionalKeys WHERE Name = 'Shift'");
  const long c = Query(L"SELECT ID AS v FROM AdditionalValues WHERE Name = 'C'");

  CTemporaryTable idents(settings, L"T");
  // Measurement 1 already has a shift and 2 has none, which covers both replacing and adding; 3
  // stays off the list to show that it is untouched.
  idents.AddNewRow(1);
  idents.AddNewRow(2);
  table.SetAdditionalValues(idents, shift, c);
  EXPECT_EQ(W(table.GetValue(1, L"Shift")), L"C");
  EXPECT_EQ(W(table.GetValue(2, L"Shift")), L"C");
  EXPECT_EQ(W(table.GetValue(1, L"Operator")), L"Smith");
  EXPECT_EQ(W(table.GetValue(2, L"Operator")), L"Jones");
  EXPECT_EQ(W(table.GetValue(3, L"Shift")), L"A");  // not listed
  // GetValue alone would not show a leftover row "A" beside the new one, so the rows are counted.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM AdditionalInfo WHERE FkIdent = 1 AND KeyId = " +
                  std::to_wstring(shift)),
            1);

  std::vector<std::wstring> read;
  CDatabaseReader reader = table.ReadInfos(idents.TableName());
  // The reader only steps through the rows; the table's getters without arguments return the
  // fields of the current one.
  for (; !reader->Empty(); reader->MoveNext())
    read.push_back(std::to_wstring(table.GetIdent()) + L" " + W(table.GetKey()) + L"=" + W(table.GetValue()));
  // The statement names no order, so the rows are sorted before they are compared.
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::wstring>{L"1 Operator=Smith", L"1 Shift=C", L"2 Operator=Jones", L"2 Shift=C"}));

  // The inner join with an empty ident table gives no rows, not all of them.
  CTemporaryTable none(settings, L"U");
  EXPECT_TRUE(table.ReadInfos(none.TableName())->Empty());
}

}  // namespace additionalinfotest
