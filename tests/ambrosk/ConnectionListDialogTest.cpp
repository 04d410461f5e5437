// The dialog of a list of connections as a real window, driven through the
// lists' ShowSelectionDialog: the rows, activating, deleting, resetting,
// importing (from the dialog, on opening and by dropping files), exporting,
// and the data-server form.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "AmbroskDialogSupport.h"
#include "support/AmbroskTestSupport.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace connectionlistdialogtest {

using testsupport::TempFolder;

// Click and GetDlgItem find the controls by these numbers, so they must stay equal to the ids the
// dialog itself uses. With a wrong id GetDlgItem returns null and the message sent to the control
// reaches nothing.
enum : int {
  kList = 1056,
  kActivate = 1057,
  kSettings = 1058,
  kNew = 1059,
  kDelete = 1060,
  kTest = 1061,
  kExport = 1062,
  kImport = 1063,
  kReset = 1064,
};

using ambroskdialogs::Click;

// One list row as shown, in column order. The meaning of second and third depends on the form:
// database and server for result databases, server and line for data servers.
struct Row {
  std::wstring label, second, third;
  bool operator==(const Row& other) const {
    return label == other.label && second == other.second && third == other.third;
  }
};

// GoogleTest prints a Row through this operator when a comparison fails, and finds it because it
// lives in the namespace of Row. Each wide character is narrowed on its own, so text outside ASCII
// comes out garbled in the message, while the comparison itself still uses the wide strings.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << std::string(row.label.begin(), row.label.end()) << "|"
             << std::string(row.second.begin(), row.second.end()) << "|"
             << std::string(row.third.begin(), row.third.end());
}

// The row travels in the message's first parameter and the column in iSubItem. The buffer takes at
// most 255 characters and the terminator, so longer cells are cut. It starts zeroed, so a message
// that writes nothing yields an empty string.
std::wstring CellText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

// Copies the cells into strings, so the result can still be compared after the dialog and its list
// are gone. An empty list gives an empty vector.
std::vector<Row> Rows(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  std::vector<Row> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    rows.push_back({CellText(list, i, 0), CellText(list, i, 1), CellText(list, i, 2)});
  return rows;
}

std::vector<std::wstring> Headings(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  std::vector<std::wstring> headings;
  // The loop does not ask for a number of columns: it counts up until LVM_GETCOLUMNW answers FALSE
  // for an index past the last one. With three columns, indexes 0 to 2 are stored and index 3 ends
  // the loop.
  for (int i = 0;; ++i) {
    wchar_t text[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 64;
    if (!SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)))
      break;
    headings.emplace_back(text);
  }
  return headings;
}

// Selects a row, counted from 0, as a user would before pressing a button. stateMask names the
// bits that may change, so without it the state would have no effect. Pending messages are pumped
// before returning, so that what the selection posted is handled before the next click.
void SelectRow(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kList);
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  uitest::PumpPending();
}

// The file dialog seam is static and outlives a test, so it is reset on both sides: an answer
// queued by one test cannot be taken by the next. The base class is set up first and torn down
// last.
class ConnectionListDialog : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    CFileDialogSeam::Reset();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    AmbroskTest::TearDown();
  }
  // The entry is created on the heap and handed to m_list; no test deletes it. The returned
  // pointer serves to activate the entry and to compare identity. Once the dialog has deleted an
  // entry, look at what the list holds instead of using its old pointer.
  CResultDbConnectionInfo* Add(const wchar_t* label, const wchar_t* server, const wchar_t* database) {
    auto* entry = new CResultDbConnectionInfo;
    entry->Set(server, database, L"sa", L"pw", 0, false);
    entry->SetLabel(label);
    m_list.AddTail(entry);
    return entry;
  }
  CResultDbConnectionInfoList m_list;
  TempFolder m_temp;
};

