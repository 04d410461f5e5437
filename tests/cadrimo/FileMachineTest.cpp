// The file machine: full names relative to the project's default folder or
// absolute, advancing from file to file, the clean-up of old files by count
// and size inside the machine's own folder, the file-size notice, and the
// mass-storage folders of the machine and the project.
#include "TestStateSupport.h"

#include <string>
#include <vector>

namespace {

using testsupport::Exists;
using testsupport::MakeFile;
using FileIO::CFileMachine;
using mask_t = FileIO::CFileNameBuilder::mask_t;

constexpr unsigned kMachineBase = 1, kMachineSerial = 8, kMachineCounter = 32;

std::wstring MachineW(const CString& text) { return text.GetString(); }

// A file of the series below: the counter is as wide as max_count, one digit
// for the limits of these tests.
std::wstring SeriesFile(const std::wstring& folder, int counter) {
  return folder + L"Run_A17_" + std::to_wstring(counter) + L".rdt";
}

class FileMachineTest : public cadrimo_test::MemoryProjectTest {
protected:
  // Run_<serial>_<counter>.rdt, three counter digits.
  CFileMachine Machine(const std::wstring& folder, std::uint32_t count, std::uint32_t maxCount,
                       std::uint32_t maxSize = 0, std::uint32_t maxFileSize = 0) {
    return CFileMachine(folder.c_str(), mask_t(kMachineBase | kMachineSerial | kMachineCounter), L".rdt", L"Run", L"", L"", L"", L"A17",
                        L"", L"", count, maxCount, maxSize, maxFileSize);
  }

  std::wstring Folder(const wchar_t* name) {
    const std::wstring folder = m_temp / name;
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
  }
};

TEST_F(FileMachineTest, FoldersInsideTheDefaultFolderGiveRelativeNames) {
  struct Case {
    std::wstring folder;
    std::wstring name;
    std::wstring pattern;
  };
  const std::vector<Case> cases = {
      {m_project + L"Data", L"Data\\Run_A17_008.rdt", L"Data\\Run_*_???.rdt"},
      {m_project + L"Data\\Line1\\", L"Data\\Line1\\Run_A17_008.rdt", L"Data\\Line1\\Run_*_???.rdt"},
      {m_temp / L"elsewhere", m_temp / L"elsewhere\\Run_A17_008.rdt", m_temp / L"elsewhere\\Run_*_???.rdt"},
  };
  for (const Case& c : cases) {
    CFileMachine machine = Machine(c.folder, 7, 500);
    EXPECT_EQ(8u, ++machine);
    EXPECT_EQ(c.name, MachineW(machine.name())) << c.folder;
    EXPECT_EQ(c.pattern, MachineW(machine.pattern())) << c.folder;
  }
}

TEST_F(FileMachineTest, TheDefaultMachineWritesIntoTheDefaultFolder) {
  CFileMachine machine;
  machine.build_name(L"");
  EXPECT_EQ(L"./X", MachineW(machine.name()));
  EXPECT_EQ(0u, ++machine);
}

TEST_F(FileMachineTest, AdvancingCountsBuildsTheNextNameAndTakesANewSerial) {
  CFileMachine machine = Machine(m_temp / L"out", 499, 500);
  EXPECT_EQ(500u, ++machine);
  EXPECT_EQ(m_temp / L"out\\Run_A17_500.rdt", MachineW(machine.name()));
  machine.serial(L"B/2");
  EXPECT_EQ(1u, ++machine);
  EXPECT_EQ(m_temp / L"out\\Run_B-2_001.rdt", MachineW(machine.name()));
  machine.build_name(L"ignored without a time-stamp part");
  EXPECT_EQ(m_temp / L"out\\Run_B-2_001.rdt", MachineW(machine.name()));

  CFileMachine copy(machine);
  ++machine;
  EXPECT_EQ(m_temp / L"out\\Run_B-2_001.rdt", MachineW(copy.name()));
  EXPECT_EQ(m_temp / L"out\\Run_B-2_002.rdt", MachineW(machine.name()));
}

// Four files of the series, one file of another series, one of another
// extension and a file of the same name in a neighbouring folder: with
// max_count 3 the two oldest of the series go, so that with the next file
// three remain.
TEST_F(FileMachineTest, OldFilesAreRemovedByCountInsideTheMachinesFolderOnly) {
  const std::wstring folder = Folder(L"out\\");
  const std::wstring neighbour = Folder(L"neighbour\\");
  for (int i = 1; i <= 4; ++i)
    ASSERT_TRUE(MakeFile(SeriesFile(folder, i), 10, i * 60));
  ASSERT_TRUE(MakeFile(folder + L"Other_A17_1.rdt", 10, 0));
  ASSERT_TRUE(MakeFile(folder + L"Run_A17_1.txt", 10, 0));
  ASSERT_TRUE(MakeFile(SeriesFile(neighbour, 1), 10, 0));

  CFileMachine machine = Machine(folder, 4, 3);
  EXPECT_EQ(1u, ++machine) << "5 is above max_count";
  EXPECT_EQ(SeriesFile(folder, 1), MachineW(machine.name()));
  EXPECT_EQ(folder + L"Run_*_?.rdt", MachineW(machine.pattern()));
  EXPECT_FALSE(Exists(SeriesFile(folder, 1)));
  EXPECT_FALSE(Exists(SeriesFile(folder, 2)));
  EXPECT_TRUE(Exists(SeriesFile(folder, 3)));
  EXPECT_TRUE(Exists(SeriesFile(folder, 4)));
  EXPECT_TRUE(Exists(folder + L"Other_A17_1.rdt"));
  EXPECT_TRUE(Exists(folder + L"Run_A17_1.txt"));
  EXPECT_TRUE(Exists(SeriesFile(neighbour, 1)));
}

// The machine's names are relative to the project's default folder; while
// the process works in another folder that holds a folder of the same name,
// the clean-up must still remove only the files below the project.
TEST_F(FileMachineTest, ARelativeSeriesIsCleanedBelowTheDefaultFolderNotTheCurrentOne) {
  const std::wstring data = m_project + L"Data\\";
  CreateDirectoryW(data.c_str(), nullptr);
  const std::wstring elsewhere = Folder(L"current\\");
  const std::wstring decoy = Folder(L"current\\Data\\");
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(MakeFile(SeriesFile(data, i), 10, i * 60));
    ASSERT_TRUE(MakeFile(SeriesFile(decoy, i), 10, i * 60));
  }
  ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.c_str()));

  CFileMachine machine = Machine(data, 2, 2);
  ++machine;
  EXPECT_EQ(L"Data\\Run_A17_1.rdt", MachineW(machine.name()));
  EXPECT_FALSE(Exists(SeriesFile(data, 1)));
  EXPECT_FALSE(Exists(SeriesFile(data, 2)));
  EXPECT_TRUE(Exists(SeriesFile(data, 3)));
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(Exists(SeriesFile(decoy, i))) << i;
}

