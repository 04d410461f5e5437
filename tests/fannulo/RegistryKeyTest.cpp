// Registry keys: opening and creating keys, typed values and the forms that
// write a default, all inside a sandbox key of the test's own.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "fannulo/fannulo.h"
#include "fannulo/RegistryKey.h"

namespace {

// HKCU\Software\LumetraTestSandbox-<process id>, removed with everything in it.
class RegistryKeyTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's keys.
    m_root = L"Software\\LumetraTestSandbox-" + std::to_wstring(GetCurrentProcessId()) + L"-key";
    // Clears what an earlier run with the same process id may have left behind. The result is
    // ignored, since normally there is nothing to delete.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
    // Removes the sandbox key itself in case it is still there. Failure is ignored, since a test
    // need not have created it.
    RegDeleteKeyW(HKEY_CURRENT_USER, m_root.c_str());
  }
  std::wstring Path(const wchar_t* sub) const { return m_root + L"\\" + sub; }

  // Asks the system directly instead of through CRegistryKey, so the class under test does not
  // confirm its own work.
  bool KeyExists(const std::wstring& path) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  // The raw value as the system holds it: type and bytes.
  bool RawValue(const std::wstring& path, const wchar_t* name, DWORD& type, std::string& bytes) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    // The first query has no buffer and yields type and size in bytes; the second fills a buffer
    // of that size. A missing value fails at the first query, and the key is closed on that path
    // too.
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
      bytes.assign(size, '\0');
      status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                                &size);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }

  std::wstring m_root;
};

TEST_F(RegistryKeyTest, OpenFindsOnlyExistingKeysAndCreateMakesParents) {
  CRegistryKey key;
  EXPECT_FALSE(key.Open(Path(L"A\\B\\C").c_str()));
  EXPECT_FALSE(key.SetIntValue(1, L"x")) << "no key is open";
  // A failed Open must leave no trace, not even the first part of the path.
  EXPECT_FALSE(KeyExists(Path(L"A")));

  ASSERT_TRUE(key.Create(Path(L"A\\B\\C").c_str()));
  EXPECT_TRUE(KeyExists(Path(L"A\\B\\C")));
  EXPECT_TRUE(key.SetIntValue(7, L"x"));

  CRegistryKey again;
  ASSERT_TRUE(again.Open(Path(L"A\\B\\C").c_str()));
  std::uint32_t number = 0;
  EXPECT_TRUE(again.GetIntValue(number, L"x"));
  EXPECT_EQ(7u, number);
  // Create on an existing key opens it and keeps its values.
  ASSERT_TRUE(again.Create(Path(L"A\\B\\C").c_str()));
  EXPECT_TRUE(again.VerifyValue(L"x"));
}

