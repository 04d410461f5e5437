// The groups page as the sheet's window: its settings, the colour table and
// the HTML colours taken from it, the rows drawn in the group colours, the
// group commands with their redraws and callbacks, the order change with
// its deferred re-sort, the transfer popup and the group export.
#include <gtest/gtest.h>

#include <framework/framework.h>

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
#include "support/FailingStep.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace gruppenseitetest {

using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;

// This control is hidden on a freshly opened page and becomes visible once an order change has a
// re-sort pending.
constexpr int kHinweis = 1562;
// The check box with this id follows the option in both directions: a click sets
// GruppenfarbeUebersteuert, and the setter updates the check box.
constexpr int kUebersteuert = 1440;

// Reads the bytes untranslated, so CR LF line ends survive for the comparison. A file that cannot
// be opened gives the same empty string as an empty file, so callers compare with text they expect
// to be there.
std::string Lesen(const std::wstring& path) {
  std::string bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return bytes;
  char buffer[4096];
  DWORD got = 0;
  // At the end of a file ReadFile succeeds with a count of zero, so the count has to end the loop.
  // A file of 5000 bytes arrives as 4096, then 904, then 0.
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

// CREATE_ALWAYS drops earlier content of the path, so nothing of a longer old file stays behind
// the new bytes.
void Schreiben(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD put = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  // The handle was opened with share mode 0, which bars other opens. It has to be closed before an
  // export or Lesen touches the same path.
  CloseHandle(h);
}

// Expects text with bare line feeds: "a\nb" becomes "a\r\nb". Text that already has CR LF would
// get a second CR, so the expected text is built with \n alone and converted once, as a whole.
std::string CrLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

// Helpers for tests that drive the page through the root module of the base fixture. Anlegen()
// comes before the first use of Seite() or Sammlung(), while Farben() is called ahead of it.
// GruppenExportTest builds on the same helpers.
class GruppenSeiteTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void TearDown() override {
    // The file dialog seam is driven through static calls, so an answer still armed at the end of
    // one test could be taken by the next. It is cleared before the base fixture takes down its
    // part.
    CFileDialogSeam::Reset();
    ArchivLumetraFixture::TearDown();
  }

  CGtrArLuGruppen& Seite() { return *root->GruppenSeite(); }
  CMessungReferenzSammlung& Sammlung() { return root->Messungen(); }

  // Replaces the stored colour table, so that index i of the vector is colour index i on the page.
  // Red, green and blue go into columns 0 to 2 of a line. The tests call it before Anlegen(), and
  // the page then has these colours.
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
  // The three numbers come back as Farbe(), Farbe2() and Stil(): a group made with 0, 1, 4 has
  // first colour 0, second colour 1 and style 4. The group is made through the page, not directly
  // in the collection.
  CMessungGruppenInfo* Gruppe(const wchar_t* name, int colour, int limit, int reference) {
    return Seite().GruppeNeuAnlegen(name, colour, limit, reference);
  }
  // A null group leaves the measurement without one. The returned pointer belongs to the
  // collection, which is where the measurement was made.
  CMessungReferenz* Messung(const wchar_t* serial, const CMessungGruppenInfo* group) {
    CMessungReferenz* m = Sammlung().NeueMessung();
    // The collection's count is added to the base time, so measurements made one after another
    // differ in time even when a test gives them the same serial number.
    m->EigenschaftenSetzen(1700000000 + static_cast<int>(Sammlung().Anzahl()), serial, L"T", L"B", L"P", L"L");
    if (group)
      m->GruppeSetzen(group->Id());
    return m;
  }
  // Gives the page a window, which the tests need before they send it commands or read its list.
  // ASSERT_TRUE leaves just this helper on failure; the calling test goes on after it.
  void SeiteZeigen() {
    root->DialogZeigen();
    Pumpen();
    ASSERT_TRUE(root->Sheet()->SetActivePage(root->GruppenSeite()));
    Pumpen();
    ASSERT_TRUE(Seite().IstAktiv());
  }
  // Rows are found by the group pointer stored with them, not by position or name. Order changes
  // move rows and a rename changes their text, so the row is looked up afresh instead of being
  // kept.
  int ZeileVon(const CMessungGruppenInfo* group) { return Seite().Liste().FindDataItemPtr(group); }
  // Stands in for a mouse click on the group's row. The page must be showing, as the row is taken
  // from its list.
  void Waehlen(const CMessungGruppenInfo* group) {
    const int row = ZeileVon(group);
    ASSERT_GE(row, 0);
    // Changing the state in code sends no click notification, so the page's click handler is
    // called by hand afterwards. It is what brings the info text and colour up to date with the
    // selection.
    Seite().Liste().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Seite().OnListeKlick();
  }
  // The record grows during a test, so a later check sees the earlier boxes too: the failed export
  // at the end of this file expects two, the first being from the empty group.
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(r.text.GetString());
    return texts;
  }
  // One entry for each call, in call order, holding both arguments. Emptying, deleting and
  // transferring give {group id, 0}, a rename on the page gives {group id, 1}, and the deferred
  // re-sort gives {-1, 0}.
  std::vector<std::array<int, 2>> gruppenRufe;
  std::vector<std::array<int, 2>> markenRufe;
  // Called after the groups and measurements are set up, so calls made during the setup stay out
  // of the lists. The lambdas hold the fixture's this pointer and must not run after the fixture
  // is gone.
  void RufeAufzeichnen() {
    root->InstallMessungenGruppenCallback([this](int a, int b) { gruppenRufe.push_back({a, b}); });
    root->InstallMessungenMarkenCallback([this](int a, int b) { markenRufe.push_back({a, b}); });
  }
  testsupport::TempFolder ordner;
};

