// The spectrogram window as a real child window: colours of values, the
// coordinate conversions, the pixel rule of the image, the test pattern,
// sections, menus, mouse and keys with and without an owner, the settings,
// held ranges and a picture of it all.
#include <gtest/gtest.h>

#include <cmath>

#include "SpectrogramFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace {

using spectrotest::CRecordingUser;
using spectrotest::MakeArray;
using spectrotest::SpectrogramTest;

// Rounding is to the nearest index and then held to 0..31. With a span of 32 each colour covers
// one unit, so 0.49 stays at 0 and 0.5 already gives 1. All cases have 0 as lower limit, so they
// do not tell an upper limit from a span.
TEST(SpectrogramColours, IndexOverTheZWindow) {
  struct Case {
    float value;
    int index;
  };
  // 1e30 and NaN matter most here: converting a float outside the range of int, or a NaN, is
  // undefined in C++, so the value has to be limited before the conversion. NaN ends at the lowest
  // colour.
  for (const Case& c : {Case{0.49f, 0}, Case{0.5f, 1}, Case{30.49f, 30}, Case{30.5f, 31}, Case{40, 31}, Case{-3, 0},
                        Case{NAN, 0}, Case{1e30f, 31}, Case{-1e30f, 0}})
    EXPECT_EQ(CSpectrogramWnd::ColorIndex(c.value, 0, 32), c.index) << c.value;
}

// This needs no window handle: the object alone builds its 10 x 10 pattern and has it attached as
// its data.
TEST(SpectrogramWindowObject, TestPatternAndItsDataInfo) {
  CSpectrogramWnd window;
  CSigCurveArray& test = window.TestArray();
  ASSERT_EQ(window.Data(), &test);
  ASSERT_EQ(test.ALen(), 10u);
  const CSigCurveExt* first = test.Kurve(0);
  EXPECT_EQ(first->DLen(), 10u);
  EXPECT_FLOAT_EQ(first->XMin(), 0);
  EXPECT_FLOAT_EQ(first->XMax(), 10);
  EXPECT_EQ(std::wstring(first->XUnit().prefixunit(false)), L"x");
  EXPECT_EQ(std::wstring(first->YUnit().prefixunit(false)), L"z");
  // Curve 3: phase 3 * 6.283/10, step 2/10 * 1.003^3, point 10/3 its mark.
  float phase = 0, step = 0.2f;
  // Three rounds give a phase of 1.8849 and a step of about 0.2018, the values curve 3 is built
  // from.
  for (int i = 0; i < 3; ++i) {
    phase += 0.6283f;
    step *= 1.003f;
  }
  const CSigCurveExt* third = test.Kurve(3);
  EXPECT_NEAR((*third)[0], std::sin(phase), 1e-6);
  EXPECT_NEAR((*third)[7], std::sin(phase + 7 * step), 1e-6);
  // Without the mark the sine would give about 0.61 at point 3, so -0.4 cannot come from the curve
  // itself.
  EXPECT_NEAR((*third)[3], -0.4f, 1e-6);
  EXPECT_FLOAT_EQ(window.ZMin(), -1.0f) << "the Z window is the data's";
  test.Name() = L"Test";
  EXPECT_EQ(std::wstring(window.DataInfoText()), L"Test Info:\n10 x 10\n[-1.00 ...  1.00]");
  // Null detaches the data; the info text then falls back to a fixed sentence instead of reading
  // the array.
  window.DatenZuweisen(nullptr);
  EXPECT_EQ(std::wstring(window.DataInfoText()), L"No data attached.");
}

