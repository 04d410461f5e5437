/*
 * Keeps an index that groups references to measurements into boxes and finds a box by its type and
 * key fields. A container hands out boxes from a pool and files them under instrument, under
 * instrument and parameter, and in a hash table over type and key; a box holds its references in a
 * pool array plus a directory from measurement to reference. Boxes and references are parked and
 * reused instead of freed, so each is reset when it is taken again. A box that outgrows its short
 * array gains a place register, which must then follow each change of the array's order.
 */
#include "varnholt/index/DatenReferenz.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>
#include <string_view>

#include "varnholt/index/IndexTexts.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzPlaetze.h"
#include "varnholt/index/MessungReferenzSammlung.h"
#include "varnholt/index/ObjektPool.h"
#include "varnholt/index/StringClavis.h"

IMPLEMENT_DYNAMIC(CDatenReferenz, CObject)
IMPLEMENT_DYNAMIC(CDatenReferenzBox, CObject)

namespace {

constexpr std::size_t kDrefStart = 256;
// Slots a box makes at first: most boxes of an index hold one reference per
// measurement of an archive or two.
constexpr std::size_t kDrefErsteSlots = 16;
constexpr std::size_t kDrefBoxStart = 16;
// Up to this many references a box keeps no place register (three arrays of
// its own): most boxes of an index hold one reference per measurement of an
// archive, and a search through their short array costs less than keeping it.
constexpr std::uint32_t kKleineBox = 64;

// Handed out by reference when a reference has no box or a box has no collection, so callers get
// an object that outlives the call.
const CClavis kDrefKeinClavis;
const CString kDrefKeinText;

// Three-way compare for plain numbers. Swapping the arguments reverses the order, and a NaN gives
// 0 against any number because both tests fail.
template <class T>
int DrefVergleich(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

using IndexTexts::TextVergleich;

// The value, limit or position of a reference (column n) as 32 bits whose
// unsigned order is the sort's order in the given direction.
std::uint64_t DrefWertSchluessel(const CDatenReferenz& r, int n, bool ascending) {
  const float v = n == CDatenReferenz::kSpalteWert ? r.FWert() : n == CDatenReferenz::kSpalteGrenze ? r.FGrenze() : r.FPosition();
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  if (v == 0)
    bits = 0;  // -0 and 0 compare equal
  // Negative floats grow in magnitude as their bits grow, so they are inverted; the others get the
  // top bit and land above them. Ascending, 1.0f (3F800000) becomes BF800000 and -1.0f (BF800000)
  // becomes 407FFFFF, so -1 sorts before 1.
  bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return ascending ? bits : ~bits;
}

}  // namespace

// The references of a container's boxes, made in blocks: one heap block for
// many references, in the order they were made. A reference stays with its
// box for good (parked and reused there), so the store only grows; it ends
// every reference when the container goes, after the boxes.
class CDatenReferenzLager {
public:
  CDatenReferenzLager() = default;
  CDatenReferenzLager(const CDatenReferenzLager&) = delete;
  CDatenReferenzLager& operator=(const CDatenReferenzLager&) = delete;
  // The blocks are raw memory, so each constructed reference is ended by hand before its block is
  // released. The slots from used up to size were never constructed and must not be touched.
  ~CDatenReferenzLager() {
    for (const SBlock& block : m_blocks) {
      for (std::uint32_t i = 0; i < block.used; ++i)
        block.references[i].~CDatenReferenz();
      ::operator delete(block.references);
    }
  }

  // Builds the next reference in the last block and opens a new block when that one is full: 64
  // slots, then 128, 256, 512, 1024 and 1024 from there on. A block is never reallocated, so the
  // returned pointers stay valid as the store grows.
  CDatenReferenz* Neue() {
    if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().size) {
      const std::uint32_t size = m_blocks.empty() ? kErsterBlock : std::min(2 * m_blocks.back().size, kGroessterBlock);
      // Reserved before the raw block is allocated: the push_back below then has no allocation of
      // its own that could throw and lose the block.
      m_blocks.reserve(m_blocks.size() + 1);
      void* raw = ::operator new(size * sizeof(CDatenReferenz));
      m_blocks.push_back({static_cast<CDatenReferenz*>(raw), 0, size});
    }
    SBlock& block = m_blocks.back();
    CDatenReferenz* reference = new (block.references + block.used) CDatenReferenz();
    // Counted after construction, so a constructor that throws leaves no half-made reference for
    // the destructor to end.
    ++block.used;
    return reference;
  }

private:
  // A small collection keeps a small first block; a large one's blocks grow
  // to 64 KB.
  static constexpr std::uint32_t kErsterBlock = 64;
  static constexpr std::uint32_t kGroessterBlock = 1024;
  struct SBlock {
    CDatenReferenz* references;
    std::uint32_t used;
    std::uint32_t size;
  };
  std::vector<SBlock> m_blocks;
};

// ------------------------------------------------------------ CDatenReferenz

CDatenReferenz::~CDatenReferenz() = default;

void CDatenReferenz::FWerteSetzen(float value, float limit, float position, float learnedMean) {
  m_value = value;
  m_limit = limit;
  m_position = position;
  m_learnedMean = learnedMean;
}

// Copies exactly length characters, so the text needs no terminating zero; a negative length
// counts as 0 and leaves an empty text.
void CDatenReferenz::TextWertSetzen(const wchar_t* text, int length) {
  length = std::max(length, 0);
  std::wmemcpy(m_text.GetBufferSetLength(length), text, static_cast<std::size_t>(length));
  m_text.ReleaseBuffer(length);
}

