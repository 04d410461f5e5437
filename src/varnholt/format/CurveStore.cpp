/*
 * Reads and writes one curve chunk: an optional data version, the label with the key texts, a word
 * telling which records follow, two units and up to six curve or polygon records. ReadLabels puts
 * the key straight into the store, and NameNachSchluessel joins the display name from it; this has
 * to precede the curve data, because version 0 records are named after it. m_contentMask tells
 * what the archive holds, m_readMask which records were loaded. WriteChunk mirrors ReadChunk, so a
 * change to one needs the same change in the other.
 */
#include "varnholt/format/CurveStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "dovrane/IdNameDoubleMap.h"
#include "fannulo/PrWin.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CCurveStore, CPalvornStore)

namespace {

using CurveIo::Same;
using CurveIo::kBitmapEmpty;
using CurveIo::kShortPayload;

// Widths in bytes of the label fields: the short one for mode and channel, the long one for
// location, instrument and parameter.
constexpr unsigned kShortField = 12;
constexpr unsigned kLongField = 40;
// The instrument field: the sensor packed behind the instrument's 25 bytes.
constexpr std::size_t kSensorAt = 26;
// Bytes 26 to 38, directly in front of the mark.
constexpr std::size_t kSensorBytes = 13;
// The field's last byte. A 1 here says that a sensor is packed in; an instrument alone is cut to
// 39 bytes and leaves it 0.
constexpr std::size_t kPackedMark = 39;
constexpr unsigned kPackedChars = 39;
// The longest unit name taken from the units table.
constexpr int kUnitNameChars = 100;
// Units use this code page even where the labels are UTF-8.
constexpr std::uint32_t kCodePageUnits = 1252;

// The instrument field's kLongField bytes put at field.
void PutInstrumentField(std::uint8_t* field, const wchar_t* instrument, const wchar_t* sensor) {
  // The texts are written without a zero of their own. Cleared bytes end them: byte 25 the
  // instrument in front of a sensor, byte 39 an instrument that has the field to itself.
  std::memset(field, 0, kLongField);
  const bool packed = sensor && *sensor;
  EncodeUtf8Cut(instrument, packed ? kSensorAt - 1 : kLongField - 1, field);
  if (packed) {
    bool cut = false;
    const std::size_t n = EncodeUtf8Cut(sensor, kSensorBytes, field + kSensorAt, &cut);
    if (cut) {
      // Decoded from the bytes just written, so the message shows what a later read will find.
      const CString shortened = DecodeText(reinterpret_cast<const char*>(field + kSensorAt), n, CP_UTF8);
      PrWin::Output(PrWin::Detail, PrWin::Warning,
                    L"Warning: Sensor name \u201C%s\u201D truncated to \u201C%s\u201D (13 characters) in archive.\n",
                    sensor, shortened);
    }
    field[kPackedMark] = 0x01;
  }
}

// Undoes PutInstrumentField. False means that the window had no 40 bytes left, and both texts are
// then untouched. sensor may be null if the caller does not want it.
bool ReadInstrumentField(RecordIo::Window& window, wchar_t* instrument, wchar_t* sensor, unsigned codePage) {
  const std::uint8_t* bytes = window.Take(kLongField);
  if (!bytes)
    return false;
  // A copy: the mark byte is cleared before the instrument is decoded.
  char field[kLongField];
  std::memcpy(field, bytes, kLongField);
  const bool packed = field[kPackedMark] == 0x01;
  // A sensor of 13 bytes reaches up to byte 38, so the cleared mark serves as its closing zero.
  field[kPackedMark] = 0;
  CPalvornStore::DecodeInto(instrument, kPackedChars + 1, field, kLongField, codePage);
  if (sensor) {
    if (packed)
      CPalvornStore::DecodeInto(sensor, kPackedChars + 1, field + kSensorAt, kLongField - kSensorAt, codePage);
    else
      sensor[0] = 0;
  }
  return true;
}

// Six key texts and the five separators between them.
constexpr std::size_t kNameParts = 11;

// The texts a store's name is joined from.
void NameParts(const CCurveStore& store, const wchar_t* (&parts)[kNameParts]) {
  // These pointers lead into the store's own texts and follow any change of the key. With a sensor
  // the parts make "Mic for Run, Gear, A, RMS @ S1"; without one the last separator is empty as
  // well and the name ends after "RMS".
  const wchar_t* const texts[kNameParts] = {store.Instrument(), L" for ", store.Mode(), L", ",
                                            store.Location(),   L", ",    store.Chan(), L", ",
                                            store.Parameter(),  *store.Sensor() ? L" @ " : L"", store.Sensor()};
  std::copy(std::begin(texts), std::end(texts), parts);
}

// The name equals the parts joined (as CString's equality would find),
// compared without joining them.
bool IsJoinedName(const CString& name, const wchar_t* const (&parts)[kNameParts]) {
  // A name that is too short meets end inside the loop; one that is too long fails the comparison
  // after it.
  const wchar_t* at = name.GetString();
  const wchar_t* const end = at + name.GetLength();
  for (const wchar_t* part : parts)
    for (; *part; ++part, ++at)
      if (at == end || *at != *part)
        return false;
  return at == end;
}

}  // namespace

