// The module editing dialogs as real modal windows, ended from inside their
// loops: creating, deleting, copying, selecting, ordering and aligning
// modules, with their pictures.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "ModuleTreeFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "WindowPicture.h"


namespace {

// Every test follows one pattern: it sets up modules and lists, registers a uitest::WhenShown
// watcher, and then makes the call that opens the modal dialog. That call does not return until
// the dialog ends, so the watcher must exist beforehand, and its lambda must finish by pressing a
// button that closes the dialog. The lambda works inside the modal loop and stores what it sees in
// captured locals, which are compared after the call returns. State shared between tests is
// limited to the message box suppression, which TearDown resets.
class EditDialogsTest : public ModuleTreeTest {
protected:
  void SetUp() override {
    ModuleTreeTest::SetUp();
    // The base SetUp has to run first because top belongs to the module tree. Type lists that a
    // test adds to project are then found through top, and a module created below it reports the
    // same sea.
    top->TheProjectSea(&project);
  }
  void TearDown() override {
    // Tests switch suppression on for themselves. Resetting it here also covers a test that left
    // early through a failed ASSERT, since googletest still runs TearDown then.
    AfxSetMessageBoxSuppressed(false);
    ModuleTreeTest::TearDown();
  }

  // As a fixture member it is new for every test, so list lines added by one test do not reach the
  // next. It also outlives TearDown, which keeps the pointer handed to top valid while the tree is
  // taken down.
  CResourceSea project{4001};
};

}  // namespace

TEST_F(EditDialogsTest, TheNewModuleDialogCreatesTheChosenTypeUnderAUniqueName) {
  // A line holds the class, the name shown and a number. The dialog starts on the first line, so
  // its icon field reads 12 and not the 14 of the frame.
  project.AddListLine(L"GraphModList", L"CGRectangle Rectangle 12");
  project.AddListLine(L"GraphModList", L"CGFrame Frame 14");
  // The refusal of an empty name brings up a message box. Without suppression that box would wait
  // for a user inside the dialog's own loop and the lambda would hang.
  AfxSetMessageBoxSuppressed(true, IDOK);
  std::wstring icon;
  int types = 0;
  bool stayedOnEmptyName = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    icon = uitest::WindowText(GetDlgItem(dialog, IDC_NG_ICON));
    types = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NG_TYPE, CB_GETCOUNT, 0, 0));
    // The first OK is pressed while the name is still empty. Pending messages are pumped before
    // looking, so that a dialog which did accept the press would have had the chance to close.
    uitest::PressButton(dialog, IDOK);
    uitest::PumpPending();
    stayedOnEmptyName = IsWindow(dialog) && IsWindowVisible(dialog);
    SetDlgItemTextW(dialog, IDC_NG_NAME, L"Box 1");
    SaveWindowPicture(dialog, L"zandrel-new-module-dialog.png");
    uitest::PressButton(dialog, IDOK);
  });
  CGraphMod* created = top->NeuesSubmodul2();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(types, 2);
  EXPECT_EQ(icon, L"12");
  EXPECT_TRUE(stayedOnEmptyName);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"The module needs a name.");
  ASSERT_NE(created, nullptr);
  // The blank becomes an underscore in the instance name, while the user interface name keeps the
  // text as typed.
  EXPECT_EQ(created->InstanceName(), L"Box_1");
  EXPECT_EQ(created->UserIfName(), L"Box 1");
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CGRectangle)));
  EXPECT_EQ(created->TheProjectSea(), &project);
  // Exactly one call also shows that the refused first OK announced nothing to the tree view.
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"AddModuleToTreeView");
}

