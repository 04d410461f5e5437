// The dialogs of single connections as real windows, driven from inside
// their modal loops through the calls that open them: a result database
// (fields, provider menu, tooltips in both languages, tests) and a data
// server (the server check and the choice of its line).
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <map>
#include <string>
#include <vector>

#include "AmbroskDialogSupport.h"
#include "support/AmbroskTestSupport.h"
#include "support/QevraFake.h"
#include "support/UiTestHelpers.h"

namespace connectiondialogstest {

using testsupport::FakeQevraInstalled;
using testsupport::FakeQevraStore;

// Drives two connection dialogs through the calls that open them and compares the connection
// object before and after. A watcher created ahead of the modal call fills fields, presses buttons
// and copies texts while the window exists; the checks follow once the call has returned. Database
// providers are redirected through the driver table to a failing database or an SQLite file, and
// the data server is a fake that answers from a store the test fills. Interface language, driver
// table and fake have to be in place before the dialog opens.
enum : int {
  kDatabase = 1006,
  kUserName = 1009,
  kPassword = 1010,
  kTestDb = 1011,
  kServer = 1013,
  kLabel = 1016,
  kWindowsAuth = 1042,
  kConnectTimeout = 1058,
  kCommandTimeout = 1059,
  kProviderMenu = 1063,
  kOstrelServer = 1064,
  kCheckServer = 1065,
  kOstrelStatus = 1066,
  kLine = 1068,
  kTestOstrel = 1069,
};

std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }

using ambroskdialogs::Click;

class ResultDbConnectionDialog : public testsupport::AmbroskTest {
protected:
  void TearDown() override {
    // The language applies to the whole process, so a test that switched to German must hand it
    // back before the next one runs.
    AfxSetResourceLanguage(m_language);
    AmbroskTest::TearDown();
  }
  // Every provider of the mask fails to connect at once.
  void RouteNowhere() {
    Fail();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_failing.ProgId()));
  }
  // Leaves MSOLEDBSQL as it is; both callers set that entry themselves.
  void Fail() {
    m_failing.Script().FailConnect(L"08001", L"no server");
    db::CDriverTable::Set(L"SQLNCLI11", db::CDriverTable::Entries(m_failing.ProgId()));
    db::CDriverTable::Set(L"SQLOLEDB.1", db::CDriverTable::Entries(m_failing.ProgId()));
  }
  // SQLNCLI11 reaches the SQLite file, the others nothing.
  void RouteNcliToSqlite() {
    // Has to come first, since it points SQLNCLI11 at the failing database; the last line below
    // then overrides that entry.
    Fail();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_failing.ProgId()));
    db::CDriverTable::Set(L"SQLNCLI11", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  }
  CResultDbConnectionInfo Connection() {
    CResultDbConnectionInfo info;
    info.Set(L"SRV1", m_db.Path().c_str(), L"sa", L"secret", 0, false);
    info.SetLabel(L"Line 1");
    // The value is a bit mask in menu order: 1 is MSOLEDBSQL, 2 is SQLNCLI11 and 4 is SQLOLEDB.1.
    // 5 = 1 + 4 allows the first and the third.
    info.SetAllowedProviders(5);
    return info;
  }

  // Read while the fixture is constructed, which is before a test body can change the language.
  LANGID m_language = AfxGetResourceLanguage();
  testsupport::RecordingDb m_failing;
  testsupport::SqliteDb m_db;
};

// The states of the provider menu's three items, read while it is open,
// then the item at choose picked.
struct MenuStates {
  std::vector<std::wstring> texts;
  std::vector<bool> checked;
};

