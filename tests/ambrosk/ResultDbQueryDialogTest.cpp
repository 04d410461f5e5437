// The result-database query dialog: its debounced refresh, its set-up from
// a result database (statement log and SQLite), its preview list, summaries,
// failures, options and pane, as real windows under Wine.
#include <ambrosk/ambrosk.h>
#include <ambrosk/querydialog/ResultDbQueryDialog.h>
#include <ambrosk/querydialog/ResultDbQueryOptionsDialog.h>
#include <ambrosk/querydialog/ResultDbQueryPane.h>

#include <gtest/gtest.h>

#include <fannulo/SeaBase.h>
#include <undrava/ClavisNames.h>
#include <undrava/TamrelStrings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AmbroskDialogSupport.h"
#include "support/AmbroskTestSupport.h"
#include "support/QevraFake.h"

namespace {

// Drives CResultDbQueryDialog through its calls and its real windows. InitIdNameTables comes first
// and reads the name tables from a result database or a data server; a query can then be handed
// over with SetQueryInfo, AufDenSchirm shows the window, and OnBnClickedUpdateAnzahl runs the
// query into the preview table and fills the list. QueryInfoAktualisieren goes the other way and
// takes the controls' contents into the query. Message boxes are recorded, so the tests read
// failures from that record, and time comes from a set clock or from g_tick.
constexpr int kList = 1046;
constexpr int kMatches = 1044;

// Keeps its value from one test to the next, so a test sets it before the first call that reads
// it.
std::uint32_t g_tick = 0;

// The tick source is static in the dialog class and would outlast a test, so the destructor takes
// it away again. The lambda captures nothing and can therefore read the tick only from a global.
struct TickSeam {
  TickSeam() {
    CResultDbQueryDialog::SetTickSource([] { return g_tick; });
  }
  ~TickSeam() { CResultDbQueryDialog::SetTickSource(nullptr); }
};

// The record grows through a test and is not emptied by reading it, so tests compare its size or
// look at the last entry.
std::vector<std::wstring> BoxTexts() {
  std::vector<std::wstring> texts;
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    texts.emplace_back(box.text.GetString());
  return texts;
}

std::wstring ListText(CXListCtrl& list, int row, int column) {
  return std::wstring(list.GetItemText(row, column).GetString());
}

std::vector<std::wstring> Headings(CXListCtrl& list) {
  std::vector<std::wstring> titles;
  for (int i = 0; i < list.GetColumnCount(); ++i) {
    wchar_t text[128] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 128;
    ListView_GetColumn(list.GetSafeHwnd(), i, &column);
    titles.emplace_back(text);
  }
  return titles;
}

// The details button clicked as the user does; the details appear.
void ShowDetails(CResultDbQueryDialog& dialog) {
  HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), 1035);
  ::SendMessageW(button, BM_CLICK, 0, 0);
  uitest::PumpPending();
  EXPECT_EQ(::SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The style bit is read instead of IsWindowVisible, which would also depend on the parent
  // windows being shown.
  EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dialog.GetSafeHwnd(), 1038), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(uitest::WindowText(button), L"Hide filter details");
}

const wchar_t* const kNotEstablished = L"Connection to result data base not established!";

}  // namespace

// ---- Debounced refresh (no window: a refresh before set-up shows its box) --------

class QueryDialogDebounce : public testsupport::AmbroskTest {
protected:
  int Refreshes() {
    const auto texts = BoxTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), std::wstring(kNotEstablished)));
  }
  // Declared before the dialog, so the tick source is in place when the dialog is built and still
  // there when it is destroyed.
  TickSeam m_seam;
  CResultDbQueryDialog m_dialog;
};

// Requests come at 0, 100 and 200, checks at 50, 250, 450 and so on in steps of 200. The check at
// 850 sees 650 ms since the last request and does nothing; the one at 1050 sees 850 ms and
// refreshes, so the default delay lies between those two. The later checks at 1250 and 1450 must
// find nothing pending, which keeps the count at 1.
TEST_F(QueryDialogDebounce, ThreeQuickChangesGiveOneRefreshAfterTheQuietTime) {
  int refreshTick = -1;
  for (std::uint32_t t = 0; t <= 1500; t += 50) {
    g_tick = t;
    if (t == 0 || t == 100 || t == 200)
      m_dialog.RequeryAnfordern();
    if (t % 200 == 50) {
      const int before = Refreshes();
      m_dialog.CmsCallback();
      if (Refreshes() > before && refreshTick < 0)
        refreshTick = static_cast<int>(t);
    }
  }
  EXPECT_EQ(Refreshes(), 1);
  EXPECT_EQ(refreshTick, 1050);
  // The request counts as done although the refresh itself ended in an error box; otherwise each
  // later check would show the box again.
  EXPECT_FALSE(m_dialog.RequeryPending());
  EXPECT_EQ(AfxGetMessageBoxRecord().front().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(QueryDialogDebounce, AWrappedTickOrNoDelayRefreshesAtTheNextCheck) {
  // From 0xFFFFFF00 to 0x10 only 272 ms have passed across the wrap, less than the default delay.
  // The refresh is due all the same: a tick lower than the request's is enough, so a wrap cannot
  // hold a request back.
  g_tick = 0xFFFFFF00u;
  m_dialog.RequeryAnfordern();
  g_tick = 0x10;
  m_dialog.CmsCallback();
  EXPECT_EQ(Refreshes(), 1);

  // With no delay, one tick after the request is enough, 5001 against 5000.
  m_dialog.m_requeryDelayMs = 0;
  g_tick = 5000;
  m_dialog.RequeryAnfordern();
  g_tick = 5001;
  m_dialog.CmsCallback();
  EXPECT_EQ(Refreshes(), 2);
  m_dialog.CmsCallback();  // nothing pending any more
  EXPECT_EQ(Refreshes(), 2);
}

// ---- Set-up on the recording connection --------------------------------------------

class QueryDialogSetupRecording : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    // The provider routes lead to the recording, so what the dialog sends ends up in the statement
    // log. The log is cleared last, so that it starts empty for the test.
    testsupport::RouteSqlServerProviders(m_recording.ProgId(), m_recording.ProgId(), m_recording.ProgId());
    m_settings.Set(L"SRV", L"ResultDb", L"sa", L"pw", 0, false);
    db::CStatementLog::Clear();
  }
  static std::wstring Log() {
    std::wstring all;
    for (const std::wstring& text : db::CStatementLog::Texts())
      all += text + L"\n";
    return all;
  }
  testsupport::RecordingDb m_recording;
  CResultDbConnectionInfo m_settings;
};

