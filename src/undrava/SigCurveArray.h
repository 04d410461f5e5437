// The curve array: extended curves placed along a third axis T (spectra over
// time or speed), owned by the array, with a filling protocol that treats the
// slots as a ring, an optional time axis, searches by position, simple
// arithmetic on all curves and the array export file.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "dovrane/TimeScaling.h"
#include "undrava/SigCurveExt.h"

class CSigPairs;

class UNDRAVA_API CSigCurveArray : public CObject, public CViewable {
public:
  // The visible ranges: x view minimum and maximum, TVMin, TVMax.
  struct SBereich {
    float xvMin = 0.0f;
    float xvMax = 1.0f;
    float tvMin = 0.0f;
    float tvMax = 1.0f;
  };

  explicit CSigCurveArray(int n = 0);
  CSigCurveArray(const CSigCurveArray& source, bool deep);
  CSigCurveArray(const CSigCurveArray& source) : CSigCurveArray(source, false) {}
  CSigCurveArray& operator=(const CSigCurveArray& source);
  ~CSigCurveArray() override;

  bool Copy(const CSigCurveArray& source, bool deep);
  CSigCurveArray& Append(const CSigCurveArray& other);
  void CopyData(const CSigCurveArray& source);

  // ---- Slots ---------------------------------------------------------------
  void Expandieren(size_t n);
  void AlleKurvenAusstatten(size_t n);
  void KurveAusstatten(size_t i, size_t n);
  bool Attach(size_t i, CSigCurveExt* curve, bool replace);
  bool AttachNext(CSigCurveExt* curve, bool replace);
  void AttachOperationComplete();
  CSigCurveExt* Detach(size_t i);
  void DetachAll();
  bool KurveSetzen(size_t i, const CSigCurveExt* curve);
  bool KurveSetzen(size_t i, const CSigCurve* curve, float t);
  bool KurveSetzen(int i, const CSigCurveExt* curve, std::int64_t time);

  CSigCurveExt** DieKurven() { return m_Kurven; }
  CSigCurveExt* const* DieKurven() const { return m_Kurven; }
  CSigCurveExt* Kurve(size_t i) { return m_Kurven[i]; }
  const CSigCurveExt* Kurve(size_t i) const { return m_Kurven[i]; }
  CSigCurveExt* operator[](size_t i) { return m_Kurven[i]; }
  const CSigCurveExt* operator[](size_t i) const { return m_Kurven[i]; }
  CSigCurveExt* operator[](int i) { return m_Kurven[i]; }
  size_t ALen() const { return m_ALen; }
  size_t Kapazitaet() const { return m_Kapazitaet; }
  bool KurvenVoll() const { return m_ALen == m_Kapazitaet; }
  float Wert(std::int64_t i, std::int64_t j) const { return (*m_Kurven[i])[j]; }
  void WertSetzen(int i, size_t j, float v) { m_Kurven[i]->SetAt(j, v); }
  float TPos(size_t i) const { return m_Kurven[i]->Date(); }
  void TPos(size_t i, float t) { m_Kurven[i]->Date(t); }
  std::int64_t FuellPosition() const { return m_FillPos; }

  // ---- Filling protocol ------------------------------------------------------
  void ErsteKurve(const CSigCurveExt* curve);
  void ErsteKurve(const CSigCurve* curve);
  void ErsteKurve(const CSigCurveExt* curve, std::int64_t time, std::int64_t start, std::int64_t end);
  void WeitereKurve(const CSigCurveExt* curve, bool grow);
  void WeitereKurve(const CSigCurve* curve, float t, bool grow);
  void WeitereKurve(const CSigCurve* curve, bool grow);
  void WeitereKurveTm(const CSigCurveExt* curve, std::int64_t time, bool grow);
  void VonAnfangAn();
  void KurvenKomplett(int n);
  void KurvenKomplettUndSortieren();
  void KurvenKomplettUndPositionieren(float t0, float dt);

  // ---- T axis and time -------------------------------------------------------
  float TMin() const { return m_TMin; }
  float TMax() const { return m_TMax; }
  float& TDelta() { return m_TDelta; }
  float TDelta() const { return m_TDelta; }
  float TVMin() const { return m_Bereich.tvMin; }
  float TVMax() const { return m_Bereich.tvMax; }
  SBereich& VBereich() { return m_Bereich; }
  const SBereich& VBereich() const { return m_Bereich; }
  void TBereich(float t1, float t2, float dt);
  void TVBereich(float a, float b);
  void XVBereich(float a, float b);
  void XBereichSkalieren(float f);
  void TBereichSkalieren(float f);
  bool IstZeitreihe() const { return m_IstZeitreihe; }
  const CTimeFloatScaling& ZeitSkala() const { return m_ZeitSkala; }
  CTime StartZeit() const { return m_ZeitSkala.ZeitAnfang(); }
  CTime EndZeit() const { return m_ZeitSkala.ZeitEnde(); }
  CTime ZeitPos(size_t i) const;
  CTime ErsteZeit() const;
  CTime LetzteZeit() const;
  bool ZeitImBereich(const CTime& t) const;
  void ZeitraumAendern(const CTime& start, const CTime& end);
  void ZeitraumAendern(std::int64_t start, std::int64_t end) { ZeitraumAendern(CTime(start), CTime(end)); }

