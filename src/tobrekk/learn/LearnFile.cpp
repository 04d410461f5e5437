// The learn-table image: a 16-byte header (magic 1954, header size 16,
// version 1, table count), then per selected machine a 12-byte chunk header
// (size 12, table version 1, table id 2000 + machine index) and the
// machine's table data; the track machines put their bound store's key
// table in front. Reading puts every table aside and lets them take over
// only once the whole image was read.
#include "tobrekk/learn/LearnStore.h"

#include <cstdint>

#include "fannulo/PrWin.h"

namespace learnfile {

constexpr std::uint32_t kMagic = 1954;
constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kChunkHeaderSize = 12;
constexpr std::uint32_t kTableVersion = 1;
constexpr std::uint32_t kFirstTableId = 2000;

// False when the file ends before four bytes arrive.
bool ReadU32(CFile& file, std::uint32_t& value) {
  unsigned char bytes[4];
  UINT got = 0;
  // CFile::Read may deliver fewer bytes than asked for, so it is repeated until four have arrived;
  // 0 bytes means the end of the file.
  while (got < sizeof bytes) {
    const UINT n = file.Read(bytes + got, sizeof bytes - got);
    if (!n)
      return false;
    got += n;
  }
  // Lowest byte first, whatever the machine's own order: A2 07 00 00 reads as 0x07A2 = 1954.
  value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
          static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return true;
}

void WriteU32s(CFile& file, std::initializer_list<std::uint32_t> values) {
  // Room for four values, as many as the file header needs. A call with more would write past the
  // buffer.
  unsigned char bytes[16];
  UINT n = 0;
  for (const std::uint32_t v : values)
    for (int i = 0; i < 4; ++i)
      bytes[n++] = static_cast<unsigned char>(v >> (8 * i));
  file.Write(bytes, n);
}

// A typed table read aside: a table of the same name, or nothing.
template <class Table>
bool ReadAside(CFile& file, const Table& like, std::unique_ptr<Table>& pending) {
  // Reads into a fresh table, so a failure leaves both the live table and an earlier pending one
  // untouched. If an image holds the same table twice, the later one replaces the earlier.
  auto read = std::make_unique<Table>(like.list_name);
  if (!read->Read(file))
    return false;
  pending = std::move(read);
  return true;
}

// The records put aside take the table's place.
template <class Map, class Table>
void TakeOver(Table& table, std::unique_ptr<Table>& pending) {
  // Nothing pending means the image had no chunk for this machine, which then keeps its present
  // records.
  if (!pending)
    return;
  // Only the container base is swapped, so the table's other members stay as they are. The old
  // records move to the pending table and are freed with it.
  static_cast<Map&>(table).swap(static_cast<Map&>(*pending));
  pending.reset();
}

}  // namespace learnfile

// ---- the machines

bool CTobrekkLearnMachine::Read(CFile& file) {
  // ReadPending may fail after part of its data was put aside, so that part is dropped and the
  // live table stays unchanged.
  if (!ReadPending(file)) {
    DropPending();
    return false;
  }
  CommitPending();
  return true;
}

bool CTobrekkLearnTrackMachine::ReadPendingKeys(CFile& file) {
  return learnfile::ReadAside(file, m_tracks.PalvornKeyMap(), m_pendingKeys);
}

// The store reads its numbering from the table's own file form, which
// replaces both of its key tables; in memory that cannot fail.
void CTobrekkLearnTrackMachine::CommitPendingKeys(CTobrekkTrackStoreBase& bound) {
  // No key table was read for this machine, so the bound store keeps its numbering.
  if (!m_pendingKeys)
    return;
  CMemFile keys;
  m_pendingKeys->Write(keys);
  // Writing leaves the position at the end; without going back ReadKeyMap would find nothing to
  // read.
  keys.SeekToBegin();
  bound.ReadKeyMap(keys);
  m_pendingKeys.reset();
}

bool CTobrekkLearnSValue::Write(CFile& file) const { return m_table.Write(file); }
bool CTobrekkLearnSValue::ReadPending(CFile& file) { return learnfile::ReadAside(file, m_table, m_pending); }
void CTobrekkLearnSValue::CommitPending() {
  learnfile::TakeOver<TobrekkLearnSValueTable::container_type>(m_table, m_pending);
}
void CTobrekkLearnSValue::DropPending() { m_pending.reset(); }

bool CTobrekkLearnScalarTrack::Write(CFile& file) const {
  // The key table has to come first because ReadPending reads it first; nothing in the stream
  // marks where one ends and the other begins.
  m_bound.WriteKeyMap(file);
  return m_table.Write(file);
}
bool CTobrekkLearnScalarTrack::ReadPending(CFile& file) {
  // The records are read only if the keys were. When they fail, the keys remain pending until
  // DropPending clears both.
  return ReadPendingKeys(file) && learnfile::ReadAside(file, m_table, m_pending);
}
void CTobrekkLearnScalarTrack::CommitPending() {
  // Keys and records come from the same image and are replaced together, so the records are not
  // left beside a numbering from another state.
  CommitPendingKeys(m_bound);
  learnfile::TakeOver<TobrekkLearnTrackTable::map_t>(m_table, m_pending);
}
void CTobrekkLearnScalarTrack::DropPending() {
  m_pendingKeys.reset();
  m_pending.reset();
}

