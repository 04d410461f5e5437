/*
 * Keeps one measurement's record consistent while its values change, and turns those values into
 * the texts a list shows. Changes to time, serial or origin run through MitIndexAenderung, which
 * takes the record out of the collection's finder index and puts it back afterwards; result and
 * test properties are reported to the collection instead. Names are held as ids and looked up in
 * the collection on each read, whereas time, ordinal, origin and top error texts are formed by
 * their setters and stored. A record without a collection still works, but has no names and
 * compares neither smaller nor larger than another.
 */
#include "varnholt/index/MessungReferenz.h"

#include <algorithm>
#include <cwchar>

#include "IndexResource.h"
#include "dovrane/DateTimeFormat.h"
#include "undrava/TamrelStrings.h"
#include "varnholt/format/StorageTexts.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/IndexTexts.h"
#include "varnholt/index/MessungReferenzSammlung.h"

IMPLEMENT_DYNAMIC(CMessungReferenz, CObject)
IMPLEMENT_DYNAMIC(CMessungGruppenInfo, CObject)

// Plain literals: both are needed while the library loads, before any text
// may be read from its string table.
const CString CMessungReferenz::m_dashString(StorageTexts::kNoGroup);
const CString CMessungReferenz::m_unknownString(StorageTexts::kMissingExtraInfo);

namespace {

// Selects the name table in TabellenName, whose default branch serves tabLinie.
enum MRefTabelle { tabTyp, tabBasistyp, tabPrfstd, tabLinie };

// A time the runtime cannot convert gives an empty text rather than an
// exception out of a setter.
CString MRefZeitFormat(std::int64_t time, int style) {
  try {
    return DateTimeFormat::FormatDateTime(CTime(time), style);
  } catch (COleException* error) {
    // The exception arrives as a pointer and the handler has to release it.
    error->Delete();
    return CString();
  }
}

}  // namespace

// ------------------------------------------------------------ construction

// The finder index of the collection that holds the record follows a change
// of the time, serial or origin.
template <class Change>
void CMessungReferenz::MitIndexAenderung(Change change) {
  // Read once at the start, because the collection maintains m_indexedIn and the removal may alter
  // it; the record goes back to the same collection even if the change sets another m_collection.
  CMessungReferenzSammlung* indexed = m_indexedIn;
  if (indexed)
    indexed->Austragen(this);
  // The change has to lie between the two calls: the index files the record under its old time and
  // serial until Austragen, and under the new ones from Eintragen on.
  change();
  if (indexed)
    indexed->Eintragen(this);
}

// m_indexedIn is still null here, so this Reset touches no index and just sets the fields.
CMessungReferenz::CMessungReferenz(CMessungReferenzSammlung* collection) : m_collection(collection) {
  Reset(collection);
}

// The copy starts outside any finder index: m_indexedIn, m_nummer and the hash keep their initial
// values, since they describe the place of the source record.
CMessungReferenz::CMessungReferenz(const CMessungReferenz& other) : CObject() {
  KopiereFelder(other);
  m_refId = -1;
}

CMessungReferenz& CMessungReferenz::operator=(const CMessungReferenz& other) {
  // Besides saving the copying, this spares an indexed record a needless removal and new entry.
  if (this == &other)
    return *this;
  MitIndexAenderung([&] { KopiereFelder(other); });
  return *this;
}

CMessungReferenz::~CMessungReferenz() = default;