// In orientation 1 T runs to the right and X upwards; in orientation 0 X runs to the right and T
// takes the vertical axis. The image is 200 x 100 pixels, T spans 0 to 10 and X 0 to 100.
TEST_F(SpectrogramTest, CoordinatesBothWays) {
  ShowRamp(1);
  window->TBereichSetzen(0, 10);
  window->XBereichSetzen(0, 100);
  ASSERT_EQ(window->ImageSize(), CSize(200, 100));
  CPoint pixel;
  // t 5 is half of 200 pixels, so column 100. x 25 is a quarter of the height, counted from the
  // bottom: row 100 - 25 = 75.
  ASSERT_TRUE(window->PunktAusDaten(5, 25, pixel));
  EXPECT_EQ(pixel, CPoint(100, 75));
  window->SetOrientation(0);
  ASSERT_TRUE(window->PunktAusDaten(5, 25, pixel));
  EXPECT_EQ(pixel, CPoint(50, 50));
  window->SetOrientation(1);
  float t = 0, x = 0;
  std::int64_t index = -1;
  // The way back is shifted by one pixel: t = (101 - 1) / 200 * 10 = 5 and x = (100 - 24 - 1) /
  // 100 * 100 = 75. That is why column 0 and row 100 fall just outside the image below.
  ASSERT_TRUE(window->DatenAusPunkt(CPoint(101, 24), t, x, index));
  EXPECT_FLOAT_EQ(t, 5);
  EXPECT_FLOAT_EQ(x, 75);
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(window->DatenAusPunkt(CPoint(0, 50), t, x, index)) << "left of the image";
  EXPECT_FALSE(window->DatenAusPunkt(CPoint(50, 100), t, x, index)) << "below the image";
  // The setter keeps equal limits other than 0, 0. The conversion would divide by their
  // difference, so it has to refuse them.
  window->TBereichSetzen(4, 4);
  EXPECT_FALSE(window->PunktAusDaten(5, 25, pixel)) << "equal T limits";
  // T is made usable again so that the next refusal can come only from the X limits.
  window->TBereichSetzen(0, 10);
  window->XBereichSetzen(7, 7);
  EXPECT_FALSE(window->PunktAusDaten(5, 25, pixel)) << "equal X limits";
  window->DatenZuweisen(nullptr);
  EXPECT_FALSE(window->DatenAusPunkt(CPoint(101, 24), t, x, index)) << "no data";
}

// The pair 0, 0 is not a window but the request for the full range of the data. Limits in the
// wrong order are swapped.
TEST_F(SpectrogramTest, WindowSettersTakeTheDataRangesAndOrderTheLimits) {
  ShowRamp(1);
  window->TBereichSetzen(8, 2);
  EXPECT_FLOAT_EQ(window->TMin(), 2);
  EXPECT_FLOAT_EQ(window->TMax(), 8);
  window->TBereichSetzen(0, 0);
  EXPECT_FLOAT_EQ(window->TMax(), 10);
  window->XBereichSetzen(0, 50);
  // The 101 points over a range of 100 have a spacing of 100/101, so a window of 50 holds 50.5 of
  // them; the count is not a whole number.
  EXPECT_NEAR(window->XWindowPoints(), 101.0f / 2, 1e-3);
  EXPECT_EQ(window->XWindowStart(), 0);
  EXPECT_EQ(window->XWindowEnd(), ramp->Kurve(0)->GetIndexA(50));
  window->XBereichSetzen(0, 0);
  EXPECT_FLOAT_EQ(window->XMax(), 100);
  // Z differs from T and X: equal limits give a span of 1, so that scaling a value to a colour
  // never divides by 0.
  window->ZBereichSetzen(3, 3);
  EXPECT_FLOAT_EQ(window->ZSpan(), 1) << "equal Z limits";
  window->ZBereichSetzen(0, 0);
  EXPECT_FLOAT_EQ(window->ZMin(), 0);
  EXPECT_FLOAT_EQ(window->ZMax(), 10);
}

// Curve i holds i: line L shows curve FindeKurveZu(T min + L * step), in
// every pixel along the abscissa.
TEST_F(SpectrogramTest, ImageLinesFollowThePixelRule) {
  struct Case {
    int orientation;
    bool reversed;
  };
  for (const Case& c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.reversed ? " reversed" : ""));
    // The direction is set before ShowRamp because the pixels are read right after it, with no
    // further recompute in this test.
    window->SetReversed(c.reversed);
    ShowRamp(c.orientation);
    // The array axis, along which the curves are lined up, is the width in orientation 1 and the
    // height in orientation 0.
    const int pArray = c.orientation == 1 ? 200 : 100;
    const int pAbscissa = c.orientation == 1 ? 100 : 200;
    const float step = 10.0f / pArray;
    for (int curve : {0, 1, 5, 9}) {
      const int line = static_cast<int>((curve + 0.5f) / step);
      const int drawn = c.reversed ? pArray - line - 1 : line;
      const int colour = CSpectrogramWnd::ColorIndex(static_cast<float>(curve), 0, 10);
      // The first, middle and last pixel stand for the whole abscissa, since a curve of the ramp
      // has the same value at every point.
      for (int p : {0, pAbscissa / 2, pAbscissa - 1}) {
        const BYTE pixel = c.orientation == 1 ? window->Pixel(drawn, p) : window->Pixel(p, drawn);
        EXPECT_EQ(pixel, colour) << "curve " << curve << " line " << drawn << " pixel " << p;
      }
    }
  }
  // 5 * 32 / 10 = 16. The fixed number guards the loop above, which takes its expected colours
  // from the same function.
  EXPECT_EQ(CSpectrogramWnd::ColorIndex(5, 0, 10), 16);
}

