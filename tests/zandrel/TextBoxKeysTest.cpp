// The keys text box: filling and clearing the list, its growth, columns,
// scrolling and pages in a box of measured lines, "TafelWischen", the
// colours of keys, the three markers on pixels, the HTML export and the
// "Listing" page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TextBoxFixture.h"
#include "resource.h"
#include "support/FailingStep.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace textboxtest {

namespace {

// Fills the keys text box through its different ways of adding keys and checks what the list, the
// drawn pixels, the clipboard, the HTML file and the layout then hold. Tests on scrolling and
// pages first size the box with FitLines and draw it, because drawing counts the lines that fit.
// Keys carry a caller's pointer, by which one caller's keys can be removed again. The addresses of
// the two variables here serve as such callers; their values are not used.
int s_callerA = 0;
int s_callerB = 0;

// Returns a marker text if the clipboard cannot be opened, so that this shows up in the
// comparison, and an empty text if it holds no Unicode text.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return L"(no clipboard)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while the memory is locked and the clipboard is open. The handle belongs to the
      // clipboard, so it is unlocked but not freed.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::string ReadFile(const std::wstring& path) {
  // Binary mode keeps the line ends as they were written.
  std::ifstream in(std::string(CStringA(path.c_str()).GetString()), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

class KeysTextBoxTest : public TextBoxFixture {
protected:
  CGKeysTextBox* MakeBox() {
    auto* box = Add<CGKeysTextBox>(L"CGKeysTextBox", L"K1");
    return box;
  }
  // Appends n keys, "key 0" onwards, with the colour indexes 0 to n - 1. Keys already in the list
  // stay, so a test that wants a fresh list calls ClearKeys first.
  static void AddKeys(CGKeysTextBox* box, int n, void* user = nullptr) {
    for (int i = 0; i < n; ++i) {
      CString text;
      text.Format(L"key %d", i);
      box->AddColorIndexKey(text, i, user, false);
    }
    box->AddKeysCompleted();
  }
  static std::wstring Texts(CGKeysTextBox* box) {
    std::wstring texts;
    // The bar after each text makes an empty key visible: one empty key gives "|", an empty list
    // gives nothing.
    for (unsigned int i = 0; i < box->KeyCount(); ++i)
      texts += std::wstring(box->KeyAt(i).text.GetString()) + L"|";
    return texts;
  }
};

TEST_F(KeysTextBoxTest, ANewBoxIsAnOpaqueTextBoxUnderTwoNames) {
  CGKeysTextBox* box = MakeBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ModuleName(), L"CGTextBox");
  EXPECT_EQ(box->SupportedDataSource(), 3u);
  EXPECT_EQ(box->Transparent(), 0);
  EXPECT_EQ(box->Capacity(), 50u);
  EXPECT_EQ(Text(box->Symbol()), L"\x2022");
  EXPECT_EQ(box->ColumnGap(), 0.2f);
  EXPECT_EQ(box->ColumnLines(), 1);
  // Both class names create the same class, and the module name is that of the plain text box.
  auto* alias = Add<CGKeysTextBox>(L"CGListTextBox", L"K2");
  ASSERT_NE(alias, nullptr);
  EXPECT_TRUE(alias->IsKindOf(CGKeysTextBox::GetThisClass()));
  box->Save();
  // Field 3 of the line is the column gap. The default of 0 differs from 0.2, so a missing entry
  // would be noticed.
  EXPECT_EQ(seas.Layout().LookupGetFloat(L"K1_CGKeysTextBox_Multicol", 3, 0), 0.2f);
  EXPECT_EQ(Text(seas.Layout().LookupGetString(L"K1_CGKeysTextBox_FarbSchluessel", 1, L"")), L"\x2022");
  box->RemoveParams();
  EXPECT_FALSE(seas.Layout().HasEntry(L"K1_CGKeysTextBox_Multicol"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"K1_CGKeysTextBox_ErsteZeileAbsetzen"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"K1_CGKeysTextBox_FarbSchluessel"));
}

TEST_F(KeysTextBoxTest, ClearingOneCallersKeysKeepsTheOthersInOrder) {
  CGKeysTextBox* box = MakeBox();
  // The trailing space and line break are cut off, so the key reads "a1".
  box->AddColorIndexKey(L"a1 \r\n", 0, &s_callerA, false);
  box->AddColorIndexKey(L"b1", 1, &s_callerB, false);
  box->AddKey(L"a2", RGB(1, 2, 3), &s_callerA, false);
  box->AddColorIndexKey(L"b2", 2, &s_callerB, false);
  EXPECT_EQ(Texts(box), L"a1|b1|a2|b2|");
  // AddKey stores a colour of its own, marked by the index -1 in place of a table index.
  EXPECT_EQ(box->KeyAt(2).colourIndex, -1);
  // a1 and a2 lie on both sides of b1, so the remaining keys have to close up without changing
  // places.
  box->ClearKeys(&s_callerA);
  EXPECT_EQ(Texts(box), L"b1|b2|");
  // A null caller stands for everyone: the keys of s_callerB go as well.
  box->ClearKeys(nullptr);
  EXPECT_EQ(box->KeyCount(), 0u);
}

TEST_F(KeysTextBoxTest, AKeysTextGivesOneKeyPerLineWithRisingIndexes) {
  CGKeysTextBox* box = MakeBox();
  // The blank line gives no key and uses up no index, so "b" gets 6 and not 7.
  box->SetKeysText(L"a\r\n\r\nb", 5, &s_callerA);
  ASSERT_EQ(box->KeyCount(), 2u);
  EXPECT_EQ(Texts(box), L"a|b|");
  EXPECT_EQ(box->KeyAt(0).colourIndex, 5);
  EXPECT_EQ(box->KeyAt(1).colourIndex, 6);
  EXPECT_EQ(box->KeyAt(1).userData, &s_callerA);
  // Replaces the earlier keys. A line break at the start gives an empty key, one at the end gives
  // none, and a lone \r separates too. The space after "x" is kept here.
  box->SetKeysText(L"\nx \ry\n", 0, nullptr);
  EXPECT_EQ(Texts(box), L"|x |y|");
  box->SetKeysText(L"", 0, nullptr);
  EXPECT_EQ(box->KeyCount(), 0u);
}

TEST_F(KeysTextBoxTest, TheListGrowsByDoubling) {
  CGKeysTextBox* box = MakeBox();
  AddKeys(box, 50);
  EXPECT_EQ(box->Capacity(), 50u);
  // The first 50 keys fill the initial capacity exactly, so this one doubles it to 100. The next
  // 50 make 101 keys and force 200. The texts at 50 and 100 show that the keys survive the growth
  // in order.
  box->AddColorIndexKey(L"51", 0, nullptr, false);
  EXPECT_EQ(box->Capacity(), 100u);
  AddKeys(box, 50);
  EXPECT_EQ(box->Capacity(), 200u);
  EXPECT_EQ(box->KeyCount(), 101u);
  EXPECT_EQ(Text(box->KeyAt(50).text), L"51");
  EXPECT_EQ(Text(box->KeyAt(100).text), L"key 49");
}

TEST_F(KeysTextBoxTest, ColumnsPagesAndScrolling) {
  CGKeysTextBox* box = MakeBox();
  FitLines(box, 10, 12.0f);
  AddKeys(box, 20);
  // The first argument turns several columns on, and the second allows up to 12. Twenty keys at
  // ten lines a column need two columns and so fit on one page.
  box->SetDisplay(1, 12, 1, 0.2f, 0, 0, 0, L"\x2022");
  Draw();
  ASSERT_EQ(box->LinesThatFit(), 10u);
  EXPECT_EQ(box->ColumnsInUse(), 2u);
  EXPECT_EQ(box->PrintCountPages(), 1u);
  box->SetDisplay(0, 12, 1, 0.2f, 0, 0, 0, L"\x2022");
  // Drawn again before the column count is read. In a single column the same 20 keys take two
  // pages.
  Draw();
  EXPECT_EQ(box->ColumnsInUse(), 1u);
  EXPECT_EQ(box->PrintCountPages(), 2u);
  box->PrintGotoPage(2);
  EXPECT_EQ(box->FirstShownLine(), 10u);

  box->ClearKeys(nullptr);
  AddKeys(box, 10);
  EXPECT_TRUE(box->OnArrowKey(VK_END, 0));
  // The last possible first line is keys - lines + 1, here 10 - 10 + 1 = 1. A list that just fills
  // the box can thus still move by one line, while one of 9 keys cannot move at all.
  EXPECT_EQ(box->FirstShownLine(), 1u);
  EXPECT_FALSE(box->OnArrowKey(VK_LEFT, 0));
  EXPECT_TRUE(box->OnArrowKey(VK_HOME, 0));
  EXPECT_EQ(box->FirstShownLine(), 0u);
  EXPECT_EQ(box->PrintCountPages(), 1u);
  box->ClearKeys(nullptr);
  AddKeys(box, 9);
  for (UINT key : {VK_END, VK_DOWN, VK_NEXT, VK_HOME})
    EXPECT_FALSE(box->OnArrowKey(key, 0)) << key;
  EXPECT_EQ(box->OnMouseWheel(0, -120, CPoint()), 0);
  box->ClearKeys(nullptr);
  AddKeys(box, 5);
  // A list this much shorter than the box counts as no page, not as one.
  EXPECT_EQ(box->PrintCountPages(), 0u);

  // Page keys move by one line less than fit.
  box->ClearKeys(nullptr);
  AddKeys(box, 30);
  EXPECT_TRUE(box->OnArrowKey(VK_NEXT, 0));
  EXPECT_EQ(box->FirstShownLine(), 9u);
  EXPECT_TRUE(box->OnArrowKey(VK_NEXT, 0));
  EXPECT_TRUE(box->OnArrowKey(VK_NEXT, 0));
  // Two steps of 9 lead to 18; the third would reach 27 but stops at the limit of 30 - 10 + 1 =
  // 21. Page up then gives 21 - 9 = 12.
  EXPECT_EQ(box->FirstShownLine(), 21u);
  EXPECT_TRUE(box->OnArrowKey(VK_PRIOR, 0));
  EXPECT_EQ(box->FirstShownLine(), 12u);
  EXPECT_TRUE(box->OnMouseWheel(0, 120, CPoint()));
  EXPECT_EQ(box->FirstShownLine(), 11u);
}

TEST_F(KeysTextBoxTest, TafelWischenKeepsTheHeadlineOfABoxThatMayNotBeCleared) {
  CGKeysTextBox* box = MakeBox();
  box->SetTextStr(L"Legend");
  box->UeberschriftVerwenden(1);
  box->CreateHeadline();
  AddKeys(box, 3);
  // CreateHeadline has put the box's text into the list as its first key, in front of the three
  // others.
  ASSERT_EQ(box->KeyCount(), 4u);
  CGraphModCommand wipe(L"TafelWischen");
  EXPECT_EQ(box->ProcessGMCommand(&wipe, L"sender"), 0);
  EXPECT_EQ(Texts(box), L"Legend|");
  EXPECT_EQ(box->KeyAt(0).colourIndex, -1);
  // From here on the command may take everything: the headline goes with the keys, and the box's
  // text is emptied too.
  box->SetMayBeCleared(true);
  AddKeys(box, 3);
  box->ProcessGMCommand(&wipe, L"sender");
  EXPECT_EQ(box->KeyCount(), 0u);
  EXPECT_EQ(Text(box->TextContent()), L"");
  // Setting the text empties the list.
  AddKeys(box, 3);
  box->SetTextStr(L"other");
  EXPECT_EQ(box->KeyCount(), 0u);
}

TEST_F(KeysTextBoxTest, AKeyWithoutIndexKeepsItsColourWhenTheTableChanges) {
  CGKeysTextBox* box = MakeBox();
  box->AddKey(L"fixed", RGB(10, 20, 30), nullptr, false);
  box->AddColorIndexKey(L"indexed", 5, nullptr, false);
  COLORREF table[64];
  UINT count = 0;
  CGRectangle::LookupColorTable(&seas.Application(), table, nullptr, count, 64, 3);
  EXPECT_EQ(box->KeyColour(box->KeyAt(0)), RGB(10, 20, 30));
  EXPECT_EQ(box->KeyColour(box->KeyAt(1)), table[5]);
  // Six lines are needed for index 5 to have an entry; each stands for the colour RGB(1, 2, 3).
  for (int i = 0; i < 6; ++i)
    seas.Application().AddListLine(L"CurveColors", L"1 2 3 1");
  CGraphModCommand widths(L"SetPlotLineWidths");
  // After this command the indexed key shows the new table, while the fixed one keeps its own
  // colour.
  box->ProcessGMCommand(&widths);
  EXPECT_EQ(box->KeyColour(box->KeyAt(0)), RGB(10, 20, 30));
  EXPECT_EQ(box->KeyColour(box->KeyAt(1)), RGB(1, 2, 3));
}

TEST_F(KeysTextBoxTest, TheMarkersShowTheKeyColourAsTextSymbolOrBar) {
  CGKeysTextBox* box = MakeBox();
  box->SetColor(RGB(255, 255, 255));
  FitLines(box, 3, 4.0f);
  box->AddKey(L"MMMM", RGB(255, 0, 0), nullptr, false);
  const int h = LineHeight(box);
  // FitLines puts the box at 0.1 with a width of 4, which at 100 pixels per unit is x from 10 to
  // 410.
  const CRect area(10, 10, 410, 10 + h);  // the first row, relative to the canvas
  struct Counts {
    int red;
    int black;
  };
  // Draws the page with one marker mode and counts the pure red and pure black pixels of the first
  // row. The second result is the leftmost red x; it stays at 1000, beyond the 500 pixels of the
  // canvas, if there is no red.
  auto count = [&](int mode) {
    box->SetDisplay(0, 12, 0, 0.2f, 0, 0, mode, L"\x2022");
    DibCanvas canvas(500, 300);
    page->OnDraw(&canvas.dc);
    Counts counts{0, 0};
    int firstRed = 1000;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF c = canvas.Pixel(x, y);
        if (c == RGB(255, 0, 0)) {
          ++counts.red;
          firstRed = std::min(firstRed, x);
        } else if (c == RGB(0, 0, 0)) {
          ++counts.black;
        }
      }
    CString name;
    name.Format(L"zandrel-keys-marker-%d.png", mode);
    SaveTestPicture(canvas.Bitmap(), name);
    return std::make_pair(counts, firstRed);
  };
  const auto text = count(0);
  const auto symbol = count(1);
  const auto bar = count(2);
  // Coloured text: red letters, nothing black.
  EXPECT_GT(text.first.red, 0);
  EXPECT_EQ(text.first.black, 0);
  // The symbol: red at the start, the text in black behind it.
  EXPECT_GT(symbol.first.red, 0);
  // The symbol alone is red now, so there must be less red than with four red letters.
  EXPECT_LT(symbol.first.red, text.first.red);
  EXPECT_GT(symbol.first.black, 0);
  // The bar: a solid red rectangle, two pixels in.
  EXPECT_GT(bar.first.red, 0);
  EXPECT_EQ(bar.second, CGraphMod::P(box->XPos()) + 2);
  EXPECT_GT(bar.first.black, 0);
  // Its size follows the measured symbol: from two units in and a third of
  // a line down to a third of a line short of the symbol's width and height.
  DibCanvas measure(10, 10);
  LOGFONTW font = box->TextFont();
  font.lfHeight = box->Pt(font.lfHeight);
  HFONT handle = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(measure.dc.GetSafeHdc(), handle);
  RECT symbolRect = {0, 0, 0, 0};
  // Measures the symbol together with the space behind it; the size comes back in symbolRect.
  DrawTextW(measure.dc.GetSafeHdc(), L"\x2022 ", -1, &symbolRect, 0xD20);
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // device context.
  SelectObject(measure.dc.GetSafeHdc(), old);
  DeleteObject(handle);
  const int third = h / 3;
  // With a line height of 15 and a symbol 12 wide and 15 high, third is 5 and the bar has (12 - 5
  // - 2) * (15 - 10) = 25 pixels. An exact count also shows that the bar has no gaps.
  EXPECT_EQ(bar.first.red, (symbolRect.right - third - 2) * (symbolRect.bottom - 2 * third));
}

