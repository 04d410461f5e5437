// The 3-D view's page "View" in the module's sheet: values brought into
// range on Apply, Reset in both orientations, a mouse drag shown in the page
// and stored under the five keys, the view read back from the layout, and
// the page's pictures in both languages.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <zandrel/zandrel.h>

#include <cwchar>
#include <string>
#include <tuple>

#include "ModuleSheetSupport.h"
#include "OglFixture.h"
#include "OglViewFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

using namespace oglviewtest;

namespace {

// Drives the 3-D module through its property page and checks the outcome in the module's members,
// the page's controls and the stored layout lines. Open brings up the sheet and returns the page's
// window, Type and Click work its controls, and Apply hands typed values to the module. The
// fixture keeps the open sheet until TearDown, which closes it before the base fixture is torn
// down. The stored-view test needs no sheet, and the picture test builds its own without a module.
class OglViewPageTest : public OglViewFixture {
protected:
  void SetUp() override {
    OglViewFixture::SetUp();
    // Message boxes are answered with OK and recorded instead of blocking the run; TearDown turns
    // each recorded one into a failure.
    AfxSetMessageBoxSuppressed(true, IDOK);
  }
  void TearDown() override {
    for (const AFX_MESSAGEBOX_RECORD& shown : AfxGetMessageBoxRecord())
      ADD_FAILURE() << "a message was shown: " << CStringA(shown.text).GetString();
    AfxSetMessageBoxSuppressed(false);
    // Tests that do not call Open leave sheet null, so this call is reached with null as well.
    modulesheet::CancelIfOpen(sheet);
    OglViewFixture::TearDown();
  }

  HWND Open(COglContainer* module) {
    module->OnPopupDialog();
    uitest::PumpPending();
    sheet = module->ExportPropSheet();
    // A property sheet creates a page's window when the page is first shown, so the page is
    // activated before its handle is read.
    sheet->SetActivePage(sheet->GetPageIndex(module->ViewPage()));
    uitest::PumpPending();
    return module->ViewPage()->GetSafeHwnd();
  }
  void Apply() {
    sheet->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  static std::wstring Text(HWND page, int id) { return uitest::WindowText(::GetDlgItem(page, id)); }
  // Compares by value, so a test does not depend on how many decimals the page writes; an empty
  // text gives 0.
  static float Number(HWND page, int id) { return std::wcstof(Text(page, id).c_str(), nullptr); }
  static void Type(HWND page, int id, const wchar_t* text) { ::SetWindowTextW(::GetDlgItem(page, id), text); }
  static bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static void Click(HWND page, int id) {
    ::SendMessageW(::GetDlgItem(page, id), BM_CLICK, 0, 0);
    uitest::PumpPending();
  }

  CGModPropSheet* sheet = nullptr;
};

TEST_F(OglViewPageTest, ApplyBringsRotationsAndDistortionsIntoRange) {
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  HWND page = Open(m);
  ASSERT_NE(page, nullptr);
  Type(page, IDC_OV_ROT_X, L"725");
  Type(page, IDC_OV_ROT_Y, L"-10");
  Type(page, IDC_OV_ROT_Z, L"-730");
  Type(page, IDC_OV_DIST_X, L"-2");
  Type(page, IDC_OV_DIST_Y, L"0.5");
  Type(page, IDC_OV_POS_Z, L"-3.5");
  Click(page, IDC_OV_PLANE_Y_TOP);
  Apply();
  // Whole turns are taken off and a negative rest is made positive: 725 - 720 = 5, -10 + 360 =
  // 350, -730 + 1080 = 350.
  EXPECT_EQ(m->m_rotationX, 5);
  EXPECT_EQ(m->m_rotationY, 350);
  EXPECT_EQ(m->m_rotationZ, 350);
  // A distortion loses its sign, -2 becoming 2, while the position below keeps its -3.5.
  EXPECT_FLOAT_EQ(m->m_scaleX, 2.0f);
  EXPECT_FLOAT_EQ(m->m_scaleY, 0.5f);
  EXPECT_FLOAT_EQ(m->m_translationZ, -3.5f);
  EXPECT_EQ(m->LabelPlaneY(), 1);
  EXPECT_EQ(m->LabelPlaneX(), 0);
  // Read back normalised, shown and stored.
  EXPECT_EQ(Text(page, IDC_OV_ROT_X), L"5");
  EXPECT_EQ(Text(page, IDC_OV_ROT_Y), L"350");
  EXPECT_FLOAT_EQ(Number(page, IDC_OV_DIST_X), 2.0f);
  // The second argument picks the number within the stored line: 0 is x, 1 is y, 2 is z.
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Rotation", 0), 5);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Rotation", 1), 350);
  EXPECT_FLOAT_EQ(Stored(L"Ogl3_3D-Scaling", 0), 2.0f);
  EXPECT_FLOAT_EQ(Stored(L"Ogl3_3D-Viewpoint", 2), -3.5f);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-AxisPosition", 1), 1);
}

