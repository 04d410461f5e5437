/*
 * Exercises the FileIO functions that query, collect, create, copy, move, swap and delete files,
 * using real files in temporary folders. A test typically builds a small tree with known sizes,
 * fill characters and write times, calls one function, and then compares both the return value and
 * what is left on disk. Two helpers serve the checks: one lists the plain files of a folder, the
 * other holds a file open so that deleting it must fail. Sizes and ages are chosen around the
 * limits, because several functions count in whole kilobytes or megabytes and pick the oldest
 * files first.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "support/FailingStep.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

using testsupport::Exists;
using testsupport::MakeFile;
using testsupport::ReadAll;
using testsupport::TempFolder;
using testsupport::W;

namespace {

// In seconds, the unit of the time offsets given to MakeFile and TimeAt.
constexpr std::int64_t kHour = 3600;

// Holds a file open without letting others delete it, so that deleting it
// fails with a sharing violation.
class LockedFile {
public:
  // Sharing is granted for reading only, without FILE_SHARE_DELETE, which is what blocks the
  // deletion. OPEN_EXISTING never creates the file, so a wrong path leaves an invalid handle.
  explicit LockedFile(const std::wstring& path)
      : m_handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // Locals are destroyed in reverse order, so a lock declared after its TempFolder lets go of the
  // file before the folder object is destroyed.
  ~LockedFile() {
    if (m_handle != INVALID_HANDLE_VALUE)
      CloseHandle(m_handle);
  }
  // To be asserted before relying on the lock: without an open handle the deletion would succeed
  // and the test would blame the wrong code.
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so both checks compare with
  // that value.
  HANDLE m_handle;
};

// Returns a sorted set, so callers need not care in which order the file system lists the names. A
// folder that cannot be searched gives an empty set, just like a folder without files.
std::set<std::wstring> FileNames(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  // The star is appended as is, so the folder must end with a separator. Given "dir\t" the search
  // would be for names in dir that begin with t.
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  // FindFirstFileW has already filled in the first entry, so it is handled before the next one is
  // requested.
  do {
    // This drops the entries "." and ".." as well as real subfolders.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.insert(data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

TEST(FileQueries, ExistenceOfFilesAndFolders) {
  TempFolder dir;
  ASSERT_TRUE(MakeFile(dir / L"a.txt", 10));
  ASSERT_TRUE(CreateDirectoryW((dir / L"empty").c_str(), nullptr));

  EXPECT_TRUE(FileIO::FileExists((dir / L"a.txt").c_str()));
  // A pattern counts as existing when at least one entry matches it.
  EXPECT_TRUE(FileIO::FileExists((dir / L"*.txt").c_str()));
  EXPECT_TRUE(FileIO::FileExists((dir / L"empty").c_str()));  // a folder counts as well
  EXPECT_FALSE(FileIO::FileExists((dir / L"b.txt").c_str()));
  EXPECT_FALSE(FileIO::FileExists(L""));
  EXPECT_FALSE(FileIO::FileExists(nullptr));

  // Either separator at the end is accepted, and so is none.
  EXPECT_TRUE(FileIO::FolderExists((dir / L"empty\\").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"empty/").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"empty").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"a.txt").c_str()));  // without separator a file answers too
  EXPECT_FALSE(FileIO::FolderExists((dir / L"missing\\").c_str()));
  EXPECT_FALSE(FileIO::FolderExists(L""));
  // With "*" appended the search would exceed 259 characters.
  const std::wstring tooLong = L"C:\\" + std::wstring(255, L'x') + L"\\";
  // The prefix, the 255 letters and the separator make 3 + 255 + 1 = 259 characters; the star
  // would be number 260.
  EXPECT_FALSE(FileIO::FolderExists(tooLong.c_str()));
}

TEST(FileQueries, SizeAttributesAndTimes) {
  TempFolder dir;
  const std::wstring path = dir / L"f.bin";
  // 70000 does not fit into 16 bits, so a size cut to a short integer would be noticed.
  ASSERT_TRUE(MakeFile(path, 70000, 5 * kHour));
  EXPECT_EQ(FileIO::GetFileSize(path.c_str()), 70000u);
  EXPECT_FALSE(FileIO::GetFileReadOnly(path.c_str()));
  const CTime expected(testsupport::TimeAt(5 * kHour));
  EXPECT_EQ(FileIO::GetFileTime(path.c_str()).GetTime(), expected.GetTime());
  EXPECT_EQ(FileIO::GetFileCTime(path.c_str()).GetTime(), expected.GetTime());
  // Pins down the base of TimeAt: five hours are 18000 seconds, which gives 1577854800.
  EXPECT_EQ(expected.GetTime(), 1577836800 + 5 * kHour);

  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(FileIO::GetFileReadOnly(path.c_str()));

  const std::wstring missing = dir / L"missing.bin";
  // A missing file is answered with neutral values: size 0, not read-only, time 0. A caller cannot
  // tell it from an empty file by the size alone.
  EXPECT_EQ(FileIO::GetFileSize(missing.c_str()), 0u);
  EXPECT_FALSE(FileIO::GetFileReadOnly(missing.c_str()));
  EXPECT_EQ(FileIO::GetFileTime(missing.c_str()).GetTime(), 0);
  EXPECT_EQ(FileIO::GetFileCTime(missing.c_str()).GetTime(), 0);
}

// The result is in whole megabytes. Each file is first cut to whole kilobytes, the kilobytes are
// added, and the sum is cut to megabytes.
TEST(FileQueries, FolderFileSizeCountsWholeKilobytesPerFile) {
  TempFolder dir;
  for (const wchar_t* name : {L"a.dat", L"b.dat", L"c.dat"})
    ASSERT_TRUE(MakeFile(dir / name, 1023));
  // Files of 1023 bytes count as 0 KB each.
  EXPECT_EQ(FileIO::GetFolderFileSize((dir / L"*.dat").c_str()), 0u);

  TempFolder big;
  for (const wchar_t* name : {L"a.rdt", L"b.rdt", L"c.rdt"})
    ASSERT_TRUE(MakeFile(big / name, 600 * 1024 + 1023));
  // The folder's own name matches the pattern, so the search does find it and has to pass over it.
  ASSERT_TRUE(CreateDirectoryW((big / L"sub.rdt").c_str(), nullptr));
  // If this file counted, 1800 + 5120 = 6920 KB would give 6 instead of 1.
  ASSERT_TRUE(MakeFile(big / L"sub.rdt\\inner.rdt", 5 << 20));  // a folder's contents do not count
  EXPECT_EQ(FileIO::GetFolderFileSize((big / L"*.rdt").c_str()), 1u);  // 1800 KB
  EXPECT_EQ(FileIO::GetFolderFileSize((big / L"*.none").c_str()), 0u);
}

TEST(FileQueries, DiskSpaceAndWritePermission) {
  TempFolder dir;
  std::uint32_t freeMegabytes = 0;
  // The path names a file that does not exist, which is no obstacle. With a need of 0 the call
  // serves to obtain the free space through the optional last argument.
  EXPECT_TRUE(FileIO::CheckDiskSpace((dir / L"x.rdt").c_str(), 0, &freeMegabytes));
  EXPECT_GT(freeMegabytes, 0u);
  // Asking for exactly the amount just reported succeeds, so equality counts as enough.
  EXPECT_TRUE(FileIO::CheckDiskSpace(dir.Path().c_str(), freeMegabytes));
  EXPECT_FALSE(FileIO::CheckDiskSpace(dir.Path().c_str(), 0xFFFFFFFFu));

  // A drive that does not exist has no free space.
  freeMegabytes = 7;
  // The variable was set to 7 beforehand to show that a failing call overwrites it with 0 instead
  // of leaving it alone. The test needs a machine without a drive Q.
  EXPECT_FALSE(FileIO::CheckDiskSpace(L"Q:\\nowhere\\a.rdt", 1, &freeMegabytes));
  EXPECT_EQ(freeMegabytes, 0u);

  EXPECT_TRUE(FileIO::CheckWritePermission(dir.Path().c_str()));
  EXPECT_TRUE(FileNames(dir.Path()).empty());  // the probe is gone again
  EXPECT_FALSE(FileIO::CheckWritePermission((dir / L"missing").c_str()));
}

TEST(FileCollection, RecursiveDepthFirstWithMinimumSize) {
  TempFolder dir;
  ASSERT_TRUE(MakeFile(dir / L"a.txt", 10));
  ASSERT_TRUE(MakeFile(dir / L"b.log", 10));
  ASSERT_TRUE(CreateDirectoryW((dir / L"sub1").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir / L"sub1\\deep").c_str(), nullptr));
  // A folder whose name matches the file pattern: it must not be listed itself, but it must still
  // be entered.
  ASSERT_TRUE(CreateDirectoryW((dir / L"sub2.txt").c_str(), nullptr));
  ASSERT_TRUE(MakeFile(dir / L"sub1\\c.txt", 0));
  ASSERT_TRUE(MakeFile(dir / L"sub1\\deep\\d.txt", 100));
  ASSERT_TRUE(MakeFile(dir / L"sub2.txt\\e.txt", 20));

  // The entry already in the list has to vanish. If results were appended to it, the list would
  // hold five entries, not four.
  std::list<CString> files = {CString(L"left over")};
  EXPECT_EQ(FileIO::CollectAllFiles(files, dir.Path().c_str(), L"*.txt", 0), 4u);
  std::vector<std::wstring> found;
  for (const CString& file : files)
    found.push_back(W(file));
  // Fatal, because the first element is accessed next.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], dir / L"a.txt");  // the folder's own files come before its subfolders'
  // Depth first: the deep file follows its parent's directly.
  const auto c = std::find(found.begin(), found.end(), dir / L"sub1\\c.txt");
  // Found by search and not by index, since the order of sub1 and sub2.txt among themselves is
  // left open.
  ASSERT_NE(c, found.end());
  // Guards the dereference below: if c.txt were the last entry, c + 1 would be the end iterator.
  ASSERT_NE(c + 1, found.end());
  EXPECT_EQ(*(c + 1), dir / L"sub1\\deep\\d.txt");
  EXPECT_NE(std::find(found.begin(), found.end(), dir / L"sub2.txt\\e.txt"), found.end());

  // The folder without its trailing separator and a minimum size.
  std::wstring folder = dir.Path();
  // Relies on Path() ending with a separator, which is removed here.
  folder.pop_back();
  CStringList list;
  list.AddTail(L"left over");
  // The minimum is inclusive: e.txt with exactly 20 bytes and d.txt with 100 stay, a.txt with 10
  // and c.txt with 0 drop out.
  EXPECT_EQ(FileIO::CollectAllFiles(list, folder.c_str(), L"*.txt", 20), 2u);
  ASSERT_EQ(list.GetCount(), 2);
  std::set<std::wstring> big;
  // GetNext returns the current entry and moves pos on; after the last one pos is null and ends
  // the loop.
  for (POSITION pos = list.GetHeadPosition(); pos;)
    big.insert(W(list.GetNext(pos)));
  EXPECT_EQ(big, (std::set<std::wstring>{dir / L"sub1\\deep\\d.txt", dir / L"sub2.txt\\e.txt"}));
}

TEST(FileCreation, CreateFolderLevelByLevel) {
  TempFolder dir;
  const std::wstring nested = dir / L"x\\y\\z";
  // None of the three levels exists yet, so a single call has to create x, then y, then z.
  EXPECT_TRUE(FileIO::CreateFolder(nested.c_str()));
  EXPECT_TRUE(FileIO::FolderExists((nested + L"\\").c_str()));
  EXPECT_TRUE(FileIO::CreateFolder(nested.c_str()));  // existing: fine
  // An empty path leaves nothing to create and counts as success.
  EXPECT_TRUE(FileIO::CreateFolder(L""));

  // A component with a colon is created with a hyphen.
  EXPECT_TRUE(FileIO::CreateFolder((dir / L"a\\x:y\\").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"a\\x-y\\").c_str()));

  // Existing levels are entered under their own names; only new ones are cleaned.
  ASSERT_TRUE(CreateDirectoryW((dir / L"it's").c_str(), nullptr));
  // One path shows both treatments: the apostrophe in the existing level stays, while the
  // semicolon in the new level becomes a full stop.
  EXPECT_TRUE(FileIO::CreateFolder((dir / L"it's\\new;one").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"it's\\new.one\\").c_str()));
  // Had the existing level been cleaned as well, its apostrophe would have turned into a backquote
  // and a second folder would have appeared.
  EXPECT_FALSE(Exists(dir / L"it`s"));

  ASSERT_TRUE(MakeFile(dir / L"file.txt", 1));
  // A file in the way makes the call fail, whether it takes the place of the last level or of one
  // in between.
  EXPECT_FALSE(FileIO::CreateFolder((dir / L"file.txt").c_str()));
  EXPECT_FALSE(FileIO::CreateFolder((dir / L"file.txt\\below").c_str()));
  EXPECT_FALSE(FileIO::CreateFolder(L"relative\\folder"));
}

TEST(FileCreation, CreateFolderBelowABase) {
  TempFolder dir;
  // The relative part may use forward slashes; both levels are created below the base.
  EXPECT_TRUE(FileIO::CreateFolderRelative(dir.Path().c_str(), L"r1/r2"));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"r1\\r2\\").c_str()));
  // An absolute path is accepted in place of a relative one when it lies below the base.
  EXPECT_TRUE(FileIO::CreateFolderRelative(dir.Path().c_str(), (dir / L"abs\\below").c_str()));
  EXPECT_TRUE(FileIO::FolderExists((dir / L"abs\\below\\").c_str()));

  // The base must exist and be absolute; an absolute path must lie below it.
  EXPECT_FALSE(FileIO::CreateFolderRelative((dir / L"missing").c_str(), L"r"));
  EXPECT_FALSE(FileIO::CreateFolderRelative(L"relative", L"r"));
  TempFolder other;
  EXPECT_FALSE(FileIO::CreateFolderRelative(dir.Path().c_str(), (other / L"elsewhere").c_str()));
  // The refusal has to come before anything is created, so the foreign folder stays untouched.
  EXPECT_FALSE(Exists(other / L"elsewhere"));
  EXPECT_TRUE(FileIO::CreateFolderRelative(dir.Path().c_str(), L""));
}

TEST(FileCreation, EnsureDirectory) {
  TempFolder dir;
  // The result is an int, so the tests compare it with 0 and do not expect a particular non-zero
  // value.
  EXPECT_NE(FileIO::ensureDirectory((dir / L"one").c_str()), 0);
  EXPECT_TRUE(FileIO::FolderExists((dir / L"one\\").c_str()));
  // An existing folder is a success, with or without the trailing separator.
  EXPECT_NE(FileIO::ensureDirectory((dir / L"one").c_str()), 0);
  EXPECT_NE(FileIO::ensureDirectory((dir / L"one\\").c_str()), 0);
  EXPECT_EQ(FileIO::ensureDirectory((dir / L"two\\three").c_str()), 0);  // one level only
  ASSERT_TRUE(MakeFile(dir / L"file", 1));
  // The name exists, but as a file, so there is no directory and the call reports 0.
  EXPECT_EQ(FileIO::ensureDirectory((dir / L"file").c_str()), 0);
}

TEST(FileGroups, CopyAndMoveTargets) {
  TempFolder dir;
  ASSERT_TRUE(CreateDirectoryW((dir / L"src").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir / L"t").c_str(), nullptr));
  // The arguments after the path are the size, the time offset and the fill character. Different
  // letters let the content reveal which source ended up in which target.
  ASSERT_TRUE(MakeFile(dir / L"src\\a.txt", 3, 0, 'a'));
  ASSERT_TRUE(MakeFile(dir / L"src\\b.txt", 3, 0, 'b'));
  ASSERT_TRUE(MakeFile(dir / L"src\\c.log", 3, 0, 'c'));

  // No separator is added to a copy target: the prefix goes in front of the name.
  EXPECT_TRUE(FileIO::CopyFiles((dir / L"src\\*.txt").c_str(), (dir / L"t").c_str()));
  // The target "t" and the name "a.txt" are simply joined to "ta.txt", which lands next to the
  // folder t and not in it.
  EXPECT_EQ(ReadAll(dir / L"ta.txt"), "aaa");
  EXPECT_EQ(ReadAll(dir / L"tb.txt"), "bbb");
  ASSERT_TRUE(MakeFile(dir / L"t\\a.txt", 1, 0, 'o'));
  EXPECT_TRUE(FileIO::CopyFiles((dir / L"src\\*.txt").c_str(), (dir / L"t\\").c_str()));
  EXPECT_EQ(ReadAll(dir / L"t\\a.txt"), "aaa");  // overwritten
  // A pattern that matches nothing is a success, for there was nothing that could fail.
  EXPECT_TRUE(FileIO::CopyFiles((dir / L"src\\*.none").c_str(), (dir / L"t\\").c_str()));
  EXPECT_FALSE(FileIO::CopyFiles((dir / L"src\\*.txt").c_str(), (dir / L"missing\\").c_str()));

  // Moving adds the separator and replaces existing targets.
  ASSERT_TRUE(MakeFile(dir / L"t\\b.txt", 1, 0, 'o'));
  // The same target without a separator that CopyFiles took as a prefix is treated as a folder
  // here.
  EXPECT_TRUE(FileIO::MoveFiles((dir / L"src\\*.txt").c_str(), (dir / L"t").c_str()));
  EXPECT_EQ(ReadAll(dir / L"t\\b.txt"), "bbb");
  EXPECT_EQ(FileNames(dir / L"src\\"), (std::set<std::wstring>{L"c.log"}));
  EXPECT_FALSE(FileIO::MoveFiles((dir / L"src\\*.log").c_str(), (dir / L"missing").c_str()));
  // A move that fails must not cost the source file.
  EXPECT_TRUE(Exists(dir / L"src\\c.log"));
}

// A copy over an existing file goes through the atomic file: a write or a
// replace that fails leaves the old file and no temporary file; a copy keeps
// the source's time of last writing, as the system's copy does.
TEST(FileGroups, ACopyThatFailsLeavesTheOldTarget) {
  TempFolder dir;
  ASSERT_TRUE(CreateDirectoryW((dir / L"src").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir / L"t").c_str(), nullptr));
  ASSERT_TRUE(MakeFile(dir / L"src\\big.dat", 200000, 1000, 'n'));  // several blocks
  const std::wstring target = dir / L"t\\big.dat";
  using Step = testsupport::CFailingStep::Step;
  // Each pair names the step to fail and the number handed to CFailingStep, so the copy is
  // interrupted while writing, while flushing and while replacing the target.
  for (const auto& [step, k] : {std::pair{Step::Write, 2}, std::pair{Step::Flush, 0}, std::pair{Step::Replace, 0}}) {
    // Written anew in each round, so that each failure starts from a target with the content
    // "ooo".
    ASSERT_TRUE(MakeFile(target, 3, 0, 'o'));
    // Lives for one round only. It must be gone before the copy after the loop, which is expected
    // to succeed.
    testsupport::CFailingStep failing(step, k);
    EXPECT_FALSE(FileIO::CopyFiles((dir / L"src\\*.dat").c_str(), (dir / L"t\\").c_str()));
    EXPECT_TRUE(ReadAll(target) == "ooo") << static_cast<int>(step);
    // Only the target itself may be in the folder; a temporary file left behind would show up as a
    // second name.
    EXPECT_EQ(FileNames(dir / L"t\\"), (std::set<std::wstring>{L"big.dat"})) << static_cast<int>(step);
  }
  EXPECT_TRUE(FileIO::CopyFiles((dir / L"src\\*.dat").c_str(), (dir / L"t\\").c_str()));
  // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 200000 characters.
  EXPECT_TRUE(ReadAll(target) == std::string(200000, 'n'));
  WIN32_FILE_ATTRIBUTE_DATA source{}, copy{};
  ASSERT_TRUE(GetFileAttributesExW((dir / L"src\\big.dat").c_str(), GetFileExInfoStandard, &source));
  ASSERT_TRUE(GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &copy));
  EXPECT_EQ(copy.nFileSizeLow, 200000u);
  // CompareFileTime returns 0 for equal times. The comparison uses the full FILETIME, not a time
  // rounded to seconds.
  EXPECT_EQ(CompareFileTime(&source.ftLastWriteTime, &copy.ftLastWriteTime), 0);
}

TEST(FileGroups, DeleteFiles) {
  TempFolder dir;
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"keep.txt"})
    ASSERT_TRUE(MakeFile(dir / name, 1));
  EXPECT_TRUE(FileIO::DeleteFiles((dir / L"*.tmp").c_str()));
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"keep.txt"}));
  // The files matching the pattern are already gone, and that is no failure.
  EXPECT_TRUE(FileIO::DeleteFiles((dir / L"*.tmp").c_str()));  // nothing found

  ASSERT_TRUE(MakeFile(dir / L"c.tmp", 1));
  LockedFile lock(dir / L"c.tmp");
  ASSERT_TRUE(lock.IsOpen());
  // A single file that cannot be deleted turns the result to false.
  EXPECT_FALSE(FileIO::DeleteFiles((dir / L"*.tmp").c_str()));
}

// Folders the swap leaves in the system's temporary folder.
int SwapFolderCount() {
  wchar_t temp[MAX_PATH + 1];
  // GetTempPathW returns the path with a trailing backslash, so the search name can be appended
  // directly.
  GetTempPathW(MAX_PATH + 1, temp);
  int count = 0;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((std::wstring(temp) + L"ElsketSwap*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return 0;
  do
    ++count;
  while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

TEST(FileGroups, SwapFilesBetweenTwoFolders) {
  TempFolder a;
  TempFolder b;
  ASSERT_TRUE(MakeFile(a / L"x1.dat", 1, 0, 'A'));
  ASSERT_TRUE(MakeFile(a / L"x2.dat", 1, 0, 'A'));
  ASSERT_TRUE(MakeFile(a / L"other.txt", 1, 0, 'A'));
  ASSERT_TRUE(MakeFile(b / L"x1.dat", 1, 0, 'B'));
  ASSERT_TRUE(MakeFile(b / L"x3.dat", 1, 0, 'B'));

  // Counted before and after instead of expecting zero, because folders from other runs may
  // already lie in the temporary folder.
  const int before = SwapFolderCount();

  std::wstring folderB = b.Path();
  folderB.pop_back();  // folder B without its separator
  // The name pattern given with the first folder selects the files on both sides: x1.dat and
  // x2.dat go to b, while x1.dat and x3.dat come back. The file other.txt does not match and
  // stays.
  EXPECT_TRUE(FileIO::SwapFiles((a / L"x*.dat").c_str(), folderB.c_str()));
  EXPECT_EQ(FileNames(a.Path()), (std::set<std::wstring>{L"x1.dat", L"x3.dat", L"other.txt"}));
  EXPECT_EQ(FileNames(b.Path()), (std::set<std::wstring>{L"x1.dat", L"x2.dat"}));
  // The name x1.dat exists on both sides, so the lists of names cannot show whether it was
  // swapped; only its content can.
  EXPECT_EQ(ReadAll(a / L"x1.dat"), "B");
  EXPECT_EQ(ReadAll(a / L"x3.dat"), "B");
  EXPECT_EQ(ReadAll(b / L"x1.dat"), "A");
  EXPECT_EQ(ReadAll(b / L"x2.dat"), "A");
  EXPECT_EQ(ReadAll(a / L"other.txt"), "A");

  EXPECT_EQ(SwapFolderCount(), before);  // the temporary folder of the swap is gone
}

// Five files of known ages, a.rdt the oldest and e.rdt the newest.
void MakeAgedFiles(const TempFolder& dir, std::uint64_t size = 10) {
  const wchar_t* names[] = {L"a.rdt", L"b.rdt", L"c.rdt", L"d.rdt", L"e.rdt"};
  // The offsets run from 10 - 5 = 5 hours for a.rdt to 10 - 1 = 9 hours for e.rdt, so the age
  // follows the order of the names.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(MakeFile(dir / names[i], size, (10 - (5 - i)) * kHour));
}

// With a limit of n, the newest n - 1 files stay, so that a file written next brings the number to
// n.
TEST(FileCleanUp, DeleteOldFilesCountLeavesRoomForOneMore) {
  TempFolder dir;
  MakeAgedFiles(dir);
  const std::wstring pattern = dir / L"*.rdt";
  std::uint64_t failures = 99;
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 0, nullptr, &failures), 0u);
  EXPECT_EQ(failures, 99u);  // n = 0 touches nothing
  // Five files are within 6 - 1 = 5, so none is deleted. The failure counter is set to 0 all the
  // same, unlike in the call with n = 0.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 6, nullptr, &failures), 0u);
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(FileNames(dir.Path()).size(), 5u);

  // 5 - 1 = 4 files may stay, so the oldest one goes. The optional arguments can be left out.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 5), 1u);
  EXPECT_FALSE(Exists(dir / L"a.rdt"));
  // Of the four files left, 3 - 1 = 2 may stay, so b.rdt and c.rdt go.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 3, nullptr, &failures), 2u);
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"d.rdt", L"e.rdt"}));
}

TEST(FileCleanUp, DeleteOldFilesCountNeverDeletesTheKeptName) {
  TempFolder dir;
  MakeAgedFiles(dir);
  ASSERT_TRUE(MakeFile(dir / L"other.txt", 10, 0));  // outside the pattern
  const std::wstring pattern = dir / L"*.rdt";
  // a.rdt (the oldest) is kept; of the other four, the two oldest go.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 3, L"a.rdt"), 2u);
  // The kept file does not use up a place: it stays in addition to the 3 - 1 = 2 newest others.
  EXPECT_EQ(FileNames(dir.Path()),
            (std::set<std::wstring>{L"a.rdt", L"d.rdt", L"e.rdt", L"other.txt"}));
  // The kept name must match exactly, letter case included.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 1, L"A.RDT"), 3u);
  // A limit of 1 leaves 1 - 1 = 0 files. Since "A.RDT" is not the name of the file, a.rdt loses
  // its protection and is deleted along with d.rdt and e.rdt.
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"other.txt"}));
}

TEST(FileCleanUp, DeleteOldFilesSizeInWholeKilobytes) {
  TempFolder dir;
  // The offset grows with i, so f0 is the oldest and has to be deleted first.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(MakeFile(dir / (L"f" + std::to_wstring(i) + L".rdt"), 600 * 1024, i * kHour));
  const std::wstring pattern = dir / L"*.rdt";
  // The limit is given in megabytes. Zero and negative values switch the function off instead of
  // deleting everything.
  EXPECT_EQ(FileIO::DeleteOldFilesSize(pattern.c_str(), 0), 0u);
  EXPECT_EQ(FileIO::DeleteOldFilesSize(pattern.c_str(), -5), 0u);
  EXPECT_EQ(FileIO::DeleteOldFilesSize(pattern.c_str(), 2), 0u);  // 1800 KB <= 2048 KB
  // 1800 KB -> 1200 KB -> 600 KB <= 1024 KB
  std::uint64_t failures = 7;
  EXPECT_EQ(FileIO::DeleteOldFilesSize(pattern.c_str(), 1, nullptr, &failures), 2u);
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"f2.rdt"}));
}

TEST(FileCleanUp, DeleteOldFilesSizeCountsTheKeptFile) {
  TempFolder dir;
  ASSERT_TRUE(MakeFile(dir / L"kept.rdt", 2000 * 1024, 0));  // the oldest and alone over the limit
  ASSERT_TRUE(MakeFile(dir / L"b.rdt", 100 * 1024, 1 * kHour));
  ASSERT_TRUE(MakeFile(dir / L"c.rdt", 100 * 1024, 2 * kHour));
  // The loop ends when only the kept file remains, although the total is
  // still above the limit.
  EXPECT_EQ(FileIO::DeleteOldFilesSize((dir / L"*.rdt").c_str(), 1, L"kept.rdt"), 2u);
  // The total falls from 2200 to 2100 and then to 2000 KB, which is still above 1024 KB. The loop
  // must stop for lack of candidates, not wait for the limit to be reached.
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"kept.rdt"}));

  // This shows that the kept file is part of the total: b and c alone make 1200 KB, so without it
  // a single deletion would have been enough.
  TempFolder second;
  ASSERT_TRUE(MakeFile(second / L"kept.rdt", 600 * 1024, 0));
  ASSERT_TRUE(MakeFile(second / L"b.rdt", 600 * 1024, 1 * kHour));
  ASSERT_TRUE(MakeFile(second / L"c.rdt", 600 * 1024, 2 * kHour));
  // 1800 KB with the kept file: b goes (1200 KB), then c (600 KB).
  EXPECT_EQ(FileIO::DeleteOldFilesSize((second / L"*.rdt").c_str(), 1, L"kept.rdt"), 2u);
  EXPECT_EQ(FileNames(second.Path()), (std::set<std::wstring>{L"kept.rdt"}));
}

// The limit is in bytes and inclusive: with 2000, a file of 2000 bytes goes and one of 2001 stays.
TEST(FileCleanUp, DeleteSmallFiles) {
  TempFolder dir;
  const struct {
    const wchar_t* name;
    std::uint64_t size;
  } files[] = {{L"e0.rdt", 0}, {L"s1.rdt", 1000}, {L"s2.rdt", 2000}, {L"big.rdt", 2001}, {L"k.rdt", 5}};
  for (const auto& f : files)
    ASSERT_TRUE(MakeFile(dir / f.name, f.size));
  const std::wstring pattern = dir / L"*.rdt";
  EXPECT_EQ(FileIO::DeleteSmallFiles(pattern.c_str(), 0), 1u);  // only the empty one
  EXPECT_FALSE(Exists(dir / L"e0.rdt"));
  std::uint64_t failures = 3;
  // Three files are small enough, but k.rdt with its 5 bytes is the kept name, which leaves s1.rdt
  // and s2.rdt.
  EXPECT_EQ(FileIO::DeleteSmallFiles(pattern.c_str(), 2000, L"k.rdt", &failures), 2u);
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"big.rdt", L"k.rdt"}));
}

TEST(FileCleanUp, FailuresAreCountedAndTheFirstIsReported) {
  TempFolder dir;
  MakeAgedFiles(dir);
  // The two oldest files are locked, so the policy meets its failures before it reaches a file
  // that it can delete.
  LockedFile lockA(dir / L"a.rdt");
  LockedFile lockB(dir / L"b.rdt");
  ASSERT_TRUE(lockA.IsOpen());
  ASSERT_TRUE(lockB.IsOpen());

  std::uint64_t failures = 0;
  CFileException error;
  // Three oldest are attempted: a and b fail, c goes.
  EXPECT_EQ(FileIO::DeleteOldFilesCount((dir / L"*.rdt").c_str(), 3, nullptr, &failures, &error), 1u);
  // The files that could not be deleted use up attempts: d.rdt is not taken as a substitute, and
  // only one file is really gone.
  EXPECT_EQ(failures, 2u);
  // Both failures have the same code; the file name checked below shows that the first one was
  // recorded and not the last.
  EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  EXPECT_EQ(W(error.m_strFileName), dir / L"a.rdt");
  // The report names the file and gives the system's reason.
  wchar_t text[1024];
  // GetErrorMessage fills the caller's buffer, and the two searches read that buffer, so its
  // success is asserted first.
  ASSERT_TRUE(error.GetErrorMessage(text, 1024));
  EXPECT_NE(std::wstring(text).find(dir / L"a.rdt"), std::wstring::npos) << text;
  EXPECT_NE(std::wstring(text).find(W(FormatWinError(ERROR_SHARING_VIOLATION))), std::wstring::npos)
      << text;

  // A policy goes on past a failure.
  CFileException sizeError;
  // Four files of 10 bytes are left. The locked a.rdt and b.rdt fail again, while d.rdt and e.rdt
  // go.
  EXPECT_EQ(FileIO::DeleteSmallFiles((dir / L"*.rdt").c_str(), 100, nullptr, &failures, &sizeError), 2u);
  // The counter starts afresh with each call; if it were carried over, it would be 4 here.
  EXPECT_EQ(failures, 2u);
  EXPECT_EQ(sizeError.m_lOsError, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::wstring>{L"a.rdt", L"b.rdt"}));
}

// The system also matches patterns against short 8.3 names; deletions must
// still touch only what the pattern names, and never folders.
TEST(FileCleanUp, DeletionsStayInsideThePattern) {
  TempFolder dir;
  ASSERT_TRUE(MakeFile(dir / L"a.rdt", 1));
  // A short name has at most three characters in its extension, so on volumes with short names
  // this file also answers a search for "*.rdt".
  ASSERT_TRUE(MakeFile(dir / L"b.rdtx", 1));
  ASSERT_TRUE(MakeFile(dir / L"long name with blanks.rdt_", 1));
  ASSERT_TRUE(MakeFile(dir / L"c.rdt.bak", 1));
  ASSERT_TRUE(CreateDirectoryW((dir / L"d.rdt").c_str(), nullptr));
  ASSERT_TRUE(MakeFile(dir / L"d.rdt\\inner.rdt", 1));

  const std::wstring pattern = dir / L"*.rdt";
  // Of the files present only a.rdt really ends in ".rdt"; all of them are far below the limit of
  // 100 bytes.
  EXPECT_EQ(FileIO::DeleteSmallFiles(pattern.c_str(), 100), 1u);
  EXPECT_EQ(FileNames(dir.Path()),
            (std::set<std::wstring>{L"b.rdtx", L"long name with blanks.rdt_", L"c.rdt.bak"}));
  EXPECT_TRUE(Exists(dir / L"d.rdt\\inner.rdt"));

  ASSERT_TRUE(MakeFile(dir / L"a.rdt", 1));
  // The folder d.rdt matches the pattern by its name, but it must be neither counted nor deleted.
  EXPECT_EQ(FileIO::DeleteOldFilesCount(pattern.c_str(), 1), 1u);
  EXPECT_EQ(FileIO::DeleteOldFilesSize(pattern.c_str(), 1), 0u);
  EXPECT_TRUE(FileIO::DeleteFiles(pattern.c_str()));
  EXPECT_EQ(FileNames(dir.Path()).size(), 3u);
  EXPECT_TRUE(Exists(dir / L"d.rdt\\inner.rdt"));

  // "*.*" names every file, those without an extension too.
  ASSERT_TRUE(MakeFile(dir / L"README", 1));
  EXPECT_TRUE(FileIO::DeleteFiles((dir / L"*.*").c_str()));
  EXPECT_TRUE(FileNames(dir.Path()).empty());
  EXPECT_TRUE(Exists(dir / L"d.rdt\\inner.rdt"));
}

}  // namespace
