// The coloured bars: their keys and the resets of a reading, the setters and
// commands with the failure flag, the four drawings with markers (on
// pixels), an empty range from the layout, and the bar page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "ElementFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace elementbartest {

using graphmodtest::CMemoryLayoutSeas;

// These values repeat the colour lines that AddBar stores in the layout. Change both together, or
// the pixel comparisons fail.
constexpr COLORREF kRectangle = RGB(230, 230, 230);
constexpr COLORREF kFrame = RGB(90, 0, 90);
constexpr COLORREF kOk = RGB(0, 255, 0);

// The flag is kept in the upper 32 bits of Reserved, so a preset of 7ull << 32 reads back as 7.
unsigned int FailureFlag(const CGraphModCommand& command) {
  return static_cast<unsigned int>(command.Reserved >> 32);
}

// The drawing tests share one path: AddBar stores position and colours and creates the bar, top
// draws it onto a DibCanvas, and Column or Row reads back a line of pixels to be compared with
// Runs. One layout unit covers 100 pixels, and the bar's rectangle includes its last pixel, so a
// length of 1 gives 101 pixels.
class ElementBarTest : public elementtest::ElementFixture {
protected:

  // At (0, 0), width by height in layout units, in the test colours.
  template <class Bar>
  Bar* AddBar(const wchar_t* className, const wchar_t* name, float width, float height) {
    CString line;
    // Height goes before width in a layout line, the reverse of the parameters. AddBar with 0.5
    // and 1 writes "0 0 1 0.5 0".
    line.Format(L"0 0 %g %g 0", height, width);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle_RGB", L"230 230 230");
    seas.Layout().SetLine(CString(name) + L"_CGFrame_RGB", L"90 0 90");
    // Add comes last so that the bar finds its position and colours already stored.
    return top->Add<Bar>(className, name);
  }

  // The colour of every row of a column (or every column of a row).
  std::vector<COLORREF> Column(const DibCanvas& canvas, int x, int rows) {
    std::vector<COLORREF> colours;
    for (int y = 0; y < rows; ++y)
      colours.push_back(canvas.Pixel(x, y));
    return colours;
  }
  std::vector<COLORREF> Row(const DibCanvas& canvas, int y, int columns) {
    std::vector<COLORREF> colours;
    for (int x = 0; x < columns; ++x)
      colours.push_back(canvas.Pixel(x, y));
    return colours;
  }
  // Expands lengths and colours into one entry per pixel. Vectors of different size are unequal,
  // so the run lengths must add up to the number of pixels read, such as 76 + 25 + 9 = 110.
  static std::vector<COLORREF> Runs(std::initializer_list<std::pair<int, COLORREF>> runs) {
    std::vector<COLORREF> colours;
    for (const auto& run : runs)
      colours.insert(colours.end(), run.first, run.second);
    return colours;
  }

};

TEST_F(ElementBarTest, ANewBarWritesItsKeysAndRemovesThem) {
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->ModuleName(), L"CGColoredBar");
  EXPECT_EQ(bar->SupportedDataSource(), 0x100u);
  EXPECT_EQ(bar->Transparent(), 1);
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGColoredBar_RGB_1"), L"B_CGColoredBar_RGB_1:\t255 0 0 ");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGColoredBar_RGB_3"), L"B_CGColoredBar_RGB_3:\t0 0 255 ");
  EXPECT_TRUE(seas.Layout().HasEntry(L"B_CGColoredBar_Range"));
  EXPECT_TRUE(seas.Layout().HasEntry(L"B_CGColoredBar_Marker"));
  EXPECT_DOUBLE_EQ(bar->Maximum(), 100);
  EXPECT_EQ(bar->BarColor(), kOk);
  auto* pointer = AddBar<CGColoredLRBar>(L"CGColoredLRBar", L"L", 1, 0.5f);
  // The pointer bar reports the base class name, which is why its keys also begin with
  // L_CGColoredBar.
  EXPECT_EQ(pointer->ModuleName(), L"CGColoredBar");
  EXPECT_TRUE(seas.Layout().HasEntry(L"L_CGColoredBar_Bar"));
  bar->RemoveParams();
  pointer->RemoveParams();
  // The list includes a frame key, so RemoveParams must also clear what the frame stored and not
  // just the bar's own entries.
  for (const wchar_t* key : {L"B_CGColoredBar_Range", L"B_CGColoredBar_Marker", L"B_CGColoredBar_Marker_Values",
                             L"B_CGColoredBar_RGB_0", L"B_CGColoredBar_RGB_4", L"B_CGFrame_RGB"})
    EXPECT_FALSE(seas.Layout().HasEntry(key)) << key;
  // The pointer width is kept.
  EXPECT_TRUE(seas.Layout().HasEntry(L"L_CGColoredBar_Bar"));
}

