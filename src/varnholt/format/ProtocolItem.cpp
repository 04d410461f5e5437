/*
 * Implements a single test value with its key, limit and optional curves, a light view of one, and
 * a list that groups such items by the mode part of their key. Values enter through setters or
 * from a binary record, are judged against the limit by the evaluation bits, and leave as a record
 * or an identification text. The list owns its items in two places: the groups in use and a pool
 * of spare ones, between which items move instead of being freed. Walks over the list use a pair
 * of group and item positions, which must be stepped past empty groups before it is used.
 */
#include "varnholt/format/ProtocolItem.h"

#include <cmath>

#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "varnholt/format/RecordIo.h"
#include "varnholt/format/StoreModule.h"

IMPLEMENT_DYNCREATE(CProtocolItem, CObject)

namespace {

const CString& EmptyText() {
  static const CString empty;
  return empty;
}

// The count is checked before the bytes are read, because it decides how much goes into the fixed
// buffer: 199 still fits, 200 is refused. On failure the output text keeps its former content,
// while the file position has already moved.
bool ReadRecordText(CFile& file, CString& out) {
  std::uint32_t n;
  if (!RecordIo::ReadU32(file, n) || n > CProtocolItem::kMaxRecordText)
    return false;
  char bytes[CProtocolItem::kMaxRecordText];
  if (!RecordIo::ReadExact(file, bytes, n))
    return false;
  // The bytes carry no terminator, so the length has to be passed along.
  out = DecodeText(bytes, n, CP_UTF8);
  return true;
}

// Cuts to the same limit that ReadRecordText enforces, so a long text is shortened rather than
// making the record unreadable. The count is taken from the encoded bytes, not from the characters
// of the text.
void WriteRecordText(CFile& file, const CString& text) {
  const std::string bytes = RecordIo::EncodeCut(text, CP_UTF8, CProtocolItem::kMaxRecordText);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(bytes.size()));
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// An owned curve object set from another one: dropped for null, assigned when
// present, copied when not.
template <class Owned, class Source>
void SetOwned(std::unique_ptr<Owned>& owned, const Source* source) {
  if (!source)
    owned.reset();
  else if (owned)
    *owned = *source;
  else
    owned = std::make_unique<Owned>(*source, true);
}

// Counterpart of SetOwned for a source of the plain curve type. A new object is created with the
// source's length only; the assignment below brings the content on both paths.
void SetFromStdCurve(std::unique_ptr<CSigCurveExt>& owned, const CSigCurve* source) {
  if (!source) {
    owned.reset();
    return;
  }
  if (!owned)
    owned = std::make_unique<CSigCurveExt>(source->XLen());
  *owned = *source;
}

}  // namespace

// ------------------------------------------------------------ CProtocolItem

CProtocolItem::CProtocolItem() { ResetValues(); }

// Delegates to the default constructor first, since the assignment skips curves and some other
// members, which therefore need their defaults beforehand.
CProtocolItem::CProtocolItem(const CProtocolItem& other) : CProtocolItem() { *this = other; }

CProtocolItem::~CProtocolItem() = default;

CProtocolItem& CProtocolItem::operator=(const CProtocolItem& other) {
  if (this == &other)
    return *this;
  m_palvorn = other.m_palvorn;
  m_entryNumber = other.m_entryNumber;
  m_type = other.m_type;
  m_measured = other.m_measured;
  m_label = other.m_label;
  m_longInstName = other.m_longInstName;
  m_value = other.m_value;
  m_limit = other.m_limit;
  m_average = other.m_average;
  m_position = other.m_position;
  m_unit = other.m_unit;
  m_specification = other.m_specification;
  m_evalMode = other.m_evalMode;
  m_defCode = other.m_defCode;
  m_extCode = other.m_extCode;
  m_defGroup = other.m_defGroup;
  m_priority = other.m_priority;
  // A curve the source lacks stays as it is.
  if (other.m_curve)
    SetCurve(other.m_curve.get());
  if (other.m_curveLimit)
    SetCurveLimit(other.m_curveLimit.get());
  if (other.m_track)
    SetTrack(other.m_track.get());
  if (other.m_trackLimit)
    SetTrackLimit(other.m_trackLimit.get());
  return *this;
}

