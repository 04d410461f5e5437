#include "varnholt/index/ArchivIdNameService.h"

#include <cwchar>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "pellarin/tables/QIdx8Set.h"
#include "undrava/ClavisNames.h"
#include "undrava/ClavisSet.h"

namespace {

const CArchivIdNameService::id_name_map_t kIdNameServiceNoIds;
const CArchivIdNameService::name_id_map_t kIdNameServiceNoNames;

// The key of an additional parameter name: instrument id, "»", name.
CString IdNameServiceParameterKey(int instrument, const wchar_t* name) {
  CString key;
  key.Format(L"%d\x00BB%s", instrument, name ? name : L"");
  return key;
}

const wchar_t* IdNameServiceText(const wchar_t* text) { return text ? text : L""; }

// The sea lists of the categories, in the order they are written and read.
struct IdNameServiceList {
  const wchar_t* suffix;
  int category;
};
const IdNameServiceList kIdNameServiceLists[] = {
    {L"%s-Modes", CArchivIdNameService::catMode},
    {L"%s-Instruments", CArchivIdNameService::catInstrument},
    {L"%s-Locations", CArchivIdNameService::catLocation},
    {L"%s-Channels", CArchivIdNameService::catChannel},
    {L"%s-Parameters", CArchivIdNameService::catParameter},
    {L"%s-Sensors", CArchivIdNameService::catSensor},
    {L"%s-Types", CArchivIdNameService::catType},
    {L"%s-Benches", CArchivIdNameService::catBench},
};
const wchar_t* const kIdNameServiceTamrelList = L"%s-TamrelPalvorn";

// A list name from the prefix, cut to 200 characters.
CString IdNameServiceListName(const wchar_t* format, const wchar_t* prefix) {
  CString name;
  name.Format(format, IdNameServiceText(prefix));
  if (name.GetLength() > 200)
    name = name.Left(200);
  return name;
}

void IdNameServiceSetInt(CResourceEntry* line, int value, std::size_t index) {
  CString number;
  number.Format(L"%d", value);
  line->WertNeuSetzen(number, index);
}

}  // namespace

CArchivIdNameService::CArchivIdNameService() = default;

CArchivIdNameService::CArchivIdNameService(const CArchivIdNameService& other) { CopyFrom(other); }

CArchivIdNameService& CArchivIdNameService::operator=(const CArchivIdNameService& other) {
  if (this != &other) {
    // The copy is built aside first, so that a failing allocation leaves this unchanged.
    CArchivIdNameService copy(other);
    std::swap(m_mainNames, copy.m_mainNames);
    std::swap(m_allNames, copy.m_allNames);
    std::swap(m_instParams, copy.m_instParams);
    std::swap(m_tamrel, copy.m_tamrel);
    std::swap(m_pool, copy.m_pool);
    std::swap(m_poolCapacity, copy.m_poolCapacity);
    std::swap(m_poolUsed, copy.m_poolUsed);
  }
  return *this;
}

CArchivIdNameService::~CArchivIdNameService() { FreePool(); }

// The assignments of the copy point into the copy's own pool, in the same
// places as the original's.
void CArchivIdNameService::CopyFrom(const CArchivIdNameService& other) {
  for (int c = 0; c < kCategories; ++c) {
    m_mainNames[c] = other.m_mainNames[c];
    m_allNames[c] = other.m_allNames[c];
  }
  m_instParams = other.m_instParams;
  for (const auto& [key, texts] : other.m_tamrel) {
    CStringClavis* copy = TakePooled();
    *copy = *texts;
    m_tamrel[key] = copy;
  }
}

void CArchivIdNameService::FreePool() {
  for (int i = 0; i < m_poolCapacity; ++i)
    delete m_pool[i];
  delete[] m_pool;
  m_pool = nullptr;
  m_poolCapacity = m_poolUsed = 0;
  m_tamrel.clear();
}

CStringClavis* CArchivIdNameService::TakePooled() {
  if (m_poolUsed == m_poolCapacity) {
    const int capacity = m_poolCapacity ? m_poolCapacity * 2 : 16;
    CStringClavis** pool = new CStringClavis*[capacity]();
    for (int i = 0; i < m_poolCapacity; ++i)
      pool[i] = m_pool[i];
    delete[] m_pool;
    m_pool = pool;
    m_poolCapacity = capacity;
  }
  CStringClavis*& slot = m_pool[m_poolUsed++];
  if (!slot)
    slot = new CStringClavis;
  slot->clear();
  return slot;
}