TEST_F(EditDialogsTest, TheNewModuleDialogOffersUpTo250Types) {
  for (int i = 0; i < 70; ++i)
    project.AddListLine(L"GraphModList", (L"CGRectangle Type" + std::to_wstring(i) + L" 12").c_str());
  // The count of 70 lies between the two limits on purpose: a limit of 250 returns all 70, a limit
  // of 64 cuts the list. The 70 entries in the dialog below therefore show that it does not use
  // the smaller limit.
  EXPECT_EQ(ReadGraphModList(&project, 250).size(), 70u);
  EXPECT_EQ(ReadGraphModList(&project, 64).size(), 64u);
  int types = 0;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    types = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NG_TYPE, CB_GETCOUNT, 0, 0));
    uitest::PressButton(dialog, IDCANCEL);
  });
  // Cancelling yields a null pointer and leaves the tree as it was, so callers must test the
  // result.
  EXPECT_EQ(top->NeuesSubmodul2(), nullptr);
  EXPECT_EQ(types, 70);
  EXPECT_TRUE(top->SubModules().IsEmpty());
}

TEST_F(EditDialogsTest, TheCopyDialogProposesANameAndCopiesAsSibling) {
  // The numbers are x, y, height and width, in that order, so this box is 3 high and 4 wide. The
  // line is stored before Add so that the module starts out with it.
  seas.Layout().SetLine(L"T_CGRectangle", L"1 2 3 4 0");
  auto* t = top->Add<CGRectangle>(L"CGRectangle", L"T", nullptr, L"Text9");
  std::wstring prompt;
  std::wstring proposal;
  bool optionsEnabled = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    prompt = uitest::WindowText(GetDlgItem(dialog, IDC_CG_PROMPT));
    proposal = uitest::WindowText(GetDlgItem(dialog, IDC_CG_NAME));
    // Joined with && so that true means both options are enabled. The test for a given target
    // joins them with || and starts from true, so that false there means both are disabled.
    optionsEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CG_AS_SUBMODULE)) &&
                     IsWindowEnabled(GetDlgItem(dialog, IDC_CG_RECURSIVE));
    SaveWindowPicture(dialog, L"zandrel-copy-module-dialog.png");
    uitest::PressButton(dialog, IDOK);
  });
  CGraphMod* copy = t->Klonen(nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(prompt, L"Name for copy of 'Text9':");
  // The trailing number is counted up as a whole, 9 to 10. A name without a number gets a 2
  // instead, as T becomes T2 in the next test.
  EXPECT_EQ(proposal, L"Text10");
  EXPECT_TRUE(optionsEnabled);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->InstanceName(), L"Text10");
  EXPECT_EQ(copy->ContainerModule(), top);
  EXPECT_EQ(static_cast<CGRectangle*>(copy)->Width(), 4.0f);
}

TEST_F(EditDialogsTest, CopyingBelowATargetForbidsTheOptions) {
  auto* t = top->Add<CGRectangle>(L"CGRectangle", L"T");
  auto* target = top->Add<CGRectangle>(L"CGRectangle", L"Target");
  bool optionsEnabled = true;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    optionsEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CG_AS_SUBMODULE)) ||
                     IsWindowEnabled(GetDlgItem(dialog, IDC_CG_RECURSIVE));
    uitest::PressButton(dialog, IDOK);
  });
  // With a target the copy goes below that module, whereas Klonen(nullptr) puts it next to the
  // source.
  CGraphMod* copy = t->Klonen(target);
  EXPECT_FALSE(optionsEnabled);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ContainerModule(), target);
  EXPECT_EQ(copy->InstanceName(), L"T2");
}

