// Picture conversion: a metafile as PNG bytes at its frame's size in the
// reference context's pixels or at a given size, the bytes in a movable
// global block for the clipboard, and the path-gradient placeholder fill.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/Picture.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A metafile framed 20 x 10 mm, red all over.
HENHMETAFILE PictureRedMetafile() {
  CMetaFileDC dc;
  // The frame is given in hundredths of a millimetre: 2000 by 1000 is 20 by 10 mm.
  const CRect frame(0, 0, 2000, 1000);
  if (!dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr))
    return nullptr;
  // The fill is in pixels and has to cover the frame: 400 over 20 mm and 200 over 10 mm are enough
  // up to 20 pixels per millimetre.
  dc.FillSolidRect(0, 0, 400, 200, RGB(255, 0, 0));
  // The handle passes to the caller, who frees it with DeleteEnhMetaFile.
  return dc.CloseEnhanced();
}

// Null means that no stream could be made. Bytes that are no picture can still give a bitmap
// object with an error status, so callers check GetLastStatus as well.
std::unique_ptr<Gdiplus::Bitmap> PictureDecode(const std::vector<BYTE>& png) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, png.size());
  memcpy(GlobalLock(block), png.data(), png.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  // TRUE hands the block over to the stream, which frees it with its last reference; freeing it
  // here too would be a double free.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)))
    return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
  stream->Release();  // the bitmap keeps its own reference while it lives
  return bitmap;
}

// Compares the four bytes, alpha included, one by one. The tolerance itself still counts as near:
// with 2, a difference of 2 passes and 3 does not.
bool PictureNear(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return false;
  }
  return true;
}

}  // namespace

TEST(PictureConversion, AMetafileBecomesPngAtItsFrameInScreenPixels) {
  CLSID encoder{};
  ASSERT_TRUE(AfxGetPngEncoder(&encoder));
  HENHMETAFILE metafile = PictureRedMetafile();
  ASSERT_NE(metafile, nullptr);

  HDC screen = GetDC(nullptr);
  // The expected size comes from the screen's own figures, so the test holds on different
  // monitors. A screen 1920 pixels and 480 mm wide gives 20 * 1920 / 480 = 80; the 20.0 keeps the
  // division from cutting off the fraction before lround.
  const int width = static_cast<int>(std::lround(20.0 * GetDeviceCaps(screen, HORZRES) / GetDeviceCaps(screen, HORZSIZE)));
  const int height = static_cast<int>(std::lround(10.0 * GetDeviceCaps(screen, VERTRES) / GetDeviceCaps(screen, VERTSIZE)));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(AfxGetMetafilePixelSize(metafile), CSize(width, height));

  std::vector<BYTE> png;
  ASSERT_EQ(AfxMetafileToPng(metafile, nullptr, png), AfxPngResult::Ok);
  const BYTE signature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  // Checked first, because the comparison below reads as many bytes as the signature has.
  ASSERT_GT(png.size(), sizeof signature);
  EXPECT_EQ(memcmp(png.data(), signature, sizeof signature), 0);
  {
    std::unique_ptr<Gdiplus::Bitmap> decoded = PictureDecode(png);
    ASSERT_TRUE(decoded && decoded->GetLastStatus() == Gdiplus::Ok);
    EXPECT_EQ(static_cast<int>(decoded->GetWidth()), width);
    EXPECT_EQ(static_cast<int>(decoded->GetHeight()), height);
    Gdiplus::Color centre;
    decoded->GetPixel(width / 2, height / 2, &centre);
    // Opaque red: the alpha must be full as well, not just the colour right.
    EXPECT_EQ(centre.GetValue(), 0xFFFF0000u);
  }

  // The clipboard's block: movable (its handle is no address) with the bytes.
  HGLOBAL block = AfxBytesToGlobal(png);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), png.size());
  void* bytes = GlobalLock(block);
  ASSERT_NE(bytes, nullptr);
  // For fixed memory the handle and the address would be the same, so a difference shows that the
  // block is movable.
  EXPECT_NE(bytes, static_cast<void*>(block));
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(memcmp(bytes, png.data(), png.size()), 0);
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(AfxBytesToGlobal(std::vector<BYTE>()), nullptr);

  // A size of one's own.
  ASSERT_EQ(AfxMetafileToPng(metafile, 40, 30, png), AfxPngResult::Ok);
  {
    std::unique_ptr<Gdiplus::Bitmap> decoded = PictureDecode(png);
    ASSERT_TRUE(decoded && decoded->GetLastStatus() == Gdiplus::Ok);
    EXPECT_EQ(decoded->GetWidth(), 40u);
    EXPECT_EQ(decoded->GetHeight(), 30u);
  }
  // A width of 0 is refused, and the bytes of the successful call before are cleared, so a caller
  // cannot mistake the old picture for a new one.
  EXPECT_EQ(AfxMetafileToPng(metafile, 0, 30, png), AfxPngResult::Failed);
  EXPECT_TRUE(png.empty());
  EXPECT_EQ(AfxMetafileToPng(nullptr, 40, 30, png), AfxPngResult::Failed);
  DeleteEnhMetaFile(metafile);
}

