// The curve-learning tool: a running (arithmetic or exponential) average of
// measured curves and of their squares, the standard deviation from both, a
// limit curve by the rule offset + mean + factor * deviation (optionally
// widened by a sliding maximum along x), and how far a curve lies above the
// learned mean or limit.
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/ResampleTool.h"
#include "undrava/SigCurveAssistent.h"
#include "undrava/SigCurveExt.h"

class ZANDREL_API CKurvenLernWerkzeug {
public:
  CKurvenLernWerkzeug();
  virtual ~CKurvenLernWerkzeug();
  // The tool owns its curves and its factor generator.
  CKurvenLernWerkzeug(const CKurvenLernWerkzeug&) = delete;
  CKurvenLernWerkzeug& operator=(const CKurvenLernWerkzeug&) = delete;

  void Vorlage(CSigCurve* vorlage);
  void Vorlage(int n, float xmin, float xmax, const wchar_t* name);
  void Neustart(long timeScale);
  void Zeitskala(long timeScale);
  // f >= 0: a fixed weight of the old average; negative or NaN: the generator.
  void ExternerLernFaktor(float f);
  void ExterneLernzahl(int n);
  // Does nothing before Vorlage.
  void NeueMessung(CSigCurve* curve);
  int StandardAbwBilden();
  void Bildungsregel(float a, float s, float w);
  CString GrenzParameterText() const;
  int GrenzeBilden();

  CSigCurveExt* Mittelwert() { return m_pMittelwert; }
  CSigCurveExt* QuadratMW() { return m_pQuadratMW; }
  CSigCurveExt* StandardAbw() { return m_pStandardAbw; }
  CSigCurveExt* Grenzkurve() { return m_pGrenzkurve; }
  const CString& Name() const { return m_Name; }
  int NrGelernt() const { return m_Gelernt; }
  int HatGelernt() const { return m_Gelernt; }
  int NeueDaten() const { return m_NeueDaten; }
  long Zeit() const { return m_pFaktor->GetTime(); }
  long Zeitskala() const { return m_pFaktor->GetTimeScale(); }

  float MaxAbweichung(CSigCurve* curve, float* where, int useLimit);
  float RmsAbweichung(CSigCurve* curve, int useLimit);

private:
  void Benennen();
  // sqrt(square mean - mean²) into target, with the mean's units.
  void StreuungIn(CSigCurveExt* target);
  void Verbreitern(CSigCurveExt* limit) const;

  CSigCurveExt* m_pMittelwert;
  CSigCurveExt* m_pQuadratMW;
  CSigCurveExt* m_pStandardAbw;
  CSigCurveExt* m_pGrenzkurve;
  CString m_Name;
  CSigCurveAssistent m_Assistent;
  CExpAverFacGenerator* m_pFaktor;
  int m_Gelernt;
  int m_NeueDaten;
  int m_FesterFaktorAn;
  float m_FesterFaktor;
  float m_Offset;
  float m_Faktor;
  float m_Breite;
};
