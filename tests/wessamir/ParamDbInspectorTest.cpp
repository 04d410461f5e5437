// The parameter-database inspector as a real window: the file looked up in
// the sea files' folder, the user tables listed, a table's columns and cells
// by type, the changes of integers, ids, booleans, texts and floats and the
// refused ones, the column fitting on resizing, and the module's settings.
// The database is a SQLite file reached through the Access driver list; the
// recording connection and PostgreSQL show the 32-bit float road, which
// SQLite has not.
#include <wessamir/inspector/InspectorCells.h>
#include <wessamir/inspector/ParamDbInspector.h>
#include <wessamir/inspector/ParamDbInspectorDlg.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <sivrane/XListCtrl.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/DbTestSupport.h"

namespace paramdbinspectortest {

using namespace wessamirdialogs;
using wessamirtest::W;

// The ids go to Click, Text and GetDlgItem as plain numbers and must match both the English and
// the German template, because the German test addresses the same controls. The label beside the
// file field, 1070, is not named here and stands as a number in that test.
enum Control : int { kList = 1000, kFile = 1069, kCaption = 1071, kConnect = 1072, kOverview = 1074 };

// A folder below the sea files' folder, removed at the end.
class SeaSubfolder {
public:
  // The process id keeps test programs running at the same time apart, the counter the folders
  // within one process: the second folder of process 1234 is "inspector-1234-2". The relative name
  // has no backslash at its end, the absolute one has, so callers write Relative() +
  // "\\TestQdb.mdb" but Absolute() + "TestQdb.mdb".
  SeaSubfolder() {
    static int counter = 0;
    m_relative = L"inspector-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    m_absolute = W(CSeaBase::DefaultPath()) + m_relative + L"\\";
    CreateDirectoryW(m_absolute.c_str(), nullptr);
  }
  // Files still open below the folder can keep Windows from deleting them, so the owner must close
  // its database connections before this runs.
  ~SeaSubfolder() { testsupport::RemoveTree(m_absolute); }
  const std::wstring& Relative() const { return m_relative; }
  const std::wstring& Absolute() const { return m_absolute; }

private:
  std::wstring m_relative, m_absolute;
};

// Gives each test a fresh, empty database file and a dialog of its own. A test fills the file
// through a separate connection, opens the window, clicks Connect, double-clicks a table and edits
// cells; Column() then reads the file back over another new connection, so that what was stored is
// checked and not what the list shows.
class Inspector : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The texts and captions compared below are the English ones, so the language is fixed before
    // a window loads its template. The German test switches afterwards, before it opens its
    // window.
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    testsupport::RegisterSqliteDrivers();
    // The ACE provider name is led to the SQLite driver, the Jet name to a driver that does not
    // exist. A connection that succeeds has therefore come through the ACE entry.
    db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::None, false, testsupport::kSqliteTemplate}});
    db::CDriverTable::Set(L"Microsoft.Jet.OLEDB.4.0", {{db::Dialect::None, false, L"Driver={No Such Driver};"}});
    m_folder = std::make_unique<SeaSubfolder>();
    m_path = m_folder->Absolute() + L"TestQdb.mdb";
    // The inspector refuses a path without a file, so an empty one is laid down first; SQLite
    // takes a file of zero bytes as an empty database. The handle shares nothing and must be
    // closed at once, or no later open would succeed.
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
  }
  void TearDown() override {
    // The order matters: first the window, then its connection, then the folder, since the
    // database file cannot be removed while the connection holds it open. The driver table is
    // shared by the whole process and is reset so that later tests do not inherit these entries.
    if (dialog.GetSafeHwnd())
      dialog.DestroyWindow();
    dialog.m_connection.CloseConnection();
    m_folder.reset();
    db::CDriverTable::Reset();
    DialogFixture::TearDown();
  }
  // Runs statements on the file in SQLite's own SQL.
  void Fill(std::initializer_list<const wchar_t*> statements) {
    // Uses the raw program id and not the entries set in SetUp, and closes its connection on
    // return, so it can run before the dialog connects or while it is connected. A failing
    // ASSERT_EQ leaves just this helper; the test body runs on.
    db::CDataSource source;
    db::CSession session;
    ASSERT_EQ(S_OK, testsupport::OpenByProgId(source, testsupport::kSqliteRawProgId, m_path));
    ASSERT_EQ(S_OK, session.Open(source));
    std::vector<std::wstring> all(statements.begin(), statements.end());
    testsupport::RunScript(session, all);
  }
  // Runs the fixture script that creates the parameter tables, among them ModeId, LimSValue and
  // AppSignalProperty. Tests that insert rows into such a table must call this before their own
  // Fill().
  void FillParameterDatabase() {
    db::CDataSource source;
    db::CSession session;
    ASSERT_EQ(S_OK, testsupport::OpenByProgId(source, testsupport::kSqliteRawProgId, m_path));
    ASSERT_EQ(S_OK, session.Open(source));
    testsupport::RunScript(session, testsupport::SqlScript(testsupport::DbFixturePath(L"param-sqlite.sql")));
  }
  // The first column of a query's rows as texts ("NULL" for NULL).
  std::vector<std::wstring> Column(const std::wstring& sql) {
    // A failed open or a faulty statement returns an empty vector, which then fails the caller's
    // comparison. Queries that expect several rows need ORDER BY, because SQL promises no row
    // order without it.
    std::vector<std::wstring> values;
    db::CDataSource source;
    db::CSession session;
    if (FAILED(testsupport::OpenByProgId(source, testsupport::kSqliteRawProgId, m_path)) ||
        FAILED(session.Open(source)))
      return values;
    db::CCommand<db::CDynamicStringAccessor> command;
    if (FAILED(command.Open(session, sql.c_str())))
      return values;
    // The end of the rows is a success code other than S_OK, so the loop tests for S_OK itself and
    // not with SUCCEEDED, which would never end it. An error in the middle also stops it and shows
    // as too few values.
    for (HRESULT hr = command.MoveFirst(); hr == S_OK; hr = command.MoveNext()) {
      // The status is asked before the text, because a NULL column has no value to read.
      DBSTATUS status = DBSTATUS_S_OK;
      command.GetStatus(1, &status);
      values.push_back(status == DBSTATUS_S_ISNULL ? L"NULL" : command.GetString(1));
    }
    return values;
  }
  HWND Open(const std::wstring& path) {
    // The path is set before the window is shown, so that the file field starts with it. Pending
    // messages are then worked off, and the result is null when no window came up.
    dialog.m_databasePath = path.c_str();
    dialog.ShowInspector();
    uitest::PumpPending();
    return dialog.GetSafeHwnd();
  }
  HWND Connect(const std::wstring& path) {
    // A window that did not open is returned as null without a click, for the caller to assert.
    // Whether the connection succeeded is seen from m_state, not from the return value.
    HWND window = Open(path);
    if (window)
      Click(window, kConnect);
    return window;
  }
  // The double click of the list on the table of that name.
  void ShowTable(HWND window, const wchar_t* name) {
    // A name that is not in the list changes no selection, yet the double click is still sent.
    // Tests therefore check m_state or the titles afterwards before they trust the rows.
    for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
      if (W(dialog.m_list.GetItemText(row, 0)) == name)
        dialog.m_list.SetCurSel(row, true);
    // The dialog learns of the double click as a notification from its list, so the header carries
    // the list's window and id just as the control would fill them in. SendMessageW returns after
    // the handler has run.
    NMHDR header{};
    header.hwndFrom = GetDlgItem(window, kList);
    header.idFrom = kList;
    header.code = NM_DBLCLK;
    SendMessageW(window, WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&header));
    uitest::PumpPending();
  }
  std::vector<std::wstring> Rows(int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
      texts.push_back(W(dialog.m_list.GetItemText(row, column)));
    return texts;
  }
  // The caller needs state 2 for column names; the texts come from the list's header, so they are
  // there for a table without rows too.
  std::vector<std::wstring> Titles() {
    std::vector<std::wstring> titles;
    for (int column = 0; column < dialog.m_list.GetColumnCount(); ++column) {
      wchar_t title[256] = {};
      LVCOLUMNW info{};
      info.mask = LVCF_TEXT;
      info.pszText = title;
      // One character less than the buffer is offered, so the last element keeps the zero it was
      // initialised with.
      info.cchTextMax = 255;
      dialog.m_list.GetColumn(column, &info);
      titles.push_back(title);
    }
    return titles;
  }
  // The user's edit of a cell, ended.
  void Edit(HWND window, int row, int column, const wchar_t* text) {
    // The message carries just row and column, both counted from zero, so the new text must
    // already stand in the cell when it is sent.
    dialog.m_list.SetItemText(row, column, text);
    SendMessageW(window, WM_XLISTCTRL_EDIT_END, row, column);
  }
  // The list holds the boxes recorded so far, so comparing it with a whole vector checks their
  // number and order as well as their wording.
  std::vector<std::wstring> BoxTexts() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : Boxes())
      texts.push_back(W(box.text));
    return texts;
  }

  // Held by pointer so that TearDown can remove the folder after closing the connection, and not
  // first when the fixture is destroyed.
  std::unique_ptr<SeaSubfolder> m_folder;
  std::wstring m_path;
  CParamDbInspectorDlg dialog;
};