TEST(GruppenSeiteFarben, HtmlColoursComeFromTheTableModuloItsCount) {
  // This page stands alone, with no root module, window or colour table. Index 57 shows that a
  // count of zero is dealt with before a remainder is taken, since 57 % 0 has no defined result.
  CGtrArLuGruppen page;
  EXPECT_EQ(page.FarbeAlsHtml(0), L"\"#000000\"") << "an empty table gives black";
  EXPECT_EQ(page.FarbeAlsHtml(57), L"\"#000000\"");
}

TEST_F(GruppenSeiteTest, HtmlColoursOfTheTableAndIndicesBeyondIt) {
  Farben({RGB(255, 128, 0), RGB(1, 2, 3), RGB(0, 0, 255)});
  Anlegen();
  ASSERT_EQ(Seite().FarbAnzahl(), 3u);
  struct Fall {
    int index;
    const wchar_t* html;
  };
  // With three colours, 3 % 3 = 0, 7 % 3 = 1 and 99 % 3 = 0. The digits run red, green, blue, so
  // 255, 128, 0 gives FF8000, and 1, 2, 3 shows the padding to two digits. The quotation marks are
  // part of the returned text.
  for (const Fall& f : {Fall{0, L"\"#FF8000\""}, Fall{1, L"\"#010203\""}, Fall{2, L"\"#0000FF\""},
                        Fall{3, L"\"#FF8000\""}, Fall{7, L"\"#010203\""}, Fall{99, L"\"#FF8000\""}})
    EXPECT_EQ(Seite().FarbeAlsHtml(f.index), f.html) << f.index;
  // Farbe wraps in the same way as the HTML form: 5 % 3 = 2, the blue entry.
  EXPECT_EQ(Seite().Farbe(5), RGB(0, 0, 255));
}

