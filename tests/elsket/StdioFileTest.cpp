// The 64-bit stdio file beyond 4 GB, and the stdio file that keeps its
// failures instead of throwing them.
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include <string>

#include "elsket/SafeStdioFile.h"
#include "elsket/StdioFile64.h"
#include "support/TempFolder.h"

using testsupport::Exists;
using testsupport::ReadAll;
using testsupport::TempFolder;

namespace {

// Five times 2^30 is past 2^32, so neither this length nor a position near it fits in 32 bits. Cut
// to 32 bits the length would read as 1 GB, and the comparisons below would fail.
constexpr ULONGLONG kFiveGB = 5ULL << 30;

// A sparse file of 5 GB whose last four bytes are "tail".
bool MakeHugeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD ignored = 0;
  // The result is not checked: where the volume refuses sparse files, the write below still makes
  // a file of the same length, which then takes up its full space.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER at;
  // The four bytes start at 5 GB minus 4, so the end of the write sets the length to exactly 5 GB.
  at.QuadPart = static_cast<LONGLONG>(kFiveGB - 4);
  DWORD written = 0;
  // Nothing is written unless the pointer has moved, since a write at offset 0 would leave a file
  // of four bytes. The count is compared as well, and the handle is closed on success and failure
  // alike.
  const bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                  WriteFile(file, "tail", 4, &written, nullptr) && written == 4;
  CloseHandle(file);
  return ok;
}

TEST(StdioFile64, LengthAndSeekBeyondFourGigabytes) {
  TempFolder folder;
  const std::wstring path = folder / L"huge.rdt";
  ASSERT_TRUE(MakeHugeFile(path));

  CStdioFile64 file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(CStdioFile)));
  EXPECT_STREQ("CStdioFile64", file.GetRuntimeClass()->m_lpszClassName);

  // The position is set to 1000 before the length is asked for, so that a length found by seeking
  // to the end without coming back would show.
  file.Seek(1000, CFile::begin);
  EXPECT_EQ(kFiveGB, file.GetLength());
  EXPECT_EQ(1000u, file.GetPosition()) << "the length leaves the position where it was";

  EXPECT_EQ(kFiveGB - 4, file.Seek(static_cast<LONGLONG>(kFiveGB - 4), CFile::begin));
  char tail[4] = {};
  EXPECT_EQ(4u, file.Read(tail, 4));
  EXPECT_EQ(std::string("tail"), std::string(tail, 4));
  EXPECT_EQ(kFiveGB, file.GetPosition());
  // The read ended at 5 GB. Going back 2^30 - 1 bytes lands on 4 GB + 1, still beyond 32 bits. The
  // cast comes before the minus because negating the unsigned value would wrap.
  EXPECT_EQ((4ULL << 30) + 1, file.Seek(-static_cast<LONGLONG>((1ULL << 30) - 1), CFile::current));
  EXPECT_EQ(kFiveGB - 2, file.Seek(-2, CFile::end));
  file.Close();
}

TEST(StdioFile64, FailedSeekThrowsBadSeekWithTheFileName) {
  TempFolder folder;
  const std::wstring path = folder / L"small.bin";
  ASSERT_TRUE(testsupport::MakeFile(path, 10));
  CStdioFile64 file(path.c_str(), CFile::modeRead | CFile::typeBinary);
  // Origin 0 is the start of the file, where an offset of -5 would land in front of the first
  // byte. Origin 3 is none of begin, current and end (0, 1, 2), so it must fail even with offset
  // 0.
  for (UINT origin : {0u, 3u}) {
    try {
      file.Seek(origin == 0 ? -5 : 0, origin);
      ADD_FAILURE() << "no exception for origin " << origin;
    } catch (CFileException* e) {
      EXPECT_EQ(CFileException::badSeek, e->m_cause);
      EXPECT_NE(std::wstring::npos, std::wstring(e->m_strFileName.GetString()).find(L"small.bin"));
      // MFC throws its exceptions as pointers, and whoever catches one must release it with
      // Delete.
      e->Delete();
    }
  }
  EXPECT_EQ(0u, file.GetPosition());
}

// Fetches the expected text at run time, so the test holds in whatever language the system gives
// its messages.
CString SystemText(DWORD code) {
  return FileIO::GetLastErrorMessage(code);
}

