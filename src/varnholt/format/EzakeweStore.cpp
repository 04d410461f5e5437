#include "varnholt/format/EzakeweStore.h"

#include <algorithm>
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
  std::int32_t* ints[] = {&e.mode, &e.instrument, &e.channel, &e.location, &e.parameter, &e.sensor, &e.historyIndex};
  for (int i = 0; i < 7; ++i)
    *ints[i] = I32At(p + 4 * i);
  e.value = F32At(p + 28);
  e.limit = F32At(p + 32);
  e.position = F32At(p + 36);
  const std::uint8_t* rest = p + 40;
  e.learnedMean = withMean ? F32At(rest) : 0.0f;
  if (withMean)
    rest += 4;
  e.unit = I32At(rest);
  e.limitType = I32At(rest + 4);
}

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
  CString text = tables ? tables->ChannelName(entry.channel) : CString();
  const CString sensor = tables ? tables->SensorName(entry.sensor) : CString();
  if (!sensor.IsEmpty())
    text += L"," + sensor;
  ChunkFields::CopyFixed(buffer, 100, text);
  return buffer;
}

}  // namespace

CEzakeweStore::CEzakeweStore() : CStoreModule("Ezkw") {}

void CEzakeweStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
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
  m_entries.push_back(entry);
  HabeDatenErhalten(true);
}

void CEzakeweStore::FillDataContent(const CTobrekkValueStore* values, int historyDepth,
                                    const std::set<int>* modes) {
  HabeDatenErhalten(false);
  m_entries.clear();
  if (!values)
    values = CEvStoreServer<CTobrekkValueStore>::Object().Store(0);
  // Without base tables no id could be entered: such a store stays empty.
  if (!values || !m_baseTables)
    return;
  const TobrekkScalarValueMap& current = values->SingleValueMap();
  m_entries.reserve(current.size());
  const unsigned strategy = McGetSpeicherstrategie();
  const auto& rows = m_params.IpParamAndStore();
  for (const auto& [key, scalar] : current) {
    if (modes && !modes->contains(key.Mode()))
      continue;
    QClavis row = key;
    row.Mode(m_params.VirtMode2BaseMode(key.Mode()));
    const auto record = rows.find(row);
    if (record == rows.end() || (static_cast<unsigned>(record->second.store_mask) & strategy) == 0)
      continue;
    WertEintragen(*values, key, TobrekkStoreSValue(scalar), 0);
  }
  HabeDatenErhalten(!m_entries.empty());

  const TobrekkSValueHistoryTable& history = values->SingleValueMapSectionHistory();
  if (historyDepth < 1 || history.empty())
    return;
  m_entries.reserve(m_entries.size() + static_cast<std::size_t>(historyDepth) * current.size());
  // Ordered by key, then by section: walk each key's sections newest first.
  for (auto last = history.begin(); last != history.end();) {
    const QClavis key = last->first.Clavis();
    auto next = last;
    while (next != history.end() && next->first.Clavis() == key)
      ++next;
    int index = 0;
    for (auto at = next; at != last && index < historyDepth;) {
      --at;
      WertEintragen(*values, key, at->second, ++index);
    }
    last = next;
  }
  HabeDatenErhalten(!m_entries.empty());
}

void CEzakeweStore::WertEintragen(const CTobrekkValueStore& values, const QClavis& key,
                                  const TobrekkStoreSValue& value, int historyIndex) {
  CEintrag e;
  CString mode = m_params.ModeName(key.Mode());
  if (historyIndex > 0)
    mode.Format(L"%s [%d]", static_cast<const wchar_t*>(CString(m_params.ModeName(key.Mode()))), historyIndex);
  e.mode = CPalvornTabBaseStore::EnterName(m_baseTables->ModeMap(), mode.Left(499));
  e.instrument = key.Instrument();
  e.channel = key.Channel();
  e.location = key.Location();
  e.parameter = CPalvornTabBaseStore::EnterName(m_baseTables->ParameterMap(), m_params.InstrumentParamName(key.Parameter()));
  e.sensor = key.ApplicationSignal();
  e.historyIndex = historyIndex;
  e.value = value.Value();
  e.limit = value.Limit();
  e.position = value.Position();
  e.learnedMean = value.Average();
  e.limitType = static_cast<std::int32_t>(value.LimitType());
  e.unit = CPalvornTabBaseStore::EnterName(m_baseTables->UnitNameMap(), values.GetMeasuringUnit(key).prefixunit(false));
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
  auto shortPayload = [this] { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; };
  std::uint32_t version = 0, n = 0;
  if (!ChunkFields::ReadU32(file, end, version))
    return shortPayload();
  if (version >= 3)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  m_version = version;
  const std::uint32_t size = version >= 2 ? kRecordBytes : kOldRecordBytes;
  m_entries.clear();
  if (!ChunkFields::ReadU32(file, end, n) || !RecordIo::Have(file, end, std::uint64_t{size} * n)) {
    HabeDatenErhalten(false);
    return shortPayload();
  }
  m_entries.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t room[kRecordBytes];
    if (!ChunkFields::ReadBytes(file, end, room, size)) {
      m_entries.resize(i);
      return shortPayload();
    }
    DecodeEntry(room, version >= 2, m_entries[i]);
  }
  HabeDatenErhalten(n != 0);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

