// The table: its defaults, the normalised column widths (also of odd stored
// widths), its entries and their stored lines, its drawing on pixels (also
// of a layout storing a huge form) and its two pages.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ElementFixture.h"
#include "TextBoxFixture.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "resource.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "zandrel/tables/GTabelle.h"
#include "zandrel/tables/GTabelleInhaltPP.h"
#include "zandrel/tables/GTabellenPP.h"

namespace tabletest {

// Three clearly different colours, so that a single pixel tells whether it is untouched canvas,
// table filling or grid line.
constexpr COLORREF kCanvas = RGB(0, 0, 255);
constexpr COLORREF kTableColour = RGB(255, 255, 200);
constexpr COLORREF kGrid = 0x808080;

// The drawing tests count on 100 pixels for a layout unit: position 0.1 becomes pixel 10, and a
// width of 4 becomes 400 pixels.
class TableTest : public textboxtest::TextBoxFixture {
protected:
  // A table at (0.1, 0.1), 4 by 2 layout units: pixels 10 ... 410 and
  // 10 ... 210 on the memory canvas.
  CGTabelle* AddTable(const wchar_t* name = L"Tab") {
    // Adding reads the stored keys, so a test must put its lines into the sea before it calls
    // this. A null result is passed on for the test to assert on.
    CGTabelle* table = Add<CGTabelle>(L"CGTabelle", name);
    if (table) {
      table->SetPos(0.1f, 0.1f, false);
      table->SetSize(4.0f, 2.0f, false);
      table->SetColor(kTableColour);
    }
    return table;
  }
  void DrawOn(DibCanvas& canvas) { page->OnDraw(&canvas.dc); }
  // A line has five fields: row, column, width, property bits and text. It is added at the end of
  // the list, which matters because for two lines of one cell the later one wins.
  void AddContentLine(const wchar_t* list, int row, int column, int width, int properties, const wchar_t* text) {
    CResourceList lines(&seas.Layout(), list);
    CResourceEntry* line = lines.AddLineTail();
    line->SetInt(row, 0);
    line->SetInt(column, 1);
    line->SetInt(width, 2);
    line->SetInt(properties, 3);
    line->SetString(text, 4);
  }
  // The layout sea as its file holds it.
  std::string SeaFileBytes() {
    testsupport::TempFolder folder;
    const std::wstring path = (folder / L"layout.sea").c_str();
    CResourceSea copy(4001);
    // The content goes into a second sea that is saved in its place, so the fixture's own sea is
    // never tied to a file. Reading in binary mode keeps the carriage returns that the expected
    // text contains.
    copy.MergeContent(&seas.Layout());
    EXPECT_TRUE(copy.SaveAs(path.c_str()));
    std::ifstream in(std::string(CStringA(path.c_str()).GetString()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Cleared entries stay in the list as invalid ones, so its length says nothing about the number
  // of filled cells.
  static int ValidEntries(CGTabelle& table) {
    int n = 0;
    for (POSITION position = table.Inhalt().GetHeadPosition(); position;)
      n += static_cast<CGTabellenEintrag*>(table.Inhalt().GetNext(position))->Gueltig() ? 1 : 0;
    return n;
  }
};

TEST_F(TableTest, ANewTableHasItsDefaultsAndClass) {
  // Added directly, as AddTable would replace the default size and colour that are checked here.
  CGTabelle* table = Add<CGTabelle>(L"CGTabelle", L"Tab");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->ModuleName(), L"CGTabelle");
  EXPECT_EQ(table->SupportedDataSource(), 512u);
  EXPECT_TRUE(table->IsKindOf(RUNTIME_CLASS(CGTabelle)));
  EXPECT_EQ(table->NrZeilen(), 4);
  EXPECT_EQ(table->NrSpalten(), 4);
  EXPECT_EQ(table->GridFlags(), 7);
  EXPECT_EQ(table->Width(), 6.0f);
  EXPECT_EQ(table->Height(), 3.0f);
  EXPECT_EQ(table->Color(), COLORREF(0xFFFFFF));
  EXPECT_FLOAT_EQ(table->FrameWidth(), 0.05f);
  EXPECT_FLOAT_EQ(table->Border(), 0.05f);
  EXPECT_EQ(table->FrameColor(), COLORREF(0x808080));
  EXPECT_EQ(table->GridColor(), COLORREF(0x808080));
  EXPECT_EQ(table->MarkColor(), COLORREF(0xFF00FF));
  EXPECT_FLOAT_EQ(table->GridLineWidth(), 0.05f);
  // 400 and 700 are the Windows weights for normal and bold; a negative height asks for a
  // character height instead of a cell height.
  EXPECT_EQ(table->NormalFont().lfWeight, 400);
  EXPECT_EQ(table->HeaderFont().lfWeight, 700);
  EXPECT_EQ(table->HeaderFont().lfHeight, -12);
  EXPECT_EQ(table->NormalFont().lfPitchAndFamily, 5);
  EXPECT_STREQ(table->NormalFont().lfFaceName, L"Arial");
  for (int i = 0; i < CGTabelle::kWidths; ++i)
    EXPECT_EQ(table->Breiten()[i], 10);
  // The table page follows the table, then the contents page.
  EXPECT_EQ(table->TablePage()->PageRows(), 4);
}

TEST_F(TableTest, NormalisedWidthsAddUpToTheColumnsAndOddSumsCountAsOne) {
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  // There are more columns than stored widths: index 20 is the last one, and it serves the columns
  // 21 to 25 together.
  table->SetForm(4, 25);
  table->BreitenNormalisieren();
  for (int i = 0; i < CGTabelle::kWidths; ++i)
    EXPECT_FLOAT_EQ(table->NormierteBreiten()[i], 1.0f);
  EXPECT_DOUBLE_EQ(table->NormierteSpaltenPosition(24), 24.0);

  // 20 columns of 10 and five of 20 add up to 300. Each width is multiplied by 25 / 300, so 10
  // becomes 0.8333 and 20 becomes 1.6667, and the 25 results add up to 25 again.
  table->Breiten()[20] = 20;  // sum 300
  table->BreitenNormalisieren();
  EXPECT_NEAR(table->NormierteBreiten()[0], 0.8333, 1e-4);
  EXPECT_NEAR(table->NormierteBreiten()[19], 0.8333, 1e-4);
  EXPECT_NEAR(table->NormierteBreiten()[20], 1.6667, 1e-4);
  // Columns 22 to 25 step by the 21st width: a running sum.
  EXPECT_NEAR(table->NormierteSpaltenPosition(21), 20 * 0.83333 + 1.66667, 1e-3);
  EXPECT_NEAR(table->NormierteSpaltenPosition(25), 25.0, 1e-3);
  // Column index 23 lies beyond the stored widths and gets the last one.
  EXPECT_EQ(table->SpaltenBreite(23), 20);

  // Seven columns of 0 or of -10 give the sums 0 and -70. The first cannot be divided by, so here
  // every column has to count as one unit.
  for (int sumOfWidths : {0, -70}) {
    for (int i = 0; i < CGTabelle::kWidths; ++i)
      table->Breiten()[i] = sumOfWidths == 0 ? 0 : -10;
    table->SetForm(4, 7);
    table->BreitenNormalisieren();
    for (int i = 0; i < 7; ++i)
      EXPECT_FLOAT_EQ(table->NormierteBreiten()[i], 1.0f) << sumOfWidths;
  }
}

TEST_F(TableTest, EntriesAlignmentMarksAndReuse) {
  CGTabellenEintrag entry;
  EXPECT_EQ(entry.Gueltig(), 0);
  EXPECT_EQ(entry.Breite(), 1);
  // The second call replaces the first: or-ing 1 and 2 would leave 3 in the two low bits, not 2.
  // The getter adds 36 for a single line, hence 38, and a multi-line entry gives the plain 2.
  entry.Ausrichtung(1);
  entry.Ausrichtung(2);
  EXPECT_EQ(entry.Eingenschaften() & 3, 2u);
  EXPECT_EQ(entry.Ausrichtung(), 38u);
  entry.WirdMehrzeilig(1);
  EXPECT_EQ(entry.Ausrichtung(), 2u);
  entry.WirdMehrzeilig(0);
  entry.Ausrichtung(0);
  EXPECT_EQ(entry.Ausrichtung(), 36u);
  entry.Ausrichtung(7);  // only the two low bits: 3 has no alignment
  EXPECT_EQ(entry.Eingenschaften(), 3u);
  EXPECT_EQ(entry.Ausrichtung(), 36u);
  // A value other than 1 still sets just the mark's bit 4; title adds 8 and storing adds 32, while
  // the two alignment bits stay as they were.
  entry.Hervorheben(5);
  entry.WirdTitel(1);
  entry.SollSpeichern(1);
  EXPECT_EQ(entry.Eingenschaften(), 3u | 4u | 8u | 32u);
  entry.Hervorheben(0);
  EXPECT_EQ(entry.Hervorgehoben(), 0);
  entry.Eintragen(42);
  EXPECT_EQ(entry.Text(), L"42");
  entry.Eintragen(1.5f);
  EXPECT_EQ(entry.Text(), L"1.500000");
  entry.Eintragen(2.5, L"%.2f");
  EXPECT_EQ(entry.Text(), L"2.50");
  // This form makes the entry valid and clears its property bits, so marks have to be set after
  // it, not before.
  entry.Eintragen(3, 4, L"x");
  EXPECT_EQ(entry.Gueltig(), 1);
  EXPECT_EQ(entry.Eingenschaften(), 0u);

  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  // With 0 as the last argument the call only looks the cell up; with 1 it creates an entry, or
  // returns the one already there.
  EXPECT_EQ(table->TabellenEintrag(1, 1, 0), nullptr);
  CGTabellenEintrag* a = table->TabellenEintrag(1, 1, 1);
  CGTabellenEintrag* b = table->TabellenEintrag(1, 2, 1);
  EXPECT_EQ(table->TabellenEintrag(1, 1, 1), a);
  EXPECT_EQ(table->FindeEintrag(1, 2), b);
  // Clearing from column 2 on leaves column 1 of the same row alone.
  table->ZeileLeeren(1, 2);
  EXPECT_EQ(table->FindeEintrag(1, 2), nullptr);
  EXPECT_EQ(table->FindeEintrag(1, 1), a);
  // An invalid entry is reused, the list never shrinks.
  EXPECT_EQ(table->NeuerEintrag(), b);
  table->InhaltLeeren();
  EXPECT_EQ(table->Inhalt().GetCount(), 2);
  EXPECT_EQ(ValidEntries(*table), 0);
}

TEST_F(TableTest, StoredEntriesAreWrittenAsLinesAndReadingReplacesTheContent) {
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  CGTabellenEintrag* stored = table->TabellenEintrag(1, 2, 1);
  stored->TextIst(L"abc");
  stored->SollSpeichern(1);
  stored->WirdTitel(1);
  table->TabellenEintrag(0, 0, 1)->TextIst(L"not stored");
  table->Save();
  const std::string file = SeaFileBytes();
  // Row 1, column 2, width 1, then 40 for the property bits: 8 for the title and 32 for storing.
  // The entry at (0, 0) lacks the 32 and is not written.
  EXPECT_NE(file.find("Tab_CGTabelle_Inhalt: {\r\n\t1 2 1 40 abc \r\n}"), std::string::npos) << file;
  EXPECT_EQ(file.find("not stored"), std::string::npos) << file;

  // A load drops the entry without the store bit.
  table->LoadSettings(&seas.Layout());
  EXPECT_EQ(ValidEntries(*table), 1);
  EXPECT_EQ(table->FindeEintrag(0, 0), nullptr);
  ASSERT_NE(table->FindeEintrag(1, 2), nullptr);
  EXPECT_EQ(table->FindeEintrag(1, 2)->Text(), L"abc");

  // Two lines for one cell give one entry with the later text and marks.
  AddContentLine(L"Tab_CGTabelle_Inhalt", 1, 2, 5, 4, L"later");
  AddContentLine(L"Tab_CGTabelle_Inhalt", 3, 0, 1, 34, L"two");
  table->LookupParams(1);
  EXPECT_EQ(ValidEntries(*table), 2);
  EXPECT_EQ(table->FindeEintrag(1, 2)->Text(), L"later");
  EXPECT_EQ(table->FindeEintrag(1, 2)->Eingenschaften(), 4u);
  EXPECT_EQ(table->FindeEintrag(3, 0)->Eingenschaften() & 3, 2u);
  // The invalid entry left by the load was used for the new cell, so the list did not grow.
  EXPECT_EQ(table->Inhalt().GetCount(), 2);
}

TEST_F(TableTest, TheFormColoursAndWidthsKeys) {
  // These lines must be in place before the table is added, which reads them.
  seas.Layout().SetLine(L"Tab_CGTabelle_Form", L"3 25 1 0.1");
  seas.Layout().SetLine(L"Tab_CGTabelle_Farben", L"ff 10203 ffffffff00ff00ff");
  seas.Layout().SetLine(L"Tab_CGTabelle_Breiten3", L"5 5 5 5 5 5 20");
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->NrZeilen(), 3);
  EXPECT_EQ(table->NrSpalten(), 25);
  EXPECT_EQ(table->GridFlags(), 1);
  EXPECT_FLOAT_EQ(table->GridLineWidth(), 0.1f);
  EXPECT_EQ(table->TextColor(), COLORREF(0xFF));
  EXPECT_EQ(table->GridColor(), COLORREF(0x10203));
  // The colours are hexadecimal, and of a number with 16 digits the low 32 bits count:
  // ffffffff00ff00ff gives 0x00FF00FF.
  EXPECT_EQ(table->MarkColor(), COLORREF(0x00FF00FF));
  // The third widths key holds the indexes 14 to 20. Index 13 belongs to the key before it, which
  // is not stored, and keeps the default 10.
  EXPECT_EQ(table->Breiten()[13], 10);
  EXPECT_EQ(table->Breiten()[14], 5);
  EXPECT_EQ(table->Breiten()[20], 20);
  table->RemoveParams();
  EXPECT_EQ(seas.Layout().FindEntry(L"Tab_CGTabelle_Form"), nullptr);
  EXPECT_EQ(seas.Layout().FindEntry(L"Tab_CGTabelle_Breiten2"), nullptr);
}

TEST_F(TableTest, DrawsHeadingsMarkedFieldsAndSeparatingLines) {
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  CGTabellenEintrag* heading = table->TabellenEintrag(0, 1, 1);
  heading->TextIst(L"Heading");
  heading->WirdTitel(1);
  heading->Ausrichtung(1);
  CGTabellenEintrag* marked = table->TabellenEintrag(2, 2, 1);
  marked->TextIst(L"marked");
  marked->Hervorheben(1);
  table->TabellenEintrag(1, 0, 1)->TextIst(L"left");
  table->TabellenEintrag(3, 3, 1)->Eintragen(12.5, L"%.2f");
  table->TabellenEintrag(3, 3, 1)->Ausrichtung(2);
  DibCanvas canvas(440, 240, kCanvas);
  DrawOn(canvas);
  // Rows 50 pixels high, columns 100 wide, from (10, 10); lines 5 wide.
  EXPECT_EQ(canvas.Pixel(30, 110), kGrid);   // inner horizontal line
  EXPECT_EQ(canvas.Pixel(210, 30), kGrid);   // inner vertical line
  // Row 0 ends at y = 60, and its double line covers both 55 and 63, while 66 already shows the
  // filling. The line after column 0 is double in the same way around x = 110.
  EXPECT_EQ(canvas.Pixel(30, 55), kGrid);    // the double line under row 0
  EXPECT_EQ(canvas.Pixel(30, 63), kGrid);
  EXPECT_EQ(canvas.Pixel(30, 66), kTableColour);
  EXPECT_EQ(canvas.Pixel(112, 30), kGrid);   // the double line after column 0
  EXPECT_EQ(canvas.Pixel(230, 30), kTableColour);
  // The marked field is filled in the mark colour.
  EXPECT_EQ(canvas.Pixel(215, 115), COLORREF(0xFF00FF));
  EXPECT_EQ(canvas.Pixel(300, 150), COLORREF(0xFF00FF));
  // Some text in the heading cell, none outside the cells' insets.
  EXPECT_GT(canvas.CountOther(118, 18, 203, 55, kTableColour), 0);
  // The frame is drawn in the fill colour, enlarged by the inner border.
  EXPECT_EQ(canvas.Pixel(7, 100), kTableColour);
  EXPECT_EQ(canvas.Pixel(3, 100), kCanvas);

  // The picture: a larger table, whose texts fit their cells.
  table->SetSize(8.0f, 3.0f, false);
  table->TabellenEintrag(1, 3, 1)->TextIst(L"right");
  table->TabellenEintrag(1, 3, 1)->Ausrichtung(2);
  DibCanvas picture(840, 330, RGB(255, 255, 255));
  DrawOn(picture);
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"zandrel-table.png"));
}

