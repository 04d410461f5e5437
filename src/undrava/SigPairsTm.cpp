#include "undrava/SigPairsTm.h"

#include <cmath>
#include <cstdint>
#include <limits>

IMPLEMENT_DYNCREATE(CSigPairsTm, CSigPairs)

namespace {

// Seconds after the start as the axis holds them: truncated toward zero into
// 32 bits. Values beyond that range stay at its ends and a value that is not
// a number gives 0, where a plain conversion would be undefined.
std::int32_t PairsTmSeconds(double seconds) {
  if (!(seconds == seconds))
    return 0;
  if (seconds >= 2147483647.0)
    return std::numeric_limits<std::int32_t>::max();
  if (seconds <= -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(seconds);
}

// start + seconds without the overflow of signed addition at the ends of the range.
std::int64_t PairsTmAfter(std::int64_t start, std::int32_t seconds) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(start) +
                                   static_cast<std::uint64_t>(static_cast<std::int64_t>(seconds)));
}

// A difference of two times in seconds; in double, so extreme times do not overflow.
double PairsTmSpan(std::int64_t from, std::int64_t to) { return static_cast<double>(to) - static_cast<double>(from); }

// Half a second of the span in x, the tolerance at which two pairs are one.
float PairsTmTolerance(double span) {
  return span == 0.0 ? std::numeric_limits<float>::infinity() : static_cast<float>(1.0 / (2.0 * span));
}

}  // namespace

// ---- Construction --------------------------------------------------------------

CSigPairsTm::CSigPairsTm() : CSigPairs() { AxisDefaults(); }

CSigPairsTm::CSigPairsTm(size_t n) : CSigPairs(n) { AxisDefaults(); }

CSigPairsTm::CSigPairsTm(const CSigPairs& pairs) : CSigPairs(pairs) { AxisDefaults(); }

CSigPairsTm::CSigPairsTm(const CSigPairsTm& source, bool deep) : CSigPairs(source, deep) { CopyAxis(source); }

CSigPairsTm& CSigPairsTm::operator=(const CSigPairsTm& source) {
  if (this == &source)
    return *this;
  CSigPairs::operator=(source);
  CopyAxis(source);
  return *this;
}

CSigPairsTm& CSigPairsTm::operator=(const CSigPairs& pairs) {
  if (this == &pairs)
    return *this;
  CSigPairs::operator=(pairs);
  AxisDefaults();
  return *this;
}

CSigPairsTm::~CSigPairsTm() = default;

void CSigPairsTm::AxisDefaults() {
  m_StartZeit = m_EndZeit = 0;
  m_Spanne = 0.0;
  m_InverseSpanne = 1.0;
  m_Skalierung = m_InverseSkalierung = 1.0;
}

void CSigPairsTm::CopyAxis(const CSigPairsTm& source) {
  m_StartZeit = source.m_StartZeit;
  m_EndZeit = source.m_EndZeit;
  m_Spanne = source.m_Spanne;
  m_InverseSpanne = source.m_InverseSpanne;
  m_Skalierung = source.m_Skalierung;
  m_InverseSkalierung = source.m_InverseSkalierung;
}

// ---- The time axis -------------------------------------------------------------

void CSigPairsTm::SetSpan(Zeit start, Zeit end) {
  m_StartZeit = start;
  m_EndZeit = end;
  m_Spanne = PairsTmSpan(start, end);
  m_InverseSpanne = m_Spanne == 0.0 ? 1.0 : 1.0 / m_Spanne;
  PunktgleichheitToleranz(PairsTmTolerance(m_Spanne));
}

void CSigPairsTm::Neustart(Zeit start, Zeit end, double scale) {
  CSigPairs::Neustart();
  SetSpan(start, end);
  m_Skalierung = scale > 0.0 ? scale : 1.0;
  m_InverseSkalierung = 1.0 / m_Skalierung;
}

// Every pair keeps its time (to the whole second the axis resolves).
void CSigPairsTm::ZeitraumAendern(Zeit start, Zeit end) {
  const double span = PairsTmSpan(start, end);
  for (size_t i = 0; i < NPaare(); ++i) {
    float x = 0.0f;
    if (span != 0.0)
      x = static_cast<float>(PairsTmSpan(start, Zeitpunkt(i)) / span * m_Skalierung);
    Setzen(i, x, Wert(i));
  }
  SetSpan(start, end);
}

void CSigPairsTm::SkalierungAendern(double scale) {
  if (!(scale > 0.0))
    return;
  const double factor = scale * m_InverseSkalierung;
  for (auto it = Punkte(); it != PunkteEnd(); ++it)
    *it = static_cast<float>(*it * factor);
  m_Skalierung = scale;
  m_InverseSkalierung = 1.0 / scale;
}

// ---- Pairs at times ------------------------------------------------------------

// A time outside the axis first widens it to that time.
std::int64_t CSigPairsTm::NeuesPaar(Zeit time, float value) {
  if (time < m_StartZeit)
    ZeitraumAendern(time, m_EndZeit);
  else if (time > m_EndZeit)
    ZeitraumAendern(m_StartZeit, time);
  return NeuesPaarEinsortieren(Time2Float(time), value);
}

bool CSigPairsTm::HatWertBei(Zeit time, Zeit tolerance) const {
  const double x = m_Spanne == 0.0 ? 0.0 : static_cast<double>(tolerance) * m_InverseSpanne * m_Skalierung;
  return CSigPairs::HatWertBei(Time2Float(time), static_cast<float>(x));
}

bool CSigPairsTm::ZeitImBereich(Zeit time) const {
  if (NPaare() == 0)
    return false;
  const float x = Time2Float(time);  // 0 for a zero span
  return Punkt(0) <= x && x <= Punkt(NPaare() - 1);
}

// ---- Conversions ---------------------------------------------------------------

float CSigPairsTm::Time2Float(Zeit time) const {
  if (m_Spanne == 0.0)
    return 0.0f;
  return static_cast<float>(PairsTmSpan(m_StartZeit, time) * m_InverseSpanne * m_Skalierung);
}

CSigPairsTm::Zeit CSigPairsTm::Float2Time(float x) const {
  return PairsTmAfter(m_StartZeit, PairsTmSeconds(static_cast<double>(x) * m_Spanne * m_InverseSkalierung));
}

CSigPairsTm::Zeit CSigPairsTm::Float2Time(float f, Zeit start, Zeit end) {
  return PairsTmAfter(start, PairsTmSeconds(static_cast<double>(f) * PairsTmSpan(start, end)));
}

float CSigPairsTm::Time2Float(Zeit time, Zeit start, Zeit end) {
  if (end == start)
    return 0.0f;
  return static_cast<float>(PairsTmSpan(start, time) / PairsTmSpan(start, end));
}
