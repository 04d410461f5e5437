/*
 * Holds a flat table of single values, each with limit, position, learned mean and the ids that
 * name its key. FillDataContent takes current values and, on request, older sections from a value
 * store, while WertEintragen turns each into an entry and enters mode, parameter and unit names in
 * the parent's base tables. ReadChunk and WriteChunk move the same entries as fixed-size records.
 * Names are not kept in the entries but looked up by id, so name output, sorting and dumps depend
 * on the base tables linked in Create.
 */
#include "varnholt/format/EzakeweStore.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "cadrimo/TestState.h"
#include "dovrane/IdNameDoubleMap.h"
#include "fannulo/PrWin.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/PalvornTabBaseStore.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CEzakeweStore, CStoreModule)

namespace {

using CurveIo::kShortPayload;
using CurveIo::kUnknownVersion;

using ChunkFields::F32At;
using ChunkFields::I32At;
using ChunkFields::PutF32;
using ChunkFields::PutI32;

// Fields 0 to 9, then (version 2) the learned mean, then unit and limit type.
void DecodeEntry(const std::uint8_t* p, bool withMean, CEzakeweStore::CEintrag& e) {
  // The order of this list is the file order: seven integers fill bytes 0 to 27. EncodeEntry has
  // to list them the same way.
  std::int32_t* ints[] = {&e.mode, &e.instrument, &e.channel, &e.location, &e.parameter, &e.sensor, &e.historyIndex};
  for (int i = 0; i < 7; ++i)
    *ints[i] = I32At(p + 4 * i);
  e.value = F32At(p + 28);
  e.limit = F32At(p + 32);
  e.position = F32At(p + 36);
  // The mean shifts what follows it: the unit lies at byte 44 with it and at 40 without, so a
  // record ends at 52 or 48 bytes.
  const std::uint8_t* rest = p + 40;
  e.learnedMean = withMean ? F32At(rest) : 0.0f;
  if (withMean)
    rest += 4;
  e.unit = I32At(rest);
  e.limitType = I32At(rest + 4);
}

// Writes the layout with the mean, the only one saved. Sort keys are left out, being worked out
// anew by EintraegeSortieren.
void EncodeEntry(const CEzakeweStore::CEintrag& e, std::uint8_t* p) {
  const std::int32_t ints[] = {e.mode, e.instrument, e.channel, e.location, e.parameter, e.sensor, e.historyIndex};
  for (int i = 0; i < 7; ++i)
    PutI32(p + 4 * i, ints[i]);
  const float floats[] = {e.value, e.limit, e.position, e.learnedMean};
  for (int i = 0; i < 4; ++i)
    PutF32(p + 28 + 4 * i, floats[i]);
  PutI32(p + 44, e.unit);
  PutI32(p + 48, e.limitType);
}

// The channel name, with ",sensor" when the entry has a sensor name; at most
// 99 characters.
const wchar_t* ChanPlusSensor(wchar_t (&buffer)[100], const CPalvornTabBaseStore* tables,
                              const CEzakeweStore::CEintrag& entry) {
  // With no tables both names are empty and so is the result.
  CString text = tables ? tables->ChannelName(entry.channel) : CString();
  const CString sensor = tables ? tables->SensorName(entry.sensor) : CString();
  if (!sensor.IsEmpty())
    text += L"," + sensor;
  ChunkFields::CopyFixed(buffer, 100, text);
  return buffer;
}

// The record of a key in a sorted table, searched onwards from the one found
// before: keys that come in order find theirs a step or two further on,
// others fall back to a search of the whole table.
template <class Table>
typename Table::const_iterator FindOnwards(const Table& rows, typename Table::const_iterator& cursor,
                                           const typename Table::key_type& key) {
  const typename Table::key_compare less{};
  auto low = rows.begin();
  auto high = rows.end();
  // The cursor helps only if its key is not beyond the wanted one; otherwise the row could lie
  // before it and the whole table is searched.
  if (cursor != rows.end() && !less(key, cursor->first)) {
    low = cursor;
    // Steps double until a probe reaches the key. With the cursor at row 10 and the key at row 13,
    // row 11 is too small, then row 13 stops the loop, and the binary search covers rows 11 to 13
    // only.
    for (std::ptrdiff_t step = 1; step < high - low; step *= 2) {
      const auto probe = low + step;
      if (!less(probe->first, key)) {
        high = probe + 1;
        break;
      }
      low = probe;
    }
  }
  const auto at = std::lower_bound(low, high, key, [&less](const auto& row, const auto& k) { return less(row.first, k); });
  // Kept on a miss too, as the next key in order can't lie before this spot. The cursor is valid
  // only while the table is unchanged.
  cursor = at;
  return at != rows.end() && !less(key, at->first) ? at : rows.end();
}

// The walk over the single values reads a few fields of each, which lie in
// tree nodes and records all over the heap: those of values further on are
// asked for ahead, the record once its value's node is at hand.
constexpr std::size_t kValuesAhead = 16;

void PrefetchValue(const CMeasuringResultLimitScalar& value) {
  __builtin_prefetch(&value);
  __builtin_prefetch(&value.Limit());
  __builtin_prefetch(&value.Position()[0]);
}

void PrefetchRecord(const CMeasuringResultLimitScalar& value) {
  // Reads the record's address out of the value itself, which is why the value has to be asked for
  // some rounds earlier.
  const auto* record = reinterpret_cast<const char*>(value.CMeasuringResultScalarInterface::pod_ptr());
  for (std::size_t at = 0; at < sizeof(SMeasuringResultScalarPOD); at += 64)
    __builtin_prefetch(record + at);
}

}  // namespace