// Opens the menu, records its items if states is given, and then picks the item at choose. With -1
// nothing is picked and the menu just closes, which is how a test reads the marks without changing
// them.
void OpenProviderMenu(HWND dialog, int choose, MenuStates* states) {
  // A popup menu runs its own modal loop inside the button click below, so the watcher must be
  // waiting before the click is sent.
  uitest::WhenShown menuWatcher(uitest::kMenuClass, [&](HWND menu) {
    if (states) {
      // The popup is a window of its own; MN_GETHMENU gets from it the menu handle that the item
      // calls need.
      HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
      for (int i = 0; i < GetMenuItemCount(handle); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(handle, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        states->texts.emplace_back(text);
        states->checked.push_back((GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
      }
    }
    uitest::ChooseMenuItem(menu, choose);
  });
  // This call comes back after the menu has closed, so states is complete when the function
  // returns.
  SendMessageW(GetDlgItem(dialog, kProviderMenu), BM_CLICK, 0, 0);
  uitest::PumpPending();
  EXPECT_TRUE(menuWatcher.Fired());
}

TEST_F(ResultDbConnectionDialog, FieldsMenuAndTheEditsTakenOver) {
  RouteNowhere();
  CResultDbConnectionInfo info = Connection();
  std::wstring title, server, user, label, connectTimeout, commandTimeout;
  // The starting values are the opposite of what is expected, so a watcher that read nothing would
  // fail the checks.
  bool windows = true, userMasked = false, passwordMasked = false;
  MenuStates before, after;
  std::map<int, std::wstring> tips;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    label = Text(dialog, kLabel);
    server = Text(dialog, kServer);
    user = Text(dialog, kUserName);
    connectTimeout = Text(dialog, kConnectTimeout);
    commandTimeout = Text(dialog, kCommandTimeout);
    windows = IsDlgButtonChecked(dialog, kWindowsAuth) == BST_CHECKED;
    // EM_GETPASSWORDCHAR gives 0 for a plain edit field; any other value means that the typed text
    // is masked. The user name is masked just like the password.
    userMasked = SendDlgItemMessageW(dialog, kUserName, EM_GETPASSWORDCHAR, 0, 0) != 0;
    passwordMasked = SendDlgItemMessageW(dialog, kPassword, EM_GETPASSWORDCHAR, 0, 0) != 0;
    tips = ambroskdialogs::ToolTipTexts(dialog);
    // The marks are recorded before the item is picked, so this call still sees the old choice and
    // the next one sees the result.
    OpenProviderMenu(dialog, 1, &before);  // "SQL NCLI 11"
    OpenProviderMenu(dialog, -1, &after);
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-connection-1010.png");
    SetDlgItemTextW(dialog, kServer, L"SRV2");
    Click(dialog, kTestDb);  // fails
    Click(dialog, kTestDb);  // fails again, nothing edited in between
    Click(dialog, IDOK);
  });
  info.AskForConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Result Data Base Connection");
  EXPECT_EQ(label, L"Line 1");
  EXPECT_EQ(server, L"SRV1");
  EXPECT_EQ(user, L"sa");
  EXPECT_EQ(connectTimeout, L"5");
  EXPECT_EQ(commandTimeout, L"30");
  EXPECT_FALSE(windows);
  EXPECT_TRUE(userMasked);
  EXPECT_TRUE(passwordMasked);
  EXPECT_EQ(before.texts, (std::vector<std::wstring>{L"MS OleDb TLS1.2", L"SQL NCLI 11", L"SQL OleDb"}));
  EXPECT_EQ(before.checked, (std::vector<bool>{true, false, true}));
  // Picking the unmarked second item adds its bit: 5 + 2 = 7, so all three are marked, and the
  // same 7 arrives in the connection after OK.
  EXPECT_EQ(after.checked, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(tips[kLabel], L"Internal name for this connection (appears in the list)");
  EXPECT_EQ(tips[kServer], L"SQL Server name or IP address, or \u201C(local)\u201D");
  EXPECT_EQ(tips[kCommandTimeout], L"Timeout in seconds for executing SQL commands");
  EXPECT_EQ(tips[kProviderMenu], L"Select which database connection protocols Lumetra can try");
  // The edits before the first test count as a change and are taken over.
  EXPECT_EQ(std::wstring(info.Server), L"SRV2");
  EXPECT_EQ(info.AllowedProviders, 7u);
  EXPECT_EQ(std::wstring(info.Label), L"Line 1");
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnFailed);  // the quiet test afterwards
}

TEST_F(ResultDbConnectionDialog, CancelTakesNothingOver) {
  RouteNowhere();
  CResultDbConnectionInfo info = Connection();
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The field is really edited first; otherwise an unchanged server name would prove nothing
    // about Cancel.
    SetDlgItemTextW(dialog, kServer, L"SRV2");
    Click(dialog, IDCANCEL);
  });
  EXPECT_FALSE(info.AskForConnectionSettings());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(std::wstring(info.Server), L"SRV1");
}