// The order of the records in the archive. ReadCurveData and WriteCurveData both walk through it,
// and the tables in OnPopupDialog use the same positions, so reordering it changes the format and
// needs those tables changed too.
const std::uint32_t CCurveStore::kRecordOrder[6] = {kKurve, kGrenze, kRefSpektrum, kDieDaten, kGrenzPolygon,
                                                    kRefPolygon};

CCurveStore::CCurveStore(const char dtype[4]) : CPalvornStore(dtype) { m_caption = LoadStorageString(IDS_TRACKING_CURVES); }

CCurveStore::~CCurveStore() = default;

// The units table belongs to the main chunk and is only borrowed. Without a main chunk no table is
// set, and UnitField then cuts long units instead of entering them.
void CCurveStore::Create(const CString& instanceName, CModule* parent) {
  CPalvornStore::Create(instanceName, parent);
  if (auto* main = StoreCast<CMainChunkStore>(MainChunkStore()))
    m_unitMap = &main->PalvornTabStore().UnitNameMap();
  ResetContent();
}

// The common exit for a payload that ends early: the answer of Fail becomes the return value of
// ReadChunk.
int CCurveStore::Short() { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; }

// Without a main chunk the answer is false, and the labels are decoded with the archive's code
// page.
bool CCurveStore::UnicodeLabels() {
  const auto* main = StoreCast<CMainChunkStore>(MainChunkStore());
  return main && main->UnicodeVersion();
}

// ------------------------------------------------------------ labels

// The whole record through one window: labels are read twice per curve
// (container and curve chunk), thousands of times per measurement.
bool CCurveStore::ReadLabelsStat(CFile& file, CStoreLabel* label, char* lastByte, bool unicode, std::uint64_t end) {
  RecordIo::Window window(file, end);
  // The number of fields present, counted from the front: with 3 only mode, channel and location
  // are read and the other texts stay as they were. The fourth field carries two texts, instrument
  // and sensor. The first read that fails ends the chain.
  const int k = label->fields;
  const unsigned n = kTextChars;
  const unsigned cp = unicode ? CP_UTF8 : ArchiveCodepage();
  const bool read = (k < 1 || ReadQText(window, label->mode, kShortField, n, cp, nullptr)) &&
                    (k < 2 || ReadQText(window, label->channel, kShortField, n, cp, lastByte)) &&
                    (k < 3 || ReadQText(window, label->location, kLongField, n, cp, nullptr)) &&
                    (k < 4 || ReadInstrumentField(window, label->instrument, label->sensor, cp)) &&
                    (k < 5 || ReadQText(window, label->parameter, kLongField, n, cp, nullptr));
  // Runs after a failed read as well, which is why the result is held in a variable.
  window.Done();
  return read;
}