namespace {

// CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE that a user's
// choice would cause is therefore sent by hand; without it the dialog would not update its
// dependent fields.
void ChangeSelection(HWND dialog, int comboId, int index) {
  HWND combo = GetDlgItem(dialog, comboId);
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Pumping after the press lets posted messages run, so a following StillOpen or message text check
// sees the finished reaction.
void Click(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

// A check box changes its state only when clicked itself.
void Toggle(HWND dialog, int id) {
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  uitest::PumpPending();
}

// The reported length leaves out the terminating null, but CB_GETLBTEXT writes one, hence the
// extra character that is cut off again. For "P" the length is 1, the buffer 2 and the result 1
// character long. A bad index gives a negative length and so an empty string.
std::wstring ComboText(HWND dialog, int comboId, int index) {
  HWND combo = GetDlgItem(dialog, comboId);
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length < 0)
    return L"";
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The list box counterpart of ComboText, with the same spare character for the null and the same
// empty result for a bad index. Leading tabs are kept, and the select dialog's test relies on
// them.
std::wstring ListText(HWND dialog, int listId, int index) {
  HWND list = GetDlgItem(dialog, listId);
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length < 0)
    return L"";
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Visibility is asked as well because IsWindow alone would also count a window that is hidden but
// not yet destroyed.
bool StillOpen(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

}  // namespace

TEST_F(EditDialogsTest, TheCreateDeleteDialogOpensInDeleteModeAndDeletesTheChosenModule) {
  auto* keep = top->Add<CGRectangle>(L"CGRectangle", L"Keep", nullptr, L"Kept box");
  keep->Loeschbar(0);
  top->Add<CGRectangle>(L"CGRectangle", L"R1", nullptr, L"Box one");
  top->Add<CGRectangle>(L"CGRectangle", L"R2", nullptr, L"Box two");
  // Deleting asks for confirmation, and IDYES is the answer that lets it go ahead.
  AfxSetMessageBoxSuppressed(true, IDYES);
  int titles = 0;
  std::wstring okText;
  bool typeEnabled = true;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    titles = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NGM_TITLE, CB_GETCOUNT, 0, 0));
    okText = uitest::WindowText(GetDlgItem(dialog, IDOK));
    typeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_NGM_TYPE)) != FALSE;
    SaveWindowPicture(dialog, L"zandrel-create-delete-dialog.png");
    // Typing "Box t" picks the second deletable module.
    SetDlgItemTextW(dialog, IDC_NGM_TITLE, L"Box t");
    // The edit notification is sent explicitly so that the dialog looks for a module matching the
    // new text. "Box t" fits "Box two" but not "Box one".
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NGM_TITLE, CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_NGM_TITLE)));
    Click(dialog, IDOK);
  });
  top->NeuesSubmodul();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(titles, 2);  // the undeletable module is not offered
  EXPECT_EQ(okText, L"Delete");
  EXPECT_FALSE(typeEnabled);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Delete graphics module 'Box two'\nincluding all sub-modules?");
  // Keep and R1 remain of the three modules.
  EXPECT_EQ(top->SubModules().GetCount(), 2);
  EXPECT_EQ(top->FindModuleByName(L"R2"), nullptr);
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"RemoveModuleFromTreeView");
}