TEST_F(OglViewPageTest, ResetInBothOrientations) {
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  HWND page = Open(m);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Checked(page, IDC_OV_LEFT_RIGHT)) << "left-right by default";
  // Set directly on the module so that Reset has a shift and a z rotation to undo.
  m->m_translationX = 5;
  m->m_rotationZ = 40;
  Click(page, IDC_OV_RESET);
  // Reset needs no Apply: members, page text and stored line all change with the click.
  EXPECT_EQ(m->m_rotationX, 30);
  EXPECT_EQ(m->m_rotationY, 300);
  EXPECT_EQ(m->m_rotationZ, 0);
  EXPECT_FLOAT_EQ(m->m_scaleX, 2.0f);
  EXPECT_FLOAT_EQ(m->m_scaleY, 2.0f);
  EXPECT_FLOAT_EQ(m->m_scaleZ, 2.0f);
  EXPECT_FLOAT_EQ(m->m_translationX, 0.0f);
  EXPECT_FLOAT_EQ(m->m_translationY, 0.0f);
  EXPECT_FLOAT_EQ(m->m_translationZ, 0.0f);
  EXPECT_EQ(Text(page, IDC_OV_ROT_Y), L"300");
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Rotation", 1), 300);

  Click(page, IDC_OV_DOWN_TOP);
  Apply();
  EXPECT_EQ(m->Orientation(), 0);
  EXPECT_EQ(m->Axis()->m_orientation, 0);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Orientation", 0), 0);
  Click(page, IDC_OV_RESET);
  // Reset goes by the chosen orientation: the y rotation is 50 for down-top (0) and 300 for
  // left-right (1), with x at 30 in both.
  EXPECT_EQ(m->m_rotationY, 50);
  EXPECT_EQ(m->m_rotationX, 30);
}

TEST_F(OglViewPageTest, AMouseDragShowsInThePageAndInTheFiveKeys) {
  // Provides an OpenGL context for the Viewpoint calls made directly below, outside a window's
  // frame.
  ogltest::COglScene scene(64, 64);
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  HWND page = Open(m);
  ASSERT_NE(page, nullptr);
  m->m_rotationX = 10;
  m->m_rotationY = 20;
  // Set on the member, not by a click: the page's button and the stored line have to follow the
  // module.
  m->m_labelPlaneZ = 1;
  m->MouseMove(0, CPoint(10, 10));
  m->LButtonDown(0, CPoint(10, 10));
  m->MouseMove(0, CPoint(17, 14));
  m->Viewpoint();
  m->LButtonUp(0, CPoint(17, 14));
  // A second call after the release must not turn the view further; the values below are those of
  // one drag.
  m->Viewpoint();
  // One degree per pixel, with the axes crossed: 4 pixels down turn x from 10 to 14, 7 pixels to
  // the right turn y from 20 to 27.
  EXPECT_EQ(m->m_rotationX, 14);
  EXPECT_EQ(m->m_rotationY, 27);
  EXPECT_EQ(Text(page, IDC_OV_ROT_X), L"14");
  EXPECT_EQ(Text(page, IDC_OV_ROT_Y), L"27");
  EXPECT_TRUE(Checked(page, IDC_OV_PLANE_Z_TOP));
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Rotation", 0), 14);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Rotation", 1), 27);
  EXPECT_FLOAT_EQ(Stored(L"Ogl3_3D-Scaling", 0), m->m_scaleX);
  EXPECT_FLOAT_EQ(Stored(L"Ogl3_3D-Viewpoint", 0), m->m_translationX);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-Orientation", 0), 1);
  EXPECT_EQ(StoredInt(L"Ogl3_3D-AxisPosition", 2), 1);
}

