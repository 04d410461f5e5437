// The facade's questions about names, ids and kinds: names and ids through
// the name tables, validity, the instrument kinds, the instrument names with
// their fallbacks, triggers, instrument parameters, the mode properties and
// the channel and location properties.
#include "pellarin/store/Distillate.h"
#include "pellarin/store/ParamInstance.h"

#include <cstdio>
#include <cwchar>
#include <iterator>

namespace paraminstancenames {

// The fallback names of unnamed instruments, shared by every caller: the
// next fallback overwrites the text.
wchar_t g_instrumentFallback[100];

// One row of the translation, searched in both directions. An id stands at most once in each
// column, so either search has one answer. The distance between the two ids is not constant (1001
// to 2001, but 1700 to 2070), which is why a table is needed instead of an offset. The pair 2500
// and 3500 joins what ResultType calls 3 and 5, not 1 and 2.
struct CInstrumentPair {
  int scalar;
  int track;
};

// Single-value instruments and the tracks of the same values.
constexpr CInstrumentPair kTrackOfScalar[] = {{1001, 2001}, {1002, 2002}, {1003, 2003}, {1004, 2004},
                                              {1005, 2005}, {1700, 2070}, {2500, 3500}, {20000, 21000}};

}  // namespace paraminstancenames

// ---- id to name

const wchar_t* CQtParamInstance::TypeAliasName(int id) const { return m_distillery->m_TAliasType.Name(id); }

const wchar_t* CQtParamInstance::BenchAliasName(int id) const { return m_distillery->m_TAliasBench.Name(id); }

const wchar_t* CQtParamInstance::ChannelName(int id) const { return m_distillery->m_TChannel.Name(id); }

const wchar_t* CQtParamInstance::LocationName(int id) const { return m_distillery->m_TLocation.Name(id); }

const wchar_t* CQtParamInstance::PhysModeName(int id) const { return m_distillery->m_TPhysMode.Name(id); }

const wchar_t* CQtParamInstance::ResamplingJobName(int id) const { return m_distillery->m_TResamplingGroup.Name(id); }

// Resampling sets are the rows of m_TProcessingUnit, while resampling jobs are those of
// m_TResamplingGroup. ResamplingSetId and ResamplingJobId search the same two tables, so a name
// and its id lead to each other.
const wchar_t* CQtParamInstance::ResamplingSetName(int id) const { return m_distillery->m_TProcessingUnit.Name(id); }

const wchar_t* CQtParamInstance::SensorGroupName(int id) const { return m_distillery->m_TSensorGroup.Name(id); }

const wchar_t* CQtParamInstance::ApplicationSignalName(int id) const {
  return m_distillery->m_TApplicationSignal.Name(id);
}

// An instrument without a name (or with an empty one) still gets a text a
// user can tell apart, -1 included.
const wchar_t* CQtParamInstance::InstrumentName(int id) const {
  const wchar_t* name = m_distillery->m_TInstrument.Name(id);
  // The pointer is tested before its first character, so a table that answers with null or with an
  // empty name ends up at the fallback.
  if (name && *name)
    return name;
  // The fallback text lives in the shared buffer. A caller that needs two unnamed instruments at
  // once has to copy the first text before asking for the second.
  wchar_t* buffer = paraminstancenames::g_instrumentFallback;
  const std::size_t size = std::size(paraminstancenames::g_instrumentFallback);
  switch (id) {
  case 9500:
    std::wcsncpy(buffer, L"System Check", size);
    break;
  case 1008:
    std::wcsncpy(buffer, L"H\u00F6lder Mean", size);
    break;
  case 2008:
    std::wcsncpy(buffer, L"H\u00F6lder Track", size);
    break;
  default:
    // For example, 4711 gives "(Instr. 4711)" and an unset id gives "(Instr. -1)".
    _snwprintf(buffer, size, L"(Instr. %d)", id);
    break;
  }
  // Neither wcsncpy nor _snwprintf writes a terminator when the text fills the buffer, so the last
  // character is set here for all branches.
  buffer[size - 1] = L'\0';
  return buffer;
}

