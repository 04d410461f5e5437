// The N-dimensional plot's pages "Display" and "Style" in the plot's sheet
// as real windows: their texts in both languages, the colour schemes from
// the dialog's initial data, the dimension lists, the enabling rules, the
// two colour-scale buttons, Apply, Cancel and the refresh from the plot.
#include "ModuleSheetSupport.h"
#include "NDPlotFixture.h"

#include "resource.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

using namespace ndplottest;

namespace {

const std::vector<std::wstring> kSchemes = {L"R-G-B",      L"Gold",       L"Ozean",      L"Erde",
                                            L"Temperatur", L"Graustufen", L"Grau invers"};

class NDPlotPagesTest : public NDPlotFixture {
protected:
  void TearDown() override {
    modulesheet::CancelIfOpen(sheet);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    AfxSetMessageBoxSuppressed(false);
    NDPlotFixture::TearDown();
  }

  // The plot's sheet open on one of its pages; the page's window.
  HWND Open(CGSigNDPlot* plot, CPropertyPage* page) {
    return modulesheet::OpenOnPage(*plot, page, sheet);
  }
  void Click(HWND page, int id) {
    uitest::PressButton(page, id);
    uitest::PumpPending();
  }
  // A check box or push-like check button clicked: its state toggles first.
  void Toggle(HWND page, int id) {
    ::CheckDlgButton(page, id, Checked(page, id) ? BST_UNCHECKED : BST_CHECKED);
    Click(page, id);
  }
  void Apply() {
    sheet->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
  static bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static std::vector<std::wstring> Items(HWND page, int id) {
    std::vector<std::wstring> items;
    const auto n = ::SendDlgItemMessageW(page, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      wchar_t text[128] = {};
      ::SendDlgItemMessageW(page, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  static void Choose(HWND page, int id, int index, int notifyCode = CBN_SELCHANGE) {
    ::SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, notifyCode), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    uitest::PumpPending();
  }
  static std::wstring Caption(CPropertySheet* sheet, int index) {
    TCITEMW item{};
    wchar_t caption[64] = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    TabCtrl_GetItem(sheet->GetTabControl()->GetSafeHwnd(), index, &item);
    return caption;
  }
  void SavePicture(const wchar_t* name) {
    HWND window = sheet->GetSafeHwnd();
    RECT outer;
    ::GetWindowRect(window, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
    PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }

  std::unique_ptr<CSigCurveArray> Data() {
    auto curves = Field(3, 6, [](std::size_t c, std::size_t j) { return static_cast<float>(c + j); });
    curves->AlleKurvenBereich(0.0f, 6.0f, CMeasuringUnit(CString(L"Hz")), CMeasuringUnit(CString(L"V")));
    auto array = std::make_unique<CSigCurveArray>(*curves, true);
    array->SetTUnit(CString(L"s"));
    return array;
  }

  CGModPropSheet* sheet = nullptr;
};

TEST_F(NDPlotPagesTest, TheColourSchemesAreTheDialogsInitialDataInBothLanguages) {
  for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)}) {
    AfxSetResourceLanguage(language);
    CGSigNDPlot* plot = MakePlot(language == MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL) ? L"German" : L"English");
    HWND page = Open(plot, plot->DisplayPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Items(page, IDC_ND_COLOR_SCHEME), kSchemes);
    EXPECT_EQ(::SendDlgItemMessageW(page, IDC_ND_COLOR_SCHEME, CB_GETCURSEL, 0, 0), 1) << "scheme 1";
    const bool german = language == MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL);
    const int display = sheet->GetPageIndex(plot->DisplayPage());
    const int style = sheet->GetPageIndex(plot->StylePage());
    EXPECT_EQ(style, display + 1) << "the style page follows";
    EXPECT_EQ(Caption(sheet, display), german ? L"Darstellung" : L"Display");
    EXPECT_EQ(Caption(sheet, style), german ? L"Stil" : L"Style");
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_ND_Z_AUTO)), german ? L"automatisch" : L"automatic");
    SavePicture(german ? L"belqora-ndplot-display-page-de.png" : L"belqora-ndplot-display-page.png");
    sheet->PressButton(PSBTN_CANCEL);
    uitest::PumpUntil([this] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
  }
}

