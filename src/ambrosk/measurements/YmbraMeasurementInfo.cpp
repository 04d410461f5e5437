#include "ambrosk/measurements/YmbraMeasurementInfo.h"

IMPLEMENT_DYNAMIC(CYmbraMeasurementInfoItem, CObject)

CYmbraMeasurementInfoItem& CYmbraMeasurementInfoItem::operator=(const CYmbraMeasurementInfoItem& other) {
  if (this == &other)
    return *this;
  Ident = other.Ident;
  Time = other.Time;
  Serial = other.Serial;
  TypeName = other.TypeName;
  BaseTypeName = other.BaseTypeName;
  BenchName = other.BenchName;
  Result = other.Result;
  Ordinal = other.Ordinal;
  TestKind = other.TestKind;
  TestProps = other.TestProps;
  ThisLast = other.ThisLast;
  return *this;
}

bool CYmbraMeasurementInfoItem::operator==(const CYmbraMeasurementInfoItem& other) const {
  return Ident == other.Ident && Time == other.Time && Serial == other.Serial && TypeName == other.TypeName &&
         BaseTypeName == other.BaseTypeName && BenchName == other.BenchName && Result == other.Result &&
         Ordinal == other.Ordinal && TestKind == other.TestKind && TestProps == other.TestProps &&
         ThisLast == other.ThisLast;
}

// The texts stay: a query cycle writes them over in their own buffers.
void CYmbraMeasurementInfoItem::Reset() {
  Ident = -1;
  Time = 0;
  Result = 2;
  Ordinal = 1;
  TestProps = 0;
  ThisLast = true;
}

// The source is left with no slots but its first capacity, so that its next
// take starts again instead of doubling nothing.
CYmbraMeasurementInfoItemContainer::CYmbraMeasurementInfoItemContainer(
    CYmbraMeasurementInfoItemContainer&& other) noexcept
    : m_reservoir(std::move(other.m_reservoir)), m_timeZoneOffset(other.m_timeZoneOffset) {
  other.m_reservoir = Reservoir(kInitialCapacity);
}

CYmbraMeasurementInfoItemContainer& CYmbraMeasurementInfoItemContainer::operator=(
    CYmbraMeasurementInfoItemContainer&& other) noexcept {
  if (this != &other) {
    m_reservoir = std::move(other.m_reservoir);
    m_timeZoneOffset = other.m_timeZoneOffset;
    other.m_reservoir = Reservoir(kInitialCapacity);
  }
  return *this;
}