// An unknown parameter gives an empty text, not null, so FormatInstrParamText can hand the result
// straight to a %s.
const wchar_t* CQtParamInstance::InstrumentParamName(int parameter) const {
  const instrument_param_map_t& parameters = m_distillery->InstrumentParams();
  const auto entry = parameters.find(parameter);
  return entry != parameters.end() ? entry->second.name : L"";
}

const wchar_t* CQtParamInstance::TriggerName(int trigger) const {
  const auto record = m_distillery->m_TTrigger.find(QIdx1(trigger));
  return record != m_distillery->m_TTrigger.end() ? record->second.name : L"";
}

// The element decides which table the id belongs to, as the same number can mean a mode, a channel
// or something else. An element outside the six cases gives null, not an empty text. Mode and
// instrument texts may stand in shared buffers, so use or copy them before the next call.
const wchar_t* CQtParamInstance::ClavisElementName(int element, int id) const {
  switch (element) {
  case Clavis::qMode:
    return ModeName(id);
  case Clavis::qInstrument:
    return InstrumentName(id);
  case Clavis::qChannel:
    return ChannelName(id);
  case Clavis::qLocation:
    return LocationName(id);
  case Clavis::qParameter:
    return InstrumentParamName(id);
  // The sensor element holds an application signal id, so its name comes from that table.
  case Clavis::qSensor:
    return ApplicationSignalName(id);
  default:
    return nullptr;
  }
}

// ---- name to id

int CQtParamInstance::TypeAliasId(const wchar_t* name) const { return m_distillery->m_TAliasType.Idx(name); }

int CQtParamInstance::BenchAliasId(const wchar_t* name) const { return m_distillery->m_TAliasBench.Idx(name); }

// A virtual mode is found by its name when m_TMode holds a row for it, for instance after
// AddVMode. ModeName can compose a text for a mode that has no such row, and that text does not
// lead back to an id here.
int CQtParamInstance::ModeId(const wchar_t* name) const { return m_distillery->m_TMode.Idx(name); }

int CQtParamInstance::ChannelId(const wchar_t* name) const { return m_distillery->m_TChannel.Idx(name); }

int CQtParamInstance::LocationId(const wchar_t* name) const { return m_distillery->m_TLocation.Idx(name); }

// InstrumentName does not enter its fallback texts in the table, so this is no inverse for an
// unnamed instrument.
int CQtParamInstance::InstrumentId(const wchar_t* name) const { return m_distillery->m_TInstrument.Idx(name); }

int CQtParamInstance::PhysModeId(const wchar_t* name) const { return m_distillery->m_TPhysMode.Idx(name); }

int CQtParamInstance::ResamplingJobId(const wchar_t* name) const { return m_distillery->m_TResamplingGroup.Idx(name); }

int CQtParamInstance::ResamplingSetId(const wchar_t* name) const { return m_distillery->m_TProcessingUnit.Idx(name); }

int CQtParamInstance::SensorGroupId(const wchar_t* name) const { return m_distillery->m_TSensorGroup.Idx(name); }

int CQtParamInstance::ApplicationSignalId(const wchar_t* name) const {
  return m_distillery->m_TApplicationSignal.Idx(name);
}

// Parameter names repeat across instruments; the lowest id of the
// instrument wins.
int CQtParamInstance::InstrumentParamId(const wchar_t* name, int instrument) const {
  // wcscmp must not be given null, so a missing name is answered like an unknown one.
  if (!name)
    return -1;
  // The first match ends the search, so which of several equal names wins depends on the map
  // iterating in ascending ids.
  for (const auto& [id, entry] : m_distillery->InstrumentParams()) {
    if (entry.instrument == instrument && std::wcscmp(entry.name, name) == 0)
      return id;
  }
  return -1;
}

// Scans the table, as its key is the trigger id and not the name. With equal names the first
// record in table order wins. The overload that takes an int starts from an instrument parameter
// instead.
int CQtParamInstance::TriggerId(const wchar_t* name) const {
  if (!name)
    return -1;
  for (const auto& [key, trigger] : m_distillery->m_TTrigger) {
    if (std::wcscmp(trigger.name, name) == 0)
      return key.idx[0];
  }
  return -1;
}

