// The numeric text box: the text of a value by format, prefix and zero
// display, columns of values, the last value kept with the layout, the
// format check, and the number page's Apply.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "TextBoxFixture.h"
#include "resource.h"
#include "support/UiTestHelpers.h"
#include "undrava/SigPairs.h"

namespace textboxtest {

using NumericTextBoxTest = TextBoxFixture;

// The format is read from the layout straight after Add, with no Save in between: a box added to a
// page has already written its default settings there.
TEST_F(NumericTextBoxTest, ANewBoxShowsNumbersRightAligned) {
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ModuleName(), L"CGTextBoxNumeric");
  EXPECT_EQ(box->SupportedDataSource(), 0x801u);
  EXPECT_EQ(box->HorizontalAlignment(), 2u);
  EXPECT_STREQ(box->Format(), L"%5.2f");
  EXPECT_EQ(box->ZeroDisplay(), 1);
  EXPECT_EQ(box->Exponent(), 0);
  EXPECT_EQ(Text(seas.Layout().LookupGetString(L"N1_CGTextBoxNumeric_FormatString", 0, L"")), L"%5.2f");
}

TEST_F(NumericTextBoxTest, TheTextOfAValue) {
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  // The exponent counts steps of a thousand, and the value is divided by them: 0.0123 with -1
  // gives 12.3, 2500 with 1 gives 2.5, and 0.25 with -2 gives 250000. The 9 in the last row leaves
  // 7 unscaled. It does not keep the 3 of the row before, since "%g" would then show 7e-09. For a
  // zero, display 1 gives "0", 2 a dash, 3 a space, while 0 and the unknown 7 go through the
  // format, where "%5.2f" pads to five characters.
  const struct {
    const wchar_t* format;
    int exponent;
    int zero;
    float value;
    const wchar_t* text;
  } cases[] = {
      {L"%5.2f", -1, 1, 0.0123f, L"12.30"},
      {L"%5.2f", 0, 2, 0.0f, L"\x2014"},
      {L"%5.2f", 0, 0, 0.0f, L" 0.00"},
      {L"%5.2f", 0, 1, 0.0f, L"0"},
      {L"%5.2f", 0, 3, 0.0f, L" "},
      {L"%5.2f", 0, 7, 0.0f, L" 0.00"},
      {L"%g V", 1, 1, 2500.0f, L"2.5 V"},
      {L"%.0f%%", -2, 1, 0.25f, L"250000%"},
      {L"%g", 3, 1, 4e9f, L"4"},
      {L"%g", 9, 1, 7.0f, L"7"},
  };
  // The rows share one box, so each sets format, exponent and zero display before the value. A
  // setting left out would carry over from the row before.
  for (const auto& c : cases) {
    ASSERT_TRUE(box->SetFormat(c.format)) << c.format;
    box->SetExponent(c.exponent);
    box->SetZeroDisplay(c.zero);
    box->SetTextValue(c.value);
    EXPECT_EQ(Text(box->GetTextStr()), c.text) << c.format << " " << c.value;
    EXPECT_TRUE(box->HasLastValue());
    // The last value is the number as it was passed in, not the scaled one: 0.0123 stays 0.0123
    // although the text reads 12.30.
    EXPECT_EQ(box->LastValue(), c.value);
  }
  // A text is read in the "C" locale; one that holds no number gives 0.
  box->SetFormat(L"%g");
  // With zero display 0 the value read from "none" runs through "%g" like any other number. The
  // exponent goes back to 0 as well, because the table ended on 9.
  box->SetZeroDisplay(0);
  box->SetExponent(0);
  box->SetTextValue(CString(L"1.5"));
  EXPECT_EQ(Text(box->GetTextStr()), L"1.5");
  box->SetTextValue(CString(L"none"));
  EXPECT_EQ(Text(box->GetTextStr()), L"0");
  // A plain text clears the last value.
  box->SetTextStr(L"text");
  EXPECT_FALSE(box->HasLastValue());
}