TEST_F(KeysTextBoxTest, CopyingTakesTheKeysOrWithoutKeysTheText) {
  CGKeysTextBox* box = MakeBox();
  // The text holds a backslash and an n as two characters; copying turns them into a real line
  // break.
  box->SetTextStr(L"Legend\\nof the plot");
  box->OnSpecial(CPoint());
  EXPECT_EQ(ClipboardText(), L"Legend\r\nof the plot");
  box->SetKeysText(L"a\nb", 0, nullptr);
  box->OnSpecial(CPoint());
  // Once there are keys the box's own text is left out, and each key ends with a line break, the
  // last one too.
  EXPECT_EQ(ClipboardText(), L"a\r\nb\r\n");
}

TEST_F(KeysTextBoxTest, TheHtmlExportWritesARowPerKey) {
  CGKeysTextBox* box = MakeBox();
  box->AddKey(L"red", RGB(255, 0, 0), nullptr, false);
  // The colour 0 gives a row without a bgcolor attribute.
  box->AddKey(L"plain", 0, nullptr, false);
  EXPECT_TRUE(box->ExportDatenAlsHtmlVerfuegbar());
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"keys.htm";
  ASSERT_TRUE(box->ExportHtmlTo(path.c_str()));
  const std::string html = ReadFile(path);
  EXPECT_NE(html.find("<tr bgcolor=\"#FF0000\"><td width=\"1000\">red</td></tr>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td width=\"1000\">plain</td></tr>"), std::string::npos) << html;
  const std::wstring second = folder / L"second.htm";
  {
    // Makes the flush fail for as long as this block lasts. The export must then report failure
    // and leave no half-written file behind.
    testsupport::CFailingStep failing(testsupport::CFailingStep::Step::Flush);
    AfxSetMessageBoxSuppressed(true);
    EXPECT_FALSE(box->ExportHtmlTo(second.c_str()));
    AfxSetMessageBoxSuppressed(false);
  }
  EXPECT_EQ(GetFileAttributesW(second.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(KeysTextBoxTest, TheListingPageAppliesItsValues) {
  CGKeysTextBox* box = MakeBox();
  box->OnPopupDialog();
  CPropertySheet* sheet = box->ExportPropSheet();
  ASSERT_NE(sheet, nullptr);
  CGKeysTextPP* keysPage = box->KeysPage();
  EXPECT_EQ(sheet->GetPage(sheet->GetPageCount() - 1), keysPage);
  sheet->SetActivePage(keysPage);
  uitest::PumpPending();
  ASSERT_NE(keysPage->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(keysPage->GetDlgItem(IDC_TK_COLUMNS)->IsWindowEnabled());
  EXPECT_FALSE(keysPage->GetDlgItem(IDC_TK_SYMBOL_TEXT)->IsWindowEnabled());
  keysPage->CheckDlgButton(IDC_TK_MULTICOLUMN, BST_CHECKED);
  // CheckDlgButton does not notify the page, so the click that enables the column controls is sent
  // separately.
  keysPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TK_MULTICOLUMN, BN_CLICKED),
                        reinterpret_cast<LPARAM>(keysPage->GetDlgItem(IDC_TK_MULTICOLUMN)->GetSafeHwnd()));
  EXPECT_TRUE(keysPage->GetDlgItem(IDC_TK_COLUMNS)->IsWindowEnabled());
  // Neither 0 columns nor an empty symbol is taken as entered: applying gives one column and the
  // bullet.
  keysPage->SetDlgItemText(IDC_TK_COLUMNS, L"0");
  keysPage->CheckRadioButton(IDC_TK_COLORED_TEXT, IDC_TK_BAR, IDC_TK_SYMBOL);
  keysPage->SetDlgItemText(IDC_TK_SYMBOL_TEXT, L"");
  keysPage->CheckDlgButton(IDC_TK_SEPARATE, BST_CHECKED);
  keysPage->SetDlgItemText(IDC_TK_SEPARATION, L"2");
  EXPECT_TRUE(keysPage->OnApply());
  EXPECT_EQ(box->MultiColumn(), 1);
  EXPECT_EQ(box->MaxColumns(), 1u);
  EXPECT_EQ(box->MarkerMode(), 1);
  EXPECT_EQ(Text(box->Symbol()), L"\x2022");
  EXPECT_EQ(box->Separation(), 2);
  // The page's own keys wait for Save.
  EXPECT_EQ(seas.Layout().LookupGetInt(L"K1_CGKeysTextBox_Multicol", 0, -1), 0);
  box->Save();
  EXPECT_EQ(seas.Layout().LookupGetInt(L"K1_CGKeysTextBox_Multicol", 0, -1), 1);
  // Closes the sheet while its box still exists; TearDown deletes the page afterwards.
  sheet->PressButton(PSBTN_CANCEL);
  uitest::PumpPending();
}

}  // namespace textboxtest
