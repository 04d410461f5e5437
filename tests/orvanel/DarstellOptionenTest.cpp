// The data page's display options sheet: its settings in the Application
// sea, the option words built from its pages, the report format check, the
// sheet and its five pages as windows, and the data page's use of it (start
// page by box, the getters, writing the settings, the page command).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/archive/Fernbedienung.h>
#include <orvanel/data/DarstellOptionenPSheet.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/GtrArLuDaten.h>

#include <functional>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace darstelloptionentest {

using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;

constexpr UINT kTitel = 86;  // "Display options..."

// The tests address these keys by position: 0 legend, 1 single-value text, 2 decimals and table
// value, 3 curve labels, 4 general data, 5 spectrograms, 6 reports. The element table and the
// direct lookups depend on this order, and a reordering would still compile.
constexpr const wchar_t* kSchluessel[] = {
    L"DarstellOptionen-Kurven-Legende",     L"DarstellOptionen-Protokoll-Text", L"DarstellOptionen-Protokoll-Weitere",
    L"DarstellOptionen-Protokoll-MvdLabel", L"DarstellOptionen-AllgDaten",      L"DarstellOptionen-Spektrogramme",
    L"DarstellOptionen-Berichte"};

// IsWindowEnabled returns FALSE for a null handle too, so a control missing from the page reads as
// disabled here. That is why the tests check the same id in its enabled state as well.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// A third, indeterminate button state counts as not checked.
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// BM_CLICK is sent, not posted: the button has changed and the page's click handler has run by the
// time this returns, so the next line can check the result.
void ClickControl(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Runs the sheet modally; the action gets the sheet's window once it shows.
INT_PTR RunModal(CDarstellOptionenPSheet& sheet, const std::function<void(HWND)>& action) {
  // The watcher has to exist before DoModal, which blocks until the sheet closes. The action
  // therefore has to end the sheet itself, by pressing OK or Cancel.
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = sheet.DoModal();
  // The expectations of a window test sit inside the action. If it did not run, none of them would
  // be checked, and this line is what makes the test fail.
  EXPECT_TRUE(watcher.Fired());
  return result;
}

void Picture(HWND window, const wchar_t* name) {
  // The rectangle is in screen coordinates and includes the frame, so the canvas size comes from
  // the differences of its edges.
  RECT outer{};
  GetWindowRect(window, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(window, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

class DarstellOptionen : public testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so settings written by one test do not reach
  // the next and the sea starts out empty.
  CMemorySeas seas;
  CResourceSea& Sea() { return seas.Application(); }
};

// --------------------------------------------------------------- settings

TEST_F(DarstellOptionen, ANewSheetHasNoApplyNorHelpAndItsStartWords) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  EXPECT_STREQ(sheet.m_psh.pszCaption, L"Display options...");
  EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW);
  EXPECT_FALSE(sheet.m_psh.dwFlags & PSH_HASHELP);
  EXPECT_EQ(sheet.StartSeite(), 0);
  // Before its pages exist the sheet holds a start word of its own, 1. The pages' defaults give 3
  // instead, which appears once the words have been built from them. The text word is 63 = 0x3F,
  // all six text bits, in both states.
  EXPECT_EQ(sheet.LegendenWort(), 1u);
  EXPECT_EQ(sheet.EinzelwertTextWort(), 63u);
  EXPECT_TRUE(sheet.LegendenText().IsEmpty());
  EXPECT_EQ(sheet.GetPageCount(), 0) << "the pages come with the tree";
  // The sheet's flag alone is not enough: a page with PSP_HASHELP would enable the Help button
  // while it is active, so each page is checked too.
  for (const CPropertyPage* page :
       {static_cast<const CPropertyPage*>(&sheet.KurvenSeite()), static_cast<const CPropertyPage*>(&sheet.EinzelwertSeite()),
        static_cast<const CPropertyPage*>(&sheet.AllgDatenSeite()), static_cast<const CPropertyPage*>(&sheet.BerichtSeite()),
        static_cast<const CPropertyPage*>(&sheet.SpektrogrammSeite())})
    EXPECT_FALSE(page->m_psp.dwFlags & PSP_HASHELP);
}

TEST_F(DarstellOptionen, AnEmptySeaGetsTheSevenKeysWithTheDefaultsAndThePagesComeInSheetOrder) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  // This one call adds the pages, reads their settings, stores defaults for keys the sea lacks and
  // rebuilds the words. The expectations below cover all four effects.
  sheet.SeitenAnlegen(&Sea());
  for (const wchar_t* key : kSchluessel)
    EXPECT_TRUE(Sea().HasEntry(key)) << key;
  // 3 = 0x1 | 0x2: origin and serial number are on by default, which are the elements 4 and 1
  // checked below.
  EXPECT_EQ(sheet.LegendenWort(), 3u);
  EXPECT_EQ(sheet.EinzelwertTextWort(), 63u);
  EXPECT_EQ(sheet.BeschriftungsWort(), 3u);
  EXPECT_EQ(sheet.ZahlenFormat(), L"%5.2f");
  EXPECT_EQ(sheet.LegendenText(), L"-") << "an empty additional text is stored as a dash";
  // The text has its place at index 7, between the integer elements 6 and 8 of the same key.
  EXPECT_EQ(Sea().LookupGetString(kSchluessel[0], 7, L""), L"-");
  // The fallback is -1, a value no option has, so an element that was not stored cannot pass for a
  // stored 0 or 1.
  EXPECT_EQ(Sea().LookupGetInt(kSchluessel[0], 1, -1), 1);
  EXPECT_EQ(Sea().LookupGetInt(kSchluessel[0], 4, -1), 1);
  EXPECT_EQ(Sea().LookupGetInt(kSchluessel[2], 1, -1), 1);
  // Element 2 holds the number of decimals; the 2 stored here is what makes the format "%5.2f"
  // above.
  EXPECT_EQ(Sea().LookupGetInt(kSchluessel[2], 2, -1), 2);
  // The stored default has an S at its end. The text put in place of a rejected format is a
  // different one, CMTV.
  EXPECT_EQ(Sea().LookupGetString(kSchluessel[6], 1, L""), L"CMTVS");

  ASSERT_EQ(sheet.GetPageCount(), 5);
  // The enumerators are page indexes and so the tab order: curves 0, spectrograms 1, single values
  // 2, general data 3, reports 4. The start page uses the same numbers.
  EXPECT_EQ(sheet.GetPage(CDarstellOptionenPSheet::Kurven), &sheet.KurvenSeite());
  EXPECT_EQ(sheet.GetPage(CDarstellOptionenPSheet::Spektrogramme), &sheet.SpektrogrammSeite());
  EXPECT_EQ(sheet.GetPage(CDarstellOptionenPSheet::Einzelwerte), &sheet.EinzelwertSeite());
  EXPECT_EQ(sheet.GetPage(CDarstellOptionenPSheet::AllgDaten), &sheet.AllgDatenSeite());
  EXPECT_EQ(sheet.GetPage(CDarstellOptionenPSheet::Berichte), &sheet.BerichtSeite());
  sheet.SeitenAnlegen(&Sea());
  EXPECT_EQ(sheet.GetPageCount(), 5) << "a second tree adds no pages";
}