TEST_F(QueryDialogSetupRecording, ReadsTheTablesOnceUntilTheConnectionIsReset) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  const std::wstring first = Log();
  for (const wchar_t* table : {L"dbo.TypeID", L"dbo.BaseTypeID", L"dbo.BenchID", L"dbo.ResultID", L"dbo.ModeId",
                               L"dbo.TestKindID", L"dbo.AdditionalKeys"})
    EXPECT_NE(first.find(table), std::wstring::npos) << testsupport::Narrow(table) << "\n" << testsupport::Narrow(first);
  EXPECT_TRUE(dialog.IdNameTablesOK());
  EXPECT_FALSE(dialog.DataServerMode());

  // Once the tables are loaded, a second call returns true without sending a statement;
  // ResetDbConnection drops that state, and the next call reads again.
  db::CStatementLog::Clear();
  EXPECT_TRUE(dialog.InitIdNameTables(m_settings));
  EXPECT_TRUE(db::CStatementLog::Texts().empty());

  dialog.ResetDbConnection();
  EXPECT_FALSE(dialog.IdNameTablesOK());
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  EXPECT_NE(Log().find(L"dbo.TypeID"), std::wstring::npos);
}

TEST_F(QueryDialogSetupRecording, APreviewTableThatCannotBeMadeIsReported) {
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 12, 0, 0));
  // The failure fits the table name with any time behind it. The clock stands at 12:00:00, yet the
  // reported name ends in 120009, so the name moves on by nine seconds before the dialog gives up;
  // where the creation works, as on SQLite, it ends in 120000.
  m_recording.Script().Fail(L"CREATE TABLE TmpQueryPreview", L"42000", L"no room");
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  dialog.OnBnClickedUpdateAnzahl();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            L"Error creating temporary table \u201CTmpQueryPreview_20240515120009\u201D!\r\nSee output window for "
            L"details.");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_FALSE(dialog.PreviewTable().TableReady());
}

TEST_F(QueryDialogSetupRecording, SettingsThatDoNotOpenChangeNothing) {
  testsupport::RouteSqlServerProviders(L"", L"", L"");
  CResultDbQueryDialog dialog;
  EXPECT_FALSE(dialog.InitIdNameTables(m_settings));
  EXPECT_FALSE(dialog.IdNameTablesOK());
}

// ---- The dialog on SQLite ----------------------------------------------------------

