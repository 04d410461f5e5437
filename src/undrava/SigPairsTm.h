// The time-stamped pair curve: every pair holds a value at a calendar time,
// kept as a float x on a time axis that runs from a start time (x 0) to an
// end time (x = the scale). Times are 64-bit seconds since the epoch; each
// operation also takes the framework's time classes.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/SigPairs.h"

class UNDRAVA_API CSigPairsTm : public CSigPairs {
  DECLARE_DYNCREATE(CSigPairsTm)
public:
  // Seconds since 1970-01-01 00:00:00 UTC.
  using Zeit = std::int64_t;

  CSigPairsTm();
  explicit CSigPairsTm(size_t n);
  explicit CSigPairsTm(const CSigPairs& pairs);
  CSigPairsTm(const CSigPairsTm& source, bool deep = false);
  CSigPairsTm& operator=(const CSigPairsTm& source);
  CSigPairsTm& operator=(const CSigPairs& pairs);
  using CSigPairs::operator=;
  ~CSigPairsTm() override;

  // ---- The time axis -------------------------------------------------------
  using CSigPairs::Neustart;
  void Neustart(Zeit start, Zeit end, double scale);
  void Neustart(const ATL::CTime& start, const ATL::CTime& end, double scale) {
    Neustart(start.GetTime(), end.GetTime(), scale);
  }
  void ZeitraumAendern(Zeit start, Zeit end);
  void ZeitraumAendern(const ATL::CTime& start, const ATL::CTime& end) {
    ZeitraumAendern(start.GetTime(), end.GetTime());
  }
  void SkalierungAendern(double scale);
  Zeit StartZeit() const { return m_StartZeit; }
  Zeit EndZeit() const { return m_EndZeit; }

  // ---- Pairs at times ------------------------------------------------------
  std::int64_t NeuesPaar(Zeit time, float value);
  std::int64_t NeuesPaar(const ATL::CTime& time, float value) { return NeuesPaar(time.GetTime(), value); }
  std::int64_t IndexZu(Zeit time, int mode) const { return CSigPairs::IndexZu(Time2Float(time), mode); }
  std::int64_t IndexZu(const ATL::CTime& time, int mode) const { return IndexZu(time.GetTime(), mode); }
  float WertBei(Zeit time) const { return CSigPairs::WertBei(Time2Float(time)); }
  float WertBei(const ATL::CTime& time) const { return WertBei(time.GetTime()); }
  // tolerance in seconds.
  bool HatWertBei(Zeit time, Zeit tolerance) const;
  bool HatWertBei(const ATL::CTime& time, const ATL::CTimeSpan& tolerance) const {
    return HatWertBei(time.GetTime(), tolerance.GetTimeSpan());
  }
  bool ZeitImBereich(Zeit time) const;
  bool ZeitImBereich(const ATL::CTime& time) const { return ZeitImBereich(time.GetTime()); }

  // ---- Conversions ---------------------------------------------------------
  float Time2Float(Zeit time) const;
  float Time2Float(const ATL::CTime& time) const { return Time2Float(time.GetTime()); }
  Zeit Float2Time(float x) const;
  Zeit Zeitpunkt(size_t i) const { return Float2Time(Punkt(i)); }
  Zeit ErsteZeit() const { return NPaare() ? Zeitpunkt(0) : m_StartZeit; }
  Zeit LetzteZeit() const { return NPaare() ? Zeitpunkt(NPaare() - 1) : m_EndZeit; }
  static Zeit Float2Time(float f, Zeit start, Zeit end);
  static Zeit Float2Time(float f, const ATL::CTime& start, const ATL::CTime& end) {
    return Float2Time(f, start.GetTime(), end.GetTime());
  }
  static float Time2Float(Zeit time, Zeit start, Zeit end);
  static float Time2Float(const ATL::CTime& time, const ATL::CTime& start, const ATL::CTime& end) {
    return Time2Float(time.GetTime(), start.GetTime(), end.GetTime());
  }

private:
  void AxisDefaults();
  void CopyAxis(const CSigPairsTm& source);
  void SetSpan(Zeit start, Zeit end);

  Zeit m_StartZeit;
  Zeit m_EndZeit;
  double m_Spanne;
  double m_InverseSpanne;
  double m_Skalierung;
  double m_InverseSkalierung;
};