// Takes over the key, texts and three numbers of the view and turns the item into a plain value
// without evaluation or defect code. The measured flag and owned curves are not touched.
CProtocolItem& CProtocolItem::operator=(const CMiniProtocolItem& view) {
  m_palvorn = view.Palvorn();
  m_unit = view.Unit();
  m_specification = view.Specification();
  m_value = view.Value();
  m_limit = view.Limit();
  m_position = view.Position();
  m_label.Empty();
  m_longInstName.Empty();
  m_entryNumber = 0;
  m_evalMode = 0;
  m_average = 0;
  m_defCode = 0;
  m_defGroup = 0;
  m_type = kPlainValue;
  return *this;
}

// Clears the results of a measurement but leaves key, label, type and position alone. With mode 0
// or only kFurtherEval set, limit and defect code go to 0 too; with mode 5 (kUpperLimit and
// kFurtherEval) the masked mode is 1, so both stay.
void CProtocolItem::ResetValues() {
  m_measured = 0;
  m_value = 0;
  m_average = 0;
  m_unit.Empty();
  m_specification.Empty();
  // A limit check set by the evaluation keeps its limit and code.
  if ((m_evalMode & ~kFurtherEval) == 0) {
    m_defCode = 0;
    m_limit = 0;
  }
  m_extCode = 0;
  m_defGroup = 0;
  m_priority = 0;
}

// Prepares a recycled item for a new key.
void CProtocolItem::Clear() {
  m_palvorn.clear();
  m_label.Empty();
  m_longInstName.Empty();
  m_type = kPlainValue;
  m_entryNumber = 0;
  // Must be zeroed before ResetValues runs, which would otherwise keep the old limit and defect
  // code of an item that had a limit check.
  m_evalMode = 0;
  m_toStore = 1;
  m_definition.Empty();
  ResetValues();
}

void CProtocolItem::SetDefectValues(int defCode, int extCode, int defGroup, int priority) {
  m_defCode = defCode;
  m_extCode = extCode;
  m_defGroup = defGroup;
  m_priority = priority;
}

void CProtocolItem::SetValues(float value, float limit, float average, float position, bool measured) {
  m_value = value;
  m_limit = limit;
  m_average = average;
  m_position = position;
  Measured(measured);
}

// The limit itself counts as fulfilled in both directions. With mode 3, value 5 and limit 4 the
// lower limit decides and the result is 1; with mode 1 the same numbers give 0. A mode of 0 or
// kFurtherEval alone gives -1.
int CProtocolItem::EvalOK() const {
  // Comparisons with NaN are false: not fulfilled.
  if (m_evalMode & kLowerLimit)
    return m_value >= m_limit ? 1 : 0;
  if (m_evalMode & kUpperLimit)
    return m_limit >= m_value ? 1 : 0;
  return -1;
}

// An object that already exists is assigned in place, so a pointer obtained earlier from GetCurve
// stays valid until null is passed. The argument is only read; ownership stays with the caller.
void CProtocolItem::SetCurve(const CSigCurveExt* curve) { SetOwned(m_curve, curve); }
void CProtocolItem::SetCurveLimit(const CSigCurveExt* curve) { SetOwned(m_curveLimit, curve); }
void CProtocolItem::SetStdCurve(const CSigCurve* curve) { SetFromStdCurve(m_curve, curve); }
void CProtocolItem::SetStdCurveLimit(const CSigCurve* curve) { SetFromStdCurve(m_curveLimit, curve); }
void CProtocolItem::SetTrack(const CSigPairs* track) { SetOwned(m_track, track); }
void CProtocolItem::SetTrackLimit(const CSigPairs* track) { SetOwned(m_trackLimit, track); }

void CProtocolItem::LetzteMessungLernen(float) {}

void CProtocolItem::NeueLernparameter(int, int, float) {}

bool CProtocolItem::operator==(const CProtocolItem& other) const {
  return m_type == other.m_type && m_palvorn == other.m_palvorn;
}

