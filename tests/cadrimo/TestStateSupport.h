// Helpers of the test-state and file tests: a project held in memory whose
// default folder is a fresh temporary folder, so that every test starts with
// empty Application and Messages seas, and the raw text of a sea value.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include <string>

#include "support/TempFolder.h"

namespace cadrimo_test {

// The raw text of a value, or "<missing>" when the entry or value is absent.
inline std::wstring SeaValue(CResourceSea* sea, const wchar_t* key, std::size_t field) {
  CResourceEntry* entry = sea ? sea->FindEntry(key) : nullptr;
  if (!entry || field >= entry->NValues())
    return L"<missing>";
  return entry->GetString(field).GetString();
}

// The default folder of the in-memory project is the current folder at its
// opening: the project folder below the temporary folder. The current folder
// is put back afterwards.
class MemoryProjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t current[MAX_PATH + 1] = {};
    GetCurrentDirectoryW(MAX_PATH + 1, current);
    m_previousFolder = current;
    m_project = m_temp / L"project\\";
    CreateDirectoryW(m_project.c_str(), nullptr);
    CSeaBase::Cleanup();
    SetCurrentDirectoryW(m_project.c_str());
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }

  void TearDown() override {
    CSeaBase::Cleanup();
    SetCurrentDirectoryW(m_previousFolder.c_str());
  }

  static CResourceSea* Messages() { return CSeaBase::MessagesSea(); }
  static CResourceSea* Application() { return CSeaBase::ApplicationSea(); }

  testsupport::TempFolder m_temp;
  std::wstring m_project;  // with its trailing backslash
  std::wstring m_previousFolder;
};

}  // namespace cadrimo_test