// Clears the contents but keeps the box and the number. It does not touch the box's directory:
// whoever clears a reference that is still entered there has to take care of the entry.
void CDatenReferenz::Leeren() {
  m_measurement = nullptr;
  m_filePosition = 0;
  m_value = m_limit = m_position = m_learnedMean = 0;
  m_text.Empty();
  m_integer = 0;
}

// Clears the values and the text as well, so the measurement has to be set before they are filled
// in. A null measurement just detaches the reference, and its old directory entry goes.
void CDatenReferenz::MessungSetzen(CMessungReferenz* measurement) {
  // Read before Leeren, which sets the measurement to null; without it the old directory entry
  // could not be found.
  CMessungReferenz* previous = m_measurement;
  Leeren();
  m_measurement = measurement;
  if (m_box) {
    // The index holds at most one reference per measurement: a reference
    // moved to another measurement leaves its old entry.
    if (previous && previous != measurement && m_box->DRefZurMessung(previous) == this)
      m_box->VerzeichnisAktualisieren(nullptr, previous);
    m_box->VerzeichnisAktualisieren(this, measurement);
  }
}

// Prepares a reference taken from the pool, new or parked, for its box. A parked one still carries
// its former measurement; clearing it here keeps the next MessungSetzen from treating that as an
// entry to remove.
void CDatenReferenz::Neustart(CDatenReferenzBox* box) {
  m_box = box;
  Leeren();
}

std::int32_t CDatenReferenz::BoxTyp() const { return m_box ? m_box->BoxTyp() : -1; }
std::int32_t CDatenReferenz::DatenTyp() const { return m_box ? m_box->DatenTyp() : -1; }
const CClavis& CDatenReferenz::Clavis() const { return m_box ? m_box->Clavis() : kDrefKeinClavis; }
const CString& CDatenReferenz::IdentName() const { return m_box ? m_box->IdentName() : kDrefKeinText; }
// The three states belong to the measurement. A reference without one has no focus, is not marked
// and is not hidden, so it counts as visible in the box's walks.
bool CDatenReferenz::HatFokus() const { return m_measurement && m_measurement->HatFokus(); }
bool CDatenReferenz::IstMarkiert() const { return m_measurement && m_measurement->IstMarkiert(); }
bool CDatenReferenz::IstVerborgen() const { return m_measurement && m_measurement->IstVerborgen(); }

// Ignores the box's sort direction. Text runs upwards, while the number columns swap their
// arguments so that larger values come first: 5 compared with 3 gives -1. Other columns are left
// to the collection, and a missing collection or measurement makes the two equal.
int CDatenReferenz::SortierVergleich(const CDatenReferenz& other, int column) const {
  switch (column) {
    case kSpalteText: return TextVergleich(m_text, other.m_text);
    case kSpalteWert: return DrefVergleich(other.m_value, m_value);
    case kSpalteGrenze: return DrefVergleich(other.m_limit, m_limit);
    case kSpaltePosition: return DrefVergleich(other.m_position, m_position);
    case kSpalteZahl: return DrefVergleich(other.m_integer, m_integer);
    default: {
      const CMessungReferenzSammlung* collection = m_box ? m_box->DieMRefSammlung() : nullptr;
      if (!collection || !m_measurement || !other.m_measurement)
        return 0;
      return collection->Sortiervergleich(m_measurement, other.m_measurement, column, true);
    }
  }
}

// ------------------------------------------------------------ CDatenReferenzBox

CDatenReferenzBox::CDatenReferenzBox(CMessungReferenzSammlung* collection)
    : m_references(std::make_unique<CObjektPool<CDatenReferenz>>(kDrefStart, kDrefErsteSlots)),
      m_collection(collection) {}

// Takes over the identity and the sort settings but no references: the copy starts with an empty
// pool, an empty directory and no link to the container's store.
CDatenReferenzBox::CDatenReferenzBox(const CDatenReferenzBox& other)
    : CObject(),
      m_references(std::make_unique<CObjektPool<CDatenReferenz>>(kDrefStart, kDrefErsteSlots)),
      m_boxKind(other.m_boxKind),
      m_dataType(other.m_dataType),
      m_clavis(other.m_clavis),
      m_identName(other.m_identName),
      m_infoType(other.m_infoType),
      m_collection(other.m_collection),
      m_unit(other.m_unit),
      m_sortColumn(other.m_sortColumn),
      m_ascending(other.m_ascending) {}

// The pointers are wiped from the pool's array before the pool goes, otherwise references that lie
// inside the store's blocks would be ended twice. A box without a store leaves its references to
// the pool.
CDatenReferenzBox::~CDatenReferenzBox() {
  // References from the container's store are ended by the store.
  if (m_lager)
    std::fill_n(m_references->Data(), m_references->Slots(), nullptr);
}

void CDatenReferenzBox::TypSetzen(std::int32_t boxKind, std::int32_t dataType) {
  m_boxKind = boxKind;
  m_dataType = dataType;
}

void CDatenReferenzBox::Zuordnen(const CStringClavis& texts) { ClavisBilden(m_clavis, texts); }

void CDatenReferenzBox::Zuordnen(const CString& mode, const CString& instrument, const CString& channel,
                                 const CString& location, const CString& parameter, const CString& sensor) {
  ClavisBilden(m_clavis, mode, instrument, channel, location, parameter, sensor);
}

// The collection translates texts into key numbers. Without one the clavis stays as it was, which
// also holds for the overload below.
void CDatenReferenzBox::ClavisBilden(CClavis& clavis, const CStringClavis& texts) const {
  if (m_collection)
    m_collection->ClavisBilden(clavis, texts);
}