TEST_F(SpectrogramTest, BackgroundWhenNothingCanBeShown) {
  ShowRamp(0);
  // Index 32 lies one above the highest colour 31 and stands for the background. The image must
  // show data first, or the checks below would prove nothing.
  ASSERT_FALSE(AllPixels(32));
  // The sample spacing is 100/101: a window of 0.6 is narrower than 2/3 of it.
  window->XBereichSetzen(10, 10.6f);
  // Two thirds of the spacing are about 0.66, so 0.6 is too narrow, while the window of 1 further
  // down is wide enough.
  window->ComputeImage(0);
  EXPECT_TRUE(AllPixels(32)) << "X window narrower than 2/3 of a spacing";
  window->XBereichSetzen(10, 11);
  window->ComputeImage(0);
  EXPECT_FALSE(AllPixels(32)) << "a window of one spacing shows the data";
  window->XBereichSetzen(20, 20);
  window->ComputeImage(0);
  EXPECT_TRUE(AllPixels(32)) << "X span 0";

  // A first curve without x span: no window points, background, no conversion.
  auto flat = MakeArray(3, 5, 0.0f, [](std::size_t, std::size_t) { return 1.0f; });
  // The window gets a plain pointer and the test keeps the ownership. The array must live as long
  // as it is attached; ShowRamp and the null assignment below follow while it still exists.
  window->DatenZuweisen(flat.get());
  window->DatenUebernehmen(0);
  // Here even the full range of the data is 0 to 0, so asking for it leaves a span of 0 that every
  // division by it has to avoid.
  window->XBereichSetzen(0, 0);
  EXPECT_FLOAT_EQ(window->XWindowPoints(), 0);
  EXPECT_TRUE(AllPixels(32));
  float t, x;
  std::int64_t index;
  EXPECT_FALSE(window->DatenAusPunkt(CPoint(50, 50), t, x, index));

  CSimpleCurveArea horizontal, vertical;
  window->m_horizontalArea = &horizontal;
  window->m_verticalArea = &vertical;
  ShowRamp(0);
  window->SetContextPoint(CPoint(101, 49));
  Command(ID_SPW_SECTION_BOTH);
  // Without this the null checks after the detaching would also pass if no section had ever been
  // set.
  ASSERT_NE(horizontal.m_curve, nullptr);
  window->DatenZuweisen(nullptr);
  window->DatenUebernehmen(0);
  EXPECT_TRUE(AllPixels(32)) << "no data";
  // An area holds a pointer to a curve inside the array. It must be dropped with the data, or the
  // area would go on drawing a curve that may be gone.
  EXPECT_EQ(horizontal.m_curve, nullptr);
  EXPECT_EQ(vertical.m_curve, nullptr);
  EXPECT_EQ(window->ZUnitText(), L"");
}

// With no owner set the window carries out the section commands itself and hands the curves
// straight to the two areas.
TEST_F(SpectrogramTest, SectionsWithoutOwner) {
  CSimpleCurveArea horizontal, vertical;
  window->m_horizontalArea = &horizontal;
  window->m_verticalArea = &vertical;
  ShowRamp(0);
  // (101, 49) in orientation 0: x 50, t 5.
  window->SetContextPoint(CPoint(101, 49));
  Command(ID_SPW_SECTION_HORIZONTAL);
  EXPECT_EQ(window->SectionCurveIndex(), 5) << "horizontal in orientation 0 is the array-axis section";
  EXPECT_FALSE(window->CrossSectionValid());
  EXPECT_TRUE(window->HorizontalLineShown());
  EXPECT_FALSE(window->VerticalLineShown());
  EXPECT_EQ(horizontal.m_curve, ramp->Kurve(5)) << "the curve runs along the abscissa";
  EXPECT_FLOAT_EQ(horizontal.m_xTo, 100);
  EXPECT_EQ(vertical.m_curve, nullptr);

  Command(ID_SPW_SECTION_VERTICAL);
  // The commands replace each other: choosing the vertical section removes the horizontal one, and
  // index -1 means no curve is selected.
  EXPECT_EQ(window->SectionCurveIndex(), -1);
  EXPECT_TRUE(window->CrossSectionValid());
  EXPECT_TRUE(window->VerticalLineShown());
  // The cross-section is a curve the window itself holds, unlike the other section, which points
  // into the data.
  EXPECT_EQ(vertical.m_curve, &window->CrossSection());
  EXPECT_FLOAT_EQ(vertical.m_xTo, 10) << "the cross-section over the T window";
  // The cross-section takes one point from each of the 11 curves of the ramp.
  EXPECT_EQ(window->CrossSection().DLen(), 11u);

  Command(ID_SPW_SECTION_BOTH);
  EXPECT_EQ(window->SectionCurveIndex(), 5);
  EXPECT_TRUE(window->CrossSectionValid());
  CPoint cross;
  // The cross hair is compared with the section converted forward, not with the click, because the
  // two conversions are one pixel apart. In orientation 1, for example, (101, 24) gives t 5 and x
  // 75, and these lead to (100, 25).
  window->PunktAusDaten(window->SectionT(), window->SectionX(), cross);
  EXPECT_EQ(window->CrossHairPoint(), cross);

  Command(ID_SPW_SECTION_NONE);
  EXPECT_EQ(window->SectionCurveIndex(), -1);
  EXPECT_FALSE(window->CrossSectionValid());
  EXPECT_FALSE(window->HorizontalLineShown() || window->VerticalLineShown());
  // A section that is switched off is parked below the X window, where no line can be drawn for
  // it.
  EXPECT_LT(window->SectionX(), window->XMin());

  // Column 0 lies left of the data because of the one pixel shift, so the command must return
  // before it touches any section.
  window->SetContextPoint(CPoint(0, 0));
  Command(ID_SPW_SECTION_BOTH);
  EXPECT_EQ(window->SectionCurveIndex(), -1) << "a point off the data changes nothing";
}