CEzakeweStore::CEzakeweStore() : CStoreModule("Ezkw") {}

void CEzakeweStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
  // The parent has to be the main chunk store, which keeps the tables; only a pointer is held
  // here.
  if (auto* main = StoreCast<CMainChunkStore>(parent))
    m_baseTables = &main->PalvornTabStore();
  else
    AfxMessageBox(L"EzakeweStore: MainChunk::PalvornTabStore nicht gefunden!", MB_OK | MB_ICONERROR);
}

void CEzakeweStore::ResetContent() {
  CStoreModule::ResetContent();
  m_entries.clear();
}

void CEzakeweStore::AddEntry(const CEintrag& entry) {
  // The ids are taken as they come, so they must belong to the linked base tables.
  m_entries.push_back(entry);
  HabeDatenErhalten(true);
}

// The fields of a stored value that an entry takes.
struct CEzakeweStore::CGespeichert {
  // Both fills set these fields by position in braces; a changed order here has to be followed
  // there.
  float value;
  float limit;
  float position;
  float average;
  std::int32_t limitType;
};

// The base-table ids entered during one fill, by what their names were made
// of: a value then costs a binary search among a few ids, not its three names
// built and looked up among texts. Within one fill only this store enters
// names, so a remembered id stays what entering the name again would give.
class CEzakeweStore::CNamenGedaechtnis {
  // A vector of key and id pairs, sorted by key without duplicates. The maker runs only for a key
  // not seen before.
  template <class Key>
  class Memo {
  public:
    template <class MakeId>
    int Get(const Key& key, MakeId&& make) {
      // Keys mostly repeat or step to the next one remembered.
      if (m_last < m_ids.size()) {
        // Tries the last hit, then its right neighbour: after a hit at index 3 it compares 3 and 4
        // before any search.
        if (m_ids[m_last].first == key)
          return m_ids[m_last].second;
        if (m_last + 1 < m_ids.size() && m_ids[m_last + 1].first == key)
          return m_ids[++m_last].second;
      }
      auto at = std::lower_bound(m_ids.begin(), m_ids.end(), key,
                                 [](const std::pair<Key, int>& a, const Key& k) { return a.first < k; });
      // Inserting at the lower bound keeps the order. The maker must not call Get on this same
      // memo, since that could invalidate the position found.
      if (at == m_ids.end() || !(at->first == key))
        at = m_ids.insert(at, {key, make()});
      // An index, not an iterator, because a later insertion may move the vector's storage.
      m_last = static_cast<std::size_t>(at - m_ids.begin());
      return at->second;
    }

