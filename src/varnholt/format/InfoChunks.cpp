/*
 * Holds two kinds of information chunk that accompany a curve in the archive: one describes a
 * rotor with its speed ratio and the orders of its wheels, the other the orders and the trigger
 * range behind a track. Both are filled in one of two ways, from the parameter tables by the key
 * of the parent store, or from the file by ReadChunk. Both use the same chunk tag. The payload
 * begins with a version, which WriteChunk picks from the compatibility level and ReadChunk uses to
 * decide which fields follow. The fields carry no names, so reading and writing must keep the same
 * order.
 */
#include "varnholt/format/InfoChunks.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>

#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigPairs.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/PalvornStore.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CChannelInfoChunk, CStoreModule)
IMPLEMENT_DYNCREATE(CTrackInfoChunk, CStoreModule)

namespace {

using CurveIo::kBitmapEmpty;
using CurveIo::kBitmapInfo;
using CurveIo::kShortPayload;
using CurveIo::kUnknownVersion;

constexpr unsigned kMaxTextChars = 999;
// With its terminating zero a name of this length takes 128 characters, which the name array of a
// wheel must hold.
constexpr unsigned kMaxWheelChars = 127;
// The count of wheels is stored in 16 bits, and this limit stays below their maximum of 65535.
constexpr unsigned kMaxWheelsWritten = 65000;

using ChunkFields::kLeastText;
using ChunkFields::ReadFloat;
using ChunkFields::ReadInt;
using ChunkFields::ReadText;
using ChunkFields::ReadU16;
using ChunkFields::WriteU16;

// Lookups may give no name; the result can go to a %s, to wcslen or into a CString without a
// further test.
const wchar_t* TextOrEmpty(const wchar_t* text) { return text ? text : L""; }

// The parent curve store's key.
const CPalvornStore* ParentKey(const CModule& info) { return dynamic_cast<const CPalvornStore*>(info.ContainerModule()); }

}  // namespace

// ------------------------------------------------------------ channel info

CChannelInfoChunk::CChannelInfoChunk() : CStoreModule("ChnI") {}

// Setting m_count to 0 is enough to drop the wheels: m_wheels keeps its memory, and entries from
// m_count on are not valid.
void CChannelInfoChunk::ResetContent() {
  CStoreModule::ResetContent();
  m_version = 1;
  m_ratio = m_invRatio = 1.0f;
  m_kind = '?';
  m_rotorName.Empty();
  m_rotorLocationId = -1;
  m_count = 0;
}

// Must run before SetRad, which ignores an index beyond the count set here. The vector grows but
// does not shrink: after 5 wheels and then 3 it still has 5 entries, of which the first 3 count.
void CChannelInfoChunk::RadInfosVorbereiten(unsigned n) {
  if (n > m_wheels.size())
    m_wheels.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    m_wheels[i].name[0] = 0;
    m_wheels[i].order = 0.0f;
    m_wheels[i].locationId = -1;
  }
  m_count = n;
}

// Sorts just the valid entries, since those behind m_count may be left over from an earlier,
// longer list. Wheels with the same location id may end up in either order.
void CChannelInfoChunk::RadInfosSortieren() {
  std::sort(m_wheels.begin(), m_wheels.begin() + m_count,
            [](const RadInfo& a, const RadInfo& b) { return a.locationId < b.locationId; });
}

void CChannelInfoChunk::SetRotor(char kind, float ratio, const CString& name, int locationId) {
  m_kind = kind;
  m_ratio = ratio;
  // A ratio of 0 has no inverse; 1 is used instead, here and in the other places that derive
  // m_invRatio.
  m_invRatio = ratio != 0.0f ? 1.0f / ratio : 1.0f;
  m_rotorName = name;
  m_rotorLocationId = locationId;
}

