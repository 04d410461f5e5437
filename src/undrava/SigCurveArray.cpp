/*
 * Manages an array of curves along a T axis, each curve carrying its T position as its date, and
 * writes and reads the array as a file. The array owns the curves in its slots: m_Kapazitaet
 * counts the allocated slots, m_ALen those in use, and slots past m_ALen may still hold curves for
 * reuse. A fill starts with ErsteKurve, goes on with WeitereKurve or WeitereKurveTm, and ends with
 * one of the KurvenKomplett methods, which fix the length and the T axis. Ready-made curves go in
 * through AttachNext and AttachOperationComplete instead. The searches by position rely on slots
 * sorted by date, and for a time series m_ZeitSkala converts between dates and times.
 */
#include "undrava/SigCurveArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "undrava/SignalNameText.h"

namespace {

constexpr std::uint32_t kArrayMagic = 0xCDEF;
constexpr std::uint32_t kArrayFileVersion = 1;
constexpr std::uint32_t kArrayNameLength = 199;
constexpr unsigned kArrayCurveVersion = 2;
// The smallest extended curve record of version 2: name, two unit records of
// a one-character name, the sample block head and the tail.
constexpr ULONGLONG kArrayMinCurveRecord = 88;
// Length given to the curves before their records are read.
constexpr size_t kArrayImportSamples = 600;
constexpr size_t kArrayNameBuffer = 500;

wchar_t g_arrayNameW[kArrayNameBuffer];

// The sorted elements are themselves pointers, so a and b point to pointers. Both slots must hold
// a curve.
int ArrayCompareDates(const void* a, const void* b) {
  const float da = (*static_cast<CSigCurveExt* const*>(a))->Date();
  const float db = (*static_cast<CSigCurveExt* const*>(b))->Date();
  return da > db ? 1 : (da < db ? -1 : 0);
}

void ArrayWrite32(CFile& file, std::uint32_t v) { file.Write(&v, 4); }

bool ArrayRead32(CFile& file, std::uint32_t& v) { return file.Read(&v, 4) == 4; }

}  // namespace

// ---- Construction --------------------------------------------------------------

CSigCurveArray::CSigCurveArray(int n)
    : m_Kurven(nullptr), m_ALen(0), m_Kapazitaet(0), m_TMin(0.0f), m_TMax(1.0f), m_TDelta(1.0f), m_AttachPos(-1),
      m_FillPos(0), m_CurrentT(0.0f), m_ExtData(nullptr), m_IstZeitreihe(false) {
  m_TUnit.clear();
  m_XUnit.clear();
  m_YUnit.clear();
  if (n >= 1)
    Expandieren(static_cast<size_t>(n));
}

CSigCurveArray::CSigCurveArray(const CSigCurveArray& source, bool deep) : CSigCurveArray(0) {
  TakeAxesOf(source, deep);
  m_AttachPos = source.m_AttachPos;
  m_FillPos = source.m_FillPos;
  m_CurrentT = source.m_CurrentT;
  // The new slots are null, and a slot that is empty in the source stays empty here.
  Expandieren(source.m_ALen);
  for (size_t i = 0; i < m_ALen; ++i)
    if (source.m_Kurven[i])
      m_Kurven[i] = new CSigCurveExt(*source.m_Kurven[i], deep);
  TakeUnitsOfFirst();
}

// T range and step, view ranges, T unit, time axis, external data and name.
void CSigCurveArray::TakeAxesOf(const CSigCurveArray& source, bool deep) {
  m_TMin = source.m_TMin;
  m_TMax = source.m_TMax;
  m_TDelta = source.m_TDelta;
  m_Bereich = source.m_Bereich;
  m_TUnit = source.m_TUnit;
  m_IstZeitreihe = source.m_IstZeitreihe;
  m_ZeitSkala = source.m_ZeitSkala;
  // Only the pointer is taken over; both arrays then refer to the same external data.
  m_ExtData = source.m_ExtData;
  // Building the string from characters and length forces a separate buffer, where a plain CString
  // copy may share one with the source.
  m_Name = deep ? CString(source.m_Name.GetString(), source.m_Name.GetLength()) : source.m_Name;
}