// Everything but the reference id, the origin and top error texts, the work
// buffers and the collection's bookkeeping.
void CMessungReferenz::KopiereFelder(const CMessungReferenz& other) {
  // The collection has to come along with the ids below, which have a meaning only in its name
  // tables.
  m_collection = other.m_collection;
  m_time = other.m_time;
  m_timeText = other.m_timeText;
  m_serial = other.m_serial;
  m_typeId = other.m_typeId;
  m_baseTypeId = other.m_baseTypeId;
  m_benchId = other.m_benchId;
  m_lineId = other.m_lineId;
  m_result = other.m_result;
  m_topError = other.m_topError;
  m_kind = other.m_kind;
  m_testProps = other.m_testProps;
  m_ordinal = other.m_ordinal;
  m_thisLast = other.m_thisLast;
  for (unsigned i = 0; i < kExtraInfos; ++i)
    m_extraInfo[i] = other.m_extraInfo[i];
  m_pkIdent = other.m_pkIdent;
  m_database = other.m_database;
  m_archiveId = other.m_archiveId;
  m_filePosition = other.m_filePosition;
  m_ordinalText = other.m_ordinalText;
  m_thisLastText = other.m_thisLastText;
  m_focus = other.m_focus;
  m_marked = other.m_marked;
  m_hidden = other.m_hidden;
  m_groupId = other.m_groupId;
  m_zoneCorrection = other.m_zoneCorrection;
}

void CMessungReferenz::Reset(CMessungReferenzSammlung* collection) {
  MitIndexAenderung([&] { ResetFelder(collection); });
}

// Leaves m_indexedIn, m_nummer and the hash alone, as they belong to the collection; an indexed
// record that is reset stays indexed, now under time 0 and an empty serial.
void CMessungReferenz::ResetFelder(CMessungReferenzSammlung* collection) {
  m_collection = collection;
  m_refId = -1;
  m_time = 0;
  m_timeText.Empty();
  m_serial.Empty();
  m_typeId = m_baseTypeId = m_benchId = m_lineId = -1;
  m_result = 2;
  m_topError = -1;
  m_kind = 0;
  m_testProps = 0;
  m_ordinal = 0;
  m_thisLast = true;
  for (CString& info : m_extraInfo)
    info.Empty();
  m_pkIdent = m_database = m_archiveId = -1;
  m_filePosition = 0;
  m_ordinalText = L"-";
  m_thisLastText = IndexTexts::Symbol(IDS_MREF_SYM_TIMES);
  m_focus = m_marked = m_hidden = false;
  m_groupId = -1;
  m_zoneCorrection = 0;
  m_marksText.Empty();
}

// ------------------------------------------------------------ comparison

bool CMessungReferenz::operator==(const CMessungReferenz& other) const {
  // The numbers are compared first, being cheapest. Type and bench are compared as names, not ids,
  // because two records may belong to different collections whose tables number the same name
  // differently.
  return m_time == other.m_time && m_kind == other.m_kind && m_serial == other.m_serial &&
         TypName() == other.TypName() && PrfstdName() == other.PrfstdName();
}

bool CMessungReferenz::operator<(const CMessungReferenz& other) const {
  // The left record's collection supplies the sort column. Without a collection both this and
  // operator> give false, so such a record counts as equivalent to every other in a sort.
  return m_collection && m_collection->Sortiervergleich(this, &other, m_collection->SortierInfo(), true) < 0;
}

bool CMessungReferenz::operator>(const CMessungReferenz& other) const {
  return m_collection && m_collection->Sortiervergleich(this, &other, m_collection->SortierInfo(), true) > 0;
}

bool CMessungReferenz::HatEigenschaften(std::int64_t time, const CString& serial, const CString& type,
                                        const CString& bench, int kind) const {
  // Time and serial have to match in every case, an empty serial included. With kind -1 and empty
  // type and bench, these two alone decide.
  return m_time == time && (kind < 0 || m_kind == kind) && m_serial == serial &&
         (type.IsEmpty() || TypName() == type) && (bench.IsEmpty() || PrfstdName() == bench);
}

// ------------------------------------------------------------ setters

void CMessungReferenz::EigenschaftenSetzen(std::int64_t time, const CString& serial, const CString& type,
                                           const CString& baseType, const CString& bench, const CString& line) {
  // Only time and serial concern the finder index, so the name ids are set outside. ZeitTextBilden
  // reads m_time and therefore follows its assignment.
  MitIndexAenderung([&] {
    m_time = time;
    ZeitTextBilden();
    m_serial = serial;
  });
  if (!m_collection)
    return;  // names live in a collection's tables only
  m_typeId = m_collection->NameEintragenTyp(type);
  m_baseTypeId = m_collection->NameEintragenBasistyp(baseType);
  m_benchId = m_collection->NameEintragenPrfstd(bench);
  // An empty line name keeps the line id the record already has; the other three names are entered
  // even when empty.
  if (!line.IsEmpty())
    m_lineId = m_collection->NameEintragenLinie(line);
}

