#include "varnholt/format/PalvornTabBaseStore.h"

#include <cstring>

#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/RecordIo.h"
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

// A block larger than this is read each time rather than kept.
constexpr std::uint64_t kMostKeptBytes = 4u << 20;

// The kept copy has its table's revision until one of them changes.
bool SameTable(const CIdNameDoubleMap& a, const CIdNameDoubleMap& b) {
  return a.revision() == b.revision() ||
         (a.TheIdNameMap() == b.TheIdNameMap() && a.TheNameIdMap() == b.TheNameIdMap());
}

// The entries of the seven tables in the block, walked by their length
// bytes; none where the walk does not end with the block.
std::vector<long> BlockEntries(const std::vector<std::uint8_t>& block, int tables) {
  std::vector<long> counts;
  std::size_t at = 4;
  for (int t = 0; t < tables; ++t) {
    if (at > block.size() || block.size() - at < 6)
      return {};
    const unsigned count = block[at + 4] | (static_cast<unsigned>(block[at + 5]) << 8);
    at += 6;
    for (unsigned i = 0; i < count; ++i) {
      if (at > block.size() || block.size() - at < 5)
        return {};
      at += 5 + block[at + 4];
    }
    counts.push_back(static_cast<long>(count));
  }
  return at == block.size() ? counts : std::vector<long>{};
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

// An element outside the key's six is the unit table.
CIdNameDoubleMap* CPalvornTabBaseStore::Table(int i) {
  CIdNameDoubleMap* const tables[kTables] = {&m_modes,     &m_instruments, &m_channels, &m_locations,
                                             &m_parameters, &m_sensors,    &m_units};
  return tables[i >= 0 && i < kTables ? i : kUnit];
}

const CIdNameDoubleMap* CPalvornTabBaseStore::Table(int i) const {
  return const_cast<CPalvornTabBaseStore*>(this)->Table(i);
}

bool CPalvornTabBaseStore::GleicheBytes(CFile& file, std::uint64_t start) const {
  const SGelesen& last = *m_gelesen;
  const std::uint64_t length = file.GetLength();
  if (start > length || length - start < last.bytes.size())
    return false;
  const bool same = RecordIo::GleicheDateiBytes(file, last.bytes.data(), last.bytes.size());
  if (!same)
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
  return same;
}

// The bytes are kept after every read; the tables only when the block came
// twice in a row (an archive whose tables change costs no copy of them), and
// only where another read is sure to give the same tables: each entry of the
// block stands in its table under its own id and name, no two sharing either
// (otherwise what a read gives may depend on what the tables held).
void CPalvornTabBaseStore::GelesenesMerken(CFile& file, std::uint64_t start, bool again) {
  const std::uint64_t end = file.GetPosition();
  if (end < start || end - start > kMostKeptBytes)
    return;
  auto kept = std::make_shared<SGelesen>();
  kept->bytes.resize(static_cast<std::size_t>(end - start));
  UINT got = 0;
  try {
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    got = file.Read(kept->bytes.data(), static_cast<UINT>(kept->bytes.size()));
  } catch (CFileException* e) {
    e->Delete();
  }
  file.Seek(static_cast<LONGLONG>(end), CFile::begin);
  if (got != kept->bytes.size())
    return;
  kept->version = m_version;
  const std::vector<long> entries = again ? BlockEntries(kept->bytes, kTables) : std::vector<long>{};
  bool keepTables = entries.size() == kTables;
  for (int i = 0; keepTables && i < kTables; ++i) {
    const CIdNameDoubleMap& table = *Table(i);
    keepTables = static_cast<long>(table.size()) == entries[i] && table.TheNameIdMap().size() == table.size();
  }
  if (keepTables) {
    for (int i = 0; i < kTables; ++i)
      kept->tables[i] = *Table(i);
    kept->tablesKept = true;
  }
  m_gelesen = std::move(kept);
}

// Every measurement of an archive mostly carries the same tables, thousands
// of names each: reading them again gives what the tables already hold when
// nothing changed them since. The tables are compared with the copy taken
// after the last read, so that no change made through a reference is
// missed.
int CPalvornTabBaseStore::ReadData(CFile& file) {
  const std::uint64_t start = file.GetPosition();
  bool again = false;
  if (m_gelesen && GleicheBytes(file, start)) {
    again = true;
    bool unchanged = m_gelesen->tablesKept;
    for (int i = 0; unchanged && i < kTables; ++i)
      unchanged = SameTable(*Table(i), m_gelesen->tables[i]);
    if (unchanged) {
      m_version = m_gelesen->version;
      m_containsData = !m_modes.empty() && !m_instruments.empty();
      return 1;
    }
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
  }
  m_gelesen.reset();
  ReadBlock(file);
  GelesenesMerken(file, start, again);
  return 1;
}

void CPalvornTabBaseStore::ReadBlock(CFile& file) {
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