  private:
    std::vector<std::pair<Key, int>> m_ids;
    std::size_t m_last = 0;
  };

public:
  // The mode with the history index; the parameter; the unit's 16 bytes.
  Memo<std::pair<int, int>> modes;
  // Parameter names don't depend on the history index, so the id alone is the key, unlike for
  // modes.
  Memo<int> parameters;
  Memo<std::array<std::uint32_t, 4>> units;
  // The value store's unit entry tried first.
  std::uint32_t unitCursor = 0;
};

void CEzakeweStore::FillDataContent(const CTobrekkValueStore* values, int historyDepth,
                                    const std::set<int>* modes) {
  // Uses the storage strategy in force at the moment of the call.
  FillDataContent(values, historyDepth, modes, McGetSpeicherstrategie());
}

void CEzakeweStore::FillDataContent(const CTobrekkValueStore* values, int historyDepth,
                                    const std::set<int>* modes, unsigned strategy) {
  // Cleared first, so the early returns leave an empty store marked as without data.
  HabeDatenErhalten(false);
  m_entries.clear();
  if (!values)
    values = CEvStoreServer<CTobrekkValueStore>::Object().Store(0);
  // Without base tables no id could be entered: such a store stays empty.
  if (!values || !m_baseTables)
    return;
  CNamenGedaechtnis names;
  const TobrekkScalarValueMap& current = values->SingleValueMap();
  // Enough for the first loop, which adds at most one entry per current value.
  m_entries.reserve(current.size());
  const auto& rows = m_params.IpParamAndStore();
  // Keys come in order, so the mode's verdict and base mode change seldom.
  int lastMode = 0;
  // Needed because 0, the start value of lastMode, could itself be the first key's mode.
  bool haveMode = false;
  bool modeTaken = false;
  int baseMode = 0;
  auto cursor = rows.end();
  // The trigger of a parameter is looked up once for all its channels.
  CStdPosLookup positions;
  const TobrekkScalarValueMap::ordered_t& ordered = current.Ordered();
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // Two stages: round 8 asks for value 24, round 16 for that value's record, and round 24 uses
    // both. The bounds tests end the requests near the end of the list.
    if (i + kValuesAhead < ordered.size())
      PrefetchValue(ordered[i + kValuesAhead].second->second);
    if (i + kValuesAhead / 2 < ordered.size())
      PrefetchRecord(ordered[i + kValuesAhead / 2].second->second);
    const auto& [key, at] = ordered[i];
    if (!haveMode || key.Mode() != lastMode) {
      haveMode = true;
      lastMode = key.Mode();
      // A null set takes each mode. The test uses the key's own mode, not the base mode it maps
      // to.
      modeTaken = !modes || modes->contains(lastMode);
      baseMode = m_params.VirtMode2BaseMode(lastMode);
    }
    if (!modeTaken)
      continue;
    // The parameter table is searched under the base mode, so a copy is changed; the entry still
    // gets the key with its own mode.
    QClavis row = key;
    row.Mode(baseMode);
    const auto record = FindOnwards(rows, cursor, row);
    // A value needs a parameter record sharing at least one bit with the strategy: mask 6 passes
    // strategy 4 but not strategy 1.
    if (record == rows.end() || (static_cast<unsigned>(record->second.store_mask) & strategy) == 0)
      continue;
    const CMeasuringResultLimitScalar& scalar = at->second;
    const CGespeichert stored{scalar.Value(), scalar.StdLimit(), positions.StdPos(scalar), scalar.Average(),
                              static_cast<std::int32_t>(scalar.StdLimitType())};
    WertEintragen(names, *values, key, stored, 0);
  }
  // Set here already because the return below skips the history when none is wanted or present.
  HabeDatenErhalten(!m_entries.empty());

  const TobrekkSValueHistoryTable& history = values->SingleValueMapSectionHistory();
  if (historyDepth < 1 || history.empty())
    return;
  m_entries.reserve(m_entries.size() + static_cast<std::size_t>(historyDepth) * current.size());
  // Ordered by key, then by section: walk each key's sections newest first.
  for (auto last = history.begin(); last != history.end();) {
    const QClavis key = last->first.Clavis();
    auto next = last;
    // Stops one past the key's last section, which is both the start of the walk back and the next
    // key's beginning.
    while (next != history.end() && next->first.Clavis() == key)
      ++next;
    int index = 0;
    // With sections 3, 4 and 5 and a depth of 2, section 5 gets index 1 and section 4 index 2;
    // section 3 is left out. Index 0 belongs to the current values.
    for (auto at = next; at != last && index < historyDepth;) {
      --at;
      const TobrekkStoreSValue& value = at->second;
      const CGespeichert stored{value.Value(), value.Limit(), value.Position(), value.Average(),
                                static_cast<std::int32_t>(value.LimitType())};
      WertEintragen(names, *values, key, stored, ++index);
    }
    last = next;
  }
  HabeDatenErhalten(!m_entries.empty());
}