// Orders by type first and by key within a type, using the same two members as the equality test.
bool CProtocolItem::operator<(const CProtocolItem& other) const {
  if (m_type != other.m_type)
    return m_type < other.m_type;
  return m_palvorn < other.m_palvorn;
}

// The first part that differs decides. The mode does not take part, so two items of one type that
// differ only there compare as 0, unlike in operator==, which compares the whole key objects.
int CProtocolItem::operator%(const CProtocolItem& other) const {
  if (m_type != other.m_type)
    return m_type < other.m_type ? -1 : 1;
  const CPalvornMFC& a = m_palvorn;
  const CPalvornMFC& b = other.m_palvorn;
  // The accessors are overloaded as getter and setter under one name; the array's type picks the
  // const getters.
  const CString& (CPalvornMFC::*const parts[])() const = {&CPalvornMFC::Channel, &CPalvornMFC::Instrument,
                                                           &CPalvornMFC::Location, &CPalvornMFC::Parameter};
  for (const auto part : parts)
    if (const int c = CompareOrdinal((a.*part)(), (b.*part)()); c != 0)
      return c;
  return 0;
}

// With type 1, mode "A B", instrument "I", channel "2", location "L" and parameter "P:x" the
// result is "V/A_B/I/2/L/P_x". A type outside the switch gets no prefix and no slash for it, so
// its text starts with the mode.
CString CProtocolItem::IdentificationString() const {
  const wchar_t* prefix = L"";
  switch (m_type) {
    case 1: prefix = L"V/"; break;
    case 6: prefix = L"SC/"; break;
    case 10: prefix = L"C/"; break;
    case 18: prefix = L"ND/"; break;
    case 32: prefix = L"D/"; break;
    default: break;
  }
  CString text = CString(prefix) + m_palvorn.Mode() + L"/" + m_palvorn.Instrument() + L"/" + m_palvorn.Channel() +
                 L"/" + m_palvorn.Location() + L"/" + m_palvorn.Parameter();
  // Built in a buffer of 150 characters.
  if (text.GetLength() > 149)
    text = text.Left(149);
  for (int i = 1; i < text.GetLength(); ++i)
    if (text[i] == L' ' || text[i] == L':')
      text.SetAt(i, L'_');
  return text;
}

// Splits "V/M/I/C/L/P/Q" into prefix V, mode M, instrument I, channel C, location L and parameter
// "P/Q". A piece counts only when a slash ends it: "V/M/I" yields prefix and mode, and the rest of
// the key stays empty. Null gives an empty prefix and key.
void CProtocolItem::ParseIdentificationString(const wchar_t* text, CString& prefix, CPalvornMFC& key) {
  prefix.Empty();
  key.clear();
  if (!text)
    return;
  const CString all(text);
  // Prefix, mode, instrument, channel, location end at a slash; the
  // parameter takes the rest.
  void (CPalvornMFC::*const setters[])(const CString&) = {&CPalvornMFC::Mode, &CPalvornMFC::Instrument,
                                                          &CPalvornMFC::Channel, &CPalvornMFC::Location};
  int start = 0;
  for (int piece = 0; piece < 5; ++piece) {
    const int slash = all.Find(L'/', start);
    if (slash < 0)
      return;
    const CString part = all.Mid(start, slash - start);
    if (piece == 0)
      prefix = part;
    else
      (key.*setters[piece - 1])(part);
    start = slash + 1;
  }
  key.Parameter(all.Mid(start));
}

CPalvornMFC::Pattern CProtocolItem::pattern(const wchar_t* text) {
  CString prefix;
  CPalvornMFC key;
  ParseIdentificationString(text, prefix, key);
  return key.pattern();
}

