/*
 * Gathers the descriptive key/value infos of a measurement from the resource seas, keeps them in
 * memory and writes them to or reads them from a store chunk. Filling collects built-in infos
 * first, then configured ones, and publishes the result back to the Messages sea. Two maps belong
 * together: m_infos holds the values and m_widths the characters reserved for them, which bound
 * later changes and set the padding on writing. Reading and writing must keep the same field
 * order: serial, two raw blocks, info pairs, comment name, then the subchunks.
 */
#include "varnholt/format/InfoStore.h"

#include <algorithm>
#include <set>
#include <string>

#include "cadrimo/CommandNames.h"
#include "cadrimo/TestState.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CGtrInfoStore, CStoreModule)

namespace {

using ChunkFields::kLeastText;
using ChunkFields::ReadText;
using ChunkFields::ReadU32;
using CurveIo::kBitmapInfo;
using CurveIo::kShortPayload;

// Control characters would break the one-line displays of a value.
constexpr wchar_t kControlStandIn = L'\u25A1';

// The child of the given class, created under the store when it is missing.
template <class T>
T* EnsureChild(CGtrInfoStore& store, const wchar_t* userName, const wchar_t* instanceName) {
  // A second Create on the same store finds the child of the first here, so no duplicate is added.
  CModuleList& children = store.SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (T* child = StoreCast<T>(children.GetNextModule(p)))
      return child;
  T* child = new T;
  child->SetUserIfName(userName);
  child->SetBitmapId(kBitmapInfo);
  child->Create(instanceName, &store);
  store.AddModule(child);
  return child;
}

// The Windows bias counts the minutes to add to local time to get UTC, so zones east of Greenwich
// are negative. Central Europe in summer has a bias of -60 and a daylight bias of -60, which gives
// -120. Should the call fail, the zeroed structure leads to standard time with bias 0.
CGtrInfoStore::TimeZone SystemTimeZone() {
  DYNAMIC_TIME_ZONE_INFORMATION info{};
  CGtrInfoStore::TimeZone zone;
  const DWORD state = GetDynamicTimeZoneInformation(&info);
  zone.daylight = state == TIME_ZONE_ID_DAYLIGHT;
  zone.bias = static_cast<int>(info.Bias + (zone.daylight ? info.DaylightBias : info.StandardBias));
  zone.name = zone.daylight ? info.DaylightName : info.StandardName;
  return zone;
}

// Shared by all stores of the process and changed without a lock. It is not null:
// SetTimeZoneSource turns a null source back into SystemTimeZone, so CurrentTimeZone can call it
// unchecked.
CGtrInfoStore::TimeZoneSource g_timeZoneSource = SystemTimeZone;

// A list entry of the configured infos.
constexpr wchar_t kConfiguredInfos[] = L"AdditionalArchiveInfos";
// Marks a value configured as deliberately empty. It is turned into an empty string before it is
// stored, whereas "-" is kept as text and counts as blank only when entries are compared.
constexpr wchar_t kNoValue[] = L"{-}";

// Takes a null entry as well as a missing value, so callers can pass on the result of a failed
// lookup.
CString TextOf(CResourceEntry* entry, std::size_t index, const wchar_t* fallback = L"") {
  const wchar_t* text = entry ? entry->EintragText(index) : nullptr;
  return text ? text : fallback;
}

// The first value of a sea entry; false without the entry.
bool FirstValue(CResourceSea* sea, const wchar_t* key, CString& value) {
  CResourceEntry* entry = sea ? sea->FindEntry(key) : nullptr;
  value = TextOf(entry, 0);
  return entry != nullptr;
}

// Drops the found flag, so a missing entry and an empty value look the same. Use the overload
// above where the difference matters.
CString FirstValue(CResourceSea* sea, const wchar_t* key) {
  CString value;
  FirstValue(sea, key, value);
  return value;
}

// A value read as an integer (its longest valid prefix), the fallback when
// it is missing. Read without the entry getters, which append a missing
// value to the entry.
int IntOf(CResourceEntry* entry, std::size_t index, int fallback) {
  // The fallback applies only to a missing text. "12ab" yields 12, and a text without leading
  // digits yields 0, not the fallback.
  const wchar_t* text = entry ? entry->EintragText(index) : nullptr;
  return text ? static_cast<int>(std::wcstol(text, nullptr, 10)) : fallback;
}

int IntValue(CResourceSea* sea, const wchar_t* key, int fallback) {
  return IntOf(sea ? sea->FindEntry(key) : nullptr, 0, fallback);
}

bool HasList(CResourceSea* sea, const wchar_t* key) { return sea && sea->IsListEntry(key); }

// Leading and trailing colons go, inner ones become dots.
CString InfoName(CString name) {
  // ":A:B:" becomes "A.B". A trailing colon would not survive a round trip, because ReadInfoPairs
  // cuts one off the keys it reads.
  name.Trim(L':');
  name.Replace(L':', L'.');
  return name;
}

// The reserved width a value is padded to, at most what keeps its text field
// within the count every reader accepts: a configured width beyond it would
// make the archive unreadable.
unsigned PadWidth(const CString& value, int width) {
  if (width <= 0)
    return 0;
  // The limit counts UTF-8 bytes but the width counts characters. With one byte per padding
  // character, the padded text takes bytes + (width - length), and solving for the width gives the
  // bound below. A value of 10 characters in 12 bytes may be padded to at most limit - 2
  // characters. A result of 0 means no padding.
  const std::size_t bytes = EncodeUtf8(value).size();
  const std::size_t limit = CStoreModuleBase::kMaxTextBytes;
  if (bytes >= limit)
    return 0;
  return static_cast<unsigned>(std::min<std::size_t>(static_cast<std::size_t>(width),
                                                     limit - bytes + static_cast<std::size_t>(value.GetLength())));
}

const wchar_t* TestRunControlText(int control) {
  switch (control) {
    case 0: return L"Automatic";
    case 1: return L"ManualCC";
    case 2: return L"ManualF5";
    case 3: return L"WavePlayback";
    case 4: return L"ArchiveReload";
    default: return L"Unknown";
  }
}

}  // namespace

