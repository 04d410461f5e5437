// The row texts' fields and sort keys by tables; the table and values-table
// views as real windows: columns, rows inserted, changed and sorted, the
// number texts, and the printout into a memory printer.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "GervantiTestSupport.h"
#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"

namespace {

TEST(TabellenFelder, SplitsInPlaceAtEveryBar) {
  struct Fall {
    const wchar_t* text;
    std::vector<std::wstring> felder;
  };
  // A text with n bars gives n + 1 fields, empty ones included: "a||b|" has three bars and four
  // fields, and the empty text still gives one.
  const Fall faelle[] = {{L"x|1|2", {L"x", L"1", L"2"}},
                         {L"ohne", {L"ohne"}},
                         {L"", {L""}},
                         {L"a||b|", {L"a", L"", L"b", L""}},
                         {L"|", {L"", L""}}};
  for (const Fall& f : faelle) {
    // The split writes into its input, so it gets a copy. The returned pointers lead into this
    // buffer and are valid only as long as it lives.
    std::wstring puffer = f.text;
    std::vector<std::wstring> gefunden;
    for (wchar_t* feld : TabellenFelder::Zerlegen(puffer.data()))
      gefunden.push_back(feld);
    EXPECT_EQ(gefunden, f.felder) << f.text;
    // Each bar has been overwritten by a terminator, which is what ends the single fields.
    EXPECT_EQ(puffer.find(L'|'), std::wstring::npos) << f.text;
  }
  // A null text gives no field at all, unlike the empty text with its one empty field.
  EXPECT_TRUE(TabellenFelder::Zerlegen(nullptr).empty());
}

TEST(TabellenFelder, SortKeyPacksTheFirstFourCharacters) {
  struct Fall {
    const wchar_t* name;
    unsigned long schluessel;
  };
  // Each character gives its low byte, the first one in the highest position, and missing
  // characters count as zero: "ab" is 0x61, 0x62, 0, 0. Names that agree in four characters share
  // a key, and U+0141 is cut to 0x41, the same as A.
  const Fall faelle[] = {{L"abcd", 0x61626364}, {L"abcdef", 0x61626364}, {L"ab", 0x61620000},
                         {L"", 0},              {L"\u0141x", 0x41780000}};
  for (const Fall& f : faelle)
    EXPECT_EQ(TabellenFelder::SortierSchluessel(f.name), f.schluessel) << f.name;
}

// The texts of a list row, column by column.
std::vector<std::wstring> TabZeile(CListCtrl& liste, int zeile, int spalten) {
  std::vector<std::wstring> texte;
  for (int i = 0; i < spalten; ++i)
    texte.push_back(liste.GetItemText(zeile, i).GetString());
  return texte;
}

// Reads the picture index from the item itself; the views' text calls do not show it.
int TabBild(CListCtrl& liste, int zeile) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = zeile;
  liste.GetItem(&item);
  return item.iImage;
}

template <class View>
class ListenTest : public gvt::ViewTest<View> {
protected:
  // The explicit this-> is needed because view comes from a base class that depends on the
  // template parameter.
  CListCtrl& Liste() { return this->view->GetListCtrl(); }
};
using TabellenViewTest = ListenTest<CTabellenView>;

