/*
 * Surrounds the inherited sample block with a header of name, units, time stamp and external data.
 * Copying and assigning secure the samples in the raw base first; assignment takes over header
 * fields only once that has succeeded. Replacing a name ends in one private routine that owns the
 * growing text buffer, whether the text arrives wide or as UTF-8. External data is never passed
 * between signals: header copies release whatever the target owned.
 */
#include "undrava/Signal.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "undrava/SignalNameText.h"

IMPLEMENT_DYNAMIC(CSignal, CSigRaw)

namespace {

constexpr size_t kSignalNameStart = 40;    // characters of a fresh name buffer, terminator included
constexpr size_t kSignalNameBuffer = 500;  // units of the shared conversion buffers

char g_signalNameA[kSignalNameBuffer];
wchar_t g_signalNameW[kSignalNameBuffer];

}  // namespace

CSignal::CSignal()
    : CSigRaw(), m_ExtData(nullptr), m_OwnsExtData(false), m_XLen(0), m_SigType(0), m_InfoID(0), m_Color(0),
      m_Name(new wchar_t[kSignalNameStart]), m_NameCapacity(kSignalNameStart), m_Timestamp(0) {
  m_Name[0] = L'\0';
}

// Malloc sets the raw length only, so the x length is still 0 here; Resize is what sets both.
CSignal::CSignal(size_t n) : CSignal() { Malloc(n); }

// The signal type starts at 0, the view values at their defaults, and external data stays with the
// source, since two owners would delete the same object. A deep copy builds the extended name from
// pointer and length, which gives it its own text instead of a shared string buffer.
CSignal::CSignal(const CSignal& source, bool deep)
    : CSigRaw(source), CViewable(), m_ExtData(nullptr), m_OwnsExtData(false), m_XLen(source.m_XLen),
      m_XUnit(source.m_XUnit), m_YUnit(source.m_YUnit), m_SigType(0), m_InfoID(source.m_InfoID),
      m_Color(source.m_Color), m_Name(new wchar_t[kSignalNameStart]), m_NameCapacity(kSignalNameStart),
      m_ExtName(deep ? CString(source.m_ExtName.GetString(), source.m_ExtName.GetLength()) : source.m_ExtName),
      m_Timestamp(source.m_Timestamp) {
  m_Name[0] = L'\0';
  SetName(source.m_Name);
}

// Colour, signal type and x length stay; a failed allocation ends the
// assignment with nothing else taken over.
CSignal& CSignal::operator=(const CSignal& source) {
  AssignSignal(source);
  return *this;
}

bool CSignal::AssignSignal(const CSignal& source) {
  if (this == &source)
    return true;
  if (!AssignRaw(source))
    return false;
  SetName(source.m_Name);
  m_XUnit = source.m_XUnit;
  m_YUnit = source.m_YUnit;
  m_InfoID = source.m_InfoID;
  // Brings over the extended name and time stamp, and drops the external data this signal held
  // before.
  InitHeader(source, true);
  return true;
}

CSignal::~CSignal() {
  ReleaseExtData();
  delete[] m_Name;
}

bool CSignal::Resize(size_t n) {
  if (!CSigRaw::Resize(n))
    return false;
  m_XLen = n;
  return true;
}

// Pure, but the curve classes append their samples through it.
void CSignal::Append(const CSignal& source) { AppendSamples(source); }

bool CSignal::AppendSamples(const CSignal& source) {
  // Both counts are read before Resize, which changes the source's length when a signal is
  // appended to itself. With 3 words, n and added are 3, the block grows to 6, and words 0 to 2
  // are copied to 3 to 5.
  const size_t n = DLen();
  const size_t added = source.DLen();
  if (added == 0)
    return true;
  if (!Resize(n + added))
    return false;
  // Appending a signal to itself reads the old samples from the new block.
  const unsigned long* from = &source == this ? Data() : source.Data();
  std::memcpy(Data() + n, from, added * sizeof(unsigned long));
  return true;
}

void CSignal::InitHeader() {
  SetName(L"");
  ClearUnits();
}

void CSignal::InitHeader(const CSignal& source, bool deep) {
  if (&source != this)
    m_ExtName = deep ? CString(source.m_ExtName.GetString(), source.m_ExtName.GetLength()) : source.m_ExtName;
  ReleaseExtData();
  m_Timestamp = source.m_Timestamp;
}

void CSignal::Free() {
  CSigRaw::Free();
  m_XLen = 0;
}

void CSignal::SetName(const wchar_t* text) { AssignName(text ? text : L""); }