TEST(SafeStdioFile, OpenFailureIsKeptAndTheObjectOpensAgain) {
  TempFolder folder;
  const std::wstring missing = folder / L"missing.txt";
  FileIO::CSafeStdioFile file;
  EXPECT_EQ(0, file.GetErrorCode());
  EXPECT_STREQ(L"", file.GetErrorMessage());

  EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead));
  EXPECT_EQ(static_cast<std::int32_t>(ERROR_FILE_NOT_FOUND), file.GetErrorCode());
  const std::wstring message = file.GetErrorMessage();
  EXPECT_NE(std::wstring::npos, message.find(L"missing.txt")) << message;
  const CString reason = SystemText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(reason.IsEmpty());
  // Ten characters are enough to recognise the reason and leave the end of the system's text out
  // of the comparison.
  EXPECT_NE(std::wstring::npos, message.find(reason.Left(10).GetString())) << message;

  // The same object is used after its failed open, so the kept error must not block a later one.
  // modeCreate now makes the file that was missing.
  ASSERT_TRUE(file.Open(missing.c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(3, file.Write("abc", 3));
  EXPECT_TRUE(file.CloseFile());
  EXPECT_TRUE(file.CloseFile()) << "nothing open: true at once";
  EXPECT_EQ("abc", ReadAll(missing));
}

TEST(SafeStdioFile, LinesWithAndWithoutTheirLineFeed) {
  TempFolder folder;
  const std::wstring path = folder / L"inbox.txt";
  FileIO::CSafeStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
  // The result counts characters with their line feed, before text mode widens it: "abc\n" and
  // "def" both give 4 but take five bytes on disk. A feed is added only where the text does not
  // end in one.
  EXPECT_EQ(4, file.WriteLine(CString(L"abc\n")));
  EXPECT_EQ(4, file.WriteLine(CString(L"def")));
  EXPECT_EQ(1, file.WriteLine(CString()));
  EXPECT_EQ(2, file.WriteLine(CString(L"\n\n")));
  file.Close();
  EXPECT_EQ("abc\r\ndef\r\n\r\n\r\n\r\n", ReadAll(path)) << "text mode ends lines in CR LF";

  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  CString line;
  // The result is the length without the line feed, so an empty line gives 0 and stays distinct
  // from the -1 at the end of the file.
  EXPECT_EQ(3, file.ReadLine(line));
  EXPECT_STREQ(L"abc", line.GetString());
  EXPECT_EQ(3, file.ReadLine(line));
  EXPECT_EQ(0, file.ReadLine(line));
  EXPECT_EQ(0, file.ReadLine(line));
  EXPECT_EQ(0, file.ReadLine(line));
  EXPECT_EQ(-1, file.ReadLine(line)) << "end of the file";
  EXPECT_EQ(0, file.GetErrorCode()) << "the end of the file is no error";
}

TEST(SafeStdioFile, FailuresOfReadsAndWritesAreKept) {
  TempFolder folder;
  const std::wstring path = folder / L"data.bin";
  ASSERT_TRUE(testsupport::MakeFile(path, 8));

  FileIO::CSafeStdioFile file;
  char buffer[16];
  // Nothing open: every stream operation fails without touching a stream.
  EXPECT_EQ(-1, file.Read(buffer, 4));
  EXPECT_EQ(-1, file.Write("x", 1));
  EXPECT_EQ(-1, file.WriteLine(CString(L"x")));
  CString line;
  EXPECT_EQ(-1, file.ReadLine(line));
  EXPECT_EQ(static_cast<std::int32_t>(ERROR_INVALID_HANDLE), file.GetErrorCode());

  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  EXPECT_EQ(8, file.Read(buffer, sizeof buffer));
  EXPECT_EQ(0, file.Read(buffer, sizeof buffer)) << "end of the file";
  file.SeekToBegin();
  EXPECT_EQ(-1, file.Write("abcd", 4)) << "a file opened for reading";
  EXPECT_STRNE(L"", file.GetErrorMessage());
  EXPECT_NE(0, file.GetErrorCode());

  // Through the base class the failure gives no bytes and no exception.
  CFile& base = file;
  // This Write returns nothing, so an exception would be the only sign of failure here, and one
  // that escaped would fail the test.
  base.Write("abcd", 4);
  file.Close();
  // The base class returns an unsigned count, which has no room for -1, so a failed read gives 0.
  EXPECT_EQ(0u, base.Read(buffer, 4));
}

TEST(SafeStdioFile, RemoveAndRenameAreRefusedWhileAFileIsOpen) {
  TempFolder folder;
  const std::wstring a = folder / L"a.txt";
  const std::wstring b = folder / L"b.txt";
  const std::wstring other = folder / L"other.txt";
  ASSERT_TRUE(testsupport::MakeFile(a, 1));
  ASSERT_TRUE(testsupport::MakeFile(other, 1));

  FileIO::CSafeStdioFile file;
  ASSERT_TRUE(file.Open(other.c_str(), CFile::modeRead));
  // The open file is other.txt, neither of the two names passed, so the refusal depends on the
  // object having a file open and not on which file it is.
  EXPECT_FALSE(file.Rename(a.c_str(), b.c_str()));
  EXPECT_FALSE(file.Remove(a.c_str()));
  EXPECT_EQ(0, file.GetErrorCode()) << "a refusal leaves the error alone";
  EXPECT_TRUE(Exists(a));
  file.Close();

  EXPECT_TRUE(file.Rename(a.c_str(), b.c_str()));
  EXPECT_FALSE(Exists(a));
  EXPECT_TRUE(file.Remove(b.c_str()));
  EXPECT_FALSE(Exists(b));
  EXPECT_FALSE(file.Remove(b.c_str()));
  EXPECT_EQ(static_cast<std::int32_t>(ERROR_FILE_NOT_FOUND), file.GetErrorCode());
  EXPECT_FALSE(file.Rename(a.c_str(), b.c_str()));
}

}  // namespace
