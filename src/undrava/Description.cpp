/*
 * Gives typed views onto plain description records and owners that carry such a record themselves.
 * A view holds pointers into a record, so setters write straight to it and assigning one view to
 * another copies record contents, not the binding. CDescriptionInterface binds one x view and one
 * y view to each of the 32 slots; inserting or removing axes or channels moves the records beneath
 * those fixed views. An owner pairs a record holder with a view bound to its own m_pod, then calls
 * _construct, with false to write defaults or with true to keep the contents. A view that was
 * moved from holds null pointers and must not be used again.
 */
#include "undrava/Description.h"

#include <cstring>

template class CPODHolder<SDescriptionPOD>;
template class CPODOwner<SChannelDescriptionPOD>;
template class CPODOwner<SXChannelDescriptionPOD>;
template class CPODOwner<SYChannelDescriptionPOD>;
template class CPODOwner<SDescriptionPOD>;

namespace DescriptionSlots {

// One view per slot, each built in its place.
template <class TView, class TPOD, std::size_t... I>
std::array<TView, sizeof...(I)> Bind(TPOD* slots, std::index_sequence<I...>) {
  // Expands to TView(slots[0]), TView(slots[1]) and so on, so element i of the array refers to
  // slot i for as long as the array lives.
  return {{TView(slots[I])...}};
}

// Moves count records from slot from to slot to, keeping inside the 32 slots:
// what would land beyond the last slot is dropped.
template <class TPOD>
void Move(TPOD* slots, std::uint32_t from, std::uint32_t to, std::uint32_t count) {
  // Also keeps the subtraction below from wrapping, since both indices are then less than the slot
  // count.
  if (from >= kDescriptionSlots || to >= kDescriptionSlots)
    return;
  // The higher of the two positions limits the count for both reading and writing. From 2 to 5
  // with count 30 leaves room for 32 - 5 = 27 records, so the last three are dropped.
  const std::uint32_t room = kDescriptionSlots - (from > to ? from : to);
  if (count > room)
    count = room;
  // Source and target overlap whenever the shift is smaller than the count, so this has to be
  // memmove and not memcpy.
  if (count)
    std::memmove(slots + to, slots + from, count * sizeof(TPOD));
}

}  // namespace DescriptionSlots

// ---------------------------------------------------------------------------
// CChannelDescriptionInterface

CChannelDescriptionInterface::CChannelDescriptionInterface(SChannelDescriptionPOD& pod)
    : m_channelptr(&pod), m_unit(pod.Unit) {}

// Takes over the binding to the record; the record itself stays where it is.
CChannelDescriptionInterface::CChannelDescriptionInterface(CChannelDescriptionInterface&& other) noexcept
    : m_channelptr(other.m_channelptr), m_unit(std::move(other.m_unit)) {
  other.m_channelptr = nullptr;
}

CChannelDescriptionInterface::~CChannelDescriptionInterface() = default;

// With keep set the record's own fields stay as they are and only the unit view is told. Otherwise
// the id becomes -1, the value FindAppSigId refuses to search for.
void CChannelDescriptionInterface::_construct(bool keep) {
  m_unit._construct(keep);
  if (!keep)
    m_channelptr->AppSigId = -1;
}

// Copies what the other view points at. The pointers of both views stay as they were, so later
// changes to one record do not show in the other.
CChannelDescriptionInterface& CChannelDescriptionInterface::operator=(const CChannelDescriptionInterface& other) {
  return *this = *other.m_channelptr;
}

CChannelDescriptionInterface& CChannelDescriptionInterface::operator=(const SChannelDescriptionPOD& pod) {
  // The check compares record addresses, so two different views onto the same record also count as
  // self-assignment.
  if (m_channelptr != &pod)
    std::memmove(m_channelptr, &pod, sizeof pod);
  return *this;
}

// ---------------------------------------------------------------------------
// CXChannelDescriptionInterface

CXChannelDescriptionInterface::CXChannelDescriptionInterface(SXChannelDescriptionPOD& pod)
    : CChannelDescriptionInterface(pod.Channel), m_xptr(&pod) {}

