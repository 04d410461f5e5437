#include "cadrimo/WiredModule.h"

#include <framework/FrameworkCore.h>


IMPLEMENT_DYNAMIC(CWiredModule, CSpecialModeClient)

CWiredModule::CWiredModule() : CSpecialModeClient(L"", 12) {}

// The boxes are the module's from now on.
CWiredModule::CWiredModule(const std::vector<CInWireBoxBase*>& inputs, const std::vector<COutWireBox*>& outputs)
    : CSpecialModeClient(L"", 12), m_inputs(inputs), m_outputs(outputs) {}

// The wires themselves are sub-modules and go with the sub-module list.
CWiredModule::~CWiredModule() {
  for (CInWireBoxBase* box : m_inputs)
    delete box;
  for (COutWireBox* box : m_outputs)
    delete box;
}

void CWiredModule::SetupInput(CCommandDispatcherClient::ClientFunction handler, const wchar_t* name, bool required) {
  m_inputs.push_back(new CInWireBox<>(handler, name, required));
}

void CWiredModule::SetupOutput(const wchar_t* name, bool required) {
  m_outputs.push_back(new COutWireBox(name, required));
}

CModuleInputWire* CWiredModule::InWire(std::uint32_t index) {
  return index < m_inputs.size() ? m_inputs[index]->Wire() : nullptr;
}

CModuleOutputWire* CWiredModule::OutWire(std::uint32_t index) {
  return index < m_outputs.size() ? m_outputs[index]->Wire() : nullptr;
}

// Every box is tried, so one missing wire does not hide the others.
bool CWiredModule::Connect() {
  bool result = true;
  for (CInWireBoxBase* box : m_inputs)
    if (!box->Connect(this))
      result = false;
  for (COutWireBox* box : m_outputs)
    if (!box->Connect(this))
      result = false;
  return result;
}

// Runs after the whole tree exists, so the inputs find the output wires of
// every other module.
long CWiredModule::OnSpecialCreate() {
  LookupParams(lookup::read);
  Connect();
  return 0;
}