// Fields are stored as they are read, so after a false return the item is partly overwritten and
// should not be used. The order of the reads is the file format and has to match InDateiSchreiben.
bool CProtocolItem::AusDateiLesen(CFile& file, int form) {
  CString location, instrument, parameter, mode, channel;
  if (!ReadRecordText(file, location) || !ReadRecordText(file, instrument) || !ReadRecordText(file, parameter) ||
      !ReadRecordText(file, mode) || !ReadRecordText(file, channel))
    return false;
  // The file order of the five texts differs from the parameter order of Assign.
  m_palvorn.Assign(mode, channel, location, instrument, parameter, L"");
  if (!RecordIo::ReadI32(file, m_entryNumber) || !RecordIo::ReadI32(file, m_type))
    return false;
  if (form == 0) {
    std::uint8_t reserved[16];
    if (!RecordIo::ReadExact(file, reserved, sizeof reserved))
      return false;
  }
  if (!ReadRecordText(file, m_label) || !ReadRecordText(file, m_longInstName))
    return false;
  // Form 0 carries the measured flag and form 1 the evaluation mode; whichever the form lacks
  // keeps its value in the item.
  if (form == 0) {
    std::int32_t measured, reserved;
    if (!RecordIo::ReadI32(file, measured) || !RecordIo::ReadI32(file, reserved))
      return false;
    Measured(measured != 0);
  } else if (!RecordIo::ReadI32(file, m_evalMode)) {
    return false;
  }
  // The && chain runs from left to right, which gives the file order, and stops at the first read
  // that fails.
  return RecordIo::ReadF32(file, m_value) && RecordIo::ReadF32(file, m_limit) &&
         RecordIo::ReadF32(file, m_average) && RecordIo::ReadF32(file, m_position) &&
         ReadRecordText(file, m_unit) && ReadRecordText(file, m_specification) &&
         RecordIo::ReadI32(file, m_defCode) && RecordIo::ReadI32(file, m_extCode) &&
         RecordIo::ReadI32(file, m_defGroup) && RecordIo::ReadI32(file, m_priority);
}

// Mirror of AusDateiLesen; a change to one side needs the same change in the other. The four zero
// words of form 0 are the 16 bytes the reader skips.
void CProtocolItem::InDateiSchreiben(CFile& file, int form) const {
  WriteRecordText(file, m_palvorn.Location());
  WriteRecordText(file, m_palvorn.Instrument());
  WriteRecordText(file, m_palvorn.Parameter());
  WriteRecordText(file, m_palvorn.Mode());
  WriteRecordText(file, m_palvorn.Channel());
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_entryNumber));
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_type));
  if (form == 0)
    for (int i = 0; i < 4; ++i)
      RecordIo::WriteU32(file, 0);
  WriteRecordText(file, m_label);
  WriteRecordText(file, m_longInstName);
  if (form == 0) {
    RecordIo::WriteU32(file, m_measured ? 1 : 0);
    RecordIo::WriteU32(file, 1);
  } else {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_evalMode));
  }
  for (const float v : {m_value, m_limit, m_average, m_position})
    RecordIo::WriteF32(file, v);
  WriteRecordText(file, m_unit);
  WriteRecordText(file, m_specification);
  for (const std::int32_t v : {m_defCode, m_extCode, m_defGroup, m_priority})
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(v));
}

// ------------------------------------------------------------ CMiniProtocolItem

CMiniProtocolItem::CMiniProtocolItem(const CProtocolItem& item) : CMiniProtocolItem(item, item, nullptr) {}

// The numbers are copied, so later changes in the values item do not show here. Unit,
// specification and key are only pointed to, so the texts item must outlive the view. The members
// are addressed directly because Unit() returns a copy, whose address would dangle.
CMiniProtocolItem::CMiniProtocolItem(const CProtocolItem& texts, const CProtocolItem& values, void* user)
    : m_value(values.Value()),
      m_limit(values.Limit()),
      m_position(values.Position()),
      m_unit(&texts.m_unit),
      m_specification(&texts.m_specification),
      m_palvorn(&texts.Palvorn()),
      m_user(user) {}

// A default-constructed view has null pointers and answers with a shared empty text, so callers
// get a valid reference either way.
const CString& CMiniProtocolItem::Unit() const { return m_unit ? *m_unit : EmptyText(); }

const CString& CMiniProtocolItem::Specification() const {
  return m_specification ? *m_specification : EmptyText();
}

const CPalvornMFC& CMiniProtocolItem::Palvorn() const {
  static const CPalvornMFC empty;
  return m_palvorn ? *m_palvorn : empty;
}