// Five files of 400 KB each; 1 MB allows two of them.
TEST_F(FileMachineTest, OldFilesAreRemovedBySize) {
  const std::wstring folder = Folder(L"sized\\");
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(MakeFile(SeriesFile(folder, i), 400 * 1024, i * 60));
  CFileMachine machine = Machine(folder, 5, 0, 1);  // the next name, 6, has one digit too
  ++machine;
  for (int i = 1; i <= 3; ++i)
    EXPECT_FALSE(Exists(SeriesFile(folder, i))) << i;
  EXPECT_TRUE(Exists(SeriesFile(folder, 4)));
  EXPECT_TRUE(Exists(SeriesFile(folder, 5)));
}

TEST_F(FileMachineTest, WithoutLimitsNoFileIsRemoved) {
  const std::wstring folder = Folder(L"free\\");
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(MakeFile(SeriesFile(folder, i), 400 * 1024, i * 60));
  CFileMachine machine = Machine(folder, 5, 0, 0);
  ++machine;
  for (int i = 1; i <= 5; ++i)
    EXPECT_TRUE(Exists(SeriesFile(folder, i))) << i;
}

TEST(FileMachineWroteTest, FalseExactlyOnceEachTimeTheSumPassesTheLimit) {
  CFileMachine unlimited(L"C:\\out", mask_t(), L"", L"", L"", L"", L"", L"", L"", L"", 0, 0, 0, 0);
  for (std::uint32_t amount : {0u, 1u, 0xFFFFFFFFu})
    EXPECT_TRUE(unlimited.wrote(amount));

  struct Step {
    std::uint32_t amount;
    bool result;
  };
  const std::vector<Step> steps = {{4, true}, {4, true}, {2, true},   // 10 is not above 10
                                   {1, false},                        // 11: a new file, count from 0
                                   {10, true}, {25, false}, {0, true}, {11, false}};
  CFileMachine machine(L"C:\\out", mask_t(), L"", L"", L"", L"", L"", L"", L"", L"", 0, 0, 0, 10);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i].result, machine.wrote(steps[i].amount)) << "step " << i;

  // A sum beyond the range of the counter still passes the limit.
  CFileMachine large(L"C:\\out", mask_t(), L"", L"", L"", L"", L"", L"", L"", L"", 0, 0, 0, 0xFFFFFFF0u);
  EXPECT_TRUE(large.wrote(0xFFFFFF00u));
  EXPECT_FALSE(large.wrote(0x200u));
  EXPECT_TRUE(large.wrote(0xFFFFFFF0u)) << "counting started again from 0";

  machine.max_file_size(0);
  EXPECT_TRUE(machine.wrote(1000));
}