// Copies the name, cut to 127 characters, so the caller's text need not outlive the call. A null
// name is stored as an empty one.
void CChannelInfoChunk::SetRad(unsigned i, const wchar_t* name, float order, int locationId) {
  if (i >= m_count)
    return;
  const std::size_t n = std::min<std::size_t>(std::wcslen(TextOrEmpty(name)), kMaxWheelChars);
  std::wmemcpy(m_wheels[i].name, TextOrEmpty(name), n);
  m_wheels[i].name[n] = 0;
  m_wheels[i].order = order;
  m_wheels[i].locationId = locationId;
}

// The chunk counts as having data even when no parent store gives a key; the content then stays as
// it was.
void CChannelInfoChunk::FillDataContent() {
  HabeDatenErhalten(true);
  const CPalvornStore* parent = ParentKey(*this);
  if (!parent)
    return;
  KanalInfosBeschaffen(parent->Chan(), parent->Mode(), parent->Location());
}

// Looks up the ratio and wheels for a channel, mode and location. Each early return leaves a
// usable state: the rotor name and location id are set first, and whatever was not found keeps the
// values of ResetContent, a ratio of 1 and no wheels.
void CChannelInfoChunk::KanalInfosBeschaffen(const wchar_t* channel, const wchar_t* mode, const wchar_t* location) {
  ResetContent();
  HabeDatenErhalten(true);
  const CQtParamInstance params;
  const int channelId = params.ChannelId(channel);
  const int modeId = params.ModeId(mode);
  const int locationId = params.LocationId(location);
  m_rotorLocationId = locationId;
  m_rotorName = TextOrEmpty(location);
  if (channelId == -1 || modeId == -1 || locationId == -1)
    return;
  const unsigned r = params.ChannelResamplingType(channelId);
  // Bit 4 decides before the two low bits: a value of 5 gives 'F', with neither a ratio nor wheels
  // looked up.
  if (r & 4) {
    m_kind = 'F';
    return;
  }
  // Goes on when at least one of the two low bits is set: 1 gives 'S', 2 and 3 give 'M'. With 0
  // the kind stays '?'.
  if ((r & 3) != 1 && !(r & 2))
    return;
  m_kind = (r & 3) == 1 ? 'S' : 'M';
  // The sign is dropped, and a result of 0 is taken as a failed lookup.
  const double ratio = std::fabs(params.RotorFrequencyRelativeToSpeedSourceRotor(modeId, locationId, false));
  if (ratio == 0.0) {
    PrWin::Output(PrWin::Detail, PrWin::Warning,
                  L"Archive ChannelInfoChunk: 'RotorFrequencyRelativeToSpeedSourceRotor' failed for %s [%d] in %s "
                  L"[%d]\n",
                  TextOrEmpty(params.LocationName(locationId)), locationId, TextOrEmpty(params.ModeName(modeId)), modeId);
    m_ratio = m_invRatio = 1.0f;
    return;
  }
  m_ratio = static_cast<float>(ratio);
  // Tested again although the double was not 0, because a tiny value can become 0 when it is
  // converted to float.
  m_invRatio = m_ratio != 0.0f ? 1.0f / m_ratio : 1.0f;
  const auto range = params.OrderSourceRange(modeId, channelId, locationId, false);
  const auto count = static_cast<unsigned>(std::distance(range.first, range.second));
  if (count == 0)
    return;
  RadInfosVorbereiten(count);
  unsigned i = 0;
  for (auto source = range.first; source != range.second; ++source, ++i) {
    const int sourceId = source->second.ref;
    // For 'S' the base order is taken as it stands. For 'M' it is multiplied by the frequency
    // ratio: a base order of 23 with a ratio of 2.5 gives 57.5.
    float order = params.BaseOrder(modeId, sourceId);
    if (m_kind == 'M') {
      const double f = std::fabs(params.FrequencyRatioToGeneratingRotor(modeId, locationId, sourceId));
      if (f == 0.0) {
        PrWin::Output(PrWin::Detail, PrWin::Warning,
                      L"Archive ChannelInfoChunk: No base oder for order source %s [%d] on rotor %s [%d] in %s "
                      L"[%d], %s [%d].\n",
                      TextOrEmpty(params.LocationName(sourceId)), sourceId, TextOrEmpty(params.LocationName(locationId)),
                      locationId, TextOrEmpty(params.ModeName(modeId)), modeId, TextOrEmpty(params.ChannelName(channelId)),
                      channelId);
        // One source without a ratio drops the whole list, so that no incomplete set of wheels is
        // shown or written. Kind and ratio are kept.
        m_count = 0;
        return;
      }
      order = static_cast<float>(f * order);
    }
    SetRad(i, params.LocationName(sourceId), order, sourceId);
  }
}