TEST_F(GruppenSeiteTest, SettingsWriteEveryGroupButTheMarkedOneAndReadThemBack) {
  Anlegen();
  Gruppe(L"G1", 0, 1, 4);
  Gruppe(L"G2", 2, 3, 5);
  CMessungGruppenInfo* marked = Gruppe(L"M", 6, 7, 8);
  marked->GruppeDerMarkiertenSetzen(true);
  Seite().GruppenfarbeUebersteuert(true);
  EXPECT_TRUE(Seite().Modified());
  // Mode 2 writes and mode 1, further down, reads. The name T becomes the prefix of both entries,
  // T-Gruppen and T-Gruppen-Optionen. Writing also clears the modified flag that was set before
  // it.
  Seite().OptionenLookup(2, L"T", &Application());
  EXPECT_FALSE(Seite().Modified());

  CResourceList list(&Application(), L"T-Gruppen");
  std::vector<std::wstring> lines;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    CString text;
    // A line holds the name, a text column, the two colour indices and the style, so G2 made with
    // 2, 3, 5 is expected as "G2 - 2 3 5".
    text.Format(L"%s %s %d %d %d", line->GetString(0).GetString(), line->GetString(1).GetString(), line->GetInt(2),
                line->GetInt(3), line->GetInt(4));
    lines.push_back(text.GetString());
  }
  // The flagged group would have read "M - 6 7 8". It is left out although it was made in the same
  // way as the others, so the flag alone decides.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"G1 - 0 1 4", L"G2 - 2 3 5"}));
  CResourceEntry* options = Application().FindEntry(L"T-Gruppen-Optionen");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->GetInt(0), 1);
  EXPECT_EQ(options->GetInt(1), 1);

  // Reading a line of an existing name releases its measurements and takes
  // the stored indices.
  CMessungGruppenInfo* g1 = Seite().GruppeZuName(L"G1");
  ASSERT_TRUE(g1);
  // Indices that differ from the stored 0 and 1, and further down the switched-off option, make
  // sure that the values checked after reading really come from the settings and were not simply
  // left in place.
  g1->FarbenSetzen(9, 9);
  CMessungReferenz* m = Messung(L"s", g1);
  Seite().GruppenfarbeUebersteuert(false);
  Seite().OptionenLookup(1, L"T", &Application());
  EXPECT_EQ(m->GruppenId(), -1);
  // The group is matched by its name and updated in place, so pointers to it stay valid across the
  // read. Its measurement is released all the same.
  EXPECT_EQ(Seite().GruppeZuName(L"G1"), g1);
  EXPECT_EQ(g1->Farbe(), 0);
  EXPECT_EQ(g1->Farbe2(), 1);
  EXPECT_TRUE(Seite().GruppenfarbeUebersteuert());
  EXPECT_FALSE(Seite().Modified());

  // An index of -1 leaves that value as it is. The name changes to N while the colours stay 0 and
  // 1 and the style stays 4, and the page counts as modified again.
  Seite().GruppeAendern(g1, L"N", -1, -1, -1);
  EXPECT_EQ(g1->Name(), L"N");
  EXPECT_EQ(g1->Farbe(), 0);
  EXPECT_EQ(g1->Farbe2(), 1);
  EXPECT_EQ(g1->Stil(), 4);
  EXPECT_TRUE(Seite().Modified());
}

TEST_F(GruppenSeiteTest, LookUpsByIdOrderAndNameAndCounts) {
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1, 4);
  CMessungGruppenInfo* b = Gruppe(L"B", 0, 1, 4);
  Messung(L"1", b);
  Messung(L"2", b)->Verbergen(true);
  Messung(L"3", nullptr);
  EXPECT_EQ(Seite().GruppeZuNummer(b->Id()), b);
  // An id that no group has gives null, so callers have to check the result.
  EXPECT_EQ(Seite().GruppeZuNummer(12345), nullptr);
  EXPECT_EQ(Seite().GruppeZuOrdnung(static_cast<int>(a->Ordnung())), a);
  EXPECT_EQ(Seite().GruppeZuName(L"B"), b);
  EXPECT_EQ(Seite().AnzahlInGruppe(b), 2) << "hidden measurements count";
  EXPECT_EQ(Seite().AnzahlInGruppe(a), 0);
}

TEST_F(GruppenSeiteTest, ThePageListsTheGroupsInTheirColoursAndCounts) {
  // Each group takes two entries of this table: Hell uses 0 and 2, yellow and red, and Dunkel uses
  // 1 and 3, blue and green. Four distinct colours keep a mix-up of groups or columns from
  // passing.
  Farben({RGB(255, 255, 0), RGB(0, 0, 255), RGB(200, 0, 0), RGB(0, 150, 0)});
  Anlegen();
  CMessungGruppenInfo* hell = Gruppe(L"Hell", 0, 2, 4);
  CMessungGruppenInfo* dunkel = Gruppe(L"Dunkel", 1, 3, 4);
  for (int i = 0; i < 3; ++i)
    Messung(L"s", hell);
  SeiteZeigen();
  CXListCtrl& list = Seite().Liste();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(ZeileVon(hell), 0), L"Hell");
  EXPECT_EQ(list.GetItemText(ZeileVon(hell), 2), L"[ 3 ]");
  // A group without measurements shows a dash in brackets in place of a zero, and without the
  // blanks that surround a number.
  EXPECT_EQ(list.GetItemText(ZeileVon(dunkel), 2), L"[\x2014]");
  EXPECT_FALSE(IsWindowVisible(Seite().GetDlgItem(kHinweis)->GetSafeHwnd()));
  Waehlen(hell);
  EXPECT_EQ(Seite().InfoText(), L"[ 3 ]");
  EXPECT_EQ(Seite().InfoFarbe(), RGB(255, 255, 0));
  Pumpen();

  CWnd* sheet = root->Sheet();
  RECT outer;
  sheet->GetWindowRect(&outer);
  // The picture has the size of the whole sheet window including its frame, so its origin is the
  // window's top left corner. Cell positions are turned into screen coordinates and then moved by
  // that corner.
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-groups-page.png"));

  struct Zelle {
    const CMessungGruppenInfo* group;
    int column;
    COLORREF bar;
  };
  for (const Zelle& z : {Zelle{hell, 0, RGB(255, 255, 0)}, Zelle{hell, 1, RGB(200, 0, 0)},
                         Zelle{dunkel, 0, RGB(0, 0, 255)}, Zelle{dunkel, 1, RGB(0, 150, 0)}}) {
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(ZeileVon(z.group), z.column, LVIR_BOUNDS, cell));
    list.ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    // Column 0 also holds the group's name, so the bar is probed 6 pixels from the right edge,
    // clear of the text. Column 1 can be probed in its centre.
    const int x = z.column == 0 ? cell.right - 6 : cell.CenterPoint().x;
    EXPECT_EQ(picture.Pixel(x, cell.CenterPoint().y), z.bar) << z.group->Name().GetString() << " " << z.column;
    // Hell is the selected row at this point, and its top edge is still expected to be white.
    EXPECT_EQ(picture.Pixel(x, cell.top), RGB(255, 255, 255)) << "the bar lies inside a white cell";
  }
  // The name is written in black on yellow and in white on blue.
  auto hatPixel = [&](const CMessungGruppenInfo* group, COLORREF colour) {
    CRect cell;
    list.GetSubItemRect(ZeileVon(group), 0, LVIR_BOUNDS, cell);
    list.ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    // The search keeps 2 pixels from the top and bottom and 4 from the left. The cell's own white
    // margin would otherwise pass for white lettering on the blue bar.
    for (int y = cell.top + 2; y < cell.bottom - 2; ++y)
      for (int x = cell.left + 4; x < cell.left + 40; ++x)
        if (picture.Pixel(x, y) == colour)
          return true;
    return false;
  };
  EXPECT_TRUE(hatPixel(hell, RGB(0, 0, 0)));
  EXPECT_TRUE(hatPixel(dunkel, RGB(255, 255, 255)));
}

