#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace {

class CBrowseParent : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Browse parent", WS_POPUP | WS_VISIBLE, 80, 80, 500,
                    300, nullptr, nullptr) != FALSE;
  }
  std::vector<std::pair<WPARAM, LPARAM>> completed;

protected:
  LRESULT OnCompleted(WPARAM w, LPARAM l) {
    completed.push_back({w, l});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBrowseParent, CWnd)
  ON_REGISTERED_MESSAGE(WM_XEDITBROWSE_COMPLETED, OnCompleted)
END_MESSAGE_MAP()

// Opens the flag computation for the tests.
class CTestEditBrowse : public CXEditBrowseCtrl {
public:
  using CXEditBrowseCtrl::ComputeDialogFlags;
};

class XEditBrowseTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    font.CreatePointFont(90, L"MS Shell Dlg");
  }
  void Create(int width) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                            CRect(10, 10, 10 + width, 34), &parent, 301));
    edit.SetFont(&font);
  }
  void TearDown() override {
    edit.DestroyWindow();
    parent.DestroyWindow();
    uitest::PumpPending();
  }
  std::wstring Shown() { return uitest::WindowText(edit.m_hWnd); }

  CBrowseParent parent;
  CFont font;
  CTestEditBrowse edit;
};

TEST(XEditBrowseMessageTest, RegisteredUnderItsName) {
  EXPECT_GE(WM_XEDITBROWSE_COMPLETED, 0xC000u);
  EXPECT_EQ(WM_XEDITBROWSE_COMPLETED, RegisterWindowMessageW(L"WM_XEDITBROWSE_COMPLETED"));
}

TEST_F(XEditBrowseTest, ShownTextNamesTheSelection) {
  Create(400);
  edit.PrepareIdNameBrowser();
  EXPECT_EQ(Shown(), L"\u2015\u2015") << "empty map";
  edit.AddItem(3, L"three");
  edit.AddItem(1, L"one");
  edit.AddItem(2, L"two");
  const struct {
    std::set<int> selection;
    std::wstring text;
  } cases[] = {
      {{}, L"\u2015\u2015"},
      {{-1}, L"(all)"},
      {{-1, 2}, L"(all)"},
      {{3, 1}, L"one, three"},
      {{2}, L"two"},
      {{7}, L"?"},
  };
  for (const auto& c : cases) {
    edit.SetSelection(c.selection);
    edit.UpdateSelectionText();
    EXPECT_EQ(Shown(), c.text);
  }
  edit.SetSelectionAll();
  EXPECT_EQ(Shown(), L"?") << "setters leave the text to UpdateSelectionText";
  edit.SetSelection(2);
  EXPECT_EQ(edit.TheSelection(), (std::set<int>{2}));
  edit.SetSelectionNone();
  EXPECT_TRUE(edit.TheSelection().empty());

  edit.ResetTheMap();
  edit.SetSelection(1);
  edit.UpdateSelectionText();
  EXPECT_EQ(Shown(), L"\u2015\u2015") << "an empty map whatever the selection";
}

TEST_F(XEditBrowseTest, NamesThatDoNotFitEndInAnEllipsis) {
  Create(130);
  edit.PrepareIdNameBrowser();
  std::map<int, CString> map;
  for (int id = 1; id <= 6; ++id)
    map[id] = CString(L"Name") + CString(std::to_wstring(id).c_str());
  edit.SetTheMap(map);
  edit.SetSelection(std::set<int>{1, 2, 3, 4, 5, 6});
  edit.UpdateSelectionText();
  const std::wstring shown = Shown();
  ASSERT_GE(shown.size(), 8u);
  EXPECT_EQ(shown.substr(0, 5), L"Name1");
  EXPECT_EQ(shown.substr(shown.size() - 3), L", \u2026") << shown;
  EXPECT_EQ(shown.find(L"Name6"), std::wstring::npos) << shown;

  // Wider: everything fits, and a size message recomputes the text.
  edit.MoveWindow(10, 10, 600, 24);
  EXPECT_EQ(Shown(), L"Name1, Name2, Name3, Name4, Name5, Name6");
}