CSigCurveArray& CSigCurveArray::operator=(const CSigCurveArray& source) {
  if (this != &source)
    Copy(source, false);
  return *this;
}

CSigCurveArray::~CSigCurveArray() { KurvenFreigeben(); }

bool CSigCurveArray::Copy(const CSigCurveArray& source, bool deep) {
  if (&source == this)
    return false;
  Expandieren(source.m_ALen);
  TakeAxesOf(source, deep);
  if (m_ALen > 0) {
    // Puts a curve into each used slot first, because the assignments below write through the slot
    // pointers. The first curve's length serves for all of them; each assignment then brings its
    // own.
    AlleKurvenAusstatten(source.m_Kurven[0] ? source.m_Kurven[0]->DLen() : 0);
    for (size_t i = 0; i < m_ALen; ++i)
      if (source.m_Kurven[i])
        *m_Kurven[i] = *source.m_Kurven[i];
    TakeUnitsOfFirst();
  }
  return true;
}

CSigCurveArray& CSigCurveArray::Append(const CSigCurveArray& other) {
  // Read before Expandieren changes m_ALen, so the loop also ends correctly when an array is
  // appended to itself.
  const size_t added = other.m_ALen;
  if (added == 0)
    return *this;
  const size_t old = m_ALen;
  Expandieren(old + added);
  for (size_t i = 0; i < added; ++i) {
    const CSigCurveExt* from = other.m_Kurven[i];
    if (!from)
      continue;
    // A slot past the old length may still hold a curve from earlier use, which is then reused
    // instead of replaced.
    if (m_Kurven[old + i])
      *m_Kurven[old + i] = *from;
    else
      m_Kurven[old + i] = new CSigCurveExt(*from, false);
  }
  m_FillPos = static_cast<std::int64_t>(m_ALen) - 1;
  return *this;
}

// Both arrays need a curve in each slot used here, and the curves of a pair must have the same
// length.
void CSigCurveArray::CopyData(const CSigCurveArray& source) {
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i]->CopyData(*source.m_Kurven[i]);
  TakeUnitsOfFirst();
}

// ---- Slots ---------------------------------------------------------------------

void CSigCurveArray::Expandieren(size_t n) {
  if (n > m_Kapazitaet) {
    // The empty parentheses set the new slots to null, which the other methods read as "no curve".
    auto** slots = new CSigCurveExt*[n]();
    // Copies up to the capacity, not the length in use. With 10 slots of which 4 are used, growing
    // to 12 carries over all ten pointers; copying only four would leak the curves behind them.
    if (m_Kurven)
      std::copy(m_Kurven, m_Kurven + m_Kapazitaet, slots);
    delete[] m_Kurven;
    m_Kurven = slots;
    m_Kapazitaet = n;
  }
  m_ALen = n;
}

void CSigCurveArray::KurvenFreigeben() {
  // Runs over the capacity because slots past m_ALen can own curves too.
  for (size_t i = 0; i < m_Kapazitaet; ++i)
    delete m_Kurven[i];
  delete[] m_Kurven;
  m_Kurven = nullptr;
  m_Kapazitaet = 0;
}

void CSigCurveArray::KurveAusstatten(size_t i, size_t n) {
  // Checked against the capacity, so a slot can be prepared before it counts as used.
  if (i >= m_Kapazitaet)
    return;
  if (m_Kurven[i])
    m_Kurven[i]->Malloc(n);
  else
    m_Kurven[i] = new CSigCurveExt(n);
}

void CSigCurveArray::AlleKurvenAusstatten(size_t n) {
  for (size_t i = 0; i < m_ALen; ++i)
    KurveAusstatten(i, n);
}

// On success the array owns the curve and deletes the one it replaces. On false the caller still
// owns it: the slot is out of range, or occupied while replace is off. A null curve empties the
// slot.
bool CSigCurveArray::Attach(size_t i, CSigCurveExt* curve, bool replace) {
  if (i >= m_ALen || (m_Kurven[i] && !replace))
    return false;
  // Attaching the pointer already in the slot must not delete the curve that is about to be
  // stored.
  if (m_Kurven[i] != curve)
    delete m_Kurven[i];
  m_Kurven[i] = curve;
  if (curve)
    TakeUnitsOf(*curve);
  return true;
}

