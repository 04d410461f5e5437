// The database settings module: made by its registered name, its settings
// named after the instance, the walk up the tree to the nearest settings
// module and the end of the program without one, the connection it hands
// out with the message and the dialog on a failure (the recording
// connection fails, the dialog is a real window), the context menu and the
// popup commands.
#include <wessamir/wessamir.h>

#include <cadrimo/ModuleMaker.h>
#include <framework/Menu.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/DbTestSupport.h"

namespace databasesettingsmoduletest {

using namespace wessamirdialogs;
using wessamirtest::W;

constexpr int kUserName = 3010;

UINT g_exitCode = 99;

class SettingsModule : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    module.Create(L"Db", nullptr);
    module.GetSettings().ConnectionString(
        (L"Provider=" + recording.ProgId() + L";Data Source=srv;Initial Catalog=ProdDb;").c_str());
    module.GetSettings().UserName(L"operator");
    recording.Script().FailConnect(L"08001", L"no server");
  }
  void TearDown() override {
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    DialogFixture::TearDown();
  }
  void Fail(bool fails) { recording.Script().failConnect = fails; }
  // The connection asked for; the dialogs it shows are handled by the action
  // (none expected when it is null). The message of the exception it raised,
  // empty when it gave a connection.
  template <class Action>
  std::wstring Ask(bool& flag, Action action, bool& dialogShown) {
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) { action(dialog); }, 1000);
    std::wstring failure;
    try {
      COpenConnection connection = module.GetOpenConnection(flag);
      EXPECT_TRUE(CDatabaseAccessor(module.GetSettings()).AttemptOpenSqlConnection());
    } catch (const CDatabaseAccessorException& error) {
      failure = W(error.ErrorMessage());
    }
    dialogShown = watcher.Fired();
    return failure;
  }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const auto& m : messages)
      texts.push_back(m.text);
    return texts;
  }

  testsupport::RecordingDb recording;
  CDatabaseSettingsModule module;
};

TEST_F(SettingsModule, IsMadeByItsRegisteredNameWithItsNamedSettings) {
  EXPECT_EQ(CModuleRegister().SearchModule(L"CDatabaseSettingsModule"), RUNTIME_CLASS(CDatabaseSettingsModule));
  CModule* made = CModuleMaker::CreateModule(L"CDatabaseSettingsModule", L"Plant", L"", L"", 12, nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDatabaseSettingsModule)));
  auto* settingsModule = static_cast<CDatabaseSettingsModule*>(made);
  CDatabaseConnectionData& settings = settingsModule->GetSettings();
  EXPECT_EQ(W(settings.Name()), L"Plant_DBSettings");
  settings.CommandTimeout(77);
  delete made;
  // The settings outlive the module, and they were stored under its keys.
  EXPECT_EQ(settings.CommandTimeout(), 77);
  CDatabaseConnectionData stored(L"Plant_DBSettings");
  EXPECT_EQ(stored.CommandTimeout(), 77);
  EXPECT_EQ(W(module.GetSettings().Name()), L"Db_DBSettings");
}

TEST_F(SettingsModule, BeforeCreateTheSettingsAreMissingAndSaidSo) {
  std::vector<std::wstring> assertions;
  Wessamir::SetAssertionHandler([&](const wchar_t* text) { assertions.push_back(text); });
  CDatabaseSettingsModule uncreated;
  bool flag = true;
  uncreated.GetSettings();
  const std::wstring failure = wessamirtest::AccessorFailure([&] { uncreated.GetOpenConnection(flag); });
  Wessamir::SetAssertionHandler(nullptr);
  EXPECT_EQ(assertions, (std::vector<std::wstring>{L"m_settings.get() != NULL", L"m_settings.get() != NULL"}));
  EXPECT_EQ(failure, L"m_settings.get() != NULL");
}

