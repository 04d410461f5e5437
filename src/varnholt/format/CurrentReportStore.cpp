/*
 * Collects the defects of one measurement, carries them to and from archives and prints them as
 * text. Entries arrive in three ways: FillDataContent takes them from the evaluation's result
 * shop, ReadChunk from an archive, AddEntry from a caller. They hold ids rather than names, so
 * Create has to find the base tables first; the report and the Eintrag functions look the names up
 * there. A completed fill or read rebuilds the report text, while AddEntry leaves that to its
 * caller. Versions 0 to 6 can be read; 4, 5 or 6 is written, depending on the compatibility level.
 */
#include "varnholt/format/CurrentReportStore.h"

#include <cmath>
#include <cstring>
#include <cwctype>
#include <string>

#include "dovrane/Formatting.h"
#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "resource.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

// Lets the framework create a store from its runtime class alone. This needs a constructor without
// arguments, so the link to the parent has to wait for Create.
IMPLEMENT_DYNCREATE(CReportStore, CStoreModule)

namespace {

using ChunkFields::F32At;
using ChunkFields::I32At;
using ChunkFields::PutF32;
using ChunkFields::PutI32;
using CurveIo::kShortPayload;
using CurveIo::kUnknownVersion;

// A higher number raises UnknownVersion before any entry is read.
constexpr std::uint32_t kHighestVersion = 6;
// Also the size of the buffer each entry passes through, so no record length may exceed it.
constexpr std::uint32_t kLongRecord = 136;
constexpr unsigned kGroupTextChars = 79;
// Counted without the line end.
constexpr int kLineLimit = 499;

// 128 bytes end after the text, 132 add the unit and 136 the group as well. Version 0 falls
// through to 136: it counts as a full record, not as an early short one.
std::uint32_t RecordLength(std::uint32_t version) {
  if (version == 1 || version == 2)
    return 128;
  if (version == 3 || version == 4)
    return 132;
  return kLongRecord;
}

// Has to agree with RecordLength. The unit lies at byte 128 and the group at 132, so a true for a
// shorter record would decode buffer bytes that were not read.
bool HasUnit(std::uint32_t version) { return version == 0 || version >= 3; }
bool HasGroup(std::uint32_t version) { return version == 0 || version >= 5; }

// Needs RecordLength(version) bytes at p. Bytes 0 to 7 hold the two codes, 8 to 31 the six ids, 32
// to 47 the numbers and 48 to 127 the text.
void DecodeEntry(const std::uint8_t* p, std::uint32_t version, CReportStore::CEintrag& e) {
  e.code = I32At(p);
  e.extCode = I32At(p + 4);
  for (int i = 0; i < 6; ++i)
    e.ids[i] = I32At(p + 8 + 4 * i);
  // In versions 0 and 1 the value starts at byte 36 instead of 32, and limit and position move up
  // with it. That leaves no place for the mean before the text at 48, so it becomes 0.
  if (version <= 1) {
    // The oldest records lead with a number nobody uses.
    e.value = F32At(p + 36);
    e.limit = F32At(p + 40);
    e.position = F32At(p + 44);
    e.learnedMean = 0.0f;
  } else {
    e.value = F32At(p + 32);
    e.limit = F32At(p + 36);
    e.position = F32At(p + 40);
    e.learnedMean = F32At(p + 44);
  }
  const auto* text = reinterpret_cast<const char*>(p + 48);
  const CString decoded = DecodeText(text, CReportStore::kTextBytes, CP_UTF8);
  // The room is 81 characters, so 80 bytes that decode to 80 characters still fit together with
  // the zero.
  ChunkFields::CopyFixed(e.text, CReportStore::kTextBytes + 1, decoded);
  // A missing unit becomes -1, for which EintragEinheit asks no table; a missing group becomes -1,
  // for which GroupOf finds nothing.
  e.unit = HasUnit(version) ? I32At(p + 128) : -1;
  e.group = HasGroup(version) ? I32At(p + 132) : -1;
}

// Writes the layout of version 2 and later, with the value at byte 32. p needs room for all 136
// bytes whatever the version, since the whole record is cleared first.
void EncodeEntry(const CReportStore::CEintrag& e, std::uint32_t version, std::uint8_t* p) {
  // Supplies the zero behind the text and keeps old stack contents out of the archive.
  std::memset(p, 0, kLongRecord);
  PutI32(p, e.code);
  PutI32(p + 4, e.extCode);
  for (int i = 0; i < 6; ++i)
    PutI32(p + 8 + 4 * i, e.ids[i]);
  PutF32(p + 32, e.value);
  PutF32(p + 36, e.limit);
  PutF32(p + 40, e.position);
  PutF32(p + 44, e.learnedMean);
  // At most 79 bytes, cut at a character boundary, and the zero.
  const std::string utf8 = CutUtf8(EncodeUtf8(e.text), CReportStore::kTextBytes - 1);
  // Fifty umlauts of two bytes each make 100 bytes and are cut to 78, because byte 79 would be the
  // first half of the fortieth.
  std::memcpy(p + 48, utf8.data(), utf8.size());
  PutI32(p + 128, e.unit);
  // A version 4 record ends at byte 132. The group is not stored there and reads back as -1.
  if (version != 4)
    PutI32(p + 132, e.group);
}

}  // namespace

