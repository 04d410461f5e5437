#include "varnholt/format/Palvorn.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

std::wstring_view View(const CString& text) {
  return std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

bool IsWildcard(const CString& part) { return part.GetLength() == 1 && part[0] == L'*'; }

bool IsUnset(const CString& part) { return part.IsEmpty() || IsWildcard(part); }

}  // namespace

int CompareOrdinal(const CString& a, const CString& b) {
  const int c = View(a).compare(View(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

CPalvornMFC& CPalvornMFC::operator=(const CPalvornMFC& other) {
  if (this != &other)
    std::copy(std::begin(other.m_parts), std::end(other.m_parts), std::begin(m_parts));
  return *this;
}

CPalvornMFC::CPalvornMFC(const CString& mode, const CString& channel, const CString& location,
                         const CString& instrument, const CString& parameter, const CString& sensor) {
  Assign(mode, channel, location, instrument, parameter, sensor);
  if (sensor.IsEmpty())
    SetChanPlusSensor(channel);
}

CPalvornMFC::CPalvornMFC(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor)
    : CPalvornMFC(CString(mode), CString(channel), CString(location), CString(instrument), CString(parameter),
                  CString(sensor)) {}

void CPalvornMFC::Assign(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  m_parts[kMode] = mode;
  m_parts[kChannel] = channel;
  m_parts[kLocation] = location;
  m_parts[kInstrument] = instrument;
  m_parts[kParameter] = parameter;
  m_parts[kSensor] = sensor;
}

void CPalvornMFC::clear() {
  for (CString& part : m_parts)
    part.Empty();
}

const CString& CPalvornMFC::Asterisk() {
  static const CString asterisk(L"*");
  return asterisk;
}

const CPalvornMFC& CPalvornMFC::TheAsterisks() {
  static const CPalvornMFC asterisks(L"*", L"*", L"*", L"*", L"*", L"*");
  return asterisks;
}

void CPalvornMFC::SetChanPlusSensor(const CString& text) {
  const int comma = text.Find(L',');
  if (comma >= 1) {
    m_parts[kChannel] = text.Left(comma);
    m_parts[kSensor] = text.Mid(comma + 1);
  } else {
    m_parts[kChannel] = text;
    m_parts[kSensor].Empty();
  }
}

CString CPalvornMFC::GetChanPlusSensor() const {
  CString joined = m_parts[kSensor].IsEmpty() ? m_parts[kChannel] : m_parts[kChannel] + L"," + m_parts[kSensor];
  if (joined.GetLength() > kChanPlusSensorChars - 1)
    joined = joined.Left(kChanPlusSensorChars - 1);
  return joined;
}

bool CPalvornMFC::IsEmpty() const {
  return std::all_of(std::begin(m_parts), std::end(m_parts), IsUnset);
}

bool CPalvornMFC::IsValid() const {
  return std::none_of(std::begin(m_parts), std::end(m_parts), IsUnset);
}

bool CPalvornMFC::isPattern() const {
  return std::any_of(std::begin(m_parts), std::end(m_parts), IsWildcard);
}

bool CPalvornMFC::isTotalPattern() const {
  return std::all_of(std::begin(m_parts), std::end(m_parts), IsWildcard);
}

CPalvornMFC::Pattern CPalvornMFC::pattern() const {
  Pattern flags;
  for (int i = 0; i < kParts; ++i)
    flags[static_cast<std::size_t>(i)] = IsWildcard(m_parts[i]);
  return flags;
}

bool CPalvornMFC::matchesPattern(const CPalvornMFC& pattern) const {
  for (int i = 0; i < kParts; ++i)
    if (!IsWildcard(pattern.m_parts[i]) && pattern.m_parts[i] != m_parts[i])
      return false;
  return true;
}

bool CPalvornMFC::operator&(const CPalvornMFC& other) const {
  for (int i = 0; i < kParts; ++i)
    if (!m_parts[i].IsEmpty() && !other.m_parts[i].IsEmpty() && m_parts[i] != other.m_parts[i])
      return false;
  return true;
}

bool CPalvornMFC::Overlay(const CPalvornMFC& other) {
  bool wildcardStays = false;
  for (int i = 0; i < kParts; ++i) {
    if (!IsWildcard(m_parts[i]))
      continue;
    if (IsWildcard(other.m_parts[i]))
      wildcardStays = true;
    else
      m_parts[i] = other.m_parts[i];
  }
  return wildcardStays;
}

bool CPalvornMFC::operator==(const CPalvornMFC& other) const {
  return std::equal(std::begin(m_parts), std::end(m_parts), std::begin(other.m_parts));
}

bool CPalvornMFC::operator<(const CPalvornMFC& other) const {
  for (int i = 0; i < kParts; ++i)
    if (const int c = CompareOrdinal(m_parts[i], other.m_parts[i]); c != 0)
      return c < 0;
  return false;
}

bool CPalvornMFC::BuildIdentificationString(wchar_t* buffer, int size) const {
  CString joined = m_parts[0];
  for (int i = 1; i < kParts; ++i) {
    joined += kSeparator;
    joined += m_parts[i];
  }
  const int length = joined.GetLength();
  if (!buffer || length + 1 > size || length + 1 > kIdentificationChars)
    return false;
  std::wmemcpy(buffer, joined.GetString(), static_cast<std::size_t>(length) + 1);
  return true;
}

bool CPalvornMFC::ReadIdentificationString(const wchar_t* text) {
  clear();
  if (!text)
    return true;
  const std::wstring_view all(text, std::min<std::size_t>(std::wcslen(text), kIdentificationChars - 1));
  std::size_t start = 0;
  for (int i = 0; i < kParts && start <= all.size(); ++i) {
    const std::size_t bar = all.find(kSeparator, start);
    const std::size_t end = bar == std::wstring_view::npos ? all.size() : bar;
    m_parts[i] = CString(all.data() + start, static_cast<int>(end - start));
    if (bar == std::wstring_view::npos)
      break;
    start = bar + 1;
  }
  return true;
}

// ------------------------------------------------------------ numeric keys

namespace Palvorn {

void SPalvornClear(SPalvorn& key) { key = SPalvorn{0, 0, 0, 0, 0}; }

void SPalvornCopy(SPalvorn& destination, const SPalvorn& source) { destination = source; }

bool SPalvornEquals(const SPalvorn& a, const SPalvorn& b) {
  return a.first == b.first && a.second == b.second && a.third == b.third && a.fourth == b.fourth &&
         a.fifth == b.fifth;
}

bool SPalvornIsEmpty(const SPalvorn& key) { return SPalvornEquals(key, SPalvorn{0, 0, 0, 0, 0}); }

bool SPalvornLessThan(const SPalvorn& a, const SPalvorn& b) {
  const std::int32_t SPalvorn::*order[] = {&SPalvorn::first, &SPalvorn::fourth, &SPalvorn::second,
                                          &SPalvorn::third, &SPalvorn::fifth};
  for (const auto element : order)
    if (a.*element != b.*element)
      return a.*element < b.*element;
  return false;
}

}  // namespace Palvorn

namespace Clavis {

void RPalvornClear(RPalvorn& key) { key = RPalvorn{-1, -1, -1, -1, -1}; }

}  // namespace Clavis
