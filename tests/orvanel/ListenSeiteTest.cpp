// The measurement list page as the sheet's window: its settings, columns and
// their alignment, the rows with their images and colours, the header
// sorting, focus, marks, filter marking, groups, removal, the archive works,
// hyperlink cells and the context menu, each command with the redraws and
// callbacks it ends in.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/archive/ShellOeffnen.h>
#include <sivrane/Clipboard.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ArchivInhalt.h"
#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace listenseitetest {

using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;
using Paare = std::vector<std::array<int, 2>>;

// The tests add steps to this time so that the measurements' times rise in the order in which they
// are built.
constexpr std::int64_t kT0 = 1700000000;

// Drives the real page inside its sheet. The usual order is Anlegen, measurements, SeiteZeigen,
// then Aufzeichnen, after which redraws and callbacks are collected. Vergessen clears what was
// collected, so the checks that follow see just the effects of the next command.
class ListenSeiteTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    // The last header column clicked is one value for the whole process. Left over from an earlier
    // test, it would turn a first click into a second one and reverse the sort direction; -1
    // matches no column.
    CGtrArLuListe::LetzteKopfSpalteSetzen(-1);
  }
  void TearDown() override {
    CGtrArLuListe::LetzteKopfSpalteSetzen(-1);
    ArchivLumetraFixture::TearDown();
  }

  // This and the next two accessors go through root, so they may be used only once Anlegen has
  // made the module.
  CGtrArLuListe& Seite() { return *root->ListenSeite(); }
  CMessungReferenzSammlung& Sammlung() { return root->Messungen(); }
  CXListCtrl& Liste() { return Seite().Liste(); }
  // Returns a new builder over the same collection, so a second call adds to what is there
  // already. Modifiers such as Markiert or Archiv apply to the measurement added just before them.
  testsupport::CMessungSammlungBuilder Messungen() { return testsupport::CMessungSammlungBuilder(Sammlung()); }

  void SeiteZeigen() {
    // The sheet may open on another page, so the list page is activated if needed. An ASSERT in a
    // helper leaves the helper only and does not stop the calling test.
    root->DialogZeigen();
    Pumpen();
    if (root->Sheet()->GetActivePage() != &Seite())
      ASSERT_TRUE(root->Sheet()->SetActivePage(&Seite()));
    Pumpen();
    ASSERT_TRUE(Seite().IstAktiv());
  }
  // Records every callback and the data page's redraws from here on.
  void Aufzeichnen() {
    // The probe on the data page has to be in place before sonde is used, so NurMarkenErwartet and
    // Vergessen need this call first. basis holds the display flags at this moment, and the
    // expected flags are built on top of it.
    sonde = &orvaneltest::CDatenBoxSonde::Einhaengen(*root->DatenSeite());
    basis = root->DatenSeite()->DarstellungsFlags();
    // The callbacks store their two numbers as a pair in the order of the calls, so comparing with
    // a list also checks how often a callback was fired.
    root->InstallMessungenFokusNeuCallback([this](int a, int b) { fokusRufe.push_back({a, b}); });
    root->InstallMessungenMarkenCallback([this](int a, int b) { markenRufe.push_back({a, b}); });
    root->InstallMessungenGruppenCallback([this](int a, int b) { gruppenRufe.push_back({a, b}); });
    root->InstallMessungenGeladenCallback([this](int code, CMessungReferenzSammlung*) { geladenRufe.push_back(code); });
  }
  void Vergessen() {
    sonde->Vergessen();
    fokusRufe.clear();
    markenRufe.clear();
    gruppenRufe.clear();
    geladenRufe.clear();
    // The record of message boxes is not cleared but remembered by its length; Rekord then returns
    // what was added since.
    boxStart = AfxGetMessageBoxRecord().size();
  }
  // The redraws of the marked displays (a, b) as the data page saw them: the
  // tree's code a and the display flags b.
  void NurMarkenErwartet(int a, std::uint32_t b, const char* what) {
    // Expects exactly one redraw. For a = 4 and b = 8 that is code 4 with the flags basis | 8 |
    // 32; a second redraw, even an identical one, makes the comparison fail.
    EXPECT_EQ(sonde->codes, std::vector<int>{a}) << what;
    EXPECT_EQ(sonde->Flags(), std::vector<std::uint32_t>{basis | b | 32}) << what;
  }
  void Waehlen(std::initializer_list<int> rows) {
    // Row -1 addresses all rows, so the old selection goes first and an empty list of rows leaves
    // nothing selected.
    Liste().SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows)
      Liste().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // SendMessage returns after the command has been carried out, so its effects can be checked on
  // the next line. For a command that opens a modal dialog, the answers must therefore be prepared
  // beforehand.
  void Befehl(UINT id) { Seite().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Sorting and hiding move the rows, so a row is looked up by its measurement where its place may
  // have changed.
  int Zeile(const CMessungReferenz* m) { return Liste().FindDataItemPtr(m); }
  // The message boxes asked for since the last Vergessen.
  std::vector<AFX_MESSAGEBOX_RECORD> Rekord() const {
    std::vector<AFX_MESSAGEBOX_RECORD> all = AfxGetMessageBoxRecord();
    // If the record has become shorter than boxStart in the meantime, the start is held at its
    // end; otherwise the iterator would lie behind it.
    return std::vector<AFX_MESSAGEBOX_RECORD>(all.begin() + static_cast<std::ptrdiff_t>(std::min(boxStart, all.size())),
                                              all.end());
  }
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : Rekord())
      texts.push_back(r.text.GetString());
    return texts;
  }
  std::wstring Titel(int column) {
    wchar_t text[128] = {};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 128;
    ListView_GetColumn(Liste().GetSafeHwnd(), column, &info);
    return text;
  }
  // The format field can carry further bits, such as those for images in the header, so it is
  // masked down to the alignment before it is compared.
  int Ausrichtung(int column) {
    LVCOLUMNW info{};
    info.mask = LVCF_FMT;
    ListView_GetColumn(Liste().GetSafeHwnd(), column, &info);
    return info.fmt & LVCFMT_JUSTIFYMASK;
  }
  int Bild(int row) {
    // The image of the row's first column: the tests expect 0 for a plain row, 1 for a marked one
    // and 2 for the one with the focus.
    return Liste().GetRowItemDataDirect(row, 0)->nImage;
  }
  // The colour table: 0 a light, 1 a dark colour.
  void Farben() {
    // Replaces the whole table, so colour index 0 is (250, 250, 0) and index 1 is (20, 30, 60), no
    // matter what was in it before.
    CResourceList list(&Application(), L"CurveColors");
    list.RemoveAll();
    for (const COLORREF c : {RGB(250, 250, 0), RGB(20, 30, 60), RGB(0, 0, 255)}) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(GetRValue(c), 0);
      line->SetInt(GetGValue(c), 1);
      line->SetInt(GetBValue(c), 2);
      line->SetInt(1, 3);
    }
  }
  // The group ids of the collection's measurements as group indices.
  std::vector<int> GruppenIndizes() {
    std::vector<int> out;
    // Walks the collection and not the rows, so hidden measurements are included and the order is
    // that of the last sort.
    for (std::uint64_t i = 0; i < Sammlung().Anzahl(); ++i)
      out.push_back(Sammlung().GruppenIndex(Sammlung().GruppeZu(Sammlung().Messung(i)->GruppenId())));
    return out;
  }

  orvaneltest::CDatenBoxSonde* sonde = nullptr;
  std::uint32_t basis = 0;
  Paare fokusRufe, markenRufe, gruppenRufe;
  std::vector<int> geladenRufe;
  // Stays 0 until the first Vergessen, so a test that does not call it sees all boxes in the
  // record.
  std::size_t boxStart = 0;
};

// ---------------------------------------------------------------------------
// Settings, columns and rows

TEST_F(ListenSeiteTest, DefaultsShowFiveColumnsAndAnEmptyCollectionSaysSo) {
  Anlegen();
  // 31 is 1 + 2 + 4 + 8 + 16, bits 0 to 4, and so the five titles checked below.
  EXPECT_EQ(Seite().WelcheSpaltenZeigen(), 31u);
  CResourceEntry* entry = Application().FindEntry(L"ArchivLumetra-Liste-WelcheSpalten");
  ASSERT_TRUE(entry);
  // The entry exists before the page was ever shown, with the bits in field 0 and the three names
  // of the additional infos in fields 1 to 3, where a dash stands for an empty name.
  EXPECT_EQ(entry->GetInt(0), 31);
  for (unsigned i = 1; i <= 3; ++i)
    EXPECT_EQ(entry->GetString(i), L"-") << i;
  SeiteZeigen();
  ASSERT_EQ(Liste().GetColumnCount(), 5);
  const std::vector<std::wstring> titles = {L"Time", L"Serial number", L"Type", L"Base type", L"Test bench"};
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(Titel(c), titles[static_cast<size_t>(c)]);
  EXPECT_EQ(Liste().GetItemCount(), 0);
  CString expected;
  // The text resource is used as a format with the number of measurements, here 0.
  expected.Format(LoadDllString(85), 0);
  EXPECT_EQ(Seite().LabelText(), expected);
  EXPECT_EQ(uitest::WindowText(Seite().GetDlgItem(1137)->GetSafeHwnd()), expected.GetString());
  EXPECT_EQ(expected, L"0 measurements loaded:");
}

