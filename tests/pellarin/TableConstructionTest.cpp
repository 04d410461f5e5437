// The exported typed tables constructed from other modules: this file, built
// at -O1, and the peer libraries built at -O0, -O1 and -O2; and the exported
// constants of the calculation parameters bound to references there.
#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include "pellarin/TableInstanceList.h"

#include <pellarin/tables/IpCalcParameter.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// How many names the parameter library exports that begin and end so: every
// exported instance exports its complete-object constructor.
int TcExported(const char* prefix, const char* suffix) {
  const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(L"pellarin.dll"));
  if (!base)
    return -1;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  int count = 0;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const std::string name = reinterpret_cast<const char*>(base + names[i]);
    const std::size_t length = std::strlen(suffix);
    if (name.rfind(prefix, 0) == 0 && name.size() > length && name.compare(name.size() - length, length, suffix) == 0)
      ++count;
  }
  return count;
}

int TcExportedSea() { return TcExported("_ZN20CQParamSeaTypedTableI", "C1EPKwP12CResourceSea"); }
int TcExportedPlain() { return TcExported("_ZN17CQParamTypedTableI", "C1EPKw"); }

HMODULE TcModuleOf(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const wchar_t*>(address), &module);
  return module;
}

TEST(ExportedTables, ThisProgramConstructsOneOfEveryExportedInstance) {
  const tableinstances::Made made = tableinstances::MakeEveryTable();
  EXPECT_EQ(made.faults, 0);
  // The lists of the test hold every instance the library exports.
  EXPECT_EQ(made.sea, TcExportedSea());
  EXPECT_EQ(made.plain, TcExportedPlain());
  EXPECT_GT(made.sea, 60);
}

TEST(ExportedTables, LibrariesBuiltAtEachLevelConstructEveryInstance) {
  for (const wchar_t* name : {L"pellarinpeer_o0.dll", L"pellarinpeer_o1.dll", L"pellarinpeer_o2.dll"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    HMODULE peer = LoadLibraryW(name);
    ASSERT_NE(peer, nullptr) << GetLastError();
    auto find = [peer](const char* function) { return reinterpret_cast<void (*)()>(GetProcAddress(peer, function)); };
    auto make = reinterpret_cast<int (*)(int*, int*)>(find("PeerMakeEveryTable"));
    using constant_t = const std::uint32_t* (*)();
    auto numEnums = reinterpret_cast<constant_t>(find("PeerNumEnums"));
    auto version = reinterpret_cast<constant_t>(find("PeerCalcParameterVersion"));
    ASSERT_TRUE(make && numEnums && version);
    int sea = 0;
    int plain = 0;
    EXPECT_EQ(make(&sea, &plain), 0);
    EXPECT_EQ(sea, TcExportedSea());
    EXPECT_EQ(plain, TcExportedPlain());
    // The references there are to the parameter library's own objects.
    EXPECT_EQ(numEnums(), &QVIpCalcParameter::NumEnums);
    EXPECT_EQ(version(), &QVIpCalcParameter::s_version);
    FreeLibrary(peer);
  }
}

TEST(ExportedConstants, TheCalcParameterConstantsAreTheLibrarysData) {
  const std::uint32_t& numEnums = QVIpCalcParameter::NumEnums;
  const std::uint32_t& version = QVIpCalcParameter::s_version;
  EXPECT_EQ(numEnums, 6u);
  EXPECT_EQ(version, 1u);
  const HMODULE library = GetModuleHandleW(L"pellarin.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(TcModuleOf(&numEnums), library);
  EXPECT_EQ(TcModuleOf(&version), library);
  // Still constants for the compiler.
  static_assert(QVIpCalcParameter::NumEnums == 6 && QVIpCalcParameter::s_version == 1);
}

}  // namespace