TEST_F(XEditBrowseTest, FileDialogFlags) {
  Create(300);
  const struct {
    bool open;
    DWORD additional;
    DWORD flags;
  } cases[] = {
      {true, 0, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT},
      {false, 0,
       OFN_NOREADONLYRETURN | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR |
           OFN_DONTADDTORECENT},
      {true, OFN_ENABLESIZING,
       OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT},
  };
  for (const auto& c : cases) {
    CTestEditBrowse local;
    ASSERT_TRUE(local.Create(WS_CHILD, CRect(0, 0, 100, 20), &parent, 302));
    if (c.open)
      local.PrepareFileOpenBrowser(L"Texts|*.txt||", L"txt", L"C:\\");
    else
      local.PrepareFileSaveAsBrowser(L"Texts|*.txt||");
    local.SetAdditionalFileFlags(c.additional);
    local.ComputeDialogFlags();
    EXPECT_EQ(local.GetDialogFlags(), c.flags) << (c.open ? "open" : "save");
    EXPECT_EQ(local.GetMode(), CMFCEditBrowseCtrl::BrowseMode_Default);
    local.DestroyWindow();
  }
  edit.SetAdditionalFileFlags(OFN_ENABLESIZING);
  edit.SetAdditionalFileFlags(OFN_SHOWHELP);
  edit.ComputeDialogFlags();
  EXPECT_EQ(edit.GetDialogFlags() & (OFN_ENABLESIZING | OFN_SHOWHELP),
            static_cast<DWORD>(OFN_ENABLESIZING | OFN_SHOWHELP))
      << "additional flags are ORed in";
}

TEST_F(XEditBrowseTest, CancellingTheFileDialogChangesNothing) {
  Create(300);
  edit.PrepareFileOpenBrowser(L"Texts|*.txt||", L"txt", nullptr);
  edit.SetWindowText(L"before");
  uitest::WhenShown watch(uitest::kDialogClass, [](HWND dialog) {
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  edit.BrowseNow();
  ASSERT_TRUE(uitest::PumpUntil([&] { return watch.Fired() || watch.TimedOut(); }, 8000));
  uitest::PumpFor(100);
  EXPECT_TRUE(watch.Fired());
  EXPECT_EQ(Shown(), L"before");
  EXPECT_TRUE(parent.completed.empty());
}

// The first visible edit field of the file dialog (its file name).
HWND FileNameEdit(HWND dialog) {
  struct Search {
    HWND found = nullptr;
  } search;
  ::EnumChildWindows(
      dialog,
      [](HWND hWnd, LPARAM p) -> BOOL {
        wchar_t name[32] = {};
        ::GetClassNameW(hWnd, name, 32);
        if (_wcsicmp(name, L"Edit") == 0 && ::IsWindowVisible(hWnd)) {
          reinterpret_cast<Search*>(p)->found = hWnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(XEditBrowseTest, AChosenFileIsShownReportedAndOfferedToTheNextDialog) {
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"LumetraEditBrowse.txt";
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);

  Create(300);
  edit.PrepareFileOpenBrowser(L"Texts|*.txt||", L"txt", temp);
  edit.SetNotifyTag(5);
  std::wstring offered;
  auto choose = [&](HWND dialog) {
    uitest::PumpFor(100);
    HWND name = FileNameEdit(dialog);
    ASSERT_NE(name, nullptr);
    offered = uitest::WindowText(name);
    ::SetWindowTextW(name, path.c_str());
    uitest::PressButton(dialog, IDOK);
  };
  {
    uitest::WhenShown watch(uitest::kDialogClass, choose);
    edit.BrowseNow();
    ASSERT_TRUE(uitest::PumpUntil([&] { return watch.Fired() || watch.TimedOut(); }, 8000));
    uitest::PumpUntil([&] { return !parent.completed.empty(); }, 3000);
  }
  EXPECT_EQ(_wcsicmp(Shown().c_str(), path.c_str()), 0) << Shown();
  EXPECT_EQ(parent.completed, (std::vector<std::pair<WPARAM, LPARAM>>{{5, 0}}));

  // Another control without a default name starts with that choice.
  CXEditBrowseCtrl other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 300, 74), &parent, 303));
  other.PrepareFileSaveAsBrowser(L"Texts|*.txt||");
  {
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND dialog) {
      uitest::PumpFor(100);
      HWND name = FileNameEdit(dialog);
      offered = name ? uitest::WindowText(name) : L"";
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    other.BrowseNow();
    ASSERT_TRUE(uitest::PumpUntil([&] { return watch.Fired() || watch.TimedOut(); }, 8000));
    uitest::PumpFor(50);
  }
  EXPECT_NE(offered.find(L"LumetraEditBrowse.txt"), std::wstring::npos) << offered;

  // A default file name takes its place.
  other.SetDefaultFilename(L"proposed.txt");
  {
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND dialog) {
      uitest::PumpFor(100);
      HWND name = FileNameEdit(dialog);
      offered = name ? uitest::WindowText(name) : L"";
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    other.BrowseNow();
    ASSERT_TRUE(uitest::PumpUntil([&] { return watch.Fired() || watch.TimedOut(); }, 8000));
    uitest::PumpFor(50);
  }
  EXPECT_EQ(offered, L"proposed.txt");
  other.DestroyWindow();
  ::DeleteFileW(path.c_str());
}

class XEditBrowseIdNameTest : public XEditBrowseTest {
protected:
  void SetUp() override {
    XEditBrowseTest::SetUp();
    Create(240);
    edit.PrepareIdNameBrowser();
    edit.SetNotifyTag(77);
    edit.AddItem(1, L"one");
    edit.AddItem(2, L"two");
    edit.AddItem(3, L"three");
    edit.SetSelection(2);
    edit.UpdateSelectionText();
  }
  // Opens the pop-up through BrowseNow and runs the action in it.
  CRect Browse(std::function<void(HWND control)> action) {
    CRect placed;
    bool done = false;
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND dialog) {
      ::GetWindowRect(dialog, &placed);
      HWND control = ::GetDlgItem(dialog, 1016);
      uitest::PumpUntil([&] { return ::GetDlgItem(control, CIdNameMultiselectCtrl::IdOk) != nullptr; });
      action(control);
      done = true;
    });
    edit.BrowseNow();
    EXPECT_TRUE(uitest::PumpUntil([&] { return done; }, 8000));
    uitest::PumpFor(50);
    return placed;
  }
};

