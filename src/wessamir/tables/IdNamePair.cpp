/*
 * Maps attribute kinds to their columns, id/name tables and built-in value lists, and implements
 * the pairs and channel key tuples built on those kinds. A CMember is just a number that keys two
 * lazily built maps, one of names and one of built-in values. A pair keeps the kind it was
 * constructed with, and assignment and comparison assert that both sides agree on it. The order of
 * Pair(index) fixes both the sort order of tuples and the field layout shared by ReadFromSea and
 * WriteToSea. Filtering goes by id alone, while equality and sorting also look at the name.
 */
#include "wessamir/tables/IdNamePair.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/WessamirModule.h"
#include "resource.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <map>
#include <set>
#include <utility>

namespace {

// Each value follows from the one before, so kMode is 2347890 + 8 = 2347898. A kind inserted in
// the middle renumbers those after it, which shows in CMember::Int and in the order given by
// CMember's operator<.
enum : int {
  kType = 2347890,
  kBaseType,
  kBench,
  kStoreModule,
  kAdditionalKey,
  kAdditionalValue,
  kResult,
  kTestKind,
  kMode,
  kAny,
  kChannel,
  kLocation,
  kInstrument,
  kParameter,
  kThisLast,
  kOrdinal,
  kFactory,
};

struct MemberNames {
  CString table;
  CString column;
};

// Built on first use (thread-safe), read-only afterwards.
const std::map<int, MemberNames>& MemberNameTable() {
  // AdditionalKey, AdditionalValue and Any have no entry, so asking for their names ends in the
  // assertion of NamesOf. ThisLast and Ordinal have a column but an empty table name, because
  // their values come from FakeTables.
  static const std::map<int, MemberNames> theMap{
      {kType, {L"TypeId", L"Type"}},
      {kBaseType, {L"BaseTypeId", L"BaseType"}},
      {kBench, {L"BenchId", L"TestBench"}},
      {kStoreModule, {L"StoreModuleId", L"StoreModule"}},
      {kResult, {L"ResultID", L"Result"}},
      {kTestKind, {L"TestKindID", L"TestKind"}},
      {kMode, {L"ModeId", L"FkMode"}},
      {kChannel, {L"InstanceId", L"FkChannel"}},
      {kLocation, {L"LocationId", L"FkLocation"}},
      {kInstrument, {L"InstrumentId", L"FkInstrument"}},
      {kParameter, {L"InstrParamId", L"FkParameter"}},
      {kThisLast, {L"", L"ThisLast"}},
      {kOrdinal, {L"", L"Ordinal"}},
      {kFactory, {L"FactoryID", L"Factory"}},
  };
  return theMap;
}

const MemberNames& NamesOf(int member) {
  // Static because callers get references: GetColumnName and GetTableName hand out parts of this
  // object when the kind has no entry.
  static const MemberNames none;
  const auto& theMap = MemberNameTable();
  auto it = theMap.find(member);
  if (it == theMap.end()) {
    WESSAMIR_ASSERT(false);
    return none;
  }
  return it->second;
}

CFakeTable BuildFakeTable(CMember member, std::initializer_list<std::pair<int, UINT>> texts) {
  CFakeTable table;
  for (const auto& [id, text] : texts)
    table.emplace_back(id, WessamirString(text), member);
  return table;
}

// The texts are those of the interface language at the first use.
const std::map<int, CFakeTable>& FakeTables() {
  static const std::map<int, CFakeTable> theMap = [] {
    std::map<int, CFakeTable> tables;
    tables.emplace(kThisLast, BuildFakeTable(CMember::ThisLast(), {{0, IDS_WESSAMIR_THIS_LAST_PREVIOUS},
                                                                  {1, IDS_WESSAMIR_THIS_LAST_LATEST}}));
    CFakeTable ordinals = BuildFakeTable(CMember::Ordinal(), {{1, IDS_WESSAMIR_ORDINAL_FIRST},
                                                             {2, IDS_WESSAMIR_ORDINAL_SECOND},
                                                             {3, IDS_WESSAMIR_ORDINAL_THIRD}});
    // Ordinals 1 to 3 take their texts from the resources; from 4 on the name is the number padded
    // to two digits, so 4 gives "04" and 12 gives "12".
    for (int id = 4; id <= 12; ++id) {
      CString name;
      name.Format(L"%02d", id);
      ordinals.emplace_back(id, name, CMember::Ordinal());
    }
    tables.emplace(kOrdinal, std::move(ordinals));
    return tables;
  }();
  return theMap;
}

}  // namespace