void CDatenReferenzBox::ClavisBilden(CClavis& clavis, const CString& mode, const CString& instrument,
                                     const CString& channel, const CString& location, const CString& parameter,
                                     const CString& sensor) const {
  if (m_collection)
    m_collection->ClavisBilden(clavis, mode, instrument, channel, location, parameter, sensor);
}

const CString& CDatenReferenzBox::ClavisText(Clavis::qOrder k) const {
  return m_collection ? m_collection->ClavisName(k, m_clavis[k]) : kDrefKeinText;
}

// Takes a parked reference or makes a new one, and places it last. It comes back cleared and
// without a measurement, so it is not yet in the directory.
CDatenReferenz* CDatenReferenzBox::NeueReferenz() {
  // Made before anything changes, so that a failure leaves the box as it was
  // and a box without a register never holds more than kKleineBox.
  if (!m_places && m_made >= kKleineBox)
    RegisterAnlegen();
  CDatenReferenz* reference = m_references->Take([this] {
    // One the register does not take stays unused in the store.
    std::unique_ptr<CDatenReferenz> own;
    // Without a store the new reference is held by own until it is registered, so an exception in
    // Aufnehmen frees it. With a store own stays null and its release does nothing.
    CDatenReferenz* made = m_lager ? m_lager->Neue() : (own = std::make_unique<CDatenReferenz>()).get();
    if (m_places)
      m_places->Aufnehmen(made);
    else
      made->m_nummer = m_made;
    ++m_made;
    own.release();
    return made;
  });
  // Needed for parked references too, which still hold the contents of their last use.
  reference->Neustart(this);
  if (m_places)
    m_places->PlatzSetzen(reference, m_references->Count() - 1);
  return reference;
}

// Numbers every reference made so far in the order it was made, as the
// register would have, and gives those in use their places.
void CDatenReferenzBox::RegisterAnlegen() {
  // The walk covers the capacity, not the count, because parked references have numbers as well.
  // m_made counts both kinds, so each number is a valid index here.
  std::vector<CDatenReferenz*> made(m_made, nullptr);
  for (std::size_t i = 0; i < m_references->Capacity(); ++i)
    if (CDatenReferenz* r = m_references->At(i))
      made[r->m_nummer] = r;
  auto places = std::make_unique<CPlatzRegister<CDatenReferenz>>();
  for (CDatenReferenz* r : made)
    places->Aufnehmen(r);
  for (std::size_t i = 0; i < m_references->Count(); ++i)
    places->PlatzSetzen(m_references->At(i), i);
  // Installed last: if building throws, the box still has no register and goes on searching its
  // array.
  m_places = std::move(places);
}

// Gives the place of a reference in use, or SIZE_MAX if the box does not have it in use. The
// assertion ties the register's own "no place" value to SIZE_MAX, so callers test for one value
// whichever way the place was found.
std::size_t CDatenReferenzBox::PlatzVon(const CDatenReferenz* reference) const {
  static_assert(CPlatzRegister<CDatenReferenz>::kKeinPlatz == SIZE_MAX);
  if (m_places)
    return m_places->Platz(reference);
  const std::ptrdiff_t i = m_references->IndexOf(reference);
  return i < 0 ? SIZE_MAX : static_cast<std::size_t>(i);
}

// Returns the reference already entered for the measurement with its values untouched; only a new
// one starts out empty.
CDatenReferenz* CDatenReferenzBox::NeueReferenzEindeutig(CMessungReferenz* measurement) {
  if (CDatenReferenz* known = DRefZurMessung(measurement))
    return known;
  CDatenReferenz* reference = NeueReferenz();
  reference->MessungSetzen(measurement);
  return reference;
}

// First of five prefetch stages for adding a reference: head, directory and pool, array slot,
// parked reference, its text. Each stage reads what an earlier one requested, so a caller runs
// them in this order with other work in between. The directory's last byte is requested as well,
// since the object may reach into a further cache line.
void CDatenReferenzBox::VorabrufZumAnlegenKopf() const {
  Vorabrufen(this);
  Vorabrufen(reinterpret_cast<const char*>(&m_byMeasurement) + sizeof m_byMeasurement - 1);
}

void CDatenReferenzBox::VorabrufZumAnlegen(const CMessungReferenz* measurement) const {
  m_byMeasurement.Vorabruf(measurement);
  Vorabrufen(m_references.get());
  if (m_places)
    Vorabrufen(m_places.get());
}

// The slot right behind those in use is where the next parked reference waits. With 5 in use and
// 16 slots that is Data()[5]; when the array is full there is nothing to request.
void CDatenReferenzBox::VorabrufZumAnlegenPlatz() const {
  if (m_references->Count() < m_references->Slots())
    Vorabrufen(m_references->Data() + m_references->Count());
}

// The slot is null while no reference has been made for it yet.
void CDatenReferenzBox::VorabrufZumAnlegenReferenz() const {
  if (m_references->Count() < m_references->Slots())
    if (const CDatenReferenz* parked = m_references->Data()[m_references->Count()])
      Vorabrufen(parked);
}

// The text is requested because restarting the parked reference empties it, and the register entry
// because the reference then gets place count.
void CDatenReferenzBox::VorabrufZumAnlegenText() const {
  const std::size_t count = m_references->Count();
  if (count < m_references->Slots())
    if (const CDatenReferenz* parked = m_references->Data()[count]) {
      Vorabrufen(parked->m_text.GetString());
      if (m_places)
        m_places->VorabrufZumSetzen(parked, count);
    }
}

CDatenReferenz* CDatenReferenzBox::DRefZurMessung(const CMessungReferenz* measurement) const {
  return m_byMeasurement.Find(measurement);
}