// A frame smaller than a pixel still gives a picture of one pixel; the size
// follows the reference context's resolution, here a memory context's.
TEST(PictureConversion, TheFrameSizeIsRoundedAndAtLeastOnePixel) {
  CMetaFileDC dc;
  // One hundredth of a millimetre each way. At 4 pixels per millimetre that is 0.04 pixels, which
  // rounds to 0 and has to be raised to 1.
  const CRect frame(0, 0, 1, 1);
  ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
  dc.SetPixel(0, 0, RGB(0, 0, 0));
  HENHMETAFILE tiny = dc.CloseEnhanced();
  ASSERT_NE(tiny, nullptr);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  EXPECT_EQ(AfxGetMetafilePixelSize(tiny, &memory), CSize(1, 1));
  DeleteEnhMetaFile(tiny);
  // Without a metafile the size is empty; the minimum of one pixel is for real metafiles.
  EXPECT_EQ(AfxGetMetafilePixelSize(nullptr), CSize(0, 0));
}

TEST(PictureConversion, ThePathGradientFillsTheRectangle) {
  Gdiplus::Bitmap canvas(100, 60, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&canvas);
  // The gradient's colours are partly transparent, so the expected values below hold just over
  // this opaque white.
  graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
  const Gdiplus::ARGB surround[5] = {0xC8FFFF00, 0xC800FF00, 0xC80000FF, 0xC8FF0000, 0xC8FFFF00};
  ASSERT_EQ(AfxFillPathGradient(graphics, Gdiplus::RectF(0, 0, 100, 60), 0x96B4B4DC, surround),
            Gdiplus::Ok);
  // Waits until the drawing has reached the bitmap, since the pixels are read from the canvas
  // directly and not through the graphics object.
  graphics.Flush(Gdiplus::FlushIntentionSync);

  // 0x96B4B4DC over white: each channel c * 150/255 + 255 * 105/255.
  const auto overWhite = [](int c) { return static_cast<Gdiplus::ARGB>(std::lround(c * 150.0 / 255 + 105)); };
  // 0xB4 is 180, and 180 * 150 / 255 + 105 gives 211; 0xDC is 220 and gives 234. The expected
  // centre is therefore 0xFFD3D3EA.
  const Gdiplus::ARGB centreOverWhite = 0xFF000000 | overWhite(0xB4) << 16 | overWhite(0xB4) << 8 | overWhite(0xDC);
  Gdiplus::Color pixel;
  canvas.GetPixel(50, 30, &pixel);
  EXPECT_TRUE(PictureNear(pixel.GetValue(), centreOverWhite))
      << std::hex << pixel.GetValue() << " for " << centreOverWhite;
  // One pixel inside each corner. Not being white shows that the fill reaches that far, and
  // differing from the centre shows that the colour changes on the way.
  for (const POINT corner : {POINT{1, 1}, POINT{98, 1}, POINT{98, 58}, POINT{1, 58}}) {
    canvas.GetPixel(corner.x, corner.y, &pixel);
    SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y << ": " << std::hex
                                    << pixel.GetValue());
    EXPECT_FALSE(PictureNear(pixel.GetValue(), 0xFFFFFFFF));
    EXPECT_FALSE(PictureNear(pixel.GetValue(), centreOverWhite));
  }
}