// The buffer only grows: a 39-character name fits the initial 40 units, a 40-character one needs
// 41 and moves to a new buffer.
void CSignal::AssignName(const wchar_t* text) {
  const size_t needed = std::wcslen(text) + 1;
  if (needed > m_NameCapacity) {
    auto* buffer = new wchar_t[needed];
    std::memcpy(buffer, text, needed * sizeof(wchar_t));
    delete[] m_Name;
    m_Name = buffer;
    m_NameCapacity = needed;
    return;
  }
  // The text may lie in the buffer itself.
  std::memmove(m_Name, text, needed * sizeof(wchar_t));
}

void CSignal::AppendToName(const wchar_t* text) {
  if (!text || !*text)
    return;
  const size_t old = std::wcslen(m_Name);
  const size_t added = std::wcslen(text);
  const size_t needed = old + added + 1;
  if (needed > m_NameCapacity) {
    auto* buffer = new wchar_t[needed];
    std::memcpy(buffer, m_Name, old * sizeof(wchar_t));
    std::memcpy(buffer + old, text, added * sizeof(wchar_t));
    buffer[needed - 1] = L'\0';
    // Released only after both copies, because the appended text may lie in the old buffer.
    delete[] m_Name;
    m_Name = buffer;
    m_NameCapacity = needed;
    return;
  }
  std::memmove(m_Name + old, text, added * sizeof(wchar_t));
  // Written from the lengths measured beforehand, since the move may have overwritten the old
  // terminator: "abc" appended to itself fills units 3 to 5 and ends at 6.
  m_Name[needed - 1] = L'\0';
}

const char* CSignal::NameA() const {
  if (!m_Name[0])
    return "";
  SignalNameText::ToUtf8(m_Name, g_signalNameA, kSignalNameBuffer, true);
  return g_signalNameA;
}

void CSignal::SetNameA(const char* text) {
  // Passes through the shared buffer, so a name set this way is limited by its size, unlike one
  // given to SetName.
  SignalNameText::FromUtf8(text, text ? std::strlen(text) : 0, g_signalNameW, kSignalNameBuffer);
  SetName(g_signalNameW);
}

void CSignal::SetExtName(const char* text) { m_ExtName = CString(text ? text : ""); }

// A unit text starts from a record of zeros, whatever the text gives.
void CSignal::SetXUnit(const CString& text) {
  // The unit is built in a temporary and assigned whole, so nothing of the previous unit remains.
  CMeasuringUnit unit(SMeasuringUnitPOD{});
  unit.set(text.GetString());
  m_XUnit = unit;
}

void CSignal::SetYUnit(const CString& text) {
  CMeasuringUnit unit(SMeasuringUnitPOD{});
  unit.set(text.GetString());
  m_YUnit = unit;
}

// An owned pointer is deleted as a CObject, so ownership may be switched on only for pointers that
// came from one.
void CSignal::ReleaseExtData() {
  if (m_OwnsExtData && m_ExtData)
    delete static_cast<CObject*>(m_ExtData);
  m_ExtData = nullptr;
  m_OwnsExtData = false;
}

// Setting the same pointer again keeps its ownership; a different one starts out not owned.
void CSignal::SetExtData(void* data) {
  if (data != m_ExtData)
    ReleaseExtData();
  m_ExtData = data;
}

void CSignal::AttachExtData(CObject* data) {
  if (data != m_ExtData)
    ReleaseExtData();
  m_ExtData = data;
  m_OwnsExtData = true;
}

// Units, samples and colour are left alone; false means source and target are the same signal.
bool CSignal::CopyInfo(const CSignal& source) {
  if (&source == this)
    return false;
  SetName(source.m_Name);
  m_ExtName = source.m_ExtName;
  m_Timestamp = source.m_Timestamp;
  ReleaseExtData();
  return true;
}

void CSignal::ClearNames() {
  SetName(L"");
  ClearUnits();
}

void CSignal::ClearUnits() {
  m_XUnit.clear();
  m_YUnit.clear();
}

// Intersects the two rectangles. Disjoint ones give a lower corner above the upper: x 0 to 1 with
// 2 to 3 becomes 2 to 1.
void CSignal::ShrinkRange(range& a, const range& b) {
  a.first.first = std::max(a.first.first, b.first.first);
  a.first.second = std::max(a.first.second, b.first.second);
  a.second.first = std::min(a.second.first, b.second.first);
  a.second.second = std::min(a.second.second, b.second.second);
}

// Grows a to the smallest rectangle enclosing both, including any gap between them.
void CSignal::ExpandRange(range& a, const range& b) {
  a.first.first = std::min(a.first.first, b.first.first);
  a.first.second = std::min(a.first.second, b.first.second);
  a.second.first = std::max(a.second.first, b.second.first);
  a.second.second = std::max(a.second.second, b.second.second);
}