TEST_F(ResultDbConnectionDialog, AWorkingTestAndTheProtocolTip) {
  RouteNcliToSqlite();
  CResultDbConnectionInfo info = Connection();
  // Mask 2 leaves SQLNCLI11 alone, the one provider that RouteNcliToSqlite makes work.
  info.SetAllowedProviders(2);
  // Testing before the dialog opens stores the provider that worked. The tooltip of the provider
  // button then names it from the start instead of showing the general text that the failing
  // connection gets.
  ASSERT_TRUE(info.TestConnection(false));
  ASSERT_STREQ(info.Provider, L"SQLNCLI11");
  std::map<int, std::wstring> tipsAtStart, tipsAfterTest;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    tipsAtStart = ambroskdialogs::ToolTipTexts(dialog);
    // Starts the record of boxes anew, so that the one box expected below is the one from the
    // button.
    AfxSetMessageBoxSuppressed(true);
    Click(dialog, kTestDb);
    // Copied while the dialog is still open, before OK and the steps that follow it can add to the
    // record.
    boxes = AfxGetMessageBoxRecord();
    tipsAfterTest = ambroskdialogs::ToolTipTexts(dialog);
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(info.AskForConnectionSettings());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(tipsAtStart[kProviderMenu], L"Current connection protocol: SQLNCLI11");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Connection to data base is working.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(tipsAfterTest[kProviderMenu], L"Current connection protocol: SQLNCLI11");
  EXPECT_TRUE(info.ConnectionOK());
}

TEST_F(ResultDbConnectionDialog, GermanTipsUnderAGermanInterface) {
  RouteNcliToSqlite();
  CResultDbConnectionInfo info = Connection();
  info.SetAllowedProviders(2);
  ASSERT_TRUE(info.TestConnection(false));
  // Must be set before the dialog is created, because title and tooltips are taken in the language
  // valid at that moment.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  std::wstring title;
  std::map<int, std::wstring> tips, tipsAfterTest;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    tips = ambroskdialogs::ToolTipTexts(dialog);
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-connection-1010-de.png");
    Click(dialog, kTestDb);
    tipsAfterTest = ambroskdialogs::ToolTipTexts(dialog);
    Click(dialog, IDCANCEL);
  });
  info.AskForConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Verbindung zur Ergebnisdatenbank");
  EXPECT_EQ(tips[kLabel], L"Interner Name f\u00FCr diese Verbindung (erscheint in der Liste)");
  EXPECT_EQ(tips[kServer], L"SQL Server Name oder IP Adresse, oder \u201E(local)\u201C");
  EXPECT_EQ(tips[kProviderMenu], L"Aktuelles Protokoll: SQLNCLI11");
  // After a test the tip is English also here.
  EXPECT_EQ(tipsAfterTest[kProviderMenu], L"Current connection protocol: SQLNCLI11");
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Die Verbindung zur Datenbank funktioniert.");
}

