// The dialog of named connection configurations as a real window: the list
// with its active entry (picture), the enable rules, the dialog that cannot
// be left without an active entry, new / copy / rename / delete with the
// name dialog (picture) and the connection dialog, and import and export of
// connection-info files.
#include <wessamir/wessamir.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace connectionlistdialogtest {

using namespace wessamirdialogs;
using wessamirtest::W;

enum : int {
  kDelete = 3016,
  kNew = 3023,
  kCopy = 3025,
  kRename = 3026,
  kNamePrompt = 3028,
  kName = 3029,
  kEdit = 3030,
  kNames = 3031,
  kActivate = 3033,
  kActive = 3039,
  kImport = 3048,
  kExport = 3049,
  kServer = 3012,
};

std::vector<std::wstring> Names(HWND dialog) {
  HWND list = GetDlgItem(dialog, kNames);
  std::vector<std::wstring> names;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    names.emplace_back(text);
  }
  return names;
}

int Selection(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, kNames, LB_GETCURSEL, 0, 0)); }

// Selects the name as a click would: the list box notifies its dialog.
void Select(HWND dialog, const wchar_t* name) {
  HWND list = GetDlgItem(dialog, kNames);
  const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
  ASSERT_NE(index, LB_ERR);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kNames, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  uitest::PumpPending();
}

// The names of the list in list order.
std::vector<std::wstring> Entries(const CDatabaseConnectionDataList& list) {
  std::vector<std::wstring> names;
  for (const auto& entry : list)
    names.push_back(W(entry.name));
  return names;
}

class ConnectionListDialog : public DialogFixture {
protected:
  void AddThree() {
    for (const wchar_t* name : {L"Line B", L"Line A", L"Line C"}) {
      CDatabaseConnectionData* settings = list.AddNewEntry(name);
      ASSERT_NE(settings, nullptr);
      settings->SetServerAndDbName(L"SRV1", (CString(name).Right(1) + L"_ProdDb").GetString());
    }
    list.SetCurrent(L"Line B");
  }
  template <class Action>
  INT_PTR Show(Action action) {
    CDatabaseConnectionListDialog dialog(list);
    m_dialog = &dialog;
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) { action(window); });
    const INT_PTR code = dialog.DoModal();
    EXPECT_TRUE(watcher.Fired());
    m_dialog = nullptr;
    return code;
  }

  CDatabaseConnectionDataList list{L"DbConfigs"};
  CDatabaseConnectionListDialog* m_dialog = nullptr;
  testsupport::TempFolder folder;
};

TEST_F(ConnectionListDialog, ThreeConfigurationsOneActiveAndTheEnableRules) {
  AddThree();
  struct States {
    bool rename, remove, copy, edit, import, exportFile, close, activate, create;
  };
  auto read = [](HWND w) {
    return States{Enabled(w, kRename), Enabled(w, kDelete), Enabled(w, kCopy), Enabled(w, kEdit),
                  Enabled(w, kImport), Enabled(w, kExport), Enabled(w, IDOK), Enabled(w, kActivate),
                  Enabled(w, kNew)};
  };
  std::vector<std::wstring> names;
  std::wstring caption, active;
  int selection = 0;
  States none{}, other{}, current{};
  const INT_PTR code = Show([&](HWND window) {
    caption = uitest::WindowText(window);
    names = Names(window);
    active = Text(window, kActive);
    selection = Selection(window);
    none = read(window);
    Select(window, L"Line A");
    other = read(window);
    SaveDialogPicture(window, L"wessamir-connection-list-dialog.png");
    Select(window, L"Line B");
    current = read(window);
    Click(window, IDOK);
  });
  EXPECT_EQ(code, IDOK);
  EXPECT_EQ(caption, L"Database Connection Configurations");
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Line A", L"Line B", L"Line C"}));
  EXPECT_EQ(active, L"Line B");
  EXPECT_EQ(selection, LB_ERR);
  EXPECT_FALSE(none.rename || none.remove || none.copy || none.edit || none.import || none.exportFile ||
               none.activate);
  EXPECT_TRUE(none.close && none.create);
  EXPECT_TRUE(other.rename && other.remove && other.copy && other.edit && other.import && other.exportFile &&
              other.close && other.activate && other.create);
  EXPECT_FALSE(current.activate);
  EXPECT_TRUE(current.rename && current.close);
}

// Escape and the close box leave the dialog open, Close is disabled until
// an entry is active; Activate shows its name.
TEST_F(ConnectionListDialog, ItIsLeftOnlyByCloseOnceAnEntryIsActive) {
  list.AddNewEntry(L"Only");
  bool openAfterEscape = false, openAfterClose = false, openAfterEnter = false, closeBefore = true, closeAfter = false;
  std::wstring activeBefore = L"x", active;
  const INT_PTR code = Show([&](HWND window) {
    closeBefore = Enabled(window, IDOK);
    activeBefore = Text(window, kActive);
    SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    uitest::PumpPending();
    openAfterEscape = IsWindow(window) && IsWindowVisible(window);
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    uitest::PumpPending();
    openAfterClose = IsWindow(window) && IsWindowVisible(window);
    SendMessageW(window, WM_COMMAND, IDOK, 0);
    uitest::PumpPending();
    openAfterEnter = IsWindow(window) && IsWindowVisible(window);
    Select(window, L"Only");
    Click(window, kActivate);
    active = Text(window, kActive);
    closeAfter = Enabled(window, IDOK);
    Click(window, IDOK);
  });
  EXPECT_EQ(code, IDOK);
  EXPECT_FALSE(closeBefore);
  EXPECT_EQ(activeBefore, L"");
  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(openAfterClose);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(active, L"Only");
  EXPECT_TRUE(closeAfter);
  EXPECT_EQ(W(list.GetCurrentName()), L"Only");
}

