// The project favourites: the collection's registry texts, the move from
// the older section, the title rules of the properties dialog and the
// pictures of the list.
#include <gtest/gtest.h>

#include "LumetraTestSupport.h"
#include "lumetra/ProjektFavoriten.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace lumetratest {

TEST(FavoritenSammlungTest, RegistryTextsSplitAtTheFirstBar) {
  CProjektFavoritenSammlung favourites;
  favourites.AddEntry(L"Line 1|C:\\P\\a.bse");
  favourites.AddEntry(L"noseparator");
  favourites.AddEntry(L"|C:\\x.bse");
  favourites.AddEntry(L"Two|C:\\a|b.bse");
  EXPECT_EQ(favourites.Count(), 2);
  EXPECT_EQ(favourites.GetPath(L"Line 1"), L"C:\\P\\a.bse");
  EXPECT_EQ(favourites.GetPath(L"Two"), L"C:\\a|b.bse");
  EXPECT_TRUE(favourites.ContainsPath(L"C:\\P\\a.bse"));
  EXPECT_FALSE(favourites.ContainsPath(L"c:\\p\\a.bse"));
  EXPECT_EQ(favourites.TitleOf(L"C:\\P\\a.bse"), L"Line 1");
  EXPECT_FALSE(favourites.Contains(L"line 1"));
}

}  // namespace lumetratest

namespace lumetratest {

namespace {

int ItemImage(HWND list, int item) {
  LVITEMW entry{};
  entry.mask = LVIF_IMAGE;
  entry.iItem = item;
  ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&entry));
  return entry.iImage;
}

std::wstring ItemText(HWND list, int item, int column) {
  wchar_t text[300] = {};
  LVITEMW entry{};
  entry.iSubItem = column;
  entry.pszText = text;
  entry.cchTextMax = 300;
  ::SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&entry));
  return text;
}

// Compares column 0 exactly and with case, from the top; the first match wins, and -1 means that
// no row has the title.
int ItemOf(HWND list, const wchar_t* title) {
  const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ItemText(list, i, 0) == title)
      return i;
  return -1;
}

void Select(HWND list, int item) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