void CGtrInfoStore::SetTimeZoneSource(TimeZoneSource source) { g_timeZoneSource = source ? source : SystemTimeZone; }

CGtrInfoStore::TimeZone CGtrInfoStore::CurrentTimeZone() { return g_timeZoneSource(); }

CString CGtrInfoStore::LocalTimeZoneText(const TimeZone& zone) {
  // The sign flips, since the bias is UTC minus local time: -120 gives "UTC +2h" and 300 gives
  // "UTC -5h". In the half-hour branches 30 minutes are taken off the amount before dividing, so
  // -330 gives 300 / 60 and "UTC +5½h", and 210 gives 180 / 60 and "UTC -3½h".
  const int b = zone.bias;
  CString offset;
  if (b % 60 == 0)
    offset.Format(L"UTC %+dh", -b / 60);
  else if (b < 1)
    offset.Format(L"UTC +%d\u00BDh", -(b + 30) / 60);
  else
    offset.Format(L"UTC -%d\u00BDh", (b - 30) / 60);
  offset = offset.Left(49);
  CString text;
  text.Format(zone.daylight ? L"%d (%s = %s) DST" : L"%d (%s = %s) STD", b, zone.name.GetString(), offset.GetString());
  return text;
}

CGtrInfoStore::CGtrInfoStore() : CStoreModule("GtIS") {}

// The children must exist before anything is filled or read. The pointers kept here refer to
// modules in the child list, and the methods that use them check for null because they may run
// before Create.
void CGtrInfoStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
  m_testRun = EnsureChild<CPrueflaufInfoChunk>(*this, L"Test Run Information", L"PrueflaufInfo");
  m_components = EnsureChild<CComponentInfoChunk>(*this, L"Component (BoM) Information", L"ComponentInfo");
  m_commentName = LoadStorageString(IDS_COMMENT_NAME);
  m_serial = mcNeutralSerialIdent;
}

void CGtrInfoStore::ResetContent() {
  CStoreModule::ResetContent();
  if (m_testRun)
    m_testRun->ResetContent();
  if (m_components)
    m_components->ResetContent();
}

// ------------------------------------------------------------ filling

bool CGtrInfoStore::IsForbiddenName(const CString& name) const {
  // Comment and serial have places of their own. As the configured infos come last, one with such
  // a name could replace the comment or repeat the serial. Both languages are refused whatever the
  // current one is, and case is ignored.
  for (const wchar_t* fixed : {L"Comment", L"Kommentar", L"Serial", L"Seriennummer"})
    if (name.CompareNoCase(fixed) == 0)
      return true;
  return name.CompareNoCase(m_commentName) == 0;
}