  std::int64_t FindeKurveZu(float t, size_t from) const;
  std::int64_t FindeKurveHinter(float t, size_t from) const;
  std::int64_t FindeKurveZuExtData(const void* p, size_t from) const;
  void KurvenSortieren();

  // ---- Units, names, external data --------------------------------------------
  CString& Name() { return m_Name; }
  const CString& Name() const { return m_Name; }
  const CMeasuringUnit& TUnit() const { return m_TUnit; }
  const CMeasuringUnit& XUnit() const { return m_XUnit; }
  const CMeasuringUnit& YUnit() const { return m_YUnit; }
  void SetTUnit(const CMeasuringUnit& unit) { m_TUnit = unit; }
  void SetTUnit(const CString& text) { m_TUnit.set(text.GetString()); }
  CString TEinheit() const { return m_TUnit.prefixunit(false); }
  void SetYUnit(const CMeasuringUnit& unit);
  void AlleKurvenBereich(float x1, float x2, const CMeasuringUnit& xUnit, const CMeasuringUnit& yUnit);
  void* ExtData() const { return m_ExtData; }
  void SetExtData(void* data);

  // ---- Values and arithmetic ------------------------------------------------------
  float XDelta() const;
  bool FitTogether(const CSigCurveArray* other) const;
  CSigCurveArray& operator*=(float f);
  CSigCurveArray& operator+=(float v);
  CSigCurveArray& operator+=(const CSigCurveArray& other);
  void QuadratAddieren(const CSigCurveArray& other, float w);
  void Log(float base);
  void WurzelZiehen();
  void AlleKurvenNullsetzen(bool reset);

  // ---- Reductions, sections, area curve --------------------------------------------
  // The curves must share the step of the first and fill every slot below ALen.
  void GlobalesMinMax(float& min, float& max) const;
  // Mode 0 the lower envelope, other modes the upper.
  void Maximum(CSigCurveExt* out, int mode) const;
  void Summe(CSigCurveExt* out) const;
  void Summe(CSigCurveExt* out, const CSigPairs* weights) const;
  void Mittelwert(CSigCurveExt* out) const;
  void Mittelwert(CSigCurveExt* out, const CSigPairs* weights) const;
  void QuadratSumme(CSigCurveExt* out, const CSigPairs* weights) const;
  void RMS(CSigCurveExt* out) const;
  void RMS(CSigCurveExt* out, const CSigPairs* weights) const;
  // The samples at one x (or index) of every curve over T; false when refused.
  bool Querschnitt(float x, CSigPairs* out) const;
  bool Querschnitt(size_t i, CSigPairs* out) const;
  bool Querschnitt(float x, CSigCurveExt* out) const;
  bool Querschnitt(size_t i, CSigCurveExt* out) const;
  // The band centre +- half width through the curves: per curve the band's sum
  // (mode 0), its peak (1) or the peak with its neighbours (2); the pair count.
  size_t FlaechenKurveBilden(CSigPairs* out, const CSigPairs& centre, const CSigPairs& halfWidth, bool dB, int mode,
                             float& total) const;

  // ---- Export file ------------------------------------------------------------
  // Not const: a T unit that is neither logarithmic nor dB keeps the
  // reference 0.0 it is written with.
  void DateiExport(CFile& file);
  // 1 on success; 0 with error 1 (version above 2), 2 (another magic), 3 (a
  // curve record or the count could not be read) or 0 (name too long).
  int DateiImport(CFile& file, int& error);

protected:
  void KurvenFreigeben();
  CSigCurveExt* KurveBei(const CTime& t, unsigned tolerance);
  const CSigCurveExt* KurveBei(const CTime& t, unsigned tolerance) const;

private:
  void TakeAxesOf(const CSigCurveArray& source, bool deep);
  void TakeUnitsOf(const CSigCurve& curve);
  void TakeUnitsOfFirst();
  void CompleteTAxis();
  // Advances the fill position as the ring rules say; the old position.
  std::int64_t AdvanceFill(bool grow);
  size_t KurveBeiIndex(const CTime& t, unsigned tolerance, bool& found) const;

  CSigCurveExt** m_Kurven;
  size_t m_ALen;
  size_t m_Kapazitaet;
  float m_TMin;
  float m_TMax;
  float m_TDelta;
  SBereich m_Bereich;
  CString m_Name;
  CMeasuringUnit m_TUnit;
  CMeasuringUnit m_XUnit;
  CMeasuringUnit m_YUnit;
  std::int32_t m_AttachPos;
  std::int64_t m_FillPos;
  float m_CurrentT;
  void* m_ExtData;
  bool m_IstZeitreihe;
  CTimeFloatScaling m_ZeitSkala;
};
