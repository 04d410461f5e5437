// The sequencer's moving-average learn machines and their Application-sea
// list, kept through the gauges' data-source template (hence a file of its
// own among the library's UI files).
#include "tobrekk/engine/TobrekkSequencer.h"

#include <scope/gauges/DataSource.h>

#include <sstream>
#include <string>

#include "tobrekk/stores/StoreServer.h"

// ---- one machine

CTobrekkSequencer::SMAMachine& CTobrekkSequencer::SMAMachine::operator=(const SMAMachine& other) {
  if (this == &other)
    return *this;
  // The old registration goes first, while storeIndex still holds its number; the assignments
  // below overwrite it. Machines sharing one store skip this and just copy the fields.
  if (store != other.store)
    Release();
  name = other.name;
  learnProcId = other.learnProcId;
  storeIndex = other.storeIndex;
  store = other.store;
  return *this;
}

CTobrekkSequencer::SMAMachine::~SMAMachine() { Release(); }

// Copies of a machine share one store and one index, so only the holder of the last reference
// withdraws the registration. The server was given a raw pointer, hence the withdrawal comes
// before reset() can free the store.
void CTobrekkSequencer::SMAMachine::Release() {
  if (store && store.use_count() == 1 && storeIndex != -1)
    CEvStoreServer<CTobrekkLearnStore>::Object().Release(storeIndex);
  store.reset();
}

void CTobrekkSequencer::SMAMachine::CreateLearnStore(CObject* owner, CTobrekkValueStore& values) {
  auto made = std::make_shared<CTobrekkLearnStore>(values, learnProcId);
  Release();
  storeIndex = CEvStoreServer<CTobrekkLearnStore>::Object().Register(owner, name, made.get());
  store = std::move(made);
}

// The id is kept even without a store, so a later CreateLearnStore builds with it; false then
// means only that no store was there to take it.
bool CTobrekkSequencer::SMAMachine::SetDefaultLearnProc(int id) {
  learnProcId = id;
  return store ? store->set_default_learn_proc_id(id) : false;
}

// ---- the list line: name (quoted when empty or holding blanks), learn
// procedure (-1 when the line ends after the name), learn-store index

bool CTobrekkSequencer::SMachineLine::Lesen(const wchar_t* text, SMAMachine& machine) {
  std::wistringstream in(text ? text : L"");
  CString name;
  if (!ResourceSea::operator>>(in, name))
    return false;
  int learnProc = -1;
  // A failed extraction can leave 0 in learnProc, so -1 is put back. The store index that
  // Schreiben appends is left unread.
  if (!(in >> learnProc))
    learnProc = -1;
  machine = SMAMachine(name, learnProc);
  return true;
}

bool CTobrekkSequencer::SMachineLine::Schreiben(const SMAMachine& machine, CString& text) {
  std::wostringstream out;
  ResourceSea::operator<<(out, machine.name);
  out << L' ' << machine.learnProcId << L' ' << machine.storeIndex;
  text = out.str().c_str();
  return true;
}

// ---- the list

class CTobrekkSequencer::CMachineSource
    : public DataSource::CStdSeaContainerDataSource<machines_t, SMachineLine> {
public:
  CMachineSource() : CStdSeaContainerDataSource(CSeaBase::Application) {}
};

// Kept below the class definition, since deleting an incomplete type would not run its destructor
// properly.
void CTobrekkSequencer::SMachineSourceDeleter::operator()(CMachineSource* source) const { delete source; }

CTobrekkSequencer::CMachineSource* CTobrekkSequencer::NewMachineSource() { return new CMachineSource; }

// The list name carries the instance name, so it is set before Read. WriteMachineList sets none
// and relies on the name already in place.
bool CTobrekkSequencer::ReadMachineList() {
  m_machineSource->ListenNameSetzen(InstanceName() + L"-MA-Params");
  return m_machineSource->Read(m_machines);
}

bool CTobrekkSequencer::WriteMachineList() { return m_machineSource->Write(m_machines); }

bool CTobrekkSequencer::MachineListRead() const { return m_machineSource->Gelesen(); }