// With an owner the window only reports a section request, but it still changes the orientation
// itself and tells the owner afterwards or before.
TEST_F(SpectrogramTest, SectionsAndRangesGoToTheOwner) {
  CRecordingUser user;
  window->m_user = &user;
  ShowRamp(1);
  window->SetContextPoint(CPoint(101, 24));
  Command(ID_SPW_SECTION_HORIZONTAL);
  ASSERT_EQ(user.sections.size(), 1u);
  EXPECT_FLOAT_EQ(user.sections[0].t, 5);
  EXPECT_FLOAT_EQ(user.sections[0].x, 75);
  EXPECT_EQ(user.sections[0].index, 5);
  EXPECT_EQ(user.sections[0].mode, 1u);
  EXPECT_EQ(window->SectionCurveIndex(), -1) << "the owner sets the sections";
  Command(ID_SPW_SECTION_NONE);
  ASSERT_EQ(user.sections.size(), 2u);
  // Removal is told by mode 0 alone. Index 0 and t 0 come with it and would otherwise read as the
  // first curve.
  EXPECT_EQ(user.sections[1].mode, 0u);
  EXPECT_EQ(user.sections[1].index, 0);
  EXPECT_FLOAT_EQ(user.sections[1].t, 0);
  Command(ID_SPW_SECTION_AT);
  ASSERT_EQ(user.sectionDialogs.size(), 1u);
  // The section dialog gets the point in client coordinates, while the context call further down
  // gets it in screen coordinates.
  EXPECT_EQ(user.sectionDialogs[0], CPoint(101, 24));
  Command(ID_SPW_DOWN_UP);
  EXPECT_EQ(user.orientations, std::vector<unsigned>{0});
  EXPECT_EQ(window->Orientation(), 0);
  Command(ID_SPW_DOWN_UP);
  EXPECT_EQ(user.orientations.size(), 1u) << "no change, no call";
  Command(ID_SPW_PROPERTIES);
  EXPECT_EQ(user.properties, 1);
  Command(ID_SPW_EDIT_LAYOUT);
  ASSERT_EQ(user.contexts.size(), 1u);
  CPoint screen(101, 24);
  window->ClientToScreen(&screen);
  EXPECT_EQ(user.contexts[0].point, screen);
  EXPECT_EQ(user.contexts[0].flags, 0u);
  // Different keys are used for down and up, so a mix-up of the two calls would show.
  window->SendMessage(WM_KEYDOWN, VK_F5, 0);
  window->SendMessage(WM_KEYUP, VK_F6, 0);
  EXPECT_EQ(user.keysDown, std::vector<UINT>{VK_F5});
  EXPECT_EQ(user.keysUp, std::vector<UINT>{VK_F6});
}