bool CSigCurveArray::AttachNext(CSigCurveExt* curve, bool replace) {
  ++m_AttachPos;
  if (m_AttachPos >= 0 && Attach(static_cast<size_t>(m_AttachPos), curve, replace))
    return true;
  // Steps back so that the next call tries the same slot again.
  --m_AttachPos;
  return false;
}

// Ends a run of AttachNext calls: with m_AttachPos at 2 the array has 3 curves, and the T range
// spans the dates of the first and the last. Both of these slots must hold a curve.
void CSigCurveArray::AttachOperationComplete() {
  m_ALen = static_cast<size_t>(m_AttachPos + 1);
  if (m_ALen != 0)
    TBereich(m_Kurven[0]->Date(), m_Kurven[m_AttachPos]->Date(), 0.0f);
}

// Hands ownership to the caller. The slot becomes empty but still counts in m_ALen.
CSigCurveExt* CSigCurveArray::Detach(size_t i) {
  if (i >= m_ALen)
    return nullptr;
  CSigCurveExt* curve = m_Kurven[i];
  m_Kurven[i] = nullptr;
  return curve;
}

// Forgets the curves without deleting them, so whoever calls this must already hold the pointers
// and take over ownership.
void CSigCurveArray::DetachAll() {
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i] = nullptr;
  m_AttachPos = -1;
}

// Copies the curve into the slot, so the caller keeps its own object. The slot may lie past m_ALen
// as long as it is within the capacity; the length in use does not change.
bool CSigCurveArray::KurveSetzen(size_t i, const CSigCurveExt* curve) {
  if (i >= m_Kapazitaet || !curve)
    return false;
  if (!m_Kurven[i])
    m_Kurven[i] = new CSigCurveExt(curve->DLen());
  *m_Kurven[i] = *curve;
  TakeUnitsOf(*curve);
  return true;
}

bool CSigCurveArray::KurveSetzen(size_t i, const CSigCurve* curve, float t) {
  if (i >= m_Kapazitaet || !curve)
    return false;
  if (!m_Kurven[i])
    m_Kurven[i] = new CSigCurveExt(curve->DLen());
  *m_Kurven[i] = *curve;
  m_Kurven[i]->Date(t);
  TakeUnitsOf(*curve);
  return true;
}

bool CSigCurveArray::KurveSetzen(int i, const CSigCurveExt* curve, std::int64_t time) {
  if (i < 0 || !KurveSetzen(static_cast<size_t>(i), curve))
    return false;
  // Uses the time scale as it stands, so m_ZeitSkala has to be set beforehand.
  m_Kurven[i]->Date(m_ZeitSkala.Time2Float(CTime(time)));
  return true;
}

void CSigCurveArray::TakeUnitsOf(const CSigCurve& curve) {
  m_XUnit = curve.XUnit();
  m_YUnit = curve.YUnit();
}

void CSigCurveArray::TakeUnitsOfFirst() {
  if (m_ALen > 0 && m_Kurven[0])
    TakeUnitsOf(*m_Kurven[0]);
}

// ---- Filling protocol ------------------------------------------------------------

void CSigCurveArray::VonAnfangAn() {
  m_FillPos = 0;
  m_IstZeitreihe = false;
  m_ExtData = nullptr;
  m_CurrentT = m_TMin;
}

void CSigCurveArray::ErsteKurve(const CSigCurveExt* curve) {
  VonAnfangAn();
  KurveSetzen(size_t{0}, curve);
}

void CSigCurveArray::ErsteKurve(const CSigCurve* curve) {
  VonAnfangAn();
  KurveSetzen(size_t{0}, curve, m_TMin);
}

void CSigCurveArray::ErsteKurve(const CSigCurveExt* curve, std::int64_t time, std::int64_t start, std::int64_t end) {
  // Must run before the flag is set below, because VonAnfangAn clears it.
  ErsteKurve(curve);
  // While the fill runs, the scale is set with 1.0, as the final number of curves is not known
  // yet. CompleteTAxis later sets it to that number and multiplies the dates accordingly.
  m_ZeitSkala.Set(CTime(start), CTime(end), 1.0);
  if (!m_ZeitSkala.IsValid())
    return;
  m_IstZeitreihe = true;
  m_TUnit = CMeasuringUnit(cuTau, 0, 1, 1.0f, ufNone);
  // Slot 0 can be missing or empty when the array has no capacity or curve is null.
  if (m_FillPos < static_cast<std::int64_t>(m_Kapazitaet) && m_Kurven[m_FillPos])
    m_Kurven[m_FillPos]->Date(m_ZeitSkala.Time2Float(CTime(time)));
}

