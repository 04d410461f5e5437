// The dialog of one connection's settings as a real window, driven from
// inside its modal loop: what it shows (English and German, pictures), the
// masked login, the anchors when it grows, OK and Cancel, the connection
// test on SQLite and on a failing connection, and export and import of
// connection-info files through the file-dialog seam.
#include <wessamir/wessamir.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/DbTestSupport.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace connectiondialogtest {

using namespace wessamirdialogs;
using wessamirtest::W;

// The ids must match the dialog templates. OK and Cancel use the standard IDOK and IDCANCEL, and
// kExport serves for the list dialog as well.
enum : int {
  kTest = 3,
  kUserName = 3010,
  kPassword = 3011,
  kOptions = 3012,
  kConnectionTimeout = 3013,
  kCommandTimeout = 3014,
  kTestLimit = 3021,
  kHeading = 3032,
  kUserNameLabel = 3034,
  kImport = 3048,
  kExport = 3049,
};

// Records the settings the connection test opens.
class WatchedDialog : public CDatabaseConnectionDialog {
public:
  using CDatabaseConnectionDialog::CDatabaseConnectionDialog;
  // Stays at -1 if no connection test ran, a value that none of the tests expects.
  long testTimeout = -1;
  CString testConnection;

protected:
  void OpenTestConnection(const CDatabaseConnectionData& scratch) override {
    // Both values are copied before the base class opens the connection, so they are recorded even
    // when opening fails with an exception.
    testTimeout = scratch.ConnectionTimeout();
    testConnection = scratch.ConnectionString();
    CDatabaseConnectionDialog::OpenTestConnection(scratch);
  }
};

class ConnectionDialog : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // No Integrated Security here, so the login below counts. Tests that need Windows
    // authentication replace the whole string.
    settings.ConnectionString(L"Provider=sqloledb;Data Source=(local);Initial Catalog=KorvanData_ProdDb;");
    settings.UserName(L"operator");
    settings.Password(L"secret");
    settings.ConnectionTimeout(5);
    settings.CommandTimeout(30);
  }
  // Shows the dialog and runs the action inside its loop; the end code.
  template <class Action>
  INT_PTR Show(CDatabaseConnectionDialog& dialog, Action action) {
    // DoModal does not return before the dialog ends, so the watcher has to be in place first. The
    // action must finish by clicking OK or Cancel, otherwise the test hangs in the modal loop.
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) { action(window); });
    const INT_PTR code = dialog.DoModal();
    // If the action never ran, the strings a test collects would all be empty; this names the real
    // cause.
    EXPECT_TRUE(watcher.Fired());
    return code;
  }

  // The name matters: a second object named Line1 reads back what this one stored.
  CDatabaseConnectionData settings{L"Line1"};
  testsupport::TempFolder folder;
};

