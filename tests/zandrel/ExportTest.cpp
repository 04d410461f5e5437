// Picture export of a module: the metafile's description and margin dot,
// files written whole or not at all, the clipboard's two formats, and the
// folder the file dialog remembers.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resource.h"
#include "support/FailingStep.h"
#include "support/GraphModSupport.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace graphmodexporttest {

using graphmodtest::CEmfRecords;
using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

// The rectangle R1, with the user interface name Box, sits in a top module over an in-memory
// layout. The folder carries the process id, so test processes running at the same time do not
// meet in it. A test may leave behind just picture.wmf and picture.png: TearDown deletes these two
// by name, and RemoveDirectoryW fails on a folder that still holds anything else.
class ExportTest : public testing::Test {
protected:
  void SetUp() override {
    // A box that waited for a click would stop the run. While boxes are suppressed, their text can
    // still be read with AfxGetLastMessageBoxText.
    AfxSetMessageBoxSuppressed(true);
    top = new CTestTopModule;
    top->Make(L"P1", &seas.Layout());
    // The order is x, y, height, width, so this box is 2 wide and 1 high. The line has to be in
    // the layout before Add, because the new rectangle takes its position from it.
    seas.Layout().SetLine(L"R1_CGRectangle", L"0.5 0.5 1 2 0");
    r1 = top->Add<CGRectangle>(L"CGRectangle", L"R1");
    r1->SetUserIfName(L"Box");
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"zandrel_export_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  void TearDown() override {
    // R1 hangs in the tree of top and is not deleted on its own. The layout is a member of the
    // fixture and so outlives the tree that points to it.
    delete top;
    for (const wchar_t* name : {L"\\picture.wmf", L"\\picture.png"})
      DeleteFileW((folder + name).c_str());
    RemoveDirectoryW(folder.c_str());
    AfxSetMessageBoxSuppressed(false);
  }
  std::vector<std::uint8_t> Bytes(const std::wstring& path) const {
    const testsupport::Bytes bytes = testsupport::ReadFileBytes(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }

  CMemoryLayoutSeas seas;
  CTestTopModule* top = nullptr;
  CGRectangle* r1 = nullptr;
  std::wstring folder;
};

TEST_F(ExportTest, WithoutAPageWindowNothingIsWritten) {
  top->CloseWindow();
  const std::wstring path = folder + L"\\picture.wmf";
  // The first argument picks the format, 0 for the metafile and 1 for PNG. The second picks the
  // target, true for the file at the path and false for the clipboard.
  EXPECT_FALSE(r1->ExportAlsGrafikDatei(0, true, path.c_str()));
  EXPECT_EQ(AfxGetLastMessageBoxText(), LoadZandrelString(IDS_GM_METAFILE_ERROR));
  // The resource comparison above would still pass after the string was edited. This literal pins
  // the exact text.
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"An error occured while creating Windows Metafile.");
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ExportTest, TheDescriptionNamesTheModuleAndThePage) {
  // The length is given because the text holds nulls: 3 letters, a null, 2 letters and two more
  // nulls make 8. Without it CString would stop after Box.
  EXPECT_EQ(r1->MetafileDescription(L"Box"), CString(L"Box\0P1\0\0", 8));
  // A long name is cut to 200 characters before its null, so the first 201 characters of the
  // result are 200 times x and one null.
  EXPECT_EQ(r1->MetafileDescription(CString(L'x', 250)).Left(201), CString(L'x', 200) + CString(L"\0", 1));
}

TEST_F(ExportTest, TheChosenFolderIsRemembered) {
  // The folder is what stands before the last backslash, without that backslash. A bare file name
  // has no folder, and in the last case the part before the backslash is empty, so neither stores
  // a value.
  const struct {
    const wchar_t* path;
    const wchar_t* stored;  // null: nothing stored
  } cases[] = {{L"C:\\x.png", L"C:"}, {L"C:\\pictures\\day 1\\x.png", L"C:\\pictures\\day 1"}, {L"x.png", nullptr},
               {L"\\x.png", nullptr}};
  for (const auto& c : cases) {
    // Without this a value stored by the previous case would still be there when a null case
    // expects no entry.
    seas.Application().Delete(L"WmfExportDirectory");
    CGraphMod::RememberExportFolder(&seas.Application(), c.path);
    if (c.stored)
      EXPECT_EQ(seas.Application().LookupGetString(L"WmfExportDirectory", 0, L"?"), c.stored) << c.path;
    else
      EXPECT_FALSE(seas.Application().HasEntry(L"WmfExportDirectory")) << c.path;
  }
}

