// The ".drc" file of the application's registry settings: its bytes as laid
// out (fixtures written byte by byte), the import that replaces the
// application key's content, and the files that are refused.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdio>
#include <string>
#include <vector>

#include "elsket/AtomicFile.h"
#include "support/FailingStep.h"
#include "sivrane/sivrane.h"

namespace {

using Bytes = std::vector<unsigned char>;

const wchar_t kMaker[] = L"LumetraSivraneDrcTest";
const wchar_t kMakerPath[] = L"Software\\LumetraSivraneDrcTest";
const wchar_t kAppPath[] = L"Software\\LumetraSivraneDrcTest\\SivraneDrc";

// Version 1; "Alpha" binary 01 02 03; "Beta" string "x"; key "Sub" with the
// 32-bit number "N" = 5; its end.
const Bytes kFixture = {
    0x01,
    // name length 5, "Alpha", kind 1, type 3 (binary), 3 bytes
    0x05, 0x00, 'A', 0x00, 'l', 0x00, 'p', 0x00, 'h', 0x00, 'a', 0x00,
    0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
    0x01, 0x02, 0x03,
    // name length 4, "Beta", kind 1, type 1 (string), 4 bytes "x\0"
    0x04, 0x00, 'B', 0x00, 'e', 0x00, 't', 0x00, 'a', 0x00,
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
    'x', 0x00, 0x00, 0x00,
    // name length 3, "Sub", kind 2 (key begin), type 0, no data
    0x03, 0x00, 'S', 0x00, 'u', 0x00, 'b', 0x00,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // name length 1, "N", kind 1, type 4 (32-bit number), 4 bytes: 5
    0x01, 0x00, 'N', 0x00,
    0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00,
    // empty name, kind 3 (key end)
    0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

Bytes ReadFile(const wchar_t* name) {
  Bytes bytes;
  if (FILE* file = _wfopen(name, L"rb")) {
    int c;
    while ((c = fgetc(file)) != EOF)
      bytes.push_back(static_cast<unsigned char>(c));
    fclose(file);
  }
  return bytes;
}

void WriteFile(const wchar_t* name, const Bytes& bytes) {
  FILE* file = _wfopen(name, L"wb");
  ASSERT_NE(file, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

bool FileExists(const wchar_t* name) { return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES; }

// Any file of the folder matching the pattern (wildcards allowed).
bool AnyFile(const wchar_t* pattern) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(pattern, &found);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  FindClose(find);
  return true;
}

class RegistrySettingsFile : public testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
    app.SetRegistryKey(kMaker);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"sivrane-drc-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    GetCurrentDirectoryW(MAX_PATH, temp);
    previous = temp;
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  }
  void TearDown() override {
    for (const wchar_t* name : {L"AlmerikRegistryEntries.drc", L"AlmerikRegistryEntries-saved.drc",
                                L"AlmerikRegistryEntries-restored.drc"})
      DeleteFileW(name);
    SetCurrentDirectoryW(previous.c_str());
    RemoveDirectoryW(folder.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
  }

  void Set(const wchar_t* subKey, const wchar_t* name, DWORD type, const Bytes& data) {
    CString path(kAppPath);
    if (subKey && *subKey)
      path += CString(L"\\") + subKey;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, data.empty() ? nullptr : data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
  // The value's type and data, or type -1 when it is missing.
  std::pair<long, Bytes> Get(const wchar_t* subKey, const wchar_t* name) {
    CString path(kAppPath);
    if (subKey && *subKey)
      path += CString(L"\\") + subKey;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return {-1, {}};
    DWORD type = 0;
    DWORD size = 0;
    std::pair<long, Bytes> result{-1, {}};
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      result.first = static_cast<long>(type);
      result.second.resize(size);
      RegQueryValueExW(key, name, nullptr, &type, result.second.data(), &size);
    }
    RegCloseKey(key);
    return result;
  }
  bool HasKey(const wchar_t* subKey) {
    HKEY key = nullptr;
    const bool found =
        RegOpenKeyExW(HKEY_CURRENT_USER, (CString(kAppPath) + L"\\" + subKey), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (key)
      RegCloseKey(key);
    return found;
  }
  void SetFixtureContent() {
    Set(nullptr, L"Alpha", REG_BINARY, {1, 2, 3});
    Set(nullptr, L"Beta", REG_SZ, {'x', 0, 0, 0});
    Set(L"Sub", L"N", REG_DWORD, {5, 0, 0, 0});
  }
  void SetOldContent() {
    Set(nullptr, L"Old", REG_SZ, {'o', 0, 0, 0});
    Set(L"Stale\\Deeper", L"Gone", REG_DWORD, {1, 0, 0, 0});
  }

  CWinApp app{L"SivraneDrc"};
  CMainFrmInterface service{nullptr};
  std::wstring folder;
  std::wstring previous;
};

TEST_F(RegistrySettingsFile, ExportWritesValuesThenSubkeysBetweenBeginAndEnd) {
  SetFixtureContent();
  ASSERT_TRUE(service.export_registry_settings());
  EXPECT_EQ(ReadFile(L"AlmerikRegistryEntries-saved.drc"), kFixture);
  EXPECT_FALSE(FileExists(L"AlmerikRegistryEntries.drc")) << "the import's name is left alone";
}

TEST_F(RegistrySettingsFile, ExportWritesNothingWhenTheKeyCannotBeReadWhole) {
  EXPECT_FALSE(service.export_registry_settings()) << "no application key yet";
  SetFixtureContent();
  {
    CWinApp unnamed(L"NoRegistry");
    EXPECT_FALSE(service.export_registry_settings()) << "an application without a registry key";
  }
  ASSERT_TRUE(service.export_registry_settings());
  ASSERT_TRUE(DeleteFileW(L"AlmerikRegistryEntries-saved.drc"));

  Set(L"Sub", L"Nothing", REG_NONE, {});
  EXPECT_FALSE(service.export_registry_settings()) << "a value of type none";
  EXPECT_FALSE(FileExists(L"AlmerikRegistryEntries-saved.drc"));
  EXPECT_FALSE(AnyFile(L"*.tmp")) << "no temporary file is left";
}

TEST_F(RegistrySettingsFile, ExportThatFailsToWriteLeavesTheOldFile) {
  using Step = FileIO::CAtomicFile::Step;
  SetFixtureContent();
  WriteFile(L"AlmerikRegistryEntries-saved.drc", {0x01, 0x00});
  for (Step step : {Step::Write, Step::Flush, Step::Replace}) {
    testsupport::CFailingStep failing(step);
    EXPECT_FALSE(service.export_registry_settings()) << static_cast<int>(step);
    EXPECT_EQ(ReadFile(L"AlmerikRegistryEntries-saved.drc"), (Bytes{0x01, 0x00})) << static_cast<int>(step);
    EXPECT_FALSE(AnyFile(L"*.tmp")) << static_cast<int>(step);
  }
  ASSERT_TRUE(service.export_registry_settings());
  EXPECT_EQ(ReadFile(L"AlmerikRegistryEntries-saved.drc"), kFixture);
}

TEST_F(RegistrySettingsFile, ImportReplacesTheWholeContentAndRenamesTheFile) {
  SetOldContent();
  Bytes file = kFixture;
  // A record cut short at the end of the file is dropped.
  for (unsigned char b : {0x07, 0x00, 0x5A, 0x00})  // length 7, "Z" and no more
    file.push_back(b);
  WriteFile(L"AlmerikRegistryEntries.drc", file);
  WriteFile(L"AlmerikRegistryEntries-restored.drc", {0xEE});

  ASSERT_TRUE(service.import_registry_settings());
  EXPECT_EQ(Get(nullptr, L"Alpha"), (std::pair<long, Bytes>{REG_BINARY, {1, 2, 3}}));
  EXPECT_EQ(Get(nullptr, L"Beta"), (std::pair<long, Bytes>{REG_SZ, {'x', 0, 0, 0}}));
  EXPECT_EQ(Get(L"Sub", L"N"), (std::pair<long, Bytes>{REG_DWORD, {5, 0, 0, 0}}));
  EXPECT_EQ(Get(nullptr, L"Old").first, -1);
  EXPECT_FALSE(HasKey(L"Stale"));
  EXPECT_FALSE(FileExists(L"AlmerikRegistryEntries.drc"));
  EXPECT_EQ(ReadFile(L"AlmerikRegistryEntries-restored.drc"), file) << "an older one is replaced";
}

TEST_F(RegistrySettingsFile, FilesThatCannotBeReplayedLeaveRegistryAndFileAlone) {
  Bytes unknownKind = {0x01, 0x01, 0x00, 'Q', 0x00, 0x09, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  Bytes laterUnknownKind = kFixture;
  laterUnknownKind.insert(laterUnknownKind.end(), unknownKind.begin() + 1, unknownKind.end());
  const struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"version 0", {0x00}},
      {"version 2", [] { Bytes b = kFixture; b[0] = 0x02; return b; }()},
      {"a record of kind 9", unknownKind},
      {"kind 9 after good records", laterUnknownKind},
  };
  SetOldContent();
  for (const Case& c : cases) {
    WriteFile(L"AlmerikRegistryEntries.drc", c.bytes);
    EXPECT_FALSE(service.import_registry_settings()) << c.what;
    EXPECT_EQ(Get(nullptr, L"Old"), (std::pair<long, Bytes>{REG_SZ, {'o', 0, 0, 0}})) << c.what;
    EXPECT_EQ(Get(L"Stale\\Deeper", L"Gone").first, REG_DWORD) << c.what;
    EXPECT_EQ(Get(nullptr, L"Alpha").first, -1) << c.what;
    EXPECT_EQ(ReadFile(L"AlmerikRegistryEntries.drc"), c.bytes) << c.what << ": not renamed";
    EXPECT_FALSE(FileExists(L"AlmerikRegistryEntries-restored.drc")) << c.what;
  }
  DeleteFileW(L"AlmerikRegistryEntries.drc");
  EXPECT_FALSE(service.import_registry_settings()) << "no file";
}

TEST_F(RegistrySettingsFile, AnExportedTreeComesBackAsItWas) {
  Set(nullptr, L"", REG_SZ, {'d', 0, 0, 0});
  Set(L"Workspace\\BasePane-10742", L"Docked", REG_DWORD, {1, 0, 0, 0});
  Set(L"Workspace\\Pane-10742", L"Rect", REG_BINARY, {9, 8, 7, 6, 5, 4, 3, 2});
  Set(L"Workspace", L"Big", REG_BINARY, Bytes(70000, 0x5A));
  ASSERT_TRUE(service.export_registry_settings());
  ASSERT_TRUE(MoveFileW(L"AlmerikRegistryEntries-saved.drc", L"AlmerikRegistryEntries.drc"));
  SetOldContent();
  Set(L"Workspace\\Pane-10742", L"Rect", REG_BINARY, {0});

  ASSERT_TRUE(service.import_registry_settings());
  EXPECT_EQ(Get(nullptr, L""), (std::pair<long, Bytes>{REG_SZ, {'d', 0, 0, 0}}));
  EXPECT_EQ(Get(L"Workspace\\BasePane-10742", L"Docked"), (std::pair<long, Bytes>{REG_DWORD, {1, 0, 0, 0}}));
  EXPECT_EQ(Get(L"Workspace\\Pane-10742", L"Rect"), (std::pair<long, Bytes>{REG_BINARY, {9, 8, 7, 6, 5, 4, 3, 2}}));
  EXPECT_EQ(Get(L"Workspace", L"Big").second, Bytes(70000, 0x5A));
  EXPECT_EQ(Get(nullptr, L"Old").first, -1);
}

}  // namespace