// Expects a reference that is in use here: the place is not tested, so callers check PlatzVon
// beforehand. The directory is their task too.
void CDatenReferenzBox::ReferenzParken(CDatenReferenz* reference) {
  const std::size_t slot = PlatzVon(reference);
  // Taken before parking, which lowers the count; the register needs the place that was last until
  // then.
  const std::size_t last = m_references->Count() - 1;
  // Written at the reference's place, not read: in a large box the line
  // comes from memory.
  m_references->ParkAt(slot, reference);
  if (m_places)
    m_places->GeparktAn(slot, last, reference->m_nummer);
}

// Returns false and changes nothing if the reference is not in use in this box, for instance
// because it is already parked.
bool CDatenReferenzBox::ReferenzEntfernen(CDatenReferenz* reference) {
  if (PlatzVon(reference) == SIZE_MAX)
    return false;
  // The entry goes only if it points to this reference; a different reference entered for the same
  // measurement keeps its entry.
  if (reference->Messung() && DRefZurMessung(reference->Messung()) == reference)
    m_byMeasurement.Erase(reference->Messung());
  ReferenzParken(reference);
  return true;
}

// Starts from the directory, so the result says whether the measurement was entered, not how many
// references were parked.
bool CDatenReferenzBox::ReferenzEntfernen(const CMessungReferenz* measurement) {
  if (!DRefZurMessung(measurement))
    return false;
  while (CDatenReferenz* reference = DRefZurMessung(measurement)) {
    // Erased before the next lookup, otherwise the loop would find the same entry again and never
    // end.
    m_byMeasurement.Erase(measurement);
    if (PlatzVon(reference) != SIZE_MAX)
      ReferenzParken(reference);
  }
  return true;
}

// A null reference deletes the measurement's entry, any other one sets it. Calls without a
// measurement are ignored, so references without one never reach the directory.
void CDatenReferenzBox::VerzeichnisAktualisieren(CDatenReferenz* reference, const CMessungReferenz* measurement) {
  if (!measurement)
    return;
  if (!reference)
    m_byMeasurement.Erase(measurement);
  else
    m_byMeasurement.Set(measurement, reference);
}

// Empties the box for reuse; a null collection keeps the present one. Sort column and direction
// survive, as do the references made so far with their numbers. Pool, register and directory have
// to be reset together, because each refers to the same references.
void CDatenReferenzBox::Neustart(CMessungReferenzSammlung* collection) {
  if (collection)
    m_collection = collection;
  m_references->ParkAll();
  if (m_places)
    m_places->AllesParken();
  m_byMeasurement.Clear();
  m_boxKind = m_dataType = -1;
  m_clavis.clear();
  m_infoType = -1;
  m_identName.Empty();
  m_unit.clear();
}

CDatenReferenz* CDatenReferenzBox::DReferenz(std::uint64_t i) const { return m_references->At(i); }
std::uint64_t CDatenReferenzBox::Anzahl() const { return m_references->Count(); }
std::uint64_t CDatenReferenzBox::Kapazitaet() const { return m_references->Capacity(); }

std::uint32_t CDatenReferenzBox::AnzahlSichtbare() const {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < m_references->Count(); ++i)
    if (!m_references->At(i)->IstVerborgen())
      ++n;
  return n;
}

// Together with NächsteSichtbareReferenz this forms a walk: start with this index and go on until
// the index is -1.
int CDatenReferenzBox::ErsterSichtbarerIndex() const {
  for (std::size_t i = 0; i < m_references->Count(); ++i)
    if (!m_references->At(i)->IstVerborgen())
      return static_cast<int>(i);
  return -1;
}

// Returns the reference at i and moves i on to the next visible one, so i must be a valid place on
// entry. With four references of which 1 and 2 are hidden, i = 0 returns the first and becomes 3;
// the next call returns the fourth and sets i to -1.
CDatenReferenz* CDatenReferenzBox::NächsteSichtbareReferenz(int& i) const {
  CDatenReferenz* reference = m_references->At(static_cast<std::size_t>(i));
  const int count = static_cast<int>(m_references->Count());
  int next = i + 1;
  while (next < count && m_references->At(next)->IstVerborgen())
    ++next;
  i = next < count ? next : -1;
  return reference;
}

// Falls back to the first reference if none has the focus; null means the box is empty.
CDatenReferenz* CDatenReferenzBox::FindeFokusMessung() const {
  for (std::size_t i = 0; i < m_references->Count(); ++i)
    if (m_references->At(i)->HatFokus())
      return m_references->At(i);
  return m_references->Count() ? m_references->At(0) : nullptr;
}

// Passes each reference's text on to its measurement as extra info i; references without a
// measurement are skipped.
void CDatenReferenzBox::MessungenExtraInfoSetzen(unsigned i) {
  for (std::size_t r = 0; r < m_references->Count(); ++r)
    if (CMessungReferenz* m = m_references->At(r)->Messung())
      m->ExtraInfoSetzen(i, m_references->At(r)->TextWert());
}

void CDatenReferenzBox::MessungenExtraInfoLeeren(unsigned i) {
  for (std::size_t r = 0; r < m_references->Count(); ++r)
    if (CMessungReferenz* m = m_references->At(r)->Messung())
      m->ExtraInfoLeeren(i);
}