CReportStore::CReportStore() : CStoreModule("RpSt") {}

// The base tables belong to the parent and are only borrowed. Under a parent of another class a
// message appears and the pointers of a new store stay null: names then come out empty and
// FillDataContent enters no defects.
void CReportStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
  if (auto* main = StoreCast<CMainChunkStore>(parent)) {
    m_main = main;
    m_baseTables = &main->PalvornTabStore();
  } else {
    AfxMessageBox(L"ReportStore: MainChunk::PalvornTabStore nicht gefunden!", MB_OK | MB_ICONERROR);
  }
}

void CReportStore::ResetContent() {
  m_reportText.Empty();
  m_entries.clear();
  m_groups.clear();
  CStoreModule::ResetContent();
}

// Does not rebuild the report text; call BerichtstextBilden after the last entry.
void CReportStore::AddEntry(const CEintrag& entry) {
  HabeDatenErhalten(true);
  m_entries.push_back(entry);
}

// Fills the groups, then the step results, then the entries, so that a test without defects still
// gets the first two. The flag set at the start stays true only if the shop has errors.
void CReportStore::FillDataContent() {
  HabeDatenErhalten(true);
  m_entries.clear();
  CTobrekkValueStore* values = CEvStoreServer<CTobrekkValueStore>::Object().Store(0);
  CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(0);
  // Without base tables no id could be entered: such a store stays empty.
  if (!values || !shop || !m_baseTables) {
    HabeDatenErhalten(false);
    BerichtstextBilden();
    return;
  }
  const CQtParamInstance params;

  m_groups.clear();
  // The order of these rows matters: GroupOf takes an entry's group number as a position in this
  // list, counted from 1, and not as the group's id.
  for (const auto& [key, row] : params.SeverityProperty()) {
    FGEintrag group;
    group.id = key.idx[0];
    group.result = static_cast<std::int32_t>(row.result);
    group.colour = static_cast<std::int32_t>(row.color);
    ChunkFields::CopyFixed(group.description, kGroupTextChars + 1, CString(row.result_text));
    ChunkFields::CopyFixed(group.name, kGroupTextChars + 1, CString(row.group_name));
    m_groups.push_back(group);
  }

  m_modeResults.clear();
  const auto& rows = params.IpParamAndStore();
  for (const auto& [key, name] : params.IdNameMap(4)) {
    const int mode = key.idx[0];
    if (params.ModeIsHidden(mode))
      continue;
    // The parameter rows are looked up by the base mode, while the result is asked for and stored
    // under the mode's own number.
    const int base = params.VirtMode2BaseMode(mode);
    // Equal bounds mean that no row lies between the two keys. With rows for modes 2 and 4 only,
    // base 3 finds the first row of 4 both times and the mode is skipped.
    if (rows.lower_bound(QClavis(base, -1, -1, -1, -1, -1)) == rows.lower_bound(QClavis(base + 1, -1, -1, -1, -1, -1)))
      continue;
    m_modeResults[mode] = static_cast<int>(shop->GetResultForMode(mode, nullptr, nullptr, nullptr));
  }

  if (!shop->HasErrors(-1)) {
    HabeDatenErhalten(false);
    BerichtstextBilden();
    return;
  }
  std::vector<CResultShop::error_entry_t> defects;
  // The entries keep this order, so ErsterFehlerInMode returns the defect of a mode that the shop
  // sorted first.
  shop->GetErrors(defects, CResultShop::sort_priority, -1);
  const auto& codes = params.ErrorCode();
  for (const CResultShop::error_entry_t& defect : defects) {
    const TobrekkStoreError& error = defect.error;
    const QClavis& key = defect.key;
    CEintrag e;
    e.code = error.code();
    e.value = error.value();
    e.limit = error.limit();
    e.position = error.position()[0].value;
    e.learnedMean = error.average();
    // Mode, parameter and unit are entered by name, and the entry keeps the id that comes back.
    // Instrument, channel, location and sensor take the key's numbers directly.
    e.ids[0] = CPalvornTabBaseStore::EnterName(m_baseTables->ModeMap(), params.ModeName(key.Mode()));
    e.ids[1] = key.Instrument();
    e.ids[2] = key.Channel();
    e.ids[3] = key.Location();
    e.ids[4] = CPalvornTabBaseStore::EnterName(m_baseTables->ParameterMap(), params.InstrumentParamName(key.Parameter()));
    e.ids[5] = key.ApplicationSignal();
    e.unit = CPalvornTabBaseStore::EnterName(m_baseTables->UnitNameMap(), values->GetMeasuringUnit(key).prefixunit(false));
    // A code without a record serves as its own external code and gets a substitute text: 57
    // becomes "Defect code 57 undefined." Its group stays -1.
    const auto record = codes.find(QIdx1(e.code));
    if (record != codes.end()) {
      e.group = record->second.group;
      e.extCode = record->second.ext_code;
      ChunkFields::CopyFixed(e.text, kTextBytes, CString(record->second.text));
    } else {
      e.extCode = e.code;
      CString text;
      text.Format(L"Defect code %d undefined.", e.code);
      ChunkFields::CopyFixed(e.text, kTextBytes, text);
    }
    m_entries.push_back(e);
  }
  BerichtstextBilden();
}