TEST_F(TableTest, NoRowsDrawNothingAndLineWidthZeroNoLines) {
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  // Without rows not even the background is filled, so the whole canvas keeps its colour.
  table->SetForm(0, 4);
  {
    DibCanvas canvas(440, 240, kCanvas);
    DrawOn(canvas);
    EXPECT_EQ(canvas.CountOther(0, 0, 440, 240, kCanvas), 0);
  }
  table->SetForm(4, 4);
  table->SetGridLineWidth(0);
  table->SetFrameWidth(0);
  DibCanvas canvas(440, 240, kCanvas);
  DrawOn(canvas);
  // There are no entries and thus no texts, so a pixel in another colour here could only be a
  // line.
  EXPECT_EQ(canvas.CountOther(10, 10, 408, 208, kTableColour), 0);
}

// A layout storing 10^9 rows or columns draws at once: each line position
// once, which fills the table with lines.
TEST_F(TableTest, AHugeStoredFormDrawsEachLinePositionOnce) {
  seas.Layout().SetLine(L"Tab_CGTabelle_Form", L"1000000000 1000000000 1 0.01");
  CGTabelle* table = AddTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->NrZeilen(), 1000000000);
  DibCanvas canvas(440, 240, kCanvas);
  DrawOn(canvas);
  // A row is far narrower than a pixel, so the lines touch and any place inside the table shows
  // the grid colour.
  EXPECT_EQ(canvas.Pixel(200, 100), kGrid);
  EXPECT_EQ(canvas.Pixel(400, 200), kGrid);

  // 25 columns with a wider 21st: columns 22 to 25 step by its width.
  seas.Layout().SetLine(L"Tab_CGTabelle_Form", L"1 25 1 0.01");
  seas.Layout().SetLine(L"Tab_CGTabelle_Breiten3", L"10 10 10 10 10 10 20");
  // Reads the changed lines into the table that already exists; storing them alone does not alter
  // it.
  table->LookupParams(1);
  table->SetFrameWidth(0);
  DibCanvas columns(440, 240, kCanvas);
  DrawOn(columns);
  // Column unit 16 pixels; 20 columns of 0.8333 end at x = 10 + 266.7.
  const double unit = 4.0 * 100 / 25;
  for (int c = 21; c <= 24; ++c) {
    const int x = 10 + static_cast<int>(unit * (20 * 10.0 * 25 / 300 + (c - 20) * 20.0 * 25 / 300));
    // Within the truncations of the logical positions.
    EXPECT_EQ(columns.CountOther(x - 2, 100, x + 2, 101, kTableColour), 1) << c;
    EXPECT_EQ(columns.CountOther(x - 2, 100, x + 2, 101, kGrid), 3) << c;
    EXPECT_EQ(columns.CountOther(x + 3, 100, x + 12, 101, kTableColour), 0) << c;
  }
}