CMember CMember::Type() { return CMember(kType); }
CMember CMember::BaseType() { return CMember(kBaseType); }
CMember CMember::Bench() { return CMember(kBench); }
CMember CMember::StoreModule() { return CMember(kStoreModule); }
CMember CMember::AdditionalKey() { return CMember(kAdditionalKey); }
CMember CMember::AdditionalValue() { return CMember(kAdditionalValue); }
CMember CMember::Result() { return CMember(kResult); }
CMember CMember::TestKind() { return CMember(kTestKind); }
CMember CMember::Mode() { return CMember(kMode); }
CMember CMember::Any() { return CMember(kAny); }
CMember CMember::Channel() { return CMember(kChannel); }
CMember CMember::Location() { return CMember(kLocation); }
CMember CMember::Instrument() { return CMember(kInstrument); }
CMember CMember::Parameter() { return CMember(kParameter); }
CMember CMember::ThisLast() { return CMember(kThisLast); }
CMember CMember::Ordinal() { return CMember(kOrdinal); }
CMember CMember::Factory() { return CMember(kFactory); }

// The constructor is constexpr, so these objects are set before dynamic initialization runs and
// can be used in static initializers elsewhere. They equal the results of the functions above,
// since comparison is by number.
const CMember CMember::TYPE(kType);
const CMember CMember::BASE_TYPE(kBaseType);
const CMember CMember::BENCH(kBench);
const CMember CMember::STORE_MODULE(kStoreModule);
const CMember CMember::ADDITIONAL_KEY(kAdditionalKey);
const CMember CMember::ADDITIONAL_VALUE(kAdditionalValue);
const CMember CMember::RESULT(kResult);
const CMember CMember::TEST_KIND(kTestKind);
const CMember CMember::MODE(kMode);
const CMember CMember::ANY(kAny);
const CMember CMember::CHANNEL(kChannel);
const CMember CMember::LOCATION(kLocation);
const CMember CMember::INSTRUMENT(kInstrument);
const CMember CMember::PARAMETER(kParameter);
const CMember CMember::THIS_LAST(kThisLast);
const CMember CMember::ORDINAL(kOrdinal);
const CMember CMember::FACTORY(kFactory);

const CString& CMember::GetColumnName() const { return NamesOf(m_value).column; }
const CString& CMember::GetTableName() const { return NamesOf(m_value).table; }
// Has to name the same kinds as the keys of FakeTables, or GetFakeTable runs into its assertion
// for a kind reported here.
bool CMember::HasFakeTable() const { return m_value == kThisLast || m_value == kOrdinal; }

const CFakeTable& CMember::GetFakeTable() const {
  static const CFakeTable empty;
  const auto& theMap = FakeTables();
  auto it = theMap.find(m_value);
  WESSAMIR_ASSERT(it != theMap.end());
  return it == theMap.end() ? empty : it->second;
}

// Both special ids are negative, which sorts them before pairs with ids from 0 up; the pattern's
// -2 comes before the wildcard's -1.
const int CIdNamePair::WILDCARD_ID = -1;
const wchar_t CIdNamePair::WILDCARD_NAME[] = L"*";
const int CIdNamePair::PATTERN_ID = -2;

// The kind is checked but not copied, so a pair stays of the kind it was built with.
CIdNamePair& CIdNamePair::operator=(const CIdNamePair& other) {
  WESSAMIR_ASSERT(m_member == other.m_member);
  if (&other != this) {
    m_id = other.m_id;
    m_name = other.m_name;
  }
  return *this;
}

bool CIdNamePair::operator==(const CIdNamePair& other) const {
  WESSAMIR_ASSERT(m_member == other.m_member);
  return m_id == other.m_id && m_name == other.m_name;
}

// The name decides only between equal ids and is compared case-sensitively: (3, "b") comes before
// (4, "a"). Pattern pairs, which share the id -2, stay distinct in a set through their texts.
bool CIdNamePair::operator<(const CIdNamePair& other) const {
  WESSAMIR_ASSERT(m_member == other.m_member);
  if (m_id != other.m_id)
    return m_id < other.m_id;
  return wcscmp(m_name, other.m_name) < 0;
}

// When both arguments are the same list, the copy is skipped and only the wildcard is added, so a
// second such call puts a second wildcard in front.
void CopyIdNamePairList(const CIdNamePairList& source, CIdNamePairList& target, CMember member, bool withWildcard) {
  if (&source != &target)
    target = source;
  if (withWildcard)
    target.push_front(CIdNamePair::CreateWildcard(member));
}

// The wildcards also fix the kind of each position, which later assignments rely on: the source
// must have the same kinds in the same places.
CIdNamePalvorn::CIdNamePalvorn()
    : m_mode(CIdNamePair::CreateWildcard(CMember::Mode())),
      m_channel(CIdNamePair::CreateWildcard(CMember::Channel())),
      m_location(CIdNamePair::CreateWildcard(CMember::Location())),
      m_instrument(CIdNamePair::CreateWildcard(CMember::Instrument())),
      m_parameter(CIdNamePair::CreateWildcard(CMember::Parameter())) {}

