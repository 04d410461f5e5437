/*
 * Carries the descriptive data of a measurement between chunk listings, comparisons and
 * CMessungReferenz objects. A CGtrChunkInfo can be filled from a reference, which resolves ids to
 * names through its collection, merged with others by operator&=, and written back by
 * MRefTransfer. Fields without a definite value hold fixed markers: empty text, result 2, topError
 * -1, kind 0 and testProperties 0. CGtrDataChunkInfo is the plainer record for other chunks,
 * filled by StoreChunkInfoSetzen.
 */
#include "varnholt/format/ChunkInfo.h"

#include "dovrane/DateTimeFormat.h"
#include "undrava/TamrelStrings.h"
#include "varnholt/index/MessungReferenzSammlung.h"

#include <initializer_list>
#include <utility>

// ------------------------------------------------------------ CGtrChunkInfo

CGtrChunkInfo::CGtrChunkInfo() = default;

// CObject cannot be copied, so the base is built afresh and the fields come over by assignment.
CGtrChunkInfo::CGtrChunkInfo(const CGtrChunkInfo& other) : CObject() { *this = other; }

CGtrChunkInfo& CGtrChunkInfo::operator=(const CGtrChunkInfo& other) {
  position = other.position;
  type = other.type;
  baseType = other.baseType;
  serial = other.serial;
  bench = other.bench;
  line = other.line;
  result = other.result;
  topError = other.topError;
  kind = other.kind;
  testProperties = other.testProperties;
  time = other.time;
  number = other.number;
  return *this;
}

// Leaves out position, bench and number, so the same measurement stored at two places compares
// equal.
bool CGtrChunkInfo::operator==(const CGtrChunkInfo& other) const {
  return time == other.time && result == other.result && topError == other.topError && kind == other.kind &&
         testProperties == other.testProperties && type == other.type && baseType == other.baseType &&
         serial == other.serial && line == other.line;
}

// Reduces this record to what it shares with other: a field that differs gets its marker. Results
// 0 and 1 give 2, and a further 1 leaves it at 2, so a lost field does not come back while merging
// a series. Position, time and number are not merged and stay those of the left side.
CGtrChunkInfo& CGtrChunkInfo::operator&=(const CGtrChunkInfo& other) {
  // The pairs hold pointers, so Empty acts on the members themselves although each pair is a copy.
  for (auto [mine, theirs] : {std::pair{&serial, &other.serial}, std::pair{&type, &other.type},
                              std::pair{&baseType, &other.baseType}, std::pair{&bench, &other.bench},
                              std::pair{&line, &other.line}})
    if (*mine != *theirs)
      mine->Empty();
  if (result != other.result)
    result = 2;
  if (topError != other.topError)
    topError = -1;
  if (kind != other.kind)
    kind = 0;
  if (testProperties != other.testProperties)
    testProperties = 0;
  return *this;
}

// Sets the same markers that operator&= uses for fields without a common value.
void CGtrChunkInfo::Empty() {
  type.Empty();
  serial.Empty();
  bench.Empty();
  line.Empty();
  result = 2;
  position = 0;
  kind = 0;
  testProperties = 0;
  topError = -1;
  number = -1;
}

CString CGtrChunkInfo::BewertungName(int result) { return TamrelStrings::ResultName(result); }

CString CGtrChunkInfo::MessArtName(int kind) { return TamrelStrings::MessArtName(kind); }

// The offset is in seconds and is added before the conversion to CTime; the stored time stays
// unchanged.
CString CGtrChunkInfo::ZeitText(std::int64_t offset) const {
  return DateTimeFormat_Imp::UserDefaultFormat(CTime(time + offset), DateTimeFormat_Imp::dtf_DateTimeNoSeconds);
}

CString CGtrChunkInfo::ZeitTextIso(std::int64_t offset) const {
  return DateTimeFormat::FormatDateTime(CTime(time + offset), 3);
}

// ------------------------------------------------------------ CGtrDataChunkInfo