// Empty on purpose of its name: the page tests run on the element fixture, which opens pages in
// real windows, and form a suite separate from the drawing tests.
class TablePagesTest : public elementtest::ElementFixture {};

TEST_F(TablePagesTest, TheTablePageRefusesZeroRowsAndAppliesTheRest) {
  // A message box raised by the refused Apply would otherwise wait for a user and hold up the
  // test.
  AfxSetMessageBoxSuppressed(true);
  auto* table = top->Add<CGTabelle>(L"CGTabelle", L"Tab");
  ASSERT_NE(table, nullptr);
  CGTabellenPP* page = table->TablePage();
  OpenPage(table, page, L"zandrel-table-page.png");
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  page->SetDlgItemText(IDC_TAB_ROWS, L"0");
  // A refused Apply leaves the table at its 4 rows, and the page stays usable for a corrected
  // value.
  EXPECT_FALSE(page->OnApply());
  EXPECT_EQ(table->NrZeilen(), 4);
  page->SetDlgItemText(IDC_TAB_ROWS, L"6");
  page->SetDlgItemText(IDC_TAB_COLUMNS, L"3");
  page->CheckDlgButton(IDC_TAB_SEPARATE_HEADLINE, 0);
  page->SetDlgItemText(IDC_TAB_LINE_WIDTH, L"0.1");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(table->NrZeilen(), 6);
  EXPECT_EQ(table->NrSpalten(), 3);
  // Taking away the separate headline clears the bit 2 of the default 7, which leaves 5.
  EXPECT_EQ(table->GridFlags(), 5);
  EXPECT_FLOAT_EQ(table->GridLineWidth(), 0.1f);
  // Only the start with rows, columns and flags is compared; the line width after it is checked
  // through the getter with a tolerance.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Tab_CGTabelle_Form").substr(0, 6), L"6 3 5 ");
}

