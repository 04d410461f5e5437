// The date and time pickers as the query dialog and the wizard pages use
// them: the range they accept, the change notification a typed change sends
// (and a time the program sets does not), and the data exchange of a time
// on a day the clocks go forward.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "fixtures/PickerIds.h"
#include "support/UiTestHelpers.h"

namespace {

// A dialog that counts the change notifications of its date picker.
class CPickerDialog : public CDialog {
public:
  CPickerDialog() : CDialog(IDD_FX_PICKERS) {}
  CDateTimeCtrl m_date;
  CDateTimeCtrl m_time;
  bool exchangeTimes = false;
  CTime m_dateValue;
  CTime m_timeValue;
  int dateChanges = 0;
  int timeChanges = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_PICK_DATE, m_date);
    DDX_Control(pDX, IDC_FX_PICK_TIME, m_time);
    if (exchangeTimes) {
      DDX_DateTimeCtrl(pDX, IDC_FX_PICK_DATE, m_dateValue);
      DDX_DateTimeCtrl(pDX, IDC_FX_PICK_TIME, m_timeValue);
    }
  }
  void OnDateChanged(NMHDR*, LRESULT* pResult) {
    ++dateChanges;
    *pResult = 0;
  }
  void OnTimeChanged(NMHDR*, LRESULT* pResult) {
    ++timeChanges;
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerDialog, CDialog)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_FX_PICK_DATE, OnDateChanged)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_FX_PICK_TIME, OnTimeChanged)
END_MESSAGE_MAP()

class DatePicker : public testing::Test {
protected:
  void SetUp() override {
    CDateTimeCtrl::RegisterClass();
    ASSERT_TRUE(dialog.Create(IDD_FX_PICKERS));
    dialog.ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    uitest::PumpPending();
  }
  CPickerDialog dialog;
};

}  // namespace

// The query dialog's limits, local time under the tests' zone.
TEST_F(DatePicker, BothLimitsOfTheRangeReadBack) {
  const CTime from(1970, 1, 2, 0, 0, 0);
  const CTime to(2038, 1, 17, 0, 0, 0);
  for (CDateTimeCtrl* picker : {&dialog.m_date, &dialog.m_time}) {
    ASSERT_TRUE(picker->SetRange(&from, &to));
    CTime readFrom;
    CTime readTo;
    EXPECT_EQ(picker->GetRange(&readFrom, &readTo), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(readFrom, from);
    EXPECT_EQ(readTo, to);
    // A time outside the range is not taken.
    const CTime inside(2024, 6, 1, 12, 0, 0);
    ASSERT_TRUE(picker->SetTime(&inside));
    SYSTEMTIME before{1970, 1, 4, 1, 0, 0, 0, 0};  // 1970-01-01, before the range
    picker->SetTime(&before);
    CTime now;
    ASSERT_EQ(picker->GetTime(now), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(now, inside);
  }
  // Only one limit.
  ASSERT_TRUE(dialog.m_date.SetRange(&from, nullptr));
  CTime readFrom;
  EXPECT_EQ(dialog.m_date.GetRange(&readFrom, nullptr), static_cast<DWORD>(GDTR_MIN));
  EXPECT_EQ(readFrom, from);
}

TEST_F(DatePicker, ATypedChangeNotifiesOnceAndASetTimeNotAtAll) {
  const CTime start(2024, 5, 10, 8, 30, 0);
  ASSERT_TRUE(dialog.m_date.SetTime(&start));
  ASSERT_TRUE(dialog.m_time.SetTime(&start));
  uitest::PumpPending();
  EXPECT_EQ(dialog.dateChanges, 0) << "a time set by the program";
  EXPECT_EQ(dialog.timeChanges, 0);

  // The first field (the month) selected, then two digits typed.
  dialog.m_date.SetFocus();
  uitest::PressKey(dialog.m_date.m_hWnd, VK_RIGHT);
  uitest::PumpPending();
  ASSERT_EQ(::GetFocus(), dialog.m_date.m_hWnd);
  dialog.dateChanges = 0;
  dialog.m_date.SendMessage(WM_CHAR, '0');
  dialog.m_date.SendMessage(WM_CHAR, '7');
  uitest::PumpPending();
  EXPECT_EQ(dialog.dateChanges, 1);
  EXPECT_EQ(dialog.timeChanges, 0);
  CTime typed;
  ASSERT_EQ(dialog.m_date.GetTime(typed), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(typed.GetMonth(), 7);
  EXPECT_EQ(typed.GetDay(), 10);
  uitest::PressKey(dialog.m_date.m_hWnd, VK_UP);
  uitest::PumpPending();
  EXPECT_EQ(dialog.dateChanges, 2);
  ASSERT_EQ(dialog.m_date.GetTime(typed), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(typed.GetMonth(), 8);

  // Set again while the picker has the focus: still nothing.
  dialog.dateChanges = 0;
  ASSERT_TRUE(dialog.m_date.SetTime(&start));
  SYSTEMTIME st{};
  ASSERT_TRUE(start.GetAsSystemTime(st));
  ASSERT_TRUE(dialog.m_date.SetTime(&st));
  uitest::PumpPending();
  // Leaving the picker announces nothing either.
  ::SetFocus(::GetDlgItem(dialog.m_hWnd, IDC_FX_PICK_EDIT));
  uitest::PumpPending();
  EXPECT_EQ(dialog.dateChanges, 0);
  ASSERT_EQ(dialog.m_date.GetTime(typed), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(typed, start);
}

// 2024-03-31 is the day the clocks go forward in the tests' zone.
TEST_F(DatePicker, DataExchangeKeepsATimeOnTheDayTheClocksGoForward) {
  const CTime value(2024, 3, 31, 10, 15, 0);
  dialog.exchangeTimes = true;
  dialog.m_dateValue = value;
  dialog.m_timeValue = value;
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  dialog.m_dateValue = CTime();
  dialog.m_timeValue = CTime();
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_dateValue, value);
  EXPECT_EQ(dialog.m_timeValue, value);
  EXPECT_EQ(dialog.m_timeValue.GetHour(), 10);
  EXPECT_EQ(dialog.m_timeValue.GetMinute(), 15);
  EXPECT_EQ(dialog.m_dateValue.GetDay(), 31);
  SYSTEMTIME shown{};
  ASSERT_EQ(dialog.m_time.GetTime(&shown), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(shown.wHour, 10) << "the picker shows local time";
}
