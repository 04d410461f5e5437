#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <stdexcept>
#include <string>

namespace {

// Ids of the fixture library tests/dovrane/fixtures/libstrings.rc.
constexpr UINT kGearbox = 7001, kOnlyEnglish = 7002, kFirstLong = 7024, kEmpty = 7031;
constexpr UINT kPattern1 = 7040, kPattern2 = 7041, kNoBlock = 9000;

std::wstring Expected(int length) {
  const wchar_t* chars = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring text;
  for (int i = 0; i < length; ++i)
    text += chars[i % 36];
  return text;
}

class LibMgrTest : public testing::Test {
protected:
  void SetUp() override {
    m_library = LoadLibraryExW(L"dvstrings.dll", nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(m_library, nullptr) << GetLastError();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  }
  void TearDown() override {
    AfxSetResourceLanguage(0);
    if (m_library)
      FreeLibrary(m_library);
  }
  HINSTANCE m_library = nullptr;
};

void ExpectNotFound(const CLibMgr& lib, UINT id) {
  try {
    lib.LoadStringW(id);
    ADD_FAILURE() << id << " loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "String-Resource not found") << id;
  }
}

}  // namespace

TEST_F(LibMgrTest, TextsOfEveryLengthLoadWhole) {
  CLibMgr lib(m_library);
  const int lengths[] = {254, 255, 256, 511, 512, 600, 1};
  for (int i = 0; i < 7; ++i) {
    CString text = lib.LoadStringW(kFirstLong + i);
    EXPECT_EQ(text.GetLength(), lengths[i]);
    EXPECT_EQ(std::wstring(text.GetString()), Expected(lengths[i])) << lengths[i];
    EXPECT_TRUE(lib.HasString(kFirstLong + i));
  }
}

TEST_F(LibMgrTest, MissingOrEmptyTextsThrowAndAreAbsent) {
  CLibMgr lib(m_library);
  ExpectNotFound(lib, kEmpty);    // block there, entry empty
  ExpectNotFound(lib, kEmpty + 1);  // block there, no entry
  ExpectNotFound(lib, kNoBlock);
  EXPECT_FALSE(lib.HasString(kEmpty));
  EXPECT_FALSE(lib.HasString(kNoBlock));
  EXPECT_TRUE(lib.HasString(kGearbox));
}

// The texts come from the library whatever the current resource module is,
// in the language chosen for the interface.
TEST_F(LibMgrTest, TextsFollowTheChosenLanguage) {
  CLibMgr lib(m_library);
  EXPECT_EQ(lib.LoadStringW(kGearbox), L"Gearbox");
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN));
  EXPECT_EQ(lib.LoadStringW(kGearbox), L"Getriebe \x2013 Pr\x00FC" L"fstand");
  // A translated block without the id gives no text, as on the system itself.
  EXPECT_FALSE(lib.HasString(kOnlyEnglish));
  // A block only in English serves every language.
  EXPECT_EQ(lib.LoadStringW(kFirstLong + 6), L"a");
  AfxSetResourceLanguage(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
  EXPECT_EQ(lib.LoadStringW(kGearbox), L"Gearbox");
}

TEST_F(LibMgrTest, GuardsNestAndRestoreTheHandleOfTheirConstruction) {
  HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE dovrane = GetModuleHandleW(L"dovrane.dll");
  ASSERT_NE(dovrane, nullptr);
  {
    CSwitchResourceDefault outer(m_library);
    EXPECT_EQ(AfxGetResourceHandle(), m_library);
    {
      CSwitchResourceDefault inner(dovrane);
      EXPECT_EQ(AfxGetResourceHandle(), dovrane);
      // Each guard reads its own library, whichever module is current.
      EXPECT_EQ(outer.LoadStringW(kGearbox), L"Gearbox");
      EXPECT_FALSE(inner.HasString(kGearbox));
    }
    EXPECT_EQ(AfxGetResourceHandle(), m_library);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);

  {
    CSwitchResourceDefault none(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), before);
    AfxSetResourceHandle(m_library);  // changed by code inside the guard
    {
      CSwitchResourceDefault copy(none);  // copies switch nothing
      EXPECT_EQ(AfxGetResourceHandle(), m_library);
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);
    AfxSetResourceHandle(m_library);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(LibMgrTest, PatternsComeFromTheCurrentResourceModule) {
  CLibMgr lib(m_library);
  // The fixture is not among the framework's modules: outside a guard the
  // framework does not reach it.
  EXPECT_EQ(lib.FormatString(kPattern1, L"3"), L"");
  CSwitchResourceDefault guard(m_library);
  EXPECT_EQ(guard.FormatString(kPattern1, L"3"), L"Test stand 3 ready");
  EXPECT_EQ(lib.FormatString2(kPattern2, L"B", L"A"), L"A before B");
}