// Moving the base part first is fine: it takes only the channel pointer and the unit, and
// other.m_xptr is still intact when it is read.
CXChannelDescriptionInterface::CXChannelDescriptionInterface(CXChannelDescriptionInterface&& other) noexcept
    : CChannelDescriptionInterface(std::move(other)), m_xptr(other.m_xptr) {
  other.m_xptr = nullptr;
}

CXChannelDescriptionInterface::~CXChannelDescriptionInterface() = default;

void CXChannelDescriptionInterface::_construct(bool keep) {
  CChannelDescriptionInterface::_construct(keep);
  if (keep)
    return;
  // Default axis: an empty range starting at 0 with step 1, which keeps the division in Idx
  // defined.
  m_xptr->Length = 0;
  m_xptr->BeginIdx = 0;
  m_xptr->EndIdx = 0;
  m_xptr->X0 = 0.0f;
  m_xptr->Delta = 1.0f;
}

CXChannelDescriptionInterface& CXChannelDescriptionInterface::operator=(const CXChannelDescriptionInterface& other) {
  return *this = *other.m_xptr;
}

CXChannelDescriptionInterface& CXChannelDescriptionInterface::operator=(const SXChannelDescriptionPOD& pod) {
  if (m_xptr != &pod)
    std::memmove(m_xptr, &pod, sizeof pod);
  return *this;
}

// Setting the length also selects the whole axis again: an earlier BeginIdx and EndIdx are lost.
// X0 and Delta stay.
void CXChannelDescriptionInterface::Len(std::uint32_t n) {
  m_xptr->Length = n;
  m_xptr->BeginIdx = 0;
  m_xptr->EndIdx = n;
}

// The x value of the first selected element, not of element 0. With X0 = 10, Delta = 0.5 and
// BeginIdx = 4 it is 12.
float CXChannelDescriptionInterface::Start() const {
  return m_xptr->X0 + static_cast<float>(m_xptr->BeginIdx) * m_xptr->Delta;
}

// Shifts X0 so that the element at BeginIdx lands on start; the selection and the step stay. With
// Delta = 0.5 and BeginIdx = 4, a start of 20 gives X0 = 18.
void CXChannelDescriptionInterface::Start(float start) {
  m_xptr->X0 = start - static_cast<float>(m_xptr->BeginIdx) * m_xptr->Delta;
}

// Counts one full step per element: 100 elements at Delta 0.01 span 1.0, not 0.99.
float CXChannelDescriptionInterface::XLen() const { return static_cast<float>(Len()) * m_xptr->Delta; }

// A fractional index counted from element 0, not from BeginIdx, neither rounded nor limited to the
// axis. With X0 = 10 and Delta = 0.5, x = 12.25 gives 4.5 and x = 9 gives -2. Delta must not be 0.
float CXChannelDescriptionInterface::Idx(float x) const { return (x - m_xptr->X0) / m_xptr->Delta; }

// The selected range and the channel id take no part: two axes with the same grid and unit are
// equal even if different parts of them are selected. The floats are compared exactly, without
// tolerance.
bool CXChannelDescriptionInterface::operator==(const CXChannelDescriptionInterface& other) const {
  const SXChannelDescriptionPOD& a = *m_xptr;
  const SXChannelDescriptionPOD& b = *other.m_xptr;
  return a.Length == b.Length && a.X0 == b.X0 && a.Delta == b.Delta && m_unit == other.m_unit;
}

// ---------------------------------------------------------------------------
// CYChannelDescriptionInterface

CYChannelDescriptionInterface::CYChannelDescriptionInterface(SYChannelDescriptionPOD& pod)
    : CChannelDescriptionInterface(pod.Channel), m_yptr(&pod) {}

CYChannelDescriptionInterface::CYChannelDescriptionInterface(CYChannelDescriptionInterface&& other) noexcept
    : CChannelDescriptionInterface(std::move(other)), m_yptr(other.m_yptr) {
  other.m_yptr = nullptr;
}

CYChannelDescriptionInterface::~CYChannelDescriptionInterface() = default;

