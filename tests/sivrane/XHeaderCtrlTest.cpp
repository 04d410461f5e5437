#include "XListTestSupport.h"

#include "support/DibCanvas.h"

#include <memory>

namespace {

using xlisttest::ListTest;

class HeaderTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    Fill(2);
    header = &list.m_xHeader;
    ASSERT_NE(header->m_hWnd, nullptr) << "the list subclasses its header";
    ASSERT_EQ(header->m_pListCtrl, &list);
    CRect client;
    header->GetClientRect(&client);
    height = client.Height();
    ASSERT_GT(height, 13);
    boxTop = (height - 13) / 2;
  }
  // The whole header painted into a fresh canvas.
  std::unique_ptr<DibCanvas> Paint() {
    auto canvas = std::make_unique<DibCanvas>(320, height, RGB(1, 2, 3));
    header->PaintTo(&canvas->dc);
    return canvas;
  }
  bool Same(const DibCanvas& a, const DibCanvas& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y))
          return false;
    return true;
  }
  CXHeaderCtrl* header = nullptr;
  int height = 0;
  int boxTop = 0;
};

TEST_F(HeaderTest, MarksAreValidatedAndRead) {
  EXPECT_EQ(list.GetHeaderCheckedState(0), 0) << "new columns carry no mark";
  struct Case {
    int column, mark;
    bool ok;
  } cases[] = {{0, 0, true}, {0, 6, true}, {2, 3, true}, {-1, 1, false},
               {3, 1, false}, {1, -1, false}, {1, 7, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(list.SetHeaderCheckedState(c.column, c.mark), c.ok) << c.column << "/" << c.mark;
    if (c.ok) {
      EXPECT_EQ(list.GetHeaderCheckedState(c.column), c.mark);
    }
  }
  EXPECT_EQ(list.GetHeaderCheckedState(3), -1);
  list.SetHeaderRemoveAllMarks();
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(list.GetHeaderCheckedState(c), 0);
}

// Each mark sits in a 13 x 13 box at the item's padded left edge (6).
TEST_F(HeaderTest, MarksAreDrawnInTheirColours) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  struct Case {
    int mark;
    int dx, dy;  // from the box's top-left corner
    COLORREF colour;
  } cases[] = {
      {1, 0, 0, RGB(51, 102, 153)},  {1, 6, 6, window},           // empty box
      {2, 9, 3, RGB(51, 153, 51)},   {2, 6, 6, RGB(51, 153, 51)},  // check mark
      {3, 6, 6, RGB(90, 192, 90)},   {3, 2, 2, window},            // mixed
      {4, 3, 3, RGB(153, 51, 51)},   {4, 6, 2, window},            // cross
      {5, 3, 0, RGB(51, 102, 153)},  {6, 0, 5, RGB(51, 102, 153)},  // arrows
  };
  for (const Case& c : cases) {
    list.SetHeaderCheckedState(0, c.mark);
    auto canvas = Paint();
    EXPECT_EQ(canvas->Pixel(6 + c.dx, boxTop + c.dy), c.colour)
        << "mark " << c.mark << " at " << c.dx << "," << c.dy;
  }
}

TEST_F(HeaderTest, UnknownMarksDrawNothingAndUseNoWidth) {
  list.SetHeaderCheckedState(0, 0);
  auto none = Paint();
  HDITEMW item{};
  item.mask = HDI_IMAGE;
  item.iImage = 7;
  header->SetItem(0, &item);
  auto seven = Paint();
  EXPECT_TRUE(Same(*none, *seven)) << "the text starts at the padded left edge";
  list.SetHeaderCheckedState(0, 1);
  auto box = Paint();
  EXPECT_FALSE(Same(*none, *box));
}

// In image-list mode image 0 cannot be shown; others are drawn at the left.
TEST_F(HeaderTest, ImageListMode) {
  CImageList images;
  ASSERT_TRUE(images.Create(12, 12, ILC_COLOR32, 2, 0));
  for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 12);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, 12, 12};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    ImageList_Add(images.GetSafeHandle(), bitmap, nullptr);
    DeleteObject(bitmap);
  }
  header->SetImageList(&images);
  EXPECT_EQ(header->m_sizeImage, CSize(12, 12));
  list.SetHeaderUseImageList(true);

  list.SetHeaderCheckedState(0, 0);
  auto zero = Paint();
  list.SetHeaderUseImageList(false);
  auto off = Paint();
  EXPECT_TRUE(Same(*zero, *off));

  list.SetHeaderUseImageList(true);
  list.SetHeaderCheckedState(0, 1);
  auto one = Paint();
  EXPECT_EQ(one->Pixel(6 + 5, (height - 12) / 2 + 5), RGB(0, 0, 255));
  header->SetImageList(nullptr);
}

TEST_F(HeaderTest, OwnerDrawnItemStaysEmpty) {
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  item.fmt = HDF_OWNERDRAW;
  header->SetItem(1, &item);
  auto canvas = Paint();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Inside the item, away from the separators and the frame.
  EXPECT_EQ(canvas->CountOther(102, 2, 197, height - 2, face), 0);
  EXPECT_GT(canvas->CountOther(2, 2, 97, height - 2, face), 0) << "a normal item shows its text";
}

TEST_F(HeaderTest, TextColourAndSeparators) {
  list.SetHeaderTextColor(RGB(255, 0, 0));
  auto canvas = Paint();
  EXPECT_GT(canvas->CountOther(0, 0, 100, height, RGB(255, 0, 0)), 0);
  int red = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 100; ++x)
      red += canvas->Pixel(x, y) == RGB(255, 0, 0);
  EXPECT_GT(red, 0);
  EXPECT_EQ(canvas->Pixel(99, height / 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas->Pixel(100, height / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  header->m_bDividers = false;
  auto plain = Paint();
  EXPECT_EQ(plain->Pixel(99, height / 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(HeaderTest, DirectColumnClickCountsADoubleClickTwice) {
  list.SetHeaderDirectColumnClick();
  CRect rect;
  header->GetItemRect(1, &rect);
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  header->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ReleaseCapture();
  const auto clicks = Messages(WM_XLISTCTRL_COLUMNCLICK);
  ASSERT_EQ(clicks.size(), 2u);
  for (const auto& click : clicks) {
    EXPECT_EQ(click.lParam, 1);
    EXPECT_EQ(click.wParam, 0u) << "the column's header mark";
  }
}

}  // namespace