TEST_F(Inspector, ARelativeFileIsFoundInTheSeaFolderAndOnlyUserTablesAreListed) {
  FillParameterDatabase();
  // The view is the counter-example: it can be queried like a table but must not appear in the
  // list, as the last search below checks.
  Fill({L"CREATE VIEW ModeNames AS SELECT Name FROM ModeId;"});
  HWND window = Open(m_folder->Relative() + L"\\TestQdb.mdb");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(uitest::WindowText(window), L"Inspector D");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, kOverview)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDCANCEL)));
  // The states followed in these tests: 0 before a connection, 1 with the list of tables, 2 with
  // the content of one table. The overview button leads from 2 back to 1.
  EXPECT_EQ(dialog.m_state, 0);
  EXPECT_EQ(dialog.m_fileEdit.GetMode(), CMFCEditBrowseCtrl::BrowseMode_File);
  Click(window, kConnect);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{});
  EXPECT_EQ(dialog.m_state, 1);
  EXPECT_EQ(Text(window, kCaption), L"Tables in this data base:");
  EXPECT_EQ(dialog.m_list.GetDisplayStyle(), LVS_LIST);
  const std::vector<std::wstring> tables = Rows(0);
  EXPECT_NE(std::find(tables.begin(), tables.end(), L"LimSValue"), tables.end());
  EXPECT_NE(std::find(tables.begin(), tables.end(), L"ModeId"), tables.end());
  EXPECT_EQ(std::find(tables.begin(), tables.end(), L"ModeNames"), tables.end());
  // The path was resolved for opening, but the field's value stays the relative one that was
  // entered, so settings saved from it do not become absolute.
  EXPECT_EQ(W(dialog.m_databasePath), m_folder->Relative() + L"\\TestQdb.mdb");
  SaveDialogPicture(window, L"wessamir-inspector-tables.png");
}