// The whole label in one write: labels are written twice per curve
// (container and curve chunk), thousands of times per archive.
void CCurveStore::WriteLabelsStat(CFile& file, CStoreLabel* label) {
  // The same order and the same conditions as in ReadLabelsStat; a field added in one place only
  // would shift everything behind it.
  const int k = label->fields;
  // Room for all five fields, the four plain ones and the instrument's.
  std::uint8_t room[4 * kQTextRoom + kLongField];
  std::size_t n = 0;
  if (k >= 1)
    n += PutQText(room + n, label->mode, kShortField);
  if (k >= 2)
    n += PutQText(room + n, label->channel, kShortField);
  if (k >= 3)
    n += PutQText(room + n, label->location, kLongField);
  if (k >= 4) {
    PutInstrumentField(room + n, label->instrument, label->sensor);
    n += kLongField;
  }
  if (k >= 5)
    n += PutQText(room + n, label->parameter, kLongField);
  file.Write(room, static_cast<UINT>(n));
}

bool CCurveStore::ReadLabels(CFile& file, CStoreLabel* label) {
  // Receives the last byte of the channel field and stays 0 for a label with fewer than two
  // fields. The store's flags change only after a complete read.
  char flags = 0;
  if (!ReadLabelsStat(file, label, &flags, UnicodeLabels(), ChunkEnd()))
    return false;
  m_labelFlags = static_cast<std::uint8_t>(flags);
  return true;
}

void CCurveStore::WriteLabels(CFile& file, CStoreLabel* label) { WriteLabelsStat(file, label); }

namespace {

constexpr std::size_t kPrefetchedChild = 1024;

// One request per 64 bytes: 130 bytes are asked for at 0, 64 and 128. The builtin is a mere hint,
// so leaving a line out costs time but changes no result.
void PrefetchBytes(const void* start, std::size_t n) {
  const char* bytes = static_cast<const char*>(start);
  for (std::size_t at = 0; at < n; at += 64)
    __builtin_prefetch(bytes + at);
}

// The size is that of the static type. A cast to a base class therefore limits the request to the
// base part, as PrefetchState does with CStoreModule.
template <class T>
void PrefetchLines(const T& object) {
  PrefetchBytes(&object, sizeof(T));
}

}  // namespace

// What a read touches first: the store's header fields and the first line
// of each key text; for the curve chunk also the six curve objects (their
// samples are written by the read itself).
void CCurveStore::PrefetchState(bool keyOnly) const {
  PrefetchLines(static_cast<const CStoreModule&>(*this));
  for (const wchar_t* text : {Mode(), Chan(), Location(), Instrument(), Parameter(), Sensor()})
    __builtin_prefetch(text);
  __builtin_prefetch(&m_previousPlace);
  if (keyOnly)
    return;
  __builtin_prefetch(&m_dataVersion);
  PrefetchLines(m_kurve);
  PrefetchLines(m_grenze);
  PrefetchLines(m_refSpektrum);
  PrefetchLines(m_dieDaten);
  PrefetchLines(m_grenzPolygon);
  PrefetchLines(m_refPolygon);
}

// The label asks only the children's switches; the curve chunk reads them
// whole and renames the store.
void CCurveStore::PrefetchOwned(bool keyOnly) const {
  const CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    const CModule* child = children.GetNextModule(p);
    // Info chunks are small; a larger child is asked for as far as an info
    // chunk would reach.
    const std::size_t size = static_cast<std::size_t>(std::max(child->GetRuntimeClass()->m_nObjectSize, 0));
    // A child of 400 bytes is asked for whole, one of 3000 only up to byte 1024. With keyOnly the
    // common base part is enough.
    PrefetchBytes(child, keyOnly ? sizeof(CStoreModule) : std::min<std::size_t>(size, kPrefetchedChild));
  }
  if (keyOnly)
    return;
  for (const CString* text : {&m_readName, &UserIfName(), &UserIfNameNL()})
    __builtin_prefetch(text->GetString());
  __builtin_prefetch(m_kurve.Name());
}