TEST_F(SpectrogramTest, ColourMapsReachTheScaleAreaAndThePopup) {
  belqoratest::CSeasInTempFolder seas;
  // The first use of the user map asks for a table: cancelled.
  CFileDialogSeam::CancelNext();
  CDibArea scale(true);
  window->m_scaleArea = &scale;
  // Clearing the pending update first makes sure that the update found below was caused by the
  // colour command.
  parent.ValidateRect(nullptr);
  Command(ID_SPW_GREY);
  EXPECT_EQ(window->ColorMode(), 0);
  EXPECT_EQ(scale.ColorMode(), 0);
  EXPECT_TRUE(ParentHasUpdate());
  Command(ID_SPW_OCEAN);
  EXPECT_EQ(scale.ColorMode(), 3);

  struct Case {
    UINT command;
    int map;
    int position;
  };
  HMENU loaded = ::LoadMenuW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDR_SPECTRO_MENU));
  ASSERT_NE(loaded, nullptr);
  CMenu menu;
  // The CMenu takes over the handle and destroys the menu at the end of the test.
  menu.Attach(loaded);
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  CMenu* colours = popup->GetSubMenu(0);
  ASSERT_NE(colours, nullptr);
  // Map numbers and menu positions follow different orders: red-blue is map 5 at position 4. The
  // user map becomes 7 although its file dialog was cancelled.
  for (const Case& c : {Case{ID_SPW_GREY, 0, 5}, Case{ID_SPW_STANDARD, 1, 0}, Case{ID_SPW_RED_BLUE, 5, 4},
                        Case{ID_SPW_GREY_INVERTED, 6, 6}, Case{ID_SPW_USER_DEFINED, 7, 7}}) {
    Command(c.command);
    EXPECT_EQ(window->ColorMode(), c.map);
    window->PreparePopup(*popup);
    // The same menu is used for every map, so going through all eight positions also proves that
    // the previous check mark was removed.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ((colours->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0, i == c.position)
          << "map " << c.map << " position " << i;
  }
  EXPECT_NE(popup->GetMenuState(ID_SPW_LEFT_RIGHT, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(popup->GetMenuState(ID_SPW_DOWN_UP, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(popup->GetMenuState(ID_SPW_CURSOR_SET, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(popup->GetMenuState(ID_SPW_CURSOR_REMOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  Command(ID_SPW_CURSOR_SET);
  // The states are set only by PreparePopup, so it has to run again after the command before they
  // can be compared.
  window->PreparePopup(*popup);
  EXPECT_NE(popup->GetMenuState(ID_SPW_CURSOR_SET, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(popup->GetMenuState(ID_SPW_CURSOR_REMOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(SpectrogramTest, MenuTextsInEnglishAndGerman) {
  struct Case {
    LANGID language;
    const wchar_t* colours;
    const wchar_t* ocean;
    const wchar_t* info;
  };
  for (const Case& c : {Case{MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), L"Colors", L"Ocean", L"Data Info"},
                        Case{MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), L"Farben", L"Ozean", L"Daten-Info"}}) {
    // The menu is looked up by its exact language, so the result does not depend on the language
    // set for the thread or the process.
    HRSRC found = ::FindResourceExW(BelqoraInstanceHandle(), RT_MENU, MAKEINTRESOURCEW(IDR_SPECTRO_MENU), c.language);
    ASSERT_NE(found, nullptr);
    CMenu menu;
    menu.Attach(::LoadMenuIndirectW(::LockResource(::LoadResource(BelqoraInstanceHandle(), found))));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    CString text;
    // The title of a submenu has no command number and is read by position. The entries below are
    // found by command, which also searches the submenus.
    popup->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), c.colours);
    popup->GetMenuString(ID_SPW_OCEAN, text, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), c.ocean);
    popup->GetMenuString(ID_SPW_DATA_INFO, text, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), c.info);
  }
}

TEST_F(SpectrogramTest, DataInfoAndValueDialogWithoutData) {
  window->TestArray().Name() = L"Test";
  Command(ID_SPW_DATA_INFO);
  // The first 11 characters are the heading with its line break. The rest, size and range, is left
  // out of the comparison.
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()).substr(0, 11), L"Test Info:\n");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  window->DatenZuweisen(nullptr);
  Command(ID_SPW_DATA_INFO);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"No data attached.");
  Command(ID_SPW_VALUE_INTERVALS);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"No data available!");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  Command(ID_SPW_VALUE_INTERVALS);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Keine Daten vorhanden!");
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_Z_INTERVAL_UNUSABLE)), L"z-Intervall unbrauchbar.");
  // The language stays set until it is changed, and other tests compare English texts. Only EXPECT
  // checks stand between the two switches, so this line is reached even after a failure.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