int CEzakeweStore::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  m_version = kVersion;
  RecordIo::WriteU32(file, m_version);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_entries.size()));
  for (const CEintrag& e : m_entries) {
    std::uint8_t room[kRecordBytes];
    EncodeEntry(e, room);
    file.Write(room, sizeof room);
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// ------------------------------------------------------------ names

CString CEzakeweStore::EintragMode(std::uint64_t i) const { return KeyName(0, m_entries[i].mode); }
CString CEzakeweStore::EintragInstrument(std::uint64_t i) const { return KeyName(1, m_entries[i].instrument); }
CString CEzakeweStore::EintragChannel(std::uint64_t i) const { return KeyName(2, m_entries[i].channel); }
CString CEzakeweStore::EintragLocation(std::uint64_t i) const { return KeyName(3, m_entries[i].location); }
CString CEzakeweStore::EintragParameter(std::uint64_t i) const { return KeyName(4, m_entries[i].parameter); }
CString CEzakeweStore::EintragSensor(std::uint64_t i) const { return KeyName(5, m_entries[i].sensor); }
CString CEzakeweStore::EintragEinheit(std::uint64_t i) const { return KeyName(6, m_entries[i].unit); }

const wchar_t* CEzakeweStore::EintragChanPlusSensor(std::uint64_t i) const {
  static wchar_t buffer[100];
  return ChanPlusSensor(buffer, m_baseTables, m_entries[i]);
}

const wchar_t* CEzakeweStore::EintragChanPlusSensor(const CEintrag& entry) const {
  static wchar_t buffer[100];
  return ChanPlusSensor(buffer, m_baseTables, entry);
}

bool CEzakeweStore::ModeHatWerte(int modeId) const {
  for (const CEintrag& e : m_entries)
    if (e.mode == modeId)
      return true;
  return false;
}

void CEzakeweStore::ModeListeFiltern(std::map<int, int>& states) const {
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
  return m_baseTables ? m_baseTables->ElementName(element, id) : CString();
}

void CEzakeweStore::EintraegeSortieren(const CIdNameDoubleMap* tables) {
  m_sortTables = tables;
  if (!tables)
    return;
  for (CEintrag& e : m_entries) {
    const CString names[] = {KeyName(0, e.mode), EintragChanPlusSensor(e), KeyName(3, e.location),
                             KeyName(1, e.instrument), KeyName(4, e.parameter)};
    for (int k = 0; k < 5; ++k)
      e.sortKeys[k] = names[k].IsEmpty() ? -1 : tables[k].get_id(names[k]);
  }
  std::sort(m_entries.begin(), m_entries.end(),
            [this](const CEintrag& a, const CEintrag& b) { return EintragSortierVergleich(a, b) < 0; });
}

int CEzakeweStore::EintragSortierVergleich(const CEintrag& a, const CEintrag& b) const {
  if (!m_sortTables)
    return 0;
  for (int k = 0; k < 5; ++k)
    if (a.sortKeys[k] != b.sortKeys[k])
      return a.sortKeys[k] < b.sortKeys[k] ? -1 : 1;
  return 0;
}

const wchar_t* CEzakeweStore::DumpEintrag(const CEintrag& e) const {
  static wchar_t buffer[200];
  const std::int32_t ids[] = {e.mode, e.instrument, e.channel, e.location, e.parameter, e.sensor};
  CString text;
  for (int k = 0; k < 6; ++k)
    text.AppendFormat(k < 5 ? L"%s [%d] " : L"%s [%d]", KeyName(k, ids[k]).GetString(), ids[k]);
  ChunkFields::CopyFixed(buffer, 200, text);
  return buffer;
}

const wchar_t* CEzakeweStore::DumpEintragRDb(const CEintrag& e) const {
  static wchar_t buffer[200];
  CString text;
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
  for (std::size_t i = 0; i < m_entries.size() && i < 50; ++i)
    PrWin::Output(PrWin::Configuration, L"%s --> %5.2f %s\n", DumpEintrag(m_entries[i]),
                  static_cast<double>(m_entries[i].value), EintragEinheit(i));
  PrWin::Output(PrWin::Configuration, L"----------------------------------------\n");
}