TEST_F(ListenSeiteTest, NamesStoredAsADashReadBackEmptyAndEmptyNamesAreWrittenAsADash) {
  Anlegen();
  // 32771 is 0x8003: bits 0 and 1 for the first two columns and bit 15 for the first additional
  // info.
  seas.Preset(Application(), L"T-Liste-WelcheSpalten", L"32771, \"-\", \"Motor\", \"-\"");
  Seite().OptionenLookup(1, L"T", &Application());
  EXPECT_EQ(Seite().WelcheSpaltenZeigen(), 0x8003u);
  EXPECT_TRUE(Seite().ZusatzInfoName(0).IsEmpty());
  EXPECT_EQ(Seite().ZusatzInfoName(1), L"Motor");
  EXPECT_TRUE(Seite().ZusatzInfoName(2).IsEmpty());
  // Mode 1 read the settings and mode 2 writes them. The other prefix makes sure that the values
  // checked below were written by this call and are not the preset ones.
  Seite().OptionenLookup(2, L"U", &Application());
  EXPECT_EQ(Application().LookupGetString(L"U-Liste-WelcheSpalten", 1, L""), L"-");
  EXPECT_EQ(Application().LookupGetString(L"U-Liste-WelcheSpalten", 2, L""), L"Motor");
  EXPECT_EQ(Application().LookupGetString(L"U-Liste-WelcheSpalten", 3, L""), L"-");
  EXPECT_EQ(Application().LookupGetInt(L"U-Liste-WelcheSpalten", 0, 0), 0x8003);
}

TEST_F(ListenSeiteTest, ColumnOrderAndTheRunningAlignment) {
  struct Fall {
    unsigned bits;
    std::vector<int> order;     // the info columns in list order
    std::vector<int> centred;   // of those, the centred ones
  };
  // Info column 14 stands directly behind 6 and before 7, not in the order of its number. From 6
  // on the columns are centred until 8 or 12 switches back to the left: with 8 shown, 9 is on the
  // left, without it 9 is centred. Column 14 itself is on the left but does not end the run, so in
  // the last case 11 is still centred.
  const std::vector<Fall> cases = {
      {0x1 | 0x20 | 0x4000, {0, 5, 14}, {}},
      {0x1 | 0x40 | 0x80 | 0x200, {0, 6, 7, 9}, {6, 7, 9}},
      {0x1 | 0x40 | 0x80 | 0x100 | 0x200, {0, 6, 7, 8, 9}, {6, 7}},
      {0x1 | 0x2 | 0x10 | 0x40, {0, 1, 4, 6}, {6}},  // 1 and 4 come before the result: left
      {0x1 | 0x20 | 0x80 | 0x4000, {0, 5, 14, 7}, {}},
      {0x40 | 0x4000 | 0x800 | 0x1000, {6, 14, 11, 12}, {6, 11}},
  };
  Anlegen();
  SeiteZeigen();
  for (const Fall& f : cases) {
    Seite().WelcheSpaltenSetzen(f.bits);
    // The same list is rebuilt for each case, so the column count also shows that the columns of
    // the case before are gone.
    Seite().SpaltenAnlegen();
    ASSERT_EQ(Liste().GetColumnCount(), static_cast<int>(f.order.size())) << std::hex << f.bits;
    for (int c = 0; c < static_cast<int>(f.order.size()); ++c) {
      const int n = f.order[static_cast<size_t>(c)];
      // SpaltenIndex turns an info column number into its place in the list: in the first case 14
      // is found at place 2.
      EXPECT_EQ(Seite().SpaltenIndex(n), c) << std::hex << f.bits << " info column " << std::dec << n;
      const bool centred = std::find(f.centred.begin(), f.centred.end(), n) != f.centred.end();
      EXPECT_EQ(Ausrichtung(c), centred ? LVCFMT_CENTER : LVCFMT_LEFT) << std::hex << f.bits << " " << std::dec << n;
    }
  }
}

TEST_F(ListenSeiteTest, AdditionalInfoColumnsAreLinksAndWaveFileNameIsTheWaveColumn) {
  Anlegen();
  root->DatenMessungenZusatzInfosSetzen(L"WaveFileName", 0);
  root->DatenMessungenZusatzInfosSetzen(L"{Intern}", 1);
  root->DatenMessungenZusatzInfosSetzen(L"Motor", 2);
  Messungen().Messung(kT0, L"S1");
  Sammlung().Messung(0)->ExtraInfoSetzen(0, L"C:\\waves\\a.wav");
  // Bit 0 and bits 15 to 17: the time stands in list column 0 and the three additional infos in
  // columns 1 to 3.
  Seite().WelcheSpaltenSetzen(0x1 | 0x8000 | 0x10000 | 0x20000);
  SeiteZeigen();
  // The columns have to exist before the rows are filled, because the cells are written into them.
  Seite().SpaltenAnlegen();
  Seite().ListeFuellen();
  EXPECT_EQ(Titel(1), L"WaveFileName");
  // This is a place in the list, whereas IstHyperlink below takes info column numbers: list column
  // 1 is info column 15.
  EXPECT_EQ(Seite().WaveDateiSpalte(), 1);
  EXPECT_TRUE(Seite().IstHyperlink(15));
  EXPECT_FALSE(Seite().IstHyperlink(16)) << "a title in braces is no link";
  EXPECT_TRUE(Seite().IstHyperlink(17));
  EXPECT_TRUE(Liste().GetItemProperty(0, 1, XLCD_HYPERLINK));
  EXPECT_FALSE(Liste().GetItemProperty(0, 2, XLCD_HYPERLINK));
  EXPECT_EQ(Liste().GetItemText(0, 1), L"C:\\waves\\a.wav");
}