// Reads versions up to 2. Lengths are checked against the end of the chunk before the fields are
// read, so a damaged count does not lead into the chunks behind. A payload that is too short goes
// to Fail, whose answer becomes the return value.
int CChannelInfoChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  const CStoreModule& where = *this;
  auto shortPayload = [this] { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; };
  std::uint16_t version = 0, reserved = 0, ratios = 0;
  if (!ReadU16(file, end, version) || !ReadU16(file, end, reserved))
    return shortPayload();
  // Tested before ResetContent, so a chunk of an unknown version does not clear the rotor and
  // wheels held so far.
  if (version >= 3)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  ResetContent();
  m_version = version;
  if (!ReadU16(file, end, ratios) || !RecordIo::Have(file, end, 4ull * ratios))
    return shortPayload();
  // The first ratio is kept; further ones are read to get past them. With a count of 0 the ratio
  // stays 1 from ResetContent.
  for (unsigned i = 0; i < ratios; ++i) {
    float value = 0.0f;
    if (!ReadFloat(file, end, value, where))
      return shortPayload();
    if (i == 0)
      m_ratio = value;
  }
  std::uint8_t kind = 0;
  if (!RecordIo::Have(file, end, 1) || !RecordIo::ReadExact(file, &kind, 1) ||
      !ReadText(*this, file, end, m_rotorName, kMaxTextChars))
    return shortPayload();
  m_kind = static_cast<char>(kind);
  if (version >= 2 && !ReadInt(file, end, m_rotorLocationId))
    return shortPayload();
  std::uint16_t wheels = 0;
  // The least a wheel can take: the shortest text, the order and, from version 2 on, the location
  // id. Checking the count against this first means that no memory is prepared for wheels the
  // chunk cannot hold.
  const std::uint64_t perWheel = kLeastText + 4 + (version >= 2 ? 4 : 0);
  if (!ReadU16(file, end, wheels) || !RecordIo::Have(file, end, perWheel * wheels))
    return shortPayload();
  RadInfosVorbereiten(wheels);
  for (unsigned i = 0; i < wheels; ++i) {
    CString name;
    float order = 0.0f;
    std::int32_t id = -1;
    if (!ReadText(*this, file, end, name, kMaxWheelChars) || !ReadFloat(file, end, order, where) ||
        (version >= 2 && !ReadInt(file, end, id))) {
      // A list that breaks off is dropped as a whole, including the wheels already read.
      m_count = 0;
      return shortPayload();
    }
    SetRad(i, name, order, id);
  }
  // The inverse is not stored in the file and has to follow from the ratio.
  m_invRatio = m_ratio != 0.0f ? 1.0f / m_ratio : 1.0f;
  HabeDatenErhalten(true);
  SetBitmapId(m_rotorName.IsEmpty() ? kBitmapEmpty : kBitmapInfo);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// The base class is called with 0 because the payload must stand between the header and the