// Every element of every key: written by one sheet at its place, read back
// by another.
TEST_F(DarstellOptionen, TheSettingsGoToTheirElementsAndComeBack) {
  // This sheet gets no pages in its tab list. Writing takes the values from the page objects'
  // members, so it works without SeitenAnlegen and without a window.
  CDarstellOptionenPSheet a(kTitel, nullptr, 0);
  auto& k = a.KurvenSeite();
  k.m_pruefstand = 1, k.m_seriennummer = 0, k.m_typ = 1, k.m_zeitpunkt = 1, k.m_ursprung = 0, k.m_datenName = 1;
  k.m_zusatzInfo = 1, k.m_zusatzText = L"Bench 7", k.m_kurvenNameInTiteln = 1, k.m_spektrenAufBezugswelle = 1;
  auto& p = a.EinzelwertSeite();
  // The six text options alternate between 0 and 1 while their defaults are all 1, so two
  // neighbouring elements swapped in writing or reading would show up.
  p.m_werte = 0, p.m_grenzen = 1, p.m_positionen = 0, p.m_messungId = 1, p.m_tabellenkopf = 0, p.m_mwStdAbw = 1;
  p.m_tabellenWert = 0, p.m_nachkommastellen = 4;
  // The reverse of the label defaults: mode and channel off, instrument and sensor on, which turns
  // the word from 0x3 into 0x4 | 0x8 = 0xC.
  p.m_beschriftungMode = 0, p.m_beschriftungKanal = 0, p.m_beschriftungInstrument = 1, p.m_beschriftungSensor = 1;
  auto& g = a.AllgDatenSeite();
  g.m_bezeichnungVoran = 1, g.m_uebereinander = 1, g.m_tabellenSpalten = 2, g.m_zusammenfassung = 3;
  g.m_laufendeNummer = 1;
  a.SpektrogrammSeite().m_alleMessungenLaden = 1, a.SpektrogrammSeite().m_zeitachse = 1;
  a.BerichtSeite().m_projektFormat = 1, a.BerichtSeite().m_format = L"NSD";
  a.OptionenLookup(&Sea(), lookup::write);

  struct Element {
    int key;
    int index;
    int value;
  };
  // Each row is key position, element index, expected value. Elements {0, 7} and {6, 1} are
  // strings and are checked after the loop. Row {2, 0, 0} is an element that no option set above
  // stands behind.
  const Element elements[] = {
      {0, 0, 1}, {0, 1, 0}, {0, 2, 1}, {0, 3, 1}, {0, 4, 0}, {0, 5, 1}, {0, 6, 1}, {0, 8, 1}, {0, 9, 1},
      {1, 0, 0}, {1, 1, 1}, {1, 2, 0}, {1, 3, 1}, {1, 4, 0}, {1, 5, 1}, {2, 0, 0}, {2, 1, 0}, {2, 2, 4},
      {3, 0, 0}, {3, 1, 0}, {3, 2, 1}, {3, 3, 1}, {4, 0, 1}, {4, 1, 1}, {4, 2, 2}, {4, 3, 3}, {4, 4, 1},
      {5, 0, 1}, {5, 1, 1}, {6, 0, 1}};
  for (const Element& e : elements)
    EXPECT_EQ(Sea().LookupGetInt(kSchluessel[e.key], e.index, -1), e.value) << kSchluessel[e.key] << " " << e.index;
  EXPECT_EQ(Sea().LookupGetString(kSchluessel[0], 7, L""), L"Bench 7");
  EXPECT_EQ(Sea().LookupGetString(kSchluessel[6], 1, L""), L"NSD");

  CDarstellOptionenPSheet b(kTitel, nullptr, 0);
  // SeitenAnlegen finds the keys present this time, so the stored values have to win over the
  // defaults.
  b.SeitenAnlegen(&Sea());
  // Bits do not follow the element order: the test bench is element 0 but bit 0x10, the origin
  // element 4 but bit 0x1. Origin and serial number were written as 0, so 0x1 and 0x2 are missing
  // and the word is 0xC7C.
  EXPECT_EQ(b.LegendenWort(), 0x10u | 0x8 | 0x4 | 0x20 | 0x40 | 0x400 | 0x800);
  EXPECT_EQ(b.LegendenText(), L"Bench 7");
  // 42 = 2 + 8 + 32, the limits, measurement id and mean/deviation options set above.
  EXPECT_EQ(b.EinzelwertTextWort(), 0x2u | 0x8 | 0x20);
  EXPECT_EQ(b.BeschriftungsWort(), 0x4u | 0x8);
  EXPECT_EQ(b.ZahlenFormat(), L"%5.4f");
  EXPECT_EQ(b.EinzelwertSeite().m_tabellenWert, 0);
  EXPECT_EQ(b.AllgDatenSeite().m_zusammenfassung, 3);
  EXPECT_EQ(b.BerichtSeite().m_format, L"NSD");
  EXPECT_EQ(b.SpektrogrammSeite().m_zeitachse, 1);
}

