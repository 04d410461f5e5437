/*
 * Opens real dialogs from fixture templates and checks where the template comes from, which window
 * owns the dialog, how the modal loop ends, how data moves between controls and members, and how
 * keys reach the main window. DoModal blocks, so a test either has the dialog end itself while it
 * initialises or installs a WhenShown callback beforehand that acts from inside the loop. Small
 * scope objects switch the resource module, the language and message boxes, and undo this when
 * they are destroyed. Census compares windows and handle-map entries before and after, to show
 * that a closed dialog leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

using uitest::LoadedLibrary;

// Switches the current resource module for a scope.
struct ResourceSwitch {
  // The old handle is stored in the initialiser list, before the body changes it, and the
  // destructor sets it again even when an ASSERT leaves the test early. Scopes can therefore be
  // nested.
  explicit ResourceSwitch(HINSTANCE module) : previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
  }
  ~ResourceSwitch() { AfxSetResourceHandle(previous); }
  HINSTANCE previous;
};

struct LanguageSwitch {
  // Leaving the scope sets the language to 0 and not to the one that was in force before, so an
  // inner scope would also end the setting of an outer one.
  explicit LanguageSwitch(LANGID language) { AfxSetResourceLanguage(language); }
  ~LanguageSwitch() { AfxSetResourceLanguage(0); }
};

struct SuppressedBoxes {
  // A real message box would run its own loop and wait for a click. While boxes are suppressed,
  // the tests read the text and type of the last one through AfxGetLastMessageBoxText and
  // AfxGetLastMessageBoxType.
  SuppressedBoxes() { AfxSetMessageBoxSuppressed(true, IDOK); }
  ~SuppressedBoxes() { AfxSetMessageBoxSuppressed(false); }
};

// Remembers the caption its window had when it opened.
class CCaptionDialog : public CDialog {
public:
  explicit CCaptionDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}
  CString caption;
  HWND owner = nullptr;
  int inits = 0;
  // Lets DoModal return IDCANCEL by itself, for tests that need just the caption or the owner and
  // no callback.
  bool endAtInit = false;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ++inits;
    GetWindowText(caption);
    // Caption and owner are stored here because the window is gone by the time DoModal returns.
    owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (endAtInit)
      EndDialog(IDCANCEL);
    return TRUE;
  }
};

// What a closed dialog may not leave behind.
struct Census {
  size_t windows;
  size_t permanent;
  size_t temporary;

  static Census Take() {
    // Messages still in the queue may destroy windows or create wrappers, so they are handled
    // first. Clearing the temporary map next leaves the counts with what is really held: windows,
    // permanent entries (false) and temporary entries (true).
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    return {uitest::CountThreadWindows(), AfxGetHandleMapCount(false), AfxGetHandleMapCount(true)};
  }
  bool operator==(const Census& other) const {
    return windows == other.windows && permanent == other.permanent && temporary == other.temporary;
  }
};

// Google Test finds this operator through the type's namespace and prints both counts when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Census& census) {
  return out << census.windows << " windows, " << census.permanent << " bound, " << census.temporary
             << " temporary";
}

// A top-level window to own dialogs (hidden: the null graphics driver shows nothing anyway).
class CTopWnd : public CWnd {
public:
  bool Make(LPCWSTR title = L"FxTop") {
    return CreateEx(0, AfxRegisterWndClass(0), title, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                    nullptr) != FALSE;
  }
};

}  // namespace

TEST(DialogTemplates, ComeFromTheLibraryInsideAResourceSwitchAndFromTheProgramWithout) {
  LoadedLibrary extension(L"fxextension.dll");
  ASSERT_NE(extension.module, nullptr);

  // The same object serves several windows one after the other. Each opening runs OnInitDialog
  // again and overwrites caption, so the text belongs to the latest window.
  CCaptionDialog modeless(IDD_FX_SHARED);
  ASSERT_TRUE(modeless.Create(IDD_FX_SHARED));
  EXPECT_EQ(modeless.caption, CString(L"From the program"));
  modeless.DestroyWindow();
  {
    ResourceSwitch inLibrary(extension.module);
    // The module is looked up when the window is created, not when the dialog object was
    // constructed: modeless was built outside this scope and still gets the library's template.
    ASSERT_TRUE(modeless.Create(IDD_FX_SHARED));
    EXPECT_EQ(modeless.caption, CString(L"From the extension"));
    modeless.DestroyWindow();
  }

  // The modal form looks the template up the same way.
  CCaptionDialog modal(IDD_FX_SHARED);
  modal.endAtInit = true;
  EXPECT_EQ(modal.DoModal(), IDCANCEL);
  EXPECT_EQ(modal.caption, CString(L"From the program"));
  {
    ResourceSwitch inLibrary(extension.module);
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.caption, CString(L"From the extension"));
  }
  // Two initialisations for two DoModal calls show that each opened a window of its own and the
  // second caption was not left over from the first.
  EXPECT_EQ(modal.inits, 2);
}

TEST(DialogTemplates, FollowTheChosenInterfaceLanguage) {
  LoadedLibrary extension(L"fxextension.dll");
  ResourceSwitch inLibrary(extension.module);
  CCaptionDialog dialog(IDD_FX_SHARED);
  dialog.endAtInit = true;
  {
    // Austrian German is asked for and German text is expected, while French below gets the
    // English text. The switch to the library must stay in force around both, since the two
    // captions come from its template.
    LanguageSwitch german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN));
    dialog.DoModal();
    EXPECT_EQ(dialog.caption, CString(L"Aus der Erweiterung"));
  }
  {
    LanguageSwitch french(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
    dialog.DoModal();
    EXPECT_EQ(dialog.caption, CString(L"From the extension"));  // English as the fallback
  }
}

TEST(DialogTemplates, AMissingTemplateOpensNothing) {
  CCaptionDialog dialog(4711);
  // The failure value -1 differs from the identifiers of buttons, so a caller can tell it from a
  // cancelled dialog. No window existed, hence no OnInitDialog and a count of 0.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create(4711));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.inits, 0);
}

TEST(ModalDialog, RunsUntilAButtonEndsItAndDisablesItsOwnerMeanwhile) {
  CTopWnd owner;
  ASSERT_TRUE(owner.Make());
  CCaptionDialog dialog(IDD_FX_SHARED, &owner);
  // Both flags start with the value that fails the test, so a callback that did not run cannot
  // pass for a good result.
  bool ownerEnabledWhileOpen = true;
  bool dialogVisible = false;
  // The callback must be in place before DoModal, which does not return until the dialog ends. It
  // runs inside the modal loop, the one moment when the owner can be seen disabled.
  uitest::WhenShown press(uitest::kDialogClass, [&](HWND shown) {
    ownerEnabledWhileOpen = owner.IsWindowEnabled();
    dialogVisible = IsWindowVisible(shown) != FALSE;
    uitest::PressButton(shown, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(press.Fired());
  EXPECT_TRUE(dialogVisible);
  EXPECT_FALSE(ownerEnabledWhileOpen);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(dialog.owner, owner.m_hWnd);
  EXPECT_EQ(dialog.m_hWnd, nullptr);

  // Escape and the close box cancel.
  uitest::WhenShown close(uitest::kDialogClass,
                          [](HWND shown) { PostMessageW(shown, WM_CLOSE, 0, 0); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  owner.DestroyWindow();
}

TEST(ModalDialog, WithoutParentBelongsToTheMainWindowAndItsLastActivePopup) {
  // Without a parent the framework looks for an owner through the application object, so the test
  // provides one and names its main window.
  CWinApp app(L"FxDialogOwners");
  CTopWnd main;
  ASSERT_TRUE(main.Make(L"FxMain"));
  app.m_pMainWnd = &main;

  CCaptionDialog dialog(IDD_FX_SHARED);
  dialog.endAtInit = true;
  dialog.DoModal();
  EXPECT_EQ(dialog.owner, main.m_hWnd);

  // A box opened over a modeless dialog of the main window belongs to that dialog.
  CCaptionDialog modeless(IDD_FX_SHARED);
  ASSERT_TRUE(modeless.Create(IDD_FX_SHARED));
  EXPECT_EQ(modeless.owner, main.m_hWnd);
  modeless.ShowWindow(SW_SHOW);
  // Activating the modeless dialog makes it the last active popup of main, and the owner lookup
  // moves from main to it. The modal dialog below therefore gets a different owner with the same
  // constructor arguments.
  modeless.SetActiveWindow();
  EXPECT_EQ(AfxGetSafeOwner(nullptr), modeless.m_hWnd);
  dialog.DoModal();
  EXPECT_EQ(dialog.owner, modeless.m_hWnd);
  modeless.DestroyWindow();

  // The pointer is cleared before the window goes, so the application does not refer to a window
  // that is being destroyed.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST(ModalDialog, AQuitRequestEndsTheLoopAndStaysForTheOuterLoop) {
  CCaptionDialog dialog(IDD_FX_SHARED);
  uitest::WhenShown quit(uitest::kDialogClass, [](HWND) { PostQuitMessage(7); });
  EXPECT_EQ(dialog.DoModal(), -1);
  MSG msg;
  // The modal loop takes WM_QUIT out of the queue to end itself and has to post it again for the
  // loop outside. PeekMessage proves that with the exit code 7, and removes the message so that it
  // cannot end a loop in a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

namespace {

// Binds a control and asks for temporary objects while it runs.
class CBoundControlsDialog : public CDialog {
public:
  CBoundControlsDialog() : CDialog(IDD_FX_EXCHANGE) {}
  CWnd m_edit;
  CWnd m_check;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // DDX_Control ties the member to the control's window, which enters it in the permanent map.
    // DoDataExchange runs during initialisation, so both members are bound before the code after
    // CDialog::OnInitDialog runs.
    DDX_Control(pDX, IDC_FX_EDIT, m_edit);
    DDX_Control(pDX, IDC_FX_CHECK, m_check);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // These two controls have no member bound to them, so GetDlgItem makes temporary wrappers.
    // They give the census something that has to disappear.
    GetDlgItem(IDC_FX_NUMBER)->SetWindowText(L"12");
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    return TRUE;
  }
};

}  // namespace

TEST(ModalDialog, LeavesNoWindowsAndNoHandleMapEntriesBehind) {
  {
    // The first windows of a thread may bring helpers of the system along.
    CCaptionDialog warmUp(IDD_FX_SHARED);
    warmUp.endAtInit = true;
    warmUp.DoModal();
  }
  const Census before = Census::Take();
  // Each round is compared with the same first census, so a leak of a single entry would show in
  // the first round and grow in the next ones.
  for (int round = 0; round < 3; ++round) {
    CBoundControlsDialog dialog;
    bool bound = false;
    uitest::WhenShown press(uitest::kDialogClass, [&](HWND shown) {
      // FromHandlePermanent looks in the permanent map and makes no wrapper, so it can give the
      // member's address just when the control is bound to it.
      bound = CWnd::FromHandlePermanent(GetDlgItem(shown, IDC_FX_EDIT)) == &dialog.m_edit;
      uitest::PressButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bound);
    EXPECT_EQ(dialog.m_edit.m_hWnd, nullptr);  // unbound with its window
    EXPECT_EQ(Census::Take(), before);
  }
  CBoundControlsDialog modeless;
  ASSERT_TRUE(modeless.Create(IDD_FX_EXCHANGE));
  EXPECT_EQ(AfxGetHandleMapCount(false), before.permanent + 3);  // dialog and two controls
  modeless.DestroyWindow();
  EXPECT_EQ(Census::Take(), before);
}

namespace {

class CExchangeDialog : public CDialog {
public:
  CExchangeDialog() : CDialog(IDD_FX_EXCHANGE) {}
  // The starting values are what the first exchange writes to the controls. The number has to lie
  // within 0..23, the radio value counts from 0 within its group with -1 for none, and "Be" is the
  // beginning of the entry "Beta".
  CString m_text = L"start";
  int m_number = 5;
  int m_check = 1;
  int m_radio = 2;
  CString m_comboText = L"Be";
  int m_listIndex = 1;
  CString m_listText;
  bool m_listAsText = false;

protected:
  BOOL OnInitDialog() override {
    // The entries have to be added before the base class runs, because CDialog::OnInitDialog makes
    // the first exchange. With empty lists neither "Be" nor index 1 would find anything to select.
    for (LPCWSTR entry : {L"Alpha", L"Beta", L"Gamma"}) {
      SendDlgItemMessage(IDC_FX_COMBO_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
      SendDlgItemMessage(IDC_FX_COMBO_EDIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    // The order matters to the tests: the text is exchanged before the number that may fail. The
    // range check must directly follow the exchange of its own value, since a failure is reported
    // at the control exchanged last.
    DDX_Text(pDX, IDC_FX_EDIT, m_text);
    DDX_Text(pDX, IDC_FX_NUMBER, m_number);
    DDV_MinMaxInt(pDX, m_number, 0, 23);
    DDX_Check(pDX, IDC_FX_CHECK, m_check);
    DDX_Radio(pDX, IDC_FX_RADIO_FIRST, m_radio);
    DDX_CBString(pDX, IDC_FX_COMBO_EDIT, m_comboText);
    // Switches one control between two kinds of exchange, by the entry's text or by its index, so
    // a test can change it while the dialog is open.
    if (m_listAsText)
      DDX_CBString(pDX, IDC_FX_COMBO_LIST, m_listText);
    else
      DDX_CBIndex(pDX, IDC_FX_COMBO_LIST, m_listIndex);
  }
};

CString ItemText(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text;
}

}  // namespace

TEST(DataExchange, FillsTheControlsAndReadsThemBack) {
  CExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_EXCHANGE));
  EXPECT_EQ(ItemText(dialog, IDC_FX_EDIT), CString(L"start"));
  EXPECT_EQ(ItemText(dialog, IDC_FX_NUMBER), CString(L"5"));
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FX_CHECK), 1u);
  EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_FX_RADIO_FIRST, IDC_FX_RADIO_THIRD), IDC_FX_RADIO_THIRD);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FX_AFTER_GROUP), 0u);  // another group
  // Filling a combo box's text selects the first entry it begins.
  EXPECT_EQ(ItemText(dialog, IDC_FX_COMBO_EDIT), CString(L"Beta"));
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_FX_COMBO_LIST, CB_GETCURSEL), 1);

  dialog.SetDlgItemText(IDC_FX_EDIT, L"typed");
  // The spaces around the number are accepted, while the letters in "12x" in the next test are
  // not.
  dialog.SetDlgItemText(IDC_FX_NUMBER, L" 17 ");
  dialog.CheckDlgButton(IDC_FX_CHECK, BST_INDETERMINATE);
  dialog.CheckRadioButton(IDC_FX_RADIO_FIRST, IDC_FX_RADIO_THIRD, IDC_FX_RADIO_FIRST);
  dialog.SetDlgItemText(IDC_FX_COMBO_EDIT, L"Zeta");
  dialog.SendDlgItemMessage(IDC_FX_COMBO_LIST, CB_SETCURSEL, 2);
  // One call reads all controls. The third state of the check box comes back as 2, the first radio
  // button as 0, and "Zeta" as free text, although it is no entry of the combo box.
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_text, CString(L"typed"));
  EXPECT_EQ(dialog.m_number, 17);
  EXPECT_EQ(dialog.m_check, 2);
  EXPECT_EQ(dialog.m_radio, 0);
  EXPECT_EQ(dialog.m_comboText, CString(L"Zeta"));
  EXPECT_EQ(dialog.m_listIndex, 2);

  // No button of the group checked; a text that begins no entry stays as text.
  dialog.CheckDlgButton(IDC_FX_RADIO_FIRST, BST_UNCHECKED);
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_radio, -1);
  dialog.m_comboText = L"Omega";
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(ItemText(dialog, IDC_FX_COMBO_EDIT), CString(L"Omega"));

  // A drop-down list gives the selected entry's text.
  dialog.m_listAsText = true;
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_listText, CString(L"Gamma"));
  // The beginning of an entry is enough here as well: "Al" selects "Alpha", which moves the list
  // from index 2 to 0.
  dialog.m_listText = L"Al";
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_FX_COMBO_LIST, CB_GETCURSEL), 0);
  dialog.DestroyWindow();
}

TEST(DataExchange, AFailedValueShowsTheFrameworksMessageAndKeepsTheOldValues) {
  SuppressedBoxes boxes;
  CExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_EXCHANGE));

  struct Case {
    const wchar_t* number;
    const wchar_t* message;
  };
  // The first two texts are integers and fail the range check, so their message names the limits.
  // The others fail as numbers: letters, a trailing letter, nothing at all, and 99999999999, which
  // is beyond the largest 32-bit integer, 2147483647.
  const Case cases[] = {
      {L"24", L"Please enter an integer between 0 and 23."},
      {L"-1", L"Please enter an integer between 0 and 23."},
      {L"abc", L"Please enter an integer."},
      {L"12x", L"Please enter an integer."},
      {L"", L"Please enter an integer."},
      {L"99999999999", L"Please enter an integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "number text \"" << CStringA(c.number).GetString() << "\"");
    dialog.SetDlgItemText(IDC_FX_EDIT, L"changed");  // exchanged before the number
    dialog.SetDlgItemText(IDC_FX_NUMBER, c.number);
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(AfxGetLastMessageBoxText(), CString(c.message));
    EXPECT_EQ(AfxGetLastMessageBoxType(), static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(dialog.m_number, 5);
    // The text control already says "changed" and comes first in the exchange, yet the member
    // still has its old value. A failed read thus leaves all members as they were, not just the
    // one that failed.
    EXPECT_EQ(dialog.m_text, CString(L"start"));
    // The focus goes to the control with the bad value, so the user can correct it at once.
    EXPECT_EQ(GetFocus(), dialog.GetDlgItem(IDC_FX_NUMBER)->m_hWnd);
  }

  // The framework's messages follow the interface language too.
  {
    LanguageSwitch german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    dialog.SetDlgItemText(IDC_FX_NUMBER, L"60");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(AfxGetLastMessageBoxText(),
              CString(L"Bitte geben Sie eine ganze Zahl zwischen 0 und 23 ein."));
  }

  // The upper limit 23 itself is allowed. This first successful read also brings in the text that
  // was typed during the failed rounds.
  dialog.SetDlgItemText(IDC_FX_NUMBER, L"23");
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_number, 23);
  EXPECT_EQ(dialog.m_text, CString(L"changed"));
  dialog.DestroyWindow();
}

TEST(DataExchange, OkStaysOpenUntilTheValuesValidate) {
  // Without this the refused value would open a message box inside the callback and the test would
  // wait there.
  SuppressedBoxes boxes;
  CExchangeDialog dialog;
  bool stayedOpen = false;
  uitest::WhenShown edit(uitest::kDialogClass, [&](HWND shown) {
    SetDlgItemTextW(shown, IDC_FX_NUMBER, L"30");
    // The click is sent and not posted, so OK has been handled completely, refusal included, when
    // the next line looks at the window. The value 30 is above 23; 8 then passes and ends the
    // dialog.
    SendMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(shown, IDOK)));
    stayedOpen = IsWindowVisible(shown) != FALSE;
    SetDlgItemTextW(shown, IDC_FX_NUMBER, L"8");
    uitest::PressButton(shown, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(dialog.m_number, 8);
}

namespace {

// A main window with an accelerator table, as a frame window has.
class CAcceleratedWnd : public CWnd {
public:
  HACCEL m_accel = nullptr;
  int refreshes = 0;
  int disabledRuns = 0;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The range covers key and character messages and keeps others away from the accelerator
    // table. TRUE tells the caller that the message is used up, so it is not dispatched to the
    // focused control as well.
    if (m_accel && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAcceleratorW(m_hWnd, m_accel, pMsg))
      return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
  }

protected:
  void OnRefresh() { ++refreshes; }
  void OnDisabled() { ++disabledRuns; }
  // The framework asks this update handler before it runs the command, so disabling it here keeps
  // OnDisabled from being called.
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAcceleratedWnd, CWnd)
  ON_COMMAND(ID_FX_REFRESH, OnRefresh)
  ON_COMMAND(ID_FX_DISABLED, OnDisabled)
  ON_UPDATE_COMMAND_UI(ID_FX_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

// Lets F5 pass its keyboard interface when asked to.
class CKeysDialog : public CDialog {
public:
  CKeysDialog() : CDialog(IDD_FX_KEYS) {}
  bool letF5Pass = true;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // FALSE without calling the base class means that the dialog has not used the key, and the
    // message goes on to the main window's accelerators. Through the base class the dialog keeps
    // F5, as the second key press in the test shows.
    if (letF5Pass && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        pMsg->wParam == VK_F5)
      return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
  }
};

using uitest::PressKey;
using uitest::PumpThroughApp;

}  // namespace

TEST(DialogKeys, AnAcceleratorOfTheMainWindowFiresWhenTheDialogLetsTheKeyPass) {
  CWinApp app(L"FxDialogKeys");
  CAcceleratedWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"FxAccelerated", WS_OVERLAPPEDWINDOW, 0, 0,
                            300, 200, nullptr, nullptr));
  main.m_accel = AfxLoadAccelTable(MAKEINTRESOURCEW(IDR_FX_ACCEL));
  ASSERT_NE(main.m_accel, nullptr);
  // This has to be set before the dialog is created, since the dialog takes its owner from it.
  app.m_pMainWnd = &main;

  CKeysDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_KEYS));
  EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), main.m_hWnd);
  dialog.ShowWindow(SW_SHOW);
  CWnd* edit = dialog.GetDlgItem(IDC_FX_EDIT);
  edit->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), edit);

  // The key goes to the edit control that has the focus and is then pumped through the application
  // object, because the PreTranslateMessage calls belong to that path and a plain dispatch would
  // skip them.
  PressKey(edit->m_hWnd, VK_F5);
  PumpThroughApp(app);
  EXPECT_EQ(main.refreshes, 1);

  // The dialog's keyboard interface keeps the key.
  dialog.letF5Pass = false;
  PressKey(edit->m_hWnd, VK_F5);
  PumpThroughApp(app);
  EXPECT_EQ(main.refreshes, 1);

  // A command its update handler disabled does not run.
  dialog.letF5Pass = true;
  PressKey(edit->m_hWnd, VK_F6);
  PumpThroughApp(app);
  EXPECT_EQ(main.disabledRuns, 0);
  dialog.DestroyWindow();

  // A dialog outside the main window (no owner) reaches it too.
  app.m_pMainWnd = nullptr;
  // With no main window set the dialog gets no owner, and restoring the pointer afterwards gives
  // the key a main window to reach. The path through the owner is thus ruled out, and the count
  // can go from 1 to 2 only through the application's main window.
  ASSERT_TRUE(dialog.Create(IDD_FX_KEYS));
  app.m_pMainWnd = &main;
  EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), nullptr);
  PressKey(dialog.GetDlgItem(IDC_FX_EDIT)->m_hWnd, VK_F5);
  PumpThroughApp(app);
  EXPECT_EQ(main.refreshes, 2);
  dialog.DestroyWindow();

  app.m_pMainWnd = nullptr;
  DestroyAcceleratorTable(main.m_accel);
  main.DestroyWindow();
  // The GetDlgItem calls left temporary wrappers for windows that no longer exist; clearing them
  // keeps them out of later tests' counts.
  CWnd::DeleteTempMap();
}
