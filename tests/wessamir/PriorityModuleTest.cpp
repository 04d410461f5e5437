// The main-thread priority module: the stored priority applied at phase
// Create (and created from the thread's own on the first start), the dialog
// as a real modeless window with its five entries and preselection, OK and
// Cancel, and several dialogs at once, each deleting itself.
#include <wessamir/collector/PriorityModule.h>

#include <cadrimo/ModuleMaker.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"

namespace prioritymoduletest {

using namespace wessamirdialogs;

// Id of the combo box with the priorities. The key below begins with the name given to
// module.Create(), "Main", so the two have to change together.
constexpr int kCombo = 3018;
constexpr const wchar_t* kKey = L"Main_Priority";

// The tests change the priority of the very thread they run on. Each therefore starts at normal,
// whatever the thread had, and gives the old value back at the end.
class PriorityModule : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Has to be read before the next line overwrites it.
    m_original = GetThreadPriority(GetCurrentThread());
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    module.Create(L"Main", nullptr);
  }
  void TearDown() override {
    // The dialogs belong to themselves and the module gives out no list of them, so leftovers of a
    // failed test are found by class. Windows that existed when the fixture was built are spared.
    for (HWND dialog : uitest::WindowsOfClass(uitest::kDialogClass))
      if (!m_before.count(dialog))
        DestroyWindow(dialog);
    uitest::PumpPending();
    SetThreadPriority(GetCurrentThread(), m_original);
    DialogFixture::TearDown();
  }
  static CResourceSea& Sea() { return *CSeaBase::ApplicationSea(); }
  static int Priority() { return GetThreadPriority(GetCurrentThread()); }
  // Opens a dialog through the module and returns its window.
  HWND Popup() {
    // OnPopupDialog() returns no window, so the new one is found by comparing the dialogs before
    // and after. This works with other priority dialogs still open.
    const std::set<HWND> before = uitest::WindowsOfClass(uitest::kDialogClass);
    module.OnPopupDialog();
    uitest::PumpPending();
    for (HWND dialog : uitest::WindowsOfClass(uitest::kDialogClass))
      if (!before.count(dialog))
        return dialog;
    ADD_FAILURE() << "no priority dialog";
    return nullptr;
  }
  // Gives CB_ERR, which is -1, when nothing is selected.
  static int Selected(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, kCombo, CB_GETCURSEL, 0, 0)); }
  static std::vector<std::wstring> Entries(HWND dialog) {
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, kCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is told no buffer size. The longest entries have 28 characters, so 64 leaves
      // ample room.
      wchar_t text[64] = {};
      SendDlgItemMessageW(dialog, kCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  // CB_SETCURSEL sends the dialog no notice of a changed selection, so OK has to read the choice
  // from the box itself.
  static void Choose(HWND dialog, int index) { SendDlgItemMessageW(dialog, kCombo, CB_SETCURSEL, index, 0); }

  CPriorityModule module;
  int m_original = 0;
  std::set<HWND> m_before = uitest::WindowsOfClass(uitest::kDialogClass);
};

TEST_F(PriorityModule, IsMadeByItsRegisteredName) {
  EXPECT_EQ(CModuleRegister().SearchModule(L"CPriorityModule"), RUNTIME_CLASS(CPriorityModule));
  // The maker hands over a new object, which the caller must delete.
  CModule* made = CModuleMaker::CreateModule(L"CPriorityModule", L"Other", L"", L"", 12, nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPriorityModule)));
  delete made;
}