TEST_F(EditDialogsTest, TheCreateDeleteDialogCreatesInCreateModeFromAtMost64Types) {
  for (int i = 0; i < 70; ++i)
    project.AddListLine(L"GraphModList", (L"CGRectangle Type" + std::to_wstring(i) + L" 12").c_str());
  bool titleEnabled = true;
  bool okEnabled = true;
  int types = 0;
  std::wstring title;
  std::wstring bitmap;
  std::wstring okText;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // Without deletable sub-modules delete mode has nothing to offer.
    titleEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_NGM_TITLE)) != FALSE;
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    // Entry 0 is create mode, and the dialog opens in delete mode. The two enabled states above
    // must be read before this switch, since they describe delete mode.
    ChangeSelection(dialog, IDC_NGM_MODE, 0);
    types = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NGM_TYPE, CB_GETCOUNT, 0, 0));
    // Types stand in the order they were added, so index 3 is Type3. Choosing it fills the title
    // with that name and the bitmap field with the line's number, 12.
    ChangeSelection(dialog, IDC_NGM_TYPE, 3);
    title = uitest::WindowText(GetDlgItem(dialog, IDC_NGM_TITLE));
    bitmap = uitest::WindowText(GetDlgItem(dialog, IDC_NGM_BITMAP));
    okText = uitest::WindowText(GetDlgItem(dialog, IDOK));
    // Both proposals are overwritten, so the name and the bitmap id checked at the end can only
    // come from the edit fields.
    SetDlgItemTextW(dialog, IDC_NGM_TITLE, L"My box");
    SetDlgItemTextW(dialog, IDC_NGM_BITMAP, L"7");
    Click(dialog, IDOK);
  });
  top->NeuesSubmodul();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_FALSE(titleEnabled);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(types, 64);
  EXPECT_EQ(title, L"Type3");
  EXPECT_EQ(bitmap, L"12");
  EXPECT_EQ(okText, L"Create");
  ASSERT_EQ(top->SubModules().GetCount(), 1);
  auto* created = static_cast<CModule*>(top->SubModules().GetHead());
  // The instance name is the class name without its first letter.
  EXPECT_EQ(created->InstanceName(), L"GRectangle");
  EXPECT_EQ(created->UserIfName(), L"My box");
  EXPECT_EQ(created->BitmapId(), 7);
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"AddModuleToTreeView");
}

TEST_F(EditDialogsTest, CreateModeWithoutTypesReportsTheConfigurationErrorInGerman) {
  AfxSetMessageBoxSuppressed(true, IDOK);
  bool typeEnabled = true;
  bool okEnabled = true;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // No GraphModList line was added, so switching to create mode is what triggers the message. OK
    // stays disabled afterwards, which is why the dialog has to be left with IDCANCEL.
    ChangeSelection(dialog, IDC_NGM_MODE, 0);
    typeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_NGM_TYPE)) != FALSE;
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    Click(dialog, IDCANCEL);
  });
  top->NeuesSubmodul();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_FALSE(typeEnabled);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(AfxGetLastMessageBoxText(),
            L"KONFIGURATIONSFEHLER\nIm ApplicationSea konnte keine Liste g\u00fcltiger\nGraphik-Module gefunden werden.");
  EXPECT_TRUE(top->SubModules().IsEmpty());
}

TEST_F(EditDialogsTest, TheSelectDialogListsTheTreeLastFirstAndStaysWithoutSelection) {
  auto* a = top->Add<CGRectangle>(L"CGRectangle", L"A");
  top->Add<CGRectangle>(L"CGRectangle", L"A1", a);
  top->Add<CGRectangle>(L"CGRectangle", L"B");
  std::vector<std::wstring> lines;
  bool stayed = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The listing starts with the root, goes through siblings from last to first, and puts
    // children right after their parent. P, B, A, A1 is the result, with a tab only before A1,
    // which lies one level below the page's direct children.
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, IDC_SG_LIST, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      lines.push_back(ListText(dialog, IDC_SG_LIST, i));
    SaveWindowPicture(dialog, L"zandrel-select-module-dialog.png");
    Click(dialog, IDOK);
    stayed = StillOpen(dialog);
    // Index 3 is the line of A1. Before this nothing was selected, and OK had to leave the dialog
    // open.
    SendDlgItemMessageW(dialog, IDC_SG_LIST, LB_SETCURSEL, 3, 0);
    Click(dialog, IDOK);
  });
  CSelectGraphmodDialog dialog(top);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"P", L"B", L"A", L"\tA1"}));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(dialog.m_module, top->FindModuleByName(L"A1"));
}