// At the end of the used slots the position either takes in one spare slot or wraps to 0 and
// overwrites from the front like a ring. With 3 of 5 slots used and the position at 2, grow leads
// to slot 3 and a length of 4; without grow it leads to slot 0.
std::int64_t CSigCurveArray::AdvanceFill(bool grow) {
  const std::int64_t old = m_FillPos;
  ++m_FillPos;
  if (m_FillPos >= static_cast<std::int64_t>(m_ALen)) {
    if (grow && m_ALen < m_Kapazitaet)
      ++m_ALen;
    else
      m_FillPos = 0;
  }
  return old;
}

void CSigCurveArray::WeitereKurve(const CSigCurveExt* curve, bool grow) {
  AdvanceFill(grow);
  // When the curve is refused, the step back makes the next call arrive at the same slot, even
  // after a wrap, where the position becomes -1.
  if (!KurveSetzen(static_cast<size_t>(m_FillPos), curve))
    --m_FillPos;
}

void CSigCurveArray::WeitereKurve(const CSigCurve* curve, float t, bool grow) {
  // Remembered so that a later call without a position continues from here.
  m_CurrentT = t;
  AdvanceFill(grow);
  if (!KurveSetzen(static_cast<size_t>(m_FillPos), curve, t))
    --m_FillPos;
}

void CSigCurveArray::WeitereKurve(const CSigCurve* curve, bool grow) {
  // Positions run on from the first curve at m_TMin: with m_TMin 0 and m_TDelta 0.5, the following
  // curves lie at 0.5 and 1.0. The position advances even if the curve is refused.
  m_CurrentT += m_TDelta;
  AdvanceFill(grow);
  if (!KurveSetzen(static_cast<size_t>(m_FillPos), curve, m_CurrentT))
    --m_FillPos;
}

// Needs the time scale that the ErsteKurve overload with start and end sets up.
void CSigCurveArray::WeitereKurveTm(const CSigCurveExt* curve, std::int64_t time, bool grow) {
  AdvanceFill(grow);
  if (!KurveSetzen(static_cast<size_t>(m_FillPos), curve)) {
    --m_FillPos;
    return;
  }
  m_Kurven[m_FillPos]->Date(m_ZeitSkala.Time2Float(CTime(time)));
}

void CSigCurveArray::CompleteTAxis() {
  if (m_ALen > 0 && m_Kurven[0])
    m_Bereich.xvMin = m_Kurven[0]->VMin(), m_Bereich.xvMax = m_Kurven[0]->VMax();
  if (!m_IstZeitreihe) {
    // Without a time axis the range follows from the dates of the first and last slot, which must
    // both hold curves.
    if (m_ALen > 0)
      TBereich(m_Kurven[0]->Date(), m_Kurven[m_ALen - 1]->Date(), 0.0f);
    return;
  }
  const float n = static_cast<float>(m_ALen);
  // Moves a time series from the scale of 1 used during the fill to one unit per curve: with 4
  // curves a date of 0.25 becomes 1 and the axis runs from 0 to 4. Scale and dates change
  // together, so each curve keeps its time. Running this twice for one fill would multiply the
  // dates again.
  m_ZeitSkala.Set(m_ZeitSkala.ZeitAnfang(), m_ZeitSkala.ZeitEnde(), static_cast<double>(m_ALen));
  m_TMin = m_Bereich.tvMin = 0.0f;
  m_TMax = m_Bereich.tvMax = n;
  m_TDelta = 1.0f;
  for (size_t i = 0; i < m_ALen; ++i)
    if (m_Kurven[i])
      m_Kurven[i]->Date() *= n;
}