namespace {

// Every reference strictly before the next (no two equal). The reference
// after next and the next one's measurement are asked for ahead.
template <class Less>
bool DrefStrengGeordnet(CDatenReferenz* const* first, std::size_t count, Less&& less) {
  // Starts at the second reference, so a box with none or one counts as ordered without a
  // comparison.
  for (std::size_t i = 1; i < count; ++i) {
    if (i + 2 < count)
      Vorabrufen(first[i + 2]);
    if (i + 1 < count)
      if (const CMessungReferenz* m = first[i + 1]->Messung())
        for (std::size_t line = 0; line < sizeof(CMessungReferenz); line += 64)
          Vorabrufen(reinterpret_cast<const char*>(m) + line);
    // Equal neighbours fail here as well and lead to a full sort. The first failure ends the pass,
    // so an unsorted box costs little extra.
    if (!less(first[i - 1], first[i]))
      return false;
  }
  return true;
}

}  // namespace

// Compares in the box's current direction. The sign turns the result for the box's own columns;
// the collection receives the direction itself, so its result must not be turned again.
int CDatenReferenzBox::Sortiervergleich(const CDatenReferenz* a, const CDatenReferenz* b, int column) const {
  const int sign = m_ascending ? 1 : -1;
  switch (column) {
    case CDatenReferenz::kSpalteText: return sign * TextVergleich(a->TextWert(), b->TextWert());
    case CDatenReferenz::kSpalteWert: return sign * DrefVergleich(a->FWert(), b->FWert());
    case CDatenReferenz::kSpalteGrenze: return sign * DrefVergleich(a->FGrenze(), b->FGrenze());
    case CDatenReferenz::kSpaltePosition: return sign * DrefVergleich(a->FPosition(), b->FPosition());
    default:
      if (!m_collection || !a->Messung() || !b->Messung())
        return 0;
      return m_collection->Sortiervergleich(a->Messung(), b->Messung(), column, m_ascending);
  }
}

// Negative arguments keep the stored setting; direction 1 means ascending, 0 or anything above 1
// descending. Sortieren(-1, 0) thus sorts the same column downwards. The float columns are sorted
// through integer keys, the others by comparison.
void CDatenReferenzBox::Sortieren(int column, int direction) {
  if (column >= 0)
    m_sortColumn = column;
  if (direction >= 0)
    m_ascending = direction == 1;
  CDatenReferenz** first = m_references->Data();
  const std::size_t count = m_references->Count();
  const int n = m_sortColumn;
  const bool byValue =
      n == CDatenReferenz::kSpalteWert || n == CDatenReferenz::kSpalteGrenze || n == CDatenReferenz::kSpaltePosition;
  if (byValue && !m_places) {
    // A small box: the same keys, the references found by number in a short
    // array instead of the register.
    std::uint64_t keys[2 * kKleineBox];
    // The arrays are large enough because a box without a register has made at most kKleineBox
    // references, so both count and each number stay within range. The second half of keys is
    // working space for the sort.
    CDatenReferenz* byNumber[kKleineBox];
    for (std::size_t i = 0; i < count; ++i) {
      CDatenReferenz* r = first[i];
      byNumber[r->m_nummer] = r;
      // The sort key fills the upper half and the number the lower. Ascending, value 1.0 with
      // number 5 gives BF80000000000005; the cast to 32 bits further down recovers the 5.
      keys[i] = DrefWertSchluessel(*r, n, m_ascending) << 32 | r->m_nummer;
    }
    SortiereNachOberenBits(keys, keys + count, count);
    for (std::size_t i = 0; i < count; ++i)
      first[i] = byNumber[static_cast<std::uint32_t>(keys[i])];
  } else if (byValue) {
    // The values laid out as keys in float order, above the reference's
    // number: equal values keep the order the references were made in. The
    // keys are built in that order (where the references lie close together
    // in memory) and sorted by their upper half in linear time; the sort
    // touches no reference.
    CSortierPuffer buffer(2 * count * sizeof(std::uint64_t));
    std::uint64_t* const keys = static_cast<std::uint64_t*>(buffer.Daten());
    std::size_t k = 0;
    // The values may lie in a reference's second line: that line is asked
    // for, not the first.
    m_places->InMachfolge([&](const CDatenReferenz* r, std::uint32_t number, std::size_t) {
      keys[k++] = DrefWertSchluessel(*r, n, m_ascending) << 32 | number;
    }, [](std::size_t) {}, [](const CDatenReferenz* r) { Vorabrufen(&r->m_value); });
    SortiereNachOberenBits(keys, keys + count, count);
    // Hands over the number wanted at each place, so that array and register are brought into the
    // new order together.
    m_places->Einordnen(first, count, [keys](std::size_t i) { return static_cast<std::uint32_t>(keys[i]); });
  } else {
    const auto less = [this, n](const CDatenReferenz* a, const CDatenReferenz* b) {
      return Sortiervergleich(a, b, n) < 0;
    };
    // A box sorted before is mostly still in order: each reference strictly
    // before the next leaves one order only, the one it has, and a pass
    // over neighbours finds that at a tenth of a sort's comparisons.
    if (!DrefStrengGeordnet(first, count, less)) {
      // The sort moves pointers in the array without the register's knowledge. Erneuern has to
      // follow, or PlatzVon would return old places and removing a reference would hit the wrong
      // one.
      std::sort(first, first + count, less);
      if (m_places)
        m_places->Erneuern(first, count);
    }
  }
}

// ------------------------------------------------------------ CDatenReferenzBoxContainer

CDatenReferenzBoxContainer::CDatenReferenzBoxContainer()
    : m_lager(std::make_unique<CDatenReferenzLager>()),
      m_boxPool(std::make_unique<CObjektPool<CDatenReferenzBox>>(kDrefBoxStart)),
      m_listPool(std::make_unique<CObjektPool<BoxListe>>(kDrefBoxStart)) {}

