// The data listing window of the data page (categories, key parts, counts,
// the comparison against a reference box, sorting) and the statistics
// window of an info box's distinct values.
#include <gtest/gtest.h>

#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/data/GtrArLuDatenAuflistung.h>
#include <orvanel/data/InfoWerteStatistikDlg.h>
#include <varnholt/format/Palvorn.h>
#include <varnholt/index/DatenReferenz.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"

namespace {

constexpr std::int64_t kAuflistungT0 = 1709618400;  // 2024-03-05 06:00:00 UTC

// Builds boxes by hand beside the module's own tree. Each box is in the test's tree, which gives
// it a parent, and in a flat list, which the listing window walks; its measurements come from the
// module's collection.
class DatenAuflistungTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
  }
  // The order matters: the window goes first, since it works on the list of boxes, then the tree,
  // then the reference boxes its info boxes point to. The module goes last, with the base class.
  void TearDown() override {
    if (listing)
      listing->Schliessen();
    listing.reset();
    wurzel.reset();
    referenzen.clear();
    ArchivLumetraFixture::TearDown();
  }

  CMessungReferenz* Messung() {
    // Each measurement lies one minute after the one before, so no two share a time. The builder
    // appends to the module's collection, which is why the new one is the last element.
    testsupport::CMessungSammlungBuilder(modul->Messungen()).Messung(kAuflistungT0 + 60 * zaehler++, L"S", L"T", L"B", 1);
    return modul->Messungen()[modul->Messungen().Anzahl() - 1];
  }
  // An info box of its own references, holding the given measurements.
  CDatenBoxInfo* Box(int type, int subtype, const wchar_t* name, const std::vector<CMessungReferenz*>& held,
                     const CPalvornMFC& key = CPalvornMFC::TheAsterisks()) {
    auto* box = new CDatenBoxInfo;
    // The listing tells boxes apart by type; the info box stands in for all.
    box->Init(type, subtype);
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    // The box receives a bare pointer, so the fixture keeps the reference box alive. Holding it
    // through unique_ptr keeps its address valid when the vector grows.
    referenzen.push_back(std::make_unique<CDatenReferenzBox>());
    // Ties the references to the module's measurements before the first reference is made.
    referenzen.back()->Neustart(&modul->Messungen());
    box->DatenReferenzBoxSetzen(referenzen.back().get());
    for (CMessungReferenz* m : held)
      box->TextSetzen(box->NeueReferenz(m, 0), L"x");
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    // The list stores the bare pointer and does not delete the box. Its order is the order of the
    // rows in the window.
    liste.AddTail(box);
    return box;
  }
  // Created at the first call and kept for the rest of the test, so settings made before Zeigen
  // still apply when the window fills.
  CGtrArLuDatenAuflistung& Auflistung() {
    if (!listing) {
      listing = std::make_unique<CGtrArLuDatenAuflistung>(&liste);
      listing->DatenSeiteSetzen(modul->DatenSeite());
    }
    return *listing;
  }
  // Reads the texts from the list control itself, row by row, so it reflects the order after
  // sorting.
  std::vector<std::wstring> Spalte(int column) {
    std::vector<std::wstring> texts;
    CXListCtrl& list = Auflistung().Liste();
    for (int i = 0; i < list.GetItemCount(); ++i)
      texts.emplace_back(list.GetItemText(i, column).GetString());
    return texts;
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  std::vector<std::unique_ptr<CDatenReferenzBox>> referenzen;
  // The 10 is MFC's block size for allocating nodes, not a length; the list starts empty.
  CObList liste{10};
  std::unique_ptr<CGtrArLuDatenAuflistung> listing;
  int zaehler = 0;
};

// Counts the pixels of exactly this colour, as all pixels minus those that differ. Blended edges
// of text do not count.
int AuflistungGefaerbt(const DibCanvas& picture, int width, int height, COLORREF colour) {
  return width * height - picture.CountOther(0, 0, width, height, colour);
}

