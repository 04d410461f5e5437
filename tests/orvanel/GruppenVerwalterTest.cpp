// The group manager as the module's window: shown once and raised, the
// refreshes of the root module, the rows in their colours with the greyed
// count of a hidden group, the buttons with their redraws and callbacks,
// drag and drop exchanging two groups' order with the re-sort after the
// pause, and its settings under the groups page's entry.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <array>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace gruppenverwaltertest {

using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;
using Ruf = std::array<int, 2>;

// The groups page answers to the same command ids for these buttons.
constexpr int kNeu = 1114;
constexpr int kVor = 1171;
constexpr int kZurueck = 1172;
constexpr int kAusblenden = 1515;
constexpr int kLeeren = 1268;
constexpr int kLoeschen = 1258;

// Helpers like those of the groups page, but working through the manager. The manager object
// exists without a window, so groups can be made and settings written before Zeigen(); Klicken,
// Waehlen and Ziehen need the window.
class GruppenVerwalterTest : public orvaneltest::ArchivLumetraFixture {
protected:
  CGruppenVerwalterDlg& Verwalter() { return *root->GruppenVerwalter(); }
  CMessungReferenzSammlung& Sammlung() { return root->Messungen(); }

  // Writes the table that colour indices refer to, one line for each colour. It is called before
  // Anlegen(), and the manager then has these colours.
  void Farben(const std::vector<COLORREF>& colours) {
    CResourceList list(&Application(), L"CurveColors");
    list.RemoveAll();
    for (const COLORREF c : colours) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(GetRValue(c), 0);
      line->SetInt(GetGValue(c), 1);
      line->SetInt(GetBValue(c), 2);
      line->SetInt(1, 3);
    }
  }
  // The style is fixed at 4, which is why the stored lines and the checks of Stil() further down
  // expect that number.
  CMessungGruppenInfo* Gruppe(const wchar_t* name, int colour, int limit) {
    return Verwalter().GruppeNeuAnlegen(name, colour, limit, 4);
  }
  // A null group leaves the measurement ungrouped. The measurement goes straight into the
  // collection, so an open manager's count is brought up to date by a refresh, not by this call.
  CMessungReferenz* Messung(const wchar_t* serial, const CMessungGruppenInfo* group) {
    CMessungReferenz* m = Sammlung().NeueMessung();
    m->EigenschaftenSetzen(1700000000 + static_cast<int>(Sammlung().Anzahl()), serial, L"T", L"B", L"P", L"L");
    if (group)
      m->GruppeSetzen(group->Id());
    return m;
  }
  // May be called repeatedly: with the window open it raises it, after closing it makes a new one
  // with rows for the present groups.
  void Zeigen() {
    root->ZeigeGruppenVerwalter(true);
    Pumpen();
    ASSERT_TRUE(Verwalter().GetSafeHwnd());
  }
  int ZeileVon(const CMessungGruppenInfo* group) { return Verwalter().Liste().FindDataItemPtr(group); }
  // The names from top to bottom, so comparing them checks the number of rows and their order in
  // one go.
  std::vector<std::wstring> Namen() {
    std::vector<std::wstring> names;
    for (int i = 0; i < Verwalter().Liste().GetItemCount(); ++i)
      names.push_back(Verwalter().Liste().GetItemText(i, 0).GetString());
    return names;
  }
  // Selects the row and then calls the click handler, as a state change made in code sends no
  // click. The commands that act on a group work on this selection.
  void Waehlen(const CMessungGruppenInfo* group) {
    const int row = ZeileVon(group);
    ASSERT_GE(row, 0);
    Verwalter().Liste().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Verwalter().OnListeKlick();
  }
  // SendMessage returns after the handler has finished, so results can be checked on the next
  // line. For a button that opens a modal dialog, the answer must be queued beforehand.
  void Klicken(int id) { Verwalter().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void RufeAufzeichnen() {
    root->InstallMessungenGruppenCallback([this](int a, int b) { gruppenRufe.push_back({a, b}); });
    root->InstallMessungenMarkenCallback([this](int a, int b) { markenRufe.push_back({a, b}); });
  }
  // The centre of a cell in the list's client coordinates.
  CPoint Mitte(int row, int column) {
    CRect cell;
    Verwalter().Liste().GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    return cell.CenterPoint();
  }
  // Row `from` dragged with the mouse onto row `to`.
  void Ziehen(int from, int to) {
    CXListCtrl& list = Verwalter().Liste();
    // The drag is started by a hand-made notification sent to the manager, the list's parent, just
    // as the list would send it. The row and the point have to agree, so the point is the centre
    // of the dragged row.
    NMLISTVIEW info{};
    info.hdr.hwndFrom = list.GetSafeHwnd();
    info.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    info.hdr.code = LVN_BEGINDRAG;
    info.iItem = from;
    info.ptAction = Mitte(from, 0);
    Verwalter().SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    const CPoint target = Mitte(to, 0);
    // From here on the messages go to the list itself, in its client coordinates. The move comes
    // before the release so that the target row is known when the button goes up.
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
  }
  // The arguments of the group callback, in call order. From the manager, emptying, deleting and
  // renaming give {group id, 0} and the deferred re-sort gives {-1, 0}.
  std::vector<Ruf> gruppenRufe;
  std::vector<Ruf> markenRufe;
};

