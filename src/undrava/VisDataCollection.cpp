// The item pool and the collections' access, range and mean operations; the
// statistics over x bins are in VisDataCollectionStats.cpp.
#include "undrava/VisDataCollection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace viscollection {

constexpr std::uint64_t InitialSlots = 16;

}  // namespace viscollection

// ---- CSimpleReservoir ---------------------------------------------------------

template <class T>
CSimpleReservoir<T>::CSimpleReservoir()
    : m_capacity(viscollection::InitialSlots), m_count(0), m_slots(new T*[viscollection::InitialSlots]()) {}

template <class T>
CSimpleReservoir<T>::CSimpleReservoir(const CSimpleReservoir& other) : m_capacity(0), m_count(0), m_slots(nullptr) {
  CopySlots(other);
}

// Free items are copied too: the copy refills like the original.
template <class T>
void CSimpleReservoir<T>::CopySlots(const CSimpleReservoir& other) {
  m_slots = new T*[other.m_capacity]();
  m_capacity = other.m_capacity;
  m_count = other.m_count;
  for (std::uint64_t i = 0; i < m_capacity; ++i)
    if (other.m_slots[i])
      m_slots[i] = new T(*other.m_slots[i]);
}

template <class T>
void CSimpleReservoir<T>::Destroy() {
  for (std::uint64_t i = 0; i < m_capacity; ++i)
    delete m_slots[i];
  delete[] m_slots;
  m_slots = nullptr;
  m_capacity = m_count = 0;
}

template <class T>
CSimpleReservoir<T>& CSimpleReservoir<T>::operator=(const CSimpleReservoir& other) {
  if (this != &other) {
    Destroy();
    CopySlots(other);
  }
  return *this;
}

template <class T>
CSimpleReservoir<T>& CSimpleReservoir<T>::operator=(CSimpleReservoir&& other) noexcept {
  if (this != &other) {
    Destroy();
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_count, other.m_count);
    std::swap(m_slots, other.m_slots);
  }
  return *this;
}

template <class T>
CSimpleReservoir<T>::~CSimpleReservoir() {
  Destroy();
}

template <class T>
T* CSimpleReservoir<T>::NewObject(const T* source) {
  if (m_count == m_capacity) {
    // A pool that was moved from has no slots: it starts again with the
    // initial number.
    const std::uint64_t capacity = m_capacity ? 2 * m_capacity : viscollection::InitialSlots;
    T** slots = new T*[capacity]();
    std::copy(m_slots, m_slots + m_capacity, slots);
    delete[] m_slots;
    m_slots = slots;
    m_capacity = capacity;
  }
  if (!m_slots[m_count])
    m_slots[m_count] = new T();
  T* item = m_slots[m_count++];
  if (source)
    *item = *source;
  else
    item->Reset();
  return item;
}

// The returned item changes places with the last item in use, so that the
// items in use stay together in front.
template <class T>
void CSimpleReservoir<T>::ReturnObject(const T* item) {
  if (m_count == 0)
    return;
  --m_count;
  if (m_slots[m_count] == item)
    return;
  for (std::uint64_t i = 0; i < m_count; ++i)
    if (m_slots[i] == item) {
      std::swap(m_slots[i], m_slots[m_count]);
      return;
    }
  ++m_count;
}

// ---- CVisDataItemCollection_Base ------------------------------------------------

CVisDataItemCollection_Base::CVisDataItemCollection_Base() : m_calcIntervalMean(false) {}

CVisDataItemCollection_Base::CVisDataItemCollection_Base(const CVisDataItemCollection_Base& other) = default;

CVisDataItemCollection_Base& CVisDataItemCollection_Base::operator=(const CVisDataItemCollection_Base& other) = default;

CVisDataItemCollection_Base::~CVisDataItemCollection_Base() = default;

bool CVisDataItemCollection_Base::CalcOverallMean(float&, float&) { return false; }

bool CVisDataItemCollection_Base::CalcMinMaxVectors(CVisDataVector&, CVisDataVector&, float) { return false; }

bool CVisDataItemCollection_Base::CalcMeanStddevVectors(CVisDataVector&, CVisDataVector&, float) { return false; }

bool CVisDataItemCollection_Base::CalcMaximumPolygon(CVisDataPolygon&, float, bool) { return false; }

bool CVisDataItemCollection_Base::CalcRegressionPolygon(CVisDataPolygon&, float) { return false; }

// ---- CVisDataItemCollection -------------------------------------------------------

template <class T>
CVisDataItemCollection<T>::CVisDataItemCollection() = default;

template <class T>
CVisDataItemCollection<T>::CVisDataItemCollection(const CVisDataItemCollection& other) = default;