// ---- validity

bool CQtParamInstance::IsValidMode(int id) const { return m_distillery->m_TMode.IsValidId(id); }

bool CQtParamInstance::IsValidChannel(int id) const { return m_distillery->m_TChannel.IsValidId(id); }

bool CQtParamInstance::IsValidLocation(int id) const { return m_distillery->m_TLocation.IsValidId(id); }

bool CQtParamInstance::IsValidInstrument(int id) const { return m_distillery->m_TInstrument.IsValidId(id); }

bool CQtParamInstance::IsValidPhysMode(int id) const { return m_distillery->m_TPhysMode.IsValidId(id); }

bool CQtParamInstance::IsValidApplicationSignal(int id) const {
  return m_distillery->m_TApplicationSignal.IsValidId(id);
}

// ---- instrument kinds

int CQtParamInstance::ResultType(int instrument) {
  // The result is the code the predicates below compare with: 1 single value, 2 track, 3 spectrum,
  // 5 track of spectra, 6 two-dimensional data. The ranges and the case labels do not overlap, so
  // their order is free. A new instrument inside a range needs no label, while 1009, just past the
  // first one, gives 0.
  if ((instrument >= 1001 && instrument <= 1008) || (instrument >= 1150 && instrument <= 1157) ||
      (instrument >= 10100 && instrument <= 10102))
    return 1;
  if (instrument >= 2001 && instrument <= 2008)
    return 2;
  switch (instrument) {
  case 1050:
  case 1051:
  case 1060:
  case 1061:
  case 1100:
  case 1110:
  case 1700:
  case 3000:
  case 5002:
  case 9000:
  case 9090:
  case 9500:
  case 9600:
  case 9650:
  case 9651:
  case 10000:
  case 10001:
  case 10201:
  case 10202:
  case 15000:
  case 16000:
  case 16001:
  case 20000:
    return 1;
  case 2012:
  case 2070:
  case 5000:
  case 11000:
  case 11201:
  case 21000:
    return 2;
  case 2100:
  case 2500:
  case 2700:
  case 2800:
  case 2900:
  case 12202:
    return 3;
  case 2600:
  case 5001:
    return 4;
  case 3500:
  case 13202:
    return 5;
  case 3600:
  case 3700:
    return 6;
  // These two ids get a code of their own, apart from the 0 of an unlisted id. A test for "not 0"
  // would therefore accept them.
  case 8000:
  case 8999:
    return -1;
  default:
    return 0;
  }
}

bool CQtParamInstance::IsSingleValueInstrument(int instrument) const { return ResultType(instrument) == 1; }

// A spectrogram is a track of spectra.
bool CQtParamInstance::IsTrackInstrument(int instrument) const {
  // 3500 has type 5 and so counts as a track here, but IsSpectrumInstrument, which asks for
  // exactly 3, says no to it.
  const int type = ResultType(instrument);
  return type == 2 || type == 5;
}

bool CQtParamInstance::IsSpectrumInstrument(int instrument) const { return ResultType(instrument) == 3; }

bool CQtParamInstance::Is2dDataInstrument(int instrument) const { return ResultType(instrument) == 6; }

// 1001 gives 2001. An id outside the left column gives -1, and so do 2001, which is a track
// already, and 1008, although ResultType knows 2008 as a track.
int CQtParamInstance::ScalarInstrumentToTrackInstrument(int instrument) {
  for (const auto& pair : paraminstancenames::kTrackOfScalar) {
    if (pair.scalar == instrument)
      return pair.track;
  }
  return -1;
}

// The reverse search: 2070 gives 1700, and a track without a row, such as 2008, gives -1.
int CQtParamInstance::TrackInstrumentToScalarInstrument(int instrument) {
  for (const auto& pair : paraminstancenames::kTrackOfScalar) {
    if (pair.track == instrument)
      return pair.scalar;
  }
  return -1;
}