// Expects m_baseTables to be set, which FillDataContent checks before its first call.
void CEzakeweStore::WertEintragen(CNamenGedaechtnis& names, const CTobrekkValueStore& values, const QClavis& key,
                                  const CGespeichert& value, int historyIndex) {
  CEintrag e;
  // Mode and index form the key together, since each older section gets a mode name of its own:
  // mode "A" at index 2 is entered as "A [2]".
  e.mode = names.modes.Get({key.Mode(), historyIndex}, [&] {
    CString mode = m_params.ModeName(key.Mode());
    if (historyIndex > 0)
      mode.Format(L"%s [%d]", static_cast<const wchar_t*>(CString(m_params.ModeName(key.Mode()))), historyIndex);
    return CPalvornTabBaseStore::EnterName(m_baseTables->ModeMap(), mode.Left(499));
  });
  // Instrument, channel, location and sensor ids come straight from the key; only mode, parameter
  // and unit go through a name.
  e.instrument = key.Instrument();
  e.channel = key.Channel();
  e.location = key.Location();
  e.parameter = names.parameters.Get(key.Parameter(), [&] {
    return CPalvornTabBaseStore::EnterName(m_baseTables->ParameterMap(),
                                           m_params.InstrumentParamName(key.Parameter()));
  });
  e.sensor = key.ApplicationSignal();
  e.historyIndex = historyIndex;
  e.value = value.value;
  e.limit = value.limit;
  e.position = value.position;
  e.learnedMean = value.average;
  e.limitType = value.limitType;
  const CMeasuringUnitInterface& unit = values.GetMeasuringUnit(key, names.unitCursor);
  std::array<std::uint32_t, 4> unitBytes;
  // The copy below reads the whole unit record as four words; this stops the build if the sizes
  // ever part.
  static_assert(sizeof unitBytes == sizeof(SMeasuringUnitPOD));
  std::memcpy(unitBytes.data(), unit.pod_ptr(), sizeof unitBytes);
  e.unit = names.units.Get(unitBytes, [&] {
    return CPalvornTabBaseStore::EnterName(m_baseTables->UnitNameMap(), unit.prefixunit(false));
  });
  // Reported before the repair, so the message shows the numbers as they came. Then each NaN alone
  // becomes 0 and the other fields stay; infinite values pass unchanged.
  if (std::isnan(e.value) || std::isnan(e.limit) || std::isnan(e.position) || std::isnan(e.learnedMean)) {
    const CString keyText = m_params.FormatClavisText(key, std::bitset<6>(63));
    PrWin::Output(m_warn ? PrWin::Configuration : PrWin::General, m_warn ? PrWin::Warning : PrWin::Plain,
                  L"Clavis %s has illegal values: %g / %g @ %g ^ %g\n", static_cast<const wchar_t*>(keyText),
                  e.value, e.limit, e.position, e.learnedMean);
    for (float* v : {&e.value, &e.limit, &e.position, &e.learnedMean})
      if (std::isnan(*v))
        *v = 0.0f;
  }
  m_entries.push_back(e);
}