// Defined here because destroying the store requires its complete type, which exists only in this
// source file.
CDatenReferenzBoxContainer::~CDatenReferenzBoxContainer() = default;

// Rebinds the two boxes kept outside the pool, which box searches therefore never return. Boxes
// already in use keep their collection; later ones get the new one in BoxAnlegen.
void CDatenReferenzBoxContainer::MrsAnbinden(CMessungReferenzSammlung* collection) {
  m_collection = collection;
  m_metaInfoBox.Neustart(collection);
  m_dummyBox.Neustart(collection);
  // Set after the restart, which empties the name.
  m_dummyBox.IdentSetzen(L"Dummy");
}

// Puts the instrument in the upper and the parameter in the lower 32 bits. Both go through
// uint32_t first, otherwise a negative parameter would spread its sign over the instrument: (3,
// -1) gives 00000003FFFFFFFF.
std::int64_t CDatenReferenzBoxContainer::PaarSchluessel(std::int32_t instrument, std::int32_t parameter) {
  const std::uint64_t upper = static_cast<std::uint64_t>(static_cast<std::uint32_t>(instrument)) << 32;
  return static_cast<std::int64_t>(upper | static_cast<std::uint32_t>(parameter));
}

CDatenReferenzBoxContainer::BoxListe* CDatenReferenzBoxContainer::ListeAusPool() {
  bool reused = false;
  BoxListe* list = m_listPool->Take([] { return new BoxListe; }, &reused);
  list->clear();
  return list;
}

// Creates the list on first use, so asking for it already adds a key. Searches go through
// IndexListe instead, which leaves the maps as they are.
CDatenReferenzBoxContainer::BoxListe* CDatenReferenzBoxContainer::DRefBoxListeFuer(std::int32_t instrument) {
  BoxListe*& list = m_byInstrument[instrument];
  if (!list)
    list = ListeAusPool();
  return list;
}

CDatenReferenzBoxContainer::BoxListe* CDatenReferenzBoxContainer::DRefBoxListeFuer(std::int32_t instrument,
                                                                                    std::int32_t parameter) {
  BoxListe*& list = m_byPair[PaarSchluessel(instrument, parameter)];
  if (!list)
    list = ListeAusPool();
  return list;
}

namespace {
// Leaves out instrument and parameter: its caller passes boxes filed under a key made from the
// clavis's whole field array, so these already agree. A null name accepts any name.
bool DrefPasstExakt(const CDatenReferenzBox* box, std::int32_t boxKind, std::int32_t dataType,
                    const CClavis& clavis, const wchar_t* name) {
  const CClavis& own = box->Clavis();
  return box->BoxTyp() == boxKind && box->DatenTyp() == dataType && own.Mode() == clavis.Mode() &&
         own.Location() == clavis.Location() && own.Channel() == clavis.Channel() &&
         own.Sensor() == clavis.Sensor() && (!name || box->IdentName() == name);
}

// Pattern match for the searches: a negative kind or data type and a null name accept anything,
// while the clavis operator & decides about the key fields.
bool DrefPasstMuster(const CDatenReferenzBox* box, std::int32_t boxKind, std::int32_t dataType,
                     const CClavis& pattern, const wchar_t* name) {
  return (boxKind < 0 || box->BoxTyp() == boxKind) && (dataType < 0 || box->DatenTyp() == dataType) &&
         (box->Clavis() & pattern) && (!name || box->IdentName() == name);
}
}  // namespace

// Boxes that differ only in name share one table entry and are told apart here. With a null name
// the first box filed under the key is returned, whatever it is called.
CDatenReferenzBox* CDatenReferenzBoxContainer::FindeBoxExakt(std::int32_t boxKind, std::int32_t dataType,
                                                             const CClavis& clavis, const wchar_t* name) const {
  const std::size_t slot = ExaktPlatz(ExaktSchluessel(boxKind, dataType, clavis));
  if (slot == SIZE_MAX)
    return nullptr;
  for (CDatenReferenzBox* box : m_exakt[slot].boxes)
    if (DrefPasstExakt(box, boxKind, dataType, clavis, name))
      return box;
  return nullptr;
}

CDatenReferenzBoxContainer::SExaktSchluessel CDatenReferenzBoxContainer::ExaktSchluessel(std::int32_t boxKind,
                                                                                         std::int32_t dataType,
                                                                                         const CClavis& clavis) {
  SExaktSchluessel key{boxKind, dataType, {}};
  for (int k = 0; k < Clavis::KeySize; ++k)
    key.fields[k] = clavis.Field()[k];
  return key;
}