// A positive n states the number of curves. Otherwise the slot filled last ends the array, so a
// fill that has wrapped round needs n: with the position back at slot 1, only 2 curves would
// remain.
void CSigCurveArray::KurvenKomplett(int n) {
  if (n > 0)
    m_FillPos = n - 1;
  m_ALen = static_cast<size_t>(m_FillPos + 1);
  CompleteTAxis();
}

void CSigCurveArray::KurvenKomplettUndSortieren() {
  m_ALen = static_cast<size_t>(m_FillPos + 1);
  // Sorting comes first because CompleteTAxis reads the range from the first and last slot.
  KurvenSortieren();
  CompleteTAxis();
}

// Replaces the curves' dates by an even spacing: 4 curves with t0 = 10 and dt = 2 lie at 10, 12,
// 14 and 16. If dt is not positive, only the length is set.
void CSigCurveArray::KurvenKomplettUndPositionieren(float t0, float dt) {
  m_ALen = static_cast<size_t>(m_FillPos + 1);
  if (dt <= 0.0f || m_FillPos == -1)
    return;
  if (m_Kurven[0])
    m_Bereich.xvMin = m_Kurven[0]->VMin(), m_Bereich.xvMax = m_Kurven[0]->VMax();
  m_TMin = m_Bereich.tvMin = t0;
  m_TDelta = dt;
  m_TMax = m_Bereich.tvMax = t0 + static_cast<float>(m_FillPos) * dt;
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i]->Date(static_cast<float>(i) * dt + t0);
}

// ---- T axis and time -------------------------------------------------------------

void CSigCurveArray::TBereich(float t1, float t2, float dt) {
  // A reversed range leaves the axis unchanged.
  if (t1 > t2)
    return;
  m_TMin = m_Bereich.tvMin = t1;
  m_TMax = m_Bereich.tvMax = t2;
  // A positive dt is taken as given; otherwise the span is divided by the number of curves, with 1
  // as the step of an empty array.
  if (dt > 0.0f)
    m_TDelta = dt;
  else if (m_ALen == 0)
    m_TDelta = 1.0f;
  else
    m_TDelta = (t2 - t1) / static_cast<float>(m_ALen);
}

void CSigCurveArray::TVBereich(float a, float b) {
  m_Bereich.tvMin = std::max(m_TMin, a);
  m_Bereich.tvMax = std::min(m_TMax, b);
}

void CSigCurveArray::XVBereich(float a, float b) {
  m_Bereich.xvMin = a;
  m_Bereich.xvMax = b;
  // The first curve stands for the x range of them all; without it the limits are taken uncut.
  if (m_ALen > 0 && m_Kurven[0]) {
    m_Bereich.xvMin = std::max(a, m_Kurven[0]->XMin());
    m_Bereich.xvMax = std::min(b, m_Kurven[0]->XMax());
  }
}

void CSigCurveArray::XBereichSkalieren(float f) {
  if (f == 0.0f || f == 1.0f)
    return;
  m_Bereich.xvMin *= f;
  m_Bereich.xvMax *= f;
  for (size_t i = 0; i < m_ALen; ++i)
    if (CSigCurveExt* c = m_Kurven[i]) {
      c->SetXMinMax(c->XMin() * f, c->XMax() * f);
      // The view limits of the curve belong to its old x range, so they are reset after the
      // change.
      c->ResetVMinMax();
    }
}

// The T positions stretch; a time axis stretches with them, so every curve
// keeps its time.
void CSigCurveArray::TBereichSkalieren(float f) {
  if (f == 0.0f || f == 1.0f)
    return;
  m_Bereich.tvMin *= f;
  m_Bereich.tvMax *= f;
  m_TDelta *= f;
  for (size_t i = 0; i < m_ALen; ++i)
    if (CSigCurveExt* c = m_Kurven[i])
      c->Date(c->Date() * f);
  if (m_ZeitSkala.IsValid())
    m_ZeitSkala.SetScale(m_ZeitSkala.Scale() * f);
}

CTime CSigCurveArray::ZeitPos(size_t i) const { return m_ZeitSkala.Float2Time(m_Kurven[i]->Date()); }

CTime CSigCurveArray::ErsteZeit() const { return m_ALen == 0 ? m_ZeitSkala.ZeitAnfang() : ZeitPos(0); }

CTime CSigCurveArray::LetzteZeit() const { return m_ALen == 0 ? m_ZeitSkala.ZeitEnde() : ZeitPos(m_ALen - 1); }

