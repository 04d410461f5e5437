// The user-defined colour table: ".clt" files built byte by byte and read by
// path or through the file dialog, the first use of mode 7 in the process,
// the error for an unreadable file and the stored path.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BelqoraTestSupport.h"

using belqoratest::QuadBytes;

namespace {

// Tests of the user colour table, run against a temporary folder that serves as the default
// folder. A test puts a file there, or arms the file dialog with an answer, then lets ColorTables
// read it or switches an image to UserDefined, and checks image rows, stored key and message
// boxes. Message boxes are suppressed during a test, so an error is recorded instead of stopping
// the run. Entry n of a file lands in image row 32 - n, and the bytes of a row are blue, green,
// red, 0.
class UserColorTableTest : public ::testing::Test {
protected:
  void SetUp() override { AfxSetMessageBoxSuppressed(true); }
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }

  // The user map as an image shows it; the dialog, should the first use of
  // mode 7 ask, is cancelled.
  std::vector<std::vector<std::uint8_t>> UserMap() {
    // Marking the table as consulted keeps SetColorMap from reading the stored file or opening the
    // dialog, so the map shows just what the test has loaded.
    if (!ColorTables::UserTableConsulted())
      ColorTables::SetUserTableConsulted();
    CDibArea area;
    area.SetColorMap(ColorTables::UserDefined);
    std::vector<std::vector<std::uint8_t>> map;
    for (int i = 0; i < 33; ++i)
      map.push_back(QuadBytes(area.ColorTable()[i]));
    return map;
  }

  // A fresh area with no SetColorMap call supplies the reference, so the tests need no copy of all
  // 33 rows.
  std::vector<std::vector<std::uint8_t>> StandardMap() {
    CDibArea area;
    std::vector<std::vector<std::uint8_t>> map;
    for (int i = 0; i < 33; ++i)
      map.push_back(QuadBytes(area.ColorTable()[i]));
    return map;
  }

  // The fallback "(none)" tells a key that was never written from one that holds a path.
  std::wstring Key() { return seas.Application().LookupGetString(ColorTables::kUserTableKey, 0, L"(none)").GetString(); }

  belqoratest::CSeasInTempFolder seas;
};

}  // namespace

