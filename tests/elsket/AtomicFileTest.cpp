// The atomic file: the target appears complete or not at all. Whichever step
// fails (the k-th write, the flush, the replacing move), the old file stays
// byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/FailingStep.h"
#include "support/TempFolder.h"

using testsupport::CFailingStep;
using testsupport::MakeFile;
using testsupport::ReadAll;
using testsupport::TempFolder;

namespace {

using FileIO::CAtomicFile;
using FileIO::CAtomicTextFile;
using Step = CAtomicFile::Step;

std::vector<std::wstring> FilesIn(const TempFolder& folder) { return testsupport::FileNames(folder); }

using Names = std::vector<std::wstring>;

TEST(AtomicFile, CommitPutsTheWholeFileInPlaceOfTheOld) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  ASSERT_TRUE(MakeFile(target, 10, 0, 'o'));
  CAtomicFile file;
  ASSERT_TRUE(file.Open(target.c_str()));
  EXPECT_EQ(file.Target(), CString(target.c_str()));
  EXPECT_EQ(file.TemporaryPath().Find((target + L".").c_str()), 0) << "the temporary file lies beside the target";
  EXPECT_EQ(FilesIn(folder).size(), 2u);
  file.Write("new ", 4);
  file.Write("bytes", 5);
  EXPECT_EQ(ReadAll(target), "oooooooooo") << "the target is untouched until the commit";
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadAll(target), "new bytes");
  EXPECT_EQ(FilesIn(folder), Names{L"data.bin"});

  // A target that did not exist is created; Close commits as well.
  CAtomicFile created;
  ASSERT_TRUE(created.Open((folder / L"new.bin").c_str()));
  created.Write("x", 1);
  created.Close();
  EXPECT_EQ(ReadAll(folder / L"new.bin"), "x");
  EXPECT_EQ(FilesIn(folder), (Names{L"data.bin", L"new.bin"}));
}

TEST(AtomicFile, WithoutCommitTheTargetStaysAsItWas) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  ASSERT_TRUE(MakeFile(target, 4, 0, 'o'));
  {
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target.c_str()));
    file.Write("abcdefgh", 8);
  }
  EXPECT_EQ(ReadAll(target), "oooo");
  for (bool abort : {false, true}) {
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target.c_str()));
    file.Write("abcdefgh", 8);
    if (abort)
      file.Abort();
    else
      file.Discard();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FilesIn(folder), Names{L"data.bin"});
  }
  {
    CAtomicFile file;
    ASSERT_TRUE(file.Open((folder / L"missing.bin").c_str()));
  }
  EXPECT_EQ(FilesIn(folder), Names{L"data.bin"}) << "a target that was missing stays missing";
  EXPECT_EQ(ReadAll(target), "oooo");
}

TEST(AtomicFile, EveryFailedStepLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    Step step;
    int k;
  } cases[] = {
      {"first write", Step::Write, 1},
      {"second write", Step::Write, 2},
      {"third write", Step::Write, 3},
      {"flush", Step::Flush, 1},
      {"replace", Step::Replace, 1},
      {"flush while writing", Step::FlushAhead, 1},
  };
  // Also as large files are written: flushed while being written, and the
  // old file's space given back after the replace.
  for (bool large : {false, true})
    for (const Case& c : cases) {
      if (!large && c.step == Step::FlushAhead)
        continue;
      SCOPED_TRACE(large ? "large" : "small");
      TempFolder folder;
      const std::wstring target = folder / L"data.bin";
      ASSERT_TRUE(MakeFile(target, 300, 0, 'o'));
      const std::string old = ReadAll(target);
      CFailingStep failing(c.step, c.k);
      CAtomicFile file;
      if (large) {
        file.ReleaseReplacedInBackground(0);
        file.FlushWhileWriting(1);
      }
      ASSERT_TRUE(file.Open(target.c_str())) << c.what;
      bool written = true;
      try {
        for (const char* piece : {"one ", "two ", "three"})
          file.Write(piece, static_cast<UINT>(strlen(piece)));
      } catch (CFileException* error) {
        EXPECT_EQ(error->m_strFileName, CString(target.c_str())) << c.what;
        error->Delete();
        written = false;
      }
      EXPECT_EQ(written, c.step != Step::Write) << c.what;
      if (written)
        EXPECT_FALSE(file.Commit()) << c.what;
      else
        file.Discard();
      EXPECT_NE(file.Error(), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
      EXPECT_EQ(ReadAll(target), old) << c.what;
      EXPECT_EQ(FilesIn(folder), Names{L"data.bin"}) << c.what;
    }
}