// Looks only at the first and last curve and therefore needs the slots sorted by date.
bool CSigCurveArray::ZeitImBereich(const CTime& t) const {
  if (m_ALen == 0)
    return false;
  const float p = m_ZeitSkala.Time2Float(t);
  return m_Kurven[0]->Date() <= p && p <= m_Kurven[m_ALen - 1]->Date();
}

void CSigCurveArray::ZeitraumAendern(const CTime& start, const CTime& end) {
  if (end.GetTime() - start.GetTime() == 0)
    return;
  CTimeFloatScaling scaling;
  scaling.Set(start, end, static_cast<double>(m_ALen));
  // Each date goes back to a time on the old scale and from there to a position on the new one.
  // m_ZeitSkala is replaced only after the loop, which still reads it.
  for (size_t i = 0; i < m_ALen; ++i)
    if (CSigCurveExt* c = m_Kurven[i])
      c->Date(scaling.Time2Float(m_ZeitSkala.Float2Time(c->Date())));
  m_ZeitSkala = scaling;
}

// The curve at or before t is tried first and wins if it is near enough, even when the next one is
// closer. With dates 0, 10, 20 and a tolerance of 3, position 12 finds slot 1 and position 18
// finds slot 2. Position 15 finds none and returns 2, the first slot not before it; past the last
// date this index can equal m_ALen.
size_t CSigCurveArray::KurveBeiIndex(const CTime& t, unsigned tolerance, bool& found) const {
  found = false;
  if (m_ALen == 0)
    return 0;
  const float p = m_ZeitSkala.Time2Float(t);
  const float tol = m_ZeitSkala.TimeRange2Float(tolerance);
  size_t i = 0;
  while (i + 1 < m_ALen && !(m_Kurven[i + 1]->Date() > p))
    ++i;
  if (p - m_Kurven[i]->Date() < tol) {
    found = true;
    return i;
  }
  size_t j = i;
  while (j < m_ALen && m_Kurven[j]->Date() < p)
    ++j;
  found = j < m_ALen && m_Kurven[j]->Date() - p < tol;
  return j;
}

CSigCurveExt* CSigCurveArray::KurveBei(const CTime& t, unsigned tolerance) {
  bool found;
  const size_t i = KurveBeiIndex(t, tolerance, found);
  return found ? m_Kurven[i] : nullptr;
}

const CSigCurveExt* CSigCurveArray::KurveBei(const CTime& t, unsigned tolerance) const {
  bool found;
  const size_t i = KurveBeiIndex(t, tolerance, found);
  return found ? m_Kurven[i] : nullptr;
}

std::int64_t CSigCurveArray::FindeKurveZu(float t, size_t from) const {
  if (m_ALen == 0)
    return -1;
  const size_t last = m_ALen - 1;
  if (from >= last)
    return static_cast<std::int64_t>(last);
  // The slots are sorted by position: the last curve at or before t.
  size_t lo = from, hi = last;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    // mid stays below hi, so mid + 1 never passes the last slot. With dates 0, 10, 20, 30 and t =
    // 25, lo goes to 2, then hi drops to 2, and slot 2 is returned. If even the next curve lies
    // after t, the result is from.
    if (m_Kurven[mid + 1]->Date() > t)
      hi = mid;
    else
      lo = mid + 1;
  }
  return static_cast<std::int64_t>(lo);
}

// Counterpart of FindeKurveZu: the first curve at or after t, starting at from. The result is
// m_ALen if there is none, so check it before using it as an index.
std::int64_t CSigCurveArray::FindeKurveHinter(float t, size_t from) const {
  if (from >= m_ALen)
    return static_cast<std::int64_t>(from);
  size_t lo = from, hi = m_ALen;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (m_Kurven[mid]->Date() >= t)
      hi = mid;
    else
      lo = mid + 1;
  }
  return static_cast<std::int64_t>(lo);
}

std::int64_t CSigCurveArray::FindeKurveZuExtData(const void* p, size_t from) const {
  if (m_ALen == 0 || from >= m_ALen - 1)
    return -1;
  // The search starts behind from, so passing the previous hit finds the next one; slot from
  // itself is not examined.
  for (size_t j = from + 1; j < m_ALen; ++j)
    if (m_Kurven[j] && m_Kurven[j]->ExtData() == p)
      return static_cast<std::int64_t>(j);
  return -1;
}