TEST_F(ElementBarTest, TheVerticalBarFillsFromTheBottomAndLeavesItsMarkersStanding) {
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  bar->SetBarValue(25);
  DibCanvas canvas(60, 110);
  top->OnDraw(&canvas.dc);
  // Value 25 in the range 0 to 100 colours the lowest 25 of the 101 rows, rows 76 to 100. The last
  // 9 rows lie below the bar and keep the canvas white.
  EXPECT_EQ(Column(canvas, 20, 110), Runs({{76, kRectangle}, {25, kOk}, {9, RGB(255, 255, 255)}}));
  EXPECT_EQ(canvas.Pixel(50, 50), kRectangle);  // R reaches one column past the rectangle
  EXPECT_EQ(canvas.Pixel(51, 50), RGB(255, 255, 255));

  // A marker at 50 in the frame colour; those at the range's ends are not drawn.
  const double markers[] = {0, 50, 100};
  EXPECT_EQ(bar->SetMarkers(3, markers), 1);
  // The canvas is wiped so that nothing from the first drawing can pass for part of the second.
  canvas.Fill(RGB(255, 255, 255));
  top->OnDraw(&canvas.dc);
  // The marker at 50 takes five rows, 48 to 52, centred on row 50. The rows above the filling
  // still add up to 76, as 48 + 5 + 23.
  EXPECT_EQ(Column(canvas, 20, 110),
            Runs({{48, kRectangle}, {5, kFrame}, {23, kRectangle}, {25, kOk}, {9, RGB(255, 255, 255)}}));
  SaveTestPicture(canvas.Bitmap(), L"zandrel-bar.png");
}

TEST_F(ElementBarTest, TheOtherThreeDrawingsOnPixels) {
  // The horizontal bar, 101 columns: value 25 fills the first 25.
  auto* horizontal = AddBar<CGColoredHBar>(L"CGColoredHBar", L"H", 1, 0.3f);
  horizontal->SetBarValue(25);
  DibCanvas canvas(110, 40);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(Row(canvas, 10, 110), Runs({{25, kOk}, {76, kRectangle}, {9, RGB(255, 255, 255)}}));
  horizontal->RemoveParams();
  // The bar is detached before it is deleted, so the next drawing of top does not reach a dead
  // module. It also has to go because the next bar sits at the same corner. RemoveParams needs the
  // living object and comes first.
  top->RemoveModule(horizontal);
  delete horizontal;

  // The pointer from left to right at 50, 0.1 wide: columns 45 to 54.
  auto* leftRight = AddBar<CGColoredLRBar>(L"CGColoredLRBar", L"L", 1, 0.3f);
  leftRight->SetBarValue(50);
  canvas.Fill(RGB(255, 255, 255));
  top->OnDraw(&canvas.dc);
  // Ten columns around 50 with 45 before and 46 after make up the 101 columns. Nothing left of the
  // pointer is coloured, unlike in the horizontal bar.
  EXPECT_EQ(Row(canvas, 10, 110), Runs({{45, kRectangle}, {10, kOk}, {46, kRectangle}, {9, RGB(255, 255, 255)}}));
  leftRight->RemoveParams();
  top->RemoveModule(leftRight);
  delete leftRight;

  // The pointer from bottom to top at 50: B = 101 + 5 - 50 = 56, rows 46 to 55.
  auto* upDown = AddBar<CGColoredUDBar>(L"CGColoredUDBar", L"U", 0.3f, 1);
  upDown->SetBarValue(50);
  DibCanvas tall(40, 110);
  top->OnDraw(&tall.dc);
  EXPECT_EQ(Column(tall, 10, 110), Runs({{46, kRectangle}, {10, kOk}, {45, kRectangle}, {9, RGB(255, 255, 255)}}));
  // At the maximum the pointer is clipped to R.
  upDown->SetBarValue(100);
  tall.Fill(RGB(255, 255, 255));
  top->OnDraw(&tall.dc);
  // Only five of the pointer's ten rows are left at the upper edge.
  EXPECT_EQ(Column(tall, 10, 110), Runs({{5, kOk}, {96, kRectangle}, {9, RGB(255, 255, 255)}}));
}

TEST_F(ElementBarTest, AnEmptyRangeFromTheLayoutDrawsAnEmptyBar) {
  // The equal ends have to come from the layout, because SetRange refuses them. The line must be
  // stored before AddBar, which creates the bar that reads it.
  seas.Layout().SetLine(L"E_CGColoredBar_Range", L"5 5");
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"E", 0.5f, 1);
  EXPECT_DOUBLE_EQ(bar->Minimum(), 5);
  EXPECT_DOUBLE_EQ(bar->Maximum(), 5);
  DibCanvas canvas(60, 110);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(Column(canvas, 20, 110), Runs({{101, kRectangle}, {9, RGB(255, 255, 255)}}));
  EXPECT_EQ(bar->BarPage()->SliderPosition(), 0);
  // The pointer classes alike.
  seas.Layout().SetLine(L"F_CGColoredBar_Range", L"5 5");
  auto* pointer = AddBar<CGColoredLRBar>(L"CGColoredLRBar", L"F", 0.5f, 1);
  // With minimum and maximum equal there is no span to divide by, and the fraction is 0.
  EXPECT_DOUBLE_EQ(CGColoredBar::Fraction(pointer->Value(), 5, 5), 0);
  // No pixels are compared here; the drawing only has to get through with the empty range.
  top->OnDraw(&canvas.dc);
}