TEST_F(ResultDbConnectionDialog, WindowsAuthenticationAndTimeoutsAreTakenOver) {
  RouteNowhere();
  CResultDbConnectionInfo info = Connection();
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The box starts unchecked, as Authentication is 0 in Connection(), so one click turns it on
    // and 1 is expected afterwards.
    SendDlgItemMessageW(dialog, kWindowsAuth, BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, kConnectTimeout, L"12");
    SetDlgItemTextW(dialog, kCommandTimeout, L"90");
    Click(dialog, IDOK);
  });
  info.AskForConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(info.Authentication, 1);
  EXPECT_EQ(info.ConnectionTimeout, 12);
  EXPECT_EQ(info.CommandTimeout, 90);
  // A field that was not touched must come back unchanged along with the edited ones.
  EXPECT_EQ(std::wstring(info.Database), m_db.Path());
}

// The data-server dialog against the fake server.
class YmbraConnectionDialog : public testsupport::AmbroskTest {
protected:
  void TearDown() override {
    AfxSetResourceLanguage(m_language);
    AmbroskTest::TearDown();
  }
  // Server and label are the same for all tests of this dialog; factory and line vary, because
  // they decide what the list shows and what OK may take over.
  COstrelConnectionInfo Connection(const wchar_t* factory, const wchar_t* line) {
    COstrelConnectionInfo info;
    info.Set(L"srv", factory, line);
    info.SetLabel(L"Plant");
    return info;
  }
  LANGID m_language = AfxGetResourceLanguage();
  FakeQevraStore m_store;
};

// Returns the texts in the order of the list, which lets the tests check the sorting as well.
// CB_GETLBTEXT takes no buffer size, so a text with its terminator must fit into 128 characters.
std::vector<std::wstring> Lines(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kLine);
  std::vector<std::wstring> lines;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

std::wstring SelectedLine(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kLine);
  const int selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL returns -1 when nothing is selected. The returned word "(none)" is made up here
  // and is not a text of the dialog.
  if (selected < 0)
    return L"(none)";
  wchar_t text[128] = {};
  SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(YmbraConnectionDialog, OneFactoryListsPlainLinesSorted) {
  // B is stored before A on purpose, so the order A, B in the list can come from sorting alone.
  m_store.topology.factories = {{L"F1", {{L"B"}, {L"A"}}}};
  FakeQevraInstalled fake(m_store);
  COstrelConnectionInfo info = Connection(L"F1", L"a");
  std::wstring title, statusBefore, statusAfter, selected;
  std::vector<std::wstring> before, after;
  std::map<int, std::wstring> tips;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    statusBefore = Text(dialog, kOstrelStatus);
    // Before the check the list holds nothing but the line of the connection, spelled as it was
    // given: "a". The check then replaces it with the server's spelling.
    before = Lines(dialog);
    tips = ambroskdialogs::ToolTipTexts(dialog);
    Click(dialog, kCheckServer);
    boxes = AfxGetMessageBoxRecord();
    after = Lines(dialog);
    selected = SelectedLine(dialog);
    statusAfter = Text(dialog, kOstrelStatus);
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-ostrel-1020.png");
    Click(dialog, IDCANCEL);
  });
  info.ShowConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Korvan Ostrel Connection Settings");
  EXPECT_EQ(statusBefore, L"(unknown)");
  EXPECT_EQ(before, (std::vector<std::wstring>{L"a"}));
  // With a single factory the line name is unambiguous, so the entries do not mention the factory.
  EXPECT_EQ(after, (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(selected, L"A");  // the copy's line, letter case ignored
  EXPECT_EQ(statusAfter, L"2.05.1 (OK)");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Connection to server and YMBRA service successful.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(tips[kOstrelServer], L"Name or IP address of Korvan Ostrel Server");
  EXPECT_EQ(tips[kLine], L"Selection of \u2018Line\u2019 for data source. Press [Check Server] to fill the list.");
}

TEST_F(YmbraConnectionDialog, TwoFactoriesNameBothAndTheChoiceSetsThem) {
  // Two factories make the dialog append the factory to each line, as in "M2 • F2", so a choice
  // can set both values.
  m_store.topology.factories = {{L"F1", {{L"L1"}, {L"L2"}}}, {L"F2", {{L"M1"}, {L"M2"}}}};
  // Both tests that expect a working connection at the end supply this table next to the
  // factories; the test that runs after the dialog closes needs more than the list of lines.
  m_store.tables = {{L"TypeId", {{1, L"T1"}}}};
  FakeQevraInstalled fake(m_store);
  // Neither F9 nor X9 exists on the server, so after the check no entry can be selected.
  COstrelConnectionInfo info = Connection(L"F9", L"X9");
  std::vector<std::wstring> after;
  std::wstring selected;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The slash in front and the backslash at the end are stripped when the name is taken over,
    // which leaves srv2.
    SetDlgItemTextW(dialog, kOstrelServer, L"/srv2\\");
    Click(dialog, kCheckServer);
    after = Lines(dialog);
    selected = SelectedLine(dialog);
    HWND combo = GetDlgItem(dialog, kLine);
    // Starting at -1 searches the list from its first entry. CB_SELECTSTRING sends the dialog no
    // selection notice, so OK has to work from the selection it finds in the combo box.
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"M2 \u2022 F2"));
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(info.ShowConnectionSettings());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(after, (std::vector<std::wstring>{L"L1 \u2022 F1", L"L2 \u2022 F1", L"M1 \u2022 F2", L"M2 \u2022 F2"}));
  EXPECT_EQ(selected, L"(none)");
  EXPECT_EQ(std::wstring(info.Factory), L"F2");
  EXPECT_EQ(std::wstring(info.Line), L"M2");
  EXPECT_EQ(std::wstring(info.ServerName), L"srv2");
  EXPECT_EQ(std::wstring(info.Label), L"Plant");
  EXPECT_TRUE(info.ConnectionOK());  // the quiet test after the change
}