class QueryDialogOnSqlite : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    testsupport::RouteSqlServerProviders(testsupport::kSqliteProgId, testsupport::kSqliteProgId,
                                         testsupport::kSqliteProgId);
    ASSERT_TRUE(m_fixture.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr,
                                          nullptr));
    // The tests count measurements, so any rows that come with the database have to go.
    Run(L"DELETE FROM MainData");
    Run(L"INSERT INTO TestKindID VALUES (1, 'Kind one')");
    Run(L"INSERT INTO TestKindID VALUES (2, 'Kind two')");
    Run(L"INSERT INTO AdditionalKeys VALUES (3, 'Order')");
    // Under key 3 this text is found by "ab" as value 1 and not by "zz", which the test on value
    // texts uses.
    Run(L"INSERT INTO AdditionalValues VALUES (1, 1000, 3, 'abc')");
    m_settings.Set(L"SRV", m_db.Path().c_str(), L"sa", L"pw", 0, false);
  }
  void TearDown() override {
    m_fixture.CloseConnection();
    AmbroskTest::TearDown();
  }
  void Run(const std::wstring& sql) {
    // ASSERT_TRUE returns from Run and not from the test, so a test goes on after a failed
    // statement with the failure recorded.
    ASSERT_TRUE(m_fixture.ExecuteSqlCommand(sql.c_str())) << testsupport::Narrow(sql);
    m_fixture.EndSession();
  }
  // Rows on 2024-05-10 with idents from 1000; result, ordinal and last as given.
  void AddRows(int count, int result = 2, int ordinal = 1, int last = 1) {
    for (int i = 0; i < count; ++i) {
      // m_rows goes on counting across calls, so four calls of AddRows for one row give idents
      // 1000 to 1003 and serials S1000 to S1003.
      const int ident = 1000 + m_rows++;
      wchar_t sql[300];
      // Minute and second come from the ident: 1000 gives 08:16:40 and 1060 gives 08:17:40, so up
      // to 3600 consecutive rows have different times.
      swprintf(sql, 300,
               L"INSERT INTO MainData VALUES (%d, 'S%04d', '2024-05-10T08:%02d:%02d', %d, 1, 1, 1, 1, %d, 1, 0, %d)",
               ident, ident, (ident / 60) % 60, ident % 60, ordinal, result, last);
      Run(sql);
    }
  }
  // The query of May 2024 (days picked), shown modeless.
  void Show(CResultDbQueryDialog& dialog) {
    CResultDbQueryInfo query;
    // RangeDays counts whole days: the bound of 31 May at 00:00 becomes 23:59:59 of that day once
    // the controls are read back.
    query.m_timeMode = CResultDbQueryInfo::RangeDays;
    query.m_fromTime = CTime(2024, 5, 1, 0, 0, 0).GetTime();
    query.m_toTime = CTime(2024, 5, 31, 0, 0, 0).GetTime();
    dialog.SetQueryInfo(query);
    dialog.AufDenSchirm();
    ASSERT_TRUE(dialog.GetSafeHwnd());
    uitest::PumpPending();
  }
  std::wstring Matches(CResultDbQueryDialog& dialog) {
    return uitest::WindowText(::GetDlgItem(dialog.GetSafeHwnd(), kMatches));
  }

  // The preview table's name carries the time, so a fixed clock makes it known beforehand:
  // TmpQueryPreview_20240515120000.
  testsupport::ScopedAmbroskClock m_clock{testsupport::LocalTime(2024, 5, 15, 12, 0, 0)};
  testsupport::SqliteDb m_db{L"result-sqlite.sql"};
  CWunekDbConnection m_fixture;
  CResultDbConnectionInfo m_settings;
  int m_rows = 0;
};

TEST_F(QueryDialogOnSqlite, TestKindsPropertiesAndKeysFromTheDatabase) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  CWunekDbIdNameTable& kinds = dialog.TestKindTable();
  EXPECT_EQ(std::wstring(kinds.GetName(1)), L"Kind one");
  EXPECT_EQ(std::wstring(kinds.GetName(2)), L"Kind two");
  // The database names 1 and 2; these five come from the built-in names. 9 stays without a name.
  for (int kind : {5, 6, 7, 8, 10})
    EXPECT_EQ(kinds.GetName(kind), TamrelStrings::MessArtName(kind)) << kind;
  EXPECT_FALSE(kinds.Contains(9));
  ASSERT_EQ(dialog.AdditionalKeys().size(), 1u);
  EXPECT_EQ(std::wstring(dialog.AdditionalKeys().at(3)), L"Order");
  EXPECT_EQ(std::wstring(dialog.TypeTable().GetName(1)), L"Gearbox A");
}