// subchunks, which are written at the end. Level 0 gets version 1, without location ids; higher
// levels get version 2. m_version changes to what was written.
int CChannelInfoChunk::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  m_version = CompatibilityLevel() == 0 ? 1 : 2;
  WriteU16(file, m_version);
  WriteU16(file, 0);
  // Two ratios are announced: the real one and a 0, which ReadChunk passes over.
  WriteU16(file, 2);
  RecordIo::WriteF32(file, m_ratio);
  RecordIo::WriteF32(file, 0.0f);
  file.Write(&m_kind, 1);
  TextSchreiben(m_rotorName, file, 0);
  if (m_version >= 2)
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_rotorLocationId));
  // More than 65000 wheels are written as none at all, not cut to the limit. The rotor itself is
  // still stored.
  const unsigned wheels = NumRaeder() > kMaxWheelsWritten ? 0 : NumRaeder();
  WriteU16(file, static_cast<std::uint16_t>(wheels));
  for (unsigned i = 0; i < wheels; ++i) {
    TextSchreiben(m_wheels[i].name, file, 0);
    RecordIo::WriteF32(file, m_wheels[i].order);
    if (m_version >= 2)
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_wheels[i].locationId));
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// The rotor name alone decides whether something counts as loaded. After a failed lookup the name
// is set all the same, so the box then shows a ratio of 1.000 and no wheels.
void CChannelInfoChunk::OnPopupDialog() {
  CString text;
  if (m_rotorName.IsEmpty()) {
    text = L"Keine Rotor-Information geladen.";
  } else {
    const unsigned n = NumRaeder();
    if (n == 0)
      text.Format(L"%s: Ratio %6.3f, keine R\u00E4der", m_rotorName.GetString(), m_ratio);
    else
      text.Format(n == 1 ? L"%s: Ratio %6.3f, %u Rad" : L"%s: Ratio %6.3f, %u R\u00E4der", m_rotorName.GetString(),
                  m_ratio, n);
    for (unsigned i = 0; i < n; ++i)
      text.AppendFormat(L"\n      %s [#%d] (%6.3f)", m_wheels[i].name, m_wheels[i].locationId, m_wheels[i].order);
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------ track info

CTrackInfoChunk::CTrackInfoChunk() : CStoreModule("ChnI") {}

// Shared by ResetContent and ReadChunk. Trigger fields that an older version does not carry keep
// these values after a read.
void CTrackInfoChunk::SetDefaults() {
  m_baseOrderName = L"-";
  m_baseOrderValue = 1.0f;
  m_baseOrderAbsolute = 0.0f;
  m_refRotor.Empty();
  m_orderDef.Empty();
  m_orderValues.Empty();
  m_orderValuesIk.Empty();
  m_asIntervals = 0;
  m_dataName.Empty();
  m_triggerId = -1;
  m_triggerName.Empty();
  m_triggerStart = m_triggerEnd = 0.0f;
  m_triggerStep = 1.0f;
  m_triggerSignal = -1;
}

void CTrackInfoChunk::ResetContent() {
  CStoreModule::ResetContent();
  m_version = 1;
  SetDefaults();
  m_baseOrderLocationId = -1;
}

void CTrackInfoChunk::SetBaseOrder(const CString& name, int locationId, float value, float absolute,
                                   const CString& refRotor) {
  m_baseOrderName = name;
  m_baseOrderLocationId = locationId;
  m_baseOrderValue = value;
  m_baseOrderAbsolute = absolute;
  m_refRotor = refRotor;
}

void CTrackInfoChunk::SetOrders(const CString& definition, bool asIntervals, const CString& values,
                                const CString& valuesIk) {
  m_orderDef = definition;
  m_asIntervals = asIntervals ? 1 : 0;
  m_orderValues = values;
  m_orderValuesIk = valuesIk;
}

void CTrackInfoChunk::SetTrigger(int id, const CString& name, float start, float end, float step, int signal) {
  m_triggerId = id;
  m_triggerName = name;
  m_triggerStart = start;
  m_triggerEnd = end;
  m_triggerStep = step;
  m_triggerSignal = signal;
}

// Turns an order definition into text. Items are separated by semicolons, each a multiple of the
// base order (H), a fixed offset (F, M or O), or both. With a base order of 10, "H2+F5" gives 2 *
// 10 + 5 = 25. One item yields a single value; several are taken in pairs as the bounds of
// intervals, whose centres go to valuesIk.
void CTrackInfoChunk::OrdnungsWerteBilden(const CString& definition, float baseOrder, CString& values,
                                          CString& valuesIk) {
  values.Empty();
  valuesIk.Empty();
  if (definition.IsEmpty()) {
    values.Format(L"H1 = %4.1f", baseOrder);
    valuesIk = values;
    return;
  }
  const std::wstring text(definition.GetString(), std::min(definition.GetLength(), 1000));
  struct Item {
    float a = 0.0f;
    float b = 0.0f;
  };
  Item items[kMaxItems];
  int count = 0;
  bool harmonicSeries = false;
  std::size_t at = 0;
  // The test is <= so that a closing semicolon still yields one more item, which is empty and
  // counts as 0. Items beyond kMaxItems are ignored.
  while (count < kMaxItems && at <= text.size()) {
    while (at < text.size() && std::iswspace(text[at]))
      ++at;
    std::size_t stop = text.find(L';', at);
    if (stop == std::wstring::npos)
      stop = text.size();
    const std::wstring item = text.substr(at, stop - at);
    // Gives a zero character behind the end, so the parsing below can look ahead without testing
    // the length.
    auto c = [&item](std::size_t i) { return i < item.size() ? item[i] : L'\0'; };
    // Reads digits and points from i on and moves i behind them; without any the result is 0.
    // wcstod takes the point as decimal sign under the "C" numeric locale, which the archive file
    // dialogs restore for this reason.
    auto number = [&](std::size_t& i) {
      const std::size_t first = i;
      while (std::iswdigit(c(i)) || c(i) == L'.')
        ++i;
      return static_cast<float>(std::wcstod(item.substr(first, i - first).c_str(), nullptr));
    };
    Item& it = items[count++];
    float sign = 1.0f;
    std::size_t i = 0;
    if (c(i) == L'H') {
      ++i;
      if (c(i) == L'X' || c(i) == L'x') {
        it.a = 1.0f;
        // One HX item makes the whole definition a series, whichever item it stands in.
        harmonicSeries = true;
        ++i;
      } else {
        it.a = number(i);
      }
      // Exactly one character between the multiple and the offset is used up as the sign: a minus
      // makes the offset negative, anything else leaves it positive.
      if (c(i) == L'-')
        sign = -1.0f;
      if (i < item.size())
        ++i;
    }
    if (c(i) == L'F' || c(i) == L'M' || c(i) == L'O') {
      ++i;
      it.b = sign * number(i);
    }
    if (stop == text.size())
      break;
    at = stop + 1;
  }
  // A series lists the multiples 0 to 5 of the value: HX with a base order of 10 gives 0, 10, 20,
  // 30, 40 and 50.
  if (count == 1) {
    const float v = items[0].a * baseOrder + items[0].b;
    if (!harmonicSeries)
      values.Format(L"%5.2f", v);
    else
      for (int k = 0; k <= 5; ++k)
        values.AppendFormat(L"%5.2f; ", k * v);
    valuesIk = values;
    return;
  }
  // An item without a partner at the end is dropped. A series repeats its pairs up to 12 bounds,
  // so one pair gives 6 intervals. The multiple m applies to the order part and not to the offset:
  // "HX-F2;HX+F2" with a base order of 10 gives 8 to 12, then 18 to 22, and so on to 58 to 62.
  const int used = count - count % 2;
  const int repeat = harmonicSeries && used > 0 ? 12 / used : 1;
  for (int m = 1; m <= repeat; ++m)
    for (int j = 0; j + 1 < used; j += 2) {
      const float lo = baseOrder * items[j].a * m + items[j].b;
      const float hi = baseOrder * items[j + 1].a * m + items[j + 1].b;
      values.AppendFormat(L"[%5.2f; %5.2f] ", lo, hi);
      valuesIk.AppendFormat(L"%5.2f; ", (lo + hi) / 2);
    }
}

// Starts from the parent's location as base order and replaces it when the instrument's table has
// an entry for the parameter. Without an entry the definition stays empty, and the order text is
// just the base order as H1. The trigger is looked up independently of this.
void CTrackInfoChunk::FillDataContent() {
  ResetContent();
  HabeDatenErhalten(true);
  const CPalvornStore* parent = ParentKey(*this);
  if (!parent)
    return;
  const CQtParamInstance params;
  const int modeId = params.ModeId(parent->Mode());
  const int channelId = params.ChannelId(parent->Chan());
  const int locationId = params.LocationId(parent->Location());
  const int instrumentId = params.InstrumentId(parent->Instrument());
  const int parameterId = params.InstrumentParamId(parent->Parameter(), instrumentId);
  const unsigned r = channelId >= 0 ? params.ChannelResamplingType(channelId) : 0;
  m_baseOrderName = parent->Location();
  m_baseOrderLocationId = locationId;
  m_baseOrderValue = params.BaseOrder(modeId, locationId);
  // The data is named after the channel when bit 2 or 4 of the resampling type is set, otherwise
  // after the location.
  m_dataName.Format(L"%s %s", (r & 6) ? parent->Chan() : parent->Location(), parent->Parameter());
  TriggerNachschlagen(params, modeId, parameterId);
  int refRotor = -1;
  // These areas do not depend on a rotor. With a base order of 0 the H parts vanish and the
  // offsets remain: "F100;F200" gives the interval 100 to 200 with its centre at 150.
  auto takeArea = [&](const auto& table) {
    const auto found = table.find(QIdx1(parameterId));
    if (found == table.end())
      return;
    m_orderDef = found->second.definition;
    m_asIntervals = 0;
    m_baseOrderName.Empty();
    m_baseOrderValue = 0.0f;
  };
  switch (instrumentId) {
    case 1001:
    case 2001:
    case 2007: {
      const auto& tables = params.IpSvOfSpec();
      const auto table = tables.find(QIdx1(instrumentId));
      if (table == tables.end())
        break;
      const auto found = table->second.find(QIdx1(parameterId));
      if (found == table->second.end())
        break;
      m_orderDef = found->second.definition;
      m_asIntervals = found->second.interpretation;
      refRotor = found->second.base_order_ref;
      m_baseOrderName = TextOrEmpty(params.LocationName(refRotor));
      m_baseOrderValue = params.BaseOrder(modeId, refRotor);
      break;
    }
    case 1700: takeArea(params.IpSgArea()); break;
    case 2070: takeArea(params.IpSgAreaTrack()); break;
    case 2700: takeArea(params.IpSgSection()); break;
    default: break;
  }
  m_baseOrderAbsolute = 0.0f;
  m_refRotor.Empty();
  // The absolute order is worth giving when the rotor runs at another speed than its speed source:
  // a ratio of 2.5 and a base order of 23 give 57.5. At a ratio of 1 both orders are equal, and 0
  // means that no ratio was found; in both cases the value stays 0 and the reference rotor empty.
  if (m_baseOrderValue != 0.0f) {
    const int rotor = refRotor != -1 ? refRotor : locationId;
    const double q = std::fabs(params.RotorFrequencyRelativeToSpeedSourceRotor(modeId, rotor, false));
    if (q > 0.0 && q != 1.0) {
      m_baseOrderAbsolute = static_cast<float>(q * m_baseOrderValue);
      m_refRotor = TextOrEmpty(params.LocationName(params.RotorSpeedSource(modeId, rotor, false)));
    }
  }
  // Comes last because it needs the final definition and base order from the table lookup.
  OrdnungsWerteBilden(m_orderDef, m_baseOrderValue, m_orderValues, m_orderValuesIk);
}

// Fills the trigger fields alone. The order definition stays empty, so the dialog then shows just
// the trigger.
void CTrackInfoChunk::FillTriggerContent() {
  ResetContent();
  HabeDatenErhalten(true);
  const CPalvornStore* parent = ParentKey(*this);
  if (!parent)
    return;
  const CQtParamInstance params;
  const int modeId = params.ModeId(parent->Mode());
  const int parameterId = params.InstrumentParamId(parent->Parameter(), params.InstrumentId(parent->Instrument()));
  TriggerNachschlagen(params, modeId, parameterId);
}

// The id goes back to -1 when the mode has no parameters for the trigger. An id other than -1
// after this call therefore means that range and step belong to it, and CheckTriggerInfos leaves
// them alone.
void CTrackInfoChunk::TriggerNachschlagen(const CQtParamInstance& params, int modeId, int parameterId) {
  m_triggerId = params.TriggerId(parameterId);
  if (m_triggerId == -1)
    return;
  const auto& table = params.TriggerParam();
  const auto found = table.find(QIdx3(modeId, m_triggerId, 1));
  if (found == table.end()) {
    m_triggerId = -1;
    return;
  }
  SetTrigger(m_triggerId, TextOrEmpty(params.TriggerName(m_triggerId)), found->second.start, found->second.stop,
             found->second.step, found->second.signal_id);
}

// Takes the range from the data when no trigger is known. The step is the smallest distance
// between neighbouring points, which are expected in ascending order: 0, 2, 3, 7 gives 1. A single
// point gives a step of 1. The id stays -1, so the dialog does not present the range as a trigger.
void CTrackInfoChunk::CheckTriggerInfos(const CSigPairs* polygon) {
  if (m_triggerId != -1 || !polygon || polygon->NPaare() == 0)
    return;
  polygon->XBereich(m_triggerStart, m_triggerEnd, 1);
  m_triggerStep = 1.0f;
  if (polygon->NPaare() < 2)
    return;
  float least = polygon->Punkt(1) - polygon->Punkt(0);
  for (std::size_t i = 2; i < polygon->NPaare(); ++i)
    least = std::min(least, polygon->Punkt(i) - polygon->Punkt(i - 1));
  m_triggerStep = least;
}

// Same rule for a set of curves: positions 10, 12.5 and 14 give the range 10 to 14 and a step of
// 1.5.
void CTrackInfoChunk::CheckTriggerInfos(CSigCurveArray* curves) {
  if (m_triggerId != -1 || !curves || curves->ALen() == 0)
    return;
  // The range of the curves' positions, as for a polygon.
  m_triggerStart = m_triggerEnd = curves->TPos(0);
  for (std::size_t i = 1; i < curves->ALen(); ++i) {
    m_triggerStart = std::min(m_triggerStart, curves->TPos(i));
    m_triggerEnd = std::max(m_triggerEnd, curves->TPos(i));
  }
  m_triggerStep = 1.0f;
  if (curves->ALen() < 2)
    return;
  float least = curves->TPos(1) - curves->TPos(0);
  for (std::size_t i = 2; i < curves->ALen(); ++i)
    least = std::min(least, curves->TPos(i) - curves->TPos(i - 1));
  m_triggerStep = least;
}

// Reads versions up to 3, each of which appends fields to the one before. If the payload ends
// early, the fields read until then stay, but the chunk is not marked as having data by this call.
int CTrackInfoChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  const CStoreModule& where = *this;
  auto shortPayload = [this] { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; };
  std::uint16_t version = 0, reserved = 0;
  if (!ReadU16(file, end, version) || !ReadU16(file, end, reserved))
    return shortPayload();
  if (version >= 4)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  m_version = version;
  SetDefaults();
  std::uint8_t intervals = 0;
  if (!ReadText(*this, file, end, m_baseOrderName, kMaxTextChars) ||
      !ReadFloat(file, end, m_baseOrderValue, where) || !ReadText(*this, file, end, m_orderDef, kMaxTextChars) ||
      !RecordIo::Have(file, end, 1) || !RecordIo::ReadExact(file, &intervals, 1) ||
      !ReadText(*this, file, end, m_orderValues, kMaxTextChars) ||
      !ReadText(*this, file, end, m_orderValuesIk, kMaxTextChars) ||
      !ReadText(*this, file, end, m_dataName, kMaxTextChars))
    return shortPayload();
  m_asIntervals = intervals;
  // Version 2 added the trigger range, and version 3 the trigger's id, step, signal and name along
  // with the details of the base order.
  if (version >= 2 && (!ReadFloat(file, end, m_triggerStart, where) || !ReadFloat(file, end, m_triggerEnd, where)))
    return shortPayload();
  if (version >= 3 &&
      (!ReadInt(file, end, m_triggerId) || !ReadFloat(file, end, m_triggerStep, where) ||
       !ReadInt(file, end, m_triggerSignal) || !ReadText(*this, file, end, m_triggerName, kMaxTextChars) ||
       !ReadInt(file, end, m_baseOrderLocationId) || !ReadFloat(file, end, m_baseOrderAbsolute, where) ||
       !ReadText(*this, file, end, m_refRotor, kMaxTextChars)))
    return shortPayload();
  HabeDatenErhalten(true);
  SetBitmapId(m_orderDef.IsEmpty() ? kBitmapEmpty : kBitmapInfo);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

int CTrackInfoChunk::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  // Level 0 gets version 2, which carries the trigger range without its id, step and name. Version
  // 1 can be read but is no longer written.
  m_version = CompatibilityLevel() >= 1 ? 3 : 2;
  WriteU16(file, m_version);
  WriteU16(file, 0);
  TextSchreiben(m_baseOrderName, file, 0);
  RecordIo::WriteF32(file, m_baseOrderValue);
  TextSchreiben(m_orderDef, file, 0);
  // The flag is an int in memory and one byte in the file.
  const std::uint8_t intervals = static_cast<std::uint8_t>(m_asIntervals);
  file.Write(&intervals, 1);
  TextSchreiben(m_orderValues, file, 0);
  TextSchreiben(m_orderValuesIk, file, 0);
  TextSchreiben(m_dataName, file, 0);
  RecordIo::WriteF32(file, m_triggerStart);
  RecordIo::WriteF32(file, m_triggerEnd);
  if (m_version >= 3) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_triggerId));
    RecordIo::WriteF32(file, m_triggerStep);
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_triggerSignal));
    TextSchreiben(m_triggerName, file, 0);
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_baseOrderLocationId));
    RecordIo::WriteF32(file, m_baseOrderAbsolute);
    TextSchreiben(m_refRotor, file, 0);
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// An order definition is what makes the full text appear; without one the box shows the trigger,
// or a note when there is none either. The interval centres are added when the definition is
// marked as intervals.
void CTrackInfoChunk::OnPopupDialog() {
  CString text;
  CString trigger;
  if (m_triggerId >= 0)
    trigger.Format(L"Trigger %s [#%d]: %g \u2192 %g \u2206 %g", m_triggerName.GetString(), m_triggerId,
                   m_triggerStart, m_triggerEnd, m_triggerStep);
  if (!m_orderDef.IsEmpty()) {
    text.Format(L"%s [#%d] (%4.1f = %5.2f)\n%s", m_baseOrderName.GetString(), m_baseOrderLocationId,
                m_baseOrderValue, m_baseOrderAbsolute, m_orderDef.GetString());
    if (m_asIntervals)
      text += L" [I]";
    text.AppendFormat(L"\n= %s", m_orderValues.GetString());
    if (m_asIntervals)
      text.AppendFormat(L" bzw. %s", m_orderValuesIk.GetString());
    if (!trigger.IsEmpty())
      text += L"\n" + trigger;
    text.AppendFormat(L"\n--> '%s'", m_dataName.GetString());
  } else {
    text = trigger.IsEmpty() ? CString(L"Keine Pegelverlaufs-Zusatzinformationen vorhanden.") : trigger;
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