TEST_F(YmbraConnectionDialog, OkBeforeACheckKeepsLineAndFactory) {
  FakeQevraInstalled fake(m_store);
  COstrelConnectionInfo info = Connection(L"F7", L"L7");
  // Set explicitly so that the click on the box below is known to turn HTTPS on and not off.
  info.SetHttps(false);
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SetDlgItemTextW(dialog, kLabel, L"Renamed");
    // The same control id is the Windows authentication box in the database dialog, which is why
    // kWindowsAuth is not used here.
    SendDlgItemMessageW(dialog, 1042, BM_CLICK, 0, 0);  // HTTPS
    Click(dialog, IDOK);
  });
  info.ShowConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  // Without a check the list was not filled from the server. OK must then leave line and factory
  // alone and still take over the other fields.
  EXPECT_EQ(std::wstring(info.Factory), L"F7");
  EXPECT_EQ(std::wstring(info.Line), L"L7");
  EXPECT_EQ(std::wstring(info.Label), L"Renamed");
  EXPECT_TRUE(info.UseHttps);
  // The address follows the new HTTPS setting; switching the flag alone would leave the old scheme
  // in it.
  EXPECT_EQ(std::wstring(info.ServerUrl), L"https://srv/Korvan.Ostrel.Gateway.v4");
}

TEST_F(YmbraConnectionDialog, CancelKeepsTheConnectionAndStillTestsIt) {
  m_store.topology.factories = {{L"F1", {{L"L1"}, {L"L2"}}}};
  m_store.tables = {{L"TypeId", {{1, L"T1"}}}};
  FakeQevraInstalled fake(m_store);
  COstrelConnectionInfo info = Connection(L"F1", L"L1");
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SetDlgItemTextW(dialog, kLabel, L"Renamed");
    // The check fills the list in the dialog alone. Together with the changed label it gives
    // Cancel something to discard.
    Click(dialog, kCheckServer);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(info.ShowConnectionSettings());  // the quiet test of the unchanged connection
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(std::wstring(info.Label), L"Plant");
  EXPECT_EQ(std::wstring(info.Line), L"L1");
  EXPECT_TRUE(info.ConnectionOK());
}