int CEzakeweStore::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  // Fail decides what a payload that ends early means: 1 when it returns true, otherwise 0.
  auto shortPayload = [this] { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; };
  std::uint32_t version = 0, n = 0;
  if (!ChunkFields::ReadU32(file, end, version))
    return shortPayload();
  // Thrown before m_version and the entries are touched, so the old content survives an unknown
  // version.
  if (version >= 3)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  m_version = version;
  const std::uint32_t size = version >= 2 ? kRecordBytes : kOldRecordBytes;
  m_entries.clear();
  // The count is checked against the bytes left before memory is taken for it. The product is
  // formed in 64 bits: 100 million records of 52 bytes would not fit in 32.
  if (!ChunkFields::ReadU32(file, end, n) || !RecordIo::Have(file, end, std::uint64_t{size} * n)) {
    HabeDatenErhalten(false);
    return shortPayload();
  }
  m_entries.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t room[kRecordBytes];
    if (!ChunkFields::ReadBytes(file, end, room, size)) {
      // Drops the entries not yet decoded, so only those read in full remain.
      m_entries.resize(i);
      return shortPayload();
    }
    DecodeEntry(room, version >= 2, m_entries[i]);
  }
  // A well-formed chunk with a count of 0 is accepted but doesn't count as data.
  HabeDatenErhalten(n != 0);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