std::size_t CDatenReferenzBoxContainer::SExaktHash::operator()(const SExaktSchluessel& key) const {
  std::uint64_t h = 1469598103934665603ull;
  // The cast keeps a negative field such as -1 from setting the upper 32 bits before the xor.
  // Multiplying after each value makes its position count.
  const auto mix = [&h](std::int32_t v) { h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull; };
  mix(key.boxKind);
  mix(key.dataType);
  for (const std::int32_t field : key.fields)
    mix(field);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// Picks the slot where probing for a key starts, from the upper half of a further multiplication.
// The mask requires a table size that is a power of two, which holds because the table starts at
// 64 and doubles. The table must not be empty here; both callers see to that.
std::size_t CDatenReferenzBoxContainer::ExaktHeim(const SExaktSchluessel& key) const {
  const std::uint64_t bits = static_cast<std::uint64_t>(SExaktHash()(key)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(bits >> 32) & (m_exakt.size() - 1);
}

// Linear probing that wraps at the end: in a table of 64, slot 63 is followed by slot 0. It ends
// because the table is never more than half full. Entries are not removed singly, since that would
// break the chain for keys stored behind them.
std::size_t CDatenReferenzBoxContainer::ExaktPlatz(const SExaktSchluessel& key) const {
  if (m_exaktCount == 0)
    return SIZE_MAX;
  const std::size_t mask = m_exakt.size() - 1;
  for (std::size_t i = ExaktHeim(key);; i = (i + 1) & mask) {
    const SExaktEintrag& entry = m_exakt[i];
    if (!entry.used)
      return SIZE_MAX;
    if (entry.key == key)
      return i;
  }
}

// Grown at half full, so that a probe stays short.
std::vector<CDatenReferenzBox*>& CDatenReferenzBoxContainer::ExaktListeAnlegen(const SExaktSchluessel& key) {
  // With 64 slots the 32nd key still fits (2 * 32 = 64); once 32 are in, the next call doubles the
  // table to 128. An empty table gets its 64 slots the same way.
  if (2 * (m_exaktCount + 1) > m_exakt.size()) {
    std::vector<SExaktEintrag> old(m_exakt.empty() ? 64 : 2 * m_exakt.size());
    // After the swap old holds the filled table and m_exakt the fresh one, into which the
    // recursive calls enter the keys and count them anew. They cannot grow it again, as it is at
    // most a quarter full.
    old.swap(m_exakt);
    m_exaktCount = 0;
    for (SExaktEintrag& entry : old)
      if (entry.used)
        ExaktListeAnlegen(entry.key).swap(entry.boxes);
  }
  const std::size_t mask = m_exakt.size() - 1;
  for (std::size_t i = ExaktHeim(key);; i = (i + 1) & mask) {
    SExaktEintrag& entry = m_exakt[i];
    if (!entry.used) {
      entry.used = true;
      entry.key = key;
      ++m_exaktCount;
      // The returned reference points into the table and is valid until the table grows or is
      // cleared, so it should be used at once.
      return entry.boxes;
    }
    if (entry.key == key)
      return entry.boxes;
  }
}

// Hands out a box with type and name but without a clavis, and files it nowhere; LiefereBox does
// the rest.
CDatenReferenzBox* CDatenReferenzBoxContainer::BoxAnlegen(std::int32_t boxKind, std::int32_t dataType,
                                                          const wchar_t* name) {
  CDatenReferenzBox* box = m_boxPool->Take([this] {
    auto* made = new CDatenReferenzBox(m_collection);
    // Set once when the box is made: neither parking nor a restart changes the store, so a reused
    // box still has it.
    made->m_lager = m_lager.get();
    return made;
  });
  // A parked box keeps its old references, type and name until this call. Type and name are set
  // afterwards, because the restart resets them.
  box->Neustart(m_collection);
  box->TypSetzen(boxKind, dataType);
  if (name)
    box->IdentSetzen(name);
  return box;
}

// Finds or creates a box and files a new one in three places. Type and clavis must not change
// while it is filed, because BoxZurücklegen computes the three keys from them again. A null name
// is satisfied by any box with the same type and key.
CDatenReferenzBox* CDatenReferenzBoxContainer::LiefereBox(std::int32_t boxKind, std::int32_t dataType,
                                                          const CClavis& clavis, const wchar_t* name) {
  if (CDatenReferenzBox* known = FindeBoxExakt(boxKind, dataType, clavis, name))
    return known;
  CDatenReferenzBox* box = BoxAnlegen(boxKind, dataType, name);
  box->Zuordnen(clavis);
  DRefBoxListeFuer(clavis.Instrument())->push_back(box);
  DRefBoxListeFuer(clavis.Instrument(), clavis.Parameter())->push_back(box);
  ExaktListeAnlegen(ExaktSchluessel(boxKind, dataType, clavis)).push_back(box);
  return box;
}

// The index list a pattern with an instrument looks in, without creating
// one: the pair list when it names a parameter, else the instrument's.
const CDatenReferenzBoxContainer::BoxListe* CDatenReferenzBoxContainer::IndexListe(const CClavis& pattern) const {
  if (pattern.Parameter() != -1) {
    const auto it = m_byPair.find(PaarSchluessel(pattern.Instrument(), pattern.Parameter()));
    return it == m_byPair.end() ? nullptr : it->second;
  }
  const auto it = m_byInstrument.find(pattern.Instrument());
  return it == m_byInstrument.end() ? nullptr : it->second;
}

// A pattern without an instrument (-1) has no index list and walks the boxes in use; with one, a
// missing list means that nothing is filed there.
CDatenReferenzBox* CDatenReferenzBoxContainer::FindePassendeBox(std::int32_t boxKind, std::int32_t dataType,
                                                                const CClavis& pattern,
                                                                const wchar_t* name) const {
  if (pattern.Instrument() == -1) {
    for (std::size_t i = 0; i < m_boxPool->Count(); ++i)
      if (DrefPasstMuster(m_boxPool->At(i), boxKind, dataType, pattern, name))
        return m_boxPool->At(i);
    return nullptr;
  }
  if (const BoxListe* list = IndexListe(pattern))
    for (CDatenReferenzBox* box : *list)
      if (DrefPasstMuster(box, boxKind, dataType, pattern, name))
        return box;
  return nullptr;
}

std::uint32_t CDatenReferenzBoxContainer::PassendeBoxenZaehlen(std::int32_t boxKind, std::int32_t dataType,
                                                               const CClavis& pattern) const {
  // An instrument without a list ends up in the walk over the pool below, as does a pattern
  // without an instrument.
  const BoxListe* list = pattern.Instrument() != -1 ? IndexListe(pattern) : nullptr;
  std::uint32_t n = 0;
  if (list) {
    for (const CDatenReferenzBox* box : *list)
      if (DrefPasstMuster(box, boxKind, dataType, pattern, nullptr))
        ++n;
    return n;
  }
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i)
    if (DrefPasstMuster(m_boxPool->At(i), boxKind, dataType, pattern, nullptr))
      ++n;
  return n;
}

std::int64_t CDatenReferenzBoxContainer::SammleBoxen(BoxListe& list, std::int32_t boxKind, std::int32_t dataType,
                                                     const CClavis& pattern, bool append) const {
  if (!append)
    list.clear();
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i)
    if (DrefPasstMuster(m_boxPool->At(i), boxKind, dataType, pattern, nullptr))
      list.push_back(m_boxPool->At(i));
  // The size of the whole list, including what it held before: with append, 3 old entries and 2
  // matches give 5.
  return static_cast<std::int64_t>(list.size());
}