TEST_F(GruppenSeiteTest, CommandsWithoutASelectedGroupAskForOne) {
  SuppressedBoxes boxes;
  Anlegen();
  Gruppe(L"A", 0, 1, 4);
  SeiteZeigen();
  RufeAufzeichnen();
  // A group exists but none is selected, so it is the missing selection that stops these six
  // commands. Each brings up one box, and nothing is deleted or reported.
  Seite().OnVergessen();
  Seite().OnLeeren();
  Seite().OnVor();
  Seite().Markieren(true);
  Seite().Ausblenden(true);
  Seite().ListenExport();
  EXPECT_EQ(Boxen().size(), 6u);
  for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord()) {
    EXPECT_EQ(r.text, LoadDllString(37));
    // The icon bits are zero: this is a plain hint, unlike the information and error boxes of the
    // export.
    EXPECT_EQ(r.type & MB_ICONMASK, 0u);
  }
  EXPECT_TRUE(gruppenRufe.empty());
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
}

TEST_F(GruppenSeiteTest, MarkHideEmptyAndDeleteActOnTheGroupsMeasurements) {
  SuppressedBoxes boxes;
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1, 4);
  CMessungGruppenInfo* b = Gruppe(L"B", 0, 1, 4);
  CMessungReferenz* m1 = Messung(L"1", a);
  CMessungReferenz* m2 = Messung(L"2", a);
  CMessungReferenz* andere = Messung(L"3", b);
  SeiteZeigen();
  RufeAufzeichnen();
  Waehlen(a);

  // Notification code 0 is what a menu choice sends. 32806 marks and 32808 unmarks the group's
  // measurements; 32805 hides and 32807 shows the group together with them.
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32806, 0), 0);
  EXPECT_TRUE(m1->IstMarkiert() && m2->IstMarkiert());
  EXPECT_FALSE(andere->IstMarkiert());
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32808, 0), 0);
  EXPECT_FALSE(m1->IstMarkiert() || m2->IstMarkiert());

  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32805, 0), 0);
  EXPECT_TRUE(a->IstVerborgen());
  EXPECT_TRUE(m1->IstVerborgen() && m2->IstVerborgen());
  EXPECT_FALSE(andere->IstVerborgen());
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32807, 0), 0);
  EXPECT_FALSE(a->IstVerborgen() || m1->IstVerborgen());
  // Marking and unmarking report {0, 0}, hiding and showing report {0, 2}. These go to the second
  // callback, while the group callback hears nothing from them.
  EXPECT_EQ(markenRufe, (std::vector<std::array<int, 2>>{{0, 0}, {0, 0}, {0, 2}, {0, 2}}));

  // The hide button follows its check state.
  Seite().CheckDlgButton(1515, 1);
  Seite().OnAusblendenKnopf();
  EXPECT_TRUE(a->IstVerborgen() && m1->IstVerborgen());
  Seite().CheckDlgButton(1515, 0);
  Seite().OnAusblendenKnopf();
  EXPECT_FALSE(a->IstVerborgen());

  // Cleared here so that the flag checked at the end comes from the commands that follow and not
  // from setting up the groups.
  Seite().SetModified(false);
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1268, BN_CLICKED), 0);
  EXPECT_EQ(m1->GruppenId(), -1);
  EXPECT_EQ(m2->GruppenId(), -1);
  EXPECT_EQ(andere->GruppenId(), b->Id());
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 2u) << "emptying keeps the group";
  EXPECT_EQ(Seite().Liste().GetItemText(ZeileVon(a), 2), L"[\x2014]");

  // Deleting the group makes its pointer unusable, so the id needed for the callback check is
  // copied beforehand.
  const int idB = b->Id();
  Waehlen(b);
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1258, BN_CLICKED), 0);
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
  EXPECT_EQ(andere->GruppenId(), -1);
  EXPECT_EQ(Seite().Liste().GetItemCount(), 1);
  EXPECT_TRUE(Seite().Modified());
  EXPECT_EQ(gruppenRufe, (std::vector<std::array<int, 2>>{{a->Id(), 0}, {idB, 0}}));
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(GruppenSeiteTest, TheCheckBoxSetsTheOverrulingOption) {
  Anlegen();
  SeiteZeigen();
  // A real click changes the check state before the notification arrives, so both are done here in
  // that order.
  Seite().CheckDlgButton(kUebersteuert, 1);
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(kUebersteuert, BN_CLICKED), 0);
  EXPECT_TRUE(Seite().GruppenfarbeUebersteuert());
  Seite().GruppenfarbeUebersteuert(false);
  EXPECT_EQ(Seite().IsDlgButtonChecked(kUebersteuert), 0u);
}

