// The file records of the evaluation's values, read from memory: the matrix
// record, the limit-matrix record and the curve block. A refused record leaves
// the value as it was; one that is read keeps its buffer and its description
// in step, and what it writes reads back and writes again to the same bytes.
#include <framework/FrameworkCore.h>

#include <vector>

#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/TobrekkSigCurve.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"

namespace FuzzValueRecords {

using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes Written(const T& value) {
  CMemFile file;
  value.WriteToFile(file);
  return FuzzSupport::MemFileBytes(file);
}

// Values that already hold samples, so that a refused read has something to spoil.
QMatrix Before(const QMatrix*) {
  const float samples[] = {1, 2, 3, 4, 5, 6};
  QMatrix m;
  m.ImportData(samples, 2, 0.5f, CMeasuringUnit(cuHertz), 3, 0.25f, CMeasuringUnit(cuSecond), CMeasuringUnit(cuVolt));
  return m;
}

QLimitMatrix Before(const QLimitMatrix*) {
  const float samples[] = {1, 2, 3, 4, 5, 6};
  QLimitMatrix l(samples, 2, 0.5f, 3, 0.25f, QVLimitBase::upper_limit);
  float* limits = l.LimitData();
  for (int i = 0; i < 6; ++i)
    limits[i] = 10.0f * static_cast<float>(i);
  return l;
}

TobrekkSigCurve Before(const TobrekkSigCurve*) {
  const float samples[] = {1, 2, 3};
  TobrekkSigCurve c;
  c.ImportData(samples, 3, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  return c;
}

// The buffers a value holds and the elements its description names.
std::uint64_t Held(const QMatrix& m) { return m.handle() ? m.handle()->size() : 0; }
std::uint64_t Held(const TobrekkSigCurve& c) { return c.handle() ? c.handle()->size() : 0; }
std::uint64_t Held(const QLimitMatrix& l) {
  const std::uint64_t matrix = l.matrix_handle() ? l.matrix_handle()->size() : 0;
  const std::uint64_t limit = l.limit_handle() ? l.limit_handle()->size() : 0;
  Fuzz::Check(matrix == limit, "the limits do not match the matrix in size");
  return matrix;
}
std::uint64_t Named(const QMatrix& m) { return static_cast<std::uint64_t>(m.dlen(0)) * m.dlen(1); }
std::uint64_t Named(const QLimitMatrix& l) { return static_cast<std::uint64_t>(l.dlen(0)) * l.dlen(1); }
std::uint64_t Named(const TobrekkSigCurve& c) {
  Fuzz::Check(c.size() == c.dlen(0), "the curve's count and its length differ");
  return c.size();
}

template <class T>
int FuzzRecord(const std::uint8_t* data, std::size_t size) {
  T value = Before(static_cast<const T*>(nullptr));
  const Bytes before = Written(value);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!value.ReadFromFile(file)) {
    Fuzz::Check(Written(value) == before, "a refused record changed the value");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the record was read past its end");
  Fuzz::Check(Held(value) == Named(value), "the samples do not match the lengths read");

  // Units may come in an older version; once written, the record is stable.
  const Bytes first = Written(value);
  T again;
  CMemFile written(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
  Fuzz::Check(again.ReadFromFile(written), "a record written does not read back");
  Fuzz::Check(written.GetPosition() == first.size(), "a record written is not read to its end");
  Fuzz::Check(Written(again) == first, "a record written reads back to another value");
  return 0;
}

// Dictionary tokens (texts, so without zero bytes): the head of a unit
// record, the float 1.0 and counts that claim more samples than follow.
const Fuzz::CRegistration matrix("matrix", FuzzRecord<QMatrix>, {"\x02\x01-", "\x80\x3F", "\xFF\xFF\xFF\x7F"}, 2048);
const Fuzz::CRegistration limitMatrix("limitmatrix", FuzzRecord<QLimitMatrix>,
                                      {"\x02\x01-", "\x80\x3F", "\xFF\xFF\xFF\x7F"}, 2048);
const Fuzz::CRegistration curveBlock("curveblock", FuzzRecord<TobrekkSigCurve>,
                                     {"\x02\x01-", "\x80\x3F", "\xFF\xFF\xFF\x7F"}, 1024);

}  // namespace FuzzValueRecords
