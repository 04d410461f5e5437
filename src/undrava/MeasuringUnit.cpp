#include "undrava/MeasuringUnit.h"

#include <cmath>
#include <cstring>

#include "undrava/UnitTable.h"

template class CPODHolder<SMeasuringUnitPOD>;
template class CPODOwner<SMeasuringUnitPOD>;

namespace UnitTable {

// Factors are single precision as stored: 1/60 is 0.016666668, 2 pi 6.2831855.
const Row kRows[31] = {
    {L"-", 0, 0.0f, 0, 0.0f},
    {L"\u2116", 0, 1.0f, 1, 1.0f},
    {L"x", 0, 0.0f, 2, 1.0f},
    {L"y", 0, 0.0f, 3, 1.0f},
    {L"z", 0, 0.0f, 4, 1.0f},
    {L"N", 0, 0.0f, 5, 1.0f},
    {L"%", 0, 0.0f, 27, 0.01f},
    {L"s", 8, 1.0f, 7, 1.0f},
    {L"Hz", 7, 1.0f, 8, 1.0f},
    {L"rpm", 7, 60.0f, 8, 1.0f / 60.0f},
    {L"rev", 11, 1.0f, 10, 1.0f},
    {L"ord", 10, 1.0f, 11, 1.0f},
    {L"V", 0, 0.0f, 12, 1.0f},
    {L"Pa", 0, 0.0f, 13, 1.0f},
    {L"Nm", 0, 0.0f, 14, 1.0f},
    {L"\u00B0C", 0, 0.0f, 15, 1.0f},
    {L"m/s\u00B2", 0, 0.0f, 16, 1.0f},
    {L"g", 0, 0.0f, 16, 9.80665f},
    {L"m", 0, 0.0f, 18, 1.0f},
    {L"\u00B0", 11, 360.0f, 10, 1.0f / 360.0f},
    {L"rad", 11, 6.2831855f, 10, 1.0f / 6.2831855f},
    {L"km/h", 0, 0.0f, 23, 1.0f / 3.6f},
    {L"mph", 0, 0.0f, 23, 0.44704f},
    {L"m/s", 0, 0.0f, 23, 1.0f},
    {L"rad/s", 0, 0.0f, 8, 1.0f / 6.2831855f},
    {L"rad/s\u00B2", 0, 0.0f, 0, 1.0f},
    {L"A", 0, 0.0f, 26, 1.0f},
    {L"pu", 0, 0.0f, 27, 1.0f},
    {L"bar", 0, 0.0f, 13, 100000.0f},
    {L"\u03C4", 0, 0.0f, 7, 1.0f},
    {L"W", 0, 0.0f, 30, 1.0f},
};

// "rev" and "ord" close the list so that texts written in an English
// interface read back in every other one.
const Alias kAliases[] = {
    {L"Rpm", 9}, {L"RPM", 9}, {L"Rev", 10},      {L"Rad", 20}, {L"Rad/s", 24},
    {L"Rad/s\u00B2", 25}, {L"UpM", 9}, {L"Upm", 9}, {L"Umd", 10}, {L"Ord", 11},
    {L"rpm", 9}, {L"n", 1},   {L"rev", 10},      {L"ord", 11},
};
const int kAliasCount = static_cast<int>(sizeof(kAliases) / sizeof(kAliases[0]));

}  // namespace UnitTable

namespace {

constexpr wchar_t kPrefixLetters[] = L"fpn\u00B5m-kMGT";

std::int16_t ToI16(int value) { return static_cast<std::int16_t>(value); }

// 10^e in single precision.
float TenPower(int e) { return std::pow(10.0f, static_cast<float>(e)); }

}  // namespace

// ---------------------------------------------------------------------------
// CMeasuringUnitInterface

CMeasuringUnitInterface::~CMeasuringUnitInterface() = default;

CMeasuringUnitInterface& CMeasuringUnitInterface::operator=(const CMeasuringUnitInterface& other) {
  CPODHolder::operator=(other);
  return *this;
}

CMeasuringUnitInterface& CMeasuringUnitInterface::operator=(const SMeasuringUnitPOD& pod) {
  CPODHolder::operator=(pod);
  return *this;
}

void CMeasuringUnitInterface::_construct(bool keep) {
  if (!keep)
    clear();
}

void CMeasuringUnitInterface::set(std::uint32_t unit, std::int16_t exponent, std::int16_t power, float logref,
                                  unitFlags flags) {
  m_podptr->unit = unit;
  m_podptr->exponent = exponent;
  m_podptr->power = power;
  m_podptr->logref = logref;
  m_podptr->flags = flags;
}

void CMeasuringUnitInterface::set(const SMeasuringUnitPOD& pod) { *this = pod; }

void CMeasuringUnitInterface::clear() { set(cuNone, 0, 1, 1.0f, ufNone); }