TEST_F(ConnectionDialog, ShowsTheOptionsOnePerLineTheTimeoutsAndBullets) {
  CDatabaseConnectionDialog dialog(settings);
  // The controls are gone once DoModal returns, so the action copies everything into these locals
  // and the checks follow afterwards.
  std::wstring caption, options, connectionTimeout, commandTimeout, limit, heading;
  wchar_t userChar = 0, passwordChar = 0;
  RECT userBefore{}, userAfter{}, okBefore{}, okAfter{}, testBefore{}, testAfter{}, clientBefore{}, clientAfter{};
  const INT_PTR code = Show(dialog, [&](HWND window) {
    caption = uitest::WindowText(window);
    heading = Text(window, kHeading);
    options = Text(window, kOptions);
    connectionTimeout = Text(window, kConnectionTimeout);
    commandTimeout = Text(window, kCommandTimeout);
    limit = Text(window, kTestLimit);
    userChar = PasswordChar(window, kUserName);
    passwordChar = PasswordChar(window, kPassword);
    SaveDialogPicture(window, L"wessamir-connection-dialog.png");
    // Growing the dialog: the edits stretch, the buttons keep their corners.
    GetClientRect(window, &clientBefore);
    userBefore = ControlRect(window, kUserName);
    okBefore = ControlRect(window, IDOK);
    testBefore = ControlRect(window, kTest);
    RECT outer;
    GetWindowRect(window, &outer);
    // Adds 100 to the width and 60 to the height of the outer window and leaves its place and
    // z-order alone.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    uitest::PumpPending();
    GetClientRect(window, &clientAfter);
    userAfter = ControlRect(window, kUserName);
    okAfter = ControlRect(window, IDOK);
    testAfter = ControlRect(window, kTest);
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(code, IDCANCEL);
  EXPECT_EQ(caption, L"Database Connection Settings");
  EXPECT_EQ(heading, L"Please enter the parameters for establishing the database connection.");
  // Each option ends with its semicolon and a CR LF, the last one included.
  EXPECT_EQ(options, L"Provider=sqloledb;\r\nData Source=(local);\r\nInitial Catalog=KorvanData_ProdDb;\r\n");
  EXPECT_EQ(connectionTimeout, L"5");
  EXPECT_EQ(commandTimeout, L"30");
  // The time limit of the connection test is a field of its own: it shows 3 although the
  // connection timeout is 5.
  EXPECT_EQ(limit, L"3");
  // The user name is masked just like the password; the debug flag in the next test lifts that.
  EXPECT_EQ(userChar, L'\u2022');
  EXPECT_EQ(passwordChar, L'\u2022');
  // The checks use the growth measured in the client area, not the 100 and 60 asked for. A client
  // rectangle starts at 0, so right and bottom are its width and height.
  const LONG dx = clientAfter.right - clientBefore.right;
  const LONG dy = clientAfter.bottom - clientBefore.bottom;
  ASSERT_GT(dx, 0);
  ASSERT_GT(dy, 0);
  EXPECT_EQ(userAfter.left, userBefore.left);
  EXPECT_EQ(userAfter.top, userBefore.top);
  // The left edge stays and the right edge moves with the dialog, so the edit becomes wider by dx.
  EXPECT_EQ(userAfter.right, userBefore.right + dx);
  // OK hangs on the lower right corner and moves both ways. The test button hangs on the lower
  // left one and only moves down.
  EXPECT_EQ(okAfter.left, okBefore.left + dx);
  EXPECT_EQ(okAfter.top, okBefore.top + dy);
  EXPECT_EQ(testAfter.left, testBefore.left);
  EXPECT_EQ(testAfter.top, testBefore.top + dy);
}

TEST_F(ConnectionDialog, TheDebugFlagShowsTheUserNameNeverThePassword) {
  CDatabaseConnectionDialog dialog(settings);
  dialog.m_debugFlag = true;
  // The expected character is 0, so this starts as something else; a value that was never read
  // would otherwise pass.
  wchar_t userChar = L'x', passwordChar = 0;
  std::wstring user;
  Show(dialog, [&](HWND window) {
    userChar = PasswordChar(window, kUserName);
    passwordChar = PasswordChar(window, kPassword);
    user = Text(window, kUserName);
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(userChar, L'\0');
  EXPECT_EQ(user, L"operator");
  EXPECT_EQ(passwordChar, L'\u2022');
}

TEST_F(ConnectionDialog, GermanTextsAndPicture) {
  // Set before the dialog is created, because its template is loaded in the language valid at that
  // moment.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  CDatabaseConnectionDialog dialog(settings);
  std::wstring caption, userLabel, cancel, exportText;
  Show(dialog, [&](HWND window) {
    caption = uitest::WindowText(window);
    userLabel = Text(window, kUserNameLabel);
    cancel = Text(window, IDCANCEL);
    exportText = Text(window, kExport);
    SaveDialogPicture(window, L"wessamir-connection-dialog-de.png");
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(caption, L"Datenbank Verbindungseinstellungen");
  // The ampersand marks the access key, and the space at the end belongs to the text.
  EXPECT_EQ(userLabel, L"&Benutzername: ");
  EXPECT_EQ(cancel, L"&Abbrechen");
  EXPECT_EQ(exportText, L"Export...");
}

TEST_F(ConnectionDialog, OkWritesTheFiveSettingsCancelNothing) {
  const int before = settings.Version();
  {
    // The block ends the cancelled dialog before a second one is opened on the same settings.
    CDatabaseConnectionDialog dialog(settings);
    Show(dialog, [&](HWND window) {
      SetText(window, kUserName, L"sa");
      SetText(window, kOptions, L"Provider=sqloledb;\r\nData Source=SRV9;\r\nInitial Catalog=Other_ProdDb;\r\n");
      Click(window, IDCANCEL);
    });
  }
  // Every setter raises the version, so an equal number shows that Cancel called none of them.
  EXPECT_EQ(settings.Version(), before);
  EXPECT_EQ(W(settings.UserName()), L"operator");

  CDatabaseConnectionDialog dialog(settings);
  const INT_PTR code = Show(dialog, [&](HWND window) {
    SetText(window, kUserName, L"sa");
    SetText(window, kPassword, L"pw2");
    // The last line has no CR LF this time. The line breaks are taken out again on OK, with or
    // without one at the end.
    SetText(window, kOptions, L"Provider=sqloledb;\r\nIntegrated Security=SSPI;\r\nData Source=SRV9;\r\nInitial Catalog=Other_ProdDb;");
    SetText(window, kConnectionTimeout, L"8");
    SetText(window, kCommandTimeout, L"90");
    Click(window, IDOK);
  });
  EXPECT_EQ(code, IDOK);
  // One step for each setter: connection string, user name, password and the two timeouts.
  EXPECT_EQ(settings.Version(), before + 5);
  EXPECT_EQ(W(settings.ConnectionString()),
            L"Provider=sqloledb;Integrated Security=SSPI;Data Source=SRV9;Initial Catalog=Other_ProdDb;");
  // Server and catalog are not fields of the dialog; they are read out of the connection string.
  EXPECT_EQ(W(settings.ServerName()), L"SRV9");
  EXPECT_EQ(W(settings.DatabaseName()), L"Other_ProdDb");
  // Integrated Security=SSPI in the options gives 1. The user name and password are stored all the
  // same.
  EXPECT_EQ(settings.Authentification(), 1);
  EXPECT_EQ(W(settings.UserName()), L"sa");
  EXPECT_EQ(W(settings.Password()), L"pw2");
  EXPECT_EQ(settings.ConnectionTimeout(), 8);
  EXPECT_EQ(settings.CommandTimeout(), 90);
  // A named object stored what it was given.
  CDatabaseConnectionData stored(L"Line1");
  EXPECT_TRUE(stored == settings);
}

// OK does not compare old and new values: all five setters run and each one counts. Code that
// watches the version therefore sees a change after every OK.
TEST_F(ConnectionDialog, OkWithAnUnchangedDialogStillRaisesTheVersion) {
  const int before = settings.Version();
  CDatabaseConnectionDialog dialog(settings);
  Show(dialog, [&](HWND window) { Click(window, IDOK); });
  EXPECT_EQ(settings.Version(), before + 5);
  // Splitting into lines for display and joining again on OK gives back exactly the same string.
  EXPECT_EQ(W(settings.ConnectionString()), L"Provider=sqloledb;Data Source=(local);Initial Catalog=KorvanData_ProdDb;");
}

TEST_F(ConnectionDialog, ATestThatOpensShowsStringTenWithTheTimeLimit) {
  testsupport::SqliteDb database;
  settings.ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteProgId, database.Path()));
  // Read only after the connection string was replaced, since that setter raises the version as
  // well.
  const int before = settings.Version();
  WatchedDialog dialog(settings);
  Show(dialog, [&](HWND window) {
    // Differs from the connection timeout of 5, so the check below can tell which of the two
    // values the test used.
    SetText(window, kTestLimit, L"1");
    Click(window, kTest);
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.testTimeout, 1);
  EXPECT_EQ(W(dialog.testConnection), W(settings.ConnectionString()));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W(boxes[0].text), L"Database successfully connected.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  // The test works on a scratch copy: neither the version nor the timeout of 5 in the settings is
  // touched.
  EXPECT_EQ(settings.Version(), before);
  EXPECT_EQ(settings.ConnectionTimeout(), 5);
}

TEST_F(ConnectionDialog, AFailedTestShowsStringElevenWithTheError) {
  testsupport::RecordingDb recording;
  // Makes every connection attempt on this recording provider fail with the given state and text.
  recording.Script().FailConnect(L"08001", L"no server");
  settings.ConnectionString(L"Provider=" + CString(recording.ProgId().c_str()) +
                            L";Data Source=srv;Initial Catalog=ProdDb;");
  // The expected error text comes from a real attempt with the same settings, so the test does not
  // depend on how the accessor words it.
  CDatabaseAccessor probe(settings);
  const std::wstring expected = wessamirtest::AccessorFailure([&] { probe.GetOpenConnection(); });
  AfxSetMessageBoxSuppressed(true);
  WatchedDialog dialog(settings);
  Show(dialog, [&](HWND window) {
    Click(window, kTest);
    Click(window, IDCANCEL);
  });
  // The limit was left as shown, so its default of 3 applies and not the connection timeout of 5.
  EXPECT_EQ(dialog.testTimeout, 3);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W(boxes[0].text), L"Database connection failed:\n\n" + expected);
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

// The exact bytes of an export with Windows authentication: a UTF-8 byte order mark, CR LF line
// ends, names in alphabetical order and no line end after the last brace. There is no user name or
// password in it. The literal can run on after \xBF only because a brace is no hex digit; a hex
// digit would become part of the escape.
const char kWindowsExport[] =
    "\xEF\xBB\xBF{\r\n    \"ResultDbConnectionSettings\":     {\r\n        \"Authentication\": \"Windows\",\r\n"
    "        \"CommandTimeout\": 30,\r\n        \"ConnectionTimeout\": 5,\r\n        \"Database\": "
    "\"KorvanData_ProdDb\",\r\n        \"Label\": \"KorvanData\",\r\n        \"Server\": \"SRV1\"\r\n    }\r\n}";

TEST_F(ConnectionDialog, ExportProposesTheCatalogAndWritesTheFile) {
  // Integrated Security is what makes the export write Windows as its authentication.
  settings.ConnectionString(
      L"Provider=sqloledb;Integrated Security=SSPI;Data Source=SRV1;Initial Catalog=KorvanData_ProdDb;");
  const std::wstring path = folder / L"out.rdci";
  CFileDialogSeam::Request request;
  CDatabaseConnectionDialog dialog(settings);
  Show(dialog, [&](HWND window) {
    // The answer has to be waiting before the click, because the click itself asks for the file
    // name.
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kExport);
    CFileDialogSeam::GetLastRequest(request);
    Click(window, IDCANCEL);
  });
  // False means a save dialog was asked for.
  EXPECT_FALSE(request.bOpenFileDialog);
  // The proposed name is the catalog followed by a fixed ending. The file itself goes to the path
  // that was answered, here out.rdci.
  EXPECT_EQ(W(request.strFileName), L"KorvanData_ProdDb DbConnectionInfo.rdci");
  EXPECT_EQ(W(request.strTitle), L"Export Database Connection Info");
  EXPECT_EQ(W(request.strFilter), L"Database connection infos|*.rdci|Json files|*.json|All files|*.*||");
  const testsupport::Bytes bytes = testsupport::ReadFileBytes(path);
  // Compared byte for byte, so a change in indentation, order or line ends fails here too.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(kWindowsExport));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ConnectionDialog, ALoginTooLongFailsTheExportWithABox) {
  // A user name of 300 times the letter u. The fixture's connection string uses a login, so the
  // export has to deal with it.
  settings.UserName(CString(L'u', 300));
  const std::wstring path = folder / L"long.rdci";
  CDatabaseConnectionDialog dialog(settings);
  Show(dialog, [&](HWND window) {
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kExport);
    Click(window, IDCANCEL);
  });
  // A failed export leaves no file behind at the chosen path.
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

// Export, change everything, import: the fields are back; the settings
// change only with OK.
TEST_F(ConnectionDialog, ImportOfAnExportKeepsServerCatalogLoginAndTimeouts) {
  settings.ConnectionString(L"Provider=sqloledb;Data Source=SRV2;Initial Catalog=Line_ProdDb;");
  // Both timeouts differ from the 5 and 30 that an import fills in when the file has none, so 7
  // and 45 can only come from the file.
  settings.ConnectionTimeout(7);
  settings.CommandTimeout(45);
  const std::wstring path = folder / L"line.rdci";
  // Taken after the setters above, which raise the version themselves.
  const int before = settings.Version();
  std::wstring options, user, password, connectionTimeout, commandTimeout;
  CDatabaseConnectionDialog dialog(settings);
  dialog.m_debugFlag = true;
  Show(dialog, [&](HWND window) {
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kExport);
    // Every field is overwritten between export and import, so a correct value afterwards must
    // have been read from the file.
    SetText(window, kUserName, L"else");
    SetText(window, kPassword, L"other");
    SetText(window, kOptions, L"Provider=sqloledb;Data Source=X;Initial Catalog=Y;");
    SetText(window, kConnectionTimeout, L"1");
    SetText(window, kCommandTimeout, L"2");
    // Each file dialog needs its own answer, so the path is given again for the import.
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kImport);
    options = Text(window, kOptions);
    user = Text(window, kUserName);
    password = Text(window, kPassword);
    connectionTimeout = Text(window, kConnectionTimeout);
    commandTimeout = Text(window, kCommandTimeout);
    Click(window, IDCANCEL);
  });
  // The options are built anew from the file instead of being restored as text. That is why the
  // provider comes back as SQLOLEDB in capitals although the settings had it in small letters.
  EXPECT_EQ(options, L"Provider=SQLOLEDB;\r\nData Source=SRV2;\r\nInitial Catalog=Line_ProdDb;\r\n");
  EXPECT_EQ(user, L"operator");
  EXPECT_EQ(password, L"secret");
  EXPECT_EQ(connectionTimeout, L"7");
  EXPECT_EQ(commandTimeout, L"45");
  // The import fills only the fields, and Cancel then drops them.
  EXPECT_EQ(settings.Version(), before);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ConnectionDialog, AWindowsFileImportsIntegratedSecurityAndTheDefaultLogin) {
  const std::wstring path = folder / L"w.rdci";
  // The smallest file used here that is accepted: authentication, server and catalog, but no login
  // and no timeouts.
  ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(L"{\"ResultDbConnectionSettings\": "
                                                                  L"{\"Authentication\": \"Windows\", \"Server\": "
                                                                  L"\"SRV1\", \"Database\": \"KorvanData_ProdDb\"}}")));
  std::wstring options, user, connectionTimeout, commandTimeout;
  CDatabaseConnectionDialog dialog(settings);
  dialog.m_debugFlag = true;
  Show(dialog, [&](HWND window) {
    // A value that must not survive: the expected 5 shows that the import overwrote the field and
    // did not just skip the missing timeout.
    SetText(window, kConnectionTimeout, L"11");
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kImport);
    options = Text(window, kOptions);
    user = Text(window, kUserName);
    connectionTimeout = Text(window, kConnectionTimeout);
    commandTimeout = Text(window, kCommandTimeout);
    Click(window, IDOK);
  });
  EXPECT_NE(options.find(L"Integrated Security=SSPI;\r\n"), std::wstring::npos);
  // The file names no login, so the default user name replaces the operator from the settings.
  EXPECT_EQ(user, W(CDatabaseConnectionData::DefaultUserName()));
  EXPECT_EQ(connectionTimeout, L"5");
  EXPECT_EQ(commandTimeout, L"30");
  // This time the dialog ends with OK, so the imported values reach the settings.
  EXPECT_EQ(settings.Authentification(), 1);
  EXPECT_EQ(W(settings.ServerName()), L"SRV1");
}