// ---- modes

bool CQtParamInstance::ModeIsHidden(int mode) const {
  // The mode is looked up as given, not by its base mode as in ModeIsOfType. A mode without a
  // record of its own, virtual ones included, counts as not hidden.
  const auto record = m_distillery->m_TModeProperty.find(QIdx1(mode));
  return record != m_distillery->m_TModeProperty.end() && (record->second.flags & QVModeProps::hidden) != 0;
}

QClavis CQtParamInstance::BaseModeClavis(const QClavis& key) const {
  QClavis base = key;
  // The copy must stay non-const, because that selects the in-place overload. With a const copy
  // this method would call itself without end.
  BaseModeClavis(base);
  return base;
}

// Replaces the mode element and leaves the other elements of the key as they are.
void CQtParamInstance::BaseModeClavis(QClavis& key) const { key.Mode(VirtMode2BaseMode(key.Mode())); }

// ---- channels and locations

unsigned CQtParamInstance::ChannelResamplingType(int channel) const {
  // A channel without a record has type 0, so ChannelIsSync, ChannelIsMix and ChannelIsFix all
  // answer false for it.
  const auto record = m_distillery->m_TChannelProperty.find(QIdx1(channel));
  return record != m_distillery->m_TChannelProperty.end() ? record->second.resampling_type : 0u;
}

bool CQtParamInstance::ChannelIsSync(int channel) const {
  return (ChannelResamplingType(channel) & QVChannelProperty::synchronous) != 0;
}

bool CQtParamInstance::ChannelIsMix(int channel) const {
  return (ChannelResamplingType(channel) & QVChannelProperty::mixed) != 0;
}

bool CQtParamInstance::ChannelIsFix(int channel) const {
  return (ChannelResamplingType(channel) & QVChannelProperty::fixed) != 0;
}

// 0 means either no record or a record without flags. FormatLocaChanText searches the table itself
// because it shows the location in the first case and the channel in the second.
unsigned CQtParamInstance::LocationPropertyFlag(int location) const {
  const auto record = m_distillery->m_TLocationProperty.find(QIdx1(location));
  return record != m_distillery->m_TLocationProperty.end() ? static_cast<unsigned>(record->second.flags) : 0u;
}

// More than one purely mixed channel, or the one mixed channel stored at more
// than one location by instruments below 5000. Without a mixed channel the
// entries whose channel is unset are the ones looked at.
bool CQtParamInstance::IpMultipleMixLocs() const {
  int mixedChannels = 0;
  int mixedChannel = -1;
  for (const auto& [key, property] : m_distillery->m_TChannelProperty) {
    // The whole value is compared, not the bit: a channel that carries a further flag is a mix for
    // ChannelIsMix but is not counted here.
    if (property.resampling_type == QVChannelProperty::mixed) {
      ++mixedChannels;
      mixedChannel = key.idx[0];
    }
  }
  if (mixedChannels > 1)
    return true;
  int location = -1;
  for (const auto& [key, store] : m_distillery->m_TIpParamAndStore) {
    if (key.Channel() != mixedChannel || key.Instrument() >= 5000)
      continue;
    // The first matching entry sets the location and the later ones are compared with it:
    // locations 3, 3, 5 give true at the third entry, while 3, 3, 3 run through to false.
    if (location == -1)
      location = key.Location();
    else if (key.Location() != location)
      return true;
  }
  return false;
}

// ---- instrument parameters and triggers

int CQtParamInstance::InstrumentParameterToInstrument(int parameter) const {
  // FormatInstrParamText asks this when a key has no instrument. For an unknown parameter the -1
  // goes on to InstrumentName, which makes "(Instr. -1)" of it unless the table names that id.
  const instrument_param_map_t& parameters = m_distillery->InstrumentParams();
  const auto entry = parameters.find(parameter);
  return entry != parameters.end() ? entry->second.instrument : -1;
}

int CQtParamInstance::TriggerId(int parameter) const { return m_distillery->Distillate().TriggerId(parameter); }