TEST_F(ElementBarTest, SettersLimitAndReport) {
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  // Creating the bar may already have recorded invalidations, so counting starts from zero here.
  top->invalidations.clear();
  bar->SetBarValue(150);
  EXPECT_DOUBLE_EQ(bar->Value(), 100);
  EXPECT_EQ(top->invalidations.size(), 1u);
  // The value is already limited to 100, so setting 150 again changes nothing and causes no second
  // invalidation.
  bar->SetBarValue(150);
  EXPECT_EQ(top->invalidations.size(), 1u);
  bar->SetValue(-3);
  EXPECT_DOUBLE_EQ(bar->Value(), 0);

  std::vector<double> values(20);
  for (int i = 0; i < 20; ++i)
    values[i] = i + 1;
  // Too many markers are reported as a failure with 0, yet the first 16 are stored. Marker 15 is
  // therefore the value 16.
  EXPECT_EQ(bar->SetMarkers(20, values.data()), 0);
  EXPECT_EQ(bar->MarkerCount(), 16);
  EXPECT_DOUBLE_EQ(bar->Marker(15), 16);
  EXPECT_EQ(bar->SetBarColor(2), 1);
  EXPECT_EQ(bar->BarColor(), RGB(255, 255, 0));
  EXPECT_EQ(bar->SetBarColor(-1), 0);
  // Equal or reversed ends are refused and leave the old range of 0 to 100 in place.
  EXPECT_EQ(bar->SetRange(10, 10), 0);
  EXPECT_EQ(bar->SetRange(20, 10), 0);
  EXPECT_DOUBLE_EQ(bar->Maximum(), 100);
  EXPECT_EQ(bar->SetRange(10, 20), 1);
  // The new range starts at 10, so the value may lie outside it until it is set again.
  EXPECT_DOUBLE_EQ(bar->Value(), 0);  // not limited again
}

TEST_F(ElementBarTest, TheFourCommandsAndTheirFailureFlag) {
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  // The cases run in order on one bar, and the checks after the loop see what is left: colour 1
  // from the second case, the range 10 to 50 from the fourth, and 16 markers from the last,
  // although that one is flagged as failed.
  const struct {
    const wchar_t* name;
    int intValue;
    int index;
    double first, second;
    unsigned int flag;
  } cases[] = {
      {L"SetBarColor", 5, 0, 0, 0, 1},  {L"SetBarColor", 1, 0, 0, 0, 0}, {L"SetRange", 0, 0, 5, 5, 1},
      {L"SetRange", 0, 0, 10, 50, 0},   {L"SetMarkers", 0, 3, 0, 0, 0},  {L"SetMarkers", 0, 17, 0, 0, 1},
  };
  // Sized for the largest Index among the cases, 17, because Index is the number of values read
  // through Data.
  std::vector<double> markers(17, 30);
  for (const auto& c : cases) {
    CGraphModCommand command(c.name);
    command.Reserved = c.flag ? 0 : (7ull << 32);  // the flag is written either way
    command.IntValue = c.intValue;
    command.Index = c.index;
    command.Data = markers.data();
    command.Values[0] = c.first;
    command.Values[1] = c.second;
    // The return value is 0 for failed commands too. Only the flag tells a caller that the command
    // was refused.
    EXPECT_EQ(bar->ProcessGMCommand(&command), 0) << c.name;
    EXPECT_EQ(FailureFlag(command), c.flag) << c.name << " " << c.intValue << " " << c.index;
  }
  EXPECT_EQ(bar->BarColor(), RGB(255, 0, 0));
  EXPECT_DOUBLE_EQ(bar->Minimum(), 10);
  EXPECT_DOUBLE_EQ(bar->Maximum(), 50);
  EXPECT_EQ(bar->MarkerCount(), 16);

  CGraphModCommand value(L"SetBarValue");
  // This preset shows that SetBarValue, unlike the other three commands, leaves the flag alone; a
  // caller must not read a result from it.
  value.Reserved = 9ull << 32;
  value.Values[0] = 20;
  EXPECT_EQ(bar->ProcessGMCommand(&value), 0);
  EXPECT_DOUBLE_EQ(bar->Value(), 20);
  EXPECT_EQ(FailureFlag(value), 9u);  // untouched
  // Other names go on to the frame.
  CGraphModCommand position(L"GetYPosHeight");
  EXPECT_EQ(bar->ProcessGMCommand(&position), 1);
  EXPECT_DOUBLE_EQ(position.Values[1], 1);
}