// Curves whose dates rise strictly are in the one order a sort could give
// them; arrays are mostly built in date order.
void CSigCurveArray::KurvenSortieren() {
  if (m_ALen < 2)
    return;
  for (size_t i = 1; i < m_ALen; ++i)
    if (ArrayCompareDates(&m_Kurven[i - 1], &m_Kurven[i]) >= 0) {
      // qsort does not promise to keep the order of equal dates. The slots must not be empty, as
      // the comparison reads each curve's date.
      std::qsort(m_Kurven, m_ALen, sizeof(CSigCurveExt*), ArrayCompareDates);
      return;
    }
}

// ---- Units and external data -------------------------------------------------------

void CSigCurveArray::SetYUnit(const CMeasuringUnit& unit) {
  m_YUnit = unit;
  for (size_t i = 0; i < m_ALen; ++i)
    if (m_Kurven[i])
      m_Kurven[i]->SetYUnit(unit);
}

void CSigCurveArray::AlleKurvenBereich(float x1, float x2, const CMeasuringUnit& xUnit, const CMeasuringUnit& yUnit) {
  for (size_t i = 0; i < m_ALen; ++i)
    if (CSigCurveExt* c = m_Kurven[i]) {
      c->SetXMinMax(x1, x2);
      c->ResetVMinMax();
      c->SetXUnit(xUnit);
      c->SetYUnit(yUnit);
    }
  m_Bereich.xvMin = x1;
  m_Bereich.xvMax = x2;
}

// The pointer is only stored and handed on to the curves; the array does not free what it points
// to.
void CSigCurveArray::SetExtData(void* data) {
  m_ExtData = data;
  for (size_t i = 0; i < m_ALen; ++i)
    if (m_Kurven[i])
      m_Kurven[i]->SetExtData(data);
}

// ---- Values and arithmetic ---------------------------------------------------------

float CSigCurveArray::XDelta() const { return m_ALen == 0 || !m_Kurven[0] ? 0.0f : m_Kurven[0]->XDelta(); }

bool CSigCurveArray::FitTogether(const CSigCurveArray* other) const {
  if (!other || other->m_ALen != m_ALen)
    return false;
  if (m_ALen == 0)
    return true;
  // Only the first curves are compared, and they stand for the grid of the rest. Two arrays with
  // the same length and empty first slots fit.
  const CSigCurveExt* a = m_Kurven[0];
  const CSigCurveExt* b = other->m_Kurven[0];
  if (!a || !b)
    return !a && !b;
  return a->FitTogether(b);
}

CSigCurveArray& CSigCurveArray::operator*=(float f) {
  if (f != 1.0f)
    for (size_t i = 0; i < m_ALen; ++i)
      static_cast<CSigCurve&>(*m_Kurven[i]) *= f;
  return *this;
}

CSigCurveArray& CSigCurveArray::operator+=(float v) {
  if (v != 0.0f)
    for (size_t i = 0; i < m_ALen; ++i)
      *m_Kurven[i] += v;
  return *this;
}

// The other array must have at least as many curves as this one, with no empty slot among them.
CSigCurveArray& CSigCurveArray::operator+=(const CSigCurveArray& other) {
  for (size_t i = 0; i < m_ALen; ++i)
    *m_Kurven[i] += static_cast<const CSigCurve&>(*other.m_Kurven[i]);
  return *this;
}

void CSigCurveArray::QuadratAddieren(const CSigCurveArray& other, float w) {
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i]->AddSquared(*other.m_Kurven[i], w, 0);
}

void CSigCurveArray::Log(float base) {
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i]->Log(base);
}

void CSigCurveArray::WurzelZiehen() {
  for (size_t i = 0; i < m_ALen; ++i)
    m_Kurven[i]->SquareRoot();
}

void CSigCurveArray::AlleKurvenNullsetzen(bool reset) {
  // Reaches the curves past m_ALen too, so spare slots hold no old samples when they come back
  // into use.
  for (size_t i = 0; i < m_Kapazitaet; ++i)
    if (CSigCurveExt* c = m_Kurven[i]) {
      if (reset)
        c->Reset();
      else
        c->Nullsetzen();
    }
}

