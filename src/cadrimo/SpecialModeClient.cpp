#include "cadrimo/SpecialModeClient.h"

#include <framework/FrameworkCore.h>

#include "fannulo/fannulo.h"
#include "cadrimo/CommandNames.h"

IMPLEMENT_DYNAMIC(CSpecialModeClient, CModule)

CSpecialModeClient::CSpecialModeClient(const wchar_t* userIfName, int bitmapId) : CModule(userIfName, bitmapId) {}

// Registered after the clients already there, so phases reach modules in
// the order they were created. A module without a dispatcher anywhere up its
// chain cannot follow the phases; that is reported instead of registering.
void CSpecialModeClient::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!dispatcher) {
    PrWin::Output(PrWin::Configuration, PrWin::Error,
                  L"Module '%s' (%s) has no command dispatcher and receives no phases!\n", InstanceName(),
                  ClassName());
    return;
  }
  const CString info = UserIfName() + L" (" + ClassName() + L")";
  dispatcher->AddClient(mcSetSpecialMode, this, &CSpecialModeClient::OnSpecialModeCb, info);
}

long CSpecialModeClient::OnSpecialModeCb(std::uint32_t code, const void* data, const wchar_t* text,
                                         const void* parameter) {
  return OnSpecialMode(code, data, text, parameter);
}

// Receivers act on the code; the text only names the phase.
long CSpecialModeClient::OnSpecialMode(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                       const void* /*parameter*/) {
  switch (code) {
    case modeCreate:
      return OnSpecialCreate();
    case modePostCreate:
      return OnSpecialPostCreate();
    case modeShutdown:
      return OnSpecialShutdown();
    case modeFileSave:
      return OnSpecialFileSave();
    case modeIdle:
      return OnSpecialIdle();
    case modeRevertToDefaults:
      return OnSpecialRevertToDefaults();
    case modeReReadSeas:
      return OnSpecialReReadSeas();
    default:
      return 0;
  }
}

long CSpecialModeClient::OnSpecialCreate() {
  LookupParams(lookup::read);
  return 0;
}

long CSpecialModeClient::OnSpecialPostCreate() { return 0; }

long CSpecialModeClient::OnSpecialIdle() { return 0; }

long CSpecialModeClient::OnSpecialFileSave() {
  LookupParams(lookup::write);
  return 0;
}

long CSpecialModeClient::OnSpecialRevertToDefaults() { return 0; }

long CSpecialModeClient::OnSpecialReReadSeas() {
  LookupParams(lookup::read);
  return 0;
}

long CSpecialModeClient::OnSpecialShutdown() {
  LookupParams(lookup::write);
  return 0;
}

void CSpecialModeClient::LookupParams(int mode) { Lookup(static_cast<lookup::mode>(mode)); }

void CSpecialModeClient::Lookup(lookup::mode /*mode*/) {}