TEST_F(GruppenSeiteTest, QuickOrderClicksMoveEachTimeAndSortOnceAfterTheLast) {
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1, 4);
  Gruppe(L"B", 0, 1, 4);
  Gruppe(L"C", 0, 1, 4);
  CMessungGruppenInfo* d = Gruppe(L"D", 0, 1, 4);
  SeiteZeigen();
  RufeAufzeichnen();
  Waehlen(d);
  const unsigned before = d->Ordnung();
  // From A B C D the steps give A B D C, then A D B C, then D A B C. D ends in row 0 and A moves
  // to row 1, and the list shows this before the sort has run.
  for (int i = 0; i < 3; ++i)
    Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1171, BN_CLICKED), 0);
  EXPECT_NE(d->Ordnung(), before);
  EXPECT_EQ(ZeileVon(d), 0) << "three steps forward from the last of four";
  EXPECT_EQ(ZeileVon(a), 1);
  EXPECT_TRUE(Seite().SortierTimerLaeuft());
  EXPECT_TRUE(IsWindowVisible(Seite().GetDlgItem(kHinweis)->GetSafeHwnd()));
  EXPECT_TRUE(gruppenRufe.empty()) << "the sort waits for the timer";

  const DWORD start = GetTickCount();
  // The timer needs the message loop, so messages are pumped for 900 ms rather than slept through.
  // The three clicks leave a single {-1, 0} behind, since the sort runs once for the whole series.
  while (GetTickCount() - start < 900) {
    Pumpen();
    Sleep(20);
  }
  EXPECT_FALSE(Seite().SortierTimerLaeuft());
  EXPECT_EQ(gruppenRufe, (std::vector<std::array<int, 2>>{{-1, 0}}));
  EXPECT_EQ(Sammlung().SortierInfo(), 9);

  // Back again, with the timer's handler called at once.
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1172, BN_CLICKED), 0);
  EXPECT_EQ(ZeileVon(d), 1);
  // Calling the handler directly spares a second wait. It also has to stop the running timer, or
  // the last check of this test would find it still running.
  Seite().SortierTimerAbgelaufen();
  EXPECT_EQ(gruppenRufe.size(), 2u);

  // The front group moves no further: no re-sort is started.
  Waehlen(a);
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1171, BN_CLICKED), 0);
  EXPECT_FALSE(Seite().SortierTimerLaeuft());
}