TEST_F(UserColorTableTest, AFileWithTwoEntriesChangesOnlyThoseRows) {
  seas.Write(L"two.clt", "0:\t255 0 0\r\n1:\t0 255 0\r\n");
  ASSERT_TRUE(ColorTables::ReadUserColorTableFile(L"two.clt"));
  // Starting from the standard map means the comparison also covers the 31 rows the file does not
  // name.
  std::vector<std::vector<std::uint8_t>> expected = StandardMap();
  expected[32] = {0x00, 0x00, 0xFF, 0x00};  // entry "0", the no-data colour
  expected[31] = {0x00, 0xFF, 0x00, 0x00};  // entry "1", the highest values
  EXPECT_EQ(UserMap(), expected);
  // A successful read reports nothing to the user.
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

// Only the low byte of a value reaches the image; a missing or non-numeric
// value gives 0.
TEST_F(UserColorTableTest, ValuesAreCutToTheirLowByte) {
  seas.Write(L"values.clt", "32:\t300 -1 7\r\n16:\tabc\r\n5:\t9\r\n");
  ASSERT_TRUE(ColorTables::ReadUserColorTableFile(L"values.clt"));
  // The table keeps the full 300; the cut happens only when an image builds its map.
  EXPECT_EQ(ColorTables::UserTableValue(32, 0), 300);
  const std::vector<std::vector<std::uint8_t>> map = UserMap();
  // Entry 32 is row 32 - 32 = 0. Its red 300 is 0x12C, whose low byte is 0x2C = 44; -1 gives 0xFF
  // for green, and blue stays 7.
  EXPECT_EQ(map[0], (std::vector<std::uint8_t>{7, 0xFF, 44, 0}));
  EXPECT_EQ(map[32 - 16], (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // A single number is the red value, so 9 stands third and green and blue are 0.
  EXPECT_EQ(map[32 - 5], (std::vector<std::uint8_t>{0, 0, 9, 0}));
}

TEST_F(UserColorTableTest, TheFirstUserModeWithoutAFileAsksAndACancelShowsStandard) {
  // An armed answer is used up when the dialog opens, so IsArmed tells afterwards whether it was
  // shown.
  CFileDialogSeam::CancelNext();
  CDibArea area;
  area.SetColorMap(ColorTables::UserDefined);
  EXPECT_FALSE(CFileDialogSeam::IsArmed()) << "the dialog was shown";
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_TRUE(request.bOpenFileDialog);
  EXPECT_EQ(std::wstring(request.strTitle), L"Load color table definition");
  EXPECT_EQ(std::wstring(request.strFilter), L"Color tables (*.clt)|*.clt|All Files (*.*)|*.*||");
  EXPECT_EQ(std::wstring(request.strInitialDir), std::wstring(CSeaBase::DefaultPath()));
  EXPECT_TRUE(request.dwFlags & OFN_FILEMUSTEXIST);
  // Row 0 is the standard entry 32: red 30, green 0, blue 80.
  EXPECT_EQ(QuadBytes(area.ColorTable()[0]), (std::vector<std::uint8_t>{0x50, 0x00, 0x1E, 0x00}));
  EXPECT_EQ(Key(), L"(none)");

  // This answer is armed only to be left over: the cancelled first use already counts as
  // consulted.
  CFileDialogSeam::CancelNext();
  CDibArea second;
  second.SetColorMap(ColorTables::UserDefined);
  EXPECT_TRUE(CFileDialogSeam::IsArmed()) << "the second use asks nothing";
}

TEST_F(UserColorTableTest, TheFirstUserModeReadsTheStoredFile) {
  seas.Write(L"stored.clt", "1:\t1 2 3\r\n");
  // The key holds a bare file name, which is looked up in the default folder.
  seas.Application().LookupSetString(ColorTables::kUserTableKey, L"stored.clt", 0);
  // Were the dialog opened by mistake, it would take this answer and the IsArmed check below would
  // fail.
  CFileDialogSeam::CancelNext();
  CDibArea area;
  area.SetColorMap(ColorTables::UserDefined);
  EXPECT_TRUE(CFileDialogSeam::IsArmed()) << "a stored file is read without asking";
  EXPECT_EQ(QuadBytes(area.ColorTable()[31]), (std::vector<std::uint8_t>{3, 2, 1, 0}));
}

TEST_F(UserColorTableTest, AnUnreadableFileShowsItsAbsolutePathAndLeavesTheKey) {
  seas.Application().LookupSetString(ColorTables::kUserTableKey, L"missing.clt", 0);
  CDibArea area;
  area.SetColorMap(ColorTables::UserDefined);
  // The box comes from SetColorMap itself, as the first use tries the stored path.
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Error while reading file\n" + seas.Folder() + L"missing.clt.");
  // The type also carries button flags, so only the icon bits are compared.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(Key(), L"missing.clt");
  EXPECT_EQ(QuadBytes(area.ColorTable()[31]), (std::vector<std::uint8_t>{0x82, 0x96, 0xFF, 0x00})) << "U unchanged";
}

TEST_F(UserColorTableTest, ChoosingAFileBelowTheDefaultFolderStoresItRelative) {
  CreateDirectoryW((seas.Folder() + L"tables").c_str(), nullptr);
  const std::wstring path = seas.Write(L"tables\\warm.clt", "2:\t10 20 30\r\n");
  // The dialog returns an absolute path; the part up to the default folder must be gone from the
  // key.
  CFileDialogSeam::AnswerNext(path.c_str());
  CDibArea area;
  EXPECT_TRUE(area.ChooseUserColorTable());
  EXPECT_EQ(Key(), L"tables\\warm.clt");
  // Choosing also loads the file: component 2 of entry 2 is its blue value, 30.
  EXPECT_EQ(ColorTables::UserTableValue(2, 2), 30);
}

TEST_F(UserColorTableTest, ChoosingAFileElsewhereStoresItsAbsolutePath) {
  // A second temporary folder lies outside the default folder, so no relative path is stored.
  testsupport::TempFolder other;
  const std::wstring path = other.Path() + L"far.clt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  // The length 10 covers the text with its tab, CR and LF, without the terminating zero.
  WriteFile(file, "3:\t1 1 1\r\n", 10, &written, nullptr);
  // The file was opened without sharing, so it has to be closed before the table can read it.
  CloseHandle(file);
  CFileDialogSeam::AnswerNext(path.c_str());
  CDibArea area;
  EXPECT_TRUE(area.ChooseUserColorTable());
  EXPECT_EQ(Key(), path);
}

TEST_F(UserColorTableTest, ACancelledOrFailedChoiceLeavesTheKey) {
  seas.Application().LookupSetString(ColorTables::kUserTableKey, L"old.clt", 0);
  CFileDialogSeam::CancelNext();
  CDibArea area;
  EXPECT_FALSE(area.ChooseUserColorTable());
  // A file that vanished between choice and reading.
  CFileDialogSeam::AnswerNext((seas.Folder() + L"gone.clt").c_str());
  EXPECT_FALSE(area.ChooseUserColorTable());
  // The key changes only after a file has been chosen and read, so both failures leave the old
  // path.
  EXPECT_EQ(Key(), L"old.clt");
}

// Entries in the sea of an open file: rows 0 to 32 only.
TEST_F(UserColorTableTest, OnlyEntries0To32AreRead) {
  CResourceSea sea(4001);
  sea.Create();
  sea.SetLine(L"33", L"1 2 3");
  sea.SetLine(L"-1", L"1 2 3");
  sea.SetLine(L"07", L"1 2 3");
  sea.SetLine(L"32", L"4 5");
  // This overload takes entries from a sea that is already filled, with no path or dialog
  // involved.
  ColorTables::ReadUserColorTable(sea);
  EXPECT_EQ(ColorTables::UserTableValue(32, 0), 4);
  EXPECT_EQ(ColorTables::UserTableValue(32, 1), 5);
  EXPECT_EQ(ColorTables::UserTableValue(32, 2), 0) << "a missing field gives 0";
  // "07" is not "7": Standard's entry 7, (220, 90, 0), stays.
  EXPECT_EQ(ColorTables::UserTableValue(7, 0), 220);
  EXPECT_EQ(ColorTables::UserTableValue(7, 1), 90);
}
