// The date text box: the text of each format with and without label and
// line breaks, the clock of "current date", a fixed date, a date without
// local time, its keys and the "Format" page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "TextBoxFixture.h"
#include "resource.h"
#include "support/UiTestHelpers.h"

namespace textboxtest {

namespace {

// Runs the date text box against a clock that stands still at s_now, so each expected text and
// time stamp can be written out in full. SetUp sets s_now anew and installs FixedClock before a
// test makes its box; TearDown puts the former clock back. The tests then go from layout lines or
// setters to the composed text, to drawing, and finally to the property page and back into the
// layout.
__time64_t s_now = 0;
__time64_t FixedClock() { return s_now; }

}  // namespace

class DateTextBoxTest : public TextBoxFixture {
protected:
  void SetUp() override {
    TextBoxFixture::SetUp();
    s_now = CTime(2025, 12, 16, 14, 30, 0).GetTime();
    // SetClock is static and returns the clock it replaces. That one is kept for TearDown, because
    // the replacement would otherwise outlast this test.
    previous = CGDateTextBox::SetClock(FixedClock);
  }
  void TearDown() override {
    CGDateTextBox::SetClock(previous);
    TextBoxFixture::TearDown();
  }

  CGDateTextBox* MakeBox(const wchar_t* label) {
    // The name D1 is the prefix of the box's layout keys, D1_Format and D1_Datum.
    auto* box = Add<CGDateTextBox>(L"CGDateTextBox", L"D1");
    box->SetTextStr(label);
    return box;
  }
  // With 1 as its last argument Eigenschaften takes the values over into the box; with 0 it writes
  // the box's values into the same variables. It therefore needs variables, which the by-value
  // parameters supply here.
  void SetProperties(CGDateTextBox* box, int format, int withLabel, int twoLines, int current) {
    box->Eigenschaften(format, withLabel, twoLines, current, 1);
  }

  CGDateTextBox::Clock previous = nullptr;
};

// The label is followed by a space. With twoLines set, a line break precedes the date even without
// a label, so {2, 0, 1} starts with an empty line. Formats 3 and 7 give the same long date.
TEST_F(DateTextBoxTest, TheTextOfEachFormat) {
  CGDateTextBox* box = MakeBox(L"Printed");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ModuleName(), L"CGDateTextBox");
  const CTime now = CGDateTextBox::Now();
  const struct {
    int format, withLabel, twoLines;
    const wchar_t* text;
  } cases[] = {
      {2, 1, 1, L"Printed \r\n16.12.25\r\n14:30"},
      {2, 0, 1, L"\r\n16.12.25\r\n14:30"},
      {2, 1, 0, L"Printed 16.12.25 14:30"},
      {0, 0, 0, L"16.12.25"},
      {1, 1, 0, L"Printed 14:30"},
      {3, 0, 0, L"16. December 2025"},
      {7, 0, 0, L"16. December 2025"},
  };
  for (const auto& c : cases) {
    SetProperties(box, c.format, c.withLabel, c.twoLines, 1);
    EXPECT_EQ(Text(box->ComposeText(now)), c.text) << c.format << c.withLabel << c.twoLines;
  }
}

TEST_F(DateTextBoxTest, ALongDateReadFromTheLayoutAndAFixedDate) {
  // The line has to be there before the box is made, which reads it on creation. Its fields are in
  // the order of Eigenschaften: format 7, no label, one line, current date.
  seas.Layout().SetLine(L"D1_Format", L"7 0 0 1");
  CGDateTextBox* box = MakeBox(L"");
  int format = 0, withLabel = 0, twoLines = 0, current = 0;
  box->Eigenschaften(format, withLabel, twoLines, current, 0);
  EXPECT_EQ(format, 7);
  EXPECT_EQ(current, 1);
  // Drawing takes the clock's moment.
  Draw();
  EXPECT_EQ(box->Datum().GetTime(), s_now);
  EXPECT_EQ(Text(box->ComposeText(box->Datum())), L"16. December 2025");

  const CTime fixed(2024, 2, 29, 8, 5, 0);
  box->DatumSetzen(fixed);
  box->Eigenschaften(format, withLabel, twoLines, current, 0);
  EXPECT_EQ(current, 0);
  // The clock moves on by an hour, so a box that still followed it would now differ from the fixed
  // date.
  s_now += 3600;
  Draw();
  EXPECT_EQ(box->Datum().GetTime(), fixed.GetTime());
  box->Save();
  EXPECT_EQ(seas.Layout().LookupGetHex(L"D1_Datum", 0, 0), fixed.GetTime());
  // Field 3 is the "current date" flag. The default of 1 makes a missing entry fail the test.
  EXPECT_EQ(seas.Layout().LookupGetInt(L"D1_Format", 3, 1), 0);
  box->RemoveParams();
  EXPECT_FALSE(seas.Layout().HasEntry(L"D1_Format"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"D1_Datum"));
}