TEST_F(ConnectionDialog, RefusedFilesShowTheirBoxAndChangeNothing) {
  struct Case {
    const wchar_t* json;
    const wchar_t* message;
  };
  // The second file is valid Json and has the section, but only a server in it. It gets the same
  // message as a file without the section would by its wording.
  const Case cases[] = {
      {L"not json at all", L"File does not contain Json content."},
      {L"{\"ResultDbConnectionSettings\": {\"Server\": \"S\"}}", L"File does not contain ResultDbConnectionSettings info."},
  };
  for (const Case& c : cases) {
    AfxSetMessageBoxSuppressed(true);
    const std::wstring path = folder / L"refused.rdci";
    // Both cases write to the same name, so the second file replaces the first.
    ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(c.json)));
    std::wstring options, timeout;
    CDatabaseConnectionDialog dialog(settings);
    Show(dialog, [&](HWND window) {
      CFileDialogSeam::AnswerNext(path.c_str());
      Click(window, kImport);
      // Read between the two imports, so the values show the effect of the refused file alone.
      options = Text(window, kOptions);
      timeout = Text(window, kConnectionTimeout);
      // A file that cannot be opened is passed over without a word.
      CFileDialogSeam::AnswerNext((folder / L"missing.rdci").c_str());
      Click(window, kImport);
      Click(window, IDCANCEL);
    });
    EXPECT_EQ(options, L"Provider=sqloledb;\r\nData Source=(local);\r\nInitial Catalog=KorvanData_ProdDb;\r\n");
    EXPECT_EQ(timeout, L"5");
    const auto boxes = Boxes();
    // One box for two import attempts: it belongs to the refused file, and the missing one added
    // none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].text), c.message);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
}

}  // namespace connectiondialogtest