TEST_F(DatenAuflistungTest, ComparisonListsTheBoxesThatLackMeasurementsWithTheirPositions) {
  CMessungReferenz* m1 = Messung();
  CMessungReferenz* m2 = Messung();
  CMessungReferenz* m3 = Messung();
  CDatenBox* zeit = Box(3, 1, L"Time", {m1, m2, m3});
  Box(5, 0, L"Torque", {m1, m3});
  Box(4, 8, L"Full", {m2, m3, m1});
  Box(2, 0, L"Folder", {});
  // Reference and mode are set before Zeigen, because showing the window fills the list.
  Auflistung().VergleichsBoxSetzen(zeit);
  Auflistung().VergleichsModusSetzen(true);
  Auflistung().Zeigen(nullptr);
  ASSERT_TRUE(Auflistung().GetSafeHwnd());
  EXPECT_EQ(Auflistung().ReferenzAnzahl(), 3);
  // The reference itself and the full box have every entry; folders never show.
  ASSERT_EQ(Auflistung().Liste().GetItemCount(), 1);
  EXPECT_EQ(Spalte(0), std::vector<std::wstring>{L"Single value: Torque"});
  // Torque holds two of the three reference measurements, so one is missing. Column 8 names the
  // places, counted from one, of m1 and m3. Full holds the same three in another order and still
  // counts as complete.
  EXPECT_EQ(Spalte(7), std::vector<std::wstring>{L"1"});
  EXPECT_EQ(Spalte(8), std::vector<std::wstring>{L"1, 3"});
  EXPECT_EQ(Auflistung().AnzahlText(), CString(L"4 different entrys")) << "all boxes are counted";
  EXPECT_TRUE(Auflistung().AuswahlText().IsEmpty());
  CString edit;
  Auflistung().GetDlgItemText(1653, edit);
  EXPECT_TRUE(edit.IsEmpty());
  Auflistung().GetDlgItemText(1569, edit);
  EXPECT_EQ(edit, CString(L"4 different entrys"));

  // Without a reference the comparison ends by itself.
  Auflistung().VergleichsBoxSetzen(nullptr);
  // Lists the boxes again. With no reference box the mode switches itself off, and the ordinary
  // listing then shows all four boxes, the folder included.
  Auflistung().Auflisten(-1);
  EXPECT_FALSE(Auflistung().VergleichsModus());
  EXPECT_EQ(Auflistung().Liste().GetItemCount(), 4);
}