// Exchanges numbers and pointers only; the items behind the two views are not changed.
void CMiniProtocolItem::swap(CMiniProtocolItem& other) { std::swap(*this, other); }

// ------------------------------------------------------------ CProtocolItemList

CProtocolItemList::~CProtocolItemList() {
  for (POSITION p = m_pool.GetHeadPosition(); p;)
    delete m_pool.GetNext(p);
  for (POSITION g = m_groups.GetHeadPosition(); g;) {
    CIdObList* group = Group(g, m_groups);
    m_groups.GetNext(g);
    for (POSITION p = group->items.GetHeadPosition(); p;)
      delete group->items.GetNext(p);
    delete group;
  }
}

// Does not look for an existing item with this key; FindOrAdd does. The new item goes to the end
// of the group named after the key's mode, and the group is created when its name is new. The list
// keeps ownership of the returned item.
CProtocolItem* CProtocolItemList::AddNewItem(const CPalvornMFC& key) {
  CProtocolItem* item = m_pool.IsEmpty() ? new CProtocolItem : static_cast<CProtocolItem*>(m_pool.RemoveTail());
  // RemoveAt hands items to the pool with their old content, so clearing has to happen here, and
  // before the key is set because Clear wipes the key.
  item->Clear();
  item->Palvorn(key);
  CIdObList* target = nullptr;
  for (POSITION g = m_groups.GetHeadPosition(); g && !target;) {
    CIdObList* group = Group(g, m_groups);
    m_groups.GetNext(g);
    if (group->name == key.Mode())
      target = group;
  }
  if (!target) {
    target = new CIdObList;
    target->name = key.Mode();
    m_groups.AddTail(target);
  }
  target->items.AddTail(item);
  return item;
}

template <class F>
void CProtocolItemList::ForSelectedGroups(const CPalvornMFC& pattern, F&& visit) const {
  const bool all = pattern.Mode() == CPalvornMFC::Asterisk();
  for (POSITION g = m_groups.GetHeadPosition(); g;) {
    const CIdObList* group = Group(g, m_groups);
    m_groups.GetNext(g);
    if (all || group->name == pattern.Mode()) {
      if (!visit(*group))
        return;
    }
  }
}

// The type test wants every bit of the mask: type 1 fails mask 3, while mask 0 lets any type
// through.
bool CProtocolItemList::Passes(const CProtocolItem& item, const CPalvornMFC& pattern, bool measuredOnly,
                               int typeMask, bool toStoreOnly) {
  return (!measuredOnly || item.IsMeasured()) && item.IsOfType(typeMask) && (!toStoreOnly || item.ToStore()) &&
         item.Palvorn().matchesPattern(pattern);
}

// Returns the first match in group order, then in the order the items were added, or null.
CProtocolItem* CProtocolItemList::Find(const CPalvornMFC& pattern) const {
  CProtocolItem* found = nullptr;
  ForSelectedGroups(pattern, [&](const CIdObList& group) {
    for (POSITION p = group.items.GetHeadPosition(); p;) {
      auto* item = static_cast<CProtocolItem*>(group.items.GetNext(p));
      if (item->Palvorn().matchesPattern(pattern)) {
        found = item;
        return false;
      }
    }
    return true;
  });
  return found;
}

// Null is a regular result: a key with wildcards that matches nothing cannot become an item.
CProtocolItem* CProtocolItemList::FindOrAdd(const CPalvornMFC& key) {
  if (CProtocolItem* item = Find(key))
    return item;
  return key.isPattern() ? nullptr : AddNewItem(key);
}

// Appends to the output without emptying it, so results of several patterns can be collected.
void CProtocolItemList::FindItems(std::vector<CProtocolItem*>& out, const CPalvornMFC& pattern, bool measuredOnly,
                                  int typeMask, bool toStoreOnly) const {
  ForSelectedGroups(pattern, [&](const CIdObList& group) {
    for (POSITION p = group.items.GetHeadPosition(); p;) {
      auto* item = static_cast<CProtocolItem*>(group.items.GetNext(p));
      if (Passes(*item, pattern, measuredOnly, typeMask, toStoreOnly))
        out.push_back(item);
    }
    return true;
  });
}

