// The query dialog's criteria and result list: the bounds and order of the
// query steps as text on the recording connection, the value lists of the
// criteria rows, the countdown and the result list on SQLite, and one range
// over a day of a clock change on PostgreSQL.
#include <gtest/gtest.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <framework/Resources.h>
#include <orvanel/db/TirrelQueryDialog.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/access/DatabaseConnectionData.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace tirrelquerytest {

using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;

std::wstring W(const CString& text) { return text.GetString(); }

CString ConnectionString(const std::wstring& provider, const std::wstring& database) {
  return (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str();
}

// The dialog with its first query counted, and a first query that can be
// made to raise CNoSelection.
class CCountingDialog : public CTirrelQueryDialog {
public:
  explicit CCountingDialog(const CDatabaseConnectionData& connection)
      : CTirrelQueryDialog(connection, {}, {}, CDisplayCallback(), {}, {}, {}) {}
  long RunBaseQuery(CTemporaryTable& target) override {
    ++runs;
    if (raiseNoSelection)
      throw CNoSelection();
    return CTirrelQueryDialog::RunBaseQuery(target);
  }
  int runs = 0;
  bool raiseNoSelection = false;
};

// A temporary table's name without its time stamp.
std::wstring Prefix(std::wstring name) {
  while (!name.empty() && (iswdigit(name.back()) || name.back() == L'_'))
    name.pop_back();
  return name;
}

// The INSERT targets of the statement log, by prefix, in order.
std::vector<std::wstring> InsertTargets() {
  std::vector<std::wstring> targets;
  for (const std::wstring& text : db::CStatementLog::Texts()) {
    if (text.rfind(L"INSERT INTO ", 0) != 0)
      continue;
    const std::size_t end = text.find_first_of(L" (", 12);
    targets.push_back(Prefix(text.substr(12, end - 12)));
  }
  return targets;
}

std::vector<std::wstring> LoggedContaining(const std::wstring& part) {
  std::vector<std::wstring> found;
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.find(part) != std::wstring::npos)
      found.push_back(text);
  return found;
}

std::vector<std::wstring> Names(const CIdNamePairList& pairs) {
  std::vector<std::wstring> names;
  for (const CIdNamePair& pair : pairs)
    names.push_back(W(pair.Name()));
  return names;
}

CIdNamePairList Values(std::initializer_list<std::pair<int, const wchar_t*>> values, CMember member) {
  CIdNamePairList list;
  for (const auto& [id, name] : values)
    list.emplace_back(id, name, member);
  return list;
}

// Selects the combo item of that text and tells the dialog, as the user does.
void ChooseKey(HWND dialog, int comboId, const wchar_t* text) {
  HWND combo = GetDlgItem(dialog, comboId);
  const LRESULT item = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(item, 0) << testsupport::Narrow(text);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ClickHeader(HWND dialog, int column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1306);
  click.hdr.idFrom = 1306;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = column;
  SendMessageW(dialog, WM_NOTIFY, 1306, reinterpret_cast<LPARAM>(&click));
}