TEST_F(SpectrogramTest, RubberBandSizesAndShift) {
  CRecordingUser user;
  window->m_user = &user;
  ShowRamp(1);
  // One whole drag: press, move with the button held, release. Whether the windows change is
  // decided by the Shift flag at the release, so only that one varies.
  auto drag = [&](CPoint from, CPoint to, UINT releaseFlags) {
    window->OnLeftDown(MK_LBUTTON, from);
    window->OnMouseMove(MK_LBUTTON, to.x, to.y);
    // The selection keeps the order of the corners. On a drag to the upper left its right edge is
    // smaller than its left one.
    EXPECT_TRUE(window->Selection() == CRect(from, to));
    window->OnLeftUp(releaseFlags, to);
  };
  drag(CPoint(20, 20), CPoint(29, 40), MK_SHIFT);
  EXPECT_TRUE(user.ranges.empty()) << "9 pixels wide";
  EXPECT_FLOAT_EQ(window->TMax(), 10);
  drag(CPoint(20, 20), CPoint(30, 40), 0);
  EXPECT_EQ(user.ranges, std::vector<unsigned>{0}) << "used, but without Shift the windows stay";
  EXPECT_FLOAT_EQ(window->TMax(), 10);
  // Same corners as before, but dragged backwards and with Shift: 10 pixels are wide enough and
  // the limits still come out in ascending order.
  drag(CPoint(30, 40), CPoint(20, 20), MK_SHIFT);
  EXPECT_EQ(user.ranges.size(), 2u);
  // Corners (20, 20) and (30, 40): t 19/200 and 29/200 of 10, x 79 and 59.
  EXPECT_FLOAT_EQ(window->TMin(), 0.95f);
  EXPECT_FLOAT_EQ(window->TMax(), 1.45f);
  EXPECT_FLOAT_EQ(window->XMin(), 59);
  EXPECT_FLOAT_EQ(window->XMax(), 79);
  drag(CPoint(0, 20), CPoint(5001, 40), MK_SHIFT);
  EXPECT_EQ(user.ranges.size(), 2u) << "5001 pixels wide";
  // The rubber band is removed at the release even when the range was refused.
  EXPECT_TRUE(window->Selection().IsRectEmpty());
}

TEST_F(SpectrogramTest, MouseButtonsAndDataPoints) {
  CRecordingUser user;
  window->m_user = &user;
  ShowRamp(1);
  window->OnLeftDown(MK_LBUTTON | MK_CONTROL, CPoint(5, 6));
  ASSERT_EQ(user.moves.size(), 1u);
  CPoint screen(5, 6);
  window->ClientToScreen(&screen);
  EXPECT_EQ(user.moves[0].point, screen);
  window->OnRightDown(MK_RBUTTON | MK_SHIFT, CPoint(7, 8));
  EXPECT_EQ(user.exports, 1);
  // The point is kept in client coordinates for a later menu command, even though this click led
  // to an export.
  EXPECT_EQ(window->ContextPoint(), CPoint(7, 8));
  window->OnRightDown(MK_RBUTTON | MK_CONTROL, CPoint(9, 8));
  ASSERT_EQ(user.contexts.size(), 1u);
  EXPECT_EQ(user.contexts[0].flags, static_cast<unsigned>(MK_RBUTTON | MK_CONTROL));
  window->OnLeftDblClk(MK_CONTROL, CPoint(9, 8));
  EXPECT_EQ(user.properties, 1);

  window->OnMouseMove(0, 101, 24);
  ASSERT_EQ(user.points.size(), 1u);
  const CSigCurveExt* curve = ramp->Kurve(5);
  // The reported x is that of the sample belonging to 75, not 75 itself, so the expected value is
  // read back from the curve.
  const std::int64_t k = static_cast<std::int64_t>(curve->GetIndex(75.0f));
  EXPECT_FLOAT_EQ(user.points[0].t, 5);
  EXPECT_FLOAT_EQ(user.points[0].x, curve->GetPoint(k));
  EXPECT_FLOAT_EQ(user.points[0].value, 5);
  EXPECT_EQ(user.points[0].index, 5u);
  EXPECT_EQ(window->MarkerPoint(), CPoint(101, 24));
  window->OnMouseMove(0, 0, 50);
  ASSERT_EQ(user.points.size(), 2u);
  // Off the data the owner is still called. 65535 stands for no curve, since 0 would be a valid
  // index.
  EXPECT_EQ(user.points[1].index, 65535u) << "off the data";
  EXPECT_FLOAT_EQ(user.points[1].value, 0);

  // The owner sees a mouse move first and decides by its return value whether the window goes on
  // with it.
  user.passMoves = 0;
  window->OnMouseMove(0, 60, 50);
  EXPECT_EQ(user.points.size(), 2u) << "the owner kept the move";
  user.passMoves = 1;
  window->OnMouseMove(MK_SHIFT, 60, 50);
  EXPECT_EQ(user.points.size(), 2u) << "with Shift";

  // The marker is put on a known point first, because the command fixes the cursor where the last
  // move left it.
  window->OnMouseMove(0, 101, 24);
  Command(ID_SPW_CURSOR_SET);
  EXPECT_TRUE(window->CursorFixed());
  EXPECT_TRUE(window->MarkerShown());
  const size_t reported = user.points.size();
  window->OnMouseMove(0, 150, 70);
  EXPECT_EQ(user.points.size(), reported) << "a fixed cursor neither moves nor reports";
  EXPECT_EQ(window->MarkerPoint(), CPoint(101, 24));
  window->ComputeImage(0);
  // New data may lie under a cursor that stays where it is, so a recompute has to report its value
  // without any mouse move.
  ASSERT_EQ(user.points.size(), reported + 1) << "a recompute reports the fixed cursor's point";
  EXPECT_EQ(user.points.back().index, 5u);
  Command(ID_SPW_CURSOR_REMOVE);
  EXPECT_FALSE(window->CursorFixed());
  EXPECT_FALSE(window->MarkerShown());
}