TEST_F(ListenSeiteTest, RowsCarryTheirMeasurementImagesAndColours) {
  // The group colours tested below are taken from this table by index, so it is filled before
  // anything else.
  Farben();
  Anlegen();
  // Six measurements, one for each look: the results 0, 1, 1, 3 and 7 in rows 0 to 4, with a mark
  // in row 1 and the focus in row 2, and a hidden one at the end.
  Messungen()
      .Messung(kT0, L"S1", L"A", L"P", 0)
      .Messung(kT0 + 60, L"S2", L"A", L"P", 1)
      .Markiert()
      .Messung(kT0 + 120, L"S3", L"B", L"P", 1)
      .Fokus()
      .Messung(kT0 + 180, L"S4", L"B", L"P", 3)
      .Messung(kT0 + 240, L"S5", L"B", L"P", 7)
      .Messung(kT0 + 300, L"S6", L"C", L"P", 1)
      .Verborgen();
  // Row 2 keeps result 1, like row 1, but the extra value 0x10 has to change its colour from green
  // to yellow.
  Sammlung().Messung(2)->ErgebnisSetzen(1, 0, 0x10);
  CMessungGruppenInfo* hell = root->GruppenSeite()->GruppeNeuAnlegen(L"Hell", 0, 1, 4);
  CMessungGruppenInfo* dunkel = root->GruppenSeite()->GruppeNeuAnlegen(L"Dunkel", 1, 1, 4);
  Sammlung().Messung(0)->GruppeSetzen(hell->Id());
  Sammlung().Messung(1)->GruppeSetzen(dunkel->Id());
  // Bits 0, 1, 2, 6, 9 and 14, so the result, the defect and the group columns are among those
  // shown.
  Seite().WelcheSpaltenSetzen(0x1 | 0x2 | 0x4 | 0x40 | 0x200 | 0x4000);
  SeiteZeigen();
  Seite().SpaltenAnlegen();
  Seite().ListeFuellen();
  ASSERT_EQ(Liste().GetItemCount(), 5) << "the hidden one has no row";
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Seite().MessungInZeile(row), Sammlung().Messung(static_cast<std::uint64_t>(row)));
  // Rows outside the list, below as well as above, give null and not a neighbouring measurement.
  EXPECT_EQ(Seite().MessungInZeile(-1), nullptr);
  EXPECT_EQ(Seite().MessungInZeile(5), nullptr);
  EXPECT_EQ((std::vector<int>{Bild(0), Bild(1), Bild(2), Bild(3), Bild(4)}), (std::vector<int>{0, 1, 2, 0, 0}));

  const int result = Seite().SpaltenIndex(6);
  const int defect = Seite().SpaltenIndex(14);
  const int group = Seite().SpaltenIndex(9);
  ASSERT_EQ(defect, result + 1);
  const COLORREF expected[5] = {RGB(255, 100, 100), RGB(120, 255, 120), RGB(250, 220, 10), RGB(255, 100, 220),
                                RGB(210, 210, 210)};
  // The defect column takes over the background of the result beside it, so both are compared with
  // the same colour.
  for (int row = 0; row < 5; ++row)
    for (int column : {result, defect}) {
      COLORREF text = 0, background = 0;
      ASSERT_TRUE(Liste().GetItemColors(row, column, text, background));
      EXPECT_EQ(background, expected[row]) << row << " " << column;
      EXPECT_EQ(text, RGB(0, 0, 0));
    }
  COLORREF text = 0, background = 0;
  Liste().GetItemColors(0, group, text, background);
  EXPECT_EQ(background, RGB(250, 250, 0));
  EXPECT_EQ(text, RGB(0, 0, 0));
  Liste().GetItemColors(1, group, text, background);
  EXPECT_EQ(background, RGB(20, 30, 60));
  // The dark group's colour sums to 20 + 30 + 60 = 110 and gets light text; the light one's sums
  // to 500 and keeps black.
  EXPECT_EQ(text, RGB(220, 220, 220)) << "light text when red + green + blue is below 120";
  EXPECT_EQ(Liste().GetItemText(0, group), L"Hell");
  // Pending paint messages are worked off before the picture is taken.
  Pumpen();

  CWnd* sheet = root->Sheet();
  RECT outer;
  sheet->GetWindowRect(&outer);
  // The picture covers the whole sheet window with its frame, so its origin is the window's upper
  // left corner on the screen.
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-list-page.png"));
  // Gives the cell's rectangle in picture coordinates: from the list's client area to the screen,
  // then less the window's corner.
  auto mitte = [&](int row, int column) {
    CRect cell;
    Liste().GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    Liste().ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    return cell;
  };
  // A cell's background shows at its right edge, beside its text.
  for (int row = 0; row < 5; ++row) {
    const CRect cell = mitte(row, defect);
    EXPECT_EQ(picture.Pixel(cell.right - 3, cell.CenterPoint().y), expected[row]) << row;
  }
  const CRect gruppe = mitte(1, group);
  EXPECT_EQ(picture.Pixel(gruppe.right - 3, gruppe.CenterPoint().y), RGB(20, 30, 60));
  // The focus row's image is the blue ball, the marked row's the green arrow.
  auto zaehlen = [&](int row, COLORREF colour) {
    const CRect cell = mitte(row, 0);
    int count = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.left + 22; ++x)
        count += picture.Pixel(x, y) == colour ? 1 : 0;
    return count;
  };
  EXPECT_GT(zaehlen(2, RGB(30, 80, 200)), 20);
  EXPECT_GT(zaehlen(1, RGB(30, 150, 50)), 10);
  EXPECT_EQ(zaehlen(0, RGB(30, 80, 200)) + zaehlen(0, RGB(30, 150, 50)), 0);
}

// ---------------------------------------------------------------------------
// Header sorting and focus

TEST_F(ListenSeiteTest, HeaderClicksSortUpThenDownThenKeepTheDirection) {
  Anlegen();
  Messungen().Messung(kT0, L"B").Messung(kT0 + 60, L"A").Messung(kT0 + 120, L"C");
  SeiteZeigen();
  Aufzeichnen();
  struct Klick {
    int column;
    int direction;
  };
  // The first click on a column sorts up, the second down, and a third leaves it down. Going to
  // column 0 starts again with up, and so does coming back to column 1, because only the last
  // column is remembered.
  for (const Klick& k : {Klick{1, 1}, Klick{1, 0}, Klick{1, 0}, Klick{0, 1}, Klick{1, 1}}) {
    Vergessen();
    Seite().KopfKlick(k.column);
    EXPECT_EQ(Sammlung().SortierInfo(), k.column);
    EXPECT_EQ(Sammlung().SortierRichtung(), k.direction == 1) << k.column;
    EXPECT_EQ(Seite().Sortierspalte(), k.column);
    // A sort ends in one redraw with code 4 and flag 8, and the marks callback reports the column
    // together with 3.
    NurMarkenErwartet(4, 8, "header click");
    EXPECT_EQ(markenRufe, (Paare{{k.column, 3}}));
  }
  EXPECT_EQ(Liste().GetItemText(0, 1), L"A");
  // Header state 5 is the mark for up and 6 the one for down. The loop ended with a first click on
  // column 1, so the next click there is a second one and puts "C" on top.
  EXPECT_EQ(Liste().GetHeaderCheckedState(1), 5);
  Seite().KopfKlick(1);
  EXPECT_EQ(Liste().GetItemText(0, 1), L"C");
  EXPECT_EQ(Liste().GetHeaderCheckedState(1), 6);
  EXPECT_EQ(CGtrArLuListe::LetzteKopfSpalte(), 1) << "one value for the whole process";
}

TEST_F(ListenSeiteTest, TheTimeColumnShowsItsSortMarkOnlyForDirectionZero) {
  Anlegen();
  Messungen().Messung(kT0, L"B").Messung(kT0 + 60, L"A");
  SeiteZeigen();
  // Sorted by time with direction 1 the header stays without a mark; with direction 0 it gets the
  // one for down. Column 1 shows its mark for direction 1 as well.
  Sammlung().Sortieren(0, 1);
  Seite().ListeFuellen();
  EXPECT_NE(Liste().GetHeaderCheckedState(0), 5);
  EXPECT_NE(Liste().GetHeaderCheckedState(0), 6);
  Sammlung().Sortieren(0, 0);
  Seite().ListeFuellen();
  EXPECT_EQ(Liste().GetHeaderCheckedState(0), 6);
  Sammlung().Sortieren(1, 1);
  Seite().ListeFuellen();
  EXPECT_EQ(Liste().GetHeaderCheckedState(1), 5);
  EXPECT_NE(Liste().GetHeaderCheckedState(0), 6) << "the marks of a refill start afresh";
}

TEST_F(ListenSeiteTest, SpaceOnTheFocusRowRemovesTheFocusAndKeysMoveIt) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3");
  CMessungReferenz* m1 = Sammlung().Messung(1);
  SeiteZeigen();
  Aufzeichnen();
  // Space acts on the selected row. Giving it the focus reports the measurement's id with 1;
  // taking the focus away further down reports -1 with 0.
  Waehlen({1});
  EXPECT_TRUE(Seite().Taste(VK_SPACE));
  EXPECT_EQ(Sammlung().EchteFokusMessung(), m1);
  EXPECT_EQ(fokusRufe, (Paare{{m1->MRefId(), 1}}));
  NurMarkenErwartet(1, 0, "focus");
  EXPECT_EQ(Bild(1), 2);
  EXPECT_FALSE(Seite().FokusSetzen(m1)) << "it has the focus already";

  Vergessen();
  // Sent to the list and not to the page, so this also checks that the list passes its keys on.
  Liste().SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Sammlung().EchteFokusMessung(), nullptr);
  for (std::uint64_t i = 0; i < Sammlung().Anzahl(); ++i)
    EXPECT_FALSE(Sammlung().Messung(i)->HatFokus());
  EXPECT_EQ(fokusRufe, (Paare{{-1, 0}}));
  NurMarkenErwartet(1, 0, "focus removed");
  EXPECT_EQ(Bild(1), 0);

  // Right and Left move it without telling anybody.
  EXPECT_TRUE(Seite().FokusSetzen(m1));
  Vergessen();
  // Right moves the focus down one row and Left up one. The return value is false whether the
  // focus moved or not, so success has to be read from the collection.
  EXPECT_FALSE(Seite().Taste(VK_RIGHT));
  EXPECT_EQ(Sammlung().EchteFokusMessung(), Sammlung().Messung(2));
  EXPECT_FALSE(Seite().Taste(VK_RIGHT)) << "no row below the last";
  EXPECT_EQ(Sammlung().EchteFokusMessung(), Sammlung().Messung(2));
  Liste().SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  Liste().SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Sammlung().EchteFokusMessung(), Sammlung().Messung(0));
  EXPECT_EQ((std::vector<int>{Bild(0), Bild(1), Bild(2)}), (std::vector<int>{2, 0, 0}));
  EXPECT_TRUE(fokusRufe.empty());
  // Four keys give four redraws, although the second Right found no further row and left the focus
  // where it was.
  EXPECT_EQ(sonde->codes, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(Seite().FokusSetzen(nullptr));
  EXPECT_EQ(Sammlung().EchteFokusMessung(), nullptr);
  // Taking away a focus that is not there changes nothing and reports false, as does setting it on
  // the measurement that has it.
  EXPECT_FALSE(Seite().FokusSetzen(nullptr));
  // Without a focus the collection still points at its first measurement,
  // which has no focus flag: it can be given the focus.
  EXPECT_TRUE(Seite().FokusSetzen(Sammlung().Messung(0)));
  EXPECT_TRUE(Sammlung().Messung(0)->HatFokus());
}