TEST_F(NumericTextBoxTest, SeveralValuesGiveOneLineEachAndNoLastValue) {
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  box->SetZeroDisplay(2);
  const float values[] = {0.0f, 1.5f, 0.0f};
  box->SetTextValues(values, 3);
  // Zero display 2 puts its dash in the first line only. The zero in the third line goes through
  // the default "%5.2f" and reads " 0.00".
  EXPECT_EQ(Text(box->TextContent()), L"\x2014\r\n 1.50\r\n 0.00");
  EXPECT_EQ(box->NumberOfLines(), 3u);
  EXPECT_FALSE(box->HasLastValue());
  // A count of 0 changes nothing: the three lines of the call before remain.
  box->SetTextValues(values, 0);
  EXPECT_EQ(box->NumberOfLines(), 3u);

  CSigPairs pairs;
  pairs.NeuesPaarEinsortieren(1.0f, 10.0f);
  pairs.NeuesPaarEinsortieren(2.0f, 20.0f);
  // The second argument picks the column of the pairs: 1 gives the second numbers (10 and 20), 0
  // the first (1 and 2).
  box->SetTextValues(&pairs, 1);
  EXPECT_EQ(Text(box->TextContent()), L"10.00\r\n20.00");
  box->SetTextValues(&pairs, 0);
  EXPECT_EQ(Text(box->TextContent()), L" 1.00\r\n 2.00");
  box->Save();
  // The fallback is true, so the false read here comes from an entry that Save wrote: after a
  // column the layout says that there is no last value.
  EXPECT_FALSE(seas.Layout().LookupGetBool(L"N1_CGTextBoxNumeric_LastValue", 0, true));
}

TEST_F(NumericTextBoxTest, OnlyOneFloatingConversionIsAFormat) {
  // A printf format decides what is read from the arguments: "%s" would take the number for a
  // pointer, "%n" would write through one, and "*" would fetch a further argument. Hence one
  // floating conversion is accepted, with flags and at most two digits each for width and
  // precision; "%%" counts as plain text. Length prefixes such as "l" and "L" are refused, and so
  // is a percent sign left open at the end.
  const struct {
    const wchar_t* format;
    bool valid;
  } cases[] = {
      {L"%f", true},      {L"%5.2f", true},   {L"%g", true},          {L"%-+ #010.3e", true}, {L"%A", true},
      {L"%99.99G", true}, {L"%.f", true},     {L"U = %g V (100%%)", true}, {L"%s", false},       {L"%d", false},
      {L"%n", false},     {L"%f %f", false},  {L"%999f", false},      {L"%5.123f", false},    {L"", false},
      {L"text", false},   {L"%", false},      {L"%5", false},         {L"%%", false},         {L"%lf", false},
      {L"%*f", false},    {L"%f%", false},    {L"%Lf", false},        {L"%I64d", false},
  };
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  for (const auto& c : cases) {
    EXPECT_EQ(box->SetFormat(c.format), c.valid) << c.format;
    // A refused format leaves the one before in force, which is the "%.f" set at the end of the
    // previous round.
    EXPECT_STREQ(box->Format(), c.valid ? c.format : L"%.f") << c.format;
    // Each round starts from the same known format, so a refused row that had changed the box
    // would show up.
    box->SetFormat(L"%.f");
  }
}

TEST_F(NumericTextBoxTest, AStoredFormatThatFailsTheCheckReadsAsG) {
  for (const wchar_t* stored : {L"%n", L"%s", L"%d%d", L"%999f"}) {
    // The line has to be in the layout before Add, because the box reads its settings while it is
    // being added. The format stands in quotes as the first field.
    seas.Layout().SetLine(L"N1_CGTextBoxNumeric_FormatString", (CString(L"\"") + stored + L"\" 0 0").GetString());
    auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
    ASSERT_NE(box, nullptr);
    // SetFormat can keep an earlier format when it refuses one; a box that is just loading has
    // none and falls back to "%g".
    EXPECT_STREQ(box->Format(), L"%g") << stored;
    box->SetTextValue(2.5f);
    EXPECT_EQ(Text(box->GetTextStr()), L"2.5");
    // RemoveModule takes the box off the page but does not delete it, so the test does. The order
    // matters: otherwise the page would hold a deleted box when the next round adds one of the
    // same name.
    page->RemoveModule(box);
    delete box;
  }
}

