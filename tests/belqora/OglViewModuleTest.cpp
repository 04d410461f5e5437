// The OpenGL view modules without a window context: ticks and the window's
// upper ends, identity and registration, the view transformation read back
// from the model-view matrix of a DIB context, the mouse drag table, the
// commands, the curve entry and the background colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <cadrimo/cadrimo.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <array>
#include <memory>
#include <vector>

#include "OglFixture.h"
#include "OglViewFixture.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"

using namespace oglviewtest;

namespace {

// Mapped reads whatever matrix is current and Drag runs whole frames, so the tests that use either
// open a COglScene first and keep it to their end. Both helpers are static and hold no state
// between calls.
class OglViewModuleTest : public OglViewFixture {
protected:
  // p times the current model-view matrix.
  static std::array<float, 3> Mapped(float x, float y, float z) {
    float m[16];
    ::glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores the matrix by columns, so m[12] to m[14] hold the translation and m[0], m[4],
    // m[8] form the first row. The fourth row is not evaluated, as moves, turns and scales leave w
    // at 1.
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
  }
  // The tolerance is absolute because some expected components are 0, where a rotation by 90
  // degrees in floats leaves a tiny remainder that a relative comparison would refuse.
  static void ExpectNear(const std::array<float, 3>& got, float x, float y, float z) {
    EXPECT_NEAR(got[0], x, 1e-4f);
    EXPECT_NEAR(got[1], y, 1e-4f);
    EXPECT_NEAR(got[2], z, 1e-4f);
  }