TEST_F(GruppenSeiteTest, TheTransferPopupOffersTheOtherGroups) {
  Anlegen();
  CMessungGruppenInfo* a = Gruppe(L"A", 0, 1, 4);
  {
    // The block ends this menu's life before more groups are added. The popup is built from the
    // groups present at that moment, so a second one is built for three groups.
    CMenu menu;
    ASSERT_TRUE(Seite().KontextMenueBauen(menu, a));
    CMenu* popup = menu.GetSubMenu(0);
    EXPECT_TRUE(popup->GetMenuState(1, MF_BYPOSITION) & MF_GRAYED) << "one group: nothing to move to";
  }
  CMessungGruppenInfo* b = Gruppe(L"B", 0, 1, 4);
  CMessungGruppenInfo* c = Gruppe(L"C", 0, 1, 4);
  CMessungReferenz* m = Messung(L"1", b);
  CMessungReferenz* andere = Messung(L"2", c);
  CMenu menu;
  ASSERT_TRUE(Seite().KontextMenueBauen(menu, b));
  CMenu* popup = menu.GetSubMenu(0);
  // For an entry with a submenu, GetMenuState also returns the number of its items in the high
  // byte. The result is therefore masked with MF_GRAYED instead of being compared as a whole.
  EXPECT_FALSE(popup->GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
  CMenu* transfer = popup->GetSubMenu(1);
  ASSERT_TRUE(transfer);
  ASSERT_EQ(transfer->GetMenuItemCount(), 3);
  // The entries follow the collection's order, and the command id is 32771 plus the group's index,
  // giving 32771 to 32773 here. The group the popup was opened for is listed too, but greyed, so
  // the indices and ids keep matching.
  for (unsigned i = 0; i < 3; ++i) {
    CString name;
    transfer->GetMenuString(i, name, MF_BYPOSITION);
    EXPECT_EQ(name, Sammlung().GruppeNr(i)->Name());
    EXPECT_EQ(transfer->GetMenuItemID(static_cast<int>(i)), 32771u + i);
    EXPECT_EQ((transfer->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0, Sammlung().GruppeNr(i) == b) << i;
  }

  SeiteZeigen();
  RufeAufzeichnen();
  Waehlen(b);
  // The id is built from the target's index; the source is the selected group. The callback gets
  // the id of the source, b, not that of the target.
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32771 + Sammlung().GruppenIndex(a), 0), 0);
  EXPECT_EQ(m->GruppenId(), a->Id());
  EXPECT_EQ(andere->GruppenId(), c->Id());
  EXPECT_EQ(Seite().Liste().GetItemText(ZeileVon(a), 2), L"[ 1 ]");
  EXPECT_EQ(gruppenRufe, (std::vector<std::array<int, 2>>{{b->Id(), 0}}));
}

// Entries past the twelfth would carry the ids of the menu's own commands
// (the 34th that of "Properties...").
TEST_F(GruppenSeiteTest, TransferEntriesPastTheTwelfthGroupCannotBeChosen) {
  Anlegen();
  std::vector<CMessungGruppenInfo*> groups;
  for (int i = 0; i < 40; ++i)
    groups.push_back(Gruppe(CString(L"G") + std::to_wstring(i).c_str(), 0, 1, 4));
  CMenu menu;
  ASSERT_TRUE(Seite().KontextMenueBauen(menu, groups[0]));
  CMenu* transfer = menu.GetSubMenu(0)->GetSubMenu(1);
  ASSERT_EQ(transfer->GetMenuItemCount(), 40);
  // Index 11 has id 32782 and is the last that can be chosen. Index 33 would have 32771 + 33 =
  // 32804, the Properties command. The entries past the limit stay listed but greyed, and so does
  // index 0, the group's own.
  for (unsigned i = 0; i < 40; ++i) {
    const bool grayed = (transfer->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0;
    EXPECT_EQ(grayed, i == 0 || i >= 12) << i;
  }
}

TEST_F(GruppenSeiteTest, NewGroupAndPropertiesGoThroughTheGroupDialog) {
  SuppressedBoxes boxes;
  // Six colours make index 5, entered in the dialog below, a valid one.
  Farben({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), RGB(5, 5, 5), RGB(6, 6, 6)});
  Anlegen();
  SeiteZeigen();
  RufeAufzeichnen();
  {
    // The answer has to be queued before the command is sent: the dialog is modal, so SendMessage
    // does not return until it has been closed.
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1052, L"Neue");
      SetDlgItemInt(dialog, 1256, 5, FALSE);
      uitest::PressButton(dialog, IDOK);
    });
    Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1114, BN_CLICKED), 0);
    EXPECT_TRUE(runner.AllAnswered());
  }
  CMessungGruppenInfo* neu = Seite().GruppeZuName(L"Neue");
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->Farbe(), 5);
  EXPECT_EQ(Seite().Liste().GetItemCount(), 1);

  Waehlen(neu);
  {
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1052, L"Umbenannt");
      uitest::PressButton(dialog, IDOK);
    });
    Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32804, 0), 0);
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(neu->Name(), L"Umbenannt");
  EXPECT_EQ(Seite().Liste().GetItemText(ZeileVon(neu), 0), L"Umbenannt");
  // Making the group has called nobody; the one entry comes from the rename. Its second value is 1
  // here, where emptying and deleting pass 0.
  EXPECT_EQ(gruppenRufe, (std::vector<std::array<int, 2>>{{neu->Id(), 1}}));

  // Cancel changes nothing and calls nobody.
  {
    CDialogRunner runner;
    runner.Cancel();
    Seite().OnEigenschaften(true);
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(gruppenRufe.size(), 1u);
}