// ---------------------------------------------------------------------------
// Mass-storage folders

class MassStorageTest : public cadrimo_test::MemoryProjectTest {
protected:
  void SetUp() override {
    MemoryProjectTest::SetUp();
    m_sandbox = L"LumetraTestSandbox-" + std::to_wstring(GetCurrentProcessId()) + L"-massstorage";
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
    m_app.SetRegistryKey(m_sandbox.c_str());
  }

  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
    MemoryProjectTest::TearDown();
  }

  static bool DriveDExists() { return GetDriveTypeW(L"D:\\") != DRIVE_NO_ROOT_DIR; }

  CWinApp m_app{L"MassStorageTest"};
  std::wstring m_sandbox;
};

TEST_F(MassStorageTest, TheConfiguredFolderIsTakenUnchanged) {
  m_app.WriteProfileString(L"ApplicationSettings", L"PathSubstitution", L"*:Q");
  Application()->LookupSetString(L"MassStorage", CString(L"E:\\Archive"), 0);
  EXPECT_EQ(L"E:\\Archive", MachineW(FileIO::GetLocalMassStoragePath()));
}

TEST_F(MassStorageTest, WithoutConfigurationAndDriveDTheRootOfTheCurrentDrive) {
  if (DriveDExists())
    GTEST_SKIP() << "this machine has a drive D";
  wchar_t windows[MAX_PATH + 1] = {};
  GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
  ASSERT_TRUE(SetCurrentDirectoryW(windows));
  const std::wstring root = std::wstring(1, windows[0]) + L":\\";
  EXPECT_EQ(root, MachineW(FileIO::GetLocalMassStoragePath()));
  EXPECT_FALSE(Application()->HasEntry(L"MassStorage")) << "the lookup creates no key";

  // The drive substitution of the user's settings applies to the default.
  m_app.WriteProfileString(L"ApplicationSettings", L"PathSubstitution", (root.substr(0, 2) + L"Q").c_str());
  EXPECT_EQ(L"Q:\\", MachineW(FileIO::GetLocalMassStoragePath()));
}

TEST_F(MassStorageTest, TheProjectFolderLiesBelowTheSubfolder) {
  CSeaBase::SetProjectName(L"Bench*3");
  struct Case {
    const wchar_t* subfolder;
    const wchar_t* base;
    const wchar_t* path;
  };
  Application()->LookupSetString(L"MassStorage", CString(L"E:\\Mass"), 0);
  const std::vector<Case> cases = {
      {L"Runs", L"C:\\Base", L"C:\\Base\\Runs\\Bench.3\\"},
      {L"Runs\\", L"C:\\Base\\", L"C:\\Base\\Runs\\Bench.3\\"},
      {L"Runs", nullptr, L"E:\\Mass\\Runs\\Bench.3\\"},
      {L"", nullptr, L"E:\\Mass\\Bench.3\\"},
      {nullptr, L"", L"E:\\Mass\\Bench.3\\"},
      {L"a/b", L"C:\\Base", L"C:\\Base\\a\\b\\Bench.3\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.path, MachineW(FileIO::GetProjectMassStoragePath(c.subfolder, c.base)))
        << (c.subfolder ? c.subfolder : L"(null)") << " " << (c.base ? c.base : L"(null)");
}

}  // namespace
