// How a query result names one measurement: its ident, the archive file and
// the position of the measurement in it, the serial number and time, and
// the names of its type, base type, bench and factory.
#pragma once

#include <framework/FrameworkCore.h>

#include "wessamir/tables/IdNamePair.h"

#include <cstdint>

class CMeasurementRef {
public:
  CMeasurementRef(long ident, const CString& archive, std::uint64_t offset, const CString& serial, const CTime& time,
                  const CIdNamePair& type, const CIdNamePair& baseType, const CIdNamePair& bench,
                  const CIdNamePair& factory)
      : m_ident(ident), m_archive(archive), m_offset(offset), m_serial(serial), m_time(time), m_type(type),
        m_baseType(baseType), m_bench(bench), m_factory(factory) {}
  CMeasurementRef(const CMeasurementRef&) = default;
  CMeasurementRef(CMeasurementRef&&) = default;

  long Ident() const { return m_ident; }
  const CString& Archive() const { return m_archive; }
  // The file position of the measurement's main chunk.
  std::uint64_t Offset() const { return m_offset; }
  const CString& Serial() const { return m_serial; }
  CTime Time() const { return m_time; }
  CIdNamePair Type() const { return m_type; }
  CIdNamePair BaseType() const { return m_baseType; }
  CIdNamePair Bench() const { return m_bench; }
  CIdNamePair Factory() const { return m_factory; }

private:
  long m_ident;
  CString m_archive;
  std::uint64_t m_offset;
  CString m_serial;
  CTime m_time;
  CIdNamePair m_type;
  CIdNamePair m_baseType;
  CIdNamePair m_bench;
  CIdNamePair m_factory;
};