int CEzakeweStore::WriteChunk(CFile& file, int withSubchunks) {
  // Called with 0 because the entries have to come before the subchunks, which follow at the end.
  CStoreModule::WriteChunk(file, 0);
  // Whatever version was read, the current one is written, matching the layout of EncodeEntry.
  m_version = kVersion;
  RecordIo::WriteU32(file, m_version);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_entries.size()));
  // Entries go out in batches: one write per entry costs more than encoding it.
  constexpr std::size_t kBatch = 256;
  std::uint8_t room[kBatch * kRecordBytes];
  for (std::size_t done = 0; done < m_entries.size();) {
    // The last batch may be short: 600 entries go out as 256, 256 and 88.
    const std::size_t n = std::min(kBatch, m_entries.size() - done);
    for (std::size_t i = 0; i < n; ++i)
      EncodeEntry(m_entries[done + i], room + i * kRecordBytes);
    file.Write(room, static_cast<UINT>(n * kRecordBytes));
    done += n;
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// ------------------------------------------------------------ names

CString CEzakeweStore::EintragMode(std::uint64_t i) const { return KeyName(0, m_entries[i].mode); }
// These accessors don't check the index; it has to be below the number of entries.
CString CEzakeweStore::EintragInstrument(std::uint64_t i) const { return KeyName(1, m_entries[i].instrument); }
CString CEzakeweStore::EintragChannel(std::uint64_t i) const { return KeyName(2, m_entries[i].channel); }
CString CEzakeweStore::EintragLocation(std::uint64_t i) const { return KeyName(3, m_entries[i].location); }
CString CEzakeweStore::EintragParameter(std::uint64_t i) const { return KeyName(4, m_entries[i].parameter); }
CString CEzakeweStore::EintragSensor(std::uint64_t i) const { return KeyName(5, m_entries[i].sensor); }
CString CEzakeweStore::EintragEinheit(std::uint64_t i) const { return KeyName(6, m_entries[i].unit); }

const wchar_t* CEzakeweStore::EintragChanPlusSensor(std::uint64_t i) const {
  // The next call overwrites this text, so copy it if it is needed longer. The overload taking an
  // entry has a buffer of its own.
  static wchar_t buffer[100];
  return ChanPlusSensor(buffer, m_baseTables, m_entries[i]);
}

const wchar_t* CEzakeweStore::EintragChanPlusSensor(const CEintrag& entry) const {
  static wchar_t buffer[100];
  return ChanPlusSensor(buffer, m_baseTables, entry);
}

bool CEzakeweStore::ModeHatWerte(int modeId) const {
  // Compares base-table ids. An older section's mode, such as "A [1]", has its own id and isn't
  // found under that of "A".
  for (const CEintrag& e : m_entries)
    if (e.mode == modeId)
      return true;
  return false;
}

void CEzakeweStore::ModeListeFiltern(std::map<int, int>& states) const {
  // Only state 1 changes, to 2, when no entry has that mode; other states stay as they are.
  for (auto& [mode, state] : states)
    if (state == 1 && !ModeHatWerte(mode))
      state = 2;
}

bool CEzakeweStore::HatDatenFuerMode(int modeId, const CString&) const { return ModeHatWerte(modeId); }

void CEzakeweStore::OnPopupDialog() {
  CString text = InfoText();
  text.AppendFormat(L"%3u Eintr\u00E4ge", static_cast<unsigned>(m_entries.size()));
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------ sorting and dumps

CString CEzakeweStore::KeyName(int element, std::int32_t id) const {
  // Elements count 0 mode, 1 instrument, 2 channel, 3 location, 4 parameter, 5 sensor and 6 unit.
  // Without tables the name is empty.
  return m_baseTables ? m_baseTables->ElementName(element, id) : CString();
}

void CEzakeweStore::EintraegeSortieren(const CIdNameDoubleMap* tables) {
  // Null switches sorting off and leaves the entries in their present order. Otherwise the pointer
  // must lead to five tables, in the order of the names listed below.
  m_sortTables = tables;
  if (!tables)
    return;
  for (CEintrag& e : m_entries) {
    // Each name is copied into its CString at once, so the shared buffer behind the channel text
    // may be reused for the next entry.
    const CString names[] = {KeyName(0, e.mode), EintragChanPlusSensor(e), KeyName(3, e.location),
                             KeyName(1, e.instrument), KeyName(4, e.parameter)};
    // Ids are worked out once per entry, so the sort compares integers only. An empty name gets -1
    // and comes before ids from 0 up.
    for (int k = 0; k < 5; ++k)
      e.sortKeys[k] = names[k].IsEmpty() ? -1 : tables[k].get_id(names[k]);
  }
  // Entries equal in all five keys may end up in any order among themselves.
  std::sort(m_entries.begin(), m_entries.end(),
            [this](const CEintrag& a, const CEintrag& b) { return EintragSortierVergleich(a, b) < 0; });
}

int CEzakeweStore::EintragSortierVergleich(const CEintrag& a, const CEintrag& b) const {
  if (!m_sortTables)
    return 0;
  // The first differing key decides: 2, 5, 9 comes before 2, 7, 0 because 5 is less than 7. The
  // keys are those of the last sort, so changed entries need a new one.
  for (int k = 0; k < 5; ++k)
    if (a.sortKeys[k] != b.sortKeys[k])
      return a.sortKeys[k] < b.sortKeys[k] ? -1 : 1;
  return 0;
}

const wchar_t* CEzakeweStore::DumpEintrag(const CEintrag& e) const {
  static wchar_t buffer[200];
  const std::int32_t ids[] = {e.mode, e.instrument, e.channel, e.location, e.parameter, e.sensor};
  CString text;
  // The ids stand in KeyName's element order, so k serves for both. The last part has no trailing
  // space.
  for (int k = 0; k < 6; ++k)
    text.AppendFormat(k < 5 ? L"%s [%d] " : L"%s [%d]", KeyName(k, ids[k]).GetString(), ids[k]);
  ChunkFields::CopyFixed(buffer, 200, text);
  return buffer;
}

const wchar_t* CEzakeweStore::DumpEintragRDb(const CEintrag& e) const {
  static wchar_t buffer[200];
  CString text;
  // Shows the sort keys in their order of weight; they mean something only after
  // EintraegeSortieren has run with tables.
  text.Format(L"[%d] [%d] [%d] [%d] [%d] = ", e.sortKeys[0], e.sortKeys[1], e.sortKeys[2], e.sortKeys[3],
              e.sortKeys[4]);
  text += KeyName(0, e.mode) + L" / " + KeyName(2, e.channel) + L"," + KeyName(5, e.sensor) + L" / " +
          KeyName(3, e.location) + L" / " + KeyName(1, e.instrument) + L" / " + KeyName(4, e.parameter);
  ChunkFields::CopyFixed(buffer, 200, text);
  return buffer;
}

void CEzakeweStore::DumpContent(bool withTables) const {
  if (withTables && m_baseTables)
    m_baseTables->DumpStdout();
  PrWin::Output(PrWin::Configuration, L"Einzahlkennwert-Store (Auszug): -----------------------\n");
  // An extract: of 120 entries the first 50 are printed, in their present order.
  for (std::size_t i = 0; i < m_entries.size() && i < 50; ++i)
    PrWin::Output(PrWin::Configuration, L"%s --> %5.2f %s\n", DumpEintrag(m_entries[i]),
                  static_cast<double>(m_entries[i].value), EintragEinheit(i));
  PrWin::Output(PrWin::Configuration, L"----------------------------------------\n");
}