// ------------------------------------------------------------ key

void CCurveStore::Zuordnen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                           const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  // The name is joined from these six texts, so it is renewed after the last of them and not in
  // between.
  SetMode(mode);
  SetChan(channel);
  SetLocation(location);
  SetInstrument(instrument);
  SetParameter(parameter);
  SetSensor(sensor);
  NameNachSchluessel();
}

bool CCurveStore::GehoertZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                            const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) const {
  // Null has two meanings here. For mode and channel it counts as an empty text; for the other
  // four it matches any store. An empty text in one of those four matches only a store whose own
  // text is empty.
  return Same(Mode(), mode) && Same(Chan(), channel) && (!location || Same(Location(), location)) &&
         (!instrument || Same(Instrument(), instrument)) && (!parameter || Same(Parameter(), parameter)) &&
         (!sensor || Same(Sensor(), sensor));
}

// Stores are attached and read thousands of times per archive, mostly
// with the key they had: a name that is the key joined already is left, and
// another one is joined into the read's own text, which keeps its room.
void CCurveStore::NameNachSchluessel() {
  const wchar_t* parts[kNameParts];
  NameParts(*this, parts);
  // Both names have to be right; if one of them differs, SetUserIfName is called again.
  if (IsJoinedName(UserIfName(), parts) && IsJoinedName(UserIfNameNL(), parts))
    return;
  JoinName(m_readName);
  SetUserIfName(m_readName);
}

CString CCurveStore::Bezeichnung() const {
  // Joined from the key each time, whatever name the store has been given.
  CString text;
  JoinName(text);
  return text;
}

// Joined into one buffer rather than formatted: every curve read names
// itself, into a text that keeps its room from read to read.
void CCurveStore::JoinName(CString& text) const {
  const wchar_t* parts[kNameParts];
  NameParts(*this, parts);
  // Each length is needed twice, for the total and for the copying, and is measured only once.
  std::size_t lengths[std::size(parts)];
  std::size_t total = 0;
  for (std::size_t i = 0; i < std::size(parts); ++i)
    total += lengths[i] = CurveIo::Length(parts[i]);
  // The total leaves out the closing zero, and wmemcpy copies the parts without theirs;
  // ReleaseBuffer sets both the zero and the length.
  wchar_t* out = text.GetBuffer(static_cast<int>(total));
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    std::wmemcpy(out, parts[i], lengths[i]);
    out += lengths[i];
  }
  text.ReleaseBuffer(static_cast<int>(total));
}

CString CCurveStore::StandardTitel() const {
  CString text;
  // A "-" counts as no text. Instrument "Mic", location "Gear" and parameter "RMS" give "Mic, Gear
  // (RMS)"; with parameter "-" it is "Mic, Gear", and with "-" for the instrument too only "Gear".
  // A sensor "S1" adds " @ S1" in each case.
  if (*Parameter() && std::wcscmp(Parameter(), L"-") != 0)
    text.Format(L"%s, %s (%s)", Instrument(), Location(), Parameter());
  else if (*Instrument() && std::wcscmp(Instrument(), L"-") != 0)
    text.Format(L"%s, %s", Instrument(), Location());
  else
    text = Location();
  if (*Sensor())
    text.AppendFormat(L" @ %s", Sensor());
  return text;
}

bool CCurveStore::KurveVorhanden(int bits) const {
  // Asking with 0 means "any record at all", otherwise all the given bits have to be present. With
  // a mask of 6, bits 2 and 6 give true and 3 gives false. The answer also holds for curves that
  // were not loaded.
  if (bits == 0)
    return m_contentMask != 0;
  return (m_contentMask & static_cast<std::uint32_t>(bits)) == static_cast<std::uint32_t>(bits);
}