TEST_F(SettingsModule, TheWalkFindsTheAskingModuleOrTheNearerOne) {
  CModule root;
  root.Create(L"Root", nullptr);
  CDatabaseSettingsModule outer;
  outer.Create(L"Outer", &root);
  CModule middle;
  middle.Create(L"Middle", &outer);
  CDatabaseSettingsModule inner;
  inner.Create(L"Inner", &middle);
  CModule leaf;
  leaf.Create(L"Leaf", &inner);
  EXPECT_EQ(&CDatabaseSettingsModule::GetDatabaseSettingsModule(&leaf), &inner);
  EXPECT_EQ(&CDatabaseSettingsModule::GetDatabaseSettingsModule(&inner), &inner);
  EXPECT_EQ(&CDatabaseSettingsModule::GetDatabaseSettingsModule(&middle), &outer);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsModule, WithoutASettingsModuleTheUserIsToldAndTheProgramEnds) {
  g_exitCode = 99;
  const AfxExitProcessHandler before = AfxSetExitProcessHandler([](UINT code) { g_exitCode = code; });
  CModule root;
  root.Create(L"Root", nullptr);
  CModule lonely;
  lonely.Create(L"Lonely", &root);
  CDatabaseSettingsModule::GetDatabaseSettingsModule(&lonely);
  AfxSetExitProcessHandler(before);
  EXPECT_EQ(g_exitCode, 0u);
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{
                         L"Lonely: Ein Vorfahr dieses Moduls muss ein CDatabaseSettingsModule sein. Die Konfiguration "
                         L"wird entsprechend erweitert.",
                         L"Lonely: automatisches Update der Konfiguration fehlgeschlagen. Bitte die Konfiguration von "
                         L"Hand \u00E4ndern",
                         L"Lonely: Die Konfiguration wurde erweitert, das Programm wird jetzt kontrolliert "
                         L"abst\u00FCrzen. Bitte starten Sie die Applikation anschlie\u00DFend neu."}));
  for (const auto& m : messages) {
    EXPECT_EQ(m.category, PrWin::General);
    EXPECT_EQ(m.style, PrWin::Error);
  }
  // No module was put into the configuration.
  EXPECT_TRUE(root.SubModules().IsEmpty());
}

TEST_F(SettingsModule, AFailureIsToldOnceUntilTheSettingsChange) {
  CDatabaseAccessor probe(module.GetSettings());
  const std::wstring expected = wessamirtest::AccessorFailure([&] { probe.GetOpenConnection(); });
  module.ProcessContextMenu(1);  // the module's debug mode does not reach this dialog
  ASSERT_TRUE(module.DebugMode());
  bool flag = true, shown = false;
  wchar_t userChar = 0;
  std::wstring failure = Ask(flag, [&](HWND dialog) {
    userChar = PasswordChar(dialog, kUserName);
    SaveDialogPicture(dialog, L"wessamir-connection-dialog-failed.png");
    Click(dialog, IDCANCEL);
  }, shown);
  EXPECT_EQ(failure, expected);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(shown);
  EXPECT_EQ(userChar, L'\u2022');
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, L"Db: Keine Verbindung zur Datenbank: " + expected + L"\n");
  EXPECT_EQ(messages[0].category, PrWin::General);
  EXPECT_EQ(messages[0].style, PrWin::Error);

  // Unchanged settings: the failure again at once, without a word.
  flag = true;
  failure = Ask(flag, [&](HWND dialog) { Click(dialog, IDCANCEL); }, shown);
  EXPECT_EQ(failure, expected);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(shown);
  EXPECT_EQ(messages.size(), 1u);

  // OK in the popup dialog raises the version: the next failure is told
  // and offered again.
  {
    uitest::WhenShown popup(uitest::kDialogClass, [&](HWND dialog) { Click(dialog, IDOK); });
    module.OnPopupDialog();
    EXPECT_TRUE(popup.Fired());
  }
  failure = Ask(flag, [&](HWND dialog) { Click(dialog, IDCANCEL); }, shown);
  EXPECT_EQ(failure, expected);
  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(SettingsModule, AConnectionOpenedAtTheSilentAttemptShowsNoDialog) {
  // The connection comes back while the first message is written.
  PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
    messages.push_back({c, s, text});
    if (messages.size() == 1)
      Fail(false);
  });
  bool flag = true, shown = true;
  const std::wstring failure = Ask(flag, [&](HWND dialog) { Click(dialog, IDCANCEL); }, shown);
  EXPECT_EQ(failure, L"");
  EXPECT_FALSE(flag);  // the first attempt failed
  EXPECT_FALSE(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.rfind(L"Db: Keine Verbindung zur Datenbank: ", 0), 0u);
  // Succeeded: a later failure is told again.
  Fail(true);
  flag = true;
  Ask(flag, [&](HWND dialog) { Click(dialog, IDCANCEL); }, shown);
  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(SettingsModule, OkInTheDialogTriesAgainUntilItOpens) {
  bool flag = true, shown = false;
  int dialogs = 0;
  const std::wstring failure = Ask(flag, [&](HWND dialog) {
    ++dialogs;
    Fail(false);
    Click(dialog, IDOK);
  }, shown);
  EXPECT_EQ(failure, L"");
  EXPECT_TRUE(shown);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(flag);  // the first attempt failed
  EXPECT_EQ(messages.size(), 1u);
  // The state after the loop is "failed at this version" until the last
  // attempt succeeds, which it did: a later failure is told again.
  Fail(true);
  Ask(flag, [&](HWND dialog) { Click(dialog, IDCANCEL); }, shown);
  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.size(), 2u);
}