TEST_F(EditDialogsTest, TheOrderDialogRefusesImpossibleOperations) {
  auto* a = top->Add<CGRectangle>(L"CGRectangle", L"A");
  auto* inner = top->Add<CGRectangle>(L"CGRectangle", L"Inner", a);
  auto* deeper = top->Add<CGRectangle>(L"CGRectangle", L"Deeper", inner);
  auto* b = top->Add<CGRectangle>(L"CGRectangle", L"B");
  AfxSetMessageBoxSuppressed(true, IDOK);
  // The lambda never picks the module to be moved, so m_a comes out as the first candidate, a.
  CObList candidates;
  candidates.AddTail(a);
  candidates.AddTail(b);
  std::vector<std::wstring> entriesB;
  bool refusedInFrontOfPage = false;
  bool refusedIntoOwnTree = false;
  std::wstring refusal;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // Entries run P, B, A, Inner, Deeper at indexes 0 to 4, and the selections below rely on these
    // positions. Changing the tree above shifts them.
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, IDC_RF_B, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      entriesB.push_back(ComboText(dialog, IDC_RF_B, i));
    SaveWindowPicture(dialog, L"zandrel-order-dialog.png");
    // A in front of the page.
    CheckRadioButton(dialog, IDC_RF_NO_CHANGE, IDC_RF_BACKGROUND, IDC_RF_IN_FRONT);
    Click(dialog, IDOK);
    refusedInFrontOfPage = StillOpen(dialog);
    // The text is copied before the second refused operation, so it belongs to the first one.
    refusal = AfxGetLastMessageBoxText().GetString();
    // A a sub-module of Deeper, which lies inside A.
    SendDlgItemMessageW(dialog, IDC_RF_B, CB_SETCURSEL, 4, 0);
    CheckRadioButton(dialog, IDC_RF_NO_CHANGE, IDC_RF_BACKGROUND, IDC_RF_SUBMODULE);
    Click(dialog, IDOK);
    refusedIntoOwnTree = StillOpen(dialog);
    // A behind B is fine.
    SendDlgItemMessageW(dialog, IDC_RF_B, CB_SETCURSEL, 1, 0);
    CheckRadioButton(dialog, IDC_RF_NO_CHANGE, IDC_RF_BACKGROUND, IDC_RF_BEHIND);
    Click(dialog, IDOK);
  });
  CReihenfolgeGMDialog dialog(&candidates, top);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(entriesB, (std::vector<std::wstring>{L"P", L" B", L" A", L" ->Inner", L" ->->Deeper"}));
  EXPECT_TRUE(refusedInFrontOfPage);
  EXPECT_EQ(refusal, L"This operation is not possible.");
  EXPECT_TRUE(refusedIntoOwnTree);
  EXPECT_EQ(dialog.m_a, a);
  EXPECT_EQ(dialog.m_b, b);
  EXPECT_EQ(dialog.m_operation, CReihenfolgeGMDialog::kBehind);
  // A sub-module of the page, or A a sub-module of B, is possible.
  EXPECT_TRUE(CReihenfolgeGMDialog::Possible(CReihenfolgeGMDialog::kSubModuleOf, a, top, top));
  // A module cannot go behind itself, but moving it to the foreground passes even with the same
  // module given twice.
  EXPECT_FALSE(CReihenfolgeGMDialog::Possible(CReihenfolgeGMDialog::kBehind, a, a, top));
  EXPECT_TRUE(CReihenfolgeGMDialog::Possible(CReihenfolgeGMDialog::kForeground, a, a, top));
  (void)deeper;
}

