#include "wessamir/collector/ErrorcodeCollector.h"

#include <cadrimo/ModuleWire.h>

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>

#include <framework/WaitCursor.h>

#include <windows.h>

#include "wessamir/WessamirAssert.h"
#include "wessamir/errors/ErrorCodeSea.h"
#include "wessamir/module/DatabaseSettingsModule.h"

IMPLEMENT_DYNCREATE(CErrorcodeCollector, CSpecialModeClient)

CErrorcodeCollector::CErrorcodeCollector() : CSpecialModeClient(L"", 12) {}

CErrorcodeCollector::~CErrorcodeCollector() = default;

long CErrorcodeCollector::OnSpecialCreate() {
  // The phases run on the GUI thread: the wire must deliver there too.
  m_guiThread = GetCurrentThreadId();
  CModuleInputWire::FindAndConnectInWire(this, &CErrorcodeCollector::OnInputData, nullptr, nullptr, false);
  m_outputWire = CModuleOutputWire::FindAndConnectOutWire(this, nullptr, false);
  m_settingsModule = &CDatabaseSettingsModule::GetDatabaseSettingsModule(this);
  const CDatabaseConnectionData& settings = m_settingsModule->GetSettings();
  m_catCodes = std::make_unique<CErrorCategoryNames>(settings);
  m_catMap = std::make_unique<CErrorCategoryMapping>(settings);
  m_errorCodes = std::make_unique<CErrorCodeTable>(settings);
  m_errorCodes->SetCategoryMapping(m_catMap.get());
  return 0;
}

int CErrorcodeCollector::EnterFile(const wchar_t* path) {
  CResourceSea sea(4001);
  // Not read-only: a missing file is created empty.
  if (!sea.Create(path, false)) {
    PrWin::Output(PrWin::General, PrWin::Error, L"Datei \"%s\" ung\x00FCltig, in CResourceSea::Create().", path);
    return 0;
  }
  COpenConnection open = m_catCodes->GetOpenConnection();
  for (const ErrorCodeSea::CCategoryLine& category : ErrorCodeSea::ReadCollectorCategories(sea))
    m_catCodes->StoreName(category.id, category.name);
  for (const ErrorCodeSea::CCollectorCode& code : ErrorCodeSea::ReadCollectorCodes(sea)) {
    PrWin::Output(PrWin::Detail, PrWin::Plain, L"Code %d \"%s\", group %d", code.code,
                  static_cast<const wchar_t*>(code.text), code.group);
    // A group that is missing gets its default name.
    m_catCodes->SetName(code.group, CString());
    m_errorCodes->EnsureCode(code.code, code.text, code.group, 0, CErrorDataTable::ErgebnisCodeDbNOK);
  }
  return 1;
}

long CErrorcodeCollector::OnInputData(std::uint32_t, const void*, const wchar_t* text, const void*) {
  const wchar_t* path = text ? text : L"";
  int outcome = 0;
  const bool onGuiThread = GetCurrentThreadId() == m_guiThread;
  WESSAMIR_ASSERT(onGuiThread);
  if (onGuiThread && m_catCodes) {
    CWaitCursor wait;
    try {
      outcome = EnterFile(path);
    } catch (const CDatabaseAccessorException& error) {
      CDatabaseAccessor::LogError(error, nullptr, Name());
      outcome = 0;
    } catch (...) {
      PrWin::Output(PrWin::General, PrWin::Error, L"Datei \"%s\" ung\x00FCltig, Absturz in Fannulo.", path);
      outcome = 0;
    }
  }
  if (m_outputWire)
    m_outputWire->SendData(nullptr, static_cast<std::uint32_t>(outcome), path);
  return 1;
}