TEST_F(ConnectionListDialog, RowsAndTheLastConnectionStays) {
  CResultDbConnectionInfo* only = Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(only);
  std::wstring title;
  std::vector<std::wstring> headings;
  std::vector<Row> rows;
  // Starts with the value the check rejects, so the later EXPECT_FALSE can pass only if the
  // callback has really looked at the button.
  bool cancelVisible = true;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  // The callback runs while ShowSelectionDialog is still waiting for the dialog to close. It
  // therefore has to be registered before that call and must end by closing the dialog, or the
  // call would not return. What it reads is copied into locals and checked afterwards, when the
  // window no longer exists.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    headings = Headings(dialog);
    rows = Rows(dialog);
    cancelVisible = IsWindowVisible(GetDlgItem(dialog, IDCANCEL)) != FALSE;
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-connections-1015.png");
    SelectRow(dialog, 0);
    Click(dialog, kDelete);
    boxes = AfxGetMessageBoxRecord();
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Result Database Connections");
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"Connection", L"Database", L"Server"}));
  EXPECT_EQ(rows, (std::vector<Row>{{L"Line 1", L"Db1", L"SRV1"}}));
  EXPECT_FALSE(cancelVisible);
  // The single box is the refusal itself: no question comes before it. The entry stays, and a
  // refused delete followed by OK does not count as a change of the active connection.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"The last connection in the list cannot be deleted.");
  EXPECT_EQ(m_list.GetCount(), 1);
  EXPECT_FALSE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, DeletingAndActivating) {
  CResultDbConnectionInfo* first = Add(L"Line 1", L"SRV1", L"Db1");
  Add(L"Line 2", L"SRV2", L"Db2");
  Add(L"Line 3", L"SRV3", L"Db3");
  m_list.SetActiveConnection(first);
  // Queues the answer to the confirmation. It must be set before the dialog opens, since the click
  // on Delete raises the box at once.
  AfxSetMessageBoxAnswers({IDYES});
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  std::vector<Row> rows;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SelectRow(dialog, 1);
    Click(dialog, kDelete);
    boxes = AfxGetMessageBoxRecord();
    rows = Rows(dialog);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Really delete infos for Line 2 (Db2 on SRV2)?");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(rows, (std::vector<Row>{{L"Line 1", L"Db1", L"SRV1"}, {L"Line 3", L"Db3", L"SRV3"}}));
  EXPECT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.ActiveConnection(), first);
  EXPECT_FALSE(m_list.ActiveConnectionChanged()) << "a non-active entry went";

  // Deleting the active entry makes the first active; Activate another and
  // leave with Escape: the list keeps what the dialog did.
  AfxSetMessageBoxSuppressed(true, IDYES);
  uitest::WhenShown again(uitest::kDialogClass, [&](HWND dialog) {
    SelectRow(dialog, 0);
    Click(dialog, kDelete);
    SelectRow(dialog, 0);
    Click(dialog, kActivate);
    Click(dialog, IDCANCEL);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(again.Fired());
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(std::wstring(m_list.ActiveConnection()->Label), L"Line 3");
  EXPECT_TRUE(m_list.ActiveConnectionChanged());

  // A dialog left without changes clears the flag again.
  uitest::WhenShown quiet(uitest::kDialogClass, [&](HWND dialog) { Click(dialog, IDOK); });
  m_list.ShowSelectionDialog(false, nullptr);
  // The flag tells about the latest showing of the dialog, not about the whole life of the list:
  // it was true after the second showing and is false after this one.
  EXPECT_FALSE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, TheRadioButtonActivates) {
  CResultDbConnectionInfo* first = Add(L"Line 1", L"SRV1", L"Db1");
  CResultDbConnectionInfo* second = Add(L"Line 2", L"SRV2", L"Db2");
  m_list.SetActiveConnection(first);
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, kList);
    RECT cell{};
    cell.top = 0;  // the first column
    // LVM_GETSUBITEMRECT reads its request from the rectangle it fills: top holds the column index
    // and left the part wanted. Both must be set before the call, which then overwrites them with
    // client coordinates.
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    // Eight pixels in from the left edge of the second row, at half its height. A cell with left
    // 0, top 20 and bottom 38 gives the point (8, 29).
    const LPARAM at = MAKELPARAM(cell.left + 8, (cell.top + cell.bottom) / 2);
    // The mouse messages go straight to the list, so the real cursor does not matter. Activate is
    // never clicked here: the change of the active entry comes from this press and release alone.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    uitest::PumpPending();
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(m_list.ActiveConnection(), second);
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, ResetLeavesOneDefaultEntry) {
  Add(L"Line 1", L"SRV1", L"Db1");
  Add(L"Line 2", L"SRV2", L"Db2");
  CResultDbConnectionInfo* third = Add(L"Line 3", L"SRV3", L"Db3");
  // The last entry is made active so that the reset has to move the active connection to the new
  // entry as well as empty the list.
  m_list.SetActiveConnection(third);
  AfxSetMessageBoxAnswers({IDYES});
  std::vector<Row> rows;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    Click(dialog, kReset);
    boxes = AfxGetMessageBoxRecord();
    rows = Rows(dialog);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Do you really want to delete all connections?");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  // One default entry replaces all three, so the list does not end up empty, in keeping with the
  // refusal to delete the last connection. The columns read label, database, server.
  EXPECT_EQ(rows, (std::vector<Row>{{L"KorvanData", L"KorvanData_ProdDb", L"(local)"}}));
  ASSERT_EQ(m_list.GetCount(), 1);
  const CResultDbConnectionInfo* left = m_list.ActiveConnection();
  // Compares pointers, not contents: the active connection must be the very entry in the list, not
  // an equal one kept elsewhere.
  ASSERT_EQ(left, m_list.GetHead());
  EXPECT_EQ(std::wstring(left->Server), L"(local)");
  EXPECT_EQ(std::wstring(left->UserName), L"none");
  EXPECT_EQ(left->Authentication, 0);
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, ImportingAMatchAnsweredNoAddsAnEntry) {
  CResultDbConnectionInfo* first = Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(first);
  CResultDbConnectionInfo file;
  file.Set(L"SRV1", L"Db1", L"other", L"pw2", 0, false);
  file.SetLabel(L"Imported");
  const std::wstring path = m_temp / L"a.rdci";
  file.JsonExport(path.c_str());
  AfxSetMessageBoxAnswers({IDNO});
  std::vector<Row> rows;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  CFileDialogSeam::Request request;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The path must be queued before the click on Import, because the file dialog is asked for
    // during that click.
    CFileDialogSeam::AnswerNext(path.c_str());
    // Import opens the connection dialog on top of the list, and it has the same window class.
    // This second watcher, created inside the callback of the first, answers it with OK; without
    // it the click would wait on an open dialog.
    uitest::WhenShown editor(uitest::kDialogClass, [](HWND connection) { Click(connection, IDOK); });
    Click(dialog, kImport);
    CFileDialogSeam::GetLastRequest(request);
    boxes = AfxGetMessageBoxRecord();
    rows = Rows(dialog);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_TRUE(request.bOpenFileDialog);
  EXPECT_EQ(std::wstring(request.strTitle), L"Import Server Connection Infos from");
  EXPECT_EQ(std::wstring(request.strFilter), L"Server connection infos|*.rdci|Json files|*.json|All files|*.*||");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text),
            L"There is already a connection to Db1 on SRV1 in the list. Do you want to apply the imported settings to "
            L"this connection?");
  EXPECT_EQ(rows, (std::vector<Row>{{L"Line 1", L"Db1", L"SRV1"}, {L"Imported", L"Db1", L"SRV1"}}));
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.ActiveConnection(), m_list.GetTail());
  EXPECT_EQ(std::wstring(m_list.GetTail()->UserName), L"other");
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, AFileGivenIsImportedOnOpeningAndYesAppliesIt) {
  CResultDbConnectionInfo* first = Add(L"Line 1", L"SRV1", L"Db1");
  Add(L"Line 2", L"SRV2", L"Db2");
  m_list.SetActiveConnection(first);
  CResultDbConnectionInfo file;
  file.Set(L"SRV2", L"Db2", L"other", L"pw2", 0, false);
  file.SetLabel(L"Imported");
  const std::wstring path = m_temp / L"b.rdci";
  file.JsonExport(path.c_str());
  AfxSetMessageBoxAnswers({IDYES});
  bool revealed = false, passwordMasked = false;
  // The connection dialog comes first, inside the list dialog's opening.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND connection) {
    // EM_GETPASSWORDCHAR answers 0 for a field that shows its text. For an imported connection
    // field 1009 is readable and 1010 is masked; when opened through Settings, 1009 is masked too.
    revealed = SendDlgItemMessageW(connection, 1009, EM_GETPASSWORDCHAR, 0, 0) == 0;
    passwordMasked = SendDlgItemMessageW(connection, 1010, EM_GETPASSWORDCHAR, 0, 0) != 0;
    // The list dialog owns the connection dialog. Its handle has to be fetched before the click on
    // OK, since the connection window may be gone afterwards.
    HWND listDialog = GetWindow(connection, GW_OWNER);
    Click(connection, IDOK);
    // Posted, not sent: the list dialog is still opening at this point, so the command waits in
    // the queue until the dialog handles messages of its own.
    PostMessageW(listDialog, WM_COMMAND, IDOK, 0);
  });
  m_list.ShowSelectionDialog(true, path.c_str());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_TRUE(revealed);
  EXPECT_TRUE(passwordMasked);
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.ActiveConnection(), m_list.GetTail());
  EXPECT_EQ(std::wstring(m_list.GetTail()->Label), L"Imported");
  EXPECT_EQ(std::wstring(m_list.GetTail()->UserName), L"other");
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, DroppedFilesOfOtherTypesAreNamedAndTheFirstConnectionFileImported) {
  Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(m_list.GetHead());
  CResultDbConnectionInfo file;
  file.Set(L"SRV9", L"Db9", L"u", L"p", 0, false);
  // One unsupported file followed by two connection files with the same content. Importing c.rdci
  // as well would show up as another editor, or as a question about the match with b.rdci, and
  // upset the counts below.
  const std::wstring text = m_temp / L"a.txt", rdci = m_temp / L"b.rdci", later = m_temp / L"c.rdci";
  file.JsonExport(rdci.c_str());
  file.JsonExport(later.c_str());
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  int editors = 0;
  bool dropped = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    uitest::WhenShown editor(uitest::kDialogClass, [&](HWND connection) {
      ++editors;
      Click(connection, IDOK);
    });
    dropped = uitest::DropFiles(dialog, {text, rdci, later});
    // Lets the dialog finish with the dropped files before the message boxes are read.
    uitest::PumpPending();
    boxes = AfxGetMessageBoxRecord();
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_TRUE(dropped);
  // The text file costs one error box but does not stop the drop: b.rdci after it is still
  // imported and becomes the active connection.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), text + L":\nfile type not supported by Database Connection manager.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(editors, 1);
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(std::wstring(m_list.ActiveConnection()->Server), L"SRV9");
}

