// The module editing dialogs as real modal windows, ended from inside their
// loops: the new-module dialog and the copy dialog, with their pictures.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "ModuleTreeFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"


namespace {

void SavePictureOf(HWND window, const wchar_t* fileName) {
  RECT outer;
  GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), fileName));
}

class EditDialogsTest : public ModuleTreeTest {
protected:
  void SetUp() override {
    ModuleTreeTest::SetUp();
    top->TheProjectSea(&project);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    ModuleTreeTest::TearDown();
  }

  CResourceSea project{4001};
};

}  // namespace

TEST_F(EditDialogsTest, TheNewModuleDialogCreatesTheChosenTypeUnderAUniqueName) {
  project.AddListLine(L"GraphModList", L"CGRectangle Rectangle 12");
  project.AddListLine(L"GraphModList", L"CGFrame Frame 14");
  AfxSetMessageBoxSuppressed(true, IDOK);
  std::wstring icon;
  int types = 0;
  bool stayedOnEmptyName = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    icon = uitest::WindowText(GetDlgItem(dialog, IDC_NG_ICON));
    types = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NG_TYPE, CB_GETCOUNT, 0, 0));
    uitest::PressButton(dialog, IDOK);
    uitest::PumpPending();
    stayedOnEmptyName = IsWindow(dialog) && IsWindowVisible(dialog);
    SetDlgItemTextW(dialog, IDC_NG_NAME, L"Box 1");
    SavePictureOf(dialog, L"zandrel-new-module-dialog.png");
    uitest::PressButton(dialog, IDOK);
  });
  CGraphMod* created = top->NeuesSubmodul2();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(types, 2);
  EXPECT_EQ(icon, L"12");
  EXPECT_TRUE(stayedOnEmptyName);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"The module needs a name.");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->InstanceName(), L"Box_1");
  EXPECT_EQ(created->UserIfName(), L"Box 1");
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CGRectangle)));
  EXPECT_EQ(created->TheProjectSea(), &project);
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"AddModuleToTreeView");
}

TEST_F(EditDialogsTest, TheNewModuleDialogOffersUpTo250Types) {
  for (int i = 0; i < 70; ++i)
    project.AddListLine(L"GraphModList", (L"CGRectangle Type" + std::to_wstring(i) + L" 12").c_str());
  EXPECT_EQ(ReadGraphModList(&project, 250).size(), 70u);
  EXPECT_EQ(ReadGraphModList(&project, 64).size(), 64u);
  int types = 0;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    types = static_cast<int>(SendDlgItemMessageW(dialog, IDC_NG_TYPE, CB_GETCOUNT, 0, 0));
    uitest::PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(top->NeuesSubmodul2(), nullptr);
  EXPECT_EQ(types, 70);
  EXPECT_TRUE(top->SubModules().IsEmpty());
}

TEST_F(EditDialogsTest, TheCopyDialogProposesANameAndCopiesAsSibling) {
  seas.Layout().SetLine(L"T_CGRectangle", L"1 2 3 4 0");
  auto* t = top->Add<CGRectangle>(L"CGRectangle", L"T", nullptr, L"Text9");
  std::wstring prompt;
  std::wstring proposal;
  bool optionsEnabled = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    prompt = uitest::WindowText(GetDlgItem(dialog, IDC_CG_PROMPT));
    proposal = uitest::WindowText(GetDlgItem(dialog, IDC_CG_NAME));
    optionsEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CG_AS_SUBMODULE)) &&
                     IsWindowEnabled(GetDlgItem(dialog, IDC_CG_RECURSIVE));
    SavePictureOf(dialog, L"zandrel-copy-module-dialog.png");
    uitest::PressButton(dialog, IDOK);
  });
  CGraphMod* copy = t->Klonen(nullptr);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(prompt, L"Name for copy of 'Text9':");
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
  CGraphMod* copy = t->Klonen(target);
  EXPECT_FALSE(optionsEnabled);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ContainerModule(), target);
  EXPECT_EQ(copy->InstanceName(), L"T2");
}