TEST_F(NDPlotPagesTest, TheInitialDataIsReadRecordByRecordAndAShortRecordEndsIt) {
  // control 7, add string, length 3, "ab\0"; control 8 (another); control 7 again.
  const unsigned char bytes[] = {7, 0, 0x03, 0x04, 3, 0, 0, 0, 'a', 'b', 0,  8, 0, 0x03, 0x04, 2, 0, 0, 0, 'x', 0,
                                 7, 0, 0x03, 0x04, 2, 0, 0, 0, 'c', 0,   7, 0, 0x03, 0x04, 9, 0, 0, 0, 'z'};
  EXPECT_EQ(DialogInitStrings(bytes, sizeof bytes, 7), (std::vector<std::wstring>{L"ab", L"c"}));
  EXPECT_EQ(DialogInitStrings(bytes, sizeof bytes, 8), (std::vector<std::wstring>{L"x"}));
  EXPECT_TRUE(DialogInitStrings(bytes, 5, 7).empty());
  EXPECT_TRUE(DialogInitStrings(nullptr, 0, 7).empty());
}

TEST_F(NDPlotPagesTest, TheDimensionListsNameUnitAndDimensionAndTheZListStaysDisabled) {
  CGSigNDPlot* plot = MakePlot();
  auto data = Data();
  plot->NeueDatenAnmelden(data.get(), false);
  HWND page = Open(plot, plot->DisplayPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Items(page, IDC_ND_X_DIM), (std::vector<std::wstring>{L"s  [t]", L"Hz  [x]"}));
  EXPECT_EQ(Items(page, IDC_ND_Y_DIM), (std::vector<std::wstring>{L"s  [t]", L"Hz  [x]"}));
  EXPECT_EQ(Items(page, IDC_ND_Z_DIM), (std::vector<std::wstring>{L"V  [z]"}));
  EXPECT_EQ(::SendDlgItemMessageW(page, IDC_ND_Y_DIM, CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(Enabled(page, IDC_ND_Z_DIM));
  EXPECT_TRUE(Enabled(page, IDC_ND_X_DIM));
  EXPECT_FALSE(Enabled(page, IDC_ND_Z_MIN)) << "automatic";
  ::CheckRadioButton(page, IDC_ND_Z_AUTO, IDC_ND_Z_FIXED, IDC_ND_Z_FIXED);
  Click(page, IDC_ND_Z_FIXED);
  EXPECT_TRUE(Enabled(page, IDC_ND_Z_MIN));
  EXPECT_TRUE(Enabled(page, IDC_ND_Z_MAX));
  // Equal dimensions become 1 and 2 on Apply.
  Choose(page, IDC_ND_X_DIM, 1);
  Apply();
  EXPECT_EQ(plot->m_xDimension, 1u);
  EXPECT_EQ(plot->m_yDimension, 2u);
  EXPECT_EQ(plot->m_zFixed, 1);
  plot->DatenAbmelden();
}

TEST_F(NDPlotPagesTest, SAndSYExcludeEachOtherAndLockTheDimensions) {
  CGSigNDPlot* plot = MakePlot();
  auto data = Data();
  plot->NeueDatenAnmelden(data.get(), false);
  HWND page = Open(plot, plot->DisplayPage());
  ASSERT_NE(page, nullptr);
  Toggle(page, IDC_ND_SCALE_X);
  EXPECT_TRUE(Checked(page, IDC_ND_SCALE_X));
  EXPECT_FALSE(Enabled(page, IDC_ND_X_DIM));
  EXPECT_FALSE(Enabled(page, IDC_ND_Y_DIM));
  Toggle(page, IDC_ND_SCALE_Y);
  EXPECT_TRUE(Checked(page, IDC_ND_SCALE_Y));
  EXPECT_FALSE(Checked(page, IDC_ND_SCALE_X)) << "SY clears S";
  Apply();
  EXPECT_EQ(plot->m_colourScaleMode, 2);
  Toggle(page, IDC_ND_SCALE_X);
  EXPECT_FALSE(Checked(page, IDC_ND_SCALE_Y)) << "S clears SY";
  // With z fixed the ramp is made again from the page's range.
  ::CheckRadioButton(page, IDC_ND_Z_AUTO, IDC_ND_Z_FIXED, IDC_ND_Z_FIXED);
  Click(page, IDC_ND_Z_FIXED);
  ::SetDlgItemTextW(page, IDC_ND_Z_MIN, L"10");
  ::SetDlgItemTextW(page, IDC_ND_Z_MAX, L"41");
  Apply();
  EXPECT_EQ(plot->m_colourScaleMode, 1);
  ASSERT_NE(plot->RampArray(), nullptr);
  EXPECT_FLOAT_EQ(plot->RampArray()->Wert(0, 0), 10.0f);
  EXPECT_FLOAT_EQ(plot->RampArray()->Wert(0, 31), 41.0f);
  EXPECT_FLOAT_EQ(plot->RampArray()->Wert(0, 1), 11.0f);
  Toggle(page, IDC_ND_SCALE_X);
  Apply();
  EXPECT_EQ(plot->m_colourScaleMode, 0);
  EXPECT_TRUE(Enabled(page, IDC_ND_X_DIM));
  plot->DatenAbmelden();
}

TEST_F(NDPlotPagesTest, TheTitleNameDashMeansNoneAndALongNameIsKeptAs79Characters) {
  CGSigNDPlot* plot = MakePlot();
  HWND page = Open(plot, plot->DisplayPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_ND_TITLE_BOX)), L"-");
  const std::wstring longName(100, L'q');
  ::SetDlgItemTextW(page, IDC_ND_TITLE_BOX, longName.c_str());
  Apply();
  EXPECT_EQ(std::wstring(plot->TitleBoxName()), longName.substr(0, 79));
  ::SetDlgItemTextW(page, IDC_ND_TITLE_BOX, L"-");
  Apply();
  EXPECT_EQ(std::wstring(plot->TitleBoxName()), L"-");
  EXPECT_FALSE(plot->TitelBoxFinden());
  EXPECT_EQ(plot->TitleBox(), nullptr);
  // Cancel shows the plot's values again.
  ::SetDlgItemTextW(page, IDC_ND_TITLE_BOX, L"Other");
  plot->DisplayPage()->OnCancel();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_ND_TITLE_BOX)), L"-");
}