TEST_F(DatenAuflistungTest, RowsShowCategoryKeyPartsCountAndColour) {
  CMessungReferenz* m1 = Messung();
  CMessungReferenz* m2 = Messung();
  // The key takes its parts as mode, channel, location, instrument, parameter, sensor. The columns
  // put the instrument second, so "Instr" is expected in column 2 and "Chan" in column 3.
  Box(3, 1, L"Time", {m1, m2}, CPalvornMFC(L"Mode", L"Chan", L"Loc", L"Instr", L"Par", L"Sens"));
  // Type 3 as in the row before, but subtype 33 moves it to the further information. Type 4 is
  // likewise split by subtype into curves, spectra, spectrograms and shift force.
  Box(3, 33, L"Rotor", {m1});
  Box(5, 0, L"Torque", {m1});
  Box(4, 8, L"Track", {m1});
  Box(4, 7, L"Spectrum", {m1});
  Box(4, 9, L"Spectrogram", {m1});
  Box(4, 10, L"Shift", {m1});
  Box(6, 0, L"Else", {m1});
  // The root serves as the selected box; its name and type make up the selection text checked
  // below.
  CDatenBox* selected = wurzel.get();
  Auflistung().Zeigen(selected);
  const std::vector<std::wstring> labels{L"General Information: Time", L"Further information: Rotor",
                                         L"Single value: Torque",      L"Curves: Track",
                                         L"Spectra: Spectrum",         L"Spectrograms: Spectrogram",
                                         L"Gear Shift Force: Shift",   L"Other data: Else"};
  EXPECT_EQ(Spalte(0), labels);
  CXListCtrl& list = Auflistung().Liste();
  EXPECT_EQ(std::wstring(list.GetItemText(0, 1)), L"Mode");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 2)), L"Instr");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 3)), L"Chan");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 4)), L"Loc");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 5)), L"Par");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 6)), L"Sens");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 7)), L"2");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 8)), L"x") << "the box's extra text";
  // One background for each category, in the order of the rows above.
  const COLORREF colours[8] = {RGB(255, 200, 200), RGB(200, 255, 200), RGB(255, 255, 0),  RGB(255, 100, 100),
                               RGB(50, 250, 50),   RGB(255, 180, 0),   RGB(255, 0, 255), RGB(190, 190, 190)};
  for (int row = 0; row < 8; ++row) {
    COLORREF text = 0, background = 0;
    ASSERT_TRUE(list.GetItemColors(row, 0, text, background));
    EXPECT_EQ(background, colours[row]) << row;
  }
  CString expected;
  expected.Format(L"%s: %s", static_cast<const wchar_t*>(selected->NameText()),
                  static_cast<const wchar_t*>(selected->TypText()));
  EXPECT_EQ(Auflistung().AuswahlText(), expected);

  Auflistung().SetWindowPos(nullptr, 0, 0, 900, 300, SWP_NOMOVE | SWP_NOZORDER);
  // RDW_UPDATENOW paints within this call; otherwise the picture could be taken before the resized
  // list is drawn.
  Auflistung().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT outer;
  Auflistung().GetWindowRect(&outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  DibCanvas picture(w, h);
  PrintWindowWithChildren(Auflistung().GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_GT(AuflistungGefaerbt(picture, w, h, RGB(255, 255, 0)), 100) << "the single-value row is yellow";
  EXPECT_GT(AuflistungGefaerbt(picture, w, h, RGB(255, 0, 255)), 100) << "the shift-force row is magenta";
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-data-listing.png"));
}

TEST_F(DatenAuflistungTest, HeaderClicksSortOnceAndNeverByTheLastColumn) {
  CMessungReferenz* m1 = Messung();
  CMessungReferenz* m2 = Messung();
  // Names, keys and counts each give a different order: b, a, c carry B, C, A and 2, 1, 2. The
  // result thus shows which column was used.
  Box(3, 1, L"b", {m1, m2}, CPalvornMFC(L"B", L"*", L"*", L"*", L"*", L"*"));
  Box(3, 1, L"a", {m1}, CPalvornMFC(L"C", L"*", L"*", L"*", L"*", L"*"));
  Box(3, 1, L"c", {m1, m2}, CPalvornMFC(L"A", L"*", L"*", L"*", L"*", L"*"));
  Auflistung().Zeigen(nullptr);
  const std::vector<std::wstring> inserted{L"General Information: b", L"General Information: a",
                                           L"General Information: c"};
  EXPECT_EQ(Spalte(0), inserted);
  Auflistung().SpalteGeklickt(0);
  EXPECT_EQ(Spalte(0), inserted) << "column 0 is the current sort column";
  Auflistung().SpalteGeklickt(8);
  EXPECT_EQ(Spalte(0), inserted);
  // The ignored click on the last column must not change the remembered column either, or the next
  // click on column 0 would sort.
  EXPECT_EQ(Auflistung().SortierSpalte(), 0);
  Auflistung().SpalteGeklickt(1);
  EXPECT_EQ(Spalte(1), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  Auflistung().SpalteGeklickt(7);
  EXPECT_EQ(Spalte(7), (std::vector<std::wstring>{L"1", L"2", L"2"}));
  // The previous sort left A, B, C. By count C comes first with 1, and A and B, both 2, keep their
  // order.
  EXPECT_EQ(Spalte(1), (std::vector<std::wstring>{L"C", L"A", L"B"})) << "stable among equal counts";
  Auflistung().SpalteGeklickt(0);
  EXPECT_EQ(Spalte(0), (std::vector<std::wstring>{L"General Information: a", L"General Information: b",
                                                  L"General Information: c"}));
}

class InfoStatistikTest : public DatenAuflistungTest {
protected:
  // Makes one distinct text for each count, "Bench A", "Bench B" and so on, and enters it that
  // many times, each time with a measurement of its own.
  CDatenBoxInfo* MitAnzahlen(const std::vector<int>& counts) {
    auto* box = new CDatenBoxInfo;
    box->Init(3, 4);
    box->NameSetzen(L"Bench");
    referenzen.push_back(std::make_unique<CDatenReferenzBox>());
    referenzen.back()->Neustart(&modul->Messungen());
    box->DatenReferenzBoxSetzen(referenzen.back().get());
    for (std::size_t i = 0; i < counts.size(); ++i)
      for (int n = 0; n < counts[i]; ++n) {
        CString text;
        text.Format(L"Bench %c", static_cast<wchar_t>(L'A' + i));
        box->TextSetzen(box->NeueReferenz(Messung(), 0), text);
      }
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    // The entries have to be prepared before the statistics are calculated from them.
    box->DatenAufbereiten(nullptr, 8);
    box->StatistikBerechnen();
    return box;
  }
};

// Holds the counts, the row to look at, and its two expected percentages: against the largest
// count and against the sum.
struct AnteilFall {
  std::vector<int> counts;
  int row;
  int first;
  int second;
};

TEST_F(InfoStatistikTest, BarsAreSharesOfTheDampedLargestAndOfTheSum) {
  // The first share is 100 * count / (largest + 1), rounded: for {1, 1, 2} row 2 gives 200 / 3 =
  // 67, and its share of the sum is 2 / 4 = 50. A single entry is not damped; {3} gives 100, not
  // 75.
  const AnteilFall cases[] = {
      {{3}, 0, 100, 100}, {{1, 3}, 0, 25, 25}, {{1, 3}, 1, 75, 75}, {{1, 1, 2}, 2, 67, 50}, {{1, 1, 2}, 0, 33, 25}};
  for (const AnteilFall& c : cases) {
    CDatenBoxInfo* box = MitAnzahlen(c.counts);
    ASSERT_TRUE(box->StatistikDialogZeigen());
    CInfoWerteStatistikDlg* dialog = box->StatistikDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetSafeHwnd());
    EXPECT_EQ(dialog->Liste().GetItemCount(), static_cast<int>(c.counts.size()));
    EXPECT_EQ(dialog->Anteil(c.row), c.first) << c.counts.size() << " row " << c.row;
    EXPECT_EQ(dialog->AnteilAnSumme(c.row), c.second) << c.counts.size() << " row " << c.row;
    dialog->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(dialog->Gezeigt());
  }
}

TEST_F(InfoStatistikTest, RowsCarryCountsAndHeaderClicksSortExceptPercent) {
  CDatenBoxInfo* box = MitAnzahlen({1, 3, 2});
  box->ListenNameSetzen(L"Test benches");
  ASSERT_TRUE(box->StatistikDialogZeigen());
  CInfoWerteStatistikDlg& dialog = *box->StatistikDialog();
  CXListCtrl& list = dialog.Liste();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(std::wstring(list.GetItemText(1, 0)), L"Bench B");
  EXPECT_EQ(std::wstring(list.GetItemText(1, 1)), L"3 (0)");
  CString title;
  dialog.GetWindowText(title);
  EXPECT_EQ(title, CString(L"Test benches"));

  // Counts sort with the largest first, so Bench B with its 3 moves to the top.
  dialog.SpalteGeklickt(1);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 0)), L"Bench B");
  EXPECT_EQ(dialog.Anteil(0), 75) << "300 / (3 + 1)";
  dialog.SpalteGeklickt(2);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 0)), L"Bench B") << "Percent changes nothing";
  // Names sort ascending, which brings Bench A back to the top.
  dialog.SpalteGeklickt(0);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 0)), L"Bench A");

  dialog.SetWindowPos(nullptr, 0, 0, 420, 200, SWP_NOMOVE | SWP_NOZORDER);
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT outer;
  dialog.GetWindowRect(&outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  DibCanvas picture(w, h);
  PrintWindowWithChildren(dialog.GetSafeHwnd(), picture.dc.GetSafeHdc());
  // The expected bar colour is taken from the box's statistics, so the test does not depend on a
  // fixed palette.
  const COLORREF bar = static_cast<COLORREF>(box->Statistik()[0].farbe);
  EXPECT_GT(AuflistungGefaerbt(picture, w, h, bar), 50) << "the bars take the entries' colours";
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-info-statistics.png"));
  // SendMessage returns after the command has been handled, so the window is already gone at the
  // next check.
  dialog.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

}  // namespace