bool CCurveStore::KurvenWirklichVorhanden() const {
  // Stricter than KurveVorhanden: a record named in the mask must also have its data in memory.
  // The two reference records are not looked at.
  if (m_contentMask == 0)
    return false;
  if ((m_contentMask & kKurve) && !m_kurve.IsValid())
    return false;
  if ((m_contentMask & kGrenze) && !m_grenze.IsValid())
    return false;
  if ((m_contentMask & kDieDaten) && m_dieDaten.NPaare() == 0)
    return false;
  if ((m_contentMask & kGrenzPolygon) && m_grenzPolygon.NPaare() == 0)
    return false;
  return true;
}

void CCurveStore::ChunkInfoSetzen(CGtrDataChunkInfo* info) {
  if (!info)
    return;
  // A null info was ignored above. The position lets the entry lead back to this chunk in the
  // file, and hasData follows the mask, so it is true for curves left unread as well.
  info->position = StartImFile();
  info->value = static_cast<std::uint32_t>(m_type);
  info->hasData = m_contentMask != 0;
  const wchar_t* texts[CGtrDataChunkInfo::kTexts] = {Mode(), Chan(), Location(), Instrument(), Parameter(), Sensor()};
  for (int i = 0; i < CGtrDataChunkInfo::kTexts; ++i)
    info->texts[i] = texts[i];
}

// ------------------------------------------------------------ units

std::string CCurveStore::UnitField(const CMeasuringUnit& unit) {
  // Gives exactly kUnitField bytes. A text that fills the field or exceeds it goes into the units
  // table and is stored as a reference, such as "$17" for id 17; without a table it is cut so that
  // a zero still fits.
  const CString text = unit.prefixunit(false);
  // The limit is well above the field's size, so a text that is too long still shows as such in
  // the test below.
  std::string bytes = RecordIo::EncodeCut(text, kCodePageUnits, 4 * kUnitField);
  if (bytes.size() >= kUnitField) {
    if (m_unitMap) {
      char reference[kUnitField + 2];
      std::snprintf(reference, sizeof reference, "$%d", static_cast<int>(m_unitMap->insert(text)));
      bytes = reference;
    } else {
      bytes = RecordIo::EncodeCut(text, kCodePageUnits, kUnitField - 1);
    }
  }
  // Fills up with zeros, as WriteCurveData always writes the full width.
  bytes.resize(kUnitField, '\0');
  return bytes;
}

void CCurveStore::EnterLongUnits() {
  if (!m_unitMap)
    return;
  // The same two units and the same length test as in WriteCurveData and UnitField. They have to
  // stay alike, or texts other than the ones stored as references would be entered.
  for (const CMeasuringUnit* unit : {&m_kurve.XUnit(), &m_kurve.YUnit()}) {
    const CString text = unit->prefixunit(false);
    if (RecordIo::EncodeCut(text, kCodePageUnits, 4 * kUnitField).size() >= kUnitField)
      m_unitMap->insert(text);
  }
}

CString CCurveStore::UnitFromField(const char* field) const {
  // Undoes UnitField: "$17" gives the name with id 17. A "$" without digits, a negative number or
  // an unknown id gives an empty unit. Without a table the field is decoded as plain text, dollar
  // sign included.
  if (field[0] == '$' && m_unitMap) {
    char digits[kUnitField] = {};
    // One byte fewer than the cleared buffer holds, so strtol meets a zero even if the field has
    // none.
    std::memcpy(digits, field + 1, kUnitField - 1);
    char* stop = nullptr;
    const long id = std::strtol(digits, &stop, 10);
    if (stop == digits || id < 0 || id > INT32_MAX || !m_unitMap->knows_id(static_cast<std::int32_t>(id)))
      return CString();
    return m_unitMap->get_name(static_cast<std::int32_t>(id)).Left(kUnitNameChars);
  }
  return DecodeText(field, kUnitField, kCodePageUnits);
}