TEST_F(DarstellOptionen, TheUnusedValueIsWrittenAsZeroAndReadIntoNothing) {
  // LookupSetInt takes the value before the index, while LookupGetInt takes the index second.
  // These lines put 9 into element 0, 0 into element 1 and 6 into element 2.
  Sea().LookupSetInt(kSchluessel[2], 9, 0);
  Sea().LookupSetInt(kSchluessel[2], 0, 1);
  Sea().LookupSetInt(kSchluessel[2], 6, 2);
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.OptionenLookup(&Sea(), lookup::read);
  EXPECT_EQ(sheet.EinzelwertSeite().m_tabellenWert, 0);
  // Six decimals come from element 2; the 9 in element 0 has not reached an option.
  EXPECT_EQ(sheet.ZahlenFormat(), L"%5.6f");
  sheet.OptionenLookup(&Sea(), lookup::write);
  // The 9 put there at the start is overwritten, so the element does not carry an old value along.
  EXPECT_EQ(Sea().LookupGetInt(kSchluessel[2], 0, -1), 0);
}

TEST_F(DarstellOptionen, EachOptionSetsItsBitOfItsWord) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  auto& k = sheet.KurvenSeite();
  auto& p = sheet.EinzelwertSeite();
  // A case points straight at the page's member, so the loops can switch any option without
  // knowing its name. The word pointer serves to tell which of the three words the bit belongs to.
  struct Fall {
    int* option;
    const std::uint32_t* word;
    std::uint32_t bit;
  };
  const std::uint32_t* legend = nullptr;
  const std::uint32_t* text = nullptr;
  const std::uint32_t* label = nullptr;
  // The table below stores addresses of these elements, so the array has to be declared before it.
  // The loop refills the values and compares the addresses.
  std::uint32_t words[3] = {};
  legend = &words[0], text = &words[1], label = &words[2];
  const Fall faelle[] = {
      {&k.m_ursprung, legend, 0x1},          {&k.m_seriennummer, legend, 0x2},
      {&k.m_zeitpunkt, legend, 0x4},         {&k.m_typ, legend, 0x8},
      {&k.m_pruefstand, legend, 0x10},       {&k.m_datenName, legend, 0x20},
      {&k.m_zusatzInfo, legend, 0x40},       {&k.m_kurvenNameInTiteln, legend, 0x400},
      {&k.m_spektrenAufBezugswelle, legend, 0x800},
      {&p.m_werte, text, 0x1},               {&p.m_grenzen, text, 0x2},
      {&p.m_positionen, text, 0x4},          {&p.m_messungId, text, 0x8},
      {&p.m_tabellenkopf, text, 0x10},       {&p.m_mwStdAbw, text, 0x20},
      {&p.m_beschriftungMode, label, 0x1},   {&p.m_beschriftungKanal, label, 0x2},
      {&p.m_beschriftungInstrument, label, 0x4}, {&p.m_beschriftungSensor, label, 0x8},
  };
  // Several options are on by default. Without clearing them first, the words would hold more than
  // the single bit expected.
  for (const Fall& fall : faelle)
    *fall.option = 0;
  for (const Fall& fall : faelle) {
    *fall.option = 1;
    // Changing a member does not touch the words; they follow when this call rebuilds them from
    // the pages.
    sheet.OptionenUebernehmen();
    words[0] = sheet.LegendenWort(), words[1] = sheet.EinzelwertTextWort(), words[2] = sheet.BeschriftungsWort();
    // All three words are compared, so a bit that also lands in a wrong word is noticed. For the
    // type option the expected words are 0x8, 0 and 0.
    for (int w = 0; w < 3; ++w)
      EXPECT_EQ(words[w], &words[w] == fall.word ? fall.bit : 0u) << "bit " << fall.bit << " word " << w;
    *fall.option = 0;
  }
  // The loop has left every option at 0, the additional information included, and the text still
  // has to arrive.
  k.m_zusatzText = L"extra";
  sheet.OptionenUebernehmen();
  EXPECT_EQ(sheet.LegendenText(), L"extra") << "copied whether or not the option is set";
}