CProtocolItemList::Position CProtocolItemList::GetHeadPosition() const {
  Position position;
  position.group = m_groups.GetHeadPosition();
  if (position.group)
    position.item = Group(position.group, m_groups)->items.GetHeadPosition();
  NextPositionValid(position);
  return position;
}

// Moves a position whose item part has run out to the next group that has items. With an empty
// group A followed by a filled B, (A, null) becomes (B, first item of B). When no group is left,
// both parts are null.
bool CProtocolItemList::NextPositionValid(Position& position) const {
  while (position.group && !position.item) {
    m_groups.GetNext(position.group);
    if (position.group)
      position.item = Group(position.group, m_groups)->items.GetHeadPosition();
  }
  return position.item != nullptr;
}

CProtocolItem* CProtocolItemList::GetNext(Position& position) const {
  if (!NextPositionValid(position))
    return nullptr;
  auto* item = static_cast<CProtocolItem*>(Group(position.group, m_groups)->items.GetNext(position.item));
  // Steps on at once after the last item of a group, so that IsValid on the position already tells
  // whether another item follows.
  NextPositionValid(position);
  return item;
}

CProtocolItem* CProtocolItemList::GetAt(const Position& position) const {
  if (!position.group || !position.item)
    return nullptr;
  return static_cast<CProtocolItem*>(Group(position.group, m_groups)->items.GetAt(position.item));
}

// Leaves the position on the match instead of behind it. The caller has to move on with GetNext or
// RemoveAt, or the next call finds the same item again.
bool CProtocolItemList::NextPositionLike(Position& position, const CPalvornMFC& pattern, bool measuredOnly,
                                         int typeMask, bool toStoreOnly) const {
  while (NextPositionValid(position)) {
    if (Passes(*GetAt(position), pattern, measuredOnly, typeMask, toStoreOnly))
      return true;
    Group(position.group, m_groups)->items.GetNext(position.item);
  }
  return false;
}

bool CProtocolItemList::RemoveAt(Position& position, bool destroy) {
  if (!position.IsValid() || !position.item)
    return false;
  CObList& items = Group(position.group, m_groups)->items;
  const POSITION at = position.item;
  // The position has to advance before the removal, which invalidates the old one. It may then
  // stand at the end of its group, where GetAt gives null until NextPositionValid or GetNext moves
  // it on.
  auto* item = static_cast<CProtocolItem*>(items.GetNext(position.item));
  items.RemoveAt(at);
  if (destroy)
    delete item;
  else
    m_pool.AddTail(item);
  return true;
}

// Counts the items in groups; pooled ones are reported by GetUnusedCount.
int CProtocolItemList::GetCount() const {
  int count = 0;
  for (POSITION g = m_groups.GetHeadPosition(); g;)
    count += static_cast<int>(static_cast<const CIdObList*>(m_groups.GetNext(g))->items.GetCount());
  return count;
}

int CProtocolItemList::GetMeasuredCount() const {
  int count = 0;
  for (Position p = GetHeadPosition(); CProtocolItem* item = GetNext(p);)
    count += item->IsMeasured() ? 1 : 0;
  return count;
}

// Empties the groups but keeps them with their names, so the next filling finds them again.
// Pointers to items remain valid memory, yet AddNewItem will hand the same objects out under other
// keys.
void CProtocolItemList::CleanAll() {
  for (POSITION g = m_groups.GetHeadPosition(); g;) {
    CIdObList* group = Group(g, m_groups);
    m_groups.GetNext(g);
    while (!group->items.IsEmpty()) {
      auto* item = static_cast<CProtocolItem*>(group->items.RemoveHead());
      item->Clear();
      m_pool.AddTail(item);
    }
  }
}

void CProtocolItemList::ResetAll() {
  for (Position p = GetHeadPosition(); CProtocolItem* item = GetNext(p);)
    item->ResetValues();
}

void CProtocolItemList::SetValues(CProtocolItem*, float, float, float, float, const CString&, int, bool) {}
