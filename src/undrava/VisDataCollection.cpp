// The collections' access, range and mean operations; the
// statistics over x bins are in VisDataCollectionStats.cpp.
#include "undrava/VisDataCollection.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

template class CVisDataItemCollection<CVisDataVector>;
template class CVisDataItemCollection<CVisDataPolygon>;
template class CVisDataItemCollection<CVisDataArray>;
template class CVisDataItemCollection<CVisDataGrid>;

// ---- the typed collections ----------------------------------------------------------

CVisDataVectorCollection::CVisDataVectorCollection() { m_calcIntervalMean = true; }

CVisDataPolygonCollection::CVisDataPolygonCollection() { m_calcIntervalMean = true; }

CVisDataArrayCollection::CVisDataArrayCollection() { m_calcIntervalMean = true; }

CVisDataGridCollection::CVisDataGridCollection() { m_calcIntervalMean = true; }