template <class T>
CVisDataItemCollection<T>& CVisDataItemCollection<T>::operator=(const CVisDataItemCollection& other) = default;

// The statistics' vectors stay: only the pool moves.
template <class T>
CVisDataItemCollection<T>& CVisDataItemCollection<T>::operator=(CVisDataItemCollection&& other) noexcept {
  m_reservoir = std::move(other.m_reservoir);
  return *this;
}

template <class T>
CVisDataItemCollection<T>::~CVisDataItemCollection() = default;

template <class T>
void CVisDataItemCollection<T>::Empty() {
  m_reservoir.Empty();
}

template <class T>
bool CVisDataItemCollection<T>::IsEmpty() const {
  return m_reservoir.Count() == 0;
}

template <class T>
std::uint64_t CVisDataItemCollection<T>::Count() const {
  return m_reservoir.Count();
}

template <class T>
T* CVisDataItemCollection<T>::NewObject(const T* source) {
  return m_reservoir.NewObject(source);
}

template <class T>
void CVisDataItemCollection<T>::ReturnObject(const T* item) {
  m_reservoir.ReturnObject(item);
}

template <class T>
T* CVisDataItemCollection<T>::FindObject(std::int32_t id) {
  for (std::uint64_t i = 0; i < m_reservoir.Count(); ++i)
    if (m_reservoir[i]->ItemId() == id)
      return m_reservoir[i];
  return nullptr;
}

template <class T>
const T* CVisDataItemCollection<T>::FindObject(std::int32_t id) const {
  return const_cast<CVisDataItemCollection*>(this)->FindObject(id);
}

template <class T>
CVisDataItem::Range_t CVisDataItemCollection<T>::MaxRange(Dataaxis axis) const {
  if (IsEmpty())
    return Range_t(0.0f, 1.0f);
  Range_t r = m_reservoir[0]->Range(axis);
  for (std::uint64_t i = 1; i < m_reservoir.Count(); ++i) {
    const Range_t& item = m_reservoir[i]->Range(axis);
    r.first = std::min(r.first, item.first);
    r.second = std::max(r.second, item.second);
  }
  return r;
}

template <class T>
CVisDataItem::Range_t CVisDataItemCollection<T>::MinRange(Dataaxis axis) const {
  if (IsEmpty())
    return Range_t(0.0f, 1.0f);
  Range_t r = m_reservoir[0]->Range(axis);
  for (std::uint64_t i = 1; i < m_reservoir.Count(); ++i) {
    const Range_t& item = m_reservoir[i]->Range(axis);
    r.first = std::max(r.first, item.first);
    r.second = std::min(r.second, item.second);
  }
  return r;
}

template <class T>
bool CVisDataItemCollection<T>::MinMaxRange(Range_t& smallest, Range_t& largest, Dataaxis axis) const {
  if (IsEmpty())
    return false;
  smallest = MinRange(axis);
  largest = MaxRange(axis);
  return smallest.second > smallest.first;
}

template <class T>
CVisDataItem::Range_t CVisDataItemCollection<T>::CalcMeanStddev(float x) const {
  const std::uint64_t n = m_reservoir.Count();
  if (n == 0)
    return Range_t(0.0f, 0.0f);
  if (n == 1)
    return Range_t(m_reservoir[0]->GetValue(x), 0.0f);
  float sum = 0.0f, squares = 0.0f;
  for (std::uint64_t i = 0; i < n; ++i) {
    const float v = m_reservoir[i]->GetValue(x);
    sum += v;
    squares += v * v;
  }
  const float mean = sum / static_cast<float>(n);
  const float variance = squares / static_cast<float>(n) - mean * mean;
  return Range_t(mean, variance > 0.0f ? std::sqrt(variance) : 0.0f);
}

template class CSimpleReservoir<CVisDataVector>;
template class CSimpleReservoir<CVisDataPolygon>;
template class CSimpleReservoir<CVisDataArray>;
template class CSimpleReservoir<CVisDataGrid>;
template class CVisDataItemCollection<CVisDataVector>;
template class CVisDataItemCollection<CVisDataPolygon>;
template class CVisDataItemCollection<CVisDataArray>;
template class CVisDataItemCollection<CVisDataGrid>;

// ---- the typed collections ----------------------------------------------------------

CVisDataVectorCollection::CVisDataVectorCollection() { m_calcIntervalMean = true; }

CVisDataPolygonCollection::CVisDataPolygonCollection() { m_calcIntervalMean = true; }

CVisDataArrayCollection::CVisDataArrayCollection() { m_calcIntervalMean = true; }

CVisDataGridCollection::CVisDataGridCollection() { m_calcIntervalMean = true; }