TEST_F(QueryDialogOnSqlite, NoMatchesShowOneColumnAndOneRow) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  CXListCtrl& list = dialog.PreviewList();
  ASSERT_EQ(list.GetColumnCount(), 1);
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"Query Result"}));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(ListText(list, 0, 0), L"There are no measurements which meet the current query criteria");
  EXPECT_EQ(Matches(dialog), L"0");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(dialog.GetSafeHwnd(), 1002)), L"time range (days)");
  // A second refresh replaces the message row and its column; without clearing the list there
  // would be two of each.
  dialog.OnBnClickedUpdateAnzahl();
  EXPECT_EQ(list.GetColumnCount(), 1);
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_TRUE(BoxTexts().empty());
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, AboveTheLimitALinkFillsTheFullList) {
  // 201 rows are more than the default m_listLimit, so one summary row with a link stands in for
  // the list.
  AddRows(201);
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  CXListCtrl& list = dialog.PreviewList();
  ASSERT_EQ(list.GetColumnCount(), 2);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(ListText(list, 0, 0), L"201 measurements meet the query criteria");
  EXPECT_EQ(ListText(list, 0, 1), L"Click here to display the full list");
  EXPECT_TRUE(list.GetItemProperty(0, 1, XLCD_HYPERLINK));
  EXPECT_EQ(Matches(dialog), L"201");
  ambroskdialogs::SaveDialogPicture(dialog.GetSafeHwnd(), L"ambrosk-query-dialog.png");

  ::SendMessageW(dialog.GetSafeHwnd(), WM_XLISTCTRL_LINK_CLICKED, 0, 0);  // column 0: no link there
  // The message above named column 0 in its lParam; the next names column 1, which holds the link,
  // and the list fills with all 201 rows despite the limit.
  EXPECT_EQ(list.GetItemCount(), 1);
  ::SendMessageW(dialog.GetSafeHwnd(), WM_XLISTCTRL_LINK_CLICKED, 0, 1);
  EXPECT_EQ(list.GetItemCount(), 201);
  EXPECT_EQ(Matches(dialog), L"201");
  EXPECT_EQ(ListText(list, 0, 1).substr(0, 1), L"S");

  ShowDetails(dialog);
  ambroskdialogs::SaveDialogPicture(dialog.GetSafeHwnd(), L"ambrosk-query-dialog-details.png");
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, ColumnsResultsAndRepetitions) {
  // The stored results are 2, 1 and 3 and the displayed names are ResultName 0, 1 and 2: a stored
  // 2 gives name 0, 1 gives 1 and 3 gives 2. Ordinal and last differ too, for the repetition
  // column further down.
  AddRows(1, 2, 1, 1);
  AddRows(1, 1, 2, 1);
  AddRows(1, 3, 3, 0);
  AddRows(1, 2, 3, 1);
  CResultDbQueryDialog dialog;
  dialog.m_listColumns = CResultDbQueryDialog::ColType | CResultDbQueryDialog::ColBaseType |
                         CResultDbQueryDialog::ColBench | CResultDbQueryDialog::ColResult;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  CXListCtrl& list = dialog.PreviewList();
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"Date / time:", L"Serial number",
                                                      Clavis::TypeName().GetString(), L"Base type",
                                                      Clavis::BenchName().GetString(),
                                                      TamrelStrings::ResultName(-1).GetString()}));
  ASSERT_EQ(list.GetItemCount(), 4);
  // Rows are looked up by serial because the test does not rely on the list's order; the map is
  // filled again after the list is.
  std::map<std::wstring, int> rowOf;
  for (int row = 0; row < 4; ++row)
    rowOf[ListText(list, row, 1)] = row;
  EXPECT_EQ(ListText(list, rowOf[L"S1000"], 5), TamrelStrings::ResultName(0).GetString());
  EXPECT_EQ(ListText(list, rowOf[L"S1001"], 5), TamrelStrings::ResultName(1).GetString());
  EXPECT_EQ(ListText(list, rowOf[L"S1002"], 5), TamrelStrings::ResultName(2).GetString());
  EXPECT_EQ(ListText(list, rowOf[L"S1000"], 2), L"Gearbox A");
  EXPECT_EQ(list.GetItemData64(rowOf[L"S1002"]), 1002);

  // Date and serial are shown without a flag of their own, so one flag makes three columns, and
  // the optional one is at index 2.
  dialog.m_listColumns = CResultDbQueryDialog::ColRepetition;
  dialog.ErgebnisListeFuellen(false, true);
  ASSERT_EQ(list.GetColumnCount(), 3);
  EXPECT_EQ(Headings(list)[2], L"Repetition");
  for (int row = 0; row < 4; ++row)
    rowOf[ListText(list, row, 1)] = row;
  // Both rows have ordinal 3, but S1002 was stored with last = 0, which adds the mark after the
  // text.
  EXPECT_EQ(ListText(list, rowOf[L"S1002"], 2), L"3th measurement \u00BB+");
  EXPECT_EQ(ListText(list, rowOf[L"S1003"], 2), L"3th measurement");
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, RefreshFailures) {
  {
    CResultDbQueryDialog dialog;
    dialog.OnBnClickedUpdateAnzahl();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], kNotEstablished);
  }
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  // Set-up has worked and the routes go only now, so the failure comes from the refresh, which has
  // to open the connection again. Its box is the second in the record, after the one from the
  // block above.
  testsupport::RouteSqlServerProviders(L"", L"", L"");
  dialog.OnBnClickedUpdateAnzahl();
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[1], L"Error opening connection to result data base!");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(QueryDialogOnSqlite, ModelessCancelDropsThePreviewTableAndTheNextRefreshMakesIt) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  ASSERT_TRUE(dialog.PreviewTable().TableReady());
  const std::wstring name = dialog.PreviewTable().TableName().GetString();
  EXPECT_EQ(name, L"TmpQueryPreview_20240515120000");
  db::CStatementLog::Clear();
  dialog.OnCancel();
  EXPECT_FALSE(dialog.GetSafeHwnd());
  EXPECT_FALSE(dialog.PreviewTable().TableReady());
  bool dropped = false;
  for (const std::wstring& text : db::CStatementLog::Texts())
    dropped |= text.find(L"DROP TABLE") != std::wstring::npos && text.find(name) != std::wstring::npos;
  EXPECT_TRUE(dropped);
  // The dialog object lives on after Cancel with its name tables loaded: it can be shown again
  // without InitIdNameTables, and the refresh makes the preview table anew.
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  EXPECT_TRUE(dialog.PreviewTable().TableReady());
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, AValueTextThatMatchesNothingIsReportedAndHighlighted) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  ShowDetails(dialog);  // the value texts are details
  CComboBox* key = static_cast<CComboBox*>(dialog.GetDlgItem(1036));
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->GetStyle() & WS_VISIBLE);
  ASSERT_EQ(key->GetCount(), 2);  // the bar and "Order"
  // SetCurSel sends the dialog no selection message, so QueryInfoAktualisieren is called to take
  // both the key and the text into slot 1.
  key->SetCurSel(1);
  dialog.SetDlgItemText(1038, L"zz");
  dialog.QueryInfoAktualisieren();
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), L"The data base has no entries with additional information containing \u201Czz\u201D.");
  EXPECT_TRUE(dialog.SlotNoMatch(1));
  EXPECT_EQ(dialog.GetQueryInfo().m_slots[1].key, 3);

  // The edit drawn in the dialog's picture, probed right of its text.
  HWND window = dialog.GetSafeHwnd();
  RECT outer, edit;
  ::GetWindowRect(window, &outer);
  ::GetWindowRect(::GetDlgItem(window, 1038), &edit);
  // The picture begins at the window's outer corner, so screen positions have outer.left and
  // outer.top taken off. The probe is 6 pixels inside the edit's right edge at half height, where
  // the short text "zz" does not reach.
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(0, 0, 0));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_EQ(picture.Pixel(edit.right - outer.left - 6, (edit.top + edit.bottom) / 2 - outer.top),
            RGB(255, 209, 200));

  dialog.SetDlgItemText(1038, L"ab");
  dialog.QueryInfoAktualisieren();
  EXPECT_FALSE(dialog.SlotNoMatch(1));
  EXPECT_EQ(dialog.GetQueryInfo().m_slots[1].valueIds, (std::set<int>{1}));
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, Summaries) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.FilterInfoTexteAnpassen();
  EXPECT_EQ(std::wstring(dialog.StandardSummary()), L"(no filter)");
  EXPECT_EQ(std::wstring(dialog.AdditionalSummary()), L"(no filter)");

  // SetSelection sets the ids, UpdateSelectionText writes their names into the edit,
  // QueryInfoAktualisieren takes them into the query, and FilterInfoTexteAnpassen builds the
  // summaries.
  dialog.BrowseEdit(1023).SetSelection(1);
  dialog.BrowseEdit(1023).UpdateSelectionText();
  dialog.BrowseEdit(1029).SetSelection(2);
  dialog.BrowseEdit(1029).UpdateSelectionText();
  dialog.QueryInfoAktualisieren();
  dialog.FilterInfoTexteAnpassen();
  const std::wstring result = uitest::WindowText(::GetDlgItem(dialog.GetSafeHwnd(), 1023));
  const std::wstring kind = uitest::WindowText(::GetDlgItem(dialog.GetSafeHwnd(), 1029));
  EXPECT_EQ(std::wstring(dialog.StandardSummary()), L"only " + result + L"; " + kind);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(dialog.GetSafeHwnd(), 1021)), L"only " + result + L"; " + kind);

  dialog.SetDlgItemText(1033, L"a=1");
  dialog.QueryInfoAktualisieren();
  dialog.FilterInfoTexteAnpassen();
  EXPECT_EQ(std::wstring(dialog.AdditionalSummary()), L"SQL");
  // The key's name reaches the summary although QueryInfoAktualisieren is not called in between;
  // it comes before the SQL mark.
  static_cast<CComboBox*>(dialog.GetDlgItem(1036))->SetCurSel(1);
  dialog.FilterInfoTexteAnpassen();
  EXPECT_EQ(std::wstring(dialog.AdditionalSummary()), L"Order, SQL");
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, PropertyNamesAndADateBefore1970) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  // The property edit names id 0 as a test kind and bits by name and symbol.
  CXEditBrowseCtrl& properties = dialog.BrowseEdit(1041);
  properties.SetSelection(std::set<int>{0, 1});
  properties.UpdateSelectionText();
  const std::wstring shown = uitest::WindowText(properties.GetSafeHwnd());
  // Id 0 is shown as MessArtName(1), so the numbers differ by one. rfind with position 0 can match
  // only at the start, so this asks whether the text begins with that name.
  EXPECT_EQ(shown.rfind(TamrelStrings::MessArtName(1).GetString(), 0), 0u) << testsupport::Narrow(shown);
  properties.SetSelection(1);
  properties.UpdateSelectionText();
  // The edit may cut the name with an ellipsis; what it shows is the name's start.
  std::wstring bit = uitest::WindowText(properties.GetSafeHwnd());
  if (!bit.empty() && bit.back() == L'\u2026')
    bit.pop_back();
  const std::wstring bit1 = std::wstring(TamrelStrings::TestPropBitName(1).GetString()) + L" [" +
                            TamrelStrings::TestPropBitChar(1) + L"]";
  // An empty text would pass the check below as the start of any name, so it is ruled out first.
  EXPECT_FALSE(bit.empty());
  EXPECT_EQ(bit1.rfind(bit, 0), 0u) << testsupport::Narrow(bit) << " / " << testsupport::Narrow(bit1);

  // A day the time conversion cannot hold leaves that bound as it was.
  const __time64_t from = dialog.GetQueryInfo().m_fromTime;
  SYSTEMTIME old{};
  old.wYear = 1960;
  old.wMonth = 3;
  old.wDay = 4;
  ::SendMessageW(::GetDlgItem(dialog.GetSafeHwnd(), 1007), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&old));
  dialog.QueryInfoAktualisieren();
  EXPECT_EQ(dialog.GetQueryInfo().m_fromTime, from);
  EXPECT_EQ(dialog.GetQueryInfo().m_toTime, CTime(2024, 5, 31, 23, 59, 59).GetTime());
  dialog.Schliessen();
}

