// The names of the storage module's archives and the checks before a file
// is created: the parts chosen by the name construction, the 259-character
// limit, the folder, the free disc space and a name that cannot be created.

#include <gtest/gtest.h>

#include "StorageModuleFixture.h"

#include <string>

namespace archivenamingtest {

using storagetest::StorageModuleTest;

// Sets the inputs of a file name or of a pre-creation check, calls the storage module, and
// compares the path, the messages or the folder with what is expected. Serial, platform name, sea
// entries and s_freeMegabytes are held outside the module, so a test sets them before the call
// that reads them. BuildFileName both returns a path and makes it the current file; OpenNextFile
// reports failure through its return value and the collected messages.
TEST_F(StorageModuleTest, FileNamesFromTheChosenParts) {
  struct Case {
    const char* what;
    // The parts are single bits, so 3 is base name plus serial (1 | 2). The cases below also use 4
    // for the time, 16 for the test steps, 32 for the type, 64 for the bench and 128 for the base
    // type. With 0 the name still isn't empty: it becomes "X".
    std::uint32_t bits;
    const wchar_t* serial;
    // Steps are inserted as {2, 1} but must come out as "(M1 M2)", so insertion order doesn't
    // reach the name. Five steps shrink to "(multi)", and none gives "(-x-)" as long as bit 16 is
    // set.
    std::vector<int> modes;
    const wchar_t* name;
  } cases[] = {
      {"defaults", 3, L"S1", {}, L"Archive S1.rdt"},
      {"nothing chosen", 0, L"S1", {}, L"X.rdt"},
      {"base, serial and time", 1 | 2 | 4, L"S1", {}, L"Archive S1 2024-03-05.07-08-09.rdt"},
      {"five test steps", 1 | 2 | 16, L"S1", {1, 2, 3, 4, 5}, L"Archive S1 (multi).rdt"},
      {"two test steps", 1 | 2 | 16, L"S1", {2, 1}, L"Archive S1 (M1 M2).rdt"},
      {"no test step", 1 | 2 | 16, L"S1", {}, L"Archive S1 (-x-).rdt"},
      {"a serial with a slash", 3, L"A/B", {}, L"Archive A-B.rdt"},
      {"bench, base type and type", 64 | 128 | 32, L"S1", {}, L"Bench1 B1 T1.rdt"},
  };
  McOverridePlatformName(L"Bench1", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The value store outlives the loop pass; without this the five steps of one case would show
    // up in the next.
    m_values.DismissValues();
    for (int mode : c.modes)
      InsertValue(mode, 11, 1.0f);
    McSetSerial(c.serial);
    m_module->NameConstruction(c.bits);
    m_module->OnInsertCandidate(0, nullptr, L"T1", nullptr);
    m_module->VorhandeneClavisseSammeln(false);
    EXPECT_EQ(std::wstring(m_module->BuildFileName()), m_directory + c.name);
    EXPECT_EQ(m_module->CurrentFile(), CString((m_directory + c.name).c_str()));
  }
  McOverridePlatformName(L"", false);
  // The settings dialog shows the parts of the name built last.
  EXPECT_EQ(std::wstring(m_module->Anzeige().type), L"T1");
  // The override was taken back above, so "Bench1" can only come from the parts kept at the last
  // build, not from the platform name now in force.
  EXPECT_EQ(std::wstring(m_module->Anzeige().testBench), L"Bench1");
}

TEST_F(StorageModuleTest, ANameIsCutAt259CharactersWithTheExtensionAsFarAsItFits) {
  // Every name takes the base name the sea holds at that moment.
  Application()->LookupSetString(L"Store-BaseName", CString(std::wstring(250, L'a').c_str()));
  // The ninth digit is dropped and no room is left for an extension. The limit counts the name
  // without the folder, which is put in front of it.
  McSetSerial(L"123456789");
  // 250 + blank + 8 characters of the serial: the limit is reached.
  EXPECT_EQ(std::wstring(m_module->BuildFileName()), m_directory + std::wstring(250, L'a') + L" 12345678");
  // 250 + blank + 5 digits make 256 characters, so three of the four in ".rdt" still fit.
  McSetSerial(L"12345");
  EXPECT_EQ(std::wstring(m_module->BuildFileName()), m_directory + std::wstring(250, L'a') + L" 12345.rd");
}

TEST_F(StorageModuleTest, AnEmptyDirectoryEntryGivesTheRelativeFolderOfTemporaryArchives) {
  Application()->LookupSetString(L"Store-Directory", CString());
  // Unlike the base name, which the next build picks up by itself, the changed directory entry is
  // followed by Make() before the module is asked.
  Make();
  EXPECT_EQ(std::wstring(m_module->Directory()), L"..\\TempArchives\\");
  EXPECT_EQ(std::wstring(m_module->BuildFileName()), L"..\\TempArchives\\Archive S1.rdt");
}

TEST_F(StorageModuleTest, ExtraFileNamesLeaveTheCurrentFileAlone) {
  m_module->OnInsertCandidate(0, nullptr, L"T1", nullptr);
  const CString current = m_module->BuildFileName();
  m_module->NameConstruction(1 | 4 | 32);
  // The first text joins the base name without a blank, and the second stands where the type "T1"
  // would. "B1" appears although neither 64 nor 128 is chosen.
  EXPECT_EQ(std::wstring(m_module->BuildExtraFileName(L"-XtraLearn", L"Limit learning")),
            m_directory + L"Archive-XtraLearn B1 Limit learning 2024-03-05.07-08-09.rdt");
  EXPECT_EQ(m_module->CurrentFile(), current);
  EXPECT_EQ(std::wstring(m_module->BuildFilePattern()), m_directory + L"*.rdt");
}

TEST_F(StorageModuleTest, TooLittleDiscSpaceAndAFolderThatCannotBeMadeStopTheFile) {
  // 99 is refused and 100 accepted below, which pins the limit to the megabyte.
  s_freeMegabytes = 99;
  EXPECT_FALSE(m_module->OpenNextFile());
  const std::wstring disc = L"Storage: Disc '" + m_directory.substr(0, 2) +
                            L"' nearly full! Writing of measurement archives is suspended!\n";
  PrWin::Style style{};
  EXPECT_TRUE(Said(disc, &style));
  EXPECT_EQ(style, PrWin::Warning);
  EXPECT_EQ(std::wstring(m_module->LastError()), disc);
  s_freeMegabytes = 100;
  EXPECT_TRUE(m_module->OpenNextFile());
  // The successful open left an archive in progress; it is wound up before the folder changes.
  m_module->Extraktor()->SchreibenVerwerfen();
  m_module->Extraktor()->ArchivSchliessen();

  // A file where the folder should be.
  const std::wstring blocked = m_directory + L"blocked";
  // The temporary stream closes at the end of the statement, so the file is complete and no longer
  // held open when the module tries the folder.
  std::ofstream(std::string(CStringA(blocked.c_str()))) << "x";
  // Passed without a trailing backslash; the message expected below shows that the module adds
  // one.
  m_module->Directory(blocked.c_str());
  EXPECT_FALSE(m_module->OpenNextFile());
  EXPECT_TRUE(Said(L"Storage: Can't create directory '" + blocked +
                   L"\\'! Writing of measurement archives is suspended!\n"));
}

TEST_F(StorageModuleTest, ASecondCreationFailureIsReportedPlainly) {
  m_module->Verbose(false);
  // A folder of the archive's name: the file cannot be created.
  CreateDirectoryW((m_directory + L"Archive S1.rdt").c_str(), nullptr);
  const std::wstring text = L"Storage: Could not create '" + m_directory +
                            L"Archive S1.rdt'! Writing of measurement archives is suspended.\n";
  EXPECT_FALSE(m_module->OpenNextFile());
  EXPECT_FALSE(m_module->OpenNextFile());
  std::vector<PrWin::Style> styles;
  for (const auto& m : m_messages)
    if (m.text == text)
      styles.push_back(m.style);
  // Same text twice, but only the first failure is a warning. Both are said although Verbose is
  // off.
  EXPECT_EQ(styles, (std::vector<PrWin::Style>{PrWin::Warning, PrWin::Plain}));
  EXPECT_TRUE(m_module->CreationFailedBefore());
}

TEST_F(StorageModuleTest, AFullFolderLosesItsSmallAndOldestArchives) {
  auto write = [&](const std::wstring& name, std::size_t bytes, int ageMinutes) {
    const std::wstring path = m_directory + name;
    std::ofstream(std::string(CStringA(path.c_str())), std::ios::binary) << std::string(bytes, 'x');
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    // File times count 100 ns steps, 10,000,000 to the second. 30 minutes are 18,000,000,000
    // steps, too many for 32 bits.
    t.QuadPart -= static_cast<ULONGLONG>(ageMinutes) * 60 * 10000000ULL;
    FILETIME then{t.LowPart, t.HighPart};
    // Only the last write time is set; the two null arguments leave creation and access time
    // alone.
    SetFileTime(h, nullptr, nullptr, &then);
    CloseHandle(h);
  };
  write(L"old.rdt", 2u << 20, 30);
  write(L"new.rdt", 2u << 20, 10);
  write(L"small.rdt", 2000, 5);
  write(L"other.txt", 100, 5);
  // The two large archives take 4 MB against a maximum of 3, so old.rdt goes and new.rdt stays.
  // small.rdt goes too, although it is the youngest archive, while other.txt is spared.
  m_module->MaxDirSize(3);
  m_module->DeleteOldestFiles(true);
  m_module->CheckDirectorySize();
  auto names = ArchivesThere();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"new.rdt", L"other.txt"}));

  // Without a maximum nothing is looked at.
  write(L"small.rdt", 10, 5);
  m_module->MaxDirSize(0);
  m_module->CheckDirectorySize();
  EXPECT_TRUE(storagetest::FileThere(m_directory + L"small.rdt"));
}

TEST_F(StorageModuleTest, TheFolderSizeErrorGoesToTheDefaultResultShop) {
  CResultShop shop;
  CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &shop);
  m_module->MaxDirSize(1);
  m_module->SizeErrorCode(7);
  m_module->ReportMaxDirSizeError(5);
  // The test step of storage errors (flag 0x100) and their location.
  EXPECT_EQ(shop.ErrorList().size(), 1u);
  EXPECT_TRUE(shop.HasErrors(3));
  // The server holds the address of a local object, so it must let go before shop leaves the
  // scope.
  CEvStoreServer<CResultShop>::Object().Release(-1);
}

}  // namespace archivenamingtest