  // A drag of the 3-D module by (dx, dy) with the keys, one frame after it,
  // then the button let go and one more frame.
  static void Drag(COglContainer* m, bool right, UINT keys, int dx, int dy) {
    const CPoint start(50, 50);
    // A move to the start point comes before the press, so that the distance dragged is counted
    // from (50, 50) and not from where the previous drag ended.
    m->MouseMove(keys, start);
    if (right)
      m->RButtonDown(keys, start);
    else
      m->LButtonDown(keys, start);
    m->MouseMove(keys, CPoint(start.x + dx, start.y + dy));
    // The frame runs while the button is still down, so the movement is taken up as part of the
    // drag.
    m->Viewpoint();
    if (right)
      m->RButtonUp(keys, CPoint(start.x + dx, start.y + dy));
    else
      m->LButtonUp(keys, CPoint(start.x + dx, start.y + dy));
    // The tests read Dragging() as 0 only after this second frame, which follows the release.
    m->Viewpoint();
  }
};

// A remainder counts as a tick of its own: 0 to 10 by 3 has three whole intervals up to 9 and one
// more for the rest, giving 4, and 1 to 2 by 0.3 likewise gives 3 + 1. An empty window still has
// one tick.
TEST(OglViewTicks, WholeIntervalsARemainderAndTheEmptyWindow) {
  struct Case {
    float from, to, step;
    int ticks;
  };
  for (const Case& c : {Case{0, 10, 2, 5}, Case{0, 10, 3, 4}, Case{0, 0, 1, 1}, Case{-5, 5, 2.5f, 4},
                        Case{1, 2, 0.3f, 4}})
    EXPECT_EQ(COglManager::GetTicks(c.from, c.to, c.step), c.ticks) << c.from << " " << c.to << " " << c.step;
}

TEST_F(OglViewModuleTest, TheWindowsUpperEndsAreWholeTicks) {
  COglManager* flat = Make2D();
  COglContainer* box = Make3D();
  ASSERT_TRUE(flat && box);
  // The cast gives both list elements the same pointer type, which the braced list needs.
  for (COglManager* m : {flat, static_cast<COglManager*>(box)}) {
    m->Ausschnitt(0, 10, 0, 5, 0, 2);
    m->SetSteps(3, 2, 1);
    // The ends are read after this call, with limits and steps both set. In x, 0 to 10 by 3 makes
    // 4 ticks, so the end moves out to 4 * 3 = 12; in z, 2 is already a whole number of steps and
    // stays.
    m->Ausschnitt(0);
    EXPECT_EQ(m->XTicks(), 4);
    EXPECT_FLOAT_EQ(m->XMaxWnd(), 12.0f);
    EXPECT_FLOAT_EQ(m->ZMaxWnd(), 2.0f);
  }
  EXPECT_FLOAT_EQ(flat->YMaxWnd(), 5.0f) << "the flat surface: the window maximum";
  // 0 to 5 by 2 makes 3 ticks, hence 6 here, while the flat module keeps the 5 it was given.
  EXPECT_FLOAT_EQ(box->YMaxWnd(), 6.0f) << "the 3-D surface: whole ticks";
}

TEST_F(OglViewModuleTest, IdentityNamesAndRegistration) {
  // The numbers are expected to be consecutive, so no other module may be constructed between
  // these two.
  COglManager first;
  COglContainer second;
  EXPECT_EQ(second.InstanceNumber(), first.InstanceNumber() + 1);
  EXPECT_EQ(first.ModuleName(), L"Open-GL 2D");
  EXPECT_EQ(second.ModuleName(), L"Open-GL 3D");
  CGArrayVisualizer visualizer;
  EXPECT_EQ(second.SupportedDataSource(), visualizer.SupportedDataSource() | 0x2001u);
  EXPECT_EQ(first.SupportedDataSource(), visualizer.SupportedDataSource());

  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"COglContainer"), RUNTIME_CLASS(COglContainer));
  EXPECT_EQ(search.SearchModule(L"COglManager"), RUNTIME_CLASS(COglManager));

  COglContainer* box = Make3D();
  COglManager* flat = Make2D();
  ASSERT_TRUE(box && flat);
  EXPECT_TRUE(box->IsKindOf(COglContainer::GetThisClass()));
  EXPECT_TRUE(box->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)));
  EXPECT_FALSE(flat->IsKindOf(COglContainer::GetThisClass()));
  EXPECT_NE(box->InstanceNumber(), flat->InstanceNumber());
  EXPECT_NE(flat->ScaleGrid(), nullptr) << "the 2-D module keeps the visualizer's scale grid";
  EXPECT_EQ(box->ScaleGrid(), nullptr) << "the box draws the axes";
  // Casts to the owner interface go through the class: the owner the window
  // and the surfaces hold is the module seen as its interface.
  IOglOwner* owner = box;
  // The comparison is made with the interface pointer, since its address may differ from that of
  // the module object itself.
  EXPECT_EQ(box->Window()->Owner(), owner);
  EXPECT_EQ(box->Surface()->Owner(), owner);
  EXPECT_EQ(box->LimitSurface()->Owner(), owner);
  EXPECT_EQ(box->Axis()->Owner(), owner);
  EXPECT_EQ(dynamic_cast<COglContainer*>(owner), box);
  // The window is the page's child under the instance number.
  ASSERT_NE(box->Window()->GetSafeHwnd(), nullptr);
  EXPECT_EQ(::GetParent(box->Window()->GetSafeHwnd()), top.PageWindow()->GetSafeHwnd());
  EXPECT_EQ(static_cast<unsigned>(::GetDlgCtrlID(box->Window()->GetSafeHwnd())), box->InstanceNumber());
  EXPECT_EQ(uitest::WindowText(box->Window()->GetSafeHwnd()), L"OglWindowOgl3");
  // Keys of the surfaces follow the instance name.
  EXPECT_EQ(box->Surface()->KeyPrefix(), L"Ogl3Surface");
  EXPECT_EQ(box->LimitSurface()->KeyPrefix(), L"Ogl3Limits");
  EXPECT_EQ(box->LimitSurface()->m_step, 9);
  EXPECT_EQ(box->Surface()->m_flat, 0);
  EXPECT_EQ(flat->Surface()->m_flat, 1);
}