TEST_F(GruppenVerwalterTest, ShowingTwiceMakesOneWindowAndHidingDestroysIt) {
  Anlegen();
  EXPECT_FALSE(root->GruppenVerwalterSichtbar());
  Zeigen();
  // The handle is kept to tell raising from making anew: a second window would have another one.
  HWND first = Verwalter().GetSafeHwnd();
  EXPECT_TRUE(root->GruppenVerwalterSichtbar());
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(uitest::WindowText(first), LoadDllString(335).GetString());
  Zeigen();
  EXPECT_EQ(Verwalter().GetSafeHwnd(), first) << "shown again: raised, not made anew";

  // Hiding destroys the window but not the manager object, which goes on being used below without
  // a window.
  root->ZeigeGruppenVerwalter(false);
  EXPECT_FALSE(Verwalter().GetSafeHwnd());
  EXPECT_FALSE(root->GruppenVerwalterSichtbar());
  EXPECT_TRUE(Sammlung().GruppenAnzahl() == 0);

  // The hidden manager ignores refreshes and shows the present state when
  // it comes back.
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1);
  // Neither kind of refresh may bring up a window. The group made meanwhile appears because the
  // rows are filled when the window opens.
  root->GruppenVerwalterAktualisieren(true);
  root->GruppenVerwalterAktualisieren(false);
  EXPECT_FALSE(Verwalter().GetSafeHwnd());
  Zeigen();
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A"}));

  // Closing by Cancel and by OK: the object stays and opens again.
  SendMessageW(Verwalter().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(Verwalter().GetSafeHwnd());
  EXPECT_FALSE(root->GruppenVerwalterSichtbar());
  Zeigen();
  SendMessageW(Verwalter().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(Verwalter().GetSafeHwnd());
  Zeigen();
  EXPECT_EQ(ZeileVon(a), 0);
}

TEST_F(GruppenVerwalterTest, TheRefreshesOfTheRootModule) {
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1);
  Zeigen();
  // Rows in place: texts change, rows are not added.
  Messung(L"1", a);
  Messung(L"2", a);
  // Made directly in the collection and not through the manager, so the manager has had no
  // occasion to add a row for it.
  CMessungGruppenInfo* b = Sammlung().GruppeAnlegen();
  b->NameSetzen(L"B");
  // With false the texts of the present rows are renewed, so A shows its two measurements and B
  // stays out. With true the rows are filled again from the collection and B appears.
  root->GruppenVerwalterAktualisieren(false);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A"}));
  EXPECT_EQ(Verwalter().Liste().GetItemText(0, 1), L"[ 2 ]");
  root->GruppenVerwalterAktualisieren(true);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(Verwalter().Liste().GetItemText(1, 1), L"[\x2014]");
}