TEST_F(ListenSeiteTest, DoubleClickFocusesOrTogglesByTheLastButton) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2");
  CMessungReferenz* m0 = Sammlung().Messung(0);
  SeiteZeigen();
  Aufzeichnen();
  Seite().Doppelklick(0);
  EXPECT_TRUE(m0->HatFokus());
  Waehlen({1});
  // The mark button acts on the selected row and also makes marking the action of later double
  // clicks; 1062 below does the same for the focus.
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1061, BN_CLICKED), 0);
  EXPECT_TRUE(Sammlung().Messung(1)->IstMarkiert());
  EXPECT_EQ(Seite().DoppelklickAktion(), 1);
  EXPECT_EQ(markenRufe, (Paare{{1, 0}}));
  // With the selection cleared, the row number passed to the double click has to decide which
  // measurement is toggled.
  Waehlen({});
  Seite().Doppelklick(1);
  EXPECT_FALSE(Sammlung().Messung(1)->IstMarkiert()) << "the double click toggled the mark";
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1062, BN_CLICKED), 0);
  EXPECT_EQ(Seite().DoppelklickAktion(), 0);
  EXPECT_TRUE(Sammlung().Messung(1)->HatFokus());
  // The list has rows 0 and 1 only, so row 7 has no measurement and the focus must stay.
  Seite().Doppelklick(7);
  EXPECT_TRUE(Sammlung().Messung(1)->HatFokus()) << "no row, nothing done";
}

// ---------------------------------------------------------------------------
// Marks and hiding

TEST_F(ListenSeiteTest, MarkCommandsEndInTheirRedrawsAndCallbacks) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Markiert().Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3");
  SeiteZeigen();
  Aufzeichnen();
  struct Fall {
    UINT id;
    std::vector<int> rows;
    std::vector<bool> marks;
    int callback;
  };
  // The cases run on one state, each starting from the marks the one before left. Measurement 0 is
  // marked at first; 32788 marks row 1 alone, 32775 adds row 2, 32778 inverts to the first alone,
  // 32779 marks all and 32780 clears all. Button 1063 clears once more and is reported even though
  // no mark was left.
  for (const Fall& f : {Fall{32788, {1}, {false, true, false}, 0}, Fall{32775, {2}, {false, true, true}, 0},
                        Fall{32778, {}, {true, false, false}, 0}, Fall{32779, {}, {true, true, true}, 0},
                        Fall{32780, {}, {false, false, false}, 1}, Fall{1063, {}, {false, false, false}, 1}}) {
    Vergessen();
    Liste().SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : f.rows)
      Liste().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    Befehl(f.id);
    for (std::uint64_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Sammlung().Messung(i)->IstMarkiert(), f.marks[i]) << f.id << " " << i;
      EXPECT_EQ(Bild(static_cast<int>(i)), f.marks[i] ? 1 : 0) << f.id << " " << i;
    }
    NurMarkenErwartet(2, 0, "marks");
    // The second number tells the kinds apart: clearing all reports 1, the other commands 0.
    EXPECT_EQ(markenRufe, (Paare{{1, f.callback}})) << f.id;
  }
  // The module's clear-all is the same command while the page is open.
  Sammlung().Messung(0)->Markieren(true);
  Vergessen();
  // Called on the module and not on the page, it has to end in the same callback as command 32780.
  root->ListeAlleMarkenLoeschen();
  EXPECT_FALSE(Sammlung().Messung(0)->IstMarkiert());
  EXPECT_EQ(markenRufe, (Paare{{1, 1}}));
  // Without a selected row the row commands do nothing.
  Vergessen();
  Liste().SetItemState(-1, 0, LVIS_SELECTED);
  Befehl(32788);
  Befehl(32775);
  EXPECT_TRUE(markenRufe.empty());
}

TEST_F(ListenSeiteTest, HidingRedrawsWith128AndFiresTheMarksCallbackWithTwo) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Markiert().Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3");
  SeiteZeigen();
  Aufzeichnen();
  // 32782 hides the marked measurements, here the first one. It leaves the list but stays in the
  // collection, where it can still be asked for its state.
  Befehl(32782);
  EXPECT_TRUE(Sammlung().Messung(0)->IstVerborgen());
  EXPECT_EQ(Liste().GetItemCount(), 2);
  // Hiding changes what the list shows as a whole: flag 128 is set, and the 32 of a mere change of
  // marks is not.
  EXPECT_EQ(sonde->Flags(), std::vector<std::uint32_t>{basis | 128});
  EXPECT_EQ(markenRufe, (Paare{{1, 2}}));
  Vergessen();
  // Row 0 is now measurement 1, because the hidden measurement 0 has no row any more.
  Waehlen({0});
  Seite().Taste('H');
  EXPECT_TRUE(Sammlung().Messung(1)->IstVerborgen());
  EXPECT_EQ(Liste().GetItemCount(), 1);
  EXPECT_EQ(markenRufe, (Paare{{1, 2}}));
  Vergessen();
  // 32781 brings back both measurements, the one hidden by its mark and the one hidden by the key.
  Befehl(32781);
  EXPECT_EQ(Liste().GetItemCount(), 3);
  EXPECT_EQ(markenRufe, (Paare{{1, 2}}));
}

TEST_F(ListenSeiteTest, MarkingByTextMarksOnlyTheMatchesAndCallsNobody) {
  Anlegen();
  Messungen().Messung(kT0, L"S1", L"T1").Messung(kT0 + 60, L"S2", L"T1").Messung(kT0 + 120, L"S1", L"T2").Markiert();
  SeiteZeigen();
  Aufzeichnen();
  // The return value counts the measurements newly marked. "S1" fits 0 and 2, and 2 had its mark
  // before.
  EXPECT_EQ(Seite().MarkierenNachText(L"S1", 0, 1), 1) << "one of the two was marked already";
  EXPECT_EQ(Bild(0), 1) << "the row images follow while the page is active";
  // "T1" fits 0 and 1, of which 1 is new, while 2 loses its mark because it does not fit. That is
  // why the next call, which fits all three, finds exactly one to mark.
  EXPECT_EQ(Seite().MarkierenNachText(L"T1", 2, 0), 1);
  EXPECT_EQ(Seite().MarkierenNachText(L"x", 7, 0), 1) << "another kind matches every measurement";
  EXPECT_EQ(Seite().MarkierenNachText(nullptr, 0, 1), 0);
  EXPECT_TRUE(markenRufe.empty());
  EXPECT_TRUE(sonde->codes.empty());
  // Setting a single mark does redraw, in contrast to marking by text, which left the list of
  // redraws empty.
  EXPECT_TRUE(Seite().MarkeSetzen(Sammlung().Messung(1), true));
  EXPECT_EQ(Bild(1), 1);
  NurMarkenErwartet(2, 0, "one mark");
}

TEST_F(ListenSeiteTest, FilterMarkingInvertsSoTheSameFilterTwiceRestoresTheMarks) {
  Anlegen();
  Messungen()
      .Messung(kT0, L"S1", L"A")
      .Markiert()
      .Messung(kT0 + 60, L"S2", L"A")
      .Messung(kT0 + 120, L"S3", L"B")
      .Messung(kT0 + 180, L"S4", L"A")
      .Verborgen();
  SeiteZeigen();
  Aufzeichnen();
  // The dialog is modal, so Befehl returns only after it has been closed. The runner must have its
  // answer before the command is sent, and AllAnswered shows that the dialog really came.
  auto filtern = [&] {
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1005, L"A");
      uitest::PressButton(dialog, IDOK);
    });
    Befehl(32793);
    EXPECT_TRUE(runner.AllAnswered());
  };
  filtern();
  std::vector<bool> marks;
  for (std::uint64_t i = 0; i < 4; ++i)
    marks.push_back(Sammlung().Messung(i)->IstMarkiert());
  // The filter fits measurements 0, 1 and 3 by their type A and turns their marks round: the first
  // loses its mark, the other two gain one. Number 2 is of type B and stays as it was.
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true})) << "hidden ones are tested too";
  EXPECT_EQ(Bild(1), 1);
  NurMarkenErwartet(2, 0, "filter");
  EXPECT_TRUE(markenRufe.empty()) << "no callback";
  // The same three are turned round once more, which brings back the marks of the start.
  filtern();
  marks.clear();
  for (std::uint64_t i = 0; i < 4; ++i)
    marks.push_back(Sammlung().Messung(i)->IstMarkiert());
  EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false}));
  // Cancel changes nothing.
  CDialogRunner runner;
  runner.Cancel();
  // The redraws of the two filter runs are dropped here, so the empty list below speaks for the
  // cancelled dialog alone.
  Vergessen();
  Befehl(32793);
  EXPECT_TRUE(sonde->codes.empty());
}

