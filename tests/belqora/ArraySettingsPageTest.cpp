// The data page of the array manager in the module's sheet as a real
// window: German whatever the interface language, the enabling of its
// controls, and what Apply does in either data mode.
#include "ModuleSheetSupport.h"
#include "ArrayFixture.h"

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

using namespace arraytest;

namespace {

// Drives the manager's data page through its real window. A test makes a manager, gets the page's
// window from Open, changes controls with Click, Choose or plain text, and after Apply reads the
// outcome from the manager. Open also fills the sheet pointer that Apply and TearDown use, so
// Apply needs an Open before it.
class ArraySettingsPageTest : public ArrayFixture {
protected:
  // The sheet is closed while the manager still exists, before the base fixture takes its objects
  // down. The language goes back to English because the Italian test changes it for more than its
  // own objects.
  void TearDown() override {
    modulesheet::CancelIfOpen(sheet);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    ArrayFixture::TearDown();
  }

  // The manager with its page enabled, its sheet open on the page.
  HWND Open(CGArrayManager* manager) {
    return modulesheet::OpenOnPage(*manager, manager->SettingsPage(), sheet);
  }

  // CheckDlgButton changes the state without notifying the page, so the press follows to make the
  // page react. Pending messages run before the caller looks at the controls.
  void Click(HWND page, int id, bool check) {
    ::CheckDlgButton(page, id, check ? BST_CHECKED : BST_UNCHECKED);
    uitest::PressButton(page, id);
    uitest::PumpPending();
  }
  // Checks the one radio button and clears the others whose ids lie in the range from whole array
  // to single curves, then presses it so that the page hears of the choice.
  void Choose(HWND page, int id) {
    ::CheckRadioButton(page, IDC_AS_WHOLE_ARRAY, IDC_AS_SINGLE_CURVES, id);
    uitest::PressButton(page, id);
    uitest::PumpPending();
  }
  // Pumping after the press lets the page's Apply finish before a test reads the manager.
  void Apply() {
    sheet->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  // An id that the page does not have reads as disabled too, since GetDlgItem then gives null.
  static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }

  // Stays null in a test that opens no sheet, and TearDown passes it on as it is.
  CGModPropSheet* sheet = nullptr;
};

const std::vector<std::pair<std::wstring, std::wstring>> kPageOn = {{L"Array-EnablePropPage", L"1"}};

}  // namespace

TEST_F(ArraySettingsPageTest, ThePageIsAddedOnlyWhenEnabled) {
  // A name of its own keeps this manager apart from the default-named one below; its page count is
  // the measure for the comparison at the end.
  CGArrayManager* off = Make({}, L"Off");
  EXPECT_LT(off->ExportPropSheet()->GetPageIndex(off->SettingsPage()), 0);
  CGArrayManager* on = Make(kPageOn);
  EXPECT_GE(on->ExportPropSheet()->GetPageIndex(on->SettingsPage()), 0);
  // The page is in the sheet before this call, so a further PostCreate must find it there and not
  // add a second one.
  on->PostCreate();
  EXPECT_EQ(on->ExportPropSheet()->GetPageCount(), off->ExportPropSheet()->GetPageCount() + 1) << "added once";
}

TEST_F(ArraySettingsPageTest, WithTheInterfaceInItalianThePageIsGerman) {
  // Set before the manager and its page are made, so that everything created afterwards meets the
  // Italian setting.
  AfxSetResourceLanguage(MAKELANGID(LANG_ITALIAN, SUBLANG_NEUTRAL));
  CGArrayManager* manager = Make(kPageOn);
  HWND page = Open(manager);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_AS_WHOLE_ARRAY)), L"ganzes Datenfeld");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_AS_AUTO_EXTENTS)), L"Ausmasse des Datenfeldes automatisch");
  TCITEMW item{};
  wchar_t caption[64] = {};
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = 64;
  // The caption is read from the tab control itself. Tabs stand in page order, so the page's index
  // in the sheet is also its tab's index.
  HWND tabs = reinterpret_cast<HWND>(::SendMessageW(sheet->GetSafeHwnd(), PSM_GETTABCONTROL, 0, 0));
  ::SendMessageW(tabs, TCM_GETITEMW, sheet->GetPageIndex(manager->SettingsPage()), reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(caption, L"Datenverarbeitung");
}