void CYChannelDescriptionInterface::_construct(bool keep) {
  CChannelDescriptionInterface::_construct(keep);
  if (keep)
    return;
  // Default channel: no coding, no flags and a gauge of 1.
  m_yptr->Coordinate = 0;
  m_yptr->ChannelCoding = ccNone;
  m_yptr->CodingFlags = 0;
  m_yptr->Gauge = 1.0f;
}

CYChannelDescriptionInterface& CYChannelDescriptionInterface::operator=(const CYChannelDescriptionInterface& other) {
  return *this = *other.m_yptr;
}

CYChannelDescriptionInterface& CYChannelDescriptionInterface::operator=(const SYChannelDescriptionPOD& pod) {
  if (m_yptr != &pod)
    std::memmove(m_yptr, &pod, sizeof pod);
  return *this;
}

// The mask may hold several bits; bits outside it keep their state.
void CYChannelDescriptionInterface::SetCodingFlag(std::uint32_t mask, bool on) {
  m_yptr->CodingFlags = on ? (m_yptr->CodingFlags | mask) : (m_yptr->CodingFlags & ~mask);
}

// Replaces the whole flag word, so a sub-channel mark left by SetTisChannels goes too and the id
// counts as one 32-bit value again.
void CYChannelDescriptionInterface::SetFloatChannel(std::int32_t id) {
  m_yptr->ChannelCoding = ccFloat;
  m_yptr->CodingFlags = 0;
  m_channelptr->AppSigId = id;
  m_yptr->Coordinate = 0;
}

// Overwrites all flags, cfSubChans included, but leaves the coding and the id to the caller.
void CYChannelDescriptionInterface::set_tis_channel(bool option) {
  m_yptr->CodingFlags = option ? std::uint32_t(cfOption64) : 0u;
  m_yptr->Coordinate = 0;
}

void CYChannelDescriptionInterface::SetTisChannels(std::int32_t lowId, std::int32_t highId, bool option) {
  // Must come before cfSubChans is added, because it resets the flag word.
  set_tis_channel(option);
  m_yptr->CodingFlags |= cfSubChans;
  m_yptr->ChannelCoding = ccTis24;
  // Both ids are cut to 16 bits and share one word: high 5 and low 7 give 0x00050007. The cast to
  // unsigned keeps a negative low id from spreading its sign into the high half; -1 is stored as
  // 0xFFFF.
  const std::uint32_t high = static_cast<std::uint16_t>(highId);
  const std::uint32_t low = static_cast<std::uint16_t>(lowId);
  m_channelptr->AppSigId = static_cast<std::int32_t>((high << 16) | low);
}

// Stores one undivided id: cfSubChans is cleared with the other old flags. TisMode later tells the
// four combinations of the two options apart.
void CYChannelDescriptionInterface::SetRIEChannel(std::int32_t id, bool option32, bool option64) {
  m_yptr->CodingFlags = (option64 ? std::uint32_t(cfOption64) : 0u) + (option32 ? std::uint32_t(cfOption32) : 0u);
  m_yptr->Coordinate = 0;
  m_yptr->ChannelCoding = ccRIE;
  m_channelptr->AppSigId = id;
}

// The high half is read as a signed 16-bit number, so 0xFFFF comes back as -1.
std::int16_t CYChannelDescriptionInterface::AppSigIdHwChan() const {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(m_channelptr->AppSigId) >> 16);
}

// Replaces the high half only; bits of id above the low 16 are shifted out.
void CYChannelDescriptionInterface::AppSigIdHwChan(std::int32_t id) {
  const std::uint32_t word = static_cast<std::uint32_t>(m_channelptr->AppSigId);
  m_channelptr->AppSigId = static_cast<std::int32_t>((word & 0xFFFFu) | (static_cast<std::uint32_t>(id) << 16));
}

// Unlike the high half, this one is read unsigned, 0 to 65534, with 0xFFFF standing for -1.
std::int32_t CYChannelDescriptionInterface::AppSigIdLwChan() const {
  const std::uint32_t low = static_cast<std::uint32_t>(m_channelptr->AppSigId) & 0xFFFFu;
  return low == 0xFFFFu ? -1 : static_cast<std::int32_t>(low);
}