TEST_F(DarstellOptionen, TheNumberFormatIsBuiltFromTheDecimalsWithinZeroToFifteen) {
  // Values outside the range are clamped: -3 gives 0 decimals and 99 gives 15. The last case is
  // the smallest int, written as a subtraction because 2147483648 does not fit an int literal.
  const std::pair<int, const wchar_t*> faelle[] = {{0, L"%5.0f"},  {2, L"%5.2f"},   {-3, L"%5.0f"},
                                                   {15, L"%5.15f"}, {99, L"%5.15f"}, {-2147483647 - 1, L"%5.0f"}};
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  for (const auto& [decimals, format] : faelle) {
    sheet.EinzelwertSeite().m_nachkommastellen = decimals;
    sheet.OptionenUebernehmen();
    EXPECT_EQ(sheet.ZahlenFormat(), format) << decimals;
    // The page keeps a copy of the format that the sheet hands out, and a rebuild has to update
    // both.
    EXPECT_EQ(sheet.EinzelwertSeite().m_zahlenFormat, format) << decimals;
    // Clamping affects the format text and not the member: 99 stays 99 in the entry while the
    // format says 15.
    EXPECT_EQ(sheet.EinzelwertSeite().m_nachkommastellen, decimals) << "the entry itself is kept";
  }
}

TEST_F(DarstellOptionen, AReportFormatNeedsOneOfTheValidUpperCaseLetters) {
  // One valid letter is enough, and the rest is then kept as typed: "xSy" passes because of its S.
  // The check is case-sensitive, so "cmtv" is rejected and replaced by the capitals. An empty
  // format is replaced as well.
  const std::pair<const wchar_t*, const wchar_t*> faelle[] = {
      {L"L", L"CMTV"},    {L"xSy", L"xSy"}, {L"cmtv", L"CMTV"}, {L"", L"CMTV"},
      {L"N", L"N"},       {L"CMTVS", L"CMTVS"}, {L"L-L", L"CMTV"}, {L"e", L"CMTV"}};
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  for (const auto& [format, result] : faelle) {
    // Created anew in each round, so that the number of recorded boxes belongs to this one format.
    SuppressedBoxes boxes;
    sheet.BerichtSeite().m_format = format;
    // A format counts as accepted when the expected text equals the input. This works because no
    // rejected case in the table expects its own text back.
    const bool accepted = std::wstring(format) == result;
    EXPECT_EQ(sheet.BerichtSeite().FormatPruefen(), accepted) << format;
    EXPECT_EQ(sheet.BerichtSeite().m_format, result) << format;
    const auto record = AfxGetMessageBoxRecord();
    // An ASSERT, since the lines below read record[0], which must not happen on an empty record.
    ASSERT_EQ(record.size(), accepted ? 0u : 1u) << format;
    if (!accepted) {
      EXPECT_EQ(record[0].text, L"Please use at least one valid format letter.");
      EXPECT_TRUE(record[0].type & MB_ICONINFORMATION);
    }
  }
}

TEST_F(DarstellOptionen, EveryPageHasItsTemplateInEnglishAndGerman) {
  // One dialog template for each of the five pages. A page cannot be created without its template,
  // so a gap in one language would otherwise show up when somebody opens the sheet in it.
  for (const UINT id : {164u, 165u, 166u, 3014u, 4023u})
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN})
      EXPECT_NE(FindResourceExW(OrvanelInstanceHandle(), RT_DIALOG, MAKEINTRESOURCEW(id),
                                MAKELANGID(language, SUBLANG_NEUTRAL)),
                nullptr)
          << id << " " << language;
}

// ------------------------------------------------------- sheet as window