TEST_F(GruppenVerwalterTest, RowsInTheirColoursAndAHiddenGroupsGreyCount) {
  Farben({RGB(255, 255, 0), RGB(0, 0, 255), RGB(200, 0, 0), RGB(0, 150, 0)});
  Anlegen();
  CMessungGruppenInfo* hell = Gruppe(L"Hell", 0, 2);
  CMessungGruppenInfo* dunkel = Gruppe(L"Dunkel", 1, 3);
  CMessungReferenz* m1 = Messung(L"1", hell);
  Messung(L"2", hell);
  CMessungReferenz* fremd = Messung(L"3", dunkel);
  Zeigen();
  RufeAufzeichnen();
  CXListCtrl& list = Verwalter().Liste();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(ZeileVon(hell), 1), L"[ 2 ]");
  EXPECT_EQ(list.GetItemText(ZeileVon(dunkel), 1), L"[ 1 ]");
  // Name in the first colour, count, then a bar in the second colour. On the groups page the two
  // last are the other way round.
  EXPECT_EQ(list.GetColumnCount(), 3);

  Waehlen(hell);
  // LR_SHARED makes LoadImage return the same handle for the same resource and size, so comparing
  // handles tells which icon is in use: 159 while the group is shown, 244 while it is hidden.
  EXPECT_EQ(Verwalter().AusblendenIcon(), static_cast<HICON>(::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(159),
                                                                         IMAGE_ICON, 16, 16, LR_SHARED)));
  // The button turns the group's present state round; no check state is set first, unlike on the
  // groups page. The measurements of the group follow it, those of the other group do not.
  Klicken(kAusblenden);
  EXPECT_TRUE(hell->IstVerborgen());
  EXPECT_TRUE(m1->IstVerborgen());
  EXPECT_FALSE(fremd->IstVerborgen());
  EXPECT_EQ(Verwalter().AusblendenIcon(), static_cast<HICON>(::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(244),
                                                                         IMAGE_ICON, 16, 16, LR_SHARED)));
  EXPECT_EQ(markenRufe, (std::vector<Ruf>{{0, 2}}));
  // Lets pending paint messages run, so that the picture shows the hidden state.
  Pumpen();

  HWND window = Verwalter().GetSafeHwnd();
  RECT outer;
  ::GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-group-manager.png"));

  // Gives a cell in picture coordinates. The picture starts at the window's outer corner, so the
  // list's client coordinates go by way of the screen and are then moved by that corner.
  auto zelle = [&](const CMessungGruppenInfo* group, int column) {
    CRect cell;
    EXPECT_TRUE(list.GetSubItemRect(ZeileVon(group), column, LVIR_BOUNDS, cell));
    list.ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    return cell;
  };
  // Counts pixels of exactly the given colour, so shades from smoothed lettering do not add to it.
  auto zaehlen = [&](const CRect& cell, COLORREF colour) {
    int n = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x)
        if (picture.Pixel(x, y) == colour)
          ++n;
    return n;
  };
  struct Balken {
    const CMessungGruppenInfo* group;
    int column;
    COLORREF bar;
  };
  // The grey bar behind the count is checked for Hell alone, the hidden group. Dunkel is shown,
  // and its count column is checked below to have none of that grey.
  for (const Balken& b : {Balken{hell, 0, RGB(255, 255, 0)}, Balken{hell, 2, RGB(200, 0, 0)},
                          Balken{dunkel, 0, RGB(0, 0, 255)}, Balken{dunkel, 2, RGB(0, 150, 0)},
                          Balken{hell, 1, RGB(196, 196, 196)}}) {
    const CRect cell = zelle(b.group, b.column);
    // In the name column the probe sits near the right edge, away from the lettering.
    const int x = b.column == 0 ? cell.right - 6 : cell.CenterPoint().x;
    EXPECT_EQ(picture.Pixel(x, cell.CenterPoint().y), b.bar) << b.group->Name().GetString() << " " << b.column;
    // Probed one pixel below the top edge, since on a selected row the top line itself has the
    // selection colour.
    EXPECT_EQ(picture.Pixel(x, cell.top + 1), RGB(255, 255, 255)) << "the bar lies inside a white cell";
  }
  // The selected row's margin in the selection colour, the other's white.
  EXPECT_EQ(picture.Pixel(zelle(hell, 0).CenterPoint().x, zelle(hell, 0).top), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(picture.Pixel(zelle(dunkel, 0).CenterPoint().x, zelle(dunkel, 0).top), RGB(255, 255, 255));
  // The hidden group's count in grey, the shown one's in black on white.
  EXPECT_GT(zaehlen(zelle(hell, 1), RGB(128, 128, 128)), 0);
  // The absence of black matters as much as the grey: a count drawn in both colours would pass the
  // check before this one.
  EXPECT_EQ(zaehlen(zelle(hell, 1), RGB(0, 0, 0)), 0);
  EXPECT_GT(zaehlen(zelle(dunkel, 1), RGB(0, 0, 0)), 0);
  EXPECT_EQ(zaehlen(zelle(dunkel, 1), RGB(196, 196, 196)), 0);
  // Names in black on yellow, in white on blue.
  EXPECT_GT(zaehlen(zelle(hell, 0), RGB(0, 0, 0)), 0);
  EXPECT_GT(zaehlen(zelle(dunkel, 0), RGB(255, 255, 255)) - 2 * (zelle(dunkel, 0).Width() + zelle(dunkel, 0).Height()),
            0);

  // Shown again: the icon and the measurements back.
  Klicken(kAusblenden);
  EXPECT_FALSE(hell->IstVerborgen());
  EXPECT_FALSE(m1->IstVerborgen());
  EXPECT_EQ(markenRufe, (std::vector<Ruf>{{0, 2}, {0, 2}}));
}

