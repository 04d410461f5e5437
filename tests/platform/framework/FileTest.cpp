/*
 * Exercises CFile, CStdioFile and CMemFile, the first two on real files. The fixture gives each of
 * its tests a folder of its own, and WriteBytes and ReadBytes go through plain CFile, so what text
 * mode writes or reads can be compared byte by byte. CauseOf turns a thrown file exception into a
 * number to compare. Inner braces close a file before its path is opened again, which matters
 * because a CFile without a share flag opens exclusively. The tests on memory files and on folder
 * names do without the folder.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/Printers.h"

namespace {

// A fresh folder below the system's temporary folder, removed with all its
// files after each test.
class FileTest : public testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    // The counter keeps folders apart when two tests start within the same clock tick.
    static LONG counter = 0;
    // The folder name ends in a backslash; Path and RemoveTree append to it directly and rely on
    // that.
    m_folder.Format(L"%sfwfile-%lu-%lu-%ld\\", temp, GetCurrentProcessId(), GetTickCount(),
                    InterlockedIncrement(&counter));
    // Creating a folder that exists fails, so a test does not start among the files of another
    // run.
    ASSERT_TRUE(CreateDirectoryW(m_folder, nullptr)) << GetLastError();
  }

  void TearDown() override { RemoveTree(m_folder); }

  // Empties the folder depth first, because RemoveDirectoryW takes only an empty one. The argument
  // must end in a backslash, which the recursive call adds.
  static void RemoveTree(const CString& folder) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(folder + L"*", &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        CString name = data.cFileName;
        // These two entries stand for the folder itself and its parent; following them would
        // recurse without end or leave the tree.
        if (name == L"." || name == L"..")
          continue;
        CString path = folder + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path + L"\\");
        } else {
          // DeleteFileW refuses a read-only file, and the SetStatus test leaves one behind.
          SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
          DeleteFileW(path);
        }
      } while (FindNextFileW(h, &data));
      // An open search keeps the folder in use, so it has to be closed before the folder is
      // removed.
      FindClose(h);
    }
    RemoveDirectoryW(folder);
  }

  CString Path(LPCWSTR name) const { return m_folder + name; }

  // Replaces a file that exists. The length comes from the string object, so zero bytes within it
  // are written too; the file is closed on return.
  void WriteBytes(LPCWSTR name, const std::string& bytes) const {
    CFile file(Path(name), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }

  std::string ReadBytes(LPCWSTR name) const {
    CFile file(Path(name), CFile::modeRead | CFile::shareDenyNone);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that has a result.
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
  }

  CString m_folder;
};

// Runs the action and gives the cause of the file exception it throws, or -1 when it throws
// nothing. Exceptions of other kinds pass through to the test.
template <typename F>
int CauseOf(F&& action) {
  try {
    action();
  } catch (CFileException* e) {
    // Copied first, since the exception may not be read after Delete.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

}  // namespace

TEST_F(FileTest, WritesReadsAndSeeks) {
  CFile file(Path(L"data.bin"), CFile::modeCreate | CFile::modeReadWrite);
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write("0123456789", 10);
  EXPECT_EQ(file.GetPosition(), 10u);
  EXPECT_EQ(file.GetLength(), 10u);
  EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 3), 3u);
  EXPECT_STREQ(buffer, "234");
  // Three bytes read from offset 2 leave the position at 5, and one back is 4.
  EXPECT_EQ(file.Seek(-1, CFile::current), 4u);
  EXPECT_EQ(file.Seek(-2, CFile::end), 8u);
  // At the end Read gives what is left, then nothing.
  EXPECT_EQ(file.Read(buffer, 16), 2u);
  EXPECT_EQ(file.Read(buffer, 16), 0u);
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  EXPECT_EQ(file.SeekToEnd(), 10u);
  // Eleven back from the end of ten bytes would be offset -1, which is refused.
  EXPECT_EQ(CauseOf([&] { file.Seek(-11, CFile::end); }), CFileException::badSeek);

  file.SetLength(4);
  EXPECT_EQ(file.GetLength(), 4u);
  file.SetLength(6);  // grows with zeros
  file.Flush();
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  // The explicit length 6 keeps the two zeros in the expected string; a plain literal would end at
  // the first one.
  EXPECT_EQ(ReadBytes(L"data.bin"), std::string("0123\0\0", 6));
}

TEST_F(FileTest, KnowsItsPathAndName) {
  CFile file;
  EXPECT_TRUE(file.Open(Path(L"name.txt"), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.GetFilePath(), Path(L"name.txt"));
  EXPECT_EQ(file.GetFileName(), CString(L"name.txt"));
  // The reopening below asks for the same path, which the exclusive first opening would block.
  file.Close();
  EXPECT_TRUE(file.GetFilePath().IsEmpty());
  // The object can be opened again.
  EXPECT_TRUE(file.Open(Path(L"name.txt"), CFile::modeRead));
}

TEST_F(FileTest, SixtyFourBitOffsets) {
  // 5 GiB is 5368709120 and does not fit 32 bits: an offset cut to them would come out as
  // 1073741824, so a lost upper half shows in each check.
  const ULONGLONG fiveGiB = 5ull << 30;
  {
    CFile file(Path(L"big.bin"), CFile::modeCreate | CFile::modeReadWrite);
    file.SetLength(fiveGiB);
    EXPECT_EQ(file.GetLength(), fiveGiB);
    EXPECT_EQ(file.Seek(static_cast<LONGLONG>(fiveGiB) - 4, CFile::begin), fiveGiB - 4);
    // Only the last four bytes are written; they end exactly at the length set before.
    file.Write("tail", 4);
    EXPECT_EQ(file.GetPosition(), fiveGiB);
  }
  // The stream class has to carry 64-bit offsets as well, here counted back from the end.
  CStdioFile stream(Path(L"big.bin"), CFile::modeRead | CFile::typeBinary);
  EXPECT_EQ(stream.GetLength(), fiveGiB);
  EXPECT_EQ(stream.Seek(-4, CFile::end), fiveGiB - 4);
  char tail[5] = {};
  EXPECT_EQ(stream.Read(tail, 4), 4u);
  EXPECT_STREQ(tail, "tail");
}

TEST_F(FileTest, OpenReportsFailuresThroughTheException) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(Path(L"missing.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(error.m_strFileName, Path(L"missing.txt"));
  // The same exception object is passed again, so the second failure must replace the first cause.
  // A missing folder on the way is badPath, not fileNotFound.
  EXPECT_FALSE(file.Open(Path(L"no\\such\\folder\\x.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
  // Without an exception object the failure is only the result.
  EXPECT_FALSE(file.Open(Path(L"missing.txt"), CFile::modeRead));
  // A failed open leaves the object closed, without a handle.
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(FileTest, CreateTruncatesUnlessTold) {
  WriteBytes(L"keep.txt", "old content");
  {
    CFile file(Path(L"keep.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(file.GetLength(), 11u);
    // The position after opening is 0, so the three bytes replace "old" and the other eight of the
    // eleven stay.
    file.Write("OLD", 3);
  }
  EXPECT_EQ(ReadBytes(L"keep.txt"), "OLD content");
  { CFile file(Path(L"keep.txt"), CFile::modeCreate | CFile::modeWrite); }
  // Opening with modeCreate alone has emptied the file, although nothing was written.
  EXPECT_EQ(ReadBytes(L"keep.txt"), "");
  // modeNoTruncate also creates a missing file.
  { CFile file(Path(L"new.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite); }
  CFileStatus status;
  EXPECT_TRUE(CFile::GetStatus(Path(L"new.txt"), status));
}

TEST_F(FileTest, ShareModesAreEnforced) {
  WriteBytes(L"shared.txt", "x");
  // The second opening denies nothing in each row, so the result depends on whether the first
  // one's share flag permits the access that the second asks for. In the third row, for example,
  // shareDenyWrite meets modeWrite and the opening fails.
  struct Case {
    UINT first;
    UINT second;
    bool secondOpens;
  } cases[] = {
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
      // Without a share flag the file is opened exclusively.
      {CFile::modeRead, CFile::modeRead | CFile::shareDenyNone, false},
  };
  for (const Case& c : cases) {
    // Opened anew in each round and closed at its end, so one row does not influence the next.
    CFile first(Path(L"shared.txt"), c.first);
    CFile second;
    CFileException error;
    EXPECT_EQ(second.Open(Path(L"shared.txt"), c.second, &error) != FALSE, c.secondOpens)
        << std::hex << c.first << " then " << c.second;
    if (!c.secondOpens) {
      EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    }
  }
}

TEST_F(FileTest, StatusRemoveAndRename) {
  WriteBytes(L"a.txt", "12345");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(Path(L"a.txt"), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_STREQ(status.m_szFullName, Path(L"a.txt"));
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  // The two minutes allow for a file system clock that differs a little from the system's.
  EXPECT_LE(std::llabs(status.m_mtime.GetTime() - CTime::GetCurrentTime().GetTime()), 120);

  SetFileAttributesW(Path(L"a.txt"), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CFile::GetStatus(Path(L"a.txt"), status));
  EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
  SetFileAttributesW(Path(L"a.txt"), FILE_ATTRIBUTE_NORMAL);

  {
    CFile open(Path(L"a.txt"), CFile::modeRead | CFile::shareDenyNone);
    CFileStatus byHandle;
    ASSERT_TRUE(open.GetStatus(byHandle));
    EXPECT_EQ(byHandle.m_size, 5u);
    // The status read by path and the one read through the open file must agree on the time.
    EXPECT_EQ(byHandle.m_mtime, status.m_mtime);
  }
  // The folder's name is passed with its closing backslash and has to be found all the same.
  ASSERT_TRUE(CFile::GetStatus(m_folder, status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);
  EXPECT_FALSE(CFile::GetStatus(Path(L"missing.txt"), status));

  CFile::Rename(Path(L"a.txt"), Path(L"b.txt"));
  EXPECT_FALSE(CFile::GetStatus(Path(L"a.txt"), status));
  EXPECT_EQ(ReadBytes(L"b.txt"), "12345");
  CFile::Remove(Path(L"b.txt"));
  EXPECT_FALSE(CFile::GetStatus(Path(L"b.txt"), status));

  // The file was removed just above, so both static calls must now throw.
  EXPECT_EQ(CauseOf([&] { CFile::Remove(Path(L"b.txt")); }), CFileException::fileNotFound);
  EXPECT_EQ(CauseOf([&] { CFile::Rename(Path(L"b.txt"), Path(L"c.txt")); }),
            CFileException::fileNotFound);
}

TEST_F(FileTest, StdioTextLinesRoundTrip) {
  {
    CStdioFile file(Path(L"lines.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(L"first line\n");
    file.WriteString(L"\n");
    // The literal is split because \x takes in as many hex digits as follow, and the f of the next
    // part is one.
    file.WriteString(L"Pr\x00FC" L"fstand\n");
    file.WriteString(L"no line end");
  }
  // Text mode writes UTF-8 without a mark.
  EXPECT_EQ(ReadBytes(L"lines.txt"), "first line\r\n\r\nPr\xC3\xBC" "fstand\r\nno line end");

  CStdioFile file(Path(L"lines.txt"), CFile::modeRead | CFile::typeText);
  CString line;
  // ReadString into a CString drops the line end. An empty line therefore gives TRUE with an empty
  // string, and only the result tells it from the end of the file.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L"first line"));
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L""));
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L"Pr\x00FC" L"fstand"));
  // A last line without a line end still counts as a line.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L"no line end"));
  EXPECT_FALSE(file.ReadString(line));
  // The failed read empties the string, so the previous line does not linger in it.
  EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, StdioTextReadSkipsAMarkAndTakesOtherLinesInTheAnsiCodePage) {
  // A mark, a UTF-8 line, then a line of code page 1252 bytes (not UTF-8).
  WriteBytes(L"mixed.txt", "\xEF\xBB\xBF\xC2\xB0" "C,m/s\xC2\xB2\r\n\xB0" "C,m/s\xB2\r\n");
  wchar_t ansiDegree = 0;
  // The expected character is asked from the system, since the ANSI code page differs between
  // machines.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xB0", 1, &ansiDegree, 1), 1);
  CStdioFile file(Path(L"mixed.txt"), CFile::modeRead | CFile::typeText);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L"\x00B0" L"C,m/s\x00B2"));
  // The encoding is judged line by line: the first line was valid UTF-8, while in this one the
  // byte B0 stands alone and is taken from the ANSI code page.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line[0], ansiDegree);
  // Seven bytes before the line end give seven characters, one for each.
  EXPECT_EQ(line.GetLength(), 7);
  EXPECT_FALSE(file.ReadString(line));

  // Only a leading mark is skipped; a file without one reads from its first byte.
  WriteBytes(L"plain.txt", "ab\r\n");
  CStdioFile plain(Path(L"plain.txt"), CFile::modeRead | CFile::typeText);
  ASSERT_TRUE(plain.ReadString(line));
  EXPECT_EQ(line, CString(L"ab"));
}

// The limit counts bytes of the file, not characters. The first call takes one byte and one
// sequence of three, the second the other sequence and the line feed, four bytes each time. A cut
// in the middle of a sequence would spoil the character on both sides.
TEST_F(FileTest, StdioBufferReadKeepsUtf8SequencesWhole) {
  // "a" and three characters of three bytes each; room for four bytes a call.
  WriteBytes(L"wide8.txt", "a\xE2\x84\x96\xE2\x84\x96\n");
  CStdioFile file(Path(L"wide8.txt"), CFile::modeRead | CFile::typeText);
  wchar_t buffer[5];
  ASSERT_NE(file.ReadString(buffer, 5), nullptr);
  EXPECT_STREQ(buffer, L"a\x2116");
  ASSERT_NE(file.ReadString(buffer, 5), nullptr);
  EXPECT_STREQ(buffer, L"\x2116\n");
  EXPECT_EQ(file.ReadString(buffer, 5), nullptr);
}

// A buffer of five takes four characters and the terminator, so "abcdef" comes as "abcd" and then
// "ef" with its line feed. The line feed is kept, unlike in the CString form, and its absence
// tells the caller that the line goes on.
TEST_F(FileTest, StdioBufferReadKeepsTheLineFeedAndCutsLongLines) {
  WriteBytes(L"text.txt", "abcdef\r\nxy\r\n");
  CStdioFile file(Path(L"text.txt"), CFile::modeRead | CFile::typeText);
  wchar_t buffer[5];
  ASSERT_NE(file.ReadString(buffer, 5), nullptr);
  EXPECT_STREQ(buffer, L"abcd");
  ASSERT_NE(file.ReadString(buffer, 5), nullptr);
  EXPECT_STREQ(buffer, L"ef\n");
  ASSERT_NE(file.ReadString(buffer, 5), nullptr);
  EXPECT_STREQ(buffer, L"xy\n");
  EXPECT_EQ(file.ReadString(buffer, 5), nullptr);
}

TEST_F(FileTest, StdioBinaryModeKeepsBytesAndReadsWideUnits) {
  {
    // Binary mode writes the wide characters as they are: six units of two bytes, low byte first,
    // make the twelve bytes expected below.
    CStdioFile file(Path(L"wide.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.WriteString(L"a\x4E00\r\nb\n");
  }
  EXPECT_EQ(ReadBytes(L"wide.txt"), std::string("a\0\x00\x4E\r\0\n\0b\0\n\0", 12));
  CStdioFile file(Path(L"wide.txt"), CFile::modeRead | CFile::typeBinary);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, CString(L"a\x4E00\r"));  // no translation in binary mode
  ASSERT_TRUE(file.ReadString(line));
  // Only the line feed ends a line here and is dropped; the carriage return of the line before
  // stayed in the text.
  EXPECT_EQ(line, CString(L"b"));
  EXPECT_FALSE(file.ReadString(line));

  file.SeekToBegin();
  char bytes[4];
  EXPECT_EQ(file.Read(bytes, 4), 4u);
  EXPECT_EQ(file.GetPosition(), 4u);
  EXPECT_EQ(file.GetLength(), 12u);
  EXPECT_EQ(file.GetPosition(), 4u);  // GetLength goes back where it was
}

TEST_F(FileTest, StdioReadAndWriteThroughTheBaseClass) {
  CStdioFile stdio;
  // The calls go through the base class and must still reach the stream version.
  CFile& file = stdio;
  ASSERT_TRUE(file.Open(Path(L"mix.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  file.Write("abc", 3);
  file.Flush();
  EXPECT_EQ(file.GetLength(), 3u);
  // A C stream needs a flush or a seek between writing and reading; this seek also brings the
  // position back to the first byte.
  file.SeekToBegin();
  char buffer[4] = {};
  EXPECT_EQ(file.Read(buffer, 3), 3u);
  EXPECT_STREQ(buffer, "abc");
  file.Close();
  // Shows that the derived Close ran through the base reference.
  EXPECT_EQ(stdio.m_pStream, nullptr);
  // Closing twice is harmless.
  file.Close();
}

TEST(MemFile, GrowsSeeksAndHandsOverItsBuffer) {
  // Five bytes go into a file that grows in steps of four, so the first write already has to
  // enlarge the buffer.
  CMemFile file(4);
  file.Write("hello", 5);
  EXPECT_EQ(file.GetLength(), 5u);
  // Seeking past the end is permitted and leaves the length alone; the write then makes it 8 + 1 =
  // 9.
  file.Seek(8, CFile::begin);
  file.Write("!", 1);  // a gap of zeros
  EXPECT_EQ(file.GetLength(), 9u);
  file.SeekToBegin();
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 16), 9u);
  EXPECT_EQ(std::string(buffer, 9), std::string("hello\0\0\0!", 9));
  EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  file.SetLength(2);
  EXPECT_EQ(file.GetLength(), 2u);
  // The position lay behind the new end and is drawn back to it.
  EXPECT_EQ(file.GetPosition(), 2u);
  // Detach hands the buffer to the caller, who must free it with free(). The file is empty
  // afterwards and no longer refers to it.
  BYTE* data = file.Detach();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, "he", 2), 0);
  free(data);
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, AFixedBufferOfTheCallerDoesNotGrow) {
  BYTE buffer[4] = {'w', 'x', 'y', 'z'};
  // The buffer's four bytes count as content from the start, and writes go straight into the
  // caller's array.
  CMemFile file(buffer, 4);
  EXPECT_EQ(file.GetLength(), 4u);
  file.Write("AB", 2);
  EXPECT_EQ(buffer[0], 'A');
  bool outOfMemory = false;
  try {
    // Position 2 and three more bytes would need five of the four places. Since the buffer may not
    // grow, the write throws a memory exception, not a file exception.
    file.Write("CDE", 3);
  } catch (CMemoryException* e) {
    outOfMemory = true;
    e->Delete();
  }
  EXPECT_TRUE(outOfMemory);
  // The caller's own array comes back; it lies on the stack and is not to be freed.
  EXPECT_EQ(file.Detach(), buffer);
}



// Readers parse a memory file's bytes in place: the file lends what lies at
// its position, never beyond its end, and moves past it; a file on disk
// lends nothing.
TEST(MemFile, LendsItsBytesForReading) {
  BYTE buffer[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  CMemFile file(buffer, 6);
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferCheck), static_cast<UINT>(CFile::bufferDirect));
  file.Seek(1, CFile::begin);
  void* start = nullptr;
  void* max = nullptr;
  // Three bytes from position 1 are the range from buffer + 1 up to, not including, buffer + 4.
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferRead, 3, &start, &max), 3u);
  EXPECT_EQ(start, buffer + 1);
  EXPECT_EQ(max, buffer + 4);
  EXPECT_EQ(file.GetPosition(), 4u);
  // A hundred are asked for but only two are left, so the result, not the request, says how many
  // may be read.
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferRead, 100, &start, &max), 2u);
  EXPECT_EQ(start, buffer + 4);
  EXPECT_EQ(max, buffer + 6);
  // At the end the range is empty, with both pointers alike.
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferRead, 100, &start, &max), 0u);
  EXPECT_EQ(start, max);
  file.Seek(10, CFile::begin);
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferRead, 1, &start, &max), 0u);
  // A position behind the end lends nothing and is not pulled back.
  EXPECT_EQ(file.GetPosition(), 10u);

  CFile plain;
  EXPECT_EQ(plain.GetBufferPtr(CFile::bufferCheck), 0u);
}
// The one folder-of-a-path function of the system: the folder keeps its last
// separator (either kind), and a bare name has no folder.
TEST(FolderOfPath, KeepsTheLastSeparatorAndGivesNothingForABareName) {
  // The rows cover both separators, alone and mixed; a path that ends in one is returned whole,
  // and an empty path gives an empty folder.
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\data\\sea.ini", L"C:\\data\\"},
      {L"C:\\data/sub\\sea.ini", L"C:\\data/sub\\"},
      {L"C:/data/sea.ini", L"C:/data/"},
      {L"C:\\data\\", L"C:\\data\\"},
      {L"\\\\server\\share\\a.sea", L"\\\\server\\share\\"},
      {L"sea.ini", L""},
      {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AfxGetFolderOfPath(c.path), CString(c.folder)) << CStringA(c.path).GetString();
}

// The layout file's save: a read-only file loses the attribute and gets the
// time of now, then the attribute again. Tests run as root and root may
// write a read-only file under Wine, so the attribute itself is checked.
TEST_F(FileTest, SetStatusChangesTheReadOnlyAttributeAndTheModificationTime) {
  WriteBytes(L"layout.sea", "keys");
  const CString path = Path(L"layout.sea");
  {
    // An old time first, so that "now" is told apart from the writing.
    HANDLE h = CreateFileW(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // File times count units of 100 nanoseconds from 1601, while CTime counts seconds from 1970.
    // The sum adds the 11644473600 seconds between the two and multiplies by ten million units a
    // second.
    const ULONGLONG ticks =
        (static_cast<ULONGLONG>(CTime(2001, 5, 4, 3, 2, 1).GetTime()) + 11644473600ULL) * 10000000ULL;
    const FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &written));
    CloseHandle(h);
  }
  ASSERT_TRUE(SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY));

  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(path, status));
  EXPECT_TRUE(status.m_attribute & CFile::readOnly);
  // Makes sure the old time has taken hold; otherwise the check for "now" further down would prove
  // nothing.
  EXPECT_LT(status.m_mtime.GetTime(), CTime(2002, 1, 1, 0, 0, 0).GetTime());
  // The complement is worked out as an int, so it is cast back to the width of the attribute
  // field.
  status.m_attribute &= static_cast<BYTE>(~CFile::readOnly);
  const CTime now = CTime::GetCurrentTime();
  status.m_mtime = now;
  // The file is still read-only at this moment, and the one call has to clear the attribute and
  // set the time.
  CFile::SetStatus(path, status);
  EXPECT_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_READONLY, 0u);
  CFileStatus back;
  ASSERT_TRUE(CFile::GetStatus(path, back));
  EXPECT_FALSE(back.m_attribute & CFile::readOnly);
  // Two seconds leave room for the rounding of stored file times.
  EXPECT_LE(std::llabs(back.m_mtime.GetTime() - now.GetTime()), 2);

  back.m_attribute |= CFile::readOnly;
  // This status carries the time just read back, so restoring the attribute must not move the
  // modification time; the check against now below shows it.
  CFile::SetStatus(path, back);
  EXPECT_NE(GetFileAttributesW(path) & FILE_ATTRIBUTE_READONLY, 0u);
  CFileStatus again;
  ASSERT_TRUE(CFile::GetStatus(path, again));
  EXPECT_LE(std::llabs(again.m_mtime.GetTime() - now.GetTime()), 2);
  // Changing the status twice must leave the content alone.
  EXPECT_EQ(ReadBytes(L"layout.sea"), "keys");

  EXPECT_EQ(CauseOf([&] { CFile::SetStatus(Path(L"missing.sea"), back); }),
            CFileException::fileNotFound);
}
