// The "Plot Autoscale" dialog as a real modal window, ended from inside its
// loop: refused ranges, locked axes, proposals from the data, and its
// picture.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include <zandrel/zandrel.h>

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

void SetField(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

double Field(HWND dialog, int id) { return std::wcstod(uitest::WindowText(GetDlgItem(dialog, id)).c_str(), nullptr); }

class AutoscaleDialogTest : public testing::Test {
protected:
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }
};

TEST_F(AutoscaleDialogTest, AnEmptyRangeIsRefusedAndTheDialogStays) {
  AfxSetMessageBoxSuppressed(true, IDOK);
  CPlotAutoscaleDialog dialog;
  dialog.m_xMin = 0;
  dialog.m_xMax = 10;
  dialog.m_xStep = 2;
  dialog.m_yMin = 0;
  dialog.m_yMax = 1;
  dialog.m_yStep = 0.25f;
  bool stayed = false;
  std::wstring message;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    SetField(window, IDC_PA_XMAX, L"0");
    uitest::PressButton(window, IDOK);
    uitest::PumpPending();
    stayed = IsWindow(window) && IsWindowVisible(window);
    message = AfxGetLastMessageBoxText().GetString();
    SetField(window, IDC_PA_XMAX, L"30");
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(watcher.Fired());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(message, L"Some scaling values are invalid.\nPlease check the values.");
  // The edited x axis gets the normal step of its new range; y keeps its.
  EXPECT_EQ(dialog.m_xEdited, 1);
  EXPECT_FLOAT_EQ(dialog.m_xMax, 30);
  EXPECT_FLOAT_EQ(dialog.m_xStep, 5);
  EXPECT_EQ(dialog.m_yEdited, 0);
  EXPECT_FLOAT_EQ(dialog.m_yStep, 0.25f);
}

TEST_F(AutoscaleDialogTest, ALockedAxisCanNeitherBeEditedNorProposed) {
  CPlotAutoscaleDialog dialog;
  dialog.m_xLocked = 1;
  bool xEnabled = true;
  bool yEnabled = false;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    xEnabled = IsWindowEnabled(GetDlgItem(window, IDC_PA_XMIN)) || IsWindowEnabled(GetDlgItem(window, IDC_PA_XMAX)) ||
               IsWindowEnabled(GetDlgItem(window, IDC_PA_PROPOSE_X));
    yEnabled = IsWindowEnabled(GetDlgItem(window, IDC_PA_YMIN)) && IsWindowEnabled(GetDlgItem(window, IDC_PA_YMAX)) &&
               IsWindowEnabled(GetDlgItem(window, IDC_PA_PROPOSE_Y));
    uitest::PressButton(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(xEnabled);
  EXPECT_TRUE(yEnabled);
}

// "<--" proposes a range from the data and keeps its step: the edited flags
// stay clear, so OK does not compute another step.
TEST_F(AutoscaleDialogTest, TheProposalComesFromTheDataAndKeepsItsStep) {
  CPlotAutoscaleDialog dialog;
  dialog.m_xMin = 0;
  dialog.m_xMax = 1;
  dialog.m_xDataMin = -1;
  dialog.m_xDataMax = 4;
  dialog.m_yDataMin = 0;
  dialog.m_yDataMax = 60;
  double shownMin = 0;
  double shownMax = 0;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    uitest::PressButton(window, IDC_PA_PROPOSE_X);
    uitest::PressButton(window, IDC_PA_PROPOSE_Y);
    uitest::PumpPending();
    shownMin = Field(window, IDC_PA_XMIN);
    shownMax = Field(window, IDC_PA_XMAX);
    RECT outer;
    GetWindowRect(window, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
    PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"zandrel-autoscale-dialog.png"));
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(shownMin, -2);
  EXPECT_DOUBLE_EQ(shownMax, 5);
  EXPECT_EQ(dialog.m_xEdited, 0);
  EXPECT_EQ(dialog.m_yEdited, 0);
  EXPECT_FLOAT_EQ(dialog.m_xStep, 1);
  EXPECT_FLOAT_EQ(dialog.m_yMin, 0);
  EXPECT_FLOAT_EQ(dialog.m_yMax, 70);
  EXPECT_FLOAT_EQ(dialog.m_yStep, 10);
}

}  // namespace