TEST_F(ElementBarTest, ReadingResetsValueAndColourAndKeepsTheMarkers) {
  // 20 stored lines give the first 16.
  {
    // The inner block ends the list's life before the bar is created and reads the same key. The
    // values are 0, 5, 10 and so on, so the sixteenth is 15 * 5 = 75.
    CResourceList list(&seas.Layout(), L"M_CGColoredBar_Marker_Values");
    for (int i = 0; i < 20; ++i)
      list.AddLineTail()->SetDouble(i * 5.0, 0);
  }
  auto* many = AddBar<CGColoredBar>(L"CGColoredBar", L"M", 0.5f, 1);
  EXPECT_EQ(many->MarkerCount(), 16);
  EXPECT_DOUBLE_EQ(many->Marker(15), 75);

  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  const double three[] = {10, 20, 30};
  bar->SetMarkers(3, three);
  bar->SetBarValue(40);
  bar->SetBarColor(1);
  bar->Save();
  EXPECT_EQ(CResourceList(&seas.Layout(), L"B_CGColoredBar_Marker_Values").NrElements(), 3u);
  // The markers are emptied in memory after saving, so the three found after LoadSettings must
  // have come from the layout. Value 40 and colour 1 were also set when Save ran, but reading puts
  // them back to 0 and green.
  bar->SetMarkers(0, nullptr);
  bar->SetBarValue(40);
  bar->SetBarColor(1);
  bar->LoadSettings(&seas.Layout());
  EXPECT_DOUBLE_EQ(bar->Value(), 0);
  EXPECT_EQ(bar->BarColor(), kOk);
  ASSERT_EQ(bar->MarkerCount(), 3);
  EXPECT_DOUBLE_EQ(bar->Marker(2), 30);
}

TEST_F(ElementBarTest, ThePageRefusesAnEmptyRangeAndAppliesAValidOne) {
  auto* bar = AddBar<CGColoredBar>(L"CGColoredBar", L"B", 0.5f, 1);
  bar->SetBarValue(40);
  CGColoredBarPP* page = bar->BarPage();
  OpenPage(bar, page, L"zandrel-bar-page.png");
  // The slider position is the value's share of the range in percent, which for 0 to 100 is the
  // value itself.
  EXPECT_EQ(page->SendDlgItemMessageW(IDC_CB_SLIDER, TBM_GETPOS, 0, 0), 40);
  // The OK button shows its colour.
  CRect outer;
  page->GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(page->GetSafeHwnd(), picture.dc.GetSafeHdc());
  CRect button;
  page->GetDlgItem(IDC_CB_COLOR_OK)->GetWindowRect(&button);
  // GetWindowRect gives screen coordinates, while the picture starts at the page's own corner, so
  // that corner is subtracted.
  EXPECT_EQ(picture.Pixel(button.CenterPoint().x - outer.left, button.CenterPoint().y - outer.top), kOk);

  AfxSetMessageBoxSuppressed(true);
  page->SetDlgItemText(IDC_CB_MIN, L"50");
  page->SetDlgItemText(IDC_CB_MAX, L"10");
  // A minimum of 50 above a maximum of 10 keeps the page active, shows one message and restores
  // the module's range in the fields.
  EXPECT_FALSE(page->OnKillActive());
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Der Minimalwert muß kleiner als der Maximalwert sein!.");
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  // The module's range is back on the page.
  CString minimum;
  page->GetDlgItemText(IDC_CB_MIN, minimum);
  EXPECT_EQ(minimum, L"0");
  EXPECT_DOUBLE_EQ(page->PageMaximum(), 100);

  // A valid range: taken and written, and the value set from the slider.
  page->SetDlgItemText(IDC_CB_MIN, L"-100");
  page->SetDlgItemText(IDC_CB_MAX, L"300");
  page->SendDlgItemMessageW(IDC_CB_SLIDER, TBM_SETPOS, TRUE, 50);
  // OnKillActive checks the fields and has to accept them before OnApply is called.
  EXPECT_TRUE(page->OnKillActive());
  EXPECT_TRUE(page->OnApply());
  EXPECT_DOUBLE_EQ(bar->Minimum(), -100);
  EXPECT_DOUBLE_EQ(bar->Maximum(), 300);
  // Slider position 50 is half of the span of 400, so the value is -100 + 200 = 100.
  EXPECT_DOUBLE_EQ(bar->Value(), 100);
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGColoredBar_Range"),
            L"B_CGColoredBar_Range:\t-100.000000000 300.000000000 ");
}

}  // namespace elementbartest