// The message comes before the loop so that it shows the numbers as they were. Infinite values
// pass unchanged, since isnan does not match them.
void CReportStore::NaNsMelden(CEintrag& e) {
  if (!std::isnan(e.value) && !std::isnan(e.limit) && !std::isnan(e.position) && !std::isnan(e.learnedMean))
    return;
  PrWin::Output(PrWin::General, L"Defect entry %d \u2018%s\u2019 has illegal numbers: %g / %g @ %g ^ %g\n", e.code,
                e.text, e.value, e.limit, e.position, e.learnedMean);
  for (float* v : {&e.value, &e.limit, &e.position, &e.learnedMean})
    if (std::isnan(*v))
      *v = 0.0f;
}

// ------------------------------------------------------------ reading

int CReportStore::ReadChunk(CFile& file) {
  // Counts and lengths are checked against the chunk's end before they are used, so a payload that
  // is too short ends in shortPayload instead of running on into the next chunk.
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  // Drops the entries and groups read so far, so a half-read list does not stay behind. The answer
  // of Fail becomes the return value.
  auto shortPayload = [this] {
    m_entries.clear();
    m_groups.clear();
    return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0;
  };
  std::uint32_t version = 0, n = 0;
  if (!ChunkFields::ReadU32(file, end, version))
    return shortPayload();
  if (version > kHighestVersion)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  m_version = version;
  const std::uint32_t length = RecordLength(version);
  m_entries.clear();
  // The product needs 64 bits: 40,000,000 records of 136 bytes make 5,440,000,000, more than 32
  // bits hold. Checking before the resize keeps a wrong count from allocating entries the chunk
  // cannot contain.
  if (!ChunkFields::ReadU32(file, end, n) || !RecordIo::Have(file, end, std::uint64_t{length} * n))
    return shortPayload();
  m_entries.resize(n);
  for (CEintrag& e : m_entries) {
    std::uint8_t room[kLongRecord];
    if (!ChunkFields::ReadBytes(file, end, room, length))
      return shortPayload();
    DecodeEntry(room, version, e);
    NaNsMelden(e);
  }
  m_groups.clear();
  // Entries of version 0 carry a group number too, but the list itself exists only from version 5
  // on, so GroupOf returns null for them.
  if (version >= 5) {
    std::uint32_t g = 0;
    if (!ChunkFields::ReadU32(file, end, g) || !RecordIo::Have(file, end, (12 + 2 * ChunkFields::kLeastText) * g))
      return shortPayload();
    m_groups.resize(g);
    for (FGEintrag& group : m_groups) {
      std::uint32_t id = 0, result = 0, colour = 0;
      CString name, description;
      if (!ChunkFields::ReadU32(file, end, id) || !ChunkFields::ReadU32(file, end, result) ||
          !ChunkFields::ReadU32(file, end, colour) || !ChunkFields::ReadText(*this, file, end, name, kGroupTextChars) ||
          !ChunkFields::ReadText(*this, file, end, description, kGroupTextChars))
        return shortPayload();
      group.id = static_cast<std::int32_t>(id);
      group.result = static_cast<std::int32_t>(result);
      group.colour = static_cast<std::int32_t>(colour);
      ChunkFields::CopyFixed(group.name, 80, name);
      ChunkFields::CopyFixed(group.description, 80, description);
    }
  }
  m_modeResults.clear();
  if (version >= 6) {
    std::uint32_t m = 0, reserved = 0;
    if (!ChunkFields::ReadU32(file, end, m) || !ChunkFields::ReadU32(file, end, reserved) ||
        !RecordIo::Have(file, end, 12ull * m))
      return shortPayload();
    // Each item holds the mode, its result and a third number that is skipped. A mode that occurs
    // twice keeps the later result.
    for (std::uint32_t i = 0; i < m; ++i) {
      std::uint8_t room[12];
      if (!ChunkFields::ReadBytes(file, end, room, 12))
        return shortPayload();
      m_modeResults[I32At(room)] = I32At(room + 4);
    }
  }
  BerichtstextBilden();
  HabeDatenErhalten(true);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// ------------------------------------------------------------ writing

int CReportStore::WriteChunk(CFile& file, int withSubchunks) {
  // The 0 keeps the subchunks back; they follow the payload in the last line.
  CStoreModule::WriteChunk(file, 0);
  const int level = CompatibilityLevel();
  // Level 0 gives entries only, level 1 adds the groups, and any other level adds the step results
  // as well.
  m_version = level == 0 ? 4 : level == 1 ? 5 : 6;
  RecordIo::WriteU32(file, m_version);
  // Changes the entries in memory too, so the store and the archive hold the same numbers
  // afterwards.
  for (CEintrag& e : m_entries)
    NaNsMelden(e);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_entries.size()));
  const std::uint32_t length = RecordLength(m_version);
  for (const CEintrag& e : m_entries) {
    std::uint8_t room[kLongRecord];
    EncodeEntry(e, m_version, room);
    // Of the 136 bytes prepared only the version's part goes out, 132 for version 4.
    file.Write(room, length);
  }
  if (m_version >= 5) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_groups.size()));
    for (const FGEintrag& g : m_groups) {
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(g.id));
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(g.result));
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(g.colour));
      TextSchreiben(g.name, file, 0);
      TextSchreiben(g.description, file, 0);
    }
  }
  if (m_version >= 6) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_modeResults.size()));
    // ReadChunk expects a reserved number here and another one behind each result.
    RecordIo::WriteU32(file, 0);
    for (const auto& [mode, result] : m_modeResults) {
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(mode));
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(result));
      RecordIo::WriteU32(file, 0);
    }
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// ------------------------------------------------------------ names and groups