void SaveDialogPicture(HWND dialog, const wchar_t* name) {
  RECT outer{};
  ::GetWindowRect(dialog, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

}  // namespace

// The favourites live in the program's profile; the application object of
// these tests has the program's name and key.
class LumetraFavoritenTest : public testing::Test {
protected:
  void SetUp() override {
    app.SetRegistryKey(L"Korvan");
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    // The question hook is static and outlives the dialog that used it, so a lambda left here
    // would answer for the next test.
    CProjektFavoritenDialog::SetEigenschaftenFrage(nullptr);
    AfxSetMessageBoxSuppressed(false);
  }
  // Declared before app and sample, so it is constructed first and destroyed last, after the
  // application object that reads and writes the profile.
  CProfileGuard profile;
  CWinApp app{L"Lumetra"};
  CSampleCopy sample;
};

TEST_F(LumetraFavoritenTest, TheOldSectionIsMovedOnceAndWrittenToTheNewOne) {
  // The count covers the entry without a bar as well; that one is removed from the old section but
  // not taken into the collection, which ends with two.
  SetProfileInt(L"BasisSee", L"AnzahlFavoriten", 3);
  SetProfileString(L"BasisSee", L"ProjektFavorit0", L"Line 1|C:\\P\\a.bse");
  SetProfileString(L"BasisSee", L"ProjektFavorit1", L"Line 2|C:\\P\\b.bse");
  SetProfileString(L"BasisSee", L"ProjektFavorit2", L"noseparator");
  // The new section has an entry but no count, so the old one is still the source. Index 7 lies
  // beyond the two entries written later and therefore survives.
  SetProfileString(L"Favoriten", L"ProjektFavorit7", L"stale|C:\\s.bse");
  {
    // The constructor reads the old section and empties it; the new section still has no count
    // while the object lives. The two favourites are written when the block ends and the
    // destructor runs, so these checks must stay inside it.
    CProjektFavoritenDialog favourites;
    EXPECT_EQ(favourites.Sammlung().Count(), 2);
    EXPECT_EQ(favourites.Sammlung().GetPath(L"Line 2"), L"C:\\P\\b.bse");
    EXPECT_EQ(ProfileString(L"BasisSee", L"ProjektFavorit0"), L"<missing>");
    EXPECT_EQ(ProfileString(L"BasisSee", L"ProjektFavorit2"), L"<missing>");
    EXPECT_EQ(app.GetProfileInt(L"BasisSee", L"AnzahlFavoriten", -1), 0u);
    // GetProfileInt returns UINT, so the default of -1 for a missing value has to be compared in
    // its converted form.
    EXPECT_EQ(app.GetProfileInt(L"Favoriten", L"AnzahlFavoriten", -1), static_cast<UINT>(-1));
  }
  EXPECT_EQ(app.GetProfileInt(L"Favoriten", L"AnzahlFavoriten", -1), 2u);
  const std::wstring first = ProfileString(L"Favoriten", L"ProjektFavorit0");
  const std::wstring second = ProfileString(L"Favoriten", L"ProjektFavorit1");
  // The order of the two entries is not fixed, so both arrangements are accepted.
  EXPECT_TRUE((first == L"Line 1|C:\\P\\a.bse" && second == L"Line 2|C:\\P\\b.bse") ||
              (first == L"Line 2|C:\\P\\b.bse" && second == L"Line 1|C:\\P\\a.bse"));
  EXPECT_EQ(ProfileString(L"Favoriten", L"ProjektFavorit7"), L"stale|C:\\s.bse");
  // Read again from the new section, the old one untouched.
  CProjektFavoritenDialog again;
  EXPECT_EQ(again.Sammlung().Count(), 2);
}

// The dialogs run modeless here, so that each button's click is handled
// before the test goes on.
void Click(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Four clicks on OK: the first three are refused with one message box each, the fourth is
// accepted. SetPath derives the title from the file name without its extension and the start
// folder from the rest, without the closing backslash.
TEST_F(LumetraFavoritenTest, PropertiesTakeTitlesByTheirRules) {
  CProjektFavoritenSammlung favourites;
  favourites.Add(L"Line 1", L"C:\\P\\a.bse");
  favourites.Add(L"A/B", L"C:\\P\\old.bse");
  CProjektEigenschaftenDialog dialog;
  dialog.m_pSammlung = &favourites;
  dialog.SetPath(sample.Base().c_str());
  EXPECT_EQ(dialog.m_titel, L"GearboxBench");
  EXPECT_EQ(dialog.m_startOrdner + L"\\", sample.Folder().c_str());

  ASSERT_TRUE(dialog.Create(IDD_PROJEKT_EIGENSCHAFTEN));
  HWND window = dialog.GetSafeHwnd();
  dialog.ShowWindow(SW_SHOW);
  uitest::PumpPending();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_PROJEKT_TITEL)), L"GearboxBench");
  SaveDialogPicture(window, L"lumetra-project-properties.png");
  ::SetDlgItemTextW(window, IDC_PROJEKT_TITEL, L"Line 1");
  Click(window, IDOK);  // an existing title: string 17
  ::SetDlgItemTextW(window, IDC_PROJEKT_TITEL, L"");
  Click(window, IDOK);  // no title: string 16
  ::SetDlgItemTextW(window, IDC_PROJEKT_TITEL, L"A|B");
  ::SetDlgItemTextW(window, IDC_PROJEKT_PFAD, L"");
  Click(window, IDOK);  // no path: string 18; the title already replaced
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_PROJEKT_TITEL)), L"A/B");
  ::SetDlgItemTextW(window, IDC_PROJEKT_TITEL, L"A|B");
  ::SetDlgItemTextW(window, IDC_PROJEKT_PFAD, L"C:\\P\\new.bse");
  // The typed A|B counts as new although A/B is already a title: the text is looked up before its
  // bar is replaced, so no fourth box appears. The replacement keeps the title free of the
  // character that separates title and path in the registry text.
  Click(window, IDOK);
  EXPECT_EQ(dialog.m_titel, L"A/B");
  EXPECT_EQ(dialog.m_pfad, L"C:\\P\\new.bse");
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, Text(IDS_TITLE_EXISTS).c_str());
  EXPECT_EQ(boxes[1].text, Text(IDS_ENTER_TITLE).c_str());
  EXPECT_EQ(boxes[2].text, Text(IDS_CHOOSE_BASE_FILE).c_str());
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONQUESTION));
  // The accepted OK may already have destroyed the modeless window.
  if (::IsWindow(window))
    dialog.DestroyWindow();
}