TEST_F(DarstellOptionen, TheSheetShowsFiveTabsOnItsStartPageWithoutApply) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  // The start page has to be set before DoModal, as the sheet takes it over when its window is
  // created. Spectrograms is index 1.
  sheet.StartSeiteSetzen(CDarstellOptionenPSheet::Spektrogramme);
  const INT_PTR result = RunModal(sheet, [&](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Display options...");
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &sheet.SpektrogrammSeite());
    HWND apply = GetDlgItem(box, ID_APPLY_NOW);
    // The button may be absent or present but hidden; either way the user sees no Apply button.
    EXPECT_TRUE(!apply || !IsWindowVisible(apply));
    HWND help = GetDlgItem(box, IDHELP);
    EXPECT_TRUE(!help || !IsWindowVisible(help));
    CTabCtrl* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetItemCount(), 5);
    // The tab texts in tab order. They are the English ones, so this test needs the English
    // resources to be active.
    const wchar_t* titles[] = {L"Curves", L"Spectrograms", L"Single Values", L"General data", L"Report Texts"};
    for (int i = 0; i < 5; ++i) {
      wchar_t text[64] = {};
      TCITEMW item{};
      // TCM_GETITEMW fills just what the mask asks for, and it copies the text into the caller's
      // buffer of cchTextMax characters.
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 64;
      ASSERT_TRUE(::SendMessageW(tabs->m_hWnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
      EXPECT_STREQ(text, titles[i]);
    }
    uitest::PressButton(box, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

// OK takes the controls; the words follow at once, the legend text with
// the additional information.
TEST_F(DarstellOptionen, TheCurvesPageEnablesItsTextByItsCheckAndOkRebuildsTheWords) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  const INT_PTR result = RunModal(sheet, [&](HWND box) {
    HWND page = sheet.KurvenSeite().m_hWnd;
    ASSERT_NE(page, nullptr);
    // The two checks set here are the two default bits 0x1 and 0x2 of the legend word.
    EXPECT_TRUE(Checked(page, 1141));
    EXPECT_TRUE(Checked(page, 1144));
    EXPECT_FALSE(Checked(page, 1143));
    EXPECT_FALSE(Enabled(page, 1197)) << "no additional information yet";
    // 1196 is the check for the additional information and 1197 its text field. The click handler
    // both transfers the controls into the members and updates the enabled state.
    ClickControl(page, 1196);
    EXPECT_TRUE(Enabled(page, 1197));
    EXPECT_EQ(sheet.KurvenSeite().m_zusatzInfo, 1) << "the click reads the controls";
    SetDlgItemTextW(page, 1197, L"Line 3");
    ClickControl(page, 1143);
    ClickControl(page, 1141);
    ClickControl(page, 1196);
    EXPECT_FALSE(Enabled(page, 1197));
    ClickControl(page, 1196);
    uitest::PressButton(box, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Starting from 0x3: the click on 1143 adds 0x10, the one on 1141 removes 0x2, and 1196 ends up
  // on and adds 0x40. The unclicked 1144 leaves 0x1.
  EXPECT_EQ(sheet.LegendenWort(), 0x1u | 0x10 | 0x40);
  EXPECT_EQ(sheet.LegendenText(), L"Line 3");
}

TEST_F(DarstellOptionen, TheGeneralDataAndReportPagesEnableTheirDependentControls) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  // Set after SeitenAnlegen, because that call reads the settings and would overwrite the member.
  sheet.BerichtSeite().m_projektFormat = 1;
  sheet.StartSeiteSetzen(CDarstellOptionenPSheet::AllgDaten);
  RunModal(sheet, [&](HWND box) {
    HWND page = sheet.AllgDatenSeite().m_hWnd;
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Enabled(page, 1152));
    // 1151 governs 1152. The steps switch it on, check 1152, and switch it off again, which
    // disables 1152 but leaves its choice in the member at 1.
    ClickControl(page, 1151);
    EXPECT_TRUE(Enabled(page, 1152));
    ClickControl(page, 1152);
    ClickControl(page, 1293);
    ClickControl(page, 1462);
    ClickControl(page, 1151);
    EXPECT_FALSE(Enabled(page, 1152));
    EXPECT_EQ(sheet.AllgDatenSeite().m_uebereinander, 1);

    // Changing the page makes MFC transfer the left page's controls into its members, through
    // OnKillActive. The values checked after Cancel therefore survive.
    ASSERT_TRUE(sheet.SetActivePage(CDarstellOptionenPSheet::Berichte));
    // Lets the messages of the page change run before the new page's controls are examined.
    uitest::PumpPending();
    HWND reports = sheet.BerichtSeite().m_hWnd;
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(Enabled(reports, 1649)) << "the stored choice enables the format at once";
    ClickControl(reports, 1647);
    EXPECT_FALSE(Enabled(reports, 1649));
    uitest::PressButton(box, IDCANCEL);
  });
  // Cancelled: the page left before keeps its values, the words follow.
  EXPECT_EQ(sheet.AllgDatenSeite().m_bezeichnungVoran, 0);
  // Cancel does not bring back the earlier values here; both selections keep what the clicks above
  // chose.
  EXPECT_EQ(sheet.AllgDatenSeite().m_tabellenSpalten, 2);
  EXPECT_EQ(sheet.AllgDatenSeite().m_zusammenfassung, 2);
}

TEST_F(DarstellOptionen, OkOnTheReportPageReplacesAFormatWithoutValidLetters) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  sheet.StartSeiteSetzen(CDarstellOptionenPSheet::Berichte);
  // OK runs the format check, which reports through a message box. An open box would wait for a
  // user and hold up the test.
  SuppressedBoxes boxes;
  const INT_PTR result = RunModal(sheet, [&](HWND box) {
    HWND page = sheet.BerichtSeite().m_hWnd;
    ASSERT_NE(page, nullptr);
    // Switches on the report format choice, which enables the format field 1649.
    ClickControl(page, 1647);
    SetDlgItemTextW(page, 1649, L"L");
    uitest::PressButton(box, IDOK);
  });
  // A rejected format does not keep the sheet open: it is replaced, the user is told, and OK still
  // goes through.
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(sheet.BerichtSeite().m_projektFormat, 1);
  EXPECT_EQ(sheet.BerichtSeite().m_format, L"CMTV");
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Please use at least one valid format letter.");
}

// A sheet that goes without DoModal (its window destroyed) rebuilds the
// words too.
TEST_F(DarstellOptionen, DestroyingTheWindowRebuildsTheWords) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  // Created modeless, so no DoModal return is involved and the rebuild has to come from the
  // destruction of the window.
  ASSERT_TRUE(sheet.Create(nullptr));
  uitest::PumpPending();
  sheet.EinzelwertSeite().m_nachkommastellen = 5;
  sheet.KurvenSeite().m_typ = 1;
  // The members have changed, but the format still shows the old 2 decimals because nothing has
  // rebuilt it yet.
  EXPECT_EQ(sheet.ZahlenFormat(), L"%5.2f");
  sheet.DestroyWindow();
  uitest::PumpPending();
  EXPECT_EQ(sheet.ZahlenFormat(), L"%5.5f");
  // The defaults 0x3 plus 0x8 for the type set directly in the member, 0xB in total.
  EXPECT_EQ(sheet.LegendenWort(), 0x3u | 0x8);
}

TEST_F(DarstellOptionen, PicturesOfTheFivePages) {
  CDarstellOptionenPSheet sheet(kTitel, nullptr, 0);
  sheet.SeitenAnlegen(&Sea());
  // Switches the format choice on so that the reports picture shows its field enabled.
  sheet.BerichtSeite().m_projektFormat = 1;
  const wchar_t* names[] = {L"orvanel-options-curves.png", L"orvanel-options-spectrograms.png",
                            L"orvanel-options-single-values.png", L"orvanel-options-general-data.png",
                            L"orvanel-options-reports.png"};
  for (int page = 0; page < 5; ++page) {
    // The same sheet object is run modally five times, so it has to survive its window being
    // closed and created again, each time on another page.
    sheet.StartSeiteSetzen(page);
    RunModal(sheet, [&](HWND box) {
      EXPECT_EQ(sheet.GetActiveIndex(), page);
      // Pending paint messages have to be handled before the window is captured.
      uitest::PumpPending();
      Picture(box, names[page]);
      uitest::PressButton(box, IDCANCEL);
    });
  }
}

// ------------------------------------------------------------ data page

TEST_F(DarstellOptionen, TheGeneralDataWordCombinesItsOptions) {
  struct Fall {
    int voran, uebereinander, spalten, zusammenfassung, nummer;
    int wort;
  };
  // The second option counts only together with the first: {0, 1} gives 0, {1, 1} gives 3. Columns
  // add 4 or 8, the running number 16, the summary 128 times its value. The last row is 1 + 2 + 8
  // + 16 + 384 = 411.
  const Fall faelle[] = {{0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1},   {1, 1, 0, 0, 0, 3},   {0, 0, 1, 0, 0, 4},
                         {0, 0, 2, 0, 0, 8}, {0, 0, 0, 0, 1, 16},  {0, 0, 0, 1, 0, 128}, {0, 0, 0, 2, 0, 256},
                         {1, 1, 2, 3, 1, 411}};
  CGtrArLuDaten page(nullptr);
  for (const Fall& f : faelle) {
    auto& g = page.OptionenSheet()->AllgDatenSeite();
    g.m_bezeichnungVoran = f.voran, g.m_uebereinander = f.uebereinander, g.m_tabellenSpalten = f.spalten;
    g.m_zusammenfassung = f.zusammenfassung, g.m_laufendeNummer = f.nummer;
    // No rebuild is needed before this: the word is worked out from the page's members on each
    // call, unlike the three words the sheet stores.
    EXPECT_EQ(page.AllgDatenWort(), f.wort) << f.voran << f.uebereinander << f.spalten << f.zusammenfassung << f.nummer;
  }
}

TEST_F(DarstellOptionen, TheDataPagesGettersForwardToTheSheet) {
  CGtrArLuDaten page(nullptr);
  // A bare sheet starts with 1. The data page already shows 3 without any tree or sea, so its
  // sheet has had its words built from the page defaults.
  EXPECT_EQ(page.LegendenWort(), 3u) << "the words of the pages' defaults";
  EXPECT_EQ(page.EinzelwertTextWort(), 63u);
  EXPECT_EQ(page.BeschriftungsWort(), 3u);
  EXPECT_EQ(page.ZahlenFormat(), L"%5.2f");
  EXPECT_EQ(page.BerichtsFormat(), L"CMTVS");
  EXPECT_FALSE(page.BerichtsFormatAktiv());
  EXPECT_FALSE(page.Zeitachse());
  EXPECT_FALSE(page.AlleMessungenLaden());
  EXPECT_FALSE(page.SpektrenAufBezugswelle());
  EXPECT_EQ(page.AllgDatenWort(), 0);

  CDarstellOptionenPSheet& sheet = *page.OptionenSheet();
  sheet.SpektrogrammSeite().m_zeitachse = 1;
  sheet.SpektrogrammSeite().m_alleMessungenLaden = 1;
  sheet.KurvenSeite().m_spektrenAufBezugswelle = 1;
  sheet.BerichtSeite().m_projektFormat = 1;
  sheet.BerichtSeite().m_format = L"ND";
  sheet.KurvenSeite().m_zusatzText = L"T";
  // Needed for the legend word and text, which the sheet holds as copies. The plain yes/no getters
  // read the members directly, as the end of this test shows without another rebuild.
  sheet.OptionenUebernehmen();
  EXPECT_TRUE(page.Zeitachse());
  EXPECT_TRUE(page.AlleMessungenLaden());
  EXPECT_TRUE(page.SpektrenAufBezugswelle());
  EXPECT_TRUE(page.BerichtsFormatAktiv());
  EXPECT_EQ(page.BerichtsFormat(), L"ND");
  // 0x800 for the reference shaft on top of the default 0x3. The additional text is set without
  // its option, so 0x40 is missing.
  EXPECT_EQ(page.LegendenWort(), 0x803u);
  EXPECT_EQ(page.LegendenText(), L"T");
  // Only exactly 1 counts as set.
  sheet.BerichtSeite().m_projektFormat = 2;
  // Any other non-zero value reads as off, so the getters compare with 1 and do not merely test
  // for non-zero. The change also takes effect without a rebuild.
  sheet.SpektrogrammSeite().m_zeitachse = 2;
  EXPECT_FALSE(page.BerichtsFormatAktiv());
  EXPECT_FALSE(page.Zeitachse());
}

TEST_F(DarstellOptionen, SettingTheRecordSetsTheSheetsPagesAndWords) {
  CGtrArLuDaten page(nullptr);
  CGtrArLuDaten::SDarstellOptionen options;
  // 0x100 is a bit that no page option sets; it is there to show what becomes of unknown bits.
  options.legendenWort = 0x40 | 0x20 | 0x100;
  options.legendenText = L"Plus";
  options.einzelwertTextWort = 0x5;
  options.beschriftungsWort = 0xC;
  options.zahlenFormat = L"%5.3f";
  options.zeitachse = true;
  // 411 has to be split back into the five options: 1 + 2 for the designation, 8 for two columns,
  // 16 for the number and 384 = 3 * 128 for the summary.
  options.allgDatenWort = 411;
  options.berichtsFormatAktiv = true;
  options.berichtsFormat = L"SN";
  options.alleMessungenLaden = true;
  options.spektrenAufBezugswelle = true;
  page.DarstellOptionenSetzen(options);

  const CGtrArLuDaten::SDarstellOptionen back = page.DarstellOptionen();
  // The word is returned just as given. The reference shaft option is set too, yet its bit 0x800
  // is not in the word until the pages rebuild it.
  EXPECT_EQ(back.legendenWort, 0x160u) << "bits the pages do not know stay until the pages rebuild";
  EXPECT_EQ(back.legendenText, L"Plus");
  EXPECT_EQ(back.einzelwertTextWort, 0x5u);
  EXPECT_EQ(back.beschriftungsWort, 0xCu);
  EXPECT_EQ(back.zahlenFormat, L"%5.3f");
  EXPECT_TRUE(back.zeitachse);
  EXPECT_EQ(back.allgDatenWort, 411);
  EXPECT_TRUE(back.berichtsFormatAktiv);
  EXPECT_EQ(back.berichtsFormat, L"SN");
  EXPECT_TRUE(back.alleMessungenLaden);
  EXPECT_TRUE(back.spektrenAufBezugswelle);

  // The pages agree, so a rebuild keeps what they know.
  page.OptionenSheet()->OptionenUebernehmen();
  // After the rebuild 0x100 is gone and 0x800 has been added from the reference shaft option: 0x20
  // + 0x40 + 0x800 = 0x860.
  EXPECT_EQ(page.LegendenWort(), 0x860u);
  EXPECT_EQ(page.EinzelwertTextWort(), 0x5u);
  EXPECT_EQ(page.BeschriftungsWort(), 0xCu);
  // The rebuild makes the format from the number of decimals. To arrive at three again, setting
  // "%5.3f" must have changed the entry from its default 2.
  EXPECT_EQ(page.ZahlenFormat(), L"%5.3f");
  EXPECT_EQ(page.AllgDatenWort(), 411);
}

// The sheet opens on the page of the box whose menu asked for it.
TEST_F(DarstellOptionen, TheBoxKindChoosesTheStartPage) {
  CDatenBoxWurzel wurzel;
  // Builds a box of the given kind below a parent. Init comes first, so that the insert position
  // is asked for a box whose kind is already known.
  const auto neu = [&](CDatenBox* parent, int typ, int subtyp) {
    auto* box = new CDatenBox;
    box->Init(typ, subtyp);
    parent->KindEinfuegen(box, parent->EinfuegePosition(box));
    wurzel.BoxAnmelden(box);
    return box;
  };
  CDatenBox* einzelwerte = neu(&wurzel, 2, 19);
  // Same kind as its parent but one level deeper: the kind alone does not decide the start page,
  // the place in the tree matters as well.
  CDatenBox* nichtGeladen = neu(einzelwerte, 2, 19);
  // For type 2 directly below the root, subtype 19 leads to page 2, 16 to 3, 18 to 4 and 22 to 1.
  // Everything else falls back to page 0: other subtypes, another type with subtype 19, and no box
  // at all.
  const std::pair<CDatenBox*, int> faelle[] = {
      {einzelwerte, 2},         {nichtGeladen, 0},        {neu(&wurzel, 2, 16), 3}, {neu(&wurzel, 2, 18), 4},
      {neu(&wurzel, 2, 22), 1}, {neu(&wurzel, 2, 20), 0}, {neu(&wurzel, 2, 21), 0}, {neu(&wurzel, 3, 19), 0},
      {nullptr, 0}};
  CGtrArLuDaten page(nullptr);
  // The sheet gets its pages together with the tree; before this call it would have none to show.
  page.DatenbaumAnlegen(nullptr);
  CDarstellOptionenPSheet& sheet = *page.OptionenSheet();
  ASSERT_EQ(sheet.GetPageCount(), 5);
  for (const auto& [box, start] : faelle) {
    // Presets a different page, such as 4 where 0 is expected, so that a choice left over from the
    // round before cannot pass as the box's own.
    sheet.StartSeiteSetzen(4 - start);
    bool shown = false;
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
      shown = true;
      EXPECT_EQ(sheet.GetActiveIndex(), start);
      uitest::PressButton(dialog, IDCANCEL);
    }, 20000);
    // Blocks until the watcher's action has pressed Cancel; the flag then proves that a sheet
    // really appeared.
    page.OptionenFuerBoxZeigen(box);
    EXPECT_TRUE(shown);
    EXPECT_EQ(sheet.StartSeite(), start);
  }
}