CIdNamePalvorn::CIdNamePalvorn(const CIdNamePair& mode, const CIdNamePair& channel, const CIdNamePair& location,
                               const CIdNamePair& instrument, const CIdNamePair& parameter)
    : m_mode(mode), m_channel(channel), m_location(location), m_instrument(instrument), m_parameter(parameter) {}

CIdNamePalvorn& CIdNamePalvorn::operator=(const CIdNamePalvorn& other) {
  m_mode = other.m_mode;
  m_channel = other.m_channel;
  m_location = other.m_location;
  m_instrument = other.m_instrument;
  m_parameter = other.m_parameter;
  return *this;
}

// A move is a copy here, because the assignment of a pair takes a const reference; the source
// keeps its values.
CIdNamePalvorn& CIdNamePalvorn::operator=(CIdNamePalvorn&& other) { return *this = static_cast<const CIdNamePalvorn&>(other); }

const CIdNamePair& CIdNamePalvorn::Pair(int index) const {
  switch (index) {
    case 1:
      return m_channel;
    case 2:
      return m_location;
    case 3:
      return m_instrument;
    case 4:
      return m_parameter;
    // Index 0 arrives here, and so does an index outside 0 to 4, which yields the mode without an
    // assertion.
    default:
      return m_mode;
  }
}

// Searches by the kind stored in each pair and returns a copy. A kind that is not in the tuple
// asserts and then yields the mode pair.
CIdNamePair CIdNamePalvorn::GetMember(CMember member) const {
  for (int i = 0; i < kPairs; ++i)
    if (Pair(i).Member() == member)
      return Pair(i);
  WESSAMIR_ASSERT(false);
  return m_mode;
}

bool CIdNamePalvorn::operator==(const CIdNamePalvorn& other) const {
  for (int i = 0; i < kPairs; ++i)
    if (!(Pair(i) == other.Pair(i)))
      return false;
  return true;
}

// The first differing pair decides. With equal modes and channel ids 5 and 7, the result is
// settled at i = 1 and the other three pairs are not looked at.
bool CIdNamePalvorn::operator<(const CIdNamePalvorn& other) const {
  for (int i = 0; i < kPairs; ++i) {
    if (Pair(i) < other.Pair(i))
      return true;
    if (other.Pair(i) < Pair(i))
      return false;
  }
  return false;
}

void CIdNamePalvornList::ReadFromSea(const wchar_t* listName) {
  // Cleared before the sea is looked up, so without an Application sea the caller gets an empty
  // list instead of the old one.
  clear();
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  CResourceList list(sea, listName);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    // Pair i has its id in field 2 * i and its name in the field after it, as WriteToSea lays them
    // out; the location, i = 2, is in fields 4 and 5. Both methods must change together.
    emplace_back(CIdNamePair(line->GetInt(0), line->GetString(1), CMember::Mode()),
                 CIdNamePair(line->GetInt(2), line->GetString(3), CMember::Channel()),
                 CIdNamePair(line->GetInt(4), line->GetString(5), CMember::Location()),
                 CIdNamePair(line->GetInt(6), line->GetString(7), CMember::Instrument()),
                 CIdNamePair(line->GetInt(8), line->GetString(9), CMember::Parameter()));
  }
}

void CIdNamePalvornList::WriteToSea(const wchar_t* listName) const {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  CResourceList list(sea, listName);
  // The loop below only appends, so without this the lines of an earlier write would stay in the
  // entry.
  list.RemoveAll();
  for (const CIdNamePalvorn& tuple : *this) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      continue;
    for (int i = 0; i < CIdNamePalvorn::kPairs; ++i) {
      line->SetInt(tuple.Pair(i).ID(), 2 * i);
      line->SetString(tuple.Pair(i).Name(), 2 * i + 1);
    }
  }
}

void CIdNamePalvornList::GetMemberList(CIdNamePairList& output, CMember member, const CIdNamePairList& filter,
                                       bool withWildcard) const {
  // The set drops duplicates and sorts by id, then name; the wildcard's -1 puts it ahead of ids
  // from 0 up.
  std::set<CIdNamePair> found;
  if (withWildcard)
    found.insert(CIdNamePair::CreateWildcard(member));
  for (const CIdNamePalvorn& tuple : *this) {
    bool matches = true;
    for (const CIdNamePair& wanted : filter) {
      // A wildcard gets no special treatment: as a filter pair it matches only tuples that hold
      // the id -1 themselves. A kind without a restriction has to be left out of the filter, and
      // an empty filter lets every tuple through.
      if (tuple.GetMember(wanted.Member()).ID() != wanted.ID()) {
        matches = false;
        break;
      }
    }
    if (matches)
      found.insert(tuple.GetMember(member));
  }
  // The output is emptied only after the filter has been used, so both may be the same list.
  output.clear();
  output.insert(output.end(), found.begin(), found.end());
}