TEST_F(ConnectionListDialog, ExportProposesTheLabel) {
  Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(m_list.GetHead());
  const std::wstring path = m_temp / L"out.rdci";
  CFileDialogSeam::Request request;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SelectRow(dialog, 0);
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(dialog, kExport);
    CFileDialogSeam::GetLastRequest(request);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_FALSE(request.bOpenFileDialog);
  EXPECT_EQ(std::wstring(request.strFileName), L"Line 1 DbConnectionInfo.rdci");
  EXPECT_EQ(std::wstring(request.strTitle), L"Export Server Connection Infos as");
  EXPECT_EQ(std::wstring(request.strFilter), L"Server connection infos|*.rdci|Json files|*.json|All files|*.*||");
  // Reads the file back into a fresh object. It lies at the path the seam answered, which shows
  // that the answer counts and not the proposed name.
  CResultDbConnectionInfo back;
  ASSERT_TRUE(back.JsonImport(path.c_str()));
  EXPECT_EQ(std::wstring(back.Server), L"SRV1");
}

TEST_F(ConnectionListDialog, NewConnectionAfterOkEvenUnchanged) {
  Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(m_list.GetHead());
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    {
      // The inner block ends this watcher before the next one is created, so the first click on
      // New meets Cancel and the second meets OK.
      uitest::WhenShown editor(uitest::kDialogClass, [](HWND connection) { Click(connection, IDCANCEL); });
      Click(dialog, kNew);
    }
    uitest::WhenShown editor(uitest::kDialogClass, [](HWND connection) { Click(connection, IDOK); });
    Click(dialog, kNew);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.ActiveConnection(), m_list.GetTail());
  EXPECT_EQ(std::wstring(m_list.GetTail()->Database), L"KorvanData_ProdDb");
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, SettingsTakeOverOnlyAChange) {
  CResultDbConnectionInfo* first = Add(L"Line 1", L"SRV1", L"Db1");
  m_list.SetActiveConnection(first);
  // Starts as true, so the check for false also proves that the connection dialog was opened.
  bool revealed = true;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SelectRow(dialog, 0);
    {
      uitest::WhenShown editor(uitest::kDialogClass, [&](HWND connection) {
        revealed = SendDlgItemMessageW(connection, 1009, EM_GETPASSWORDCHAR, 0, 0) == 0;
        Click(connection, IDOK);
      });
      Click(dialog, kSettings);
    }
    uitest::WhenShown editor(uitest::kDialogClass, [&](HWND connection) {
      // Field 1013 holds the server, as the check of first->Server below shows.
      SetDlgItemTextW(connection, 1013, L"SRV7");
      Click(connection, IDOK);
    });
    Click(dialog, kSettings);
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_FALSE(revealed);
  EXPECT_EQ(std::wstring(first->Server), L"SRV7");
  // The entry is changed in place: the same pointer stays active, yet the flag is set, because the
  // settings of the active connection are different now.
  EXPECT_EQ(m_list.ActiveConnection(), first);
  EXPECT_TRUE(m_list.ActiveConnectionChanged());
}