// ---------------------------------------------------------------------------
// Groups

TEST_F(ListenSeiteTest, TheContextMenuListsFifteenGroupsAndAutomaticGroupingFromTwo) {
  Anlegen();
  // Builds the whole context menu and collects the command ids of its groups popup, which stands
  // at position 4. Separators have the id 0 and are left out.
  auto gruppenMenue = [&](std::vector<UINT>& ids) {
    CMenu menu;
    CMenu* popup = Seite().KontextMenueBauen(menu);
    ASSERT_TRUE(popup);
    CMenu* groups = popup->GetSubMenu(4);
    ASSERT_TRUE(groups);
    for (int i = 0; i < groups->GetMenuItemCount(); ++i)
      if (groups->GetMenuItemID(i) != 0)
        ids.push_back(groups->GetMenuItemID(i));
  };
  std::vector<UINT> ids;
  gruppenMenue(ids);
  // Without groups only the two fixed entries are there: 32802 releases from a group, 32803 makes
  // a new one.
  EXPECT_EQ(ids, (std::vector<UINT>{32802, 32803}));
  root->GruppenSeite()->GruppeNeuAnlegen(L"G0", 0, 1, 4);
  ids.clear();
  gruppenMenue(ids);
  EXPECT_EQ(ids, (std::vector<UINT>{32802, 32803, 30101})) << "one group: no automatic grouping";
  for (int i = 1; i < 16; ++i)
    root->GruppenSeite()->GruppeNeuAnlegen(CString(L"G") + std::to_wstring(i).c_str(), 0, 1, 4);
  ids.clear();
  gruppenMenue(ids);
  std::vector<UINT> expected = {32802, 32803};
  // Sixteen groups exist, but only the first fifteen get an entry, 30101 to 30115. The last id,
  // 30116, is not group sixteen but the automatic grouping.
  for (UINT id = 30101; id <= 30116; ++id)
    expected.push_back(id);
  EXPECT_EQ(ids, expected);
  CMenu menu;
  CString name;
  // The id less 30101 is the group's index: 30115 gives 14 and therefore "G14".
  Seite().KontextMenueBauen(menu)->GetSubMenu(4)->GetMenuString(30115, name, MF_BYCOMMAND);
  EXPECT_EQ(name, L"G14");
  Seite().KontextMenueBauen(menu);
}

TEST_F(ListenSeiteTest, AutomaticGroupingWrapsRoundTheGroups) {
  Anlegen();
  for (const wchar_t* name : {L"Eins", L"Zwei", L"Drei"})
    root->GruppenSeite()->GruppeNeuAnlegen(name, 0, 1, 4);
  Messungen()
      .Messung(kT0, L"S1", L"A")
      .Messung(kT0 + 1, L"S2", L"C")
      .Messung(kT0 + 2, L"S3", L"A")
      .Messung(kT0 + 3, L"S4", L"D")
      .Verborgen()
      .Messung(kT0 + 4, L"S5", L"B");
  // Sorted up by type, the collection reads A, A, B, C, D. The grouping follows the sorted column,
  // so this order decides which type gets which group.
  Sammlung().Sortieren(2, 1);
  SeiteZeigen();
  Aufzeichnen();
  Befehl(30116);
  // A new group begins where the type changes: A gets 0, B gets 1 and C gets 2. For D the three
  // groups are used up and the count starts again at 0. D is hidden, which does not keep it out of
  // the grouping.
  EXPECT_EQ(GruppenIndizes(), (std::vector<int>{0, 0, 1, 2, 0}));
  NurMarkenErwartet(8, 0, "grouping");
  EXPECT_EQ(gruppenRufe, (Paare{{1, 0}}));
}

TEST_F(ListenSeiteTest, AssigningAGroupSortsByTheGroupColumnAndUngroupingReleases) {
  Anlegen();
  CMessungGruppenInfo* a = root->GruppenSeite()->GruppeNeuAnlegen(L"A", 0, 1, 4);
  CMessungGruppenInfo* b = root->GruppenSeite()->GruppeNeuAnlegen(L"B", 0, 1, 4);
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3");
  CMessungReferenz* m2 = Sammlung().Messung(2);
  SeiteZeigen();
  Aufzeichnen();
  Waehlen({2});
  // 30102 is the second group, B. Assigning it also sorts up by info column 9, the group, so the
  // marks callback reports the sort as {9, 3} in addition to the groups callback.
  Befehl(30102);
  EXPECT_EQ(m2->GruppenId(), b->Id());
  EXPECT_EQ(Sammlung().SortierInfo(), 9);
  EXPECT_TRUE(Sammlung().SortierRichtung());
  EXPECT_EQ(markenRufe, (Paare{{9, 3}}));
  EXPECT_EQ(gruppenRufe, (Paare{{1, 0}}));
  NurMarkenErwartet(8, 0, "assigned");
  // An index beyond the groups takes the last one.
  Vergessen();
  Waehlen({Zeile(Sammlung().Messung(0))});
  // The measurement is held by its pointer before the command, because the sort that follows may
  // put another one at index 0.
  CMessungReferenz* first = Seite().MessungInZeile(Zeile(Sammlung().Messung(0)));
  // 30115 stands for index 14. There are two groups, so the index is cut down to 1 and the
  // measurement lands in B.
  Befehl(30115);
  EXPECT_EQ(first->GruppenId(), b->Id());
  Vergessen();
  Waehlen({Zeile(m2)});
  Befehl(32802);
  // -1 is the id of a measurement without a group.
  EXPECT_EQ(m2->GruppenId(), -1);
  EXPECT_EQ(gruppenRufe, (Paare{{1, 0}}));
  NurMarkenErwartet(8, 0, "released");
  (void)a;
}

// ---------------------------------------------------------------------------
// Removal and the archive works