// ------------------------------------------------------------ curve data

bool CCurveStore::ReadOneCurve(CFile& file, CSigCurveExt* curve, const wchar_t* name, const CString& xUnit,
                               const CString& yUnit, CSigPairs* polygon) {
  // With a polygon the record is read into it, and curve is only the target of KurveBilden below;
  // it may be null then. Without a polygon curve is required.
  CSignal* read = polygon ? static_cast<CSignal*>(polygon) : curve;
  if (!read->ReadFromFile(file, static_cast<unsigned>(m_recordVersion)))
    return false;
  // Version 0 records get the name and units passed in. A polygon that has a name by now keeps it,
  // together with its units.
  if (m_recordVersion == 0 && (!polygon || !*polygon->Name())) {
    read->SetName(name);
    read->SetXUnit(xUnit);
    read->SetYUnit(yUnit);
  }
  if (polygon && curve)
    polygon->KurveBilden(*curve, true);
  return true;
}

// Exactly one of the two is written; curve may be null only if a polygon is given.
void CCurveStore::WriteOneCurve(CFile& file, CSigCurveExt* curve, const CSigPairs* polygon) {
  if (polygon)
    polygon->WriteToFile(file, static_cast<unsigned>(m_recordVersion));
  else
    curve->WriteToFile(file, static_cast<unsigned>(m_recordVersion));
}

bool CCurveStore::ReadCurveData(CFile& file) {
  // All six objects are emptied first, so a record missing from this chunk does not leave the
  // samples of an earlier read behind.
  for (CSigCurveExt* curve : {&m_kurve, &m_grenze, &m_refSpektrum})
    curve->Resize(0);
  for (CSigPairs* polygon : {&m_dieDaten, &m_grenzPolygon, &m_refPolygon})
    polygon->Neustart();
  char units[2 * kUnitField];
  // The two unit fields precede the records in each version and have to be read past even where
  // nobody uses them.
  if (!RecordIo::Have(file, ChunkEnd(), sizeof units) || !RecordIo::ReadExact(file, units, sizeof units))
    return false;
  // Only records of version 0 carry no name and units of their own.
  const bool named = m_recordVersion == 0;
  const CString xUnit = named ? UnitFromField(units) : CString();
  const CString yUnit = named ? UnitFromField(units + kUnitField) : CString();
  const CString name = named ? UserIfName() : CString();
  const CString limitName = named ? name + L" (lim)" : CString();
  const CString refName = named ? name + L" (ref)" : CString();
  for (const std::uint32_t bit : kRecordOrder) {
    if (!(m_contentMask & bit))
      continue;
    bool read = false;
    switch (bit) {
      case kKurve: read = ReadOneCurve(file, &m_kurve, name, xUnit, yUnit, nullptr); break;
      case kGrenze: read = ReadOneCurve(file, &m_grenze, limitName, xUnit, yUnit, nullptr); break;
      case kRefSpektrum: read = ReadOneCurve(file, &m_refSpektrum, refName, xUnit, yUnit, nullptr); break;
      case kDieDaten: read = ReadOneCurve(file, &m_kurve, name, xUnit, yUnit, &m_dieDaten); break;
      case kGrenzPolygon: read = ReadOneCurve(file, &m_grenze, limitName, xUnit, yUnit, &m_grenzPolygon); break;
      default: read = ReadOneCurve(file, nullptr, refName, xUnit, yUnit, &m_refPolygon); break;
    }
    // The records are read without knowing the chunk's end, so the position is checked after each
    // of them.
    if (!read || file.GetPosition() > ChunkEnd())
      return false;
    // A limit curve without samples counts as none: its bit leaves the mask, and KurveVorhanden
    // then answers as if the chunk had no limit.
    if (bit == kGrenze && m_grenze.DLen() == 0)
      m_contentMask &= ~static_cast<std::uint32_t>(kGrenze);
    else
      m_readMask |= bit;
  }
  return true;
}

