// The pair curve: (x, y) pairs over an explicit x axis, kept interleaved in
// the signal's sample block, with order flags that the edits maintain, lookups
// by bisection on ordered pairs, cuts, transforms, statistics, rendering into
// equidistant curves, its file record, and the combination and comparison of
// two pair curves (SigPairsAlgebra.cpp).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "undrava/SigCurveExt.h"

class UNDRAVA_API CSigPairs : public CSignal {
  DECLARE_DYNCREATE(CSigPairs)
public:
  // Steps over one half of the pairs (the x or the y values), a pair at a time.
  template <class T>
  class StrideIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    explicit StrideIterator(T* p = nullptr) : m_p(p) {}
    T& operator*() const { return *m_p; }
    StrideIterator& operator++() {
      m_p += 2;
      return *this;
    }
    StrideIterator operator++(int) {
      StrideIterator old = *this;
      m_p += 2;
      return old;
    }
    bool operator==(const StrideIterator& o) const { return m_p == o.m_p; }
    bool operator!=(const StrideIterator& o) const { return m_p != o.m_p; }

  private:
    T* m_p;
  };
  using iterator = StrideIterator<float>;
  using const_iterator = StrideIterator<const float>;

  CSigPairs();
  explicit CSigPairs(size_t n);
  CSigPairs(const CSigPairs& source, bool deep = false);
  explicit CSigPairs(const CSigCurve& curve);
  CSigPairs& operator=(const CSigPairs& source);
  CSigPairs& operator=(const CSigCurve& curve);
  ~CSigPairs() override;

  // In pairs.
  bool Resize(size_t n) override;
  bool WriteToFile(CFile& file, unsigned version) const override;
  bool ReadFromFile(CFile& file, unsigned version) override;
  void Abs() override;
  void Clip(float value, bool upper) override;
  void Add(float value) override;
  void Scale(float factor) override;
  void CutLeft(float x) override;
  void CutRight(float x) override;
  void CutLR(float x1, float x2) override;
  float PointDistance(float x, float y, size_t* index = nullptr) const override;
  bool IsInRange(float x) const override;
  float GetValue(float x) const override { return WertBei(x); }
  void GetXRange(float& min, float& max) const override;
  void GetYRange(float& min, float& max) const override;
  void GetYRangeX(float& min, float& max, float x1, float x2) const override;
  void GetYRangeXI(float& min, float& max, size_t i1, size_t i2) const override;
  range YRange() const override;

protected:
  void Append(const CSignal& source) override;
  void InitHeader() override;
  void InitHeader(const CSigPairs& source, bool deep);