TEST_F(QueryDialogOnSqlite, OptionsTakeDelayColumnsAndCancelChangesNothing) {
  AddRows(2);
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_settings));
  Show(dialog);
  dialog.OnBnClickedUpdateAnzahl();
  ASSERT_EQ(Headings(dialog.PreviewList())[2], Clavis::TypeName().GetString());

  CResultDbQueryOptionsDialog options;
  options.m_requeryDelay = 0.7f;
  options.m_typeColumn = false;
  options.m_baseTypeColumn = true;
  options.m_timeShift = 3;
  dialog.TakeOptions(options);
  // The options hold seconds, the dialog milliseconds. 0.7f lies just under 0.7, so cutting off a
  // product of 699.99 would give 699; the expected 700 needs rounding.
  EXPECT_EQ(dialog.m_requeryDelayMs, 700);
  EXPECT_EQ(CResultDbTableInfo::TimeShift, 3);
  EXPECT_EQ(Headings(dialog.PreviewList())[2], L"Base type");
  options.m_requeryDelay = 1.5f;
  dialog.TakeOptions(options);
  EXPECT_EQ(dialog.m_requeryDelayMs, 1500);
  // TimeShift is static and would otherwise carry the 3 into later tests.
  CResultDbTableInfo::TimeShift = 0;

  // The real options window: "Typ" unchecked and OK, then Cancel.
  dialog.m_listColumns = 15;
  dialog.ErgebnisListeFuellen(false, true);
  bool pictured = false;
  // Set up before the click: the click returns only once the options box has closed, so the box
  // has to be answered from inside the callback.
  uitest::WhenShown takeOk(uitest::kDialogClass, [&](HWND box) {
    if (!pictured) {
      ambroskdialogs::SaveDialogPicture(box, L"ambrosk-query-options.png");
      pictured = true;
    }
    ::SendMessageW(::GetDlgItem(box, 1049), BM_SETCHECK, BST_UNCHECKED, 0);
    uitest::PressButton(box, IDOK);
  });
  ambroskdialogs::Click(dialog.GetSafeHwnd(), 1040);
  EXPECT_TRUE(takeOk.Fired());
  EXPECT_TRUE(pictured);
  // 15 is the four lowest flags; unchecking the type column removes the 1 and leaves 14. Base type
  // then moves up to index 2.
  EXPECT_EQ(dialog.m_listColumns, 14u);
  EXPECT_EQ(Headings(dialog.PreviewList())[2], L"Base type");
  EXPECT_EQ(dialog.m_requeryDelayMs, 1500);

  // Control ids count per dialog: 1041 is an edit of the options box here, while in the query
  // dialog it is the property edit. Cancel has to drop both changes, so the flag stays false and
  // TimeShift 0.
  uitest::WhenShown cancel(uitest::kDialogClass, [&](HWND box) {
    ::SendMessageW(::GetDlgItem(box, 1042), BM_SETCHECK, BST_CHECKED, 0);
    ::SetDlgItemTextW(box, 1041, L"5");
    uitest::PressButton(box, IDCANCEL);
  });
  ambroskdialogs::Click(dialog.GetSafeHwnd(), 1040);
  EXPECT_EQ(dialog.m_listColumns, 14u);
  EXPECT_FALSE(dialog.m_queryByBaseTypes);
  EXPECT_EQ(CResultDbTableInfo::TimeShift, 0);
  dialog.Schliessen();
}