namespace connectiondialogtest {

// The captions and a few texts of the three dialogs in every language they
// come in; Export and Import stay English.
TEST_F(ConnectionDialog, CaptionsInTheFourLanguages) {
  // One row holds the expected texts: caption and test button of the connection dialog, caption
  // and close button of the list dialog, and caption of the name dialog.
  struct Language {
    LANGID id;
    const wchar_t* connection;
    const wchar_t* test;
    const wchar_t* list;
    const wchar_t* close;
    const wchar_t* name;
  };
  // Compared exactly, so the odd spaces in the Italian captions are part of the expectation: one
  // at the end of the first two, one at the start of the last.
  const Language languages[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Database Connection Settings", L"&Test",
       L"Database Connection Configurations", L"&Close", L"Please enter a name"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Datenbank Verbindungseinstellungen", L"&Test",
       L"Datenbank-Verbindungsdaten", L"&Schlie\u00DFen", L"Bitte Namen eingeben"},
      {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), L"Banco-Dati Impostazioni-Parola d\u00B4accesso ", L"&Test",
       L"Banco-Dati Collegamento Parola d\u00B4accesso ", L"&Chiudi", L" Inserire un nome"},
      {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), L"Ajuste de conexi\u00F3n con banco de datos", L"Comprobar",
       L"Datos de Conexi\u00F3n del Banco de Datos", L"Cerrar", L"Por favor introduzca un nombre"},
  };
  // One entry, made current, gives the list dialog something to show. The list itself is shared by
  // all four passes.
  CDatabaseConnectionDataList list(L"Languages");
  list.AddNewEntry(L"One");
  list.SetCurrent(L"One");
  for (const Language& language : languages) {
    // Switched before any of the three dialogs of this pass is created, so all of them load the
    // same language.
    AfxSetResourceLanguage(language.id);
    // Adds the caption to every failure message, which tells the language of the failing pass.
    SCOPED_TRACE(testsupport::Narrow(language.connection));
    std::wstring caption, test, exportText, importText;
    CDatabaseConnectionDialog dialog(settings);
    Show(dialog, [&](HWND window) {
      caption = uitest::WindowText(window);
      test = Text(window, kTest);
      exportText = Text(window, kExport);
      importText = Text(window, kImport);
      Click(window, IDCANCEL);
    });
    EXPECT_EQ(caption, language.connection);
    EXPECT_EQ(test, language.test);
    EXPECT_EQ(exportText, L"Export...");
    EXPECT_EQ(importText, L"Import...");

    std::wstring listCaption, close, listExport;
    CDatabaseConnectionListDialog listDialog(list);
    {
      // Show only takes the connection dialog, so this one gets its own watcher. The block ends it
      // before the next is set up, since both wait for the same window class.
      uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
        listCaption = uitest::WindowText(window);
        // The close button of the list dialog carries the id IDOK, so the click below ends the
        // dialog through it.
        close = Text(window, IDOK);
        listExport = Text(window, kExport);
        Click(window, IDOK);
      });
      listDialog.DoModal();
    }
    EXPECT_EQ(listCaption, language.list);
    EXPECT_EQ(close, language.close);
    EXPECT_EQ(listExport, L"Export...");

    std::wstring nameCaption;
    // Starts with an empty name and is cancelled at once, as only its caption is of interest.
    CNameDialog names(L"");
    {
      uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
        nameCaption = uitest::WindowText(window);
        Click(window, IDCANCEL);
      });
      EXPECT_EQ(names.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(nameCaption, language.name);
  }
}

}  // namespace connectiondialogtest