// A negative argument leaves its value unchanged, so a caller can set one of the three alone.
void CMessungReferenz::ErgebnisSetzen(int result, int kind, int testProps) {
  if (result >= 0)
    m_result = result;
  if (kind >= 0)
    m_kind = kind;
  // A non-negative int never has bit 31 set, so new test properties clear kVostrelBit.
  // SetzeVostrelMessung(true) therefore has to come after this call.
  if (testProps >= 0)
    m_testProps = static_cast<std::uint32_t>(testProps);
  // The kind is no part of what the collection notes here, so a change of kind alone is not
  // reported.
  if (m_indexedIn && (result >= 0 || testProps >= 0))
    m_indexedIn->ErgebnisVermerken(this);
}

// Code 17 gives the text 17, code 0 the dash symbol and a negative code a question mark.
void CMessungReferenz::TopErrorSetzen(int code) {
  m_topError = code;
  if (code > 0)
    m_topErrorText.Format(L"%d", code);
  else if (code == 0)
    m_topErrorText = IndexTexts::Symbol(IDS_MREF_SYM_ENDASH);
  else
    m_topErrorText = L"?";
}

void CMessungReferenz::OrdinalSetzen(std::uint32_t n, bool last) {
  m_ordinal = n;
  m_thisLast = last;
  // Zero stands for no ordinal: the texts then ignore last, though m_thisLast still stores it.
  // With n = 3 and last true the texts are 3 and the dot symbol.
  if (n != 0) {
    m_ordinalText.Format(L"%u", n);
    m_thisLastText = last ? IndexTexts::Symbol(IDS_MREF_SYM_DOT) : CString(L"-");
  } else {
    m_ordinalText = L"-";
    m_thisLastText = IndexTexts::Symbol(IDS_MREF_SYM_TIMES);
  }
}

void CMessungReferenz::HerkunftSetzen(int pkIdent, int database, int archiveId, std::uint64_t filePosition) {
  MitIndexAenderung([&] {
    m_pkIdent = pkIdent;
    m_database = database;
    m_archiveId = archiveId;
    m_filePosition = filePosition;
  });
  // A database ident takes precedence over the archive: pkIdent 12 gives the numero symbol
  // followed by 12. The archive name is copied at this moment, so the text does not follow a later
  // change of the name.
  if (pkIdent >= 0)
    m_originText.Format(L"%s%d", IndexTexts::Symbol(IDS_MREF_SYM_NUMERO).GetString(), pkIdent);
  else
    m_originText = m_collection ? m_collection->ArchivName(archiveId) : CString();
}

void CMessungReferenz::ZeitzonenKorrekturSetzen(int minutes) {
  // Affects the displayed text alone; m_time stays as it is, so the finder index needs no update.
  m_zoneCorrection = minutes;
  ZeitTextBilden();
}

void CMessungReferenz::ExtraInfoSetzen(unsigned i, const CString& text) { m_extraInfo[i] = text; }

void CMessungReferenz::ExtraInfoSetzen(unsigned i, const CDatenReferenz* reference) {
  // Takes the text over, with no link to the reference kept; a null reference empties the info.
  m_extraInfo[i] = reference ? reference->TextWert() : CString();
}

void CMessungReferenz::ExtraInfoLeeren(unsigned i) { m_extraInfo[i].Empty(); }

void CMessungReferenz::SetzeVostrelMessung(bool on) {
  if (on)
    m_testProps |= kVostrelBit;
  else
    m_testProps &= ~kVostrelBit;
  // The collection is told even if the bit already had this value.
  if (m_indexedIn)
    m_indexedIn->ErgebnisVermerken(this);
}

// ------------------------------------------------------------ getters

const CString& CMessungReferenz::ExtraInfo(unsigned i) const {
  return i < kExtraInfos ? m_extraInfo[i] : m_unknownString;
}