TEST_F(ArraySettingsPageTest, TheControlsFollowTheDataModeAndTheirCheckBoxes) {
  CGArrayManager* manager = Make(kPageOn);
  HWND page = Open(manager);
  EXPECT_EQ(::IsDlgButtonChecked(page, IDC_AS_WHOLE_ARRAY), static_cast<UINT>(BST_CHECKED));
  // With the whole array chosen, even the two check boxes are disabled, not just the fields that
  // depend on them.
  for (int id : {IDC_AS_CURVE_COUNT, IDC_AS_AUTO_LENGTH, IDC_AS_CURVE_LENGTH, IDC_AS_AUTO_EXTENTS, IDC_AS_X_MIN,
                 IDC_AS_X_MAX, IDC_AS_T_MIN, IDC_AS_T_MAX})
    EXPECT_FALSE(Enabled(page, id)) << "whole array: " << id;
  EXPECT_TRUE(Enabled(page, IDC_AS_SINGLE_CURVES));

  Choose(page, IDC_AS_SINGLE_CURVES);
  for (int id : {IDC_AS_CURVE_COUNT, IDC_AS_AUTO_LENGTH, IDC_AS_AUTO_EXTENTS})
    EXPECT_TRUE(Enabled(page, id)) << id;
  // Both check boxes are set: the length and the extents come from the data.
  EXPECT_FALSE(Enabled(page, IDC_AS_CURVE_LENGTH));
  for (int id : {IDC_AS_X_MIN, IDC_AS_X_MAX, IDC_AS_T_MIN, IDC_AS_T_MAX})
    EXPECT_FALSE(Enabled(page, id)) << id;

  // Clearing a box hands its value over to the user: the length box frees one field, the extents
  // box frees four.
  Click(page, IDC_AS_AUTO_LENGTH, false);
  EXPECT_TRUE(Enabled(page, IDC_AS_CURVE_LENGTH));
  Click(page, IDC_AS_AUTO_EXTENTS, false);
  for (int id : {IDC_AS_X_MIN, IDC_AS_X_MAX, IDC_AS_T_MIN, IDC_AS_T_MAX})
    EXPECT_TRUE(Enabled(page, id)) << id;
  Click(page, IDC_AS_AUTO_EXTENTS, true);
  EXPECT_FALSE(Enabled(page, IDC_AS_X_MIN));
  Click(page, IDC_AS_AUTO_LENGTH, true);
  EXPECT_FALSE(Enabled(page, IDC_AS_CURVE_LENGTH));

  // Both boxes are checked again here, yet the mode overrides them and disables the controls of
  // the single curves.
  Choose(page, IDC_AS_WHOLE_ARRAY);
  EXPECT_FALSE(Enabled(page, IDC_AS_CURVE_COUNT));
  EXPECT_FALSE(Enabled(page, IDC_AS_AUTO_LENGTH));
}

// Apply with a count of 10 has to build a data array and a limits array of 10 curves each. The
// curves exist but hold no values yet.
TEST_F(ArraySettingsPageTest, SingleCurvesAppliedGiveTwoOwnedArraysOfEmptyCurves) {
  CGArrayManager* manager = Make(kPageOn);
  // The child records the names it is sent, which shows below that Apply announced the new arrays
  // exactly once.
  CRecordingChild* child = AddChild(manager);
  HWND page = Open(manager);
  Choose(page, IDC_AS_SINGLE_CURVES);
  ::SetDlgItemTextW(page, IDC_AS_CURVE_COUNT, L"10");
  uitest::PumpPending();
  Apply();
  EXPECT_EQ(manager->DataMode(), 1);
  EXPECT_EQ(manager->SupportedDataSource(), 8u);
  ASSERT_TRUE(manager->OwnsArrays());
  for (CSigCurveArray* array : {manager->DieDaten(), manager->DieGrenzen()}) {
    ASSERT_EQ(array->ALen(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
      ASSERT_NE(array->Kurve(i), nullptr);
      EXPECT_EQ(array->Kurve(i)->DLen(), 0u);
    }
  }
  EXPECT_EQ(manager->Kurvenzahl(), 10u);
  EXPECT_EQ(child->names, std::vector<std::wstring>{L"ArrayManager:NeueArrayDaten"}) << "the mode changed";
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_AS_CURVE_COUNT)), L"10");
}