CMeasuringUnitInterface& CMeasuringUnitInterface::power(std::int16_t p) {
  m_podptr->power = ToI16(m_podptr->power * p);
  m_podptr->exponent = ToI16(m_podptr->exponent * p);
  return *this;
}

void CMeasuringUnitInterface::set_db(bool on) {
  m_podptr->flags = on ? (m_podptr->flags | ufDb) : (m_podptr->flags & ~std::uint32_t(ufDb));
}

void CMeasuringUnitInterface::set_log(bool on) {
  m_podptr->flags = on ? (m_podptr->flags | ufLog) : (m_podptr->flags & ~std::uint32_t(ufLog));
}

bool CMeasuringUnitInterface::operator==(const CMeasuringUnitInterface& other) const {
  const SMeasuringUnitPOD& a = *m_podptr;
  const SMeasuringUnitPOD& b = *other.m_podptr;
  return a.unit == b.unit && a.exponent == b.exponent && a.power == b.power && a.logref == b.logref &&
         a.flags == b.flags;
}

bool CMeasuringUnitInterface::operator==(const CString& text) const { return text == prefixunit(false); }

// ---- Table columns ---------------------------------------------------------

std::uint32_t CMeasuringUnitInterface::standard(std::uint32_t id) {
  return id < cuBuiltInCount ? UnitTable::kRows[id].standard : 0;
}

float CMeasuringUnitInterface::std_fac(std::uint32_t id) {
  return id < cuBuiltInCount ? UnitTable::kRows[id].standardFactor : 0.0f;
}

std::uint32_t CMeasuringUnitInterface::inverse(std::uint32_t id) {
  return id < cuBuiltInCount ? UnitTable::kRows[id].inverse : 0;
}

float CMeasuringUnitInterface::inv_fac(std::uint32_t id) {
  return id < cuBuiltInCount ? UnitTable::kRows[id].inverseFactor : 0.0f;
}

// ---- Conversions -------------------------------------------------------------

bool CMeasuringUnitInterface::matches(const CMeasuringUnitInterface& other) const {
  const SMeasuringUnitPOD& a = *m_podptr;
  const SMeasuringUnitPOD& b = *other.m_podptr;
  return standard(a.unit) == standard(b.unit) && a.power == b.power && a.logref == b.logref &&
         a.flags == b.flags;
}

// Units without standard factors (registered ones, "-") convert to nothing:
// the factor would be 0 / 0.
float CMeasuringUnitInterface::scale_to(const CMeasuringUnitInterface& other) const {
  const SMeasuringUnitPOD& a = *m_podptr;
  const SMeasuringUnitPOD& b = *other.m_podptr;
  if (a.unit == b.unit && a.exponent == b.exponent)
    return 1.0f;
  if (a.power != b.power || standard(a.unit) != standard(b.unit))
    return 0.0f;
  const float from = std_fac(a.unit);
  const float to = std_fac(b.unit);
  if (from == 0.0f || to == 0.0f)
    return 0.0f;
  const float p = static_cast<float>(a.power);
  return TenPower(a.exponent - b.exponent) * std::pow(from, p) / std::pow(to, p);
}

float CMeasuringUnitInterface::invert() {
  SMeasuringUnitPOD& u = *m_podptr;
  if (is_log())
    return 1.0f;
  const std::uint32_t to = inverse(u.unit);
  if (to != 0) {
    const float factor = std::pow(inv_fac(u.unit), static_cast<float>(u.power));
    u.unit = to;
    u.exponent = ToI16(-u.exponent);
    return factor;
  }
  u.power = ToI16(-u.power);
  u.exponent = ToI16(-u.exponent);
  return 1.0f;
}

bool CMeasuringUnitInterface::root(std::int16_t n) {
  if (n == 1)
    return true;
  if (n == 0)
    return false;
  SMeasuringUnitPOD& u = *m_podptr;
  if (u.power % n != 0 || u.power / n == 0)
    return false;
  u.power = ToI16(u.power / n);
  u.exponent = ToI16(u.exponent / n);
  return true;
}

// A unit without a standard factor keeps its id: converting it to "-" with the
// factor 0 would wipe the values and lose the unit. Only the prefix goes into
// the factor then.
float CMeasuringUnitInterface::normalize() {
  SMeasuringUnitPOD& u = *m_podptr;
  const float factor = std_fac(u.unit);
  float result = TenPower(u.exponent);
  if (factor != 0.0f) {
    result *= std::pow(factor, static_cast<float>(u.power));
    u.unit = standard(u.unit);
  }
  u.exponent = 0;
  return result;
}

std::int16_t CMeasuringUnitInterface::engineering(float x) {
  x = std::fabs(x);
  if (x == 0.0f || !std::isfinite(x))
    return 0;
  SMeasuringUnitPOD& u = *m_podptr;
  const int k = static_cast<int>(std::floor((std::log10(x) + static_cast<float>(u.exponent)) / 3.0f));
  const std::int16_t old = u.exponent;
  u.exponent = ToI16(3 * k);
  return ToI16(old - 3 * k);
}