TEST_F(GruppenVerwalterTest, EmptyAndDeleteActOnTheSelectedGroup) {
  SuppressedBoxes boxes;
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1);
  CMessungGruppenInfo* b = Gruppe(L"B", 0, 1);
  CMessungReferenz* m1 = Messung(L"1", a);
  CMessungReferenz* m2 = Messung(L"2", b);
  Zeigen();
  RufeAufzeichnen();

  // Without a selection: the hint of the groups page, and nothing else.
  for (const int id : {kVor, kZurueck, kAusblenden, kLeeren, kLoeschen})
    Klicken(id);
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 5u);
  for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
    EXPECT_EQ(r.text, LoadDllString(37));
  EXPECT_TRUE(gruppenRufe.empty());

  Waehlen(a);
  // Making the groups has set the flag, so it is cleared to see what emptying does to it.
  Verwalter().SetModified(false);
  Klicken(kLeeren);
  EXPECT_EQ(m1->GruppenId(), -1);
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 2u);
  EXPECT_EQ(Verwalter().Liste().GetItemText(ZeileVon(a), 1), L"[\x2014]");
  // The settings store names, colours and styles but no memberships, so emptying a group leaves
  // nothing to save there. Deleting one, below, does set the flag and marks the project as
  // changed.
  EXPECT_FALSE(Verwalter().Modified());

  // The pointer is of no use after the deletion, so the id is kept for the callback check.
  const int idB = b->Id();
  Waehlen(b);
  Klicken(kLoeschen);
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
  EXPECT_EQ(m2->GruppenId(), -1);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A"}));
  EXPECT_TRUE(Verwalter().Modified());
  EXPECT_TRUE(root->GetProjectModified());
  EXPECT_EQ(gruppenRufe, (std::vector<Ruf>{{a->Id(), 0}, {idB, 0}}));
}

TEST_F(GruppenVerwalterTest, NewGroupAndPropertiesThroughTheGroupDialog) {
  SuppressedBoxes boxes;
  // The dialog below enters colour index 5, which needs a table of at least six colours.
  Farben({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), RGB(5, 5, 5), RGB(6, 6, 6)});
  Anlegen();
  Zeigen();
  RufeAufzeichnen();
  {
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1052, L"Neue");
      SetDlgItemInt(dialog, 1256, 5, FALSE);
      uitest::PressButton(dialog, IDOK);
    });
    Klicken(kNeu);
    EXPECT_TRUE(runner.AllAnswered());
  }
  CMessungGruppenInfo* neu = Sammlung().GruppeZu(CString(L"Neue"));
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->Farbe(), 5);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"Neue"}));

  Waehlen(neu);
  {
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1052, L"Umbenannt");
      uitest::PressButton(dialog, IDOK);
    });
    // A double click opens the properties of the selected group, so the row has been selected
    // first.
    Verwalter().OnListeDoppelklick();
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(neu->Name(), L"Umbenannt");
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"Umbenannt"}));
  // Making the group reported nothing. The rename passes 0 as its second value, where the groups
  // page passes 1.
  EXPECT_EQ(gruppenRufe, (std::vector<Ruf>{{neu->Id(), 0}}));

  // The root module's new group: null on Cancel.
  {
    CDialogRunner runner;
    runner.Cancel();
    // This goes through the root module and not through a button. Cancel leaves the one existing
    // group and the list of calls as they were.
    EXPECT_EQ(root->NeueGruppe(), nullptr);
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
  EXPECT_EQ(gruppenRufe.size(), 1u);
}