TEST_F(ArraySettingsPageTest, FixedExtentsAndLengthFromThePage) {
  CGArrayManager* manager = Make({{L"Array-EnablePropPage", L"1"},
                                  {L"Array-ArrayParamsCtrl", L"1 1 1"},
                                  {L"Array-ArrayParamsData", L"0 2 0 0 0 0"}});
  // The curve is entered before the page opens, so Apply has data to rework: it is made with
  // length 10 and ends with 20.
  const CSigCurveExt curve = Curve(10, 0.0f, 0.0f, 100.0f);
  manager->EnterCurves(0, const_cast<CSigCurveExt*>(&curve), nullptr);
  HWND page = Open(manager);
  // Both boxes have to be off for the typed length and extents to count instead of those of the
  // data.
  Click(page, IDC_AS_AUTO_LENGTH, false);
  Click(page, IDC_AS_AUTO_EXTENTS, false);
  ::SetDlgItemTextW(page, IDC_AS_CURVE_LENGTH, L"20");
  ::SetDlgItemTextW(page, IDC_AS_X_MAX, L"100");
  ::SetDlgItemTextW(page, IDC_AS_T_MIN, L"2");
  ::SetDlgItemTextW(page, IDC_AS_T_MAX, L"8");
  uitest::PumpPending();
  Apply();
  EXPECT_EQ(manager->CurveLength(), 20u);
  EXPECT_EQ(manager->DieDaten()->Kurve(0)->DLen(), 20u) << "resampled to the page's length";
  EXPECT_EQ(manager->DieDaten()->Kurve(0)->XMax(), 100.0f);
  // The T range 2 to 8 must reach the data array, the limits array and the manager, so its ends
  // are read from different holders.
  EXPECT_EQ(manager->DieDaten()->TMin(), 2.0f);
  EXPECT_EQ(manager->DieGrenzen()->TMax(), 8.0f);
  EXPECT_EQ(manager->TMax(), 8.0f);
}

TEST_F(ArraySettingsPageTest, WholeArrayAppliedKeepsModeZeroAndTheCallersArrays) {
  CGArrayManager* manager = Make(kPageOn);
  auto data = Array({6, 6});
  auto limits = Array({6, 6});
  manager->PlotSigCurveArray(data.get(), limits.get());
  HWND page = Open(manager);
  // This is the mode the page starts in; applying it again must not replace the caller's arrays
  // with owned ones.
  Choose(page, IDC_AS_WHOLE_ARRAY);
  Apply();
  EXPECT_EQ(manager->DataMode(), 0);
  EXPECT_FALSE(manager->OwnsArrays());
  EXPECT_EQ(manager->DieDaten(), data.get());
  EXPECT_EQ(manager->DieGrenzen(), limits.get());
  EXPECT_EQ(data->ALen(), 2u);
  // The manager holds pointers to arrays that belong to this test, so they are withdrawn before
  // the smart pointers free them.
  manager->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(ArraySettingsPageTest, PictureOfThePageInItsSheet) {
  CGArrayManager* manager = Make({{L"Array-EnablePropPage", L"1"},
                                  {L"Array-ArrayParamsCtrl", L"1 1 0"},
                                  {L"Array-ArrayParamsData", L"512 20 0 0 0 0"}});
  HWND page = Open(manager);
  ASSERT_NE(page, nullptr);
  HWND window = sheet->GetSafeHwnd();
  RECT outer;
  ::GetWindowRect(window, &outer);
  // The canvas has the size of the outer window rectangle, so that the frame and the caption fit
  // into the picture.
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"belqora-array-data-page.png"));
  // The stored keys switch the automatic length off, so the field is enabled without a click,
  // unlike on a page with default settings.
  EXPECT_TRUE(Enabled(page, IDC_AS_CURVE_LENGTH));
}