TEST_F(GruppenSeiteTest, TheGroupOfTheMarkedIsPresetFromTheLayoutRolesAndFlagged) {
  Anlegen();
  CMessungGruppenInfo* group = nullptr;
  {
    CDialogRunner runner;
    // OK is pressed without touching a field, so the values checked below are the ones the dialog
    // was preset with.
    runner.Press(IDOK);
    group = Seite().GruppeFuerMarkierte();
    EXPECT_TRUE(runner.AllAnswered());
  }
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Name(), LoadDllString(168));
  EXPECT_EQ(group->Farbe(), 3);
  EXPECT_EQ(group->Farbe2(), 5);
  EXPECT_EQ(group->Stil(), 4);
  EXPECT_TRUE(group->IstGruppeDerMarkierten());
  EXPECT_EQ(Sammlung().GruppeDerMarkierten(), group);
  {
    CDialogRunner runner;
    runner.Press(IDOK);
    EXPECT_EQ(Seite().GruppeFuerMarkierte(), group) << "the existing one is offered again";
  }
  {
    CDialogRunner runner;
    runner.Cancel();
    // Cancel gives null even though the group already exists, and the group is neither removed nor
    // doubled by it.
    EXPECT_EQ(Seite().GruppeFuerMarkierte(), nullptr);
  }
  EXPECT_EQ(Sammlung().GruppenAnzahl(), 1u);
}

class GruppenExportTest : public GruppenSeiteTest {
protected:
  // Builds the expected head of the document with bare line feeds, for CrLf to convert. The name
  // appears three times: as worksheet name, as title and as heading.
  std::string Kopf(const std::string& name) {
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
           "xmlns=\"http://www.w3.org/TR/REC-html40\">\n\n"
           "<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
           "<meta name=ProgId content=Excel.Sheet>\n<meta name=Generator content=\"Microsoft Excel 9\">\n"
           "<!--[if gte mso 9]><xml>\n <x:ExcelWorkbook>\n  <x:ExcelWorksheets>\n   <x:ExcelWorksheet>\n"
           "    <x:Name>" +
           name +
           "</x:Name>\n    <x:WorksheetOptions>\n     <x:DefaultColWidth>10</x:DefaultColWidth>\n"
           "    </x:WorksheetOptions>\n   </x:ExcelWorksheet>\n  </x:ExcelWorksheets>\n </x:ExcelWorkbook>\n"
           "</xml><![endif]-->\n<title>" +
           name + "</title>\n</head>\n\n<body>\n\n<h1>" + name + "</h1>\n\n";
  }
  // Turns characters beyond 127 into question marks, so the result equals the exported bytes as
  // long as the text is plain ASCII.
  static std::string Ansi(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
      out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
  }
};