// The menu's first item names the base id; its place takes the debug mode.
TEST_F(SettingsModule, TheContextMenuAndItsSwitches) {
  auto build = [this](std::vector<UINT>& ids, std::vector<std::wstring>& texts, std::vector<bool>& checked) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 700, L"placeholder");
    EXPECT_EQ(module.BuildContextMenu(&menu), 1);
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      ids.push_back(menu.GetMenuItemID(i));
      CString text;
      menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
      texts.push_back(W(text));
      checked.push_back((menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    menu.DestroyMenu();
  };
  std::vector<UINT> ids;
  std::vector<std::wstring> texts;
  std::vector<bool> checked;
  build(ids, texts, checked);
  EXPECT_EQ(ids, (std::vector<UINT>{701, 702}));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Debug Mode", L"SQL Command Verbose"}));
  EXPECT_EQ(checked, (std::vector<bool>{false, false}));

  module.ProcessContextMenu(1);
  module.ProcessContextMenu(2);
  EXPECT_TRUE(module.DebugMode());
  EXPECT_TRUE(CDatabaseAccessor::SqlCommandDebugActive());
  ids.clear();
  texts.clear();
  checked.clear();
  build(ids, texts, checked);
  EXPECT_EQ(checked, (std::vector<bool>{true, true}));
  module.ProcessContextMenu(2);
  module.ProcessContextMenu(3);
  EXPECT_FALSE(CDatabaseAccessor::SqlCommandDebugActive());
  EXPECT_TRUE(module.DebugMode());
}

TEST_F(SettingsModule, UserCommandsZeroAndOneOpenTheDialogWithTheDebugMode) {
  module.ProcessContextMenu(1);
  for (const int command : {0, 1, 2}) {
    SCOPED_TRACE(command);
    std::wstring user;
    uitest::WhenShown watcher(
        uitest::kDialogClass,
        [&](HWND dialog) {
          user = Text(dialog, kUserName);
          Click(dialog, IDCANCEL);
        },
        command == 2 ? 300 : 5000);
    module.OnUserIfCommand(command);
    if (command == 2) {
      uitest::PumpFor(350);
      EXPECT_FALSE(watcher.Fired());
    } else {
      EXPECT_TRUE(watcher.Fired());
      EXPECT_EQ(user, L"operator");  // shown plain in the debug mode
    }
  }
}

}  // namespace databasesettingsmoduletest
