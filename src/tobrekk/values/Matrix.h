// Stored matrices of the evaluation (spectrogram-like, two x dimensions) and
// matrices with one limit per element. Samples are shared between copies and
// made private before a write; both have their file records.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <tuple>

#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/TableFields.h"
#include "tobrekk/values/ValueStoreItemBase.h"
#include "undrava/Description.h"
#include "undrava/MeasuringUnit.h"
#include "undrava/Signalieee32.h"

class CVisDataGrid;
class QLimitMatrix;

class CValueFileReader;
class CValueFileWriter;

class TOBREKK_API QMatrix : public QValueStoreItemBase {
public:
  static const std::uint32_t s_version;

  QMatrix();
  QMatrix(const float* p, const CDescriptionInterface& description);
  QMatrix(TobrekkSamples samples, const CDescriptionInterface& description);
  explicit QMatrix(const CSignalieee32& signal);
  QMatrix(const QMatrix& other);
  QMatrix(QMatrix&& other) noexcept;
  ~QMatrix() override;
  QMatrix& operator=(const QMatrix& other);
  QMatrix& operator=(QMatrix&& other) noexcept;
  // Only a signal of two x dimensions and at most one y channel is taken.
  QMatrix& operator=(const CSignalieee32& signal);

  // Elements of the buffer (0 without one).
  std::uint32_t size() const;
  std::uint64_t elements() const override { return m_description.elements(); }
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  float delta(std::uint32_t n) const { return m_description.X(n).Delta(); }
  std::uint32_t dlen(std::uint32_t n) const { return m_description.X(n).Len(); }
  const CMeasuringUnitInterface& XUnit(std::uint32_t n) const { return m_description.X(n).Unit(); }
  const CMeasuringUnitInterface& YUnit() const { return m_description.Y(0).Unit(); }
  const CDescription& description() const { return m_description; }
  void SetUnits(const CMeasuringUnit& x0, const CMeasuringUnit& x1, const CMeasuringUnit& y);

  const float* begin() const;
  const float* end() const;
  const float* data() const { return begin(); }
  float* data();

  TobrekkSamples& handle() { return m_samples; }
  TobrekkSamples handle() const { return m_samples; }

  void touch();

  bool FitTogether(const QMatrix& other) const;
  bool AddData(const QMatrix& other, float x);
  bool AddSquaredData(const QMatrix& other, float x);

  // These need a numerics library this build lacks: they report and throw
  // std::runtime_error, the matrix unchanged.
  QMatrix& operator+=(const QMatrix& other);
  QMatrix& operator/=(float x);
  QMatrix& AbsDiff(const QMatrix& other);

  void Resize(std::uint32_t length0, std::uint32_t length1);
  void ZeroData();
  void ZeroData(const QMatrix& other);
  void ZeroData(const QLimitMatrix& other);
  void ImportData(const float* p, std::uint32_t length0, float delta0, const CMeasuringUnit& unit0,
                  std::uint32_t length1, float delta1, const CMeasuringUnit& unit1, const CMeasuringUnit& yUnit);

  // Into the display's grid; false, the grid unchanged, without samples.
  bool CopyToGrid(CVisDataGrid& grid) const;

  // The matrix record; the version argument is not used. A failed read
  // leaves the matrix as it was.
  void WriteToFile(CFile& file) const;
  bool ReadFromFile(CFile& file, std::uint32_t version = s_version);
  void WriteBlock(CValueFileWriter& writer) const;
  bool ReadBlock(CValueFileReader& reader);

private:
  std::uint64_t available() const;
  bool Average(const QMatrix& other, float x, bool squared);

  CDescription m_description;
  TobrekkSamples m_samples;
};

class TOBREKK_API QLimitMatrix : public QValueStoreItemBase {
public:
  using limit_type_t = QVLimitBase::limit_type_t;
  static const std::uint32_t s_version;

  QLimitMatrix();
  // Matrix samples shared with a, limits with b.
  QLimitMatrix(const QMatrix& a, const QMatrix& b);
  // Matrix samples shared with a, a new limit buffer of its size.
  explicit QLimitMatrix(const QMatrix& a);
  QLimitMatrix(const float* p, std::uint32_t length0, float delta0, std::uint32_t length1, float delta1,
               limit_type_t type);
  QLimitMatrix(const QLimitMatrix& other);
  ~QLimitMatrix() override;
  QLimitMatrix& operator=(const QLimitMatrix& other);
  QLimitMatrix& operator=(const QMatrix& m);

  std::uint32_t size() const;
  std::uint64_t elements() const override { return m_description.elements(); }
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  float delta(std::uint32_t n) const { return m_description.X(n).Delta(); }
  std::uint32_t dlen(std::uint32_t n) const { return m_description.X(n).Len(); }
  const CMeasuringUnitInterface& XUnit(std::uint32_t n) const { return m_description.X(n).Unit(); }
  const CMeasuringUnitInterface& YUnit() const { return m_description.Y(0).Unit(); }
  const CDescription& description() const { return m_description; }

  std::tuple<float, std::uint64_t, bool> MinLimDist() const { return {m_minDist, m_minIndex, m_minSet}; }
  void SetMinLimDist(float distance, std::uint64_t index);
  void ResetMinLimDist();
  limit_type_t LimitState() const { return m_state; }
  void LimitState(limit_type_t type) { m_state = type; }
  std::tuple<limit_type_t&> tuple() { return std::tuple<limit_type_t&>(m_state); }

  TobrekkSamples& matrix_handle() { return m_matrix; }
  TobrekkSamples matrix_handle() const { return m_matrix; }
  TobrekkSamples& limit_handle() { return m_limit; }
  TobrekkSamples limit_handle() const { return m_limit; }

  const float* MatrixData() const;
  const float* LimitData() const;
  // Detaches both buffers first.
  float* LimitData();
  // Matrices that share the matrix, respectively the limit samples.
  QMatrix Matrix() const;
  QMatrix Limit() const;

  // Detaches both buffers when either is shared.
  void touch();

  bool FitTogether(const QLimitMatrix& other) const;
  bool FitTogether(const QMatrix& other) const;
  void Resize(std::uint32_t length0, std::uint32_t length1);

  // These need a numerics library this build lacks: they report and throw
  // std::runtime_error, the value unchanged.
  QLimitMatrix& operator+=(const QLimitMatrix& other);
  QLimitMatrix& operator/=(float x);
  QLimitMatrix& maximize(const QLimitMatrix& other);

  // The matrix samples (not the limits) into the display's grid; false,
  // the grid unchanged, without samples.
  bool CopyToGrid(CVisDataGrid& grid) const;

  // The limit-matrix record; the version argument is not used, nor is the
  // record's own version compared. A failed read leaves the value as it was.
  void WriteToFile(CFile& file) const;
  bool ReadFromFile(CFile& file, std::uint32_t version = s_version);

private:
  friend struct TableType::Fields<QLimitMatrix>;

  TobrekkSamples m_matrix;
  TobrekkSamples m_limit;
  CDescription m_description;
  bool m_minSet = false;
  std::uint64_t m_minIndex = 0;
  float m_minDist = 0.0f;
  limit_type_t m_state = QVLimitBase::no_direction;
};