// The texts stay in the pool for reuse.
void CArchivIdNameService::DropTamrel() {
  m_tamrel.clear();
  m_poolUsed = 0;
}

// ------------------------------------------------------------ tables

void CArchivIdNameService::InitIdNameMap(int category, const id_name_map_t& names) {
  if (!ValidCategory(category))
    return;
  m_mainNames[category] = names;
  RebuildNames(category);
}

void CArchivIdNameService::RebuildNames(int category) {
  name_id_map_t& all = m_allNames[category];
  all.clear();
  // In id order, so that the first id wins for a name given twice.
  for (const auto& [id, name] : m_mainNames[category])
    all.emplace(name, id);
}

void CArchivIdNameService::InitInstParamMap(const inst_param_map_t& parameters) {
  m_instParams = parameters;
  m_allNames[catParameter].clear();
}

const CArchivIdNameService::id_name_map_t& CArchivIdNameService::IdNameMap(int category) const {
  return ValidCategory(category) ? m_mainNames[category] : kIdNameServiceNoIds;
}

const CArchivIdNameService::name_id_map_t& CArchivIdNameService::NameIdMap(int category) const {
  return ValidCategory(category) ? m_allNames[category] : kIdNameServiceNoNames;
}

bool CArchivIdNameService::AddName(int category, const wchar_t* name, int id, int instrument) {
  if (id == -1 || !ValidCategory(category))
    return false;
  const CString text = IdNameServiceText(name);
  if (category == catParameter) {
    if (instrument == -1)
      return false;
    for (const auto& [parameter, owner] : m_instParams)
      if (owner.first == instrument && owner.second == text)
        return parameter == id;
    m_allNames[catParameter][IdNameServiceParameterKey(instrument, text)] = id;
    return true;
  }
  name_id_map_t& all = m_allNames[category];
  auto known = all.find(text);
  if (known != all.end()) {
    if (known->second == id)
      return true;
    auto main = m_mainNames[category].find(id);
    if (main != m_mainNames[category].end() && main->second == text)
      return false;
    known->second = id;
    return true;
  }
  all.emplace(text, id);
  m_mainNames[category].emplace(id, text);  // only when the id has no main name yet
  return true;
}

int CArchivIdNameService::GetId(int category, const wchar_t* name) const {
  if (!ValidCategory(category))
    return -1;
  auto found = m_allNames[category].find(CString(IdNameServiceText(name)));
  return found == m_allNames[category].end() ? -1 : found->second;
}

int CArchivIdNameService::GetIpId(const wchar_t* parameterName, int instrument) const {
  const CString text = IdNameServiceText(parameterName);
  for (const auto& [parameter, owner] : m_instParams)
    if (owner.first == instrument && owner.second == text)
      return parameter;
  const name_id_map_t& additional = m_allNames[catParameter];
  auto found = additional.find(IdNameServiceParameterKey(instrument, text));
  return found == additional.end() ? -1 : found->second;
}

CString CArchivIdNameService::GetName(int category, int id) const {
  if (id == -1)
    return L"-";
  if (ValidCategory(category)) {
    auto found = m_mainNames[category].find(id);
    if (found != m_mainNames[category].end())
      return found->second;
  }
  return L"?";
}

// ------------------------------------------------------------ keys

bool CArchivIdNameService::GetClavis(CClavis& out, const wchar_t* mode, const wchar_t* instrument,
                                     const wchar_t* channel, const wchar_t* location, const wchar_t* parameter,
                                     const wchar_t* sensor) const {
  out.Mode(GetId(catMode, mode));
  out.Instrument(GetId(catInstrument, instrument));
  out.Channel(GetId(catChannel, channel));
  out.Location(GetId(catLocation, location));
  out.Sensor(GetId(catSensor, sensor));
  out.Parameter(GetIpId(parameter, out.Instrument()));
  return out.IsValid();
}

bool CArchivIdNameService::GetClavis(const CStringClavis& texts, CClavis& out) const {
  return GetClavis(out, texts.Mode(), texts.Instrument(), texts.Channel(), texts.Location(), texts.Parameter(),
                   texts.Sensor());
}

void CArchivIdNameService::GetClavisNames(const CClavis& clavis, CStringClavis& out) const {
  for (int e = 0; e < Clavis::KeySize; ++e)
    out[e] = GetName(e, clavis[e]);
}

