#include "undrava/VisDataItem.h"

#include <hovrandi/VectorStatistics.h>

#include <malloc.h>

#include <cstring>
#include <cwchar>

#include "undrava/VisDataInternal.h"

IMPLEMENT_DYNAMIC(CVisDataItem, CObject)

namespace VisDataInternal {

float* AllocAligned(std::uint64_t n) {
  if (n == 0 || n > SIZE_MAX / sizeof(float))
    return nullptr;
  return static_cast<float*>(_aligned_malloc(static_cast<std::size_t>(n) * sizeof(float), RawAlignment));
}

void FreeAligned(float* p) {
  if (p)
    _aligned_free(p);
}

}  // namespace VisDataInternal

CVisDataItem::CVisDataItem(Datatype type)
    : m_name(new wchar_t[DefaultNameCapacity]),
      m_nameCapacity(DefaultNameCapacity),
      m_timestamp(0),
      m_itemId(-1),
      m_dataType(type),
      m_displayMode(0),
      m_colourCode(0),
      m_fileCompress(fcNone),
      m_xRange(0.0f, 1.0f),
      m_yRange(0.0f, 1.0f),
      m_zRange(0.0f, 1.0f),
      m_scaleFactor(1.0f),
      m_invScaleFactor(1.0f),
      m_raw(nullptr),
      m_rawCapacity(0) {
  m_name[0] = L'\0';
  for (std::int32_t& id : m_clavis)
    id = -1;
}

CVisDataItem::CVisDataItem(const CVisDataItem& other)
    : CObject(),
      m_name(new wchar_t[other.m_nameCapacity]),
      m_nameCapacity(other.m_nameCapacity),
      m_extName(other.m_extName),
      m_timestamp(other.m_timestamp),
      m_itemId(other.m_itemId),
      m_dataType(other.m_dataType),
      m_displayMode(other.m_displayMode),
      m_colourCode(other.m_colourCode),
      m_fileCompress(other.m_fileCompress),
      m_xUnit(other.m_xUnit),
      m_yUnit(other.m_yUnit),
      m_zUnit(other.m_zUnit),
      m_xRange(other.m_xRange),
      m_yRange(other.m_yRange),
      m_zRange(other.m_zRange),
      m_scaleFactor(other.m_scaleFactor),
      m_invScaleFactor(other.m_invScaleFactor),
      m_raw(nullptr),
      m_rawCapacity(0) {
  std::wmemcpy(m_name, other.m_name, static_cast<std::size_t>(m_nameCapacity));
  std::memcpy(m_clavis, other.m_clavis, sizeof(m_clavis));
  CopyRawData(other);
}

CVisDataItem::~CVisDataItem() {
  delete[] m_name;
  FreeRawData();
}

CVisDataItem& CVisDataItem::operator=(const CVisDataItem& other) {
  if (this == &other)
    return *this;
  CopyInfos(other);
  CopyRawData(other);
  return *this;
}

// ---- virtual operations ------------------------------------------------------

// The kind, the compression mode and the buffer stay, so that collections can
// refill a reset item without allocating.
void CVisDataItem::Reset() {
  m_name[0] = L'\0';
  m_extName.Empty();
  ClearUnits();
  m_xRange = m_yRange = m_zRange = Range_t(0.0f, 1.0f);
  m_displayMode = 0;
  m_colourCode = 0;
  m_itemId = -1;
  m_timestamp = 0;
  m_scaleFactor = m_invScaleFactor = 1.0f;
  for (std::int32_t& id : m_clavis)
    id = -1;
}

void CVisDataItem::CalcYRangePos(Range_t& out) const { out = m_xRange; }

float CVisDataItem::GetValue(float) const { return 0.0f; }

CVisDataItem& CVisDataItem::AddOffset(float, std::uint32_t) { return *this; }

CVisDataItem& CVisDataItem::MultFactor(float, std::uint32_t) { return *this; }

// ---- names -----------------------------------------------------------------

void CVisDataItem::SetName(const wchar_t* text) {
  if (!text)
    text = L"";
  const std::uint64_t needed = std::wcslen(text) + 1;
  if (needed > m_nameCapacity) {
    wchar_t* grown = new wchar_t[needed];
    delete[] m_name;
    m_name = grown;
    m_nameCapacity = needed;
  }
  std::wmemcpy(m_name, text, static_cast<std::size_t>(needed));
}

void CVisDataItem::AppendToName(const wchar_t* text) {
  if (!text)
    return;
  const std::uint64_t have = std::wcslen(m_name);
  const std::uint64_t add = std::wcslen(text);
  const std::uint64_t needed = have + add + 1;
  if (needed > m_nameCapacity) {
    wchar_t* grown = new wchar_t[needed];
    std::wmemcpy(grown, m_name, static_cast<std::size_t>(have));
    delete[] m_name;
    m_name = grown;
    m_nameCapacity = needed;
  }
  std::wmemcpy(m_name + have, text, static_cast<std::size_t>(add + 1));
}

void CVisDataItem::ClearNames() {
  m_name[0] = L'\0';
  m_extName.Empty();
  ClearUnits();
}

void CVisDataItem::ClearUnits() {
  m_xUnit.clear();
  m_yUnit.clear();
  m_zUnit.clear();
}

// ---- ranges, key, attributes -------------------------------------------------