TEST_F(TabellenViewTest, TitlesMakeColumnsTwentyPixelsPerCharacter) {
  // The list style occupies several bits, so it is masked before the comparison.
  EXPECT_EQ(view->GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  ASSERT_NE(Liste().GetImageList(LVSIL_SMALL), nullptr);
  EXPECT_EQ(ImageList_GetImageCount(Liste().GetImageList(LVSIL_SMALL)->m_hImageList), 4);
  view->SetzeSpaltentitel(L"A|B|C");
  EXPECT_EQ(view->Spaltenzahl(), 3);
  view->BildeSpalten();
  // One character per title times 20 pixels gives 20 for each of the three columns.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(view->Spaltenbreite(i), 20) << i;
  LVCOLUMNW spalte{};
  spalte.mask = LVCF_FMT;
  Liste().GetColumn(0, &spalte);
  EXPECT_EQ(spalte.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  Liste().GetColumn(2, &spalte);
  EXPECT_EQ(spalte.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  view->SetzeSpaltenbreite(1, 77);
  EXPECT_EQ(view->Spaltenbreite(1), 77);
}

TEST_F(TabellenViewTest, RowsGoToTheTopAndChangeByTheirFirstField) {
  view->SetzeSpaltentitel(L"Name|Value|Unit");
  const int breiten[3] = {120, 80, 60};
  // Widths passed in take the place of the rule of 20 pixels per character, which would make the
  // first column 80 wide.
  view->BildeSpalten(breiten);
  EXPECT_EQ(view->Spaltenbreite(0), 120);

  wchar_t erste[] = L"y|5|g";
  view->ZeileEinfuegen(erste, 1, 42);
  wchar_t text[] = L"x|1|2";
  // Also goes in at index 0 and pushes the y row down to 1, which is why 42 is expected there
  // below.
  view->ZeileEinfuegen(text, 0, 7);
  EXPECT_EQ(TabZeile(Liste(), 0, 3), (std::vector<std::wstring>{L"x", L"1", L"2"}));
  EXPECT_EQ(Liste().GetItemData(0), 7u);
  EXPECT_EQ(Liste().GetItemData(1), 42u);
  // The caller's buffer is split in place.
  EXPECT_EQ(std::wstring(text, 6), std::wstring(L"x\0" L"1\0" L"2", 5) + L'\0');

  // More fields than columns, and a text without bars.
  wchar_t lang[] = L"z|1|2|3|4";
  // Five fields meet three columns: z, 1 and 2 are shown, 3 and 4 are dropped.
  view->ZeileEinfuegen(lang, 0, 0);
  wchar_t kurz[] = L"w";
  view->ZeileEinfuegen(kurz, 0, 0);
  EXPECT_EQ(TabZeile(Liste(), 0, 3), (std::vector<std::wstring>{L"w", L"", L""}));
  EXPECT_EQ(TabZeile(Liste(), 1, 3), (std::vector<std::wstring>{L"z", L"1", L"2"}));
  wchar_t leer[] = L"";
  view->ZeileEinfuegen(leer, 0, 0);
  // y, x, z and w make four rows; the empty text added none.
  EXPECT_EQ(Liste().GetItemCount(), 4);

  // The first field selects the row, and the remaining ones replace its columns from the second
  // on. Only one value is given, so the unit g stays.
  wchar_t aenderung[] = L"y|6";
  view->ZeileAendern(aenderung, 3);
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"y"), 3), (std::vector<std::wstring>{L"y", L"6", L"g"}));
  EXPECT_EQ(TabBild(Liste(), view->ZeileFinden(L"y")), 3);
  wchar_t nurName[] = L"y";
  // With no further field and the picture -1, texts and picture both stay as they were.
  view->ZeileAendern(nurName, -1);
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"y"), 3), (std::vector<std::wstring>{L"y", L"6", L"g"}));
  EXPECT_EQ(TabBild(Liste(), view->ZeileFinden(L"y")), 3);

  // An unknown key changes nothing.
  std::vector<std::vector<std::wstring>> vorher;
  for (int i = 0; i < Liste().GetItemCount(); ++i)
    vorher.push_back(TabZeile(Liste(), i, 3));
  wchar_t unbekannt[] = L"q|9|9";
  view->ZeileAendern(unbekannt, 2);
  for (int i = 0; i < Liste().GetItemCount(); ++i)
    EXPECT_EQ(TabZeile(Liste(), i, 3), vorher[static_cast<size_t>(i)]);
  // Names are compared exactly; a trailing blank already makes a different name, and -1 says that
  // no row matches.
  EXPECT_EQ(view->ZeileFinden(L"x "), -1);

  view->ZeileLoeschen(L"x");
  EXPECT_EQ(view->ZeileFinden(L"x"), -1);
  EXPECT_EQ(Liste().GetItemCount(), 3);
  view->AllesLoeschen();
  EXPECT_EQ(Liste().GetItemCount(), 0);
}