// A large file: the old file's space is given back by a thread after the
// replace. After each commit the target holds the new file whole; in the
// end nothing else is left.
TEST(AtomicFile, TheSpaceOfALargeOldFileIsGivenBackAfterTheReplace) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  ASSERT_TRUE(MakeFile(target, 3000, 0, 'o'));
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    CAtomicFile file;
    file.ReleaseReplacedInBackground(2000);
    ASSERT_TRUE(file.Open(target.c_str()));
    std::string piece(700, static_cast<char>('a' + round));
    expected.clear();
    for (int i = 0; i < 5; ++i) {
      file.Write(piece.data(), static_cast<UINT>(piece.size()));
      expected += piece;
    }
    ASSERT_TRUE(file.Commit()) << round;
    EXPECT_EQ(ReadAll(target), expected) << round;
    FileIO::CAtomicFile::WaitForReleases();
    EXPECT_EQ(FilesIn(folder), Names{L"data.bin"}) << round;
  }

  // Held open by a reader: one that does not allow deleting makes the
  // replace fail; one that does may (Wine) or may not let it happen. Either
  // way the target holds one whole file and no second name of the old one
  // stays behind.
  for (DWORD sharing : {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_DELETE}}) {
    HANDLE reader = CreateFileW(target.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CAtomicFile file;
    file.ReleaseReplacedInBackground(0);
    ASSERT_TRUE(file.Open(target.c_str()));
    file.Write("new", 3);
    const bool committed = file.Commit();
    if (!(sharing & FILE_SHARE_DELETE))
      EXPECT_FALSE(committed);
    CloseHandle(reader);
    FileIO::CAtomicFile::WaitForReleases();
    if (committed)
      expected = "new";
    EXPECT_EQ(ReadAll(target), expected) << sharing;
    EXPECT_EQ(FilesIn(folder), Names{L"data.bin"}) << sharing;
  }
}

// Flushing while writing, at every byte count from each write to never:
// the target holds the bytes as written, and a file written anew after a
// commit or a discard starts counting afresh.
TEST(AtomicFile, FlushingWhileWritingGivesTheFileAsWritten) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  for (ULONGLONG every : {ULONGLONG{1}, ULONGLONG{1000}, ULONGLONG{4096}, ~ULONGLONG{0}}) {
    SCOPED_TRACE(every);
    CAtomicFile file;
    file.FlushWhileWriting(every);
    ASSERT_TRUE(file.Open(target.c_str()));
    file.Write("dropped", 7);
    file.Discard();
    ASSERT_TRUE(file.Open(target.c_str()));
    std::string expected;
    for (int i = 0; i < 40; ++i) {
      const std::string piece(100 + 37 * i, static_cast<char>('a' + i % 26));
      file.Write(piece.data(), static_cast<UINT>(piece.size()));
      expected += piece;
    }
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadAll(target), expected);
    EXPECT_EQ(FilesIn(folder), Names{L"data.bin"});
  }
}

TEST(AtomicFile, CloseReportsAFailedCommitByException) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  ASSERT_TRUE(MakeFile(target, 3, 0, 'o'));
  CFailingStep failing(Step::Replace, 1);
  CAtomicFile file;
  ASSERT_TRUE(file.Open(target.c_str()));
  file.Write("new", 3);
  bool thrown = false;
  try {
    file.Close();
  } catch (CFileException* error) {
    thrown = true;
    error->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(ReadAll(target), "ooo");
  EXPECT_EQ(FilesIn(folder), Names{L"data.bin"});
}

