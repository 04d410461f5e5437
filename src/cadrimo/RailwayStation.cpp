#include "cadrimo/RailwayStation.h"

#include <framework/FrameworkCore.h>


IMPLEMENT_DYNAMIC(CRailwayStation, CSpecialModeClient)

CRailwayStation::CRailwayStation(bool collectOutputs, const TrainHandler& defaultHandler)
    : CSpecialModeClient(L"", 12), m_collectOutputs(collectOutputs), m_defaultHandler(defaultHandler) {}

// The boxes are the station's from now on.
CRailwayStation::CRailwayStation(const std::vector<CInWireBoxBase*>& inputs, const std::vector<COutWireBox*>& outputs)
    : CSpecialModeClient(L"", 12), m_inputs(inputs), m_outputs(outputs) {}

// The wires are sub-modules and go with the sub-module list.
CRailwayStation::~CRailwayStation() {
  for (CInWireBoxBase* box : m_inputs)
    delete box;
  for (COutWireBox* box : m_outputs)
    delete box;
}

std::uint64_t CRailwayStation::SetupInput(const TrainHandler& handler, const wchar_t* name, bool required) {
  m_inputs.push_back(new CInWireBox<>(handler, name, required));
  return m_inputs.size() - 1;
}

std::uint64_t CRailwayStation::SetupOutput(const wchar_t* name, bool required) {
  m_outputs.push_back(new COutWireBox(name, required));
  return m_outputs.size() - 1;
}

CtInputWire* CRailwayStation::InWire(std::uint64_t index) {
  return index < m_inputs.size() ? m_inputs[index]->Wire() : nullptr;
}

CtOutputWire* CRailwayStation::OutWire(std::uint64_t index) {
  return index < m_outputs.size() ? m_outputs[index]->Wire() : nullptr;
}

bool CRailwayStation::InputExists(std::uint64_t index) const {
  return index < m_inputs.size() && m_inputs[index]->Wire();
}

// An output that no input listens to counts as missing.
bool CRailwayStation::OutputExists(std::uint64_t index) const {
  if (index >= m_outputs.size())
    return false;
  const CtOutputWire* wire = m_outputs[index]->Wire();
  return wire && wire->NrConnections() != 0;
}

// Inputs reached by the default handler come after the declared ones, so a
// wire that is both ends up with the default handler. Every box is tried,
// so one missing wire does not hide the others.
bool CRailwayStation::Connect() {
  if (m_defaultHandler) {
    for (POSITION pos = SubModules().GetHeadPosition(); pos;) {
      CModule* module = SubModules().GetNextModule(pos);
      if (module->IsKindOf(RUNTIME_CLASS(CtInputWire)))
        m_inputs.push_back(new CInWireBox<>(m_defaultHandler, module->InstanceName(), false));
    }
  }
  bool result = true;
  for (CInWireBoxBase* box : m_inputs)
    if (!box->Connect(this))
      result = false;
  if (!m_collectOutputs) {
    for (COutWireBox* box : m_outputs)
      if (!box->Connect(this))
        result = false;
    return result;
  }
  for (POSITION pos = SubModules().GetHeadPosition(); pos;) {
    CModule* module = SubModules().GetNextModule(pos);
    if (module->IsKindOf(RUNTIME_CLASS(CtOutputWire)))
      m_outputs.push_back(new COutWireBox(module->InstanceName(), false, static_cast<CtOutputWire*>(module)));
  }
  return result;
}

// Runs after the whole tree exists, so the inputs find output wires of
// their name anywhere in it.
long CRailwayStation::OnSpecialCreate() {
  LookupParams(lookup::read);
  Connect();
  return 0;
}
