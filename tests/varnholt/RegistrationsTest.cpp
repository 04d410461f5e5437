// The library's module classes: each is made by its class name, and they are
// registered in the order of the library's table, which the module register
// lists them in.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadrimo/ModuleMaker.h"
#include "varnholt/varnholt.h"

namespace registrationstest {
namespace {

// The order of the names is part of the check, not just their presence: a new entry belongs at the
// place where its class is registered.
const wchar_t* const kTable[] = {
    L"CArchiveReloader",      L"CChannelInfoChunk",    L"CTrackInfoChunk",      L"CExportCurvePicts",
    L"CEzakeweStore",         L"CGtrChunkStore",       L"CGtrCurveStore",       L"CGtrFilerModuleDialog",
    L"CGtrInfoStore",         L"CGtrMCCStore",         L"CGtrProtocolStore",    L"CGtrReportStore",
    L"CGtrVMCStore",          L"CGtrValMonStore",      L"CGtrVMSStore",         L"CSigNDChunkStore",
    L"CPrueflaufInfoChunk",   L"CComponentInfoChunk",  L"CQLearnFileDlg",       L"CQLearnDataChunk",
    L"CQTableChunk",          L"CReportStore",         L"CSimpleStorageFiler",  L"CSpaceElevatorModule",
    L"CStorageModule",
};

TEST(Registrations, EveryClassOfTheTableIsMadeByItsNameInTheTablesOrder) {
  std::vector<std::wstring> listed;
  // Walks the register in its own order and keeps the names found in kTable. Classes registered by
  // others are skipped, but a table class registered twice is listed twice and fails the
  // comparison.
  for (const CModuleRegister* r = CModuleRegister::Head(); r; r = r->Next())
    for (const wchar_t* name : kTable)
      if (std::wstring(r->Name()) == name)
        listed.push_back(name);
  EXPECT_EQ(listed, std::vector<std::wstring>(std::begin(kTable), std::end(kTable)));

  for (const wchar_t* name : kTable) {
    // The lookup by name must lead to a class that can really create an object; the object's own
    // runtime class is then compared, so an entry that makes something else is noticed. The caller
    // owns the created object, hence the unique_ptr.
    CRuntimeClass* registered = CModuleRegister().SearchModule(name);
    ASSERT_NE(registered, nullptr) << CStringA(name).GetString();
    std::unique_ptr<CObject> made(registered->CreateObject());
    ASSERT_NE(made, nullptr) << CStringA(name).GetString();
    EXPECT_EQ(CString(made->GetRuntimeClass()->m_lpszClassName), CString(name));
  }
}

}  // namespace
}  // namespace registrationstest