TEST_F(Inspector, AMissingFileIsNotOpened) {
  HWND window = Open(m_folder->Relative() + L"\\Missing.mdb");
  ASSERT_NE(window, nullptr);
  // Emptied right before the click, so that an empty log afterwards proves that not even an
  // attempt to connect was made.
  db::CConnectionLog::Clear();
  Click(window, kConnect);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Datenbank-Datei nicht gefunden!"});
  EXPECT_EQ(Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_TRUE(db::CConnectionLog::Entries().empty());
  EXPECT_FALSE(dialog.m_connection.Connected());
  EXPECT_EQ(dialog.m_state, 0);
}

TEST_F(Inspector, ATableShowsItsColumnsAndCellsByType) {
  FillParameterDatabase();
  // Mode gets names for the ids 4 and 5. Cells of the ModeId column are expected as name and id
  // together, so a stored 5 shows as "Run5 [5]".
  Fill({L"CREATE TABLE ChannelProperty (Id INT, Word INT, Extra INT);", L"INSERT INTO ChannelProperty VALUES (1, 0, 0);",
        L"INSERT INTO AppSignalProperty VALUES (1, 0, 0, 0, 'V', 0);",
        L"CREATE TABLE Mode (Id INT PRIMARY KEY, Name NVARCHAR(255), Extra INT);",
        L"INSERT INTO Mode VALUES (4, 'Run4', 0);", L"INSERT INTO Mode VALUES (5, 'Run5', 0);",
        L"CREATE TABLE Steps (ModeId INT, Name NVARCHAR(40), Active BIT, Wert REAL, Count INT);",
        L"INSERT INTO Steps VALUES (5, 'first', 1, 2.5, 10);", L"INSERT INTO Steps VALUES (4, 'second', 0, 3.5, 20);",
        L"CREATE TABLE Empty (A INT, B NVARCHAR(10));"});
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  // A table without rows must still give its columns, so the titles cannot depend on a first row
  // being read.
  ShowTable(window, L"Empty");
  EXPECT_EQ(dialog.m_state, 2);
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, kOverview)));
  EXPECT_EQ(Text(window, kCaption), L"Content of table Empty:");

  Click(window, kOverview);  // the table list again
  EXPECT_EQ(dialog.m_state, 1);
  ShowTable(window, L"Steps");
  ASSERT_EQ(dialog.m_state, 2);
  // SQLite delivers a REAL column as the 8-byte float, type 5. The cell rules do not support that
  // type, so its number is added to the title and the cells carry a fixed text instead of 2.5 and
  // 3.5.
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"ModeId", L"Name", L"Active", L"Wert (5)", L"Count"}));
  // The rows keep the order in which the table yields them: 5 was inserted before 4 and stays
  // first, so nothing sorts by id or name.
  EXPECT_EQ(Rows(0), (std::vector<std::wstring>{L"Run5 [5]", L"Run4 [4]"}));
  EXPECT_EQ(Rows(1), (std::vector<std::wstring>{L"first", L"second"}));
  EXPECT_EQ(Rows(2), (std::vector<std::wstring>{L"true", L"false"}));
  EXPECT_EQ(Rows(3), (std::vector<std::wstring>{L"(unsupported data type)", L"(unsupported data type)"}));
  EXPECT_EQ(Rows(4), (std::vector<std::wstring>{L"10", L"20"}));
  // A BIT column carries a check box besides its text, 1 for true and 0 for false.
  EXPECT_EQ(dialog.m_list.GetCheckbox(0, 2), 1);
  EXPECT_EQ(dialog.m_list.GetCheckbox(1, 2), 0);
  // The number of the selected entry equals the stored id, 5 for "Run5 [5]". The test of changes
  // relies on this when it selects entry 4 to write 4.
  EXPECT_EQ(dialog.m_list.GetComboCurSel(0, 0), 5);
  EXPECT_EQ(Text(window, kCaption), L"Content of table Steps:");
  SaveDialogPicture(window, L"wessamir-inspector-content.png");
}