// ---- Export file -----------------------------------------------------------------

void CSigCurveArray::DateiExport(CFile& file) {
  ArrayWrite32(file, kArrayMagic);
  ArrayWrite32(file, kArrayFileVersion);
  ArrayWrite32(file, kArrayNameLength);
  // Zero-filled and written at full size, so the name takes the same 200 bytes whatever its
  // length; DateiImport reads back the stored length plus one.
  char name[kArrayNameLength + 1] = {};
  SignalNameText::ToUtf8(m_Name.GetString(), name, sizeof name, false);
  file.Write(name, sizeof name);
  // Changes m_TUnit itself, not just the written record.
  if (!m_TUnit.is_log() && !m_TUnit.is_db())
    m_TUnit.logref(0.0f);
  m_TUnit.WriteToFile(file);
  ArrayWrite32(file, static_cast<std::uint32_t>(m_ALen));
  const float t[5] = {m_TMin, m_TMax, m_TDelta, m_Bereich.tvMin, m_Bereich.tvMax};
  file.Write(t, sizeof t);
  ArrayWrite32(file, kArrayCurveVersion);
  const CSigCurveExt empty;  // written for a slot without a curve, so the count holds
  for (size_t i = 0; i < m_ALen; ++i)
    (m_Kurven[i] ? *m_Kurven[i] : empty).WriteToFile(file, kArrayCurveVersion);
}

// Returns 1 on success and 0 on failure, and reads the fields in the order DateiExport writes
// them. error is 2 for a wrong leading number, 1 for a version above 2, and 3 for data that ends
// early or does not fit. A failure in the middle leaves what was already read in the array.
int CSigCurveArray::DateiImport(CFile& file, int& error) {
  error = 0;
  std::uint32_t magic = 0, version = 0, nameLength = 0;
  if (!ArrayRead32(file, magic) || magic != kArrayMagic) {
    error = 2;
    return 0;
  }
  if (!ArrayRead32(file, version) || version > 2) {
    error = 1;
    return 0;
  }
  // The limit keeps the read below, one byte longer than nameLength, within the name buffer.
  if (!ArrayRead32(file, nameLength) || nameLength > kArrayNameLength)
    return 0;
  char name[kArrayNameLength + 1] = {};
  if (file.Read(name, nameLength + 1) != nameLength + 1) {
    error = 3;
    return 0;
  }
  SignalNameText::FromUtf8(name, nameLength + 1, g_arrayNameW, kArrayNameBuffer);
  m_Name = g_arrayNameW;
  m_TUnit.ReadFromFile(file);
  std::uint32_t count = 0, curveVersion = 0;
  float t[5];
  if (!ArrayRead32(file, count) || file.Read(t, sizeof t) != sizeof t || !ArrayRead32(file, curveVersion)) {
    error = 3;
    return 0;
  }
  // Each curve record takes at least its smallest size: a count beyond the
  // bytes left is refused before any slot is made.
  const ULONGLONG length = file.GetLength(), position = file.GetPosition();
  const ULONGLONG left = length > position ? length - position : 0;
  // Dividing the bytes left avoids the overflow that multiplying count could cause: 880 bytes
  // allow at most 10 curves.
  if (count > left / kArrayMinCurveRecord) {
    error = 3;
    return 0;
  }
  Expandieren(count);
  m_TMin = t[0];
  m_TMax = t[1];
  m_TDelta = t[2];
  m_Bereich.tvMin = t[3];
  m_Bereich.tvMax = t[4];
  // An empty array is a valid file; the lines below need a curve in slot 0.
  if (count == 0)
    return 1;
  // The loop below reads into existing curves, so each used slot must have one first.
  AlleKurvenAusstatten(kArrayImportSamples);
  for (size_t i = 0; i < m_ALen; ++i)
    if (!m_Kurven[i]->ReadFromFile(file, curveVersion)) {
      error = 3;
      return 0;
    }
  m_Bereich.xvMin = m_Kurven[0]->XMin();
  m_Bereich.xvMax = m_Kurven[0]->XMax();
  return 1;
}