TEST_F(ConnectionListDialog, NewAsksANameAndCancelInTheConnectionDialogRemovesIt) {
  AddThree();
  std::wstring prompt, caption, proposed = L"x", connectionCaption;
  std::vector<std::wstring> afterCancel, afterOk;
  Show([&](HWND window) {
    {
      // The connection dialog's watcher is made once the name dialog is up,
      // so that it waits for the next dialog, and it outlives the name
      // dialog's loop.
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        prompt = Text(names, kNamePrompt);
        caption = uitest::WindowText(names);
        proposed = Text(names, kName);
        SetText(names, kName, L"Line N");
        SaveDialogPicture(names, L"wessamir-name-dialog.png");
        connection.emplace(uitest::kDialogClass, [&](HWND settings) {
          connectionCaption = uitest::WindowText(settings);
          Click(settings, IDCANCEL);
        });
        Click(names, IDOK);
      });
      Click(window, kNew);
    }
    afterCancel = Names(window);
    {
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        SetText(names, kName, L"Line N");
        connection.emplace(uitest::kDialogClass, [&](HWND settings) {
          SetText(settings, kServer, L"Provider=sqloledb;Data Source=SRV7;Initial Catalog=N_ProdDb;");
          Click(settings, IDOK);
        });
        Click(names, IDOK);
      });
      Click(window, kNew);
    }
    afterOk = Names(window);
    Click(window, IDOK);
  });
  EXPECT_EQ(prompt, L"Please enter a name for the new object");
  EXPECT_EQ(caption, L"Please enter a name");
  EXPECT_EQ(proposed, L"");
  EXPECT_EQ(connectionCaption, L"Database Connection Settings");
  EXPECT_EQ(afterCancel, (std::vector<std::wstring>{L"Line A", L"Line B", L"Line C"}));
  EXPECT_EQ(afterOk, (std::vector<std::wstring>{L"Line A", L"Line B", L"Line C", L"Line N"}));
  ASSERT_NE(list.GetEntry(L"Line N"), nullptr);
  EXPECT_EQ(W(list.GetEntry(L"Line N")->ServerName()), L"SRV7");
  // Written at once: the stored list has the entry.
  CDatabaseConnectionDataList stored(L"DbConfigs");
  EXPECT_EQ(Entries(stored), (std::vector<std::wstring>{L"Line B", L"Line A", L"Line C", L"Line N"}));
}

TEST_F(ConnectionListDialog, CopyAndRenameWithAnUnchangedNameDoNothing) {
  AddThree();
  bool connectionShown = false;
  std::wstring copyProposal, renameProposal;
  std::vector<std::wstring> afterCopy, afterRename, afterRealRename, afterRealCopy;
  Show([&](HWND window) {
    Select(window, L"Line A");
    {
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        copyProposal = Text(names, kName);
        connection.emplace(
            uitest::kDialogClass,
            [&](HWND settings) {
              connectionShown = true;
              Click(settings, IDOK);
            },
            500);
        Click(names, IDOK);
      });
      Click(window, kCopy);
    }
    afterCopy = Names(window);
    Select(window, L"Line A");
    {
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        renameProposal = Text(names, kName);
        Click(names, IDOK);
      });
      Click(window, kRename);
    }
    afterRename = Names(window);
    Select(window, L"Line B");
    {
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        SetText(names, kName, L"Line Z");
        Click(names, IDOK);
      });
      Click(window, kRename);
    }
    afterRealRename = Names(window);
    Select(window, L"Line A");
    {
      std::optional<uitest::WhenShown> connection;
      uitest::WhenShown nameDialog(uitest::kDialogClass, [&](HWND names) {
        SetText(names, kName, L"Line A2");
        connection.emplace(uitest::kDialogClass, [&](HWND settings) { Click(settings, IDOK); });
        Click(names, IDOK);
      });
      Click(window, kCopy);
    }
    afterRealCopy = Names(window);
    Click(window, IDOK);
  });
  EXPECT_EQ(copyProposal, L"Line A");
  EXPECT_EQ(renameProposal, L"Line A");
  EXPECT_FALSE(connectionShown);
  const std::vector<std::wstring> three{L"Line A", L"Line B", L"Line C"};
  EXPECT_EQ(afterCopy, three);
  EXPECT_EQ(afterRename, three);
  EXPECT_EQ(afterRealRename, (std::vector<std::wstring>{L"Line A", L"Line C", L"Line Z"}));
  EXPECT_EQ(W(list.GetCurrentName()), L"Line Z");  // the active entry keeps its place under its new name
  EXPECT_EQ(afterRealCopy, (std::vector<std::wstring>{L"Line A", L"Line A2", L"Line C", L"Line Z"}));
  EXPECT_EQ(W(list.GetEntry(L"Line A2")->DatabaseName()), L"A_ProdDb");
}