void CCurveStore::WriteCurveData(CFile& file) {
  // The units of the main curve stand for all records.
  const std::string x = UnitField(m_kurve.XUnit());
  const std::string y = UnitField(m_kurve.YUnit());
  file.Write(x.data(), kUnitField);
  file.Write(y.data(), kUnitField);
  for (const std::uint32_t bit : kRecordOrder) {
    if (!(m_contentMask & bit))
      continue;
    switch (bit) {
      case kKurve: WriteOneCurve(file, &m_kurve, nullptr); break;
      case kGrenze: WriteOneCurve(file, &m_grenze, nullptr); break;
      case kRefSpektrum: WriteOneCurve(file, &m_refSpektrum, nullptr); break;
      case kDieDaten: WriteOneCurve(file, nullptr, &m_dieDaten); break;
      case kGrenzPolygon: WriteOneCurve(file, nullptr, &m_grenzPolygon); break;
      default: WriteOneCurve(file, nullptr, &m_refPolygon); break;
    }
  }
}

// ------------------------------------------------------------ chunk

int CCurveStore::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  m_dataVersion = 0;
  const std::uint64_t end = ChunkEnd();
  // There are two layouts. Either the version always comes first, or it is there only behind a
  // leading zero byte.
  if (m_versionAlwaysStored) {
    if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, m_dataVersion))
      return Short();
  } else {
    std::uint8_t first = 0;
    if (!RecordIo::Have(file, end, 1) || !RecordIo::ReadExact(file, &first, 1))
      return Short();
    // Anything but 0 is already the first byte of the label: it is given back and the version
    // stays 0. So "Run" as mode starts the label at once, while a 0 followed by the number 3 means
    // version 3.
    if (first != 0)
      file.Seek(-1, CFile::current);
    else if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, m_dataVersion))
      return Short();
  }
  // m_maxVersion is the first number that is refused: with 3, versions 0 to 2 are read. A 0 there
  // switches the test off.
  if (m_maxVersion && m_dataVersion >= m_maxVersion)
    throw CStorageException(CStorageException::UnknownVersion, L"Unknown file version", Where());
  // The label points at the store's own buffers, so ReadLabels overwrites the key in place.
  CStoreLabel label(DType(), NrLabels(1), ModeBuffer(), ChanBuffer(), LocationBuffer(), InstrumentBuffer(),
                    ParameterBuffer(), SensorBuffer());
  if (!ReadLabels(file, &label))
    return Short();
  // Has to come before ReadCurveData, which names version 0 records after the store.
  NameNachSchluessel();
  std::uint32_t word = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, word))
    return Short();
  // The low byte holds the record bits, the rest the version of the records: 0x20B means mask 0x0B
  // and version 2.
  m_contentMask = word & 0xFF;
  m_recordVersion = static_cast<int>(word >> 8);
  // Reset here, so that a payload that ends early does not leave the store marked as filled from
  // an earlier read.
  HabeDatenErhalten(false);
  m_readMask = 0;
  if (m_readCurves) {
    if (m_contentMask) {
      if (!ReadCurveData(file))
        return Short();
      HabeDatenErhalten(true);
    }
    if (!ReadExtraData(file))
      return Short();
  } else {
    // The curves are skipped but the mask is kept, so the store can still tell what the archive
    // holds.
    AdvanceToSubchunk(file);
  }
  // Tested after reading, because ReadCurveData may have removed the last bit.
  if (m_contentMask == 0)
    SetBitmapId(kBitmapEmpty);
  return ReadSubchunks(file);
}

