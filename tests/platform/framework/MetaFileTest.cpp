// Enhanced metafiles recorded through CMetaFileDC: the frame and the
// description in the header, a drawing played back where it was drawn, a
// metafile in a file, and the GDI objects a hundred of them leave behind.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/DibCanvas.h"

namespace {

const wchar_t kScopeDescription[] = L"Scope\0Pane\0";  // the literal adds the last zero

HENHMETAFILE RecordRedBox(const CRect& frame, LPCWSTR fileName = nullptr) {
  CMetaFileDC dc;
  if (!dc.CreateEnhanced(nullptr, fileName, &frame, kScopeDescription))
    return nullptr;
  dc.FillSolidRect(0, 0, 720, 405, RGB(255, 255, 255));
  CBrush red(RGB(255, 0, 0));
  CRect box(100, 50, 300, 150);
  dc.FillRect(&box, &red);
  return dc.CloseEnhanced();
}

std::vector<std::wstring> DescriptionOf(HENHMETAFILE metafile) {
  const UINT length = GetEnhMetaFileDescriptionW(metafile, 0, nullptr);
  std::vector<wchar_t> text(length + 1, L'\x1');
  GetEnhMetaFileDescriptionW(metafile, length, text.data());
  std::vector<std::wstring> parts;
  for (const wchar_t* p = text.data(); p < text.data() + length && *p; p += wcslen(p) + 1)
    parts.emplace_back(p);
  return parts;
}

}  // namespace

TEST(MetaFile, KeepsItsFrameAndDescriptionAndPlaysBackWhereDrawn) {
  const CRect frame = ScreenPixelsAsMetafileFrame(720, 405);
  HENHMETAFILE metafile = RecordRedBox(frame);
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  ASSERT_TRUE(GetEnhMetaFileHeader(metafile, sizeof header, &header));
  EXPECT_EQ(CRect(header.rclFrame.left, header.rclFrame.top, header.rclFrame.right, header.rclFrame.bottom), frame);
  EXPECT_EQ(DescriptionOf(metafile), (std::vector<std::wstring>{L"Scope", L"Pane"}));

  DibCanvas canvas(720, 405, RGB(0, 0, 255));
  const RECT target{0, 0, 720, 405};
  ASSERT_TRUE(PlayEnhMetaFile(canvas.dc.m_hDC, metafile, &target));
  EXPECT_EQ(canvas.Pixel(200, 100), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(101, 51), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(298, 148), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(97, 100), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(303, 100), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(200, 153), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(700, 400), RGB(255, 255, 255));
  DeleteEnhMetaFile(metafile);
}

TEST(MetaFile, RecordsIntoAFile) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"fx_scope_picture.emf";
  DeleteFileW(path.c_str());
  HENHMETAFILE metafile = RecordRedBox(ScreenPixelsAsMetafileFrame(720, 405), path.c_str());
  ASSERT_NE(metafile, nullptr);
  DeleteEnhMetaFile(metafile);
  HENHMETAFILE read = GetEnhMetaFileW(path.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(DescriptionOf(read), (std::vector<std::wstring>{L"Scope", L"Pane"}));
  DeleteEnhMetaFile(read);
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// A recording that is never closed goes with its object; closing twice
// gives nothing the second time; a second recording needs a new object.
TEST(MetaFile, ARecordingEndsOnce) {
  const long before = CountGdiObjects();
  {
    CMetaFileDC dc;
    ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    dc.Rectangle(0, 0, 10, 10);
  }
  EXPECT_EQ(CountGdiObjects(), before);
  CMetaFileDC dc;
  ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
  HENHMETAFILE metafile = dc.CloseEnhanced();
  EXPECT_NE(metafile, nullptr);
  EXPECT_EQ(dc.CloseEnhanced(), nullptr);
  DeleteEnhMetaFile(metafile);
}

TEST(MetaFile, AHundredMetafilesLeaveNoGdiObjectBehind) {
  const CRect frame = ScreenPixelsAsMetafileFrame(720, 405);
  DeleteEnhMetaFile(RecordRedBox(frame));
  const long before = CountGdiObjects();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 100; ++i) {
    HENHMETAFILE metafile = RecordRedBox(frame);
    ASSERT_NE(metafile, nullptr);
    DeleteEnhMetaFile(metafile);
  }
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  EXPECT_EQ(CountGdiObjects(), before);
}