// The page inside the module: the sheet's settings are read with the tree
// and written with the page's own.
class DarstellOptionenSeite : public orvaneltest::ArchivLumetraFixture {};

TEST_F(DarstellOptionenSeite, TheModuleReadsTheSettingsWithTheTreeAndWritesThemWithThePages) {
  CGtrArchivLumetra& m = Anlegen();
  for (const wchar_t* key : kSchluessel)
    EXPECT_TRUE(Application().HasEntry(key)) << key;
  CGtrArLuDaten& page = *m.DatenSeite();
  EXPECT_EQ(page.OptionenSheet()->GetPageCount(), 5);
  page.OptionenSheet()->KurvenSeite().m_spektrenAufBezugswelle = 1;
  page.OptionenSheet()->AllgDatenSeite().m_laufendeNummer = 1;
  // This call leaves the sheet's members alone: the 1 set above is still there for the write that
  // follows. The sheet's own settings come in with the tree.
  page.DarstellungsOptionenLookup(lookup::read, L"ArchivLumetra", &Application());
  EXPECT_EQ(Application().LookupGetInt(kSchluessel[0], 9, -1), 0) << "reading writes nothing";
  page.DarstellungsOptionenLookup(lookup::write, L"ArchivLumetra", &Application());
  EXPECT_EQ(Application().LookupGetInt(kSchluessel[0], 9, -1), 1);
  EXPECT_EQ(Application().LookupGetInt(kSchluessel[4], 4, -1), 1);
}