// Masking id keeps a negative value from overwriting the high half: -1 stores 0xFFFF there and
// nothing else.
void CYChannelDescriptionInterface::AppSigIdLwChan(std::int32_t id) {
  const std::uint32_t word = static_cast<std::uint32_t>(m_channelptr->AppSigId);
  m_channelptr->AppSigId = static_cast<std::int32_t>((word & 0xFFFF0000u) | (static_cast<std::uint32_t>(id) & 0xFFFFu));
}

// Works on the two values alone, without a record. The 32 option matters only for ccRIE; with
// ccTis24 it is ignored.
CYChannelDescriptionInterface::ETisMode CYChannelDescriptionInterface::TisMode(std::uint32_t coding,
                                                                               std::uint32_t flags) {
  const bool option64 = (flags & cfOption64) != 0;
  const bool option32 = (flags & cfOption32) != 0;
  if (coding == ccTis24)
    return option64 ? tmTis24Option64 : tmTis24;
  if (coding == ccRIE) {
    if (option64)
      return option32 ? tmRieBothOptions : tmRieOption64;
    return option32 ? tmRieOption32 : tmRie;
  }
  return tmNone;
}

// ---------------------------------------------------------------------------
// CDescriptionInterface

CDescriptionInterface::CDescriptionInterface(SDescriptionPOD& pod)
    : CPODHolder(pod),
      m_x(DescriptionSlots::Bind<CXChannelDescriptionInterface>(pod.X, std::make_index_sequence<kDescriptionSlots>{})),
      m_y(DescriptionSlots::Bind<CYChannelDescriptionInterface>(pod.Y, std::make_index_sequence<kDescriptionSlots>{})) {}

// The source's pointer becomes null; the new views are bound to the record
// taken over.
CDescriptionInterface::CDescriptionInterface(CDescriptionInterface&& other) noexcept
    : CPODHolder(std::move(other)),
      m_x(DescriptionSlots::Bind<CXChannelDescriptionInterface>(m_podptr->X,
                                                                std::make_index_sequence<kDescriptionSlots>{})),
      m_y(DescriptionSlots::Bind<CYChannelDescriptionInterface>(m_podptr->Y,
                                                                std::make_index_sequence<kDescriptionSlots>{})) {}

CDescriptionInterface::~CDescriptionInterface() = default;

// Runs over all 32 slots, not just those in use, so slots that are counted in later already hold
// defaults.
void CDescriptionInterface::_construct(bool keep) {
  for (std::uint32_t i = 0; i < kDescriptionSlots; ++i) {
    m_x[i]._construct(keep);
    m_y[i]._construct(keep);
  }
  if (keep)
    return;
  m_podptr->SignalCoding = scMultiplexed;
  m_podptr->XDims = 0;
  m_podptr->YDims = 0;
}

// The views stay bound to this record's slots, which now hold the copy.
CDescriptionInterface& CDescriptionInterface::operator=(const SDescriptionPOD& pod) {
  if (m_podptr != &pod)
    std::memmove(m_podptr, &pod, sizeof pod);
  return *this;
}

CDescriptionInterface& CDescriptionInterface::operator=(const CDescriptionInterface& other) {
  return *this = *other.m_podptr;
}

// Channels times the selected length of each axis: 2 channels over ranges of 100 and 50 give
// 10000. Without axes the result is the channel count, an empty range makes it 0, and so does any
// other coding. The product is 32 bits wide and must fit there.
std::uint32_t CDescriptionInterface::elements() const {
  const std::uint32_t coding = m_podptr->SignalCoding;
  if (coding != scMultiplexed && coding != scBlocked)
    return 0;
  std::uint32_t n = m_podptr->YDims;
  for (std::uint32_t k = 0, axes = XSlots(); k < axes; ++k)
    n *= m_podptr->X[k].EndIdx - m_podptr->X[k].BeginIdx;
  return n;
}