TEST_F(OglViewModuleTest, TheViewTransformationInBothOrientations) {
  ogltest::COglScene scene(64, 64);
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  m->m_translationX = 1;
  m->m_translationY = 2;
  m->m_translationZ = 3;
  m->m_rotationX = 90;
  m->m_rotationY = 0;
  m->m_rotationZ = 0;
  m->m_scaleX = 2;
  m->m_scaleY = 3;
  m->m_scaleZ = 4;
  m->OrientLiRe(1);
  ::glMatrixMode(GL_MODELVIEW);
  m->Viewpoint();
  // Scale comes first, then rotation, then translation: x = 1 becomes 2, the turn about x leaves
  // it alone, and adding (1, 2, 3) gives (3, 2, 3). For the next point y = 1 becomes 3, turns into
  // z and ends at 3 + 3 = 6.
  ExpectNear(Mapped(1, 0, 0), 3, 2, 3);
  ExpectNear(Mapped(0, 1, 0), 1, 2, 6);
  m->OrientLiRe(0);
  m->Viewpoint();
  // In this orientation the box's x axis ends up along negative y. It still carries the x scale of
  // 2, so only y changes: 2 - 2 = 0.
  ExpectNear(Mapped(1, 0, 0), 1, 0, 3);

  // The 2-D module's fixed view: the unit square face-on, centred.
  COglManager* flat = Make2D();
  ASSERT_NE(flat, nullptr);
  flat->Viewpoint();
  // Scale and rotation leave the origin where it is, so this point shows the fixed translation
  // alone.
  ExpectNear(Mapped(0, 0, 0), -2.465f, -2.465f, 4.0f);
  EXPECT_FLOAT_EQ(flat->m_scaleY, 0.0001f);
}

TEST_F(OglViewModuleTest, TheDragTable) {
  ogltest::COglScene scene(64, 64);
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  m->m_rotationX = 90;
  m->m_rotationY = 358;
  m->m_rotationZ = 0;
  // Without keys dy turns about x and dx about y: 90 - 3 = 87, and 358 + 5 = 363 wraps to 3.
  Drag(m, false, 0, 5, -3);
  EXPECT_EQ(m->m_rotationX, 87);
  EXPECT_EQ(m->m_rotationY, 3) << "turned past 359";
  EXPECT_EQ(m->m_rotationZ, 0);
  EXPECT_EQ(m->Dragging(), 0) << "released";

  m->m_rotationX = 2;
  Drag(m, false, 0, 0, -10);
  EXPECT_EQ(m->m_rotationX, 352) << "negative angles come up by 360";

  m->m_translationX = 0;
  m->m_translationY = 0;
  // With Shift a pixel moves the box by 0.05. Window y grows downwards, so dragging 40 down gives
  // -2.
  Drag(m, false, MK_SHIFT, 20, 40);
  EXPECT_FLOAT_EQ(m->m_translationX, 1.0f);
  EXPECT_FLOAT_EQ(m->m_translationY, -2.0f);

  m->m_scaleX = 4.93f;
  m->m_scaleZ = 1.0f;
  // Both keys scale by 0.05 a pixel, dx for x and dy for z: 4.93 - 10 is held at 0, and 1 + 1
  // gives 2.
  Drag(m, false, MK_SHIFT | MK_CONTROL, -200, 20);
  EXPECT_FLOAT_EQ(m->m_scaleX, 0.0f) << "never below 0";
  EXPECT_FLOAT_EQ(m->m_scaleZ, 2.0f);

  m->m_translationZ = 0;
  // The right button with Shift moves in depth, 4 pixels making 1.0.
  Drag(m, true, MK_SHIFT, 0, 4);
  EXPECT_FLOAT_EQ(m->m_translationZ, 1.0f);

  m->m_scaleY = 1.0f;
  Drag(m, true, MK_SHIFT | MK_CONTROL, 0, 4);
  EXPECT_FLOAT_EQ(m->m_scaleY, 0.0f) << "1 - 2 stops at 0";

  // Ctrl alone, and a right button without keys: nothing changes.
  const int rx = m->m_rotationX, ry = m->m_rotationY;
  const float tx = m->m_translationX, ty = m->m_translationY, tz = m->m_translationZ;
  const float sx = m->m_scaleX, sy = m->m_scaleY, sz = m->m_scaleZ;
  Drag(m, false, MK_CONTROL, 30, 30);
  Drag(m, true, MK_CONTROL, 30, 30);
  // The values are compared exactly, because an ignored drag must not even add and take away a
  // rounding error.
  EXPECT_EQ(m->m_rotationX, rx);
  EXPECT_EQ(m->m_rotationY, ry);
  EXPECT_EQ(m->m_translationX, tx);
  EXPECT_EQ(m->m_translationY, ty);
  EXPECT_EQ(m->m_translationZ, tz);
  EXPECT_EQ(m->m_scaleX, sx);
  EXPECT_EQ(m->m_scaleY, sy);
  EXPECT_EQ(m->m_scaleZ, sz);

  // A right click without keys is the context menu's; with Shift a drag.
  EXPECT_EQ(m->RButtonDown(0, CPoint(1, 1)), 1);
  EXPECT_EQ(m->Dragging(), 0);
  EXPECT_EQ(m->RButtonDown(MK_SHIFT, CPoint(1, 1)), 0);
  EXPECT_EQ(m->Dragging(), 1);
  EXPECT_EQ(m->RightDrag(), 1);
  EXPECT_EQ(m->RButtonUp(MK_SHIFT, CPoint(1, 1)), 1);
  // The release alone is not checked; the drag is expected to be over once a frame has followed
  // it.
  m->Viewpoint();
  EXPECT_EQ(m->Dragging(), 0);
  EXPECT_EQ(m->LButtonDown(0, CPoint(1, 1)), 1);
  EXPECT_EQ(m->LButtonUp(0, CPoint(1, 1)), 1);
  m->Viewpoint();

  // The wheel zooms by moving the box.
  m->m_translationZ = 4;
  EXPECT_EQ(m->OnMouseWheel(0, 120, CPoint()), 1);
  EXPECT_FLOAT_EQ(m->m_translationZ, 2.8f);

  // The 2-D module keeps its view: its buttons only ask for the default.
  COglManager* flat = Make2D();
  ASSERT_NE(flat, nullptr);
  // Shift would start a move in the 3-D module; here the angles must still be 90 afterwards.
  EXPECT_EQ(flat->LButtonDown(MK_SHIFT, CPoint()), 1);
  EXPECT_EQ(flat->RButtonDown(0, CPoint()), 1);
  EXPECT_TRUE(flat->MouseMove(0, CPoint(3, 4)));
  EXPECT_EQ(flat->m_rotationX, 90);
  EXPECT_EQ(flat->m_rotationY, 90);
}