const CVisDataItem::Range_t& CVisDataItem::Range(Dataaxis axis) const {
  if (axis == daX)
    return m_xRange;
  if (axis == daY)
    return m_yRange;
  return m_zRange;
}

bool CVisDataItem::IntersectRange(Range_t& r, Dataaxis axis) const {
  const Range_t& own = Range(axis);
  if (own.first > r.first)
    r.first = own.first;
  if (own.second < r.second)
    r.second = own.second;
  return r.second > r.first;
}

void CVisDataItem::SetClavis6Data(const std::int32_t* ids) { std::memcpy(m_clavis, ids, 6 * sizeof(std::int32_t)); }

void CVisDataItem::SetClavis8Data(const std::int32_t* ids) { std::memcpy(m_clavis, ids, sizeof(m_clavis)); }

void CVisDataItem::SetScaleFactor(float f) {
  m_scaleFactor = f;
  m_invScaleFactor = f != 0.0f ? 1.0f / f : 1.0f;
}

void CVisDataItem::CopyInfos(const CVisDataItem& other) {
  if (this == &other)
    return;
  SetName(other.m_name);
  m_extName = other.m_extName;
  m_displayMode = other.m_displayMode;
  m_colourCode = other.m_colourCode;
  m_fileCompress = other.m_fileCompress;
  m_xRange = other.m_xRange;
  m_yRange = other.m_yRange;
  m_zRange = other.m_zRange;
  m_xUnit = other.m_xUnit;
  m_yUnit = other.m_yUnit;
  m_zUnit = other.m_zUnit;
  m_scaleFactor = other.m_scaleFactor;
  m_invScaleFactor = other.m_invScaleFactor;
  m_itemId = other.m_itemId;
  m_timestamp = other.m_timestamp;
  std::memcpy(m_clavis, other.m_clavis, sizeof(m_clavis));
}

// ---- texts -------------------------------------------------------------------

const wchar_t* CVisDataItem::DataTypeName(std::int32_t type) {
  switch (type) {
    case dtVector: return L"Vector";
    case dtIntVector: return L"IntVector";
    case dtPolygon: return L"Polygon";
    case dtArray: return L"Vector-Array";
    case dtGrid: return L"Grid";
    default: return L"(unknown)";
  }
}

// "Bg" opens without a bar; every other text is preceded by "|", also when it
// comes first.
const wchar_t* CVisDataItem::DisplayModeName(std::int32_t bits) {
  static wchar_t buffer[100];
  static const struct {
    std::uint32_t bit;
    const wchar_t* text;
  } parts[] = {{dmBackground, L"Bg"}, {dmForeground, L"|Fg"}, {dmThick, L"|Th"},
               {dmFilled, L"|Hg"},    {dmEnvelope, L"|Sb"},   {dmStairs, L"|St"}};
  buffer[0] = L'\0';
  for (const auto& part : parts)
    if (static_cast<std::uint32_t>(bits) & part.bit)
      std::wcscat(buffer, part.text);
  return buffer;
}

// ---- raw buffer ------------------------------------------------------------

// A buffer of at least n floats, contents not kept; capacity 0 and false when
// a larger buffer cannot be had.
bool CVisDataItem::ReserveRawData(std::uint64_t n) {
  if (n <= m_rawCapacity)
    return true;
  FreeRawData();
  m_raw = VisDataInternal::AllocAligned(n);
  if (!m_raw)
    return false;
  m_rawCapacity = n;
  return true;
}

bool CVisDataItem::AllocRawData(std::uint64_t n) {
  if (n == 0)
    return true;
  if (!ReserveRawData(n))
    return false;
  std::memset(m_raw, 0, static_cast<std::size_t>(m_rawCapacity) * sizeof(float));
  return true;
}

bool CVisDataItem::ExpandRawData(std::uint64_t n) {
  if (n <= m_rawCapacity)
    return true;
  std::uint64_t capacity = m_rawCapacity ? m_rawCapacity : 64;
  while (capacity < n) {
    if (capacity > UINT64_MAX / 2)
      return false;
    capacity *= 2;
  }
  float* grown = VisDataInternal::AllocAligned(capacity);
  if (!grown)
    return false;
  if (m_raw)
    std::memcpy(grown, m_raw, static_cast<std::size_t>(m_rawCapacity) * sizeof(float));
  VisDataInternal::FreeAligned(m_raw);
  m_raw = grown;
  m_rawCapacity = capacity;
  return true;
}

void CVisDataItem::FreeRawData() {
  VisDataInternal::FreeAligned(m_raw);
  m_raw = nullptr;
  m_rawCapacity = 0;
}

// The copied floats need no zeroing first: only the part beyond them is
// cleared, which leaves the buffer as AllocRawData followed by the copy would.
bool CVisDataItem::CopyRawData(const float* data, std::uint64_t n) {
  if (n == 0)
    return true;
  if (!ReserveRawData(n))
    return false;
  std::memmove(m_raw, data, static_cast<std::size_t>(n) * sizeof(float));
  std::memset(m_raw + n, 0, static_cast<std::size_t>(m_rawCapacity - n) * sizeof(float));
  return true;
}

bool CVisDataItem::CopyRawData(const CVisDataItem& other) {
  if (this == &other)
    return true;
  return CopyRawData(other.m_raw, other.m_rawCapacity);
}

void CVisDataItem::CalcVecRange(const float* data, std::uint64_t n, Range_t& out) {
  DVL::VectorMinMax(data, n, 1, out.first, out.second);
}