TEST_F(GruppenVerwalterTest, TheGroupOfTheMarkedIsMadeOnceAndFlagged) {
  Anlegen();
  CMessungGruppenInfo* group = nullptr;
  {
    CDialogRunner runner;
    // The dialog is confirmed unchanged, so the name and colours checked below are its presets.
    // The manager has no window here.
    runner.Press(IDOK);
    group = root->GruppeFuerMarkierteMessungen();
    EXPECT_TRUE(runner.AllAnswered());
  }
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Name(), LoadDllString(168));
  EXPECT_EQ(group->Farbe(), 3);
  EXPECT_EQ(group->Farbe2(), 5);
  EXPECT_TRUE(group->IstGruppeDerMarkierten());
  {
    CDialogRunner runner;
    runner.Press(IDOK);
    // The flagged group is found again and handed back, so repeated use does not pile up groups.
    EXPECT_EQ(root->GruppeFuerMarkierteMessungen(), group);
  }
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
}

TEST_F(GruppenVerwalterTest, DraggingARowOntoAnotherSwapsTheirOrderAndSortsAfterThePause) {
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1);
  // X lies between the two on purpose. Exchanging A and B gives B X A, while moving A behind B
  // would give X B A.
  Gruppe(L"X", 0, 1);
  CMessungGruppenInfo* b = Gruppe(L"B", 0, 1);
  CMessungReferenz* inA = Messung(L"a", a);
  CMessungReferenz* inB = Messung(L"b", b);
  // The groups page is open and shows the order.
  root->DialogZeigen();
  Pumpen();
  ASSERT_TRUE(root->Sheet()->SetActivePage(root->GruppenSeite()));
  Pumpen();
  Zeigen();
  RufeAufzeichnen();
  // Taken before the drag, because afterwards each group must hold exactly the number the other
  // one had.
  const unsigned orderA = a->Ordnung();
  const unsigned orderB = b->Ordnung();
  ASSERT_EQ(Namen(), (std::vector<std::wstring>{L"A", L"X", L"B"}));

  Ziehen(ZeileVon(a), ZeileVon(b));
  EXPECT_EQ(a->Ordnung(), orderB);
  EXPECT_EQ(b->Ordnung(), orderA);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"B", L"X", L"A"})) << "the list swapped the rows itself";
  EXPECT_TRUE(Verwalter().SortierTimerLaeuft());
  EXPECT_TRUE(gruppenRufe.empty()) << "the sort waits for the timer";
  CXListCtrl& page = root->GruppenSeite()->Liste();
  // The manager's own list changes at once, but the page is refilled together with the sort when
  // the timer runs out.
  EXPECT_EQ(page.GetItemText(0, 0), L"A") << "the groups page not yet";

  // Within the pause another change restarts the timer; then it runs out.
  Waehlen(a);
  // From B X A one step forward gives B A X. The drag and this step fall into one pause and end in
  // a single sort with a single callback.
  Klicken(kVor);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"B", L"A", L"X"}));
  EXPECT_TRUE(Verwalter().SortierTimerLaeuft());
  const DWORD start = GetTickCount();
  // The timer arrives through the message loop, so messages have to be pumped while waiting.
  while (GetTickCount() - start < 900) {
    Pumpen();
    Sleep(20);
  }
  EXPECT_FALSE(Verwalter().SortierTimerLaeuft());
  EXPECT_EQ(gruppenRufe, (std::vector<Ruf>{{-1, 0}}));
  EXPECT_EQ(Sammlung().SortierInfo(), 9);
  EXPECT_EQ(page.GetItemText(0, 0), L"B") << "the groups page refilled";
  EXPECT_EQ(page.GetItemText(1, 0), L"A");
  // Sorted by the group column: B's measurement comes before A's.
  EXPECT_EQ(Sammlung().Messung(0), inB);
  EXPECT_EQ(Sammlung().Messung(1), inA);

  // The timer's handler called at once does the same.
  Ziehen(0, 2);
  EXPECT_TRUE(Verwalter().SortierTimerLaeuft());
  // The handler has to stop the timer itself, or it would fire later and sort a second time.
  Verwalter().SortierTimerAbgelaufen();
  EXPECT_FALSE(Verwalter().SortierTimerLaeuft());
  EXPECT_EQ(gruppenRufe.size(), 2u);
}