// Distance in elements between neighbours along an axis. With 2 channels and ranges of 100 and 50,
// multiplexed data gives 2 for axis 0 and 200 for axis 1, as the channels lie innermost; blocked
// data gives 1 and 100. Asking for axis 2 of the blocked data gives 5000, the size of one
// channel's block.
std::uint32_t CDescriptionInterface::stride(std::uint32_t axis) const {
  std::uint32_t n;
  if (m_podptr->SignalCoding == scMultiplexed)
    n = m_podptr->YDims;
  else if (m_podptr->SignalCoding == scBlocked)
    n = 1;
  else
    return 0;
  // Multiplies the ranges of the axes before the given one. The bound is the slot count, not
  // XDims, so the caller has to keep axis within the axes in use.
  for (std::uint32_t k = 0, axes = axis < kDescriptionSlots ? axis : kDescriptionSlots; k < axes; ++k)
    n *= m_podptr->X[k].EndIdx - m_podptr->X[k].BeginIdx;
  return n;
}

// Returns the first matching channel at or after start, or -1. Passing the last result plus 1
// continues the search.
std::int32_t CDescriptionInterface::FindAppSigId(std::int32_t id, std::int32_t start) const {
  const std::int32_t channels = static_cast<std::int32_t>(YSlots());
  // -1 marks a channel without an id, so looking for it finds nothing instead of the first unset
  // channel.
  if (id == -1 || start >= channels)
    return -1;
  for (std::int32_t j = start < 0 ? 0 : start; j < channels; ++j) {
    const CYChannelDescriptionInterface& y = m_y[j];
    if (y.AppSigId() == id)
      return j;
    // A channel with two packed ids answers to either half as well as to the whole word:
    // 0x00050007 is found by 5, by 7 and by 327687.
    if (y.HasSubChans() && (y.AppSigIdHwChan() == id || y.AppSigIdLwChan() == id))
      return j;
  }
  return -1;
}

// The opened slots keep copies of the records moved away from them.
void CDescriptionInterface::XInsert(std::uint32_t pos, std::uint32_t n) {
  if (n == 0)
    return;
  // With 3 axes, pos 1 and n 2, slots 1 and 2 move to 3 and 4 and the count becomes 5. At or
  // behind the end nothing has to move and only the count grows.
  if (pos < m_podptr->XDims)
    DescriptionSlots::Move(m_podptr->X, pos, pos + n, m_podptr->XDims - pos);
  m_podptr->XDims += n;
}

void CDescriptionInterface::XRemove(std::uint32_t pos, std::uint32_t n) {
  if (n == 0)
    return;
  // With 5 axes, pos 1 and n 2, slots 3 and 4 move to 1 and 2. When the removed part reaches the
  // end, lowering the count is enough. Expects pos + n to stay within XDims.
  if (pos + n < m_podptr->XDims)
    DescriptionSlots::Move(m_podptr->X, pos + n, pos, m_podptr->XDims - pos - n);
  // Records behind the new end are not cleared.
  m_podptr->XDims -= n;
}

void CDescriptionInterface::YInsert(std::uint32_t pos, std::uint32_t n) {
  if (n == 0)
    return;
  // As for the axes: the views stay on their slots, so after the move m_y[pos + n] shows the
  // channel that m_y[pos] showed before.
  if (pos < m_podptr->YDims)
    DescriptionSlots::Move(m_podptr->Y, pos, pos + n, m_podptr->YDims - pos);
  m_podptr->YDims += n;
}

void CDescriptionInterface::YRemove(std::uint32_t pos, std::uint32_t n) {
  if (n == 0)
    return;
  // Closes the gap from behind; channel indices above the removed part drop by n, so indices kept
  // by a caller have to be looked up again.
  if (pos + n < m_podptr->YDims)
    DescriptionSlots::Move(m_podptr->Y, pos + n, pos, m_podptr->YDims - pos - n);
  m_podptr->YDims -= n;
}

bool CDescriptionInterface::size_eq(const CDescriptionInterface& other) const {
  return m_podptr->XDims == other.m_podptr->XDims && m_podptr->YDims == other.m_podptr->YDims;
}

