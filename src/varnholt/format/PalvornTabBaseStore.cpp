#include "varnholt/format/PalvornTabBaseStore.h"

#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/StorageException.h"

namespace {

// Mark, register, sweep: ids of names that stayed keep their place.
void CopyTable(CIdNameDoubleMap& table, const CQtParamInstance::name_map_t& source) {
  table.collect_ids();
  for (const auto& [key, entry] : source) {
    const int id = key.idx[0];
    const CString name(entry.name);
    // A name that moved to another id leaves its old one: kept there, the
    // sweep would take the name out of the name lookup with the old id.
    if (const int old = table.get_id(name); old >= 0 && old != id)
      table.erase(old);
    table.insert(id, name);
    table.id_in_use(id);
  }
  table.remove_unused_ids();
}

}  // namespace

CPalvornTabBaseStore::CPalvornTabBaseStore() = default;

CPalvornTabBaseStore::~CPalvornTabBaseStore() = default;

void CPalvornTabBaseStore::CopyBaseTables() {
  const CQtParamInstance params(m_paramSet);
  CopyTable(m_modes, params.Mode());
  CopyTable(m_instruments, params.Instrument());
  CopyTable(m_channels, params.Channel());
  CopyTable(m_locations, params.Location());
  CopyTable(m_sensors, params.ApplicationSignal());
  // Parameters of several instruments may share a name, and so one table id.
  m_parameters.collect_ids();
  for (const auto& [parameter, record] : params.InstrumentParam()) {
    const CString name(record.name);
    const int id = m_parameters.get_id(name);
    m_parameters.id_in_use(id >= 0 ? id : m_parameters.insert(name));
  }
  m_parameters.remove_unused_ids();
  m_containsData = true;
}

int CPalvornTabBaseStore::ReadData(CFile& file) {
  std::uint8_t bytes[4];
  if (file.Read(bytes, 4) < 4)
    AfxThrowFileException(CFileException::endOfFile, -1, file.GetFilePath());
  const std::uint32_t version = LoadU32(bytes);
  if (version >= 3)
    throw CStorageException(CStorageException::UnknownVersion, L"Unbekannte Daten-Version", L"PalvornTabBaseStore");
  m_version = version;
  for (CIdNameDoubleMap* table : {&m_modes, &m_instruments, &m_channels, &m_locations, &m_parameters, &m_sensors,
                                  &m_units})
    table->from_file(file);
  m_containsData = !m_modes.empty() && !m_instruments.empty();
  return 1;
}

int CPalvornTabBaseStore::WriteData(CFile& file) {
  m_version = 2;
  std::uint8_t bytes[4];
  StoreU32(bytes, m_version);
  file.Write(bytes, 4);
  for (const CIdNameDoubleMap* table : {&m_modes, &m_instruments, &m_channels, &m_locations, &m_parameters,
                                        &m_sensors, &m_units})
    table->to_file(file);
  return 1;
}

CString CPalvornTabBaseStore::ElementName(int element, int id) const {
  switch (element) {
    case 0: return ModeName(id);
    case 1: return InstrumentName(id);
    case 2: return ChannelName(id);
    case 3: return LocationName(id);
    case 4: return ParameterName(id);
    case 5: return SensorName(id);
    default: return EinheitName(id);
  }
}

void CPalvornTabBaseStore::DumpStdout() const {
  PrWin::Output(PrWin::Configuration, L"CPalvornTabBaseStore Basistabellen: --------------\n");
  if (!m_containsData) {
    PrWin::Output(PrWin::Configuration, L"Kein Inhalt.\n");
  } else {
    const CIdNameDoubleMap* tables[] = {&m_modes, &m_instruments, &m_channels, &m_locations,
                                        &m_parameters, &m_sensors, &m_units};
    const wchar_t* titles[] = {L"Prüfzustände:", L"Instrumente:", L"Channels:", L"Locations:",
                               L"Instr.-Parameter:", L"Sensoren:", L"Einheiten:"};
    for (int i = 0; i < 7; ++i) {
      CString text;
      tables[i]->DumpString(text, titles[i]);
      PrWin::Output(text, PrWin::Configuration, PrWin::Plain);
    }
  }
  PrWin::Output(PrWin::Configuration, L"-----------------------------------------------\n");
}