TEST_F(GruppenExportTest, OneMeasurementGivesTheTableAsSpecified) {
  SuppressedBoxes boxes;
  Anlegen();
  CMessungGruppenInfo* g1 = Gruppe(L"G1", 0, 1, 4);
  CMessungReferenz* m = Messung(L"s", g1);
  SeiteZeigen();
  Waehlen(g1);
  const std::wstring path = ordner / L"G1.htm";
  // The answer is armed before the command, as the file dialog is asked for while the command
  // runs. The request it leaves behind shows what the page proposed: a save dialog with the
  // group's name plus .htm.
  CFileDialogSeam::AnswerNext(path.c_str());
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(32811, 0), 0);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(request.bOpenFileDialog);
  EXPECT_EQ(request.strFileName, L"G1.htm");
  EXPECT_EQ(request.strFilter, L"Html files (*.htm)|*.htm|All files (*.*)|*.*||");
  EXPECT_EQ(request.strTitle, LoadDllString(44));
  EXPECT_EQ(request.strInitialDir, L"C:\\tmp");
  EXPECT_TRUE(request.dwFlags & OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(request.dwFlags & OFN_NOCHANGEDIR);
  EXPECT_TRUE(Boxen().empty());

  // The time and the result are taken from the measurement, the rest is fixed text. The values B
  // and L given by Messung do not appear in the table. Three columns have neither a title nor
  // content.
  const std::string table =
      "<table x:str border=0 cellpadding=0 cellspacing=0 "
      "style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n<tr bgcolor=\"#c0c0c0\">\n"
      " <td width=150>Time</td>\n <td width=150>Serial number</td>\n <td width=100>Type</td>\n"
      " <td width=100>Test bench</td>\n <td width=70>Test result</td>\n <td></td><td></td><td></td>\n</tr>\n\n"
      "<tr>\n <td>" +
      Ansi(m->ZeitText()) + "</td>\n <td>s</td>\n <td>T</td>\n <td>P</td>\n <td>" + Ansi(m->BewertungText()) +
      "</td>\n <td></td>\n <td></td>\n <td></td>\n</tr>\n\n</table>\n\n</body>\n\n</html>\n";
  EXPECT_EQ(Lesen(path), CrLf(Kopf("G1") + table));
}

TEST_F(GruppenExportTest, HiddenMeasurementsAreExportedAndForeignCharactersBecomeQuestionMarks) {
  Anlegen();
  // The Cyrillic letter U+0416 has no place in windows-1252, the character set named in the
  // document's head.
  CMessungGruppenInfo* g = Gruppe(L"Gr\x0416", 0, 1, 4);
  Messung(L"a<b>", g);
  Messung(L"zwei", g)->Verbergen(true);
  Messung(L"fremd", nullptr);
  const std::wstring path = ordner / L"x.htm";
  // Exporting directly needs no selection and no file dialog, and the page is not even showing.
  ASSERT_TRUE(Seite().GruppeExportieren(g, path.c_str()));
  const std::string text = Lesen(path);
  EXPECT_NE(text.find("<h1>Gr?</h1>"), std::string::npos);
  EXPECT_NE(text.find(" <td>a<b></td>\r\n"), std::string::npos) << "texts as they are";
  EXPECT_NE(text.find(" <td>zwei</td>\r\n"), std::string::npos);
  EXPECT_EQ(text.find("fremd"), std::string::npos);
  // An empty line written properly is \r\n\r\n, so two adjacent line feeds would give away a
  // missing CR.
  EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line end is CR LF";
  // A search with rfind from position 0 can match at the very start alone, so any bytes ahead of
  // the tag would make it fail.
  EXPECT_NE(text.rfind("<html", 0), std::string::npos) << "no byte-order mark";
}

TEST_F(GruppenExportTest, AnEmptyGroupACancelAndAFailedReplace) {
  SuppressedBoxes boxes;
  Anlegen();
  CMessungGruppenInfo* leer = Gruppe(L"Leer", 0, 1, 4);
  CMessungGruppenInfo* voll = Gruppe(L"Voll", 0, 1, 4);
  Messung(L"1", voll);
  SeiteZeigen();
  Waehlen(leer);
  // This one cancel serves both groups. The empty group must leave it armed, and the export of the
  // full group then uses it up.
  CFileDialogSeam::CancelNext();
  Seite().ListenExport();
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, LoadDllString(170));
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_TRUE(CFileDialogSeam::IsArmed()) << "no file dialog for an empty group";

  Waehlen(voll);
  Seite().ListenExport();
  EXPECT_FALSE(CFileDialogSeam::IsArmed());
  EXPECT_EQ(Boxen().size(), 1u) << "a cancelled dialog writes and says nothing";

  const std::wstring path = ordner / L"alt.htm";
  Schreiben(path, "earlier");
  {
    // The step that puts the finished file in place of the old one is made to fail for the length
    // of this block. The old content must survive and the user gets an error box naming the path.
    testsupport::CFailingStep fail(FileIO::CAtomicFile::Step::Replace);
    CFileDialogSeam::AnswerNext(path.c_str());
    Seite().ListenExport();
  }
  EXPECT_EQ(Lesen(path), "earlier");
  ASSERT_EQ(Boxen().size(), 2u);
  CString expected = LoadDllString(10);
  expected.Replace(L"%1", path.c_str());
  EXPECT_EQ(AfxGetMessageBoxRecord()[1].text, expected);
  EXPECT_EQ(AfxGetMessageBoxRecord()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

}  // namespace gruppenseitetest