TEST_F(PriorityModule, FirstStartStoresTheThreadsOwnPriority) {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  // The key must be absent for this to be a first start. The fallback 99 further down is no thread
  // priority, so a key that was not written would be noticed.
  ASSERT_FALSE(Sea().HasEntry(kKey));
  EXPECT_EQ(module.OnSpecialCreate(), 0);
  EXPECT_EQ(module.m_priority, THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(Sea().LookupGetInt(kKey, 0, 99), THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(Priority(), THREAD_PRIORITY_BELOW_NORMAL);
}

TEST_F(PriorityModule, StoredLowestIsAppliedAndPreselected) {
  Sea().LookupSetInt(kKey, -2);
  module.OnSpecialCreate();
  EXPECT_EQ(Priority(), THREAD_PRIORITY_LOWEST);
  HWND dialog = Popup();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(uitest::WindowText(dialog), L"Set Main Thread Priority");
  EXPECT_EQ(Entries(dialog), (std::vector<std::wstring>{L"THREAD_PRIORITY_HIGHEST", L"THREAD_PRIORITY_ABOVE_NORMAL",
                                                        L"THREAD_PRIORITY_NORMAL", L"THREAD_PRIORITY_BELOW_NORMAL",
                                                        L"THREAD_PRIORITY_LOWEST"}));
  // The entries run from highest (2) down to lowest (-2), so the index is 2 minus the priority: 2
  // - (-2) = 4.
  EXPECT_EQ(Selected(dialog), 4);
  EXPECT_EQ(Text(dialog, kCombo), L"THREAD_PRIORITY_LOWEST");
  SaveDialogPicture(dialog, L"wessamir-priority-dialog.png");
  Click(dialog, IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(Priority(), THREAD_PRIORITY_LOWEST);
}

// A value none of the five is applied as it stands; the dialog then selects
// nothing, and OK without a selection closes it without a change.
TEST_F(PriorityModule, StoredUnlistedValueIsAppliedAndSelectsNothing) {
  // Time critical is 15 and is not among the five entries.
  Sea().LookupSetInt(kKey, THREAD_PRIORITY_TIME_CRITICAL);
  module.OnSpecialCreate();
  EXPECT_EQ(Priority(), THREAD_PRIORITY_TIME_CRITICAL);
  HWND dialog = Popup();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Selected(dialog), CB_ERR);
  Click(dialog, IDOK);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(module.m_priority, THREAD_PRIORITY_TIME_CRITICAL);
  EXPECT_EQ(Priority(), THREAD_PRIORITY_TIME_CRITICAL);
  EXPECT_EQ(Sea().LookupGetInt(kKey, 0, 99), THREAD_PRIORITY_TIME_CRITICAL);
}

TEST_F(PriorityModule, OkAppliesAndStoresTheChoiceCancelChangesNothing) {
  module.OnSpecialCreate();
  ASSERT_EQ(Priority(), THREAD_PRIORITY_NORMAL);
  HWND cancelled = Popup();
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(Selected(cancelled), 2);
  // Index 1 is above normal. Choosing it alone must not touch the thread, the module or the sea;
  // that is left to OK.
  Choose(cancelled, 1);
  Click(cancelled, IDCANCEL);
  EXPECT_FALSE(IsWindow(cancelled));
  EXPECT_EQ(Priority(), THREAD_PRIORITY_NORMAL);
  EXPECT_EQ(Sea().LookupGetInt(kKey, 0, 99), THREAD_PRIORITY_NORMAL);

  HWND dialog = Popup();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, 1);
  Click(dialog, IDOK);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(module.m_priority, THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_EQ(Priority(), THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_EQ(Sea().LookupGetInt(kKey, 0, 99), THREAD_PRIORITY_ABOVE_NORMAL);
}

// Re-reading the seas takes the stored value but leaves the thread alone;
// saving writes the module's value.
TEST_F(PriorityModule, ReReadingTheSeasDoesNotApply) {
  module.OnSpecialCreate();
  Sea().LookupSetInt(kKey, THREAD_PRIORITY_HIGHEST);
  // Takes over the value 2 into m_priority, while the thread stays at 0, normal. After such a
  // re-read the module's value and the thread's may therefore differ.
  module.OnSpecialReReadSeas();
  EXPECT_EQ(module.m_priority, THREAD_PRIORITY_HIGHEST);
  EXPECT_EQ(Priority(), THREAD_PRIORITY_NORMAL);
  module.m_priority = THREAD_PRIORITY_LOWEST;
  module.OnSpecialFileSave();
  EXPECT_EQ(Sea().LookupGetInt(kKey, 0, 99), THREAD_PRIORITY_LOWEST);
}

TEST_F(PriorityModule, TwoPopupsGiveTwoIndependentDialogs) {
  module.OnSpecialCreate();
  HWND first = Popup();
  HWND second = Popup();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Index 0 is highest. OK in the second window changes the thread, but the first window is
  // neither closed nor brought up to date.
  Choose(second, 0);
  Click(second, IDOK);
  EXPECT_FALSE(IsWindow(second));
  ASSERT_TRUE(IsWindow(first));
  // The first dialog still shows what it was opened with.
  EXPECT_EQ(Selected(first), 2);
  EXPECT_EQ(Priority(), THREAD_PRIORITY_HIGHEST);
  Click(first, IDCANCEL);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(Priority(), THREAD_PRIORITY_HIGHEST);
}

}  // namespace prioritymoduletest