HWND List(HWND dialog) { return GetDlgItem(dialog, 1306); }
int ItemCount(HWND dialog) { return static_cast<int>(SendMessageW(List(dialog), LVM_GETITEMCOUNT, 0, 0)); }
int ColumnCount(HWND dialog) {
  return static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(List(dialog), LVM_GETHEADER, 0, 0)),
                                       HDM_GETITEMCOUNT, 0, 0));
}
std::wstring Header(HWND dialog, int column) {
  wchar_t text[300] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(List(dialog), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return text;
}
std::wstring Cell(HWND dialog, int item, int column) {
  wchar_t text[300] = {};
  LVITEMW info{};
  info.iSubItem = column;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(List(dialog), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
  return text;
}
long ItemData(HWND dialog, int item) {
  LVITEMW info{};
  info.mask = LVIF_PARAM;
  info.iItem = item;
  SendMessageW(List(dialog), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
  return static_cast<long>(info.lParam);
}
std::vector<int> Widths(HWND dialog) {
  std::vector<int> widths;
  for (int c = 0; c < ColumnCount(dialog); ++c)
    widths.push_back(static_cast<int>(SendMessageW(List(dialog), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
  return widths;
}

// ---------------------------------------------------------------------------
// What every test shares: seas in memory, boxes suppressed and recorded, the
// library's clock fixed and a modes table that cannot be counted.

class TirrelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    db::CStatementLog::Clear();
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
    failing.Script().FailConnect(L"08001", L"Server not found");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
    CTirrelQueryDialog::ResetFitState();
    language = AfxGetResourceLanguage();
  }
  void TearDown() override {
    dialog.reset();
    AfxSetResourceLanguage(language);
    Wessamir::SetClock(nullptr);
    db::CDriverTable::Reset();
  }
  // The dialog on the connection; with its window when asked.
  CCountingDialog& Open(bool window) {
    dialog = std::make_unique<CCountingDialog>(settings);
    if (window) {
      EXPECT_TRUE(dialog->CreateHidden());
      dialog->ShowWindow(SW_SHOW);
      uitest::PumpPending();
    }
    return *dialog;
  }
  HWND Window() const { return dialog->GetSafeHwnd(); }
  static std::vector<AFX_MESSAGEBOX_RECORD> Boxes() { return AfxGetMessageBoxRecord(); }
  void SavePicture(const wchar_t* name) {
    RECT rect{};
    GetWindowRect(Window(), &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(Window(), canvas.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
  }

  CMemorySeas seas;
  SuppressedBoxes boxes;
  testsupport::RecordingDb failing;
  CDatabaseConnectionData settings;
  std::unique_ptr<CCountingDialog> dialog;
  LANGID language = 0;
};

// ---------------------------------------------------------------------------
// Tier 0: the texts sent.

class TirrelRecording : public TirrelFixture {
protected:
  void SetUp() override {
    TirrelFixture::SetUp();
    recording.Script().Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    settings.ConnectionString(ConnectionString(recording.ProgId(), L"ProdDb"));
  }
  // The first query's INSERT of the statement log.
  std::wstring FirstQuery() {
    const std::vector<std::wstring> queries = LoggedContaining(L"FROM MainData");
    for (const std::wstring& q : queries)
      if (q.rfind(L"INSERT INTO ", 0) == 0)
        return q;
    return L"";
  }
  testsupport::RecordingDb recording;
};

TEST_F(TirrelRecording, TheFirstQueryComposesItsBoundsFromTheFields) {
  struct Case {
    const char* name;
    int kind;
    CTime fromDate, fromTime, toDate, toTime;
    bool quick;
    std::wstring lower, upper, form;
  };
  const CTime day(2024, 5, 15, 0, 0, 0);
  const CTime any(1980, 1, 1, 7, 7, 7);
  const Case cases[] = {
      {"range", 0, CTime(2024, 5, 14, 0, 0, 0), CTime(1980, 1, 1, 8, 30, 0), CTime(2024, 5, 15, 0, 0, 0),
       CTime(1979, 12, 31, 10, 15, 0), false, L"'2024-05-14T08:30:00'", L"'2024-05-15T10:16:00'", L""},
      {"single day", 1, day, any, CTime(2024, 7, 1, 0, 0, 0), any, false, L"'2024-05-15T00:00:00'",
       L"'2024-05-16T00:00:00'", L""},
      {"first N, fast", 2, day, CTime(1980, 1, 1, 6, 0, 0), day, any, true, L"'2024-05-15T06:00:00'",
       L"'2038-01-17T00:00:00'", L"SELECT TOP 1000 PkIdent"},
      {"last N before", 3, day, any, day, CTime(1979, 12, 31, 9, 0, 0), false, L"'1970-01-02T00:00:00'",
       L"'2024-05-15T09:01:00'", L"SELECT PkIdent"},
      {"last N now", 4, day, any, day, any, false, L"'1970-01-02T00:00:00'", L"'2024-06-01T12:34:56'", L""},
      {"spring change", 0, CTime(2024, 3, 30, 0, 0, 0), CTime(1980, 1, 1, 0, 0, 0), CTime(2024, 3, 31, 0, 0, 0),
       CTime(1979, 12, 31, 10, 15, 0), false, L"'2024-03-30T00:00:00'", L"'2024-03-31T10:16:00'", L""},
      {"autumn change", 0, CTime(2024, 10, 26, 0, 0, 0), CTime(1980, 1, 1, 0, 0, 0), CTime(2024, 10, 27, 0, 0, 0),
       CTime(1979, 12, 31, 10, 15, 0), false, L"'2024-10-26T00:00:00'", L"'2024-10-27T10:16:00'", L""},
  };
  CCountingDialog& d = Open(false);
  d.SetClock([] { return CTime(2024, 6, 1, 12, 34, 56); });
  for (const Case& c : cases) {
    d.m_timespanKind = c.kind;
    d.m_fromDate = c.fromDate;
    d.m_fromTime = c.fromTime;
    d.m_toDate = c.toDate;
    d.m_toTime = c.toTime;
    d.Settings().QuickAndDirtyQueries = c.quick;
    CTemporaryTable target(settings, L"TTB");
    db::CStatementLog::Clear();
    d.RunBaseQuery(target);
    const std::wstring query = FirstQuery();
    EXPECT_NE(query.find(L"[Time] >= " + c.lower + L" AND [Time] <= " + c.upper), std::wstring::npos)
        << c.name << ": " << testsupport::Narrow(query);
    if (!c.form.empty())
      EXPECT_NE(query.find(c.form), std::wstring::npos) << c.name << ": " << testsupport::Narrow(query);
  }
  d.Settings().QuickAndDirtyQueries = false;
}

TEST_F(TirrelRecording, ALongSerialTextIsQueriedOnlyAfterTheQuestion) {
  CCountingDialog& d = Open(false);
  d.m_useSerial = 1;
  struct Case {
    int length;
    int answer;
    LANGID language;
    bool asked, queried;
  };
  const Case cases[] = {
      {300, IDCANCEL, 1033, false, true},
      {301, IDOK, 1033, true, true},
      {301, IDCANCEL, 1033, true, false},
      {301, IDCANCEL, 1031, true, false},
  };
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    AfxSetMessageBoxSuppressed(true, c.answer);
    d.m_serial = CString(std::wstring(static_cast<std::size_t>(c.length), L'7').c_str());
    CTemporaryTable target(settings, L"TTB");
    db::CStatementLog::Clear();
    d.RunBaseQuery(target);
    EXPECT_EQ(!FirstQuery().empty(), c.queried) << c.length;
    const auto asked = Boxes();
    ASSERT_EQ(asked.size(), c.asked ? 1u : 0u) << c.length;
    if (c.asked) {
      EXPECT_EQ(asked[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
      const std::wstring text = W(asked[0].text);
      EXPECT_EQ(text.rfind(c.language == 1031 ? L"Sie haben sehr viel Text" : L"You have entered a very long text", 0),
                0u)
          << testsupport::Narrow(text);
    }
    EXPECT_EQ(d.m_serial.GetLength(), c.queried ? c.length : 0);
  }
}

TEST_F(TirrelRecording, TheChainRunsItsStepsInOrderAndDropsItsTables) {
  CCountingDialog& d = Open(true);
  // Kind 0 without criteria: the first query, then the additional step
  // straight into the result.
  db::CStatementLog::Clear();
  d.ExecuteQuery();
  EXPECT_EQ(InsertTargets(), (std::vector<std::wstring>{L"TTB", L"TirrPreview"}));

  // Kind 3 with a restricted category row and restricted modes.
  ChooseKey(Window(), 1300, L"Result");
  const CMember result = d.KeyCombo(1).GetSelection().Member();
  d.RowSelection(1).SetAvailable(Values({{1, L"OK"}, {2, L"NOK"}}, result));
  d.RowSelection(1).SetSelected(Values({{2, L"NOK"}}, result));
  d.ModeSelection().SetAvailable(Values({{1, L"Run1"}, {1, L"Run2"}}, CMember::Mode()));
  d.ModeSelection().SetSelected(Values({{1, L"Run2"}}, CMember::Mode()));
  d.m_timespanKind = 3;
  d.UpdateData(FALSE);
  db::CStatementLog::Clear();
  d.ExecuteQuery();
  EXPECT_EQ(InsertTargets(), (std::vector<std::wstring>{L"TTB", L"Tmp", L"BM", L"Tmp", L"TirrPreview"}));
  const std::vector<std::wstring> inserts = LoggedContaining(L"INSERT INTO TirrPreview");
  ASSERT_FALSE(inserts.empty());
  EXPECT_NE(inserts.back().find(L"TOP 50 "), std::wstring::npos) << testsupport::Narrow(inserts.back());
  EXPECT_NE(inserts.back().find(L"ORDER BY Time DESC"), std::wstring::npos) << testsupport::Narrow(inserts.back());
  std::set<std::wstring> dropped;
  for (const std::wstring& text : LoggedContaining(L"DROP TABLE "))
    dropped.insert(Prefix(text.substr(11)));
  EXPECT_EQ(dropped, (std::set<std::wstring>{L"TTB", L"Tmp", L"BM"}));
}

TEST_F(TirrelRecording, AFailedStepShowsItsTextAndTheListIsStillRefreshed) {
  CCountingDialog& d = Open(true);
  ChooseKey(Window(), 1300, L"Result");
  const CMember result = d.KeyCombo(1).GetSelection().Member();
  d.RowSelection(1).SetAvailable(Values({{1, L"OK"}, {2, L"NOK"}}, result));
  d.RowSelection(1).SetSelected(Values({{2, L"NOK"}}, result));
  recording.Script().Fail(L"INSERT INTO Tmp", L"42000", L"Category refinement refused");
  AfxSetMessageBoxSuppressed(true);
  db::CStatementLog::Clear();
  d.ExecuteQuery();
  const auto shown = Boxes();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(W(shown[0].text).find(L"Category refinement refused"), std::wstring::npos) << testsupport::Narrow(W(shown[0].text));
  // The list is refreshed from the result table after the failure.
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  const auto failed = std::find_if(texts.begin(), texts.end(),
                                   [](const std::wstring& t) { return t.rfind(L"INSERT INTO Tmp", 0) == 0; });
  ASSERT_NE(failed, texts.end());
  EXPECT_TRUE(std::any_of(failed, texts.end(),
                          [](const std::wstring& t) { return t.find(L"TirrPreview") != std::wstring::npos; }));

  // A missing selection outside the row step refreshes nothing.
  AfxSetMessageBoxSuppressed(true);
  d.raiseNoSelection = true;
  db::CStatementLog::Clear();
  d.ExecuteQuery();
  const auto second = Boxes();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(W(second[0].text), L"Bitte selektieren Sie in allen Auswahlboxen einen Eintrag aus der Liste");
  EXPECT_TRUE(LoggedContaining(L"TirrPreview").empty());
}

// ---------------------------------------------------------------------------
// Tier 1: SQLite.

class TirrelSqlite : public TirrelFixture {
protected:
  void SetUp() override {
    TirrelFixture::SetUp();
    settings.ConnectionString(ConnectionString(testsupport::kSqliteProgId, file.Path()));
    for (int id = 1; id <= 3; ++id) {
      const std::wstring n = std::to_wstring(id);
      Run(L"INSERT INTO TypeId (ID, Name) VALUES (" + n + L", 'Type" + n + L"')");
      Run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (" + n + L", 'Base" + n + L"')");
      Run(L"INSERT INTO FactoryID (ID, Text) VALUES (" + n + L", 'Line" + n + L"')");
      Run(L"INSERT INTO ResultID (ID, Text) VALUES (" + n + L", 'Result" + n + L"')");
      Run(L"INSERT INTO TestKindID (ID, Text) VALUES (" + n + L", 'Kind" + n + L"')");
      Run(L"INSERT INTO BenchId (ID, Name) VALUES (" + n + L", 'Bench" + n + L"')");
    }
  }
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  long Query(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? -999 : value.m_value;
  }
  long Measurement(const wchar_t* time, int result = 1, const wchar_t* serial = L"S") {
    Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
        L"Property, Time) VALUES ('" +
        std::wstring(serial) + L"', 1, 1, 1, 1, " + std::to_wstring(result) + L", 1, 1, 1, 0, '" + time + L"')");
    return Query(L"SELECT MAX(PkIdent) AS v FROM MainData");
  }
  void Key(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  void Value(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  void Info(long ident, int key, int value) {
    Run(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (" + std::to_wstring(ident) + L", " +
        std::to_wstring(key) + L", " + std::to_wstring(value) + L")");
  }
  // A span that takes every measurement of May 2024.
  void May(CCountingDialog& d) {
    d.m_timespanKind = 0;
    d.m_fromDate = CTime(2024, 5, 1, 0, 0, 0);
    d.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    d.m_toDate = CTime(2024, 5, 31, 0, 0, 0);
    d.m_toTime = CTime(1979, 12, 31, 23, 59, 0);
    if (d.GetSafeHwnd())
      d.UpdateData(FALSE);
  }
  testsupport::SqliteDb file{L"proddb-sqlite.sql"};
};

TEST_F(TirrelSqlite, CriteriaRowsGiveTheirCriteria) {
  Key(1, L"Colour");
  Key(2, L"Shift");
  Value(1, L"a");
  Value(2, L"b");
  Value(3, L" c ");
  const long m = Measurement(L"2024-05-10T12:00:00");
  Info(m, 1, 1);
  Info(m, 1, 2);
  Info(m, 1, 3);
  Info(m, 2, 1);
  CCountingDialog& d = Open(true);
  // Blanks around values are trimmed.
  ChooseKey(Window(), 1300, L"Colour");
  EXPECT_EQ(Names(d.RowSelection(1).Available()), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Window(), 1301)));

  struct Case {
    const char* name;
    std::vector<std::wstring> selectedRow1;  // of a, b, c
    const wchar_t* keyRow0;
    const wchar_t* pattern0;
    std::size_t additional;
    std::vector<std::wstring> firstValues;
  };
  const Case cases[] = {
      {"all values: no criterion", {L"a", L"b", L"c"}, L"---", L"x", 0, {}},
      {"none: an empty list", {}, L"---", L"", 1, {}},
      {"two of three", {L"a", L"c"}, L"---", L"", 1, {L"a", L"c"}},
      {"an empty pattern under a key", {L"a", L"b", L"c"}, L"Shift", L"", 1, {L""}},
  };
  for (const Case& c : cases) {
    CIdNamePairList selected;
    for (const CIdNamePair& pair : d.RowSelection(1).Available())
      if (std::find(c.selectedRow1.begin(), c.selectedRow1.end(), W(pair.Name())) != c.selectedRow1.end())
        selected.push_back(pair);
    d.RowSelection(1).SetSelected(selected);
    ChooseKey(Window(), 1298, c.keyRow0);
    SetDlgItemTextW(Window(), 1513, c.pattern0);
    CMainDataTable::CAdditionalCriteria additional;
    CMainDataTable::CMainDataCriteria category;
    d.CollectAdditionalCriteria(additional, -1);
    d.CollectCategoryCriteria(category, -1);
    EXPECT_TRUE(category.empty()) << c.name;
    ASSERT_EQ(additional.size(), c.additional) << c.name;
    if (c.additional == 1) {
      EXPECT_EQ(Names(additional.front().second), c.firstValues) << c.name;
      if (std::wstring(c.keyRow0) == L"Shift")
        EXPECT_TRUE(additional.front().second.front().IsPattern()) << c.name;
    }
  }
  // A restricted category row is a category criterion with its pairs.
  ChooseKey(Window(), 1298, L"---");
  ChooseKey(Window(), 1302, L"Result");
  ASSERT_EQ(d.RowSelection(2).Available().size(), 3u);
  d.RowSelection(2).SetSelected(Values({{2, L"Result2"}}, d.RowSelection(2).Available().front().Member()));
  CMainDataTable::CMainDataCriteria category;
  d.CollectCategoryCriteria(category, -1);
  ASSERT_EQ(category.size(), 1u);
  EXPECT_EQ(Names(category.front()), std::vector<std::wstring>{L"Result2"});
  // Only the rows above count.
  category.clear();
  d.CollectCategoryCriteria(category, 2);
  EXPECT_TRUE(category.empty());
}

TEST_F(TirrelSqlite, RowValuesAreThoseLeftUnderTheRowsAbove) {
  Key(1, L"Colour");
  Value(1, L"a");
  Value(2, L"b");
  Value(3, L"c");
  const long outside = Measurement(L"2024-04-10T12:00:00", 1);
  const long mb = Measurement(L"2024-05-10T12:00:00", 1);
  const long mc = Measurement(L"2024-05-11T12:00:00", 2);
  Info(outside, 1, 1);
  Info(mb, 1, 2);
  Info(mc, 1, 3);
  CCountingDialog& d = Open(true);
  ChooseKey(Window(), 1302, L"Colour");
  ASSERT_EQ(Names(d.RowSelection(2).Available()), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  const CMember value = d.RowSelection(2).Available().front().Member();
  d.RowSelection(2).SetSelected(Values({{1, L"a"}, {2, L"b"}}, value));

  CTemporaryTable base(settings, L"Base");
  base.AddNewRow(mb);
  base.AddNewRow(mc);
  struct Case {
    const char* name;
    const wchar_t* keyRow1;
    std::vector<int> resultsRow1;  // the selected results of row 1
    std::vector<std::wstring> available, selected;
  };
  const Case cases[] = {
      {"no rows above", L"---", {}, {L"b", L"c"}, {L"b"}},
      {"a result above", L"Result", {2}, {L"c"}, {}},
      {"every result above", L"Result", {1, 2, 3}, {L"b", L"c"}, {L"b"}},
  };
  for (const Case& c : cases) {
    ChooseKey(Window(), 1300, c.keyRow1);
    if (!c.resultsRow1.empty()) {
      CIdNamePairList chosen;
      for (const CIdNamePair& pair : d.RowSelection(1).Available())
        if (std::find(c.resultsRow1.begin(), c.resultsRow1.end(), pair.ID()) != c.resultsRow1.end())
          chosen.push_back(pair);
      d.RowSelection(1).SetSelected(chosen);
    }
    CIdNamePairSelection out(CIdNamePairList(), L"");
    d.UpdateRowValues(out, base, 2);
    EXPECT_EQ(Names(out.Available()), c.available) << c.name;
    EXPECT_EQ(Names(out.Selected()), c.selected) << c.name;
  }
  // A row on "---" has no values to offer.
  CIdNamePairSelection out(CIdNamePairList(), L"");
  EXPECT_THROW(d.UpdateRowValues(out, base, 3), CNoSelection);
  // A pattern row has no selection.
  d.UpdateRowValues(out, base, 5);
  EXPECT_TRUE(out.Available().empty());

  // The value dialog offers what the base query leaves; values chosen before
  // that it did not offer stay chosen, after the new choice.
  ChooseKey(Window(), 1300, L"---");
  May(d);
  orvaneltest::CDialogRunner runner;
  runner.Press(IDOK);
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(1303, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(Window(), 1303)));
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Names(d.RowSelection(2).Selected()), (std::vector<std::wstring>{L"b", L"a"}));
  EXPECT_TRUE(d.CountdownArmed());

  // After a query the row buttons show what remains; a row on "---" keeps
  // its text.
  SetDlgItemTextW(Window(), 1309, L"untouched");
  d.ExecuteQuery();
  EXPECT_EQ(uitest::WindowText(GetDlgItem(Window(), 1309)), L"untouched");
  EXPECT_EQ(uitest::WindowText(GetDlgItem(Window(), 1303)), L"b");
}

TEST_F(TirrelSqlite, TheCountdownQueriesOnceTheTimeoutHasPassed) {
  CCountingDialog& d = Open(true);
  DWORD tick = 0;
  d.SetTickSource([&tick] { return tick; });
  d.Settings().AutoQuery = true;
  d.Settings().AutoQueryTimeout = 1500;
  struct Case {
    const char* name;
    DWORD start;
    std::vector<DWORD> ticks;
    std::vector<int> runsAfter;
  };
  const Case cases[] = {
      {"the timeout", 1000, {1000, 2499, 2500, 2600}, {0, 0, 1, 1}},
      {"the tick wraps around", 0xFFFFFF00u, {0xFFFFFF00u, 0x10}, {0, 1}},
      {"the start tick itself", 7, {7, 7}, {0, 0}},
  };
  for (const Case& c : cases) {
    tick = c.start;
    d.ApplyQuerySettings();
    d.runs = 0;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      tick = c.ticks[i];
      d.OnAutoQueryTimer();
      EXPECT_EQ(d.runs, c.runsAfter[i]) << c.name << " at " << c.ticks[i];
    }
  }
  // AutoQuery off: never.
  d.Settings().AutoQuery = false;
  tick = 0;
  d.ApplyQuerySettings();
  d.runs = 0;
  tick = 100000;
  d.OnAutoQueryTimer();
  EXPECT_EQ(d.CountdownTimeout(), 0u);
  EXPECT_EQ(d.runs, 0);

  // A key combo's drop-down disarms; its close-up does nothing.
  d.Settings().AutoQuery = true;
  tick = 0;
  d.ApplyQuerySettings();
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(1310, CBN_DROPDOWN), reinterpret_cast<LPARAM>(GetDlgItem(Window(), 1310)));
  EXPECT_FALSE(d.CountdownArmed());
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(1310, CBN_CLOSEUP), reinterpret_cast<LPARAM>(GetDlgItem(Window(), 1310)));
  EXPECT_FALSE(d.CountdownArmed());
  tick = 100000;
  d.OnAutoQueryTimer();
  EXPECT_EQ(d.runs, 0);

  // Driven by the central message service's 200 ms callback.
  tick = 0;
  d.RestartCountdown();
  tick = 5000;
  for (int i = 0; i < 40 && d.runs == 0; ++i)
    uitest::PumpFor(50);
  EXPECT_EQ(d.runs, 1);
  EXPECT_FALSE(d.CountdownArmed());

  // It keeps firing inside a message box's loop; a timer closes the box once
  // the query ran (or after four seconds).
  static CCountingDialog* waiting = nullptr;
  static DWORD opened = 0;
  waiting = &d;
  opened = GetTickCount();
  tick = 0;
  d.RestartCountdown();
  tick = 5000;
  d.runs = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    if (waiting->runs > 0 || GetTickCount() - opened > 4000)
      if (HWND box = FindWindowW(L"#32770", L"Tirrel countdown"))
        PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  MessageBoxW(nullptr, L"Waiting for the countdown", L"Tirrel countdown", MB_OK);
  KillTimer(nullptr, timer);
  EXPECT_EQ(d.runs, 1);
}

class TirrelResultList : public TirrelSqlite {
protected:
  // Columns: time, serial, then the given kinds; the rest hidden.
  void Configure(CCountingDialog& d, std::initializer_list<std::tuple<int, int, bool>> columns) {
    CTirrelColumnConfig& config = d.ColumnConfig();
    for (unsigned i = 0; i < config.Count(); ++i)
      config.SetActive(i, false);
    unsigned i = 0;
    for (const auto& [kind, value, shown] : columns) {
      config.Set(i, kind, value);
      config.SetActive(i, shown);
      ++i;
    }
  }
};

TEST_F(TirrelResultList, AResultAboveTheLimitShowsOnlyTheNoticeUntilItsHeaderIsClicked) {
  Run(L"CREATE TABLE Digits (n INT)");
  for (int d = 0; d < 10; ++d)
    Run(L"INSERT INTO Digits (n) VALUES (" + std::to_wstring(d) + L")");
  Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
      L"Property, Time) SELECT 'S', 1, 1, 1, 1, 1, 1, 1, 1, 0, strftime('%Y-%m-%dT%H:%M:%S', '2024-05-01', "
      L"(a.n*100+b.n*10+c.n) || ' minutes') FROM Digits a, Digits b, Digits c WHERE a.n*100+b.n*10+c.n < 301");
  CCountingDialog& d = Open(true);
  d.Settings().AutoDisplayMax = 300;
  May(d);
  d.ExecuteQuery();
  EXPECT_TRUE(d.NoticeShown());
  EXPECT_EQ(ColumnCount(Window()), 1);
  EXPECT_EQ(Header(Window(), 0), L"Click here to view the 301 selected measurements.");
  EXPECT_EQ(ItemCount(Window()), 0);
  EXPECT_EQ(uitest::WindowText(GetDlgItem(Window(), 1307)), L"301");
  ClickHeader(Window(), 0);
  EXPECT_FALSE(d.NoticeShown());
  EXPECT_EQ(ItemCount(Window()), 301);
}

TEST_F(TirrelResultList, ColumnsShowTheirOwnKeysAndSortByTime) {
  Key(1, L"Colour");
  Key(2, L"Shift");
  Value(1, L"red");
  Value(2, L"blue");
  Value(3, L"late");
  const long may = Measurement(L"2024-05-09T08:00:00", 1, L"M1");
  const long april = Measurement(L"2024-04-10T08:00:00", 1, L"A1");
  const long later = Measurement(L"2024-05-20T08:00:00", 1, L"M2");
  // Two colours of one measurement leave the later rows filled.
  Info(april, 1, 1);
  Info(april, 1, 2);
  Info(april, 2, 3);
  Info(may, 1, 2);
  Info(later, 1, 1);
  Info(later, 2, 3);
  // A measurement of a factory without a name is found but not among the
  // rows, though it has a colour between the others.
  Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
      L"Property, Time) VALUES ('X', 1, 1, 1, 9, 1, 1, 1, 1, 0, '2024-05-01T08:00:00')");
  Info(Query(L"SELECT MAX(PkIdent) AS v FROM MainData"), 1, 1);
  CCountingDialog& d = Open(true);
  d.m_timespanKind = 0;
  d.m_fromDate = CTime(2024, 4, 1, 0, 0, 0);
  d.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
  d.m_toDate = CTime(2024, 5, 31, 0, 0, 0);
  d.m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  d.UpdateData(FALSE);
  // A hidden additional column before the shown one, which shows its own key.
  Configure(d, {{CTirrelColumnConfig::STANDARD, 1, true},
                {CTirrelColumnConfig::STANDARD, 0, true},
                {CTirrelColumnConfig::ADDITIONAL, 2, false},
                {CTirrelColumnConfig::ADDITIONAL, 1, true},
                {CTirrelColumnConfig::MODES, 0, false}});
  d.ExecuteQuery();
  EXPECT_EQ(d.ResultTable().Rows(), 4);
  ASSERT_EQ(ItemCount(Window()), 3);
  EXPECT_EQ(ColumnCount(Window()), 9);
  EXPECT_EQ(Header(Window(), 4), L"Colour");
  EXPECT_EQ(Header(Window(), 3), L"");
  std::map<long, std::wstring> colour;
  for (int item = 0; item < 3; ++item) {
    colour[ItemData(Window(), item)] = Cell(Window(), item, 4);
    EXPECT_EQ(Cell(Window(), item, 3), L"");
  }
  EXPECT_EQ(colour[april], L"red");
  EXPECT_EQ(colour[may], L"blue");
  EXPECT_EQ(colour[later], L"red");

  // Time sorts by the times, not by their texts.
  ClickHeader(Window(), 2);  // serial: A1, M1, M2
  ClickHeader(Window(), 1);
  EXPECT_EQ(ItemData(Window(), 0), april);
  EXPECT_EQ(ItemData(Window(), 1), may);
  EXPECT_EQ(ItemData(Window(), 2), later);
  const std::wstring aprilText = Cell(Window(), 0, 1);
  const std::wstring mayText = Cell(Window(), 1, 1);
  EXPECT_NE(aprilText.find(L"2024"), std::wstring::npos) << testsupport::Narrow(aprilText);

  SavePicture(L"query-result-list.png");

  // A column of a deleted key shows the first key, and keeps it.
  Run(L"DELETE FROM AdditionalKeys WHERE ID = 1");
  Run(L"DELETE FROM AdditionalInfo WHERE KeyId = 1");
  dialog.reset();
  CCountingDialog& again = Open(true);
  again.m_timespanKind = 0;
  again.m_fromDate = CTime(2024, 4, 1, 0, 0, 0);
  again.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
  again.m_toDate = CTime(2024, 5, 31, 0, 0, 0);
  again.m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  again.UpdateData(FALSE);
  Configure(again, {{CTirrelColumnConfig::STANDARD, 0, true}, {CTirrelColumnConfig::ADDITIONAL, 1, true}});
  again.ExecuteQuery();
  EXPECT_EQ(again.ColumnConfig().GetValue(1), 2);
  EXPECT_EQ(Header(Window(), 2), L"Shift");
  for (int item = 0; item < ItemCount(Window()); ++item)
    EXPECT_EQ(Cell(Window(), item, 2), ItemData(Window(), item) == may ? L"" : L"late");
  (void)mayText;
}

TEST_F(TirrelResultList, WithEveryColumnHiddenAResizeChangesNoWidth) {
  Measurement(L"2024-05-10T12:00:00");
  CCountingDialog& d = Open(true);
  May(d);
  Configure(d, {{CTirrelColumnConfig::STANDARD, 1, false}});
  d.ExecuteQuery();
  ASSERT_EQ(ItemCount(Window()), 1);
  const std::vector<int> before = Widths(Window());
  RECT rect{};
  GetWindowRect(Window(), &rect);
  SetWindowPos(Window(), nullptr, 0, 0, rect.right - rect.left + 200, rect.bottom - rect.top + 50,
               SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  EXPECT_EQ(Widths(Window()), before);

  // Shown columns take the window's growth.
  Configure(d, {{CTirrelColumnConfig::STANDARD, 1, true}, {CTirrelColumnConfig::STANDARD, 0, true}});
  d.FillResultList();
  const std::vector<int> filled = Widths(Window());
  SetWindowPos(Window(), nullptr, 0, 0, rect.right - rect.left + 400, rect.bottom - rect.top + 50,
               SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  const std::vector<int> wider = Widths(Window());
  ASSERT_EQ(wider.size(), filled.size());
  EXPECT_GT(wider[1] + wider[2], filled[1] + filled[2]);
  EXPECT_EQ(wider[3], filled[3]);
}

// ---------------------------------------------------------------------------
// Tier 2: typed timestamps on PostgreSQL over the days of the clock changes.

class TirrelPostgres : public TirrelFixture {};

TEST_F(TirrelPostgres, ARangeOverAClockChangeKeepsItsWholeLastMinute) {
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the orvanel_postgres entry through CTest";
  settings.ConnectionString(ConnectionString(testsupport::PostgresDb::kProgId, database.Name()));
  auto run = [this](const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  };
  run(L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Type1')");
  run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base1')");
  run(L"INSERT INTO BenchId (ID, Name) VALUES (1, 'Bench1')");
  run(L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Line1')");
  run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'Result1')");
  run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind1')");
  struct Case {
    int month, day;
  };
  for (const Case c : {Case{3, 31}, Case{10, 27}}) {
    run(L"DELETE FROM MainData");
    wchar_t date[16] = {};
    swprintf(date, 16, L"2024-%02d-%02d", c.month, c.day);
    wchar_t before[16] = {};
    swprintf(before, 16, L"2024-%02d-%02d", c.month, c.day - 1);
    const std::vector<std::pair<std::wstring, bool>> rows = {
        {std::wstring(before) + L" 23:59:59", false}, {std::wstring(date) + L" 00:00:00", true},
        {std::wstring(date) + L" 02:30:00", true},    {std::wstring(date) + L" 10:15:59", true},
        {std::wstring(date) + L" 10:16:00", true},    {std::wstring(date) + L" 10:16:01", false}};
    std::set<int> expected;
    for (const auto& [time, inside] : rows) {
      run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
          L"Property, Time) VALUES ('S', 1, 1, 1, 1, 1, 1, 1, 1, 0, '" + time + L"')");
      CDatabaseAccessor accessor(settings);
      CDatabaseColumnLong value(L"v");
      CDatabaseReader reader = accessor.GetDatabaseReader(L"SELECT MAX(PkIdent) AS v FROM MainData", {&value});
      if (inside)
        expected.insert(static_cast<int>(value.m_value));
    }
    CCountingDialog& d = Open(true);
    d.m_timespanKind = 0;
    d.m_fromDate = CTime(2024, c.month, c.day, 0, 0, 0);
    d.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    d.m_toDate = CTime(2024, c.month, c.day, 0, 0, 0);
    d.m_toTime = CTime(1979, 12, 31, 10, 15, 0);
    d.UpdateData(FALSE);
    d.ExecuteQuery();
    std::set<int> found;
    d.ResultTable().ReadData(found);
    EXPECT_EQ(found, expected) << c.month << "/" << c.day;
    EXPECT_EQ(ItemCount(Window()), static_cast<int>(expected.size()));
    dialog.reset();
  }
}

}  // namespace tirrelquerytest