void CGtrInfoStore::FillDataContent(bool withTestRun) {
  // The info store alone never makes a measurement worth storing.
  SetBitmapId(CurveIo::kBitmapStore);
  CResourceSea* messages = CSeaBase::MessagesSea();
  m_serial = McGetSerial();
  // Serial "123" with passage "2" becomes "123(2)"; without a passage the serial stays bare.
  const CString passage = FirstValue(messages, L"CandidatePassage");
  if (!passage.IsEmpty())
    m_serial += L"(" + passage + L")";
  m_freeData.clear();
  m_furtherData.clear();
  // Collecting must come before publishing, which copies m_infos as it stands.
  ZusatzInfosBeschaffen();
  ZusatzinfosZweitveröffentlichung();
  // From version 2 on WriteChunk adds the comment name after the pairs.
  m_version = 2;
  if (withTestRun && m_testRun)
    m_testRun->FillDataContent();
  if (m_components)
    m_components->FillDataContent();
}

void CGtrInfoStore::ZusatzInfosBeschaffen() {
  CResourceSea* messages = CSeaBase::MessagesSea();
  CResourceSea* application = CSeaBase::ApplicationSea();
  m_infos.RemoveAll();

  CString name;
  // Settled first, because the name is the key of the comment below and IsForbiddenName compares
  // the configured names with it. Without the entry the present name stays.
  if (FirstValue(messages, L"ArchiveInfosCommentName", name))
    m_commentName = name;
  const CString comment = FirstValue(messages, L"ArchiveInfosComment");
  const int reserve = IntValue(messages, L"ArchiveInfosCommentReservedLen", 0);
  // A comment of 20 characters gets width 50 with a reserve of 50, but 21 with a reserve of 10.
  // Without a comment the reserve alone is noted, and ZusatzInfoSetzen keeps it for a comment
  // added later that fits.
  int width = reserve;
  if (!comment.IsEmpty()) {
    m_infos[m_commentName] = comment;
    width = std::max(comment.GetLength() + 1, reserve);
  }
  if (width != 0)
    m_widths[m_commentName] = width;

  m_infos[L"{SoftwareVersion}"] = L"Almerik " + FirstValue(application, L"Software-Version") + L" [-64bit-]";
  const CString wunek = FirstValue(messages, mcWunekSystemSerial);
  if (!wunek.IsEmpty())
    m_infos[L"{WunekBoxSerial}"] = wunek;
  // The fallback -1 stands for a missing version and leaves out both database infos. Once the
  // general version is there, a missing candidate version is stored as "-1".
  const int generalDb = IntValue(messages, L"GeneralDbVersion", -1);
  if (generalDb >= 0) {
    CString number;
    number.Format(L"%d", generalDb);
    m_infos[L"{GeneralDbVersion}"] = number;
    number.Format(L"%d", IntValue(messages, L"CandidateDbVersion", -1));
    m_infos[L"{CandidateDbVersion}"] = number;
  }
  m_infos[L"{TestRunControlMode}"] = TestRunControlText(McGetTestRunControl());
  m_infos[L"{LocalTimeZone}"] = LocalTimeZoneText(CurrentTimeZone());
  const CString project = FirstValue(application, L"Korvan.Project.Serial");
  if (!project.IsEmpty())
    m_infos[L"{Project.Serial}"] = project;
  ConfiguredInfos();
}