bool CDescriptionInterface::operator==(const CDescriptionInterface& other) const {
  // Equal dimensions are settled first, so the loops below can use this object's counts for both
  // sides.
  if (m_podptr->SignalCoding != other.m_podptr->SignalCoding || !size_eq(other))
    return false;
  for (std::uint32_t i = 0, axes = XSlots(); i < axes; ++i)
    if (m_x[i] != other.m_x[i])
      return false;
  // Channels are compared by unit only; ids, coding, flags and gauge may differ.
  for (std::uint32_t j = 0, channels = YSlots(); j < channels; ++j)
    if (m_y[j].Unit() != other.m_y[j].Unit())
      return false;
  return true;
}

// ---------------------------------------------------------------------------
// Owners

CChannelDescription::CChannelDescription() : CPODOwner(), CChannelDescriptionInterface(CPODOwner::m_pod) {
  // The view base has just been bound to the own m_pod, so this writes the defaults there.
  _construct(false);
}

CChannelDescription::CChannelDescription(const SChannelDescriptionPOD& pod)
    : CPODOwner(pod), CChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

// Only the record comes from other. The view part is bound anew to the own m_pod; taking over
// other's pointers would tie this object to a record it does not own.
CChannelDescription::CChannelDescription(const CChannelDescription& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CChannelDescription::CChannelDescription(const CChannelDescriptionInterface& view)
    : CPODOwner(*view.pod_ptr()), CChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CChannelDescription::~CChannelDescription() = default;

// Assigns the owner part only. The view part needs nothing, since its pointers already lead to the
// own m_pod.
CChannelDescription& CChannelDescription::operator=(const CChannelDescription& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

CXChannelDescription::CXChannelDescription() : CPODOwner(), CXChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(false);
}

CXChannelDescription::CXChannelDescription(const SXChannelDescriptionPOD& pod)
    : CPODOwner(pod), CXChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CXChannelDescription::CXChannelDescription(const CXChannelDescription& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CXChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

// Passes on the record behind the view, not its binding.
CXChannelDescription::CXChannelDescription(const CXChannelDescriptionInterface& view)
    : CPODOwner(*view.pod_ptr()), CXChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CXChannelDescription::~CXChannelDescription() = default;

CXChannelDescription& CXChannelDescription::operator=(const CXChannelDescription& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

CYChannelDescription::CYChannelDescription() : CPODOwner(), CYChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(false);
}

CYChannelDescription::CYChannelDescription(const SYChannelDescriptionPOD& pod)
    : CPODOwner(pod), CYChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CYChannelDescription::CYChannelDescription(const CYChannelDescription& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CYChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CYChannelDescription::CYChannelDescription(const CYChannelDescriptionInterface& view)
    : CPODOwner(*view.pod_ptr()), CYChannelDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CYChannelDescription::~CYChannelDescription() = default;

CYChannelDescription& CYChannelDescription::operator=(const CYChannelDescription& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

CDescription::CDescription() : CPODOwner(), CDescriptionInterface(CPODOwner::m_pod) { _construct(false); }

CDescription::CDescription(const SDescriptionPOD& pod) : CPODOwner(pod), CDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CDescription::CDescription(const CDescription& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

// The cast picks the holder part of the view for CPODOwner; the 64 slot views are then bound to
// the own record.
CDescription::CDescription(const CDescriptionInterface& view)
    : CPODOwner(static_cast<const CPODHolder<SDescriptionPOD>&>(view)), CDescriptionInterface(CPODOwner::m_pod) {
  _construct(true);
}

CDescription::~CDescription() = default;

// Goes through the view, whose address check turns self-assignment into a no-op; the slot views
// stay bound to the own record.
CDescription& CDescription::operator=(const CDescription& other) {
  CDescriptionInterface::operator=(other);
  return *this;
}

// Accepts a view onto this very record as well, in which case nothing is copied.
CDescription& CDescription::operator=(const CDescriptionInterface& view) {
  CDescriptionInterface::operator=(view);
  return *this;
}