// The pictures are 1 for the current project, 0 for another whose file exists and 2 for one whose
// file is missing. The first round confirms the current project, the second chooses another one;
// the dialog object is the same, so the second window is created on the state the first left
// behind.
TEST_F(LumetraFavoritenTest, TheListShowsCurrentExistingAndMissingProjects) {
  CProjektFavoritenDialog favourites;
  favourites.Sammlung().Add(L"Bench", sample.Base().c_str());
  favourites.Sammlung().Add(L"Other", sample.File(L"Application.sea").c_str());
  favourites.Sammlung().Add(L"Gone", L"C:\\no\\such.bse");
  favourites.SetCurrentProject(sample.Base().c_str());
  EXPECT_EQ(favourites.CurrentTitle(), L"Bench");

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(favourites.Create(IDD_PROJEKT_FAVORITEN));
    HWND window = favourites.GetSafeHwnd();
    favourites.ShowWindow(SW_SHOW);
    uitest::PumpPending();
    HWND list = ::GetDlgItem(window, IDC_FAVORITEN_LISTE);
    if (round == 0) {
      EXPECT_EQ(ItemImage(list, ItemOf(list, L"Bench")), 1);
      EXPECT_EQ(ItemImage(list, ItemOf(list, L"Other")), 0);
      EXPECT_EQ(ItemImage(list, ItemOf(list, L"Gone")), 2);
      EXPECT_EQ(ItemText(list, ItemOf(list, L"Gone"), 1), L"C:\\no\\such.bse");
      SaveDialogPicture(window, L"lumetra-favourites.png");
      // Without a selection "Switch Project" asks for one.
      Click(window, IDOK);
      ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
      EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Plese select the desired item.");
      // The current project again: closed with OK, nothing changed.
      Select(list, ItemOf(list, L"Bench"));
      Click(window, IDOK);
      EXPECT_FALSE(favourites.ProjectChanged());
    } else {
      Select(list, ItemOf(list, L"Other"));
      Click(window, IDOK);
      EXPECT_TRUE(favourites.ProjectChanged());
      EXPECT_EQ(favourites.CurrentPath(), sample.File(L"Application.sea").c_str());
      EXPECT_EQ(favourites.CurrentTitle(), L"Other");
    }
    if (::IsWindow(window))
      favourites.DestroyWindow();
    uitest::PumpPending();
  }
}

// Offered after a switch: only a project that is no favourite yet.
TEST_F(LumetraFavoritenTest, AskToAddTakesTheNameFromThePropertiesDialog) {
  CProjektFavoritenDialog favourites;
  favourites.Sammlung().Add(L"Bench", sample.Base().c_str());
  // A path that is already a favourite is turned down before any question is put.
  EXPECT_FALSE(favourites.AskToAdd(sample.Base().c_str()));
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());

  // IDYES answers the question whether to add; the hook then stands in for the properties dialog,
  // and its IDOK accepts the title it has set.
  AfxSetMessageBoxAnswers({IDYES});
  CProjektFavoritenDialog::SetEigenschaftenFrage([](CProjektEigenschaftenDialog& dialog) -> INT_PTR {
    EXPECT_TRUE(dialog.m_titel.IsEmpty());
    EXPECT_TRUE(dialog.m_titelPruefen);
    dialog.m_titel = L"Line 9";
    return IDOK;
  });
  const std::wstring other = sample.File(L"Other.bse");
  EXPECT_TRUE(favourites.AskToAdd(other.c_str()));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_NE(AfxGetMessageBoxRecord()[0].text.Find(other.c_str()), -1);
  EXPECT_EQ(favourites.Sammlung().GetPath(L"Line 9"), other.c_str());
  EXPECT_EQ(favourites.CurrentTitle(), L"Line 9");
}

}  // namespace lumetratest
