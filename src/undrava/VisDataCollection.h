// Pooled collections of visualisation items of one kind (vectors, polygons,
// vector arrays, grids): items handed out by NewObject stay owned by the
// collection and survive Empty with their buffers, so refilling allocates
// nothing. The vector and polygon collections condense their items into
// statistics over x bins.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>

#include "dovrane/SimpleReservoir.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataItem.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

class UNDRAVA_API CVisDataItemCollection_Base {
public:
  using Range_t = CVisDataItem::Range_t;
  using Dataaxis = CVisDataItem::Dataaxis;

  virtual ~CVisDataItemCollection_Base();

  // ---- virtual operations, in slot order
  virtual CVisDataItem::Datatype DataType() const = 0;
  virtual bool DtIsVector() const { return DataType() == CVisDataItem::dtVector; }
  virtual bool DtIsPolygon() const { return DataType() == CVisDataItem::dtPolygon; }
  virtual bool DtIsArray() const { return DataType() == CVisDataItem::dtArray; }
  virtual void Empty() = 0;
  virtual bool IsEmpty() const = 0;
  virtual std::uint64_t Count() const = 0;
  // Union and intersection of the items' ranges on an axis.
  virtual Range_t MaxRange(Dataaxis axis) const = 0;
  virtual Range_t MinRange(Dataaxis axis) const = 0;
  virtual bool MinMaxRange(Range_t& smallest, Range_t& largest, Dataaxis axis) const = 0;
  // Mean and standard deviation of the items' values at x.
  virtual Range_t CalcMeanStddev(float x) const = 0;
  // ---- statistics over x bins; false unless a kind has them
  virtual bool CalcOverallMean(float& x, float& y);
  virtual bool CalcMinMaxVectors(CVisDataVector& lower, CVisDataVector& upper, float interval);
  virtual bool CalcMeanStddevVectors(CVisDataVector& mean, CVisDataVector& deviation, float interval);
  virtual bool CalcMaximumPolygon(CVisDataPolygon& polygon, float interval, bool upper);
  virtual bool CalcRegressionPolygon(CVisDataPolygon& polygon, float interval);

  bool GetCalcIntervalMean() const { return m_calcIntervalMean; }
  void SetCalcIntervalMean(bool on) { m_calcIntervalMean = on; }

  // The straight line offset + slope x at the bin edges.
  bool ConstructLinearPolygon(CVisDataPolygon& polygon, float interval, float offset, float slope);

protected:
  CVisDataItemCollection_Base();
  CVisDataItemCollection_Base(const CVisDataItemCollection_Base& other);
  CVisDataItemCollection_Base& operator=(const CVisDataItemCollection_Base& other);

  // Formats the auxiliary vectors and the bin counts to the bins of the
  // union x range; false (nothing changed) when there are no bins to format.
  bool HilfsvektorenVorbereiten(float interval);
  // Empty bins of auxiliary vectors 1 and 2 from their filled neighbours.
  bool LückenFüllen();
  // Joins the bins' straight lines (sums in auxiliary vectors 1 to 4).
  void RegressionsPolygonBauen(CVisDataPolygon& polygon);
  // The bin edges x start + b width, b = 0 .. bin count.
  float BinEdge(std::uint64_t b) const;

  // The bins as the statistics fill them: the samples of the auxiliary
  // vectors and the counts.
  struct BinSums {
    float* aux1;
    float* aux2;
    float* aux3;
    float* aux4;
    std::int32_t* counts;
    float start;
    float width;
    std::uint64_t bins;
  };
  BinSums Bins();
  // Sums and squares into means and deviations, gaps filled, copied out.
  bool FinishMeanStddev(CVisDataVector& mean, CVisDataVector& deviation);
  // Gaps of the envelope filled, copied out.
  bool FinishMinMax(CVisDataVector& lower, CVisDataVector& upper);