CGtrDataChunkInfo::CGtrDataChunkInfo(const CGtrDataChunkInfo& other) : CObject() { *this = other; }

CGtrDataChunkInfo& CGtrDataChunkInfo::operator=(const CGtrDataChunkInfo& other) {
  position = other.position;
  value = other.value;
  hasData = other.hasData;
  for (int i = 0; i < kTexts; ++i)
    texts[i] = other.texts[i];
  return *this;
}

// Compares content only: position and hasData do not count, so equal chunks at different places
// match.
bool CGtrDataChunkInfo::operator==(const CGtrDataChunkInfo& other) const {
  if (value != other.value)
    return false;
  for (int i = 0; i < kTexts; ++i)
    if (texts[i] != other.texts[i])
      return false;
  return true;
}

// A null info is accepted and ignored, so a caller that wants no description can pass none.
// Otherwise text slots 0 to 5 are all rewritten, so a reused record keeps nothing there from the
// chunk before.
void StoreChunkInfoSetzen(CGtrDataChunkInfo* info, std::uint64_t start, std::uint32_t kind, bool hasData,
                          const CString& userIfName) {
  if (!info)
    return;
  info->position = start;
  info->value = kind;
  info->hasData = hasData;
  info->texts[0].Empty();
  info->texts[1].Empty();
  info->texts[2] = userIfName;
  info->texts[3] = userIfName;
  info->texts[4] = L"-";
  info->texts[5].Empty();
}

// ------------------------------------------------------------ with a measurement reference

namespace {
// The names of a reference's ids in its collection's tables; empty without
// a name (an archive entry has no placeholder).
const CString& ChunkInfoName(const CMessungReferenz& reference, int table) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const CString none;
  const CMessungReferenzSammlung* collection = reference.DieSammlung();
  if (!collection)
    return none;
  switch (table) {
    case 0: return collection->TypName(reference.TypId());
    case 1: return collection->BTypName(reference.BasistypId());
    case 2: return collection->PrfstdName(reference.PrfstdId());
    default: return collection->LinienName(reference.LinienId());
  }
}
}  // namespace

// The names are copied as text, so the record does not need the reference or its collection
// afterwards. Without a collection the four names become empty.
CGtrChunkInfo& CGtrChunkInfo::operator=(const CMessungReferenz& reference) {
  time = reference.Zeitpunkt();
  result = static_cast<std::uint32_t>(reference.BewertungCode());
  topError = reference.TopErrorCode();
  kind = static_cast<std::uint32_t>(reference.MessArtCode());
  testProperties = reference.TestPropsFlags();
  serial = reference.Seriennummer();
  position = reference.StartImFile();
  number = reference.MRefId();
  type = ChunkInfoName(reference, 0);
  baseType = ChunkInfoName(reference, 1);
  bench = ChunkInfoName(reference, 2);
  line = ChunkInfoName(reference, 3);
  return *this;
}

// Narrower than the comparison of two records: result, topError, testProperties, baseType and line
// are ignored, so a measurement whose assessment changed is still recognised. The bench does count
// here. Casting kind as the assignment does lets a negative code match its stored unsigned form.
bool CGtrChunkInfo::operator==(const CMessungReferenz& reference) const {
  return time == reference.Zeitpunkt() && kind == static_cast<std::uint32_t>(reference.MessArtCode()) &&
         serial == reference.Seriennummer() && type == ChunkInfoName(reference, 0) &&
         bench == ChunkInfoName(reference, 2);
}

// Hands over names rather than ids, the reverse of the assignment from a reference. Position and
// number are not passed on.
void CGtrChunkInfo::MRefTransfer(CMessungReferenz* reference) const {
  if (!reference)
    return;
  reference->EigenschaftenSetzen(time, serial, type, baseType, bench, line);
  reference->ErgebnisSetzen(static_cast<int>(result), static_cast<int>(kind), static_cast<int>(testProperties));
  // The marker -1 is not handed over as though it were an error code.
  if (topError >= 0)
    reference->TopErrorSetzen(topError);
}