TEST_F(Inspector, ChangesAreWrittenByTypeAndRefusedOnesSaySo) {
  FillParameterDatabase();
  // Unlike in the test before, Steps has a primary key, by which a changed row can be found again.
  // The key also moves the columns up by one: ModeId is 1, Name 2, Active 3, Wert 4 and Count 5.
  Fill({L"CREATE TABLE ChannelProperty (Id INT, Word INT, Extra INT);", L"INSERT INTO ChannelProperty VALUES (1, 0, 0);",
        L"INSERT INTO AppSignalProperty VALUES (1, 0, 0, 0, 'V', 0);",
        L"CREATE TABLE Mode (Id INT PRIMARY KEY, Name NVARCHAR(255), Extra INT);",
        L"INSERT INTO Mode VALUES (4, 'Run4', 0);", L"INSERT INTO Mode VALUES (5, 'Run5', 0);",
        L"CREATE TABLE Steps (Id INT PRIMARY KEY, ModeId INT, Name NVARCHAR(40), Active BIT, Wert REAL, Count INT);",
        L"INSERT INTO Steps VALUES (1, 5, 'first', 1, 2.5, 10);",
        L"INSERT INTO Steps VALUES (2, 4, 'second', 0, 3.5, 20);"});
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  ShowTable(window, L"Steps");
  ASSERT_EQ(dialog.m_state, 2);

  // An integer of row 1 (the second row): read with "%d".
  Edit(window, 1, 5, L"33");
  // List row 1 is the second record, the one with Id 2, so 20 becomes 33 while the 10 of the first
  // record must stay.
  EXPECT_EQ(Column(L"SELECT Count FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"10", L"33"}));
  Edit(window, 1, 5, L"many");
  // "many" holds no number for "%d" to read, so nothing is written and the 33 from the step before
  // stands. No message box appears either, as the check after the check boxes confirms.
  EXPECT_EQ(Column(L"SELECT Count FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"10", L"33"}));
  EXPECT_EQ(W(dialog.m_list.GetItemText(1, 5)), L"many");  // the cell keeps what was typed

  // A text through the string road.
  Edit(window, 0, 2, L"renamed");
  EXPECT_EQ(Column(L"SELECT Name FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"renamed", L"second"}));

  // The id drop-down: the entry of id 4 writes 4; the stored entry nothing.
  dialog.m_list.SetComboSelection(0, 1, 4);
  // Setting the selection from code does not notify the dialog, so the message a user's choice
  // would cause is sent by hand with row and column.
  SendMessageW(window, WM_XLISTCTRL_COMBO_SELECTION, 0, 1);
  EXPECT_EQ(Column(L"SELECT ModeId FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"4", L"4"}));
  // Row 1 already holds 4. The log is emptied after the real change above, so that an UPDATE found
  // in it could come just from choosing the stored entry again.
  db::CStatementLog::Clear();
  dialog.m_list.SetComboSelection(1, 1, 4);
  SendMessageW(window, WM_XLISTCTRL_COMBO_SELECTION, 1, 1);
  for (const std::wstring& text : db::CStatementLog::Texts())
    EXPECT_EQ(text.find(L"UPDATE"), std::wstring::npos) << testsupport::Narrow(text);

  // The check box writes true and false at once.
  dialog.m_list.SetCheckbox(1, 3, 1);
  // Both directions are tried: row 1 goes from 0 to 1, then row 0 from 1 to 0. The write follows
  // from the click message itself, with no end of an edit needed.
  SendMessageW(window, WM_XLISTCTRL_CHECKBOX_CLICKED, 1, 3);
  EXPECT_EQ(Column(L"SELECT Active FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"1", L"1"}));
  dialog.m_list.SetCheckbox(0, 3, 0);
  SendMessageW(window, WM_XLISTCTRL_CHECKBOX_CLICKED, 0, 3);
  EXPECT_EQ(Column(L"SELECT Active FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"0", L"1"}));
  // Covers the steps up to here, the unreadable "many" included: that one is dropped silently,
  // whereas the unsupported type below gets a message.
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{});

  // An 8-byte float is not edited.
  Edit(window, 0, 4, L"9");
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Unsupported data type 5; could not set value."});
  EXPECT_EQ(Column(L"SELECT Wert FROM Steps ORDER BY Id"), (std::vector<std::wstring>{L"2.5", L"3.5"}));
}

TEST_F(Inspector, AGoneTableIsNamedWithTheStringsRow) {
  FillParameterDatabase();
  Fill({L"CREATE TABLE Steps (Id INT PRIMARY KEY, Count INT);", L"INSERT INTO Steps VALUES (1, 10);"});
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  ShowTable(window, L"Steps");
  ASSERT_EQ(dialog.m_state, 2);
  // The table vanishes behind the dialog's back, while its rows are still on show. SQLite would
  // refuse the drop if the dialog kept a read open on the file, so this step also needs the rows
  // to have been fetched completely.
  Fill({L"DROP TABLE Steps;"});
  // Writing a cell opens the table anew, and that is where the loss is noticed; the box names the
  // table.
  Edit(window, 0, 1, L"11");
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Failed to open table 'Steps'."});
}

TEST_F(Inspector, ResizingRefitsTheColumnsOnlyForATable) {
  FillParameterDatabase();
  Fill({L"CREATE TABLE Steps (A INT, B INT, C INT);", L"INSERT INTO Steps VALUES (1, 2, 3);"});
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  RECT outer;
  GetWindowRect(window, &outer);
  // The outer size is kept so that the window can be put back to it between the two halves of the
  // test.
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // State 1: the table list keeps its column.
  const int listColumn = dialog.m_list.GetColumnWidth(0);
  SetWindowPos(window, nullptr, 0, 0, width + 60, height, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  EXPECT_EQ(dialog.m_list.GetColumnWidth(0), listColumn);
  // Back to the first size, so that the fitting of the table's columns starts from the same width
  // as the table list did.
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  ShowTable(window, L"Steps");
  ASSERT_EQ(dialog.m_state, 2);
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_EQ(Rows(2), std::vector<std::wstring>{L"3"});
  // State 2: the columns share the list's width again.
  auto widths = [&] {
    return dialog.m_list.GetColumnWidth(0) + dialog.m_list.GetColumnWidth(1) + dialog.m_list.GetColumnWidth(2);
  };
  RECT listBefore;
  GetWindowRect(GetDlgItem(window, kList), &listBefore);
  // The columns fill the list's outer width less 4 pixels. The sum is compared exactly, so
  // rounding must not lose any: in a list 404 wide the three columns must make 400, not 3 * 133 =
  // 399.
  EXPECT_EQ(widths(), listBefore.right - listBefore.left - 4);
  SetWindowPos(window, nullptr, 0, 0, width + 60, height, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  RECT listAfter;
  GetWindowRect(GetDlgItem(window, kList), &listAfter);
  // Makes sure that the list really grew with the window. Without this the width check below would
  // also hold for a list that had not moved at all.
  ASSERT_GT(listAfter.right - listBefore.right, 30);
  EXPECT_EQ(widths(), listAfter.right - listAfter.left - 4);
}

TEST_F(Inspector, TheGermanTemplate) {
  // Must come before Connect(), because the template is chosen when the window is created. SetUp
  // puts English back for the next test.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  FillParameterDatabase();
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, kConnect), L"Verbinden");
  EXPECT_EQ(Text(window, kOverview), L"Übersicht");
  EXPECT_EQ(Text(window, 1070), L"Datenbank-Datei:");
  EXPECT_EQ(Text(window, kCaption), L"Tabellen in dieser Datenbank");
}

TEST_F(Inspector, OkClosesTheConnectionAndThePopupOpensAgain) {
  FillParameterDatabase();
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(dialog.m_connection.Connected());
  // OK destroys the window and closes the connection, but the dialog object lives on. The same
  // object must then be able to open a second window, which shows the path again in its file
  // field.
  Click(window, IDOK);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(dialog.m_isOpen);
  EXPECT_FALSE(dialog.m_connection.Connected());
  window = Open(m_path);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, kFile), m_path);
}

// The module: the initial path, the instance's own key, the popup.
TEST_F(Inspector, TheModuleKeepsThePathPerInstance) {
  // This entry supplies the path a new module starts with, so it has to be in the sea before
  // Create().
  CSeaBase::ApplicationSea()->LookupSetString(L"DataBase", L"Start.mdb", 0);
  {
    // The block ends the first module together with its window. What the second one knows can then
    // come just from the sea.
    CParamDbInspector module;
    module.Create(L"Insp", nullptr);
    ASSERT_NE(module.Dialog(), nullptr);
    EXPECT_EQ(W(module.Dialog()->m_databasePath), L"Start.mdb");
    module.LookupParams(lookup::read);  // a missing key is made with the path
    EXPECT_EQ(W(CSeaBase::ApplicationSea()->LookupGetString(L"Insp-Database", 0, CString(L"none"))), L"Start.mdb");
    module.Dialog()->m_databasePath = L"Other.mdb";
    module.LookupParams(lookup::write);
    // The fallback here is an empty text, so the value compared must really have been stored.
    EXPECT_EQ(W(CSeaBase::ApplicationSea()->LookupGetString(L"Insp-Database", 0, CString())), L"Other.mdb");
    module.OnPopupDialog();
    uitest::PumpPending();
    ASSERT_NE(module.Dialog()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(Text(module.Dialog()->GetSafeHwnd(), kFile), L"Other.mdb");
  }
  CParamDbInspector second;
  second.Create(L"Insp", nullptr);
  // "DataBase" still says Start.mdb, so this shows that the instance's own key wins over the
  // general entry once it exists.
  second.LookupParams(lookup::read);
  EXPECT_EQ(W(second.Dialog()->m_databasePath), L"Other.mdb");
}

// The cell rules by themselves, byte by byte.
TEST(InspectorCells, TextsByTypeFromTheValueBytes) {
  const std::int32_t number = -42;
  const float single = 1.25f;
  const double date = 45427.4270833333;  // 2024-05-15 10:15:00
  // Far outside the days an OLE date can express, which end with the year 9999, so the conversion
  // fails and a fixed text has to take its place.
  const double broken = 1e300;
  const VARIANT_BOOL yes = VARIANT_TRUE, no = VARIANT_FALSE;
  // The embedded zero checks that a text ends at its first terminator even when the given size
  // reaches further.
  const wchar_t wide[] = L"Wert\0rest";
  const char narrow[] = "abc";
  DBTIMESTAMP stamp{};
  stamp.year = 2024;
  stamp.month = 5;
  stamp.day = 15;
  stamp.hour = 10;
  stamp.minute = 15;
  stamp.second = 7;
  // Half a second, as the fraction counts billionths. The expected text ends in 07, so the
  // fraction is cut off and not rounded up to 08.
  stamp.fraction = 500000000;
  // The size is in bytes and bounds what may be read. Three bytes are too few for a 4-byte integer
  // and give an empty text; six bytes of a wide text are three characters, "Wer"; two of the
  // narrow "abc" give "ab" without a terminator being met.
  const struct {
    int type;
    const void* value;
    std::size_t size;
    const wchar_t* text;
  } cases[] = {
      {3, &number, 4, L"-42"},
      {3, &number, 3, L""},
      {4, &single, 4, L"1.25"},
      {7, &date, 8, L"2024-05-15 10:15:00"},
      {7, &broken, 8, L"Invalid DateTime"},
      {11, &yes, 2, L"true"},
      {11, &no, 2, L"false"},
      {129, narrow, 2, L"ab"},
      {130, wide, sizeof wide, L"Wert"},
      {130, wide, 6, L"Wer"},
      {135, &stamp, sizeof stamp, L"2024-05-15 10:15:07"},
      {5, &date, 8, L"(unsupported data type)"},
      {72, &date, 8, L"(unsupported data type)"},
  };
  // No name service and column -1 stand for a column without id names, so the integer appears as
  // the bare number.
  for (const auto& c : cases)
    EXPECT_EQ(W(InspectorCells::CellText(c.type, c.value, c.size, nullptr, -1)), c.text) << c.type;
  // The type number is left off for 130 but added for 129, although cells of 129 can be shown. The
  // title's rule is thus not the same as the cell's.
  EXPECT_EQ(W(InspectorCells::ColumnTitle(L"Wert", 5)), L"Wert (5)");
  EXPECT_EQ(W(InspectorCells::ColumnTitle(L"Name", 129)), L"Name (129)");
  EXPECT_EQ(W(InspectorCells::ColumnTitle(L"Name", 130)), L"Name");
  // A service that was given no names. What it returns for an unknown id is its own affair, so the
  // expected text is built from GetName() and just the " [77]" behind it is fixed here.
  CWunekDbIdNameService names;
  const std::int32_t unknown = 77;
  EXPECT_EQ(W(InspectorCells::CellText(3, &unknown, 4, &names, 0)),
            W(names.GetName(0, 77)) + L" [77]");
}

// The 32-bit float road: a REAL column as the recording connection and
// PostgreSQL give it.
class InspectorRecording : public Inspector {
protected:
  void SetUp() override {
    Inspector::SetUp();
    // Replaces the SQLite entry that Inspector::SetUp has just made, so the base must run first.
    // The empty file from there still serves, because the inspector looks for it before it
    // connects.
    db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", db::CDriverTable::Entries(recording.ProgId()));
    // "<tables>" stands for the catalogue request and offers one table, Limits. Factor is the
    // 4-byte float type and Since a date without values; an UPDATE reports one changed row, and Id
    // is named as the key so that the write can address its row.
    recording.Script()
        .Answer(L"<tables>", db::MakeResult({{L"TABLE_CAT"}, {L"TABLE_SCHEM"}, {L"TABLE_NAME"}, {L"TABLE_TYPE"},
                                             {L"REMARKS"}},
                                            {{std::nullopt, std::nullopt, std::wstring(L"Limits"),
                                              std::wstring(L"TABLE"), std::nullopt}}))
        .Answer(L"SELECT * FROM Limits",
                db::MakeResult({{L"Id", DBTYPE_I4}, {L"Factor", DBTYPE_R4}, {L"Since", DBTYPE_DATE}},
                               {{L"1", L"0.5", std::nullopt}, {L"2", L"2", std::nullopt}}))
        .Answer(L"UPDATE", db::CResultSet(), 1)
        .Key(L"Limits", {L"Id"});
  }
  // Makes one line of each logged UPDATE with its parameters behind it, parted by " | ". A value
  // is thus found by a text search whether it was written into the statement or bound as a
  // parameter.
  std::vector<std::wstring> Updates() {
    std::vector<std::wstring> updates;
    for (const db::StatementLogEntry& entry : db::CStatementLog::Entries())
      if (entry.text.rfind(L"UPDATE", 0) == 0) {
        std::wstring line = entry.text;
        for (const std::wstring& p : entry.parameters)
          line += L" | " + p;
        updates.push_back(line);
      }
    return updates;
  }
  testsupport::RecordingDb recording;
};

TEST_F(InspectorRecording, AFloatIsReadWithPercentFAndADateIsRefused) {
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  ShowTable(window, L"Limits");
  ASSERT_EQ(dialog.m_state, 2);
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"Id", L"Factor", L"Since"}));
  // The texts carry no trailing zeros: 2 stays "2" and does not become "2.000000".
  EXPECT_EQ(Rows(1), (std::vector<std::wstring>{L"0.5", L"2"}));
  db::CStatementLog::Clear();
  Edit(window, 1, 1, L"x");
  // "x" is no number for "%f", so no UPDATE may appear. Had it been taken as 0, the factor would
  // have been overwritten.
  EXPECT_EQ(Updates(), std::vector<std::wstring>{});
  Edit(window, 1, 1, L"1.25");
  const std::vector<std::wstring> updates = Updates();
  // Exactly one statement for one edit; the refused "x" has left nothing behind that is sent
  // later.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_NE(updates[0].find(L"1.25"), std::wstring::npos) << testsupport::Narrow(updates[0]);
  EXPECT_NE(updates[0].find(L"Factor"), std::wstring::npos);
  Edit(window, 0, 2, L"2024-01-01");
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Unsupported data type 7; could not set value."});
}

TEST_F(InspectorRecording, AFailedUpdateNamesTableColumnRowAndStep) {
  auto& rules = recording.Script().rules;
  // The answer of success that SetUp gave for UPDATE has to go first, so that the failure is the
  // one rule left for that pattern.
  rules.erase(std::remove_if(rules.begin(), rules.end(), [](const auto& r) { return r.pattern == L"UPDATE"; }),
              rules.end());
  recording.Script().Fail(L"UPDATE", L"HY000", L"locked");
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  ShowTable(window, L"Limits");
  ASSERT_EQ(dialog.m_state, 2);
  Edit(window, 1, 1, L"1.25");
  const std::vector<std::wstring> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  // Just the beginning is compared, up to "(Error in ", since the step and the driver's text
  // follow. The row in the message counts from zero, so "row 1" is the second record.
  EXPECT_EQ(boxes[0].find(L"Failed to change value in table 'Limits', column 'Factor', row 1.\n(Error in "), 0u)
      << testsupport::Narrow(boxes[0]);
}

class InspectorPostgres : public Inspector {};

TEST_F(InspectorPostgres, AFloatEditedTo125Writes125) {
  testsupport::PostgresDb database;
  if (!database.Create())
    GTEST_SKIP() << "no PostgreSQL cluster of the test command";
  {
    db::CDataSource source;
    db::CSession session;
    ASSERT_EQ(S_OK, database.OpenRaw(source));
    ASSERT_EQ(S_OK, session.Open(source));
    // The Access road logs in as "Admin".
    testsupport::RunScript(session, {L"CREATE TABLE floats (id INTEGER PRIMARY KEY, factor REAL)",
                                     L"INSERT INTO floats VALUES (1, 0.5)",
                                     L"DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'Admin') THEN "
                                     L"CREATE ROLE \"Admin\" LOGIN SUPERUSER; END IF; END $$"});
  }
  // The file must exist; the connection goes to the cluster's database.
  const std::vector<db::DriverEntry> raw = db::CDriverTable::Entries(testsupport::PostgresDb::kRawProgId);
  std::wstring entry = raw.front().connectionString;
  const std::size_t at = entry.find(L"{database}");
  ASSERT_NE(at, std::wstring::npos);
  // 10 is the length of "{database}" with both braces.
  entry.replace(at, 10, database.Name());
  // Through the dialect: the write-back names its columns in brackets.
  db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::PostgreSQL, false, entry}});
  HWND window = Connect(m_path);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(dialog.m_state, 1);
  ShowTable(window, L"floats");
  ASSERT_EQ(dialog.m_state, 2);
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"id", L"factor"}));
  // The unreadable text comes first and must pass without a write and without a box; the edit
  // after it has to work as if nothing had happened.
  Edit(window, 0, 1, L"x");
  Edit(window, 0, 1, L"1.25");
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{});
  // A new connection sees just what has been committed, so a change left in an open transaction
  // would not pass.
  db::CDataSource source;
  db::CSession session;
  ASSERT_EQ(S_OK, database.OpenRaw(source));
  ASSERT_EQ(S_OK, session.Open(source));
  db::CCommand<db::CDynamicStringAccessor> command;
  ASSERT_EQ(S_OK, command.Open(session, L"SELECT factor FROM floats"));
  ASSERT_EQ(S_OK, command.MoveFirst());
  // 1.25 is five quarters and fits a 32-bit float exactly, so the text read back can be compared
  // without a tolerance.
  EXPECT_EQ(std::wstring(command.GetString(1)), L"1.25");
}

}  // namespace paramdbinspectortest