TEST_F(TablePagesTest, TheContentsPageShowsAndAppliesACell) {
  auto* table = top->Add<CGTabelle>(L"CGTabelle", L"Tab");
  ASSERT_NE(table, nullptr);
  CGTabellenEintrag* entry = table->TabellenEintrag(1, 2, 1);
  entry->TextIst(L"abc");
  entry->WirdTitel(1);
  entry->Ausrichtung(2);
  CGTabelleInhaltPP* page = table->ContentsPage();
  OpenPage(table, page, L"zandrel-contents-page.png");
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  // Fills the page's controls from the cell, so the page needs its window first. The field width
  // shown is the 10 of the column, not the entry's own width of 1.
  page->GotoCell(1, 2);
  CString text;
  page->GetDlgItemText(IDC_TABI_CONTENTS, text);
  EXPECT_EQ(text, L"abc");
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_TABI_HEADING), 1u);
  EXPECT_EQ(static_cast<CComboBox*>(page->GetDlgItem(IDC_TABI_ALIGNMENT))->GetCurSel(), 2);
  page->GetDlgItemText(IDC_TABI_FIELD_WIDTH, text);
  EXPECT_EQ(text, L"10");

  // A new cell: contents, store and a field width for its column.
  page->GotoCell(3, 0);
  page->GetDlgItemText(IDC_TABI_CONTENTS, text);
  EXPECT_EQ(text, L"");
  page->SetDlgItemText(IDC_TABI_CONTENTS, L"new");
  page->SetDlgItemText(IDC_TABI_FIELD_WIDTH, L"30");
  page->CheckDlgButton(IDC_TABI_STORE, 1);
  page->ApplyCell();
  ASSERT_NE(table->FindeEintrag(3, 0), nullptr);
  EXPECT_EQ(table->FindeEintrag(3, 0)->Speichern(), 1);
  // The field width is a property of the column: 30 goes into the table's widths and holds for
  // every row.
  EXPECT_EQ(table->Breiten()[0], 30);

  // Empty contents remove the cell's entry.
  page->GotoCell(1, 2);
  // Emptying the text is how a cell is removed on this page: the lookup then gives null instead of
  // an entry with an empty text.
  page->SetDlgItemText(IDC_TABI_CONTENTS, L"");
  page->ApplyCell();
  EXPECT_EQ(table->FindeEintrag(1, 2), nullptr);
}

}  // namespace tabletest