TEST(QueryDialogSettings, LookupSettingsWritesTheFourOptions) {
  CResultDbQueryDialog dialog;
  dialog.m_queryByBaseTypes = true;
  dialog.m_requeryDelayMs = 900;
  dialog.m_listLimit = 50;
  dialog.m_listColumns = 37;
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  // Mode 2 writes the members and mode 1 reads them back, here into a second dialog so that
  // nothing can be left over from the first.
  dialog.LookupSettings(L"P", 2);
  CResourceSea* sea = CSeaBase::ApplicationSea();
  ASSERT_TRUE(sea);
  CResultDbQueryDialog read;
  read.LookupSettings(L"P", 1);
  EXPECT_TRUE(read.m_queryByBaseTypes);
  EXPECT_EQ(read.m_requeryDelayMs, 900);
  EXPECT_EQ(read.m_listLimit, 50);
  EXPECT_EQ(read.m_listColumns, 37u);
  CString line;
  // The line holds the base-type flag, delay, limit and columns in that order, separated by
  // spaces.
  sea->GetLine(L"P-AbfrageOptionen", line);
  EXPECT_EQ(std::wstring(line), L"1 900 50 37");
  sea->PurgeDataBase();
}

TEST_F(QueryDialogOnSqlite, ThePaneHoldsTheDialogWithoutOkAndCancel) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, L"Query pane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
  // The frame must be shown: IsWindowVisible is false for a child of a hidden window, and the
  // checks on OK and Cancel would then pass without proving anything.
  frame.ShowWindow(SW_SHOW);
  {
    CResultDbQueryPane pane;
    ASSERT_TRUE(pane.Dialog().Embedded());
    ASSERT_TRUE(pane.Create(L"Abfrage", &frame, CRect(0, 0, 300, 200), TRUE, 4321,
                            WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI));
    HWND dialog = pane.Dialog().GetSafeHwnd();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(::GetParent(dialog), pane.GetSafeHwnd());
    EXPECT_TRUE(::GetWindowLongW(dialog, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDOK)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDCANCEL)));

    ::SendMessageW(pane.GetSafeHwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    // GetWindowRect gives screen positions, hence the conversion; the dialog has to fill the pane
    // from its client corner over the whole 300 by 200 sent with WM_SIZE.
    RECT placed;
    ::GetWindowRect(dialog, &placed);
    POINT origin{placed.left, placed.top};
    ::ScreenToClient(pane.GetSafeHwnd(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(placed.right - placed.left, 300);
    EXPECT_EQ(placed.bottom - placed.top, 200);

    // OK and Cancel close nothing while embedded.
    pane.Dialog().OnOK();
    pane.Dialog().OnCancel();
    // Cancel destroys the window of a modeless dialog, as an earlier test shows; inside a pane it
    // must stay, or the pane would be left empty.
    EXPECT_TRUE(::IsWindow(dialog));
    pane.SetQueryInfo(CResultDbQueryInfo());
    EXPECT_EQ(pane.GetQueryInfo().m_timeMode, CResultDbQueryInfo().m_timeMode);
    ::SetWindowPos(pane.GetSafeHwnd(), nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    uitest::PumpPending();
    RECT paneRect;
    ::GetWindowRect(pane.GetSafeHwnd(), &paneRect);
    DibCanvas picture(paneRect.right - paneRect.left, paneRect.bottom - paneRect.top, RGB(255, 255, 255));
    ::PrintWindow(pane.GetSafeHwnd(), picture.dc.GetSafeHdc(), 0);
    PrintWindowWithChildren(pane.GetSafeHwnd(), picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"ambrosk-query-pane.png"));
    pane.DestroyWindow();
  }
  frame.DestroyWindow();
}

TEST_F(QueryDialogOnSqlite, TheNeutralTemplateServesEveryLanguage) {
  // The UI language belongs to the thread and outlasts the test, so it is kept and put back at the
  // end. With Italian set, the templates must still be found under resource type 5, RT_DIALOG, and
  // the window must open.
  const LANGID before = ::GetThreadUILanguage();
  ::SetThreadUILanguage(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN));
  HMODULE ambrosk = ::GetModuleHandleW(L"ambrosk.dll");
  EXPECT_TRUE(::FindResourceW(ambrosk, MAKEINTRESOURCEW(1001), MAKEINTRESOURCEW(5)));
  EXPECT_TRUE(::FindResourceW(ambrosk, MAKEINTRESOURCEW(1006), MAKEINTRESOURCEW(5)));
  CResultDbQueryDialog dialog;
  dialog.AufDenSchirm();
  EXPECT_TRUE(dialog.GetSafeHwnd());
  dialog.Schliessen();
  ::SetThreadUILanguage(before);
}