const CString& CMessungReferenz::TabellenName(int table, std::int32_t id) const {
  // Static because a reference is returned. No collection gives this empty text, while id -1
  // within a collection gives the collection's placeholder.
  static const CString none;
  if (!m_collection)
    return none;
  if (id == -1)
    return m_collection->Platzhalter();
  switch (table) {
    case tabTyp: return m_collection->TypName(id);
    case tabBasistyp: return m_collection->BTypName(id);
    case tabPrfstd: return m_collection->PrfstdName(id);
    default: return m_collection->LinienName(id);
  }
}

const CString& CMessungReferenz::TypName() const { return TabellenName(tabTyp, m_typeId); }
const CString& CMessungReferenz::BasTypName() const { return TabellenName(tabBasistyp, m_baseTypeId); }
const CString& CMessungReferenz::PrfstdName() const { return TabellenName(tabPrfstd, m_benchId); }
const CString& CMessungReferenz::LinienName() const { return TabellenName(tabLinie, m_lineId); }

const CString& CMessungReferenz::BewertungText() const {
  return m_collection ? m_collection->BewertungName(m_result) : CIdNameDoubleMap::m_emptyString;
}

const CString& CMessungReferenz::MessArtText() const {
  return m_collection ? m_collection->MessartName(m_kind) : CIdNameDoubleMap::m_emptyString;
}

const CString& CMessungReferenz::TestPropsText() const {
  // Rebuilt on every call in a buffer of the record, so a reference from an earlier call shows the
  // new contents. Characters run from the lowest bit up: properties 5 give those of bits 0 and 2.
  m_testPropsText.Empty();
  for (unsigned bit = 0; bit < 32; ++bit)
    if (m_testProps & (1u << bit))
      m_testPropsText += TamrelStrings::TestPropBitChar(bit);
  return m_testPropsText;
}

CMessungGruppenInfo* CMessungReferenz::Gruppe() const {
  // Looked up by id each time rather than stored as a pointer; callers have to expect null.
  return m_groupId == -1 || !m_collection ? nullptr : m_collection->GruppeZu(m_groupId);
}

const CString& CMessungReferenz::GruppenName() const {
  const CMessungGruppenInfo* group = Gruppe();
  return group ? group->Name() : m_dashString;
}

bool CMessungReferenz::ArchivNamenNennen(CString& name) const {
  // On false the caller's name is left untouched.
  if (m_archiveId < 0 || !m_collection)
    return false;
  name = m_collection->ArchivName(m_archiveId);
  return true;
}

const CString& CMessungReferenz::MarkenText() const {
  // Three fixed positions for marked, focus and hidden, with a blank for each that is off, so the
  // marks line up between rows. Marked and hidden without focus gives symbol, blank, symbol.
  m_marksText.Empty();
  m_marksText += m_marked ? IndexTexts::Symbol(IDS_MREF_SYM_RAQUO) : CString(L" ");
  m_marksText += m_focus ? IndexTexts::Symbol(IDS_MREF_SYM_DOT) : CString(L" ");
  m_marksText += m_hidden ? IndexTexts::Symbol(IDS_MREF_SYM_TIMES) : CString(L" ");
  return m_marksText;
}

const CString& CMessungReferenz::InfoWert(int n) const {
  // The numbers are shared with InfoTitel, so values and titles have to keep the same order.
  // Numbers 15 to 17 map to extra infos 0 to 2, for example 16 to m_extraInfo[1].
  switch (n) {
    case 0: return m_timeText;
    case 1: return m_serial;
    case 2: return TypName();
    case 3: return BasTypName();
    case 4: return PrfstdName();
    case 5: return LinienName();
    case 6: return BewertungText();
    case 7: return MessArtText();
    case 8: return TestPropsText();
    case 9: return GruppenName();
    case 10: return MarkenText();
    case 11: return m_originText;
    case 12: return m_ordinalText;
    case 13: return m_thisLastText;
    case 14: return m_topErrorText;
    case 15:
    case 16:
    case 17: return m_extraInfo[n - 15];
    default: return m_unknownString;
  }
}