TEST_F(ConnectionListDialog, DeleteAsksNothing) {
  AddThree();
  std::vector<std::wstring> after;
  Show([&](HWND window) {
    Select(window, L"Line C");
    Click(window, kDelete);
    after = Names(window);
    Click(window, IDOK);
  });
  EXPECT_EQ(after, (std::vector<std::wstring>{L"Line A", L"Line B"}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(list.GetEntry(L"Line C"), nullptr);
}

TEST_F(ConnectionListDialog, ExportLabelsWithTheSettingsNameAndWritesNoTimeouts) {
  AddThree();
  const std::wstring path = folder / L"a.rdci";
  CFileDialogSeam::Request request;
  Show([&](HWND window) {
    Select(window, L"Line A");
    CFileDialogSeam::AnswerNext(path.c_str());
    Click(window, kExport);
    CFileDialogSeam::GetLastRequest(request);
    Click(window, IDOK);
  });
  EXPECT_EQ(W(request.strFileName), L"A_ProdDb DbConnectionInfo.rdci");
  EXPECT_EQ(W(request.strFilter), L"Database connection infos|*.rdci|Json files|*.json|All files|*.*||");
  const testsupport::Bytes bytes = testsupport::ReadFileBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\"Label\": \"DbConfigs_1\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Database\": \"A_ProdDb\""), std::string::npos);
  EXPECT_EQ(text.find("Timeout"), std::string::npos);
}

TEST_F(ConnectionListDialog, ImportAddsAConfigurationUnlessItsNameExists) {
  AddThree();
  const std::wstring taken = folder / L"taken.rdci";
  const std::wstring fresh = folder / L"fresh.rdci";
  ASSERT_TRUE(testsupport::WriteFileBytes(
      taken, testsupport::Utf8(L"{\"ResultDbConnectionSettings\": {\"Name\": \"Line A\", \"Server\": \"X\"}}")));
  ASSERT_TRUE(testsupport::WriteFileBytes(
      fresh, testsupport::Utf8(L"{\"ResultDbConnectionSettings\": {\"Authentication\": \"Windows\", \"Server\": "
                               L"\"SRV5\", \"Database\": \"New_ProdDb\", \"ConnectionTimeout\": 9}}")));
  bool takenResult = true, cancelledResult = false, refused = true;
  std::vector<std::wstring> afterTaken, afterFresh;
  std::wstring options;
  Show([&](HWND window) {
    takenResult = m_dialog->ImportConnectionSettingsFile(taken.c_str());
    afterTaken = Names(window);
    refused = m_dialog->ImportConnectionSettingsFile((folder / L"missing.rdci").c_str());
    {
      uitest::WhenShown connection(uitest::kDialogClass, [&](HWND settings) { Click(settings, IDCANCEL); });
      cancelledResult = m_dialog->ImportConnectionSettingsFile(fresh.c_str());
    }
    Select(window, L"Line A");
    {
      uitest::WhenShown connection(uitest::kDialogClass, [&](HWND settings) {
        options = Text(settings, kServer);
        Click(settings, IDOK);
      });
      CFileDialogSeam::AnswerNext(fresh.c_str());
      Click(window, kImport);
    }
    afterFresh = Names(window);
    Click(window, IDOK);
  });
  EXPECT_FALSE(takenResult);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(cancelledResult);
  EXPECT_EQ(afterTaken, (std::vector<std::wstring>{L"Line A", L"Line B", L"Line C"}));
  EXPECT_EQ(afterFresh, (std::vector<std::wstring>{L"Line A", L"Line B", L"Line C", L"New_ProdDb"}));
  EXPECT_NE(options.find(L"Integrated Security=SSPI;\r\n"), std::wstring::npos);
  const CDatabaseConnectionData* imported = list.GetEntry(L"New_ProdDb");
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->Authentification(), 1);
  EXPECT_EQ(W(imported->ServerName()), L"SRV5");
  EXPECT_EQ(imported->ConnectionTimeout(), 5);  // time-outs are not imported
  EXPECT_EQ(W(list.GetEntry(L"Line A")->ServerName()), L"SRV1");
}

TEST_F(ConnectionListDialog, ImportRefusalsShowTheirBoxes) {
  AddThree();
  const std::wstring path = folder / L"bad.rdci";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(L"{\"ResultDbConnectionSettings\": {}}")));
  bool result = true;
  Show([&](HWND window) {
    result = m_dialog->ImportConnectionSettingsFile(path.c_str());
    Click(window, IDOK);
  });
  EXPECT_FALSE(result);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W(boxes[0].text), L"File does not contain ResultDbConnectionSettings info.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

}  // namespace connectionlistdialogtest