TEST_F(TabellenViewTest, HelpMessagesAnswerNothing) {
  EXPECT_EQ(view->SendMessage(WM_COMMANDHELP, 0, 0), 0);
  EXPECT_EQ(view->SendMessage(WM_HELPHITTEST, 0, 0), 0);
}

TEST_F(TabellenViewTest, PrintoutPlacesTitlesRuleAndColumnsFourTimesWider) {
  view->SetzeSpaltentitel(L"Name|Value");
  // The printout enlarges these four times: 240 and 160 wide, 400 together, starting at the offset
  // 250 / 220.
  const int breiten[2] = {60, 40};
  view->BildeSpalten(breiten);
  wchar_t a[] = L"WWWW|8888";
  view->ZeileEinfuegen(a, 0, 0);
  CCanvasPrintSource drucker;
  DialogWatch dialoge;
  view->OnDruckeJetzt();
  // Printing starts without asking the user anything.
  EXPECT_EQ(dialoge.Dialogs(), 0);
  EXPECT_EQ(drucker.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
  DibCanvas& seite = drucker.canvas;
  CSize ly;
  ::GetTextExtentPoint32W(seite.dc.m_hDC, L"ly", 2, &ly);
  // h is the height of a text line in the page's own font and e the line step of 1.2 h in whole
  // numbers: a height of 16 gives 96 / 5 = 19. All vertical positions below follow from these two,
  // so they do not depend on the font installed.
  const int h = ly.cy, e = 6 * h / 5;
  const COLORREF weiss = RGB(255, 255, 255);
  // Nothing left of or above the offset.
  EXPECT_EQ(seite.CountOther(0, 0, 250, seite.Height(), weiss), 0);
  EXPECT_EQ(seite.CountOther(0, 0, seite.Width(), 220, weiss), 0);
  // The rule at 2e across four times the column widths.
  EXPECT_EQ(seite.CountOther(250, 220 + 2 * e, 250 + 400, 220 + 2 * e + 1, RGB(0, 0, 0)), 0);
  // The rule ends before this column, so its length is exactly 400.
  EXPECT_EQ(seite.Pixel(250 + 400, 220 + 2 * e), weiss);
  // Titles on line e: the first at the left, the second four widths on.
  EXPECT_GT(seite.CountOther(250, 220 + e, 250 + 240, 220 + e + h, weiss), 0);
  EXPECT_GT(seite.CountOther(250 + 240, 220 + e, 250 + 400, 220 + e + h, weiss), 0);
  // The first title has to end within 60 units, and the space up to the second column stays white.
  // This shows that the second title really starts four widths on and not at the unscaled 60.
  EXPECT_EQ(seite.CountOther(250 + 60, 220 + e, 250 + 240, 220 + 2 * e, weiss), 0);
  // The row below the rule, its second column from 250 + 240 on.
  const int zeile = 220 + 2 * e + 6 * h / 10;
  // With h = 16 and e = 19 this row starts at 220 + 38 + 9 = 267, nine units below the rule.
  EXPECT_GT(seite.CountOther(250, zeile, 250 + 240, zeile + h, weiss), 0);
  EXPECT_GT(seite.CountOther(250 + 240, zeile, seite.Width(), zeile + h, weiss), 0);
  EXPECT_TRUE(gvt::SavePicture(seite.Bitmap(), L"gervanti-table-printed.png"));
}

using WerteTablTest = ListenTest<CWerteTablView4>;

TEST_F(WerteTablTest, MissingTitlesBecomeNarrowBlankColumns) {
  view->SpaltenEinrichten(L"Name|x", 100, 70, 70, 90);
  int b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  view->Spaltenbreiten(b0, b1, b2, b3);
  // The two columns with titles keep the widths asked for; the missing third and fourth get 50
  // instead of 70 and 90.
  EXPECT_EQ(std::vector<int>({b0, b1, b2, b3}), std::vector<int>({100, 70, 50, 50}));
  wchar_t titel[8] = {};
  LVCOLUMNW spalte{};
  spalte.mask = LVCF_TEXT | LVCF_FMT;
  spalte.pszText = titel;
  spalte.cchTextMax = 8;
  Liste().GetColumn(3, &spalte);
  EXPECT_STREQ(titel, L" ");
  EXPECT_EQ(spalte.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  // Index 4 would be a fifth column: there are always four here, however few titles are given.
  EXPECT_FALSE(Liste().GetColumn(4, &spalte));
}

TEST_F(WerteTablTest, NamesStayInUtf16OrderAndValuesTakeTheirFormats) {
  view->SpaltenEinrichten(L"Name|x|y|Comment", 100, 80, 80, 120);
  EXPECT_EQ(view->NeuerEintrag(L"b"), 0);
  EXPECT_EQ(view->NeuerEintrag(L"a"), 0);
  EXPECT_EQ(view->NeuerEintrag(L"B"), 0);
  // The order follows the code units: B is 0x42, a is 0x61, b is 0x62 and ä is 0xE4, so ä goes in
  // last, at index 3. A dictionary order would put it next to a. The return value is the index at
  // which the row was inserted.
  EXPECT_EQ(view->NeuerEintrag(L"\u00e4"), 3);
  EXPECT_EQ(TabZeile(Liste(), 0, 1)[0], L"B");
  EXPECT_EQ(TabZeile(Liste(), 1, 1)[0], L"a");

  // The name is not in the list yet, so the call creates the row before filling it. The first
  // number is beyond 10000 and drops its trailing zero, while the second keeps two decimals.
  view->NeuerWert(L"groß", 12000.5, 12000.5, 2);
  const int g = view->ZeileFinden(L"groß");
  ASSERT_GE(g, 0);
  EXPECT_EQ(TabZeile(Liste(), g, 3), (std::vector<std::wstring>{L"groß", L"12000.5", L"12000.50"}));
  EXPECT_EQ(TabBild(Liste(), g), 2);

  struct Fall {
    double x;
    const wchar_t* text;
  };
  // Up to 10000 a value takes two decimals and is padded to eight characters, as with "    3.14";
  // 10000 itself still belongs here. Beyond that, in either direction, the short general form
  // applies, so 1e20 stays readable.
  const Fall faelle[] = {{10000, L"10000.00"}, {-10000.5, L"-10000.5"}, {3.14159, L"    3.14"}, {1e20, L"1e+20"}};
  for (const Fall& f : faelle) {
    view->NeuerWert(L"a", f.x, -1);
    // The form with one number sets the second value column to a single blank.
    EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"a"), 3), (std::vector<std::wstring>{L"a", f.text, L" "})) << f.x;
  }
  // A format set by the caller applies to both number columns from the next value on; texts
  // already in the list are not rewritten.
  view->SetzeFloatFormat(L"%.1f");
  view->NeuerWert(L"a", 2.5, 3.0, L"ok", -1);
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"a"), 4), (std::vector<std::wstring>{L"a", L"2.5", L"3.0", L"ok"}));
  view->NeuerWert(L"a", 7.0, 8.0, -1);  // the comment stays
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"a"), 4), (std::vector<std::wstring>{L"a", L"7.0", L"8.0", L"ok"}));
  view->NeuerWert(L"a", L"passed", 1);
  // A text takes the place of the first number and blanks the second, but the comment of the
  // earlier call remains.
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"a"), 4), (std::vector<std::wstring>{L"a", L"passed", L" ", L"ok"}));
  EXPECT_EQ(TabBild(Liste(), view->ZeileFinden(L"a")), 1);
  // An empty comment is still a comment and clears the old one; only the forms without that
  // argument leave it alone.
  view->NeuerWert(L"a", 1.0, L"", -1);
  EXPECT_EQ(TabZeile(Liste(), view->ZeileFinden(L"a"), 4), (std::vector<std::wstring>{L"a", L"1.0", L" ", L""}));

  // Long comments and number formats are cut.
  const std::wstring lang(200, L'k');
  view->NeuerWert(L"c", 1.0, lang.c_str(), -1);
  EXPECT_EQ(Liste().GetItemText(view->ZeileFinden(L"c"), 3).GetLength(), 79);
  view->SetzeFloatFormat(L"%.30f");
  view->NeuerWert(L"c", 1.0, 2.0, -1);
  // "1." and thirty decimals make 32 characters, which still fit.
  EXPECT_EQ(Liste().GetItemText(view->ZeileFinden(L"c"), 1).GetLength(), 32);
  view->SetzeFloatFormat(L"%45.30f");
  view->NeuerWert(L"c", 1.0, 2.0, -1);
  // The format asks for 45 characters, and each number text is cut to 39.
  EXPECT_EQ(Liste().GetItemText(view->ZeileFinden(L"c"), 1).GetLength(), 39);
  EXPECT_EQ(Liste().GetItemText(view->ZeileFinden(L"c"), 2).GetLength(), 39);
}