TEST_F(ConnectionListDialog, TestWithoutSelectionTestsTheActiveEntry) {
  testsupport::SqliteDb db;
  // Sends the SQL Server provider name to the SQLite provider, so that an ordinary connection test
  // opens the file given as the database name. It must be in place before Test is clicked.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  Add(L"Line 1", L"SRV1", L"Db1");
  CResultDbConnectionInfo* working = Add(L"Line 2", L"SRV2", db.Path().c_str());
  working->SetAllowedProviders(4);
  m_list.SetActiveConnection(working);
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    Click(dialog, kTest);
    boxes = AfxGetMessageBoxRecord();
    Click(dialog, IDOK);
  });
  m_list.ShowSelectionDialog(false, nullptr);
  ASSERT_TRUE(watcher.Fired());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Connection to data base is working.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_TRUE(working->ConnectionOK());
  // A successful test updates the state of the entry but does not count as a change of the active
  // connection.
  EXPECT_FALSE(m_list.ActiveConnectionChanged());
}

// The data-server form of the same dialog.
class OstrelConnectionListDialog : public testsupport::AmbroskTest {};

TEST_F(OstrelConnectionListDialog, TitleColumnsDeleteAndReset) {
  COstrelConnectionInfoList list;
  auto* first = new COstrelConnectionInfo;
  first->Set(L"srv1", L"F1", L"L1");
  first->SetLabel(L"Plant 1");
  auto* second = new COstrelConnectionInfo;
  second->Set(L"srv2", L"F2", L"L2");
  second->SetLabel(L"Plant 2");
  list.AddTail(first);
  list.AddTail(second);
  list.SetActiveConnection(second);
  // The answers are used up in order: No goes to the delete question and Yes to the reset
  // question. Swapping the two clicks below would swap their answers.
  AfxSetMessageBoxAnswers({IDNO, IDYES});
  std::wstring title;
  std::vector<std::wstring> headings;
  std::vector<Row> rows, afterReset;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    headings = Headings(dialog);
    rows = Rows(dialog);
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-ostrel-connections-1015.png");
    SelectRow(dialog, 0);
    Click(dialog, kDelete);  // No
    Click(dialog, kReset);   // Yes
    boxes = AfxGetMessageBoxRecord();
    afterReset = Rows(dialog);
    Click(dialog, IDOK);
  });
  list.ShowSelectionDialog(nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Korvan Ostrel Connections");
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"Connection", L"Server", L"Line"}));
  // Read before the delete. The factory has no column here, so its default after the reset is
  // checked on the entry itself.
  EXPECT_EQ(rows, (std::vector<Row>{{L"Plant 1", L"srv1", L"L1"}, {L"Plant 2", L"srv2", L"L2"}}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Really delete infos for Plant 1 (L1 on srv1)?");
  EXPECT_EQ(afterReset, (std::vector<Row>{{L"Local YMBRA", L"localhost", L"KorvanData"}}));
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(std::wstring(list.ActiveConnection()->Factory), L"Factory");
  EXPECT_TRUE(list.ActiveConnectionChanged());
}

}  // namespace connectionlistdialogtest