TEST_F(EditDialogsTest, AligningRightMovesTheModuleAndKeepsItsWidth) {
  // With x 2, y 1, height 4 and width 3, the right edge starts at 5.
  seas.Layout().SetLine(L"R_CGRectangle", L"2 1 4 3 0");
  auto* r = top->Add<CGRectangle>(L"CGRectangle", L"R");
  ASSERT_EQ(r->XPos(), 2.0f);
  bool rightEnabled = false;
  bool leftEnabled = true;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The box is ticked before the field is filled, because the ticked action decides which fields
    // are enabled.
    Toggle(dialog, IDC_AL_ALIGN_RIGHT);
    rightEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_AL_RIGHT)) != FALSE;
    leftEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_AL_LEFT)) != FALSE;
    SetDlgItemTextW(dialog, IDC_AL_RIGHT, L"10");
    SaveWindowPicture(dialog, L"zandrel-align-dialog.png");
    Click(dialog, IDOK);
  });
  r->DoAlign();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_TRUE(rightEnabled);
  EXPECT_FALSE(leftEnabled);
  // The new x is the requested right edge less the unchanged width, 10 - 3 = 7. The stored layout
  // line follows, again with height before width.
  EXPECT_EQ(r->XPos(), 7.0f);
  EXPECT_EQ(r->YPos(), 1.0f);
  EXPECT_EQ(r->Width(), 3.0f);
  EXPECT_EQ(r->Height(), 4.0f);
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::FileLine(seas.Layout(), L"R_CGRectangle"),
            L"R_CGRectangle:\t7.000000 1.000000 4.000000 3.000000 0 ");
}

TEST_F(EditDialogsTest, AligningRefusesNoRectangleAndExcludingActions) {
  seas.Layout().SetLine(L"R_CGRectangle", L"2 1 4 3 0");
  auto* r = top->Add<CGRectangle>(L"CGRectangle", L"R");
  AfxSetMessageBoxSuppressed(true, IDOK);
  bool stayedOnNarrow = false;
  bool stayedOnExcluding = false;
  std::wstring narrowText;
  std::wstring centreAfterApply;
  bool boxesCleared = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    // The left edge is at 2, so a right edge of 1 would leave a width of -1, and OK is refused.
    Toggle(dialog, IDC_AL_ADJUST_WIDTH);
    SetDlgItemTextW(dialog, IDC_AL_RIGHT, L"1");
    Click(dialog, IDOK);
    stayedOnNarrow = StillOpen(dialog);
    narrowText = AfxGetLastMessageBoxText().GetString();
    // Adjusting the width stays ticked while horizontal centring is added. A right edge of 9 would
    // be fine by itself, so this refusal comes from the combination.
    Toggle(dialog, IDC_AL_CENTER_H);
    SetDlgItemTextW(dialog, IDC_AL_RIGHT, L"9");
    Click(dialog, IDOK);
    stayedOnExcluding = StillOpen(dialog);
    // Apply centres vertically around 6, clears the boxes and stays.
    Toggle(dialog, IDC_AL_ADJUST_WIDTH);
    // These second toggles untick the two excluding actions, which leaves vertical centring as the
    // only one when Apply is clicked.
    Toggle(dialog, IDC_AL_CENTER_H);
    Toggle(dialog, IDC_AL_CENTER_V);
    SetDlgItemTextW(dialog, IDC_AL_CENTER_Y, L"6");
    SetDlgItemTextW(dialog, IDC_AL_RIGHT, L"5");
    Click(dialog, IDC_AL_APPLY);
    centreAfterApply = uitest::WindowText(GetDlgItem(dialog, IDC_AL_CENTER_Y));
    boxesCleared = IsDlgButtonChecked(dialog, IDC_AL_CENTER_V) == BST_UNCHECKED;
    Click(dialog, IDCANCEL);
  });
  CAusrichtenDialog dialog(r);
  // Cancel does not undo what Apply already did: the dialog reports IDCANCEL, yet the module has
  // moved.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayedOnNarrow);
  EXPECT_EQ(narrowText, L"This operation is not possible.");
  EXPECT_TRUE(stayedOnExcluding);
  EXPECT_EQ(r->XPos(), 2.0f);
  EXPECT_EQ(r->Width(), 3.0f);
  // Centred on 6 with a height of 4, the top lies at 6 - 4 / 2 = 4. The x position and width still
  // have their first values, so the refused actions changed nothing.
  EXPECT_EQ(r->YPos(), 4.0f);
  EXPECT_EQ(r->Height(), 4.0f);
  EXPECT_EQ(centreAfterApply, L"6");
  EXPECT_TRUE(boxesCleared);
}