CString CReportStore::Name(int table, std::int32_t id) const {
  // Tables 0 to 5 match the positions in ids, and 6 holds the units. Without base tables each name
  // is empty.
  return m_baseTables ? m_baseTables->ElementName(table, id) : CString();
}

CString CReportStore::EintragMode(int i) const { return Name(0, m_entries[i].ids[0]); }
CString CReportStore::EintragInstrument(int i) const { return Name(1, m_entries[i].ids[1]); }
CString CReportStore::EintragChannel(int i) const { return Name(2, m_entries[i].ids[2]); }
CString CReportStore::EintragLocation(int i) const { return Name(3, m_entries[i].ids[3]); }
CString CReportStore::EintragParameter(int i) const { return Name(4, m_entries[i].ids[4]); }
CString CReportStore::EintragSensor(int i) const { return Name(5, m_entries[i].ids[5]); }
CString CReportStore::EintragEinheit(int i) const {
  return m_entries[i].unit < 0 ? m_emptyUnit : Name(6, m_entries[i].unit);
}

const wchar_t* CReportStore::EintragChanPlusSensor(int i) const {
  // One buffer serves all stores, so the text lasts until the next call; copy it to keep it.
  // Channel "A" with sensor "S1" gives "A,S1", without a sensor "A", cut to 99 characters.
  static wchar_t buffer[100];
  CString text = EintragChannel(i);
  const CString sensor = EintragSensor(i);
  if (!sensor.IsEmpty())
    text += L"," + sensor;
  ChunkFields::CopyFixed(buffer, 100, text);
  return buffer;
}