TEST_F(ListenSeiteTest, RemovingFromTheListTellsTheMainProgramAndKeepsTheArchiveFile) {
  Anlegen();
  testsupport::TempFolder ordner;
  // A real file is needed here: the check at the end looks on the disk to see that it is still
  // there.
  const std::wstring archiv = ordner / L"da.rdt";
  HANDLE file = CreateFileW(archiv.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
  // The archive applies to S3 alone, the measurement added last.
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3").Archiv(archiv.c_str(), 0);
  SeiteZeigen();
  Aufzeichnen();
  Waehlen({0});
  EXPECT_TRUE(Seite().Taste(VK_DELETE));
  ASSERT_EQ(Sammlung().Anzahl(), 2u);
  EXPECT_EQ(Liste().GetItemCount(), 2);
  // Code 2 tells the main program that measurements have gone from the list.
  EXPECT_EQ(geladenRufe, std::vector<int>{2});
  Vergessen();
  Waehlen({});
  Befehl(32785);
  EXPECT_EQ(geladenRufe, std::vector<int>{2}) << "without a selected row it still refills and tells";
  Vergessen();
  // S2 and S3 are left, and row 1 is S3, the one with the archive. It goes from the collection
  // while its file stays.
  Waehlen({1});
  Befehl(32785);
  ASSERT_EQ(Sammlung().Anzahl(), 1u);
  EXPECT_EQ(Sammlung().Messung(0)->Seriennummer(), L"S2");
  ASSERT_FALSE(geladenRufe.empty());
  // Other codes may come before it, so only the last one is fixed to 2.
  EXPECT_EQ(geladenRufe.back(), 2);
  EXPECT_NE(GetFileAttributesW(archiv.c_str()), INVALID_FILE_ATTRIBUTES) << "the archive file is not touched";
}

TEST_F(ListenSeiteTest, DeletingFromArchivesWarnsOnceAboutDatabaseMeasurementsAndAsksOnce) {
  // Every question is answered with No, so nothing is deleted in this test, and the archive paths
  // need not exist.
  SuppressedBoxes boxes(IDNO);
  Anlegen();
  Messungen()
      .Messung(kT0, L"S1")
      .Archiv(L"Z:\\a.rdt", 0)
      .Messung(kT0 + 60, L"S2")
      .DatenbankId(5)
      .Messung(kT0 + 120, L"S3")
      .DatenbankId(6)
      .Messung(kT0 + 180, L"S4")
      .Archiv(L"Z:\\a.rdt", 100);
  SeiteZeigen();
  Aufzeichnen();
  // S1 and S4 come from an archive, S2 and S3 from a database. The two database measurements give
  // one warning between them, and the two others one question.
  Waehlen({0, 1, 2, 3});
  Befehl(32789);
  ASSERT_EQ(Boxen().size(), 2u);
  EXPECT_EQ(Boxen()[0],
            L"Einige der selektierten Messungen stammen aus einer SQL-Abfrage.\nDiese können nicht als Archiv "
            L"exportiert werden.");
  EXPECT_EQ(Rekord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(Boxen()[1], LoadDllString(48).GetString());
  EXPECT_EQ(Rekord()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
  EXPECT_EQ(Sammlung().Anzahl(), 4u) << "No keeps everything";
  EXPECT_TRUE(geladenRufe.empty());

  Vergessen();
  // Row 1 is S2, from the database. With nothing else selected there is no measurement left to
  // delete, so after the warning comes the error text 37 in place of the question.
  Waehlen({1});
  Befehl(32789);
  ASSERT_EQ(Boxen().size(), 2u);
  EXPECT_EQ(Boxen()[1], LoadDllString(37).GetString());
  EXPECT_EQ(Rekord()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(ListenSeiteTest, DataTransferNeedsAMarkedSourceAndAnotherFocusedTarget) {
  SuppressedBoxes boxes;
  Anlegen();
  SeiteZeigen();
  // Four attempts, each getting one condition further: an empty collection, then two measurements
  // without a mark, then a mark without a focus, and last a mark and a focus on the same
  // measurement.
  Befehl(32791);
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2");
  // The measurements were added after the page was shown, so the rows have to be filled again.
  Seite().ListeFuellen();
  Befehl(32791);
  Sammlung().Messung(0)->Markieren(true);
  Befehl(32791);
  Seite().FokusSetzen(Sammlung().Messung(0));
  Befehl(32791);
  const std::vector<std::wstring> expected = {L"Als Quelle muss eine Messung markiert werden (grüner Pfeil)",
                                              L"Als Quelle muss eine Messung markiert werden (grüner Pfeil)",
                                              L"Als Ziel muss eine Messung hervorgehoben werden (blaue Kugel)",
                                              L"Quelle und Ziel müssen verschieden sein.\n(logisch, oder?)"};
  // The third text shows that the target must really have the focus. The collection's pointer to
  // its first measurement, which it keeps without a focus, is not enough.
  EXPECT_EQ(Boxen(), expected);
  for (const AFX_MESSAGEBOX_RECORD& r : Rekord())
    EXPECT_EQ(r.type & MB_ICONMASK, 0u);
}

TEST_F(ListenSeiteTest, ExportsNeedMarkedOrSelectedMeasurements) {
  SuppressedBoxes boxes;
  Anlegen();
  Messungen().Messung(kT0, L"S1");
  SeiteZeigen();
  Waehlen({});
  // 32829 works on the marked measurements and 32787 on the selected rows. Neither is there, so
  // each command ends with its own error text.
  Befehl(32829);
  Befehl(32787);
  ASSERT_EQ(Boxen().size(), 2u);
  EXPECT_EQ(Boxen()[0], LoadDllString(258).GetString());
  EXPECT_EQ(Boxen()[0], L"There are no marked measurements.");
  EXPECT_EQ(Boxen()[1], LoadDllString(37).GetString());
  for (const AFX_MESSAGEBOX_RECORD& r : Rekord())
    EXPECT_EQ(r.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// The first archive has id 0; its measurements are archive measurements.
TEST_F(ListenSeiteTest, TheOriginOfAMeasurementOfTheFirstArchiveNamesTheArchive) {
  SuppressedBoxes boxes;
  Anlegen();
  Messungen().Messung(kT0, L"S1").Archiv(L"Z:\\erstes.rdt", 0).Messung(kT0 + 60, L"S2");
  // Makes sure that the case is the one meant: code that took id 0 for "no archive" would give the
  // second text for this measurement as well.
  ASSERT_EQ(Sammlung().Messung(0)->ArchivId(), 0);
  SeiteZeigen();
  Waehlen({0});
  Befehl(32777);
  Waehlen({1});
  Befehl(32777);
  ASSERT_EQ(Boxen().size(), 2u);
  EXPECT_EQ(Boxen()[0], L"Z:\\erstes.rdt");
  // S2 has neither an archive nor a database id, so no origin can be named.
  EXPECT_EQ(Boxen()[1], L"No information (?!)");
}

TEST_F(ListenSeiteTest, AWaveFileLinkWithoutEditorIsCopiedToTheClipboard) {
  SuppressedBoxes boxes;
  Anlegen();
  root->DatenMessungenZusatzInfosSetzen(L"WaveFileName", 0);
  Messungen().Messung(kT0, L"S1");
  Sammlung().Messung(0)->ExtraInfoSetzen(0, L"C:\\waves\\b.wav");
  Seite().WelcheSpaltenSetzen(0x1 | 0x8000);
  SeiteZeigen();
  Seite().SpaltenAnlegen();
  Seite().ListeFuellen();
  // The precondition of the test: with an editor set up, the click would ask a question first.
  ASSERT_FALSE(root->WaveFilesCanOpen());
  // The message carries the row in its first parameter and the list column in its second.
  Seite().SendMessage(WM_XLISTCTRL_LINK_CLICKED, 0, Seite().WaveDateiSpalte());
  CString text;
  ASSERT_TRUE(Clipboard::StringFromClipboard(text));
  EXPECT_EQ(text, L"C:\\waves\\b.wav");
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], FormatDllString1(320, L"C:\\waves\\b.wav").GetString());
  // The literal is split after the opening quote because C is a hexadecimal digit: written in one
  // piece, the escape would run on as \x201CC and give a different character.
  EXPECT_EQ(Boxen()[0], L"\x201C" L"C:\\waves\\b.wav\x201D\r\ncopied to clipboard.");
  EXPECT_EQ(Rekord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(ListenSeiteTest, TheArchiveWorksAreTheContextMenusLastPopupInEveryLanguage) {
  Anlegen();
  for (const LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
                                MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN)}) {
    // The menu is built anew for each language. The popup with the archive works keeps its German
    // title and its four ids in all three, while the first entry changes with the language.
    AfxSetResourceLanguage(language);
    CMenu menu;
    CMenu* popup = Seite().KontextMenueBauen(menu);
    ASSERT_TRUE(popup) << language;
    // The popup is found by its place, the last one, and not by its title, so the place is checked
    // along with it.
    const int last = popup->GetMenuItemCount() - 1;
    CMenu* works = popup->GetSubMenu(last);
    ASSERT_TRUE(works) << language;
    CString title;
    popup->GetMenuString(last, title, MF_BYPOSITION);
    EXPECT_EQ(title, L"Archiv-Arbeiten") << language;
    std::vector<UINT> ids;
    for (int i = 0; i < works->GetMenuItemCount(); ++i)
      ids.push_back(works->GetMenuItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{32789, 32795, 32791, 23100})) << language;
    CString first;
    popup->GetMenuString(0, first, MF_BYPOSITION);
    // German has its own text; for Italian the English one is expected.
    EXPECT_EQ(first, language == MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN) ? L"Diese Messung(en) &markieren"
                                                                         : L"&Mark this item")
        << language;
  }
  // The language is a setting of the process and not of the page, so it is put back to its default
  // for the tests that follow.
  AfxSetResourceLanguage(0);
}

// ---------------------------------------------------------------------------
// The list's notifications and the column dialog

TEST_F(ListenSeiteTest, ARightClickOpensTheContextMenuWhoseCommandsReachThePage) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Markiert().Messung(kT0 + 60, L"S2");
  SeiteZeigen();
  Aufzeichnen();
  // Nothing is selected beforehand, so the page has to take the row from the notification.
  Waehlen({});
  CRect row;
  Liste().GetItemRect(1, &row, LVIR_LABEL);
  // The notification is filled in by hand as the list control would send it, with the point in the
  // list's client coordinates.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = Liste().GetSafeHwnd();
  click.hdr.idFrom = 1024;
  click.hdr.code = NM_RCLICK;
  click.iItem = 1;
  click.ptAction = row.CenterPoint();
  int entries = 0;
  // An open menu runs its own message loop inside the SendMessage below. The watcher must
  // therefore be in place first; it reads the number of entries from the menu window and then
  // chooses the first one.
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menuWindow) {
    HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    entries = handle ? GetMenuItemCount(handle) : 0;
    uitest::ChooseMenuItem(menuWindow, 0);
  });
  Seite().SendMessage(WM_NOTIFY, 1024, reinterpret_cast<LPARAM>(&click));
  uitest::PumpPending();
  ASSERT_TRUE(watch.Fired());
  EXPECT_GT(entries, 10);
  // Before the click measurement 0 had the mark, now only measurement 1 has it, so the command
  // cleared the other marks.
  EXPECT_FALSE(Sammlung().Messung(0)->IstMarkiert()) << "\"Mark this item\" marks only the clicked row";
  EXPECT_TRUE(Sammlung().Messung(1)->IstMarkiert());
  EXPECT_EQ(markenRufe, (Paare{{1, 0}}));

  // The context-menu key opens it for the selected row (the refill took the
  // selection); Escape closes it.
  EXPECT_EQ(Liste().GetNextItem(-1, LVNI_SELECTED), -1);
  Waehlen({0});
  uitest::WhenShown again(uitest::kMenuClass, [&](HWND menuWindow) { uitest::ChooseMenuItem(menuWindow, -1); });
  EXPECT_TRUE(Seite().Taste(VK_APPS));
  uitest::PumpPending();
  EXPECT_TRUE(again.Fired());
  Waehlen({});
  // The return value tells whether the key was used up: true when the menu was opened, false when
  // there was no row to open it for.
  EXPECT_FALSE(Seite().Taste(VK_APPS)) << "no selected row: not handled";
}