const CString& CMessungReferenz::InfoTitel(int n) const {
  return m_collection ? m_collection->InfoTitel(n) : CIdNameDoubleMap::m_emptyString;
}

namespace {
// The line cut to the caller's buffer of 256 characters.
wchar_t* MRefZeileKopieren(wchar_t* buffer, const CString& line) {
  // One place is kept for the terminator: a line of 300 characters is cut to 255, and a shorter
  // one is copied whole.
  const int n = std::min(line.GetLength(), CMessungReferenz::kDumpBuffer - 1);
  std::wmemcpy(buffer, line.GetString(), static_cast<std::size_t>(n));
  buffer[n] = L'\0';
  return buffer;
}
}  // namespace

wchar_t* CMessungReferenz::ToString(wchar_t* buffer) const {
  CString line;
  // TestPropsText and MarkenText can stand in one call because each fills its own buffer.
  line.Format(L"%s %20s %s %s %s %s | %s (%d) %s %s %s%s | %s %s %s %llu", m_timeText, m_serial, TypName(),
              BasTypName(), PrfstdName(), LinienName(), BewertungText(), m_topError, MessArtText(), TestPropsText(),
              m_ordinalText, m_thisLast ? IndexTexts::Symbol(IDS_MREF_SYM_BULLET) : CString(L" "), GruppenName(),
              MarkenText(), m_originText, static_cast<unsigned long long>(m_filePosition));
  return MRefZeileKopieren(buffer, line);
}

wchar_t* CMessungReferenz::ToStringHeader(wchar_t* buffer) const {
  CString line;
  // Follows the field order of ToString, so a change there needs the same change here. Title 14
  // stands in the brackets after 6, where the record line has the top error code.
  line.Format(L"%21s %20s %s %s %s %s | %s (%s) %s %s %s | %s %s %s %s", InfoTitel(0), InfoTitel(1), InfoTitel(2),
              InfoTitel(3), InfoTitel(4), InfoTitel(5), InfoTitel(6), InfoTitel(14), InfoTitel(7), InfoTitel(8),
              InfoTitel(12), InfoTitel(9), InfoTitel(10), L"Ident / Archiv", L"File Position");
  return MRefZeileKopieren(buffer, line);
}

// ------------------------------------------------------------ time text

void CMessungReferenz::ZeitTextBilden() {
  // The result is stored, so a change of the collection's format or zone shows only once this has
  // run again. Without a collection the standard format and PC time apply.
  const auto format = m_collection ? m_collection->ZeitFormat() : CMessungReferenzSammlung::zfStandard;
  const auto zone = m_collection ? m_collection->Zeitzone() : CMessungReferenzSammlung::zzPC;
  // UTC has one fixed layout and ignores the collection's time format.
  if (zone == CMessungReferenzSammlung::zzUTC) {
    m_timeText = MRefZeitFormat(m_time, 9);
    m_timeText.Replace(L".", L"   ");
    return;
  }
  std::int64_t shown = m_time;
  // Both values are in minutes, hence the 60. With a PC bias of -60 and a correction of -120 the
  // shown time moves by (-60 + 120) * 60 = 3600 seconds, one hour later. m_collection cannot be
  // null here, since a record without one uses zzPC.
  if (zone == CMessungReferenzSammlung::zzMessort)
    shown += static_cast<std::int64_t>(m_collection->PcZeitzonenBias() - m_zoneCorrection) * 60;
  if (format == CMessungReferenzSammlung::zfOhneSekunden)
    m_timeText = DateTimeFormat_Imp::UserDefaultFormat(CTime(shown), DateTimeFormat_Imp::dtf_DateTimeNoSeconds);
  else if (format == CMessungReferenzSammlung::zfIso)
    m_timeText = MRefZeitFormat(shown, 3);
  else
    m_timeText = DateTimeFormat_Imp::UserDefaultFormat(CTime(shown), DateTimeFormat_Imp::dtf_DateTime);
}

// ------------------------------------------------------------ CMessungGruppenInfo

CMessungGruppenInfo::~CMessungGruppenInfo() = default;