// The group number counts from 1: with three groups, 1 to 3 give m_groups[0] to m_groups[2], while
// -1, 0 and 4 give null. The pointer leads into the vector and does not outlast a change of it.
const CReportStore::FGEintrag* CReportStore::GroupOf(const CEintrag& entry) const {
  if (entry.group < 1 || entry.group > NumFGruppen())
    return nullptr;
  return &m_groups[static_cast<std::size_t>(entry.group - 1)];
}

// An entry without a group answers 0, here and in EintragErgebniscode.
int CReportStore::EintragGruppenId(int i) const {
  const FGEintrag* g = GroupOf(m_entries[i]);
  return g ? g->id : 0;
}

int CReportStore::EintragErgebniscode(int i) const {
  const FGEintrag* g = GroupOf(m_entries[i]);
  return g ? g->result : 0;
}

const CReportStore::CEintrag* CReportStore::ErsterFehlerInMode(int modeId) const {
  for (const CEintrag& e : m_entries)
    if (e.ids[0] == modeId)
      return &e;
  return nullptr;
}

// Stored results take precedence. Without them a mode free of defects gets 1, a mode whose first
// defect has a known group gets that group's result, and otherwise 0. False comes with an empty
// map, when there are neither results nor mode names.
bool CReportStore::GenerateModeResultMap(std::map<int, int>& out) const {
  out.clear();
  if (!m_modeResults.empty()) {
    out = m_modeResults;
    return true;
  }
  if (!m_baseTables || m_baseTables->ModeNames().empty())
    return false;
  for (const auto& [mode, name] : m_baseTables->ModeNames().TheIdNameMap()) {
    // Only the first defect decides; later ones of the same mode do not change the result.
    const CEintrag* first = ErsterFehlerInMode(mode);
    if (!first)
      out[mode] = 1;
    else if (first->group >= 1)
      out[mode] = GroupOf(*first) ? GroupOf(*first)->result : 0;
    else
      out[mode] = 0;
  }
  return true;
}

// ------------------------------------------------------------ report text

void CReportStore::BerichtstextBilden(const wchar_t* format) {
  const auto* gtr = StoreCast<CGtrChunkStore>(m_main);
  const auto* main = StoreCast<CMainChunkStore>(m_main);
  m_reportText.Format(L"%s %s %s [%s] %s >> %s\r\n", main ? main->ZeitText().GetString() : L"",
                      gtr ? gtr->Pruefstand().GetString() : L"", main ? main->TeilName().GetString() : L"",
                      gtr ? gtr->Basistyp().GetString() : L"", gtr ? gtr->SerienNr().GetString() : L"",
                      gtr ? gtr->BewertungText().GetString() : L"");
  // Without entries the header line is the whole text. The sentence for an empty report appears
  // only when one of the two functions below is called directly.
  if (m_entries.empty())
    return;
  CString lines;
  if (format)
    FehlerberichtFormatieren(lines, format);
  else
    FehlerberichtErstellen(lines);
  m_reportText += lines;
}