TEST_F(OglViewModuleTest, CommandsArrowKeysAndZoom) {
  ogltest::COglScene scene(64, 64);
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  CGraphModCommand title(L"SetTextStr");
  wchar_t text[] = L"Run 1";
  title.Data = text;
  EXPECT_EQ(m->ProcessGMCommand(&title), 0);
  EXPECT_EQ(m->Title(), L"Run 1");
  // Other commands reach the visualizer.
  CGraphModCommand scale(L"GetXScale");
  m->ProcessGMCommand(&scale);

  auto one = Ramps(1, 8, 4);
  m->PlotSigCurveArray(one.get(), nullptr);
  EXPECT_FALSE(m->OnArrowKey(VK_RIGHT, 0)) << "one curve: nothing to move between";

  auto three = Ramps(3, 8, 4);
  m->PlotSigCurveArray(three.get(), nullptr);
  ASSERT_EQ(m->Surface()->RowCount(), 3);
  m->Render(0);  // the first frame builds the rows and their lists
  EXPECT_EQ(m->Surface()->Dirty(), 0);
  // The argument 1 forces the rebuild although the limits are the same. The frame after it clears
  // the mark, without which the check of Ausschnitt(0) could not tell a new mark from the old one.
  m->Ausschnitt(1);
  EXPECT_EQ(m->Surface()->Dirty(), 1);
  m->Render(0);
  m->Ausschnitt(0);
  EXPECT_EQ(m->Surface()->Dirty(), 0) << "an unchanged window rebuilds nothing";

  m->OrientLiRe(0);
  EXPECT_EQ(m->Axis()->m_orientation, 0);
  EXPECT_EQ(m->Orientation(), 0);
  m->OrientLiRe(1);
  EXPECT_EQ(m->Axis()->m_orientation, 1);
}