TEST_F(NDPlotPagesTest, TheButtonsHaveTheirTips) {
  CGSigNDPlot* plot = MakePlot();
  HWND page = Open(plot, plot->DisplayPage());
  ASSERT_NE(page, nullptr);
  // The page's tip window lists its tools with their texts.
  std::vector<std::pair<int, std::wstring>> tips;
  for (HWND tip : uitest::WindowsOfClass(TOOLTIPS_CLASSW)) {
    const auto count = ::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[80] = {};
      TOOLINFOW info{};
      info.cbSize = sizeof info;
      info.lpszText = text;
      if (!::SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
        continue;
      if (info.hwnd != page && ::GetParent(reinterpret_cast<HWND>(info.uId)) != page)
        continue;
      tips.push_back({::GetDlgCtrlID(reinterpret_cast<HWND>(info.uId)), text});
    }
  }
  EXPECT_EQ(tips, (std::vector<std::pair<int, std::wstring>>{{IDC_ND_INFO, L"Data info"},
                                                             {IDC_ND_SCALE_X, L"Show color scale"},
                                                             {IDC_ND_SCALE_Y, L"Show color scale"}}));
}

TEST_F(NDPlotPagesTest, TheInfoButtonShowsTheDataInfo) {
  CGSigNDPlot* plot = MakePlot();
  HWND page = Open(plot, plot->DisplayPage());
  ASSERT_NE(page, nullptr);
  AfxSetMessageBoxSuppressed(true);
  Click(page, IDC_ND_INFO);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"No data loaded.");
}