TEST_F(ListenSeiteTest, ADoubleClickBesideTheRowsFindsTheRowUnderThePoint) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2");
  SeiteZeigen();
  Aufzeichnen();
  CRect cell;
  // Column 2 lies beside the first column's label, so the point is inside row 1 although the
  // notification names no item.
  Liste().GetSubItemRect(1, 2, LVIR_BOUNDS, cell);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = Liste().GetSafeHwnd();
  click.hdr.idFrom = 1024;
  click.hdr.code = NM_DBLCLK;
  // -1 means that the control hit no item. The page has to find the row from ptAction; relying on
  // this number, it would do nothing.
  click.iItem = -1;
  click.iSubItem = 2;
  click.ptAction = cell.CenterPoint();
  Seite().SendMessage(WM_NOTIFY, 1024, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(Sammlung().Messung(1)->HatFokus());
  EXPECT_EQ(fokusRufe, (Paare{{Sammlung().Messung(1)->MRefId(), 1}}));
}

TEST_F(ListenSeiteTest, TheColumnDialogIsPresetAndItsChoicesRebuildTheColumns) {
  Anlegen();
  Messungen().Messung(kT0, L"S1");
  // The value is there before its column is shown, so it can appear in the list as soon as the
  // dialog has switched the column on.
  Sammlung().Messung(0)->ExtraInfoSetzen(0, L"C:\\w.wav");
  SeiteZeigen();
  std::wstring start;
  // Starts as true, so the false expected below can only come from reading the dialog.
  bool resultChecked = true;
  {
    CDialogRunner runner;
    // The lambda first reads the preset values and then changes them: 1014 is the result column,
    // 1216 the first additional info and 1218 its name.
    runner.Then([&](HWND dialog) {
      wchar_t text[16] = {};
      GetDlgItemTextW(dialog, 1584, text, 16);
      start = text;
      resultChecked = IsDlgButtonChecked(dialog, 1014) == BST_CHECKED;
      CheckDlgButton(dialog, 1014, BST_CHECKED);
      CheckDlgButton(dialog, 1216, BST_CHECKED);
      SetDlgItemTextW(dialog, 1218, L"WaveFileName");
      uitest::PressButton(dialog, IDOK);
    });
    Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), 0);
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(start, L"1") << "the start position is shown from 1";
  EXPECT_FALSE(resultChecked);
  // 0x8040 is bit 15 for the additional info plus bit 6 for the result. The mask leaves the
  // remaining columns out of the comparison.
  EXPECT_EQ(Seite().WelcheSpaltenZeigen() & 0x8040u, 0x8040u);
  EXPECT_EQ(Seite().ZusatzInfoName(0), L"WaveFileName");
  EXPECT_EQ(Sammlung().InfoTitel(15), L"WaveFileName");
  // The page counts the start position from 0 and the dialog from 1, so the untouched "1" comes
  // back as 0.
  EXPECT_EQ(Seite().TeilSerieStart(), 0);
  const int wave = Seite().SpaltenIndex(15);
  ASSERT_GE(wave, 0);
  EXPECT_EQ(Seite().WaveDateiSpalte(), wave);
  EXPECT_EQ(Titel(wave), L"WaveFileName");
  EXPECT_EQ(Liste().GetItemText(0, wave), L"C:\\w.wav");
  EXPECT_GE(Seite().SpaltenIndex(6), 0);

  // Cancel keeps everything.
  const unsigned before = Seite().WelcheSpaltenZeigen();
  CDialogRunner runner;
  // The box is changed before Cancel is pressed, so unchanged bits mean that the choice was thrown
  // away and not that there was none.
  runner.Then([](HWND dialog) {
    CheckDlgButton(dialog, 1014, BST_UNCHECKED);
    uitest::PressButton(dialog, IDCANCEL);
  });
  Seite().SendMessage(WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), 0);
  EXPECT_EQ(Seite().WelcheSpaltenZeigen(), before);
}

TEST_F(ListenSeiteTest, GroupingTheMarkedGoesThroughTheGroupDialogAndSelectsTheGroup) {
  Anlegen();
  // The first and the third are marked, so a group made of neighbouring rows would not pass.
  Messungen().Messung(kT0, L"S1").Markiert().Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3").Markiert();
  SeiteZeigen();
  Aufzeichnen();
  {
    CDialogRunner runner;
    runner.Press(IDOK);
    Befehl(32810);
    EXPECT_TRUE(runner.AllAnswered());
  }
  CMessungGruppenInfo* group = Sammlung().GruppeDerMarkierten();
  ASSERT_TRUE(group);
  // Group and mark must agree for each measurement: the marked ones are in, the others out. This
  // holds in any order, which matters because grouping has sorted the collection by its group
  // column.
  for (std::uint64_t i = 0; i < 3; ++i)
    EXPECT_EQ(Sammlung().Messung(i)->GruppenId() == group->Id(), Sammlung().Messung(i)->IstMarkiert()) << i;
  EXPECT_EQ(Sammlung().SortierInfo(), 9);
  EXPECT_EQ(markenRufe, (Paare{{9, 3}}));
  // The second number is 1 here, where the group comes from the dialog; putting measurements into
  // a group that exists already reports 0.
  EXPECT_EQ(gruppenRufe, (Paare{{1, 1}}));
  // Cancel groups nothing.
  Vergessen();
  CDialogRunner runner;
  runner.Cancel();
  Befehl(32810);
  EXPECT_TRUE(gruppenRufe.empty());
}