TEST_F(XEditBrowseIdNameTest, AConfirmedSelectionIsShownAndReported) {
  CRect control;
  edit.GetWindowRect(&control);
  const CRect placed = Browse([](HWND control) {
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdSelectAll);
    uitest::PumpPending();
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdOk);
  });
  EXPECT_EQ(placed, CRect(control.left, control.bottom, control.right,
                          control.bottom + static_cast<int>(control.Width() * 1.1f)));
  EXPECT_EQ(edit.TheSelection(), (std::set<int>{-1, 1, 2, 3}));
  EXPECT_TRUE(edit.SelectionChanged());
  EXPECT_EQ(Shown(), L"(all)");
  EXPECT_EQ(parent.completed, (std::vector<std::pair<WPARAM, LPARAM>>{{77, 0}}));
  edit.SelectionAcknowledged();
  EXPECT_FALSE(edit.SelectionChanged());
}

TEST_F(XEditBrowseIdNameTest, CancellingClearsTheChangedFlagAndPostsNothing) {
  Browse([](HWND control) { uitest::PressButton(control, CIdNameMultiselectCtrl::IdOk); });
  ASSERT_TRUE(edit.SelectionChanged());
  parent.completed.clear();

  Browse([](HWND control) {
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdSelectNone);
    uitest::PumpPending();
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdCancel);
  });
  EXPECT_FALSE(edit.SelectionChanged());
  EXPECT_TRUE(parent.completed.empty());
  EXPECT_EQ(edit.TheSelection(), (std::set<int>{2}));
  EXPECT_EQ(Shown(), L"two");
}

TEST_F(XEditBrowseIdNameTest, TheLongFormOpensATallerPopUp) {
  edit.PrepareLongIdNameBrowser();
  CRect control;
  edit.GetWindowRect(&control);
  const CRect placed = Browse([](HWND control) {
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdCancel);
  });
  EXPECT_EQ(placed.Height(), static_cast<int>(control.Width() * 2.1f));
}

// ---- folder dialog ----------------------------------------------------------------

class FolderDialogTest : public testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"LumetraFolderDialogTest";
    ::CreateDirectoryW(folder.c_str(), nullptr);
  }
  void TearDown() override { ::RemoveDirectoryW(folder.c_str()); }
  // Runs the dialog; the browser is confirmed (or cancelled) as it shows.
  CString Run(CFolderDialog& dialog, int button) {
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND browser) {
      uitest::PumpFor(100);
      uitest::PressButton(browser, button);
    });
    CString result = dialog.GetFolder();
    EXPECT_TRUE(watch.Fired());
    return result;
  }
  std::wstring folder;
};

TEST_F(FolderDialogTest, AChosenFolderIsTheStartOfTheNextDialog) {
  CFolderDialog::SetInitialDir(folder.c_str());
  CFolderDialog first(nullptr);
  first.SetTitleMessage(L"Choose a folder");
  const CString chosen = Run(first, IDOK);
  EXPECT_EQ(std::wstring(chosen), folder);
  EXPECT_EQ(std::wstring(first.GetPathName()), folder);
  EXPECT_EQ(std::wstring(CFolderDialog::GetInitialDir()), folder);

  // Another instance starts there (and a copy keeps the path).
  CFolderDialog second(nullptr);
  EXPECT_EQ(std::wstring(Run(second, IDOK)), folder);
  CFolderDialog copy(first);
  EXPECT_EQ(copy.GetPathName(), first.GetPathName());

  CFolderDialog cancelled(nullptr);
  EXPECT_TRUE(Run(cancelled, IDCANCEL).IsEmpty());
  EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
  EXPECT_EQ(std::wstring(CFolderDialog::GetInitialDir()), folder) << "cancel keeps the start folder";

  uitest::WhenShown watch(uitest::kDialogClass, [](HWND browser) { uitest::PressButton(browser, IDCANCEL); });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