void CArchivIdNameService::FormatClavisNames(const CClavis& clavis, CString& out, const wchar_t* separator) const {
  out.Empty();
  for (int e = 0; e < Clavis::KeySize; ++e) {
    if (e)
      out += IdNameServiceText(separator);
    out += GetName(e, clavis[e]);
  }
}

bool CArchivIdNameService::GetTamrelClavis(CClavis& out, const wchar_t* mode, const wchar_t* instrument,
                                           const wchar_t* channel, const wchar_t* location,
                                           const wchar_t* parameter, const wchar_t* sensor) const {
  out.clear();
  for (const auto& [key, texts] : m_tamrel) {
    if (texts->Instrument() == IdNameServiceText(instrument) && texts->Channel() == IdNameServiceText(channel) &&
        texts->Location() == IdNameServiceText(location) && texts->Parameter() == IdNameServiceText(parameter) &&
        texts->Sensor() == IdNameServiceText(sensor)) {
      out = key;
      const wchar_t* modeText = IdNameServiceText(mode);
      out.Mode(*modeText ? GetId(catMode, modeText) : 0);
      break;
    }
  }
  return out.IsValid();
}

bool CArchivIdNameService::AddTamrelClavis(const CClavis& clavis, const wchar_t* mode, const wchar_t* instrument,
                                           const wchar_t* channel, const wchar_t* location,
                                           const wchar_t* parameter, const wchar_t* sensor) {
  CClavis found;
  if (GetTamrelClavis(found, mode, instrument, channel, location, parameter, sensor))
    return true;
  if (*IdNameServiceText(mode) && !AddName(catMode, mode, clavis.Mode()))
    return false;
  CClavis key(clavis);
  key.Mode(-1);
  // A key met again takes the new texts in its own pooled record, so that
  // re-binding does not use up the pool.
  CStringClavis*& texts = m_tamrel[key];
  if (!texts)
    texts = TakePooled();
  texts->Assign(L"", IdNameServiceText(instrument), IdNameServiceText(channel), IdNameServiceText(location),
                IdNameServiceText(parameter), IdNameServiceText(sensor));
  return true;
}

bool CArchivIdNameService::GetTamrelNames(const CClavis& clavis, CStringClavis& out) const {
  CClavis key(clavis);
  key.Mode(-1);
  auto found = m_tamrel.find(key);
  if (found == m_tamrel.end())
    return false;
  out = *found->second;
  out[catMode] = GetName(catMode, clavis.Mode());
  return true;
}

bool CArchivIdNameService::BuildInstrParName(const std::pair<int, int>& instrumentParameter, CString& out) const {
  auto instrument = m_mainNames[catInstrument].find(instrumentParameter.first);
  auto parameter = m_mainNames[catParameter].find(instrumentParameter.second);
  if (instrument == m_mainNames[catInstrument].end() || parameter == m_mainNames[catParameter].end())
    return false;
  int parameters = 0;
  for (const auto& entry : m_instParams)
    if (entry.second.first == instrumentParameter.first && ++parameters >= 2)
      break;
  if (parameters < 2)
    out = instrument->second;
  else
    out.Format(L"%s %s", instrument->second.GetString(), parameter->second.GetString());
  return true;
}

bool CArchivIdNameService::BuildLocaChanName(const std::pair<int, int>& locationChannel, CString& out) const {
  auto location = m_mainNames[catLocation].find(locationChannel.first);
  auto channel = m_mainNames[catChannel].find(locationChannel.second);
  if (location == m_mainNames[catLocation].end() || channel == m_mainNames[catChannel].end())
    return false;
  out.Format(L"%s (%s)", location->second.GetString(), channel->second.GetString());
  return true;
}

// ------------------------------------------------------------ output

namespace {

void IdNameServicePrintIds(const CArchivIdNameService& service, int category, const std::set<int>& ids,
                           PrWin::Category output) {
  for (int id : ids)
    PrWin::Output(output, L"%s [%d] ", id == -1 ? Clavis::AllName() : service.GetName(category, id), id);
}

CString IdNameServiceElementName(int category, const std::set<int>& ids) {
  return Clavis::ElementName(static_cast<Clavis::qOrder>(category), static_cast<unsigned>(ids.size()));
}

}  // namespace

void CArchivIdNameService::PrintClavisNames(const CClavisSet& set, PrWin::Category category) const {
  for (int e = 0; e < Clavis::KeySize; ++e) {
    PrWin::Output(category, L"%s: ", IdNameServiceElementName(e, set.ElementSet(e)));
    IdNameServicePrintIds(*this, e, set.ElementSet(e), category);
    PrWin::Output(category, L"\n");
  }
}