int CCurveStore::WriteChunk(CFile& file, int withSubchunks) {
  CPalvornStore::WriteChunk(file, 0);
  if (m_versionAlwaysStored) {
    RecordIo::WriteU32(file, m_dataVersion);
  } else if (m_dataVersion != 0) {
    // The zero byte tells ReadChunk that a version follows; version 0 is written by leaving both
    // out.
    const std::uint8_t zero = 0;
    file.Write(&zero, 1);
    RecordIo::WriteU32(file, m_dataVersion);
  }
  CStoreLabel label(DType(), NrLabels(0), ModeBuffer(), ChanBuffer(), LocationBuffer(), InstrumentBuffer(),
                    ParameterBuffer(), SensorBuffer());
  WriteLabels(file, &label);
  // Set before WriteCurveData, which hands it to each record: records from an older archive are
  // written in the current version, and the word below has to say the same.
  m_recordVersion = kRecordVersion;
  RecordIo::WriteU32(file, (m_contentMask & 0xFF) | (static_cast<std::uint32_t>(kRecordVersion) << 8));
  // Without records the unit fields are left out too, just as ReadChunk expects.
  if (m_contentMask)
    WriteCurveData(file);
  WriteExtraData(file);
  return withSubchunks ? WriteSubchunks(file) : 1;
}

void CCurveStore::ResetContent() {
  // Clearing the masks is enough to make the curves count as absent; their samples are emptied by
  // the next ReadCurveData.
  CPalvornStore::ResetContent();
  m_contentMask = 0;
  m_readMask = 0;
  CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (auto* child = StoreCast<CStoreModule>(children.GetNextModule(p)))
      child->ResetContent();
}

void CCurveStore::OnPopupDialog() {
  CString text;
  text.Format(L"%s zu %s:\nChunk\u00E4nge: %lu, Start: %I64u\n", m_caption.GetString(), UserIfName().GetString(),
              static_cast<unsigned long>(ChunkLength()), static_cast<unsigned long long>(StartImFile()));
  // Four cases: records loaded, data marked as present without a loaded record, records in the
  // archive only, and none at all.
  if (HasData() && m_readMask) {
    static const wchar_t* const lines[6] = {
        L"\nSigCurveExt-Daten '%s', L\u00E4nge %u", L"\nSigCurveExt-Grenze '%s', L\u00E4nge %u",
        L"\nSigCurveExt-Referenz '%s', L\u00E4nge %u", L"\nSigPairs-Daten '%s', L\u00E4nge %u",
        L"\nSigPairs-Grenze '%s', L\u00E4nge %u", L"\nSigPairs-Referenz '%s', L\u00E4nge %u"};
    // This table and the ones around it follow kRecordOrder, since one index serves all of them
    // below.
    const CSignal* objects[6] = {&m_kurve, &m_grenze, &m_refSpektrum, &m_dieDaten, &m_grenzPolygon, &m_refPolygon};
    const std::size_t lengths[6] = {m_kurve.DLen(), m_grenze.DLen(), m_refSpektrum.DLen(),
                                    m_dieDaten.NPaare(), m_grenzPolygon.NPaare(), m_refPolygon.NPaare()};
    text.Format(L"%s zu %s:\nChunk\u00E4nge: %lu, Start im File: %I64u\nInhalt:\n", m_caption.GetString(),
                UserIfName().GetString(), static_cast<unsigned long>(ChunkLength()),
                static_cast<unsigned long long>(StartImFile()));
    for (int i = 0; i < 6; ++i)
      if (m_readMask & kRecordOrder[i])
        text.AppendFormat(lines[i], objects[i]->Name(), static_cast<unsigned>(lengths[i]));
  } else if (HasData()) {
    text += L"Kurven vorhanden, aber nicht zur Scope-Anzeige freigegeben.";
  } else if (m_contentMask) {
    text += L"Kurven im Archiv vorhanden, aber nicht in den Speicher gelesen.";
  } else {
    text += L"Keine Kurven vorhanden.";
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