// The lists "AdditionalArchiveInfos": in the Application sea names with the
// sea to fetch from, in the Messages sea names with their values and widths.
void CGtrInfoStore::ConfiguredInfos() {
  CResourceSea* messages = CSeaBase::MessagesSea();
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!HasList(application, kConfiguredInfos) && !HasList(messages, kConfiguredInfos))
    return;
  CResourceList fetched(static_cast<const CResourceSea*>(application), kConfiguredInfos);
  CResourceList given(static_cast<const CResourceSea*>(messages), kConfiguredInfos);
  if (fetched.NrElements() == 0 && given.NrElements() == 0)
    return;
  // The fetched infos go first, so that the given list below can fill in those that came back
  // blank. A line without a sea name means the Messages sea.
  for (bool on = fetched.GotoHead(); on; on = fetched.GotoNext()) {
    CResourceEntry* line = fetched.GetCurrentLine();
    const CString name = InfoName(TextOf(line, 0));
    if (!IsForbiddenName(name))
      ZusatzInfoBeschaffen(name, TextOf(line, 1, L"Messages"), 0);
  }
  for (bool on = given.GotoHead(); on; on = given.GotoNext()) {
    CResourceEntry* line = given.GetCurrentLine();
    const CString name = InfoName(TextOf(line, 0));
    if (IsForbiddenName(name))
      continue;
    CString value = TextOf(line, 1);
    if (value == kNoValue)
      value.Empty();
    const int width = IntOf(line, 2, 0);
    CString old;
    // Also met by built-in infos and by names listed twice. A blank new value leaves the old one,
    // a blank old value gives way ("-" then "X7" ends as "X7"), and of two differing real values
    // the earlier stays and a message is printed.
    if (m_infos.Lookup(name, old) && old != value) {
      const bool newIsBlank = value.IsEmpty() || value == L"-";
      const bool oldIsBlank = old.IsEmpty() || old == L"-";
      if (!newIsBlank && !oldIsBlank)
        PrWin::Output(PrWin::General, L"Additional Archive Infos: conflicting entries for '%s'!\n", name);
      else if (!newIsBlank)
        m_infos[name] = value;
    } else {
      m_infos[name] = value;
    }
    // A configured width can only enlarge the reservation: with 6 noted, 20 raises it and 4
    // changes nothing.
    if (width != 0 && width > ZusatzInfoLen(name))
      m_widths[name] = width;
  }
}

bool CGtrInfoStore::ZusatzInfoBeschaffen(const CString& key, const CString& source, int minWidth) {
  // Only the first letter of the source counts: A for Application, S for Status, anything else
  // including an empty source for Messages.
  CResourceSea* sea = !source.IsEmpty() && source[0] == L'A'   ? CSeaBase::ApplicationSea()
                      : !source.IsEmpty() && source[0] == L'S' ? CSeaBase::StatusSea()
                                                               : CSeaBase::MessagesSea();
  CResourceEntry* entry = sea ? sea->FindEntry(key) : nullptr;
  // An info whose entry is missing is still stored, with "-" as its value; the return value tells
  // the two cases apart.
  CString value = L"-";
  if (entry) {
    entry->GetLineValuePart(value);
    // A list entry's own line only.
    const int feed = value.Find(L'\n');
    if (feed >= 0)
      value = value.Left(feed);
    // One pair of enclosing quotes goes, so "AB" in quotes becomes AB. A bare pair of quotes has
    // length 2 and stays as it is.
    if (value.GetLength() > 2 && value[0] == L'"' && value[value.GetLength() - 1] == L'"')
      value = value.Mid(1, value.GetLength() - 2);
  }
  // Measured before the marker is emptied, so "{-}" leaves an empty value with 3 characters
  // reserved.
  const int fetchedLength = value.GetLength();
  if (value == kNoValue)
    value.Empty();
  m_infos[key] = value;
  m_widths[key] = std::max(fetchedLength, minWidth);
  return entry != nullptr;
}

void CGtrInfoStore::ZusatzinfosZweitveröffentlichung() const {
  CResourceSea* messages = CSeaBase::MessagesSea();
  if (!messages)
    return;
  CResourceList list(messages, L"CollectedAdditionalArchiveInfos");
  // The list is rebuilt from scratch; otherwise a second filling would append the infos again. The
  // lines follow the order of the map, which is not sorted.
  list.RemoveAll();
  CString key, value;
  for (POSITION p = m_infos.GetStartPosition(); p;) {
    m_infos.GetNextAssoc(p, key, value);
    CResourceEntry* line = list.AddLineTail();
    line->WertNeuSetzen(key, 0);
    line->WertNeuSetzen(value, 1);
  }
}

// Common exit of ReadChunk for a payload that ends too early. Fail records the error, and its
// answer decides whether the read counts as successful.
int CGtrInfoStore::Short() { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; }

// ------------------------------------------------------------ additional infos