TEST_F(OglViewModuleTest, EnteredCurvesRebuildTheRowOfTheSlotWritten) {
  ogltest::COglScene scene(64, 64);
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  auto three = Ramps(3, 8, 4);
  auto limits = Ramps(3, 8, 4);
  m->PlotSigCurveArray(three.get(), limits.get());
  ASSERT_EQ(m->Surface()->RowCount(), 3);
  // Plotting leaves work for the next frame, so one is drawn here to start from clean surfaces;
  // any mark seen later then comes from EnterCurves.
  m->Render(0);
  ASSERT_EQ(m->Surface()->Dirty(), 0);
  ASSERT_EQ(m->LimitSurface()->Dirty(), 0);
  // Rows count from 1 and slots from 0, so three curves occupy rows 1 to 3.
  const float before = m->Surface()->Row(1)[0].y;

  CSigCurveExt curve(8);
  curve.SetXMinMax(0, 4);
  // A constant 7 differs from the first samples of the ramps it replaces, 0 in slot 0 and 2 in
  // slot 2, so a rewritten row shows in its first point.
  for (std::size_t i = 0; i < 8; ++i)
    curve.SetAt(i, 7.0f);
  curve.ResetVMinMax();
  EXPECT_NO_THROW(m->EnterCurves(9, &curve, &curve)) << "an index out of range writes slot 0";
  EXPECT_EQ(m->CurrentCurveIndex(), 0);
  EXPECT_NE(m->Surface()->Row(1)[0].y, before) << "row 1 shows curve 0 anew";
  EXPECT_EQ(m->Surface()->Dirty(), 1);
  EXPECT_EQ(m->LimitSurface()->Dirty(), 1);
  // Read after the first entry, so that a difference can only come from the second one.
  const float row3 = m->Surface()->Row(3)[0].y;
  EXPECT_NO_THROW(m->EnterCurves(2, &curve, nullptr));
  EXPECT_NE(m->Surface()->Row(3)[0].y, row3) << "slot 2 is row 3";

  // A changed window marks both surfaces for rebuilding.
  m->Render(0);
  ASSERT_EQ(m->Surface()->Dirty(), 0);
  ASSERT_EQ(m->LimitSurface()->Dirty(), 0);
  m->Ausschnitt(1);
  EXPECT_EQ(m->Surface()->Dirty(), 1);
  EXPECT_EQ(m->LimitSurface()->Dirty(), 1);
}

TEST_F(OglViewModuleTest, EnteringBeforeAnyDataRaisesNothing) {
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  // No array has been plotted, so there is no slot to write, whether the index is 0 or 9 and with
  // or without a limit curve. The calls must leave the surface without rows.
  CSigCurveExt curve(4);
  EXPECT_NO_THROW(m->EnterCurves(0, &curve, &curve));
  EXPECT_NO_THROW(m->EnterCurves(9, &curve, nullptr));
  EXPECT_EQ(m->Surface()->RowCount(), 0);
}

TEST_F(OglViewModuleTest, TheBackgroundOfATransparentModuleIsThePages) {
  COglContainer* m = Make3D();
  ASSERT_NE(m, nullptr);
  m->SetColor(RGB(10, 20, 30));
  m->SetTransparent(0);
  // The colour is taken over at drawing.
  DibCanvas canvas(200, 200, RGB(255, 255, 255));
  m->DrawMe(&canvas.dc);
  EXPECT_EQ(m->BackgroundColour(), RGB(10, 20, 30));
  EXPECT_EQ(m->GetBackcolor(), RGB(10, 20, 30)) << "opaque: its own";

  CGOutputWndContainer page;
  page.SetPaperColor(RGB(200, 150, 100));
  // The page is a local object that ends with this test, before the fixture is torn down, so the
  // module must get its real parent back. That step also serves as the case of a transparent
  // module below no page.
  CModule* parent = m->ContainerModule();
  m->SetParent(&page);
  EXPECT_EQ(m->GetBackcolor(), RGB(10, 20, 30)) << "opaque on a page: still its own";
  m->SetTransparent(1);
  EXPECT_EQ(m->GetBackcolor(), RGB(200, 150, 100)) << "transparent on a page: the page's";
  m->SetParent(parent);
  EXPECT_EQ(m->GetBackcolor(), RGB(10, 20, 30)) << "transparent below no page: its own";
}

}  // namespace