TEST_F(WerteTablTest, RowsSortByTheirKeys) {
  view->SpaltenEinrichten(L"Name", 100, 0, 0, 0);
  // The third argument has no influence on the result; 99 is there to show it.
  EXPECT_EQ(CWerteTablView4::Vergleichsfunktion(5, 5, 99), 0);
  EXPECT_EQ(CWerteTablView4::Vergleichsfunktion(6, 5, 0), 1);
  EXPECT_EQ(CWerteTablView4::Vergleichsfunktion(5, 6, 0), -1);
  // Keys have to compare as unsigned numbers. A name starting with ä has the key 0xE4000000, which
  // as a signed 32-bit number would be negative and sort before every Latin letter.
  EXPECT_EQ(CWerteTablView4::Vergleichsfunktion(0x80000000, 1, 0), 1);
  view->NeuerEintrag(L"abcd");
  // NeuerEintrag stores the sort key as the row's item data, where the comparison finds it.
  EXPECT_EQ(Liste().GetItemData(0), 0x61626364u);
  // Rows placed out of order by their caller, then sorted.
  view->ZeileEinfuegen(std::wstring(L"zz").data(), 0, static_cast<LPARAM>(TabellenFelder::SortierSchluessel(L"zz")));
  // The row text has to be writable because it is split in place; the temporary string lives until
  // the call returns.
  view->ZeileEinfuegen(std::wstring(L"m").data(), 0, static_cast<LPARAM>(TabellenFelder::SortierSchluessel(L"m")));
  // Before this call the rows stand as m, zz, abcd, so the sort has to move all of them.
  view->ZeilenSortieren(0);
  EXPECT_EQ(TabZeile(Liste(), 0, 1)[0], L"abcd");
  EXPECT_EQ(TabZeile(Liste(), 1, 1)[0], L"m");
  EXPECT_EQ(TabZeile(Liste(), 2, 1)[0], L"zz");
}

TEST_F(WerteTablTest, PictureOfValues) {
  host.SetClientSize(420, 160);
  view->SpaltenEinrichten(L"Name|x|y|Comment", 140, 80, 80, 110);
  view->NeuerWert(L"Backlash", 12.5, 20.0, L"arcmin", 0);
  view->NeuerWert(L"Noise level", 71.2, 80.0, L"dB", 0);
  view->NeuerWert(L"Order 12", 1.87, 1.2, L"g", 1);
  view->NeuerWert(L"Speed", 12000.5, L"rpm", 2);
  uitest::PumpPending();
  DibCanvas canvas(420, 160);
  PrintWindowWithChildren(view->m_hWnd, canvas.dc.m_hDC);
  // Backlash has the smallest name and so stays on top, whatever is added after it.
  EXPECT_EQ(TabZeile(Liste(), 0, 1)[0], L"Backlash");
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-values-table.png"));
}

}  // namespace