bool CTobrekkLearnSigCurve::Write(CFile& file) const { return m_table.Write(file); }
bool CTobrekkLearnSigCurve::ReadPending(CFile& file) { return learnfile::ReadAside(file, m_table, m_pending); }
void CTobrekkLearnSigCurve::CommitPending() {
  learnfile::TakeOver<TobrekkLearnCurveTable::container_type>(m_table, m_pending);
}
void CTobrekkLearnSigCurve::DropPending() { m_pending.reset(); }

bool CTobrekkLearnCurveTrack::Write(CFile& file) const {
  // Same order as in the scalar track machine: keys, then records.
  m_bound.WriteKeyMap(file);
  return m_table.Write(file);
}
bool CTobrekkLearnCurveTrack::ReadPending(CFile& file) {
  return ReadPendingKeys(file) && learnfile::ReadAside(file, m_table, m_pending);
}
void CTobrekkLearnCurveTrack::CommitPending() {
  CommitPendingKeys(m_bound);
  learnfile::TakeOver<TobrekkLearnCurveTrackTable::map_t>(m_table, m_pending);
}
void CTobrekkLearnCurveTrack::DropPending() {
  m_pendingKeys.reset();
  m_pending.reset();
}

bool CLearnMatrix::Write(CFile& file) const { return m_table.Write(file); }
bool CLearnMatrix::ReadPending(CFile& file) { return learnfile::ReadAside(file, m_table, m_pending); }
void CLearnMatrix::CommitPending() { learnfile::TakeOver<TobrekkLearnMatrixTable::container_type>(m_table, m_pending); }
void CLearnMatrix::DropPending() { m_pending.reset(); }

// ---- the learn store

bool CTobrekkLearnStore::WriteLearnTables(CFile& file) const {
  try {
    // The table count comes from the same selection the loop tests, so it equals the number of
    // chunks that follow. The reader relies on it to know when to stop.
    learnfile::WriteU32s(file, {learnfile::kMagic, learnfile::kHeaderSize, learnfile::kVersion,
                                static_cast<std::uint32_t>(m_selection.count())});
    for (unsigned i = 0; i < machine_count; ++i) {
      if (!m_selection.test(i))
        continue;
      learnfile::WriteU32s(file, {learnfile::kChunkHeaderSize, learnfile::kTableVersion, learnfile::kFirstTableId + i});
      m_machines[i]->Write(file);
    }
  } catch (CFileException* error) {
    // MFC throws its exceptions as pointers, and the catcher has to delete them. The file may
    // already hold part of an image when false is returned.
    error->Delete();
    return false;
  }
  return true;
}

bool CTobrekkLearnStore::ReadAndTranslateLearnTables(CFile& file) {
  OnOwnerThread();
  // Clears what all machines have put aside, since chunks before the failing one may have been
  // read completely. It returns false so that callers can write return drop().
  const auto drop = [this] {
    for (auto& machine : m_machines)
      machine->DropPending();
    return false;
  };
  try {
    std::uint32_t magic = 0;
    // Up to the first chunk no machine has anything pending, so these early exits need no drop.
    if (!learnfile::ReadU32(file, magic))
      return false;
    if (magic != learnfile::kMagic) {
      PrWin::Output(PrWin::General, PrWin::Warning,
                    L"Learnfile has no Learndata chunk, read magic %d not equal magic %d\n", static_cast<int>(magic),
                    static_cast<int>(learnfile::kMagic));
      return false;
    }
    std::uint32_t headerSize = 0;
    std::uint32_t version = 0;
    if (!learnfile::ReadU32(file, headerSize) || !learnfile::ReadU32(file, version))
      return false;
    if (version != learnfile::kVersion) {
      PrWin::Output(PrWin::General, PrWin::Warning, L"Read learnfile version %d, doesn't match expected version %d\n",
                    static_cast<int>(version), static_cast<int>(learnfile::kVersion));
      return false;
    }
    std::uint32_t tables = 0;
    // The header size is judged only after the version, so an image of another version is reported
    // as such even if its header has a different length.
    if (headerSize != learnfile::kHeaderSize || !learnfile::ReadU32(file, tables))
      return false;
    // Chunks may come in any order, as the id picks the machine. A count of 0 is a valid image
    // that changes nothing.
    for (std::uint32_t n = 0; n < tables; ++n) {
      std::uint32_t chunkSize = 0;
      std::uint32_t tableVersion = 0;
      if (!learnfile::ReadU32(file, chunkSize) || !learnfile::ReadU32(file, tableVersion))
        return drop();
      if (tableVersion != learnfile::kTableVersion) {
        PrWin::Output(PrWin::General, PrWin::Warning,
                      L"Read learnfile table version %d newer then expected version %d\n",
                      static_cast<int>(tableVersion), static_cast<int>(learnfile::kTableVersion));
        return drop();
      }
      std::uint32_t id = 0;
      if (chunkSize != learnfile::kChunkHeaderSize || !learnfile::ReadU32(file, id))
        return drop();
      // The id becomes an array index after subtracting 2000, so both bounds are checked first:
      // 2003 selects machine 3, while 1999 would wrap around to a huge unsigned number.
      if (id < learnfile::kFirstTableId || id >= learnfile::kFirstTableId + machine_count)
        return drop();
      // Each machine consumes exactly its own data, since the chunk header gives no data length by
      // which an unknown or damaged chunk could be skipped.
      if (!m_machines[id - learnfile::kFirstTableId]->ReadPending(file))
        return drop();
    }
  } catch (CFileException* error) {
    error->Delete();
    return drop();
  }
  // Reached only when every chunk was read. Machines without a chunk have nothing pending and keep
  // their tables.
  for (auto& machine : m_machines)
    machine->CommitPending();
  return true;
}