TEST_F(NumericTextBoxTest, TheLastValueSurvivesALayoutLoadAndTheRemovalOfTheKeys) {
  seas.Layout().SetLine(L"N1_CGTextBoxNumeric_FormatString", L"\"%6.3f\" 0 -1");
  // The first field says whether there is a last value, the second is that value, unscaled.
  seas.Layout().SetLine(L"N1_CGTextBoxNumeric_LastValue", L"1 0.5");
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  ASSERT_TRUE(box->HasLastValue());
  EXPECT_EQ(box->LastValue(), 0.5f);
  box->RestoreTextContent();
  // The text is made anew from the last value: 0.5 with the stored exponent -1 is 500, and "%6.3f"
  // writes it as 500.000, one character wider than the minimum width.
  EXPECT_EQ(Text(box->GetTextStr()), L"500.000");
  box->SetTextValue(0.25f);
  box->Save();
  EXPECT_EQ(seas.Layout().LookupGetFloat(L"N1_CGTextBoxNumeric_LastValue", 1, 0), 0.25f);
  // RemoveParams drops the format but leaves the last value in the layout. Whoever adds a key here
  // has to decide which of the two groups it belongs to.
  box->RemoveParams();
  EXPECT_FALSE(seas.Layout().HasEntry(L"N1_CGTextBoxNumeric_FormatString"));
  EXPECT_TRUE(seas.Layout().HasEntry(L"N1_CGTextBoxNumeric_LastValue"));
}

TEST_F(NumericTextBoxTest, ThePageStoresAPointRefusesLongAndWrongFormats) {
  auto* box = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  // The box needs a value before the page is used, so that each accepted Apply has a number to
  // show in the new format.
  box->SetTextValue(1.26f);
  box->OnPopupDialog();
  CGTextBoxNumericPP* numberPage = box->NumberPage();
  CPropertySheet* sheet = box->ExportPropSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetPage(0), numberPage);
  // A property page may have no window until it is first activated, and the dialog calls below
  // need its controls.
  sheet->SetActivePage(numberPage);
  ASSERT_NE(numberPage->GetSafeHwnd(), nullptr);
  // A refused Apply reports through a message box, which would otherwise wait for a click and stop
  // the test.
  AfxSetMessageBoxSuppressed(true);

  // The decimal comma is turned into a point before the check, and Apply formats the last value
  // again: 1.26 becomes " 1.3", padded to four characters.
  numberPage->SetDlgItemText(IDC_TN_FORMAT, L"%4,1f");
  EXPECT_TRUE(numberPage->OnApply());
  EXPECT_STREQ(box->Format(), L"%4.1f");
  EXPECT_EQ(Text(box->GetTextStr()), L" 1.3");

  // These 50 characters hold exactly one valid conversion, so it is the length alone that is
  // refused here. The box keeps its format.
  numberPage->SetDlgItemText(IDC_TN_FORMAT, CString(L'x', 48) + L"%f");
  EXPECT_FALSE(numberPage->OnApply());
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"The format string is too long.");
  EXPECT_STREQ(box->Format(), L"%4.1f");
  for (const wchar_t* wrong : {L"%s", L"%d", L"%f %f", L"%999f"}) {
    numberPage->SetDlgItemText(IDC_TN_FORMAT, wrong);
    EXPECT_FALSE(numberPage->OnApply()) << wrong;
    EXPECT_EQ(AfxGetLastMessageBoxText(),
              L"The format string must contain exactly one number format (such as %f, %5.2f or %g).");
    EXPECT_STREQ(box->Format(), L"%4.1f");
  }
  // An empty format becomes "%g"; the prefix list gives the exponent.
  numberPage->SetDlgItemText(IDC_TN_FORMAT, L"");
  CComboBox* prefixes = static_cast<CComboBox*>(numberPage->GetDlgItem(IDC_TN_PREFIX));
  ASSERT_EQ(prefixes->GetCount(), 7);
  // Entry 3 of the seven is the middle one and stands for exponent 0; the entry before it gives
  // -1.
  EXPECT_EQ(prefixes->GetCurSel(), 3);
  prefixes->SetCurSel(2);
  numberPage->CheckRadioButton(IDC_TN_ZERO_FORMAT, IDC_TN_ZERO_SPACE, IDC_TN_ZERO_DASH);
  EXPECT_TRUE(numberPage->OnApply());
  EXPECT_STREQ(box->Format(), L"%g");
  EXPECT_EQ(box->Exponent(), -1);
  EXPECT_EQ(box->ZeroDisplay(), 2);
  // 1.26 with exponent -1 is 1260, and "%g" writes it without decimals.
  EXPECT_EQ(Text(box->GetTextStr()), L"1260");
  AfxSetMessageBoxSuppressed(false);
  // Cancel does not take back what Apply has already stored. The pending messages are handled here
  // so that the sheet is gone before the fixture is torn down.
  sheet->PressButton(PSBTN_CANCEL);
  uitest::PumpPending();
}

}  // namespace textboxtest