// ---- Texts ------------------------------------------------------------------------

wchar_t CMeasuringUnitInterface::prefix(int q) {
  if (q < -5 || q > 4)
    return 0;
  return kPrefixLetters[q + 5];
}

std::pair<int, int> CMeasuringUnitInterface::prefixidx() const {
  const int e = m_podptr->exponent;
  const int q = e >= 0 ? e / 3 : -((-e + 2) / 3);
  return {q, e - 3 * q};
}

const CString& CMeasuringUnitInterface::baseunit() const { return CMeasuringUnit::UnitString(m_podptr->unit); }

CString CMeasuringUnitInterface::prefixstring() const {
  CString text = baseunit();
  const int p = m_podptr->power;
  if (m_podptr->unit != cuNone && p != 1) {
    if (text.FindOneOf(L"*/^()") >= 0)
      text = L"(" + text + L")";
    if (p == 2) {
      text += L"\u00B2";
    } else if (p == 3) {
      text += L"\u00B3";
    } else {
      CString suffix;
      suffix.Format(p < 0 ? L"^(%d)" : L"^%d", p);
      text += suffix;
    }
  }
  const auto [q, r] = prefixidx();
  const wchar_t letter = prefix(q);
  if (q != 0 && letter != 0)
    text.Insert(0, letter);
  if (r != 0)
    text.Insert(0, r == 1 ? L"10" : L"100");
  return text;
}

CString CMeasuringUnitInterface::prefixunit(bool tenPower) const {
  if (m_podptr->power == 0)
    return CString();
  if (!is_db() && !is_log())
    return prefixstring();
  if (is_db())
    return CMeasuringUnit::m_showUnitWithDb ? L"dB(" + prefixstring() + L")" : CString(L"dB");
  return tenPower ? L"10^ " + prefixstring() : L"log(" + prefixstring() + L")";
}

// One buffer for all callers: the text is valid until the next call.
const char* CMeasuringUnitInterface::prefixunitA(bool tenPower) const {
  static char buffer[256];
  const CString text = prefixunit(tenPower);
  const int length = text.GetLength() < 255 ? text.GetLength() : 255;
  const int n = length > 0 ? WideCharToMultiByte(1252, 0, text, length, buffer, 255, nullptr, nullptr) : 0;
  buffer[n > 0 ? n : 0] = '\0';
  return buffer;
}

bool CMeasuringUnitInterface::setA(const char* text) {
  static wchar_t buffer[256];
  const std::size_t given = text ? std::strlen(text) : 0;
  const int length = given < 255 ? static_cast<int>(given) : 255;
  const int n = length > 0 ? MultiByteToWideChar(1252, 0, text, length, buffer, 255) : 0;
  buffer[n > 0 ? n : 0] = L'\0';
  return set(buffer);
}

// ---------------------------------------------------------------------------
// CMeasuringUnit

bool CMeasuringUnit::m_showUnitWithDb = true;

CMeasuringUnit::CMeasuringUnit() : CPODOwner(), CMeasuringUnitInterface(CPODOwner::m_pod) { _construct(false); }

CMeasuringUnit::CMeasuringUnit(const SMeasuringUnitPOD& pod)
    : CPODOwner(pod), CMeasuringUnitInterface(CPODOwner::m_pod) {
  _construct(true);
}

CMeasuringUnit::CMeasuringUnit(const CMeasuringUnit& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CMeasuringUnitInterface(CPODOwner::m_pod) {
  _construct(true);
}

CMeasuringUnit::CMeasuringUnit(const CMeasuringUnitInterface& view)
    : CPODOwner(static_cast<const CPODHolder<SMeasuringUnitPOD>&>(view)),
      CMeasuringUnitInterface(CPODOwner::m_pod) {
  _construct(true);
}

CMeasuringUnit::CMeasuringUnit(const CString& text) : CMeasuringUnit() { set(text); }

CMeasuringUnit::CMeasuringUnit(commonUnits unit, std::int16_t exponent, std::int16_t power, float logref,
                               unitFlags flags)
    : CMeasuringUnit() {
  set(unit, exponent, power, logref, flags);
}

CMeasuringUnit::~CMeasuringUnit() = default;

CMeasuringUnit& CMeasuringUnit::operator=(const CMeasuringUnit& other) {
  copy(other);
  return *this;
}

void CMeasuringUnit::copy(const CMeasuringUnit& other) {
  if (this != &other)
    CPODOwner::operator=(static_cast<const CPODOwner&>(other));
}

const CString& CMeasuringUnit::UnitString(std::uint32_t id) { return UnitStrings().Text(id); }