TEST_F(ListenSeiteTest, TheOriginOfADatabaseMeasurementNamesTheQuery) {
  SuppressedBoxes boxes;
  Anlegen();
  Messungen().Messung(kT0, L"S1").DatenbankId(12);
  SeiteZeigen();
  Waehlen({0});
  Befehl(32777);
  ASSERT_EQ(Boxen().size(), 1u);
  CString name;
  // The name is asked from the measurement itself, so the test fixes the wording around it but not
  // how a query is named.
  Sammlung().Messung(0)->ArchivNamenNennen(name);
  EXPECT_EQ(Boxen()[0], (L"From database query.\nFile name:\n" + std::wstring(name.GetString())));
  EXPECT_EQ(Rekord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(ListenSeiteTest, TheShortInfoFollowsTheFocusOnlyWhileShownAndOpensOnRequest) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2").Messung(kT0 + 120, L"S3");
  // The object exists without a window. A missing window handle therefore means "not open", and
  // Messung can be asked at any time from here on.
  CMessungKurzinfoDialog* info = Seite().Kurzinfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetDialogTitle(), LoadDllString(265));
  SeiteZeigen();
  Aufzeichnen();
  Waehlen({1});
  Seite().FokusAufSelektierte();
  EXPECT_FALSE(info->GetSafeHwnd()) << "a focus change does not open it";
  // The measurement is passed on even while no window is open, so the dialog starts with the right
  // one when it is opened.
  EXPECT_EQ(info->Messung(), Sammlung().Messung(1));
  Vergessen();
  Waehlen({0});
  // 32830 puts the focus on the selected row and opens the window. The callback then carries 2,
  // where an ordinary change of focus carries 1.
  Befehl(32830);
  Pumpen();
  EXPECT_TRUE(info->GetSafeHwnd());
  EXPECT_EQ(info->Messung(), Sammlung().Messung(0));
  EXPECT_EQ(fokusRufe, (Paare{{Sammlung().Messung(0)->MRefId(), 2}}));
  EXPECT_EQ(Seite().DoppelklickAktion(), 0);
  // While shown it follows the focus.
  EXPECT_TRUE(Seite().FokusSetzen(Sammlung().Messung(2)));
  EXPECT_EQ(info->Messung(), Sammlung().Messung(2));
  // The window is closed like a user would do it, so it is gone before the fixture takes the page
  // down.
  SendMessageW(info->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pumpen();
}

TEST_F(ListenSeiteTest, ANewGroupForTheSelectedRowsComesFromTheGroupDialog) {
  Anlegen();
  Messungen().Messung(kT0, L"S1").Messung(kT0 + 60, L"S2");
  SeiteZeigen();
  Aufzeichnen();
  Waehlen({1});
  // The pointer is taken before the command because the new group sorts the collection, after
  // which index 1 may be another measurement.
  CMessungReferenz* m1 = Sammlung().Messung(1);
  {
    CDialogRunner runner;
    runner.Then([](HWND dialog) {
      SetDlgItemTextW(dialog, 1052, L"Neue");
      uitest::PressButton(dialog, IDOK);
    });
    Befehl(32803);
    EXPECT_TRUE(runner.AllAnswered());
  }
  const CMessungGruppenInfo* group = Sammlung().GruppeZu(CString(L"Neue"));
  ASSERT_TRUE(group);
  EXPECT_EQ(m1->GruppenId(), group->Id());
  // Written as an equality because the sort may have moved the selected measurement to index 0:
  // then both sides are true, otherwise both are false.
  EXPECT_EQ(Sammlung().Messung(0)->GruppenId() == group->Id(), Sammlung().Messung(0) == m1);
  EXPECT_EQ(markenRufe, (Paare{{9, 3}}));
  EXPECT_EQ(gruppenRufe, (Paare{{1, 1}}));
  NurMarkenErwartet(8, 0, "new group");
}

TEST_F(ListenSeiteTest, WithTheWaveEditorAWaveLinkAsksAndOpensTheEditor) {
  std::vector<std::wstring> opened;
  // The function refers to the local vector opened, so the former one has to be put back before
  // the test returns.
  const ShellOeffnenFunktion before = ShellOeffnenSeamSetzen(
      [&](const wchar_t*, const wchar_t* file, const wchar_t* parameters, HWND) {
        opened.push_back(std::wstring(file ? file : L"") + L" " + (parameters ? parameters : L""));
        return true;
      });
  Anlegen();
  testsupport::TempFolder ordner;
  // The folder ends in a backslash, so a file name can simply be appended to it, both here and in
  // the settings.
  const std::wstring editor = ordner / L"Editor\\";
  const std::wstring sound = ordner / L"Sound\\";
  CreateDirectoryW(editor.c_str(), nullptr);
  CreateDirectoryW(sound.c_str(), nullptr);
  // Both files are empty; the test needs them to exist, not to be played or run.
  for (const std::wstring& file : {editor + L"WunekWavEditor.exe", sound + L"b.wav"})
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  // Field 0 switches the editor on, field 1 is its folder and field 2 the folder of the sounds.
  // The module takes the values over in WaveFilesUpdateSettings, so that call has to come after
  // them.
  Application().LookupSetBool(L"OpenWavesInWWE", true, 0);
  Application().LookupSetString(L"OpenWavesInWWE", editor.c_str(), 1);
  Application().LookupSetString(L"OpenWavesInWWE", sound.c_str(), 2);
  root->WaveFilesUpdateSettings();
  ASSERT_TRUE(root->WaveFilesCanOpen());
  root->DatenMessungenZusatzInfosSetzen(L"WaveFileName", 0);
  Messungen().Messung(kT0, L"S1");
  // A bare file name without a folder; the file of this name lies in the sound folder set above.
  Sammlung().Messung(0)->ExtraInfoSetzen(0, L"b.wav");
  Seite().WelcheSpaltenSetzen(0x1 | 0x8000);
  SeiteZeigen();
  Seite().SpaltenAnlegen();
  Seite().ListeFuellen();
  // A known text on the clipboard shows afterwards whether the click has written to it.
  Clipboard::StringToClipboard(L"vorher");
  {
    SuppressedBoxes yes(IDYES);
    Seite().LinkGeklickt(0, Seite().WaveDateiSpalte());
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, FormatDllString1(319, L"b.wav"));
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  }
  EXPECT_EQ(opened.size(), 1u);
  CString clip;
  Clipboard::StringFromClipboard(clip);
  // With Yes the editor is started and the clipboard still holds the old text.
  EXPECT_EQ(clip, L"vorher");
  {
    SuppressedBoxes no(IDNO);
    Seite().LinkGeklickt(0, Seite().WaveDateiSpalte());
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 2u);
    // No leads to the same end as having no editor: the name goes to the clipboard and text 320
    // says so. The number of programs started stays at 1.
    EXPECT_EQ(AfxGetMessageBoxRecord()[1].text, FormatDllString1(320, L"b.wav"));
  }
  Clipboard::StringFromClipboard(clip);
  EXPECT_EQ(clip, L"b.wav");
  EXPECT_EQ(opened.size(), 1u);
  ShellOeffnenSeamSetzen(before);
}

TEST_F(ListenSeiteTest, BasePropertiesOfDatabaseMeasurementsAreRefusedWithAWarning) {
  SuppressedBoxes boxes;
  Anlegen();
  // Both measurements come from the database, so after the refusal none is left whose properties
  // could be changed and no dialog may open.
  Messungen().Messung(kT0, L"S1").DatenbankId(4).Messung(kT0 + 60, L"S2").DatenbankId(5);
  SeiteZeigen();
  Aufzeichnen();
  Waehlen({});
  Befehl(23100);
  EXPECT_TRUE(Boxen().empty()) << "no selected row: nothing";
  Waehlen({0, 1});
  Befehl(23100);
  ASSERT_EQ(Boxen().size(), 1u) << "one warning, no dialog";
  EXPECT_EQ(Boxen()[0],
            L"Einige der selektierten Messungen stammen aus einer Datenbank.\nDeren Eigenschaften k\x00F6nnen auf "
            L"diese Weise nicht ge\x00E4ndert werden.");
  EXPECT_EQ(Rekord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  // A refused command leaves the display alone: the data page was not asked to redraw.
  EXPECT_TRUE(sonde->codes.empty());
}

TEST_F(ListenSeiteTest, DeletingFromTheArchiveFileRemovesTheEntriesAndTheirRows) {
  SuppressedBoxes boxes(IDYES);
  Anlegen();
  testsupport::TempFolder ordner;
  archivefixture::Bytes bytes;
  // The archive is built by putting three complete measurements one after the other, with the
  // serial numbers S1 to S3.
  for (int n = 1; n <= 3; ++n) {
    const archivefixture::Bytes m = archivefixture::Measurement(
        archivefixture::T(n), {archivefixture::InfoStoreWith("S" + std::to_string(n), {{"K", "v"}})});
    bytes.insert(bytes.end(), m.begin(), m.end());
  }
  const std::wstring path = ordner / L"loeschen.rdt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD put = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
  // Loading from the file, and not using the builder, ties the measurements to their entries in
  // it, which the deletion has to find again.
  ASSERT_TRUE(root->ArchivLaden(path.c_str(), true));
  ASSERT_EQ(Sammlung().Anzahl(), 3u);
  SeiteZeigen();
  Aufzeichnen();
  std::vector<int> rows;
  // Picks the rows by serial number, so the test does not depend on the order in which the list
  // shows them. S1 and S3 lie on either side of S2 in the file, so S2 must survive the removal of
  // the entry before it.
  for (int row = 0; row < Liste().GetItemCount(); ++row)
    if (Seite().MessungInZeile(row)->Seriennummer() != L"S2")
      rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u);
  Liste().SetItemState(-1, 0, LVIS_SELECTED);
  for (int row : rows)
    Liste().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  Befehl(32789);
  ASSERT_EQ(Boxen().size(), 1u) << "only the question";
  EXPECT_EQ(Boxen()[0], LoadDllString(48).GetString());
  ASSERT_EQ(Sammlung().Anzahl(), 1u);
  EXPECT_EQ(Sammlung().Messung(0)->Seriennummer(), L"S2");
  EXPECT_EQ(Liste().GetItemCount(), 1);
  ASSERT_FALSE(geladenRufe.empty());
  EXPECT_EQ(geladenRufe.back(), 2);
  // The last redraw carries flag 128, as after hiding, because rows have gone from the list.
  EXPECT_EQ(sonde->Flags().back(), basis | 128);
  // Reads the archive from the disk again. One entry is left, and its text begins with the serial
  // number S2, so the file agrees with the collection.
  const std::vector<std::wstring> left = orvaneltest::ArchivInhalt(path);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].substr(0, 2), L"S2");
}

}  // namespace listenseitetest