void CGtrInfoStore::ZusatzInfoSetzen(const CString& key, const CString& value) {
  // Accepts a value of any length. A reservation it outgrows is removed, so the value is later
  // written unpadded: width 5 goes when 8 characters are set, while width 10 stays.
  m_infos[key] = value;
  int width = 0;
  if (m_widths.Lookup(key, width) && width < value.GetLength())
    m_widths.RemoveKey(key);
}

bool CGtrInfoStore::ZusatzInfoAendern(const CString& key, const CString& value, bool allowCut) {
  CString old;
  if (!m_infos.Lookup(key, old))
    return false;
  // Unlike ZusatzInfoSetzen, this neither adds a key nor exceeds the reservation. With width 5,
  // "ABCDEFG" is refused and the old value stays, or becomes "ABCDE" if cutting is allowed. A key
  // without a width takes only an empty value.
  const int width = ZusatzInfoLen(key);
  if (width >= value.GetLength()) {
    m_infos[key] = value;
    return true;
  }
  if (width != 0 && allowCut) {
    m_infos[key] = value.Left(width);
    return true;
  }
  return false;
}

CString CGtrInfoStore::ZusatzInfo(const CString& key, const CString& defaultValue) const {
  CString value;
  return m_infos.Lookup(key, value) ? value : defaultValue;
}

bool CGtrInfoStore::ZusatzInfoZu(const CString& key, CString& value) const { return m_infos.Lookup(key, value) != 0; }

bool CGtrInfoStore::HatZusatzInfo(const CString& key) const {
  CString value;
  return m_infos.Lookup(key, value) != 0;
}

int CGtrInfoStore::ZusatzInfoLen(const CString& key) const {
  int width = 0;
  return m_widths.Lookup(key, width) ? width : 0;
}

void CGtrInfoStore::SetZusatzInfoLen(const CString& key, int width) { m_widths[key] = width; }

// ------------------------------------------------------------ reading

bool CGtrInfoStore::ReadBlock(CFile& file, std::uint64_t end, std::vector<std::uint8_t>& block) {
  // The count is checked against the bytes left before the buffer grows, so a damaged count cannot
  // cause a huge allocation.
  std::uint32_t n = 0;
  if (!ReadU32(file, end, n) || !RecordIo::Have(file, end, n))
    return false;
  block.resize(n);
  return ChunkFields::ReadBytes(file, end, block.data(), n);
}

bool CGtrInfoStore::ReadInfoPairs(CFile& file, std::uint64_t end) {
  std::uint32_t n = 0;
  if (!ReadU32(file, end, n))
    return false;
  if (n == 0) {
    m_infos.RemoveAll();
    return true;
  }
  // A pair consists of two texts of at least kLeastText bytes, so a count that cannot fit is
  // refused before any info is changed.
  if (!RecordIo::Have(file, end, 2 * kLeastText * n))
    return false;
  // Main chunks with a payload version below 3 hold these texts in the code page of the archive.
  // Without a main chunk UTF-8 is assumed.
  const auto* main = StoreCast<CMainChunkStore>(MainChunkStore());
  const unsigned codePage = main && main->PayloadVersion() < 3 ? ArchiveCodepage() : CP_UTF8;
  std::set<std::wstring> read;
  for (std::uint32_t i = 0; i < n; ++i) {
    CString key, value;
    if (!ReadText(*this, file, end, key, kMaxKeyChars, codePage) ||
        !ReadText(*this, file, end, value, CStoreModuleBase::kMaxTextBytes, codePage))
      return false;
    // "Name:" is stored as "Name", so lookups work without the colon. A lone ":" is kept, as
    // cutting it would leave an empty key.
    if (key.GetLength() >= 2 && key[key.GetLength() - 1] == L':')
      key = key.Left(key.GetLength() - 1);
    // Taken from the text as read, before the cut below, because the width has no field of its own
    // in the file and its length is the only trace of it.
    const int width = std::min(value.GetLength(), kMaxWidth);
    if (value.GetLength() > static_cast<int>(kMaxValueChars))
      value = value.Left(static_cast<int>(kMaxValueChars));
    for (int c = 0; c < value.GetLength(); ++c)
      if (value[c] < 0x20)
        value.SetAt(c, kControlStandIn);
    m_infos[key] = value;
    m_widths[key] = width;
    read.insert(key.GetString());
  }
  // Keys of an earlier content of the same store go.
  std::vector<CString> stale;
  // Both maps are walked first and changed afterwards, so no key is removed under a running walk.
  // A key stale in both is listed twice, and its second removal finds nothing.
  CString key, value;
  for (POSITION p = m_infos.GetStartPosition(); p;) {
    m_infos.GetNextAssoc(p, key, value);
    if (!read.count(key.GetString()))
      stale.push_back(key);
  }
  int width = 0;
  for (POSITION p = m_widths.GetStartPosition(); p;) {
    m_widths.GetNextAssoc(p, key, width);
    if (!read.count(key.GetString()))
      stale.push_back(key);
  }
  for (const CString& k : stale) {
    m_infos.RemoveKey(k);
    m_widths.RemoveKey(k);
  }
  return true;
}