TEST_F(ExportTest, AMetafileFileHoldsTheModuleAndTheMarginDot) {
  const std::wstring path = folder + L"\\picture.wmf";
  ASSERT_TRUE(r1->ExportAlsGrafikDatei(0, true, path.c_str()));
  const std::vector<std::uint8_t> bytes = Bytes(path);
  ASSERT_GT(bytes.size(), 100u);
  const CEmfRecords records(bytes);
  ASSERT_FALSE(records.All().empty());
  EXPECT_EQ(records.All().front().type, static_cast<std::uint32_t>(EMR_HEADER));
  const CRect bounds = r1->BoundingRect(true);
  // 0.5 becomes 50 units, and adding the width of 200 and the height of 100 gives 250 and 150.
  EXPECT_EQ(bounds, CRect(50, 50, 250, 150));
  bool dot = false;
  bool box = false;
  for (const auto& fill : records.Fills()) {
    // The dot is a nearly white square of 3 by 3 units outside the module, here from (260, 155) to
    // (263, 158).
    dot = dot || (fill.first == RGB(0xFE, 0xFE, 0xFE) &&
                  fill.second == CRect(bounds.right + 10, bounds.bottom + 5, bounds.right + 13, bounds.bottom + 8));
    // The rectangle fills in its own coordinates, starting at zero, while the dot is placed in
    // page coordinates. The grey is the colour it has when the layout names none.
    box = box || (fill.first == RGB(128, 128, 128) && fill.second == CRect(0, 0, 200, 100));
  }
  EXPECT_TRUE(dot);
  EXPECT_TRUE(box);

  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  wchar_t description[64] = {};
  const UINT length = GetEnhMetaFileDescriptionW(metafile, 64, description);
  DeleteEnhMetaFile(metafile);
  // The returned length counts the closing null, so one is taken off to compare 7 characters. The
  // test for zero keeps the unsigned subtraction from wrapping round.
  EXPECT_EQ(std::wstring(description, length > 0 ? length - 1 : 0), std::wstring(L"Box\0P1\0", 7));
}

TEST_F(ExportTest, APngFileIsAPngPicture) {
  const std::wstring path = folder + L"\\picture.png";
  ASSERT_TRUE(r1->ExportAlsGrafikDatei(1, true, path.c_str()));
  const std::vector<std::uint8_t> bytes = Bytes(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<std::uint8_t>{0x89, 0x50, 0x4E, 0x47}));
}

TEST_F(ExportTest, AFailedWriteKeepsTheOldFileAndIsReported) {
  const std::wstring wmf = folder + L"\\picture.wmf";
  const std::wstring png = folder + L"\\picture.png";
  ASSERT_TRUE(testsupport::WriteFileBytes(wmf, testsupport::Bytes{'o', 'l', 'd'}));
  ASSERT_TRUE(testsupport::WriteFileBytes(png, testsupport::Bytes{'o', 'l', 'd'}));
  for (auto step : {FileIO::CAtomicFile::Step::Write, FileIO::CAtomicFile::Step::Flush,
                    FileIO::CAtomicFile::Step::Replace}) {
    // The object lives for one pass of the loop, so a single step fails at a time, and it does so
    // for both formats.
    testsupport::CFailingStep failing(step);
    EXPECT_FALSE(r1->ExportAlsGrafikDatei(0, true, wmf.c_str()));
    EXPECT_EQ(AfxGetLastMessageBoxText(), L"An error occured while creating Windows Metafile.");
    EXPECT_FALSE(r1->ExportAlsGrafikDatei(1, true, png.c_str()));
    EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"Saving png picture to '") + png.c_str() + L"' failed.");
  }
  EXPECT_EQ(Bytes(wmf), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Bytes(png), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(testsupport::FileNamesIn(folder + L"\\").size(), 2u);  // no temporary file left
}

TEST_F(ExportTest, TheClipboardGetsAMetafileOrPngBytes) {
  ASSERT_TRUE(r1->ExportAlsGrafikDatei(0, false, nullptr));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // The clipboard has to be free again before the next export can put its data there.
  CloseClipboard();

  ASSERT_TRUE(r1->ExportAlsGrafikDatei(1, false, nullptr));
  // Registering a name a second time returns the same number, so this is the format the export
  // used.
  const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle still belongs to the clipboard. It is locked and read while the clipboard is open,
  // then unlocked but not freed.
  HANDLE data = GetClipboardData(pngFormat);
  ASSERT_NE(data, nullptr);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
  ASSERT_NE(bytes, nullptr);
  EXPECT_GT(GlobalSize(data), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 4), (std::vector<std::uint8_t>{0x89, 0x50, 0x4E, 0x47}));
  GlobalUnlock(data);
  CloseClipboard();
}

}  // namespace graphmodexporttest