// Benches and types share a line block of their own ahead of the six elements.
void CArchivIdNameService::PrintClavisNames(const CQIdx8Set& set, PrWin::Category category) const {
  PrWin::Output(category, L"%s: ", IdNameServiceElementName(catBench, set.BenchSet()));
  IdNameServicePrintIds(*this, catBench, set.BenchSet(), category);
  PrWin::Output(category, L"\n%s: ", IdNameServiceElementName(catType, set.TypeSet()));
  IdNameServicePrintIds(*this, catType, set.TypeSet(), category);
  PrWin::Output(category, L"\n");
  PrintClavisNames(static_cast<const CClavisSet&>(set), category);
}

// ------------------------------------------------------------ sea lists

void CArchivIdNameService::ResSeaExport(CResourceSea* sea, const wchar_t* prefix) const {
  if (!sea)
    return;
  for (const IdNameServiceList& entry : kIdNameServiceLists) {
    CResourceList list(sea, IdNameServiceListName(entry.suffix, prefix));
    list.RemoveAll();
    const id_name_map_t& main = m_mainNames[entry.category];
    for (const auto& [name, id] : m_allNames[entry.category]) {
      auto mainName = main.find(id);
      if (mainName != main.end() && mainName->second == name)
        continue;
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        break;
      line->WertNeuSetzen(name, 0);
      IdNameServiceSetInt(line, id, 1);
    }
  }
  CResourceList list(sea, IdNameServiceListName(kIdNameServiceTamrelList, prefix));
  list.RemoveAll();
  for (const auto& [key, texts] : m_tamrel) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      break;
    const int elements[] = {catInstrument, catChannel, catLocation, catParameter, catSensor};
    std::size_t index = 0;
    for (int e : elements) {
      line->WertNeuSetzen((*texts)[e], index++);
      IdNameServiceSetInt(line, key[e], index++);
    }
  }
}

void CArchivIdNameService::ResSeaImport(CResourceSea* sea, const wchar_t* prefix) {
  if (!sea)
    return;
  const CResourceSea* readOnly = sea;  // a missing list reads as empty and is not created
  for (const IdNameServiceList& entry : kIdNameServiceLists) {
    CResourceList list(readOnly, IdNameServiceListName(entry.suffix, prefix));
    if (list.Status() < 0)
      continue;
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      if (!line)
        continue;
      const CString text = line->GetString(0);
      const int id = line->GetInt(1);
      if (entry.category != catParameter) {
        AddName(entry.category, text, id);
        continue;
      }
      // "instrument»name": the mark is sought from the second character on.
      const int mark = text.GetLength() > 1 ? text.Find(L'\x00BB', 1) : -1;
      if (mark < 1)
        continue;
      const int instrument = static_cast<int>(std::wcstol(text.Left(mark), nullptr, 10));
      AddName(catParameter, text.Mid(mark + 1), id, instrument);
    }
  }
  CResourceList list(readOnly, IdNameServiceListName(kIdNameServiceTamrelList, prefix));
  if (list.Status() < 0)
    return;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    CClavis key;
    CString texts[Clavis::KeySize];
    const int elements[] = {catInstrument, catChannel, catLocation, catParameter, catSensor};
    std::size_t index = 0;
    for (int e : elements) {
      texts[e] = line->GetString(index++);
      key[e] = line->GetInt(index++);
    }
    AddTamrelClavis(key, L"", texts[catInstrument], texts[catChannel], texts[catLocation], texts[catParameter],
                    texts[catSensor]);
  }
}

// ------------------------------------------------------------ resets

void CArchivIdNameService::ResetAdditionalNames() {
  for (int c = 0; c < kCategories; ++c)
    RebuildNames(c);
  DropTamrel();
}

void CArchivIdNameService::ResetAdditionalNamesElement(int category) {
  if (!ValidCategory(category))
    return;
  m_allNames[category].clear();
  if (category == catInstrument)
    m_allNames[catParameter].clear();
  if (category != catParameter)
    RebuildNames(category);
  else
    DropTamrel();
}

void CArchivIdNameService::Neustart() {
  for (int c = 0; c < kCategories; ++c) {
    m_mainNames[c].clear();
    m_allNames[c].clear();
  }
  m_instParams.clear();
  DropTamrel();
}