TEST_F(DarstellOptionenSeite, SetOptionSwitchesTheOrderSpectraToTheReferenceShaft) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuDaten& page = *m.DatenSeite();
  // The result starts at -1, so a command that gives no answer can be told from the codes 0, 1 and
  // 2 expected below.
  const auto senden = [&](const wchar_t* command, const wchar_t* option, const wchar_t* value) {
    long result = -1;
    CFernbedienung::Senden(&dispatcher, command, FernbedienArgumente(option, value), FernbedienClavis(), &result);
    return result;
  };
  // Without a window the command is answered with 2 and the option stays as it was.
  EXPECT_EQ(senden(L"Daten:OptionSetzen", L"SpektrenAbsOrdnung", L"1"), 2) << "no page window";
  EXPECT_FALSE(page.SpektrenAufBezugswelle());

  m.DialogZeigen();
  Pumpen();
  struct Fall {
    const wchar_t* command;
    const wchar_t* option;
    const wchar_t* value;
    bool on;
  };
  // The rows build on each other. "1", "yes" and an empty value switch on, "0" switches off. The
  // unknown option is also answered with 1 but changes nothing, so the state from the row before
  // remains.
  const Fall faelle[] = {{L"Daten:OptionSetzen", L"SpektrenAbsOrdnung", L"1", true},
                         {L"Daten:OptionSetzen", L"SpektrenAbsOrdnung", L"0", false},
                         {L"Data:SetOption", L"SpectraAbsOrders", L"yes", true},
                         {L"Data:SetOption", L"SpectraAbsOrders", L"", true},
                         {L"Data:SetOption", L"Unknown", L"0", true},
                         {L"Data:SetOption", L"SpectraAbsOrders", L"0", false}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(senden(f.command, f.option, f.value), 1) << f.option << "=" << f.value;
    EXPECT_EQ(page.SpektrenAufBezugswelle(), f.on) << f.option << "=" << f.value;
    EXPECT_EQ((page.LegendenWort() & 0x800) != 0, f.on) << "the words are rebuilt";
  }
  // Unlike the shaft option this one keeps a number, so 2 and 1 have to stay distinct.
  const std::pair<const wchar_t*, int> grenzen[] = {{L"2", 2}, {L"1", 1}, {L"0", 0}};
  for (const auto& [value, shown] : grenzen) {
    EXPECT_EQ(senden(L"Daten:OptionSetzen", L"GrenzenZeigen", value), 1);
    EXPECT_EQ(page.GrenzenZeigen(), shown) << value;
  }
  EXPECT_EQ(senden(L"Daten:OptionSetzen", L"ReferenzenZeigen", L"0"), 1);
  EXPECT_EQ(page.ReferenzenZeigen(), 0);
  // A command name the module does not know gives 0, in contrast to an unknown option of a known
  // command.
  EXPECT_EQ(senden(L"Daten:Unbekannt", L"", L""), 0);
}

}  // namespace darstelloptionentest