void CReportStore::FehlerberichtErstellen(CString& out) const {
  out.Empty();
  if (m_entries.empty()) {
    out = LoadStorageString(IDS_NO_DEFECT_REPORTS);
    return;
  }
  for (int i = 0; i < Anzahl(); ++i) {
    const CEintrag& e = m_entries[i];
    // One number format serves value, limit and mean, picked by the largest absolute value among
    // them. It is spliced into the pattern, so it has to be a printf conversion that takes one
    // double.
    const std::wstring v = Formatting::format_string(Formatting::abs_max({e.value, e.limit, e.learnedMean}), 3, 6);
    const std::wstring p = Formatting::format_string(std::fabs(e.position), 3, 6);
    const std::wstring pattern =
        L"%4d %5s %-40s " + v + L"/" + v + L" [" + v + L"] " + L"%4s @" + p + L" %s %s %s %s %s\r\n";
    CString line;
    // Format checks neither number nor type of the arguments: they have to follow the pattern's
    // order, with the position between unit and channel.
    line.Format(pattern.c_str(), e.code, EintragMode(i).GetString(), e.text, static_cast<double>(e.value),
                static_cast<double>(e.limit), static_cast<double>(e.learnedMean), EintragEinheit(i).GetString(),
                static_cast<double>(e.position), EintragChannel(i).GetString(), EintragLocation(i).GetString(),
                EintragInstrument(i).GetString(), EintragParameter(i).GetString(), EintragSensor(i).GetString());
    out += line;
  }
}

// Each letter adds one column. For a first entry with code 12, the format ";NC" gives " 1;  12". A
// null format leaves an empty line for each entry.
void CReportStore::FehlerberichtFormatieren(CString& out, const wchar_t* format) const {
  out.Empty();
  if (m_entries.empty()) {
    out = LoadStorageString(IDS_NO_DEFECT_REPORTS);
    return;
  }
  CString separator = L"  ";
  const wchar_t* letters = format ? format : L"";
  // A first character that is neither letter nor digit replaces the two blanks as separator and is
  // not taken as a column.
  if (*letters && !std::iswalnum(*letters)) {
    separator = CString(*letters);
    ++letters;
  }
  for (int i = 0; i < Anzahl(); ++i) {
    const CEintrag& e = m_entries[i];
    CString line;
    for (const wchar_t* l = letters; *l; ++l) {
      // Tests the text so far, so nothing stands before the first column. An unknown letter
      // further on still adds a separator, with an empty part behind it.
      if (!line.IsEmpty())
        line += separator;
      CString part;
      switch (*l) {
        case L'C': part.Format(L"%4d", e.code); break;
        case L'D': part = Formatting::format(e.value - e.limit, 3, 6); break;
        case L'E': part.Format(L"%4d", e.extCode); break;
        case L'L': part = Formatting::format(e.learnedMean, 2, 6); break;
        case L'M': part.Format(L"%6s", EintragMode(i).GetString()); break;
        case L'N': part.Format(L"%2d", i + 1); break;
        case L'P': part = Formatting::format(e.position, 2, 6); break;
        case L'S':
          part = EintragInstrument(i) + L" " + EintragParameter(i) + L" " + EintragLocation(i) + L" " +
                 EintragChannel(i) + L" " + EintragSensor(i);
          break;
        case L'T': part.Format(L"%-40s", e.text); break;
        case L'V': part = Formatting::format(e.value, 3, 6) + L" / " + Formatting::format(e.limit, 3, 6); break;
        default: break;
      }
      line += part;
    }
    if (line.GetLength() > kLineLimit)
      line = line.Left(kLineLimit);
    // The line end comes after the cut, so a line has up to 501 characters in all.
    out += line + L"\r\n";
  }
}

// Shows the report text as last built; entries added since then are not in it.
void CReportStore::OnPopupDialog() {
  CString text;
  text.Format(L"%s Info:\nChunkl\u00E4nge: %lu, Start im File: %I64u\n\n", UserIfName().GetString(),
              static_cast<unsigned long>(ChunkLength()), static_cast<unsigned long long>(StartImFile()));
  AfxMessageBox(text + m_reportText, MB_OK | MB_ICONINFORMATION);
}