TEST_F(OglViewPageTest, TheStoredViewIsReadAtCreation) {
  // The lines have to be there before Make3D, because the module reads them while it is created.
  seas.Layout().SetLine(L"Stored_3D-Rotation", L"400 -20 7");
  seas.Layout().SetLine(L"Stored_3D-Scaling", L"-1.5 2 3");
  seas.Layout().SetLine(L"Stored_3D-Viewpoint", L"0.5 -0.5 -6");
  seas.Layout().SetLine(L"Stored_3D-Orientation", L"0");
  seas.Layout().SetLine(L"Stored_3D-AxisPosition", L"1 0 1");
  COglContainer* m = Make3D(L"Stored");
  ASSERT_NE(m, nullptr);
  // The same ranges as on Apply: 400 - 360 = 40, -20 + 360 = 340, and the scaling -1.5 becomes
  // 1.5.
  EXPECT_EQ(m->m_rotationX, 40);
  EXPECT_EQ(m->m_rotationY, 340);
  EXPECT_EQ(m->m_rotationZ, 7);
  EXPECT_FLOAT_EQ(m->m_scaleX, 1.5f);
  EXPECT_FLOAT_EQ(m->m_scaleZ, 3.0f);
  EXPECT_FLOAT_EQ(m->m_translationZ, -6.0f);
  EXPECT_EQ(m->Orientation(), 0);
  EXPECT_EQ(m->Axis()->m_orientation, 0);
  EXPECT_EQ(m->LabelPlaneX(), 1);
  EXPECT_EQ(m->LabelPlaneZ(), 1);
  EXPECT_EQ(StoredInt(L"Stored_3D-Rotation", 0), 40) << "written back normalised";
  // Without stored keys the page's defaults: no rotation, distortion 1.
  COglContainer* fresh = Make3D(L"Fresh");
  ASSERT_NE(fresh, nullptr);
  // The values of a new module are not those of Reset, which gives rotations of 30 and 300 and a
  // distortion of 2.
  EXPECT_EQ(fresh->m_rotationX, 0);
  EXPECT_FLOAT_EQ(fresh->m_scaleX, 1.0f);
  EXPECT_EQ(StoredInt(L"Fresh_3D-Orientation", 0), 1);
}

TEST_F(OglViewPageTest, PicturesInBothLanguages) {
  for (const auto& [language, name, caption] :
       {std::tuple{MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), L"belqora-ogl-view-page.png", L"View"},
        std::tuple{MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), L"belqora-ogl-view-page-de.png", L"Ansicht"}}) {
    // The language is chosen before the page and sheet are made, since their texts come from the
    // resources of the current language.
    AfxSetResourceLanguage(language);
    CGOglViewPP viewPage;
    CPropertySheet own(L"View");
    own.AddPage(&viewPage);
    own.Create();
    uitest::PumpPending();
    HWND page = viewPage.GetSafeHwnd();
    ASSERT_NE(page, nullptr);
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    TabCtrl_GetItem(own.GetTabControl()->GetSafeHwnd(), 0, &item);
    EXPECT_STREQ(text, caption);
    for (int id = IDC_OV_STEP_FIRST; id <= IDC_OV_STEP_LAST; ++id) {
      ASSERT_NE(::GetDlgItem(page, id), nullptr) << id;
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, id))) << "the steppers are hidden";
    }
    EXPECT_TRUE(Checked(page, IDC_OV_LEFT_RIGHT));
    EXPECT_TRUE(Checked(page, IDC_OV_PLANE_X_BOTTOM));
    EXPECT_FLOAT_EQ(Number(page, IDC_OV_DIST_Y), 1.0f);
    RECT outer;
    ::GetWindowRect(own.GetSafeHwnd(), &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
    PrintWindowWithChildren(own.GetSafeHwnd(), picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
    // The sheet's window goes before the page and sheet objects leave scope and the next language
    // starts.
    own.DestroyWindow();
    uitest::PumpPending();
  }
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

}  // namespace