bool CDatenReferenzBoxContainer::MessungEntfernen(const CMessungReferenz* measurement) {
  bool any = false;
  // The call stands before || so that it runs for each box; the other way round, the first hit
  // would end the removal in the boxes after it. Boxes left empty stay in use until Aufraeumen.
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i)
    any = m_boxPool->At(i)->ReferenzEntfernen(measurement) || any;
  return any;
}

bool CDatenReferenzBoxContainer::MessungenEntfernen(std::span<CMessungReferenz* const> measurements) {
  bool any = false;
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i) {
    CDatenReferenzBox* box = m_boxPool->At(i);
    for (const CMessungReferenz* measurement : measurements)
      any = box->ReferenzEntfernen(measurement) || any;
  }
  return any;
}

// Early stage of the prefetch for a removal: requests just the directory slots, so that the
// lookups in VorabrufZumEntfernen find them loaded if it is called some time later.
void CDatenReferenzBoxContainer::VorabrufZumEntfernenVoraus(const CMessungReferenz* measurement) const {
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i)
    m_boxPool->At(i)->m_byMeasurement.Vorabruf(measurement);
}

void CDatenReferenzBoxContainer::VorabrufZumEntfernen(const CMessungReferenz* measurement) const {
  VorabrufZumEntfernenVoraus(measurement);
  // A box's reference and its place follow from its slot: asked for once
  // it is there.
  for (std::size_t i = 0; i < m_boxPool->Count(); ++i) {
    const CDatenReferenzBox* box = m_boxPool->At(i);
    // Boxes without a register are passed over, because finding the place there would mean
    // searching the array now.
    const CDatenReferenz* reference = box->m_places ? box->m_byMeasurement.Find(measurement) : nullptr;
    if (!reference)
      continue;
    const std::size_t slot = box->m_places->Platz(reference);
    if (slot != SIZE_MAX) {
      Vorabrufen(box->m_references->Data() + slot);
      box->m_places->VorabrufZumParken(slot, box->m_references->Count() - 1);
    }
  }
}

// Undoes the filing of LiefereBox and then parks the box. It uses find, not the creating lookups,
// so no new lists appear. The references stay in the box until its next restart.
void CDatenReferenzBoxContainer::BoxZurücklegen(CDatenReferenzBox* box) {
  const CClavis& clavis = box->Clavis();
  if (auto it = m_byInstrument.find(clavis.Instrument()); it != m_byInstrument.end())
    it->second->remove(box);
  if (auto it = m_byPair.find(PaarSchluessel(clavis.Instrument(), clavis.Parameter())); it != m_byPair.end())
    it->second->remove(box);
  // Only the box leaves the entry; key and slot stay used, which keeps the probe chains whole.
  if (const std::size_t slot = ExaktPlatz(ExaktSchluessel(box->BoxTyp(), box->DatenTyp(), clavis)); slot != SIZE_MAX)
    std::erase(m_exakt[slot].boxes, box);
  if (m_focusBox == box)
    m_focusBox = nullptr;  // a parked box is no focus
  m_boxPool->Park(box);
}

// Parks the boxes without references and returns their number. The walk runs from the back because
// parking lowers the count, and the places still to be checked lie below i.
int CDatenReferenzBoxContainer::Aufraeumen() {
  int removed = 0;
  for (std::size_t i = m_boxPool->Count(); i-- > 0;) {
    CDatenReferenzBox* box = m_boxPool->At(i);
    if (box->IsEmpty()) {
      BoxZurücklegen(box);
      ++removed;
    }
  }
  return removed;
}

// The index lists go back to their pool with their keys: kept, every key
// ever met would stay with an empty list, and each restart walks them all.
void CDatenReferenzBoxContainer::Neustart() {
  for (auto& entry : m_byInstrument)
    entry.second->clear();
  for (auto& entry : m_byPair)
    entry.second->clear();
  m_byInstrument.clear();
  m_byPair.clear();
  m_listPool->ParkAll();
  m_exakt.clear();
  // Has to be zeroed with the table: ExaktPlatz takes a count above zero as proof that there are
  // slots to probe.
  m_exaktCount = 0;
  m_focusBox = nullptr;
  // The boxes are not reset here but in BoxAnlegen when taken again. Box pointers obtained before
  // the restart now refer to parked boxes.
  m_boxPool->ParkAll();
}

CDatenReferenzBox* CDatenReferenzBoxContainer::Box(std::uint64_t i) const { return m_boxPool->At(i); }
std::uint64_t CDatenReferenzBoxContainer::Anzahl() const { return m_boxPool->Count(); }
std::uint64_t CDatenReferenzBoxContainer::Kapazitaet() const { return m_boxPool->Capacity(); }