TEST_F(YmbraConnectionDialog, NoLineChosenIsRefused) {
  FakeQevraInstalled fake(m_store);
  COstrelConnectionInfo info = Connection(L"F7", L"");
  std::wstring shown;
  std::vector<AFX_MESSAGEBOX_RECORD> boxes;
  bool stayedOpen = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The list has an entry selected here, but it is a placeholder and no line, so the two buttons
    // below must not accept it.
    shown = SelectedLine(dialog);
    Click(dialog, kTestOstrel);
    Click(dialog, IDOK);
    boxes = AfxGetMessageBoxRecord();
    // Read before Cancel: a refused OK must leave the dialog open. The Cancel that follows is
    // needed to end the modal loop.
    stayedOpen = IsWindowVisible(dialog) != FALSE;
    Click(dialog, IDCANCEL);
  });
  info.ShowConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(shown, L"\u2013 ? \u2013");
  // One box comes from the test button and one from OK, and both must carry the same text.
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(std::wstring(box.text), L"Please select valid \u2018Line\u2019. Press [Check Server] to populate the list.");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
  EXPECT_TRUE(stayedOpen);
}

TEST_F(YmbraConnectionDialog, FailedChecksSayWhy) {
  FakeQevraInstalled fake(m_store);
  struct Case {
    const char* name;
    QevraClient::OstrelVersion version;
    bool topology;
    std::wstring status;
    std::wstring box;
  };
  // The first case offers a topology but a version that counts as a failed connection; the second
  // has an accepted version and no topology. Each case thus breaks one condition alone.
  const Case cases[] = {
      {"server fails", {3, 0, 0}, true, L"Connection failed", L"Connection to server failed."},
      {"no topology", {2, 5, 1}, false, L"topology model missing",
       L"Server connection OK, but YMBRA service does not provide topology model information."},
  };
  for (const Case& c : cases) {
    // Names the case in failure messages, which would otherwise look the same for both rounds.
    SCOPED_TRACE(c.name);
    // The fake was installed before the loop, and the expected results rely on it answering from
    // the store as changed here.
    m_store.version = c.version;
    // Cleared in each round, or the factory of the first case would still be there in the second
    // and its topology would not be missing.
    m_store.topology.factories.clear();
    if (c.topology)
      m_store.topology.factories = {{L"F1", {{L"L1"}}}};
    // Restarts the record of boxes; without that the second round would count the box of the first
    // one too.
    AfxSetMessageBoxSuppressed(true);
    COstrelConnectionInfo info = Connection(L"F1", L"L1");
    std::wstring status;
    std::vector<AFX_MESSAGEBOX_RECORD> boxes;
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
      Click(dialog, kCheckServer);
      status = Text(dialog, kOstrelStatus);
      boxes = AfxGetMessageBoxRecord();
      Click(dialog, IDCANCEL);
    });
    info.ShowConnectionSettings();
    ASSERT_TRUE(watcher.Fired());
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].text), c.box);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
}

TEST_F(YmbraConnectionDialog, GermanTipsAndStatus) {
  FakeQevraInstalled fake(m_store);
  // Set before the dialog opens, so that the status text and the tooltips are built in German.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  COstrelConnectionInfo info = Connection(L"F1", L"L1");
  std::wstring status;
  std::map<int, std::wstring> tips;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // Read without pressing the check button, so this is the text for a server not yet asked, the
    // counterpart of "(unknown)" in the English test.
    status = Text(dialog, kOstrelStatus);
    tips = ambroskdialogs::ToolTipTexts(dialog);
    Click(dialog, IDCANCEL);
  });
  info.ShowConnectionSettings();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(status, L"(unbekannt)");
  EXPECT_EQ(tips[kOstrelServer], L"Name oder IP-Adresse des Korvan Ostrel Servers");
  EXPECT_EQ(tips[kTestOstrel], L"Test der Verbindung zum YMBRA-Service mit der ausgew\u00E4hlten \u201ELinie\u201C.");
}

}  // namespace connectiondialogstest