TEST_F(GruppenVerwalterTest, SettingsGoUnderTheGroupsPagesEntry) {
  Anlegen();
  Gruppe(L"G1", 0, 1);
  Gruppe(L"G2", 2, 3)->GruppeDerMarkiertenSetzen(false);
  CMessungGruppenInfo* marked = Gruppe(L"M", 6, 7);
  // The flag keeps this group out of the written lines, although the manager holds three groups at
  // this point.
  marked->GruppeDerMarkiertenSetzen(true);
  EXPECT_TRUE(Verwalter().Modified());
  // Mode 2 writes and mode 1 reads, as on the page, and the lines go to the same list, T-Gruppen.
  // The page and the manager therefore share the stored groups.
  Verwalter().OptionenLookup(2, L"T", &Application());
  EXPECT_FALSE(Verwalter().Modified());
  CResourceList list(&Application(), L"T-Gruppen");
  std::vector<std::wstring> lines;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    CString text;
    text.Format(L"%s %s %d %d %d", line->GetString(0).GetString(), line->GetString(1).GetString(), line->GetInt(2),
                line->GetInt(3), line->GetInt(4));
    lines.push_back(text.GetString());
  }
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"G1 - 0 1 4", L"G2 - 2 3 4"}));
  EXPECT_EQ(Application().FindEntry(L"T-Gruppen-Optionen"), nullptr) << "the options are the page's alone";

  // Read back: an existing name releases its measurements and takes the
  // stored indices; the open manager shows the rows.
  Zeigen();
  CMessungGruppenInfo* g1 = Sammlung().GruppeZu(CString(L"G1"));
  // Set away from the stored values so that the 0 found after reading must come from the settings.
  g1->FarbenSetzen(9, 9);
  CMessungReferenz* m = Messung(L"s", g1);
  Verwalter().OptionenLookup(1, L"T", &Application());
  EXPECT_EQ(m->GruppenId(), -1);
  EXPECT_EQ(g1->Farbe(), 0);
  // G1 and G2 are matched by name and not added again. M is not in the stored lines and stays,
  // which makes three.
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 3u);
  EXPECT_EQ(Verwalter().Liste().GetItemCount(), 3);
  EXPECT_FALSE(Verwalter().Modified());

  // An index of -1 keeps the present value, so this is a pure rename, and the open list shows the
  // new name at once.
  Verwalter().GruppeAendern(g1, L"N", -1, -1, -1);
  EXPECT_EQ(g1->Farbe(), 0);
  EXPECT_EQ(g1->Farbe2(), 1);
  EXPECT_EQ(g1->Stil(), 4);
  EXPECT_TRUE(Verwalter().Modified());
  EXPECT_EQ(Verwalter().Liste().GetItemText(ZeileVon(g1), 0), L"N");
}

TEST_F(GruppenVerwalterTest, HtmlColoursAndLookUpsAsOnTheGroupsPage) {
  Farben({RGB(255, 128, 0), RGB(1, 2, 3)});
  Anlegen();
  EXPECT_EQ(Verwalter().FarbAnzahl(), 2u);
  EXPECT_EQ(Verwalter().FarbeAlsHtml(0), L"\"#FF8000\"");
  // With two colours, 3 % 2 = 1 selects the second entry.
  EXPECT_EQ(Verwalter().FarbeAlsHtml(3), L"\"#010203\"") << "beyond the table, modulo its count";
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1);
  Messung(L"1", a)->Verbergen(true);
  EXPECT_EQ(Verwalter().AnzahlInGruppe(a), 1) << "hidden measurements count";
  EXPECT_EQ(Verwalter().GruppeZuOrdnung(static_cast<int>(a->Ordnung())), a);
}

}  // namespace gruppenverwaltertest