TEST_F(DateTextBoxTest, ADateWithoutLocalTimeDrawsTheLabelOnly) {
  seas.Layout().SetLine(L"D1_Format", L"2 1 1 0");
  seas.Layout().SetLine(L"D1_Datum", L"-1");
  CGDateTextBox* box = MakeBox(L"Printed");
  EXPECT_EQ(box->Datum().GetTime(), -1);
  EXPECT_EQ(Text(CGDateTextBox::DatePart(box->Datum(), 2, true)), L"");
  // The empty date part leaves the label, its space and the line break.
  EXPECT_EQ(Text(box->ComposeText(box->Datum())), L"Printed \r\n");
  box->SetPos(0.1f, 0.1f, false);
  box->SetSize(3, 1.5f, false);
  box->SetColor(RGB(255, 255, 255));
  DibCanvas canvas(400, 200);
  EXPECT_NO_THROW(page->OnDraw(&canvas.dc));
  // At 100 pixels per unit the box covers x from 10 to 310 and y from 10 to 160; pixels there that
  // are not white come from the label.
  EXPECT_GT(canvas.CountOther(10, 10, 310, 160, RGB(255, 255, 255)), 0);
}

TEST_F(DateTextBoxTest, TheFormatPageFollowsTheBoxAndAppliesAFixedDate) {
  CGDateTextBox* box = MakeBox(L"Printed");
  box->OnPopupDialog();
  CPropertySheet* sheet = box->ExportPropSheet();
  ASSERT_NE(sheet, nullptr);
  CGDateTextPP* datePage = box->DatePage();
  EXPECT_EQ(sheet->GetPage(0), datePage);
  EXPECT_EQ(sheet->GetPage(1), box->TextPage());
  sheet->SetActivePage(datePage);
  uitest::PumpPending();
  ASSERT_NE(datePage->GetSafeHwnd(), nullptr);
  EXPECT_EQ(datePage->IsDlgButtonChecked(IDC_TD_CURRENT), 1u);
  EXPECT_FALSE(datePage->GetDlgItem(IDC_TD_DATE)->IsWindowEnabled());

  box->DatumSetzen(CTime(2024, 2, 29, 8, 5, 0));
  // Carries the box's new state into the controls of the page that is already open.
  box->SetDialogData();
  EXPECT_EQ(datePage->IsDlgButtonChecked(IDC_TD_CURRENT), 0u);
  EXPECT_TRUE(datePage->GetDlgItem(IDC_TD_DATE)->IsWindowEnabled());

  // The day from the date picker, the time of day from the time picker.
  auto* datePicker = static_cast<CDateTimeCtrl*>(datePage->GetDlgItem(IDC_TD_DATE));
  auto* timePicker = static_cast<CDateTimeCtrl*>(datePage->GetDlgItem(IDC_TD_TIME));
  const CTime day(2023, 7, 1, 0, 0, 0);
  // The date given here differs from the picked day, so taking the wrong half of either picker
  // would show in the result.
  const CTime time(2000, 1, 1, 17, 45, 10);
  datePicker->SetTime(&day);
  timePicker->SetTime(&time);
  datePage->CheckRadioButton(IDC_TD_ONLY_DATE, IDC_TD_LONG_DATE, IDC_TD_ONLY_DATE);
  EXPECT_TRUE(datePage->OnApply());
  EXPECT_EQ(box->Datum().GetTime(), CTime(2023, 7, 1, 17, 45, 10).GetTime());
  int format = 0, withLabel = 0, twoLines = 0, current = 1;
  box->Eigenschaften(format, withLabel, twoLines, current, 0);
  EXPECT_EQ(format, 0);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(seas.Layout().LookupGetInt(L"D1_Format", 0, -1), 0);

  // "Use current date" sets both pickers to the clock's moment.
  datePage->CheckDlgButton(IDC_TD_CURRENT, BST_CHECKED);
  // CheckDlgButton sets the check without notifying the page, so the click message is sent by
  // hand.
  datePage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TD_CURRENT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(datePage->GetDlgItem(IDC_TD_CURRENT)->GetSafeHwnd()));
  CTime shown;
  datePicker->GetTime(shown);
  EXPECT_EQ(shown.GetDay(), 16);
  EXPECT_FALSE(datePicker->IsWindowEnabled());
  sheet->PressButton(PSBTN_CANCEL);
  uitest::PumpPending();
}

}  // namespace textboxtest