int CGtrInfoStore::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  if (!ReadText(*this, file, end, m_serial, CStoreModuleBase::kMaxTextBytes))
    return Short();
  // Without m_readAll only the serial is taken from the payload; infos, blocks and comment name
  // keep their previous state.
  if (m_readAll) {
    HabeDatenErhalten(true);
    if (!ReadBlock(file, end, m_freeData) || !ReadBlock(file, end, m_furtherData) || !ReadInfoPairs(file, end))
      return Short();
    // The comment name is read whenever the chunk holds it, so that a
    // comment written under the other language keeps its key.
    const std::uint64_t payloadEnd =
        HasSubchunk() ? std::min(end, StartImFile() + ChunkHeader().subchunkOffset) : end;
    // Bytes left before the first subchunk mean that a comment name follows. With the chunk at
    // 1000, a subchunk offset of 400 and the end at 2000, the payload ends at 1400. At or past
    // that point the name of the current language is used, rather than reading a subchunk header
    // as text.
    if (file.GetPosition() < payloadEnd) {
      if (!ReadText(*this, file, payloadEnd, m_commentName, CStoreModuleBase::kMaxTextBytes))
        return Short();
    } else {
      m_commentName = LoadStorageString(IDS_COMMENT_NAME);
    }
  }
  // Skips whatever was left unread, so the subchunks are found in both reading modes.
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// ------------------------------------------------------------ writing

int CGtrInfoStore::WriteChunk(CFile& file, int withSubchunks) {
  // The base gets 0 because the subchunks must follow the payload; they are written at the end of
  // this method.
  CStoreModule::WriteChunk(file, 0);
  TextSchreiben(m_serial, file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_freeData.size()));
  if (!m_freeData.empty())
    file.Write(m_freeData.data(), static_cast<UINT>(m_freeData.size()));
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_furtherData.size()));
  if (!m_furtherData.empty())
    file.Write(m_furtherData.data(), static_cast<UINT>(m_furtherData.size()));
  // ReadInfoPairs relies on this count, so it must equal the number of pairs the loop writes.
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_infos.GetCount()));
  CString key, value;
  for (POSITION p = m_infos.GetStartPosition(); p;) {
    m_infos.GetNextAssoc(p, key, value);
    TextSchreiben(key, file, 0);
    // Padding keeps the reserved room in the file: a value of 5 characters with width 12 is
    // written 12 wide.
    TextSchreiben(value, file, PadWidth(value, ZusatzInfoLen(key)));
  }
  // A version of 0 counts as unset and becomes 2, while version 1 keeps its layout without the
  // comment name.
  if (m_version == 0)
    m_version = 2;
  if (m_version >= 2)
    TextSchreiben(m_commentName, file, 0);
  // Below compatibility level 1 the subchunks are left out even when the caller asks for them.
  if (withSubchunks && CompatibilityLevel() >= 1)
    return WriteSubchunks(file);
  return 1;
}

void CGtrInfoStore::OnPopupDialog() {
  CString text;
  text.Format(L"%s Info:\nChunkl\u00E4nge: %lu, Start im File: %I64u\n\n", UserIfName().GetString(),
              static_cast<unsigned long>(ChunkLength()), static_cast<unsigned long long>(StartImFile()));
  // Also shown after a read without m_readAll into a fresh store, since the pairs were then
  // skipped.
  if (m_infos.GetCount() == 0)
    text += L"Keine Daten in den Speicher geladen.";
  CString key, value;
  for (POSITION p = m_infos.GetStartPosition(); p;) {
    m_infos.GetNextAssoc(p, key, value);
    text.AppendFormat(L"%s:  %s\n", key.GetString(), value.GetString());
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
