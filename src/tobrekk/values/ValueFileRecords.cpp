// File records of curves, matrices and limit matrices: raw little-endian
// fields without gaps. Readers trust nothing: counts are checked against the
// bytes left before anything is allocated, and every field is read into
// locals, so a failed read leaves the value as it was.
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/TobrekkSigCurve.h"
#include "tobrekk/values/ValueFile.h"

#include <algorithm>

namespace valuerecords {

// Writes count samples: those the buffer holds, zeros for any it lacks, so
// that the record always carries what its lengths announce.
void WriteSamples(CValueFileWriter& writer, const TobrekkSamples& samples, std::uint64_t count) {
  const std::uint64_t held = samples ? std::min<std::uint64_t>(samples->size(), count) : 0;
  if (held)
    writer.Write(samples->data(), held * sizeof(float));
  writer.Zeros((count - held) * sizeof(float));
}

// A fresh buffer of count samples read from the file; null when the file
// cannot hold them or they do not arrive in full.
TobrekkSamples ReadSamples(CValueFileReader& reader, std::uint64_t count) {
  if (count > reader.Remaining() / sizeof(float))
    return nullptr;
  TobrekkSamples samples = TobrekkNewSamples(count);
  if (samples->size() != count)
    return nullptr;
  if (count && !reader.Read(samples->data(), count * sizeof(float)))
    return nullptr;
  return samples;
}

// The axes part shared by the matrix and the limit-matrix record.
struct SAxes {
  std::uint32_t length0 = 0;
  float delta0 = 0.0f;
  CMeasuringUnit unit0;
  std::uint32_t length1 = 0;
  float delta1 = 0.0f;
  CMeasuringUnit unit1;
  CMeasuringUnit yUnit;

  std::uint64_t elements() const { return static_cast<std::uint64_t>(length0) * length1; }

  bool Read(CValueFileReader& reader) {
    return reader.Value(length0) && reader.Value(delta0) && reader.Unit(unit0) && reader.Value(length1) &&
           reader.Value(delta1) && reader.Unit(unit1) && reader.Unit(yUnit);
  }

  static void Write(CValueFileWriter& writer, const CDescriptionInterface& d) {
    writer.Value(d.X(0).Len());
    writer.Value(d.X(0).Delta());
    writer.Unit(d.X(0).Unit());
    writer.Value(d.X(1).Len());
    writer.Value(d.X(1).Delta());
    writer.Unit(d.X(1).Unit());
    writer.Unit(d.Y(0).Unit());
  }

  void Describe(CDescriptionInterface& d) const {
    d.XDims(2);
    d.YDims(1);
    d.X(0).Len(length0);
    d.X(0).Delta(delta0);
    d.X(0).Unit() = unit0;
    d.X(1).Len(length1);
    d.X(1).Delta(delta1);
    d.X(1).Unit() = unit1;
    d.Y(0).Unit() = yUnit;
  }
};

}  // namespace valuerecords

// ---- Curve block: mark u16 0, reserved u16, count u32, delta f32, x unit,
// y unit, count samples.

void TobrekkSigCurve::WriteBlock(CValueFileWriter& writer) const {
  writer.Value(std::uint16_t{0});
  writer.Value(std::uint16_t{0});
  writer.Value(m_size);
  writer.Value(delta(0));
  writer.Unit(XUnit(0));
  writer.Unit(YUnit());
  valuerecords::WriteSamples(writer, m_samples, m_size);
}

bool TobrekkSigCurve::ReadBlock(CValueFileReader& reader) {
  std::uint16_t mark = 1;
  std::uint16_t reserved = 0;
  std::uint32_t count = 0;
  float step = 0.0f;
  CMeasuringUnit xUnit;
  CMeasuringUnit yUnit;
  if (!reader.Value(mark) || mark != 0 || !reader.Value(reserved) || !reader.Value(count) || !reader.Value(step) ||
      !reader.Unit(xUnit) || !reader.Unit(yUnit))
    return false;
  TobrekkSamples samples = valuerecords::ReadSamples(reader, count);
  if (!samples)
    return false;
  m_size = count;
  m_samples = std::move(samples);
  DescribeBlock(count, step, xUnit, yUnit);
  return true;
}

void TobrekkSigCurve::WriteToFile(CFile& file) const {
  CValueFileWriter writer(file);
  WriteBlock(writer);
  writer.Flush();
}

bool TobrekkSigCurve::ReadFromFile(CFile& file) {
  CValueFileReader reader(file);
  return ReadBlock(reader);
}

// ---- Matrix record: version u32 1, the axes, then length 0 times length 1
// samples when both lengths are non-zero.

void QMatrix::WriteBlock(CValueFileWriter& writer) const {
  writer.Value(s_version);
  valuerecords::SAxes::Write(writer, m_description);
  if (dlen(0) && dlen(1))
    valuerecords::WriteSamples(writer, m_samples, static_cast<std::uint64_t>(dlen(0)) * dlen(1));
}

bool QMatrix::ReadBlock(CValueFileReader& reader) {
  std::uint32_t version = 0;
  valuerecords::SAxes axes;
  if (!reader.Value(version) || version != s_version || !axes.Read(reader))
    return false;
  TobrekkSamples samples = valuerecords::ReadSamples(reader, axes.elements());
  if (!samples)
    return false;
  axes.Describe(m_description);
  m_samples = std::move(samples);
  return true;
}

void QMatrix::WriteToFile(CFile& file) const {
  CValueFileWriter writer(file);
  WriteBlock(writer);
  writer.Flush();
}

bool QMatrix::ReadFromFile(CFile& file, std::uint32_t /*version*/) {
  CValueFileReader reader(file);
  return ReadBlock(reader);
}

// ---- Limit-matrix record: version u32, the axes, limit state i32, then N
// matrix and N limit samples, N = length 0 times length 1.

void QLimitMatrix::WriteToFile(CFile& file) const {
  CValueFileWriter writer(file);
  writer.Value(s_version);
  valuerecords::SAxes::Write(writer, m_description);
  writer.Value(static_cast<std::int32_t>(m_state));
  if (dlen(0) && dlen(1)) {
    const std::uint64_t n = static_cast<std::uint64_t>(dlen(0)) * dlen(1);
    valuerecords::WriteSamples(writer, m_matrix, n);
    valuerecords::WriteSamples(writer, m_limit, n);
  }
  writer.Flush();
}

bool QLimitMatrix::ReadFromFile(CFile& file, std::uint32_t /*version*/) {
  CValueFileReader reader(file);
  std::uint32_t version = 0;  // older and newer records alike are read
  valuerecords::SAxes axes;
  std::int32_t state = 0;
  if (!reader.Value(version) || !axes.Read(reader) || !reader.Value(state))
    return false;
  const std::uint64_t n = axes.elements();
  // Both blocks must fit before either is allocated.
  if (n > reader.Remaining() / (2 * sizeof(float)))
    return false;
  TobrekkSamples matrixSamples = valuerecords::ReadSamples(reader, n);
  TobrekkSamples limitSamples = matrixSamples ? valuerecords::ReadSamples(reader, n) : nullptr;
  if (!limitSamples)
    return false;
  axes.Describe(m_description);
  m_matrix = std::move(matrixSamples);
  m_limit = std::move(limitSamples);
  m_state = static_cast<limit_type_t>(state);
  return true;
}
