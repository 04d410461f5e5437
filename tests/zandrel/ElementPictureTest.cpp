// The picture element: the width that follows the picture's aspect ratio,
// the "$" mark of a missing file, the GDI+ placeholder, and the page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <gdiplus.h>

#include <string>

#include "fannulo/ResourceSea.h"
#include "framework/Picture.h"
#include "ElementFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace elementpicturetest {

using graphmodtest::CMemoryLayoutSeas;

// A PNG file of width x height pixels in one colour.
bool WritePng(const std::wstring& path, int width, int height) {
  // The bitmap is filled with one opaque colour, so any point inside the drawn picture can be
  // compared exactly, whatever the scaling.
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&bitmap);
  graphics.Clear(Gdiplus::Color(255, 20, 90, 200));
  CLSID png;
  // Without a PNG encoder the result is false and no save is tried, so the callers' assertions
  // stop the test early.
  return AfxGetPngEncoder(&png) && bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// As the layout sea is saved in the test's folder, a bare picture name is found beside it. A test
// that needs a picture writes it before AddPicture, which returns with the file already loaded or
// its absence recorded.
class ElementPictureTest : public elementtest::ElementFileFixture {
protected:

  CGBmp* AddPicture(const wchar_t* name, float height, const CString& file) {
    CString line;
    // The width always starts at 2, so a width of 6 or 8 after drawing can only come from the
    // picture's proportions.
    line.Format(L"0.1 0.1 %g 2 0", height);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    seas.Layout().SetLine(CString(name) + L"_CGBmp", file);
    return top->Add<CGBmp>(L"CGBmp", name);
  }

};

TEST_F(ElementPictureTest, TheWidthFollowsThePicturesAspectRatio) {
  ASSERT_TRUE(WritePng(folder / L"wide.png", 400, 200));
  CGBmp* picture = AddPicture(L"B", 3, L"wide.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->ModuleName(), L"CGBmp");
  EXPECT_EQ(picture->SupportedDataSource(), 0x80u);
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  DibCanvas canvas(100, 100);
  // The drawing adapts the width, so each check follows a call to OnDraw. The picture is 400 by
  // 200, which turns height 3 into width 6 and height 4 into width 8; drawing once more changes
  // nothing.
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(picture->Width(), 6);
  picture->SetHeight(4);
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(picture->Width(), 8);
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(picture->Width(), 8);

  // The GDI+ pass draws the picture into the rectangle.
  DibCanvas plus(900, 500);
  {
    // The graphics object ends with this block, so its drawing is finished before the pixels are
    // read.
    Gdiplus::Graphics graphics(plus.dc.GetSafeHdc());
    top->OnDrawPlus(&graphics, 1.0f);
  }
  // At 8 by 4 units from 0.1 the picture covers x 10 to 810 and y 10 to 410, so x 850 lies to its
  // right.
  EXPECT_EQ(plus.Pixel(400, 200), RGB(20, 90, 200));
  EXPECT_EQ(plus.Pixel(850, 200), RGB(255, 255, 255));
}

TEST_F(ElementPictureTest, AMissingFileIsReportedOnceAndMarked) {
  CGBmp* picture = AddPicture(L"B", 3, L"gone.png");
  EXPECT_FALSE(picture->HasPicture());
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString(L"Error: file does not exist '") + (folder / L"gone.png").c_str() + L"'");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  // Saving carries the mark into the layout. The next module starts with such a name and raises no
  // second message.
  picture->Save();
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGBmp"), L"B_CGBmp:\t$gone.png ");
  AfxSetMessageBoxSuppressed(true);
  CGBmp* again = AddPicture(L"C", 3, L"$gone.png");
  EXPECT_FALSE(again->HasPicture());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

TEST_F(ElementPictureTest, WithoutAFileOnlyTheGdiplusPlaceholder) {
  CGBmp* picture = AddPicture(L"B", 1, L"");
  EXPECT_FALSE(picture->HasPicture());
  DibCanvas canvas(300, 200);
  top->OnDraw(&canvas.dc);
  // In this pass a module without a picture leaves the canvas untouched; the placeholder appears
  // in the GDI+ pass below.
  EXPECT_EQ(canvas.CountOther(0, 0, 300, 200, RGB(255, 255, 255)), 0);
  {
    Gdiplus::Graphics graphics(canvas.dc.GetSafeHdc());
    top->OnDrawPlus(&graphics, 1.0f);
  }
  // The module covers (10, 10) to (210, 110), so this is its middle, and the next point lies
  // outside.
  EXPECT_NE(canvas.Pixel(110, 60), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(250, 150), RGB(255, 255, 255));
}

TEST_F(ElementPictureTest, ThePageTakesAFileAndWritesTheKeyForTheSameFileAgain) {
  ASSERT_TRUE(WritePng(folder / L"wide.png", 400, 200));
  CGBmp* picture = AddPicture(L"B", 3, L"-");
  CGBmpPP* page = picture->PicturePage();
  OpenPage(picture, page, L"zandrel-picture-page.png");

  page->SetDlgItemText(IDC_BMP_FILE, (folder / L"wide.png").c_str());
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(picture->FileName(), L"wide.png");
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGBmp"), L"B_CGBmp:\twide.png ");
  // The same file again, as the file dialog gives it: the name stays and
  // the key is written.
  seas.Layout().Delete(L"B_CGBmp");
  // The key was deleted just before, so finding it again proves that applying an unchanged name
  // still writes it.
  page->SetDlgItemText(IDC_BMP_FILE, (folder / L"wide.png").c_str());
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(picture->FileName(), L"wide.png");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"B_CGBmp"), L"B_CGBmp:\twide.png ");
}

}  // namespace elementpicturetest
