// The 8-bit palette image: sizes and headers, the ".bmp" file against a
// fixture built from the layout, colour tables, shifting, test rings,
// copies that own their pixels and drawing into a 32-bit DIB.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <cstring>

#include "support/ByteBuilder.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

TEST(CDib256, ResizeSetsStrideImageAndFileSizes) {
  CDib256 bild;
  EXPECT_EQ(bild.FileHeader().bfOffBits, 14u);  // until the first resize
  EXPECT_EQ(bild.NumColors(), 33u);
  EXPECT_EQ(bild.PixelRow(0), nullptr);
  EXPECT_FALSE(bild.WriteToFile(L"nowhere.bmp"));  // no pixels yet
  EXPECT_FALSE(bild.Resize(0, 3));
  ASSERT_TRUE(bild.Resize(10, 3));
  EXPECT_EQ(bild.Stride(), 12u);
  EXPECT_EQ(bild.InfoHeader().biSizeImage, 36u);
  EXPECT_EQ(bild.FileHeader().bfOffBits, 1078u);
  EXPECT_EQ(bild.FileHeader().bfSize, 1114u);
  EXPECT_EQ(bild.PixelRow(2) - bild.PixelRow(0), 24);

  bild.PixelRow(1)[3] = 7;
  ASSERT_TRUE(bild.Resize(10, 3));  // the same size keeps the pixels
  EXPECT_EQ(bild.PixelRow(1)[3], 7);
  const std::size_t kapazitaet = bild.Capacity();
  ASSERT_TRUE(bild.Resize(4, 2));  // smaller: the buffer stays
  EXPECT_EQ(bild.Capacity(), kapazitaet);
  EXPECT_EQ(bild.PixelRow(0)[0], 0);  // but the pixels start at 0
  // Pixel bytes that overflow the 32-bit header fields are refused.
  EXPECT_FALSE(bild.Resize(0x10000u, 0x10000u));
  EXPECT_FALSE(bild.Resize(0xFFFFFFFFu, 1));
  EXPECT_EQ(bild.Width(), 4u);
}

TEST(CDib256, WritesTheBitmapFileByteForByte) {
  CDib256 bild;
  ASSERT_TRUE(bild.Resize(5, 2));
  bild.PixelRow(0)[0] = 1;  // bottom row, first pixel
  bild.PixelRow(1)[4] = 32;
  testsupport::ByteBuilder b;
  b.U8('B').U8('M').U32(14 + 40 + 1024 + 16).U16(0).U16(0).U32(1078);
  b.U32(40).U32(5).U32(2).U16(1).U16(8).U32(0).U32(16).U32(0).U32(0).U32(0).U32(33);
  for (int i = 0; i < 32; ++i)
    b.U8(static_cast<std::uint8_t>(i * 8)).U8(static_cast<std::uint8_t>(i * 8)).U8(static_cast<std::uint8_t>(i * 8)).U8(0);
  b.Zeros(4 * (256 - 32));  // entry 32 black and the unset rest
  b.U8(1).Zeros(7);         // row 0 (bottom), stride 8
  b.Zeros(4).U8(32).Zeros(3);
  testsupport::TempFolder ordner;
  const std::wstring pfad = ordner / L"bild.bmp";
  ASSERT_TRUE(bild.WriteToFile(pfad.c_str()));
  EXPECT_EQ(testsupport::ReadFileBytes(pfad), b.Get());
  EXPECT_FALSE(bild.WriteToFile((ordner / L"fehlt\\bild.bmp").c_str()));  // no such folder
}

