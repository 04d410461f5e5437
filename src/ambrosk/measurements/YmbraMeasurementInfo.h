// The measurements a query finds through the measurement data server: one
// item each, kept in a pool whose item objects (and their text buffers) are
// reused from query to query.
#pragma once

#include <framework/FrameworkCore.h>

#include <dovrane/SimpleReservoir.h>

#include <cstdint>

class AMBROSK_API CYmbraMeasurementInfoItem : public CObject {
  DECLARE_DYNAMIC(CYmbraMeasurementInfoItem)

public:
  CYmbraMeasurementInfoItem() = default;
  CYmbraMeasurementInfoItem(const CYmbraMeasurementInfoItem& other) : CObject() { *this = other; }
  CYmbraMeasurementInfoItem& operator=(const CYmbraMeasurementInfoItem& other);
  ~CYmbraMeasurementInfoItem() override = default;

  bool operator==(const CYmbraMeasurementInfoItem& other) const;
  bool operator!=(const CYmbraMeasurementInfoItem& other) const { return !(*this == other); }
  // Ident, time and the further fields but the test kind; the texts stay.
  void Reset();

  std::int32_t Ident = -1;       // [PkIdent] of the result database
  __time64_t Time = 0;           // seconds since 1970 UTC; 0: no time
  CString Serial;
  CString TypeName;
  CString BaseTypeName;
  CString BenchName;
  // For the preview list's result, repetition and test-kind columns; the
  // data server's answer fills none of them.
  std::int32_t Result = 2;
  std::int32_t Ordinal = 1;
  std::int32_t TestKind = 0;
  std::int32_t TestProps = 0;
  bool ThisLast = true;
};

class AMBROSK_API CYmbraMeasurementInfoItemContainer {
public:
  using Reservoir = CSimpleReservoir<CYmbraMeasurementInfoItem>;
  static constexpr std::uint64_t kInitialCapacity = 128;

  CYmbraMeasurementInfoItemContainer() = default;
  CYmbraMeasurementInfoItemContainer(const CYmbraMeasurementInfoItemContainer& other) = default;
  CYmbraMeasurementInfoItemContainer& operator=(const CYmbraMeasurementInfoItemContainer& other) = default;
  CYmbraMeasurementInfoItemContainer(CYmbraMeasurementInfoItemContainer&& other) noexcept;
  CYmbraMeasurementInfoItemContainer& operator=(CYmbraMeasurementInfoItemContainer&& other) noexcept;
  ~CYmbraMeasurementInfoItemContainer() = default;

  std::uint64_t Count() const { return m_reservoir.Count(); }
  std::uint64_t Capacity() const { return m_reservoir.Capacity(); }
  // The index must be below Count.
  const CYmbraMeasurementInfoItem* operator[](std::uint64_t index) const { return m_reservoir[index]; }
  // The next item as its earlier use left it: callers reset it.
  CYmbraMeasurementInfoItem* RetrieveInstance() { return m_reservoir.Take(); }
  // Every item becomes free for reuse; none is deleted.
  void ReturnAll() { m_reservoir.Empty(); }
  int GetTimeZoneOffset() const { return m_timeZoneOffset; }
  void SetTimeZoneOffset(int offset) { m_timeZoneOffset = offset; }
  Reservoir& TheReservoir() { return m_reservoir; }
  const Reservoir& TheReservoir() const { return m_reservoir; }

private:
  Reservoir m_reservoir{kInitialCapacity};
  // Carried for the container's users; nothing here reads it.
  int m_timeZoneOffset = -1;
};
