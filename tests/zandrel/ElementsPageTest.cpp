// A page with every drawing element: lines, the four bars, a picture and a
// metafile, drawn in both passes as the layout view draws them.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <gdiplus.h>

#include "fannulo/ResourceSea.h"
#include "framework/Picture.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace elementspagetest {

using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

// The test first writes a picture and a metafile into a folder, then fills the layout sea with the
// keys of all elements, adds the modules and draws the page twice. The files must exist and the
// sea must be saved in their folder before the modules are added, because these load their files
// by bare names.
TEST(ElementsPageTest, APageWithEveryElement) {
  AfxSetMessageBoxSuppressed(true);
  testsupport::TempFolder folder;
  CMemoryLayoutSeas seas;
  CResourceSea& sea = seas.Layout();
  // Saving gives the layout a place on disk, and the names picture.png and logo.wmf are resolved
  // against it.
  sea.SaveAs((folder / L"layout.sea").c_str());
  {
    Gdiplus::Bitmap bitmap(400, 200, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    Gdiplus::LinearGradientBrush brush(Gdiplus::Point(0, 0), Gdiplus::Point(400, 200),
                                       Gdiplus::Color(255, 30, 60, 160), Gdiplus::Color(255, 240, 200, 40));
    graphics.FillRectangle(&brush, 0, 0, 400, 200);
    CLSID png;
    ASSERT_TRUE(AfxGetPngEncoder(&png));
    ASSERT_EQ(bitmap.Save((folder / L"picture.png").c_str(), &png, nullptr), Gdiplus::Ok);
  }
  {
    // With a path given, GDI writes the records straight to disk. Deleting the handle later frees
    // the memory but leaves the file, which the next block reads.
    HDC dc = CreateMetaFileW((folder / L"plain.wmf").c_str());
    HBRUSH brush = CreateSolidBrush(RGB(200, 60, 60));
    SelectObject(dc, brush);
    Ellipse(dc, 0, 0, 2000, 1000);
    DeleteMetaFile(CloseMetaFile(dc));
    DeleteObject(brush);
  }
  // The plain file behind a placeable header of box (0, 0, 2000, 1000).
  {
    HANDLE in = CreateFileW((folder / L"plain.wmf").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::uint8_t> records(GetFileSize(in, nullptr));
    DWORD read = 0;
    ReadFile(in, records.data(), static_cast<DWORD>(records.size()), &read, nullptr);
    CloseHandle(in);
    // The header has 22 bytes: the key, a zero handle, the box, 1440 units per inch as 0x05A0, and
    // zeros for the reserved field and the checksum. The loading expected below does not depend on
    // a computed checksum.
    std::vector<std::uint8_t> bytes = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xD0, 0x07, 0xE8, 0x03, 0xA0, 0x05,
                                       0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), records.begin(), records.end());
    HANDLE out = CreateFileW((folder / L"logo.wmf").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
  }
  // The sea's order is x, y, height, width, so this is a flat strip 6 units long and 0.05 high.
  sea.SetLine(L"L1_CGRectangle", L"0.2 0.2 0.05 6 0");
  sea.SetLine(L"L2_CGRectangle", L"0.2 0.5 2 2 0");
  // The value 63 sets all six line bits. The key is shared, so L1 and L2 both draw four edges and
  // two diagonals.
  sea.SetLine(L"_LineWidth", L"0.05 63");
  sea.SetLine(L"_CGLine_RGB", L"0 0 128");
  sea.SetLine(L"B1_CGRectangle", L"2.5 0.5 2 0.6 0");
  sea.SetLine(L"B2_CGRectangle", L"3.3 0.5 0.6 2.5 0");
  sea.SetLine(L"B3_CGRectangle", L"3.3 1.3 0.6 2.5 0");
  sea.SetLine(L"B4_CGRectangle", L"6 0.5 2 0.6 0");
  for (const wchar_t* bar : {L"B1", L"B2", L"B3", L"B4"}) {
    sea.SetLine(CString(bar) + L"_CGRectangle_RGB", L"225 225 225");
    sea.SetLine(CString(bar) + L"_CGFrame_Frame", L"0.02 0.03");
    sea.SetLine(CString(bar) + L"_CGFrame_RGB", L"60 60 60");
  }
  // Height is 1.5 and width 1. The picture is twice as wide as high, so drawing is expected to
  // widen it to 3; the metafile W1 starts with the same size.
  sea.SetLine(L"P1_CGRectangle", L"0.2 2.8 1.5 1 0");  // x, y, height, width
  sea.SetLine(L"P1_CGBmp", L"picture.png");
  sea.SetLine(L"W1_CGRectangle", L"3.5 2.8 1.5 1 0");
  sea.SetLine(L"W1_CGRectangle_RGB", L"255 255 255");
  sea.SetLine(L"W1_CGWmf", L"logo.wmf 1 1");
  sea.SetLine(L"W2_CGRectangle", L"6.8 2.8 1 1 0");
  // The name "-" means no file, so W2 shows its placeholder and raises no message.
  sea.SetLine(L"W2_CGWmf", L"- 1 1");

  CTestTopModule top;
  top.Make(L"P", &sea);
  top.Add<CGLine>(L"CGLine", L"L1");
  top.Add<CGLine>(L"CGLine", L"L2");
  auto* vertical = top.Add<CGColoredBar>(L"CGColoredBar", L"B1");
  auto* horizontal = top.Add<CGColoredHBar>(L"CGColoredHBar", L"B2");
  auto* leftRight = top.Add<CGColoredLRBar>(L"CGColoredLRBar", L"B3");
  auto* upDown = top.Add<CGColoredUDBar>(L"CGColoredUDBar", L"B4");
  const double markers[] = {25, 75};
  // The four pointers have different types, and a braced list in a range loop needs a single one,
  // hence the casts to the base class.
  for (CGColoredBar* bar : {static_cast<CGColoredBar*>(vertical), static_cast<CGColoredBar*>(horizontal),
                            static_cast<CGColoredBar*>(leftRight), static_cast<CGColoredBar*>(upDown)})
    bar->SetMarkers(2, markers);
  vertical->SetBarValue(60);
  horizontal->SetBarColor(2);
  horizontal->SetBarValue(40);
  leftRight->SetBarValue(70);
  upDown->SetBarColor(1);
  upDown->SetBarValue(30);
  auto* picture = top.Add<CGBmp>(L"CGBmp", L"P1");
  auto* metafile = top.Add<CGWmf>(L"CGWmf", L"W1");
  top.Add<CGWmf>(L"CGWmf", L"W2");
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_TRUE(metafile->Loaded());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());

  DibCanvas canvas(720, 470);
  for (int pass = 0; pass < 2; ++pass) {  // the first drawing adapts the widths
    // The canvas is cleared in each round, so the saved picture shows just the second one, in
    // which the widths already fit.
    canvas.Fill(RGB(255, 255, 255));
    top.OnDraw(&canvas.dc);
    Gdiplus::Graphics graphics(canvas.dc.GetSafeHdc());
    top.OnDrawPlus(&graphics, 1.0f);
  }
  EXPECT_FLOAT_EQ(picture->Width(), 3);
  EXPECT_FLOAT_EQ(metafile->Width(), 3);
  // After widening, W1 covers x 350 to 650 and y 280 to 430, which puts its centre at (500, 355).
  EXPECT_EQ(canvas.Pixel(500, 355), RGB(200, 60, 60));  // the ellipse's middle
  // The bar stands between y 50 and y 250, so this point is 30 above its lower edge, well within a
  // value of 60.
  EXPECT_EQ(canvas.Pixel(280, 220), RGB(0, 255, 0));    // the vertical bar's filled part
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-elements.png"));
  AfxSetMessageBoxSuppressed(false);
}

}  // namespace elementspagetest