TEST(CDib256, ColorTablesTakeAtMost256AndKeepTheRest) {
  CDib256 bild;
  ASSERT_TRUE(bild.Resize(4, 4));
  std::vector<COLORREF> viele(300, RGB(10, 20, 30));
  bild.SetColorTable(viele.data(), 300);
  EXPECT_EQ(bild.InfoHeader().biClrImportant, 256u);
  EXPECT_EQ(bild.NumColors(), 256u);
  EXPECT_EQ(bild.ColorTable()[255].rgbRed, 10);
  EXPECT_EQ(bild.ColorTable()[255].rgbBlue, 30);

  CDib256 zwei;
  const COLORREF farben[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
  zwei.SetColorTable(farben, 2);
  EXPECT_EQ(zwei.NumColors(), 2u);
  EXPECT_EQ(zwei.ColorTable()[0].rgbRed, 255);
  EXPECT_EQ(zwei.ColorTable()[1].rgbBlue, 255);
  EXPECT_EQ(zwei.ColorTable()[2].rgbRed, 16);  // the grey ramp behind stays
}

TEST(CDib256, FillsDuplicatesShiftsAndDrawsRings) {
  CDib256 bild;
  ASSERT_TRUE(bild.Resize(6, 5));
  bild.CreateTestImage(40, 0);
  EXPECT_EQ(bild.PixelRow(0)[3], 3);   // distance 3
  EXPECT_EQ(bild.PixelRow(4)[3], 5);   // distance 5
  ASSERT_TRUE(bild.Resize(40, 1));
  bild.CreateTestImage(40, 0);
  EXPECT_EQ(bild.PixelRow(0)[33], 0);  // 33 colours: the palette repeats
  EXPECT_EQ(bild.PixelRow(0)[34], 1);
  CDib256 farblos;
  ASSERT_TRUE(farblos.Resize(4, 1));
  farblos.SetColorTable(nullptr, 0);
  farblos.PixelRow(0)[1] = 9;
  farblos.CreateTestImage(4, 0);  // no colour to take the remainder by: nothing
  EXPECT_EQ(farblos.PixelRow(0)[1], 9);

  ASSERT_TRUE(bild.Resize(6, 5));
  bild.ColorFill(4);
  EXPECT_EQ(bild.PixelRow(4)[5], 4);
  EXPECT_EQ(bild.PixelRow(4)[6], 0);  // the row's fill bytes stay
  for (unsigned y = 0; y < 5; ++y)
    std::memset(bild.PixelRow(y), static_cast<int>(10 + y), 6);
  bild.ShiftImage(2);
  const int erwartet[] = {10, 11, 10, 11, 12};  // rows 0, 1 keep their old content
  for (unsigned y = 0; y < 5; ++y)
    EXPECT_EQ(bild.PixelRow(y)[0], erwartet[y]) << y;
  bild.ShiftImage(5);  // the whole height or more: nothing
  EXPECT_EQ(bild.PixelRow(4)[0], 12);
  bild.DuplicateFirstRow(3);
  EXPECT_EQ(bild.PixelRow(2)[5], 10);
  EXPECT_EQ(bild.PixelRow(3)[5], 11);
}

TEST(CDib256, AnAssignedImageOwnsItsPixels) {
  CDib256 quelle;
  ASSERT_TRUE(quelle.Resize(8, 2));
  quelle.PixelRow(1)[2] = 5;
  quelle.SetRelevantRect(1, 0, 3, 2);
  CDib256 kopie;
  kopie = quelle;
  EXPECT_EQ(kopie.Width(), 8u);
  EXPECT_EQ(kopie.FileHeader().bfSize, quelle.FileHeader().bfSize);
  EXPECT_NE(kopie.PixelRow(0), quelle.PixelRow(0));
  EXPECT_EQ(kopie.PixelRow(1)[2], 5);
  quelle.PixelRow(1)[2] = 6;
  EXPECT_EQ(kopie.PixelRow(1)[2], 5);
  {
    CDib256 zweite(kopie);
    EXPECT_EQ(zweite.PixelRow(1)[2], 5);
  }  // each frees its own buffer: no double free below
  kopie = CDib256();
  EXPECT_EQ(kopie.PixelRow(0), nullptr);
}

TEST(CDib256, CopiesAndPaintsTheRelevantRectangle) {
  CDib256 bild;
  ASSERT_TRUE(bild.Resize(8, 6));
  const COLORREF farben[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
  bild.SetColorTable(farben, 3);
  bild.ColorFill(1);
  bild.PixelRow(0)[0] = 2;  // bottom-left pixel blue
  DibCanvas canvas(20, 20, RGB(0, 255, 0));
  const COLORREF gruen = RGB(0, 255, 0);
  ASSERT_TRUE(bild.CopyToDevice(&canvas.dc));
  EXPECT_EQ(canvas.Pixel(0, 5), RGB(0, 0, 255));  // rows bottom-up: row 0 at y 5
  EXPECT_EQ(canvas.Pixel(7, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(8, 0), gruen);

  canvas.Fill(gruen);
  bild.SetRelevantRect(2, 1, 5, 3);  // columns 2-4, rows 1-2 counted from the bottom
  ASSERT_TRUE(bild.CopyToDevice(&canvas.dc));
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, gruen), 6);
  EXPECT_EQ(canvas.Pixel(2, 3), RGB(255, 0, 0));  // device row height − bottom = 3
  EXPECT_EQ(canvas.Pixel(4, 4), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(5, 4), gruen);

  canvas.Fill(gruen);
  ASSERT_TRUE(bild.PaintToDevice(&canvas.dc, CRect(10, 10, 18, 16)));
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 20, gruen), 6);
  EXPECT_EQ(canvas.Pixel(12, 13), RGB(255, 0, 0));  // 10 + 6 − 3
  EXPECT_EQ(canvas.Pixel(14, 14), RGB(255, 0, 0));

  canvas.Fill(gruen);
  bild.ResetRelevantRect();
  ASSERT_TRUE(bild.PaintToDevice(&canvas.dc, CRect(0, 0, 16, 12)));  // stretched twice
  EXPECT_EQ(canvas.Pixel(0, 11), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(1, 10), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(2, 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(16, 0), gruen);
}