// The last argument of Informieren picks the action: 1 loads and writes defaults for missing
// entries, 2 stores, 7 deletes.
TEST_F(SpectrogramTest, SettingsOnAnEmptySea) {
  belqoratest::CSeasInTempFolder seas;
  CResourceSea& sea = seas.Application();
  window->Informieren(&sea, L"M-S", 1);
  // The fallback values differ from the expected ones, so a check passes only if the entry was
  // really written.
  EXPECT_EQ(sea.LookupGetInt(L"M-S-BereichFesthalten", 0, -1), 0);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-TBereich", 0, -1), 0);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-TBereich", 1, -1), 1);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-XBereich", 0, -1), window->XMin());
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-XBereich", 1, -1), window->XMax());
  EXPECT_NEAR(sea.LookupGetFloat(L"M-S-ZBereich", 0, 5), window->ZMin(), 1e-5);
  EXPECT_NEAR(sea.LookupGetFloat(L"M-S-ZBereich", 1, 5), window->ZMax(), 1e-5) << "as the sea writes floats";
  EXPECT_EQ(sea.LookupGetInt(L"M-S-Orientierung", 0, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"M-S-z-Autoscale-Optionen", 0, -1), 0);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-z-Autoscale-Optionen", 1, -1), 20);
  EXPECT_EQ(sea.LookupGetInt(L"M-S-z-Autoscale-Optionen", 2, -1), 70);

  sea.LookupSetInt(L"M-S-BereichFesthalten", 1, 0);
  sea.LookupSetInt(L"M-S-Orientierung", 0, 0);
  sea.LookupSetString(L"M-S-ZBereich", L"4", 1);
  // The second load finds entries and must take them over instead of writing its defaults again.
  // The upper Z limit 4, stored without decimals, has to be read as a float.
  window->Informieren(&sea, L"M-S", 1);
  EXPECT_EQ(window->HoldRange(), 1);
  EXPECT_EQ(window->RangeHeldActive(), 1);
  EXPECT_EQ(window->Orientation(), 0);
  EXPECT_FLOAT_EQ(window->ZSpan(), 4 - window->ZMin());

  window->SetReversed(true);
  window->ZBereichSetzen(-2, 6);
  window->Informieren(&sea, L"M-S", 2);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-ZBereich", 0, 0), -2);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"M-S-ZBereich", 1, 0), 6);
  window->Informieren(&sea, L"M-S", 7);
  for (const wchar_t* key : {L"M-S-BereichFesthalten", L"M-S-TBereich", L"M-S-XBereich", L"M-S-ZBereich",
                             L"M-S-Orientierung", L"M-S-z-Autoscale-Optionen"})
    EXPECT_FALSE(sea.HasEntry(key)) << key;
}

// Held ranges keep the windows; data too coarse for the held X window
// computes nothing at all.
TEST_F(SpectrogramTest, HeldRangeKeepsTheWindowsAndCoarseDataTheImage) {
  belqoratest::CSeasInTempFolder seas;
  CResourceSea& sea = seas.Application();
  ShowRamp(1);
  window->XBereichSetzen(40, 50);
  window->TBereichSetzen(2, 6);
  sea.LookupSetInt(L"M-S-BereichFesthalten", 1, 0);
  window->Informieren(&sea, L"M-S", 1);
  // The windows of 40 to 50 and 2 to 6 are set before holding starts; the load must not replace
  // them.
  ASSERT_EQ(window->RangeHeldActive(), 1);
  window->ComputeImage(0);
  // The copy covers the stride times all 100 rows, so the comparison below notices any changed
  // byte.
  std::vector<BYTE> before(window->Bits(), window->Bits() + window->Stride() * 100);
  const auto recomputes = window->RecomputeCount();

  // Three points over 100 have a spacing of about 33, two thirds of it are 22, and the held window
  // is only 10 wide. Without holding such a window gives the background; here the old image stays.
  auto coarse = MakeArray(11, 3, 100.0f, [](std::size_t, std::size_t) { return 50.0f; });
  window->DatenZuweisen(coarse.get());
  window->DatenUebernehmen(0);
  EXPECT_EQ(window->RecomputeCount(), recomputes);
  EXPECT_EQ(std::vector<BYTE>(window->Bits(), window->Bits() + window->Stride() * 100), before);
  EXPECT_FLOAT_EQ(window->XMin(), 40);
  EXPECT_FLOAT_EQ(window->TMax(), 6);
  EXPECT_FLOAT_EQ(window->DataMax(), 50) << "the data range is refreshed";

  auto fine = MakeArray(11, 201, 100.0f, [](std::size_t i, std::size_t) { return static_cast<float>(i); });
  window->DatenZuweisen(fine.get());
  window->DatenUebernehmen(0);
  // With 201 points the held window covers about 20 of them, so the takeover computes the image,
  // and does so exactly once.
  EXPECT_EQ(window->RecomputeCount(), recomputes + 1);
  EXPECT_FLOAT_EQ(window->XMin(), 40);
  EXPECT_FLOAT_EQ(window->XMax(), 50);
}