TEST_F(NDPlotPagesTest, TheStylePagesTenValuesGoToThePlotAndComeBack) {
  CGSigNDPlot* plot = MakePlot();
  HWND page = Open(plot, plot->StylePage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Checked(page, IDC_NS_SHAPE1)) << "shape 1";
  EXPECT_TRUE(Checked(page, IDC_NS_X_MEAN));
  EXPECT_FALSE(Enabled(page, IDC_NS_X_INDIVIDUAL));
  EXPECT_FALSE(Enabled(page, IDC_NS_Y_INDIVIDUAL));
  ::CheckRadioButton(page, IDC_NS_SHAPE0, IDC_NS_SHAPE3, IDC_NS_SHAPE3);
  Click(page, IDC_NS_SHAPE3);
  ::CheckRadioButton(page, IDC_NS_X_FIXED, IDC_NS_X_INDIVIDUAL, IDC_NS_X_FIXED);
  Click(page, IDC_NS_X_FIXED);
  ::SetDlgItemTextW(page, IDC_NS_X_SIZE, L"0.5");
  ::SetDlgItemTextW(page, IDC_NS_X_FACTOR, L"2");
  ::CheckRadioButton(page, IDC_NS_Y_FIXED, IDC_NS_Y_INDIVIDUAL, IDC_NS_Y_FIXED);
  Click(page, IDC_NS_Y_FIXED);
  ::SetDlgItemTextW(page, IDC_NS_Y_SIZE, L"3");
  ::SetDlgItemTextW(page, IDC_NS_Y_FACTOR, L"4");
  ::CheckDlgButton(page, IDC_NS_BY_VALUE, BST_UNCHECKED);
  Click(page, IDC_NS_BY_VALUE);
  ::CheckDlgButton(page, IDC_NS_SQUARE, BST_CHECKED);
  Click(page, IDC_NS_SQUARE);
  ::CheckDlgButton(page, IDC_NS_SMALL_FRONT, BST_UNCHECKED);
  Click(page, IDC_NS_SMALL_FRONT);
  SavePicture(L"belqora-ndplot-style-page.png");
  Apply();
  EXPECT_EQ(plot->m_cellShape, 3);
  EXPECT_EQ(plot->m_tCellMode, 0);
  EXPECT_FLOAT_EQ(plot->m_tCellFixed, 0.5f);
  EXPECT_FLOAT_EQ(plot->m_tCellFactor, 2.0f);
  EXPECT_EQ(plot->m_pointCellMode, 0);
  EXPECT_FLOAT_EQ(plot->m_pointCellFixed, 3.0f);
  EXPECT_FLOAT_EQ(plot->m_pointCellFactor, 4.0f);
  EXPECT_EQ(plot->m_sizeByValue, 0);
  EXPECT_EQ(plot->m_squareCells, 1);
  EXPECT_EQ(plot->m_smallCellsInFront, 0);
  // The plot's values come back with SetDialogData.
  plot->m_cellShape = 0;
  plot->m_tCellMode = 1;
  plot->m_pointCellFactor = 9.0f;
  plot->m_squareCells = 0;
  plot->SetDialogData();
  uitest::PumpPending();
  EXPECT_TRUE(Checked(page, IDC_NS_SHAPE0));
  EXPECT_TRUE(Checked(page, IDC_NS_X_MEAN));
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_NS_Y_FACTOR)), L"9");
  EXPECT_FALSE(Checked(page, IDC_NS_SQUARE));
  // Cancel does the same.
  ::CheckDlgButton(page, IDC_NS_SQUARE, BST_CHECKED);
  plot->StylePage()->OnCancel();
  EXPECT_FALSE(Checked(page, IDC_NS_SQUARE));
}

}  // namespace