  bool m_calcIntervalMean;
  CVisDataVector m_aux1;
  CVisDataVector m_aux2;
  CVisDataVector m_aux3;
  CVisDataVector m_aux4;
  CVisDataIntVector m_binCounts;
};

template <class T>
class CVisDataItemCollection : public CVisDataItemCollection_Base {
public:
  CVisDataItemCollection();
  CVisDataItemCollection(const CVisDataItemCollection& other);
  CVisDataItemCollection& operator=(const CVisDataItemCollection& other);
  CVisDataItemCollection& operator=(CVisDataItemCollection&& other) noexcept;
  ~CVisDataItemCollection() override;

  void Empty() override;
  bool IsEmpty() const override;
  std::uint64_t Count() const override;
  Range_t MaxRange(Dataaxis axis) const override;
  Range_t MinRange(Dataaxis axis) const override;
  bool MinMaxRange(Range_t& smallest, Range_t& largest, Dataaxis axis) const override;
  Range_t CalcMeanStddev(float x) const override;

  // The next item of the pool, assigned from source or reset; it stays the
  // collection's.
  T* NewObject(const T* source = nullptr);
  void ReturnObject(const T* item);
  T* FindObject(std::int32_t id);
  const T* FindObject(std::int32_t id) const;
  T* operator[](std::uint64_t i) { return m_reservoir[i]; }
  const T* operator[](std::uint64_t i) const { return m_reservoir[i]; }
  CSimpleReservoir<T>& TheReservoir() { return m_reservoir; }

protected:
  CSimpleReservoir<T> m_reservoir;
};

extern template class UNDRAVA_API CVisDataItemCollection<CVisDataVector>;
extern template class UNDRAVA_API CVisDataItemCollection<CVisDataPolygon>;
extern template class UNDRAVA_API CVisDataItemCollection<CVisDataArray>;
extern template class UNDRAVA_API CVisDataItemCollection<CVisDataGrid>;

class UNDRAVA_API CVisDataVectorCollection : public CVisDataItemCollection<CVisDataVector> {
public:
  CVisDataVectorCollection();

  CVisDataItem::Datatype DataType() const override { return CVisDataItem::dtVector; }
  bool CalcOverallMean(float& x, float& y) override;
  bool CalcMinMaxVectors(CVisDataVector& lower, CVisDataVector& upper, float interval) override;
  bool CalcMeanStddevVectors(CVisDataVector& mean, CVisDataVector& deviation, float interval) override;
  bool CalcMaximumPolygon(CVisDataPolygon& polygon, float interval, bool upper) override;
  bool CalcRegressionPolygon(CVisDataPolygon& polygon, float interval) override;

protected:
  // Lower and upper envelope into auxiliary vectors 1 and 2.
  bool CalcInternalMinMaxVectors(float interval);
};

class UNDRAVA_API CVisDataPolygonCollection : public CVisDataItemCollection<CVisDataPolygon> {
public:
  CVisDataPolygonCollection();

  CVisDataItem::Datatype DataType() const override { return CVisDataItem::dtPolygon; }
  bool CalcOverallMean(float& x, float& y) override;
  bool CalcMinMaxVectors(CVisDataVector& lower, CVisDataVector& upper, float interval) override;
  bool CalcMeanStddevVectors(CVisDataVector& mean, CVisDataVector& deviation, float interval) override;
  bool CalcMaximumPolygon(CVisDataPolygon& polygon, float interval, bool upper) override;
  bool CalcRegressionPolygon(CVisDataPolygon& polygon, float interval) override;
};

class UNDRAVA_API CVisDataArrayCollection : public CVisDataItemCollection<CVisDataArray> {
public:
  CVisDataArrayCollection();

  CVisDataItem::Datatype DataType() const override { return CVisDataItem::dtArray; }
};

class UNDRAVA_API CVisDataGridCollection : public CVisDataItemCollection<CVisDataGrid> {
public:
  CVisDataGridCollection();

  CVisDataItem::Datatype DataType() const override { return CVisDataItem::dtGrid; }
};