TEST_F(SpectrogramTest, SizeChangesGrowTheTestArrayOnly) {
  window->MoveWindow(0, 0, 300, 150);
  EXPECT_EQ(window->ImageSize(), CSize(300, 150));
  // Orientation 1: a curve a pixel column, a point a pixel row.
  EXPECT_EQ(window->TestArray().ALen(), 300u);
  // The test array follows the window so that each pixel has its own curve and point: 300 curves
  // of 150 points.
  EXPECT_EQ(window->TestArray().Kurve(0)->DLen(), 150u);
  window->MoveWindow(0, 0, 120, 80);
  EXPECT_EQ(window->TestArray().ALen(), 300u) << "never shrinks";
  EXPECT_EQ(window->TestArray().Kurve(0)->DLen(), 150u);
  ShowRamp(1);
  window->MoveWindow(0, 0, 700, 500);
  // Data assigned from outside belongs to the caller and is never resized, however large the
  // window gets.
  EXPECT_EQ(ramp->ALen(), 11u);
  EXPECT_EQ(window->ImageSize(), CSize(700, 500)) << "the image grows beyond its first capacity";
}

TEST_F(SpectrogramTest, PictureWithSectionsCrosshairAndCursor) {
  CSimpleCurveArea horizontal, vertical;
  horizontal.m_divisionsAlong = vertical.m_divisionsAlong = 10;
  horizontal.m_divisionsAcross = vertical.m_divisionsAcross = 4;
  vertical.m_orientation = 1;
  window->m_horizontalArea = &horizontal;
  window->m_verticalArea = &vertical;
  // The values run from about -10 to 49, with a wave of about 126 points along each curve, so both
  // sections show a clear shape. The array is kept in the fixture and so outlives the test body.
  ramp = MakeArray(40, 200, 100.0f, [](std::size_t i, std::size_t k) {
    return static_cast<float>(i) + 10.0f * std::sin(static_cast<float>(k) / 20.0f);
  });
  window->DatenZuweisen(ramp.get());
  window->DatenUebernehmen(0);
  window->UpdateWindow();
  // The cursor is fixed at (60, 30) and the sections are set at (120, 40), so marker and cross
  // hair can be told apart in the picture.
  window->OnMouseMove(0, 60, 30);
  Command(ID_SPW_CURSOR_SET);
  window->SetContextPoint(CPoint(120, 40));
  Command(ID_SPW_SECTION_BOTH);
  window->UpdateWindow();
  ASSERT_NE(horizontal.m_curve, nullptr);
  ASSERT_NE(vertical.m_curve, nullptr);

  // The size leaves 10 pixels around and between the parts: 10 + 200 + 10 + 100 + 10 = 330 wide
  // and 10 + 100 + 10 + 100 + 10 = 230 high.
  DibCanvas canvas(330, 230, RGB(240, 240, 240));
  ::SetViewportOrgEx(canvas.dc.GetSafeHdc(), 10, 10, nullptr);
  // The window draws its client area from (0, 0), so the origin is moved to place it and set back
  // before the areas, whose rectangles are in canvas coordinates.
  window->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()), PRF_CLIENT);
  ::SetViewportOrgEx(canvas.dc.GetSafeHdc(), 0, 0, nullptr);
  // Orientation 1: the curve at t runs up the vertical area, the cross-section along the horizontal one.
  vertical.Draw(&canvas.dc, RECT{220, 10, 320, 110});
  horizontal.Draw(&canvas.dc, RECT{10, 120, 210, 220});
  // The image alone has 200 * 100 = 20000 pixels. More than that are required, so something of the
  // section areas must be drawn too.
  EXPECT_GT(canvas.CountOther(0, 0, 330, 230, RGB(240, 240, 240)), 20000);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-spectrogram-window.png"));
}

}  // namespace