public:
  // ---- Accessors -----------------------------------------------------------
  size_t NPaare() const { return m_NPaare; }
  size_t Kapazitaet() const { return DLen() / 2; }
  bool Gueltig() const { return m_NPaare > 0; }
  bool SetzeGueltig(size_t n);
  void Neustart();
  bool NeueGroesse(size_t n);
  std::pair<float, float> Point(size_t i) const { return {P()[2 * i], P()[2 * i + 1]}; }
  float Punkt(size_t i) const { return P()[2 * i]; }
  float Wert(size_t i) const { return P()[2 * i + 1]; }
  void Setzen(size_t i, float x, float y) {
    P()[2 * i] = x;
    P()[2 * i + 1] = y;
  }
  float Parameter() const { return m_Parameter; }
  void Parameter(float value) { m_Parameter = value; }
  std::int32_t Nummer() const { return m_Nummer; }
  void Nummer(std::int32_t value) { m_Nummer = value; }
  std::int32_t NummerOH() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Nummer) >> 16); }
  void SetzeNummerOH(std::int32_t v);
  void NummerOH_Neu() { m_Nummer = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Nummer) & 0xFFFFu); }
  bool IstSortiert() const { return m_IstSortiert; }
  bool IstInversSortiert() const { return m_IstInversSortiert; }
  float PunktgleichheitToleranz() const { return m_Toleranz; }
  void PunktgleichheitToleranz(float t) { m_Toleranz = t; }
  void PunktgleichheitToleranzP(float p) { m_Toleranz = -p; }
  void PunktgleichheitAutoToleranz() { m_Toleranz = -101.0f; }

  iterator Punkte() { return iterator(P()); }
  iterator PunkteEnd() { return iterator(P() + 2 * m_NPaare); }
  iterator Werte() { return iterator(P() + 1); }
  iterator WerteEnd() { return iterator(P() + 1 + 2 * m_NPaare); }
  const_iterator Punkte() const { return const_iterator(P()); }
  const_iterator PunkteEnd() const { return const_iterator(P() + 2 * m_NPaare); }
  const_iterator Werte() const { return const_iterator(P() + 1); }
  const_iterator WerteEnd() const { return const_iterator(P() + 1 + 2 * m_NPaare); }

  // ---- Editing -------------------------------------------------------------
  int NeuesPaar(float x, float y);
  std::int64_t NeuesPaarEinsortieren(float x, float y);
  std::int64_t Aendern(size_t i, float x, float y);
  void PunktEntfernen(size_t i);
  void PunkteEntfernen(size_t first, size_t count);
  size_t Append(const CSigPairs& other);
  size_t AbschnittKopieren(const CSigPairs& source, float x1, float x2);
  size_t AbschnittKopierenIdx(const CSigPairs& source, std::int64_t i1, std::int64_t i2);
  void DatenSortieren(bool force);
  void DatenWenden();
  void DatenSpiegeln();
  void PunkteSpiegeln();

  // ---- Lookups -------------------------------------------------------------
  // Mode 0 the pair at or below x, 2 the nearest pair, others the pair at or above x.
  std::int64_t IndexZu(float x, int mode) const;
  float WertBei(float x) const;
  bool HatWertBei(float x, float tolerance) const;
  // Mode != 0 sets min/max from the pairs, mode 0 widens them.
  void XBereich(float& min, float& max, int mode) const;
  void YBereich(float& min, float& max, int mode) const;

  // ---- Transforms ----------------------------------------------------------
  CSigPairs& operator*=(float f);
  CSigPairs& operator/=(float f);
  CSigPairs& operator+=(float f);
  CSigPairs& operator-=(float f);
  CSigPairs& operator=(float f);
  CSigPairs& operator<<(float f);
  CSigPairs& operator>>(float f);
  void WurzelZiehen();
  void Glaetten(float width);
  void Linearisieren(float divisor);
  void Unterabtasten(size_t k, bool mean);

  // ---- Statistics ----------------------------------------------------------
  float Mittelwert(float* sd = nullptr) const;
  float MittelwertDb() const;
  float RmsWert() const;
  float FindeYMax(float& x, size_t* index = nullptr) const;
  float FindeYMin(float& x, size_t* index = nullptr) const;
  float MinStepSize() const;

  // ---- Combination with another pair curve ----------------------------------
  // Codes: 0 union, 1 intersection, 2 +, 3 -, 4 and 9 min, 5 and 8 max, 6 *,
  // 7 / (0 where the other is 0), 10 + other², 11 - other², 12 union with 0.
  CSigPairs& Verrechnen(const CSigPairs& other, int code);
  CSigPairs& operator|=(const CSigPairs& other);
  CSigPairs& operator&=(const CSigPairs& other);
  CSigPairs& operator+=(const CSigPairs& other);
  CSigPairs& operator-=(const CSigPairs& other);
  CSigPairs& operator*=(const CSigPairs& other);
  CSigPairs& operator/=(const CSigPairs& other);
  CSigPairs& AddSquared(const CSigPairs& other);
  CSigPairs& SubtractSquared(const CSigPairs& other);
  CSigPairs operator|(const CSigPairs& other) const;
  CSigPairs operator&(const CSigPairs& other) const;
  CSigPairs operator+(const CSigPairs& other) const;
  CSigPairs operator-(const CSigPairs& other) const;
  CSigPairs operator*(const CSigPairs& other) const;
  CSigPairs operator/(const CSigPairs& other) const;

  // ---- Comparison --------------------------------------------------------------
  bool operator<(const CSigPairs& other) const;
  bool operator>(const CSigPairs& other) const;
  bool operator<(const CSigCurve& curve) const;
  bool operator>(const CSigCurve& curve) const;
  // The largest (maximum) or smallest curve value minus the pair polyline.
  float MaxKurvenAbstand(const CSigCurve& curve, float* x = nullptr, bool maximum = true) const;

  // ---- Conversion and file -------------------------------------------------
  void KurveBilden(CSigCurve& curve, bool setRange) const;
  // All pairs interleaved; the pointer is valid while the curve is unchanged.
  const float* ValArray() const { return P(); }
  void DateiExport(CFile& file) const;
  int DateiImport(CFile& file);

protected:
  bool OperationVorbereiten(const CSigPairs& other, float& tolerance);
  bool PruefeSortierung();
  bool PruefeInverseSortierung();
  void AusSigCurveBilden(const CSigCurve& curve);

private:
  struct SPairRecord;
  static bool ReadPairRecord(CFile& file, SPairRecord& record);
  void TakePairRecord(SPairRecord& record);

  float* P() { return reinterpret_cast<float*>(m_Data); }
  const float* P() const { return reinterpret_cast<const float*>(m_Data); }
  // Room for one more pair; false when the block cannot grow.
  bool Grow();
  bool Reserve(size_t pairs);
  void SetCount(size_t n) {
    m_NPaare = n;
    SetXLen(n);
  }
  void InsertAt(size_t i, float x, float y);
  // First index k in [1, n - 1] with x_k >= x (ascending) or x_k <= x
  // (descending); the caller has handled the ends.
  size_t FirstAtOrAbove(float x) const;
  size_t FirstAtOrBelow(float x) const;
  void SortAscending();
  // p itself when it is marked sorted, else copy made a sorted copy of it.
  static const CSigPairs& Ascending(const CSigPairs& p, CSigPairs& copy);
  bool IsBelow(const CSigPairs& other, bool below) const;
  // The first largest (or smallest) y with its x and index.
  float FindeY(bool largest, float& x, size_t* index) const;

  size_t m_NPaare;
  float m_Parameter;
  std::int32_t m_Nummer;
  bool m_IstSortiert;
  bool m_IstInversSortiert;
  float m_Toleranz;
};