TEST(AtomicFile, AFolderThatTakesNoFileIsReported) {
  TempFolder folder;
  CAtomicFile file;
  EXPECT_FALSE(file.Open((folder / L"no such folder\\data.bin").c_str()));
  EXPECT_EQ(file.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(file.Open(L""));
  EXPECT_FALSE(file.Commit()) << "nothing open, nothing committed";
}

// A writer killed half-way leaves its temporary file. The next write of the
// same target removes those whose writer has ended (no process of that id,
// or one that started at another time) and keeps those of writers alive,
// and files that only look alike.
TEST(AtomicFile, TemporaryFilesOfEndedWritersGoWithTheNextWriteOfTheTarget) {
  TempFolder folder;
  const std::wstring target = folder / L"data.bin";
  ASSERT_TRUE(MakeFile(target, 3, 0, 'o'));
  CAtomicFile alive;
  ASSERT_TRUE(alive.Open(target.c_str()));
  const std::wstring aliveName = alive.TemporaryPath().Mid(static_cast<int>(folder.Path().size())).GetString();
  DWORD writer = 0;
  ASSERT_TRUE(CAtomicFile::IsTemporaryOf(L"data.bin", aliveName.c_str(), &writer)) << std::string(aliveName.begin(), aliveName.end());
  EXPECT_EQ(writer, GetCurrentProcessId());
  // The same process id, started at another time: a process that ended.
  const std::wstring ownPid = aliveName.substr(9, 8);
  const std::wstring reused = L"data.bin." + ownPid + L"-00000001-5.tmp";
  const Names leftovers = {L"data.bin.fffffff0-12345678-1.tmp", reused};
  const Names alike = {L"data.bin.fffffff0-1234567-1.tmp", L"data.bin.x.fffffff0-12345678-1.tmp",
                       L"data.bin.fffffff0-12345678-1.tmp.bak", L"other.bin.fffffff0-12345678-1.tmp"};
  for (const std::wstring& name : leftovers)
    ASSERT_TRUE(MakeFile(folder / name, 5, 0, 'l'));
  for (const std::wstring& name : alike) {
    ASSERT_TRUE(MakeFile(folder / name, 5, 0, 'a'));
    EXPECT_FALSE(CAtomicFile::IsTemporaryOf(L"data.bin", name.c_str())) << std::string(name.begin(), name.end());
  }
  {
    CAtomicFile next;
    ASSERT_TRUE(next.Open(target.c_str()));
    next.Write("new", 3);
    ASSERT_TRUE(next.Commit());
  }
  EXPECT_EQ(ReadAll(target), "new") << "a leftover never takes the target's place";
  Names expected = alike;
  expected.push_back(L"data.bin");
  expected.push_back(aliveName);
  std::sort(expected.begin(), expected.end());
  Names there = FilesIn(folder);
  std::sort(there.begin(), there.end());
  EXPECT_EQ(there, expected);
  alive.Discard();

  // A writer in another process: its file stays while it lives, and goes
  // with the first write after it ended.
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_list_tests";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                             &startup, &other));
  FILETIME created{}, exited{}, kernel{}, user{};
  ASSERT_TRUE(GetProcessTimes(other.hProcess, &created, &exited, &kernel, &user));
  wchar_t name[80];
  _snwprintf(name, 80, L"data.bin.%08lx-%08lx-1.tmp", other.dwProcessId,
             static_cast<unsigned long>(((static_cast<ULONGLONG>(created.dwHighDateTime) << 32) |
                                         created.dwLowDateTime) / 10000u));
  ASSERT_TRUE(MakeFile(folder / name, 5, 0, 'w'));
  const auto write = [&] {
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target.c_str()));
    file.Write("again", 5);
    ASSERT_TRUE(file.Commit());
  };
  write();
  EXPECT_TRUE(testsupport::Exists(folder / name)) << "the writer is alive";
  TerminateProcess(other.hProcess, 1);
  WaitForSingleObject(other.hProcess, INFINITE);
  CloseHandle(other.hThread);
  CloseHandle(other.hProcess);
  write();
  EXPECT_FALSE(testsupport::Exists(folder / name)) << "the writer has ended";
  EXPECT_EQ(ReadAll(target), "again");
}

TEST(AtomicTextFile, WritesItsCodePageAndMarkAndFailsAsAWhole) {
  struct Case {
    unsigned codePage;
    std::string bytes;
  } cases[] = {
      {CUnicodeFile::CodePageUtf8, "\xEF\xBB\xBF\xC3\xA4\r\n"},
      {CUnicodeFile::CodePage1252, "\xE4\r\n"},
      {CUnicodeFile::CodePageUtf16, std::string("\xFF\xFE\xE4\0\r\0\n\0", 8)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::wstring target = folder / L"text.txt";
    CAtomicTextFile file(c.codePage);
    ASSERT_TRUE(file.Open(target.c_str()));
    file.WriteLine(L"\x00E4");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadAll(target), c.bytes) << c.codePage;

    // Written again with a failing write: the first text stays.
    CFailingStep failing(Step::Write, 2);
    CAtomicTextFile again(c.codePage);
    ASSERT_TRUE(again.Open(target.c_str(), false));
    again.WriteText(L"x");
    bool thrown = false;
    try {
      again.WriteLine(L"y");
    } catch (CFileException* error) {
      thrown = true;
      error->Delete();
    }
    EXPECT_TRUE(thrown) << c.codePage;
    again.Discard();
    EXPECT_EQ(ReadAll(target), c.bytes) << c.codePage;
    EXPECT_EQ(FilesIn(folder), Names{L"text.txt"}) << c.codePage;
  }
}

}  // namespace