// ---- The data-server set-up against the fake transport ----------------------------

class QueryDialogDataServer : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    m_store.topology.factories = {{L"F1", {{L"L1"}}}};
    testsupport::FakeQevraMeasurement m;
    m.ident = 7;
    m.time = 100;
    m.factory = L"F1";
    m.line = L"L1";
    m.serial = L"S7";
    m.type = L"T7";
    m.baseType = L"B7";
    m.bench = L"P7";
    m_store.measurements = {m};
    m_store.tables = {{L"TypeId", {{1, L"Gear"}}},
                      {L"BaseTypeId", {{2, L"Base"}}},
                      {L"BenchId", {{3, L"Bench"}}},
                      {L"ResultId", {{1, L"ok"}}},
                      {L"TestKindId", {{1, L"from the server"}}},
                      {L"AdditionalKeys", {{4, L"Order"}}}};
    m_connection.Set(L"srv", L"F1", L"L1");
  }
  testsupport::FakeQevraStore m_store;
  // Works on m_store itself, so it is declared after it, and a change a test makes to the store
  // later still counts.
  testsupport::FakeQevraInstalled m_fake{m_store};
  COstrelConnectionInfo m_connection;
};

TEST_F(QueryDialogDataServer, TablesByNameAndTheBuiltInTestKinds) {
  CResultDbQueryDialog dialog;
  ASSERT_TRUE(dialog.InitIdNameTables(m_connection));
  EXPECT_TRUE(dialog.DataServerMode());
  EXPECT_TRUE(dialog.IdNameTablesOK());
  EXPECT_EQ(std::wstring(dialog.TypeTable().GetName(1)), L"Gear");
  EXPECT_EQ(std::wstring(dialog.BaseTypeTable().GetName(2)), L"Base");
  EXPECT_EQ(std::wstring(dialog.BenchTable().GetName(3)), L"Bench");
  EXPECT_EQ(std::wstring(dialog.ResultTable().GetName(1)), L"ok");
  // The server's name for kind 1, "from the server", is not taken over: in this mode the built-in
  // names hold for the kinds listed.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 10})
    EXPECT_EQ(dialog.TestKindTable().GetName(kind), TamrelStrings::MessArtName(kind)) << kind;
  EXPECT_EQ(std::wstring(dialog.AdditionalKeys().at(4)), L"Order");

  // The preview from the items' further fields: result 2, first and last.
  dialog.AufDenSchirm();
  dialog.m_listColumns = CResultDbQueryDialog::ColType | CResultDbQueryDialog::ColResult |
                         CResultDbQueryDialog::ColRepetition;
  dialog.OnBnClickedUpdateAnzahl();
  CXListCtrl& list = dialog.PreviewList();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(ListText(list, 0, 1), L"S7");
  EXPECT_EQ(ListText(list, 0, 2), L"T7");
  EXPECT_EQ(ListText(list, 0, 3), TamrelStrings::ResultName(0).GetString());
  EXPECT_EQ(ListText(list, 0, 4), L"1th measurement");

  // A key with a text finds nothing here: the look-up needs the result database.
  ShowDetails(dialog);
  static_cast<CComboBox*>(dialog.GetDlgItem(1036))->SetCurSel(1);
  dialog.SetDlgItemText(1038, L"anything");
  dialog.QueryInfoAktualisieren();
  EXPECT_TRUE(dialog.SlotNoMatch(1));
  EXPECT_EQ(BoxTexts().back(),
            L"The data base has no entries with additional information containing \u201Canything\u201D.");
  dialog.Schliessen();
}