TEST_F(RegistryKeyTest, IntValuesAndTheirFallback) {
  CRegistryKey key;
  ASSERT_TRUE(key.OpenFallback(Path(L"Ints").c_str())) << "created when missing";

  std::uint32_t number = 25;
  EXPECT_FALSE(key.VerifyValue(L"Speed"));
  EXPECT_FALSE(key.GetIntValue(number, L"Speed"));
  EXPECT_EQ(25u, number) << "a missing value leaves the number alone";

  // A missing value is written with the number passed in, here the 25 that the failed read above
  // left alone.
  EXPECT_TRUE(key.GetIntValueFallback(number, L"Speed"));
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(RawValue(Path(L"Ints"), L"Speed", type, bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  // 25 is 0x19, stored with the lowest byte first. The length 4 is given because the literal
  // contains zeros, at which the string would otherwise end.
  EXPECT_EQ(std::string("\x19\0\0\0", 4), bytes);

  number = 0;
  // Now the value exists, so it wins over the 0 passed in, which is replaced by 25.
  EXPECT_TRUE(key.GetIntValueFallback(number, L"Speed"));
  EXPECT_EQ(25u, number);

  // The largest 32-bit number must come back unchanged, with no sign or error value mixed in.
  EXPECT_TRUE(key.SetIntValue(0xFFFFFFFFu, L"Speed"));
  EXPECT_TRUE(key.GetIntValue(number, L"Speed"));
  EXPECT_EQ(0xFFFFFFFFu, number);
}

TEST_F(RegistryKeyTest, StringValuesAndTheirFallback) {
  CRegistryKey key;
  ASSERT_TRUE(key.Create(Path(L"Texts").c_str()));

  // The literal is split because f is a hexadecimal digit and would otherwise be taken into the
  // escape before it.
  CString text = L"Pr\x00FC" L"fstand 3";
  EXPECT_FALSE(key.GetStringValue(text, L"Bench"));
  EXPECT_TRUE(key.GetStringValueFallback(text, L"Bench"));
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(RawValue(Path(L"Texts"), L"Bench", type, bytes));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  // The text has 11 characters, so 12 * 2 = 24 bytes are expected.
  EXPECT_EQ((text.GetLength() + 1) * sizeof(wchar_t), bytes.size()) << "terminating zero stored";

  // An existing value is returned and nothing is written.
  ASSERT_TRUE(key.SetStringValue(L"Line 7", L"Bench"));
  CString read = L"ignored default";
  EXPECT_TRUE(key.GetStringValueFallback(read, L"Bench"));
  EXPECT_STREQ(L"Line 7", read.GetString());
  ASSERT_TRUE(RawValue(Path(L"Texts"), L"Bench", type, bytes));
  // Six characters of two bytes give 12 bytes, followed by the two bytes of the terminator. The
  // default must not appear here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(L"Line 7"), 12) + std::string(2, '\0'),
            bytes);

  // Stored bytes without a terminator, and an empty text.
  HKEY raw = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_CURRENT_USER, Path(L"Texts").c_str(), 0, KEY_WRITE, &raw));
  // Written through the system to control the size: 6 bytes are the three letters alone, so the
  // reader has to supply the end of the text itself. In the next call, 2 bytes are just the
  // terminator.
  RegSetValueExW(raw, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 6);
  RegSetValueExW(raw, L"Empty", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), 2);
  RegCloseKey(raw);
  EXPECT_TRUE(key.GetStringValue(read, L"Bare"));
  EXPECT_STREQ(L"abc", read.GetString());
  EXPECT_TRUE(key.GetStringValue(read, L"Empty"));
  EXPECT_TRUE(read.IsEmpty());
}

TEST_F(RegistryKeyTest, CloseTwiceAndCopiesCloseOnlyTheirOwnHandle) {
  CRegistryKey key;
  key.Close();  // nothing open: nothing happens
  ASSERT_TRUE(key.Create(Path(L"Copy").c_str()));
  {
    CRegistryKey copy(key);
    EXPECT_TRUE(copy.SetIntValue(3, L"n"));
    CRegistryKey assigned;
    // The assignment must give a usable handle of its own, like the copy construction above. Both
    // objects close at the end of the block while key stays open.
    assigned = copy;
    std::uint32_t n = 0;
    EXPECT_TRUE(assigned.GetIntValue(n, L"n"));
    EXPECT_EQ(3u, n);
  }
  std::uint32_t n = 0;
  EXPECT_TRUE(key.GetIntValue(n, L"n")) << "the source's handle outlives its copies";
  key.Close();
  key.Close();
  // The value is still in the registry; the call fails because no key is open.
  EXPECT_FALSE(key.VerifyValue(L"n"));
}

// A non-volatile key cannot be created below a volatile one, which gives a
// refusal of the system without touching access rights.
TEST_F(RegistryKeyTest, OpenFallbackFailsWhenTheKeyCannotBeCreated) {
  CRegistryKey parent;
  // The parent is an ordinary key made through the class; the volatile child needs the system
  // call, which takes the option for it.
  ASSERT_TRUE(parent.Create(m_root.c_str()));
  HKEY root = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_CURRENT_USER, m_root.c_str(), 0, KEY_ALL_ACCESS, &root));
  HKEY volatileKey = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, L"Volatile", 0, nullptr, REG_OPTION_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr));
  RegCloseKey(volatileKey);
  RegCloseKey(root);

  CRegistryKey key;
  // Opening fails because the child is missing, and creating it is refused by the system. The
  // object is then left without an open key, as the next line shows.
  EXPECT_FALSE(key.OpenFallback(Path(L"Volatile\\Child").c_str()));
  EXPECT_FALSE(key.VerifyValue(L"anything"));
}

}  // namespace