TEST_F(QueryDialogDataServer, NoTablesOrAClientErrorFail) {
  // Two ways to fail: a server that answers with no tables, and an operation that reports an
  // error, whose text has to reach the box.
  m_store.tables.clear();
  {
    CResultDbQueryDialog dialog;
    EXPECT_FALSE(dialog.InitIdNameTables(m_connection));
    EXPECT_FALSE(dialog.IdNameTablesOK());
  }
  m_store.FailOperation(L"QueryResultDbIdNameTables", L"the server broke");
  CResultDbQueryDialog dialog;
  EXPECT_FALSE(dialog.InitIdNameTables(m_connection));
  EXPECT_FALSE(dialog.IdNameTablesOK());
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts().back().find(L"the server broke"), std::wstring::npos);
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// ---- The same refresh on SQLite and on PostgreSQL ----------------------------------

namespace {

// Four measurements; "AB" in May 2024 finds two of them.
void AddSerialRows(const std::function<void(const std::wstring&)>& run, const wchar_t* timeSeparator) {
  // AB-1 and AB-2 match. CD-3 lies inside May but has another serial, and AB-4 has the serial but
  // falls on 1 June, so dropping either condition would raise the count to 3.
  const wchar_t* rows[][3] = {{L"1", L"AB-1", L"2024-05-10"}, {L"2", L"AB-2", L"2024-05-12"},
                              {L"3", L"CD-3", L"2024-05-11"}, {L"4", L"AB-4", L"2024-06-01"}};
  for (const auto& row : rows)
    run(std::wstring(L"INSERT INTO dbo.MainData VALUES (") + row[0] + L", '" + row[1] + L"', '" + row[2] +
        timeSeparator + L"08:00:00', 1, 1, 1, 1, 1, 2, 1, 0, 1)");
}

unsigned RefreshSerialQuery(const CResultDbConnectionInfo& settings) {
  CResultDbQueryDialog dialog;
  EXPECT_TRUE(dialog.InitIdNameTables(settings));
  CResultDbQueryInfo query;
  query.m_timeMode = CResultDbQueryInfo::RangeDays;
  query.m_fromTime = CTime(2024, 5, 1, 0, 0, 0).GetTime();
  query.m_toTime = CTime(2024, 5, 31, 0, 0, 0).GetTime();
  query.m_serial = L"AB";
  dialog.SetQueryInfo(query);
  dialog.AufDenSchirm();
  dialog.OnBnClickedUpdateAnzahl();
  const unsigned count = dialog.PreviewTable().Count();
  // Holds for a count above 0 and within the list limit; with no match the list would still have
  // one message row against a count of 0.
  EXPECT_EQ(dialog.PreviewList().GetItemCount(), static_cast<int>(count));
  dialog.Schliessen();
  return count;
}

}  // namespace

TEST_F(QueryDialogOnSqlite, ASerialAndTimeRangeRefresh) {
  AddSerialRows([this](const std::wstring& sql) { Run(sql); }, L"T");
  EXPECT_EQ(RefreshSerialQuery(m_settings), 2u);
}

// Has no SetUp of its own: the test body asks for the database first, because it may be absent.
class QueryDialogPostgres : public testsupport::AmbroskTest {};

TEST_F(QueryDialogPostgres, ASerialAndTimeRangeRefreshCountsAsOnSqlite) {
  testsupport::PostgresDb db;
  LUMETRA_REQUIRE_POSTGRES(db);
  testsupport::RouteSqlServerProviders(testsupport::PostgresDb::kProgId, L"", L"");
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 12, 0, 0));
  CWunekDbConnection fixture;
  ASSERT_TRUE(fixture.OpenSqlServerDb(L"127.0.0.1", db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4, nullptr,
                                      nullptr));
  AddSerialRows(
      [&fixture](const std::wstring& sql) {
        EXPECT_TRUE(fixture.ExecuteSqlCommand(sql.c_str())) << testsupport::Narrow(sql);
        fixture.EndSession();
      },
      L" ");
  fixture.CloseConnection();
  CResultDbConnectionInfo settings;
  settings.Set(L"127.0.0.1", db.Name().c_str(), L"", L"", 1, false);
  EXPECT_EQ(RefreshSerialQuery(settings), 2u);
}
